# The hardening Debian's own packages are built with (what dpkg-buildflags
# gives with DEB_BUILD_MAINT_OPTIONS=hardening=+all on Debian 12): a stack
# protector, checked string and memory functions (_FORTIFY_SOURCE=2, which
# needs an optimised build, so not in Debug), format strings checked at
# compile time, position-independent executables, and relocations made
# read-only and resolved at start (RELRO, BIND_NOW). These are ELF and GNU
# toolchain features, so they apply on Linux. A sanitizer build brings its
# own checks, with which the checked functions would only interfere.
option(DOWNHILL_HARDEN "Build with Debian's hardening flags (Linux)" ON)

set(DOWNHILL_HARDENED OFF)
if(DOWNHILL_HARDEN AND NOT DOWNHILL_SANITIZE AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(DOWNHILL_HARDENED ON)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  # Undefined first, so a definition the compiler or the user's flags bring
  # is replaced rather than redefined.
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE>
                      $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
