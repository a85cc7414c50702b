/*
 * Fits a nested variance components design held in an analysis record and turns the stored fit
 * into text panes and saved columns. VarcompComputeRecord reads the data and factor columns, hands
 * them to FitNestedComponents and files the answer in the results area, the option words and the
 * variable table. The text and save functions take no part in the fit: they read the record back
 * through VarcompStoredOf, so the computation has to run first. errorMessageId is the shared
 * signal between the two halves. Building the summary text also writes the largest share into the
 * results.
 */
#include "modules/basic2/varcomp_compute.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <stdexcept>

#include "kit/analysis_context.h"
#include "modules/basic2/duvale_module.h"
#include "modules/basic2/varcomp_fit.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/framework/module_save_results_dialog.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/missing_value.h"
#include "resources/KIPLAR/kiplar_ids.h"

namespace ids = resource_ids::kiplar;

namespace duvale {
namespace {

namespace mf = modframework;
using namespace records::varcomp;
using records::isMissing;
using records::kMissing;

const std::string kEnd = "\r\n";
// Tested before a level's line is added, so the finished text can run somewhat past this many
// characters.
constexpr std::size_t kMeansTextLimit = 60000;

records::VariableEntry& entryA(records::CProcDoc& record, int entry)
{
    return record.variableTable[static_cast<std::size_t>(entry)];
}

void setNumbers(records::CProcDoc& record, int entry, std::vector<double> values)
{
    records::VariableEntry& e = entryA(record, entry);
    // The count is taken before the move, because a moved-from vector no longer has a dependable
    // size.
    e.count = static_cast<std::int32_t>(values.size());
    e.data = std::move(values);
}

void setFlags(records::CProcDoc& record, int entry, std::vector<std::int32_t> values)
{
    records::VariableEntry& e = entryA(record, entry);
    e.count = static_cast<std::int32_t>(values.size());
    e.data = std::move(values);
}

// The first loop relies on the entries from kALevelLabels to kASumsOfSquares having consecutive
// numbers, and the data entry must stay outside that range because it is read after this call. The
// level indexes are freed for all kMaxFactors factors, so a refit with fewer factors leaves no old
// index behind.
void clearVectors(records::CProcDoc& record)
{
    for (int e = kALevelLabels; e <= kASumsOfSquares; ++e)
        entryA(record, e).freeData();
    for (int i = 0; i < kMaxFactors; ++i)
        entryA(record, kALevelIndex + i).freeData();
}

// The span borrows the entry's vector and is valid only until that vector is replaced or freed. An
// entry that holds another type gives an empty span, which callers detect by size.
template <class T> std::span<const T> spanOf(const records::VariableEntry& entry)
{
    if (const auto* values = std::get_if<std::vector<T>>(&entry.data))
        return *values;
    return {};
}

// Sets the exact width: short text gains blanks, and text longer than the width loses its end.
std::string padded(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

// A level's label: the cell's first 20 characters, or the value ("%d" for a whole number).
std::string levelLabel(const NestedFactor& factor, std::size_t row)
{
    // Text cells lie end to end, so with width 8 row 3 starts at character 24. The row must exist,
    // since substr throws past the end; rows from firstRows do, because the fit uses only rows
    // whose cell is complete and not blank. The fit compares whole cells, so two levels that
    // differ only after the label width show the same label.
    if (factor.width > 0) {
        const auto w = static_cast<std::size_t>(factor.width);
        return padded(std::string(factor.text.substr(row * w, std::min<std::size_t>(w, kLabelWidth))), kLabelWidth);
    }
    const double v = factor.numbers[row];
    // The range is tested before the cast because converting a double outside the 32-bit range is
    // undefined. 3.0 gives "3", while 2.5 goes to FormatNumber.
    if (v >= -2147483648.0 && v <= 2147483647.0 && v == std::trunc(v))
        return padded(std::to_string(static_cast<std::int32_t>(v)), kLabelWidth);
    return padded(mf::FormatNumber(v, 16).substr(0, kLabelWidth), kLabelWidth);
}

std::string factorName(const records::CProcDoc& record, int i)
{
    return mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(kBFactors + i)].expression);
}

std::string errorText(const records::CProcDoc& record)
{
    // Codes 1 to 3 are translated here, and the factor limit message needs its numbers filled in.
    // Any other code is itself the id of a string resource, so a new small code needs its own
    // case.
    switch (record.errorMessageId) {
    case 1:
        return mf::LoadResString(ids::kInvalidData);
    case 2:
        return mf::LoadResString(ids::kOutOfMemory);
    case 3:
        return mf::LoadResString(ids::kNotEnoughData);
    case kTooManyFactors:
        return FilledString(kTooManyFactors, {"2", std::to_string(kMaxFactors)});
    default:
        return mf::LoadResString(record.errorMessageId);
    }
}

// A missing value becomes blanks of the full width, so the columns after it stay aligned.
std::string right(double value, int width)
{
    return isMissing(value) ? std::string(static_cast<std::size_t>(width), ' ') : mf::FormatNumberRight(value, width);
}

std::string integer(const char* format, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

// Labels are packed without separators in global level order, so level 3 occupies characters 60 to
// 79. A negative level, an absent buffer or one that is too short gives blanks of the same width.
std::string VarcompStored::label(int globalLevel) const
{
    if (!labels || globalLevel < 0)
        return std::string(kLabelWidth, ' ');
    const auto at = static_cast<std::size_t>(globalLevel) * kLabelWidth;
    return at + kLabelWidth <= labels->size() ? labels->substr(at, kLabelWidth) : std::string(kLabelWidth, ' ');
}

// Collects views, not copies: the spans and the label pointer refer to the record's own storage.
// The record must outlive the result, and a new computation makes it stale.
VarcompStored VarcompStoredOf(const records::CProcDoc& record)
{
    VarcompStored s;
    // The clamp matters after a run with too many factors, because VarcompComputeRecord files the
    // raw column count before it rejects it.
    s.factors = std::clamp(record.optionBlock1[kOptFactorCount], 0, kMaxFactors);
    s.sources = std::clamp(record.optionBlock1[kOptSourceCount], 0, kMaxFactors + 1);
    const Results& results = const_cast<records::CProcDoc&>(record).results<Results>();
    int start = 0;
    for (int i = 0; i < s.factors; ++i) {
        // Levels are numbered through all factors: with 2 levels in the first factor and 6 in the
        // second, the starts are 0 and 2, and 8 levels are expected in the vectors.
        s.levelStart.push_back(start);
        s.levels.push_back(static_cast<int>(results.factorLevels[i] + 0.5));
        start += s.levels.back();
    }
    const auto& a = record.variableTable;
    s.counts = spanOf<std::int32_t>(a[kALevelCounts]);
    s.means = spanOf<double>(a[kALevelMeans]);
    s.stdDevs = spanOf<double>(a[kALevelStdDevs]);
    s.sumsOfSquares = spanOf<double>(a[kASumsOfSquares]);
    s.meanSquares = spanOf<double>(a[kAMeanSquares]);
    s.components = spanOf<double>(a[kAComponents]);
    s.df = spanOf<std::int32_t>(a[kASourceDf]);
    s.residuals = spanOf<double>(a[kAResiduals]);
    s.labels = a[kALevelLabels].characters();
    // A record whose vectors do not match its counts (a failed run) shows nothing.
    const auto levels = static_cast<std::size_t>(start);
    const auto sources = static_cast<std::size_t>(s.sources);
    // Callers index these vectors by level and source without further checks and rely on this
    // test. Residuals and labels are left out of it, because VarcompSavedValues pads the former
    // and label() checks the latter.
    if (s.counts.size() < levels || s.means.size() < levels || s.stdDevs.size() < levels ||
        s.sumsOfSquares.size() < sources || s.meanSquares.size() < sources || s.components.size() < sources ||
        s.df.size() < sources) {
        s.factors = 0;
        s.sources = 0;
        s.levels.clear();
        s.levelStart.clear();
    }
    return s;
}

int VarcompLevelOf(const records::CProcDoc& record, int factor, std::size_t row)
{
    if (factor < 0 || factor >= kMaxFactors)
        return -1;
    const std::span<const std::int32_t> levels =
        spanOf<std::int32_t>(record.variableTable[static_cast<std::size_t>(kALevelIndex + factor)]);
    // A used row gives its level within the factor, counted from 0. The fit stores -1 for unused
    // rows, so they and rows past the end of the index look the same to the caller.
    return row < levels.size() ? levels[row] : -1;
}

void VarcompComputeRecord(records::CProcDoc& record)
{
    Results& results = record.results<Results>();
    // Everything from an earlier run is cleared before the first check, so an early return leaves
    // an error code with no old numbers beside it.
    results = Results{};
    results.largestSharePercent = kMissing;
    record.errorMessageId = 0;
    clearVectors(record);
    const int k = record.columnCount;
    record.optionBlock1[kOptFactorCount] = k;
    record.optionBlock1[kOptSourceCount] = 0;
    if (k > kMaxFactors) {
        record.errorMessageId = kTooManyFactors;
        return;
    }
    const auto rows = static_cast<std::size_t>(std::max(record.rowsAtSetup, 0));
    const std::vector<double>* data = record.variableTable[kAData].numbers();
    if (!data || k < 1) {
        record.errorMessageId = 1;
        return;
    }
    // Rows beyond the count at setup are ignored, and a shorter data column limits the fit to its
    // own length.
    const std::span<const double> y = std::span<const double>(*data).first(std::min(rows, data->size()));
    std::vector<NestedFactor> factors;
    for (int i = 0; i < k; ++i) {
        const records::VariableEntry& entry = record.columnTable[static_cast<std::size_t>(kBFactors + i)];
        NestedFactor f;
        // A column counts as text only if it has characters and a positive cell width; otherwise
        // its numbers are used. The width later tells levelLabel and the fit which of the two to
        // read.
        if (const std::string* text = entry.characters(); text && entry.width > 0) {
            f.text = *text;
            f.width = entry.width;
        } else if (const std::vector<double>* values = entry.numbers()) {
            f.numbers = *values;
        }
        // A short column leaves the rows past its end missing.
        if (f.width == 0 && f.numbers.size() < y.size())
            f.numbers = {};
        factors.push_back(f);
    }
    NestedComponents fit;
    try {
        // std::bad_alloc derives from std::exception, so its handler must come first. Only the
        // memory failure shows a warning at once; other exceptions just leave code 1 for the
        // summary to report.
        fit = FitNestedComponents(y, factors);
    } catch (const std::bad_alloc&) {
        mf::ShowWarningById(ids::kInsufficientMemory);
        record.errorMessageId = 2;
        return;
    } catch (const std::exception&) {
        record.errorMessageId = 1;
        return;
    }
    // The used count is filed even when the fit reports an error; the remaining results and the
    // source count stay in their cleared state.
    results.usedCount = fit.usedCount;
    if (fit.error != 0) {
        record.errorMessageId = fit.error;
        return;
    }
    results.grandMean = fit.grandMean;
    results.totalSS = fit.totalSS;
    for (int i = 0; i < k; ++i)
        results.factorLevels[i] = fit.factorLevels[static_cast<std::size_t>(i)];
    results.perfectFit = fit.perfectFit ? 1 : 0;
    record.optionBlock1[kOptSourceCount] = fit.sources;

    std::string labels;
    // Labels are appended in the same order as the fit's global level numbers, which label()
    // depends on. Each is read from the row where its level first appears in sorted order. A value
    // that occurs under two parent levels is two levels and gets two labels.
    for (int i = 0; i < k; ++i) {
        const auto first = static_cast<std::size_t>(fit.levelStart[static_cast<std::size_t>(i)]);
        for (std::size_t l = first; l < first + static_cast<std::size_t>(fit.factorLevels[static_cast<std::size_t>(i)]);
             ++l)
            labels += levelLabel(factors[static_cast<std::size_t>(i)], static_cast<std::size_t>(fit.firstRows[l]));
    }
    records::VariableEntry& labelEntry = entryA(record, kALevelLabels);
    // The count is in levels, not characters: 8 levels of width 20 hold 160 characters.
    labelEntry.count = static_cast<std::int32_t>(fit.counts.size());
    labelEntry.width = kLabelWidth;
    labelEntry.type = 'C';
    labelEntry.data = std::move(labels);
    setFlags(record, kARowUse, fit.used);
    setFlags(record, kALevelCounts, fit.counts);
    setNumbers(record, kALevelMeans, fit.means);
    setNumbers(record, kALevelStdDevs, fit.stdDevs);
    setNumbers(record, kAMeanSquares, fit.meanSquares);
    setFlags(record, kASourceDf, fit.df);
    setNumbers(record, kAEmsCoefficients, fit.ems);
    setNumbers(record, kAComponents, fit.components);
    setNumbers(record, kAResiduals, fit.residuals);
    setNumbers(record, kASumsOfSquares, fit.sumsOfSquares);
    // The check against kMaxFactors above keeps these entries inside the block that clearVectors
    // frees. The index vectors are moved, as the fit is not needed afterwards.
    for (int i = 0; i < k; ++i)
        setFlags(record, kALevelIndex + i, std::move(fit.levelOf[static_cast<std::size_t>(i)]));
    record.sortIndex = std::move(fit.order);
}

void VarcompCompute(int slot, int /*newInput*/)
{
    if (records::CProcDoc* record = mf::recordOf(slot))
        VarcompComputeRecord(*record);
}

// Lists the input first, so an error message still appears under the data, factors and selection
// it concerns. Without an error it adds the analysis of variance table and records the largest
// share.
std::string VarcompSummaryText(records::CProcDoc& record)
{
    const std::string data = mf::TrimBlanks(record.variableTable[kAData].expression);
    std::string text = mf::LoadResString(kTitle) + kEnd + kEnd;
    text += mf::LoadResString(kDependentLabel) + data + kEnd;
    text += mf::LoadResString(kFactorsLabel) + kEnd;
    // The second bound is needed because a record rejected for too many factors also comes through
    // here with its full column count.
    for (int i = 0; i < record.columnCount && i < records::kColumnTableSize; ++i)
        text += "        " + factorName(record, i) + kEnd;
    const std::string selection = mf::TrimBlanks(record.selectionEntry.expression);
    if (!selection.empty())
        text += mf::LoadResString(kSelectionLabel) + selection + kEnd;
    text += kEnd;
    if (record.errorMessageId != 0)
        return text + kEnd + errorText(record) + kEnd;

    Results& results = record.results<Results>();
    const VarcompStored s = VarcompStoredOf(record);
    const int m = static_cast<int>(results.usedCount + 0.5);
    text += FilledString(kCompleteCases, {std::to_string(m)}) + kEnd + kEnd;
    const std::string rule = std::string(80, '-') + kEnd;
    text += mf::LoadResString(kAnovaHeading) + data + kEnd + rule + mf::LoadResString(kAnovaHeader) + kEnd + rule;
    text += padded(mf::LoadResString(kTotalLabel), kLabelWidth) + mf::FormatNumberRight(results.totalSS, 16) +
            integer("%7d", m - 1) + kEnd + rule;
    // Shares are taken of the sum of the components that are present. Components of 6, 3 and 1
    // total 10 and print as 60.00, 30.00 and 10.00, so source 0 is stored with 60 percent.
    double total = 0.0;
    for (int src = 0; src < s.sources; ++src)
        if (!isMissing(s.components[static_cast<std::size_t>(src)]))
            total += s.components[static_cast<std::size_t>(src)];
    results.largestSharePercent = kMissing;
    results.largestShareSource = 0;
    for (int src = 0; src < s.sources; ++src) {
        const auto at = static_cast<std::size_t>(src);
        // The sources are the factors in order, with one more for error when the fit had rows left
        // over within the innermost cells.
        const bool residualRow = src >= s.factors;
        text += residualRow ? padded(mf::LoadResString(kErrorLabel), kLabelWidth)
                            : padded(factorName(record, src).substr(0, kLabelWidth - 1), kLabelWidth - 1) + " ";
        text += mf::FormatNumberRight(s.sumsOfSquares[at], 16) + integer("%7d", s.df[at]);
        // With no degrees of freedom the fit has no mean square, so the row ends after the count.
        if (s.df[at] > 0) {
            text += right(s.meanSquares[at], 15) + right(s.components[at], 13);
            if (total > 0.0 && !isMissing(s.components[at])) {
                const double percent = 100.0 * s.components[at] / total;
                text += mf::FormatFixed(percent, 9, 2);
                // The strict comparison keeps the first of several equal shares. If the components
                // total zero, no percentage is printed and the share stays missing.
                if (isMissing(results.largestSharePercent) || percent > results.largestSharePercent) {
                    results.largestSharePercent = percent;
                    results.largestShareSource = src;
                }
            }
        }
        text += kEnd;
    }
    return text + rule;
}

std::string VarcompMeansText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError);
    const Results& results = record.results<Results>();
    const VarcompStored s = VarcompStoredOf(record);
    const int m = static_cast<int>(results.usedCount + 0.5);
    const std::string rule = std::string(57, '-') + kEnd;
    std::string text = mf::TrimBlanks(record.variableTable[kAData].expression) + kEnd;
    text += mf::LoadResString(kMeansHeading) + kEnd + mf::LoadResString(kMeansHeader) + kEnd + rule;
    // The standard deviation of all used data comes from the stored total: a sum of squares of 40
    // over 11 cases gives the root of 40 / 10, which is 2.
    const double sd = m > 1 ? std::sqrt(results.totalSS / (m - 1)) : 0.0;
    text += padded(mf::LoadResString(kAllDataLabel), static_cast<std::size_t>(kLabelWidth) + 2) +
            padded(integer("%d", m), 8) + " " + mf::FormatNumberLeft(results.grandMean, 13) + mf::FormatNumber(sd, 12) +
            kEnd;
    for (int i = 0; i < s.factors; ++i) {
        text += kEnd + factorName(record, i) + kEnd;
        for (int l = 0; l < s.levels[static_cast<std::size_t>(i)]; ++l) {
            // The break leaves only this factor's levels. Each later factor still gets its name,
            // followed by the dots.
            if (text.size() > kMeansTextLimit) {
                text += "..." + kEnd;
                break;
            }
            const int g = s.levelStart[static_cast<std::size_t>(i)] + l;
            const auto at = static_cast<std::size_t>(g);
            text += s.label(g) + "  " + padded(integer("%d", s.counts[at]), 8) + " " +
                    mf::FormatNumberLeft(s.means[at], 13);
            // A level with one case has a stored deviation of 0 that means nothing, so the column
            // is left empty.
            if (s.counts[at] > 1)
                text += mf::FormatNumberLeft(s.stdDevs[at], 12);
            text += kEnd;
        }
    }
    return text + rule;
}

