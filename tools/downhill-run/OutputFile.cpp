#include "OutputFile.h"

#include <cerrno>
#include <cstring>
#include <random>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#define DOWNHILL_DIRECTORY_DESCRIPTORS 1
#endif

namespace fs = std::filesystem;

namespace {

#ifdef DOWNHILL_DIRECTORY_DESCRIPTORS
// A name inside the open directory: the file's own name, whatever path led there.
std::string Inside(const fs::path& path) {
    return path.filename().string();
}
#endif

// Exclusive creation can meet a file of the same name; another name is tried
// then, this many times in all.
constexpr int TemporaryNameAttempts = 100;

} // namespace

std::string OutputFile::LastError() {
    return errno != 0 ? std::strerror(errno) : "unknown error";
}

OutputFile::OutputFile(const std::string& given) : given_(given) {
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
    case TargetKind::Stream:
        errno = 0;
        file_ = std::fopen(resolved.target->path.string().c_str(), "wb");
        ownsFile_ = file_ != nullptr;
        if (file_ == nullptr) {
            Fail("cannot open");
        }
        return;
    case TargetKind::File:
        real_ = resolved.target->path;
        OpenTemporary(real_);
        return;
    }
}

bool OutputFile::OpenTemporary(const fs::path& real) {
    // Signals are held back before the file exists, so none can end the
    // program between its creation and the moment the run watches for them.
    guard_.emplace();
    const fs::path directory = real.parent_path();
#ifdef DOWNHILL_DIRECTORY_DESCRIPTORS
    // The temporary file is removed or renamed through the directory it was
    // created in: should the directory be moved or renamed during the run, a
    // path would no longer find it.
    directory_ =
        ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory_ < 0) {
        Fail("cannot open the directory \"" +
             (directory.empty() ? fs::path(".") : directory).string() + "\" of");
        return false;
    }
#endif
    std::random_device random;
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
        const fs::path candidate = directory / TemporaryNameFor(real.filename(), random());
        errno = 0;
#ifdef DOWNHILL_DIRECTORY_DESCRIPTORS
        // O_EXCL: create, or fail if anything of that name exists (a link is not followed).
        const int descriptor = ::openat(directory_, Inside(candidate).c_str(),
                                        O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            file_ = ::fdopen(descriptor, "wb");
            if (file_ == nullptr) {
                const int reason = errno;
                ::close(descriptor);
                ::unlinkat(directory_, Inside(candidate).c_str(), 0);
                errno = reason;
                Fail("cannot write to");
                return false;
            }
        }
#else
        // "x": create, or fail if anything of that name exists (a link is not followed).
        file_ = std::fopen(candidate.string().c_str(), "wbx");
#endif
        if (file_ != nullptr) {
            ownsFile_ = true;
            temporary_ = candidate;
            break;
        }
        const int reason = errno;
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(candidate, ec))) {
            errno = reason;
            Fail("cannot create a file in \"" +
                 (directory.empty() ? fs::path(".") : directory).string() + "\" for");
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
#ifdef DOWNHILL_DIRECTORY_DESCRIPTORS
        if (::fchmod(::fileno(file_), static_cast<mode_t>(existing.permissions())) != 0) {
            ec.assign(errno, std::generic_category());
        }
#else
        fs::permissions(temporary_, existing.permissions(), ec);
#endif
        if (ec) {
            Fail("cannot give the new file the permissions of", ec.message());
            return false;
        }
    }
    return true;
}

OutputFile::~OutputFile() {
    if (ownsFile_ && file_ != nullptr) {
        std::fclose(file_);
    }
    RemoveTemporary();
#ifdef DOWNHILL_DIRECTORY_DESCRIPTORS
    if (directory_ >= 0) {
        ::close(directory_);
    }
#endif
}

void OutputFile::RemoveTemporary() {
    if (temporary_.empty()) {
        return;
    }
#ifdef DOWNHILL_DIRECTORY_DESCRIPTORS
    ::unlinkat(directory_, Inside(temporary_).c_str(), 0);
#else
    std::error_code ignored;
    fs::remove(temporary_, ignored);
#endif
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
        return false;
    }
    errno = 0;
    if (std::fflush(file_) != 0 || std::ferror(file_) != 0) {
        Fail("cannot write to");
        return false;
    }
    if (ownsFile_) {
        ownsFile_ = false;
        errno = 0;
        if (std::fclose(file_) != 0) {
            Fail("cannot write to");
            return false;
        }
    }
    if (!temporary_.empty()) {
        std::error_code ec;
#ifdef DOWNHILL_DIRECTORY_DESCRIPTORS
        if (::renameat(directory_, Inside(temporary_).c_str(), directory_, Inside(real_).c_str()) !=
            0) {
            ec.assign(errno, std::generic_category());
        }
#else
        fs::rename(temporary_, real_, ec);
#endif
        if (ec) {
            Fail("cannot replace", ec.message());
            return false;
        }
        temporary_.clear();
        Settle();
    }
    return true;
}

bool OutputFile::Abandon() {
    if (temporary_.empty()) {
        return Commit();
    }
    if (ownsFile_) {
        ownsFile_ = false;
        std::fclose(file_);
    }
    RemoveTemporary();
    Settle();
    return ok();
}
