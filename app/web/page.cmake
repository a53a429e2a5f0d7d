# The game as a page for the browser: a folder of static files that any web server can serve.
#
# quarnix_page(TARGET FOLDER SOURCES... LIBS lib...) makes the program TARGET whose files, with
# the page around it, are ${CMAKE_BINARY_DIR}/FOLDER/:
#   index.html    the page: <canvas id="canvas"> the program draws on, <div id="status"> empty
#                 (hidden) while all is well, else one line "quarnix: " saying what went wrong
#                 and what to do (no WebAssembly, a file that did not load or is not this
#                 build's, no font, an abort, an address or a recording the game cannot
#                 follow); written after each link by page_files.cmake with the size and
#                 SHA-256 of the three files below, which it fetches and checks before it runs
#                 any; the game page's address may ask for ?replay=FILE (a recording put
#                 beside it, &speed=N) or ?record, whose link and line below the picture
#                 recording_library.js makes;
#   quarnix.js, quarnix.wasm   the program, which exports Module._quarnix_ticks() (the 64 Hz
#                 grid ticks on which a timer ran since the window showed) and
#                 Module._quarnix_presents() (the frames presented), and sets
#                 window.quarnixFirstFrame = performance.now() at its first frame;
#   quarnix.data  the two fonts, at the paths Debian gives them (window/draw's font_match_web);
#   quarnix.png   the page's icon, the window's 32-pixel icon;
#   manifest.webmanifest, quarnix_192.png, quarnix_512.png   what makes the page installable:
#                 its name, full screen, black, and the 32-pixel icon enlarged 6 and 16 times;
#   service_worker.js   keeps the files above for playing offline, written after each link by
#                 page_files.cmake with each one's SHA-256 (so that any change of theirs
#                 changes it, and a new version is installed whole or not at all).
# The program's exports for the page besides: Module._quarnix_reload_loses_nothing() (1 on a
# Start screen with no hi-score, where a new version may take over).
# The programs: quarnix_page (page/, the game, app/web/), and in the test build
# quarnix_busy_page (busy_page/, started from the busy level that stands still) and
# quarnix_level85_page (level85_page/, started at level 85 in play), and quarnix_storm_page and
# quarnix_long_play_page (storm_page/, long_play_page/: the running game checked after every
# handler, the long play's played by the aiming bot; both export quarnix_checked_report() and
# UTF8ToString), and quarnix_hiscore_page (hiscore_page/, the Start screen after a game that
# scored), in tests/window_platform/.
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

# The page's icons, made by the icon tool of this same build, run under node: the page's own and
# the two sizes an installed page's manifest asks for.
set(quarnix_page_icons)
foreach(icon quarnix:1 quarnix_192:6 quarnix_512:16)
  string(REPLACE ":" ";" icon ${icon})
  list(GET icon 0 name)
  list(GET icon 1 times)
  set(png ${CMAKE_CURRENT_BINARY_DIR}/${name}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND quarnix-icon-png 32 ${times} ${png}
    DEPENDS quarnix-icon-png
    COMMENT "The page's icon ${name}.png")
  list(APPEND quarnix_page_icons ${png})
endforeach()
add_custom_target(quarnix_page_icon DEPENDS ${quarnix_page_icons})
set_property(GLOBAL PROPERTY quarnix_page_icons ${quarnix_page_icons})
set_property(GLOBAL PROPERTY quarnix_page_html ${CMAKE_CURRENT_LIST_DIR}/index.html)
set_property(GLOBAL PROPERTY quarnix_page_web_dir ${CMAKE_CURRENT_LIST_DIR})
# What the service worker keeps: every file of the page but itself.
set(quarnix_page_kept index.html quarnix.js quarnix.wasm quarnix.data quarnix.png
  manifest.webmanifest quarnix_192.png quarnix_512.png)
set_property(GLOBAL PROPERTY quarnix_page_kept ${quarnix_page_kept})
set(QUARNIX_PAGE_FILES ${quarnix_page_kept} service_worker.js
  CACHE INTERNAL "The files of the page, for tools/web/package_zip.sh")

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

  get_property(icons GLOBAL PROPERTY quarnix_page_icons)
  get_property(html GLOBAL PROPERTY quarnix_page_html)
  get_property(web GLOBAL PROPERTY quarnix_page_web_dir)
  set(copied ${dir}/manifest.webmanifest)
  foreach(icon IN LISTS icons)
    get_filename_component(name ${icon} NAME)
    list(APPEND copied ${dir}/${name})
  endforeach()
  add_custom_command(OUTPUT ${copied}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${web}/manifest.webmanifest ${dir}/manifest.webmanifest
    COMMAND ${CMAKE_COMMAND} -E copy ${icons} ${dir}
    DEPENDS ${web}/manifest.webmanifest ${icons} quarnix_page_icon
    COMMENT "The page around ${target} in ${folder}/")
  add_custom_target(${target}_files DEPENDS ${copied})
  add_dependencies(${target} ${target}_files)

  # The page and its worker are written as the program's last step, once its .js, .wasm and
  # .data are linked and the page's other files copied, since both list those files' hashes;
  # any of them, or the page's and the worker's own sources, changed links again, so that the
  # target alone (what ./package web builds) always has them.
  get_property(kept GLOBAL PROPERTY quarnix_page_kept)
  string(REPLACE ";" "," kept "${kept}")
  set_property(TARGET ${target} PROPERTY LINK_DEPENDS ${QUARNIX_PAGE_FONTS} ${copied} ${html}
    ${web}/sha256.js ${web}/service_worker.js.in ${web}/page_files.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DDIR=${dir} -DPAGE=${html} -DSHA256_JS=${web}/sha256.js
      -DWORKER=${web}/service_worker.js.in -DKEEPS=${kept} -P ${web}/page_files.cmake
    COMMENT "The page and the service worker of ${folder}/")
endfunction()
