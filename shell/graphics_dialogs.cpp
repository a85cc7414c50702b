/*
 * Runs the graphics options and graphics profiles dialogs and carries out what the user accepted.
 * Each command fills a dialog from the Casebook, runs it modally and acts only on the result 1.
 * Accepted options go to the Casebook, the stored settings and the graphics engine; profiles are
 * loaded, saved or renamed by their position in the list, where 0 is "System".
 */
#include "shell/graphics_dialogs.h"

#include <string_view>

#include "analysis/dialogs/program_dialog_support.h"
#include "analysis/framework/program_messages.h"
#include "graphics/lumira.h"
#include "platform/settings.h"
#include "records/casebook_record.h"

namespace orvan {
namespace {

constexpr int kOptionsTemplate = 828;
constexpr int kOptionsHelp = 42577;
constexpr int kProfilesTemplate = 829;
constexpr int kProfilesHelp = 42578;

// Graphics options.
constexpr int kAlwaysBWBox = 107;
constexpr int kBackgridBox = 108;
constexpr int kSpinTextBox = 109;
constexpr int kLegendDecimalsField = 141;
constexpr int kSpinRateField = 142;
constexpr int kSpinStepField = 143;

// Graphics profiles.
constexpr int kNameField = 141;
constexpr int kLoadRadio = 176;
constexpr int kLoadDefaultRadio = 177;
constexpr int kSaveRadio = 178;
constexpr int kRenameRadio = 181;
constexpr int kProfileList = 347;

constexpr int kSystemProfileLoaded = 1108;
constexpr int kProfileLoaded = 1112;
constexpr int kProfileSaved = 1113;
constexpr int kProfileNotSaved = 1114;
constexpr int kProfileNotChanged = 1146;

constexpr std::string_view kPageSetup = "Page Setup";
// The Casebook keeps step and rate in one number, step * 1000 + rate: step 5 with rate 30 is 5030.
// The rate must stay below 1000 to come apart again.
constexpr int kSpinStepFactor = 1000;

// Strips spaces only, not tabs; a text of nothing but spaces becomes empty.
std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

} // namespace

// ---- CGraphicsOptionsDialog -----------------------------------------------------------------

CGraphicsOptionsDialog::CGraphicsOptionsDialog() : platform::Dialog(programDialogResources(), kOptionsTemplate) {}

bool CGraphicsOptionsDialog::onInitDialog()
{
    SetApplicationHelpContext(kOptionsHelp);
    setHelpContext(kOptionsHelp);
    return platform::Dialog::onInitDialog();
}

// Clears the application's help context on acceptance; the command clears it again after doModal,
// which also covers a cancelled dialog.
void CGraphicsOptionsDialog::onOK()
{
    SetApplicationHelpContext(0);
    platform::Dialog::onOK();
}

// Each range check directly follows the exchange of its own field. The limit of 999 for the rate
// is what lets it share a number with the step.
void CGraphicsOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.check(kAlwaysBWBox, m_bAlwaysBW);
    dx.check(kBackgridBox, m_bBackgrid3D);
    dx.check(kSpinTextBox, m_bSpinText);
    dx.integer(kLegendDecimalsField, m_nLegendDecimals);
    dx.validateRange(m_nLegendDecimals, 0, 20);
    dx.integer(kSpinRateField, m_nSpinRate);
    dx.validateRange(m_nSpinRate, 1, 999);
    dx.integer(kSpinStepField, m_nSpinStep);
    dx.validateRange(m_nSpinStep, 1, 45);
}

// ---- CGraphicsProfileDialog -----------------------------------------------------------------

CGraphicsProfileDialog::CGraphicsProfileDialog() : platform::Dialog(programDialogResources(), kProfilesTemplate) {}

void CGraphicsProfileDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.text(kNameField, m_strName);
    dx.radio(kLoadRadio, m_nAction);
}

bool CGraphicsProfileDialog::onInitDialog()
{
    SetApplicationHelpContext(kProfilesHelp);
    setHelpContext(kProfilesHelp);
    platform::Dialog::onInitDialog();
    // Saving and renaming need a user profile, so both buttons start disabled when "System" is
    // selected.
    enableUserActions(m_nProfile != 0);
    if (platform::DialogItem* name = getDlgItem(kNameField))
        name->enable(m_nAction == kRename);
    if (platform::DialogItem* list = getDlgItem(kProfileList)) {
        list->resetContent();
        // The selected position is used as the profile number, so the entries must appear in the
        // order of graphicsProfileNames.
        for (const std::string& entry : m_names)
            list->addString(entry);
        list->setCurSel(m_nProfile);
    }
    return true;
}

void CGraphicsProfileDialog::enableUserActions(bool user)
{
    for (int id : {kSaveRadio, kRenameRadio})
        if (platform::DialogItem* radio = getDlgItem(id))
            radio->enable(user);
}

// A new selection in the list decides which actions are offered, while a click on an action
// decides whether the name can be edited: only Rename uses it.
void CGraphicsProfileDialog::onCommand(int id, platform::Notification code)
{
    if (id == kProfileList && code == platform::Notification::SelChange) {
        const platform::DialogItem* list = getDlgItem(kProfileList);
        // The buttons keep their check: a save or rename left chosen for "System" is refused
        // by the command.
        enableUserActions(list && list->curSel() > 0);
        return;
    }
    if (code != platform::Notification::Clicked)
        return;
    if (platform::DialogItem* name = getDlgItem(kNameField)) {
        if (id == kLoadRadio || id == kLoadDefaultRadio || id == kSaveRadio)
            name->enable(false);
        else if (id == kRenameRadio)
            name->enable(true);
    }
}

