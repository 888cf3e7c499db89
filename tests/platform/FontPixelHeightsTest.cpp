/*
 * Marks widgets with a "fontPixelHeight" property, calls ApplyFontPixelHeights once on the root,
 * and checks the fonts of marked and unmarked descendants.
 */
#include "platform/FontPixelHeights.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

TEST(FontPixelHeights, GivesMarkedWidgetsTheirPixelHeightKeepingFamilyAndWeight) {
    QWidget root;
    QFont rootFont(QStringLiteral("DejaVu Sans"));
    rootFont.setPointSize(8);
    root.setFont(rootFont);
    root.setProperty("fontPixelHeight", 11);

    auto* inherits = new QLabel(QStringLiteral("erbt"), &root);
    auto* panel = new QWidget(&root);
    auto* bold = new QLabel(QStringLiteral("fett"), panel);
    QFont boldFont(QStringLiteral("Liberation Sans"));
    boldFont.setPointSize(10);
    boldFont.setBold(true);
    // A font of its own no longer takes its size from the parent, so the 13 expected below has to
    // come from this widget's own mark.
    bold->setFont(boldFont);
    bold->setProperty("fontPixelHeight", 13);

    ApplyFontPixelHeights(&root);

    // pixelSize() is -1 for a font set in points, so 11 shows that the size was really replaced.
    EXPECT_EQ(root.font().pixelSize(), 11);
    EXPECT_EQ(root.font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(inherits->font().pixelSize(), 11) << "a widget without its own font follows";
    EXPECT_EQ(panel->font().pixelSize(), 11);
    EXPECT_EQ(bold->font().pixelSize(), 13);
    EXPECT_TRUE(bold->font().bold());
    EXPECT_EQ(bold->font().family(), QStringLiteral("Liberation Sans"));
}
