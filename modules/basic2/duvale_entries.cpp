// The second basic-statistics module's binding, and Probability Distributions as the program
// runs it: its descriptor (input, items and their builders, the items with options) and the bodies of
// its entries, which ORVAN_ANALYSIS_ENTRIES exports as ProbdistDialog, ProbdistSetup,
// ProbdistBegin, ProbdistBeginAgain, ProbdistItem, ProbdistOpts and ProbdistVsave.

#include <string>

#include "kit/module_entries.h"
#include "modules/basic2/duvale_analyses.h"
#include "modules/basic2/duvale_module.h"
#include "modules/basic2/probdist.h"
#include "modules/basic2/probdist_dialogs.h"
#include "modules/framework/binding.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/entry_points.h"
#include "records/export.h"
#include "resources/KIPLAR/kiplar_ids.h"

namespace duvale {
extern const orvan::AnalysisDescriptor kProbdistAnalysis;
}

namespace {

namespace ids = resource_ids::kiplar;
namespace mf = modframework;
using namespace records::probdist;

// The distribution the input dialog hands to the set-up.
int& chosenDistribution()
{
    static int distribution = kNormal;
    return distribution;
}

int probdistDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                   records::DataSheetView* /*sheetView*/, int redo, int /*variant*/)
{
    mf::SetCasebook(casebook);
    records::CProcDoc* record = redo ? mf::recordOf(slot) : nullptr;
    // A new analysis always proposes the normal distribution; the Input command the current one.
    duvale::CProbdistInputDialog dialog;
    dialog.distribution = record ? record->optionBlock1[kOptSelectedDistribution] : kNormal;
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    chosenDistribution() = dialog.distribution;
    if (record) {
        // Choosing again, even the same family, starts from its defaults.
        record->optionBlock1[kOptSelectedDistribution] = dialog.distribution;
        duvale::ResetDistributionParameters(*record);
    }
    return 1;
}

void probdistSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer,
                   int redo, int /*variant*/)
{
    if (duvale::SetUpProcedure(duvale::kProbdistAnalysis, slot, record, frame, titleBuffer, kTitleString, redo) && !redo)
        duvale::SetUpProbdistRecord(*record, chosenDistribution());
}

// Nothing to load: 1 once the record is there.
int probdistBegin(int slot, int /*unused*/, int /*unused*/)
{
    records::CProcDoc* record = duvale::BeginProcedure(duvale::kProbdistAnalysis, slot);
    if (!record)
        return 0;
    const platform::WaitCursor wait;
    duvale::CountDistributionParameters(*record);
    return 1;
}

void probdistBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,
                        records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                        records::DataSheetView* /*sheetView*/, int /*variant*/)
{
    if (duvale::FileAgain(duvale::kProbdistAnalysis, slot, record, frame, casebook))
        probdistBegin(slot, 0, 0);
}

// The parameter sets in the dialog of the chosen distribution; 1 when accepted.
int parameterOptions(records::CProcDoc& record)
{
    const int distribution = record.optionBlock1[kOptSelectedDistribution];
    if (distribution < 0 || distribution >= kDistributionCount)
        return 0;
    duvale::CProbdistParametersDialog dialog(distribution);
    const int count = duvale::CatalogueOf(distribution).parameters;
    for (int j = 0; j < count; ++j)
        for (int i = 0; i < kSetCount; ++i)
            dialog.values[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] = duvale::ParameterOf(record, j, i);
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    for (int j = 0; j < count; ++j)
        for (int i = 0; i < kSetCount; ++i)
            duvale::SetParameter(record, j, i, dialog.values[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)]);
    return 1;
}

// The five values of option block 2 from `first` in a five-value dialog; 1 when accepted.
int fiveValueOptions(records::CProcDoc& record, mf::CFiveValuesDlg&& dialog, int first)
{
    for (int k = 0; k < kSetCount; ++k)
        dialog.values[static_cast<std::size_t>(k)] = record.optionValue(first + k);
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    for (int k = 0; k < kSetCount; ++k)
        record.setOptionValue(first + k, dialog.values[static_cast<std::size_t>(k)]);
    return 1;
}

