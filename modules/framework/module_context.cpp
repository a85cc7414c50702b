/*
 * Holds what a module shares with the kit: its resource module, numeric profile, casebook and, for
 * each analysis slot, a record and a frame. StartModule belongs first, since it names the resource
 * module from which strings are loaded and reads the international settings. The free functions
 * reach the one static context, and its message methods call the module's message functions, which
 * fetch their strings back through it.
 */
#include "modules/framework/module_context.h"

#include "adapters/graphics_adapter.h"
#include "adapters/sheet_adapter.h"
#include "kit/sample_statistics.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_state.h"
#include "modules/framework/variables.h"
#include "platform/resource_module.h"
#include "platform/settings.h"
#include "records/host_interfaces.h"
#include "records/subset_layout.h"

namespace modframework {
namespace {

orvan::DataSheetAccess& sheetAdapter()
{
    static orvan::DataSheetAccess sheet;
    return sheet;
}

orvan::EngineGraphics& graphicsAdapter()
{
    static orvan::EngineGraphics graphics;
    return graphics;
}

} // namespace

// The profile starts from default international settings, which hold until ReadIntlSettings
// replaces them.
ModuleContext::ModuleContext() : profile_(orvan::moduleNumericProfile(orvan::IntlSettings{})) {}

ModuleContext::~ModuleContext() = default;

std::string ModuleContext::loadString(int stringId)
{
    return LoadResString(stringId);
}

void ModuleContext::showWarning(int stringId)
{
    ShowWarningById(stringId);
}

void ModuleContext::showWarningFormatted(int stringId, std::initializer_list<platform::MessageArg> values)
{
    ShowWarningFormatted(stringId, values);
}

void ModuleContext::showWarningText(const std::string& text)
{
    ShowWarning(text);
}

int ModuleContext::askYesNo(int stringId)
{
    return AskYesNoById(stringId);
}

const platform::ResourceModule& ModuleContext::dialogResources()
{
    // Looked up by name at each call, so a changed name takes effect with the next string or
    // dialog.
    return platform::loadResourceModule(resourceModule_);
}

void ModuleContext::setHelpContext(int helpContext)
{
    if (records::HostApplication* application = moduleState().application)
        application->setHelpContext(helpContext);
}

int ModuleContext::helpContext()
{
    const records::HostApplication* application = moduleState().application;
    return application ? application->helpContext() : 0;
}

std::optional<int> ModuleContext::checkInputField(int field, const std::string& text, bool blankAllowed,
                                                  bool charactersAllowed)
{
    return CheckVariableField(field, text, blankAllowed ? 1 : 0, charactersAllowed ? 1 : 0);
}

std::string ModuleContext::interpretation(int slot, int item)
{
    records::CProcDoc* analysis = record(slot);
    return analysis ? paragraphs(*analysis, item) : std::string();
}

// Gives an empty text unless there is a commentator, a nonzero append flag and a buffer. The
// commentator writes into the shared buffer and the caller gets a copy, which the next call cannot
// overwrite.
std::string ModuleContext::paragraphs(records::CProcDoc& record, int item)
{
    const ModuleState& state = moduleState();
    if (!commentator_ || state.appendFlag == 0 || !state.textBuffer)
        return {};
    commentator_(record, item, *state.textBuffer);
    return *state.textBuffer;
}

bool ModuleContext::acceptLoadedNumbers(records::CProcDoc& record, const records::VariableEntry& entry)
{
    namespace codes = records::subset;
    // The entries are told apart by address, so the caller must pass the record's own member; a
    // copy of the label entry would be checked like any other.
    if (&entry == &record.labelEntry || &entry == &record.brushEntry || &entry == &record.selectionEntry ||
        record.procCode == codes::kSubsetProcCode || record.procCode == codes::kRowwiseProcCode)
        return true;
    const std::vector<double>* numbers = entry.numbers();
    // An entry without numbers is accepted. Finite values can still be too large: 1e200 fits a
    // double, but its square, 1e400, does not.
    if (!numbers || !orvan::SquaresOverflow(*numbers))
        return true;
    record.errorMessageId = kValuesTooLarge;
    // The panes were built from the last computation: each shows the refusal now.
    record.rebuildAll = 1;
    record.itemDirty.fill(1);
    return false;
}

records::CProcDoc* ModuleContext::record(int slot)
{
    // The range test comes before the cast, which would turn -1 into a huge index. A slot out of
    // range gives null.
    return slot >= 0 && slot < records::kAnalysisSlotCount ? records_[static_cast<std::size_t>(slot)] : nullptr;
}

records::AnalysisFrame* ModuleContext::frame(int slot)
{
    return slot >= 0 && slot < records::kAnalysisSlotCount ? frames_[static_cast<std::size_t>(slot)] : nullptr;
}

// Record and frame are replaced together, and a slot out of range is ignored. Passing null for
// both empties the slot, after which interpretation returns an empty text for it.
void ModuleContext::fileRecord(int slot, records::CProcDoc* record, records::AnalysisFrame* frame)
{
    if (slot < 0 || slot >= records::kAnalysisSlotCount)
        return;
    records_[static_cast<std::size_t>(slot)] = record;
    frames_[static_cast<std::size_t>(slot)] = frame;
}

orvan::SheetAccess& ModuleContext::sheet()
{
    return sheetAdapter();
}

orvan::GraphicsEngine& ModuleContext::graphics()
{
    return graphicsAdapter();
}

ModuleContext& moduleContext()
{
    static ModuleContext context;
    return context;
}

void StartModule(std::string_view resourceModule)
{
    moduleContext().useResourceModule(resourceModule);
    ReadIntlSettings();
}

void ReadIntlSettings(const platform::Settings& winIni)
{
    // Replaces only the international part; the rest of the profile stays as the constructor set
    // it.
    moduleContext().profile().intl = orvan::ReadIntlSettings(winIni);
}

void ReadIntlSettings()
{
    ReadIntlSettings(platform::winIni());
}

const platform::ResourceModule& moduleResources()
{
    return moduleContext().dialogResources();
}

records::CProcDoc* recordOf(int slot)
{
    return moduleContext().record(slot);
}

records::AnalysisFrame* frameOf(int slot)
{
    return moduleContext().frame(slot);
}

void fileRecord(int slot, records::CProcDoc* record, records::AnalysisFrame* frame)
{
    moduleContext().fileRecord(slot, record, frame);
}

records::COrvanDoc* currentCasebook()
{
    return moduleContext().currentCasebook();
}

void SetCasebook(records::COrvanDoc* casebook)
{
    moduleContext().setCasebook(casebook);
}

} // namespace modframework
