#pragma once

// DOWNHILL_STEP_LOOP marks a function whose loop takes the steps of a
// stretch, so that it stays a function of its own.
//
// In WebAssembly, V8 (Node, Chrome) first runs every function in baseline code
// and compiles the optimized one in the background once the function has run
// a while; a call already running keeps its baseline code to its end (no
// on-stack replacement). A step loop inlined into the descent loop, which is
// called once per descent, would so take every step of a descent in baseline
// code, several times slower. As a function of its own, called once per
// stretch, it gets its optimized code after the first few stretches.
// Elsewhere the compiler decides as it likes.

#if defined(__EMSCRIPTEN__)
#define DOWNHILL_STEP_LOOP [[gnu::noinline]]
#else
#define DOWNHILL_STEP_LOOP
#endif
