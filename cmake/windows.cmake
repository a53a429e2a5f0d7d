# What only the Windows build needs: one folder for every program, the libraries' targets under
# the names the Linux build uses, and the fonts that the programs fall back on.

# Programs side by side in bin/, with the fallback fonts beside them, as in the zip.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Our own main() everywhere: the programs need none of SDL's start-up code.
add_compile_definitions(SDL_MAIN_HANDLED)

# The libraries' folder, which the toolchain file takes from whoever configures; it counts once
# its script has finished it.
if(NOT QUARNIX_WIN64_PREFIX)
  message(FATAL_ERROR " quarnix: the Windows build needs the folder of its libraries; configure "
                      "with -DQUARNIX_WIN64_PREFIX=\"$(tools/windows/deps.sh --prefix)\" once "
                      "tools/windows/deps.sh has built them")
endif()
if(NOT EXISTS ${QUARNIX_WIN64_PREFIX}/.complete)
  message(FATAL_ERROR " quarnix: the Windows libraries in ${QUARNIX_WIN64_PREFIX} are not built; "
                      "run tools/windows/deps.sh")
endif()

# The libraries are static (tools/windows/deps.sh), and SDL2_ttf and SDL2_image then name their
# targets "-static" only. The targets made here once, under the usual names, serve every folder,
# and bring SDL2 after them, as static linking needs.
quarnix_find_package(SDL2 libsdl2-dev CONFIG)
# HarfBuzz's package file names the threads library without finding it.
quarnix_find_package(Threads libc6-dev)
quarnix_find_package(SDL2_ttf libsdl2-ttf-dev CONFIG)
quarnix_find_package(SDL2_image libsdl2-image-dev CONFIG)
foreach(lib SDL2_ttf SDL2_image)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED GLOBAL)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static SDL2::SDL2)
  endif()
endforeach()

# The label and button faces used where the system has no Arial (as under Wine): Debian's own
# files, the very ones the Linux build draws with, so that both draw the same pixels. The
# Liberation 2 fonts are in liberation2/ on Debian 12 (whose liberation/ holds the older 1.x
# fonts of another package) and in liberation/ on Debian 13.
set(quarnix_fonts /usr/share/fonts/truetype)
set(quarnix_label_font "")
foreach(folder IN ITEMS liberation2 liberation)
  if(NOT quarnix_label_font AND EXISTS ${quarnix_fonts}/${folder}/LiberationSans-BoldItalic.ttf)
    set(quarnix_label_font ${quarnix_fonts}/${folder}/LiberationSans-BoldItalic.ttf)
  endif()
endforeach()
if(NOT quarnix_label_font)
  message(FATAL_ERROR "quarnix: LiberationSans-BoldItalic.ttf is in neither "
                      "${quarnix_fonts}/liberation2/ nor ${quarnix_fonts}/liberation/; run "
                      "tools/windows/deps.sh")
endif()
# Kept for tools/windows/package_zip.sh, which puts each file's licence beside it in the zip.
set(QUARNIX_FALLBACK_FONTS ${quarnix_label_font} ${quarnix_fonts}/dejavu/DejaVuSans.ttf
    CACHE INTERNAL "The system's font files that the Windows programs carry")
foreach(font IN LISTS QUARNIX_FALLBACK_FONTS)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "quarnix: ${font} is missing; run tools/windows/deps.sh")
  endif()
  file(COPY ${font} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/fonts)
endforeach()
