# Finding the libraries we build on: when one is missing, the configure stops with one line that
# says which package to install, rather than CMake's page about package files. (CMake prints a
# message that starts with a blank as it stands, and wraps any other.)

# quarnix_find_package(NAME DEBIAN_PACKAGE [find_package's own arguments...]) finds NAME as
# find_package does, or stops with one line naming the Debian package that holds it (in the
# Windows and browser builds, the script that builds their libraries).
macro(quarnix_find_package quarnix_name quarnix_debian)
  find_package(${quarnix_name} ${ARGN} QUIET)
  if(NOT ${quarnix_name}_FOUND)
    if(EMSCRIPTEN)
      message(FATAL_ERROR " quarnix: ${quarnix_name} is not among the browser libraries; run "
                          "tools/web/deps.sh --tests and configure again")
    elseif(CMAKE_CROSSCOMPILING)
      message(FATAL_ERROR " quarnix: ${quarnix_name} is not among the Windows libraries; run "
                          "tools/windows/deps.sh --tests and configure again")
    endif()
    message(FATAL_ERROR " quarnix: ${quarnix_name} is missing; install the Debian package "
                        "${quarnix_debian} (./play, ./test and ./package install what each "
                        "needs) and configure again")
  endif()
  # A build for another system takes its libraries from the folders of CMAKE_FIND_ROOT_PATH
  # alone. A tree configured before on another folder of them keeps what it found there, which
  # only a fresh configure looks for again.
  if(CMAKE_CROSSCOMPILING AND ${quarnix_name}_DIR)
    set(quarnix_found_inside OFF)
    foreach(quarnix_root IN LISTS CMAKE_FIND_ROOT_PATH)
      cmake_path(IS_PREFIX quarnix_root "${${quarnix_name}_DIR}" NORMALIZE quarnix_under_root)
      if(quarnix_under_root)
        set(quarnix_found_inside ON)
      endif()
    endforeach()
    if(NOT quarnix_found_inside)
      message(FATAL_ERROR " quarnix: this tree found ${quarnix_name} in ${${quarnix_name}_DIR}, "
                          "outside the libraries' folder it is given now; configure it afresh "
                          "(cmake --fresh with the same arguments)")
    endif()
  endif()
endmacro()

# quarnix_find_x11(PART DEBIAN_PACKAGE [PART DEBIAN_PACKAGE]...) finds Xlib and the parts of X
# named (FindX11's names: Xext, X11_xcb, Xfixes...), or stops with one line naming every package
# that is missing.
macro(quarnix_find_x11)
  find_package(X11 QUIET)
  set(quarnix_x11_missing)
  if(NOT X11_FOUND)
    list(APPEND quarnix_x11_missing libx11-dev)
  endif()
  set(quarnix_x11_args ${ARGN})
  while(quarnix_x11_args)
    list(POP_FRONT quarnix_x11_args quarnix_x11_part quarnix_x11_debian)
    if(NOT X11_${quarnix_x11_part}_FOUND)
      list(APPEND quarnix_x11_missing ${quarnix_x11_debian})
    endif()
  endwhile()
  if(quarnix_x11_missing)
    list(JOIN quarnix_x11_missing " " quarnix_x11_missing)
    message(FATAL_ERROR " quarnix: parts of X11 are missing; install the Debian packages "
                        "${quarnix_x11_missing} (./play, ./test and ./package install what each "
                        "needs) and configure again")
  endif()
endmacro()
