#pragma once

// Fills the holes of a message text read from an editable resource script. Texts are data, not
// code: they never reach printf as a format. Holes:
//   %1 .. %9      the argument of that number (a digit followed by a conversion letter, as
//                 in %5d, is a printf width instead);
//   %d %i %u %ld %s %c %f %g %e %x (with flags, width and precision)
//                 the next argument in order (counted apart from the numbered holes);
//   %%            a percent sign.
// A hole without an argument is left empty; surplus arguments are ignored; an argument of the
// wrong kind is written as best it can be (a number for %s, a text for %d).

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "records/export.h"

namespace platform {

class ORVAN_EXPORT MessageArg {
public:
    MessageArg(int value) : value_(static_cast<long long>(value)) {}
    MessageArg(long value) : value_(static_cast<long long>(value)) {}
    MessageArg(long long value) : value_(value) {}
    MessageArg(unsigned value) : value_(static_cast<long long>(value)) {}
    MessageArg(unsigned long value) : value_(static_cast<long long>(value)) {}
    MessageArg(double value) : value_(value) {}
    MessageArg(const char* value) : value_(std::string(value ? value : "")) {}
    MessageArg(std::string value) : value_(std::move(value)) {}
    MessageArg(std::string_view value) : value_(std::string(value)) {}

    const std::variant<long long, double, std::string>& value() const { return value_; }

private:
    std::variant<long long, double, std::string> value_;
};

ORVAN_EXPORT std::string formatMessage(std::string_view text, const std::vector<MessageArg>& args);

inline std::string formatMessage(std::string_view text, std::initializer_list<MessageArg> args)
{
    return formatMessage(text, std::vector<MessageArg>(args));
}

}  // namespace platform
