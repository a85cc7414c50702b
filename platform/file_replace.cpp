/*
 * Writes a file under a temporary name beside its target and renames it over the target once the
 * contents are complete. Construction clears leftovers of earlier saves, creates and locks the
 * temporary file, and notes its path in a fixed table. Writes append until one fails, and that
 * failure is remembered until the commit reports it. Commit or destruction ends the work and frees
 * the table entry. The table lets removeUnfinishedReplacements delete files without allocating.
 */
#include "platform/file_replace.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// write() may take only part of the bytes, so the rest is offered again. An interrupted call is
// repeated; a result of zero counts as failure, which keeps the loop from running forever.
bool writeAll(int fd, std::span<const std::byte> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

mode_t newFileMode()
{
    // The mask can only be read by setting it, so it is put back at once. With a mask of 022 a new
    // file gets 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

constexpr std::size_t kUniqueLength = 6; // the XXXXXX of mkstemp

// For "data.txt" the prefix is ".data.txt.", and mkostemp's six characters follow it. The clean-up
// recognises leftovers by this same form, so the two must change together.
std::string temporaryPrefix(const std::filesystem::path& target)
{
    return "." + target.filename().string() + ".";
}

bool isUniquePart(std::string_view text)
{
    if (text.size() != kUniqueLength)
        return false;
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// Temporary files of earlier saves to the target whose writer was stopped before it could
// remove them. A writer holds a lock on its file while it writes, so one that is still at
// work keeps its file.
void removeStaleTemporaries(const std::filesystem::path& folder, const std::filesystem::path& target)
{
    const std::string prefix = temporaryPrefix(target);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || !isUniquePart(std::string_view(name).substr(prefix.size())))
            continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info {};
        // The lock is tried without waiting: if a writer holds it, the attempt fails and the file
        // stays.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(entry.path().c_str());
        ::close(fd);
    }
}

// The temporary files being written, kept where removing them needs no memory: a process ending
// for lack of memory removes them (removeUnfinishedReplacements). Saves beyond the slots are
// only left to the next save's clean-up.
constexpr std::size_t kUnfinishedSlots = 8;
struct UnfinishedSlot {
    std::atomic<bool> used{false};
    std::array<char, PATH_MAX> path{};
};
std::array<UnfinishedSlot, kUnfinishedSlots> gUnfinished;

// Null when the path with its terminator does not fit or all slots are taken; the save then goes
// on without one.
UnfinishedSlot* holdUnfinished(const std::string& path)
{
    if (path.size() >= PATH_MAX)
        return nullptr;
    for (UnfinishedSlot& slot : gUnfinished) {
        bool expected = false;
        // Claims the slot in one atomic step, so two threads saving at once cannot get the same
        // one.
        if (slot.used.compare_exchange_strong(expected, true)) {
            std::memcpy(slot.path.data(), path.c_str(), path.size() + 1);
            return &slot;
        }
    }
    return nullptr;
}

}  // namespace

void removeUnfinishedReplacements()
{
    for (UnfinishedSlot& slot : gUnfinished)
        if (slot.used.load())
            ::unlink(slot.path.data());
}

FileReplacement::FileReplacement(const std::filesystem::path& target) : target_(target)
{
    // A bare file name has no parent path, so "." stands for its folder. The temporary file must
    // be in the target's own folder because rename() does not work across file systems.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    removeStaleTemporaries(folder, target);
    temporary_ = (folder / (temporaryPrefix(target) + std::string(kUniqueLength, 'X'))).string();
    // Replaces the X's inside temporary_ itself, so the path can be noted only after this call.
    fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        failed_ = true;
        return;
    }
    slot_ = holdUnfinished(temporary_);
    ::flock(fd_, LOCK_EX);
}

FileReplacement::~FileReplacement()
{
    // After a commit fd_ is -1, so nothing is closed or unlinked a second time.
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temporary_.c_str());
    }
    letGo();
}

void FileReplacement::letGo()
{
    if (slot_)
        static_cast<UnfinishedSlot*>(slot_)->used.store(false);
    slot_ = nullptr;
}

bool FileReplacement::write(std::span<const std::byte> bytes)
{
    // Once failed_ is set, writeAll is no longer called, so no later piece can land after a gap.
    failed_ = failed_ || !writeAll(fd_, bytes);
    return !failed_;
}

ReplaceResult FileReplacement::commit()
{
    if (fd_ < 0)
        return ReplaceResult::NotWritten;
    struct stat existing {};
    // mkostemp creates the file for its owner alone, so the permissions have to be set explicitly:
    // those of the existing target, or those of a new file.
    const mode_t mode = ::stat(target_.c_str(), &existing) == 0 ? existing.st_mode & 07777 : newFileMode();
    // fsync comes before the rename, so that the target's name is not given to contents that have
    // not reached the disk.
    const bool written = !failed_ && ::fchmod(fd_, mode) == 0 && ::fsync(fd_) == 0;
    // An error from close() counts as a failed write. fd_ is cleared whatever the result, so a
    // second commit returns NotWritten.
    const int closed = ::close(fd_);
    fd_ = -1;
    ReplaceResult result = ReplaceResult::Replaced;
    if (closed != 0 || !written) {
        ::unlink(temporary_.c_str());
        result = ReplaceResult::NotWritten;
    } else if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        ::unlink(temporary_.c_str());
        result = ReplaceResult::NotRenamed;
    }
    letGo();
    return result;
}

ReplaceResult replaceFileContents(const std::filesystem::path& target, std::span<const std::byte> bytes)
{
    FileReplacement file(target);
    // The result can be ignored here, because commit() reports a failed write as NotWritten.
    file.write(bytes);
    return file.commit();
}

}  // namespace platform
