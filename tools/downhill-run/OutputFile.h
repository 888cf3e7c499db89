#pragma once

#include "Interruption.h"
#include "OutputDirectory.h"
#include "OutputTarget.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// An output file named on the command line, written so that nothing of the
// user's is lost or replaced by mistake:
// - standard output ("-"), FIFOs and devices are written straight into;
// - a regular file (or one to be created, or a symbolic link to either) gets a
//   temporary file beside the real file, created exclusively (it never takes
//   over an existing file or link), renamed over the real file by Commit() and
//   removed otherwise, even when the program is interrupted meanwhile. Its
//   contents reach the disk before the rename, and the rename before Commit()
//   returns, so a power loss leaves the old file or the new one, whole. On
//   POSIX both go through the directory it was created in, wherever that
//   directory has been moved to since (OutputDirectory).
class OutputFile {
public:
    // Where the tags of temporary file names come from (random by default).
    using Tags = std::function<std::uint32_t()>;

    // Opens the target at once, before any work, so that a target that cannot
    // be written is refused early. On failure error() says why.
    explicit OutputFile(const std::string& given, Tags tags = {});
    ~OutputFile(); // closes; removes the temporary file unless Commit() succeeded
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    bool IsStandardOutput() const { return kind_ == TargetKind::StandardOutput; }

    void Write(std::string_view text); // after a failure, error() says why
    bool Commit();                     // flushes, closes, renames; false with error() on failure
    // Ends an output that is incomplete: a temporary file is removed and the
    // target left as it was; a stream keeps what it got, flushed. False with
    // error() when that flush failed.
    bool Abandon();

private:
    bool OpenTemporary(const std::filesystem::path& real, const Tags& tags);
    // Closes the file if it is ours; false (with error() set) when that failed.
    bool Close();
    // A temporary file that cannot be removed is named in error(), so the
    // user knows what was left behind.
    void RemoveTemporary();
    // Once the temporary file is gone (committed or removed), a signal no
    // longer changes what the program did.
    void Settle();
    // Keeps the first failure: "<what> "<target>": <reason>".
    void Fail(const std::string& what, const std::string& reason = LastError());
    void Fail(const std::string& what, const std::error_code& reason) {
        Fail(what, reason.message());
    }
    static std::string LastError(); // errno as text

    std::string given_;
    TargetKind kind_ = TargetKind::File;
    std::filesystem::path real_;
    std::filesystem::path temporary_;
    std::optional<OutputDirectory> directory_; // the real file's
    std::optional<InterruptionGuard> guard_;   // while the temporary file exists
    std::FILE* file_ = nullptr;
    bool ownsFile_ = false;
    std::string error_;
};
