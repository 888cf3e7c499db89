#pragma once

#include <QString>

// The program draws every text in one free sans-serif face that travels inside
// the executable, so labels have the same widths on every machine whatever
// fonts are installed there.

// Family name of the embedded face once installed, for fonts built by hand
// (pixel size and weight set by the caller).
QString EmbeddedSansFamily();

// Registers the embedded regular and bold faces with the font database and
// makes the application font that family, 11 px, regular, unhinted (so text
// pixels come out the same on every platform plugin). Call once the
// QApplication exists; further calls change nothing.
void InstallEmbeddedFonts();
