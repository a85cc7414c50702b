// The variance components analysis as the program runs it: its descriptor (input, items and
// their builders, the items with options, the defaults of its option words) and the bodies of
// its entries, which ORVAN_ANALYSIS_ENTRIES exports as VarcompDialog, VarcompSetup, VarcompBegin,
// VarcompBeginAgain, VarcompItem, VarcompOpts, VarcompVsave, VarcompRedoItem1 and
// VarcompExclude.

#include <algorithm>
#include <string>
#include <vector>

#include "kit/analysis_input.h"
#include "kit/module_entries.h"
#include "modules/basic2/duvale_module.h"
#include "modules/basic2/varcomp_compute.h"
#include "modules/basic2/varcomp_dialogs.h"
#include "modules/framework/declared_input.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/export.h"
#include "records/varcomp_layout.h"
#include "resources/KIPLAR/kiplar_ids.h"

namespace duvale {
// Declared ahead because the entry functions below refer to the descriptor, while its definition
// at the end refers to them. The extern also gives the constant external linkage.
extern const orvan::AnalysisDescriptor kVarcompAnalysis;
} // namespace duvale

namespace {

namespace ids = resource_ids::kiplar;
namespace mf = modframework;
using namespace records::varcomp;

// The data, the factors one per line, and the selection.
constexpr orvan::AnalysisField kVarcompFields[] = {
    {.table = orvan::InputTable::Variables,
     .entry = kAData,
     .values = orvan::InputValues::Numbers,
     .control = kDataField},
    {.table = orvan::InputTable::Columns, .list = true, .values = orvan::InputValues::Text, .control = kFactorsField},
    {.table = orvan::InputTable::Selection, .control = kSelectionField},
};

// The order of the fields is shared with the dialog's texts and with the strings handed to setup:
// data, factors, selection.
constexpr orvan::AnalysisInput kVarcompInput{
    .dialog = kInputDialog, .help = kInputHelp, .fields = kVarcompFields, .variableCount = kTableACount};

// Carries the texts from varcompDialog to varcompSetup, which are separate calls with no common
// argument for them. There is one copy for all slots, so a later accepted dialog replaces what an
// earlier one left.
std::vector<std::string>& handedFields()
{
    static std::vector<std::string> fields;
    return fields;
}

int varcompDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                  records::DataSheetView* /*sheetView*/, int redo, int /*variant*/)
{
    mf::SetCasebook(casebook);
    duvale::CVarcompInputDlg dialog;
    // Only a redo on an existing record starts from its earlier texts; copying the smaller of the
    // two sizes keeps within both arrays.
    if (redo && mf::recordOf(slot)) {
        const std::vector<std::string> texts = mf::DeclaredFieldTexts(duvale::kVarcompAnalysis, slot);
        std::copy_n(texts.begin(), std::min(texts.size(), dialog.texts.size()), dialog.texts.begin());
    }
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    // Stored only after OK, so a cancelled dialog leaves the previous texts as they were.
    handedFields() = dialog.texts;
    return 1;
}

void varcompSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer,
                  int redo, int /*variant*/)
{
    std::vector<std::string> fields = handedFields();
    // Forces exactly three fields, so the title buffer has the same number of parts even if
    // nothing was handed over. The parts are the title, data, factors and selection, separated by
    // zero characters, so the buffer must be read by its length and not as a C string.
    fields.resize(std::size(kVarcompFields));
    titleBuffer = mf::LoadResString(kTitle);
    for (const std::string& field : fields) {
        titleBuffer.push_back('\0');
        titleBuffer += field;
    }
    mf::SetUpDeclaredInput(duvale::kVarcompAnalysis, slot, record, frame, fields, redo);
}

int varcompBegin(int slot, int /*unused*/, int newInput)
{
    return mf::BeginDeclared(duvale::kVarcompAnalysis, slot, newInput);
}

void varcompBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, records::COrvanDoc* casebook,
                       records::DataSheetDocument* /*sheetDoc*/, records::DataSheetView* /*sheetView*/, int /*variant*/)
{
    mf::BeginDeclaredAgain(duvale::kVarcompAnalysis, slot, record, frame, casebook);
}

