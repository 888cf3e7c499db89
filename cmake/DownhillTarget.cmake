# Settings every target of our own gets: strict warnings (errors only with
# DOWNHILL_WERROR, so a compiler newer than ours cannot break a user's build),
# and floating point
# exactly as written (no contraction into fused multiply-add, no fast-math),
# so the step counts of a descent are the same on every build. Maths functions
# need not set errno (nothing here reads it), which lets the compiler round to
# an integer in one instruction; results are unchanged.
function(downhill_target_defaults target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic $<$<BOOL:${DOWNHILL_WERROR}>:-Werror>
    -ffp-contract=off -fno-fast-math -fno-math-errno)
endfunction()
