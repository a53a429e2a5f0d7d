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
# emscripten's. Whoever configures passes the folder in (./test asks that script for it;
# the project stops without it), and the script builds the libraries with this same file.
set(QUARNIX_WEB_PREFIX "" CACHE PATH "The browser libraries built by tools/web/deps.sh")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUARNIX_WEB_PREFIX)
# Ahead of emscripten's own folder, whose SDL2 package file asks for its ports (which download).
list(PREPEND CMAKE_FIND_ROOT_PATH ${QUARNIX_WEB_PREFIX})