// The factor a plot shows, chosen from the factors' names; nothing is recomputed.
bool plotOptions(records::CProcDoc& record, int item)
{
    // The two kinds of plot keep their factors in separate option words, so changing one leaves
    // the other alone.
    const int word = item == kComponentsPlotItem ? kOptPlotFactor : kOptResidualPlotFactor;
    duvale::CVarcompPlotOptionsDlg dialog(item == kComponentsPlotItem ? 0 : 1);
    const int factors = std::clamp(record.optionBlock1[kOptFactorCount], 0, kMaxFactors);
    for (int i = 0; i < factors; ++i)
        dialog.names.push_back(mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(kBFactors + i)].expression));
    int& chosen = record.optionBlock1[static_cast<std::size_t>(word)];
    // A stored choice can outlive the design it was made for: 3 in a record that now has two
    // factors falls back to 0, the first factor.
    dialog.factor = chosen >= 0 && chosen < factors ? chosen : 0;
    if (dialog.doModal() != platform::kIdOk)
        return false;
    // The reference writes straight into the record, and only after OK. The inner max keeps the
    // upper bound from falling below the lower one when there are no factors, which std::clamp
    // does not allow.
    chosen = std::clamp(dialog.factor, 0, std::max(factors - 1, 0));
    return true;
}

int varcompOptions(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    // The summary passes the first test because it is shown even for a failed run. Input that is
    // not in the file stops every item.
    if ((item != kSummaryItem && record->errorMessageId != 0) || record->errorMessageId == ids::kInputNotInFile)
        return 0;
    if (item != kComponentsPlotItem && item != kLevelResidualItem) {
        mf::ShowInfoById(kNoOptions);
        return 1;
    }
    // A cancelled dialog ends here, before the casebook is marked as modified or the graph is
    // rebuilt.
    if (!plotOptions(*record, item))
        return 0;
    duvale::MarkCasebookModified();
    record->errorMessageId = 0;
    orvan::BuildModuleItem(duvale::kVarcompAnalysis, view, slot, item, mf::moduleContext().currentGraph());
    return 1;
}

void varcompSave(int slot)
{
    if (records::CProcDoc* record = mf::recordOf(slot))
        duvale::VarcompSaveResults(*record);
}

int varcompRedoItem1(records::PaneView* view, int slot, int /*item*/, records::PaneGraphRecord* /*graph*/,
                     int /*variant*/, std::string& /*text*/)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    {
        const platform::WaitCursor wait;
        // The fit runs before item 1 is built, since the summary reads its numbers from the
        // record. The inner block ends the wait cursor before the pane is built.
        duvale::VarcompComputeRecord(*record);
    }
    orvan::BuildModuleItem(duvale::kVarcompAnalysis, view, slot, 1, nullptr);
    duvale::MarkItemsDirty(*record, 2);
    return 1;
}

// The position gives the item number, counted from 1: texts at 1 and 2, no builder for 3 to 7, the
// components plot at 8 and the residual plots at 9 to 11. The null entries hold the later
// positions and cannot be dropped.
constexpr orvan::PaneBuilder kVarcompBuilders[] = {
    duvale::TextPane<duvale::VarcompSummaryText>,
    duvale::TextPane<duvale::VarcompMeansText>,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    duvale::BuildVarcompPlot,
    duvale::BuildVarcompResidualPlot,
    duvale::BuildVarcompResidualPlot,
    duvale::BuildVarcompResidualPlot,
};
// Same order as the results in VarcompSaveResults: components, then residuals.
constexpr int kVarcompSavedLabels[] = {kComponentsSaved, kResidualsSaved};
constexpr int kVarcompItemsWithOptions[] = {kComponentsPlotItem, kLevelResidualItem};
constexpr orvan::OptionWordDefault kVarcompWordDefaults[] = {{kOptPlotFactor, 0}, {kOptResidualPlotFactor, 0}};

constexpr orvan::ModuleEntrySet kVarcompEntries{
    .dialog = varcompDialog,
    .setup = varcompSetup,
    .begin = varcompBegin,
    .beginAgain = varcompBeginAgain,
    .redoItem1 = varcompRedoItem1,
    .enterPane = mf::SetCurrentGraphRecord,
};

} // namespace

namespace duvale {

// Ties the tables and functions above together for the framework. Designated initializers must
// follow the order in which the members are declared, so a new one has to go in its proper place.
// summaryShowsError agrees with VarcompSummaryText, which prints the error below the input,
// whereas the means text gives only a general message.
const orvan::AnalysisDescriptor kVarcompAnalysis{
    .name = "Varcomp",
    .procCode = kVarcompCode,
    .menuCommand = kVarcompCommand,
    .textItems = kTextItems,
    .graphItems = kGraphItems,
    .builders = kVarcompBuilders,
    .itemsWithOptions = kVarcompItemsWithOptions,
    .lastOptionWord = kOptLastOption,
    .wordDefaults = kVarcompWordDefaults,
    .saveResultsLabels = kVarcompSavedLabels,
    .summaryShowsError = true,
    .input = kVarcompInput,
    .steps = {.compute = VarcompCompute},
    .opts = varcompOptions,
    .vsave = varcompSave,
    .commentary = {VarcompInterpret},
    .module = &kVarcompEntries,
};

} // namespace duvale

ORVAN_ANALYSIS_ENTRIES(Varcomp, duvale::kVarcompAnalysis);
