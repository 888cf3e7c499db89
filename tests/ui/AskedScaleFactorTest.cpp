// Which values of QT_SCALE_FACTOR the window takes as a scale factor; the
// program's start with the others is checked on the real program in
// tests/e2e/small-screen-e2e.sh.
#include "ui/AskedScaleFactor.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

TEST(AskedScaleFactor, TakesOnlyFiniteFactorsInItsRange) {
    const struct {
        const char* text;
        std::optional<double> factor;
    } cases[] = {
        {"1.5", 1.5}, {" 2 ", 2.0}, {"0.75", 0.75}, {"0.1", 0.1}, {"16", 16.0},
        {"0.09", {}}, {"16.5", {}}, {"-1", {}},     {"0", {}},    {"1e9", {}},
        {"inf", {}},  {"nan", {}},  {"zwei", {}},   {"1,5", {}},  {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SaneScaleFactor(c.text), c.factor) << '"' << c.text << '"';
    }
}

} // namespace
