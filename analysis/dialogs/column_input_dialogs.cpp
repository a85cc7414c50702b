/*
 * Gives the column-input dialogs their templates, help numbers and captions; field handling and
 * checking come from CArrowFieldDialog. Where one class serves two analyses, a public member set
 * before opening selects the help and the caption.
 */
#include "analysis/dialogs/column_input_dialogs.h"

#include "analysis/framework/warnings.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

constexpr int kMultiRegHelp = 5661;
constexpr int kPiechartHelp = 6020;
constexpr int kBarchartHelp = 5770;
constexpr int kPairedHelp = 13050;
constexpr int kTwoSampleHelp = 6265;

} // namespace

CMultiRegInputDialog::CMultiRegInputDialog() : CArrowFieldDialog(ids::kMultiRegInputDialog, kMultiRegHelp) {}

CPiechartInputDialog::CPiechartInputDialog() : CArrowFieldDialog(ids::kPiechartInputDialog) {}
int CPiechartInputDialog::openingHelpContext() const
{
    // Only 1 selects the piechart; any other variant falls to the barchart, and setLabels makes
    // the same test so that caption and help agree.
    return m_nVariant == 1 ? kPiechartHelp : kBarchartHelp;
}
void CPiechartInputDialog::setLabels()
{
    setCaption(LoadResString(m_nVariant == 1 ? ids::kPiechartInputTitle : ids::kBarchartInputTitle));
}

CBarchartInputDialog::CBarchartInputDialog() : CArrowFieldDialog(ids::kBarchartInputDialog, kBarchartHelp) {}
void CBarchartInputDialog::setLabels()
{
    setCaption(LoadResString(ids::kBarchartInputTitle));
}

CPairedInputDialog::CPairedInputDialog() : CArrowFieldDialog(ids::kPairedInputDialog) {}
int CPairedInputDialog::openingHelpContext() const
{
    // The constructor passes no help number because the paired flag can still change after it.
    return m_bPaired == 1 ? kPairedHelp : kTwoSampleHelp;
}
void CPairedInputDialog::setLabels()
{
    if (m_bPaired == 1)
        setCaption(LoadResString(ids::kPairedInputTitle));
}

} // namespace orvan
