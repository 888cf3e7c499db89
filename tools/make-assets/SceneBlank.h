#pragma once

#include <QImage>

// The blank scene background: the white ground the slope is drawn on.
QImage DrawSceneBlank();
