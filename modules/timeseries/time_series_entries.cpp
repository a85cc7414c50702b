// The time-series module's binding, and Descriptive Methods as the program runs it: its
// descriptor (items and their builders, the items with options, the defaults of the option words
// and values) and the bodies of the entries that Descriptive Methods, Smoothing and Seasonal
// Decomposition share: the input dialog, the set-up, the begin and the begin-again take the
// procedure variant.

#include <algorithm>
#include <array>
#include <string>

#include "datasheet/data_file_open.h"
#include "kit/listing_text.h"
#include "kit/module_entries.h"
#include "kit/option_binding.h"
#include "modules/framework/binding.h"
#include "modules/framework/declared_input.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/variables.h"
#include "modules/timeseries/decomposition_panes.h"
#include "modules/timeseries/descriptive_dialog.h"
#include "modules/timeseries/descriptive_interpret.h"
#include "modules/timeseries/descriptive_panes.h"
#include "modules/timeseries/descriptive_plots.h"
#include "modules/timeseries/descriptive_save.h"
#include "modules/timeseries/forecast_interpret.h"
#include "modules/timeseries/forecasting.h"
#include "modules/timeseries/forecast_plots.h"
#include "modules/timeseries/model_dialogs.h"
#include "modules/timeseries/time_series_dialogs.h"
#include "modules/timeseries/period_texts.h"
#include "modules/timeseries/series_preparation.h"
#include "modules/timeseries/smoothing_interpret.h"
#include "modules/timeseries/time_series_analysis.h"
#include "modules/timeseries/time_series_input.h"
#include "commentary/notarin.h"
#include "platform/cursor.h"
#include "platform/exceptions.h"
#include "platform/message_box.h"
#include "records/casebook_record.h"
#include "records/entry_points.h"
#include "records/export.h"
#include "records/pane_graph_record.h"
#include "records/pane_view.h"
#include "resources/RASKEN/rasken_ids.h"

namespace sevorn {

extern const orvan::AnalysisDescriptor kDescriptiveAnalysis;
extern const orvan::AnalysisDescriptor kSmoothingAnalysis;
extern const orvan::AnalysisDescriptor kDecompositionAnalysis;
extern const orvan::AnalysisDescriptor kForecastAnalysis;

namespace {

namespace mf = modframework;
namespace ids = resource_ids::rasken;

constexpr int kNoOptions = ids::kNoPaneOptions;
constexpr int kInputsMissing = ids::kInputNotInFile;
constexpr int kDataErrorText = ids::kNoOutputDataError;
constexpr int kCrossItems[] = {7, 14};

// The descriptors of the variants the module runs.
const orvan::AnalysisDescriptor* analysisOf(int variant)
{
    switch (variant) {
    case kForecasting:
        return &kForecastAnalysis;
    case kDescriptive:
        return &kDescriptiveAnalysis;
    case kSmoothing:
        return &kSmoothingAnalysis;
    case kDecomposition:
        return &kDecompositionAnalysis;
    default:
        return nullptr;
    }
}

void markDirty(records::CProcDoc& record, int first, int last)
{
    for (int item = first; item <= last; ++item)
        record.itemDirty[static_cast<std::size_t>(item - 1)] = 1;
}

std::string dataFileName()
{
    std::string name;
    gridell::GetFileName(name);
    return name;
}

int describeDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                   records::DataSheetView* /*sheetView*/, int redo, int variant)
{
    mf::SetCasebook(casebook);
    // The procedures whose panes the module does not build yet open nothing, as before the
    // module offered any.
    const orvan::AnalysisDescriptor* analysis = analysisOf(variant);
    if (!analysis) {
        mf::ShowWarningById(platform::kResourceMessage);
        return 0;
    }
    RememberedInput& remembered = rememberedInput();
    if (dataFileName() != remembered.fileName)
        remembered = RememberedInput{};
    const orvan::IntlSettings& intl = mf::moduleContext().numericProfile().intl;

    CDescriptiveMethodsDlg dialog(variant);
    if (records::CProcDoc* record = redo ? mf::recordOf(slot) : nullptr) {
        const std::vector<std::string> texts = mf::DeclaredFieldTexts(*analysis, slot);
        dialog.data = texts.at(0);
        dialog.tradingDays = texts.at(1);
        dialog.select = texts.at(2);
        dialog.interval = std::clamp(word(*record, kOptIntervalUnit), 0, static_cast<int>(kOther));
        dialog.onceEvery = static_cast<int>(record->optionValue(kValSamplingInterval) + 0.5);
        dialog.startingAt = StartText(record->optionValue(kValStartIndex), dialog.interval, intl);
        const int season = word(*record, kOptSeasonLength);
        dialog.seasonality = season < 2 ? CDescriptiveMethodsDlg::kNoSeasonality : season;
        dialog.forecasts = forecastCount(*record);
        dialog.withheld = word(*record, kOptWithheldCount);
    } else {
        dialog.data = remembered.data;
        dialog.select = remembered.select;
        dialog.tradingDays = remembered.tradingDays;
        dialog.interval = remembered.unit;
        dialog.onceEvery = remembered.onceEvery;
        dialog.startingAt = remembered.start;
        dialog.seasonality = remembered.seasonality;
        dialog.forecasts = remembered.forecasts;
        dialog.withheld = remembered.withheld;
    }
    if (dialog.doModal() != platform::kIdOk)
        return 0;

    remembered.data = dialog.data;
    remembered.select = dialog.select;
    remembered.tradingDays = dialog.tradingDays;
    remembered.unit = dialog.interval;
    remembered.onceEvery = dialog.onceEvery;
    remembered.start = dialog.startingAt;
    remembered.seasonality = dialog.seasonality;
    remembered.forecasts = dialog.forecasts;
    remembered.withheld = dialog.withheld;

    InputHandOver& handed = handOver();
    handed = InputHandOver{};
    handed.data = dialog.data;
    handed.tradingDays = dialog.tradingDays;
    handed.select = dialog.select;
    handed.unit = dialog.interval;
    handed.interval = dialog.onceEvery;
    handed.season = dialog.seasonality == CDescriptiveMethodsDlg::kNoSeasonality ? 0 : dialog.seasonality;
    handed.start = ReadStartText(dialog.startingAt, dialog.interval, intl);
    // Only Forecasting's dialog asks for forecasts and withheld periods; the others hand over
    // the defaults.
    if (variant == kForecasting) {
        handed.forecasts = dialog.forecasts;
        handed.withheld = dialog.withheld;
    }
    return 1;
}

// The set-up: the declared fields go where the descriptor says; the window title and the
// fields follow as strings for the program to place.
void describeSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer,
                   int redo, int variant)
{
    const orvan::AnalysisDescriptor* analysis = analysisOf(variant);
    if (!analysis || !record || slot < 0 || slot >= records::kAnalysisSlotCount)
        return;
    const InputHandOver& handed = handOver();
    const std::string strings[] = {mf::LoadResString(analysis->procCode) + " - " + handed.data, handed.data,
                                   handed.tradingDays, handed.select};
    titleBuffer.clear();
    for (std::size_t k = 0; k < std::size(strings); ++k) {
        if (k > 0)
            titleBuffer.push_back('\0');
        titleBuffer += strings[k];
    }
    const std::string fields[] = {handed.data, handed.tradingDays, handed.select};
    mf::SetUpDeclaredInput(*analysis, slot, record, frame, fields, redo);
}

