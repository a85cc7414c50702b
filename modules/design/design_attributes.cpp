// The design-attributes procedure (one analysis under the three codes of the design classes)
// and the module's design commands: the creation wizard and the reading of a stored design.
// The procedure has no input of its own: it describes the experiment of the current data file.

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <type_traits>

#include "datasheet/data_access.h"
#include "datasheet/experiment_file.h"
#include "kit/module_entries.h"
#include "modules/design/design_attributes.h"
#include "modules/design/design_augment.h"
#include "modules/design/design_builder.h"
#include "modules/design/design_catalogue.h"
#include "modules/design/design_interpret.h"
#include "modules/design/design_wizard.h"
#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/value_dialogs.h"
#include "platform/cursor.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/casebook_record.h"
#include "records/design_layout.h"
#include "records/entry_points.h"
#include "records/export.h"
#include "records/pane_view.h"
#include "resources/FENWIX/fenwix_ids.h"

namespace dumarel {

// A const object at namespace scope is local to its file unless declared extern first; this
// declaration also lets openRedoItem1 use the descriptor before its definition below.
extern const orvan::AnalysisDescriptor kAttributesAnalysis;

namespace {

namespace ids = resource_ids::fenwix;
namespace dl = records::design;

constexpr int kBlockColumnEntry = 0;

records::CProcDoc* recordAt(int slot)
{
    // Slots outside the table give null rather than an access out of range, so callers need only
    // one test for a bad slot and an empty one.
    return slot >= 0 && slot < records::kAnalysisSlotCount ? modframework::recordOf(slot) : nullptr;
}

std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The sheet's column of that name (case ignored, 0-based), or -1.
int sheetColumn(const std::vector<std::string>& columns, const std::string& name)
{
    const std::string wanted = upper(TrimmedRight(name));
    // A blank name matches no column, not even an unnamed one.
    if (wanted.empty())
        return -1;
    // Both sides are trimmed on the right and put in upper case, so "Yield  " finds "YIELD". With
    // duplicate names the first column wins.
    const auto at = std::find_if(columns.begin(), columns.end(),
                                 [&](const std::string& column) { return upper(TrimmedRight(column)) == wanted; });
    return at == columns.end() ? -1 : static_cast<int>(at - columns.begin());
}

} // namespace

int AttributesCodeOf(int designClass)
{
    // Any class other than screening and response surface gets the mixture code.
    return designClass == records::kScreeningDesign         ? dl::kScreeningDesignCode
           : designClass == records::kResponseSurfaceDesign ? dl::kResponseSurfaceDesignCode
                                                            : dl::kMixtureDesignCode;
}

void SetAttributesDefaults(records::CProcDoc& record)
{
    // The stored spacing is 1 to 3, one more than the radio index of the options dialog, so 2
    // means double.
    record.optionBlock1[dl::kOptWorksheetSpacing] = 2;
    // Every possible response is switched on, not only those of the current design, so responses
    // that appear later are shown as well.
    for (int r = 0; r < records::kMaxDesignResponses; ++r)
        record.optionBlock1[static_cast<std::size_t>(dl::kOptFirstResponseShown + r)] = 1;
    record.optionBlock1[dl::kOptAliasMaxOrder] = 2;
    record.optionBlock1[dl::kOptCorrelationMaxOrder] = 2;
    record.optionBlock1[dl::kOptDisplayBlockedDesigns] = ModuleDisplayBlockedDesigns();
    // Stored as a fraction; the power curve dialog shows it as 5 percent. The error degrees of
    // freedom get no default here because BindExperiment takes them from the design.
    record.setOptionValue(dl::kOptPowerAlpha, 0.05);
}

int BindExperiment(int slot)
{
    // Ties the analysis record to the current experiment: checks the counts, refreshes the
    // design's name from the catalogue, checks the columns against the sheet, and computes the
    // design's counts. Returns 1 on success. A 0 with a record in the slot leaves the reason in
    // errorMessageId, which the options code tests later.
    records::CProcDoc* record = recordAt(slot);
    if (!record)
        return 0;
    // Cleared first, so that an error from an earlier binding does not outlive a successful one.
    record->errorMessageId = 0;
    records::ExperimentRecord* experiment = gridell::GetExperiment();
    // The counts are checked before anything else because the loops below use them to index the
    // fixed name arrays.
    if (!experiment || experiment->factorCount < 1 || experiment->factorCount > records::kMaxDesignFactors ||
        experiment->responseCount < 0 || experiment->responseCount > records::kMaxDesignResponses) {
        record->errorMessageId = ids::kExperimentFileInvalid;
        return 0;
    }
    Experiment x{*experiment};
    ChosenDesign chosen;
    designCatalog().ReadDesignCatalog(experiment->designClass, experiment->factorCount, -1, chosen);
    // Id 0 stands for a design the user specified, which has no catalogue entry to take a name
    // from. An id the catalogue does not find leaves name and comment as they were.
    if (x.catalogDesignId() == 0) {
        x.setDesignName(modframework::LoadResString(ids::kUserSpecified));
        x.baseDesignRuns() = 0;
        x.blocksPerReplicate() = 0;
    } else if (designCatalog().ReadDesignCatalog(experiment->designClass, experiment->factorCount, x.catalogDesignId(),
                                                 chosen)) {
        x.setDesignName(TrimmedRight(chosen.designName));
        SetPaddedField(experiment->comment, chosen.description, chosen.description.size());
    }
    record->rowsAtSetup = gridell::GetNrows();
    // The block, factor and response columns must all be in the sheet; text is allowed in the
    // block and factor columns of a screening experiment only, never in a response column.
    orvan::SheetAccess& sheet = modframework::moduleContext().sheet();
    const std::vector<std::string> columns = sheet.columnNames();
    const bool textAllowed = experiment->designClass == records::kScreeningDesign;
    // A column is usable if the sheet has it and it is not of type 'C', unless text is allowed. In
    // a screening experiment a text factor column passes, but a text response column does not.
    const auto usable = [&](const std::string& name, bool text) {
        const int column = sheetColumn(columns, name);
        return column >= 0 && (text || sheet.columnType(column) != 'C');
    };
    bool present = usable(FieldText(experiment->secondName), textAllowed);
    // The present condition ends the loop at the first unusable column, and the response loop is
    // then skipped too.
    for (int f = 0; f < experiment->factorCount && present; ++f)
        present = usable(FieldText(experiment->factorNames[static_cast<std::size_t>(f)]), textAllowed);
    for (int r = 0; r < experiment->responseCount && present; ++r)
        present = usable(FieldText(experiment->responseNames[static_cast<std::size_t>(r)]), false);
    if (!present) {
        record->errorMessageId = ids::kExperimentFileInvalid;
        return 0;
    }
    // Computed only after the columns are known to be there, and before the error degrees of
    // freedom are read from the design.
    ComputeDesignCounts(x);
    // Each successful binding sets this option from the design again, so a value typed in the
    // power curve dialog lasts until the next binding.
    record->optionBlock1[dl::kOptPowerErrorDf] = x.designErrorDf();
    return 1;
}

namespace {

// --- The options dialogs of the panes ------------------------------------------------------

class CWorksheetOptionsDlg : public modframework::HelpedDialog {
public:
    // The caller fills in responses, labels and shown before doModal and reads the results only
    // after OK.
    CWorksheetOptionsDlg() : HelpedDialog(dl::kWorksheetOptionsDialog, ids::kWorksheetOptionsHelp) {}
    int spacing = 1; // 0 single, 1 double, 2 triple
    int responses = 0;
    std::array<std::string, records::kMaxDesignResponses> labels;
    std::array<int, records::kMaxDesignResponses> shown{};

protected:
    bool onInitDialog() override
    {
        const bool result = HelpedDialog::onInitDialog();
        // Goes through all the boxes the dialog can have: those beyond the design's responses are
        // disabled, the others get the response name, cut to 10 characters.
        for (int r = 0; r < records::kMaxDesignResponses; ++r)
            if (platform::DialogItem* box = getDlgItem(dl::kFirstResponseCheck + r)) {
                box->enable(r < responses);
                if (r < responses)
                    box->setText(labels[static_cast<std::size_t>(r)].substr(0, 10));
            }
        return result;
    }
    void doDataExchange(platform::DataExchange& dx) override
    {
        dx.radio(dl::kRadio176, spacing);
        // Only the enabled boxes are exchanged. The check box ids must be consecutive, as they are
        // computed from the first one.
        for (int r = 0; r < responses; ++r)
            dx.check(dl::kFirstResponseCheck + r, shown[static_cast<std::size_t>(r)]);
    }
};

// One dialog serves two settings, the highest order of the alias structure and that of the
// correlation matrix. The mode given at construction chooses the help page, caption and label; the
// caller sets value and upperBound before doModal.
class CMaxOrderOptionsDlg : public modframework::HelpedDialog {
public:
    static constexpr int kFields[1] = {ids::kEdit1};
    explicit CMaxOrderOptionsDlg(bool aliasMode)
        : HelpedDialog(dl::kMaxOrderDialog, aliasMode ? ids::kMaxOrderAliasHelp : ids::kMaxOrderHelp),
          aliasMode_(aliasMode)
    {
    }
    int value = 2;
    int upperBound = 3;
    std::span<const int> fieldControls() const override { return kFields; }

protected:
    bool onInitDialog() override
    {
        if (aliasMode_)
            setCaption(modframework::LoadResString(ids::kAliasOptionsTitle));
        const bool result = HelpedDialog::onInitDialog();
        // The label is replaced only in alias mode; otherwise the text of the dialog resource
        // stays.
        if (aliasMode_)
            if (platform::DialogItem* label = getDlgItem(dl::kStatic306))
                label->setText(modframework::LoadResString(ids::kMaxOrderInteractionLabel));
        return result;
    }
    void doDataExchange(platform::DataExchange& dx) override
    {
        modframework::ExchangeIntField(dx, dl::kEdit141, value);
        // The range is checked only when values leave the dialog, so a stored value outside it can
        // still be displayed and corrected.
        if (dx.saving())
            modframework::ValidateIntRange(dx, value, 1, upperBound);
    }

private:
    bool aliasMode_;
};

// Asks for the two inputs of the power curve. Alpha is a percentage here and a fraction in the
// record; attributesOptions converts both ways.
class CPowerCurveOptionsDlg : public modframework::HelpedDialog {
public:
    static constexpr int kFields[2] = {ids::kEdit1, ids::kEdit2};
    CPowerCurveOptionsDlg() : HelpedDialog(dl::kPowerCurveOptionsDialog, ids::kPowerCurveOptionsHelp) {}
    int errorDf = 99;
    double alphaPercent = 5.0;
    std::span<const int> fieldControls() const override { return kFields; }

protected:
    void doDataExchange(platform::DataExchange& dx) override
    {
        modframework::ExchangeIntField(dx, dl::kEdit141, errorDf);
        if (dx.saving())
            modframework::ValidateIntRange(dx, errorDf, 0, 2147483647L);
        modframework::ExchangeDoubleField(dx, dl::kEdit142, alphaPercent);
        // The bounds keep alpha strictly between 0 and 100 percent.
        if (dx.saving())
            modframework::ValidateDoubleRange(dx, alphaPercent, 0.0001, 99.9999);
    }
};

// Declared early because the options code rebuilds its pane through it.
int buildAttributesItem(records::PaneView* view, int slot, int item);

// Item options: 1 accepted (the pane rebuilt), 0 cancelled or refused.
int attributesOptions(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = recordAt(slot);
    records::ExperimentRecord* experiment = gridell::GetExperiment();
    // An experiment that could not be bound has no options, except on the summary: its options
    // open the design wizard, which must stay reachable to redefine the design.
    if (!record || (item != dl::kSummaryItem && record->errorMessageId != 0))
        return 0;
    auto& words = record->optionBlock1;
    const int designClass = experiment ? experiment->designClass : records::kScreeningDesign;
    const int factors = experiment ? experiment->factorCount : 0;
    switch (item) {
    case dl::kSummaryItem:
        // Returns the wizard's own result and passes by the modified flag and the pane rebuild at
        // the end of this function.
        return RunDesignWizard(kRedefineAsked, slot);
    case dl::kWorksheetItem: {
        CWorksheetOptionsDlg dialog;
        // Translates the stored 1 to 3 into the radio index 0 to 2; the clamp keeps an odd stored
        // value on an existing button.
        dialog.spacing = std::clamp(words[dl::kOptWorksheetSpacing] - 1, 0, 2);
        dialog.responses = experiment ? std::clamp<int>(experiment->responseCount, 0, records::kMaxDesignResponses) : 0;
        for (int r = 0; r < dialog.responses; ++r) {
            const auto i = static_cast<std::size_t>(r);
            dialog.labels[i] = FieldText(experiment->responseNames[i]);
            dialog.shown[i] = words[static_cast<std::size_t>(dl::kOptFirstResponseShown + r)] ? 1 : 0;
        }
        // The record is written only after OK, so cancelling leaves every option as it was. The
        // other cases follow the same pattern.
        if (dialog.doModal() != platform::kIdOk)
            return 0;
        words[dl::kOptWorksheetSpacing] = dialog.spacing + 1;
        for (int r = 0; r < dialog.responses; ++r)
            words[static_cast<std::size_t>(dl::kOptFirstResponseShown + r)] = dialog.shown[static_cast<std::size_t>(r)];
        break;
    }
    case dl::kAliasItem:
    case dl::kCorrelationItem: {
        // Outside screening the alias item shows the correlation pane, so it must edit the
        // correlation setting too. buildAttributesItem makes the same switch, and the two have to
        // agree.
        const bool alias = item == dl::kAliasItem && designClass == records::kScreeningDesign;
        const int word = alias ? dl::kOptAliasMaxOrder : dl::kOptCorrelationMaxOrder;
        CMaxOrderOptionsDlg dialog(alias);
        dialog.value = words[static_cast<std::size_t>(word)];
        // The order cannot exceed the number of factors: a screening design of 7 factors allows up
        // to 7, a response-surface design of 5 up to 3, and one of 2 factors only 2. The initial
        // value is lowered to the factor count as well.
        dialog.upperBound = designClass == records::kScreeningDesign ? factors : 3;
        dialog.value = std::min(dialog.value, factors);
        dialog.upperBound = std::min(dialog.upperBound, factors);
        if (dialog.doModal() != platform::kIdOk)
            return 0;
        words[static_cast<std::size_t>(word)] = dialog.value;
        break;
    }
    case dl::kPowerCurveItem: {
        CPowerCurveOptionsDlg dialog;
        dialog.errorDf = words[dl::kOptPowerErrorDf];
        dialog.alphaPercent = record->optionValue(dl::kOptPowerAlpha) * 100.0;
        if (dialog.doModal() != platform::kIdOk)
            return 0;
        words[dl::kOptPowerErrorDf] = dialog.errorDf;
        // Back from percent to fraction: 5 is stored as 0.05.
        record->setOptionValue(dl::kOptPowerAlpha, dialog.alphaPercent * 0.01);
        break;
    }
    default:
        // Returns 1 without a rebuild or a modified flag, as nothing was changed.
        modframework::ShowInfoById(ids::kNoPaneOptions);
        return 1;
    }
    // Reached only after an accepted dialog: the casebook is marked as changed, then the pane is
    // rebuilt from the new options.
    if (records::COrvanDoc* casebook = modframework::currentCasebook())
        casebook->SetModifiedFlag(true);
    buildAttributesItem(view, slot, item);
    return 1;
}

int buildAttributesItem(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = recordAt(slot);
    if (!record)
        return 0;
    const records::ExperimentRecord* experiment = gridell::GetExperiment();
    const bool screening = experiment && experiment->designClass == records::kScreeningDesign;
    // Without an experiment the design does not count as screening, so the alias item falls to the
    // correlation pane then too.
    const int pane = item == dl::kAliasItem && !screening ? dl::kCorrelationItem : item;
    return BuildAttributesPane(view, slot, pane);
}

void enterPane(records::PaneGraphRecord* graph)
{
    modframework::moduleContext().setCurrentGraph(graph);
}

// 1, or 0 without a record in the slot.
int beginAttributes(int slot)
{
    records::CProcDoc* record = recordAt(slot);
    records::COrvanDoc* casebook = modframework::currentCasebook();
    records::ExperimentRecord* experiment = gridell::GetExperiment();
    if (!record)
        return 0;
    // The design is read from the data file only while the run matrix is empty, so a design
    // already in memory is not read again.
    if (experiment && casebook && experiment->runMatrix.empty())
        ReadDesign(Experiment{*experiment}, casebook->dataFilePath);
    record->errorMessageId = 0;
    record->sortedFlag = 0;
    // Everything is marked for rebuilding, as no earlier pane can be relied on after a new start.
    record->rebuildAll = 1;
    record->itemDirty.fill(1);
    // The flag in the record makes each analysis count once, however often it is begun again.
    if (!record->countedOpen && casebook) {
        ++casebook->openAnalysisCount;
        record->countedOpen = 1;
    }
    // The result is not passed on: a failed binding is recorded in errorMessageId, and the window
    // still opens.
    BindExperiment(slot);
    return 1;
}

int openDialog(int /*slot*/, records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
               records::DataSheetView* /*sheetView*/, int /*redo*/, int)
{
    // There is no input to ask for, so this only sets the casebook and reports acceptance.
    modframework::SetCasebook(casebook);
    return 1;
}

void openSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer, int redo,
               int variant)
{
    namespace dl = records::design;
    // Filed before the null test, so the slot and frame are registered in either case.
    modframework::fileRecord(slot, record, frame);
    records::COrvanDoc* casebook = modframework::currentCasebook();
    if (!record)
        return;
    if (casebook) {
        record->rowsAtSetup = casebook->launchRows;
        if (slot >= 0 && slot < records::kCasebookSlotCount)
            casebook->launchCommand[static_cast<std::size_t>(slot)] = dl::kOpenDesignMenuItem;
    }
    record->slot = slot;
    // The variant is the design class; it replaces the descriptor's screening code with the one
    // for this design.
    record->procCode = dumarel::AttributesCodeOf(variant);
    if (!redo) {
        if (casebook) {
            record->tabularItemCount = casebook->defaultTabularItems;
            record->graphicalItemCount = casebook->defaultGraphicalItems;
            // The mark moves only when this slot is the first unused one: with a mark of 3, slot 3
            // raises it to 4, while reusing slot 1 leaves it alone.
            if (casebook->slotHighWater == slot)
                ++casebook->slotHighWater;
        }
        // The procedure describes the experiment and takes no columns as input, so both counts
        // start at zero.
        record->columnCount = 0;
        record->variableCount = 0;
    }
    if (casebook)
        casebook->SetModifiedFlag(true);
    // The procedure code doubles as the id of the title string, so it has to be set before this
    // line.
    titleBuffer = modframework::LoadResString(record->procCode);
    // On a redo the options the user has chosen are kept.
    if (!redo)
        dumarel::SetAttributesDefaults(*record);
}

int openBegin(int slot, int, int)
{
    return beginAttributes(slot);
}

void openBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, records::COrvanDoc* casebook,
                    records::DataSheetDocument* /*sheetDoc*/, records::DataSheetView* /*sheetView*/, int)
{
    // The record and the casebook must be in place before beginAttributes, which looks up both
    // instead of receiving them.
    modframework::fileRecord(slot, record, frame);
    modframework::SetCasebook(casebook);
    if (casebook && slot >= 0 && slot < records::kCasebookSlotCount) {
        casebook->launchCommand[static_cast<std::size_t>(slot)] = records::design::kOpenDesignMenuItem;
        casebook->launchSlot = slot;
        casebook->launchRows = gridell::GetNrows();
    }
    // The row count is taken from the sheet as it is now, not from the earlier launch.
    if (record)
        record->rowsAtSetup = gridell::GetNrows();
    dumarel::beginAttributes(slot);
}

