#include "platform/Colors.h"
#include "platform/DecimalSeparator.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(Colors, PlatformValuesHoldRedInTheLowestByte) {
    EXPECT_EQ(ColorFromPlatformValue(3947580), QColor(60, 60, 60));
    EXPECT_EQ(ColorFromPlatformValue(0x000000FF), QColor(255, 0, 0));
    EXPECT_EQ(ColorFromPlatformValue(0x00FF0000), QColor(0, 0, 255));
    EXPECT_EQ(ColorFromPlatformValue(0x00C0C0C0), clSilver);
}

TEST(DecimalSeparator, FollowsTheDefaultLocale) {
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(DecimalSeparator(), ',');
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(DecimalSeparator(), '.');
    // Only ASCII can stand in the number texts; others fall back to the point.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    ASSERT_NE(QLocale().decimalPoint(), ".");
    EXPECT_EQ(DecimalSeparator(), '.');
    QLocale::setDefault(saved);
}
