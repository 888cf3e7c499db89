#include "scene/FrameBuffers.h"

#include "ui/Unit1.h"

std::unique_ptr<Bitmap> FrameBitmap;

void CreateFrameBitmap() {
    FrameBitmap = std::make_unique<Bitmap>();
    FrameBitmap->SetWidth(Form1->PaintBox1->width());
    FrameBitmap->SetHeight(Form1->PaintBox1->height());
    // The slope cache starts as the blank scene carried in the executable and
    // is drawn on at every change of the slope.
    Form1->Image1->Picture().OwnPixels();
    RestoreSlopeBackground();
}

void ReleaseFrameBitmap() {
    FrameBitmap.reset();
}

void PresentFrame() {
    if (FrameBitmap) {
        Form1->PaintBox1->canvas().Draw(0, 0, FrameBitmap->canvas());
    }
}

void RestoreSlopeBackground() {
    if (FrameBitmap) {
        FrameBitmap->canvas().Draw(0, 0, Form1->Image1->Picture().canvas());
    }
}

void ResetBackground() {
    if (FrameBitmap) {
        FrameBitmap->canvas().Draw(0, 0, Form1->Image2->Picture().canvas());
    }
}
