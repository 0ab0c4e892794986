# What a screen reader reads of the screens, through AT-SPI (pyatspi, Debian's own Python).
find_program(NORVAK_PYTHON_SISTEMA python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
qt_add_executable(tst_acessibilidade acessibilidade/tst_acessibilidade.cpp page/apoio_telas.h)
target_link_libraries(tst_acessibilidade PRIVATE norvak_core norvak_coreplugin norvak_apoio_teste Qt6::Test)
target_include_directories(tst_acessibilidade PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(tst_acessibilidade PRIVATE NORVAK_PYTHON_SISTEMA="${NORVAK_PYTHON_SISTEMA}"
  NORVAK_ARVORE_ATSPI="${CMAKE_CURRENT_SOURCE_DIR}/acessibilidade/arvore_atspi.py")
add_test(NAME tst_acessibilidade COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/acessibilidade/barramento_acessibilidade.sh
  ${NORVAK_TELA_PROPRIA} $<TARGET_FILE:tst_acessibilidade>)
set_tests_properties(tst_acessibilidade PROPERTIES ENVIRONMENT "${NORVAK_AMBIENTE_TESTE}")
