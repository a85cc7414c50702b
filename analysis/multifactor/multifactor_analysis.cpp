/*
 * Describes the multifactor analysis of variance to the framework and computes its results into
 * the analysis record. The descriptor ties the input fields, panes, dialogs and compute step
 * together. A computation clears the old work entries, decides which terms are in the model, marks
 * the rows that are complete, codes the factor levels, tabulates the cells, runs the fit and
 * stores means, errors and residuals. Blocks stored per row keep the length of the response, while
 * the fit sees the used rows alone, so the row flags link the two. A failure sets errorMessageId
 * and ends the fit early, keeping what was stored before it.
 */
#include "analysis/multifactor/multifactor_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/builtin/item_entry.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "commentary/multifactor_text.h"
#include "kit/analysis_descriptor.h"
#include "kit/analysis_note.h"
#include "analysis/multifactor/multifactor_fit.h"
#include "analysis/multifactor/multifactor_result.h"
#include "analysis/multifactor/multifactor_options.h"
#include "analysis/multifactor/multifactor_strings.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace layout = records::multifactor;
namespace strings = multifactor_strings;
using namespace layout;
using records::isMissing;
using records::kMissing;

// The note of a failed fit kept with the record, so each window shows its own.
constexpr int kEntryNote = 9;

constexpr OptionWordDefault kWordDefaults[] = {
    {kWordMaxOrder, 1},
    {kWordAdjusted, 1},
    {kWordLeastSquaresMeans, 1},
    {kWordMeansPlotInterval, 1},
};
constexpr OptionValueDefault kValueDefaults[] = {{kValueConfidence, 95.0}};
constexpr int kItemsWithOptions[] = {1, 2, 3, 4, 8, 9, 10, 11};
constexpr int kSaveResultsLabels[] = {1541, 1543, 1547, 1555, 1553};

// The three null entries hold the places between the four text panes and the six graph panes, so
// the graphs start at the eighth place; kItemsWithOptions skips the same numbers, 5 to 7. Moving
// an entry would shift the items after it.
constexpr PaneBuilder kBuilders[] = {
    MultiFactorSummaryPane,
    MultiFactorAnovaTablePane,
    MultiFactorMeansTablePane,
    MultiFactorRangeTestsPane,
    nullptr,
    nullptr,
    nullptr,
    MultiFactorScatterPane,
    MultiFactorMeansPlotPane,
    MultiFactorInteractionPlotPane,
    MultiFactorResidualPlotPane,
    MultiFactorResidualPlotPane,
    MultiFactorResidualPlotPane,
};

// The response, the factors and then the covariates in the column table (their counts in
// option words 0 and 1), the selection. Level codes may be text; a covariate turned text is
// found when the analysis begins again, which says so.
constexpr AnalysisField kFields[] = {{InputTable::Variables, kEntryResponse},
                                     {InputTable::Columns, 0, true, InputValues::Text, false, kWordFactors},
                                     {InputTable::Columns, 0, true, InputValues::NumbersAtBegin, true, kWordCovariates},
                                     {InputTable::Selection}};

// Each factor's level codes take a work entry of their own.
bool factorsFit(AnalysisContext& context, records::CProcDoc& record)
{
    // fitRecord clamps the factor count to kMaxFactors and takes the covariates from the columns
    // right after the factors. Without this refusal the surplus factors would be read as
    // covariates.
    if (record.optionBlock1[kWordFactors] <= kMaxFactors)
        return true;
    context.showWarning(strings::kTooManyFactors);
    return false;
}

void compute(int slot, int)
{
    MultiFactorCompute(slot);
}

// New input drops the model terms chosen for the old one; the saved flags still apply when the
// number of terms stays.
void takeInput(records::CProcDoc& record, InputStep step)
{
    // Other steps keep the pending choice. Once it is dropped, fitRecord falls back on the flags
    // saved in exclusionEntry, or on the full model when their number no longer fits.
    if (step != InputStep::Reinput)
        return;
    records::VariableEntry& pending = record.variableTable[static_cast<std::size_t>(kEntryPendingTerms)];
    pending.freeData();
    pending.count = 0;
}