// Before the columns load: the launch's rows, and the input variables still in the data file.
bool checkSeriesInput(orvan::AnalysisContext& /*context*/, records::CProcDoc& record)
{
    records::COrvanDoc* casebook = mf::currentCasebook();
    if (casebook) {
        casebook->launchSlot = record.slot;
        casebook->launchRows = mf::moduleContext().sheet().rowCount();
        casebook->launchLengthChanged = 0;
    }
    if (mf::CheckVariableField(0, record.variableTable[kADataVariable].expression, 0, 0) == 0 ||
        mf::CheckVariableField(1, record.variableTable[kATradingDays].expression, 1, 0) == 0) {
        record.errorMessageId = kInputsMissing;
        return false;
    }
    // Forecasting's regression variables, kept with the models, must still be in the data.
    if (record.procCode == kForecastingCode)
        for (int k = 0; k < kModelCount * kRegressorsPerModel; ++k)
            if (!mf::CheckVariableField(
                    0, record.columnTable[static_cast<std::size_t>(kBFirstRegressor + k)].expression, 1, 0)) {
                record.errorMessageId = ids::kInvalidRegressionVariable;
                mf::ShowWarningById(ids::kInvalidRegressionVariable);
                return false;
            }
    if (casebook)
        record.rowsAtSetup = casebook->launchRows;
    return true;
}

// Once the columns loaded: whether trading days came with them, and the input remembered for
// the next dialog.
bool seriesInputLoaded(orvan::AnalysisContext& /*context*/, records::CProcDoc& record, int /*newInput*/)
{
    const records::VariableEntry& tradingDays = record.variableTable[kATradingDays];
    word(record, kOptTradingDaysLoaded) = tradingDays.expression.empty() ? 0 : 1;
    RememberedInput& remembered = rememberedInput();
    remembered.data = record.variableTable[kADataVariable].expression;
    remembered.select = record.selectionEntry.expression;
    remembered.tradingDays = tradingDays.expression;
    remembered.fileName = dataFileName();
    return true;
}

// The second series of the crosscorrelations, typed in their options: loaded and its missing
// values filled over the series' length; false when it is not given or cannot be used.
bool loadCrossSeries(records::CProcDoc& record, int slot)
{
    records::VariableEntry& second = record.variableTable[kACrossSeries];
    if (second.expression.empty() || !mf::CheckVariableField(0, second.expression, 1, 0) ||
        !mf::LoadVariable(slot, second))
        return false;
    std::vector<double>* values = second.numbers();
    const auto n = static_cast<std::size_t>(std::max(word(record, kOptSeriesLength), 0));
    return values && values->size() >= n &&
           FillMissingValues(std::span<double>(values->data(), n), word(record, kOptSeasonLength)) >= 0;
}

// The computation of a variant: the series prepared by the record's procedure. The second series
// of the crosscorrelations is no input of the dialog: it is loaded here too, so that a window
// reopened from a Casebook or begun again on changed data shows its crosscorrelations.
template <int Variant> void computeSeries(int slot, int /*newInput*/)
{
    if (records::CProcDoc* record = mf::recordOf(slot)) {
        PrepareSeries(*record, Variant);
        word(*record, kOptProcVariant) = Variant;
        if (record->errorMessageId == 0 && loadCrossSeries(*record, slot))
            ComputeCrosscorrelationsOf(*record);
    }
}

// The begin of every variant: the series' input checked and loaded, then prepared.
template <int Variant>
constexpr orvan::BeginSteps kSeriesSteps{
    .compute = computeSeries<Variant>, .check = checkSeriesInput, .loaded = seriesInputLoaded, .keepsPointMarks = true};

int describeBegin(int slot, int variant, int)
{
    const orvan::AnalysisDescriptor* analysis = analysisOf(variant);
    return analysis ? mf::BeginDeclared(*analysis, slot, 1) : 0;
}

void describeBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,
                        records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                        records::DataSheetView* /*sheetView*/, int variant)
{
    if (const orvan::AnalysisDescriptor* analysis = analysisOf(variant))
        mf::BeginDeclaredAgain(*analysis, slot, record, frame, casebook);
}

// Item 1 of every variant: the summary, then the Commentator's paragraphs.
int summaryPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !view)
        return 0;
    const int variant = word(*record, kOptProcVariant);
    std::string text = SummaryText(*record, variant);
    // A Forecasting summary that only says why its model shows nothing has no paragraphs.
    if (record->errorMessageId == 0 && (variant != kForecasting || SelectedModelProblem(*record) == 0))
        text += mf::moduleContext().paragraphs(*record, item);
    return mf::StorePaneText(view, slot, item, std::move(text)) ? 1 : 0;
}

// A table pane: its text and the Commentator's paragraphs, or the data error's line.
template <auto Text> int tablePane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !view)
        return 0;
    if (record->errorMessageId != 0)
        return mf::StorePaneText(view, slot, item, mf::LoadResString(kDataErrorText)) ? 1 : 0;
    // The text first: a pane's paragraph may quote what building it left in the record.
    std::string text = Text(*record, item);
    text += mf::moduleContext().paragraphs(*record, item);
    return mf::StorePaneText(view, slot, item, std::move(text)) ? 1 : 0;
}

// Seasonal Decomposition's data table: its rows written as the pane shows them, then the
// Commentator's paragraphs; or the data error's line.
int decompositionTablePane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !view)
        return 0;
    if (record->errorMessageId != 0)
        return mf::StorePaneText(view, slot, item, mf::LoadResString(kDataErrorText)) ? 1 : 0;
    const std::shared_ptr<orvan::ListingText> lines = DecompositionTableLines(*record, item);
    lines->appendTail(mf::moduleContext().paragraphs(*record, item));
    return orvan::StorePaneLines(view, lines);
}

