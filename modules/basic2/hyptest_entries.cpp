// The one- and two-sample hypothesis tests as the program runs them: their descriptors (their
// input, the results pane and the power curve through the two-pane item routine) and the bodies of their
// entries, which ORVAN_ANALYSIS_ENTRIES exports as Hyptest1Dialog ... Hyptest1Opts and
// Hyptest2Dialog ... Hyptest2Opts.

#include <string>

#include "kit/module_entries.h"
#include "modules/basic2/duvale_module.h"
#include "modules/basic2/hyptest.h"
#include "modules/basic2/hyptest_dialogs.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/two_pane_item.h"
#include "platform/cursor.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/entry_points.h"
#include "records/export.h"
#include "resources/KIPLAR/kiplar_ids.h"

namespace duvale {
extern const orvan::AnalysisDescriptor kHyptest1Analysis;
extern const orvan::AnalysisDescriptor kHyptest2Analysis;
} // namespace duvale

namespace {

namespace ids = resource_ids::kiplar;
namespace mf = modframework;
using namespace records::hyptest;

template <bool Two> const orvan::AnalysisDescriptor& analysisOf()
{
    return Two ? duvale::kHyptest2Analysis : duvale::kHyptest1Analysis;
}

// The inputs the input dialog hands to the set-up.
template <bool Two> duvale::HypothesisInput& handedInput()
{
    static duvale::HypothesisInput input = duvale::DefaultHypothesisInput(Two);
    return input;
}

// The power curve's options are offered for the tests it has settings for: the one-sample
// means test, and every two-sample test but the variances'.
template <bool Two> void offerPowerOptions(records::CProcDoc& record)
{
    const int kind = record.optionBlock1[kOptTestKind];
    const bool offered = Two ? kind != kDeviations : kind == kMeans;
    record.graphicalOptionsMask = offered ? orvan::graphicalOptionsMask(analysisOf<Two>()) : 0;
}

template <bool Two>
int hyptestDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                  records::DataSheetView* /*sheetView*/, int redo, int /*variant*/)
{
    mf::SetCasebook(casebook);
    records::CProcDoc* record = redo ? mf::recordOf(slot) : nullptr;
    duvale::CHyptestInputDialog dialog(Two);
    // A new analysis always starts from the defaults, the Input command from the window's inputs.
    dialog.input = record ? duvale::HypothesisInputOf(*record) : duvale::DefaultHypothesisInput(Two);
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    handedInput<Two>() = dialog.input;
    if (record)
        duvale::StoreHypothesisInput(*record, dialog.input);
    return 1;
}

template <bool Two>
void hyptestSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer,
                  int redo, int /*variant*/)
{
    if (!duvale::SetUpProcedure(analysisOf<Two>(), slot, record, frame, titleBuffer, kTitleString, redo))
        return;
    if (!redo) {
        duvale::StoreHypothesisInput(*record, handedInput<Two>());
        duvale::SetHypothesisDefaults(*record);
    }
    // A new input starts the two-sample curve from the samples' figures again.
    duvale::ResetPowerSettings(*record);
}

// Nothing to load: 1 once the record is there.
template <bool Two> int hyptestBegin(int slot, int /*unused*/, int /*unused*/)
{
    records::CProcDoc* record = duvale::BeginProcedure(analysisOf<Two>(), slot);
    if (!record)
        return 0;
    const platform::WaitCursor wait;
    offerPowerOptions<Two>(*record);
    return 1;
}

template <bool Two>
void hyptestBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,
                       records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                       records::DataSheetView* /*sheetView*/, int /*variant*/)
{
    if (duvale::FileAgain(analysisOf<Two>(), slot, record, frame, casebook))
        hyptestBegin<Two>(slot, 0, 0);
}

// The results pane's options: alternative and level, and for two samples the pooled deviations.
template <bool Two> int summaryOptions(records::CProcDoc& record)
{
    duvale::CHyptestOptionsDialog dialog(Two);
    dialog.alternative = record.optionBlock1[kOptAlternative];
    dialog.alphaPercent = 100 * record.optionValue(kValueAlpha);
    dialog.equalVariances = record.optionBlock1[kOptEqualVariances];
    dialog.equalVariancesEnabled = record.optionBlock1[kOptTestKind] == kMeans;
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    record.optionBlock1[kOptAlternative] = dialog.alternative;
    record.setOptionValue(kValueAlpha, dialog.alphaPercent * 0.01);
    if (Two && dialog.equalVariances != record.optionBlock1[kOptEqualVariances]) {
        // The curve's deviations follow the test: pooled, or each sample's own.
        record.optionBlock1[kOptEqualVariances] = dialog.equalVariances;
        duvale::ResetPowerSettings(record);
    }
    return 1;
}

