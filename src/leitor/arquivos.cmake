# Codes read by a keyboard-wedge scanner (or handed in by the camera): the wedge's key filter, GS1
# element strings, what a code means to a list or a form, the read's notice and preferences (its
# sounds play in the module Norvak.Codigos, src/codigos/).
list(APPEND NORVAK_CPP
  leitor/rajada_teclas.h
  leitor/leitor_teclado.h leitor/leitor_teclado.cpp
  leitor/codigo_gs1.h leitor/codigo_gs1.cpp
  leitor/codigo_lido.h leitor/codigo_lido.cpp
  leitor/mensagem_leitura.h leitor/mensagem_leitura.cpp
  leitor/leitura_tela.h leitor/leitura_tela.cpp
  leitor/preferencias_leitor.h leitor/preferencias_leitor.cpp
)
list(APPEND NORVAK_QML
  leitor/LeituraCodigos.qml
  leitor/AvisoLeitura.qml
  leitor/OpcoesLeitor.qml
)
