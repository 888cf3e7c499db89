#pragma once

#include <QByteArray>
#include <optional>

// QT_SCALE_FACTOR as a number the window can be shown at: a finite factor
// from MinimumScaleFactor to MaximumScaleFactor. Anything else (a negative
// number, 0, "inf", "nan", text) is no factor; Qt itself would crash on some
// of them or open no window at all.
inline constexpr double MinimumScaleFactor = 0.1;
inline constexpr double MaximumScaleFactor = 16.0;
std::optional<double> SaneScaleFactor(const QByteArray& text);

// Reads QT_SCALE_FACTOR before the application object exists. A value that
// is no sane factor is removed from the environment, with a line on standard
// error, so the program starts at the screen's own scale. A factor below 1 is
// replaced by 1, so Qt itself does not scale (its widgets paint at least one
// screen pixel per logical pixel), and returned: the program applies it
// through its scaled-down window. Returns 1 otherwise.
double TakeScaleFactorBelowOne();
