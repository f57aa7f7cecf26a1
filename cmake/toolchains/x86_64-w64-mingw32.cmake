# Windows on x86-64, with Debian's mingw-w64 in its POSIX-threads flavour
# (g++-mingw-w64-x86-64-posix), whose standard library has std::thread; the programs, tests
# included, run under wine (wine64). They are linked statically, so they need no DLL beside
# them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)  # for GoogleTest built from its source
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

find_program(ZELQOR_WINE wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZELQOR_WINE})
