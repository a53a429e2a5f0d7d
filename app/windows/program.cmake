# quarnix.exe: a program of the Windows desktop (no console window opens with it), with its
# icon made at build time from the built-in one, its version information and its manifest, and
# its start-up error shown in a message box as well.
set_target_properties(quarnix PROPERTIES WIN32_EXECUTABLE ON)
target_sources(quarnix PRIVATE src/error_box_windows.cpp)

add_executable(quarnix-icon-ico src/icon_ico.cpp)
target_link_libraries(quarnix-icon-ico
  PRIVATE quarnix_images quarnix_sdl SDL2_image::SDL2_image SDL2::SDL2 quarnix_warnings)
set(quarnix_ico ${CMAKE_CURRENT_BINARY_DIR}/windows/quarnix.ico)
# The emulator runs the tool under Wine.
add_custom_command(OUTPUT ${quarnix_ico}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/windows
  COMMAND quarnix-icon-ico ${quarnix_ico}
  DEPENDS quarnix-icon-ico
  COMMENT "Window icon as a Windows icon file")

set(quarnix_manifest ${CMAKE_CURRENT_BINARY_DIR}/windows/quarnix.manifest)
configure_file(windows/quarnix.manifest.in ${quarnix_manifest} @ONLY)
configure_file(windows/quarnix.rc.in ${CMAKE_CURRENT_BINARY_DIR}/windows/quarnix.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/windows/quarnix.rc
  PROPERTIES OBJECT_DEPENDS "${quarnix_ico};${quarnix_manifest}")
target_sources(quarnix PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/windows/quarnix.rc ${quarnix_ico})
# The resource script includes the icon's number from the window's Windows folder.
target_include_directories(quarnix
  PRIVATE ${PROJECT_SOURCE_DIR}/window/platform/windows/include)
