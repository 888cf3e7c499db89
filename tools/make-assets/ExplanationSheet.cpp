/*
 * Draws a German sheet about the forces on a rolling car as an image: a title, a rule and two
 * columns of justified text with formulas. Small helpers build HTML fragments, the column
 * functions assemble them into paragraphs, and each column is laid out as a QTextDocument with one
 * block per paragraph. That one-to-one match lets the formatting and the bullet dots walk through
 * blocks and paragraphs side by side. A column too tall for the sheet throws instead of being cut
 * off.
 */
#include "ExplanationSheet.h"

#include "FormulaPictures.h"
#include "GeneratorFonts.h"
#include "InkText.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kWidth = 925;
constexpr int kHeight = 425;

// The title's glyphs fill rows 25..39, centred across the sheet (a title
// without descenders leaves room for the larger size).
const QRect kTitleBox(QPoint(0, 25), QPoint(kWidth - 1, 39));
constexpr int kTitlePixelSize = 18;

// A dark line over a light one, like an engraved rule.
constexpr int kRuleLeft = 16;
// A QRect made from two points includes both, so the rule is 913 - 16 + 1 = 898 px wide.
constexpr int kRuleRight = 913;
constexpr int kRuleY = 60;
const QColor kRuleDark(160, 160, 160);
const QColor kRuleLight(227, 227, 227);

// Body: two columns of equal width; bullet items indent their text by 23 px.
constexpr int kLeftColumnX = 17;
// The left column ends at 17 + 424 = 441, which leaves 48 px between the columns; the right one
// ends at 489 + 424 = 913, level with the rule.
constexpr int kRightColumnX = 489;
constexpr int kColumnWidth = 424;
constexpr int kBulletIndent = 23;
constexpr int kBodyTop = 76;
// Leaves 412 - 76 = 336 px for a column.
constexpr int kBodyBottomLimit = 412;
// Fixed for lines of text, so that formulas and subscripts do not push some lines further apart
// than others.
constexpr int kLinePitch = 22;
constexpr int kParagraphGap = 9;
constexpr double kBulletDiameter = 5.0;

// Capitals 11 px high in both faces.
constexpr int kBodyPixelSize = 15;
constexpr int kFormulaPixelSize = 17;

enum class Kind {
    Plain,    // full column width
    Bullet,   // dot at the column's edge, text indented
    Indented, // continues a bullet item
    Display,  // a formula centred on a line of its own, as tall as it needs
};

// The fragment comes without its paragraph element, which ParagraphHtml adds. It must not contain
// a block element of its own, or BuildColumn throws.
struct Paragraph {
    Kind kind;
    QString html;
};

// Formula typesetting: serif, variables in italics, descriptive subscripts
// upright, centred dots as multiplication signs.
QString Math(const QString& html) {
    // The size is filled in first and the fragment last, so nothing inside the fragment can be
    // taken for a place marker.
    return QStringLiteral(
               "<span style=\"font-family:'Liberation Serif'; font-size:%1px\">%2</span>")
        .arg(kFormulaPixelSize)
        .arg(html);
}
QString Var(const QString& name) {
    return QStringLiteral("<i>%1</i>").arg(name);
}
QString Sub(const QString& base, const QString& index) {
    return Var(base) + QStringLiteral("<sub>%1</sub>").arg(index);
}
// Space inside a formula: a blank picture between word joiners. Unlike a
// space character it neither lets the line break nor widens when a
// justified line is stretched, so formulas keep their shape inside
// paragraphs.
const QString kGap =
    QStringLiteral("&#x2060;<img src=\"%1\"/>&#x2060;").arg(QString::fromLatin1(kGapImageName));
// Built from kGap, so these must stay below it: objects at namespace scope in one file are
// initialised from top to bottom.
const QString kDot = kGap + QStringLiteral("·") + kGap;
const QString kEquals = kGap + QStringLiteral("=") + kGap;
const QString kMinus = kGap + QStringLiteral("\u2212") + kGap;
// Names the picture only; the document that shows it must hold a picture under that name.
QString Half() {
    return QStringLiteral("<img src=\"%1\" align=\"middle\"/>")
        .arg(QString::fromLatin1(kHalfImageName));
}

QString Bold(const QString& text) {
    return QStringLiteral("<b>%1</b>").arg(text);
}
// HTML collapses a run of ordinary spaces into one; non-breaking ones keep their width.
QString Spacer() {
    return QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;");
}

// The pieces of the formulas that occur more than once.
QString Alpha() {
    return Var(QStringLiteral("α"));
}
QString SinAlpha() {
    return QStringLiteral("sin(") + Alpha() + QStringLiteral(")");
}
QString CosAlpha() {
    return QStringLiteral("cos(") + Alpha() + QStringLiteral(")");
}
QString MG() {
    return Var("m") + kDot + Var("g");
}
QString CR() {
    return Sub("c", "R");
}
QString CW() {
    return Sub("c", "w");
}
QString RhoAir() {
    return Sub("ρ", "Luft");
}
QString SpeedSquared() {
    return Var("v") + QStringLiteral("²");
}
// Shared by the bullet on air drag and the numerator of the acceleration, so both show the same
// term.
QString AirDragTerm() {
    return Half() + kDot + CW() + kDot + RhoAir() + kDot + Var("A") + kDot + SpeedSquared();
}

