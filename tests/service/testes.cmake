norvak_teste_cpp(tst_convencoes service/tst_convencoes.cpp)
norvak_teste_cpp(tst_servicos service/tst_servicos.cpp)
norvak_teste_cpp(tst_tempo_limite service/tst_tempo_limite.cpp)
norvak_teste_cpp(tst_decodificacao service/tst_decodificacao.cpp)
# Postings until their fate is known, and the outbox.
norvak_teste_cpp(tst_envio_lancamento service/tst_envio_lancamento.cpp)
norvak_teste_cpp(tst_fila_em_disco service/tst_fila_em_disco.cpp)
target_link_libraries(tst_fila_em_disco PRIVATE Qt6::Sql)
norvak_teste_cpp(tst_fila_lancamentos service/tst_fila_lancamentos.cpp)
# The files kept on the device, the owner's only under the umask 022.
norvak_teste_cpp(tst_arquivos_privados service/tst_arquivos_privados.cpp)
# A client killed with postings kept: its own process, against the reference server.
qt_add_executable(cliente_fila service/cliente_fila.cpp)
target_link_libraries(cliente_fila PRIVATE norvak_core)
target_include_directories(cliente_fila PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
norvak_teste_cpp(tst_fila_apos_queda service/tst_fila_apos_queda.cpp)
target_link_libraries(tst_fila_apos_queda PRIVATE norvak_apoio_servidor)
target_compile_definitions(tst_fila_apos_queda PRIVATE NORVAK_CLIENTE_FILA="$<TARGET_FILE:cliente_fila>")
add_dependencies(tst_fila_apos_queda cliente_fila)
# Ten thousand postings synced one by one, then sent: longer than QTest's five minutes per function on
# a busy machine.
set_tests_properties(tst_fila_apos_queda PROPERTIES TIMEOUT 1500
  ENVIRONMENT "${NORVAK_AMBIENTE_TESTE};QTEST_FUNCTION_TIMEOUT=1400000")
# Several kept postings on their way at once, in order on each thing they change.
norvak_teste_cpp(tst_fila_janela service/tst_fila_janela.cpp)
target_link_libraries(tst_fila_janela PRIVATE norvak_apoio_servidor)
