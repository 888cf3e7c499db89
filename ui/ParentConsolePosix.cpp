/*
 * The empty body lets shared code call it without a platform check.
 */
#include "ui/ParentConsole.h"

void UseParentConsole() {}
