#pragma once

// The processor time this process has used so far, in seconds, user and
// system together. Not std::clock(): Windows' C runtime gives wall time there.
double ProcessorSeconds();
