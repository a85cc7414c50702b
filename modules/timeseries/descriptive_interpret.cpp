/*
 * Puts together the explanatory paragraph that goes with one pane, from the options, counts and
 * vectors already held in the record. DescribeInterpretation chooses the sentences by item number;
 * a table and the plot of the same statistic share their middle sentences and differ in the first
 * and last. The figures quoted are worked out again with the functions the panes themselves call,
 * such as CorrelationTable and TestRandomness, so that text and pane agree. The record is read and
 * never changed, so the periodogram is taken as stored and not brought up to date here. Many
 * sentences are reached as an identifier plus an offset, which ties the code to the order of the
 * string resources.
 */
#include "modules/timeseries/descriptive_interpret.h"

#include <algorithm>
#include <span>
#include <vector>

#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "modules/timeseries/series_correlations.h"
#include "modules/timeseries/forecasting.h"
#include "modules/timeseries/descriptive_plots.h"
#include "modules/timeseries/smoothing_interpret.h"
#include "modules/timeseries/time_series_analysis.h"
#include "records/missing_value.h"
#include "resources/RASKEN/rasken_ids.h"

namespace sevorn {
namespace {

namespace ids = resource_ids::rasken;

namespace mf = modframework;

constexpr int kInterpretNumberWidth = 16;

std::string interpretStr(int id)
{
    return mf::LoadResString(id);
}

std::string interpretNumber(double value)
{
    return mf::FormatNumber(value, kInterpretNumberWidth);
}

// The coefficients a correlation pane shows and how many of them lie beyond their limits.
struct Shown {
    int lags = 0;
    int outside = 0;
};

// The rows CorrelationTable returns are dropped; it is called for the count it leaves in the
// outside field. Taking the count from the function that builds the table keeps sentence and table
// in step.
Shown correlationsShown(const records::CProcDoc& record, bool partial)
{
    Shown shown;
    const int used = word(record, partial ? kOptPacfLagsUsed : kOptAcfLagsUsed);
    // The lags shown are the smaller of those computed and those asked for: with 24 asked for and
    // 15 computed, the paragraph speaks of 15. The floor of 0 keeps a negative option from
    // becoming a vector length.
    shown.lags = std::max(std::min(used, word(record, partial ? kOptPacfLags : kOptAcfLags)), 0);
    const double confidence = record.optionValue(partial ? kValPacfConfidence : kValAcfConfidence);
    // Without a positive confidence level there are no limits to compare with, so the count stays
    // 0 and the paragraph takes the wording for no coefficient outside.
    if (confidence > 0.0)
        CorrelationTable(ResultVector(record, partial ? kBPacf : kBAcf, shown.lags), shown.lags,
                         word(record, kOptAcfCount), confidence, !partial, shown.outside);
    return shown;
}

// Whether the paragraphs speak of a forecasting model's residuals rather than of the series.
bool residualWording(const records::CProcDoc& record)
{
    return word(record, kOptProcVariant) == kForecasting;
}

// Steps 2 to 5 of the autocorrelations' paragraph (its table and its plot): the coefficients
// named are those shown, not those asked for.
void acfSentences(Paragraph& paragraph, const records::CProcDoc& record, const std::string& subject)
{
    // The caller has already added the first sentence, which differs between table and plot; what
    // follows is common to both.
    const bool residual = residualWording(record);
    const std::string level = interpretNumber(record.optionValue(kValAcfConfidence));
    if (residual)
        paragraph.add(ids::kResidualAcfIntro + 1);
    else
        paragraph.add(ids::kAcfIntro + 1, {subject});
    // The level is text already formatted by interpretNumber, so it is spliced between the two
    // halves of a sentence and not passed as a message argument.
    paragraph
        .add(interpretStr(ids::kAlsoShown) + level + interpretStr(ids::kAlsoShown + 1))
        .add(interpretStr(ids::kIfLimits) + level + interpretStr(ids::kIfLimits + 1));
    const Shown shown = correlationsShown(record, false);
    // One ending serves the wordings for one and for several coefficients. The wording for none is
    // a whole sentence and does without it.
    const std::string ending = interpretStr(residual ? ids::kResidualAcfIntro + 2 : ids::kAcfNone + 3);
    // None, one and several need their own grammar. The last form takes the number outside before
    // the number of lags, so 3 of 24 is passed as 3, 24; swapping them would still build but read
    // wrongly.
    if (shown.outside == 0)
        paragraph.add(ids::kAcfNone, {shown.lags});
    else if (shown.outside == 1)
        paragraph.add(platform::formatMessage(interpretStr(ids::kAcfNone + 1), {shown.lags}) + level + ending);
    else
        paragraph.add(platform::formatMessage(interpretStr(ids::kAcfNone + 2), {shown.outside, shown.lags}) + level +
                      ending);
}

// Runs parallel to acfSentences, with the partial coefficients' own confidence level and lag
// count. Here the residual wording changes the opening sentence alone; the rest is the same for
// series and residuals.
void pacfSentences(Paragraph& paragraph, const records::CProcDoc& record, const std::string& subject)
{
    const std::string level = interpretNumber(record.optionValue(kValPacfConfidence));
    if (residualWording(record))
        paragraph.add(ids::kResidualPacfIntro + 1);
    else
        paragraph.add(ids::kPacfIntro + 1, {subject});
    paragraph.add(ids::kPacfIntro + 2)
        .add(interpretStr(ids::kPacfAlsoShown) + level + interpretStr(ids::kPacfAlsoShown + 1))
        .add(interpretStr(ids::kPacfIfLimits) + level + interpretStr(ids::kPacfIfLimits + 1));
    const Shown shown = correlationsShown(record, true);
    // Unlike the autocorrelations' ending, this one closes all three wordings, the one for none
    // included, and it reuses the second half of the sentence on limits.
    const std::string ending = level + interpretStr(ids::kPacfIfLimits + 1);
    if (shown.outside == 0)
        paragraph.add(platform::formatMessage(interpretStr(ids::kPacfNone), {shown.lags}) + ending);
    else if (shown.outside == 1)
        paragraph.add(platform::formatMessage(interpretStr(ids::kPacfNone + 1), {shown.lags}) + ending);
    else
        paragraph.add(platform::formatMessage(interpretStr(ids::kPacfNone + 2), {shown.outside, shown.lags}) + ending);
}

// The periodogram's sentences after its first: the analysis of variance by frequency only when
// it holds, with the mean removed (kept, the ordinates sum to more than the sum of squares).
void periodogramSentences(Paragraph& paragraph, const records::CProcDoc& record)
{
    paragraph.add(ids::kPeriodogramIntro + 1).add(ids::kPeriodogramIntro + 2, {word(record, kOptPeriodogramCount)});
    paragraph.add(ids::kPeriodogramIntro + 3);
    // The extra sentence is glued from two strings into one addition, so that the paragraph treats
    // it as a single sentence.
    if (word(record, kOptRemoveMean))
        paragraph.add(interpretStr(ids::kPeriodogramIntro + 4) + interpretStr(ids::kCorrectedSumOfSquares));
}

// The sentence of a test's P-value band, from the first of the four bands' sentences.
int pValueSentence(double p, int bands = ids::kPValueBands)
{
    // A limit belongs to the band above it: 0.10 gives the first sentence, 0.07 the second, 0.03
    // the third and 0.004 the fourth. The caller has to rule out a missing P-value beforehand,
    // because one of the four sentences is returned in every case.
    if (p >= 0.10)
        return bands;
    if (p >= 0.05)
        return bands + 1;
    if (p >= 0.01)
        return bands + 2;
    return bands + 3;
}

// Repeats the tests of RandomnessText on the same series, median, run counts and lags, then words
// each result in turn: runs about the median, runs up and down, Box-Pierce. The closing sentence
// depends on whether at least one of the three rejected randomness.
std::string randomnessParagraph(const records::CProcDoc& record, const std::string& subject)
{
    Paragraph paragraph;
    const bool residual = residualWording(record);
    if (residual)
        paragraph.add(ids::kResidualRandomness).add(ids::kResidualWhiteNoise);
    else
        paragraph.add(ids::kRandomnessIntro, {subject}).add(ids::kRandomnessIntro + 1);
    paragraph.add(ids::kRandomnessIntro + 2);
    const RunCounts runs{word(record, kOptRunsAboveBelow), word(record, kOptRunsUpDown), word(record, kOptRunsCount)};
    const RandomnessTests tests =
        TestRandomness(AnalysedSeries(record), resultsOf(record).values[kResSeriesMedian],
                       runs, ResultVector(record, kBAcf, word(record, kOptAcfLagsUsed)),
                       word(record, kOptBoxPierceLags), BoxPierceParameters(record));
    // Set by a test with a P-value below 0.10 and never cleared again, so one rejection decides
    // the conclusion whatever the other tests say.
    bool rejected = false;
    // Only the first test's P-value is worded for the residuals; the others keep the series'.
    const auto runsTest = [&](const RunsTest& test, int bands) {
        // A test that could not be made leaves the conclusion alone: it counts neither for nor
        // against randomness.
        if (!test.valid) {
            paragraph.add(ids::kTooSmall);
            return;
        }
        paragraph.add(platform::formatMessage(interpretStr(ids::kRunsCompared), {test.observed}) +
                      interpretNumber(test.expected) + interpretStr(ids::kRunsCompared + 1));
        paragraph.add(pValueSentence(test.pValue, bands));
        // The same 0.10 as the first band of pValueSentence. Moving one without the other would
        // let the conclusion contradict the sentence just added.
        rejected = rejected || test.pValue < 0.10;
    };
    runsTest(tests.median, residual ? ids::kResidualPValueBands : ids::kPValueBands);
    paragraph.add(ids::kUpDownIntro);
    runsTest(tests.upDown, ids::kPValueBands);
    paragraph.add(ids::kBoxPierceIntro, {tests.boxPierceLags});
    // The Box-Pierce test has no validity flag as the runs tests do; a missing P-value marks it as
    // not made, and has to be caught before a band is chosen.
    if (records::isMissing(tests.boxPierceP)) {
        paragraph.add(ids::kTooSmall);
    } else {
        paragraph.add(pValueSentence(tests.boxPierceP));
        rejected = rejected || tests.boxPierceP < 0.10;
    }
    if (rejected && residual)
        return paragraph.add(interpretStr(ids::kResidualNotRandom) + interpretStr(ids::kResidualNotRandom + 1)).finish();
    if (rejected)
        return paragraph.add(ids::kNotRandom).finish();
    // The last P-value sentence keeps its two blanks; a test that could not run does not.
    return records::isMissing(tests.boxPierceP) ? paragraph.finish() : paragraph.blanks().finish();
}

// Serves both the table and the plot of the crosscorrelations; the intro identifier passed in
// tells which of them is being described.
std::string crossParagraph(const records::CProcDoc& record, int intro)
{
    Paragraph paragraph;
    const std::string& name = record.variableTable[kADataVariable].expression;
    // Trimmed first, so that an entry of nothing but blanks also counts as no second series.
    const std::string second = mf::TrimBlanks(record.variableTable[kACrossSeries].expression);
    if (second.empty())
        return paragraph.add(ids::kNoCrosscorrelations)
            .add(ids::kNoCrosscorrelations + 1)
            .add(ids::kNoCrosscorrelations + 2)
            .blanks()
            .finish();
    // The plot alone has a wording for residuals; the table keeps the one naming both variables.
    if (intro == ids::kCcfPlotIntro && residualWording(record))
        paragraph.add(ids::kResidualCcfPlot, {second});
    else
        paragraph.add(intro, {name, second});
    // The two sentences name the variables in opposite order, one for each direction of the lag.
    return paragraph
        .add(ids::kCcfIntro + 1, {name, second})
        .add(ids::kCcfIntro + 2, {second, name})
        .blanks()
        .finish();
}

} // namespace

std::string DescribeInterpretation(const records::CProcDoc& record, int item)
{
    const std::string& name = record.variableTable[kADataVariable].expression;
    const bool adjusted = word(record, kOptAdjusted) != 0;
    // Sentences on the analysed series use this subject, with the word for adjusted in front where
    // it applies. Those on the original data, such as the count of replaced values, use the bare
    // name.
    const std::string subject = adjusted ? interpretStr(ids::kAdjustedWord) + " " + name : name;
    const int estimated = word(record, kOptEstimatedCount);
    const bool residual = residualWording(record);
    Paragraph paragraph;
    // The first sentence of a pane: the series', or the residuals' without a name.
    const auto intro = [&](int seriesSentence, int residualSentence) -> Paragraph& {
        return residual ? paragraph.add(residualSentence) : paragraph.add(seriesSentence, {subject});
    };
    // Items 3 to 5 are the tables and 10 to 12 the plots of the same three statistics. The tables
    // close with a further sentence, the plots with blanks.
    switch (item) {
    case 1:
        paragraph.add(ids::kSummaryIntro, {subject}).add(ids::kPeriods, {word(record, kOptSeriesLength)});
        if (estimated > 0)
            paragraph.add(ids::kReplaced, {estimated, name});
        if (adjusted)
            paragraph.add(ids::kDescriptiveAdjustedIntro, {name}).raw("\r\n" + AdjustmentLines(record));
        paragraph.add(ids::kSelectOutput);
        if (adjusted)
            return paragraph.add(ids::kAdjustedOutput, {name}).finish();
        return paragraph.blanks().finish();
    case 2:
        paragraph.add(ids::kTableIntro, {word(record, kOptSeriesLength), name});
        if (estimated > 0)
            paragraph.add(ids::kTableIntro + 1, {estimated});
        if (adjusted)
            return paragraph.add(ids::kTableIntro + 2).finish();
        return paragraph.blanks().finish();
    case 3:
        intro(ids::kAcfIntro, ids::kResidualAcfIntro);
        acfSentences(paragraph, record, subject);
        return paragraph.add(residual ? ids::kResidualAcfIntro + 3 : ids::kAcfPlotHint).finish();
    case 4:
        intro(ids::kPacfIntro, ids::kResidualPacfIntro);
        pacfSentences(paragraph, record, subject);
        return paragraph.add(ids::kPacfPlotHint).finish();
    case 5:
        intro(ids::kPeriodogramIntro, ids::kResidualPeriodogram);
        periodogramSentences(paragraph, record);
        return paragraph.add(ids::kPeriodogramPlotHint).finish();
    case 6:
        return randomnessParagraph(record, subject);
    case 7:
        return crossParagraph(record, ids::kCcfIntro);
    case 8:
    case 9: {
        // This number hides the lambda of the same name inside the block. The sentence on
        // estimated values directly follows each intro in the resources, hence intro + 1 for
        // either plot.
        const int intro = item == 8 ? ids::kPlotIntro : ids::kVerticalIntro;
        paragraph.add(intro, {subject});
        if (estimated > 0)
            paragraph.add(intro + 1, {estimated});
        if (item == 9)
            return paragraph.add(ids::kVerticalIntro + 2).finish();
        return paragraph.blanks().finish();
    }
    case 10:
        intro(ids::kAcfPlotIntro, ids::kResidualAcfPlot);
        acfSentences(paragraph, record, subject);
        return paragraph.blanks().finish();
    case 11:
        intro(ids::kPacfPlotIntro, ids::kResidualPacfPlot);
        pacfSentences(paragraph, record, subject);
        return paragraph.blanks().finish();
    case 12:
        intro(ids::kPeriodogramPlotIntro, ids::kResidualPeriodogramPlot);
        periodogramSentences(paragraph, record);
        return paragraph.blanks().finish();
    case 13: {
        paragraph.add(ids::kIntegratedIntro).add(ids::kIntegratedIntro + 1).add(ids::kIntegratedIntro + 2, {name});
        // The bounds depend on the number of values present, not on the series length, and the
        // plot counts them the same way.
        int m = 0;
        for (double v : AnalysedSeries(record))
            m += records::isMissing(v) ? 0 : 1;
        // After a failed computation the stored count cannot be relied on, so 0 is used; no bound
        // is then crossed and the first sentence is chosen.
        const int count = word(record, kOptPeriodogramValid) ? word(record, kOptPeriodogramCount) : 0;
        const std::span<const double> f = ResultVector(record, kBFrequencies, count);
        const std::vector<double> integrated = IntegratedPeriodogram(ResultVector(record, kBPeriodogram, count));
        const int crossed = IntegratedBoundsCrossed(f, integrated, IntegratedPeriodogramBands(m));
        // The result 0, 1 or 2 is the offset of the sentence: within both bounds, beyond the
        // inner, beyond the outer.
        return paragraph.add(ids::kBoundsSentences + std::min(crossed, 2)).finish();
    }
    case 14:
        return crossParagraph(record, ids::kCcfPlotIntro);
    default:
        return {};
    }
}

} // namespace sevorn
