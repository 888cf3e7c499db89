# Settings every target of our own gets: strict warnings (errors only with
# DOWNHILL_WERROR, so a compiler newer than ours cannot break a user's build),
# and floating point exactly as written (no contraction into fused
# multiply-add, no fast-math), so the step counts of a descent are the same on
# every build. Maths functions need not set errno (nothing here reads it),
# which lets the compiler round to an integer in one instruction; results are
# unchanged.
#
# GCC 12 at -O3 reports -Wrestrict inside libstdc++'s own string code for
# plain `"text" + std::string` (a known false positive of that release, fixed
# in GCC 13), so that one warning is off for GCC 12 alone.
function(downhill_target_defaults target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic $<$<BOOL:${DOWNHILL_WERROR}>:-Werror>
    -ffp-contract=off -fno-fast-math -fno-math-errno)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()
