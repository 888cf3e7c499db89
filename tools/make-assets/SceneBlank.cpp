/*
 * Makes a plain white picture of 1010 x 305 pixels.
 */
#include "SceneBlank.h"

QImage DrawSceneBlank() {
    QImage image(1010, 305, QImage::Format_RGB888);
    image.fill(Qt::white);
    return image;
}
