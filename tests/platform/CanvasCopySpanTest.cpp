// What a copy onto a canvas reports as changed, at pixel precision, wherever
// in a row the difference lies.

#include "platform/Bitmap.h"
#include "tests/support/Pixels.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

// Each call makes a separate bitmap, so the two pictures in a test start out equal in colour but
// share no Bitmap.
std::unique_ptr<Bitmap> Filled(int width, int height, const QColor& color) {
    auto bitmap = std::make_unique<Bitmap>();
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    bitmap->setImage(image);
    return bitmap;
}

// Columns first to first + length - 1 differ; the name also becomes the test's name, so it may
// hold only letters, digits and underscores.
struct Span {
    const char* name;
    int first;
    int length;
};

// Lets GoogleTest print the case by name instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const Span& span) {
    return out << span.name;
}

class CanvasCopySpan : public ::testing::TestWithParam<Span> {};

// A scene-wide row (1010 pixels) in which only `span` differs.
TEST_P(CanvasCopySpan, ReportsAndCopiesExactlyTheDifferingPixels) {
    const Span span = GetParam();
    const auto slope = Filled(1010, 3, clSilver);
    const auto frame = Filled(1010, 3, clSilver);
    frame->canvas().Draw(0, 0, slope->canvas());
    frame->canvas().Pen.Color = clBlue;
    frame->canvas().MoveTo(span.first, 1);
    // LineTo draws its end point too, hence the - 1: first 14 and length 5 colour columns 14 to
    // 18.
    frame->canvas().LineTo(span.first + span.length - 1, 1);
    QRect reported;
    // Set only after the first copy and the line, so that reported holds nothing but the second
    // copy's change.
    frame->SetChangeListener([&](const QRect& changed) { reported = changed; });
    frame->canvas().Draw(0, 0, slope->canvas());
    EXPECT_EQ(frame->image(), slope->image());
    EXPECT_EQ(reported, QRect(span.first, 1, span.length, 1));
}

// The cases sit around multiples of 16: 1010 = 63 * 16 + 2, so the last full block covers 992 to
// 1007 and the short one just 1008 and 1009.
INSTANTIATE_TEST_SUITE_P(
    Spans, CanvasCopySpan,
    ::testing::Values(Span{"FirstPixel", 0, 1}, Span{"EndOfFirstBlock", 15, 1},
                      Span{"StartOfSecondBlock", 16, 1}, Span{"AcrossABlockEdge", 14, 5},
                      Span{"CarSized", 500, 40}, Span{"LastFullBlock", 992, 16},
                      Span{"InTheShortLastBlock", 1008, 1}, Span{"LastPixel", 1009, 1},
                      Span{"WholeRow", 0, 1010}),
    [](const ::testing::TestParamInfo<Span>& info) { return std::string(info.param.name); });

} // namespace
