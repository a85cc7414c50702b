#pragma once

// The application object handed to the analyses and modules: it keeps the help context their
// dialogs set and answers every profile question with the default asked for.

#include <string>
#include <string_view>

#include "records/host_interfaces.h"

namespace orvan::test {

class HelpContextApplication : public records::HostApplication {
public:
    void setHelpContext(int context) override { context_ = context; }
    int helpContext() const override { return context_; }
    int getProfileInt(std::string_view, std::string_view, int value) const override { return value; }
    std::string getProfileString(std::string_view, std::string_view, std::string_view value) const override
    {
        return std::string(value);
    }
    void writeProfileInt(std::string_view, std::string_view, int) override {}
    void writeProfileString(std::string_view, std::string_view, std::string_view) override {}

private:
    int context_ = 0;
};

} // namespace orvan::test
