# The reference server, tested as a real process over loopback HTTP with real SQLite files.
# The HTTP client is cpp-httplib (synchronous, easy to run from many threads); Qt runs the tests.
find_package(PkgConfig REQUIRED)
pkg_check_modules(HTTPLIB_TESTE REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(LIBPQ_TESTE REQUIRED IMPORTED_TARGET libpq)
find_package(SQLite3 REQUIRED)

add_library(norvak_apoio_servidor STATIC server/servidor_em_teste.h server/servidor_em_teste.cpp
  server/banco_em_teste.h server/banco_em_teste.cpp)
target_include_directories(norvak_apoio_servidor PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/server)
target_link_libraries(norvak_apoio_servidor PUBLIC Qt6::Core Qt6::Test PkgConfig::HTTPLIB_TESTE
  nlohmann_json::nlohmann_json SQLite::SQLite3 PkgConfig::LIBPQ_TESTE)
target_compile_definitions(norvak_apoio_servidor PRIVATE NORVAK_SERVIDOR="$<TARGET_FILE:norvak-servidor>")
add_dependencies(norvak_apoio_servidor norvak-servidor)

# AMBOS_OS_BANCOS: the test runs a second time against a throwaway PostgreSQL cluster of its own.
# BIBLIOTECAS: more to link (the server's own library, for a test of its pieces in the test's process).
function(norvak_teste_servidor nome)
  cmake_parse_arguments(ARG "AMBOS_OS_BANCOS" "" "BIBLIOTECAS" ${ARGN})
  qt_add_executable(${nome} server/${nome}.cpp)
  target_link_libraries(${nome} PRIVATE norvak_apoio_servidor ${ARG_BIBLIOTECAS})
  add_test(NAME ${nome} COMMAND ${nome})
  set_tests_properties(${nome} PROPERTIES ENVIRONMENT "${NORVAK_AMBIENTE_TESTE}")
  if(ARG_AMBOS_OS_BANCOS)
    add_test(NAME ${nome}_postgresql COMMAND ${nome})
    set_tests_properties(${nome}_postgresql PROPERTIES ENVIRONMENT "${NORVAK_AMBIENTE_TESTE};NORVAK_TESTE_BANCO=postgresql")
  endif()
endfunction()

norvak_teste_servidor(tst_servidor_consultas AMBOS_OS_BANCOS)
norvak_teste_servidor(tst_servidor_lancamentos AMBOS_OS_BANCOS)
norvak_teste_servidor(tst_servidor_durabilidade AMBOS_OS_BANCOS)
norvak_teste_servidor(tst_servidor_idempotencia AMBOS_OS_BANCOS)
norvak_teste_servidor(tst_servidor_sessoes AMBOS_OS_BANCOS)
norvak_teste_servidor(tst_servidor_direitos AMBOS_OS_BANCOS)
norvak_teste_servidor(tst_servidor_tls)
norvak_teste_servidor(tst_servidor_postgres)
norvak_teste_servidor(tst_servidor_clientes_hostis)
norvak_teste_servidor(tst_servidor_cabecas)
norvak_teste_servidor(tst_servidor_configuracao)
norvak_teste_servidor(tst_servidor_operacao BIBLIOTECAS Qt6::Network)
# The README's set-up for more than one machine: Debian's HAProxy with the packaged example in front.
norvak_teste_servidor(tst_servidor_balanceador BIBLIOTECAS Qt6::Network)
target_compile_definitions(tst_servidor_balanceador PRIVATE NORVAK_FONTES="${PROJECT_SOURCE_DIR}")
target_compile_definitions(tst_servidor_configuracao PRIVATE NORVAK_VERSAO="${PROJECT_VERSION}")

# Pieces of the server on their own.
qt_add_executable(tst_cache_listas server/tst_cache_listas.cpp)
target_link_libraries(tst_cache_listas PRIVATE norvak_servidor_nucleo Qt6::Test)
add_test(NAME tst_cache_listas COMMAND tst_cache_listas)

# The routes and the writer in this process, where a test must hold the writer to choose what goes
# into one group.
norvak_teste_servidor(tst_chaves_no_grupo AMBOS_OS_BANCOS BIBLIOTECAS norvak_servidor_nucleo)
