/*
 * Connects the analysis kit to the running program by forwarding its requests to the message
 * functions, the slot table and the framework state. Callbacks and the application pointer are
 * read from the state at each call, so one installed later takes effect, and a missing one gives a
 * neutral result. makeProgramContext creates the object, and the framework state must hold a
 * context before programContext is called.
 */
#include "analysis/framework/program_context.h"

#include <algorithm>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/program_graphs.h"
#include "analysis/framework/program_messages.h"
#include "adapters/graphics_adapter.h"
#include "adapters/sheet_adapter.h"
#include "kit/intl_settings.h"
#include "platform/resource_module.h"
#include "records/entry_points.h"
#include "records/host_interfaces.h"

namespace orvan {
namespace {

// The sheet and graphics adapters are members, so references to them are valid as long as the
// context lives.
class ProgramContext final : public AnalysisContext {
public:
    std::string loadString(int stringId) override { return LoadResString(stringId); }
    // The "Intl" values in force, read again when the settings changed.
    const NumericProfile& numericProfile() override
    {
        // Just the intl part is refreshed; the rest stays as constructed. The caller gets a
        // reference to the member, so a later call can change the values it sees.
        profile_.intl = intlSettings();
        return profile_;
    }
    void showWarning(int stringId) override { ShowWarningById(stringId); }
    void showWarningFormatted(int stringId, std::initializer_list<platform::MessageArg> values) override
    {
        ShowWarningFormatted(stringId, values);
    }
    void showWarningText(const std::string& text) override { ShowWarning(text); }
    int askYesNo(int stringId) override { return AskYesNoById(stringId); }
    const platform::ResourceModule& dialogResources() override { return platform::loadResourceModule("WEXLAR"); }
    void setHelpContext(int helpContext) override
    {
        if (records::HostApplication* application = framework().application)
            application->setHelpContext(helpContext);
    }
    int helpContext() override
    {
        const records::HostApplication* application = framework().application;
        return application ? application->helpContext() : 0;
    }
    std::optional<int> checkInputField(int field, const std::string& text, bool blankAllowed,
                                       bool charactersAllowed) override
    {
        // An empty optional means no check is installed, which a caller can tell apart from a
        // check that returned 0.
        if (const auto& check = framework().checkVariableField)
            return check(field, text, blankAllowed ? 1 : 0, charactersAllowed ? 1 : 0);
        return std::nullopt;
    }
    std::string interpretation(int slot, int item) override
    {
        auto& state = framework();
        AnalysisRecord* record = analysisRecord(slot);
        if (!record || !state.interpret)
            return {};
        // The buffer belongs to the framework state and is shared between calls, so text from an
        // earlier one is cleared first. The callback's text counts when appendFlag is nonzero
        // afterwards, and the caller receives a copy that the next call can't alter.
        state.interpretBuffer.clear();
        state.interpret(record, item, state.interpretBuffer, static_cast<int>(records::kTextBufferSize), 0, 0);
        return state.appendFlag == 0 ? std::string() : state.interpretBuffer;
    }
    records::CProcDoc* record(int slot) override { return analysisRecord(slot); }
    records::COrvanDoc* casebook(int slot) override
    {
        AnalysisRecord* record = analysisRecord(slot);
        return record ? &record->casebook() : nullptr;
    }
    SheetAccess& sheet() override { return sheet_; }
    GraphicsEngine& graphics() override { return graphics_; }
    // The qualification is needed: an unqualified call would find this method and recurse without
    // end.
    PaneGraphBuilder& graphBuilder() override { return orvan::graphBuilder(); }

private:
    NumericProfile profile_ = programNumericProfile();
    DataSheetAccess sheet_;
    EngineGraphics graphics_;
};

} // namespace

AnalysisContext& programContext()
{
    // Dereferenced without a test, so the state's context must be set before the first use,
    // including the first call of graphBuilder, whose constructor comes here.
    return *framework().context;
}

std::unique_ptr<AnalysisContext> makeProgramContext()
{
    return std::make_unique<ProgramContext>();
}

AnalysisRecord* frameworkRecord(AnalysisContext& context, int slot)
{
    // The program's context hands out the records of the framework's slot table.
    return static_cast<AnalysisRecord*>(context.record(slot));
}

} // namespace orvan
