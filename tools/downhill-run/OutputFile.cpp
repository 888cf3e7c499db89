#include "OutputFile.h"

#include "PathText.h"

#include <cerrno>
#include <cstring>
#include <random>

namespace fs = std::filesystem;

namespace {

// Exclusive creation can meet a file of the same name; another name is tried
// then, this many times in all.
constexpr int TemporaryNameAttempts = 100;

} // namespace

std::string OutputFile::LastError() {
    return errno != 0 ? std::strerror(errno) : "unknown error";
}

OutputFile::OutputFile(const std::string& given, Tags tags) : given_(given) {
    const TargetResolution resolved = ResolveOutputTarget(given);
    if (!resolved.target) {
        error_ = resolved.error;
        return;
    }
    kind_ = resolved.target->kind;
    switch (kind_) {
    case TargetKind::StandardOutput:
        file_ = stdout;
        return;
    case TargetKind::StandardError:
        file_ = stderr;
        return;
    case TargetKind::Stream: {
        std::error_code ec;
        file_ = OpenStream(resolved.target->path, ec);
        ownsFile_ = file_ != nullptr;
        if (file_ == nullptr) {
            Fail("cannot open", ec);
        }
        return;
    }
    case TargetKind::File:
        real_ = resolved.target->path;
        OpenTemporary(real_, tags);
        return;
    }
}

bool OutputFile::OpenTemporary(const fs::path& real, const Tags& tags) {
    // Signals are held back before the file exists, so none can end the
    // program between its creation and the moment the run watches for them.
    guard_.emplace();
    const fs::path directory = real.parent_path().empty() ? fs::path(".") : real.parent_path();
    directory_.emplace(directory);
    if (directory_->error()) {
        Fail("cannot open the directory " + Quoted(directory) + " of", directory_->error());
        return false;
    }
    std::random_device random;
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
        const std::uint32_t tag = tags ? tags() : random();
        // Named as the user named the target: beside it, without a "./" of our own.
        const fs::path candidate = real.parent_path() / TemporaryNameFor(real.filename(), tag);
        std::error_code ec;
        file_ = directory_->CreateExclusive(candidate, ec);
        if (file_ != nullptr) {
            ownsFile_ = true;
            temporary_ = candidate;
            break;
        }
        std::error_code ignored;
        if (!fs::exists(fs::symlink_status(candidate, ignored))) {
            Fail("cannot create a file in " + Quoted(directory) + " for", ec);
            return false;
        }
    }
    if (file_ == nullptr) {
        Fail("cannot find a free name for a temporary file beside", "too many taken");
        return false;
    }
    // The new file takes the place of the old one: let it keep its permissions.
    std::error_code ec;
    const fs::file_status existing = fs::status(real, ec);
    if (fs::exists(existing)) {
        if (const std::error_code failed =
                directory_->CopyPermissions(file_, existing.permissions())) {
            Fail("cannot give the new file the permissions of", failed);
            return false;
        }
    }
    return true;
}

OutputFile::~OutputFile() {
    // A temporary file is closed (once) and removed; a stream of ours is closed.
    RemoveTemporary();
    if (ownsFile_) {
        ownsFile_ = false;
        std::fclose(file_);
    }
}

bool OutputFile::Close() {
    if (!ownsFile_) {
        return true;
    }
    ownsFile_ = false;
    errno = 0;
    if (std::fclose(file_) != 0) {
        Fail("cannot write to");
        return false;
    }
    return true;
}

void OutputFile::RemoveTemporary() {
    if (temporary_.empty()) {
        return;
    }
    if (ownsFile_) {
        ownsFile_ = false;
        std::fclose(file_);
    }
    if (const std::error_code failed = directory_->Remove(temporary_)) {
        const std::string leftBehind =
            "the temporary file " + Quoted(temporary_) + " is left behind: " + failed.message();
        error_ = error_.empty() ? leftBehind : error_ + "; " + leftBehind;
    }
    temporary_.clear();
}

void OutputFile::Settle() {
    if (guard_) {
        guard_->Settle();
    }
}

void OutputFile::Fail(const std::string& what, const std::string& reason) {
    if (error_.empty()) {
        error_ = what + " \"" + given_ + "\": " + reason;
    }
}

void OutputFile::Write(std::string_view text) {
    if (!ok()) {
        return;
    }
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
        Fail("cannot write to");
    }
}

bool OutputFile::Commit() {
    if (!ok()) {
        RemoveTemporary();
        return false;
    }
    errno = 0;
    if (std::fflush(file_) != 0 || std::ferror(file_) != 0) {
        Fail("cannot write to");
        RemoveTemporary();
        return false;
    }
    if (temporary_.empty()) {
        return Close();
    }
    if (const std::error_code failed = OutputDirectory::Sync(file_)) {
        Fail("cannot write to", failed);
    }
    if (!Close() || !ok()) {
        RemoveTemporary();
        return false;
    }
    if (const std::error_code failed = directory_->Replace(temporary_, real_)) {
        Fail("cannot replace", failed);
        RemoveTemporary();
        return false;
    }
    temporary_.clear();
    Settle();
    // The new file has its name; only a sync of the folder makes that last.
    if (const std::error_code failed = directory_->Sync()) {
        Fail("cannot sync the folder of", failed);
        return false;
    }
    return true;
}

bool OutputFile::Abandon() {
    if (temporary_.empty()) {
        return Commit();
    }
    RemoveTemporary();
    Settle();
    return ok();
}
