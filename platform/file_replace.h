#pragma once

// Writing a whole file so that a failure never leaves a half-written file in place of a good
// one: the bytes go to a temporary file in the target's folder, which then takes the target's
// name in one step. A large file can be written in pieces (FileReplacement), so that its text
// never has to be whole in memory.

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "records/export.h"

namespace platform {

enum class ReplaceResult {
    Replaced,
    NotWritten,  // the temporary file could not be created or written (full disk, no rights)
    NotRenamed,  // written, but it could not take the target's name
};

// The target, if it existed, is untouched unless the result is Replaced; no temporary file is
// left behind. A new file gets the permissions the user's umask gives, a replaced file keeps
// its own.
ORVAN_EXPORT ReplaceResult replaceFileContents(const std::filesystem::path& target, std::span<const std::byte> bytes);

// The same, written piece by piece: the temporary file is made at once, each write appends to
// it, and commit() gives it the target's name. Destroyed without a successful commit (a write
// that failed, an exception on the way), it removes the temporary file and the target stays as
// it was.
class ORVAN_EXPORT FileReplacement {
public:
    explicit FileReplacement(const std::filesystem::path& target);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // False once any write failed; later writes do nothing.
    bool write(std::span<const std::byte> bytes);
    bool write(std::string_view text) { return write(std::as_bytes(std::span(text.data(), text.size()))); }
    ReplaceResult commit();

private:
    void letGo();

    std::filesystem::path target_;
    std::string temporary_;
    int fd_ = -1;
    bool failed_ = false;
    void* slot_ = nullptr; // where a process ending for lack of memory finds the temporary file
};

// Removes the temporary files of every FileReplacement still being written; for a process that
// ends at once, for lack of memory (platform/memory_exhaustion.h). Allocates nothing.
ORVAN_EXPORT void removeUnfinishedReplacements();

}  // namespace platform
