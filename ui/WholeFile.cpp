#include "ui/WholeFile.h"

#include "ui/FileErrorText.h"
#include "ui/NativeFiles.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int MostSymbolicLinksFollowed = 40; // as Linux allows, to catch loops
// Creating the temporary file exclusively can meet one of the same name;
// another name is tried then, this many times in all.
constexpr int TemporaryNameAttempts = 100;

// The path as the system spells it: as Qt's own file classes encode it where
// names are bytes (which never fails, unlike a conversion by the standard
// library), as UTF-16 where they are that.
fs::path NativePath(const QString& path) {
    if constexpr (sizeof(fs::path::value_type) == 1) {
        return fs::path(QFile::encodeName(path).toStdString());
    } else {
        return fs::path(path.toStdWString());
    }
}

// Whether a cut before position `at` of a native name would split a
// character: a UTF-8 continuation byte, or the second half of a UTF-16 pair.
bool InsideCharacter(const fs::path::string_type& name, std::size_t at) {
    const auto unit = static_cast<unsigned long>(name[at]);
    if constexpr (sizeof(fs::path::value_type) == 1) {
        return (unit & 0xC0) == 0x80;
    } else {
        return unit >= 0xDC00 && unit <= 0xDFFF;
    }
}

// A temporary name beside `real`: its own name with ".<tag>.partial", the
// name cut short at its end where that would not fit. (A name with 7 bytes
// added, as QSaveFile makes it, fails for every name of 249 bytes and more.)
fs::path TemporaryBeside(const fs::path& real, std::uint32_t tag) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%08x.partial", static_cast<unsigned>(tag));
    fs::path::string_type name = real.filename().native();
    const std::size_t room = native_files::LongestName - std::char_traits<char>::length(suffix);
    if (name.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && InsideCharacter(name, cut)) {
            --cut;
        }
        name.resize(cut);
    }
    return real.parent_path() / (fs::path(name) += suffix);
}

struct Resolved {
    fs::path real;
    FileFailure failure;
};

// The file a chain of symbolic links ends at, whether it exists or not: that
// file is replaced and the links stay.
Resolved FollowLinks(fs::path path) {
    for (int followed = 0;; ++followed) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec))) {
            return {path, {}};
        }
        if (followed == MostSymbolicLinksFollowed) {
            return {path, {FileCause::LinkLoop, 0}};
        }
        const fs::path link = fs::read_symlink(path, ec);
        if (ec) {
            return {path, {FileCause::Other, ec.value()}};
        }
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
}

// Why the target may not be replaced, before anything is written.
FileFailure WhyNotATarget(const fs::path& real) {
    std::error_code ec;
    const fs::file_status status = fs::status(real, ec);
    if (!fs::exists(status)) {
        return {};
    }
    if (fs::is_directory(status)) {
        return {FileCause::IsAFolder, 0};
    }
    if (!fs::is_regular_file(status)) {
        return {FileCause::NotARegularFile, 0};
    }
    return native_files::WhyNotReplaceable(real);
}

// Creates a temporary file beside `real` that took no one's name.
FileFailure CreateTemporary(const fs::path& real, fs::path& temporary,
                            native_files::Handle& handle) {
    FileFailure failure;
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
        temporary = TemporaryBeside(real, QRandomGenerator::global()->generate());
        failure = native_files::CreateNew(temporary, handle);
        if (failure.cause != FileCause::Exists) {
            return failure;
        }
    }
    return failure;
}

// Puts `contents` in the place of `real` by way of a temporary file.
FileFailure Replace(const fs::path& real, const QByteArray& contents) {
    fs::path temporary;
    native_files::Handle handle = 0;
    if (const FileFailure failure = CreateTemporary(real, temporary, handle)) {
        return failure;
    }
    FileFailure failure = native_files::KeepAccessRightsOf(real, handle);
    if (!failure) {
        failure = native_files::WriteAndSync(handle, contents.constData(),
                                             static_cast<std::size_t>(contents.size()));
    }
    native_files::Close(handle);
    if (!failure) {
        failure = native_files::Replace(temporary, real);
    }
    if (failure) {
        native_files::Remove(temporary);
    }
    return failure;
}

} // namespace

QString WriteWholeFile(const QString& path, const std::function<bool(QIODevice&)>& write) {
    const Resolved target = FollowLinks(NativePath(path));
    if (target.failure) {
        return FileErrorText(target.failure);
    }
    if (const FileFailure failure = WhyNotATarget(target.real)) {
        return FileErrorText(failure);
    }
    // The contents first, in memory: what fails there fails before any file exists.
    QByteArray contents;
    QBuffer buffer(&contents);
    buffer.open(QIODevice::WriteOnly);
    if (!write(buffer)) {
        return QStringLiteral("Der Inhalt der Datei konnte nicht erzeugt werden.");
    }
    buffer.close();

    if (const FileFailure failure = Replace(target.real, contents)) {
        return FileErrorText(failure);
    }
    return {};
}

bool FileNameFits(const QString& name) {
    return NativePath(name).native().size() <= native_files::LongestName;
}
