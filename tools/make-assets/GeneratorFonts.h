#pragma once

#include <QFont>

// The typefaces the pictures are drawn in: the sans face the program embeds
// (so the pictures' text matches the window's) and a serif face for formulas.
// Loaded from the installed font files that CMake found.

// Registers the font files; throws std::runtime_error when one is missing.
void LoadGeneratorFonts();

QFont SansFont(int pixelSize, bool bold = false);
QFont SerifFont(int pixelSize, bool italic = false);
