# The window as a WebAssembly program for the browser (Qt for WebAssembly,
# emscripten). The page around it (web/) loads downhill.js and downhill.wasm.
#
# Asyncify lets the program's nested message pumps and modal dialogs hand the
# browser its turn and come back where they were (see docs/web.md): the page
# draws and takes input during a run and in a dialog, as the desktop does.
# Emscripten asks for -Os with it: asyncify's pass grows the code, and -Os keeps
# the result small.
#
# These are the settings qt_add_executable's finalizer would add, without its
# page and loader (ours are in web/) and without its check for an emsdk
# folder, which Debian's emscripten does not have.
function(downhill_web_program target)
  target_link_options(${target} PRIVATE
    "SHELL:-s ASYNCIFY" -Os
    # Room for the whole stack a suspension saves. Emscripten's 4 KB hold a
    # run's pump, but not a run nested in it (a second "Start") or a dialog
    # opened there: unwinding beyond the room traps ("unreachable").
    "SHELL:-s ASYNCIFY_STACK_SIZE=1048576"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=UTF16ToString,stringToUTF16,ENV"
    "SHELL:-s INITIAL_MEMORY=50MB")
endfunction()

# The page in its two forms (web/make-page.py): the folder web/ for a web
# server, and downhill.html, one file that runs from a disk or USB stick.
function(downhill_web_page target)
  find_program(DOWNHILL_PAGE_PYTHON python3 NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(_maker ${PROJECT_SOURCE_DIR}/web/make-page.py)
  set(_glue $<TARGET_FILE_DIR:${target}>/${target}.js)
  set(_wasm $<TARGET_FILE_DIR:${target}>/${target}.wasm)
  set(_folder ${CMAKE_BINARY_DIR}/web)
  set(_single ${CMAKE_BINARY_DIR}/downhill.html)
  add_custom_command(OUTPUT ${_folder}/index.html ${_single}
    COMMAND ${DOWNHILL_PAGE_PYTHON} ${_maker} --folder ${_folder} ${_glue} ${_wasm}
    COMMAND ${DOWNHILL_PAGE_PYTHON} ${_maker} --single ${_single} ${_glue} ${_wasm}
    DEPENDS ${target} ${_maker} ${PROJECT_SOURCE_DIR}/web/page.html
    COMMENT "Putting the page together: web/ and downhill.html"
    VERBATIM)
  add_custom_target(${target}_page ALL DEPENDS ${_folder}/index.html ${_single})
endfunction()
