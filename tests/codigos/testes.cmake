# Reading codes from camera frames: a sink fed by tests and a generated video.
norvak_teste_cpp(tst_leitura_camera codigos/tst_leitura_camera.cpp)
target_link_libraries(tst_leitura_camera PRIVATE norvak_amostras)