// A pane of the analysed series' statistics: its text and, unless it only says why it is
// empty, the Commentator's paragraphs; or the data error's line.
template <PaneText (*Text)(records::CProcDoc&, int)> int statisticsPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !view)
        return 0;
    if (record->errorMessageId != 0)
        return mf::StorePaneText(view, slot, item, mf::LoadResString(kDataErrorText)) ? 1 : 0;
    PaneText pane = Text(*record, item);
    if (pane.explained)
        pane.text += mf::moduleContext().paragraphs(*record, item);
    return mf::StorePaneText(view, slot, item, std::move(pane.text)) ? 1 : 0;
}

void smoothSave(int slot)
{
    if (records::CProcDoc* record = mf::recordOf(slot); record && record->errorMessageId == 0)
        SaveResults(*record, SmoothingSavedResults(*record));
}

using AdjustmentBinding = orvan::OptionBinding<CAdjustmentOptionsDlg>;
constexpr AdjustmentBinding kAdjustmentBindings[] = {
    AdjustmentBinding::Word{&CAdjustmentOptionsDlg::transformation, kOptMathAdjust},
    AdjustmentBinding::Value{&CAdjustmentOptionsDlg::power, kValMathPower},
    AdjustmentBinding::Value{&CAdjustmentOptionsDlg::boxCoxPower, kValBoxCoxPower},
    AdjustmentBinding::Value{&CAdjustmentOptionsDlg::boxCoxAddend, kValBoxCoxAddend},
    AdjustmentBinding::Word{&CAdjustmentOptionsDlg::seasonal, kOptSeasonalAdjust},
    AdjustmentBinding::Word{&CAdjustmentOptionsDlg::trend, kOptTrendAdjust},
    AdjustmentBinding::Word{&CAdjustmentOptionsDlg::diffOrder, kOptDiffOrder},
    AdjustmentBinding::Word{&CAdjustmentOptionsDlg::seasonalDiffOrder, kOptSeasonalDiffOrder},
    AdjustmentBinding::Word{&CAdjustmentOptionsDlg::inflationTiming, kOptInflationTiming},
    AdjustmentBinding::Value{&CAdjustmentOptionsDlg::inflationRate, kValInflationRate},
};

// The Adjustment Options of item 1: the seasonal ones only for a series with a season.
int adjustmentOptions(records::CProcDoc& record)
{
    const auto prepare = [&](CAdjustmentOptionsDlg& dialog) {
        dialog.seasonalEnabled = word(record, kOptSeasonLength) > 1 ? 1 : 0;
    };
    const auto keep = [](const CAdjustmentOptionsDlg&) {};
    return orvan::RunBoundDialog<CAdjustmentOptionsDlg>(record, kAdjustmentBindings, prepare, keep) ? 1 : 0;
}

using SmoothingBinding = orvan::OptionBinding<CSmoothingOptionsDlg>;
constexpr SmoothingBinding kSmoothingBindings[] = {
    // The dialog counts the first smoother's kinds from 0.
    SmoothingBinding::Word{&CSmoothingOptionsDlg::first, kOptSmootherType, -1},
    SmoothingBinding::Word{&CSmoothingOptionsDlg::second, kOptSmootherType + 1},
    SmoothingBinding::Word{&CSmoothingOptionsDlg::firstLength, kOptSmootherLength},
    SmoothingBinding::Word{&CSmoothingOptionsDlg::secondLength, kOptSmootherLength + 1},
    SmoothingBinding::Value{&CSmoothingOptionsDlg::firstConstant, kValSmootherAlpha},
    SmoothingBinding::Value{&CSmoothingOptionsDlg::secondConstant, kValSmootherAlpha + 1},
};

// After options were changed: the analysis computed again, the pane rebuilt in its own view and
// every other pane marked for rebuilding.
int recomputeAfterOptions(const orvan::AnalysisDescriptor& analysis, records::CProcDoc& record, records::PaneView* view,
                          int slot, int item)
{
    if (records::COrvanDoc* casebook = mf::currentCasebook())
        casebook->SetModifiedFlag(true);
    {
        const platform::WaitCursor wait;
        PrepareSeries(record, word(record, kOptProcVariant));
    }
    orvan::BuildModuleItem(analysis, view, slot, item, mf::moduleContext().currentGraph());
    markDirty(record, 1, records::kItemCount);
    record.itemDirty[static_cast<std::size_t>(item - 1)] = 0;
    record.UpdateAllViews(nullptr, 0, nullptr);
    return 1;
}

// After options that only change how a pane shows the results: that pane rebuilt in its own
// view.
int rebuildAfterOptions(const orvan::AnalysisDescriptor& analysis, records::CProcDoc& record, records::PaneView* view,
                        int slot, int item)
{
    if (records::COrvanDoc* casebook = mf::currentCasebook())
        casebook->SetModifiedFlag(true);
    orvan::BuildModuleItem(analysis, view, slot, item, mf::moduleContext().currentGraph());
    record.itemDirty[static_cast<std::size_t>(item - 1)] = 0;
    record.UpdateAllViews(nullptr, 0, nullptr);
    return 1;
}

// Whether the record's options may be changed now: a variable missing from the data refuses
// every pane's, a data error every pane's but the Analysis Summary's.
bool optionsOpen(const records::CProcDoc& record, int item)
{
    return record.errorMessageId != kInputsMissing && (item == 1 || record.errorMessageId == 0);
}

