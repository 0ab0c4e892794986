# Codes read by a scanner: GS1 element strings, what a code names, the burst of keys (tables); the
# one entry point of the lists and forms against the loopback server; the wedge on the real screens.
norvak_teste_cpp(tst_codigo_lido leitor/tst_codigo_lido.cpp)
norvak_teste_cpp(tst_leitura_logica leitor/tst_leitura_logica.cpp page/apoio_lista.h)
target_link_libraries(tst_leitura_logica PRIVATE norvak_codigos)
norvak_teste_cpp(tst_leitor_teclado leitor/tst_leitor_teclado.cpp page/apoio_telas.h)
# The wedge's keys go in through the platform's own entry, with their timestamps.
target_link_libraries(tst_leitor_teclado PRIVATE Qt6::GuiPrivate)
