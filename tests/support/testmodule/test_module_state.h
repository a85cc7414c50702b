#pragma once

// What the test module's analysis does when the program calls it, and what it saw: tests reach
// the module's one instance through its entry TestModuleState.

#include <array>
#include <string>

namespace testmodule {

struct CallState {
    // Behaviour.
    int failItem = 0;             // the item entry throws the guarded arithmetic's error for this item
    bool failBeginAgain = false;  // the begin-again entry throws
    int optsResult = 0;           // what the options entry reports; nonzero marks its item dirty
    int optsIndex = 0;            // where the options entry says its text goes
    std::string optsText;
    int redoResult = 1;

    // Calls seen.
    std::array<int, 15> itemCalls{};  // by item
    int beginAgainCalls = 0;
    int redoCalls = 0;
    int redoVariant = -1;
    int excludedRow = 0;
};

using StateEntry = CallState*();

}  // namespace testmodule
