// The sample-size procedures as the program runs them, one sample and two samples or k means:
// their descriptors (their input, the results pane and the power curve through the two-pane item routine)
// and the bodies of their entries, which ORVAN_ANALYSIS_ENTRIES exports as Samsize1Dialog ...
// Samsize1Opts and Samsize2Dialog ... Samsize2Opts.

#include <string>

#include "kit/module_entries.h"
#include "modules/basic2/duvale_module.h"
#include "modules/basic2/samsize.h"
#include "modules/basic2/samsize_dialogs.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/two_pane_item.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/export.h"
#include "resources/KIPLAR/kiplar_ids.h"

namespace duvale {
extern const orvan::AnalysisDescriptor kSamsize1Analysis;
extern const orvan::AnalysisDescriptor kSamsize2Analysis;
} // namespace duvale

namespace {

namespace ids = resource_ids::kiplar;
namespace mf = modframework;
using namespace records::samsize;

// The settings the input dialogs hand to the set-up.
duvale::SampleSizeSettings& handedSettings()
{
    static duvale::SampleSizeSettings settings;
    return settings;
}

// The options dialog over the settings, with the limits and the percent choice their parameter
// allows; false when cancelled.
bool runOptions(duvale::SampleSizeSettings& settings)
{
    duvale::CSampleSizeOptionsDlg dialog;
    dialog.settings = settings;
    duvale::DifferenceLimits(settings, dialog.differenceLow, dialog.differenceHigh);
    dialog.percentAllowed = duvale::PercentAllowed(settings);
    if (dialog.doModal() != platform::kIdOk)
        return false;
    settings = dialog.settings;
    return true;
}

int samsizeDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                  records::DataSheetView* /*sheetView*/, int redo, int /*variant*/)
{
    mf::SetCasebook(casebook);
    records::CProcDoc* record = redo ? mf::recordOf(slot) : nullptr;
    // A new analysis starts from the defaults, the Input command from the window's settings.
    duvale::SampleSizeSettings settings = record ? duvale::SampleSizeSettingsOf(*record) : duvale::SampleSizeSettings{};
    duvale::CSampleSizeParameterDlg first;
    first.settings = settings;
    if (first.doModal() != platform::kIdOk)
        return 0;
    const bool sameParameter = record && first.settings.parameter == settings.parameter;
    settings = first.settings;
    // Another parameter starts its difference and tolerance afresh.
    if (!sameParameter)
        duvale::UseParameterDefaults(settings);
    if (!runOptions(settings))
        return 0;
    handedSettings() = settings;
    if (record)
        duvale::StoreSampleSizeSettings(*record, settings);
    return 1;
}

// What tells the two procedures apart in their begin, begin-again and options steps: the
// descriptor, the computation, and the options dialog over the record's settings (false when
// cancelled, the settings stored otherwise).
struct SizeProcedure {
    const orvan::AnalysisDescriptor& analysis;
    void (*compute)(records::CProcDoc& record);
    bool (*changeSettings)(records::CProcDoc& record);
};

// Nothing to load: 1 once the record is there, whatever the computation found.
int beginSizes(const SizeProcedure& procedure, int slot)
{
    records::CProcDoc* record = duvale::BeginProcedure(procedure.analysis, slot);
    if (!record)
        return 0;
    const platform::WaitCursor wait;
    procedure.compute(*record);
    return 1;
}

void beginSizesAgain(const SizeProcedure& procedure, int slot, records::CProcDoc* record,
                     records::AnalysisFrame* frame, records::COrvanDoc* casebook)
{
    if (duvale::FileAgain(procedure.analysis, slot, record, frame, casebook))
        beginSizes(procedure, slot);
}

// Only the results pane has options; a refused computation offers none.
int sizeOptions(const SizeProcedure& procedure, records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    if ((item != kSummaryItem && record->errorMessageId != 0) || record->errorMessageId == ids::kInputNotInFile)
        return 0;
    if (item != kSummaryItem) {
        mf::ShowInfoById(records::hyptest::kNoOptions);
        return 1;
    }
    if (!procedure.changeSettings(*record))
        return 0;
    duvale::MarkCasebookModified();
    record->errorMessageId = 0;
    {
        const platform::WaitCursor wait;
        procedure.compute(*record);
    }
    orvan::BuildModuleItem(procedure.analysis, view, slot, item, mf::moduleContext().currentGraph());
    duvale::MarkItemsDirty(*record, 2);
    record->UpdateAllViews(nullptr, 0, nullptr);
    return 1;
}