using AcfBinding = orvan::OptionBinding<CAutocorrelationOptionsDlg>;
constexpr AcfBinding kAcfBindings[] = {
    AcfBinding::Word{&CAutocorrelationOptionsDlg::lags, kOptAcfLags},
    AcfBinding::Value{&CAutocorrelationOptionsDlg::confidence, kValAcfConfidence},
};
constexpr AcfBinding kPacfBindings[] = {
    AcfBinding::Word{&CAutocorrelationOptionsDlg::lags, kOptPacfLags},
    AcfBinding::Value{&CAutocorrelationOptionsDlg::confidence, kValPacfConfidence},
};
using PeriodogramTableBinding = orvan::OptionBinding<CPeriodogramTableOptionsDlg>;
constexpr PeriodogramTableBinding kPeriodogramTableBindings[] = {
    PeriodogramTableBinding::Word{&CPeriodogramTableOptionsDlg::removeMean, kOptRemoveMean},
    PeriodogramTableBinding::Value{&CPeriodogramTableOptionsDlg::taperPercent, kValTaperPercent},
};
using PeriodogramBinding = orvan::OptionBinding<CPeriodogramOptionsDlg>;
constexpr PeriodogramBinding kPeriodogramBindings[] = {
    PeriodogramBinding::Word{&CPeriodogramOptionsDlg::removeMean, kOptRemoveMean},
    PeriodogramBinding::Word{&CPeriodogramOptionsDlg::points, kOptPeriodogramPlotPoints},
    PeriodogramBinding::Word{&CPeriodogramOptionsDlg::lines, kOptPeriodogramPlotLines},
    PeriodogramBinding::Value{&CPeriodogramOptionsDlg::taperPercent, kValTaperPercent},
};
using HorizontalBinding = orvan::OptionBinding<CHorizontalPlotOptionsDlg>;
constexpr HorizontalBinding kHorizontalBindings[] = {
    HorizontalBinding::Word{&CHorizontalPlotOptionsDlg::points, kOptSeqPlotPoints},
    HorizontalBinding::Word{&CHorizontalPlotOptionsDlg::lines, kOptSeqPlotLines},
};
using VerticalBinding = orvan::OptionBinding<CVerticalPlotOptionsDlg>;
constexpr VerticalBinding kVerticalBindings[] = {
    VerticalBinding::Value{&CVerticalPlotOptionsDlg::baseline, kValSeqPlotBaseline},
};
using BoxPierceBinding = orvan::OptionBinding<CBoxPierceOptionsDlg>;
constexpr BoxPierceBinding kBoxPierceBindings[] = {
    BoxPierceBinding::Word{&CBoxPierceOptionsDlg::lags, kOptBoxPierceLags},
};
using CrossBinding = orvan::OptionBinding<CCrosscorrelationDlg>;
constexpr CrossBinding kCrossBindings[] = {
    CrossBinding::Word{&CCrosscorrelationDlg::lags, kOptCcfLags},
};

// The panes that show what one options dialog changes: the table and its plot.
constexpr std::array<std::array<int, 3>, 4> kPanesSharingOptions = {{{3, 10, 0}, {4, 11, 0}, {5, 12, 13}, {7, 14, 0}}};
constexpr int kPeriodogramItems[] = {5, 12, 13};

void markSharing(records::CProcDoc& record, int item)
{
    for (const auto& panes : kPanesSharingOptions)
        if (std::find(panes.begin(), panes.end(), item) != panes.end())
            for (int pane : panes)
                if (pane != 0)
                    markDirty(record, pane, pane);
}

template <class Dialog>
bool runWithVariant(records::CProcDoc& record, std::span<const orvan::OptionBinding<Dialog>> bindings, int variant)
{
    return orvan::RunBoundDialog<Dialog>(
        record, bindings, [variant](Dialog& dialog) { dialog.variant = variant; }, [](const Dialog&) {});
}

// The options dialog of a pane of Descriptive Methods' items (Forecasting's residual panes map
// to them): whether it was accepted; `known` false for an item without options.
bool runPaneDialog(records::CProcDoc& record, int item, bool& known)
{
    known = true;
    switch (item) {
    case 3:
    case 10:
        return runWithVariant<CAutocorrelationOptionsDlg>(record, kAcfBindings, 0);
    case 4:
    case 11:
        return runWithVariant<CAutocorrelationOptionsDlg>(record, kPacfBindings, 1);
    case 5:
    case 13:
        return runWithVariant<CPeriodogramTableOptionsDlg>(record, kPeriodogramTableBindings, item == 13 ? 1 : 0);
    case 12:
        return runWithVariant<CPeriodogramOptionsDlg>(record, kPeriodogramBindings, 0);
    case 6:
        return orvan::RunBoundDialog<CBoxPierceOptionsDlg>(record, kBoxPierceBindings);
    case 8:
        return runWithVariant<CHorizontalPlotOptionsDlg>(record, kHorizontalBindings, 0);
    case 9:
        return orvan::RunBoundDialog<CVerticalPlotOptionsDlg>(record, kVerticalBindings);
    default:
        known = false;
        return false;
    }
}

// The options of one pane of Descriptive Methods; the second series of the crosscorrelations
// is taken by crosscorrelationOptions, which hands its name back.
int describeOptions(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !optionsOpen(*record, item))
        return 0;
    if (item == 1)
        return adjustmentOptions(*record) ? recomputeAfterOptions(kDescriptiveAnalysis, *record, view, slot, item) : 0;
    bool known = false;
    const bool accepted = runPaneDialog(*record, item, known);
    if (!known) {
        mf::ShowInfoById(kNoOptions);
        return 1;
    }
    if (!accepted)
        return 0;
    if (std::find(std::begin(kPeriodogramItems), std::end(kPeriodogramItems), item) != std::end(kPeriodogramItems))
        word(*record, kOptPeriodogramValid) = 0;
    markSharing(*record, item);
    return rebuildAfterOptions(kDescriptiveAnalysis, *record, view, slot, item);
}

// Forecasting's residual panes and the Descriptive Methods panes whose options they share:
// the item of Forecasting, that of Descriptive Methods, and the other Forecasting pane showing
// the same results.
struct SharedResidualPane {
    int item;
    int describeItem;
    int sharing;
};
constexpr SharedResidualPane kResidualPanes[] = {
    {4, 3, 11}, {5, 4, 12}, {6, 5, 13}, {7, 6, 0}, {11, 10, 4}, {12, 11, 5}, {13, 12, 6},
};

using LimitsBinding = orvan::OptionBinding<CForecastLimitsOptionsDlg>;
constexpr LimitsBinding kLimitsBindings[] = {
    LimitsBinding::Value{&CForecastLimitsOptionsDlg::confidence, kValForecastConfidence},
};
using ResidualFormBinding = orvan::OptionBinding<CFcastResidualPlotsOptionsDlg>;
constexpr ResidualFormBinding kResidualFormBindings[] = {
    ResidualFormBinding::Word{&CFcastResidualPlotsOptionsDlg::form, kOptResidualPlotForm},
};
constexpr int kForecastPlotItems[] = {8, 9};
constexpr int kResidualPlotItem = 10;

