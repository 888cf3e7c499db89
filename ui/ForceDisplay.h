#pragma once

#include "scene/ForceArrows.h"

#include <QString>
#include <vector>

class QAction;
class TForm1;

// "Kräfte anzeigen" (Ctrl+K), a checkable command of the chart's and the
// scene's context menu, off at start. While it is checked the scene shows the
// forces on the car as arrows (see ForceArrows.h), with the values the run
// computes: at speed 0 while the car stands at the top, else at the car's
// speed, with the run's rolling friction. The scale holds for a whole run:
// the largest force the run's settings allow (the pull or the rolling
// friction) gets the longest arrow. Unchecked, the scene is exactly what it
// is without the command.
QAction* MakeForceArrowsCommand(TForm1& form);

// A run fixes its rolling friction and the arrows' scale when it begins, or
// begins again in place, and gives them up when it ends.
void ForceArrowsRunBegins();
void ForceArrowsRunRestarts();
void ForceArrowsRunEnds();

// Brings the arrows up to date with the simulation state: before each
// showing of a run's frame, and after a setting changed.
void RefreshForceArrows();

// The arrows as the scene shows them; none while they are not shown.
const std::vector<ForceArrow>& ForceArrowsShown();

// The forces in words, for the scene's description; empty while not shown.
QString ForceArrowsDescription();