int openRedoItem1(records::PaneView* view, int slot, int /*item*/, records::PaneGraphRecord* graph, int,
                  std::string& /*text*/)
{
    {
        // The inner block ends the wait cursor once the binding is done, before the summary is
        // built.
        const platform::WaitCursor wait;
        dumarel::BindExperiment(slot);
    }
    orvan::BuildModuleItem(kAttributesAnalysis, view, slot, records::design::kSummaryItem, graph);
    // The summary has just been built, so only items 2 and up are marked; item numbers start at 1
    // and the array at 0.
    if (records::CProcDoc* record = modframework::recordOf(slot))
        for (int item = 2; item <= records::kItemCount; ++item)
            record->itemDirty[static_cast<std::size_t>(item - 1)] = 1;
    return 1;
}

// Every item goes through the one builder, which picks the pane by the item and the class.
constexpr auto kAttributesBuilders = [] {
    // Filled at compile time with the same function for every item, so a new pane needs no entry
    // here, only handling in the pane builder.
    std::array<orvan::PaneBuilder, records::kItemCount> builders{};
    builders.fill(buildAttributesItem);
    return builders;
}();

constexpr orvan::ModuleEntrySet kAttributesEntries{.dialog = openDialog,
                                                   .setup = openSetup,
                                                   .begin = openBegin,
                                                   .beginAgain = openBeginAgain,
                                                   .redoItem1 = openRedoItem1,
                                                   .enterPane = enterPane};

} // namespace

