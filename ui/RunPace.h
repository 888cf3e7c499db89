#pragma once

#include <QList>

class QAction;
class TForm1;

// The pace of the runs, a group of checkable commands of the chart's and the
// scene's context menu of which one is checked:
//
//   "So schnell wie möglich" (Ctrl+0)  the default: as fast as the processor allows
//   "Echtzeit"               (Ctrl+E, Ctrl+1)  a second of run time takes a second
//   "Zeitlupe ½"             (Ctrl+2)  ... two seconds
//   "Zeitlupe ¼"             (Ctrl+4)  ... four seconds
//
// A paced run waits, handling events, until as much wall time has passed since
// it began, less the time it spent paused, as its Elapsed asks for at that
// pace; its numbers are the same at every pace. A choice made during a run
// counts from then on.
QList<QAction*> MakeRunPaceCommands(TForm1& form);
