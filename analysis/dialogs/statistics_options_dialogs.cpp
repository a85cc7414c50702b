/*
 * Moves pane options between dialog controls and plain members, mainly through a doDataExchange
 * per dialog that pairs control ids with members and sets the accepted ranges. The base class adds
 * the help contexts and an optional member shown by two radio buttons. Radio choices stay outside
 * the exchange: they are put on the buttons after the base has opened the dialog and read back at
 * the start of OK. RunSummaryStatsOptions wraps one of the dialogs for a record and changes the
 * record only after OK.
 */
#include "analysis/dialogs/statistics_options_dialogs.h"

#include <algorithm>

#include "analysis/dialogs/program_dialog_support.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

// The statistics' check boxes, average to sum.
constexpr std::array<int, kSummaryStatisticOptions> kStatisticBoxes = {107, 108, 109, 110, 111, 112, 113, 128, 129, 130,
                                                                       131, 132, 133, 134, 135, 136, 137, 138, 139};
constexpr int kAllButton = 376;
// The percentiles dialog counts up from this id through its ten fields, 141 to 150.
constexpr int kFirstField = 141;
constexpr int kSecondField = 142;
constexpr int kThirdField = 143;
// Also the first entry of kStatisticBoxes. Ids repeat between dialogs because each dialog has its
// own template.
constexpr int kFirstBox = 107;
constexpr int kFirstRadio = 176;
constexpr int kSecondRadio = 177;
constexpr int kThirdRadio = 178;
constexpr double kLargestLimit = 1e200;

} // namespace

// ---- what the pane-options dialogs share --------------------------------------------------------

CPaneOptionsDialog::CPaneOptionsDialog(int templateId, int helpContext)
    : Dialog(programDialogResources(), templateId), helpContext_(helpContext)
{
}

bool CPaneOptionsDialog::onInitDialog()
{
    // Asked through the virtual function, so a derived class can replace the context given to the
    // constructor.
    setHelpContext(openingHelpContext());
    SetApplicationHelpContext(openingHelpContext());
    const bool result = Dialog::onInitDialog();
    // Null unless keepInRadioPair was called, in which case the two buttons are left alone here.
    // The pointer is not owned, so the member must live as long as the dialog uses it.
    if (pairMember_) {
        if (platform::DialogItem* first = getDlgItem(kFirstRadio))
            first->setCheck(*pairMember_ == 0 ? 1 : 0);
        if (platform::DialogItem* second = getDlgItem(kSecondRadio))
            second->setCheck(*pairMember_ == 0 ? 0 : 1);
    }
    return result;
}

void CPaneOptionsDialog::onOK()
{
    // Narrows the member to 0 or 1: a value of 7 checks the second button on opening and comes
    // back as 1 if the user changes nothing. A missing first button counts as 1 too.
    if (pairMember_) {
        const platform::DialogItem* first = getDlgItem(kFirstRadio);
        *pairMember_ = first && first->check() == 1 ? 0 : 1;
    }
    SetApplicationHelpContext(0);
    Dialog::onOK();
}

void CPaneOptionsDialog::onCancel()
{
    SetApplicationHelpContext(0);
    Dialog::onCancel();
}

void CPaneOptionsDialog::onHelp()
{
    ShowDialogHelp(helpButtonContext());
}

void CPaneOptionsDialog::exchangeClasses(platform::DataExchange& dx, int classesId, int lowerId, int upperId,
                                         unsigned& classes, unsigned maxClasses, double& lower, double& upper)
{
    // The order matters: upper is compared with lower, so lower must have been exchanged first.
    // lower has no range of its own; with lower at 2, an upper of 2 is refused.
    dx.integer(classesId, classes);
    dx.validateRange(classes, 1u, maxClasses);
    dx.number(lowerId, lower);
    dx.number(upperId, upper);
    dx.validateRangeAbove(upper, lower, kLargestLimit);
}

// ---- summary statistics -------------------------------------------------------------------------

CSummaryStatsOptionsDialog::CSummaryStatsOptionsDialog() : CPaneOptionsDialog(ids::kSummaryStatsOptionsDialog, 6254) {}

// The position in kStatisticBoxes is the index in m_bStatistic, so reordering the table changes
// which statistic a box sets. The ids have a gap and cannot be computed from the index: index 6 is
// box 113, index 7 is box 128.
void CSummaryStatsOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    for (std::size_t k = 0; k < kStatisticBoxes.size(); ++k)
        dx.check(kStatisticBoxes[k], m_bStatistic[k]);
}

