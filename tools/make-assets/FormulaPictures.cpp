#include "FormulaPictures.h"

#include "InkText.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace {

// The digits of ½ are about two thirds of the text size.
constexpr double kHalfDigitScale = 0.68;
// Blank rows between the bar and each part of a fraction.
constexpr int kHalfGap = 1;
constexpr int kDisplayGap = 3;
// How far the bar of a displayed fraction reaches beyond its wider part.
constexpr int kDisplayBarOverhang = 3;
// About a fifth of the formulas' em.
constexpr int kGapWidth = 4;

QImage TransparentImage(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Black pixels of `ink` (black on white) turned into black with coverage as
// alpha, so the picture can be laid over any ground.
QImage InkToAlpha(const QImage& ink) {
    QImage result = TransparentImage(ink.width(), ink.height());
    for (int y = 0; y < ink.height(); ++y) {
        for (int x = 0; x < ink.width(); ++x) {
            const int coverage = 255 - qGray(ink.pixel(x, y));
            result.setPixel(x, y, qRgba(0, 0, 0, coverage));
        }
    }
    return result;
}

// Rich text rendered in black onto a transparent picture exactly as large as
// its layout.
QImage RenderRichText(const QString& html, const QFont& baseFont, const QFont& serif) {
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(baseFont);
    AddFormulaPictures(document, serif);
    document.setHtml(html);
    document.setTextWidth(document.idealWidth());
    const QSizeF size = document.size();
    QImage image = TransparentImage(static_cast<int>(std::ceil(size.width())),
                                    static_cast<int>(std::ceil(size.height())));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&painter, context);
    return image;
}

} // namespace

QImage HalfFraction(const QFont& serif) {
    QFont digits = serif;
    digits.setItalic(false);
    digits.setPixelSize(static_cast<int>(std::lround(serif.pixelSize() * kHalfDigitScale)));
    const QImage one = RenderInk(QStringLiteral("1"), digits);
    const QImage two = RenderInk(QStringLiteral("2"), digits);
    const int width = std::max(one.width(), two.width()) + 2;
    // Equal heights above and below the bar keep the bar on the middle row.
    const int half = std::max(one.height(), two.height()) + kHalfGap;
    QImage ink(width, 2 * half + 1, QImage::Format_RGB32);
    ink.fill(Qt::white);
    QPainter painter(&ink);
    painter.drawImage((width - one.width()) / 2, half - kHalfGap - one.height(), one);
    painter.fillRect(0, half, width, 1, Qt::black);
    painter.drawImage((width - two.width()) / 2, half + 1 + kHalfGap, two);
    painter.end();
    return InkToAlpha(ink);
}

void AddFormulaPictures(QTextDocument& document, const QFont& serif) {
    document.addResource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(kHalfImageName)),
                         HalfFraction(serif));
    document.addResource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(kGapImageName)),
                         TransparentImage(kGapWidth, 1));
}

QImage DisplayedFraction(const QString& numeratorHtml, const QString& denominatorHtml,
                         const QFont& baseFont, const QFont& serif) {
    const QImage numerator = RenderRichText(numeratorHtml, baseFont, serif);
    const QImage denominator = RenderRichText(denominatorHtml, baseFont, serif);
    const int width = std::max(numerator.width(), denominator.width()) + 2 * kDisplayBarOverhang;
    const int half = std::max(numerator.height(), denominator.height()) + kDisplayGap;
    QImage image = TransparentImage(width, 2 * half + 1);
    QPainter painter(&image);
    painter.drawImage((width - numerator.width()) / 2, half - kDisplayGap - numerator.height(),
                      numerator);
    painter.fillRect(0, half, width, 1, Qt::black);
    painter.drawImage((width - denominator.width()) / 2, half + 1 + kDisplayGap, denominator);
    return image;
}
