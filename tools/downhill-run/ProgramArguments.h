#pragma once

#include <string>
#include <vector>

// The command line's arguments as UTF-8. POSIX passes them as they came; on
// Windows they are read from the wide command line, as main()'s argv holds
// them in the ANSI code page, where a name such as "Übung.csv" or a Cyrillic
// one is already lost.
class ProgramArguments {
public:
    ProgramArguments(int argc, char** argv);
    ProgramArguments(const ProgramArguments&) = delete;
    ProgramArguments& operator=(const ProgramArguments&) = delete;

    int count() const { return static_cast<int>(values_.size()); }
    const char* const* values() const { return pointers_.data(); }

private:
    std::vector<std::string> values_;
    std::vector<const char*> pointers_;
};
