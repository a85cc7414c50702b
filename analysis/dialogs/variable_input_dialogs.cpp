/*
 * Adapts the shared arrow-field dialog to the input of each built-in analysis by choosing its
 * template, help context, caption and field labels. Two classes serve several analyses and look up
 * caption and help in the registry by the launching command; one class switches on a mode, and one
 * on the input form the user picks. The caller sets the command, mode or form before doModal,
 * since the overrides work from those members.
 */
#include "analysis/dialogs/variable_input_dialogs.h"

#include <array>

#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/warnings.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

// The input the launching command's analysis declares: its dialog's caption and help.
const AnalysisInput* launchInput(int command)
{
    // Points into the registered descriptor, not at a copy; null when no analysis declares the
    // command, which the help lookup turns into 0.
    const AnalysisDescriptor* analysis = findAnalysisByCommand(command);
    return analysis ? &analysis->input : nullptr;
}

int launchHelpContext(int command)
{
    const AnalysisInput* input = launchInput(command);
    return input ? input->help : 0;
}

void setLaunchCaption(platform::Dialog& dialog, int command)
{
    // Without a declared caption the template's own caption stays.
    if (const AnalysisInput* input = launchInput(command); input && input->caption != 0)
        dialog.setCaption(LoadResString(input->caption));
}

void setLabel(platform::Dialog& dialog, int id, int stringId)
{
    if (platform::DialogItem* label = dialog.getDlgItem(id))
        label->setText(LoadResString(stringId));
}

constexpr int kTabulationHelp = 6151;
constexpr int kCrosstabHelp = 5547;
constexpr int kOneWayHelp = 6012;
constexpr int kLevelPlotHelp = 5664;
constexpr int kLevelPlotHelpButton = 13003;
constexpr int kTwoSampleHelp = 6265;
constexpr int kXYZHelp = 6317;

constexpr int kTwoColumnsForm = 176;
constexpr int kCodedDataForm = 177;
// A value of m_nForm, not a control id; 0 is the two-column form.
constexpr int kCodedData = 1;

} // namespace

// No help context is passed here, because m_nLaunchCommand is set only after construction;
// openingHelpContext looks it up when asked.
COneVariableInputDialog::COneVariableInputDialog() : CArrowFieldDialog(ids::kOneVariableInputDialog) {}
int COneVariableInputDialog::openingHelpContext() const
{
    return launchHelpContext(m_nLaunchCommand);
}
void COneVariableInputDialog::setLabels()
{
    setLaunchCaption(*this, m_nLaunchCommand);
}

CTabulationInputDialog::CTabulationInputDialog() : CArrowFieldDialog(ids::kTabulationInputDialog, kTabulationHelp) {}

CXYInputDialog::CXYInputDialog() : CArrowFieldDialog(ids::kXYInputDialog) {}
int CXYInputDialog::openingHelpContext() const
{
    return launchHelpContext(m_nLaunchCommand);
}
void CXYInputDialog::setLabels()
{
    setLaunchCaption(*this, m_nLaunchCommand);
}

CCrosstabInputDialog::CCrosstabInputDialog() : CArrowFieldDialog(ids::kCrosstabInputDialog, kCrosstabHelp) {}

CDataCodesInputDialog::CDataCodesInputDialog() : CArrowFieldDialog(ids::kDataCodesInputDialog) {}
int CDataCodesInputDialog::openingHelpContext() const
{
    return m_nMode == 1 ? kLevelPlotHelp : kOneWayHelp;
}
int CDataCodesInputDialog::helpButtonContext() const
{
    // In mode 1 Help opens a different context from the one announced on opening; any other mode
    // uses the same one for both.
    return m_nMode == 1 ? kLevelPlotHelpButton : kOneWayHelp;
}

void CDataCodesInputDialog::setLabels()
{
    // Any mode but 1 keeps the template's labels and caption.
    if (m_nMode != 1)
        return;
    setLabel(*this, kFieldLabel1, ids::kLevelPlotDataLabel);
    setLabel(*this, kFieldLabel2, ids::kLevelPlotCodesLabel);
    setCaption(LoadResString(ids::kLevelPlotInputTitle));
}

CTwoSampleInputDialog::CTwoSampleInputDialog() : CArrowFieldDialog(ids::kTwoSampleInputDialog, kTwoSampleHelp) {}

// The form read with the other controls decides: codes may be characters, a second sample not.
bool CTwoSampleInputDialog::charactersAllowed(int number) const
{
    // Only field 2 depends on the form; the other fields follow the base class.
    if (number == 2)
        return m_nForm == kCodedData;
    return CArrowFieldDialog::charactersAllowed(number);
}

int CTwoSampleInputDialog::inputForm() const
{
    return m_nForm;
}

void CTwoSampleInputDialog::setInputForm(int form)
{
    m_nForm = form;
}

void CTwoSampleInputDialog::doDataExchange(platform::DataExchange& dx)
{
    // The radio pair goes first, so m_nForm is already current for whatever the base exchange asks
    // of charactersAllowed.
    dx.radio(kTwoColumnsForm, m_nForm);
    CArrowFieldDialog::doDataExchange(dx);
}

void CTwoSampleInputDialog::labelFields(int form)
{
    setLabel(*this, kFieldLabel1, form == kCodedData ? ids::kDataColumnsLabel : ids::kFirstSampleLabel);
    setLabel(*this, kFieldLabel2, form == kCodedData ? ids::kSampleCodesLabel : ids::kSecondSampleLabel);
}

// The template's labels are those of the first form.
void CTwoSampleInputDialog::setLabels()
{
    if (m_nForm == kCodedData)
        labelFields(kCodedData);
}

// Choosing a form only relabels the fields; the form is read on OK.
void CTwoSampleInputDialog::onCommand(int id, platform::Notification code)
{
    if (code == platform::Notification::Clicked && (id == kTwoColumnsForm || id == kCodedDataForm)) {
        // The 0 restores the two-sample labels when the user goes to codes and back; setLabels
        // could not, as it acts only on the coded form.
        labelFields(id == kCodedDataForm ? kCodedData : 0);
        return;
    }
    // Other commands, and other notifications from these two buttons, go on to the base class.
    CArrowFieldDialog::onCommand(id, code);
}

CXYZInputDialog::CXYZInputDialog() : CArrowFieldDialog(ids::kXYZInputDialog, kXYZHelp) {}

} // namespace orvan
