/*
 * Gives the column-list dialogs their templates, help contexts and limits on list length, on top
 * of the field handling of CArrowFieldDialog. Where one template serves two analyses, m_nMode
 * selects the help context, and for the columns dialog also the label, caption and limit, so the
 * caller sets it before doModal. The checkFieldsTogether overrides count list entries and return
 * false after a warning when a list is too long.
 */
#include "analysis/dialogs/multi_column_input_dialogs.h"

#include "analysis/framework/warnings.h"
#include "kit/multiline_variable_field.h"
#include "records/analysis_record.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

constexpr int kMultiPlot2Help = 5789;
constexpr int kMultiPlotHelp = 5784;
constexpr int kTableHelp = 42586;
constexpr int kContingencyHelp = 13026;
constexpr int kOtherTableHelp = 12518;
constexpr int kMultiVariableHelp = 5666;
constexpr int kMultiSampleHelp = 5664;
constexpr int kMultifactorHelp = 5656;

constexpr int kFactorField = 2;
constexpr int kCovariateField = 3;

} // namespace

CMultiPlotInputDialog2::CMultiPlotInputDialog2() : CArrowFieldDialog(ids::kMultiPlotInputDialog2, kMultiPlot2Help) {}

CMultiPlotInputDialog::CMultiPlotInputDialog() : CArrowFieldDialog(ids::kMultiPlotInputDialog, kMultiPlotHelp) {}

CTableInputDialog::CTableInputDialog() : CArrowFieldDialog(ids::kTableInputDialog, kTableHelp) {}

CTwoWayTableInputDialog::CTwoWayTableInputDialog() : CArrowFieldDialog(ids::kTwoWayTableInputDialog) {}
// Chosen on request because the mode is not yet known when the constructor runs, which therefore
// passes no context.
int CTwoWayTableInputDialog::openingHelpContext() const
{
    return m_nMode == 1 ? kOtherTableHelp : kContingencyHelp;
}

CColumnsInputDialog::CColumnsInputDialog() : CArrowFieldDialog(ids::kColumnsInputDialog) {}
int CColumnsInputDialog::openingHelpContext() const
{
    return m_nMode == 1 ? kMultiSampleHelp : kMultiVariableHelp;
}

void CColumnsInputDialog::setLabels()
{
    if (platform::DialogItem* label = getDlgItem(kFieldLabel1))
        label->setText(LoadResString(m_nMode == 1 ? ids::kSampleColumnsLabel : ids::kDataColumnsLabel));
    setCaption(LoadResString(m_nMode == 1 ? ids::kMultiSampleInputTitle : ids::kMultiVariableInputTitle));
}

// Multiple-Variable Analysis keeps per-column tables of 64 entries.
bool CColumnsInputDialog::checkFieldsTogether()
{
    // Mode 1 passes without a count. In mode 0, 64 entries are accepted and 65 are refused with a
    // warning that names field 1 and the limit.
    constexpr int kMostAnalysisColumns = 64;
    if (m_nMode == 1 || countListEntries(field(1)) <= kMostAnalysisColumns)
        return true;
    ShowWarningFormatted(ids::kTooManyVariablesInField, {1, kMostAnalysisColumns});
    return false;
}

CMultifactorInputDialog::CMultifactorInputDialog() : CArrowFieldDialog(ids::kMultifactorInputDialog, kMultifactorHelp)
{
}

// Factors and covariates share the analysis' column table: the covariates may take only what
// the factors leave of it.
bool CMultifactorInputDialog::checkFieldsTogether()
{
    // With 100 factors, 28 of the 128 entries remain: 28 covariates pass, 29 are refused, and the
    // warning shows the remaining room rather than the table size.
    const int factors = countListEntries(field(kFactorField));
    const int room = records::kColumnTableSize - factors;
    if (countListEntries(field(kCovariateField)) <= room)
        return true;
    ShowWarningFormatted(ids::kTooManyVariablesInField, {kCovariateField, room});
    return false;
}

} // namespace orvan
