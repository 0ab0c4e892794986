norvak_teste_cpp(tst_my_app page/tst_my_app.cpp)
norvak_teste_qml(erro)
