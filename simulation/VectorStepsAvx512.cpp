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
//   above the underflow range: VectorDistanceSteps checks). When hi lies
//   strictly inside its binade h, so does the exact product, whose 64-bit
//   grid is then g' = 2^(h-63). hi is a multiple of 2^11 g' with an even
//   quotient, so p / g' = N = hi / g' + (lo / g' rounded to a whole number,
//   ties to even); lo / g' is a power-of-two scaling of lo, exact, at most
//   2^10 in magnitude. hi / g' is hi's significand shifted up by 11 bits,
//   2^63 + F with F its fraction bits shifted up, so N = 2^63 + N' with
//   N' = F + (lo / g' rounded), which fits a signed 64-bit lane.
// - g = 2^s g' with s = e - h (checked to lie in [2, 52]), so
//   Q = N / 2^s rounded to a whole number, ties to even. As 2^63 is a multiple
//   of 2^s with an even quotient, Q = 2^(63-s) + Q' with Q' = N' / 2^s
//   rounded, ties to even: (N' + 2^(s-1) - 1 + (bit s of N')) >> s.
// - distance + q = (D x 2^11 + Q) g. Write Q = a x 2^11 + r with 0 <= r < 2^11
//   (a = Q >> 11, arithmetic, also for a negative Q). Rounded onto u the sum
//   is D + a, plus one where r > 2^10, which is D + ((Q + 2^10 - 1) >> 11).
//   Where r = 2^10 exactly it is a tie, and the tie goes to the even one of
//   D + a and D + a + 1: the step depends on the running distance. As 2^(63-s)
//   is a multiple of 2^11, r is Q' & (2^11 - 1).
// So each lane works out its step's increment, the increments are summed in
// the register, and a block of eight holding a tie is stepped one lane at a
// time from the running sum. So is a block where a hi leaves the binade h
// the block is worked out for (the products cross into the next binade, or
// hi is a power of two and the exact product may lie in the binade below,
// with a finer 64-bit grid): those lanes take the x87 arithmetic itself, and
// the blocks after it take the binade of the block's last hi. Speeds are
// taken by magnitude (the speed keeps its sign in the run), which rounds the
// same; with a negative speed the step adds -Q.

#include "simulation/BinadeSteps.h"
#include "simulation/VectorSteps.h"

#include <algorithm>
#include <bit>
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

// The speed before step k, exact.
double SpeedAt(const Run& run, std::int64_t k) {
    return run.speed + static_cast<double>(k) * run.speedStep;
}

