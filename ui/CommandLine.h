#pragma once

#include <optional>

// The window takes no command line, except what users expect of every
// program: --help and --version print their text and end it. Anything else
// is ignored, as before.
//
// Returns the exit status when the program should end at once, and nothing
// when the window should open. Needs no display and no application object.
std::optional<int> AnswerInformationRequest(int argc, char** argv);
