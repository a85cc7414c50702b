/*
 * Writes a block of bytes through a QSaveFile, which gives them the target's name only on commit.
 * When opening, writing or committing fails, fail turns the Qt error into a cause number and
 * throws it with the file's path.
 */
#include "platform/canvas_file.h"

#include <QFile>
#include <QSaveFile>

#include "platform/exceptions.h"

namespace platform {
namespace {

// The causes of FileError that a write can meet.
constexpr int kGenericCause = 1;
constexpr int kBadPathCause = 3;
constexpr int kAccessDeniedCause = 5;
constexpr int kDiskFullCause = 13;

[[noreturn]] void fail(const QSaveFile& saveFile, const std::filesystem::path& file)
{
    int cause = kGenericCause;
    switch (saveFile.error()) {
    case QFileDevice::OpenError:
        // An open error does not tell why, so the folder decides: a missing one gives cause 3, an
        // existing one 5. A bare file name has an empty parent path and is looked up in the
        // current folder.
        cause = std::filesystem::is_directory(file.parent_path().empty() ? "." : file.parent_path())
                    ? kAccessDeniedCause
                    : kBadPathCause;
        break;
    case QFileDevice::PermissionsError: cause = kAccessDeniedCause; break;
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError: cause = kDiskFullCause; break;
    default: break;
    }
    throw FileError(cause, file.string());
}

}  // namespace

void writeDrawingFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes)
{
    QSaveFile saveFile(QFile::decodeName(file.c_str()));
    if (!saveFile.open(QIODevice::WriteOnly))
        fail(saveFile, file);
    const auto size = static_cast<qint64>(bytes.size());
    // A short write counts as failure and skips the commit; the unfinished temporary file then
    // goes with saveFile.
    if (saveFile.write(reinterpret_cast<const char*>(bytes.data()), size) != size || !saveFile.commit())
        fail(saveFile, file);
}

}  // namespace platform