// Steps `count` steps from step `first` on, from `units`, one at a time:
// `gridUnits` holds each lane's Q, or lanes in `byX87` take the x87
// arithmetic instead.
std::int64_t StepLanes(std::int64_t units, const Run& run, std::int64_t first, int count,
                       const std::int64_t* gridUnits, unsigned byX87) {
    for (int lane = 0; lane < count; ++lane) {
        const std::int64_t q =
            (byX87 >> lane & 1u) != 0
                ? GridUnitsOf(SpeedAt(run, first + lane), run.timeStep, run.db, run.grid)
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

// How many doubles lie strictly inside a binade.
constexpr std::uint64_t InsideBinade = (std::uint64_t{1} << 52) - 1;

// What the lanes of a block share: the binade h of its products.
struct ProductBinade {
    std::int64_t high;        // 2^(63-s), the part of Q from hi's leading bit
    std::int64_t sBits;       // s
    double toGrid;            // 1 / g' = 2^(63-h)
    std::uint64_t insideFrom; // the bits of the least double above 2^h

    ProductBinade(int h, int distanceBinade)
        : high(std::int64_t{1} << (63 - (distanceBinade - h))), sBits(distanceBinade - h),
          toGrid(std::ldexp(1.0, 63 - h)),
          insideFrom(std::bit_cast<std::uint64_t>(std::ldexp(1.0, h)) + 1) {}
};

// Steps 1..8 x blocks of the run, from `units`; `Backward` for a negative speed.
template <bool Backward>
__attribute__((target("avx512f,avx512dq,fma"))) std::int64_t
SumBlocks(std::int64_t units, const Run& run, std::int64_t blocks) {
    const __m512i one = _mm512_set1_epi64(1);
    const __m512i zero = _mm512_setzero_si512();
    const __m512i fraction = _mm512_set1_epi64((std::int64_t{1} << 52) - 1);
    const __m512i restMask = _mm512_set1_epi64((std::int64_t{1} << GridBits) - 1);
    const __m512i halfUnit = _mm512_set1_epi64(HalfUnit);
    const __m512d speed0 = _mm512_set1_pd(std::fabs(run.speed));
    const __m512d step = _mm512_set1_pd(Backward ? -run.speedStep : run.speedStep);
    const __m512d timeStep = _mm512_set1_pd(run.timeStep);
    const __m512d eight = _mm512_set1_pd(Lanes);
    __m512d k = _mm512_setr_pd(1, 2, 3, 4, 5, 6, 7, 8);
    __m512i sum = zero;
    alignas(64) std::int64_t gridUnits[Lanes];

    ProductBinade pb(std::ilogb(std::fabs(SpeedAt(run, 1)) * run.timeStep), run.binade);
    __m512d toGrid = _mm512_set1_pd(pb.toGrid);
    __m512i insideFrom = _mm512_set1_epi64(static_cast<std::int64_t>(pb.insideFrom));
    const __m512i insideCount = _mm512_set1_epi64(static_cast<std::int64_t>(InsideBinade));
    __m128i s = _mm_set1_epi64x(pb.sBits);
    __m512i roundingBias = _mm512_set1_epi64((std::int64_t{1} << (pb.sBits - 1)) - 1);
    // Q + 2^10 - 1 = Q' + toIncrement, for the increment's shift
    __m512i toIncrement =
        _mm512_set1_epi64(Backward ? HalfUnit - 1 - pb.high : pb.high + HalfUnit - 1);

    for (std::int64_t block = 0; block < blocks; ++block) {
        const __m512d speed = _mm512_fmadd_pd(k, step, speed0); // exact
        k = _mm512_add_pd(k, eight);
        const __m512d hi = _mm512_mul_pd(speed, timeStep);
        const __m512d lo = _mm512_fmsub_pd(speed, timeStep, hi);
        const __m512i hiBits = _mm512_castpd_si512(hi);
        const __mmask8 outside =
            _mm512_cmpge_epu64_mask(_mm512_sub_epi64(hiBits, insideFrom), insideCount);
        // N' = F + (lo / g' rounded, ties to even)
        const __m512i loUnits = _mm512_cvt_roundpd_epi64(
            _mm512_mul_pd(lo, toGrid), _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
        const __m512i n = _mm512_add_epi64(
            _mm512_slli_epi64(_mm512_and_si512(hiBits, fraction), GridBits), loUnits);
        // Q' = N' / 2^s rounded, ties to even
        const __m512i sBit = _mm512_and_si512(_mm512_srl_epi64(n, s), one);
        const __m512i q =
            _mm512_srl_epi64(_mm512_add_epi64(_mm512_add_epi64(n, roundingBias), sBit), s);
        const __mmask8 tie = _mm512_cmpeq_epi64_mask(_mm512_and_si512(q, restMask), halfUnit);
        if ((tie | outside) != 0) {
            units += LaneSum(sum);
            sum = zero;
            _mm512_store_si512(gridUnits, q);
            for (std::int64_t& lane : gridUnits) {
                lane = Backward ? -(lane + pb.high) : lane + pb.high;
            }
            const std::int64_t first = block * Lanes + 1;
            units = StepLanes(units, run, first, Lanes, gridUnits, outside);
            if (outside != 0) {
                // The products went on into a binade of their own.
                alignas(64) double his[Lanes];
                _mm512_store_pd(his, hi);
                pb = ProductBinade(std::ilogb(his[Lanes - 1]), run.binade);
                toGrid = _mm512_set1_pd(pb.toGrid);
                insideFrom = _mm512_set1_epi64(static_cast<std::int64_t>(pb.insideFrom));
                s = _mm_set1_epi64x(pb.sBits);
                roundingBias = _mm512_set1_epi64((std::int64_t{1} << (pb.sBits - 1)) - 1);
                toIncrement =
                    _mm512_set1_epi64(Backward ? HalfUnit - 1 - pb.high : pb.high + HalfUnit - 1);
            }
            continue;
        }
        const __m512i increment = _mm512_srai_epi64(Backward ? _mm512_sub_epi64(toIncrement, q)
                                                             : _mm512_add_epi64(q, toIncrement),
                                                    GridBits);
        sum = _mm512_add_epi64(sum, increment);
    }
    return units + LaneSum(sum);
}

// The run: whole blocks of eight in the vector registers, the last few steps
// by the x87 arithmetic.
std::int64_t SumSteps(std::int64_t units, const Run& run) {
    const std::int64_t blocks = run.n / Lanes;
    units =
        run.speed < 0 ? SumBlocks<true>(units, run, blocks) : SumBlocks<false>(units, run, blocks);
    const auto rest = static_cast<int>(run.n - blocks * Lanes);
    return StepLanes(units, run, blocks * Lanes + 1, rest, nullptr, (1u << rest) - 1);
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
    // s = e - h in [2, 52] and keep lo and the scaling 2^(63-h) exact.
    const double firstSpeed = std::fabs(speed + speedStep);
    const double lastSpeed = std::fabs(speed + static_cast<double>(n) * speedStep);
    const int low = std::ilogb(std::min(firstSpeed, lastSpeed) * timeStep);
    const int high = std::ilogb(std::max(firstSpeed, lastSpeed) * timeStep);
    const int e = std::ilogb(distance);
    if (low < -950 || e - high < 2 || e - low > 52) {
        return false;
    }
    const Run run{speed, speedStep, timeStep, n, e, Binade(e), std::ldexp(Extended{1}, e - 63)};
    const auto units = static_cast<std::int64_t>(std::ldexp(distance, 52 - e)); // exact
    distance = std::ldexp(static_cast<double>(SumSteps(units, run)), e - 52);
    return true;
}

} // namespace descent
