/*
 * Counts the Click signals of two radio buttons under one parent, where checking one unchecks the
 * other.
 */
#include "platform/RadioButton.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(RadioButton, ClicksOnlyWhenItBecomesChecked) {
    QWidget group;
    auto* first = new RadioButton(QStringLiteral("1 km"), &group);
    auto* second = new RadioButton(QStringLiteral("2 km"), &group);
    first->setChecked(true);
    int firstClicks = 0;
    int secondClicks = 0;
    // Connected after the first button was checked, so that setup step is not counted.
    QObject::connect(first, &RadioButton::Click, [&] { ++firstClicks; });
    QObject::connect(second, &RadioButton::Click, [&] { ++secondClicks; });

    first->click();
    EXPECT_EQ(firstClicks, 0) << "already checked";
    second->click();
    EXPECT_EQ(secondClicks, 1);
    EXPECT_EQ(firstClicks, 0) << "being unchecked is no click";
    EXPECT_FALSE(first->isChecked());
    second->click();
    EXPECT_EQ(secondClicks, 1);
    first->click();
    EXPECT_EQ(firstClicks, 1);
}