void CGraphicsProfileDialog::onOK()
{
    // doDataExchange does not carry the list's selection, so it is read here while the dialog
    // still exists. Should there be no valid selection, RunGraphicsProfiles sorts it out by its
    // range check.
    if (const platform::DialogItem* list = getDlgItem(kProfileList))
        m_nProfile = list->curSel();
    SetApplicationHelpContext(0);
    platform::Dialog::onOK();
}

// ---- The commands ---------------------------------------------------------------------------

std::vector<std::string> graphicsProfileNames()
{
    namespace keys = platform::profile_keys;
    // "System" takes position 0, so the stored section k appears at position k + 1.
    std::vector<std::string> names{"System"};
    for (int k = 0; k < keys::kGraphicsProfileCount; ++k)
        names.push_back(platform::profile().getString(keys::graphicsProfileSection(k), "Username",
                                                      keys::defaultGraphicsProfileUser(k)));
    return names;
}

void RunGraphicsOptions(records::COrvanDoc& casebook)
{
    CGraphicsOptionsDialog dialog;
    dialog.m_bAlwaysBW = casebook.alwaysBlackAndWhite;
    dialog.m_bBackgrid3D = casebook.backGrid3D;
    dialog.m_bSpinText = casebook.spinText;
    dialog.m_nLegendDecimals = casebook.legendDecimals;
    // Takes the packed number apart: 5030 gives the rate 30 as remainder and the step 5 as
    // quotient.
    dialog.m_nSpinRate = casebook.spinSpeed % kSpinStepFactor;
    dialog.m_nSpinStep = casebook.spinSpeed / kSpinStepFactor;
    const int result = dialog.doModal();
    SetApplicationHelpContext(0);
    if (result != 1)
        return;
    casebook.alwaysBlackAndWhite = dialog.m_bAlwaysBW;
    casebook.backGrid3D = dialog.m_bBackgrid3D;
    casebook.spinText = dialog.m_bSpinText;
    casebook.legendDecimals = dialog.m_nLegendDecimals;
    casebook.spinSpeed = dialog.m_nSpinStep * kSpinStepFactor + dialog.m_nSpinRate;
    platform::Settings& settings = platform::profile();
    settings.writeInt(kPageSetup, "AlwaysBW", casebook.alwaysBlackAndWhite);
    settings.writeInt(kPageSetup, "Backgrid3D", casebook.backGrid3D);
    settings.writeInt(kPageSetup, "Legenddecimals", casebook.legendDecimals);
    settings.writeInt(kPageSetup, "SpinText", casebook.spinText);
    settings.writeInt(kPageSetup, "SpinSpeed", casebook.spinSpeed);
    // The engine takes its settings as one set, so those the dialog does not offer are passed
    // along from the Casebook unchanged.
    lumira::SetGraphicsGlobals({casebook.wideLines, casebook.alwaysBlackAndWhite, casebook.printBackground,
                                casebook.backGrid3D, casebook.spinText, casebook.spinSpeed, casebook.holdAspect});
}

void RunGraphicsProfiles(records::COrvanDoc& casebook, const ProfileCaller& caller)
{
    namespace keys = platform::profile_keys;
    CGraphicsProfileDialog dialog;
    dialog.m_names = graphicsProfileNames();
    // The upper bound is inclusive because the list holds "System" besides the user profiles. A
    // stored number outside the list falls back to "System".
    dialog.m_nProfile = casebook.defaultProfile >= 0 && casebook.defaultProfile <= keys::kGraphicsProfileCount
                            ? casebook.defaultProfile
                            : 0;
    dialog.m_nAction = CGraphicsProfileDialog::kLoad;
    const int result = dialog.doModal();
    SetApplicationHelpContext(0);
    if (result != 1)
        return;
    // Runs for every accepted action, even one that is refused further down.
    if (caller.clearMark)
        caller.clearMark();
    const int profile = dialog.m_nProfile;
    const bool user = profile >= 1 && profile <= keys::kGraphicsProfileCount;
    switch (dialog.m_nAction) {
    case CGraphicsProfileDialog::kLoad:
    case CGraphicsProfileDialog::kLoadAndDefault:
        if (profile == 0) {
            lumira::SetFirstDefaults(nullptr, 0);
            ShowInfoById(kSystemProfileLoaded);
        } else if (user) {
            lumira::SetFirstDefaults(caller.application, profile);
            ShowInfoById(kProfileLoaded);
        } else {
            // A position outside the list loads nothing, and leaving here also keeps it from being
            // stored as the default profile.
            return;
        }
        // Reached only after a profile was loaded, so the Casebook and the settings receive a
        // number that is in the list.
        if (dialog.m_nAction == CGraphicsProfileDialog::kLoadAndDefault) {
            casebook.defaultProfile = profile;
            platform::profile().writeInt(kPageSetup, "Defaultprofile", profile);
        }
        break;
    case CGraphicsProfileDialog::kSaveGraph: {
        // "System" is the engine's own setting: nothing can be saved into it.
        const int graph = user && caller.graphToSave ? caller.graphToSave() : 0;
        if (graph <= 0) {
            ShowInfoById(kProfileNotChanged);
            break;
        }
        ShowInfoById(lumira::SaveDefaults(caller.application, graph, profile) ? kProfileSaved : kProfileNotSaved);
        break;
    }
    case CGraphicsProfileDialog::kRename: {
        const std::string name = trimmed(dialog.m_strName);
        // Sections count from 0 and profiles from 1, so renaming profile 1 writes section 0. A
        // blank name leaves the old one in place without a message.
        if (!user)
            ShowInfoById(kProfileNotChanged);
        else if (!name.empty())
            platform::profile().writeString(keys::graphicsProfileSection(profile - 1), "Username", name);
        break;
    }
    default:
        break;
    }
}

} // namespace orvan
