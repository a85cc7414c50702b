#pragma once

// What the program hands a module when it announces it, and the added graph text: the state of
// the module's binding. Each module links its own copy of the framework, so each has its own
// state; it lives from the library's load to its unload and is only ever touched on the
// program's one user-interface thread. Everything else a module reaches goes through its
// context (module_context.h).

#include <string>

namespace records {
class HostApplication;
} // namespace records

namespace modframework {

struct ModuleState {
    // From the announce entry.
    records::HostApplication* application = nullptr;
    std::string* textBuffer = nullptr;
    int appendFlag = 0;
    int announcements = 0;
    // The text the program wants added to the next graph rebuilt, and its angle.
    std::string addedText;
    int addedTextAngle = 0;
};

// The module's one state.
ModuleState& moduleState();

} // namespace modframework
