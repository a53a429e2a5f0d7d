# What only the Windows build needs: one folder for every program, the libraries' targets under
# the names the Linux build uses, and the fonts that the programs fall back on.

# Programs side by side in bin/, with the fallback fonts beside them, as in the zip.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Our own main() everywhere: the programs need none of SDL's start-up code.
add_compile_definitions(SDL_MAIN_HANDLED)

# The libraries' folder, which the toolchain file takes from whoever configures, and the
# static libraries in it.
include(${PROJECT_SOURCE_DIR}/cmake/cross_libraries.cmake)
quarnix_cross_libraries(QUARNIX_WIN64_PREFIX Windows tools/windows/deps.sh)
quarnix_static_sdl_libraries()

# The label and button faces used where the system has no Arial (as under Wine): Debian's own
# files, the very ones the Linux build draws with, so that both draw the same pixels.
set(quarnix_fonts /usr/share/fonts/truetype)
quarnix_label_font_file(quarnix_label_font)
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
