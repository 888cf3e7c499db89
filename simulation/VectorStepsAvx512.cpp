// The distance of a run of closed-form binade steps, eight steps at a time in
// AVX-512 registers.
//
// In a closed-form run (BinadeSteps.h) the speed after k steps is exactly
// speed + k x speedStep and the time needs no steps at all; only the distance
// is left, and on the x87 unit it is a chain of one dependent addition a
// step. Its steps do not depend on each other but for the rounding of each
// sum, so here the distance becomes a whole number D of its double grid's
// units u = 2^(e-52) (e its binade), and each step's addition of a whole
// number of units, worked out for eight steps side by side and summed.
//
// One step, as the x87 path takes it, with g = u / 2^11 the distance's 64-bit
// grid:
//   p = speed x timeStep rounded to a 64-bit significand   (working precision)
//   q = p rounded onto g, ties to even                     (Binade::OntoGrid)
//   distance + q rounded onto u, ties to even              (the offset sum)
// Here, with Q = q / g, a whole number:
// - The exact product is hi + lo with hi = speed x timeStep rounded to double
//   and lo = fma(speed, timeStep, -hi), both exact (the products stay far
//   above the underflow range: VectorDistanceSteps checks). When hi is not a
//   power of two, hi and the exact product share hi's binade h, whose 64-bit
//   grid is g' = 2^(h-63). hi is a multiple of 2^11 g' with an even quotient,
//   so p / g' = N = hi / g' + (lo / g' rounded to a whole number, ties to
//   even); lo / g' is a power-of-two scaling of lo, exact, at most 2^10.
// - g = 2^s g' with s = e - h (at least 2, at most 60: checked), so
//   Q = N / 2^s rounded to a whole number, ties to even: a shift, with the
//   bits shifted out compared to half of 2^s.
// - distance + q = (D x 2^11 + Q) g. Write Q = a x 2^11 + r with 0 <= r < 2^11
//   (a = Q >> 11, arithmetic, also for a negative Q). Rounded onto u the sum
//   is D + a, plus one where r > 2^10; where r = 2^10 exactly it is a tie,
//   and the tie goes to the even one of D + a and D + a + 1: the step depends
//   on the running distance. Every other step adds a fixed a or a + 1.
// So each lane works out its step's increment, the increments are summed in
// the register, and a block of eight holding a tie is stepped one lane at a
// time from the running sum. So is a block where hi is a power of two (the
// exact product may then lie in the binade below, with a finer 64-bit grid):
// those lanes take the x87 arithmetic itself.
// Speeds are taken by magnitude (the speed keeps its sign in the run), which
// rounds the same, and Q gets the speed's sign back before it is split.

#include "simulation/BinadeSteps.h"
#include "simulation/VectorSteps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <immintrin.h>

