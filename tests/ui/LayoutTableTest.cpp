// Every control of the window as the running form has it at start: parent,
// kind, place, text, font, colours, visibility, ranges and states.
#include "assets/EmbeddedFonts.h"
#include "platform/ImageHolder.h"
#include "platform/UpDown.h"
#include "tests/support/ShownWindow.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <optional>
#include <set>
#include <vector>

namespace {

// Both limits are inclusive, and `position` is the value right after the window is shown, before
// any user action.
struct Range {
    int minimum;
    int maximum;
    // Some positions have a matching text in another row: ScrollBar2 at 5 goes with "0,5" in
    // Edit4, ScrollBar3 at 30 with "3,0 qm" in Edit5, ScrollBar4 at 150 with "1500 kg" in Edit6.
    // ScrollBar1 at 16 goes with "16 % " and with "= 9,09°", the arc tangent of 0.16. The tests
    // compare position and text separately, so a new start value means changing both rows.
    int position;
};

// One expected control. The rows name their fields, so a new field has to be written in the rows
// in the order declared here, and a field left out takes its default. An empty optional does not
// mean the same for each field: `panelColor` and `checked` then skip their checks, while a missing
// `range` or `readOnly` fails the test for a control that needs it.
struct ControlRow {
    // The object name by which Control() finds the widget; it must be unique, as the first test
    // checks.
    const char* name;
    const char* parent;
    // Compared with the exact class name in the meta-object, so a subclass counts under its own
    // name: "ScrollBar" here, although the checks below reach it through a cast to QScrollBar.
    const char* kind;           // the class the form description creates
    QRect geometry;             // left, top, width, height in the parent
    const char* text = nullptr; // caption or text; nullptr: the control shows none
    // In pixels, not points: a font set by point size reports a pixel size of -1 and would fail.
    int fontPixels = 11;        // 11 regular is the window's own font
    bool bold = false;
    // Looked at for labels, check boxes and radio buttons; false demands black text there, it does
    // not skip the check.
    bool whiteText = false; // labels and check boxes on the grey panels
    // The control's own state, whatever its parent's: Button7 counts as visible although Panel5
    // around it starts hidden.
    bool visible = true;
    std::optional<QColor> panelColor = {}; // panels: filled background
    // Read without a check of its own once `panelColor` is set, so a panel's row has to give both.
    std::optional<bool> raisedBevel = {};  // panels: 1-px raised bevel or none
    std::optional<Range> range = {};       // scroll bars and up-downs
    // Read without a check of its own after `range`, so a row with a range has to give this too.
    std::optional<Qt::Orientation> orientation = {};
    std::optional<bool> checked = {};
    // Required for line edits: a row without it ends the test at that control.
    std::optional<bool> readOnly = {};
};

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
// Shared by Panel2, Panel3 and Panel4. Panel4 lies on Panel3 without a bevel, so in the same grey
// it hides the air-drag controls without showing an edge.
const QColor kPanelGrey(88, 88, 88);

// Order: each container's children in creation order, containers as they come.
const std::vector<ControlRow> kControls = {
    // On the form.
    {.name = "Image1",
     .parent = "Form1",
     .kind = "ImageHolder",
     .geometry = {32, 896, 1010, 305},
     .visible = false},
    {.name = "Image2",
     .parent = "Form1",
     .kind = "ImageHolder",
     .geometry = {32, 896, 1010, 305},
     .visible = false},
    {.name = "Image3", .parent = "Form1", .kind = "ImageHolder", .geometry = {8, 321, 690, 444}},
    {.name = "PaintBox2", .parent = "Form1", .kind = "PaintBox", .geometry = {24, 320, 675, 425}},
    {.name = "Shape2", .parent = "Form1", .kind = "Shape", .geometry = {437, 740, 56, 21}},
    {.name = "Shape3", .parent = "Form1", .kind = "Shape", .geometry = {11, 375, 21, 56}},
    {.name = "UpDown2",
     .parent = "Form1",
     .kind = "UpDown",
     .geometry = {13, 378, 17, 51},
     .range = Range{1, 5, 2},
     .orientation = Qt::Vertical},
    {.name = "UpDown1",
     .parent = "Form1",
     .kind = "UpDown",
     .geometry = {440, 742, 51, 17},
     .range = Range{1, 6, 2},
     .orientation = Qt::Horizontal},
    {.name = "Panel1",
     .parent = "Form1",
     .kind = "QFrame",
     .geometry = {8, 8, 1010, 305},
     .panelColor = kWhite,
     .raisedBevel = true},
    {.name = "Panel3",
     .parent = "Form1",
     .kind = "QFrame",
     .geometry = {704, 320, 313, 321},
     .panelColor = kPanelGrey,
     .raisedBevel = true},
    {.name = "Panel2",
     .parent = "Form1",
     .kind = "QFrame",
     .geometry = {704, 648, 313, 117},
     .panelColor = kPanelGrey,
     .raisedBevel = true},
    {.name = "Panel5",
     .parent = "Form1",
     .kind = "QFrame",
     .geometry = {8, 320, 1010, 465},
     .visible = false,
     .panelColor = QColor(83, 83, 83),
     .raisedBevel = true},

    // The scene panel and its track-length strip.
    {.name = "PaintBox1", .parent = "Panel1", .kind = "PaintBox", .geometry = {0, 0, 1010, 305}},
    {.name = "Panel6",
     .parent = "Panel1",
     .kind = "QFrame",
     .geometry = {8, 8, 329, 27},
     .panelColor = QColor(221, 221, 221),
     .raisedBevel = true},
    {.name = "Label11",
     .parent = "Panel6",
     .kind = "QLabel",
     .geometry = {8, 6, 114, 16},
     .text = "Rollstrecke (km)",
     .fontPixels = 13,
     .bold = true},
    {.name = "RadioButton1",
     .parent = "Panel6",
     .kind = "RadioButton",
     .geometry = {128, 6, 27, 17},
     .text = "1",
     .fontPixels = 13,
     .bold = true,
     .checked = true},
    {.name = "RadioButton2",
     .parent = "Panel6",
     .kind = "RadioButton",
     .geometry = {168, 6, 27, 17},
     .text = "2",
     .fontPixels = 13,
     .bold = true,
     .checked = false},
    {.name = "RadioButton3",
     .parent = "Panel6",
     .kind = "RadioButton",
     .geometry = {208, 6, 27, 17},
     .text = "3",
     .fontPixels = 13,
     .bold = true,
     .checked = false},
    {.name = "RadioButton4",
     .parent = "Panel6",
     .kind = "RadioButton",
     .geometry = {248, 6, 27, 17},
     .text = "4",
     .fontPixels = 13,
     .bold = true,
     .checked = false},
    {.name = "RadioButton5",
     .parent = "Panel6",
     .kind = "RadioButton",
     .geometry = {288, 6, 27, 17},
     .text = "5",
     .fontPixels = 13,
     .bold = true,
     .checked = false},

    // The parameter panel.
    {.name = "Label1",
     .parent = "Panel3",
     .kind = "QLabel",
     .geometry = {136, 260, 33, 16},
     .text = "Weg",
     .fontPixels = 13,
     .bold = true,
     .whiteText = true},
    {.name = "Label2",
     .parent = "Panel3",
     .kind = "QLabel",
     .geometry = {16, 260, 27, 16},
     .text = "Zeit",
     .fontPixels = 13,
     .bold = true,
     .whiteText = true},
    {.name = "Label3",
     .parent = "Panel3",
     .kind = "QLabel",
     .geometry = {16, 294, 114, 16},
     .text = "Geschwindigkeit",
     .fontPixels = 13,
     .bold = true,
     .whiteText = true},
    {.name = "Label5",
     .parent = "Panel3",
     .kind = "QLabel",
     .geometry = {16, 192, 128, 16},
     .text = "Querschnittsfläche",
     .fontPixels = 13,
     .bold = true,
     .whiteText = true},
    {.name = "Label6",
     .parent = "Panel3",
     .kind = "QLabel",
     .geometry = {16, 144, 56, 16},
     .text = "cw-Wert",
     .fontPixels = 13,
     .bold = true,
     .whiteText = true},
    {.name = "Label7",
     .parent = "Panel3",
     .kind = "QLabel",
     .geometry = {16, 96, 47, 16},
     .text = "Masse",
     .fontPixels = 13,
     .bold = true,
     .whiteText = true},
    {.name = "Label8",
     .parent = "Panel3",
     .kind = "QLabel",
     .geometry = {16, 8, 128, 16},
     .text = "Steigung (Prozent)",
     .fontPixels = 13,
     .bold = true,
     .whiteText = true},
    {.name = "Shape1", .parent = "Panel3", .kind = "Shape", .geometry = {8, 88, 265, 157}},
    {.name = "Label10",
     .parent = "Panel3",
     .kind = "QLabel",
     .geometry = {244, 28, 46, 16},
     .text = "= 9,09°",
     .fontPixels = 13,
     .bold = true,
     .whiteText = true},
    {.name = "ScrollBar1",
     .parent = "Panel3",
     .kind = "ScrollBar",
     .geometry = {16, 32, 177, 12},
     .range = Range{1, 30, 16},
     .orientation = Qt::Horizontal},
    {.name = "ScrollBar2",
     .parent = "Panel3",
     .kind = "ScrollBar",
     .geometry = {16, 168, 169, 12},
     .range = Range{1, 20, 5},
     .orientation = Qt::Horizontal},
    {.name = "ScrollBar3",
     .parent = "Panel3",
     .kind = "ScrollBar",
     .geometry = {16, 216, 169, 12},
     .range = Range{10, 100, 30},
     .orientation = Qt::Horizontal},
    {.name = "Edit1",
     .parent = "Panel3",
     .kind = "QLineEdit",
     .geometry = {136, 289, 153, 22},
     .text = "",
     .fontPixels = 13,
     .bold = true,
     .readOnly = false},
    {.name = "Edit2",
     .parent = "Panel3",
     .kind = "QLineEdit",
     .geometry = {48, 258, 65, 22},
     .text = "0 s",
     .fontPixels = 13,
     .bold = true,
     .readOnly = true},
    {.name = "Edit3",
     .parent = "Panel3",
     .kind = "QLineEdit",
     .geometry = {200, 24, 41, 22},
     .text = "16 % ",
     .fontPixels = 13,
     .bold = true,
     .readOnly = true},
    {.name = "Edit4",
     .parent = "Panel3",
     .kind = "QLineEdit",
     .geometry = {200, 160, 49, 21},
     .text = "0,5",
     .readOnly = false},
    {.name = "Edit5",
     .parent = "Panel3",
     .kind = "QLineEdit",
     .geometry = {200, 208, 41, 21},
     .text = "3,0 qm",
     .readOnly = false},
    {.name = "ScrollBar4",
     .parent = "Panel3",
     .kind = "ScrollBar",
     .geometry = {16, 120, 169, 12},
     .range = Range{50, 500, 150},
     .orientation = Qt::Horizontal},
    {.name = "Edit6",
     .parent = "Panel3",
     .kind = "QLineEdit",
     .geometry = {200, 112, 57, 21},
     .text = "1500 kg",
     .readOnly = false},
    {.name = "Edit7",
     .parent = "Panel3",
     .kind = "QLineEdit",
     .geometry = {176, 258, 65, 19},
     .text = "0 m",
     .fontPixels = 11,
     .bold = true,
     .readOnly = true},
    {.name = "CheckBox1",
     .parent = "Panel3",
     .kind = "QCheckBox",
     .geometry = {16, 58, 97, 17},
     .text = "Luftreibung",
     .fontPixels = 13,
     .bold = true,
     .whiteText = true,
     .checked = false},
    {.name = "Panel4",
     .parent = "Panel3",
     .kind = "QFrame",
     .geometry = {12, 96, 253, 145},
     .panelColor = kPanelGrey,
     .raisedBevel = false},
    {.name = "CheckBox2",
     .parent = "Panel3",
     .kind = "QCheckBox",
     .geometry = {168, 58, 97, 17},
     .text = "Rollreibung",
     .fontPixels = 13,
     .bold = true,
     .whiteText = true,
     .checked = false},

    // The run panel.
    {.name = "Label9",
     .parent = "Panel2",
     .kind = "QLabel",
     .geometry = {16, 52, 165, 16},
     .text = "Simulationsgeschwindigkeit",
     .fontPixels = 13,
     .bold = false,
     .whiteText = true},
    {.name = "Button4",
     .parent = "Panel2",
     .kind = "QPushButton",
     .geometry = {114, 12, 75, 21},
     .text = "Pause",
     .fontPixels = 13,
     .bold = true},
    {.name = "Button5",
     .parent = "Panel2",
     .kind = "QPushButton",
     .geometry = {114, 12, 75, 21},
     .text = "Weiter",
     .fontPixels = 13,
     .bold = true,
     .visible = false},
    {.name = "Button1",
     .parent = "Panel2",
     .kind = "QPushButton",
     .geometry = {14, 12, 75, 21},
     .text = "Start",
     .fontPixels = 13,
     .bold = true},
    {.name = "Button3",
     .parent = "Panel2",
     .kind = "QPushButton",
     .geometry = {214, 44, 75, 21},
     .text = "Info",
     .fontPixels = 13,
     .bold = true},
    {.name = "Button2",
     .parent = "Panel2",
     .kind = "QPushButton",
     .geometry = {214, 76, 75, 21},
     .text = "ENDE",
     .fontPixels = 13,
     .bold = true},
    {.name = "Button6",
     .parent = "Panel2",
     .kind = "QPushButton",
     .geometry = {216, 12, 75, 21},
     .text = "Löschen",
     .fontPixels = 13,
     .bold = true},
    {.name = "ScrollBar5",
     .parent = "Panel2",
     .kind = "ScrollBar",
     .geometry = {14, 70, 174, 12},
     .range = Range{1, 20, 20},
     .orientation = Qt::Horizontal},

    // The info panel.
    {.name = "Image4", .parent = "Panel5", .kind = "ImageHolder", .geometry = {32, 16, 925, 425}},
    {.name = "Label4",
     .parent = "Panel5",
     .kind = "QLabel",
     .geometry = {880, 448, 119, 13},
     .text = "downhill · 2026",
     .fontPixels = 11,
     .bold = false,
     .whiteText = true},
    {.name = "Button7",
     .parent = "Panel5",
     .kind = "QPushButton",
     .geometry = {968, 8, 33, 27},
     .text = "X",
     .fontPixels = 23,
     .bold = true},
};

// Labels size themselves to their text in the face the program uses, so their
// stored sizes may differ a little from the designed ones; their corners may
// not. Everything else keeps its designed size exactly.
constexpr int kLabelWidthSlack = 12;
// Both bounds are included: a label designed as 114 x 16 passes with a width from 102 to 126 and a
// height from 13 to 19.
constexpr int kLabelHeightSlack = 3;

using LayoutTable = ShownWindow;

// Compares two sets of names, so it fails for a control missing from the window as well as for one
// the table does not know. The properties are left to the next test, which walks the table and so
// could not notice an extra control.
TEST_F(LayoutTable, HasExactlyTheDesignedControls) {
    std::set<QString> designed;
    for (const ControlRow& row : kControls) {
        designed.insert(QString::fromUtf8(row.name));
    }
    // A set drops repeated names, so a name listed twice makes the count fall short. The
    // comparison of the sets below could not show that. The number has to change with each row
    // added or removed.
    ASSERT_EQ(designed.size(), 54u) << "the table itself lists a control twice";

    // Controls are the named direct widgets of the form and of the panels;
    // the inner parts of composite controls (arrow buttons) are not counted.
    std::set<QString> built;
    // The search goes through all levels below the window, so it also returns the inner parts that
    // the conditions below sort out by their parent and name.
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const QWidget* parent = widget->parentWidget();
        const bool onFormOrPanel =
            parent == window.get() || qobject_cast<const QFrame*>(parent) != nullptr;
        // Names beginning with "qt_" are those Qt gives to its internal widgets; a widget without
        // a name could not be matched to a row.
        if (onFormOrPanel && !widget->objectName().isEmpty() &&
            !widget->objectName().startsWith(QLatin1String("qt_"))) {
            built.insert(widget->objectName());
        }
    }
    EXPECT_EQ(built, designed);
}

