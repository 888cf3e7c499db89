#pragma once

#include "ui/FileFailure.h"

#include <QString>

// Why a file could not be written, as one German sentence for the user. The
// system's own text would be English, and on Windows there is none for the
// causes told apart here.
QString FileErrorText(const FileFailure& failure);