// The power curve's options: the deviation, pooled proportion or pooled rate it assumes, or the
// two deviations of the unequal-deviations means test. -1 when the test has none.
template <bool Two> int powerOptions(records::CProcDoc& record)
{
    const int kind = record.optionBlock1[kOptTestKind];
    if (Two ? kind == kDeviations : kind != kMeans)
        return -1;
    if (Two && kind == kMeans && record.optionBlock1[kOptEqualVariances] == 0) {
        duvale::CHyptest2PlotSigmasDialog dialog;
        dialog.sigma1 = record.optionValue(kValuePlotParameter);
        dialog.sigma2 = record.optionValue(kValuePlotSigma2);
        if (dialog.doModal() != platform::kIdOk)
            return 0;
        record.setOptionValue(kValuePlotParameter, dialog.sigma1);
        record.setOptionValue(kValuePlotSigma2, dialog.sigma2);
        return 1;
    }
    duvale::CPowerCurveOptionsDlg dialog(kind == kProportions ? 1 : kind == kRates ? 2 : 0, Two);
    dialog.value = record.optionValue(kValuePlotParameter);
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    record.setOptionValue(kValuePlotParameter, dialog.value);
    return 1;
}

template <bool Two> int hyptestOptions(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    if ((item != kSummaryItem && record->errorMessageId != 0) || record->errorMessageId == ids::kInputNotInFile)
        return 0;
    int accepted = -1;
    if (item == kSummaryItem)
        accepted = summaryOptions<Two>(*record);
    else if (item == kPowerCurveItem)
        accepted = powerOptions<Two>(*record);
    if (accepted < 0) {
        mf::ShowInfoById(kNoOptions);
        return 1;
    }
    if (accepted == 0)
        return 0;
    duvale::MarkCasebookModified();
    record->errorMessageId = 0;
    if (item == kSummaryItem) {
        const platform::WaitCursor wait;
        offerPowerOptions<Two>(*record);
    }
    orvan::BuildModuleItem(analysisOf<Two>(), view, slot, item, mf::moduleContext().currentGraph());
    if (item == kSummaryItem) {
        duvale::MarkItemsDirty(*record, 2);
        record->UpdateAllViews(nullptr, 0, nullptr);
    }
    return 1;
}

constexpr auto kHyptestBuilders =
    mf::TwoPaneBuilders(duvale::TextPane<duvale::HyptestSummaryText>, duvale::BuildHyptestPlot);
constexpr int kHyptestItemsWithOptions[] = {kSummaryItem, kPowerCurveItem};

template <bool Two>
constexpr orvan::ModuleEntrySet kHyptestEntries{
    .dialog = hyptestDialog<Two>,
    .setup = hyptestSetup<Two>,
    .begin = hyptestBegin<Two>,
    .beginAgain = hyptestBeginAgain<Two>,
    .enterPane = mf::SetCurrentGraphRecord,
};

} // namespace

namespace duvale {

const orvan::AnalysisDescriptor kHyptest1Analysis{
    .name = "Hyptest1",
    .procCode = kOneSampleCode,
    .menuCommand = kOneSampleCommand,
    .textItems = kTextItems,
    .graphItems = kGraphItems,
    .builders = kHyptestBuilders,
    .itemsWithOptions = kHyptestItemsWithOptions,
    .lastOptionWord = kOptLastOption,
    // No fields: the sample's size, mean, deviation, proportion or rate and the hypothesis are
    // typed numbers, kept in the options.
    .input = {.dialog = kOneSampleInputDialog, .help = kOneSampleInputHelp},
    .opts = hyptestOptions<false>,
    .commentary = {Hyptest1Interpret},
    .module = &kHyptestEntries<false>,
};

const orvan::AnalysisDescriptor kHyptest2Analysis{
    .name = "Hyptest2",
    .procCode = kTwoSampleCode,
    .menuCommand = kTwoSampleCommand,
    .textItems = kTextItems,
    .graphItems = kGraphItems,
    .builders = kHyptestBuilders,
    .itemsWithOptions = kHyptestItemsWithOptions,
    .lastOptionWord = kOptLastOption,
    // No fields: the samples' figures are typed numbers, kept in the options.
    .input = {.dialog = kTwoSampleInputDialog, .help = kTwoSampleInputHelp},
    .opts = hyptestOptions<true>,
    .commentary = {Hyptest2Interpret},
    .module = &kHyptestEntries<true>,
};

} // namespace duvale

ORVAN_ANALYSIS_ENTRIES(Hyptest1, duvale::kHyptest1Analysis);
ORVAN_ANALYSIS_ENTRIES(Hyptest2, duvale::kHyptest2Analysis);
