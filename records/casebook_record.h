#pragma once

// What the analyses and modules use of the Casebook document: the bookkeeping of the 64
// analysis slots, the values a launch hands to the analysis it creates, the count of open
// analysis windows and the numbering of pane graphs. The program's Casebook document derives
// from this and adds its files, page set-up and text; modules receive the pointer and read and
// write these fields directly.

#include <array>
#include <cstdint>

#include "records/export.h"

namespace records {

inline constexpr int kCasebookSlotCount = 64;
inline constexpr int kDefaultItemCount = 7;
// Pane graphs are filed under the callers' numbers of the graphics engine, 1 to 9999.
inline constexpr int kLastPaneGraphNumber = 9999;

class ORVAN_EXPORT COrvanDoc {
public:
    virtual ~COrvanDoc();

    std::int32_t slotHighWater = 0;  // one past the highest slot taken since the Casebook began
    std::array<std::int32_t, kCasebookSlotCount> launchCommand{};  // menu command that started each slot
    std::array<std::int32_t, kCasebookSlotCount> slotInUse{};
    std::int32_t launchRows = 0;                          // row count of the analysis being launched
    std::int32_t launchLengthChanged = 0;                 // a variable read for it had another length
    std::int32_t defaultTabularItems = kDefaultItemCount;  // item counts for the next analysis
    std::int32_t defaultGraphicalItems = kDefaultItemCount;
    std::int32_t launchSlot = 0;          // the slot the current launch has taken
    std::int32_t openAnalysisCount = 0;   // analysis windows open and not minimised (at most five)
    std::int32_t graphNumberCounter = 1;  // the number the next pane graph receives
    std::int32_t keptGraphBuildCount = 0;  // further graph builds that keep the stored elements
    std::int32_t keptGraphNumber = -1;    // graph whose next rebuild keeps its elements, -1 none
    // The page set-up's side margins in inches ("Page Setup" LeftMargin and RightMargin).
    double leftMargin = 0.1;
    double rightMargin = 0.1;
};

inline COrvanDoc::~COrvanDoc() = default;

// Takes the next pane graph number from the counter. Numbers wrap from 9999 back to 1, so that
// a long session never reaches the engine's own numbers, and a number for which inUse(number)
// is true is skipped. 0 when every number is in use.
template <class InUse> int takePaneGraphNumber(COrvanDoc& casebook, InUse&& inUse)
{
    int number = casebook.graphNumberCounter;
    for (int tried = 0; tried < kLastPaneGraphNumber; ++tried) {
        if (number < 1 || number > kLastPaneGraphNumber)
            number = 1;
        const int candidate = number++;
        if (!inUse(candidate)) {
            casebook.graphNumberCounter = number > kLastPaneGraphNumber ? 1 : number;
            return candidate;
        }
    }
    return 0;
}

}  // namespace records
