# The QML module Norvak.Codigos (src/CMakeLists.txt): what needs Qt Multimedia or zxing-cpp, which the
# first screens never use. Reading codes with the camera: the view, its camera, the reader fed by a
# video sink and its passes over a frame; the read's sounds; the labels' writer and its barcodes, drawn
# with zxing-cpp's writer (the client takes the writer by name, page/etiqueta/escritor_etiquetas_modulo).
list(APPEND NORVAK_CODIGOS_CPP
  codigos/luminancia_quadro.h codigos/luminancia_quadro.cpp
  codigos/nitidez.h codigos/nitidez.cpp
  codigos/reducao.h codigos/reducao.cpp
  codigos/decodificador_quadro.h codigos/decodificador_quadro.cpp
  codigos/filtro_repeticao.h codigos/filtro_repeticao.cpp
  codigos/leitor_codigos.h codigos/leitor_codigos.cpp
  codigos/camera_leitura.h codigos/camera_leitura.cpp
  codigos/escolha_formato_camera.h codigos/escolha_formato_camera.cpp
  codigos/sinal_leitura.h codigos/sinal_leitura.cpp
  codigos/codigo_barras.h codigos/codigo_barras.cpp
  codigos/escritor_etiquetas.h codigos/escritor_etiquetas.cpp
)
list(APPEND NORVAK_CODIGOS_QML codigos/VisorLeitura.qml codigos/BotaoEscanear.qml)
