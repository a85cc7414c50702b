/*
 * Describes Multiple-Variable Analysis to the framework and runs its computation. The constant
 * tables feed one descriptor, whose compute step calls MultiVarCompute with a slot. That finds the
 * record, has PrepareMultiVarData work on the loaded columns in place, and stores the counts,
 * means and deviations in the record's results. The accessors read the same record, so the means
 * are meaningful only after a successful computation.
 */
#include "analysis/multivariable/multivariable_analysis.h"

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "analysis/multivariable/multivariable_data.h"
#include "commentary/multivariable_text.h"
#include "kit/analysis_descriptor.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace layout = records::multivariable;

constexpr OptionWordDefault kWordDefaults[] = {
    {layout::kWordFirstStatistic + 0, 1},  // average
    {layout::kWordFirstStatistic + 4, 1},  // variance
    {layout::kWordFirstStatistic + 5, 1},  // standard deviation
    {layout::kWordFirstStatistic + 7, 1},  // minimum
    {layout::kWordFirstStatistic + 8, 1},  // maximum
    {layout::kWordFirstStatistic + 14, 1}, // standardized skewness
    {layout::kWordFirstStatistic + 16, 1}, // standardized kurtosis
    {layout::kWordFirstStatistic + 18, 1}, // sum
    {layout::kWordMissingMode, 0},         {layout::kWordFirstGlyphRow, 1}, {layout::kWordGlyphLabels, 0},
};
constexpr OptionValueDefault kValueDefaults[] = {{layout::kValueConfidence, 95.0}};

// The position is the item number, counted from 1, so the order must agree with the item lists.
// One function serves items 4 to 7 and another items 9 and 10; the item argument is what tells
// their panes apart.
constexpr PaneBuilder kBuilders[] = {
    MultiVarSummaryPane, MultiVarStatisticsPane, MultiVarConfidencePane, MultiVarMatrixPane,
    MultiVarMatrixPane,  MultiVarMatrixPane,     MultiVarMatrixPane,     MultiVarScatterMatrixPane,
    MultiVarGlyphPane,   MultiVarGlyphPane,      MultiVarKeyGlyphPane,
};

constexpr int kSaveResultsLabels[] = {ids::kSavedCorrelations, ids::kSavedRankCorrelations, ids::kSavedCovariances,
                                      ids::kSavedPartialCorrelations};

// Items 1 to 3 have options; the star and sunray plots.
constexpr int kItemsWithOptions[] = {1, 2, 3, 9, 10};

// The columns as a list, the selection.
constexpr AnalysisField kFields[] = {{InputTable::Columns, 0, true}, {InputTable::Selection}};

// Fits MultiVarCompute to the form of the descriptor's step. Its return value is dropped here; a
// data error remains visible through the record's errorMessageId.
void compute(int slot, int)
{
    MultiVarCompute(slot);
}

constexpr AnalysisDescriptor kAnalysis{
    .name = "MultiVar",
    .procCode = layout::kProcCode,
    .menuCommand = layout::kMenuCommand,
    .whileDragging = records::WhileDragging::HeldInAnalysisWindows,
    .textItems = layout::kTextItems,
    .graphItems = layout::kGraphItems,
    .builders = kBuilders,
    .itemsWithOptions = kItemsWithOptions,
    .lastOptionWord = layout::kWordGlyphLabels,
    .wordDefaults = kWordDefaults,
    .valueDefaults = kValueDefaults,
    .saveResultsLabels = kSaveResultsLabels,
    .firstGraphPanes = 0,
    .input = {.dialog = ids::kColumnsInputDialog, .fields = kFields, .variableCount = 0},
    .steps = {.compute = compute},
    .opts = MultiVarOpts,
    .vsave = MultiVarVsave,
    .help = {.tabularOptions = 5753, .graphicalOptions = 5752, .saveResults = 12721},
    .commentary = {notarin::BuildMultipleVariableText},
};
// Ties the option items to the split between text and graph panes. Items 1 to 3 set the bits 1 + 2
// + 4 = 7; items 9 and 10 are the second and third graphs and set 2 + 4 = 6. Moving a pane without
// updating kItemsWithOptions stops the build.
static_assert(tabularOptionsMask(kAnalysis) == 7 && graphicalOptionsMask(kAnalysis) == 6);

} // namespace

