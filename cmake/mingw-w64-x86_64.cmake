# Cross-builds for 64-bit Windows with Debian's MinGW-w64 compilers (posix threads); programs
# run here under Wine, so CTest and build steps can start them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(quarnix_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${quarnix_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${quarnix_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${quarnix_mingw}-windres)

# The libraries built by tools/windows/deps.sh, in the folder it names after their versions and
# the toolchain's. Whoever configures passes the folder in (./test and ./package ask that script
# for it; the project stops without it), and the script builds the libraries with this same file.
set(QUARNIX_WIN64_PREFIX "" CACHE PATH "The Windows libraries built by tools/windows/deps.sh")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUARNIX_WIN64_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${quarnix_mingw} ${QUARNIX_WIN64_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One program file with nothing beside it: the C and C++ runtimes and winpthread linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

cmake_path(ABSOLUTE_PATH CMAKE_CURRENT_LIST_DIR NORMALIZE OUTPUT_VARIABLE quarnix_toolchain_dir)
cmake_path(GET quarnix_toolchain_dir PARENT_PATH quarnix_source_dir)
set(CMAKE_CROSSCOMPILING_EMULATOR ${quarnix_source_dir}/tools/windows/wine_run.sh)
