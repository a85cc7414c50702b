/*
 * Works out how many bytes the program can still take and reports when that room becomes low.
 * System memory, control group and address-space limit each give a room and a total, and the one
 * with the smallest room wins. Its total then sets the threshold that the watch compares the room
 * with. A source that cannot be read or parsed gives an empty optional and drops out, so it is not
 * mistaken for zero room.
 */
#include "platform/memory_watch.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>

namespace platform {
namespace {

constexpr std::uint64_t kMebibyte = 1024 * 1024;
constexpr std::uint64_t kSmallestThreshold = 64 * kMebibyte;
constexpr std::uint64_t kLargestThreshold = 512 * kMebibyte;
// A control group's limits are looked for this many levels up at most.
constexpr int kDeepestGroup = 32;

std::optional<std::string> fileText(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Skips blanks and tabs, reads the digits and ignores what follows, so "2048 kB" gives 2048. The
// word "max" of a group without a limit, or a number beyond 64 bits, gives nothing.
std::optional<std::uint64_t> leadingNumber(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data())
        return std::nullopt;
    return value;
}

// The value of a "Key: 123 kB" line, in bytes.
std::optional<std::uint64_t> memInfoValue(std::string_view text, std::string_view key)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == ':') {
            const auto kilobytes = leadingNumber(line.substr(key.size() + 1));
            // Larger values would wrap when multiplied by 1024 and look like a small amount.
            if (!kilobytes || *kilobytes > UINT64_MAX / 1024)
                return std::nullopt;
            return *kilobytes * 1024;
        }
        at = end + 1;
    }
    return std::nullopt;
}

// Compares the room alone but keeps the pair whole, so the total stays the one that belongs to the
// smallest room.
void keepSmaller(std::optional<MemoryRoom>& smallest, const MemoryRoom& candidate)
{
    if (!smallest || candidate.room < smallest->room)
        smallest = candidate;
}

// The tightest limit of the program's control group and the groups above it (version 2 only).
std::optional<MemoryRoom> groupRoom()
{
    const auto membership = fileText("/proc/self/cgroup");
    if (!membership)
        return std::nullopt;
    std::istringstream lines(*membership);
    std::string line;
    std::string group;
    while (std::getline(lines, line))
        if (line.rfind("0::", 0) == 0)
            group = line.substr(3);
    if (group.empty() || group.find("..") != std::string::npos)
        return std::nullopt;
    std::optional<MemoryRoom> smallest;
    // A group higher up can be tighter than the program's own, so the walk takes "/a/b", "/a" and
    // then "/", where it stops.
    for (int level = 0; level < kDeepestGroup && !group.empty(); ++level) {
        const std::string folder = "/sys/fs/cgroup" + (group == "/" ? std::string() : group);
        const auto limit = fileText(folder + "/memory.max");
        const auto used = fileText(folder + "/memory.current");
        if (limit && used) {
            const auto max = leadingNumber(*limit);
            const auto current = leadingNumber(*used);
            // Usage can stand above the limit; the unsigned difference is then held at 0 instead
            // of wrapping.
            if (max && current && *max > 0)
                keepSmaller(smallest, {*max > *current ? *max - *current : 0, *max});
        }
        if (group == "/")
            break;
        const std::size_t slash = group.find_last_of('/');
        group = slash == 0 || slash == std::string::npos ? "/" : group.substr(0, slash);
    }
    return smallest;
}

// What the address-space limit of the process leaves, when it has one.
std::optional<MemoryRoom> addressSpaceRoom()
{
    const std::optional<std::uint64_t> cap = addressSpaceCap();
    if (!cap)
        return std::nullopt;
    const auto statm = fileText("/proc/self/statm");
    const long page = ::sysconf(_SC_PAGESIZE);
    if (!statm || page <= 0)
        return std::nullopt;
    // The first field of statm is the whole virtual size in pages, the quantity RLIMIT_AS caps:
    // 1000 pages of 4096 bytes make 4096000.
    const auto pages = leadingNumber(*statm);
    if (!pages)
        return std::nullopt;
    const std::uint64_t size = *pages * static_cast<std::uint64_t>(page);
    return MemoryRoom{*cap > size ? *cap - size : 0, *cap};
}

} // namespace

std::optional<std::uint64_t> addressSpaceCap()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    return limit.rlim_cur;
}

bool addressSpaceHasRoomFor(std::size_t bytes)
{
    // Asks for one contiguous range without access rights and gives it back at once. mmap refuses
    // a length of 0, so 0 bytes gives false.
    void* probe = ::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (probe == MAP_FAILED)
        return false;
    ::munmap(probe, bytes);
    return true;
}

std::optional<MemoryRoom> parseMemInfo(std::string_view text)
{
    const auto total = memInfoValue(text, "MemTotal");
    const auto available = memInfoValue(text, "MemAvailable");
    if (!total || !available)
        return std::nullopt;
    return MemoryRoom{*available, *total};
}

std::optional<MemoryRoom> currentMemoryRoom()
{
    std::optional<MemoryRoom> smallest;
    if (const auto info = fileText("/proc/meminfo"))
        if (const auto system = parseMemInfo(*info))
            keepSmaller(smallest, *system);
    if (const auto group = groupRoom())
        keepSmaller(smallest, *group);
    if (const auto process = addressSpaceRoom())
        keepSmaller(smallest, *process);
    return smallest;
}

std::uint64_t lowMemoryThreshold(std::uint64_t total)
{
    // A total of 1 GiB gives about 51 MiB, raised to 64; 4 GiB gives about 205; 16 GiB gives about
    // 819, cut to 512.
    return std::clamp(total / 20, kSmallestThreshold, kLargestThreshold);
}

LowMemoryWatch::LowMemoryWatch(Probe probe) : probe_(std::move(probe)) {}

bool LowMemoryWatch::check()
{
    // Without a probe or a reading the flag stays as it was, so a failed look neither warns nor
    // re-arms the warning.
    const auto now = probe_ ? probe_() : std::nullopt;
    if (!now)
        return false;
    const std::uint64_t threshold = lowMemoryThreshold(now->total);
    // The gap up to twice the threshold stops repeated warnings when the room hovers: with 4 GiB
    // in total it warns at 200 MiB, stays silent at 300 and re-arms at 410.
    if (low_) {
        if (now->room >= 2 * threshold)
            low_ = false;
        return false;
    }
    low_ = now->room < threshold;
    return low_;
}

} // namespace platform
