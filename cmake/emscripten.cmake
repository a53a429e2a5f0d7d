# Builds for the browser (wasm32) with Debian's emscripten, on its own toolchain file; the
# programs of this build run here under node, so CTest and build steps can start them.
set(QUARNIX_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "Debian's emscripten")
if(NOT EXISTS ${QUARNIX_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
  message(FATAL_ERROR "quarnix: emscripten is missing; run tools/web/deps.sh")
endif()

cmake_path(ABSOLUTE_PATH CMAKE_CURRENT_LIST_DIR NORMALIZE OUTPUT_VARIABLE quarnix_toolchain_dir)
cmake_path(GET quarnix_toolchain_dir PARENT_PATH quarnix_source_dir)
# emscripten's own emulator setting asks node for a flag that node 20 refuses; ours runs the
# programs as a user would (tools/web/node_run.sh). Set before the toolchain file, which keeps it.
set(CMAKE_CROSSCOMPILING_EMULATOR ${quarnix_source_dir}/tools/web/node_run.sh)

include(${QUARNIX_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# emcc's linker runs node programs that need Debian's node modules, which a node other than
# Debian's does not look for: for the configure's checks here, and for every link of the build.
if(NOT DEFINED ENV{NODE_PATH})
  set(ENV{NODE_PATH} /usr/share/nodejs)
endif()
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=$ENV{NODE_PATH})
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=$ENV{NODE_PATH})

# The libraries built by tools/web/deps.sh, in the folder it names after their versions and
# emscripten's; asked at every configure, so that a change of either finds the new folder. That
# script builds them with this same file, passing its folder in.
if(NOT DEFINED QUARNIX_WEB_PREFIX OR QUARNIX_WEB_PREFIX_ASKED)
  execute_process(
    COMMAND bash ${quarnix_source_dir}/tools/web/deps.sh --prefix
    OUTPUT_VARIABLE quarnix_prefix OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE quarnix_prefix_status)
  if(NOT quarnix_prefix_status EQUAL 0 OR NOT EXISTS ${quarnix_prefix}/.complete)
    message(FATAL_ERROR "quarnix: the browser libraries are not built; run tools/web/deps.sh --tests")
  endif()
  # What was found in an older folder is looked for again in the new one.
  if(DEFINED CACHE{QUARNIX_WEB_PREFIX} AND NOT "$CACHE{QUARNIX_WEB_PREFIX}" STREQUAL
                                            quarnix_prefix)
    get_cmake_property(quarnix_cached CACHE_VARIABLES)
    foreach(quarnix_var IN LISTS quarnix_cached)
      string(FIND "$CACHE{${quarnix_var}}" "$CACHE{QUARNIX_WEB_PREFIX}" quarnix_at)
      if(quarnix_at EQUAL 0 AND NOT quarnix_var STREQUAL "QUARNIX_WEB_PREFIX")
        unset(${quarnix_var} CACHE)
      endif()
    endforeach()
  endif()
  set(QUARNIX_WEB_PREFIX ${quarnix_prefix} CACHE PATH
      "The browser libraries built by tools/web/deps.sh" FORCE)
  set(QUARNIX_WEB_PREFIX_ASKED ON CACHE INTERNAL "")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUARNIX_WEB_PREFIX)
# Ahead of emscripten's own folder, whose SDL2 package file asks for its ports (which download).
list(PREPEND CMAKE_FIND_ROOT_PATH ${QUARNIX_WEB_PREFIX})
