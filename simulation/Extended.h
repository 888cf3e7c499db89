#pragma once

#include <cfloat>

// The working precision of intermediate results: the 80-bit extended format
// where long double is that format (x86), plain double elsewhere. On 64-bit ARM
// long double is a 128-bit type done in software, which would make every
// motion step many times slower for no visible gain: the read-outs show one
// decimal, and double intermediates change only the last bits of a result.
#if LDBL_MANT_DIG == 64
using Extended = long double;
#else
using Extended = double;
#endif
