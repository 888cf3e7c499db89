#pragma once

class QAction;
class QWidget;
class TForm1;

// "Messreihe anzeigen …" (Ctrl+M), a command of the chart's and the scene's
// context menu: opens the window of the "Messreihe" (ui/RunTable.h), or
// brings it to the front. That window shows the table, sortable by a click on
// a column's name (a third click restores the order of the runs, whose
// numbers stand at the rows' left) and selectable by row, with "Kopieren"
// (the table as shown, as tab-separated text that a spreadsheet pastes into
// columns; Ctrl+C in the table copies the selected rows), "Speichern …" (CSV,
// see DescentSummary.h), "Leeren" and "Schließen". It follows the table while
// runs add rows, and closes with the program.
QAction* MakeRunTableCommand(TForm1& form);

// The window, once the command has opened it (for tests).
QWidget* RunTableWindow();
