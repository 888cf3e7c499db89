/*
 * Copies the arguments and builds a null-terminated pointer array over the copies.
 */
#include "ProgramArguments.h"

ProgramArguments::ProgramArguments(int argc, char** argv) : values_(argv, argv + argc) {
    for (const std::string& value : values_) {
        pointers_.push_back(value.c_str());
    }
    pointers_.push_back(nullptr);
}