// The model options (dialog 497) of items 1 to 3: the five models loaded from the record and,
// on OK, stored back; the 25 regressor names go back to the program, which keeps them and has
// the analysis computed again (TSFcastRedoItem1).
int modelOptions(int slot, int item, std::string& text)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !optionsOpen(*record, item))
        return 0;
    CModelChoiceOptionsDlg dialog;
    dialog.shown = std::clamp(word(*record, kOptSelectedModel), 0, kModelCount - 1);
    dialog.seasonal = word(*record, kOptSeasonLength) >= 2 ? 1 : 0;
    dialog.backforecasting = word(*record, kOptBackforecasting);
    dialog.criterion1 = record->optionValue(kValStopCriterion1);
    dialog.criterion2 = record->optionValue(kValStopCriterion2);
    dialog.maxIterations = word(*record, kOptMaxIterations);
    for (int m = 0; m < kModelCount; ++m) {
        const ForecastModelChoice choice = ModelChoiceOf(*record, m);
        CModelChoiceOptionsDlg::Model& shown = dialog.models[static_cast<std::size_t>(m)];
        shown.kind = choice.kind;
        shown.math = choice.mathAdjust;
        shown.timing = choice.inflationTiming;
        shown.seasonal = choice.seasonalAdjust;
        shown.optimize = choice.differencing.optimize ? 1 : 0;
        shown.constant = choice.arima.constant ? 1 : 0;
        shown.power = choice.power;
        shown.boxCoxPower = choice.power;
        shown.addend = choice.boxCoxAddend;
        shown.rate = choice.inflationRate;
        shown.alpha = choice.alpha;
        shown.beta = choice.beta;
        shown.gamma = choice.gamma;
        shown.order = choice.movingAverageLength;
        shown.ar = choice.arima.p;
        shown.ma = choice.arima.q;
        shown.sar = choice.arima.seasonalP;
        shown.sma = choice.arima.seasonalQ;
        shown.differencing = choice.differencing.d;
        shown.seasonalDifferencing = choice.differencing.seasonalD;
        for (int j = 0; j < kRegressorsPerModel; ++j)
            if (const std::string& name = RegressorName(*record, m, j); !name.empty())
                shown.regressors += name + "\r\n";
    }
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    word(*record, kOptSelectedModel) = dialog.shown;
    word(*record, kOptBackforecasting) = dialog.backforecasting;
    record->setOptionValue(kValStopCriterion1, dialog.criterion1);
    record->setOptionValue(kValStopCriterion2, dialog.criterion2);
    word(*record, kOptMaxIterations) = dialog.maxIterations;
    for (int m = 0; m < kModelCount; ++m) {
        const CModelChoiceOptionsDlg::Model& shown = dialog.models[static_cast<std::size_t>(m)];
        ForecastModelChoice choice;
        // A Winters model needs a season; without one it is kept as the ARIMA model.
        choice.kind = shown.kind == kWintersSmoothing && !dialog.seasonal ? kArimaModel : shown.kind;
        choice.mathAdjust = shown.math;
        choice.inflationTiming = shown.timing;
        choice.seasonalAdjust = choice.kind == kNoModel || choice.kind >= kWintersSmoothing ? 0 : shown.seasonal;
        choice.movingAverageLength = shown.order;
        // Only an ARIMA model keeps differencing orders.
        choice.differencing = {choice.kind == kArimaModel ? shown.differencing : 0,
                               choice.kind == kArimaModel ? shown.seasonalDifferencing : 0, shown.optimize != 0};
        choice.arima = {shown.ar, shown.ma, shown.sar, shown.sma, shown.constant != 0};
        choice.inflationRate = shown.rate;
        choice.power = shown.math == 6 ? shown.boxCoxPower : shown.power;
        choice.boxCoxAddend = shown.addend;
        choice.alpha = shown.alpha;
        choice.beta = shown.beta;
        choice.gamma = shown.gamma;
        StoreModelChoice(*record, m, choice);
    }
    if (records::COrvanDoc* casebook = mf::currentCasebook())
        casebook->SetModifiedFlag(true);
    // Each model's five regressor names, each ended by a NUL, model A's first: the program keeps
    // them in the record before the analysis is computed again.
    text.clear();
    for (const CModelChoiceOptionsDlg::Model& shown : dialog.models)
        for (const std::string& name : SplitRegressorNames(shown.regressors)) {
            text += name;
            text.push_back('\0');
        }
    return 1;
}

int forecastOptions(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !optionsOpen(*record, item))
        return 0;
    // The limits' level refits the selected model: the summary is rebuilt in its own view, every
    // other pane marked for rebuilding, and the calling plot rebuilt at once.
    if (item == kForecastPlotItems[0] || item == kForecastPlotItems[1]) {
        if (!orvan::RunBoundDialog<CForecastLimitsOptionsDlg>(*record, kLimitsBindings))
            return 0;
        if (records::COrvanDoc* casebook = mf::currentCasebook())
            casebook->SetModifiedFlag(true);
        {
            const platform::WaitCursor wait;
            PrepareSeries(*record, kForecasting);
        }
        orvan::BuildModuleItem(kForecastAnalysis, view, slot, item, mf::moduleContext().currentGraph());
        markDirty(*record, 1, records::kItemCount);
        record->itemDirty[static_cast<std::size_t>(item - 1)] = 0;
        record->UpdateAllViews(nullptr, 0, nullptr);
        return 1;
    }
    if (item == kResidualPlotItem) {
        const int form = word(*record, kOptResidualPlotForm);
        if (!orvan::RunBoundDialog<CFcastResidualPlotsOptionsDlg>(*record, kResidualFormBindings))
            return 0;
        // Another form is another plot: its kept texts go and its axes are scaled afresh.
        if (word(*record, kOptResidualPlotForm) != form)
            mf::StartGraphAfresh();
        return rebuildAfterOptions(kForecastAnalysis, *record, view, slot, item);
    }
    const auto pane = std::find_if(std::begin(kResidualPanes), std::end(kResidualPanes),
                                   [item](const SharedResidualPane& p) { return p.item == item; });
    if (pane == std::end(kResidualPanes)) {
        mf::ShowInfoById(kNoOptions);
        return 1;
    }
    bool known = false;
    if (!runPaneDialog(*record, pane->describeItem, known))
        return 0;
    if (pane->describeItem == 5 || pane->describeItem == 12)
        word(*record, kOptPeriodogramValid) = 0;
    if (pane->sharing != 0)
        markDirty(*record, pane->sharing, pane->sharing);
    return rebuildAfterOptions(kForecastAnalysis, *record, view, slot, item);
}

// The second series and lags of the crosscorrelations: the name typed goes back to the program,
// which keeps it and has the crosscorrelations computed again.
int crosscorrelationOptions(int slot, int item, std::string& text)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !optionsOpen(*record, item))
        return 0;
    std::string typed;
    const auto prepare = [&](CCrosscorrelationDlg& dialog) {
        dialog.second = record->variableTable[kACrossSeries].expression;
    };
    const auto keep = [&](const CCrosscorrelationDlg& dialog) { typed = dialog.second; };
    if (!orvan::RunBoundDialog<CCrosscorrelationDlg>(*record, kCrossBindings, prepare, keep))
        return 0;
    if (records::COrvanDoc* casebook = mf::currentCasebook())
        casebook->SetModifiedFlag(true);
    markSharing(*record, item);
    text = typed;
    return 1;
}

