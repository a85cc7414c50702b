/*
 * Carries the page settings from a Casebook through the dialog and back out to the Casebook, the
 * stored settings and the graphics engine. RunPageSetup fills the dialog's fields before it is
 * shown, and doDataExchange ties those fields to the controls and their ranges. Only a confirmed
 * dialog is copied back. WritePageSetup and the graphics call read the Casebook, not the dialog,
 * so the copy has to come before both.
 */
#include "shell/page_setup.h"

#include <string_view>

#include "analysis/dialogs/program_dialog_support.h"
#include "graphics/lumira.h"
#include "platform/plain_numbers.h"
#include "platform/settings.h"
#include "records/casebook_record.h"

namespace orvan {
namespace {

constexpr int kTemplate = 396;
constexpr int kHelpContext = 6570;
constexpr std::string_view kPageSetup = "Page Setup";

} // namespace

CPageSetupOptionsDialog::CPageSetupOptionsDialog() : platform::Dialog(programDialogResources(), kTemplate) {}

bool CPageSetupOptionsDialog::onInitDialog()
{
    // The context goes both to the application and to the dialog itself, before the base class
    // sets the dialog up.
    SetApplicationHelpContext(kHelpContext);
    setHelpContext(kHelpContext);
    return platform::Dialog::onInitDialog();
}

void CPageSetupOptionsDialog::onOK()
{
    SetApplicationHelpContext(0);
    platform::Dialog::onOK();
}

// Each value is exchanged before its range is checked. Printed sizes run from 10 to 100 and
// margins from 0.0 to 10.0, so a size of 5 lies outside and a margin of 0.5 inside.
void CPageSetupOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.text(145, m_strHeader);
    dx.check(107, m_bShowDate);
    dx.radio(176, m_nMultiplePanes);
    dx.integer(146, m_nHorizontal);
    dx.validateRange(m_nHorizontal, 10, 100);
    dx.integer(147, m_nVertical);
    dx.validateRange(m_nVertical, 10, 100);
    dx.number(141, m_dTop);
    dx.validateRange(m_dTop, 0.0, 10.0);
    dx.number(142, m_dBottom);
    dx.validateRange(m_dBottom, 0.0, 10.0);
    dx.number(143, m_dLeft);
    dx.validateRange(m_dLeft, 0.0, 10.0);
    dx.number(144, m_dRight);
    dx.validateRange(m_dRight, 0.0, 10.0);
    dx.check(108, m_bBlackAndWhite);
    dx.check(109, m_bShowFile);
    dx.check(110, m_bPrintBack);
    dx.check(111, m_bWideLines);
}

// Flags and sizes are stored as whole numbers but margins as text, since 0.5 would lose its
// fraction as an integer.
void WritePageSetup(const records::COrvanDoc& c)
{
    platform::Settings& settings = platform::profile();
    settings.writeString(kPageSetup, "Header", c.header);
    settings.writeInt(kPageSetup, "Showdate", c.showDate);
    settings.writeInt(kPageSetup, "Multiplepanes", c.multiplePanes);
    settings.writeInt(kPageSetup, "Horizontal", c.horizontalSize);
    settings.writeInt(kPageSetup, "Vertical", c.verticalSize);
    settings.writeInt(kPageSetup, "Blackandwhite", c.blackAndWhite);
    settings.writeString(kPageSetup, "TopMargin", platform::formatShortest(c.topMargin));
    settings.writeString(kPageSetup, "BottomMargin", platform::formatShortest(c.bottomMargin));
    settings.writeString(kPageSetup, "LeftMargin", platform::formatShortest(c.leftMargin));
    settings.writeString(kPageSetup, "RightMargin", platform::formatShortest(c.rightMargin));
    settings.writeInt(kPageSetup, "Showfile", c.showFile);
    settings.writeInt(kPageSetup, "Widelines", c.wideLines);
    settings.writeInt(kPageSetup, "Printback", c.printBackground);
}

bool RunPageSetup(records::COrvanDoc& c)
{
    CPageSetupOptionsDialog dialog;
    dialog.m_dTop = c.topMargin;
    dialog.m_dBottom = c.bottomMargin;
    dialog.m_dLeft = c.leftMargin;
    dialog.m_dRight = c.rightMargin;
    dialog.m_strHeader = c.header;
    dialog.m_bShowDate = c.showDate;
    dialog.m_nMultiplePanes = c.multiplePanes;
    dialog.m_nHorizontal = c.horizontalSize;
    dialog.m_nVertical = c.verticalSize;
    dialog.m_bBlackAndWhite = c.blackAndWhite;
    dialog.m_bShowFile = c.showFile;
    dialog.m_bPrintBack = c.printBackground;
    dialog.m_bWideLines = c.wideLines;
    const int result = dialog.doModal();
    // onOK clears the context only when the user confirms; this covers the other ways out, so a
    // cancelled dialog does not leave its context set.
    SetApplicationHelpContext(0);
    if (result != 1)
        return false;
    c.topMargin = dialog.m_dTop;
    c.bottomMargin = dialog.m_dBottom;
    c.leftMargin = dialog.m_dLeft;
    c.rightMargin = dialog.m_dRight;
    c.header = dialog.m_strHeader;
    c.showDate = dialog.m_bShowDate;
    c.multiplePanes = dialog.m_nMultiplePanes;
    c.horizontalSize = dialog.m_nHorizontal;
    c.verticalSize = dialog.m_nVertical;
    c.blackAndWhite = dialog.m_bBlackAndWhite;
    c.showFile = dialog.m_bShowFile;
    c.printBackground = dialog.m_bPrintBack;
    c.wideLines = dialog.m_bWideLines;
    WritePageSetup(c);
    // Wide lines and the printed background may just have changed in the dialog; the other five
    // values are passed as the Casebook already holds them.
    lumira::SetGraphicsGlobals(
        {c.wideLines, c.alwaysBlackAndWhite, c.printBackground, c.backGrid3D, c.spinText, c.spinSpeed, c.holdAspect});
    return true;
}

} // namespace orvan
