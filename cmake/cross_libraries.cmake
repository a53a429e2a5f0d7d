# What the Windows and browser builds do alike with the libraries' folder their deps script
# builds: check that the folder was given and is finished, and find the static libraries under
# the names the Linux build uses.

# prefix_variable: the cache variable that names the folder; system: the build's name in
# messages; script: the script that builds the folder, and ARGN what it is run with for this
# build.
function(quarnix_cross_libraries prefix_variable system script)
  string(JOIN " " build ${script} ${ARGN})
  set(prefix ${${prefix_variable}})
  if(NOT prefix)
    message(FATAL_ERROR " quarnix: the ${system} build needs the folder of its libraries; "
                        "configure with -D${prefix_variable}=\"$(${script} --prefix)\" once "
                        "${build} has built them")
  endif()
  if(NOT EXISTS ${prefix}/.complete)
    message(FATAL_ERROR " quarnix: the ${system} libraries in ${prefix} are not built; run "
                        "${build}")
  endif()
endfunction()

# The libraries are static, and SDL2_ttf and SDL2_image then name their targets "-static" only.
# The targets made here once, under the usual names, serve every folder, and bring SDL2 after
# them, as static linking needs. A macro, so that what the packages find stays in the caller's
# scope.
macro(quarnix_static_sdl_libraries)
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
endmacro()

# Debian's Liberation Sans Bold Italic, the face the labels draw with, which the Windows and
# browser builds carry: in liberation2/ on Debian 12 (whose liberation/ holds the older 1.x fonts
# of another package) and in liberation/ on Debian 13. Sets out_variable to its path, or to
# nothing where neither has it.
function(quarnix_label_font_file out_variable)
  set(fonts /usr/share/fonts/truetype)
  foreach(folder IN ITEMS liberation2 liberation)
    if(EXISTS ${fonts}/${folder}/LiberationSans-BoldItalic.ttf)
      set(${out_variable} ${fonts}/${folder}/LiberationSans-BoldItalic.ttf PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out_variable} "" PARENT_SCOPE)
endfunction()
