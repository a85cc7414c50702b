#pragma once

// How a process ends when memory runs out where no step of the program catches it (inside the
// toolkit, in a thread of the program's, at start-up): with its message on the error stream and
// an exit status, not an abort. The files a save was still writing are removed first, so that
// nothing on disk changes, and so is a folder the process made for itself. A library that did
// not report its failed allocation and crashed on it (a null pointer used, its own abort) ends
// the same way when the address space is found full at the crash.

#include <exception>
#include <filesystem>

#include "records/export.h"

namespace platform {

// The message is the line written to the error stream; the status is the exit status. Installs
// the terminate handler and, outside the sanitizer build, the handlers of the crash signals.
ORVAN_EXPORT void endOnMemoryExhaustion(const char* message, int status);

// True for an exception that says memory ran out (std::bad_alloc, MemoryError, a thread that
// could not be made for want of memory).
ORVAN_EXPORT bool isMemoryExhaustion(std::exception_ptr error);

// Writes the message, removes the unfinished files and the folder and ends the process with
// the status given to endOnMemoryExhaustion (1 when none was).
[[noreturn]] ORVAN_EXPORT void endForLackOfMemory();

// A folder removed, with what it holds, when the process ends for lack of memory: one the process
// made for itself (the temporary settings of a run, the folder it writes graphs into); up to four.
ORVAN_EXPORT void removeOnMemoryExhaustion(const std::filesystem::path& folder);

} // namespace platform
