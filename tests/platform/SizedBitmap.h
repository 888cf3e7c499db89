#pragma once

#include "platform/Bitmap.h"

// A white bitmap of a given size, as the tests draw on it (the program sizes
// its bitmaps through SetWidth and SetHeight).
class SizedBitmap : public Bitmap {
public:
    SizedBitmap(int width, int height) {
        SetWidth(width);
        SetHeight(height);
    }
};
