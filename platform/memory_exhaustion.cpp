#include "platform/memory_exhaustion.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <system_error>

#include "platform/exceptions.h"
#include "platform/file_replace.h"

namespace platform {
namespace {

const char* gMessage = "There is not enough memory to complete the operation.";
int gStatus = 1;
std::terminate_handler gPrevious = nullptr;
// Kept as a string made beforehand: nothing is allocated for it when memory has run out.
std::string gFolder;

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
}

void removeOnMemoryExhaustion(const std::filesystem::path& folder)
{
    gFolder = folder.string();
}

void endForLackOfMemory()
{
    removeUnfinishedReplacements();
    if (!gFolder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(gFolder, ignored);
    }
    writeLine(gMessage);
    writeLine("\n");
    std::_Exit(gStatus);
}

} // namespace platform
