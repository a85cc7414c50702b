#pragma once

// The exception types that cross library boundaries. Their key functions are defined out of
// line in the platform library, so one type_info serves every library and plug-in and a throw
// in a module is caught by the program's handlers.

#include <exception>
#include <functional>
#include <string>

#include "records/export.h"

namespace platform {

// Message ids of the program's exception report.
inline constexpr int kMemoryMessage = 1073;     // out of memory
inline constexpr int kResourceMessage = 1088;   // "Resource cannot be loaded."
inline constexpr int kOtherErrorMessage = 1089; // "Invalid mathematical operation requested."

class ORVAN_EXPORT OrvanError : public std::exception {
public:
    ~OrvanError() override;
    // The id of the message that reports this exception to the user.
    virtual int messageId() const = 0;
};

class ORVAN_EXPORT MemoryError : public OrvanError {
public:
    ~MemoryError() override;
    int messageId() const override;
    const char* what() const noexcept override;
};

// A file operation failed; cause 1 to 14 selects message 1073 + cause.
class ORVAN_EXPORT FileError : public OrvanError {
public:
    explicit FileError(int cause, std::string fileName = {});
    ~FileError() override;
    int messageId() const override;
    const char* what() const noexcept override;
    int cause() const { return cause_; }
    const std::string& fileName() const { return fileName_; }

private:
    int cause_;
    std::string fileName_;
    std::string what_;
};

class ORVAN_EXPORT ResourceError : public OrvanError {
public:
    explicit ResourceError(std::string detail = {});
    ~ResourceError() override;
    int messageId() const override;
    const char* what() const noexcept override;

private:
    std::string detail_;
};

// Raised by the guarded arithmetic on a bad argument.
class ORVAN_EXPORT UserError : public OrvanError {
public:
    explicit UserError(std::string detail = {});
    ~UserError() override;
    int messageId() const override;
    const char* what() const noexcept override;

private:
    std::string detail_;
};

// The message id for any caught exception: std::bad_alloc counts as out of memory, any other
// std::exception (or anything else) as message 1089.
ORVAN_EXPORT int messageIdFor(std::exception_ptr error);

// Where a user's action enters the program's code (a menu, toolbar or pop-up command, a dialog's
// button or field, a pane's options, Save Results): whatever the action throws is handed to the
// reporter and the program goes on, as after a pane that could not be built, rather than ending
// with the user's unsaved work. False when the action threw. Without a reporter the message id
// goes to the error stream.
using ErrorReporter = std::function<void(std::exception_ptr)>;
ORVAN_EXPORT void setUserActionReporter(ErrorReporter reporter);
ORVAN_EXPORT bool runUserAction(const std::function<void()>& action);

}  // namespace platform