const AnalysisDescriptor& multiVariableAnalysis()
{
    return kAnalysis;
}

void SetMultiVarDefaults(records::CProcDoc& record)
{
    setOptionDefaults(kAnalysis, record);
}

layout::Results& multiVarResults(records::CProcDoc& record)
{
    return record.results<layout::Results>();
}

int multiVarColumnCount(const records::CProcDoc& record)
{
    // The loops here index the column table and the results with this count, so it is held within
    // kMaxColumns whatever the record says; a negative count becomes 0.
    return std::clamp(record.columnCount, 0, layout::kMaxColumns);
}

// The spans view the record's own vectors and copy nothing, so they must not be used after a
// column's data has been replaced or resized.
std::vector<std::span<const double>> multiVarColumns(const records::CProcDoc& record)
{
    std::vector<std::span<const double>> columns;
    for (int c = 0; c < multiVarColumnCount(record); ++c) {
        const std::vector<double>* values = record.columnTable[static_cast<std::size_t>(c)].numbers();
        // A column without numbers still gets an empty span, so that position c in the list
        // remains column c of the record.
        columns.emplace_back(values ? std::span<const double>(*values) : std::span<const double>());
    }
    return columns;
}

std::vector<double> multiVarMeans(records::CProcDoc& record)
{
    const layout::Results& results = multiVarResults(record);
    std::vector<double> means;
    for (int c = 0; c < multiVarColumnCount(record); ++c)
        means.push_back(results.columns[c].mean);
    return means;
}

// Returns 1 when the results are usable and 0 when there is no record, an error is already set or
// the data are refused. The result blocks are p by p, 16 values for 4 columns, and start out
// missing so that no value of an earlier run survives.
int MultiVarCompute(int slot)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record || record->errorMessageId != 0)
        return 0;
    const int p = multiVarColumnCount(*record);
    record->paneResults[layout::kResultColumnCount] = p;
    // The result blocks: the work block of Save Results and the P-values of the two
    // correlation panes.
    for (int entry = layout::kTableWork; entry <= layout::kTableSpearmanP; ++entry)
        record->variableTable[static_cast<std::size_t>(entry)].data =
            std::vector<double>(static_cast<std::size_t>(p) * static_cast<std::size_t>(p), records::kMissing);
    for (double& value : record->paneResultDoubles)
        value = records::kMissing;

    std::vector<std::vector<double>*> columns;
    std::vector<double> minimums, maximums;
    static std::vector<double> none;
    for (int c = 0; c < p; ++c) {
        records::VariableEntry& entry = record->columnTable[static_cast<std::size_t>(c)];
        // PrepareMultiVarData dereferences the pointers it is given, so an entry without numbers
        // first gets an empty vector.
        if (!entry.numbers())
            entry.data = std::vector<double>();
        columns.push_back(entry.numbers());
        minimums.push_back(entry.minimum);
        maximums.push_back(entry.maximum);
    }
    // In missing mode 0 this overwrites incomplete rows in the record's own columns. The blanked
    // values cannot be recovered from the record afterwards, so a change to mode 1 needs the
    // columns loaded again.
    const MultiVarPreparation prepared =
        PrepareMultiVarData(columns, minimums, maximums, record->optionBlock1[layout::kWordMissingMode]);
    layout::Results& results = multiVarResults(*record);
    // Cleared before the copy, because an early refusal returns no column summaries and a smaller
    // run returns fewer: old entries would otherwise stay behind.
    results = layout::Results{};
    results.completeRows = prepared.completeRows;
    for (std::size_t c = 0; c < prepared.columns.size(); ++c)
        results.columns[c] = prepared.columns[c];
    record->errorMessageId = prepared.errorMessageId;
    return prepared.errorMessageId == 0 ? 1 : 0;
}

} // namespace orvan
