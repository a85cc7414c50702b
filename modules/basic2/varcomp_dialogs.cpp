/*
 * Supplies the input dialog for the variance components analysis and the dialog that picks which
 * factor a plot shows. The caller fills the factor names and the current choice before opening the
 * second, and reads the choice back after OK.
 */
#include "modules/basic2/varcomp_dialogs.h"

#include "modules/framework/messages.h"
#include "platform/dialog.h"
#include "records/varcomp_layout.h"
#include "resources/KIPLAR/kiplar_ids.h"

namespace ids = resource_ids::kiplar;

namespace duvale {
namespace {

namespace mf = modframework;
using namespace records::varcomp;

constexpr mf::InputField kVarcompFields[] = {
    {kDataField, ids::kEntryArrow1, false, false},
    {kFactorsField, ids::kEntryArrow2, false, true, true, kMaxFactors},
    {kSelectionField, ids::kEntryArrow3, true, false},
};

} // namespace

CVarcompInputDlg::CVarcompInputDlg() : ColumnInputDialog(kInputDialog, kInputHelp, kVarcompFields) {}

CVarcompPlotOptionsDlg::CVarcompPlotOptionsDlg(int variant)
    : HelpedDialog(kPlotOptionsDialog, variant == 0 ? kPlotOptionsHelp : kResidualOptionsHelp), variant_(variant)
{
}

bool CVarcompPlotOptionsDlg::onInitDialog()
{
    setCaption(mf::LoadResString(kPlotOptionsCaption + (variant_ == 0 ? 0 : 1)));
    if (platform::DialogItem* list = getDlgItem(kFactorList))
        for (const std::string& name : names)
            list->insertString(-1, name);
    return HelpedDialog::onInitDialog();
}

void CVarcompPlotOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    // The index is remembered because the exchange overwrites it. With factor 2 chosen at opening
    // and nothing selected at OK, the list gives a negative index and 2 is put back.
    const int opened = factor;
    dx.listIndex(kFactorList, factor);
    if (dx.saving() && factor < 0)
        factor = opened;
}

} // namespace duvale
