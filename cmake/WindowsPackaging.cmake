# Windows: `cpack` in a cross build tree makes an NSIS installer
# (downhill-<version>-win64.exe: Start-menu entry, uninstaller, listed under
# installed programs) and a zip that runs from any folder or USB stick
# (downhill-<version>-win64.zip). Both hold the same files: the two programs,
# built static (Qt and the C++ runtime inside, no DLLs beside them), and the
# licence texts.

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_SYSTEM_NAME win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY downhill)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY downhill)
# Start menu: "downhill" starts bin\downhill.exe; the uninstaller gets an
# entry beside it.
set(CPACK_PACKAGE_EXECUTABLES downhill downhill)
set(CPACK_NSIS_PACKAGE_NAME downhill)
set(CPACK_NSIS_DISPLAY_NAME downhill)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/assets/downhill.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/assets/downhill.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\\\downhill.exe")
set(CPACK_NSIS_URL_INFO_ABOUT "${DOWNHILL_HOMEPAGE}")
set(CPACK_NSIS_MUI_FINISHPAGE_RUN downhill.exe)
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# A 64-bit installer for a 64-bit program. It also runs under a Wine without
# 32-bit support, as Debian's wine package is by default.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
# The installer's texts are NSIS's own in the language of Windows: German on
# a German Windows (English where NSIS lacks that language).

# The licence texts, from the host's Debian copies: the program's GPL-3.0
# (also shown by the installer) and the LGPL-3.0 of the Qt inside it.
set(_licences ${CMAKE_BINARY_DIR}/licences)
configure_file(/usr/share/common-licenses/GPL-3 ${_licences}/GPL-3.0.txt COPYONLY)
configure_file(/usr/share/common-licenses/LGPL-3 ${_licences}/LGPL-3.0.txt COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/LIESMICH.txt
               ${_licences}/LIESMICH.txt COPYONLY)
set(CPACK_RESOURCE_FILE_LICENSE ${_licences}/GPL-3.0.txt)
install(FILES ${_licences}/LIESMICH.txt DESTINATION .)
install(FILES ${_licences}/GPL-3.0.txt ${_licences}/LGPL-3.0.txt DESTINATION Lizenzen)