// Takes the table row by row and picks the checks by casting the control, so one loop serves all
// kinds. A failed EXPECT lets the loop go on, while a failed ASSERT leaves the whole test and the
// rows after it stay unchecked.
TEST_F(LayoutTable, EveryControlIsAsDesigned) {
    const QString family = EmbeddedSansFamily();
    for (const ControlRow& row : kControls) {
        // Adds the control's name to each failure in this round, since the checks themselves name
        // just the property.
        SCOPED_TRACE(row.name);
        QWidget* control = Control(row.name);
        // Control() has already reported a missing control, but its failure does not stop the
        // test; this does, before the pointer is used.
        ASSERT_NE(control, nullptr);

        ASSERT_NE(control->parentWidget(), nullptr);
        // For controls directly on the form this is "Form1", the window's own object name, which
        // TheWindowItself checks.
        EXPECT_EQ(control->parentWidget()->objectName(), QString::fromUtf8(row.parent));
        // Compares the characters; a plain EXPECT_EQ would compare the two pointers.
        EXPECT_STREQ(control->metaObject()->className(), row.kind);

        const QRect actual = control->geometry();
        // The corner has to match exactly, since a label that sizes itself to its text grows or
        // shrinks at the right and bottom.
        if (qobject_cast<QLabel*>(control) != nullptr) {
            EXPECT_EQ(actual.topLeft(), row.geometry.topLeft());
            EXPECT_NEAR(actual.width(), row.geometry.width(), kLabelWidthSlack);
            EXPECT_NEAR(actual.height(), row.geometry.height(), kLabelHeightSlack);
        } else {
            EXPECT_EQ(actual, row.geometry);
        }

        // Read by property name, so labels, buttons and edits share one check. A class without
        // such a property gives an invalid QVariant.
        const QVariant text = control->property("text");
        if (row.text != nullptr) {
            // The table's texts are UTF-8, as "Löschen" and "Querschnittsfläche" need. Blanks
            // count too: "16 % " ends in one.
            EXPECT_EQ(text.toString(), QString::fromUtf8(row.text));
        } else {
            // Passes for a control that has no text property and for one whose text is empty.
            EXPECT_TRUE(!text.isValid() || text.toString().isEmpty());
        }

        // The font is checked on controls without text as well; their rows keep the defaults, 11
        // regular, which are the window's own font.
        EXPECT_EQ(control->font().pixelSize(), row.fontPixels);
        EXPECT_EQ(control->font().bold(), row.bold);
        EXPECT_EQ(control->font().family(), family);

        // isHidden() tells whether the control itself is hidden. isVisible() would also be false
        // for the children of the hidden Panel5, whose rows say visible. Being covered, as by
        // Panel4, does not count as hidden either.
        EXPECT_EQ(!control->isHidden(), row.visible);

        const bool showsText = qobject_cast<QLabel*>(control) != nullptr ||
                               qobject_cast<QAbstractButton*>(control) != nullptr;
        // Leaves labels, check boxes and radio buttons. Push buttons and line edits are not
        // checked for their text colour.
        if (showsText && qobject_cast<QPushButton*>(control) == nullptr) {
            EXPECT_EQ(control->palette().color(QPalette::WindowText),
                      row.whiteText ? kWhite : kBlack);
        }

        // Labels are QFrames too, so this is not null for them; it is the row's `panelColor` that
        // selects the panels.
        auto* frame = qobject_cast<QFrame*>(control);
        if (row.panelColor) {
            ASSERT_NE(frame, nullptr);
            // Without this flag a plain child widget does not fill itself with its palette's
            // Window colour, and the colours checked next would not show.
            EXPECT_TRUE(frame->autoFillBackground());
            EXPECT_EQ(frame->palette().color(QPalette::Window), *row.panelColor);
            // The check above reads the palette's current colour group; this one names the
            // inactive group, so the panel has to keep its colour while another window is active.
            EXPECT_EQ(frame->palette().color(QPalette::Inactive, QPalette::Window),
                      *row.panelColor);
            // Panel4 is the row with false and must have no frame at all; the shadow and the line
            // width matter just for the others.
            EXPECT_EQ(frame->frameShape(), *row.raisedBevel ? QFrame::Panel : QFrame::NoFrame);
            if (*row.raisedBevel) {
                EXPECT_EQ(frame->frameShadow(), QFrame::Raised);
                EXPECT_EQ(frame->lineWidth(), 1);
            }
        }

        if (auto* scrollBar = qobject_cast<QScrollBar*>(control)) {
            // An ASSERT, because reading an empty optional on the next lines would be undefined
            // behaviour.
            ASSERT_TRUE(row.range.has_value());
            EXPECT_EQ(scrollBar->minimum(), row.range->minimum);
            EXPECT_EQ(scrollBar->maximum(), row.range->maximum);
            EXPECT_EQ(scrollBar->value(), row.range->position);
            // One step for an arrow, a click in the trough or an arrow key.
            EXPECT_EQ(scrollBar->singleStep(), 1);
            // Qt's own default is 10, so this holds only as long as the program sets the step.
            EXPECT_EQ(scrollBar->pageStep(), 1);
            EXPECT_EQ(scrollBar->orientation(), *row.orientation);
        }
        // An UpDown has its range and orientation under its own methods and is not a QScrollBar,
        // so it needs a branch of its own.
        if (auto* upDown = qobject_cast<UpDown*>(control)) {
            ASSERT_TRUE(row.range.has_value());
            EXPECT_EQ(upDown->minimum(), row.range->minimum);
            EXPECT_EQ(upDown->maximum(), row.range->maximum);
            EXPECT_EQ(upDown->position(), row.range->position);
            EXPECT_EQ(upDown->orientation(), *row.orientation);
        }
        // The row has to ask for this check: push buttons leave `checked` empty and are passed
        // over. Of the five track-length buttons, RadioButton1 alone is expected to be checked.
        if (auto* button = qobject_cast<QAbstractButton*>(control); button && row.checked) {
            EXPECT_EQ(button->isChecked(), *row.checked);
        }
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            ASSERT_TRUE(row.readOnly.has_value());
            EXPECT_EQ(edit->isReadOnly(), *row.readOnly);
        }
    }
}

