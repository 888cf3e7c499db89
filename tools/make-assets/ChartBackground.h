#pragma once

#include <QImage>

// The chart's fixed background: white plotting area, light grey grid, black
// axes with tick marks and the two axis titles. No numbers: the chart writes
// them at run time into the white strips left for them.
QImage DrawChartBackground();
