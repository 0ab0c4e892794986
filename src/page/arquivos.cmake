list(APPEND NORVAK_QML
  page/login/SplashScreenPage.qml
  page/login/LoginPage.qml
  page/erro/ErroPage.qml
  page/MenuPage.qml
  page/estoque/MenuCadastroEstoque.qml
  page/producao/MenuCadastroProducao.qml
  page/expedicao/MenuCadastroExpedicao.qml
)
list(APPEND NORVAK_QML page/login/PageConfigIP.qml)
list(APPEND NORVAK_CPP page/login/page_config_ip.h page/login/page_config_ip.cpp)
