# Codes read by a scanner: GS1 element strings, what a code names, the burst of keys (tables); the
# one entry point of the lists and forms against the loopback server; the wedge on the real screens.
norvak_teste_cpp(tst_codigo_lido leitor/tst_codigo_lido.cpp)
