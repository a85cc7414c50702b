/*
 * Sorts life data into groups, fits a Weibull distribution to each group and stores the outcome in
 * the analysis record. ComputeWeibullAnalysis drives this: LifeDataInputOf views the record's
 * columns, AnalyseWeibull arranges the rows and fits the groups, and the results are then packed
 * into flat arrays. WeibullGroupsOf unpacks those same arrays, so the packing and the unpacking
 * must change together. The distribution functions stand apart and need only a fit and the
 * starting point. Absent values travel as numbers, which is why so many steps test for Missing.
 */
#include "modules/basic3/weibull_analysis.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "modules/basic3/distribution_fit.h"
#include "modules/basic3/life_groups.h"
#include "records/analysis_record.h"
#include "records/weibull_layout.h"

namespace tervale {
namespace {

namespace layout = records::weibull;

// NaN needs its own test because it compares unequal to everything, itself included. The exact
// comparison suits kMissingValue, which is assigned and not calculated.
bool Missing(double x) { return std::isnan(x) || x == kMissingValue; }

FitParameters ParametersOf(const WeibullParameters& fit, double start) { return {fit.shape, fit.scale, start, 0}; }

} // namespace

namespace {

// Whether `order` lists each of the n rows once.
bool ordersEveryRow(std::span<const std::int32_t> order, std::size_t n)
{
    // Once the length is n, rows that are in range and never repeated must cover every row, so no
    // search for gaps follows. For n = 3, {2, 0, 1} passes and {0, 0, 2} fails at the second 0.
    if (order.size() != n)
        return false;
    std::vector<bool> seen(n, false);
    for (const std::int32_t row : order) {
        if (row < 0 || static_cast<std::size_t>(row) >= n || seen[static_cast<std::size_t>(row)])
            return false;
        seen[static_cast<std::size_t>(row)] = true;
    }
    return true;
}

} // namespace

// Works on a copy of the times and in a fixed sequence: blank the rows without a usable code, find
// the smallest time, assign groups, order the rows, then deal them out to their groups. Each step
// relies on the blanked times of the first.
ArrangedLifeData ArrangeLifeData(const LifeDataInput& input, std::span<const std::int32_t> knownOrder)
{
    const std::size_t n = input.times.size();
    ArrangedLifeData result;
    std::vector<double> times(input.times.begin(), input.times.end());
    // Blanking the time is what takes a row out: the smallest time then skips it and the sort puts
    // it last. Rows beyond the end of a shorter code column count as having a missing code; an
    // empty column blanks nothing.
    for (std::size_t row = 0; row < n; ++row)
        if (!input.codes.empty() && (row >= input.codes.size() || Missing(input.codes[row])))
            times[row] = kMissingValue;
    // Taken before the grouping, so a row that ends up in no group can still supply the smallest
    // time.
    for (double t : times)
        if (!Missing(t) && (Missing(result.smallest) || t < result.smallest))
            result.smallest = t;
    std::vector<bool> censored(n, false);
    for (std::size_t row = 0; row < n && !input.codes.empty(); ++row)
        censored[row] = !Missing(input.codes[row]) && input.codes[row] > 0;
    // A text column wins over a numeric one, and with neither all the data form a single group.
    const RowGroups groups = input.textGroups ? GroupByText(times, {}, *input.textGroups)
                             : !input.numberGroups.empty() ? GroupByNumber(times, {}, input.numberGroups)
                                                             : SingleGroup(times, {});
    // Any negative group number from the grouping is replaced by the one marker kRowLeftOut.
    result.groupOf.assign(n, layout::kRowLeftOut);
    for (std::size_t row = 0; row < n; ++row)
        if (groups.groupOf[row] >= 0)
            result.groupOf[row] = groups.groupOf[row];

    // Rows by time, failures before censored rows at equal times, missing times last; then
    // stably by group, the rows left out last.
    if (ordersEveryRow(knownOrder, n)) {
        // The given order is checked only for naming each row once, not for being sorted; a caller
        // passing one must have taken it from the same input.
        result.order.assign(knownOrder.begin(), knownOrder.end());
    } else {
        // A NaN would break the consistent ordering that sorting requires, and kMissingValue would
        // sort as an ordinary time. Turning both into infinity puts them last.
        std::vector<double> sortable = times;
        for (double& t : sortable)
            if (Missing(t))
                t = HUGE_VAL;
        result.timeOrder = OrderLifeRows(sortable, censored);
        result.order = result.timeOrder;
        // Rows left out get a key one above the last group's index, which places them behind all
        // groups.
        const auto key = [&](int row) {
            const int g = result.groupOf[static_cast<std::size_t>(row)];
            return g < 0 ? static_cast<int>(groups.labels.size()) : g;
        };
        // Stability keeps the time order within each group. Times {5, 9, 2} in groups {1, 0, 0}
        // give the time order 2, 0, 1 and then the final order 2, 1, 0.
        std::stable_sort(result.order.begin(), result.order.end(), [&](int a, int b) { return key(a) < key(b); });
    }

    result.groups.resize(groups.labels.size());
    for (std::size_t g = 0; g < groups.labels.size(); ++g)
        result.groups[g].label = groups.labels[g];
    // Walking the final order fills each group already sorted by time, as ComputePlottingPositions
    // needs, since it ranks rows in the sequence it meets them. The row numbers, kept in step,
    // lead back to the data rows.
    for (int row : result.order) {
        const int g = result.groupOf[static_cast<std::size_t>(row)];
        if (g < 0)
            continue;
        LifeGroupRows& group = result.groups[static_cast<std::size_t>(g)];
        group.rows.times.push_back(times[static_cast<std::size_t>(row)]);
        group.rows.censored.push_back(censored[static_cast<std::size_t>(row)]);
        group.rowNumbers.push_back(row);
        if (!censored[static_cast<std::size_t>(row)])
            ++group.failures;
    }
    return result;
}

WeibullResult AnalyseWeibull(const LifeDataInput& input)
{
    ArrangedLifeData data = ArrangeLifeData(input);
    WeibullResult result;
    result.smallest = data.smallest;
    // Both fits take the logarithm of time minus start, so a smallest time equal to the start is
    // refused too. Data without any time end in the same error. Apart from the error and the
    // smallest time, the result stays empty.
    if (Missing(data.smallest) || data.smallest <= input.start) {
        result.error = layout::kErrNotAboveStart;
        return result;
    }
    result.groupOf = std::move(data.groupOf);
    result.order = std::move(data.order);
    result.timeOrder = std::move(data.timeOrder);
    result.positions.assign(input.times.size(), kMissingValue);
    for (const LifeGroupRows& group : data.groups) {
        WeibullGroupFit fit;
        fit.label = group.label;
        fit.rows = static_cast<int>(group.rows.times.size());
        fit.failures = group.failures;
        // Positions are counted within the group and then filed under the data row; censored rows
        // stay missing. In a group of four failures the first gets (1 - 0.3) / (4 + 0.4), about
        // 0.159.
        const std::vector<std::optional<double>> positions = ComputePlottingPositions(group.rows);
        for (std::size_t k = 0; k < positions.size(); ++k)
            if (positions[k])
                result.positions[static_cast<std::size_t>(group.rowNumbers[k])] = *positions[k];
        // Any method other than maximum likelihood means rank regression. A group that cannot be
        // fitted is still added, without parameters, so that groups keep matching the numbers in
        // groupOf.
        fit.parameters = input.method == layout::kMaximumLikelihood ? FitWeibullMaximumLikelihood(group.rows, input.start)
                                                                    : WeibullRankRegression(group.rows, input.start);
        result.groups.push_back(std::move(fit));
    }
    return result;
}

double WeibullDensity(const WeibullParameters& fit, double start, double x)
{
    return FitDistributionDensity(FitKind::Weibull, ParametersOf(fit, start), x);
}

double WeibullCdf(const WeibullParameters& fit, double start, double x)
{
    return FitDistributionCdf(FitKind::Weibull, ParametersOf(fit, start), x);
}

// Asks for the upper tail itself, because 1 - WeibullCdf would lose digits once the lower area
// comes close to 1.
double WeibullSurvival(const WeibullParameters& fit, double start, double x)
{
    return FitDistributionUpperTail(FitKind::Weibull, ParametersOf(fit, start), x);
}

double WeibullCriticalValue(const WeibullParameters& fit, double start, double p)
{
    // Solves p = 1 - exp(-((x - start) / scale)^shape) for x; log1p keeps precision for small p.
    // With start 0, scale 100, shape 2 and p = 0.5 the result is 100 * sqrt(0.693), about 83.3. p
    // = 0 gives the start and p = 1 infinity.
    return start + fit.scale * std::pow(-std::log1p(-p), 1.0 / fit.shape);
}

// The input holds views, not copies: the record's columns and texts must outlive it and stay
// unchanged while it is in use. Method and start keep their defaults until the caller sets them.
LifeDataInput LifeDataInputOf(const records::CProcDoc& record, std::vector<std::string>& texts)
{
    // Every life-data analysis keeps its data, censoring and group in the same entries.
    using namespace records::weibull;
    const records::VariableEntry& data = record.variableTable[kAData];
    const records::VariableEntry& censoring = record.variableTable[kACensoring];
    const records::VariableEntry& group = record.variableTable[kAGroup];
    LifeDataInput input;
    if (const std::vector<double>* times = data.numbers())
        input.times = *times;
    // An empty expression switches the column off even if its entry still holds numbers; the group
    // column follows the same rule.
    if (!censoring.expression.empty() && censoring.numbers())
        input.codes = *censoring.numbers();
    texts.clear();
    if (!group.expression.empty()) {
        if (const std::string* chars = group.characters(); chars && group.width > 0) {
            const auto width = static_cast<std::size_t>(group.width);
            // Text rows lie end to end in cells of equal width: with width 8, row 2 starts at
            // character 16. Rows past the end of the text get an empty string, so there is one
            // text for each time.
            for (std::size_t row = 0; row < input.times.size(); ++row)
                texts.push_back(row * width < chars->size() ? chars->substr(row * width, width) : std::string());
            input.textGroups = &texts;
        } else if (group.numbers()) {
            input.numberGroups = *group.numbers();
        }
    }
    return input;
}

void ComputeWeibullAnalysis(records::CProcDoc& record)
{
    using namespace records::weibull;
    auto& word = record.optionBlock1;
    word[kOptCensored] = record.variableTable[kACensoring].expression.empty() ? 0 : 1;
    // Cleared first, so that an error from an earlier run cannot outlast a successful one.
    record.errorMessageId = 0;
    std::vector<std::string> texts;
    LifeDataInput input = LifeDataInputOf(record, texts);
    input.method = word[kOptMethod];
    input.start = record.optionValue(kValueStart);

    const WeibullResult result = AnalyseWeibull(input);
    // Stored before the error test, so the smallest time is on record together with the error. An
    // error then returns with the group count and the result entries as they were.
    record.setOptionValue(kValueSmallest, result.smallest);
    if (result.error != 0) {
        record.errorMessageId = result.error;
        return;
    }
    const auto g = static_cast<int>(result.groups.size());
    word[kOptGroupCount] = g;
    record.variableTable[kAGroupOf].data = std::vector<std::int32_t>(result.groupOf.begin(), result.groupOf.end());
    std::string labels;
    // The two arrays are laid out differently. For two groups the counts run rows, rows, failures,
    // failures, while the parameters run shape, scale, shape, scale. Parameters start out missing,
    // which is how a group without a fit is recorded.
    std::vector<std::int32_t> counts(2 * static_cast<std::size_t>(g));
    std::vector<double> parameters(2 * static_cast<std::size_t>(g), kMissingValue);
    for (int k = 0; k < g; ++k) {
        const WeibullGroupFit& fit = result.groups[static_cast<std::size_t>(k)];
        // Labels are cut or padded with blanks to exactly kLabelWidth, since they are joined
        // without separators and found again by position alone.
        std::string label = fit.label.substr(0, kLabelWidth);
        label.resize(kLabelWidth, ' ');
        labels += label;
        counts[static_cast<std::size_t>(k)] = fit.rows;
        counts[static_cast<std::size_t>(g + k)] = fit.failures;
        if (fit.parameters) {
            parameters[2 * static_cast<std::size_t>(k)] = fit.parameters->shape;
            parameters[2 * static_cast<std::size_t>(k) + 1] = fit.parameters->scale;
        }
    }
    record.variableTable[kALabels].data = std::move(labels);
    record.variableTable[kACounts].data = std::move(counts);
    record.variableTable[kAOrder].data = std::vector<std::int32_t>(result.order.begin(), result.order.end());
    record.variableTable[kAPositions].data = result.positions;
    record.variableTable[kATimeOrder].data = std::vector<std::int32_t>(result.timeOrder.begin(), result.timeOrder.end());
    record.variableTable[kAParameters].data = std::move(parameters);
}

std::vector<WeibullGroupFit> WeibullGroupsOf(const records::CProcDoc& record)
{
    using namespace records::weibull;
    std::vector<WeibullGroupFit> groups;
    const std::string* labels = record.variableTable[kALabels].characters();
    const std::vector<std::int32_t>* counts = record.variableTable[kACounts].flags();
    const std::vector<double>* parameters = record.variableTable[kAParameters].numbers();
    const int g = record.optionBlock1[kOptGroupCount];
    // Every length is checked before anything is read, and one shortfall gives an empty list
    // instead of part of the groups. Testing g <= 0 first matters because a negative count would
    // turn into a huge size in the casts.
    if (!labels || !counts || !parameters || g <= 0 || counts->size() < 2 * static_cast<std::size_t>(g) ||
        parameters->size() < 2 * static_cast<std::size_t>(g) || labels->size() < static_cast<std::size_t>(g) * kLabelWidth)
        return groups;
    for (int k = 0; k < g; ++k) {
        const auto i = static_cast<std::size_t>(k);
        WeibullGroupFit fit;
        // The label comes back with its padding blanks.
        fit.label = labels->substr(i * kLabelWidth, kLabelWidth);
        fit.rows = (*counts)[i];
        fit.failures = (*counts)[static_cast<std::size_t>(g) + i];
        const double shape = (*parameters)[2 * i];
        const double scale = (*parameters)[2 * i + 1];
        // Both numbers must be present; otherwise the group returns without parameters, just as it
        // was before being stored.
        if (!Missing(shape) && !Missing(scale))
            fit.parameters = WeibullParameters{shape, scale};
        groups.push_back(std::move(fit));
    }
    return groups;
}

} // namespace tervale
