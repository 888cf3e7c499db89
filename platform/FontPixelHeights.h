#pragma once

class QWidget;

// The form description stores fonts in points only. A widget whose font
// should have a fixed pixel height carries the dynamic property
// `fontPixelHeight` (int); this gives each such widget under root (root
// included) a font of that pixel height, keeping its family and weight.
// Called once, right after the form is built.
void ApplyFontPixelHeights(QWidget* root);
