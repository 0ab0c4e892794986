# Codes read by a keyboard-wedge scanner (or handed in by the camera): the wedge's key filter, GS1
# element strings, what a code means to a list or a form, the read's sounds and preferences.
list(APPEND NORVAK_CPP
  leitor/rajada_teclas.h
  leitor/codigo_gs1.h leitor/codigo_gs1.cpp
  leitor/codigo_lido.h leitor/codigo_lido.cpp
)