int sampleSizeOptions(records::CProcDoc& record)
{
    mf::CRandomNumbersDialog dialog(kRandomNumbersHelp, kMaxSampleSize);
    dialog.sampleSize = record.optionBlock1[kOptRandomSampleSize];
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    record.optionBlock1[kOptRandomSampleSize] = dialog.sampleSize;
    return 1;
}

int probdistOptions(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    if ((item != kSummaryItem && record->errorMessageId != 0) || record->errorMessageId == ids::kInputNotInFile)
        return 0;
    int accepted = 0;
    switch (item) {
    case kSummaryItem:
        accepted = parameterOptions(*record);
        break;
    case kTailAreasItem:
        accepted = fiveValueOptions(*record, mf::CTailAreasDlg(kTailAreasHelp), kValueCriticalValues);
        break;
    case kCriticalValuesItem:
        accepted = fiveValueOptions(*record, mf::CCriticalValuesDlg(kCriticalValuesHelp), kValueTailAreas);
        break;
    case kRandomNumbersItem:
        accepted = sampleSizeOptions(*record);
        break;
    default:
        mf::ShowInfoById(kNoOptions);
        return 1;
    }
    if (!accepted)
        return 0;
    duvale::MarkCasebookModified();
    record->errorMessageId = 0;
    if (item == kSummaryItem) {
        const platform::WaitCursor wait;
        duvale::CountDistributionParameters(*record);
    }
    orvan::BuildModuleItem(duvale::kProbdistAnalysis, view, slot, item, mf::moduleContext().currentGraph());
    if (item == kSummaryItem) {
        // Every pane follows the new parameters.
        duvale::MarkItemsDirty(*record, 2);
        record->UpdateAllViews(nullptr, 0, nullptr);
    }
    return 1;
}

void probdistSave(int slot)
{
    if (records::CProcDoc* record = mf::recordOf(slot))
        duvale::SaveProbdistResults(*record);
}

constexpr orvan::PaneBuilder kProbdistBuilders[] = {
    duvale::TextPane<duvale::ProbdistSummaryText>,
    duvale::TextPane<duvale::ProbdistTailAreasText>,
    duvale::TextPane<duvale::ProbdistCriticalValuesText>,
    duvale::TextPane<duvale::ProbdistRandomNumbersText>,
    nullptr,
    nullptr,
    nullptr,
    duvale::BuildProbdistPlot,
    duvale::BuildProbdistPlot,
    duvale::BuildProbdistPlot,
    duvale::BuildProbdistPlot,
    duvale::BuildProbdistPlot,
};
constexpr int kProbdistItemsWithOptions[] = {kSummaryItem, kTailAreasItem, kCriticalValuesItem, kRandomNumbersItem};

constexpr orvan::ModuleEntrySet kProbdistEntries{
    .dialog = probdistDialog,
    .setup = probdistSetup,
    .begin = probdistBegin,
    .beginAgain = probdistBeginAgain,
    .enterPane = mf::SetCurrentGraphRecord,
};

} // namespace

namespace duvale {

const orvan::AnalysisDescriptor kProbdistAnalysis{
    .name = "Probdist",
    .procCode = kProcCode,
    .menuCommand = kCommand,
    .textItems = kTextItems,
    .graphItems = kGraphItems,
    .builders = kProbdistBuilders,
    .itemsWithOptions = kProbdistItemsWithOptions,
    .lastOptionWord = kOptLastOption,
    // No fields: the dialog chooses a distribution, whose parameters are typed numbers kept in the
    // options.
    .input = {.dialog = kInputDialog, .help = kInputHelp},
    .opts = probdistOptions,
    .vsave = probdistSave,
    .commentary = {ProbdistInterpret},
    .module = &kProbdistEntries,
};

} // namespace duvale

ORVAN_MODULE_BINDING(Base2, "KIPLAR", duvale::kBase2Analyses);
ORVAN_ANALYSIS_ENTRIES(Probdist, duvale::kProbdistAnalysis);

namespace {

// The module's start: the Commentator behind its panes' paragraphs.
const bool basic2Started = [] {
    modframework::moduleContext().useCommentator(duvale::AskCommentator);
    return true;
}();

} // namespace
