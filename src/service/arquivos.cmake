# list(APPEND NORVAK_CPP service/...)
