#pragma once

#include <QImage>

// The explanation sheet of the info panel: the three forces that act on the
// rolling car and the acceleration that results, in German, two justified
// columns under a title and a rule.
QImage DrawExplanationSheet();