int smoothOptions(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !optionsOpen(*record, item))
        return 0;
    int accepted = 0;
    if (item == 1) {
        accepted = adjustmentOptions(*record);
    } else if (item == 2 || item == records::kFirstGraphItem) {
        accepted = orvan::RunBoundDialog<CSmoothingOptionsDlg>(*record, kSmoothingBindings) ? 1 : 0;
    } else {
        mf::ShowInfoById(kNoOptions);
        return 1;
    }
    return accepted ? recomputeAfterOptions(kSmoothingAnalysis, *record, view, slot, item) : 0;
}

using DecompAdjustmentBinding = orvan::OptionBinding<CDecompAdjustmentOptionsDlg>;
constexpr DecompAdjustmentBinding kDecompAdjustmentBindings[] = {
    DecompAdjustmentBinding::Word{&CDecompAdjustmentOptionsDlg::transformation, kOptMathAdjust},
    DecompAdjustmentBinding::Value{&CDecompAdjustmentOptionsDlg::power, kValMathPower},
    DecompAdjustmentBinding::Value{&CDecompAdjustmentOptionsDlg::boxCoxPower, kValBoxCoxPower},
    DecompAdjustmentBinding::Value{&CDecompAdjustmentOptionsDlg::boxCoxAddend, kValBoxCoxAddend},
    DecompAdjustmentBinding::Word{&CDecompAdjustmentOptionsDlg::inflationTiming, kOptInflationTiming},
    DecompAdjustmentBinding::Value{&CDecompAdjustmentOptionsDlg::inflationRate, kValInflationRate},
};
using DecompBinding = orvan::OptionBinding<CDecompOptionsDlg>;
constexpr DecompBinding kDecompBindings[] = {
    DecompBinding::Word{&CDecompOptionsDlg::choice, kOptDecompMethod},
};
constexpr int kSubseriesItem = 12;
constexpr int kAnnualItem = 13;
constexpr int kCumulativeStep = 4;

// The options of one pane of Seasonal Decomposition. Every change but the subseries plot's
// style computes the analysis again; the pane asked is rebuilt in its own view and every other
// pane, the summary too, is marked for rebuilding.
int decompOptions(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !optionsOpen(*record, item))
        return 0;
    std::int32_t& plotWord = word(*record, kOptSubseriesPlot);
    bool accepted = false;
    switch (item) {
    case 1:
        accepted = orvan::RunBoundDialog<CDecompAdjustmentOptionsDlg>(*record, kDecompAdjustmentBindings);
        break;
    case 2:
    case 3:
    case 8:
    case 9:
    case 10:
    case 11:
        accepted = orvan::RunBoundDialog<CDecompOptionsDlg>(*record, kDecompBindings);
        break;
    case kSubseriesItem: {
        // The style is the word's low bits; the cumulative switch above them stays.
        const bool changed = orvan::RunDialog<CSeasonalSubseriesOptionsDlg>(
            [&](CSeasonalSubseriesOptionsDlg& dialog) { dialog.choice = plotWord % kCumulativeStep; },
            [&](const CSeasonalSubseriesOptionsDlg& dialog) {
                plotWord = dialog.choice + (plotWord > kCumulativeStep - 1 ? kCumulativeStep : 0);
            });
        return changed ? rebuildAfterOptions(kDecompositionAnalysis, *record, view, slot, item) : 0;
    }
    case kAnnualItem:
        accepted = orvan::RunDialog<CAnnualSubseriesOptionsDlg>(
            [&](CAnnualSubseriesOptionsDlg& dialog) { dialog.choice = plotWord / kCumulativeStep; },
            [&](const CAnnualSubseriesOptionsDlg& dialog) {
                plotWord = plotWord % kCumulativeStep + kCumulativeStep * dialog.choice;
            });
        break;
    default:
        mf::ShowInfoById(kNoOptions);
        return 1;
    }
    return accepted ? recomputeAfterOptions(kDecompositionAnalysis, *record, view, slot, item) : 0;
}

void forecastSave(int slot)
{
    if (records::CProcDoc* record = mf::recordOf(slot); record && record->errorMessageId == 0)
        SaveResults(*record, ForecastSavedResults(*record));
}

void decompSave(int slot)
{
    if (records::CProcDoc* record = mf::recordOf(slot); record && record->errorMessageId == 0)
        SaveResults(*record, DecompositionSavedResults(*record));
}

// The second series of the crosscorrelations, typed in their options: loaded and its missing
// values filled over the series' length.
int redoCrosscorrelations(records::PaneView* /*view*/, int slot, int /*item*/, records::PaneGraphRecord* /*graph*/,
                          int flag, std::string& /*text*/)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    word(*record, kOptCcfValid) = 0;
    if (loadCrossSeries(*record, slot))
        ComputeCrosscorrelationsOf(*record);
    markDirty(*record, kCrossItems[1], kCrossItems[1]);
    if (flag == 0)
        markDirty(*record, kCrossItems[0], kCrossItems[0]);
    return 1;
}

void describeSave(int slot)
{
    if (records::CProcDoc* record = mf::recordOf(slot); record && record->errorMessageId == 0)
        SaveResults(*record, DescriptiveSavedResults(*record));
}

void askCommentator(records::CProcDoc& record, int item, std::string& buffer)
{
    notarin::Interpret(&record, item, buffer, static_cast<int>(records::kTextBufferSize), 0, 0);
}