// Long compounds carry soft hyphens (&shy;) so that justified lines need not
// stretch their spaces much.
std::vector<Paragraph> LeftColumn() {
    // The text announces three forces: two bullets follow here, and the third opens the right
    // column.
    return {
        {Kind::Plain,
         QStringLiteral("Die Simulation zeigt die Bewegung eines Autos, das ohne Hilfe eines "
                        "Motors eine geneigte Straße hinab&shy;rollt. Die Steigung der Straße "
                        "wird in Prozent angegeben und mit dem Arkus&shy;tangens in den "
                        "Neigungs&shy;winkel ") +
             Math(Alpha()) +
             QStringLiteral(" in Grad umgerechnet. Die Beschleu&shy;nigung des Autos wird im "
                            "Wesent&shy;lichen von drei Kräften bestimmt:")},
        {Kind::Bullet, Bold(QStringLiteral("Die Hangabtriebskraft:")) + Spacer() +
                           Math(Sub("F", "H") + kEquals + MG() + kDot + SinAlpha())},
        {Kind::Bullet, Bold(QStringLiteral("Die Rollreibung:")) + Spacer() +
                           Math(Sub("F", "R") + kEquals + CR() + kDot + Sub("F", "N") + kEquals +
                                CR() + kDot + MG() + kDot + CosAlpha())},
        {Kind::Indented,
         Math(Sub("F", "N")) +
             QStringLiteral(" ist die Normal&shy;kraft, mit der das Auto senkrecht auf die "
                            "Straße drückt. Der Roll&shy;reibungs&shy;koeffizient hat in der "
                            "Simulation den festen Wert ") +
             Math(CR() + kEquals + QStringLiteral("0,01")) +
             QStringLiteral(", einen typischen gemittelten Wert für Personen&shy;wagen unter "
                            "normalen Bedingungen.")},
    };
}

// The picture in the last paragraph is found by the name under which BuildColumn registers it, so
// the two strings must stay equal.
std::vector<Paragraph> RightColumn() {
    return {
        {Kind::Bullet, Bold(QStringLiteral("Der Luftwiderstand:")) + Spacer() +
                           Math(Sub("F", "LR") + kEquals + AirDragTerm())},
        {Kind::Indented,
         QStringLiteral("Dabei ist ") + Math(CW()) +
             QStringLiteral(" der Luft&shy;widerstands&shy;beiwert (cw-Wert) des Autos und ") +
             Math(RhoAir()) + QStringLiteral(" die Dichte der Luft, die mit dem festen Wert ") +
             Math(RhoAir() + kEquals + QStringLiteral("1,29") + kGap + QStringLiteral("kg/m³")) +
             QStringLiteral(" eingeht. ") + Math(Var("A")) +
             QStringLiteral(" ist die Quer&shy;schnitts&shy;fläche, also die Fläche des Autos "
                            "senkrecht zur Bewegungs&shy;richtung, und ") +
             Math(Var("v")) + QStringLiteral(" seine Geschwindig&shy;keit.")},
        {Kind::Indented,
         QStringLiteral("Weil die Geschwindig&shy;keit quadratisch eingeht, wächst der "
                        "Luft&shy;widerstand nicht&shy;linear: Bei doppelter Geschwindig&shy;keit "
                        "ist er viermal so groß.")},
        {Kind::Plain, QStringLiteral("Für die Beschleu&shy;nigung des Autos folgt daraus:")},
        {Kind::Display, Math(Var("a") + kEquals) +
                            QStringLiteral("<img src=\"math:acceleration\" align=\"middle\"/>")},
    };
}

QString ParagraphHtml(const Paragraph& paragraph) {
    switch (paragraph.kind) {
    case Kind::Plain:
        return QStringLiteral("<p align=\"justify\">%1</p>").arg(paragraph.html);
    // Both kinds share one margin, so continued text lines up with the bullet's text. The dot is
    // not part of the HTML; DrawBullets paints it into the free margin.
    case Kind::Bullet:
    case Kind::Indented:
        return QStringLiteral("<p align=\"justify\" style=\"margin-left:%1px\">%2</p>")
            .arg(kBulletIndent)
            .arg(paragraph.html);
    case Kind::Display:
        return QStringLiteral("<p align=\"center\">%1</p>").arg(paragraph.html);
    }
    return {};
}

// The downhill force less rolling friction and air drag, all over the mass. Weight is factored out
// of the first two forces, which leaves sin(α) minus the friction coefficient times cos(α) in the
// brackets.
QImage AccelerationFraction() {
    const QString numerator =
        Math(MG() + kDot + QStringLiteral("(") + SinAlpha() + kMinus + CR() + kDot + CosAlpha() +
             QStringLiteral(")") + kMinus + AirDragTerm());
    return DisplayedFraction(numerator, Math(Var("m")), SansFont(kBodyPixelSize),
                             SerifFont(kFormulaPixelSize));
}

