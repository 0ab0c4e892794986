# list(APPEND NORVAK_CPP model/...)
