# Linux on i686 (32-bit x86): Debian's cross g++ (g++-i686-linux-gnu).
# Linked statically, the programs run natively on an x86-64 kernel, with no
# emulator and no 32-bit libraries installed. CMake still counts this a cross
# build, so the tests that need native x86-64 programs (valgrind, fuzzing,
# benchmarks) are left out, as on the other cross builds.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

set(CMAKE_FIND_ROOT_PATH /usr/i686-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
