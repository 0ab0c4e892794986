# Cross-builds the client and the server for arm64 inside the arm64 root of ./dev (Debian 12 with the
# arm64 libraries installed through multiarch): the compilers of crossbuild-essential-arm64, the
# libraries and CMake packages under /usr/lib/aarch64-linux-gnu, and Qt's build tools (moc, rcc, the
# QML tools) from the build machine's own Qt.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(PKG_CONFIG_EXECUTABLE /usr/bin/aarch64-linux-gnu-pkg-config CACHE FILEPATH "")
set(QT_HOST_PATH /usr CACHE PATH "")

# Programs are the build machine's; libraries, headers and packages the target's only.
set(CMAKE_FIND_ROOT_PATH /usr/lib/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# The packages' architecture (the build machine's is what CPack would ask dpkg for).
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
