file(GLOB _imagens RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/assets/images/*.png
  ${CMAKE_CURRENT_SOURCE_DIR}/assets/fonts/*.ttf
  ${CMAKE_CURRENT_SOURCE_DIR}/assets/fonts/*.woff
  ${CMAKE_CURRENT_SOURCE_DIR}/assets/sons/*.wav)
list(APPEND NORVAK_RECURSOS ${_imagens})
