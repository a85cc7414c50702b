/*
 * Runs two small dialogs: one picks a page layout, the other asks how a paste meets a cell in use.
 * The caller sets the public members, initialisation shows them, and OK copies the controls back
 * through doDataExchange before the dialog closes. The layout code takes another path: onCommand
 * stores it as soon as a preset button is clicked.
 */
#include "shell/pinboard_dialogs.h"

#include "analysis/dialogs/program_dialog_support.h"

namespace orvan {
namespace {

constexpr int kLayoutTemplate = 735;
constexpr int kPasteTemplate = 830;
constexpr int kLayoutHelpContext = 13119;
constexpr int kPasteHelpContext = 13118;
constexpr int kPasteChoiceGroup = 238;

// The preset buttons in the template's order, with the layout code each chooses.
constexpr int kLayoutButtons[] = {176, 177, 178, 234, 235, 236, 237, 238};
// Paired by index with kLayoutButtons, so both arrays must keep the same length and order. Codes 3
// and 4 have no button.
constexpr int kLayoutCodes[] = {0, 1, 2, 5, 6, 7, 8, 9};
constexpr int kCustomCode = 9;
constexpr int kCustomControls[] = {141, 142, 143, 306, 307, 372, 373, 374};
constexpr int kCountFields[] = {141, 142, 143};

} // namespace

CGalleryLayoutDialog::CGalleryLayoutDialog() : Dialog(programDialogResources(), kLayoutTemplate) {}

void CGalleryLayoutDialog::doDataExchange(platform::DataExchange& dx)
{
    for (std::size_t k = 0; k < 3; ++k) {
        int count = m_nColumnCells[k];
        dx.integer(kCountFields[k], count);
        // Column 0 needs at least one cell while the others may be empty: 1, 0, 0 passes and 0, 2,
        // 2 does not.
        dx.validateRange(count, k == 0 ? 1 : 0, 3);
        m_nColumnCells[k] = count;
    }
}

void CGalleryLayoutDialog::enableCustom(bool enabled)
{
    for (const int id : kCustomControls)
        if (platform::DialogItem* item = getDlgItem(id))
            item->enable(enabled);
}

bool CGalleryLayoutDialog::onInitDialog()
{
    setHelpContext(kLayoutHelpContext);
    SetApplicationHelpContext(kLayoutHelpContext);
    const bool result = Dialog::onInitDialog();
    // A layout that matches no code, such as 3, checks no button and leaves the custom controls as
    // the template has them.
    for (std::size_t k = 0; k < std::size(kLayoutCodes); ++k) {
        if (kLayoutCodes[k] != m_nLayout)
            continue;
        enableCustom(m_nLayout == kCustomCode);
        if (platform::DialogItem* button = getDlgItem(kLayoutButtons[k]))
            button->setCheck(1);
        gotoDlgCtrl(kLayoutButtons[k]);
    }
    return result;
}

void CGalleryLayoutDialog::onCommand(int id, platform::Notification code)
{
    if (code != platform::Notification::Clicked)
        return;
    for (std::size_t k = 0; k < std::size(kLayoutButtons); ++k)
        if (kLayoutButtons[k] == id) {
            m_nLayout = kLayoutCodes[k];
            enableCustom(m_nLayout == kCustomCode);
        }
}

void CGalleryLayoutDialog::onOK()
{
    // A count out of range keeps the dialog open with its help context still set.
    if (!updateData(true))
        return;
    SetApplicationHelpContext(0);
    Dialog::onOK();
}

CGalleryPasteDialog::CGalleryPasteDialog() : Dialog(programDialogResources(), kPasteTemplate) {}

void CGalleryPasteDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(kPasteChoiceGroup, m_nChoice);
}

bool CGalleryPasteDialog::onInitDialog()
{
    setHelpContext(kPasteHelpContext);
    SetApplicationHelpContext(kPasteHelpContext);
    return Dialog::onInitDialog();
}

void CGalleryPasteDialog::onOK()
{
    if (!updateData(true))
        return;
    SetApplicationHelpContext(0);
    Dialog::onOK();
}

} // namespace orvan
