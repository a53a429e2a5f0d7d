# The Debian package that `./package deb` makes with CPack's DEB generator (the deb preset sets
# the prefix /usr and the program's place, /usr/games).
set(CPACK_PACKAGE_NAME quarnix)
set(CPACK_PACKAGE_VENDOR "The Quarnix developers")
set(CPACK_PACKAGE_CONTACT "The Quarnix developers <developers@quarnix.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mouse-steered arcade shooter with bouncing enemies")
set(CPACK_PACKAGE_DESCRIPTION
    "Quarnix is a small arcade shooter in a single window. Your ship sits on the
bottom row and follows the mouse from side to side; a click fires a shot
straight up, with at most three in flight. Enemies appear at random places in
the upper playfield and fly in straight lines, bouncing off the yellow frame.

Each enemy shot down is a point; clear a level and the next one begins with
one enemy more, up to 85. An enemy that comes down onto the ship drains its
energy, and when the energy is gone the game is over.

It runs on X11 and Wayland desktops.")
set(CPACK_STRIP_FILES ON)
# Debian's own permissions, whatever the umask of the one who builds it.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries from what the program really links (dpkg-shlibdeps), and the fonts it draws
# with: an Arial-compatible bold italic for the labels, DejaVu Sans for the buttons. Liberation 2
# is fonts-liberation from Debian 13 on (epoch 1, version 2), where fonts-liberation2 is a
# transitional package, and fonts-liberation2 on Debian 12, whose fonts-liberation is 1:1.07: so
# that one package installs the real fonts package on both, the versioned name comes first.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-liberation (>= 1:2) | fonts-liberation2 | ttf-mscorefonts-installer, fonts-dejavu-core")

# The file's name as Debian writes it; the package tests find it by this name.
find_program(QUARNIX_DPKG dpkg)
if(QUARNIX_DPKG)
  execute_process(COMMAND ${QUARNIX_DPKG} --print-architecture
                  OUTPUT_VARIABLE quarnix_deb_architecture OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${quarnix_deb_architecture})
  set(QUARNIX_DEB_NAME quarnix_${PROJECT_VERSION}_${quarnix_deb_architecture}.deb
      CACHE INTERNAL "The Debian package's file name")
  set(CPACK_DEBIAN_FILE_NAME ${QUARNIX_DEB_NAME})
endif()
