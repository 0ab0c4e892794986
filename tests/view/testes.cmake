norvak_teste_cpp(tst_entrada view/tst_entrada.cpp)
norvak_teste_cpp(tst_grade view/tst_grade.cpp)
norvak_teste_cpp(tst_atalhos view/tst_atalhos.cpp)
norvak_teste_qml(view)
