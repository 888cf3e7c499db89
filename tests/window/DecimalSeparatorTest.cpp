#include "ui/DecimalSeparator.h"

#include <QLocale>
#include <gtest/gtest.h>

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
