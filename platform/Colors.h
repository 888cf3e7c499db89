#pragma once

#include <QColor>
#include <cstdint>

// The named colours the drawing code uses.
inline const QColor clBlack{0, 0, 0};
inline const QColor clBlue{0, 0, 255};
inline const QColor clSilver{192, 192, 192};
inline const QColor clWhite{255, 255, 255};
inline const QColor clWindowText{0, 0, 0};

// Colour from a number laid out as 0x00BBGGRR (red in the lowest byte),
// the form in which colours are written as plain integers.
QColor ColorFromPlatformValue(std::uint32_t bgr);