bool changeSampleSizeSettings(records::CProcDoc& record)
{
    duvale::SampleSizeSettings settings = duvale::SampleSizeSettingsOf(record);
    if (!runOptions(settings))
        return false;
    duvale::StoreSampleSizeSettings(record, settings);
    return true;
}

const SizeProcedure kOneSample{duvale::kSamsize1Analysis, duvale::ComputeSampleSize, changeSampleSizeSettings};

void samsizeSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer,
                  int redo, int /*variant*/)
{
    if (duvale::SetUpProcedure(duvale::kSamsize1Analysis, slot, record, frame, titleBuffer, kTitleString, redo) &&
        !redo)
        duvale::StoreSampleSizeSettings(*record, handedSettings());
}

int samsizeBegin(int slot, int /*unused*/, int /*unused*/)
{
    return beginSizes(kOneSample, slot);
}

void samsizeBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,
                       records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                       records::DataSheetView* /*sheetView*/, int /*variant*/)
{
    beginSizesAgain(kOneSample, slot, record, frame, casebook);
}

int samsizeOptions(records::PaneView* view, int slot, int item)
{
    return sizeOptions(kOneSample, view, slot, item);
}

constexpr auto kSamsizeBuilders =
    mf::TwoPaneBuilders(duvale::TextPane<duvale::Samsize1SummaryText>, duvale::BuildSamsize1Plot);
constexpr int kSamsizeItemsWithOptions[] = {kSummaryItem};

constexpr orvan::ModuleEntrySet kSamsizeEntries{
    .dialog = samsizeDialog,
    .setup = samsizeSetup,
    .begin = samsizeBegin,
    .beginAgain = samsizeBeginAgain,
    .enterPane = mf::SetCurrentGraphRecord,
};

// ---- Two samples or k means ----------------------------------------------------------------

duvale::TwoSampleSizeSettings& handedComparison()
{
    static duvale::TwoSampleSizeSettings settings;
    return settings;
}

// The shared options dialog in the second procedure's form: its settings carried over in the
// first procedure's shape, the difference's range and the percent choice of the comparison.
bool runComparisonOptions(duvale::TwoSampleSizeSettings& settings)
{
    duvale::CSampleSizeOptionsDlg dialog(kTwoSampleOptionsHelp);
    dialog.settings.alternative = settings.alternative;
    dialog.settings.mode = settings.criterion;
    dialog.settings.givenSize = settings.givenSize;
    dialog.settings.confidence = settings.confidence;
    dialog.settings.difference = settings.difference;
    dialog.settings.tolerance = settings.tolerance;
    dialog.settings.percent = settings.percent;
    dialog.settings.power = settings.power;
    duvale::ComparisonDifferenceLimits(settings, dialog.differenceLow, dialog.differenceHigh);
    dialog.percentAllowed = settings.nullValue != 0;
    if (dialog.doModal() != platform::kIdOk)
        return false;
    settings.alternative = dialog.settings.alternative;
    settings.criterion = dialog.settings.mode;
    settings.givenSize = dialog.settings.givenSize;
    settings.confidence = dialog.settings.confidence;
    settings.difference = dialog.settings.difference;
    settings.tolerance = dialog.settings.tolerance;
    settings.percent = dialog.settings.percent;
    settings.power = dialog.settings.power;
    return true;
}

int comparisonDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                     records::DataSheetView* /*sheetView*/, int redo, int /*variant*/)
{
    mf::SetCasebook(casebook);
    records::CProcDoc* record = redo ? mf::recordOf(slot) : nullptr;
    duvale::TwoSampleSizeSettings settings =
        record ? duvale::TwoSampleSizeSettingsOf(*record) : duvale::TwoSampleSizeSettings{};
    duvale::CSampleComparisonDlg first;
    first.settings = settings;
    first.entered = record ? record->optionValue(kValueEntered) : 10.0;
    if (first.doModal() != platform::kIdOk)
        return 0;
    const bool sameComparison = record && first.settings.comparison == settings.comparison;
    settings = first.settings;
    if (!sameComparison)
        duvale::UseComparisonDefaults(settings);
    if (!runComparisonOptions(settings))
        return 0;
    handedComparison() = settings;
    if (record) {
        duvale::StoreTwoSampleSizeSettings(*record, settings);
        record->setOptionValue(kValueEntered, first.entered);
    }
    return 1;
}

void comparisonSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer,
                     int redo, int /*variant*/)
{
    if (duvale::SetUpProcedure(duvale::kSamsize2Analysis, slot, record, frame, titleBuffer, kTitleString, redo) &&
        !redo) {
        duvale::StoreTwoSampleSizeSettings(*record, handedComparison());
        record->setOptionValue(kValueEntered, 10.0);
    }
}

bool changeTwoSampleSizeSettings(records::CProcDoc& record)
{
    duvale::TwoSampleSizeSettings settings = duvale::TwoSampleSizeSettingsOf(record);
    if (!runComparisonOptions(settings))
        return false;
    duvale::StoreTwoSampleSizeSettings(record, settings);
    return true;
}

const SizeProcedure kComparison{duvale::kSamsize2Analysis, duvale::ComputeTwoSampleSizes,
                                changeTwoSampleSizeSettings};

int comparisonBegin(int slot, int /*unused*/, int /*unused*/)
{
    return beginSizes(kComparison, slot);
}

void comparisonBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,
                          records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                          records::DataSheetView* /*sheetView*/, int /*variant*/)
{
    beginSizesAgain(kComparison, slot, record, frame, casebook);
}

int comparisonOptions(records::PaneView* view, int slot, int item)
{
    return sizeOptions(kComparison, view, slot, item);
}

constexpr auto kComparisonBuilders =
    mf::TwoPaneBuilders(duvale::TextPane<duvale::Samsize2SummaryText>, duvale::BuildSamsize2Plot);

constexpr orvan::ModuleEntrySet kComparisonEntries{
    .dialog = comparisonDialog,
    .setup = comparisonSetup,
    .begin = comparisonBegin,
    .beginAgain = comparisonBeginAgain,
    .enterPane = mf::SetCurrentGraphRecord,
};

} // namespace

namespace duvale {

const orvan::AnalysisDescriptor kSamsize2Analysis{
    .name = "Samsize2",
    .procCode = kTwoSampleCode,
    .menuCommand = kTwoSampleCommand,
    .textItems = kTextItems,
    .graphItems = kGraphItems,
    .builders = kComparisonBuilders,
    .itemsWithOptions = kSamsizeItemsWithOptions,
    .lastOptionWord = kOptLastTwoSampleOption,
    // No fields: the samples' figures and the power wanted are typed numbers, kept in the options.
    .input = {.dialog = kComparisonDialog, .help = kComparisonHelp},
    .opts = comparisonOptions,
    .commentary = {Samsize2Interpret},
    .module = &kComparisonEntries,
};

const orvan::AnalysisDescriptor kSamsize1Analysis{
    .name = "Samsize1",
    .procCode = kOneSampleCode,
    .menuCommand = kOneSampleCommand,
    .textItems = kTextItems,
    .graphItems = kGraphItems,
    .builders = kSamsizeBuilders,
    .itemsWithOptions = kSamsizeItemsWithOptions,
    .lastOptionWord = kOptLastOption,
    // No fields: the parameter, its hypothesised values and the power wanted are typed numbers,
    // kept in the options.
    .input = {.dialog = kParameterDialog, .help = kParameterHelp},
    .opts = samsizeOptions,
    .commentary = {Samsize1Interpret},
    .module = &kSamsizeEntries,
};

} // namespace duvale

ORVAN_ANALYSIS_ENTRIES(Samsize1, duvale::kSamsize1Analysis);
ORVAN_ANALYSIS_ENTRIES(Samsize2, duvale::kSamsize2Analysis);
