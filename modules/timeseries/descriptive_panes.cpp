/*
 * Lays out the statistics of a time series, or of a model's residuals, as fixed-width text. Each
 * public function starts with the title lines, adds column headings from the string resources and
 * then one line per lag, frequency or test result. The numbers come from the record's result
 * vectors or are derived from them on the spot by CorrelationTable and TestRandomness. A text that
 * merely says why there is nothing to show is returned with its explained flag off. Column widths
 * in the code have to match the headings and rules in the resources.
 */
#include "modules/timeseries/descriptive_panes.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <vector>

#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "modules/timeseries/series_correlations.h"
#include "modules/timeseries/forecasting.h"
#include "modules/timeseries/time_series_analysis.h"
#include "platform/message_format.h"
#include "records/missing_value.h"
#include "resources/RASKEN/rasken_ids.h"

namespace sevorn {
namespace {

namespace ids = resource_ids::rasken;

namespace mf = modframework;

constexpr const char* kLineEnd = "\r\n";
constexpr int kNumberWidth = 16;
constexpr int kCorrelationWidth = 18;
// Limit in characters for the periodogram's listing. It is tested before a row is added, so the
// finished text can run over by one row and the closing dots.
constexpr std::size_t kLongestText = 60000;

constexpr int kAcfItem = 3;
constexpr int kPacfItem = 4;
// A series with fewer periods than this gets a message in place of the tests; six are enough.
constexpr int kFewestForRandomness = 6;

std::string str(int id)
{
    return mf::LoadResString(id);
}

std::string number(double value)
{
    return mf::FormatNumber(value, kNumberWidth);
}

// What the title names: the (adjusted) data variable, or the residuals.
std::string seriesName(const records::CProcDoc& record)
{
    // Any variant other than the descriptive one counts as residuals here, whereas titleLines adds
    // the model's header for Forecasting alone.
    if (word(record, kOptProcVariant) != kDescriptive)
        return str(ids::kResidualsWord);
    return (word(record, kOptAdjusted) ? str(ids::kAdjustedPrefix) : std::string()) +
           record.variableTable[kADataVariable].expression;
}

// The title's line and the empty line after it; Forecasting's residual tables then name the
// data variable and the model the residuals are of.
std::string titleLines(const records::CProcDoc& record, std::string title)
{
    title += kLineEnd;
    title += kLineEnd;
    if (word(record, kOptProcVariant) == kForecasting)
        title += ResidualTableHeader(record);
    return title;
}

// Fills up with blanks on the right and never cuts: a text already as wide as the column, or
// wider, comes back whole and pushes the next one along.
std::string padded(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

// Ten columns, left-aligned, sign included: lag -3 becomes "-3" and eight blanks, so that the
// coefficient after it starts at the same place in each row.
std::string lagText(int lag)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%-10d", lag);
    return buffer;
}

PaneText crosscorrelationText(const records::CProcDoc& record)
{
    std::string text = str(ids::kCcfTitle) + seriesName(record) + str(ids::kWith) +
                       record.variableTable[kACrossSeries].expression + kLineEnd + kLineEnd;
    // Two reasons are told apart: no second series was given, where a hint on how to proceed
    // follows, or one was given but gave no valid result. In both cases the flag returned is
    // false.
    if (!word(record, kOptCcfValid)) {
        if (record.variableTable[kACrossSeries].expression.empty())
            text += str(ids::kNoSecondSeries) + kLineEnd + str(ids::kRightButton) + kLineEnd;
        else
            text += str(ids::kInvalidSecondSeries) + kLineEnd;
        return {text, false};
    }
    text += str(ids::kCcfColumns) + kLineEnd + str(ids::kCcfRule) + kLineEnd;
    const int rows = std::min(word(record, kOptCcfCount), 2 * word(record, kOptCcfLags) + 1);
    const std::span<const double> ccf = ResultVector(record, kBCcf, rows);
    const int middle = rows / 2;
    for (int i = 0; i < static_cast<int>(ccf.size()); ++i) {
        const double value = ccf[static_cast<std::size_t>(i)];
        // A missing coefficient drops its whole row, so the list can skip a lag.
        if (!records::isMissing(value))
            text +=
                lagText(i - middle) + mf::FormatNumberLeft(value, kCorrelationWidth, mf::OpenSide::Blank) + kLineEnd;
    }
    return {text, true};
}

} // namespace

// Handles both correlation tables and passes everything else on to the crosscorrelations. The item
// number alone selects the table, and the variant decides how it is read: items 3 and 4 normally,
// 4 and 5 for Forecasting.
PaneText CorrelationText(records::CProcDoc& record, int item)
{
    // Forecasting's residual tables come one item later, after its Model Comparisons.
    const int shift = word(record, kOptProcVariant) == kForecasting ? 1 : 0;
    // Every item that is neither of the two tables lands here, so a new item number must be dealt
    // with above this line.
    if (item != kAcfItem + shift && item != kPacfItem + shift)
        return crosscorrelationText(record);
    const bool partial = item == kPacfItem + shift;
    std::string text = titleLines(record, str(partial ? ids::kPacfTitle : ids::kAcfTitle) + seriesName(record));
    const double confidence = record.optionValue(partial ? kValPacfConfidence : kValAcfConfidence);
    const std::string level = number(confidence) + "%";
    // The 46 blanks span the lag (10), the coefficient (18) and the standard error (18), which
    // puts the two limit headings over the last two columns. The partial table's own heading
    // string takes their place.
    text += (partial ? str(ids::kPartialHeading) : std::string(46, ' ')) + padded(str(ids::kLower) + level, kCorrelationWidth) +
            padded(str(ids::kUpper) + level, kCorrelationWidth) + kLineEnd;
    text += str(ids::kCorrelationColumns) + kLineEnd + str(ids::kCorrelationRule) + kLineEnd;
    const int used = word(record, partial ? kOptPacfLagsUsed : kOptAcfLagsUsed);
    const int asked = word(record, partial ? kOptPacfLags : kOptAcfLags);
    // CorrelationTable demands this count; the table does not print it, while the paragraph on the
    // same pane quotes its own.
    int outside = 0;
    // The whole computed vector is handed over, and the number of rows is cut to the lags asked
    // for.
    const std::vector<CorrelationRow> rows =
        CorrelationTable(ResultVector(record, partial ? kBPacf : kBAcf, used), std::min(used, asked),
                         word(record, kOptAcfCount), confidence, !partial, outside);
    for (const CorrelationRow& row : rows)
        text += lagText(row.lag) + mf::FormatNumberLeft(row.value, kCorrelationWidth) +
                mf::FormatNumberLeft(row.stdError, kCorrelationWidth) +
                mf::FormatNumberLeft(row.lower, kCorrelationWidth) +
                mf::FormatNumberLeft(row.upper, kCorrelationWidth, mf::OpenSide::Blank) + kLineEnd;
    return {text, true};
}

PaneText PeriodogramText(records::CProcDoc& record, int /*item*/)
{
    // Has to come before the validity flag, the count or the vectors are read, since it may
    // compute them anew.
    EnsurePeriodogram(record);
    std::string text = titleLines(record, str(ids::kPeriodogramTitle) + seriesName(record));
    // The heading's three lines are consecutive string resources.
    for (int line = 0; line < 3; ++line)
        text += str(ids::kPeriodogramHeading + line) + kLineEnd;
    // A failed computation lists nothing: its count says nothing about the vectors.
    const int count = word(record, kOptPeriodogramValid) ? word(record, kOptPeriodogramCount) : 0;
    const std::span<const double> ordinates = ResultVector(record, kBPeriodogram, count);
    const std::span<const double> frequencies = ResultVector(record, kBFrequencies, count);
    // The grand total is needed before the first row, because each row shows its share of it.
    // Ordinates 2, 6, 2 give running sums 2, 8, 10 and shares 0.2, 0.8, 1.
    double total = 0.0;
    for (double ordinate : ordinates)
        total += ordinate;
    const std::string blank(kNumberWidth, ' ');
    double sum = 0.0;
    for (std::size_t i = 0; i < ordinates.size() && i < frequencies.size(); ++i) {
        if (text.size() > kLongestText) {
            text += std::string("...") + kLineEnd + kLineEnd;
            break;
        }
        const double frequency = frequencies[i];
        sum += ordinates[i];
        text += mf::FormatNumberLeft(frequency, kNumberWidth);
        // The period is the reciprocal of the frequency, so 0.25 gives 4. Frequency 0 has no
        // finite period and gets a blank field of the same width, which keeps the later columns in
        // line.
        text += frequency == 0.0 ? blank : mf::FormatNumberLeft(1.0 / frequency, kNumberWidth);
        text += mf::FormatNumberLeft(ordinates[i], kNumberWidth) + mf::FormatNumberLeft(sum, kNumberWidth);
        // With a total of 0 the share is undefined; the field is left blank instead of dividing.
        text += total == 0.0 ? blank : mf::FormatNumberLeft(sum / total, kNumberWidth);
        text += kLineEnd;
    }
    return {text, true};
}

PaneText RandomnessText(records::CProcDoc& record, int /*item*/)
{
    // Returned before any title is built, so the message stands alone in the pane.
    if (word(record, kOptSeriesLength) < kFewestForRandomness)
        return {str(ids::kTooFewValues), false};
    std::string text = titleLines(record, str(ids::kRandomnessTitle) + seriesName(record));
    const double median = resultsOf(record).values[kResSeriesMedian];
    const RunCounts runs{word(record, kOptRunsAboveBelow), word(record, kOptRunsUpDown), word(record, kOptRunsCount)};
    const int used = word(record, kOptAcfLagsUsed);
    const RandomnessTests tests = TestRandomness(AnalysedSeries(record), median, runs, ResultVector(record, kBAcf, used),
                                                 word(record, kOptBoxPierceLags), BoxPierceParameters(record));
    // Words either runs test. One that is not valid yields the message on too few values, and its
    // expected count, z and P-value are not read.
    const auto testLines = [&](const RunsTest& test) {
        if (!test.valid)
            return str(ids::kDescriptiveTooSmall);
        return str(ids::kExpectedRuns) + number(test.expected) + kLineEnd + str(ids::kRunsZ) + number(test.z) + kLineEnd +
               str(ids::kPValue) + mf::FormatProbability(test.pValue, kNumberWidth);
    };
    text += str(ids::kMedianRuns) + kLineEnd + str(ids::kRunsRule) + kLineEnd;
    text += str(ids::kMedianLine) + number(median) + kLineEnd;
    text += platform::formatMessage(str(ids::kMedianRunsCount), {runs.aboveBelow}) + kLineEnd;
    text += testLines(tests.median) + kLineEnd + kLineEnd;
    text += str(ids::kUpDownRuns) + kLineEnd + str(ids::kRunsRule) + kLineEnd;
    text += platform::formatMessage(str(ids::kUpDownRunsCount), {runs.upDown}) + kLineEnd;
    text += testLines(tests.upDown) + kLineEnd + kLineEnd;
    text += str(ids::kBoxPierceTitle) + kLineEnd + str(ids::kBoxPierceRule) + kLineEnd;
    text += platform::formatMessage(str(ids::kBoxPierceLags), {tests.boxPierceLags}) + kLineEnd;
    text += str(ids::kBoxPierceStatistic) + number(tests.boxPierce) + kLineEnd;
    // The statistic is printed in any case; the P-value's line is left out when the test has none.
    if (!records::isMissing(tests.boxPierceP))
        text += str(ids::kPValue) + mf::FormatProbability(tests.boxPierceP, kNumberWidth);
    // One operand must be a std::string, as two character pointers cannot be added.
    text += std::string(kLineEnd) + kLineEnd;
    return {text, true};
}

} // namespace sevorn