// The text items built so far; the means, range tests and graphs follow.
constexpr AnalysisDescriptor kAnalysis{
    .name = "MultiFactor",
    .procCode = kProcCode,
    .menuCommand = kMenuCommand,
    .whileDragging = records::WhileDragging::HeldInAnalysisWindows,
    .textItems = 4,
    .graphItems = 6,
    .builders = kBuilders,
    .itemsWithOptions = kItemsWithOptions,
    .lastOptionWord = kWordInteractionSwap,
    .wordDefaults = kWordDefaults,
    .valueDefaults = kValueDefaults,
    .saveResultsLabels = kSaveResultsLabels,
    .firstGraphPanes = 0,
    .summaryShowsError = true,
    .input = {.dialog = ids::kMultifactorInputDialog,
              .fields = kFields,
              .variableCount = 1,
              .titleFields = {1, 0, 0},
              .titleBeforeBegin = true,
              .takeInput = takeInput},
    .steps = {.compute = compute, .check = factorsFit},
    .opts = MultiFactorOpts,
    .vsave = MultiFactorVsave,
    .help = {.tabularOptions = 5738, .graphicalOptions = 5737, .saveResults = 5739},
    .commentary = {notarin::BuildMultifactorText},
};

records::VariableEntry& entry(AnalysisRecord& record, int which)
{
    return record.variableTable[static_cast<std::size_t>(which)];
}

template <class T> void putBlock(AnalysisRecord& record, int which, T values)
{
    records::VariableEntry& block = entry(record, which);
    // The count is read before the move, which may leave values empty. For a string block it is
    // the number of characters, not of labels.
    block.count = static_cast<std::int32_t>(values.size());
    block.data = std::move(values);
}

bool blankText(const std::string& text, std::size_t row, int width)
{
    // Rows are fixed-width fields laid end to end: with width 4, row 2 is characters 8 to 11. The
    // caller must have checked that the text reaches the end of the row. Zero bytes count as
    // blanks, so a padded empty code is missing too.
    for (int k = 0; k < width; ++k) {
        const char c = text[row * static_cast<std::size_t>(width) + static_cast<std::size_t>(k)];
        if (c != ' ' && c != '\0')
            return false;
    }
    return true;
}

// Why the fit failed, in the user's words.
std::string failureNote(AnalysisContext& context, const AnalysisRecord& record, const multifactor::FitResult& fit,
                        const std::vector<std::string>& terms, int covariates)
{
    // The fit numbers its sources with the covariates first and then the terms, while the column
    // table holds the factors first. With 3 factors and 2 covariates, source 1 is column 4, source
    // 3 is term 1 and so column 1, and source 5 is term 3, the first interaction. A negative
    // source is the constant.
    const int source = fit.collinearSource;
    if (source < 0)
        return context.loadString(strings::kConstantNotFitted);
    const int factors = record.optionBlock1[kWordFactors];
    std::string name;
    int before = strings::kCollinearBefore;
    if (source < covariates) {
        name = record.columnTable[static_cast<std::size_t>(factors + source)].expression;
    } else {
        const int term = source - covariates;
        if (term < factors) {
            name = record.columnTable[static_cast<std::size_t>(term)].expression;
        } else {
            name = terms[static_cast<std::size_t>(term)];
            // The term labels carry trailing blanks, which would leave a gap in the sentence. For
            // a label of blanks alone the search gives npos, and adding 1 wraps to 0, so the whole
            // name is erased.
            name.erase(name.find_last_not_of(' ') + 1);
            before = strings::kInteractionBefore;
        }
    }
    return context.loadString(before) + " " + name + " " + context.loadString(strings::kCollinearAfter);
}

void clearWork(AnalysisRecord& record)
{
    // Entry 0 is left alone, and so is the pending choice of terms, because fitRecord reads it
    // after this call. The note of an earlier failed fit goes with the rest.
    for (int e = 1; e < records::kVariableTableSize; ++e)
        if (e != kEntryPendingTerms)
            entry(record, e).freeData();
}

} // namespace

const AnalysisDescriptor& multifactorAnalysis()
{
    return kAnalysis;
}

void SetMultifactorDefaults(records::CProcDoc& record)
{
    setOptionDefaults(kAnalysis, record);
}

