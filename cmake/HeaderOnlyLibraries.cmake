# CLI11, nlohmann/json, fmt and fast_float: header-only libraries from the
# host's Debian packages. A native build takes their CMake packages as they
# are. A cross build must not: their targets put the host's /usr/include on the
# include path, where the host's C library headers would shadow the target's.
# There the libraries' own header folders are copied into the build tree and
# that copy alone becomes the include path.
if(NOT CMAKE_CROSSCOMPILING)
  find_package(CLI11 REQUIRED)
  find_package(nlohmann_json 3 REQUIRED)
  find_package(fmt 9 REQUIRED)
  find_package(FastFloat REQUIRED)
  return()
endif()

set(_staged ${CMAKE_BINARY_DIR}/staged-headers)
# "target|header", the header inside the folder that is copied.
foreach(_library IN ITEMS "CLI11::CLI11|CLI/CLI.hpp" "nlohmann_json::nlohmann_json|nlohmann/json.hpp"
                          "fmt::fmt-header-only|fmt/format.h" "FastFloat::fast_float|fast_float/fast_float.h")
  string(REPLACE "|" ";" _parts ${_library})
  list(GET _parts 0 _target)
  list(GET _parts 1 _header)
  string(REGEX REPLACE "::.*" "" _name ${_target})
  # The host's headers, searched outside the target's find root on purpose.
  find_path(DOWNHILL_${_name}_HOST_INCLUDE ${_header} NO_CMAKE_FIND_ROOT_PATH
            PATHS /usr/include /usr/local/include)
  if(NOT DOWNHILL_${_name}_HOST_INCLUDE)
    message(FATAL_ERROR "${_name}: ${_header} not found on the host (scripts/install-deps.sh installs it)")
  endif()
  get_filename_component(_folder ${_header} DIRECTORY)
  file(COPY ${DOWNHILL_${_name}_HOST_INCLUDE}/${_folder} DESTINATION ${_staged})
  add_library(${_target} INTERFACE IMPORTED)
  set_target_properties(${_target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_staged})
endforeach()
# fmt compiled into its users, as the native fmt::fmt-header-only target has it.
set_target_properties(fmt::fmt-header-only PROPERTIES INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)