// Lays out one column as a document whose blocks are the paragraphs, in order.
void BuildColumn(QTextDocument& document, const std::vector<Paragraph>& paragraphs) {
    // A document has a margin of its own by default, which would move the text off the column's
    // edge.
    document.setDocumentMargin(0);
    document.setDefaultFont(SansFont(kBodyPixelSize));
    // The pictures go in before the HTML that names them, so the layout can find them and their
    // sizes.
    AddFormulaPictures(document, SerifFont(kFormulaPixelSize));
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("math:acceleration")),
                         AccelerationFraction());
    QString html;
    for (const Paragraph& paragraph : paragraphs) {
        html += ParagraphHtml(paragraph);
    }
    document.setHtml(html);
    document.setTextWidth(kColumnWidth);
    // The loops here and in DrawBullets pair blocks with paragraphs by order alone. One extra
    // block, say five for the left column's four paragraphs, would give the wrong format or dot to
    // what follows it.
    if (document.blockCount() != static_cast<int>(paragraphs.size())) {
        throw std::runtime_error("explanation sheet: one paragraph became several blocks");
    }

    QTextBlock block = document.begin();
    for (std::size_t i = 0; i < paragraphs.size(); ++i, block = block.next()) {
        // Starts from the block's present format, because setBlockFormat replaces all of it: the
        // alignment and left margin set by the HTML would be lost otherwise.
        QTextBlockFormat format = block.blockFormat();
        // No gap above the first paragraph, so both columns start at kBodyTop. With the bottom
        // margins at 0, the distance between paragraphs is this 9 px alone.
        format.setTopMargin(i == 0 ? 0 : kParagraphGap);
        format.setBottomMargin(0);
        // A fixed line height would not grow with the fraction's picture, which could then run
        // into its neighbours.
        if (paragraphs[i].kind != Kind::Display) {
            format.setLineHeight(kLinePitch, QTextBlockFormat::FixedHeight);
        }
        QTextCursor(block).setBlockFormat(format);
    }
}

// Expects the painter to be moved to the column's top left corner already, since block positions
// count from the document's origin.
void DrawBullets(QPainter& painter, const QTextDocument& document,
                 const std::vector<Paragraph>& paragraphs) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const QFontMetricsF metrics(SansFont(kBodyPixelSize));
    QTextBlock block = document.begin();
    for (const Paragraph& paragraph : paragraphs) {
        if (paragraph.kind == Kind::Bullet) {
            const QRectF blockRect = document.documentLayout()->blockBoundingRect(block);
            const QTextLine firstLine = block.layout()->lineAt(0);
            // Centred on the middle of the small letters of the first line.
            const double baseline = blockRect.top() + firstLine.y() + firstLine.ascent();
            // The centre lies 2.5 px in and the radius is 2.5 px, so the dot spans 0 to 5 px,
            // inside the 23 px indent.
            const QPointF centre(kBulletDiameter / 2, baseline - metrics.xHeight() / 2);
            painter.drawEllipse(centre, kBulletDiameter / 2, kBulletDiameter / 2);
        }
        // Moves on for paragraphs without a dot too, to keep block and paragraph in step.
        block = block.next();
    }
    painter.restore();
}

void DrawColumn(QPainter& painter, int left, const std::vector<Paragraph>& paragraphs) {
    QTextDocument document;
    BuildColumn(document, paragraphs);
    // The height is known only after layout, as it depends on where the lines break. A column of
    // exactly 336 px still passes.
    if (kBodyTop + document.size().height() > kBodyBottomLimit) {
        throw std::runtime_error(QStringLiteral("explanation sheet: a column of %1 px runs off "
                                                "the sheet")
                                     .arg(document.size().height())
                                     .toStdString());
    }
    painter.save();
    painter.translate(left, kBodyTop);
    QAbstractTextDocumentLayout::PaintContext context;
    // Text without a colour of its own takes the palette's, which could otherwise follow the
    // desktop's theme.
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&painter, context);
    // Done inside the same translation as the text, so the dots land beside their lines.
    DrawBullets(painter, document, paragraphs);
    painter.restore();
}

} // namespace

QImage DrawExplanationSheet() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);

    // The title is placed on the image itself before the painter below opens, as Qt allows only
    // one active painter on an image.
    PlaceInkCentred(image,
                    RenderInk(QStringLiteral("Die Kräfte an einem rollenden Auto"),
                              SansFont(kTitlePixelSize, true)),
                    kTitleBox);

    QPainter painter(&image);
    painter.fillRect(QRect(QPoint(kRuleLeft, kRuleY), QPoint(kRuleRight, kRuleY)), kRuleDark);
    painter.fillRect(QRect(QPoint(kRuleLeft, kRuleY + 1), QPoint(kRuleRight, kRuleY + 1)),
                     kRuleLight);
    painter.setRenderHint(QPainter::TextAntialiasing);
    DrawColumn(painter, kLeftColumnX, LeftColumn());
    DrawColumn(painter, kRightColumnX, RightColumn());
    // Ended by hand so that no painter is still active on the image when it is returned.
    painter.end();
    return image;
}