namespace {

// The fit of the record's inputs; the analysis of variance goes to `anova`, the rest of the
// results straight to the record.
void fitRecord(AnalysisContext& context, AnalysisRecord& r, multifactor::AnovaResult& anova)
{
    // Results are written as they are found, so an early return leaves the later blocks as
    // clearWork left them. The caller stores whatever anova holds by then.
    Results& results = r.results<Results>();
    const int F = std::clamp(r.optionBlock1[kWordFactors], 0, kMaxFactors);
    const int C = std::max(0, r.optionBlock1[kWordCovariates]);
    const int order = std::clamp(r.optionBlock1[kWordMaxOrder], 1, kMaxOrder);
    // Stands in for a response without numbers: the row count is then 0, no value varies, and the
    // record gets error 1042 instead of a null dereference.
    static const std::vector<double> kNone;
    const std::vector<double>* responseValues = entry(r, kEntryResponse).numbers();
    const std::vector<double>& y = responseValues ? *responseValues : kNone;
    const std::size_t n = y.size();

    // A response without two different values has nothing to explain.
    {
        // The test runs over the whole response, before rows are dropped for other columns. The
        // values 5, missing, 5 do not vary and end in 1042; 5, missing, 6 pass.
        bool any = false, varies = false;
        double first = 0;
        for (double v : y) {
            if (isMissing(v))
                continue;
            if (!any)
                first = v, any = true;
            else if (v != first)
                varies = true;
        }
        if (!varies) {
            r.errorMessageId = 1042;
            return;
        }
    }
    RefuseValuesTooLarge(r, {&entry(r, kEntryResponse), 1});
    // The covariates follow the F factors in the column table. The count is cut to the columns
    // that remain, since asking a span for more than it has is undefined. Both checks report
    // through errorMessageId, hence the test after them.
    const auto covariates = std::span(r.columnTable).subspan(static_cast<std::size_t>(F));
    RefuseValuesTooLarge(r, covariates.first(std::min(covariates.size(), static_cast<std::size_t>(C))));
    if (r.errorMessageId != 0)
        return;

    const std::vector<std::string> terms = multifactor::ListFactorTerms(F, order);
    const int T = static_cast<int>(terms.size());
    r.optionBlock1[kWordTerms] = T;

    // Term flags: the saved ones when they fit the terms, then the pending choice of the dialog.
    std::vector<std::int32_t> inModel(static_cast<std::size_t>(T), 1), errorTerms(static_cast<std::size_t>(T), 1);
    const std::vector<std::int32_t>* saved = r.exclusionEntry.flags();
    // The saved block is two runs of T flags, first the terms in the model and then the error
    // terms: 6 terms need 12 flags. A block of another length belongs to a different list of
    // terms, and both runs stay at 1.
    if (saved && saved->size() == static_cast<std::size_t>(2 * T) && r.exclusionEntry.count == 2 * T) {
        std::copy(saved->begin(), saved->begin() + T, inModel.begin());
        std::copy(saved->begin() + T, saved->end(), errorTerms.begin());
    }
    const std::vector<std::int32_t>* pending = entry(r, kEntryPendingTerms).flags();
    // The dialog's choice replaces the model flags but not the error-term flags, and is ignored
    // when its length differs from the number of terms.
    if (pending && pending->size() == static_cast<std::size_t>(T))
        inModel = *pending;
    for (int f = 0; f < F && f < T; ++f)
        inModel[static_cast<std::size_t>(f)] = 1; // main effects are always in the model
    {
        // The merged flags go back to the record, so the next computation starts from this choice
        // even after the pending one has been dropped.
        std::vector<std::int32_t> keep = inModel;
        keep.insert(keep.end(), errorTerms.begin(), errorTerms.end());
        r.exclusionEntry.count = 2 * T;
        r.exclusionEntry.data = std::move(keep);
    }
    std::string labels;
    for (const std::string& t : terms)
        labels += t;
    anova.termLabels = labels;
    anova.inModel = inModel;
    anova.errorTerms = errorTerms;

    // The rows that take part: every variable present.
    std::vector<int> used(n, 0);
    for (std::size_t i = 0; i < n; ++i)
        used[i] = isMissing(y[i]) ? 0 : 1;
    // Factors and covariates are tested alike, and one missing value drops the row. A column
    // shorter than the response drops the rows past its end, and a column with neither numbers nor
    // text drops them all.
    for (int c = 0; c < F + C; ++c) {
        const records::VariableEntry& column = r.columnTable[static_cast<std::size_t>(c)];
        const std::vector<double>* numbers = column.numbers();
        const std::string* text = column.characters();
        for (std::size_t i = 0; i < n; ++i) {
            if (!used[i])
                continue;
            if (numbers)
                used[i] = i < numbers->size() && !isMissing((*numbers)[i]);
            else if (text && column.width > 0)
                used[i] = (i + 1) * static_cast<std::size_t>(column.width) <= text->size() &&
                          !blankText(*text, i, column.width);
            else
                used[i] = 0;
        }
    }
    putBlock(r, kEntryRowUsed, std::vector<std::int32_t>(used.begin(), used.end()));
    // Stopping below two rows also protects the coding of the levels: a factor column without any
    // data has left no used rows, so the pointers dereferenced there are not null.
    const int m = static_cast<int>(std::count(used.begin(), used.end(), 1));
    anova.observationCount = m;
    if (m < 2) {
        r.errorMessageId = 1042;
        return;
    }

    // Level codes and labels, factor by factor.
    multifactor::FitInput input;
    std::string levelLabels;
    for (int f = 0; f < F; ++f) {
        const records::VariableEntry& column = r.columnTable[static_cast<std::size_t>(f)];
        const multifactor::FactorLevels levels =
            column.numbers() ? multifactor::CodeNumericLevels(*column.numbers(), used)
                             : multifactor::CodeTextLevels(*column.characters(), column.width, used);
        // The codes are kept in two forms: one per data row for the record, and the used rows
        // alone for the fit. The second must follow the row order of the response gathered below,
        // since the two are matched by position.
        std::vector<std::int32_t> codes(levels.codes.begin(), levels.codes.end());
        std::vector<int> usedCodes;
        for (std::size_t i = 0; i < n; ++i)
            if (used[i])
                usedCodes.push_back(codes[i]);
        putBlock(r, kEntryFirstLevelCodes + f, std::move(codes));
        // Padding to kLabelWidth lets a label be found by position. After a first factor with 3
        // levels, the labels of the second start at 3 * kLabelWidth.
        for (const std::string& label : levels.labels)
            levelLabels += label + std::string(static_cast<std::size_t>(multifactor::kLabelWidth) - label.size(), ' ');
        const int L = static_cast<int>(levels.labels.size());
        results.levels[f] = L;
        input.codes.push_back(std::move(usedCodes));
        input.levels.push_back(L);
    }
    putBlock(r, kEntryLevelLabels, levelLabels);
    // Tested after the loop, so the level counts and labels of every factor are on record even
    // when one of them has a single level and the fit is refused.
    if (std::any_of(input.levels.begin(), input.levels.end(), [](int L) { return L < 2; })) {
        r.errorMessageId = 1052;
        return;
    }
    for (std::size_t i = 0; i < n; ++i)
        if (used[i])
            input.response.push_back(y[i]);

    // Cell tables: each factor's levels, then the cells of every pair of factors.
    std::vector<int> offsets;
    // One flat table holds the cells. Factors with 2, 3 and 4 levels start at 0, 2 and 5; their
    // pairs start at 9, 15 and 23 with 6, 8 and 12 cells, 35 in all. The order of the pairs must
    // match the loop that fills them.
    int cells = 0;
    for (int f = 0; f < F; ++f)
        offsets.push_back(cells), cells += input.levels[static_cast<std::size_t>(f)];
    std::vector<std::pair<int, int>> pairs;
    for (int f = 0; f < F; ++f)
        for (int g = f + 1; g < F; ++g) {
            pairs.emplace_back(f, g);
            offsets.push_back(cells);
            cells += input.levels[static_cast<std::size_t>(f)] * input.levels[static_cast<std::size_t>(g)];
        }
    results.cellCount = cells;
    std::vector<std::int32_t> counts(static_cast<std::size_t>(cells), 0);
    std::vector<double> sums(static_cast<std::size_t>(cells), 0.0);
    for (std::size_t k = 0; k < input.response.size(); ++k) {
        auto add = [&](int cell) {
            ++counts[static_cast<std::size_t>(cell)];
            sums[static_cast<std::size_t>(cell)] += input.response[k];
        };
        for (int f = 0; f < F; ++f)
            add(offsets[static_cast<std::size_t>(f)] + input.codes[static_cast<std::size_t>(f)][k]);
        // At order 1 the pair cells still take their places in the table, but their counts stay 0
        // and their means become missing.
        if (order >= 2)
            for (std::size_t q = 0; q < pairs.size(); ++q) {
                const auto [f, g] = pairs[q];
                // The second factor's level runs fastest. In a 2 by 3 pair, codes 1 and 2 give 1 *
                // 3 + 2 = 5, the last of its six cells.
                add(offsets[static_cast<std::size_t>(F) + q] +
                    input.codes[static_cast<std::size_t>(f)][k] * input.levels[static_cast<std::size_t>(g)] +
                    input.codes[static_cast<std::size_t>(g)][k]);
            }
    }
    // The sums turn into means in place. This has to happen before the counts are moved into the
    // record, and an empty cell becomes missing rather than a division by zero.
    for (int c = 0; c < cells; ++c)
        sums[static_cast<std::size_t>(c)] =
            counts[static_cast<std::size_t>(c)] > 0
                ? sums[static_cast<std::size_t>(c)] / counts[static_cast<std::size_t>(c)]
                : kMissing;
    putBlock(r, kEntryCellCounts, std::move(counts));
    putBlock(r, kEntryCellMeans, std::move(sums));

    for (int c = 0; c < C; ++c) {
        const std::vector<double>& x = *r.columnTable[static_cast<std::size_t>(F + c)].numbers();
        std::vector<double> values;
        for (std::size_t i = 0; i < n; ++i)
            if (used[i])
                values.push_back(x[i]);
        input.covariates.push_back(std::move(values));
    }
    input.terms = terms;
    input.inModel.assign(inModel.begin(), inModel.end());

    const multifactor::FitResult fit = multifactor::FitMultifactor(input);
    // The mean, the total sum of squares and the degrees of freedom are taken before the error
    // tests, so a failed fit still hands them on.
    results.responseMean = fit.mean;
    anova.totalSumOfSquares = fit.totalSumOfSquares;
    putBlock(r, kEntryCovariateMeans, fit.covariateMeans);
    anova.termDf.assign(fit.df.begin(), fit.df.end());
    if (fit.errorMessageId == 1064) {
        r.errorMessageId = 1064;
        return;
    }
    if (fit.errorMessageId == 1053) {
        r.errorMessageId = 1053;
        std::string note = failureNote(context, r, fit, terms, C);
        // The note is copied to the shared text first and then moved into the record; the other
        // way round the shared text could end up empty.
        analysisNoteText() = note;
        entry(r, kEntryNote).data = std::move(note);
        return;
    }
    anova.sequential = fit.sequential;
    anova.adjusted = fit.adjusted;
    putBlock(r, kEntryCoefficients, fit.coefficients);
    putBlock(r, kEntryCoefficientInverse, fit.inverse);
    anova.residualDf = fit.residualDf;
    anova.residualMeanSquare = fit.residualMeanSquare;
    results.leastSquaresMean = fit.coefficients.empty() ? kMissing : fit.coefficients[0];
    // Least-squares means, and their standard errors where the cell holds rows and the residual
    // leaves a standard deviation.
    const multifactor::LeastSquaresMeans ls = multifactor::ComputeLeastSquaresMeans(input, fit, order >= 2);
    // Without residual degrees of freedom there is no standard deviation, and the standard errors
    // below all stay missing.
    const double s = fit.residualDf > 0 ? std::sqrt(fit.residualMeanSquare) : kMissing;
    // The counts are read back from the record because the local vector was moved there.
    const std::vector<std::int32_t>& cellCounts = *entry(r, kEntryCellCounts).flags();
    std::vector<double> errors(static_cast<std::size_t>(cells), kMissing);
    // The fit's factor is scaled by the standard deviation: a factor of 0.5 with a residual mean
    // square of 16 gives 0.5 * 4 = 2. Cells beyond the end of ls.factors keep a missing error.
    for (std::size_t c = 0; c < errors.size() && c < ls.factors.size(); ++c)
        if (cellCounts[c] > 0 && !isMissing(s) && !isMissing(ls.factors[c]))
            errors[c] = ls.factors[c] * s;
    std::vector<double> means = ls.means;
    // Fills the means out to the length of the cell table, so that one index serves counts, means
    // and errors alike.
    means.resize(static_cast<std::size_t>(cells), kMissing);
    putBlock(r, kEntryLeastSquaresMeans, std::move(means));
    putBlock(r, kEntryMeanErrors, std::move(errors));
    std::vector<double> residuals(n, kMissing);
    // Spreads the residuals back over the data rows. k moves on at used rows alone, so flags 1, 0,
    // 1 give the first residual, missing, and the second.
    for (std::size_t i = 0, k = 0; i < n; ++i)
        if (used[i])
            residuals[i] = fit.residuals[k++];
    putBlock(r, kEntryResiduals, std::move(residuals));
}

} // namespace

// Does nothing when the slot has no record or the record already carries an error, so a caller
// must clear errorMessageId to compute again. Old work and results are wiped before the fit, so an
// early failure cannot leave earlier figures showing. The analysis of variance is stored after a
// failed fit too, with the parts filled so far.
void MultiFactorCompute(int slot)
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record || record->errorMessageId != 0)
        return;
    clearWork(*record);
    record->results<Results>() = Results{};
    multifactor::AnovaResult anova;
    fitRecord(context, *record, anova);
    multifactor::StoreAnova(*record, anova);
}

} // namespace orvan
