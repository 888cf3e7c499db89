/*
 * Turns the text naming a target into a kind and a path, or into a reason for refusing it, and
 * builds the names of temporary files. The checks narrow down: "-" first, then the name itself,
 * then what the path leads to. Only a regular or absent file goes on to have its links followed
 * and its folder checked. A refusal leaves the target empty and carries its reason in the error
 * text.
 */
#include "OutputTarget.h"

#include "OutputTargetChecks.h"
#include "PathText.h"

#include <array>
#include <cstdio>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t LongestFileName = 255;  // bytes
constexpr int MostSymbolicLinksFollowed = 40; // as the kernel allows, to catch loops

// The file a chain of symbolic links ends at, whether it exists or not.
TargetResolution FollowLinks(fs::path path) {
    // Counts the links already followed: a chain of 40 still resolves, a 41st link is refused.
    for (int followed = 0;; ++followed) {
        std::error_code ec;
        // A path that does not exist is no link either, so a dangling link resolves to the missing
        // file it names, which can then be created.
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
        // A relative link counts from the folder the link is in, not the current one: "out/a.csv"
        // pointing to "b.csv" gives "out/b.csv".
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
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
    const fs::path path = PathFromUtf8(given);
    if (const std::string why = WhyNotAFileName(path); !why.empty()) {
        return {std::nullopt, why};
    }
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // A missing file may set the error code too, yet it is a valid target; other errors end here.
    if (ec && status.type() != fs::file_type::not_found) {
        return {std::nullopt, Quoted(path) + ": " + ec.message()};
    }
    if (fs::is_directory(status)) {
        return {std::nullopt, Quoted(path) + " is a directory"};
    }
    if (fs::exists(status)) {
        // Asked before the file type, because standard output may be redirected into a regular
        // file. Renaming over that file would part its name from the open stream.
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
    // A bare name such as "out.csv" has an empty parent, which would not be found as a directory.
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
    // The suffix takes 17 bytes (a dot, eight hex digits, ".partial"), which leaves 238 for the
    // name.
    const std::size_t room = LongestFileName - static_cast<std::size_t>(length);
    if (stem.size() > room) {
        // Cut before a character, not inside one: never right before a UTF-8
        // continuation byte.
        std::size_t cut = room;
        // If byte 238 is the second half of a two-byte character, the cut moves back to 237 and
        // the whole character goes.
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        stem.resize(cut);
    }
    return fs::path(stem + std::u8string(suffix.begin(), suffix.begin() + length));
}