std::vector<std::vector<double>> VarcompSavedValues(const records::CProcDoc& record)
{
    const VarcompStored s = VarcompStoredOf(record);
    // This range is valid because VarcompStoredOf sets the source count to 0 when the components
    // vector is shorter than it.
    std::vector<double> components(s.components.begin(), s.components.begin() + s.sources);
    std::vector<double> residuals(s.residuals.begin(), s.residuals.end());
    // Residuals are brought to one per row at setup so they line up with the sheet's rows; a
    // record without them gives a column of missing values.
    residuals.resize(static_cast<std::size_t>(std::max(record.rowsAtSetup, 0)), kMissing);
    return {components, residuals};
}

void VarcompSaveResults(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return;
    orvan::SheetAccess& sheet = mf::moduleContext().sheet();
    sheet.load();
    mf::CSaveResultsDialog dialog;
    // The order here must match the vectors from VarcompSavedValues, since one index picks the
    // label, the check box, the column and the values. The string that follows each label's id
    // supplies the target text.
    constexpr int kSaved[] = {kComponentsSaved, kResidualsSaved};
    dialog.count = 2;
    dialog.procedure = record.procCode;
    dialog.helpContext = kSaveResultsHelp;
    for (std::size_t k = 0; k < 2; ++k) {
        dialog.labels[k] = mf::LoadResString(kSaved[k]);
        dialog.targets[k] = mf::LoadResString(kSaved[k] + 1);
    }
    if (dialog.doModal() != platform::kIdOk)
        return;
    const platform::WaitCursor wait;
    // The values are gathered before writing begins, and cancelling the dialog returns earlier, so
    // neither leaves a write open.
    const std::vector<std::vector<double>> values = VarcompSavedValues(record);
    sheet.beginWriting();
    for (std::size_t k = 0; k < 2; ++k) {
        if (!dialog.selected[k])
            continue;
        std::vector<std::string> cells;
        for (double value : values[k])
            cells.push_back(mf::FormatSavedValue(value));
        sheet.writeColumn(dialog.columns[k], cells);
    }
    sheet.endWriting();
    sheet.setChangedFlag(1);
}

} // namespace duvale
