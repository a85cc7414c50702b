/*
 * Defines the error types and turns a caught exception into the message id that reports it. Each
 * type answers with its own id, and messageIdFor rethrows a stored exception to find out which
 * type it holds. runUserAction is the barrier around a command: it catches what the action throws
 * and passes it to the one reporter shared by the process, or prints the id when none is set.
 */
#include "platform/exceptions.h"

#include <cstdio>
#include <new>
#include <utility>

namespace platform {

OrvanError::~OrvanError() = default;

MemoryError::~MemoryError() = default;
int MemoryError::messageId() const { return kMemoryMessage; }
const char* MemoryError::what() const noexcept { return "out of memory"; }

// The text is built here because what() is noexcept and returns a pointer that must outlive the
// call. It reads the member fileName_, as the parameter has been moved from by then; this relies
// on what_ being declared after fileName_. Cause 2 with "a.txt" gives "file error 2: a.txt".
FileError::FileError(int cause, std::string fileName)
    : cause_(cause), fileName_(std::move(fileName)),
      what_("file error " + std::to_string(cause) + (fileName_.empty() ? "" : ": " + fileName_)) {}
FileError::~FileError() = default;
// Cause 2 gives 1073 + 2 = 1075. The upper bound matters: 15 would give 1088, which is the
// resource message.
int FileError::messageId() const
{
    // Causes outside 1 to 14 have no message of their own.
    return cause_ >= 1 && cause_ <= 14 ? kMemoryMessage + cause_ : kOtherErrorMessage;
}
const char* FileError::what() const noexcept { return what_.c_str(); }

ResourceError::ResourceError(std::string detail) : detail_(std::move(detail)) {}
ResourceError::~ResourceError() = default;
int ResourceError::messageId() const { return kResourceMessage; }
const char* ResourceError::what() const noexcept { return detail_.empty() ? "resource cannot be loaded" : detail_.c_str(); }

UserError::UserError(std::string detail) : detail_(std::move(detail)) {}
UserError::~UserError() = default;
int UserError::messageId() const { return kOtherErrorMessage; }
const char* UserError::what() const noexcept { return detail_.empty() ? "invalid mathematical operation" : detail_.c_str(); }

int messageIdFor(std::exception_ptr error)
{
    // Rethrowing a null exception_ptr is undefined, so it is answered first.
    if (!error)
        return kOtherErrorMessage;
    try {
        std::rethrow_exception(error);
    } catch (const OrvanError& e) {
        return e.messageId();
    } catch (const std::bad_alloc&) {
        return kMemoryMessage;
    } catch (...) {
        return kOtherErrorMessage;
    }
}

namespace {

ErrorReporter& userActionReporter()
{
    static ErrorReporter reporter;
    return reporter;
}

}  // namespace

void setUserActionReporter(ErrorReporter reporter)
{
    userActionReporter() = std::move(reporter);
}

bool runUserAction(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (...) {
        // Captured before the inner try, so that the reporter gets the action's exception.
        const std::exception_ptr error = std::current_exception();
        try {
            if (const ErrorReporter& report = userActionReporter())
                report(error);
            else
                std::fprintf(stderr, "message %d\n", messageIdFor(error));
        } catch (...) {
            // The report itself failed (memory, most likely): the action is over all the same.
        }
        return false;
    }
}

}  // namespace platform
