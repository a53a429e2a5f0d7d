# The game as a page for the browser: a folder of static files that any web server can serve.
#
# quarnix_page(TARGET FOLDER SOURCES... LIBS lib...) makes the program TARGET whose files, with
# the page around it, are ${CMAKE_BINARY_DIR}/FOLDER/:
#   index.html    the page: <canvas id="canvas"> the program draws on, <div id="status"> empty
#                 (hidden) while all is well, else one line "quarnix: " saying what went wrong
#                 and what to do (no WebAssembly, a file that did not load, no font, an abort);
#   quarnix.js, quarnix.wasm   the program, which exports Module._quarnix_ticks() (the 64 Hz
#                 grid ticks on which a timer ran since the window showed) and
#                 Module._quarnix_presents() (the frames presented), and sets
#                 window.quarnixFirstFrame = performance.now() at its first frame;
#   quarnix.data  the two fonts, at the paths Debian gives them (window/draw's font_match_web);
#   quarnix.png   the page's icon, the window's 32-pixel icon.
# The programs: quarnix_page (page/, the game, app/web/), and in the test build
# quarnix_busy_page (busy_page/, started from the busy level that stands still) and
# quarnix_level85_page (level85_page/, started at level 85 in play), and quarnix_storm_page and
# quarnix_long_play_page (storm_page/, long_play_page/: the running game checked after every
# handler, the long play's played by the aiming bot; both export quarnix_checked_report() and
# UTF8ToString), in tests/window_platform/.
# No threads or SharedArrayBuffer, so no special headers: python3 -m http.server serves it.

# The faces the browser build's font lookup asks for, from the machine's Debian packages.
quarnix_label_font_file(quarnix_page_fonts)
list(APPEND quarnix_page_fonts /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
foreach(font IN LISTS quarnix_page_fonts)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR " quarnix: the page's font ${font} is missing; install fonts-liberation2 "
                        "and fonts-dejavu-core (tools/web/deps.sh does)")
  endif()
endforeach()
# Kept for tools/web/package_zip.sh, which puts each font's licence in the zip.
set(QUARNIX_PAGE_FONTS ${quarnix_page_fonts} CACHE INTERNAL "The font files the page carries")

# The page's icon, made by the icon tool of this same build, run under node.
set(quarnix_page_icon ${CMAKE_CURRENT_BINARY_DIR}/quarnix.png)
add_custom_command(OUTPUT ${quarnix_page_icon}
  COMMAND quarnix-icon-png 32 1 ${quarnix_page_icon}
  DEPENDS quarnix-icon-png
  COMMENT "The page's icon as PNG")
add_custom_target(quarnix_page_icon DEPENDS ${quarnix_page_icon})
set_property(GLOBAL PROPERTY quarnix_page_icon ${quarnix_page_icon})
set_property(GLOBAL PROPERTY quarnix_page_html ${CMAKE_CURRENT_LIST_DIR}/index.html)

function(quarnix_page target folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  set(dir ${CMAKE_BINARY_DIR}/${folder})
  add_executable(${target} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} quarnix_warnings)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME quarnix RUNTIME_OUTPUT_DIRECTORY ${dir})
  # The page's own link, in place of the node programs' (cmake/web.cmake): a browser's
  # environment, the runtime kept after main returns (the browser runs the loop), and the fonts
  # preloaded into the virtual file system.
  set(options -fexceptions -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sALLOW_MEMORY_GROWTH=1)
  foreach(font IN LISTS QUARNIX_PAGE_FONTS)
    list(APPEND options "SHELL:--preload-file ${font}@${font}")
  endforeach()
  set_property(TARGET ${target} PROPERTY LINK_OPTIONS ${options})
  set_property(TARGET ${target} PROPERTY LINK_DEPENDS ${QUARNIX_PAGE_FONTS})

  get_property(icon GLOBAL PROPERTY quarnix_page_icon)
  get_property(html GLOBAL PROPERTY quarnix_page_html)
  add_custom_command(OUTPUT ${dir}/index.html ${dir}/quarnix.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${html} ${dir}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy ${icon} ${dir}/quarnix.png
    DEPENDS ${html} ${icon} quarnix_page_icon
    COMMENT "The page around ${target} in ${folder}/")
  add_custom_target(${target}_files DEPENDS ${dir}/index.html ${dir}/quarnix.png)
  add_dependencies(${target} ${target}_files)
endfunction()
