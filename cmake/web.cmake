# What only the browser build needs: C++ exceptions, node as the programs' host, and the
# libraries' targets under the names the Linux build uses.

# The code throws and catches (the console's errors, the fonts' errors); emscripten leaves
# exceptions out unless asked, in every file and at the link.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Every program of this build so far runs under node, with the machine's own files and streams
# (byte for byte, as the golden scripts want), the memory it needs, the exit status it returns,
# and the process's environment (tools/web/node_environment.js).
add_link_options(-sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
                 "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/tools/web/node_environment.js")

# The libraries' folder, which the toolchain file takes from whoever configures; it counts once
# its script has finished it.
if(NOT QUARNIX_WEB_PREFIX)
  message(FATAL_ERROR " quarnix: the browser build needs the folder of its libraries; configure "
                      "with -DQUARNIX_WEB_PREFIX=\"$(tools/web/deps.sh --prefix)\" once "
                      "tools/web/deps.sh --tests has built them")
endif()
if(NOT EXISTS ${QUARNIX_WEB_PREFIX}/.complete)
  message(FATAL_ERROR " quarnix: the browser libraries in ${QUARNIX_WEB_PREFIX} are not built; "
                      "run tools/web/deps.sh --tests")
endif()

# The libraries are static (tools/web/deps.sh), and SDL2_ttf and SDL2_image then name their
# targets "-static" only. The targets made here once, under the usual names, serve every folder,
# and bring SDL2 after them, as static linking needs.
quarnix_find_package(SDL2 libsdl2-dev CONFIG)
# HarfBuzz's package file names the threads library without finding it (emscripten's C library
# has the functions, so no flag comes with it).
quarnix_find_package(Threads libc6-dev)
quarnix_find_package(SDL2_ttf libsdl2-ttf-dev CONFIG)
quarnix_find_package(SDL2_image libsdl2-image-dev CONFIG)
foreach(lib SDL2_ttf SDL2_image)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED GLOBAL)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static SDL2::SDL2)
  endif()
endforeach()

# The web test preset points TMPDIR here, so that the tests' temporary files stay in the build
# tree.
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/tmp)
