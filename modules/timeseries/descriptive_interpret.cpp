#include "modules/timeseries/descriptive_interpret.h"

#include <algorithm>
#include <span>
#include <vector>

#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "modules/timeseries/correlations.h"
#include "modules/timeseries/forecasting.h"
#include "modules/timeseries/descriptive_plots.h"
#include "modules/timeseries/smoothing_interpret.h"
#include "modules/timeseries/time_series_analysis.h"
#include "records/missing_value.h"

namespace sevorn {
namespace {

namespace mf = modframework;

constexpr int kNumberWidth = 16;
constexpr int kAdjustedWord = 6501;
constexpr int kSummaryIntro = 6502;
constexpr int kPeriods = 6503;
constexpr int kReplaced = 6504;
constexpr int kAdjustedIntro = 6505;
constexpr int kSelectOutput = 6523;
constexpr int kAdjustedOutput = 6524;
constexpr int kTableIntro = 6525; // then 6526, 6527
constexpr int kAcfIntro = 6528;   // then 6529
constexpr int kAlsoShown = 6530;  // then 6531
constexpr int kIfLimits = 6532;   // then 6533
constexpr int kAcfNone = 6534;    // then 6535, 6536, 6537
constexpr int kAcfPlotHint = 6538;
constexpr int kPacfIntro = 6539; // then 6540, 6541
constexpr int kPacfAlsoShown = 6542; // then 6543
constexpr int kPacfIfLimits = 6544;  // then 6545
constexpr int kPacfNone = 6546;      // then 6547, 6548
constexpr int kPacfPlotHint = 6549;
constexpr int kPeriodogramIntro = 6550; // then 6551, 6552, 6553, 6554
constexpr int kTotalSumOfSquares = 6555;
constexpr int kCorrectedSumOfSquares = 6556;
constexpr int kPeriodogramPlotHint = 6557;
constexpr int kRandomnessIntro = 6558; // then 6559, 6560
constexpr int kRunsCompared = 6561;    // then 6562
constexpr int kPValueBands = 6563;     // 6563 to 6566
constexpr int kUpDownIntro = 6567;
constexpr int kBoxPierceIntro = 6568;
constexpr int kNotRandom = 6569;
constexpr int kNoCrosscorrelations = 6570; // then 6571, 6572
constexpr int kCcfIntro = 6573;            // then 6574, 6575
constexpr int kPlotIntro = 6576;           // then 6577
constexpr int kVerticalIntro = 6578;       // then 6579, 6580
constexpr int kAcfPlotIntro = 6581;
constexpr int kPacfPlotIntro = 6582;
constexpr int kPeriodogramPlotIntro = 6583;
constexpr int kIntegratedIntro = 6584; // then 6585, 6586
constexpr int kBoundsSentences = 6587; // 6587 to 6589
constexpr int kCcfPlotIntro = 6590;
constexpr int kTooSmall = 6592;

// The residual wording of Forecasting's residual panes.
constexpr int kResidualAcfIntro = 5931;     // then 5932, 5933 (the ending), 5934 (the plot hint)
constexpr int kResidualPacfIntro = 5935;    // then 5936
constexpr int kResidualPeriodogram = 5937;
constexpr int kResidualRandomness = 5938;
constexpr int kResidualAcfPlot = 5939;
constexpr int kResidualPacfPlot = 5940;
constexpr int kResidualPeriodogramPlot = 5941;
constexpr int kResidualCcfPlot = 5942;
constexpr int kResidualWhiteNoise = 5960;
constexpr int kResidualPValueBands = 5961; // 5961 to 5964
constexpr int kResidualNotRandom = 5965;   // followed directly by 5966

std::string str(int id)
{
    return mf::LoadResString(id);
}

std::string number(double value)
{
    return mf::FormatNumber(value, kNumberWidth);
}

// The coefficients a correlation pane shows and how many of them lie beyond their limits.
struct Shown {
    int lags = 0;
    int outside = 0;
};

Shown correlationsShown(const records::CProcDoc& record, bool partial)
{
    Shown shown;
    const int used = word(record, partial ? kOptPacfLagsUsed : kOptAcfLagsUsed);
    shown.lags = std::max(std::min(used, word(record, partial ? kOptPacfLags : kOptAcfLags)), 0);
    const double confidence = record.optionValue(partial ? kValPacfConfidence : kValAcfConfidence);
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
    const bool residual = residualWording(record);
    const std::string level = number(record.optionValue(kValAcfConfidence));
    if (residual)
        paragraph.add(kResidualAcfIntro + 1);
    else
        paragraph.add(kAcfIntro + 1, {subject});
    paragraph
        .add(str(kAlsoShown) + level + str(kAlsoShown + 1))
        .add(str(kIfLimits) + level + str(kIfLimits + 1));
    const Shown shown = correlationsShown(record, false);
    const std::string ending = str(residual ? kResidualAcfIntro + 2 : kAcfNone + 3);
    if (shown.outside == 0)
        paragraph.add(kAcfNone, {shown.lags});
    else if (shown.outside == 1)
        paragraph.add(platform::formatMessage(str(kAcfNone + 1), {shown.lags}) + level + ending);
    else
        paragraph.add(platform::formatMessage(str(kAcfNone + 2), {shown.outside, shown.lags}) + level + ending);
}

void pacfSentences(Paragraph& paragraph, const records::CProcDoc& record, const std::string& subject)
{
    const std::string level = number(record.optionValue(kValPacfConfidence));
    if (residualWording(record))
        paragraph.add(kResidualPacfIntro + 1);
    else
        paragraph.add(kPacfIntro + 1, {subject});
    paragraph.add(kPacfIntro + 2)
        .add(str(kPacfAlsoShown) + level + str(kPacfAlsoShown + 1))
        .add(str(kPacfIfLimits) + level + str(kPacfIfLimits + 1));
    const Shown shown = correlationsShown(record, true);
    const std::string ending = level + str(kPacfIfLimits + 1);
    if (shown.outside == 0)
        paragraph.add(platform::formatMessage(str(kPacfNone), {shown.lags}) + ending);
    else if (shown.outside == 1)
        paragraph.add(platform::formatMessage(str(kPacfNone + 1), {shown.lags}) + ending);
    else
        paragraph.add(platform::formatMessage(str(kPacfNone + 2), {shown.outside, shown.lags}) + ending);
}

// The periodogram's sentences after its first: the analysis of variance by frequency only when
// it holds, with the mean removed (kept, the ordinates sum to more than the sum of squares).
void periodogramSentences(Paragraph& paragraph, const records::CProcDoc& record)
{
    paragraph.add(kPeriodogramIntro + 1).add(kPeriodogramIntro + 2, {word(record, kOptPeriodogramCount)});
    paragraph.add(kPeriodogramIntro + 3);
    if (word(record, kOptRemoveMean))
        paragraph.add(str(kPeriodogramIntro + 4) + str(kCorrectedSumOfSquares));
}

// The sentence of a test's P-value band, from the first of the four bands' sentences.
int pValueSentence(double p, int bands = kPValueBands)
{
    if (p >= 0.10)
        return bands;
    if (p >= 0.05)
        return bands + 1;
    if (p >= 0.01)
        return bands + 2;
    return bands + 3;
}

std::string randomnessParagraph(records::CProcDoc& record, const std::string& subject)
{
    Paragraph paragraph;
    const bool residual = residualWording(record);
    if (residual)
        paragraph.add(kResidualRandomness).add(kResidualWhiteNoise);
    else
        paragraph.add(kRandomnessIntro, {subject}).add(kRandomnessIntro + 1);
    paragraph.add(kRandomnessIntro + 2);
    const RunCounts runs{word(record, kOptRunsAboveBelow), word(record, kOptRunsUpDown), word(record, kOptRunsCount)};
    const RandomnessTests tests =
        TestRandomness(AnalysedSeries(record), resultsOf(record).values[kResSeriesMedian],
                       runs, ResultVector(record, kBAcf, word(record, kOptAcfLagsUsed)),
                       word(record, kOptBoxPierceLags), BoxPierceParameters(record));
    bool rejected = false;
    // Only the first test's P-value is worded for the residuals; the others keep the series'.
    const auto runsTest = [&](const RunsTest& test, int bands) {
        if (!test.valid) {
            paragraph.add(kTooSmall);
            return;
        }
        paragraph.add(platform::formatMessage(str(kRunsCompared), {test.observed}) + number(test.expected) +
                      str(kRunsCompared + 1));
        paragraph.add(pValueSentence(test.pValue, bands));
        rejected = rejected || test.pValue < 0.10;
    };
    runsTest(tests.median, residual ? kResidualPValueBands : kPValueBands);
    paragraph.add(kUpDownIntro);
    runsTest(tests.upDown, kPValueBands);
    paragraph.add(kBoxPierceIntro, {tests.boxPierceLags});
    if (records::isMissing(tests.boxPierceP)) {
        paragraph.add(kTooSmall);
    } else {
        paragraph.add(pValueSentence(tests.boxPierceP));
        rejected = rejected || tests.boxPierceP < 0.10;
    }
    if (rejected && residual)
        paragraph.add(str(kResidualNotRandom) + str(kResidualNotRandom + 1));
    else if (rejected)
        paragraph.add(kNotRandom);
    return paragraph.finish();
}

std::string crossParagraph(const records::CProcDoc& record, int intro)
{
    Paragraph paragraph;
    const std::string& name = record.variableTable[kADataVariable].expression;
    const std::string second = mf::TrimBlanks(record.variableTable[kACrossSeries].expression);
    if (second.empty())
        return paragraph.add(kNoCrosscorrelations).add(kNoCrosscorrelations + 1).add(kNoCrosscorrelations + 2).finish();
    if (intro == kCcfPlotIntro && residualWording(record))
        paragraph.add(kResidualCcfPlot, {second});
    else
        paragraph.add(intro, {name, second});
    return paragraph
        .add(kCcfIntro + 1, {name, second})
        .add(kCcfIntro + 2, {second, name})
        .finish();
}

} // namespace

std::string DescribeInterpretation(records::CProcDoc& record, int item)
{
    const std::string& name = record.variableTable[kADataVariable].expression;
    const bool adjusted = word(record, kOptAdjusted) != 0;
    const std::string subject = adjusted ? str(kAdjustedWord) + " " + name : name;
    const int estimated = word(record, kOptEstimatedCount);
    const bool residual = residualWording(record);
    Paragraph paragraph;
    // The first sentence of a pane: the series', or the residuals' without a name.
    const auto intro = [&](int seriesSentence, int residualSentence) -> Paragraph& {
        return residual ? paragraph.add(residualSentence) : paragraph.add(seriesSentence, {subject});
    };
    switch (item) {
    case 1:
        paragraph.add(kSummaryIntro, {subject}).add(kPeriods, {word(record, kOptSeriesLength)});
        if (estimated > 0)
            paragraph.add(kReplaced, {estimated, name});
        if (adjusted)
            paragraph.add(kAdjustedIntro, {name}).raw("\r\n" + AdjustmentLines(record));
        paragraph.add(kSelectOutput);
        if (adjusted)
            paragraph.add(kAdjustedOutput, {name});
        return paragraph.finish();
    case 2:
        paragraph.add(kTableIntro, {word(record, kOptSeriesLength), name});
        if (estimated > 0)
            paragraph.add(kTableIntro + 1, {estimated});
        if (adjusted)
            paragraph.add(kTableIntro + 2);
        return paragraph.finish();
    case 3:
        intro(kAcfIntro, kResidualAcfIntro);
        acfSentences(paragraph, record, subject);
        return paragraph.add(residual ? kResidualAcfIntro + 3 : kAcfPlotHint).finish();
    case 4:
        intro(kPacfIntro, kResidualPacfIntro);
        pacfSentences(paragraph, record, subject);
        return paragraph.add(kPacfPlotHint).finish();
    case 5:
        intro(kPeriodogramIntro, kResidualPeriodogram);
        periodogramSentences(paragraph, record);
        return paragraph.add(kPeriodogramPlotHint).finish();
    case 6:
        return randomnessParagraph(record, subject);
    case 7:
        return crossParagraph(record, kCcfIntro);
    case 8:
    case 9: {
        const int intro = item == 8 ? kPlotIntro : kVerticalIntro;
        paragraph.add(intro, {subject});
        if (estimated > 0)
            paragraph.add(intro + 1, {estimated});
        if (item == 9)
            paragraph.add(kVerticalIntro + 2);
        return paragraph.finish();
    }
    case 10:
        intro(kAcfPlotIntro, kResidualAcfPlot);
        acfSentences(paragraph, record, subject);
        return paragraph.finish();
    case 11:
        intro(kPacfPlotIntro, kResidualPacfPlot);
        pacfSentences(paragraph, record, subject);
        return paragraph.finish();
    case 12:
        intro(kPeriodogramPlotIntro, kResidualPeriodogramPlot);
        periodogramSentences(paragraph, record);
        return paragraph.finish();
    case 13: {
        paragraph.add(kIntegratedIntro).add(kIntegratedIntro + 1).add(kIntegratedIntro + 2, {name});
        int m = 0;
        for (double v : AnalysedSeries(record))
            m += records::isMissing(v) ? 0 : 1;
        const int count = word(record, kOptPeriodogramValid) ? word(record, kOptPeriodogramCount) : 0;
        const std::span<const double> f = ResultVector(record, kBFrequencies, count);
        const std::vector<double> integrated = IntegratedPeriodogram(ResultVector(record, kBPeriodogram, count));
        const int crossed = IntegratedBoundsCrossed(f, integrated, IntegratedPeriodogramBands(m));
        return paragraph.add(kBoundsSentences + std::min(crossed, 2)).finish();
    }
    case 14:
        return crossParagraph(record, kCcfPlotIntro);
    default:
        return {};
    }
}

} // namespace sevorn
