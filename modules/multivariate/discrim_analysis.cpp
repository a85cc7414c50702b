/*
 * Runs a discriminant analysis on a record's columns, files the outcome in that same record, and
 * turns what was filed into report texts, a listing, columns to save and two graphs.
 * ComputeDiscrim must come first: it writes the error id, the option words and the data blocks,
 * and DiscrimOf rebuilds the analysis from them and checks the block sizes before the output code
 * uses it. The observations are not filed with the results, so scores are computed from the
 * record's columns when an output needs them. The summary and the classification table also write
 * to the record's DiscrimResults, where each sets its own members and leaves the other's as they
 * were.
 */
#include "modules/multivariate/discrim_analysis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "kit/graph_axes.h"
#include "kit/graph_builder.h"
#include "kit/listing_text.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/framework/module_save_results_dialog.h"
#include "modules/multivariate/components_plots.h"
#include "modules/multivariate/error_ids.h"
#include "modules/multivariate/pcomp_analysis.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/discrim_layout.h"
#include "records/missing_value.h"

namespace polmare {
namespace {

namespace mf = modframework;
namespace dc = records::discrim;

// Width of a table column: one blank to keep it apart from its neighbour and 15 characters of
// content. The rules and the page division both count in this unit, so cell and the headings have
// to keep to it.
constexpr int kCell = 16;
constexpr int kLabelColumns = 15;
// Tested before a step is added to the log, so the text can pass the limit by one step but never
// breaks off inside one.
constexpr std::size_t kLogLimit = 20000;
constexpr std::uint32_t kPlotMask = 0xbb77;
constexpr std::uint32_t kPlot3DMask = 0xffff;
constexpr int kCentroidStyle = 20;
const std::string kLineEnd = "\r\n";

// A negative int becomes a huge size_t here, so a single test such as idx(t) < size() refuses
// negative indexes as well as those past the end.
std::size_t idx(int value)
{
    return static_cast<std::size_t>(value);
}

std::int32_t word(const records::CProcDoc& record, int index)
{
    return record.optionBlock1[idx(index)];
}

// The buffer holds 31 characters, and snprintf cuts what is longer. The widest field asked for
// here is 16, so the padded forms fit.
std::string printed(const char* format, int value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// A resource string with its "%d" or "%s" replaced.
std::string filled(int id, const std::string& value)
{
    std::string text = mf::LoadResString(id);
    // Returns after the first mark it replaces, so one call fills one place. A string with neither
    // mark comes back unchanged.
    for (const char* mark : {"%d", "%s"})
        if (const auto at = text.find(mark); at != std::string::npos)
            return text.replace(at, 2, value);
    return text;
}

std::string S(int id)
{
    return mf::LoadResString(id);
}

// The text cut to 15 characters and padded to 15.
std::string L15(const std::string& text)
{
    // The cut comes first because substr accepts a text shorter than the limit; resize then adds
    // the blanks. The result has exactly 15 characters, even for an empty name, which keeps the
    // cells after it in line.
    std::string cut = text.substr(0, kLabelColumns);
    cut.resize(kLabelColumns, ' ');
    return cut;
}

// The label cut or padded to the width asked for. An index without a label gives blanks of that
// width, so a table row keeps its alignment.
std::string groupLabel(const DiscriminantAnalysis& d, int j, std::size_t width)
{
    std::string label = idx(j) < d.groupLabels.size() ? d.groupLabels[idx(j)] : std::string();
    label.resize(width, ' ');
    return label;
}

std::string cell(double value)
{
    return " " + mf::FormatNumberLeft(value, 15);
}

// An index past the end gives the missing value, so a short block shows a missing cell and nothing
// is read beyond the vector.
double at(const std::vector<double>& values, std::size_t index)
{
    return index < values.size() ? values[index] : records::kMissing;
}

std::string factorName(const records::CProcDoc& record)
{
    return record.variableTable[dc::kFactorEntry].expression;
}

// Takes an index into the column table, not a position in the model. An index outside the table,
// such as a negative one that stands for no variable, gives an empty name.
std::string variableName(const records::CProcDoc& record, int variable)
{
    return variable >= 0 && variable < records::kColumnTableSize ? record.columnTable[idx(variable)].expression
                                                                 : std::string();
}

// Views of the record's own numbers, valid only while those columns stay loaded and unchanged. The
// position in the result is the column's index, which is also how modelVariables refers to it. A
// single column without numbers empties the whole list, since leaving it out would shift the later
// indexes; callers therefore test for empty.
std::vector<std::span<const double>> variablesOf(const records::CProcDoc& record)
{
    std::vector<std::span<const double>> columns;
    for (int j = 0; j < std::clamp<int>(record.columnCount, 0, records::kColumnTableSize); ++j) {
        const std::vector<double>* values = record.columnTable[idx(j)].numbers();
        if (!values)
            return {};
        columns.emplace_back(*values);
    }
    return columns;
}

ClassificationFactor factorOf(const records::CProcDoc& record, int rows)
{
    ClassificationFactor factor;
    const records::VariableEntry& entry = record.variableTable[dc::kFactorEntry];
    // A text factor is one long string with entry.width characters per row. With a width of 8, row
    // 3 starts at character 24. A row past the end of the string gets an empty code, so there is
    // still one code for each row.
    if (const std::string* characters = entry.characters(); characters && entry.width > 0) {
        factor.isText = true;
        const auto width = idx(entry.width);
        for (int r = 0; r < rows; ++r) {
            const std::size_t start = idx(r) * width;
            factor.codes.push_back(start < characters->size() ? characters->substr(start, width) : std::string());
        }
    } else if (const std::vector<double>* numbers = entry.numbers()) {
        // Numbers are copied as they are, without fitting them to the row count. An entry with
        // neither characters nor numbers leaves both lists empty.
        factor.values = *numbers;
    }
    return factor;
}

// The blocks the analysis files, each with its entry: one list serves filing and reading.
template <class Analysis, class Visit> void eachBlock(Analysis& d, Visit&& visit)
{
    // Analysis is deduced as const or not, so the visitor can read the vectors or fill them. The
    // vectors differ in element type, which is why both visitors are generic and branch on the
    // value type. A block listed here is filed and read back without further code.
    visit(dc::kBlockUsedRows, d.usedRows);
    visit(dc::kBlockGroupCodes, d.groupCodes);
    visit(dc::kBlockModelVariables, d.modelVariables);
    visit(dc::kBlockGroupCounts, d.groupCounts);
    visit(dc::kBlockGroupMeans, d.groupMeans);
    visit(dc::kBlockGroupVariances, d.groupVariances);
    visit(dc::kBlockWithin, d.within);
    visit(dc::kBlockPriors, d.priors);
    visit(dc::kBlockEigenvalues, d.eigenvalues);
    visit(dc::kBlockStandardized, d.standardizedCoefficients);
    visit(dc::kBlockCentroids, d.centroids);
    visit(dc::kBlockClassificationCounts, d.classificationCounts);
}

// The words of the analysis, each with its option word.
template <class Analysis, class Visit> void eachWord(Analysis& d, Visit&& visit)
{
    // These words are plain ints. The way the selection ended is an enumeration and needs a cast,
    // so ComputeDiscrim and DiscrimOf handle it beside this list.
    visit(dc::kOptCompleteRows, d.completeRows);
    visit(dc::kOptVariableCount, d.p);
    visit(dc::kOptGroups, d.groups);
    visit(dc::kOptModelSize, d.modelSize);
    visit(dc::kOptLabelWidth, d.labelWidth);
    visit(dc::kOptFunctions, d.functions);
    visit(dc::kOptRowExtent, d.rowExtent);
    visit(dc::kOptLabelExtent, d.labelExtent);
    visit(dc::kOptFailedVariable, d.selection.failedVariable);
}

// The first vector comes first in the result, so a reader needs only its length to separate the
// two again, as split does in DiscrimOf.
std::vector<double> joined(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> both = a;
    both.insert(both.end(), b.begin(), b.end());
    return both;
}

// The columns of a table that fit beside its label column, in blocks.
int perBlock(int pageWidth, int labelWidth)
{
    // An 80-character page with a 15-character label leaves 65, which holds 4 columns of 16. The
    // minimum of 1 matters for the loops that step by this number: with 0 they would never
    // advance, so a narrow page gets one column per block and runs over its width.
    return std::max((pageWidth - labelWidth) / kCell, 1);
}

// Covers the label and the columns exactly: three columns beside a 15-character label give 15 + 48
// = 63 hyphens.
std::string rule(int columns, int labelWidth = kLabelColumns)
{
    return std::string(idx(labelWidth), '-') + std::string(idx(columns) * kCell, '-') + kLineEnd;
}

// A block table: a heading line per block, then a row per label with its cells.
template <class Heading, class Row>
std::string blocks(int columns, int pageWidth, const Heading& heading, int rows, const Row& row)
{
    std::string text;
    const int per = perBlock(pageWidth, kLabelColumns);
    // The columns of a block run from first up to but not including last. Six columns at four per
    // block give 0 to 4 and then 4 to 6. With no columns the text stays empty, without even a
    // rule. The heading and row callbacks supply their own line ends.
    for (int first = 0; first < columns; first += per) {
        const int last = std::min(first + per, columns);
        text += rule(last - first) + heading(first, last);
        for (int r = 0; r < rows; ++r)
            text += row(r, first, last);
        text += rule(last - first) + kLineEnd;
    }
    return text;
}

// A graph pane that shows the message in place of its plot.
int messagePane(records::PaneView* view, int slot, int message)
{
    // Needs the graph already begun by StartMultvPlot. The pane is closed here, so the caller must
    // return at once and not go on to FinishMultvPlot.
    mf::graphBuilder().addMessage(S(message));
    mf::FinishGraphPane(view, slot);
    return 1;
}

// The legend of the plots: the factor's name over the groups' labels (cut to 15 characters)
// and, in the functions plot, the centroids' marker after them; twenty rows at most.
void addGroupsLegend(const records::CProcDoc& record, const DiscriminantAnalysis& d, bool centroids)
{
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    g.SetGraphTitleLine(mf::TrimBlanks(factorName(record)), 4);
    std::vector<int> markers;
    std::vector<std::string> texts;
    for (int j = 0; j < d.groups; ++j) {
        // The same style number, j + 1, is given to addPoints for the group's series; the two must
        // change together or the legend names the wrong points.
        markers.push_back(j + 1);
        texts.push_back(mf::TrimBlanks(groupLabel(d, j, kLabelColumns)));
    }
    if (centroids) {
        markers.push_back(kCentroidStyle);
        texts.push_back(S(dc::text::kCentroidLegend));
        // Fills up with empty texts to twenty and leaves a longer list alone: three groups and the
        // centroid entry make four texts, followed by sixteen empty ones.
        texts.resize(std::max<std::size_t>(texts.size(), kMostLegendRows));
    }
    AddGroupLegend("{4}", markers, texts);
}

std::string errorText(const records::CProcDoc& record)
{
    return record.errorMessageId != 0 ? S(resource_ids::norbex::kNoOutputDataError) : std::string();
}

} // namespace

void ComputeDiscrim(records::CProcDoc& record)
{
    // These spans point into the record's columns. The filing below replaces entries of
    // variableTable, not of columnTable, and the analysis has taken its values by then.
    const std::vector<std::span<const double>> variables = variablesOf(record);
    const int rows = std::max<int>(record.rowsAtSetup, 0);
    DiscriminantSettings settings;
    // Option words come from the record unchecked, so a value outside 0 to 2 is moved to the
    // nearer end before it selects a method. The priors' word is treated the same way.
    settings.selection = std::clamp<int>(word(record, dc::kOptSelection), 0, 2);
    settings.stepwise.maxSteps = word(record, dc::kOptMaxSteps);
    settings.stepwise.fToEnter = record.optionValue(dc::kValueFToEnter);
    settings.stepwise.fToRemove = record.optionValue(dc::kValueFToRemove);
    settings.priors = std::clamp<int>(word(record, dc::kOptPriors), 0, 2);
    if (const std::vector<double>* column = record.variableTable[dc::kPriorColumnEntry].numbers())
        settings.priorColumn = *column;
    DiscriminantAnalysis d;
    // Without usable columns the analysis is not run, and a default one carrying the error is
    // filed. Filing goes on after an error too, so the words and blocks of an earlier run do not
    // remain beside the new error id.
    if (variables.empty())
        d.errorId = kNotEnoughData;
    else
        d = ComputeDiscriminant(factorOf(record, rows), variables, rows, settings);
    record.errorMessageId = d.errorId;
    eachWord(d, [&](int index, int value) { record.optionBlock1[idx(index)] = value; });
    record.optionBlock1[dc::kOptSelectionEnd] = static_cast<int>(d.selection.end);
    auto& table = record.variableTable;
    eachBlock(d, [&](int entry, const auto& values) {
        using Value = typename std::decay_t<decltype(values)>::value_type;
        // The record keeps whole numbers as 32-bit words, so int vectors are converted element by
        // element; other vectors are assigned as they are. DiscrimOf makes the same distinction
        // when it reads them.
        if constexpr (std::is_same_v<Value, int>)
            table[idx(entry)].data = std::vector<std::int32_t>(values.begin(), values.end());
        else
            table[idx(entry)].data = values;
    });
    std::string labels;
    // The index is the distance of the element's address from the start of the vector. This works
    // only because label is a reference into groupLabels; a copy would have an unrelated address.
    // Each label takes kMaxGroupLabel characters, which lets DiscrimOf cut the string by position.
    for (const std::string& label : d.groupLabels)
        labels += groupLabel(d, static_cast<int>(&label - d.groupLabels.data()), kMaxGroupLabel);
    table[dc::kBlockGroupLabels].data = std::move(labels);
    // The constants follow the coefficients in one block. Two variables and three groups give six
    // coefficients and then three constants.
    table[dc::kBlockClassification].data = joined(d.classificationCoefficients, d.classificationConstants);
    table[dc::kBlockRaw].data = joined(d.rawCoefficients, d.rawConstants);
    std::vector<double> steps;
    // Each step becomes ten doubles in a row, the flag as 1 or 0. The order must stay the one
    // DiscrimOf reads back as s[0] to s[9].
    for (const SelectionStep& s : d.selection.steps)
        steps.insert(steps.end(), {static_cast<double>(s.step), static_cast<double>(s.changedVariable),
                                   s.entered ? 1.0 : 0.0, s.changeF, static_cast<double>(s.modelSize), s.wilksLambda,
                                   s.approximateF, s.df1, s.df2, s.pValue});
    table[dc::kBlockSteps].data = std::move(steps);
}

DiscriminantAnalysis DiscrimOf(const records::CProcDoc& record)
{
    DiscriminantAnalysis d;
    d.errorId = record.errorMessageId;
    // The words are read before the blocks because the splits below need modelSize and groups to
    // find where the coefficients end.
    eachWord(d, [&](int index, int& value) { value = word(record, index); });
    // Clamped before the cast, so a stray word cannot turn into an enumeration value outside 0 to
    // 2.
    d.selection.end = static_cast<SelectionEnd>(std::clamp<int>(word(record, dc::kOptSelectionEnd), 0, 2));
    const auto& table = record.variableTable;
    eachBlock(d, [&](int entry, auto& values) {
        using Value = typename std::decay_t<decltype(values)>::value_type;
        if constexpr (std::is_same_v<Value, int>) {
            // A block that is absent or of another type leaves its vector empty; the size test at
            // the end decides whether the results can still be used.
            if (const std::vector<std::int32_t>* stored = table[idx(entry)].flags())
                values.assign(stored->begin(), stored->end());
        } else if (const std::vector<double>* stored = table[idx(entry)].numbers()) {
            values = *stored;
        }
    });
    // The labels come back with their padding, so code that needs the bare text trims them. A last
    // piece shorter than kMaxGroupLabel is dropped.
    if (const std::string* labels = table[dc::kBlockGroupLabels].characters())
        for (std::size_t at = 0; at + kMaxGroupLabel <= labels->size(); at += kMaxGroupLabel)
            d.groupLabels.push_back(labels->substr(at, kMaxGroupLabel));
    const auto split = [&](int entry, std::size_t count, std::vector<double>& coefficients,
                           std::vector<double>& constants) {
        // Everything after the first count values is taken as constants. A block with fewer values
        // leaves both vectors empty, which the size test below notices whenever coefficients are
        // expected.
        const std::vector<double>* stored = table[idx(entry)].numbers();
        if (!stored || stored->size() < count)
            return;
        coefficients.assign(stored->begin(), stored->begin() + static_cast<std::ptrdiff_t>(count));
        constants.assign(stored->begin() + static_cast<std::ptrdiff_t>(count), stored->end());
    };
    split(dc::kBlockClassification, idx(d.modelSize) * idx(d.groups), d.classificationCoefficients,
          d.classificationConstants);
    // The raw coefficients are a full square of modelSize, although the reports show only the
    // first functions columns of it.
    split(dc::kBlockRaw, idx(d.modelSize) * idx(d.modelSize), d.rawCoefficients, d.rawConstants);
    // Only complete steps are read; leftover values at the end are ignored. The double flag
    // becomes a bool again by comparing it with 0.
    if (const std::vector<double>* steps = table[dc::kBlockSteps].numbers())
        for (std::size_t at = 0; at + dc::kStepFields <= steps->size(); at += dc::kStepFields) {
            const double* s = steps->data() + at;
            d.selection.steps.push_back({static_cast<int>(s[0]), static_cast<int>(s[1]), s[2] != 0, s[3],
                                         static_cast<int>(s[4]), s[5], s[6], s[7], s[8], s[9]});
        }
    // Blocks that do not fit the counts (a record of another shape) are taken as no results.
    const std::size_t m = idx(std::max(d.modelSize, 0));
    const std::size_t g = idx(std::max(d.groups, 0));
    // Tested only when no error is filed, so an error of the analysis keeps its own id. Counts,
    // means and variances have one column more than there are groups, for the total. With two
    // model variables and three groups this means 4 counts, 8 means, 6 coefficients, 6 centroid
    // values and 4 within values. Much of the output indexes these blocks directly and relies on
    // this test.
    if (d.errorId == 0 &&
        (d.groupLabels.size() != g || d.groupCounts.size() != g + 1 || d.modelVariables.size() != m ||
         d.classificationCoefficients.size() != m * g || d.classificationConstants.size() != g ||
         d.rawCoefficients.size() != m * m || d.rawConstants.size() < idx(std::max(d.functions, 0)) ||
         d.standardizedCoefficients.size() != m * m || d.centroids.size() != g * m ||
         d.classificationCounts.size() != g * g || d.priors.size() != g || d.eigenvalues.size() < m ||
         d.groupMeans.size() != m * (g + 1) || d.groupVariances.size() != m * (g + 1) || d.within.size() != m * m))
        d.errorId = kInvalidData;
    return d;
}

std::vector<std::string> DiscrimModelVariableNames(const records::CProcDoc& record)
{
    std::vector<std::string> names;
    // The loop keeps the temporary analysis alive, because binding a reference to a member of a
    // temporary extends the life of the whole object. The names come in the order of the model.
    for (int v : DiscrimOf(record).modelVariables)
        names.push_back(mf::TrimBlanks(variableName(record, v)));
    return names;
}

std::string StepLogText(const records::CProcDoc& record, const DiscriminantAnalysis& d)
{
    const auto number = [](double value) { return mf::FormatNumber(value, 16); };
    // A failed selection gives a single sentence with the name of the variable it failed on. The
    // settings and steps are left out.
    if (d.selection.end == SelectionEnd::Failed)
        return S(dc::text::kLogFailed) + " " + variableName(record, d.selection.failedVariable) + " " +
               S(dc::text::kLogFailedEnd);
    // Only the value 2 is titled as backward; any other value gets the forward title.
    std::string log = S(dc::text::kLogTitle) + kLineEnd + S(dc::text::kLogRule) + kLineEnd +
                      S(word(record, dc::kOptSelection) == 2 ? dc::text::kLogBackward : dc::text::kLogForward) +
                      kLineEnd + S(dc::text::kLogFToEnter) + number(record.optionValue(dc::kValueFToEnter)) + kLineEnd +
                      S(dc::text::kLogFToRemove) + number(record.optionValue(dc::kValueFToRemove)) + kLineEnd +
                      kLineEnd;
    if (word(record, dc::kOptStepDisplay) != 0)
        for (const SelectionStep& s : d.selection.steps) {
            // Leaves out the remaining steps but not the closing line, so a shortened log still
            // says how the selection ended.
            if (log.size() >= kLogLimit)
                break;
            log += filled(dc::text::kLogStep, std::to_string(s.step)) + kLineEnd + S(dc::text::kLogStepRule) + kLineEnd;
            // A negative index means the step changed no variable, so there is no name or F to
            // print.
            if (s.changedVariable >= 0)
                log += filled(s.entered ? dc::text::kLogEntered : dc::text::kLogRemoved,
                              mf::TrimBlanks(variableName(record, s.changedVariable))) +
                       number(s.changeF) + kLineEnd;
            log += filled(dc::text::kLogInModel, std::to_string(s.modelSize)) + kLineEnd;
            // With an empty model there is no lambda, F or p to show, and only the model size is
            // printed for the step.
            if (s.modelSize >= 1)
                log += S(dc::text::kLogWilks) + number(s.wilksLambda) + S(dc::text::kLogF) + number(s.approximateF) +
                       S(dc::text::kLogP) + mf::TrimBlanks(mf::FormatFixed(s.pValue, 16, 4)) + kLineEnd;
            log += kLineEnd;
        }
    return log + S(d.selection.end == SelectionEnd::StepLimit ? dc::text::kLogStepLimit : dc::text::kLogConverged) +
           kLineEnd + kLineEnd + kLineEnd;
}

std::string DiscrimSummaryText(records::CProcDoc& record)
{
    std::string text;
    text.reserve(10240);
    text += S(dc::kDiscrimProcCode + dc::kSummaryItem) + kLineEnd + kLineEnd;
    text += S(dc::text::kFactorLabel) + factorName(record) + kLineEnd;
    text += S(dc::text::kIndependent) + kLineEnd;
    for (int j = 0; j < std::clamp<int>(record.columnCount, 0, records::kColumnTableSize); ++j)
        text += "     " + variableName(record, j) + kLineEnd;
    if (!record.selectionEntry.expression.empty())
        text += S(dc::text::kSelection) + record.selectionEntry.expression + kLineEnd;
    // Printed before the error tests, so a reader sees the number of complete rows even when the
    // analysis was refused.
    text += kLineEnd + filled(dc::text::kCompleteRows, std::to_string(word(record, dc::kOptCompleteRows))) + kLineEnd +
            kLineEnd;
    // Cleared before the returns below, so a summary that ends in an error does not leave the
    // count of an earlier one. It is also the starting point for the count in the test table.
    auto& results = record.results<dc::DiscrimResults>();
    results.significantFunctions = 0;
    const DiscriminantAnalysis d = DiscrimOf(record);
    if (record.errorMessageId != 0) {
        // For a selection that failed on a linearly dependent variable, the log's sentence is used
        // because it names the variable. Other errors get their general message.
        const bool stepFailure = record.errorMessageId == kLinearlyDependent && d.selection.end == SelectionEnd::Failed;
        return text + kLineEnd + (stepFailure ? StepLogText(record, d) : S(ErrorMessageOf(record.errorMessageId))) +
               kLineEnd;
    }
    // Reached when the record has no error of its own but DiscrimOf found blocks that do not fit
    // the counts.
    if (d.errorId != 0)
        return text + kLineEnd + S(ErrorMessageOf(d.errorId)) + kLineEnd;
    text += filled(dc::text::kEigenTitle, std::to_string(d.groups)) + kLineEnd + S(dc::text::kEigenHeading1) +
            kLineEnd + S(dc::text::kEigenHeading2) + kLineEnd + S(dc::text::kRule) + kLineEnd;
    // One list of tests feeds both tables: eigenvalue, percentage and canonical correlation first,
    // then lambda, chi-square, degrees of freedom and p. The functions are numbered from 1 in
    // both.
    const std::vector<DiscriminantFunctionTest> tests = DiscriminantFunctionTests(d);
    for (std::size_t k = 0; k < tests.size(); ++k)
        text += printed("%6d", static_cast<int>(k) + 1) + mf::FormatNumberRight(tests[k].eigenvalue, 18) +
                mf::FormatFixed(tests[k].percent, 12, 2) + mf::FormatFixed(tests[k].canonicalCorrelation, 14, 5) +
                kLineEnd;
    text += kLineEnd + S(dc::text::kTestHeading1) + kLineEnd + S(dc::text::kTestHeading2) + kLineEnd +
            S(dc::text::kRule) + kLineEnd;
    for (std::size_t i = 0; i < tests.size(); ++i) {
        const DiscriminantFunctionTest& t = tests[i];
        text += printed("%4d", static_cast<int>(i) + 1) + mf::FormatNumberRight(t.wilksLambda, 15) +
                mf::FormatFixed(t.chiSquare, 14, 4) + printed("%6d", t.degreesOfFreedom) +
                mf::FormatFixed(t.pValue, 11, 4) + kLineEnd;
        // Counts the functions significant at the 5 percent level: a p of 0.03 counts, while a p
        // of exactly 0.05 does not. The comparison uses the full value, not the four decimals
        // printed.
        if (t.pValue < 0.05)
            ++results.significantFunctions;
    }
    text += S(dc::text::kRule) + kLineEnd;
    // Selection 0 enters no stepwise choice in the report, so there is no log to add.
    if (word(record, dc::kOptSelection) != 0)
        text += kLineEnd + StepLogText(record, d) + kLineEnd;
    return text;
}

std::string DiscrimClassificationFunctionsText(const records::CProcDoc& record, int pageWidth)
{
    if (record.errorMessageId != 0)
        return errorText(record);
    const DiscriminantAnalysis d = DiscrimOf(record);
    const int g = d.groups;
    // The table has the groups across and the variables down, with one more row than there are
    // variables for the constants.
    return S(dc::text::kClassificationTitle) + factorName(record) + kLineEnd + kLineEnd +
           blocks(
               g, pageWidth,
               [&](int first, int last) {
                   std::string line(kLabelColumns, ' ');
                   for (int j = first; j < last; ++j)
                       line += " " + groupLabel(d, j, kLabelColumns);
                   return line + kLineEnd;
               },
               d.modelSize + 1,
               [&](int r, int first, int last) {
                   // Has to be decided before modelVariables is indexed, because the row after the
                   // last variable has no entry there.
                   const bool constant = r == d.modelSize;
                   std::string line =
                       constant ? S(dc::text::kConstant) : L15(variableName(record, d.modelVariables[idx(r)]));
                   // The coefficients lie variable by variable with one value per group. With
                   // three groups, variable 1 and group 2 are at 1 * 3 + 2 = 5.
                   for (int j = first; j < last; ++j)
                       line += cell(constant ? at(d.classificationConstants, idx(j))
                                             : at(d.classificationCoefficients, idx(r) * idx(g) + idx(j)));
                   return line + kLineEnd;
               });
}

std::string DiscrimFunctionsText(const records::CProcDoc& record, int pageWidth)
{
    if (record.errorMessageId != 0)
        return errorText(record);
    const DiscriminantAnalysis d = DiscrimOf(record);
    const std::size_t m = idx(d.modelSize);
    // Six blanks and a 16-character field put the first number's last digit in column 22, above
    // cells whose left-aligned text starts in column 17. Functions are numbered from 1.
    const auto heading = [](int first, int last) {
        std::string line(6, ' ');
        for (int k = first; k < last; ++k)
            line += " " + printed("%15d", k + 1);
        return line + kLineEnd;
    };
    // Serves both coefficient tables. Only the raw one asks for the extra row of constants; the
    // standardized table stops at the last variable.
    const auto table = [&](const std::vector<double>& coefficients, bool constants) {
        return blocks(
            d.functions, pageWidth, heading, d.modelSize + (constants ? 1 : 0), [&](int r, int first, int last) {
                const bool constant = idx(r) == m;
                std::string line =
                    constant ? S(dc::text::kConstant) : L15(variableName(record, d.modelVariables[idx(r)]));
                // Rows of the square block are m values apart, not d.functions. With m = 4 and two
                // functions, variable 1 starts at element 4, and its elements 6 and 7 are skipped.
                for (int k = first; k < last; ++k)
                    line += cell(constant ? at(d.rawConstants, idx(k)) : at(coefficients, idx(r) * m + idx(k)));
                return line + kLineEnd;
            });
    };
    return S(dc::text::kFunctionsTitle) + factorName(record) + kLineEnd + kLineEnd + S(dc::text::kStandardizedTitle) +
           kLineEnd + table(d.standardizedCoefficients, false) + S(dc::text::kRawTitle) + kLineEnd +
           table(d.rawCoefficients, true);
}

namespace {

// The listing's line of each row classified: the rows' scores computed when the line is shown,
// from copies of the model's columns and the labels (the record's may be loaded again while
// the pane lives).
class ClassificationListing final : public orvan::ListingText {
public:
    // The base class is initialized first, so the row count and the presence of labels are read
    // before the members take the arguments over. The spans in variables_ point into the vectors
    // of kept_. Moving the outer vector leaves their storage in place, so the spans stay valid,
    // whereas copying it would leave them pointing into the source.
    ClassificationListing(std::string head, DiscriminantAnalysis d, std::vector<int> rows,
                          std::vector<std::vector<double>> kept, std::vector<std::span<const double>> variables,
                          std::optional<records::VariableEntry> labels)
        : ListingText(std::move(head), rows.size(), longestRow(labels.has_value())), d_(std::move(d)),
          rows_(std::move(rows)), kept_(std::move(kept)), variables_(std::move(variables)), labels_(std::move(labels))
    {
    }

