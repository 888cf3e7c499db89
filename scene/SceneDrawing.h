#pragma once

#include "platform/Canvas.h"
#include "simulation/PixelPoint.h"
#include "simulation/SimulationState.h"

#include <array>
#include <cstdint>

// Reads the gradient from ScrollBar1, sets Alpha, TopX and TopY, draws the
// outlined and filled slope triangle into FrameBitmap, stores the result as the
// slope cache (Image1's picture) and presents it. Leaves the frame's pen blue,
// the colour of the car drawn next.
void DrawSlope();

// Draws the car glyph with its anchor at (X, Y) into FrameBitmap, in the pen
// colour the caller left on the frame's canvas; does not present.
void DrawCar(std::int32_t X, std::int32_t Y);

// The car's outline and wheels, turned as `points` say, stroked on `canvas`
// with its anchor at (X, Y), in the canvas's pen colour: what DrawCar puts
// into the frame, pixel for pixel.
void DrawCarOutline(Canvas& canvas, const std::array<TCarPoint, 14>& points, std::int32_t X,
                    std::int32_t Y);

// The slope for the current gradient with the car at its top, where every run
// starts, presented: the scene after start-up, a gradient change and a reset.
// The frame keeps the car (it is not restored to the slope cache).
void DrawSlopeWithCarAtTop();

// Where the car was drawn last, and whether that was at the top of the road,
// where it stands before a run (at a start-up, a reset, a new gradient).
struct ShownCar {
    PixelPoint Anchor;
    bool AtTop = true;
};
const ShownCar& CarShown();
