#pragma once

class QAction;
class TForm1;

// "Echtzeit" (Ctrl+E), a checkable command of the chart's and the scene's
// context menu, off at start. While it is checked, a run keeps its time to
// the wall clock: at each pixel the car moves, it waits, handling events,
// until as much real time has passed since it began, less the time it spent
// paused, as its Elapsed says. Without it a run goes as fast as the processor
// allows. Its results are the same either way.
QAction* MakeRealTimePaceCommand(TForm1& form);
