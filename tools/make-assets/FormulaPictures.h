#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <QTextDocument>

// Built-up fractions for the explanation sheet. Qt's rich text has no
// fractions, so each one is drawn as a small picture with a transparent
// ground and set into the text as an inline image, vertically centred on the
// line: the fraction bar then sits at the height of the minus and centred
// dots around it.

// Names under which a document finds the pictures of AddFormulaPictures:
// the fraction ½ (use with align="middle") and a blank 4-px gap.
inline constexpr const char* kHalfImageName = "math:half";
inline constexpr const char* kGapImageName = "math:gap";

// ½ with the digits stacked over a bar, in the given serif face.
QImage HalfFraction(const QFont& serif);

// Registers ½ (in `serif`) and the gap with `document`, for its HTML.
void AddFormulaPictures(QTextDocument& document, const QFont& serif);

// A displayed fraction: both parts are rich text (HTML in `baseFont`, may use
// the formula pictures), the numerator above a bar as wide as the wider part,
// the denominator below, centred. The bar lies on the picture's middle row.
QImage DisplayedFraction(const QString& numeratorHtml, const QString& denominatorHtml,
                         const QFont& baseFont, const QFont& serif);