// The design-attributes window of the three design classes: the module sets the record's code
// by the class of the design.
const orvan::AnalysisDescriptor kAttributesAnalysis{
    .name = "DOEOpen",
    .procCode = dl::kScreeningDesignCode,
    .builders = kAttributesBuilders,
    // No input dialog and no fields: the design commands open it on the design they created or
    // read.
    .input = {},
    .opts = attributesOptions,
    .commentary = {DoeDesignInterpret},
    .module = &kAttributesEntries,
};

} // namespace dumarel

// --- The exports ---------------------------------------------------------------------------

ORVAN_ENTRY int DOECreateDialog(int mode, records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                                records::DataSheetView* /*sheetView*/, int slot)
{
    // Set first, because the wizard receives only the mode and the slot.
    modframework::SetCasebook(casebook);
    return dumarel::RunDesignWizard(mode, slot);
}

ORVAN_ENTRY int ReadDesign(records::COrvanDoc* casebook)
{
    records::ExperimentRecord* experiment = gridell::GetExperiment();
    // Without a casebook or an experiment it returns 0 silently; the warning below is kept for a
    // design that is there but cannot be read.
    if (!casebook || !experiment)
        return 0;
    modframework::SetCasebook(casebook);
    if (dumarel::ReadDesign(dumarel::Experiment{*experiment}, casebook->dataFilePath))
        return 1;
    modframework::ShowWarningById(resource_ids::fenwix::kExperimentFileInvalid);
    return 0;
}

ORVAN_ENTRY int DOEAugmentDialog(int /*mode*/, records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                                 records::DataSheetView* /*sheetView*/)
{
    modframework::SetCasebook(casebook);
    return dumarel::RunAugmentDesign();
}

// Stops the build when an exported signature drifts from the entry type declared for it in the
// records headers, a mismatch that would otherwise show up only when the function is called.
static_assert(std::is_same_v<decltype(DOECreateDialog), records::DesignCreateEntry> &&
              std::is_same_v<decltype(ReadDesign), records::ReadDesignEntry> &&
              std::is_same_v<decltype(DOEAugmentDialog), records::DesignAugmentEntry>);

ORVAN_ANALYSIS_ENTRIES(DOEOpen, dumarel::kAttributesAnalysis, DialogM, SetupVariant, Begin, BeginAgain, Item, OptsText,
                       RedoItem1Text);
