#pragma once

// The data sheet's message boxes (task-modal, captioned with its string 1306, texts from its
// resource module ADELMO), the quiet mode in which warnings are kept as text instead of shown,
// the wait cursor, the date and time texts of saved files and printed pages, and the messages
// for exceptions.

#include <ctime>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "datasheet/sheet_locale.h"
#include "platform/message_format.h"
#include "records/export.h"

namespace platform {
class Window;
}

class QWidget;

namespace platform {
class ModelessBox;
} // namespace platform

namespace gridell {

// A string of ADELMO; empty when the module or the string is missing.
ORVAN_EXPORT std::string sheetString(int id);

ORVAN_EXPORT void WarnById(int id);
// A string of ADELMO with its holes filled.
ORVAN_EXPORT void WarnFormatted(int id, const std::vector<platform::MessageArg>& args);
ORVAN_EXPORT void WarnText(std::string_view text);
ORVAN_EXPORT void WarnByIdOwned(int id, platform::Window* owner);
ORVAN_EXPORT void WarnTextOwned(std::string_view text, platform::Window* owner);
// String id with its one hole filled.
ORVAN_EXPORT void WarnFormattedById(int id, std::string_view argument);
ORVAN_EXPORT void InformById(int id);
ORVAN_EXPORT void InformText(std::string_view text);
// The button pressed: 6 Yes, 7 No (and 2 Cancel).
ORVAN_EXPORT int SheetAskYesNo(int id);
ORVAN_EXPORT int SheetAskYesNoCancel(int id);

// Nonzero shows the wait cursor, zero restores the cursor; calls nest.
ORVAN_EXPORT void ShowWaitCursor(int on);

// The 15-character save stamp of data files, "MM/DD/YY hh:mm ", of the local time.
ORVAN_EXPORT void MakeSaveStamp(std::string& destination);
ORVAN_EXPORT std::string makeSaveStamp(const std::tm& time);
// The date and time of printed pages, in the locale's date order and 12-hour clock.
ORVAN_EXPORT void MakeDateTimeText(std::string& destination);
ORVAN_EXPORT std::string makeDateTimeText(const std::tm& time, const SheetLocale& locale);

// Warns about an exception: 1238 out of memory, 1238 + cause for file errors 1 to 14, 1253
// for a resource error, 1254 for any other error; nothing for anything else.
ORVAN_EXPORT void SheetReportException(std::exception_ptr error);

// Runs an operation that returns 1 or 0; an exception is reported as above and gives 0.
template <typename Operation> int runReportingExceptions(Operation&& operation)
{
    try {
        return operation();
    } catch (...) {
        SheetReportException(std::current_exception());
        return 0;
    }
}

// The notice (template 1020) shown on top of every window while a data file's values are read
// into the sheet; it goes with the object. Nothing is shown without windows.
class ORVAN_EXPORT LoadingNotice {
public:
    LoadingNotice();
    ~LoadingNotice();
    LoadingNotice(const LoadingNotice&) = delete;
    LoadingNotice& operator=(const LoadingNotice&) = delete;
    // The notice while it is up, else null.
    static QWidget* shown();

private:
    std::unique_ptr<platform::ModelessBox> box_;
};

// The larger of the row count and the number of selected rows, at least 1.
ORVAN_EXPORT int RowsToUse();

} // namespace gridell
