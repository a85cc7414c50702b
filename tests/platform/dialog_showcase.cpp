/*
 * Writes a small resource module to disk and runs a dialog over its template; the control ids tie
 * the script, the data exchange and the handlers together. The module has to be written and parsed
 * before a ShowcaseDialog can be made from it. On opening, the lists, the slider and the arrow
 * button are set up. The exchange moves values between members and controls in both directions,
 * while the multiple selection is left out of it and read by hand on OK.
 */
#include "tests/platform/dialog_showcase.h"

#include <fstream>

#include "platform/install_paths.h"

namespace orvan::test {
namespace {

// An id changed here must change in the code below and in the tests too. WS_GROUP on the Mean
// marker box ends the second radio group, which leaves 178 and 179 alone in it. Box 115 is a plain
// BS_CHECKBOX and does not toggle by itself, while 109 does.
constexpr const char* kScript = R"(STRINGTABLE
BEGIN
    961   "Please enter a number."
    962   "Please enter a number between %1 and %2."
    963   "Please enter an integer."
    964   "Please enter an integer between %1 and %2."
    965   "Please enter no more than %1 characters."
    1003  "Help not available for this dialog box."
    57344 "ORNILUX Plus"
END

RARROWU BITMAP "rarrowu.bmp"
RARROWX BITMAP "rarrowx.bmp"
RARROWD BITMAP "rarrowd.bmp"
RARROWF BITMAP "rarrowf.bmp"

500 DIALOGEX 0, 0, 290, 214, 4242
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Every Control"
FONT 8, "MS Sans Serif"
BEGIN
    LTEXT           "&Columns:", -1, 7, 7, 60, 8
    LISTBOX         114, 7, 17, 70, 60, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP
    CONTROL         "Sort", 115, "Button", BS_CHECKBOX | WS_TABSTOP, 7, 80, 60, 10
    CONTROL         "RARROW", 119, "Button", BS_OWNERDRAW | WS_TABSTOP, 84, 15, 20, 20
    LTEXT           "&Name:", 306, 110, 7, 60, 8
    EDITTEXT        141, 110, 17, 100, 12, ES_AUTOHSCROLL
    LTEXT           "&Level:", 307, 110, 33, 50, 8
    EDITTEXT        142, 110, 43, 50, 12, ES_AUTOHSCROLL
    LTEXT           "C&ount:", -1, 165, 33, 45, 8
    EDITTEXT        143, 165, 43, 45, 12, ES_AUTOHSCROLL
    LTEXT           "No&tes:", -1, 110, 59, 60, 8
    EDITTEXT        144, 110, 69, 100, 30, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL
    GROUPBOX        "Direction", -1, 7, 94, 95, 40
    AUTORADIOBUTTON "&Vertical", 176, 14, 106, 80, 10, WS_GROUP | WS_TABSTOP
    AUTORADIOBUTTON "&Horizontal", 177, 14, 119, 80, 10
    GROUPBOX        "Limits", -1, 110, 104, 100, 38
    AUTORADIOBUTTON "T&wo-sided", 178, 117, 115, 85, 10, WS_GROUP | WS_TABSTOP
    AUTORADIOBUTTON "Lowe&r", 179, 117, 127, 85, 10
    AUTOCHECKBOX    "&Mean marker", 109, 7, 140, 95, 10, WS_GROUP
    LTEXT           "&Kind:", -1, 7, 155, 60, 8
    COMBOBOX        150, 7, 165, 95, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP
    LTEXT           "&Items:", -1, 110, 148, 60, 8
    LISTBOX         151, 110, 158, 100, 44, LBS_MULTIPLESEL | WS_VSCROLL | WS_TABSTOP
    LTEXT           "&Spin speed:", -1, 7, 183, 60, 8
    CONTROL         "", 160, "msctls_trackbar32", TBS_AUTOTICKS | WS_TABSTOP, 7, 193, 95, 16
    DEFPUSHBUTTON   "OK", IDOK, 225, 7, 58, 14
    PUSHBUTTON      "Cancel", IDCANCEL, 225, 25, 58, 14
    PUSHBUTTON      "&Delete", 298, 225, 43, 58, 14
    PUSHBUTTON      "T&ransform...", 118, 225, 61, 58, 14
    PUSHBUTTON      "&Help", 57670, 225, 79, 58, 14
    LTEXT           "", 308, 225, 100, 58, 8
END
)";

}  // namespace

std::filesystem::path writeShowcaseModule(const std::filesystem::path& root)
{
    const auto folder = root / "DLGTEST";
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before a caller parses it.
    std::ofstream(folder / "main.rc", std::ios::binary) << kScript;
    // Overwriting lets the same folder be written twice; copy_file would otherwise fail on a
    // picture that is already there.
    for (const char* name : {"rarrowu.bmp", "rarrowx.bmp", "rarrowd.bmp", "rarrowf.bmp"})
        std::filesystem::copy_file(platform::resourceDirectory() / "common" / name, folder / name,
                                   std::filesystem::copy_options::overwrite_existing);
    return folder;
}

void ShowcaseDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.text(141, name);
    // A validate call names no control: it speaks for the field exchanged just before it, so the
    // two must stay together.
    dx.validateMaxChars(name, 20);
    dx.number(142, level);
    dx.validateRange(level, 0.5, 100.0);
    dx.integer(143, count);
    dx.validateRange(count, 1, 10);
    dx.text(144, notes);
    dx.check(115, sort);
    dx.radio(176, direction);
    dx.radio(178, limits);
    dx.check(109, meanMarker);
    dx.comboIndex(150, kind);
    // The index counts in sorted order: "gamma", added third, comes back as 3.
    dx.listIndex(114, column);
    dx.slider(160, speed);
}

bool ShowcaseDialog::onInitDialog()
{
    setHelpContext(kShowcaseHelpContext);
    for (const char* column : {"beta", "Alpha", "gamma", "Delta"})
        getDlgItem(114)->addString(column);
    for (const char* kindName : {"Normal", "Lognormal", "Weibull"})
        getDlgItem(150)->addString(kindName);
    for (const char* item : {"Mean", "Median", "Mode", "Range"})
        getDlgItem(151)->addString(item);
    getDlgItem(160)->setRange(0, 40);
    getDlgItem(119)->loadBitmaps("RARROWD", "RARROWF");
    // Comes last, when the entries and the range that kind, column and speed refer to are in
    // place.
    return Dialog::onInitDialog();
}

void ShowcaseDialog::onOK()
{
    // Read while the controls exist; they are gone once the dialog has closed.
    items = getDlgItem(151)->selectedIndexes();
    Dialog::onOK();
}

void ShowcaseDialog::onCommand(int id, platform::Notification code)
{
    if (code != platform::Notification::Clicked)
        return;
    if (id == 115) {  // the Sort box is not automatic
        getDlgItem(115)->setCheck(getDlgItem(115)->check() ? 0 : 1);
    } else if (id == 119) {
        auto* list = getDlgItem(114);
        getDlgItem(141)->setText(list->itemText(list->curSel()));
    }
}

}  // namespace orvan::test
