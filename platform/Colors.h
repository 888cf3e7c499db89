#pragma once

#include <QColor>

// The named colours the drawing code uses.
inline const QColor clBlack{0, 0, 0};
inline const QColor clBlue{0, 0, 255};
inline const QColor clSilver{192, 192, 192};
inline const QColor clWhite{255, 255, 255};
inline const QColor clWindowText{0, 0, 0};
