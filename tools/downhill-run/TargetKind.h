#pragma once

// How an output file given on the command line is written without harming
// what is already there.
enum class TargetKind {
    StandardOutput, // "-", or a path that leads to the program's own standard output
    StandardError,  // a path that leads to the program's own standard error
    Stream,         // a FIFO, a device or another file that is not regular: written into
    File,           // a regular file or none yet: a temporary file beside it, renamed over it
};
