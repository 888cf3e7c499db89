#include "OutputTarget.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

constexpr std::size_t LongestFileName = 255;  // bytes
constexpr int MostSymbolicLinksFollowed = 40; // as the kernel allows, to catch loops

// Whether `path` leads to the open file behind `descriptor`. Writing such a
// target by name would open it a second time, with an offset of its own.
bool SameFileAsDescriptor([[maybe_unused]] const fs::path& path, [[maybe_unused]] int descriptor) {
#if defined(__unix__) || defined(__APPLE__)
    struct stat named {};
    struct stat open {};
    return ::stat(path.c_str(), &named) == 0 && ::fstat(descriptor, &open) == 0 &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
#else
    return false;
#endif
}

std::optional<TargetKind> StandardStreamAt(const fs::path& path) {
    if (SameFileAsDescriptor(path, 1)) {
        return TargetKind::StandardOutput;
    }
    if (SameFileAsDescriptor(path, 2)) {
        return TargetKind::StandardError;
    }
    return std::nullopt;
}

std::string Quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

// The file a chain of symbolic links ends at, whether it exists or not.
TargetResolution FollowLinks(fs::path path) {
    for (int followed = 0;; ++followed) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec))) {
            return {OutputTarget{TargetKind::File, path}, ""};
        }
        if (followed == MostSymbolicLinksFollowed) {
            return {std::nullopt, Quoted(path) + ": too many levels of symbolic links"};
        }
        const fs::path link = fs::read_symlink(path, ec);
        if (ec) {
            return {std::nullopt, Quoted(path) + ": " + ec.message()};
        }
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
}

// Why the caller may not replace the existing regular file `real` in
// `directory`, or "" when it may. Found now rather than when the finished file
// is renamed over it, after the whole run.
std::string WhyNotReplaceable([[maybe_unused]] const fs::path& real,
                              [[maybe_unused]] const fs::path& directory) {
#if defined(__unix__) || defined(__APPLE__)
    struct stat file {};
    struct stat folder {};
    if (::lstat(real.c_str(), &file) != 0 || !S_ISREG(file.st_mode) ||
        ::stat(directory.c_str(), &folder) != 0) {
        return "";
    }
    // Writing into a file means having the right to write it, as for cp; the
    // real user's right, as the user who started the program is the one asking.
    if (::access(real.c_str(), W_OK) != 0) {
        return Quoted(real) + ": " + std::strerror(errno);
    }
    // In a sticky directory (/tmp) only the file's owner, the directory's owner
    // or root may rename over a file.
    const uid_t user = ::geteuid();
    if ((folder.st_mode & S_ISVTX) != 0 && user != 0 && file.st_uid != user &&
        folder.st_uid != user) {
        return Quoted(real) + " belongs to another user in a directory with the sticky bit (" +
               Quoted(directory) + "), so it cannot be replaced";
    }
#endif
    return "";
}

bool HasNoWriteBit(fs::perms permissions) {
    return (permissions & (fs::perms::owner_write | fs::perms::group_write |
                           fs::perms::others_write)) == fs::perms::none;
}

} // namespace

TargetResolution ResolveOutputTarget(const std::string& given) {
    if (given == "-") {
        return {OutputTarget{TargetKind::StandardOutput, {}}, ""};
    }
    const fs::path path = given;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec && status.type() != fs::file_type::not_found) {
        return {std::nullopt, Quoted(path) + ": " + ec.message()};
    }
    if (fs::is_directory(status)) {
        return {std::nullopt, Quoted(path) + " is a directory"};
    }
    if (fs::exists(status)) {
        if (const std::optional<TargetKind> standard = StandardStreamAt(path)) {
            return {OutputTarget{*standard, {}}, ""};
        }
        if (!fs::is_regular_file(status)) {
            return {OutputTarget{TargetKind::Stream, path}, ""};
        }
        // Renaming over a file would succeed even where writing into it would
        // not; a file without write permission is one its owner wants kept.
        if (HasNoWriteBit(status.permissions())) {
            return {std::nullopt, Quoted(path) + " is read-only"};
        }
    }

    TargetResolution resolved = FollowLinks(path);
    if (!resolved.target) {
        return resolved;
    }
    fs::path directory = resolved.target->path.parent_path();
    if (directory.empty()) {
        directory = ".";
    }
    const fs::file_status directoryStatus = fs::status(directory, ec);
    if (!fs::exists(directoryStatus)) {
        return {std::nullopt, "there is no directory " + Quoted(directory)};
    }
    if (!fs::is_directory(directoryStatus)) {
        return {std::nullopt, Quoted(directory) + " is not a directory"};
    }
    if (const std::string why = WhyNotReplaceable(resolved.target->path, directory); !why.empty()) {
        return {std::nullopt, why};
    }
    return resolved;
}

fs::path TemporaryNameFor(const fs::path& name, std::uint32_t tag) {
    std::array<char, 32> suffix{};
    const int length =
        std::snprintf(suffix.data(), suffix.size(), ".%08x.partial", static_cast<unsigned>(tag));
    std::u8string stem = name.u8string();
    const std::size_t room = LongestFileName - static_cast<std::size_t>(length);
    if (stem.size() > room) {
        // Cut before a character, not inside one: never right before a UTF-8
        // continuation byte.
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        stem.resize(cut);
    }
    return fs::path(stem + std::u8string(suffix.begin(), suffix.begin() + length));
}
