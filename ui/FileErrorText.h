#pragma once

#include <QString>

// Why a file could not be written, as one German sentence for the user, from
// the system's error number (errno). The system's own text would be English.
QString FileErrorText(int errorNumber);
