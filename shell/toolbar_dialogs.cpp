/*
 * Runs small dialogs whose values sit in public members, shown on opening and written back on OK.
 * The jitter dialog moves its trackbar positions by hand, while the smoothing span, the method and
 * the title travel through doDataExchange. The column choice leaves its field to CArrowFieldDialog
 * and supplies only what depends on its mode.
 */
#include "shell/toolbar_dialogs.h"

#include "analysis/dialogs/program_dialog_support.h"
#include "records/option_limits.h"

namespace orvan {
namespace {

constexpr int kJitterTemplate = 753;
constexpr int kJitterHelp = 6549;
constexpr int kFirstTrackbar = 757;
constexpr int kSecondTrackbar = 758;
constexpr int kTrackbarLine = 10;
constexpr int kTrackbarPage = 20;

constexpr int kSmoothingTemplate = 812;
constexpr int kSmoothingHelp = 42581;
constexpr int kSpanField = 141;
constexpr int kFirstMethod = 176;

constexpr int kColumnChoiceTemplate = 299;
constexpr int kIdentifyHelp = 6573;
constexpr int kBrushHelp = 6508;
constexpr int kFieldLabel = 306;
constexpr int kIdentifyCaption = 3405;
constexpr int kIdentifyLabel = 3406;
constexpr int kBrushCaption = 3407;
constexpr int kBrushLabel = 3408;

constexpr int kTitleTemplate = 752;
constexpr int kTitleHelp = 13001;
constexpr int kTitleField = 141;

} // namespace

CJitterDialog::CJitterDialog() : platform::Dialog(programDialogResources(), kJitterTemplate) {}

bool CJitterDialog::onInitDialog()
{
    SetApplicationHelpContext(kJitterHelp);
    setHelpContext(kJitterHelp);
    platform::Dialog::onInitDialog();
    for (const auto& [id, position] : {std::pair{kFirstTrackbar, m_nFirst}, std::pair{kSecondTrackbar, m_nSecond}}) {
        platform::DialogItem* trackbar = getDlgItem(id);
        // A trackbar absent from the template is passed over, and onOK then leaves its preset
        // unchanged.
        if (!trackbar)
            continue;
        trackbar->enable(true);
        // The end is twice the record's limit, so on the class's scale of 0 to 100 that limit is
        // 50. The range goes in before the position, which is then placed on the final scale.
        trackbar->setRange(0, 2 * records::kJitterLimits.high);
        trackbar->setSteps(kTrackbarLine, kTrackbarPage);
        trackbar->setPos(position);
        trackbar->show(true);
    }
    return true;
}

// The positions are read before endDialog closes the dialog. The base onOK is not called; the
// result 1 is given here directly.
void CJitterDialog::onOK()
{
    if (const platform::DialogItem* first = getDlgItem(kFirstTrackbar))
        m_nFirst = first->pos();
    if (const platform::DialogItem* second = getDlgItem(kSecondTrackbar))
        m_nSecond = second->pos();
    SetApplicationHelpContext(0);
    endDialog(1);
}

CSmoothingDialog::CSmoothingDialog() : platform::Dialog(programDialogResources(), kSmoothingTemplate) {}

bool CSmoothingDialog::onInitDialog()
{
    SetApplicationHelpContext(kSmoothingHelp);
    setHelpContext(kSmoothingHelp);
    return platform::Dialog::onInitDialog();
}

void CSmoothingDialog::onOK()
{
    SetApplicationHelpContext(0);
    platform::Dialog::onOK();
}

void CSmoothingDialog::doDataExchange(platform::DataExchange& dx)
{
    // The span is exchanged before its check, so validateRange judges the typed number: 1 and 99
    // pass, 0 and 100 do not.
    dx.integer(kSpanField, m_nSpan);
    dx.validateRange(m_nSpan, 1, 99);
    dx.radio(kFirstMethod, m_nMethod);
}

// The mode is a plain int that is compared only with kIdentify, so another value, such as 2, acts
// as kBrush in help, texts and column types.
CColumnChoiceDialog::CColumnChoiceDialog(int mode) : CArrowFieldDialog(kColumnChoiceTemplate), m_nMode(mode) {}

int CColumnChoiceDialog::openingHelpContext() const
{
    return m_nMode == kIdentify ? kIdentifyHelp : kBrushHelp;
}

void CColumnChoiceDialog::setLabels()
{
    setCaption(LoadResString(m_nMode == kIdentify ? kIdentifyCaption : kBrushCaption));
    if (platform::DialogItem* label = getDlgItem(kFieldLabel))
        label->setText(LoadResString(m_nMode == kIdentify ? kIdentifyLabel : kBrushLabel));
}

bool CColumnChoiceDialog::charactersAllowed(int /*number*/) const
{
    return m_nMode == kIdentify;
}

CAnalysisTitleDialog::CAnalysisTitleDialog() : platform::Dialog(programDialogResources(), kTitleTemplate) {}

bool CAnalysisTitleDialog::onInitDialog()
{
    SetApplicationHelpContext(kTitleHelp);
    setHelpContext(kTitleHelp);
    return platform::Dialog::onInitDialog();
}

void CAnalysisTitleDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.text(kTitleField, m_strTitle);
}

} // namespace orvan
