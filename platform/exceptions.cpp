#include "platform/exceptions.h"

#include <new>

namespace platform {

OrvanError::~OrvanError() = default;

MemoryError::~MemoryError() = default;
int MemoryError::messageId() const { return kMemoryMessage; }
const char* MemoryError::what() const noexcept { return "out of memory"; }

FileError::FileError(int cause, std::string fileName)
    : cause_(cause), fileName_(std::move(fileName)),
      what_("file error " + std::to_string(cause) + (fileName_.empty() ? "" : ": " + fileName_)) {}
FileError::~FileError() = default;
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

}  // namespace platform
