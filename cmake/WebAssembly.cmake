# WebAssembly (emscripten): downhill-run and the test programs run under Node,
# as command-line programs on the real file system. Other targets (a window in
# the browser) keep emscripten's defaults.
#   downhill_runs_under_node(target)
# The .wasm file is compiled synchronously (WASM_ASYNC_COMPILATION=0): the
# asynchronous loader would fetch() it by its path, which Node 18 and later
# refuse ("Failed to parse URL"). ENVIRONMENT=node leaves the browser's code
# out; NODERAWFS gives the program the host's files and working folder (a CSV
# lands where it is asked for); EXIT_RUNTIME flushes the C library's streams
# when main returns.
#
# C++ exceptions are caught (emscripten's default ignores them, so a throw
# aborts: a refused option must end with its message and status 2), by
# WebAssembly's own exception handling, which Node and today's browsers have.
# Every object must agree, so this holds for the whole build. The window's
# build for the browser leaves them as Qt for WebAssembly has them: its Qt is
# built without, and asyncify (cmake/WebProgram.cmake) cannot unwind through
# WebAssembly's exception handling. Nothing of the window throws; it builds no
# downhill-run.
if(EMSCRIPTEN AND NOT DOWNHILL_WITH_WINDOW)
  add_compile_options(-fwasm-exceptions)
  add_link_options(-fwasm-exceptions)
endif()

function(downhill_runs_under_node target)
  if(EMSCRIPTEN)
    target_link_options(${target} PRIVATE
      -sWASM_ASYNC_COMPILATION=0 -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
  endif()
endfunction()
