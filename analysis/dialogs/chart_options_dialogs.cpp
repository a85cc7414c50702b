/*
 * Moves chart and table options between the dialogs' members and their controls. Each
 * doDataExchange serves both directions, and choices made by radio buttons go through
 * exchangeChoice, which fits a stored value to the buttons before showing it.
 * CTableBarchartOptionsDialog builds on the barchart's exchange and adds a pair of buttons, whose
 * state depends on a flag set by the caller and on the layout and scale buttons clicked. Modes
 * must be set before the dialog opens, since captions and help are chosen then.
 */
#include "analysis/dialogs/chart_options_dialogs.h"

#include <algorithm>

#include "analysis/framework/program_messages.h"
#include "analysis/charts/chart_ids.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace chart_ids = resource_ids::charts;

// Control numbers belong to a template, not to the program: 176 starts the layout group in one
// dialog and the percentages or legend group in another, and 141 is the baseline in the barchart
// but the size in the piechart.
constexpr int kLayoutRadio = 176;
constexpr int kScaleRadio = 178;
constexpr int kDirectionRadio = 182;
constexpr int kBaselineField = 141;
constexpr int kPercentagesRadio = 181;
constexpr int kAxisFactorLabel = 306;
constexpr int kAxisFactorRadio = 235;
constexpr int kLeadersBox = 107;
constexpr int kPieSizeField = 141;
constexpr int kExplodedField = 142;
constexpr int kPiechartHelp = 6021;

constexpr int kBarchartHelp = 5510;
constexpr int kCrosstabTableHelp = 5591;
constexpr int kContingencyTableHelp = 13030;
constexpr int kMosaicHelp = 5655;
constexpr int kColumnChartHelp = 6122;

// The words keep any value; the dialog shows each on the button that means it (every nonzero
// value of a two-way choice is its second button, every value past the last of a longer group
// its last button), so that OK stores what was shown rather than "no button".
void exchangeChoice(platform::DataExchange& dx, int firstId, int& value, int buttons)
{
    // Only the way to the screen adjusts the value. With four buttons 0 stays 0, 2 stays 2, 9
    // becomes 3 and -5 becomes 1; with two buttons the range is 1 to 1, so any nonzero value
    // becomes 1.
    if (!dx.saving())
        value = value == 0 ? 0 : std::clamp(value, 1, buttons - 1);
    dx.radio(firstId, value);
}

} // namespace

CBarchartOptionsDialog::CBarchartOptionsDialog() : CPaneOptionsDialog(ids::kBarchartOptionsDialog, kBarchartHelp) {}

// The derived dialog passes its own template but keeps the barchart's help number.
CBarchartOptionsDialog::CBarchartOptionsDialog(int templateId) : CPaneOptionsDialog(templateId, kBarchartHelp) {}

void CBarchartOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    exchangeChoice(dx, kDirectionRadio, m_nDirection, 2);
    exchangeChoice(dx, kScaleRadio, m_nScale, 2);
    exchangeChoice(dx, kLayoutRadio, m_nLayout, 2);
    dx.number(kBaselineField, m_dBaseline);
}

CTableBarchartOptionsDialog::CTableBarchartOptionsDialog()
    : CBarchartOptionsDialog(chart_ids::kTableBarchartOptionsDialog)
{
}

bool CTableBarchartOptionsDialog::onInitDialog()
{
    const bool result = CBarchartOptionsDialog::onInitDialog();
    if (m_nMode == kGivenValuesBarchartMode) {
        // The three texts replace the label and both buttons in this order, so the string
        // resources from kErrorLinesLabel on must be consecutive and in the same order.
        const int texts[] = {kAxisFactorLabel, kAxisFactorRadio, kAxisFactorRadio + 1};
        for (int k = 0; k < 3; ++k)
            if (platform::DialogItem* item = getDlgItem(texts[k]))
                item->setText(LoadResString(chart_ids::kErrorLinesLabel + k));
    }
    enableAxisFactor();
    return result;
}

void CTableBarchartOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    // The base exchange comes first, and the added pair relies on the larger template keeping the
    // base's control numbers.
    CBarchartOptionsDialog::doDataExchange(dx);
    exchangeChoice(dx, kAxisFactorRadio, m_nAxisFactor, 2);
}

void CTableBarchartOptionsDialog::onCommand(int id, platform::Notification code)
{
    if (code != platform::Notification::Clicked)
        return;
    // Side by side and counts allow the choice; stacked or percentages do not.
    switch (id) {
    case kLayoutRadio:
    case kScaleRadio:
        m_bAxisFactorEnabled = 1;
        break;
    case kLayoutRadio + 1:
    case kPercentagesRadio:
        m_bAxisFactorEnabled = 0;
        break;
    // Clicks on other controls, the axis factor pair included, leave the enabled state as it is.
    default:
        return;
    }
    enableAxisFactor();
}

void CTableBarchartOptionsDialog::enableAxisFactor()
{
    // Both conditions must hold: without a second classification, clicking side by side or counts
    // sets the flag but the pair stays grey. Disabling does not alter m_nAxisFactor here.
    const bool on = m_bSecondClassification != 0 && m_bAxisFactorEnabled == 1;
    for (const int id : {kAxisFactorLabel, kAxisFactorRadio, kAxisFactorRadio + 1})
        if (platform::DialogItem* item = getDlgItem(id))
            item->enable(on);
}

CCrosstabTableOptionsDialog::CCrosstabTableOptionsDialog()
    : CPaneOptionsDialog(ids::kCrosstabTableOptionsDialog, kCrosstabTableHelp)
{
}

int CCrosstabTableOptionsDialog::openingHelpContext() const
{
    // The constructor cannot know the mode, which the caller sets afterwards, so the help number
    // is chosen again here.
    return m_nMode == kContingencyTableMode ? kContingencyTableHelp : kCrosstabTableHelp;
}

void CCrosstabTableOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    exchangeChoice(dx, kLayoutRadio, m_nPercentages, 3);
}

CCrosstabPlotOptionsDialog::CCrosstabPlotOptionsDialog()
    : CPaneOptionsDialog(ids::kCrosstabPlotOptionsDialog, kMosaicHelp)
{
}

void CCrosstabPlotOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    exchangeChoice(dx, kLayoutRadio, m_nLayout, 2);
}

CCrosstabChartOptionsDialog::CCrosstabChartOptionsDialog()
    : CPaneOptionsDialog(ids::kCrosstabChartOptionsDialog, kColumnChartHelp)
{
}

void CCrosstabChartOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    exchangeChoice(dx, kLayoutRadio, m_nScale, 2);
}

CPiechartOptionsDialog::CPiechartOptionsDialog() : CPaneOptionsDialog(ids::kPiechartOptionsDialog, kPiechartHelp) {}

void CPiechartOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.check(kLeadersBox, m_nLeaders);
    // Four buttons give values 0 to 3, so a stored 7 is shown as 3, which means none for the
    // legend and the labels alike.
    exchangeChoice(dx, kLayoutRadio, m_nLegend, 4);
    exchangeChoice(dx, kDirectionRadio, m_nLabels, 4);
    dx.integer(kPieSizeField, m_nSize);
    dx.validateRange(m_nSize, 0, 100);
    dx.integer(kExplodedField, m_nExploded);
    // Zero must stay within the range, because it means that no slice is pulled out.
    dx.validateRange(m_nExploded, 0, 1000);
}

} // namespace orvan