void CSummaryStatsOptionsDialog::onCommand(int id, platform::Notification code)
{
    // The button only sets ticks and never clears them, so a second click changes nothing.
    if (id != kAllButton || code != platform::Notification::Clicked)
        return;
    // The ticks reach the members only with OK.
    for (const int box : kStatisticBoxes)
        if (platform::DialogItem* item = getDlgItem(box))
            item->setCheck(1);
}

// ---- percentiles --------------------------------------------------------------------------------

CPercentilesOptionsDialog::CPercentilesOptionsDialog() : CPaneOptionsDialog(ids::kPercentilesOptionsDialog, 6018) {}

void CPercentilesOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    for (int k = 0; k < kPercentageFields; ++k) {
        double& percent = m_dPercent[static_cast<std::size_t>(k)];
        // Index 9 is control 150. Each percentage is checked on its own; nothing here asks for
        // ascending or distinct values.
        dx.number(kFirstField + k, percent);
        dx.validateRange(percent, 0.0, 99.99);
    }
}

// ---- confidence level ---------------------------------------------------------------------------

CConfidenceIntervalsOptionsDialog::CConfidenceIntervalsOptionsDialog()
    : CPaneOptionsDialog(ids::kConfidenceOptionsDialog, 5534)
{
}

void CConfidenceIntervalsOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.number(kFirstField, m_dLevel);
    dx.validateRange(m_dLevel, 0.0001, 99.9999);
}

// ---- hypothesis tests ---------------------------------------------------------------------------

CHypothesisTestsOptionsDialog::CHypothesisTestsOptionsDialog() : CPaneOptionsDialog(ids::kHypothesisOptionsDialog, 5601)
{
}

void CHypothesisTestsOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.number(kFirstField, m_dNullValue);
    // Alpha is held in percent, so 5.0 means a level of 0.05. The null value has no range check.
    dx.number(kSecondField, m_dAlpha);
    dx.validateRange(m_dAlpha, 0.01, 99.99);
}

bool CHypothesisTestsOptionsDialog::onInitDialog()
{
    const bool result = CPaneOptionsDialog::onInitDialog();
    // Any value past the second alternative selects the third.
    const int selected = m_nAlternative == 0 ? kFirstRadio : m_nAlternative == 1 ? kSecondRadio : kThirdRadio;
    // Each button is set, not just the chosen one, so a check left by the template cannot stand
    // beside it.
    for (const int id : {kFirstRadio, kSecondRadio, kThirdRadio})
        if (platform::DialogItem* button = getDlgItem(id))
            button->setCheck(id == selected ? 1 : 0);
    return result;
}

void CHypothesisTestsOptionsDialog::onOK()
{
    const platform::DialogItem* first = getDlgItem(kFirstRadio);
    const platform::DialogItem* second = getDlgItem(kSecondRadio);
    // The third button is not asked: 2 is what remains when neither of the others is checked. The
    // choice is stored before the base class handles OK.
    m_nAlternative = first && first->check() == 1 ? 0 : second && second->check() == 1 ? 1 : 2;
    CPaneOptionsDialog::onOK();
}

// ---- stem-and-leaf display ----------------------------------------------------------------------

CStemLeafOptionsDialog::CStemLeafOptionsDialog() : CPaneOptionsDialog(ids::kStemLeafOptionsDialog, 6141) {}

void CStemLeafOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.check(kFirstBox, m_bFlagOutside);
}

// ---- frequency table ----------------------------------------------------------------------------

CFrequencyTabOptionsDialog::CFrequencyTabOptionsDialog() : CPaneOptionsDialog(ids::kFrequencyTabOptionsDialog, 5593) {}

void CFrequencyTabOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.check(kFirstBox, m_bHold);
    // The classes and limits are checked whatever the state of m_bHold.
    exchangeClasses(dx, kFirstField, kSecondField, kThirdField, m_nClasses, 300, m_dLower, m_dUpper);
}

bool RunSummaryStatsOptions(records::CProcDoc& record, int firstWord)
{
    // An iterator into the record itself, so the copy after OK writes in place. The block needs 19
    // entries from firstWord on, which neither copy checks: a firstWord of 4 uses entries 4 to 22.
    const auto words = record.optionBlock1.begin() + firstWord;
    CSummaryStatsOptionsDialog dialog;
    std::copy_n(words, kSummaryStatisticOptions, dialog.m_bStatistic.begin());
    if (dialog.doModal() != platform::kIdOk)
        return false;
    std::copy(dialog.m_bStatistic.begin(), dialog.m_bStatistic.end(), words);
    return true;
}

} // namespace orvan
