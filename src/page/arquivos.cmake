list(APPEND NORVAK_QML
  page/login/SplashScreenPage.qml
  page/login/LoginPage.qml
  page/erro/ErroPage.qml
)
