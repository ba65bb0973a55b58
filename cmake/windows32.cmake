# Windows on i686 (32-bit): MinGW-w64's g++ with POSIX threads
# (g++-mingw-w64-i686-posix), programs run by 32-bit wine (wine32, from the
# i386 architecture). Static linking puts the C++ runtime and winpthreads into
# each .exe, so wine needs no DLL paths.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
# Marked large-address-aware, a 32-bit program gets the whole 4 GiB address
# space on 64-bit Windows and under wine on a 64-bit host, instead of 2 GiB:
# the queue's 3,000,000-vertex path needs a 1,009 MiB stack, which 2 GiB
# cannot place beside the rest.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--large-address-aware")

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Debian's wine32 package puts the 32-bit loader at /usr/lib/wine/wine, off
# PATH (the wine package would add /usr/bin/wine).
find_program(WINE32 NAMES wine PATHS /usr/lib/wine NO_DEFAULT_PATH REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE32})