namespace descent {

namespace {

constexpr int Lanes = 8;
constexpr std::int64_t MinVectorSteps = 64;
constexpr int GridBits = 11; // u / g = 2^11
constexpr std::int64_t HalfUnit = std::int64_t{1} << (GridBits - 1);

// D plus Q / 2^11 rounded to a whole number, ties to even: the distance plus
// one step's increment, rounded onto the distance's double grid.
std::int64_t AddRounded(std::int64_t units, std::int64_t gridUnits) {
    const std::int64_t sum = units + (gridUnits >> GridBits);
    const std::int64_t rest = gridUnits & ((std::int64_t{1} << GridBits) - 1);
    return sum + ((rest > HalfUnit || (rest == HalfUnit && (sum & 1) != 0)) ? 1 : 0);
}

// One step's increment in units of the distance's 64-bit grid, by the x87
// arithmetic of the binade steps.
std::int64_t GridUnitsOf(double speed, double timeStep, const Binade& db, Extended grid) {
    return static_cast<std::int64_t>(db.OntoGrid(static_cast<Extended>(speed) * timeStep) / grid);
}

struct Run {
    double speed;     // before the first step
    double speedStep; // exact, a whole number of the speed's ulps
    double timeStep;
    std::int64_t n;
    int binade;    // the distance's e
    Binade db;     // for the x87 steps of a block that needs them
    Extended grid; // g
};

// Steps the lanes of one block from `units` one at a time: `gridUnits` holds
// each lane's Q; lanes in `byX87` take the x87 arithmetic instead.
std::int64_t StepBlock(std::int64_t units, const Run& run, std::int64_t firstStep,
                       const std::int64_t* gridUnits, unsigned byX87, unsigned live) {
    for (int lane = 0; lane < Lanes && (live >> lane & 1u) != 0; ++lane) {
        const double speed = run.speed + static_cast<double>(firstStep + lane) * run.speedStep;
        const std::int64_t q = (byX87 >> lane & 1u) != 0
                                   ? GridUnitsOf(speed, run.timeStep, run.db, run.grid)
                                   : gridUnits[lane];
        units = AddRounded(units, q);
    }
    return units;
}

// The sum of the eight lanes.
__attribute__((target("avx512f"))) std::int64_t LaneSum(__m512i v) {
    alignas(64) std::int64_t lanes[Lanes];
    _mm512_store_si512(lanes, v);
    std::int64_t sum = 0;
    for (const std::int64_t lane : lanes) {
        sum += lane;
    }
    return sum;
}

__attribute__((target("avx512f,avx512dq,fma"))) std::int64_t SumSteps(std::int64_t units,
                                                                      const Run& run) {
    const __m512i one = _mm512_set1_epi64(1);
    const __m512i zero = _mm512_setzero_si512();
    const __m512i fraction = _mm512_set1_epi64((std::int64_t{1} << 52) - 1);
    const __m512i implicitBit = _mm512_set1_epi64(std::int64_t{1} << 52);
    // Biased exponents: 2^(63-h) as a double has 2109 - (h + 1023) in its field.
    const __m512i scaleField = _mm512_set1_epi64(63 + 1023 + 1023);
    const __m512i distanceField = _mm512_set1_epi64(run.binade + 1023);
    const __m512i restMask = _mm512_set1_epi64((std::int64_t{1} << GridBits) - 1);
    const __m512i halfUnit = _mm512_set1_epi64(HalfUnit);
    const __m512d speed0 = _mm512_set1_pd(std::fabs(run.speed));
    const __m512d step = _mm512_set1_pd(run.speed < 0 ? -run.speedStep : run.speedStep);
    const __m512d timeStep = _mm512_set1_pd(run.timeStep);
    const __mmask8 negative = run.speed < 0 ? 0xFF : 0;
    const __m512d eight = _mm512_set1_pd(Lanes);
    __m512d k = _mm512_setr_pd(1, 2, 3, 4, 5, 6, 7, 8);
    __m512i sum = zero;
    alignas(64) std::int64_t gridUnits[Lanes];

    for (std::int64_t first = 1; first <= run.n; first += Lanes) {
        const std::int64_t remaining = run.n - first + 1;
        const __mmask8 live =
            remaining >= Lanes ? 0xFF : static_cast<__mmask8>((1u << remaining) - 1);
        const __m512d speed = _mm512_fmadd_pd(k, step, speed0); // exact
        k = _mm512_add_pd(k, eight);
        const __m512d hi = _mm512_mul_pd(speed, timeStep);
        const __m512d lo = _mm512_fmsub_pd(speed, timeStep, hi);
        const __m512i hiBits = _mm512_castpd_si512(hi);
        const __m512i field = _mm512_srli_epi64(hiBits, 52); // h + 1023, hi > 0
        const __m512i hiFraction = _mm512_and_si512(hiBits, fraction);
        // N = hi / g' + (lo / g' rounded, ties to even), g' = 2^(h-63)
        const __m512d toGrid =
            _mm512_castsi512_pd(_mm512_slli_epi64(_mm512_sub_epi64(scaleField, field), 52));
        const __m512i loUnits = _mm512_cvt_roundpd_epi64(
            _mm512_mul_pd(lo, toGrid), _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
        const __m512i n = _mm512_add_epi64(
            _mm512_slli_epi64(_mm512_or_si512(hiFraction, implicitBit), GridBits), loUnits);
        // Q = N / 2^s rounded, ties to even, s = e - h
        const __m512i s = _mm512_sub_epi64(distanceField, field);
        __m512i q = _mm512_srlv_epi64(n, s);
        const __m512i shiftedOut =
            _mm512_and_si512(n, _mm512_sub_epi64(_mm512_sllv_epi64(one, s), one));
        const __m512i half = _mm512_sllv_epi64(one, _mm512_sub_epi64(s, one));
        const __mmask8 up =
            _mm512_cmpgt_epu64_mask(shiftedOut, half) |
            (_mm512_cmpeq_epi64_mask(shiftedOut, half) & _mm512_test_epi64_mask(q, one));
        q = _mm512_mask_add_epi64(q, up, q, one);
        q = _mm512_mask_sub_epi64(q, negative, zero, q);
        // The step onto the double grid: a, or a + 1 past the half; a tie waits.
        const __m512i rest = _mm512_and_si512(q, restMask);
        const __m512i whole = _mm512_srai_epi64(q, GridBits);
        const __mmask8 tie = _mm512_cmpeq_epi64_mask(rest, halfUnit);
        const __mmask8 powerOfTwo = _mm512_cmpeq_epi64_mask(hiFraction, zero);
        if (((tie | powerOfTwo) & live) != 0) {
            units += LaneSum(sum);
            sum = zero;
            _mm512_store_si512(gridUnits, q);
            units = StepBlock(units, run, first, gridUnits, powerOfTwo, live);
            continue;
        }
        const __m512i increment =
            _mm512_mask_add_epi64(whole, _mm512_cmpgt_epi64_mask(rest, halfUnit), whole, one);
        sum = _mm512_mask_add_epi64(sum, live, sum, increment);
    }
    return units + LaneSum(sum);
}

} // namespace

bool VectorStepsSupported() {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
           __builtin_cpu_supports("fma");
}

bool VectorDistanceSteps(double& distance, double speed, double speedStep, std::int64_t n,
                         double timeStep) {
    if (n < MinVectorSteps || !std::isnormal(distance) || !std::isnormal(speed) ||
        !(timeStep > 0) || !std::isfinite(timeStep)) {
        return false;
    }
    // The products' binades lie between those of the first and the last step's
    // (the speed moves one way, rounding keeps the order): each h must leave
    // s = e - h in [2, 60] and keep lo and the scaling 2^(63-h) exact.
    const double firstSpeed = std::fabs(speed + speedStep);
    const double lastSpeed = std::fabs(speed + static_cast<double>(n) * speedStep);
    const int low = std::ilogb(std::min(firstSpeed, lastSpeed) * timeStep);
    const int high = std::ilogb(std::max(firstSpeed, lastSpeed) * timeStep);
    const int e = std::ilogb(distance);
    if (low < -950 || e - high < 2 || e - low > 60) {
        return false;
    }
    const Run run{speed, speedStep, timeStep, n, e, Binade(e), std::ldexp(Extended{1}, e - 63)};
    const auto units = static_cast<std::int64_t>(std::ldexp(distance, 52 - e)); // exact
    distance = std::ldexp(static_cast<double>(SumSteps(units, run)), e - 52);
    return true;
}

} // namespace descent
