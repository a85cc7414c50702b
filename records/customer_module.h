#pragma once

// The procedure records that the program hands the customer module at start-up. The layout is
// the module's binary interface: ten records of 1004 bytes, little-endian 32-bit integers,
// NUL-terminated texts.

#include <cstddef>
#include <cstdint>
#include <string>

#include "records/module_analyses_layout.h"

namespace records {

inline constexpr int kCustomProcedureCount = 10;
using module_analyses::kFirstCustomCode;
using module_analyses::kFirstCustomCommand;

struct CustomProcRecord {
    char name[84];              // menu item text; window title of a restored analysis
    std::int32_t columnStrings; // Setup strings for the column table
    std::int32_t variableStrings;
    std::int32_t selectionString;  // nonzero: one more Setup string for the selection entry
    char reserved[8];
    std::int32_t textItems;     // default number of text items
    std::int32_t graphItems;
    std::int32_t titleStyle;    // title style of a restored analysis, 0 to 5
    // Entry names: Dialog, Begin, BeginAgain, Item, Opts, Setup, Vsave, second options entry.
    char entryNames[8][41];
    char textItemNames[7][40];
    char graphItemNames[7][40];
};

static_assert(sizeof(CustomProcRecord) == 1004);
static_assert(offsetof(CustomProcRecord, textItems) == 104);
static_assert(offsetof(CustomProcRecord, entryNames) == 116);
static_assert(offsetof(CustomProcRecord, textItemNames) == 444);
static_assert(offsetof(CustomProcRecord, graphItemNames) == 724);

enum class CustomEntry { Dialog, Begin, BeginAgain, Item, Opts, Setup, Vsave, Opts2 };

using CustomSetStructuresEntry = int(std::string& menuCaption, CustomProcRecord* records[kCustomProcedureCount]);

}  // namespace records
