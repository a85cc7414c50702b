#pragma once

// The fields of the Casebook document: its files, the bookkeeping of the 64 analysis slots,
// the values a launch hands to the analysis it creates, the count of open analysis windows,
// the numbering of pane graphs, the page set-up and the Casebook's text. The program's
// Casebook document derives from this and adds the behaviour; modules and the other libraries
// receive the pointer and read and write these fields directly. Texts are Windows-1252.

#include <array>
#include <cstdint>
#include <string>

#include "records/export.h"

namespace platform {
class Window;
}

namespace records {

inline constexpr int kCasebookSlotCount = 64;
inline constexpr int kDefaultItemCount = 7;
// Pane graphs are filed under the callers' numbers of the graphics engine, 1 to 9999.
inline constexpr int kLastPaneGraphNumber = 9999;

class ORVAN_EXPORT COrvanDoc {
public:
    virtual ~COrvanDoc();

    // The document's modified flag; the program's document keeps it as its own.
    virtual void SetModifiedFlag(bool modified = true) { modified_ = modified; }
    virtual bool IsModified() const { return modified_; }

    // The data file the Casebook works on: full path, the name the data sheet shows, and the
    // title of the data-sheet window.
    std::string dataFilePath;
    std::string dataFileName;
    std::string dataFileTitle;
    // The Casebook file: full path, name with extension, display name.
    std::string casebookPath;
    std::string casebookFileName;
    std::string casebookTitle;
    // The Pinboard file that belongs to the Casebook.
    std::string pinboardPath;
    std::string pinboardFileName;
    std::string pinboardTitle;

    std::int32_t slotHighWater = 0;  // one past the highest slot taken since the Casebook began
    std::array<std::int32_t, kCasebookSlotCount> launchCommand{};  // menu command that started each slot
    std::array<std::int32_t, kCasebookSlotCount> slotInUse{};
    std::string casebookText;  // the text of the Casebook window
    platform::Window* browseWindow = nullptr;  // the data sheet's window
    std::int32_t launchRows = 0;                          // row count of the analysis being launched
    std::int32_t launchLengthChanged = 0;                 // a variable read for it had another length
    std::int32_t defaultTabularItems = kDefaultItemCount;  // item counts for the next analysis
    std::int32_t defaultGraphicalItems = kDefaultItemCount;
    std::int32_t launchSlot = 0;          // the slot the current launch has taken
    std::int32_t openAnalysisCount = 0;   // analysis windows open and not minimised (at most five)
    std::int32_t graphNumberCounter = 1;  // the number the next pane graph receives
    std::int32_t keptGraphBuildCount = 0;  // further graph builds that keep the stored elements
    std::int32_t keptGraphNumber = -1;    // graph whose next rebuild keeps its elements, -1 none
    std::int32_t toolbarFlag = 0;         // the analysis being launched wants its regression tools
    std::int32_t dataSheetSetting = 0;    // mirrors the data-sheet document's setting

    // The page set-up, from the profile's "Page Setup" and the "Intl" time values.
    double topMargin = 0.5;  // inches
    double bottomMargin = 0.5;
    double leftMargin = 0.1;
    double rightMargin = 0.1;
    std::string header;
    std::int32_t showDate = 0;
    std::int32_t multiplePanes = 0;
    std::int32_t horizontalSize = 100;  // percent
    std::int32_t verticalSize = 50;
    std::int32_t timeFormat = 0;
    std::array<char, 2> timeSeparator{':', '\0'};
    std::array<char, 5> morningSuffix{'A', 'M', '\0', '\0', '\0'};
    std::array<char, 5> afternoonSuffix{'P', 'M', '\0', '\0', '\0'};
    std::int32_t blackAndWhite = 0;
    std::int32_t showFile = 0;
    std::int32_t wideLines = 0;
    std::int32_t printBackground = 0;
    std::int32_t alwaysBlackAndWhite = 0;
    std::int32_t backGrid3D = 0;
    std::int32_t legendDecimals = 2;
    std::int32_t spinText = 0;
    std::int32_t spinSpeed = 3020;  // step in degrees x 1000 + steps per second
    std::int32_t holdAspect = 0;
    std::int32_t defaultProfile = 0;

    std::int32_t inClose = 0;         // set while the document is being closed
    std::int32_t closingAllowed = 0;  // set by the commands that end or replace the Casebook

private:
    bool modified_ = false;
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
