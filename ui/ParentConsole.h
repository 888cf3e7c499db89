#pragma once

// Lets a window program print to the console it was started from. On
// Windows the window is a GUI program, so no console window opens with it,
// and its standard output leads nowhere unless redirected: this attaches the
// starting console, if there is one, so that --help and --version can answer
// there. Elsewhere standard output is already the terminal and this does
// nothing. One implementation per platform: ParentConsolePosix.cpp,
// ParentConsoleWindows.cpp.
void UseParentConsole();
