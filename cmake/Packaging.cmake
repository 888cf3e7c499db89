# The Debian package: `cpack -G DEB` in a build tree makes downhill_<version>_<arch>.deb
# (for Windows: an installer and a zip, see WindowsPackaging.cmake)
# from the install rules (the two programs, and on freedesktop systems the
# desktop entry, icon, software-centre entry and man pages).

# Where the project is published. The software-centre entry links here and
# shows the screenshot from here; set both when the project moves.
set(DOWNHILL_HOMEPAGE "https://downhill.example.org" CACHE STRING
    "Web page of the project, named in the package and its software-centre entry")
set(DOWNHILL_SCREENSHOT_URL "${DOWNHILL_HOMEPAGE}/screenshot.png" CACHE STRING
    "Web address of docs/screenshot.png, shown by software centres")
# The software-centre identifier (reverse domain name). It names the installed
# metainfo file, so it must not change once the package is published.
set(DOWNHILL_APP_ID "org.example.downhill" CACHE STRING "AppStream component id")
# SPDX identifier of the licence the package declares.
set(DOWNHILL_LICENSE "GPL-3.0-or-later" CACHE STRING "Licence of the project (SPDX)")

# Who answers for the package (its Maintainer field, the changelog and the
# copyright file): the project's own address, no person's.
set(DOWNHILL_MAINTAINER "downhill developers <maintainers@users.noreply.c-seed-1ca70df7.example>"
    CACHE STRING "Name and e-mail address of the package's maintainer")

set(CPACK_PACKAGE_NAME downhill)
set(CPACK_PACKAGE_VENDOR "downhill developers")
set(CPACK_PACKAGE_CONTACT "${DOWNHILL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching simulation: a car without an engine rolls down a road")
# Lines of at most 79 characters: Debian's tools show them as they are.
set(CPACK_PACKAGE_DESCRIPTION "\
A car without an engine rolls down a straight road of adjustable gradient;
air drag and rolling friction can be switched on and tuned. The window
animates the car and traces its speed over time; captions are German.
downhill-run computes the same descent without a window and prints the
result as text, JSON or a CSV trace.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${DOWNHILL_HOMEPAGE}")
# Dependencies come from the libraries the programs link (dpkg-shlibdeps).
# Qt's X11 platform plugin, loaded at run time, ships in libqt6gui6, which the
# window links, so it comes along. Qt's translations, which the window loads at
# run time for the texts of its dialogs and context menus, are no library and
# are named here; dpkg-shlibdeps adds its list to this one.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")

if(WIN32)
  include(cmake/WindowsPackaging.cmake)
endif()

include(CPack)
