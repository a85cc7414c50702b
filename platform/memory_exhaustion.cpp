#include "platform/memory_exhaustion.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <system_error>
#include <utility>

#include "platform/exceptions.h"
#include "platform/file_replace.h"
#include "platform/memory_watch.h"

namespace platform {
namespace {

const char* gMessage = "There is not enough memory to complete the operation.";
int gStatus = 1;
std::terminate_handler gPrevious = nullptr;
// Kept as strings made beforehand: nothing is allocated for them when memory has run out.
std::array<std::string, 4> gFolders;
// Freed first when the process ends for lack of memory, so that removing the folder finds room.
void* gReserve = nullptr;
constexpr std::size_t kReserve = 2 << 20;
std::atomic<bool> gEnding{false};

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer reports crashes itself.
void catchCrashesShortOfMemory() {}
#else
// The crash of a library short of memory ends the process as lack of memory does; any other
// crash goes on as the signal's default (the handler was reset on entry). With no room for a few
// MB more, the crash comes from memory that the library could not get and did not report (a
// null it went on with, its own abort).
void onFatalSignal(int /*signal*/)
{
    constexpr std::size_t kProbe = 8 << 20;
    if (!addressSpaceHasRoomFor(kProbe))
        endForLackOfMemory();
}

void catchCrashesShortOfMemory()
{
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGSEGV, SIGBUS, SIGABRT})
        ::sigaction(signal, &action, nullptr);
}
#endif

void writeLine(const char* text)
{
    const std::size_t length = std::strlen(text);
    for (std::size_t done = 0; done < length;) {
        const ssize_t written = ::write(STDERR_FILENO, text + done, length - done);
        if (written <= 0)
            return;
        done += static_cast<std::size_t>(written);
    }
}

[[noreturn]] void onTerminate()
{
    if (isMemoryExhaustion(std::current_exception()))
        endForLackOfMemory();
    if (gPrevious)
        gPrevious();
    std::abort();
}

} // namespace

bool isMemoryExhaustion(std::exception_ptr error)
{
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (const MemoryError&) {
        return true;
    } catch (const std::system_error& error) {
        // A thread whose stack cannot be mapped.
        return error.code() == std::errc::not_enough_memory ||
               error.code() == std::errc::resource_unavailable_try_again;
    } catch (...) {
        return false;
    }
}

void endOnMemoryExhaustion(const char* message, int status)
{
    gMessage = message;
    gStatus = status;
    std::terminate_handler previous = std::set_terminate(onTerminate);
    if (previous != onTerminate)
        gPrevious = previous;
    if (!gReserve)
        gReserve = std::malloc(kReserve);
    catchCrashesShortOfMemory();
}

void removeOnMemoryExhaustion(const std::filesystem::path& folder)
{
    for (std::string& kept : gFolders)
        if (kept.empty()) {
            kept = folder.string();
            return;
        }
}

void endForLackOfMemory()
{
    // A second way here (memory running out while the folder is removed) only ends the process.
    const bool again = gEnding.exchange(true);
    std::free(std::exchange(gReserve, nullptr));
    removeUnfinishedReplacements();
    for (const std::string& folder : gFolders)
        if (!again && !folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    writeLine(gMessage);
    writeLine("\n");
    std::_Exit(gStatus);
}

} // namespace platform