constexpr orvan::PaneBuilder kBuilders[] = {
    summaryPane,
    tablePane<DataTableText>,
    statisticsPane<CorrelationText>,
    statisticsPane<CorrelationText>,
    statisticsPane<PeriodogramText>,
    statisticsPane<RandomnessText>,
    statisticsPane<CorrelationText>,
    HorizontalPlotPane,
    VerticalPlotPane,
    CorrelationPlotPane,
    CorrelationPlotPane,
    PeriodogramPlotPane,
    IntegratedPeriodogramPane,
    CrosscorrelationPlotPane,
};
constexpr int kItemsWithOptions[] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
constexpr orvan::OptionWordDefault kWordDefaults[] = {
    {kOptAcfLags, 24},
    {kOptPacfLags, 24},
    {kOptCcfLags, 24},
    {kOptBoxPierceLags, 24},
    {kOptForecastCount, 12},
    {kOptModelType + 0, 1},
    {kOptModelType + 1, 2},
    {kOptModelType + 2, 3},
    {kOptModelType + 3, 7},
    {kOptModelType + 4, 8},
    {kOptRemoveMean, 1},
    {kOptSeqPlotPoints, 1},
    {kOptSeqPlotLines, 1},
    {kOptSmootherType, 1},
    {kOptSmootherLength, 5},
    {kOptSmootherLength + 1, 5},
    {kOptPeriodogramPlotPoints, 1},
    {kOptPeriodogramPlotLines, 1},
    {kOptModelMaLength + 0, 5},
    {kOptModelMaLength + 1, 5},
    {kOptModelMaLength + 2, 5},
    {kOptModelMaLength + 3, 5},
    {kOptModelMaLength + 4, 5},
    {kOptModelDiffOrders + 0, 36},
    {kOptModelDiffOrders + 1, 36},
    {kOptModelDiffOrders + 2, 36},
    {kOptModelDiffOrders + 3, 36},
    {kOptModelDiffOrders + 4, 36},
    {kOptModelArimaOrders + 0, 1297},
    {kOptModelArimaOrders + 1, 1297},
    {kOptModelArimaOrders + 2, 1297},
    {kOptModelArimaOrders + 3, 1297},
    {kOptModelArimaOrders + 4, 1297},
    {kOptMaxIterations, 30},
    {kOptBackforecasting, 1},
    {kOptResidualPlotForm, 0},
};
// The per-model values repeat for models A to E.
constexpr auto kValueDefaults = [] {
    std::array<orvan::OptionValueDefault, 13 + 4 * kModelCount> values{};
    std::size_t n = 0;
    for (const orvan::OptionValueDefault& value : {orvan::OptionValueDefault{kValSeqPlotBaseline, 0.0},
                                                   {kValAcfConfidence, 95.0},
                                                   {kValPacfConfidence, 95.0},
                                                   {kValSmootherAlpha, 0.1},
                                                   {kValSmootherAlpha + 1, 0.1},
                                                   {kValInflationRate, 0.0},
                                                   {kValTaperPercent, 0.0},
                                                   {kValMathPower, 1.0},
                                                   {kValBoxCoxPower, 1.0},
                                                   {kValBoxCoxAddend, 0.0},
                                                   {kValForecastConfidence, 95.0},
                                                   {kValStopCriterion1, 0.001},
                                                   {kValStopCriterion2, 0.0001}})
        values[n++] = value;
    for (int model = 0; model < kModelCount; ++model) {
        values[n++] = {kValModelPower + model, 1.0};
        values[n++] = {kValModelAlpha + model, 0.1};
        values[n++] = {kValModelBeta + model, 0.1};
        values[n++] = {kValModelGamma + model, 0.1};
    }
    return values;
}();

// Descriptive Methods' options: the crosscorrelations' second series is typed in their options
// and handed back to the program.
int describeEntryOptions(records::PaneView* view, int slot, int item, records::PaneGraphRecord* graph, int,
                         std::string& text)
{
    if (item == kCrossItems[0] || item == kCrossItems[1]) {
        if (graph)
            mf::SetCurrentGraphRecord(graph);
        return crosscorrelationOptions(slot, item, text);
    }
    return orvan::RunModuleOptions(kDescriptiveAnalysis, view, slot, item, graph);
}

// Forecasting's options: the models' texts of items 1 to 3 and the crosscorrelations' series
// are handed back to the program.
int forecastEntryOptions(records::PaneView* view, int slot, int item, records::PaneGraphRecord* graph, int,
                         std::string& text)
{
    if (item >= 1 && item <= 3)
        return modelOptions(slot, item, text);
    if (item == kCrossItems[1]) {
        if (graph)
            mf::SetCurrentGraphRecord(graph);
        return crosscorrelationOptions(slot, item, text);
    }
    return orvan::RunModuleOptions(kForecastAnalysis, view, slot, item, graph);
}

// The model chosen changed: the analysis computed again, the summary rebuilt in its own view and
// every other pane marked for rebuilding.
int redoForecast(records::PaneView* view, int slot, int /*item*/, records::PaneGraphRecord* /*graph*/, int /*variant*/,
                 std::string& /*text*/)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    {
        const platform::WaitCursor wait;
        PrepareSeries(*record, kForecasting);
    }
    orvan::BuildModuleItem(kForecastAnalysis, view, slot, 1, nullptr);
    for (int item = 2; item <= records::kItemCount; ++item)
        record->itemDirty[static_cast<std::size_t>(item - 1)] = 1;
    return 1;
}

// Forecasting's input dialog is bound without the variant.
int forecastDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument* sheetDoc,
                   records::DataSheetView* sheetView, int redo, int)
{
    return describeDialog(slot, casebook, sheetDoc, sheetView, redo, kForecasting);
}

// Descriptive Methods' entries serve the launch of all four procedures; Smoothing and Seasonal
// Decomposition have their items, options and Save Results of their own.
constexpr orvan::ModuleEntrySet kDescriptiveEntries{
    .dialog = describeDialog,
    .setup = describeSetup,
    .begin = describeBegin,
    .beginAgain = describeBeginAgain,
    .redoItem1 = redoCrosscorrelations,
    .enterPane = mf::SetCurrentGraphRecord,
    .options = describeEntryOptions,
};
constexpr orvan::ModuleEntrySet kEntries{.enterPane = mf::SetCurrentGraphRecord};
constexpr orvan::ModuleEntrySet kForecastEntries{
    .dialog = forecastDialog,
    .redoItem1 = redoForecast,
    .enterPane = mf::SetCurrentGraphRecord,
    .options = forecastEntryOptions,
};

constexpr orvan::PaneBuilder kSmoothingBuilders[] = {
    summaryPane,   tablePane<SmoothDataTableText>, nullptr, nullptr, nullptr, nullptr, nullptr, SmoothedPlotPane,
    RoughPlotPane,
};
constexpr int kSmoothingItemsWithOptions[] = {1, 2, 8};

constexpr orvan::PaneBuilder kDecompositionBuilders[] = {
    summaryPane,
    decompositionTablePane,
    tablePane<SeasonalIndexTableText>,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    TrendCyclePlotPane,
    SeasonalIndexPlotPane,
    IrregularPlotPane,
    SeasonallyAdjustedPlotPane,
    SeasonalSubseriesPlotPane,
    AnnualSubseriesPlotPane,
};
constexpr int kDecompositionItemsWithOptions[] = {1, 2, 3, 8, 9, 10, 11, kSubseriesItem, kAnnualItem};

// A pane of Forecasting after its summary: the line of why the selected model shows nothing,
// or the pane.
template <orvan::PaneBuilder Builder> int forecastPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (record && record->errorMessageId == 0)
        if (const int problem = SelectedModelProblem(*record); problem != 0) {
            if (item >= records::kFirstGraphItem)
                return MessagePlotPane(view, slot, item, problem);
            return mf::StorePaneText(view, slot, item, mf::LoadResString(problem)) ? 1 : 0;
        }
    return Builder(view, slot, item);
}

std::string forecastTable(records::CProcDoc& record, int item)
{
    return ForecastTableText(record, item);
}

