/*
 * Turns the inputs of a Pareto chart into classes stored in the record, and writes the summary and
 * frequency table from them. Counts and labels come either from a tabulated column or from a tally
 * of raw observations; ComputePareto then works out the classes, and the results go into the
 * record's columns, sort index and totals. The frequency table reads the classes back in display
 * order through ShownParetoClasses. The record has to be computed before either text is requested.
 * If computing fails, an error id stays in the record and the summary prints its message in place
 * of the totals.
 */
#include "modules/quality/pareto_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "modules/quality/pareto_compute.h"
#include "records/missing_value.h"
#include "resources/SOVRIN/sovrin_ids.h"

namespace quental {
namespace {

namespace ids = resource_ids::sovrin;

namespace pa = records::pareto;
namespace mf = modframework;
using records::isMissing;
using records::kMissing;

constexpr char kEnd[] = "\r\n";

std::string text(int id)
{
    return mf::LoadResString(id);
}

std::string counted(int id, long long count)
{
    // Only the first placeholder is filled; a text without one comes back unchanged.
    std::string s = text(id);
    if (const std::size_t at = s.find("%d"); at != std::string::npos)
        s.replace(at, 2, std::to_string(count));
    return s;
}

bool flag(const records::CProcDoc& record, int word)
{
    return record.optionBlock1[static_cast<std::size_t>(word)] != 0;
}

std::string padded(std::string s)
{
    // Cuts a longer label as well as filling a shorter one. The packed label column relies on this
    // exact width.
    s.resize(pa::kLabelWidth, ' ');
    return s;
}

bool whole(double v)
{
    // The bound keeps the later casts to long long in range and lies below the point where doubles
    // stop holding every whole number. Infinities and NaN are not whole.
    return std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15;
}

// A number as a class label: a whole number in decimal, any other as the program writes it.
std::string numberLabel(double v)
{
    if (isMissing(v))
        return {};
    return whole(v) ? std::to_string(static_cast<long long>(v)) : mf::FormatNumber(v, 16);
}

// Row j of the labels variable as a label: its text, its date, or its number.
std::string labelOfRow(const records::VariableEntry& labels, std::size_t j)
{
    if (const std::string* chars = labels.characters()) {
        // Character data is one string with a fixed width per row, so at width 8 row 2 starts at
        // position 16. The minimum of 1 keeps a width of 0 from giving every row the same start.
        const auto width = static_cast<std::size_t>(std::max(labels.width, 1));
        return j * width < chars->size() ? chars->substr(j * width, width) : std::string();
    }
    const std::vector<double>* numbers = labels.numbers();
    if (!numbers || j >= numbers->size())
        return {};
    const double v = (*numbers)[j];
    // A missing value of one of these types falls through to numberLabel, which gives it an empty
    // label.
    if (std::string("DMQST").find(labels.type) != std::string::npos && labels.type != 0 && !isMissing(v))
        return mf::FormatDateLabel(v, labels.type);
    return numberLabel(v);
}

// The observations of the data entry: numbers, or texts a row.
ParetoObservations observationsOf(const records::VariableEntry& data)
{
    ParetoObservations o;
    if (const std::string* chars = data.characters()) {
        o.character = true;
        const auto width = static_cast<std::size_t>(std::max(data.width, 1));
        // Stepping by full widths drops a last piece shorter than one row.
        for (std::size_t at = 0; at + width <= chars->size(); at += width)
            o.texts.push_back(chars->substr(at, width));
    } else if (const std::vector<double>* numbers = data.numbers()) {
        o.numbers = *numbers;
    }
    return o;
}

// A column's values as the table writes them: "%10d" when every shown value is whole.
struct ColumnFormat {
    bool whole = true;
    std::string operator()(double v, mf::OpenSide side = mf::OpenSide::Column) const
    {
        // The side matters only in this branch; a column of whole values ignores it.
        if (!whole)
            return mf::FormatNumberRight(v, 10, side);
        char field[64];
        std::snprintf(field, sizeof field, "%10lld", static_cast<long long>(v + 0.5));
        return field;
    }
};

} // namespace

std::string ParetoDataName(const records::CProcDoc& record)
{
    // Chooses the entry by the same flag as ComputeParetoRecord, so the name shown belongs to the
    // data that was counted.
    const int entry = flag(record, pa::kWordTabulated) ? pa::kEntryCounts : pa::kEntryObservations;
    return mf::TrimBlanks(record.variableTable[static_cast<std::size_t>(entry)].expression);
}

void ComputeParetoRecord(records::CProcDoc& record)
{
    record.errorMessageId = 0;
    auto& words = record.optionBlock1;
    const bool tabulated = flag(record, pa::kWordTabulated);
    const bool hasLabels = flag(record, pa::kWordHasLabels);
    const bool hasWeights = flag(record, pa::kWordHasWeights);
    // Everything from an earlier run is cleared before the new inputs are read, so a run that ends
    // in an error does not leave old classes behind.
    for (int e = 0; e < pa::kClassEntries; ++e)
        record.columnTable[static_cast<std::size_t>(e)].freeData();
    record.sortIndex.clear();
    record.sortedFlag = 0;
    pa::Results& r = record.results<pa::Results>();
    r = pa::Results{};
    // Stays at -1 if the computation below ends in an error.
    r.topClass = -1;

    const records::VariableEntry& labelsEntry = record.variableTable[pa::kEntryLabels];
    std::vector<double> counts;
    std::vector<std::string> labels;
    if (tabulated) {
        // If the column holds no numbers, counts stays empty and ComputePareto is still called
        // with it.
        if (const std::vector<double>* loaded = record.variableTable[pa::kEntryCounts].numbers())
            counts = *loaded;
        for (std::size_t j = 0; j < counts.size(); ++j) {
            std::string row = counted(ids::kRowNumberFormat, static_cast<long long>(j + 1));
            labels.push_back(hasLabels ? labelOfRow(labelsEntry, j) : row);
        }
    } else {
        ParetoTally tally = TabulateParetoObservations(observationsOf(record.variableTable[pa::kEntryObservations]));
        counts = tally.counts;
        labels = tally.labels;
        // A labels variable names the distinct values in ascending order.
        if (hasLabels)
            for (std::size_t j = 0; j < labels.size(); ++j)
                labels[j] = labelOfRow(labelsEntry, j);
        std::vector<double> distinct = tally.counts;
        // The column is filled with missing values up to the number of rows at setup and is never
        // shortened: 4 distinct values in 30 rows give 4 counts and 26 missing values. It is
        // stored before the error check below, so it is kept even when that check returns.
        distinct.resize(std::max<std::size_t>(distinct.size(), static_cast<std::size_t>(std::max(record.rowsAtSetup, 0))),
                        kMissing);
        record.columnTable[pa::kDistinctCounts].data = std::move(distinct);
    }
    const std::vector<double>* weights = hasWeights ? record.variableTable[pa::kEntryWeights].numbers() : nullptr;
    const std::vector<double> none;
    ParetoSettings settings;
    // A stored choice outside 0 to 3 is pulled to the nearer end before it is used.
    settings.combine = std::clamp(static_cast<int>(words[pa::kWordCombine]), 0, 3);
    settings.smallestClasses = words[pa::kWordSmallest];
    settings.countThreshold = record.optionValue(pa::kValueCountThreshold);
    settings.percentThreshold = record.optionValue(pa::kValuePercentThreshold);
    // A null pointer means no weights were asked for. Weights that were asked for but hold no
    // numbers go in as an empty vector, which keeps the two cases distinct for ComputePareto.
    const ParetoClasses p =
        ComputePareto(counts, labels, hasWeights ? (weights ? weights : &none) : nullptr, settings, padded(text(ids::kOther)));
    if (p.errorId != 0) {
        record.errorMessageId = p.errorId;
        return;
    }
    // Labels are joined without separators, each exactly kLabelWidth long, so the label of class c
    // starts at c * kLabelWidth. ShownParetoClasses depends on this layout.
    std::string packed;
    for (const std::string& label : p.labels)
        packed += padded(label);
    record.columnTable[pa::kClassCounts].data = p.counts;
    record.columnTable[pa::kClassLabels].data = packed;
    record.columnTable[pa::kClassLabels].width = pa::kLabelWidth;
    record.columnTable[pa::kClassLabels].type = 'C';
    record.columnTable[pa::kClassScores].data = p.scores;
    record.columnTable[pa::kClassWeights].data = p.weights;
    // The sort index ascends: the class shown first is the last.
    record.sortIndex.assign(p.shown.rbegin(), p.shown.rend());
    record.sortedFlag = 1;
    r.totalCount = p.totalCount;
    r.totalScore = p.totalScore;
    r.classCount = static_cast<double>(p.shown.size());
    r.distinctClassCount = p.distinctClasses;
    r.topClass = p.topClass;
    r.other = p.other ? 1 : 0;
    r.topClassCount = p.topCount;
    r.topClassScore = p.topScore;
    r.topClassPercent = p.topPercent;
}

std::vector<ParetoShownClass> ShownParetoClasses(const records::CProcDoc& record)
{
    std::vector<ParetoShownClass> shown;
    const std::vector<double>* counts = record.columnTable[pa::kClassCounts].numbers();
    const std::vector<double>* weights = record.columnTable[pa::kClassWeights].numbers();
    const std::vector<double>* scores = record.columnTable[pa::kClassScores].numbers();
    const std::string* labels = record.columnTable[pa::kClassLabels].characters();
    // Without all four columns no class can be put together, so the list comes back empty.
    if (!counts || !weights || !scores || !labels)
        return shown;
    for (auto it = record.sortIndex.rbegin(); it != record.sortIndex.rend(); ++it) {
        const auto c = static_cast<std::size_t>(*it);
        // An index outside any of the number columns is skipped, whereas a label column that is
        // too short only leaves that class with an empty label.
        if (c >= counts->size() || c >= weights->size() || c >= scores->size())
            continue;
        const std::size_t at = c * pa::kLabelWidth;
        std::string label = at < labels->size() ? labels->substr(at, pa::kLabelWidth) : std::string();
        shown.push_back({mf::TrimBlanks(label), (*counts)[c], (*weights)[c], (*scores)[c]});
    }
    return shown;
}

std::string ParetoSummaryText(records::CProcDoc& record)
{
    std::string out = text(pa::kProcCode + pa::kSummaryItem) + kEnd + kEnd;
    out += text(ids::kLabelDataVariable) + ParetoDataName(record) + kEnd;
    if (flag(record, pa::kWordHasWeights))
        out +=
            text(ids::kLabelWeightVariable) + mf::TrimBlanks(record.variableTable[pa::kEntryWeights].expression) + kEnd;
    if (!mf::TrimBlanks(record.selectionEntry.expression).empty())
        out += text(ids::kLabelSelectionVariable) + mf::TrimBlanks(record.selectionEntry.expression) + kEnd;
    out += kEnd;
    // The variable names are already written by now, so a summary that ends in an error still says
    // which data it concerns.
    if (record.errorMessageId != 0)
        return out + text(record.errorMessageId) + kEnd;
    const pa::Results& r = record.results<pa::Results>();
    out += text(ids::kTotalCounts) + " " + mf::FormatNumber(r.totalCount, 16) + kEnd;
    if (flag(record, pa::kWordHasWeights))
        out += text(ids::kWeightedTotal) + " " + mf::FormatNumber(r.totalScore, 16) + kEnd;
    // The count is kept as a double in the results, so it is rounded to an integer for the
    // placeholder.
    out += counted(ids::kClassesCount, std::llround(r.distinctClassCount)) + kEnd;
    return out;
}

std::string ParetoFrequencyText(records::CProcDoc& record)
{
    const pa::Results& r = record.results<pa::Results>();
    const std::vector<ParetoShownClass> classes = ShownParetoClasses(record);
    ColumnFormat countColumn, weightColumn, scoreColumn;
    // This first pass settles each column's format before a row is written. A single count of 2.5
    // switches the whole count column, including its total, to the general number format.
    for (const ParetoShownClass& c : classes) {
        countColumn.whole = countColumn.whole && whole(c.count);
        weightColumn.whole = weightColumn.whole && whole(c.weight);
        scoreColumn.whole = scoreColumn.whole && whole(c.score);
    }
    const std::string dashes = text(ids::kParetoTableRule);
    std::string out = text(ids::kParetoTableTitle) + kEnd + dashes + kEnd + text(ids::kParetoClassColumns) + kEnd +
                      text(ids::kParetoLabelColumns) + kEnd + dashes + kEnd;
    // Scores of 50, 30 and 20 give 50, 30 and 20 percent, and 50, 80 and 100 cumulated. A total of
    // zero gives 0 percent instead of a division by zero.
    const auto percent = [&](double v) { return r.totalScore != 0.0 ? 100.0 * v / r.totalScore : 0.0; };
    double cumulative = 0.0;
    int rank = 0;
    for (const ParetoShownClass& c : classes) {
        // The length is tested before a row is added, so the table can pass the limit by part of a
        // row. The total line still follows the dots and covers the classes left out.
        if (out.size() > kParetoLongestTable) {
            out += std::string("...") + kEnd;
            break;
        }
        cumulative += c.score;
        char rankField[16];
        std::snprintf(rankField, sizeof rankField, "%4d", ++rank);
        // The running sum shares the score column's format, since whole scores add up to a whole
        // sum.
        out += padded(c.label) + " " + rankField + countColumn(c.count) + weightColumn(c.weight) +
               scoreColumn(c.score) + scoreColumn(cumulative) + mf::FormatFixed(percent(c.score), 10, 2) +
               mf::FormatFixed(percent(cumulative), 10, 2) + kEnd;
    }
    // In the line below this rule, five blanks take the place of the space and the four-character
    // rank, and ten the place of the weight column, so the totals fall under the counts and the
    // scores.
    out += dashes + kEnd;
    // The total's numbers stand after blanks of the line.
    out += padded(text(ids::kParetoTotal)) + std::string(5, ' ') + countColumn(r.totalCount, mf::OpenSide::Blank) +
           std::string(10, ' ') + scoreColumn(r.totalScore, mf::OpenSide::Blank) + kEnd;
    return out;
}

} // namespace quental
