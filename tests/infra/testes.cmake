norvak_teste_cpp(tst_rotas infra/tst_rotas.cpp)
norvak_teste_cpp(tst_constantes infra/tst_constantes.cpp)
norvak_teste_cpp(tst_biblioteca infra/tst_biblioteca.cpp)
norvak_teste_cpp(tst_texto_limitado infra/tst_texto_limitado.cpp)
