# Cross-builds for 64-bit Windows with Debian's MinGW-w64 compilers (posix threads); programs
# run here under Wine, so CTest and build steps can start them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(quarnix_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${quarnix_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${quarnix_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${quarnix_mingw}-windres)

# The libraries built by tools/windows/deps.sh, in the folder it names after their versions and
# the toolchain's; asked at every configure, so that a change of either finds the new folder.
# That script builds them with this same file, passing its folder in.
if(NOT DEFINED QUARNIX_WIN64_PREFIX OR QUARNIX_WIN64_PREFIX_ASKED)
  execute_process(
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../tools/windows/deps.sh --prefix
    OUTPUT_VARIABLE quarnix_prefix OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE quarnix_prefix_status)
  if(NOT quarnix_prefix_status EQUAL 0 OR NOT EXISTS ${quarnix_prefix}/.complete)
    message(FATAL_ERROR "quarnix: the Windows libraries are not built; run tools/windows/deps.sh")
  endif()
  # What was found in an older folder is looked for again in the new one.
  if(DEFINED CACHE{QUARNIX_WIN64_PREFIX} AND NOT "$CACHE{QUARNIX_WIN64_PREFIX}" STREQUAL
                                              quarnix_prefix)
    get_cmake_property(quarnix_cached CACHE_VARIABLES)
    foreach(quarnix_var IN LISTS quarnix_cached)
      string(FIND "$CACHE{${quarnix_var}}" "$CACHE{QUARNIX_WIN64_PREFIX}" quarnix_at)
      if(quarnix_at EQUAL 0 AND NOT quarnix_var STREQUAL "QUARNIX_WIN64_PREFIX")
        unset(${quarnix_var} CACHE)
      endif()
    endforeach()
  endif()
  set(QUARNIX_WIN64_PREFIX ${quarnix_prefix} CACHE PATH
      "The Windows libraries built by tools/windows/deps.sh" FORCE)
  set(QUARNIX_WIN64_PREFIX_ASKED ON CACHE INTERNAL "")
endif()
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
