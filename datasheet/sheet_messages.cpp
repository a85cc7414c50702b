/*
 * Builds the sheet's messages and date texts and puts them on the screen. Warnings, whether given
 * by id, by format or as text, meet in warn, which either keeps the text in the sheet or passes it
 * to show; information and questions go straight to show, so quiet mode does not hold them back.
 * SheetReportException maps an exception to one of these warnings. The wait cursor count and the
 * quiet flag live in the shared DataSheet, while the loading notice is tracked by a static
 * pointer.
 */
#include "datasheet/sheet_messages.h"

#include "platform/modeless_box.h"

#include <ctime>
#include <new>

#include "datasheet/data_sheet.h"
#include "platform/clock.h"
#include "platform/exceptions.h"
#include "platform/message_box.h"
#include "platform/message_format.h"
#include "platform/resource_module.h"
#include "platform/settings.h"
#include "platform/cursor.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace gridell {

namespace ids = resource_ids::adelmo;
namespace {

constexpr unsigned kWarning = platform::kMbOk | platform::kMbIconExclamation | platform::kMbTaskModal;
constexpr unsigned kInformation = platform::kMbOk | platform::kMbIconInformation | platform::kMbTaskModal;
constexpr unsigned kQuestion = platform::kMbIconQuestion | platform::kMbTaskModal;

int show(std::string_view text, unsigned style, int id)
{
    return platform::showMessageBox(std::string(text), sheetString(ids::kCaption), style, id);
}

void warn(std::string_view text, int id)
{
    DataSheet& sheet = dataSheet();
    // Quiet mode keeps one text: a second warning replaces the first, so a caller that needs it
    // must read lastMessageText before the next one.
    if (sheet.quietMessages) {
        sheet.lastMessageText = std::string(text);
        return;
    }
    show(text, kWarning, id);
}

constexpr int kLoadingNotice = 1020;

std::tm localNow()
{
    const std::time_t now = platform::clockSeconds();
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::string twoDigits(int value)
{
    return platform::formatMessage("%02d", {value});
}

} // namespace

std::string sheetString(int id)
{
    // A missing module gives an empty text instead of an exception, so a message or its caption
    // may be blank but the report itself still goes ahead.
    try {
        return platform::loadResourceModule("ADELMO").loadString(id);
    } catch (const platform::ResourceError&) {
        return {};
    }
}

void WarnById(int id)
{
    warn(sheetString(id), id);
}

void WarnFormatted(int id, const std::vector<platform::MessageArg>& args)
{
    warn(platform::formatMessage(sheetString(id), args), id);
}

void WarnText(std::string_view text)
{
    warn(text, 0);
}

void WarnByIdOwned(int id, platform::Window* owner)
{
    (void)owner; // every box is task-modal; the owner only mattered for the focus afterwards
    WarnById(id);
}

void WarnTextOwned(std::string_view text, platform::Window* owner)
{
    (void)owner;
    WarnText(text);
}

void WarnFormattedById(int id, std::string_view argument)
{
    warn(platform::formatMessage(sheetString(id), {argument}), id);
}

void InformById(int id)
{
    show(sheetString(id), kInformation, id);
}

void InformText(std::string_view text)
{
    show(text, kInformation, 0);
}

int SheetAskYesNo(int id)
{
    return show(sheetString(id), kQuestion | platform::kMbYesNo, id);
}

int SheetAskYesNoCancel(int id)
{
    return show(sheetString(id), kQuestion | platform::kMbYesNoCancel, id);
}

void ShowWaitCursor(int on)
{
    DataSheet& sheet = dataSheet();
    if (on) {
        // The count goes up with each override cursor set here, and each zero call takes back one;
        // the cursor set before the first call returns after the last matching one.
        ++sheet.waitCursorCount;
        platform::showOverrideCursor(platform::CursorShape::Wait);
    } else if (sheet.waitCursorCount > 0) { // never take away a cursor the sheet did not set
        --sheet.waitCursorCount;
        platform::restoreOverrideCursor();
    }
}

std::string makeSaveStamp(const std::tm& time)
{
    // tm_mon counts from 0 and tm_year from 1900, so 5 March 2024, 14:07 (month 2, year 124) gives
    // "03/05/24 14:07 ". Fixed widths keep the stamp at 15 characters.
    return platform::formatMessage("%02d/%02d/%02d %02d:%02d ",
                                   {time.tm_mon + 1, time.tm_mday, time.tm_year % 100, time.tm_hour, time.tm_min});
}

void MakeSaveStamp(std::string& destination)
{
    destination = makeSaveStamp(localNow());
}

std::string makeDateTimeText(const std::tm& time, const SheetLocale& locale)
{
    std::string text;
    const DateOrder& order = locale.dateOrder;
    for (std::size_t i = 0; i < order.letters.size(); ++i) {
        if (i > 0)
            text += order.separator;
        switch (order.letters[i]) {
        case 'D':
            text += twoDigits(time.tm_mday);
            break;
        case 'd':
            text += std::to_string(time.tm_mday);
            break;
        case 'M':
            text += twoDigits(time.tm_mon + 1);
            break;
        case 'm':
            text += std::to_string(time.tm_mon + 1);
            break;
        // Both y and Y end here, so a printed page shows the full year even where the short-date
        // format has two digits.
        default:
            text += std::to_string(time.tm_year + 1900);
            break;
        }
    }
    const platform::Settings& intl = platform::winIni();
    const std::string_view section = platform::intl_keys::kSection;
    // Hours 0 and 12 both show as 12, and 13 shows as 1; the suffix is chosen from the 24-hour
    // value, which tells them apart.
    const int hour = time.tm_hour % 12 == 0 ? 12 : time.tm_hour % 12;
    const std::string suffix =
        time.tm_hour < 12 ? intl.getString(section, "s1159", "AM") : intl.getString(section, "s2359", "PM");
    // This blank and the one that opens the format put two blanks between date and time, as in
    // "3/5/2024  2:07 PM ". The time separator is read again here as a whole string, whereas the
    // locale keeps one character of it.
    text += ' ';
    text +=
        platform::formatMessage(" %d%s%02d %s ", {hour, intl.getString(section, "sTime", ":"), time.tm_min, suffix});
    return text;
}

void MakeDateTimeText(std::string& destination)
{
    destination = makeDateTimeText(localNow(), dataSheet().columns.locale());
}

void SheetReportException(std::exception_ptr error)
{
    // std::rethrow_exception must not be given a null pointer.
    if (!error)
        return;
    try {
        // Rethrowing lets the handlers sort the error by type. The first match wins, so the
        // particular types must stay ahead of std::exception, which would also catch
        // std::bad_alloc.
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        WarnById(ids::kOutOfMemory);
    } catch (const platform::MemoryError&) {
        WarnById(ids::kOutOfMemory);
    } catch (const platform::FileError& fileError) {
        // Cause 3 gives message 1238 + 3 = 1241. The limit of 14 matters because 1238 + 15 is
        // 1253, the resource error's message; a file error with another cause shows nothing.
        if (fileError.cause() >= 1 && fileError.cause() <= 14)
            WarnById(ids::kOutOfMemory + fileError.cause());
    } catch (const platform::ResourceError&) {
        WarnById(ids::kResourceError);
    } catch (const std::exception&) {
        WarnById(ids::kOtherError);
    } catch (...) {
    }
}

namespace {

// The one pointer behind LoadingNotice::shown. It does not own the window, so it must be cleared
// before the box goes.
QWidget*& shownNotice()
{
    static QWidget* notice = nullptr;
    return notice;
}

} // namespace

LoadingNotice::LoadingNotice()
{
    // Leaving here keeps box_ empty, which tells the destructor that this object showed nothing.
    if (!platform::ModelessBox::canShow())
        return;
    try {
        platform::ModelessBox::Options options;
        options.topmost = true;
        options.activate = false;
        box_ = std::make_unique<platform::ModelessBox>(platform::loadResourceModule("ADELMO"), kLoadingNotice, options);
        shownNotice() = box_->window();
        // Shown before the reading keeps the program busy.
        platform::ModelessBox::pumpEvents();
    } catch (const platform::ResourceError&) {
        // Without its template the file loads without a notice.
    }
}

LoadingNotice::~LoadingNotice()
{
    // The body runs before box_ is destroyed, so the pointer is null by the time the box goes. An
    // object without a box leaves the pointer alone.
    if (box_)
        shownNotice() = nullptr;
}

QWidget* LoadingNotice::shown()
{
    return shownNotice();
}

int RowsToUse()
{
    const DataSheet& sheet = dataSheet();
    // The 1 keeps the result usable as a size for an empty sheet with nothing selected.
    return std::max({sheet.columns.rowCount(), sheet.selectedRows, 1});
}

} // namespace gridell
