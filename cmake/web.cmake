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

# The libraries' folder, which the toolchain file takes from whoever configures, and the
# static libraries in it.
include(${PROJECT_SOURCE_DIR}/cmake/cross_libraries.cmake)
quarnix_cross_libraries(QUARNIX_WEB_PREFIX browser tools/web/deps.sh --tests)
quarnix_static_sdl_libraries()

# The web test preset points TMPDIR here, so that the tests' temporary files stay in the build
# tree.
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/tmp)
