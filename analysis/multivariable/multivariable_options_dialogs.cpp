/*
 * Ties the controls of two option dialogs to their members and keeps the label choice in step with
 * the label column. Data exchange moves values between controls and members. In the plot dialog,
 * choosing a column switches the radio buttons to column labels, and OK reads the controls first,
 * then takes one of two ways depending on that choice.
 */
#include "analysis/multivariable/multivariable_options_dialogs.h"

#include "analysis/dialogs/program_dialog_support.h"
#include "analysis/framework/program_context.h"
#include "kit/string_helpers.h"
#include "platform/message_box.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

constexpr int kFirstRadio = 176;
constexpr int kSecondRadio = 177;
constexpr int kFirstRowField = 141;
constexpr int kArrowButton = 119;
constexpr int kOptionsHelp = 5667;
constexpr int kPlotOptionsHelp = 6137;
constexpr long kLastRow = 999999999;

} // namespace

CMultiVarOptionsDialog::CMultiVarOptionsDialog() : CPaneOptionsDialog(ids::kMultiVarOptionsDialog, kOptionsHelp) {}

void CMultiVarOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(kFirstRadio, m_nMissing);
}

CMultiVarPlotOptionsDialog::CMultiVarPlotOptionsDialog()
    : CArrowFieldDialog(ids::kMultiVarPlotOptionsDialog, kPlotOptionsHelp)
{
}

void CMultiVarPlotOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    // The base exchange comes first and handles the controls of the arrow-field dialog; the two
    // controls added here follow.
    CArrowFieldDialog::doDataExchange(dx);
    dx.radio(kFirstRadio, m_nLabels);
    dx.integer(kFirstRowField, m_nFirstRow);
    dx.validateRange(m_nFirstRow, 1L, kLastRow);
}

void CMultiVarPlotOptionsDialog::onCommand(int id, platform::Notification code)
{
    // A picked column, or an expression the editor accepted, means labelling by that column.
    bool byColumn = false;
    if (id == kTransformButton && code == platform::Notification::Clicked) {
        // The transform button is handled here in full and is not passed to the base class. Its
        // result decides whether the labels switch to the column.
        byColumn = transform();
    } else {
        CArrowFieldDialog::onCommand(id, code);
        byColumn = (id == kArrowButton && code == platform::Notification::Clicked) ||
                   (id == kColumnList && code == platform::Notification::DoubleClicked);
    }
    if (!byColumn)
        return;
    // Both buttons are set, so that one is on and the other off. m_nLabels itself does not change
    // until the next data exchange.
    if (platform::DialogItem* rows = getDlgItem(kFirstRadio))
        rows->setCheck(0);
    if (platform::DialogItem* column = getDlgItem(kSecondRadio))
        column->setCheck(1);
}

// Row-number labels do not look at the label column, whatever it holds.
void CMultiVarPlotOptionsDialog::onOK()
{
    // The members must be read before m_nLabels is tested. If the exchange fails, the dialog stays
    // open.
    if (!updateData(true))
        return;
    if (m_nLabels != 0) {
        CArrowFieldDialog::onOK();
        return;
    }
    field(1) = TrimBlanks(field(1));
    // Puts the trimmed expression back into the control. This way out ends the dialog itself and
    // does not run the base class's OK handling.
    updateData(false);
    SetApplicationHelpContext(0);
    endDialog(platform::kIdOk);
}

// Labelling by a column needs one; row numbers do not look at the field.
bool CMultiVarPlotOptionsDialog::checkFieldsTogether()
{
    // A blank field is accepted with row-number labels, or whenever a column is named.
    if (m_nLabels == 0 || !field(1).empty())
        return true;
    programContext().showWarningFormatted(ids::kFieldBlank, {2});
    return false;
}

} // namespace orvan