    // Row, label, actual group, a mark, then the best two groups with their scores.
    static std::size_t longestRow(bool labels) { return 7 + (labels ? 15 : 0) + 15 + 1 + 2 * (15 + 13); }

protected:
    // The pieces must stay within longestRow: 7 for the row, 15 for a label, 15 for the actual
    // group, 1 for the mark and 28 for each of two groups. That makes 94 with labels and 79
    // without.
    void appendListed(std::size_t k, std::string& out) const override
    {
        const int t = rows_[k];
        const int code = idx(t) < d_.groupCodes.size() ? d_.groupCodes[idx(t)] : records::kMissingInt;
        out += printed("%-6d", t + 1) + " ";
        if (labels_)
            out += PointLabelText(*labels_, t, 14) + " ";
        out += (code == records::kMissingInt ? std::string(14, ' ') : groupLabel(d_, code, 14)) + " ";
        // Computed anew each time the line is asked for. Without scores the line ends after the
        // actual group, with no mark and no predicted groups.
        const std::vector<double> scores = ClassificationScores(d_, variables_, t);
        if (!scores.empty()) {
            const BestGroups best = BestTwoGroups(scores);
            // The star needs a known group that differs from the best one: actual 0 and best 2 are
            // marked, while a row without a group gets a blank because there is nothing to
            // compare.
            out += code != records::kMissingInt && code != best.best ? "*" : " ";
            out += groupLabel(d_, best.best, 14) + " " + mf::FormatNumberLeft(scores[idx(best.best)], 13) +
                   groupLabel(d_, best.second, 14) + " " + mf::FormatNumberLeft(scores[idx(best.second)], 13);
        }
    }

private:
    DiscriminantAnalysis d_;
    std::vector<int> rows_;
    std::vector<std::vector<double>> kept_;
    std::vector<std::span<const double>> variables_;
    std::optional<records::VariableEntry> labels_;
};

} // namespace

// Returns the listing, or null with shortText set when the record has an error; shortText is not
// written otherwise. It also stores the number of correct rows and the example row in the record's
// results, so it has to run before those are read.
std::shared_ptr<orvan::ListingText> DiscrimClassificationTableLines(records::CProcDoc& record, int pageWidth,
                                                                    std::string& shortText)
{
    if (record.errorMessageId != 0) {
        shortText = errorText(record);
        return nullptr;
    }
    DiscriminantAnalysis d = DiscrimOf(record);
    const int g = d.groups;
    auto& results = record.results<dc::DiscrimResults>();
    std::string text;
    text.reserve(10240);
    text += S(dc::text::kTableTitle) + kLineEnd + kLineEnd;
    // The left part takes 24 characters: a 15-character label, a blank and the group's size in 8.
    // On an 80-character page, (80 - 24) / 16 leaves room for three groups per block.
    const int per = perBlock(pageWidth, 24);
    int correct = 0;
    for (int first = 0; first < g; first += per) {
        const int last = std::min(first + per, g);
        text += S(dc::text::kActual) + factorName(record) + kLineEnd;
        text += L15(factorName(record)) + S(dc::text::kTableHeading);
        for (int j = first; j < last; ++j)
            text += groupLabel(d, j, kLabelColumns) + " ";
        text += kLineEnd + rule(last - first, 24);
        for (int i = 0; i < g; ++i) {
            // Row i is the actual group and column j the group assigned, so a row's percentages
            // are shares of this size. An empty group shows 0 for each, which avoids a division by
            // zero.
            const int size = d.groupCounts[idx(i)];
            text += groupLabel(d, i, kLabelColumns) + " " + printed("%-8d", size);
            // The percentages form a second line under the counts, built alongside it. These 24
            // blanks stand under the label and the size. Each entry then takes 1 + 6 + 9 = 16
            // characters, as wide as the count above it.
            std::string percents(24, ' ');
            for (int j = first; j < last; ++j) {
                const int count = d.classificationCounts[idx(i) * idx(g) + idx(j)];
                text += printed("%-16d", count);
                // The parenthesis is the percentage's own, not a column to keep apart from.
                percents += "(" + mf::FormatFixed(size > 0 ? 100.0 * count / size : 0.0, 6, 2, mf::OpenSide::Blank) +
                            "%)       ";
                // The diagonal holds the rows assigned to their own group. Each column belongs to
                // exactly one block, so each diagonal count is added once even when the table is
                // split.
                if (i == j)
                    correct += count;
            }
            text += kLineEnd + percents + kLineEnd;
        }
        text += rule(last - first, 24) + kLineEnd;
    }
    results.correctlyClassified = correct;
    // The share is of the complete rows, not of all rows: 45 correct out of 50 complete rows print
    // as 90.00%.
    text += S(dc::text::kCorrect) +
            mf::TrimBlanks(mf::FormatFixed(d.completeRows > 0 ? 100.0 * correct / d.completeRows : 0.0, 6, 2)) + "%" +
            kLineEnd + kLineEnd;
    text += S(dc::text::kPriorsTitle) + kLineEnd + S(dc::text::kPriorsHeading) + kLineEnd + S(dc::text::kPriorsRule) +
            kLineEnd;
    for (int j = 0; j < g; ++j) {
        const std::string group = printed("%-8d", j + 1);
        text += group + mf::FormatFixed(d.priors[idx(j)], 6, 4, mf::OpenSideAfter(group)) + kLineEnd;
    }
    text += S(dc::text::kPriorsRule) + kLineEnd + kLineEnd;

    // A label variable counts as chosen when its entry has an expression. The heading, the rule
    // and the listed rows all widen by 15 characters together.
    const bool labels = !record.variableTable[dc::kLabelEntry].expression.empty();
    const std::string listingRule = "-------" + std::string(labels ? 15 : 0, '-') + std::string(70, '-') + kLineEnd;
    text += "       " + std::string(labels ? 15 : 0, ' ') + S(dc::text::kListingHeading1) + kLineEnd +
            S(dc::text::kListingRow) + (labels ? S(dc::text::kListingLabel) : std::string()) +
            S(dc::text::kListingHeading2) + kLineEnd + listingRule;

    // The rows listed, and the model's columns kept for their scores.
    const std::vector<std::span<const double>> variables = variablesOf(record);
    std::vector<int> rows;
    // The limit is labelExtent, so rows beyond the group codes can be listed too; they are treated
    // as having no group. Without usable columns no row is listed.
    for (int t = 0; t < d.labelExtent && !variables.empty(); ++t) {
        const int code = idx(t) < d.groupCodes.size() ? d.groupCodes[idx(t)] : records::kMissingInt;
        // With the option at 0 all rows go in; otherwise only those without a group code, whose
        // group is being predicted.
        if (word(record, dc::kOptListing) == 0 || code == records::kMissingInt)
            rows.push_back(t);
    }
    // Both lists have a place for every column, although only the model's are filled, because the
    // variables are addressed by column index. Sizing them up front also means that no element
    // moves after a span has been taken.
    std::vector<std::vector<double>> kept(variables.size());
    std::vector<std::span<const double>> columns(variables.size());
    for (int r = 0; r < d.modelSize; ++r) {
        const std::size_t j = idx(d.modelVariables[idx(r)]);
        // The second test keeps a variable named twice from being copied again, which could move
        // the storage its span already points to.
        if (j < variables.size() && kept[j].empty()) {
            kept[j].assign(variables[j].begin(), variables[j].end());
            columns[j] = kept[j];
        }
    }
    // The Commentator's example: the first row listed that has its scores.
    results.exampleRow = -1;
    // Searches with the copied columns, the same ones the listing will use. When no row has
    // scores, exampleRow stays at -1.
    for (const int t : rows) {
        const std::vector<double> scores = ClassificationScores(d, columns, t);
        if (scores.empty())
            continue;
        const int code = idx(t) < d.groupCodes.size() ? d.groupCodes[idx(t)] : records::kMissingInt;
        const BestGroups best = BestTwoGroups(scores);
        // The whole structure is replaced, so the two counts found earlier are passed through;
        // leaving them out would lose them. The search stops at the first row that succeeds.
        results = {results.significantFunctions, results.correctlyClassified, t, best.best, best.second, code};
        break;
    }
    std::optional<records::VariableEntry> labelEntry;
    if (labels)
        labelEntry = record.variableTable[dc::kLabelEntry];
    // The analysis, rows, columns and label entry are handed over, so none of them may be used
    // after this call. The label entry was copied from the record beforehand.
    auto listing = std::make_shared<ClassificationListing>(std::move(text), std::move(d), std::move(rows),
                                                           std::move(kept), std::move(columns), std::move(labelEntry));
    // Placed after the listed rows, so the closing rule and the note appear even when the listing
    // has none.
    listing->appendTail(listingRule + kLineEnd + S(dc::text::kListingNote) + kLineEnd);
    return listing;
}

// The complete text at once, with the score lines of all listed rows computed for it. It updates
// the record's results in the same way as the lines do.
std::string DiscrimClassificationTableText(records::CProcDoc& record, int pageWidth)
{
    std::string shortText;
    const std::shared_ptr<orvan::ListingText> lines = DiscrimClassificationTableLines(record, pageWidth, shortText);
    return lines ? lines->text() : shortText;
}

std::string DiscrimCentroidsText(const records::CProcDoc& record, int pageWidth)
{
    if (record.errorMessageId != 0)
        return errorText(record);
    const DiscriminantAnalysis d = DiscrimOf(record);
    const std::size_t m = idx(d.modelSize);
    return S(dc::text::kCentroidsTitle) + factorName(record) + kLineEnd + kLineEnd +
           blocks(
               d.functions, pageWidth,
               [](int first, int last) {
                   std::string line(5, ' ');
                   for (int k = first; k < last; ++k)
                       line += " " + printed("%15d", k + 1);
                   return line + kLineEnd;
               },
               d.groups,
               [&](int j, int first, int last) {
                   std::string line = groupLabel(d, j, kLabelColumns);
                   // The centroids are stored with modelSize values per group, of which only the
                   // functions are shown. With m = 4, group 2 and function 1 are at 2 * 4 + 1 = 9.
                   for (int k = first; k < last; ++k)
                       line += cell(at(d.centroids, idx(j) * m + idx(k)));
                   return line + kLineEnd;
               });
}

std::string DiscrimGroupStatisticsText(const records::CProcDoc& record, int pageWidth)
{
    if (record.errorMessageId != 0)
        return errorText(record);
    const DiscriminantAnalysis d = DiscrimOf(record);
    // One column more than there are groups. The last, at index d.groups, is the total over the
    // groups and has no label of its own, so its heading comes from a string.
    const int columns = d.groups + 1;
    std::string text = S(dc::text::kStatisticsTitle) + kLineEnd + kLineEnd;
    const int per = perBlock(pageWidth, kLabelColumns);
    for (int first = 0; first < columns; first += per) {
        const int last = std::min(first + per, columns);
        text += rule(last - first) + L15(factorName(record));
        for (int c = first; c < last; ++c)
            text += " " + (c == d.groups ? L15(S(dc::text::kTotal)) : groupLabel(d, c, kLabelColumns));
        text += kLineEnd + S(dc::text::kCounts);
        for (int c = first; c < last; ++c)
            text += " " + printed("%-15d", d.groupCounts[idx(c)]);
        text += kLineEnd;
        // The means and deviations share one layout and differ in title, block and flag. The
        // record holds variances, and the flag asks for their roots.
        for (const auto& [title, values, root] : {std::tuple{dc::text::kMeans, &d.groupMeans, false},
                                                  std::tuple{dc::text::kDeviations, &d.groupVariances, true}}) {
            text += rule(last - first) + S(title) + kLineEnd;
            for (int r = 0; r < d.modelSize; ++r) {
                text += L15(variableName(record, d.modelVariables[idx(r)]));
                for (int c = first; c < last; ++c) {
                    // Each variable has one value per group and then the total, so its row is
                    // columns long, not groups long. With three groups, variable 1 has its total
                    // at 1 * 4 + 3 = 7.
                    const double v = at(*values, idx(r) * idx(columns) + idx(c));
                    // A variance of 6.25 prints as 2.5. A negative value goes through unchanged,
                    // since its square root would be NaN.
                    text += cell(root && v >= 0 ? std::sqrt(v) : v);
                }
                text += kLineEnd;
            }
        }
        text += rule(last - first) + kLineEnd;
    }
    return text;
}

std::string DiscrimGroupCorrelationsText(const records::CProcDoc& record, int pageWidth)
{
    if (record.errorMessageId != 0)
        return errorText(record);
    const DiscriminantAnalysis d = DiscrimOf(record);
    const std::size_t m = idx(d.modelSize);
    // The pooled degrees of freedom, complete rows less groups. The within block holds sums of
    // squares and products, so with 50 rows and 3 groups a sum of 94 becomes a covariance of 94 /
    // 47 = 2.
    const double pooled = d.completeRows - d.groups;
    std::string text = S(dc::text::kCorrelationsTitle) + factorName(record) + kLineEnd + kLineEnd;
    const int per = perBlock(pageWidth, kLabelColumns);
    for (int first = 0; first < d.modelSize; first += per) {
        const int last = std::min(first + per, d.modelSize);
        std::string heading(kLabelColumns, ' ');
        for (int s = first; s < last; ++s)
            heading += " " + L15(variableName(record, d.modelVariables[idx(s)]));
        heading += kLineEnd;
        // Both tables come from the same matrix and differ only in the divisor, so they share the
        // heading with the variables' names.
        for (const int title : {dc::text::kCovariances, dc::text::kCorrelations}) {
            text += rule(last - first) + S(title) + kLineEnd + heading;
            for (std::size_t r = 0; r < m; ++r) {
                text += L15(variableName(record, d.modelVariables[r]));
                for (int s = first; s < last; ++s) {
                    const double w = d.within[r * m + idx(s)];
                    // The degrees of freedom cancel in a correlation, so the sums are used
                    // directly: 12 with diagonal values 16 and 36 gives 12 / sqrt(576) = 0.5.
                    const double scale = title == dc::text::kCovariances
                                             ? pooled
                                             : std::sqrt(d.within[r * m + r] * d.within[idx(s) * m + idx(s)]);
                    // A variable that does not vary within the groups gives a divisor of 0, as do
                    // as many groups as rows; the cell then shows the missing value.
                    text += cell(scale > 0 ? w / scale : records::kMissing);
                }
                text += kLineEnd;
            }
        }
        text += rule(last - first) + kLineEnd;
    }
    return text;
}

std::vector<std::vector<std::vector<double>>> DiscrimSavedValues(const records::CProcDoc& record)
{
    // The five lists are scores, classification functions, standardized coefficients, raw
    // coefficients and priors. SaveDiscrimResults lists its labels in this order, and the two are
    // matched by position.
    std::vector<std::vector<std::vector<double>>> saved(5);
    const DiscriminantAnalysis d = DiscrimOf(record);
    // Returns the five lists empty, not an empty result, so an index from 0 to 4 still works for
    // the caller.
    if (d.errorId != 0)
        return saved;
    const std::vector<std::span<const double>> variables = variablesOf(record);
    const std::size_t m = idx(d.modelSize);
    const std::size_t g = idx(d.groups);
    for (int k = 0; k < d.functions && !variables.empty(); ++k) {
        std::vector<double> scores = DiscriminantScores(d, variables, k);
        // Brings the column to rowExtent rows: missing values fill rows without a score, and
        // anything longer is cut.
        scores.resize(idx(std::max(d.rowExtent, 0)), records::kMissing);
        saved[0].push_back(std::move(scores));
    }
    // Turns the block round, so that each group becomes one column with the variables down and its
    // constant last. With three groups and two variables, group 1 takes elements 1 and 4 and then
    // constant 1.
    for (std::size_t j = 0; j < g; ++j) {
        std::vector<double> column;
        for (std::size_t r = 0; r < m; ++r)
            column.push_back(d.classificationCoefficients[r * g + j]);
        column.push_back(d.classificationConstants[j]);
        saved[1].push_back(std::move(column));
    }
    for (int k = 0; k < d.functions; ++k) {
        std::vector<double> standardized;
        std::vector<double> raw;
        for (std::size_t r = 0; r < m; ++r) {
            standardized.push_back(d.standardizedCoefficients[r * m + idx(k)]);
            raw.push_back(d.rawCoefficients[r * m + idx(k)]);
        }
        // Only the raw column gets a constant, so it is one value longer than the standardized
        // column of the same function.
        raw.push_back(d.rawConstants[idx(k)]);
        saved[2].push_back(std::move(standardized));
        saved[3].push_back(std::move(raw));
    }
    saved[4].push_back(d.priors);
    return saved;
}

void SaveDiscrimResults(records::CProcDoc& record)
{
    mf::moduleContext().sheet().load();
    mf::CSaveResultsDialog dialog;
    constexpr int kLabels[] = {dc::kSavedScores, dc::kSavedClassification, dc::kSavedStandardized, dc::kSavedRaw,
                               dc::kSavedPriors};
    const int f = std::max<int>(word(record, dc::kOptFunctions), 1);
    // In the order of kLabels. The counts come straight from the option words and are at least 1
    // for functions and groups, so the dialog has usable numbers even when no results are filed.
    const int counts[] = {f, std::max<int>(word(record, dc::kOptGroups), 1), f, f, 0};
    dialog.count = static_cast<int>(std::size(kLabels));
    dialog.procedure = record.procCode;
    dialog.helpContext = dc::kSaveResultsHelp;
    for (std::size_t item = 0; item < std::size(kLabels); ++item) {
        dialog.labels[item] = S(kLabels[item]);
        // The strings come in pairs: the default target has the id right after its label, so the
        // two must stay adjacent in the resources.
        dialog.targets[item] = S(kLabels[item] + 1);
        dialog.columnCounts[item] = counts[item];
    }
    // Leaving the dialog any other way writes nothing. The values are computed only after this
    // test, so cancelling costs no scores.
    if (dialog.doModal() != platform::kIdOk)
        return;
    WriteSavedResults(dialog, DiscrimSavedValues(record));
}

int BuildDiscrimScatterplot(records::PaneView* view, int slot, int item)
{
    const platform::WaitCursor wait;
    records::CProcDoc* record = StartMultvPlot(view, slot, item);
    // StartMultvPlot has then already finished the pane, so it must not be finished again.
    if (!record)
        return 1;
    const DiscriminantAnalysis d = DiscrimOf(*record);
    const std::vector<std::span<const double>> variables = variablesOf(*record);
    const bool threeD = item == dc::kScatterplot3DItem;
    // The chosen axes are consecutive option words from this one on: two for the flat plot, three
    // for the 3-D one.
    const int first = threeD ? dc::kOptScatter3X : dc::kOptScatterX;
    std::vector<std::span<const double>> axes;
    std::vector<std::string> names;
    std::vector<int> chosen;
    for (int a = 0; a < (threeD ? 3 : 2); ++a) {
        // The word is a position in the model, not a column index. In a model of columns 0, 3 and
        // 4, position 1 means column 3. After stepwise selection the model may be smaller than the
        // choice assumed, so a position beyond it shows a message in place of the plot.
        const int position = word(*record, first + a);
        if (position < 0 || idx(position) >= d.modelVariables.size() || variables.empty())
            return messagePane(view, slot, dc::text::kAxisNotInModel);
        chosen.push_back(d.modelVariables[idx(position)]);
        axes.push_back(variables[idx(chosen.back())]);
        names.push_back(mf::TrimBlanks(variableName(*record, chosen.back())));
    }
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    g.setThreeDimensional(threeD);
    // Axes are numbered from 1. The scale comes from the whole variable, so it does not depend on
    // which rows the analysis used.
    for (std::size_t a = 0; a < chosen.size(); ++a)
        ScaleAxisToVariable(static_cast<int>(a) + 1, record->columnTable[idx(chosen[a])]);
    for (std::size_t a = 0; a < names.size(); ++a)
        g.SetGraphTitleLine(names[a], static_cast<int>(a) + 1);
    g.xAxisTitle = "{1}";
    g.yAxisTitle = "{2}";
    if (threeD)
        g.zAxisTitle = "{3}";
    g.graphTitle = S(dc::text::kScatterTitle);
    if (threeD) {
        g.setTickCounts();
        g.AddGraphTitles();
        for (int a = 1; a <= 3; ++a)
            g.AddGraphAxis(a, 1, 1);
    } else {
        orvan::drawBothAxes(g);
    }
    // One series per group, each with its own marker, named in the legend.
    for (int j = 0; j < d.groups; ++j) {
        std::array<std::vector<double>, 3> values;
        std::vector<std::int32_t> rows;
        // A point needs a row the analysis used and a group code equal to j. The row numbers run
        // parallel to the values, so each point keeps its link to its row; a flat plot leaves the
        // third list empty.
        for (std::size_t r = 0; r < d.usedRows.size(); ++r)
            if (d.usedRows[r] && d.groupCodes[r] == j) {
                for (std::size_t a = 0; a < axes.size(); ++a)
                    values[a].push_back(axes[a][r]);
                rows.push_back(static_cast<std::int32_t>(r));
            }
        if (threeD)
            g.addPoints(values[0], values[1], values[2], rows, 0, j + 1);
        else
            g.addPoints(values[0], values[1], rows, 0, j + 1);
    }
    addGroupsLegend(*record, d, false);
    return FinishMultvPlot(view, slot, item, threeD ? kPlot3DMask : kPlotMask);
}

int BuildDiscrimFunctionsPlot(records::PaneView* view, int slot, int item)
{
    const platform::WaitCursor wait;
    records::CProcDoc* record = StartMultvPlot(view, slot, item);
    if (!record)
        return 1;
    const DiscriminantAnalysis d = DiscrimOf(*record);
    const std::vector<std::span<const double>> variables = variablesOf(*record);
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    const int x = word(*record, dc::kOptFunctionsX);
    const int y = word(*record, dc::kOptFunctionsY);
    // The words count functions from 0. When the analysis has one function, x = 0 with y = 1 is
    // refused with the message, while 0 for both is drawn.
    if (x < 0 || y < 0 || x >= d.functions || y >= d.functions || variables.empty())
        return messagePane(view, slot, dc::text::kFunctionNotFound);
    const std::vector<double> xs = DiscriminantScores(d, variables, x);
    const std::vector<double> ys = DiscriminantScores(d, variables, y);
    int axis = 1;
    // Scores have no recorded limits as variables do, so the range is gathered here, with missing
    // scores left out by ValueRange. The counter scales axis 1 from xs and then axis 2 from ys.
    for (const std::vector<double>* scores : {&xs, &ys}) {
        ValueRange range;
        for (double value : *scores)
            range.add(value);
        range.scaleAxis(axis++);
    }
    // The titles add 1 to the stored numbers, so they agree with the numbering in the reports.
    g.SetGraphTitleLine(filled(dc::text::kFunctionAxis, std::to_string(x + 1)), 1);
    g.SetGraphTitleLine(filled(dc::text::kFunctionAxis, std::to_string(y + 1)), 2);
    g.xAxisTitle = "{1}";
    g.yAxisTitle = "{2}";
    g.graphTitle = S(dc::text::kFunctionsPlotTitle);
    orvan::drawBothAxes(g);
    for (int j = 0; j < d.groups; ++j) {
        std::vector<double> px;
        std::vector<double> py;
        std::vector<std::int32_t> rows;
        // Rows the analysis did not use are skipped even if they have a score, so the plot shows
        // only those that formed the functions.
        for (std::size_t r = 0; r < xs.size(); ++r)
            if (d.usedRows[r] && d.groupCodes[r] == j) {
                px.push_back(xs[r]);
                py.push_back(ys[r]);
                rows.push_back(static_cast<std::int32_t>(r));
            }
        g.addPoints(px, py, rows, 0, j + 1);
    }
    const std::size_t m = idx(d.modelSize);
    // Drawn after the groups as one-point series in a shared marker. The centroid block has m
    // values per group, so both coordinates are found from j * m. The row number is replaced by
    // kConstructionRow because a centroid belongs to no single row.
    for (int j = 0; j < d.groups; ++j) {
        const double cx[] = {at(d.centroids, idx(j) * m + idx(x))};
        const double cy[] = {at(d.centroids, idx(j) * m + idx(y))};
        const std::int32_t noRow[] = {orvan::kConstructionRow};
        g.addPoints(cx, cy, noRow, 0, kCentroidStyle);
    }
    addGroupsLegend(*record, d, true);
    return FinishMultvPlot(view, slot, item, kPlotMask);
}

} // namespace polmare
