/*
 * Checks that the blank scene measures 1010 by 305 pixels and that no pixel differs from white.
 */
#include "tests/support/Pixels.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(SceneBlank, IsAllWhiteAtTheSceneSize) {
    const QImage blank = LoadResourcePicture(":/assets/scene_blank.pixels");
    ASSERT_EQ(blank.size(), QSize(1010, 305));
    EXPECT_EQ(FirstPixelNotOf(blank, blank.rect(), QColor(255, 255, 255)).toStdString(), "");
}

} // namespace
