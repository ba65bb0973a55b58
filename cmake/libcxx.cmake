# Linux on x86-64 with clang and LLVM's C++ library (libc++, libc++abi), the
# library macOS uses. A native build: the programs run directly.
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_FLAGS_INIT -stdlib=libc++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -stdlib=libc++)