// Completes the slack of the test before: a label may differ from its designed size, but its text
// must still fit the size it really has. The size hint is what the label needs for its text in its
// current font.
TEST_F(LayoutTable, LabelTextsFitTheirLabels) {
    for (const ControlRow& row : kControls) {
        // The cast gives null for other controls, and for a missing one too, so those rows are
        // passed over here.
        if (auto* label = qobject_cast<QLabel*>(Control(row.name))) {
            SCOPED_TRACE(row.name);
            EXPECT_LE(label->sizeHint().width(), label->width());
            // One pixel more is allowed in height: a label 16 high passes with a hint of 17.
            EXPECT_LE(label->sizeHint().height(), label->height() + 1);
        }
    }
}

// Covers the form, which has no row in the table although the rows refer to it as a parent and
// rely on its font.
TEST_F(LayoutTable, TheWindowItself) {
    EXPECT_EQ(window->objectName(), QStringLiteral("Form1"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Form1"));
    // The window is shown with show(), not maximised, so it keeps its designed size. That size
    // also takes in the hidden Image1 and Image2, which reach to 32 + 1010 = 1042 across and 896 +
    // 305 = 1201 down.
    EXPECT_EQ(window->size(), QSize(1053, 1326));
    EXPECT_TRUE(window->autoFillBackground());
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(60, 60, 60));
    // As for the panels, the inactive group is checked as well, so the background stays the same
    // when the window loses activation.
    EXPECT_EQ(window->palette().color(QPalette::Inactive, QPalette::Window), QColor(60, 60, 60));
    EXPECT_EQ(window->font().pixelSize(), 11);
    EXPECT_FALSE(window->font().bold());
    EXPECT_EQ(window->font().family(), EmbeddedSansFamily());
    // The global pointer has to refer to the window this fixture built.
    EXPECT_EQ(Form1, window.get());
}

// Before the first activation, which draws the slope into Image1's picture.
TEST(LayoutPictures, HaveTheSizesOfTheirControlsAndTheSceneStartsBlank) {
    // Built but not shown, so no activation takes place. That is why this is a plain TEST: the
    // ShownWindow fixture would show the window first.
    TForm1 window;
    for (ImageHolder* image : {window.Image1, window.Image2, window.Image3, window.Image4}) {
        SCOPED_TRACE(qPrintable(image->objectName()));
        // Picture and control have to agree exactly, 1010 x 305 for Image1 and Image2, so that a
        // picture's pixel and the control's pixel have the same coordinates.
        EXPECT_EQ(image->Picture().image().size(), image->size());
    }
    // Compares the contents of the images, not where they are stored; the next test looks at the
    // storage.
    EXPECT_EQ(window.Image1->Picture().image(), window.Image2->Picture().image());
}

// The blank scene is shown from the executable; the slope cache, drawn on at
// every change of the slope, has pixels of its own from the start, so its
// first drawing copies nothing.
TEST(LayoutPictures, TheSlopeCacheHasPixelsOfItsOwnBesideTheCarriedBlankScene) {
    TForm1 window;
    // Compares addresses, as equal contents are expected here. It has to be constBits(): bits()
    // detaches a shared image by copying it, and the addresses would then differ in any case.
    EXPECT_NE(window.Image1->Picture().image().constBits(),
              window.Image2->Picture().image().constBits());
}

// Asks for some name on each of these controls, for screen readers and the like, but leaves its
// wording open. The scene, the chart and the arrows carry no text of their own, and the read-outs
// show bare values.
TEST_F(LayoutTable, ReadOutsAndSceneHaveAccessibleNames) {
    for (const char* name : {"PaintBox1", "PaintBox2", "UpDown1", "UpDown2", "Edit1", "Edit2",
                             "Edit7", "Edit3", "Label10"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Control(name)->accessibleName().isEmpty());
    }
}

} // namespace
