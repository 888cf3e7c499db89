#pragma once

// The scene is composed off screen in FrameBitmap and reaches the screen in one
// whole-bitmap copy onto PaintBox1. Two hidden image holders keep the
// backgrounds: Image2's picture is the blank background, Image1's the slope
// cache (the background with the current slope, from which each frame starts).

#include "platform/Bitmap.h"

#include <memory>

// The off-screen frame, the size of PaintBox1. Created by the window's creation,
// released by "ENDE". Every scene operation does nothing once it is released, so
// a handler delivered between "ENDE" and the program's end leaves the scene alone.
extern std::unique_ptr<Bitmap> FrameBitmap;

void CreateFrameBitmap();
void ReleaseFrameBitmap();

// Copies the composed frame onto the screen.
void PresentFrame();
// Makes FrameBitmap the slope without the car (the slope cache).
void RestoreSlopeBackground();
// Makes FrameBitmap blank white.
void ResetBackground();