constexpr orvan::PaneBuilder kForecastBuilders[] = {
    summaryPane,
    forecastPane<tablePane<forecastTable>>,
    forecastPane<tablePane<ModelComparisonText>>,
    forecastPane<statisticsPane<CorrelationText>>,
    forecastPane<statisticsPane<CorrelationText>>,
    forecastPane<statisticsPane<PeriodogramText>>,
    forecastPane<statisticsPane<RandomnessText>>,
    forecastPane<ForecastPlotPane>,
    forecastPane<ForecastPlotPane>,
    forecastPane<ResidualPlotPane>,
    forecastPane<CorrelationPlotPane>,
    forecastPane<CorrelationPlotPane>,
    forecastPane<PeriodogramPlotPane>,
    forecastPane<CrosscorrelationPlotPane>,
};
constexpr int kForecastItemsWithOptions[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

} // namespace

void TakeTimeSeriesInput(records::CProcDoc& record, orvan::InputStep step)
{
    if (step == orvan::InputStep::Launch)
        for (int model = 0; model < kModelCount; ++model)
            resultsOf(record).values[static_cast<std::size_t>(kResModelValid + model)] = 0.0;
    const InputHandOver& handed = handOver();
    word(record, kOptIntervalUnit) = handed.unit;
    word(record, kOptSeasonLength) = handed.season;
    word(record, kOptForecastCount) = handed.forecasts;
    word(record, kOptForecastOption) = handed.forecastOption;
    word(record, kOptWithheldCount) = handed.withheld;
    record.setOptionValue(kValSamplingInterval, handed.interval);
    record.setOptionValue(kValStartIndex, handed.start);
}

// Smoothing shares the input, set-up and begin of Descriptive Methods; its descriptor names its
// own items, options and Save Results.
const orvan::AnalysisDescriptor kSmoothingAnalysis{
    .name = "TSSmooth",
    .procCode = kProcCodes[kSmoothing],
    .menuCommand = kCommands[kSmoothing],
    .textItems = kSmoothingProcedure.textItemCount(),
    .graphItems = kSmoothingProcedure.graphItemCount(),
    .builders = kSmoothingBuilders,
    .itemsWithOptions = kSmoothingItemsWithOptions,
    .lastOptionWord = kOptLastOption,
    .wordDefaults = kWordDefaults,
    .valueDefaults = kValueDefaults,
    .summaryShowsError = true,
    .input = kTimeSeriesInput,
    .steps = kSeriesSteps<kSmoothing>,
    .opts = smoothOptions,
    .vsave = smoothSave,
    .commentary = {SmoothingInterpretation},
    .module = &kEntries,
};

// Seasonal Decomposition shares them too.
const orvan::AnalysisDescriptor kDecompositionAnalysis{
    .name = "TSDecomp",
    .procCode = kProcCodes[kDecomposition],
    .menuCommand = kCommands[kDecomposition],
    .textItems = kDecompositionProcedure.textItemCount(),
    .graphItems = kDecompositionProcedure.graphItemCount(),
    .builders = kDecompositionBuilders,
    .itemsWithOptions = kDecompositionItemsWithOptions,
    .lastOptionWord = kOptLastOption,
    .wordDefaults = kWordDefaults,
    .valueDefaults = kValueDefaults,
    .summaryShowsError = true,
    .input = kTimeSeriesInput,
    .steps = kSeriesSteps<kDecomposition>,
    .opts = decompOptions,
    .vsave = decompSave,
    .commentary = {DecompositionInterpretation},
    .module = &kEntries,
};

// Forecasting shares them as well; its panes after the summary first ask whether the selected
// model can be shown.
const orvan::AnalysisDescriptor kForecastAnalysis{
    .name = "TSFcast",
    .procCode = kProcCodes[kForecasting],
    .menuCommand = kCommands[kForecasting],
    .textItems = kTextItems,
    .graphItems = kGraphItems,
    .builders = kForecastBuilders,
    .itemsWithOptions = kForecastItemsWithOptions,
    .lastOptionWord = kOptLastOption,
    .wordDefaults = kWordDefaults,
    .valueDefaults = kValueDefaults,
    .summaryShowsError = true,
    .input = kTimeSeriesInput,
    .steps = kSeriesSteps<kForecasting>,
    .opts = forecastOptions,
    .vsave = forecastSave,
    .commentary = {ForecastInterpretation},
    .module = &kForecastEntries,
};

const orvan::AnalysisDescriptor kDescriptiveAnalysis{
    .name = "TSDescribe",
    .procCode = kProcCodes[kDescriptive],
    .menuCommand = kCommands[kDescriptive],
    .textItems = kTextItems,
    .graphItems = kGraphItems,
    .builders = kBuilders,
    .itemsWithOptions = kItemsWithOptions,
    .lastOptionWord = kOptLastOption,
    .wordDefaults = kWordDefaults,
    .valueDefaults = kValueDefaults,
    .summaryShowsError = true,
    .input = kTimeSeriesInput,
    .steps = kSeriesSteps<kDescriptive>,
    .opts = describeOptions,
    .vsave = describeSave,
    .commentary = {DescribeInterpretation},
    .module = &kDescriptiveEntries,
};

// The module's analyses, among which its interpretation entry finds a record's paragraphs.
constexpr const orvan::AnalysisDescriptor* kTimeAnalyses[] = {
    &kDescriptiveAnalysis,
    &kSmoothingAnalysis,
    &kForecastAnalysis,
    &kDecompositionAnalysis,
};

} // namespace sevorn

// The entries the launch rows, the options dispatch and Save Results name, in their forms.
ORVAN_ANALYSIS_ENTRIES(TSDescribe, sevorn::kDescriptiveAnalysis, DialogL, SetupVariant, Begin1, BeginAgainVariant,
                       ItemVariant, OptsTimeSeries, RedoCCF, Vsave);
ORVAN_ANALYSIS_ENTRIES(TSSmooth, sevorn::kSmoothingAnalysis, ItemVariant, OptsTimeSeries, Vsave);
ORVAN_ANALYSIS_ENTRIES(TSDecomp, sevorn::kDecompositionAnalysis, ItemVariant, OptsTimeSeries, Vsave);
ORVAN_ANALYSIS_ENTRIES(TSFcast, sevorn::kForecastAnalysis, DialogM, ItemVariant, OptsTimeSeries, RedoItem1, Vsave);

ORVAN_MODULE_BINDING(Time, "RASKEN", sevorn::kTimeAnalyses);

namespace {

// The module's start: the Commentator behind its panes' paragraphs.
const bool timeSeriesStarted = [] {
    modframework::moduleContext().useCommentator(sevorn::askCommentator);
    return true;
}();

} // namespace
