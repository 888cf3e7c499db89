# Settings every target of our own gets: strict warnings, and floating point
# exactly as written (no contraction into fused multiply-add, no fast-math),
# so the step counts of a descent are the same on every build.
function(downhill_target_defaults target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Werror
    -ffp-contract=off -fno-fast-math)
endfunction()
