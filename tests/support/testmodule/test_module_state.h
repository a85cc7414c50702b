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
    int dialogResult = 1;              // what the input dialog answers
    int beginResult = 1;               // what the begin answers; 0: it stops before computing
    int beginRefusal = 0;              // a stopped begin's refusal left for its panes (0: none)
    bool lengthChanged = false;        // the input dialogs find a variable of another length
    std::string variableString = "X";  // Setup's string after the title
    // The stand-in design module: what its dialogs answer and the class of the design they write.
    int designResult = 1;
    int designClass = 0;

    // Calls seen.
    std::array<int, 15> itemCalls{};  // by item
    int beginAgainCalls = 0;
    int redoCalls = 0;
    int redoVariant = -1;
    int excludedRow = 0;
    // Redo flag and variant (or design mode) of the last Dialog, Setup and Begin calls.
    int dialogRedo = -1;
    int dialogVariant = -1;
    int setupRedo = -1;
    int setupVariant = -1;
    int beginVariant = -1;
    int designCreateMode = -1;
    int designCreateSlot = -2;
    int designReads = 0;
    int designAugments = 0;
};

using StateEntry = CallState*();

}  // namespace testmodule
