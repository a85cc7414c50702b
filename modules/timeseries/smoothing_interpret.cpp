/*
 * Builds the explanatory text of the Smoothing procedure from the options stored in its record.
 * SmoothingInterpretation chooses resource sentences by item number and joins them through
 * Paragraph, whose calls chain and end with finish. AdjustmentLines and smootherText supply the
 * parts that depend on the chosen adjustments and smoothers. The record is only read, and an item
 * without a text gives an empty string.
 */
#include "modules/timeseries/smoothing_interpret.h"

#include <initializer_list>

#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "modules/timeseries/smoothers.h"
#include "modules/timeseries/time_series_analysis.h"
#include "platform/message_format.h"
#include "resources/RASKEN/rasken_ids.h"

namespace sevorn {
namespace {

namespace ids = resource_ids::rasken;

namespace mf = modframework;

constexpr int kNumberWidth = 16;
// Indexed by kind - 1, as are the two tables below; the callers check the range first.
constexpr int kTransformations[] = {6510, 6511, 6512, 6591, 6513, 6514}; // kinds 1 to 6
constexpr int kSeasonal[] = {6515, 6516};
constexpr int kTrends[] = {6517, 6518, 6519, 6520};
constexpr int kSmoothingPower = 5;
constexpr int kSmoothingBoxCox = 6;

std::string str(int id)
{
    return mf::LoadResString(id);
}

std::string number(double value)
{
    return mf::FormatNumber(value, kNumberWidth);
}

std::string smootherText(const records::CProcDoc& record, int which)
{
    // The value of which is 0 or 1: the options of the second smoother lie directly after those of
    // the first.
    const int kind = word(record, kOptSmootherType + which);
    // No smoother and unknown kinds give an empty text, which also keeps the id computed below
    // within the smoother texts.
    if (kind < kSimpleMovingAverage || kind > kLastSmootherKind)
        return {};
    // The texts have consecutive ids in the order of the kinds, so kind 5 reads kSmootherTexts +
    // 4.
    const int id = ids::kSmootherTexts + kind - 1;
    if (kind == kSimpleMovingAverage || kind == kHenderson)
        return platform::formatMessage(str(id), {word(record, kOptSmootherLength + which)});
    if (kind == kEwma)
        return str(id) + number(record.optionValue(kValSmootherAlpha + which));
    return str(id);
}

} // namespace

Paragraph& Paragraph::add(const std::string& sentence)
{
    // The first sentence is indented by three blanks and later ones follow after two, so A. and B.
    // become "   A.  B.". After a line break nothing is put in. The empty case must come first,
    // because back() needs a character.
    if (text_.empty())
        text_ = "   ";
    else if (text_.back() != '\n')
        text_ += "  ";
    text_ += sentence;
    return *this;
}

Paragraph& Paragraph::add(int id)
{
    return add(str(id));
}

Paragraph& Paragraph::add(int id, std::initializer_list<platform::MessageArg> args)
{
    return add(platform::formatMessage(str(id), args));
}

Paragraph& Paragraph::raw(const std::string& text)
{
    // Adds no separator, unlike add, so the caller supplies any line breaks.
    text_ += text;
    return *this;
}

Paragraph& Paragraph::blanks()
{
    return raw("  ");
}

std::string Paragraph::finish() const
{
    // The text itself is left unchanged, so the closing blank line is only in the returned copy.
    return text_ + "\r\n\r\n";
}

std::string AdjustmentLines(const records::CProcDoc& record)
{
    std::string lines;
    int count = 0;
    const auto line = [&](const std::string& sentence) {
        // The number goes up only when a line is written, so adjustments that are not in use leave
        // no hole: a transformation and a trend alone are (1) and (2).
        lines += "(" + std::to_string(++count) + ") " + sentence + "\r\n";
    };
    const std::string& tradingDays = record.variableTable[kATradingDays].expression;
    if (!tradingDays.empty())
        line(platform::formatMessage(str(ids::kTradingDays), {tradingDays}));
    if (const double rate = record.optionValue(kValInflationRate); rate != 0.0)
        line(str(ids::kInflation) + number(rate) +
             str(word(record, kOptInflationTiming) == 1 ? ids::kInflationMiddle : ids::kInflationEnd));
    const int math = word(record, kOptMathAdjust);
    // The range check protects the table index; 0 and unknown kinds write no line.
    if (math >= 1 && math <= kSmoothingBoxCox) {
        std::string sentence = str(kTransformations[math - 1]);
        if (math == kSmoothingPower)
            sentence += number(record.optionValue(kValMathPower));
        else if (math == kSmoothingBoxCox)
            sentence += BoxCoxFormula(record.optionValue(kValBoxCoxPower), record.optionValue(kValBoxCoxAddend));
        line(sentence);
    }
    if (const int seasonal = word(record, kOptSeasonalAdjust); seasonal == 1 || seasonal == 2)
        line(str(kSeasonal[seasonal - 1]));
    if (const int trend = word(record, kOptTrendAdjust); trend >= 1 && trend <= 4)
        line(str(kTrends[trend - 1]));
    if (word(record, kOptDiffOrder) > 0)
        line(platform::formatMessage(str(ids::kDifferences), {word(record, kOptDiffOrder)}));
    if (word(record, kOptSeasonalDiffOrder) > 0)
        line(platform::formatMessage(str(ids::kSeasonalDifferences), {word(record, kOptSeasonalDiffOrder)}));
    return lines;
}

std::string BoxCoxFormula(double power, double addend)
{
    // Only a positive addend needs a plus sign put in, as a negative one brings its own minus:
    // (Y+2) or (Y-2). With 0 the term disappears.
    const std::string c = addend == 0.0 ? std::string() : (addend > 0.0 ? "+" : "") + number(addend);
    // At power 0 the general form would divide by 0; the logarithm is its limit there.
    if (power == 0.0)
        return "ln(Y" + c + ")*gm(Y" + c + ")";
    const std::string lambda = number(power);
    if (addend == 0.0)
        return "(Y^" + lambda + "-1)/(" + lambda + "*gm(Y)^(" + lambda + "-1))";
    return "((Y" + c + ")^" + lambda + "-1)/(" + lambda + "*gm(Y" + c + ")^(" + lambda + "-1))";
}

std::string SmoothingInterpretation(const records::CProcDoc& record, int item)
{
    const std::string& name = record.variableTable[kADataVariable].expression;
    const bool adjusted = word(record, kOptAdjusted) != 0;
    const std::string subject = adjusted ? str(ids::kAdjustedWord) + " " + name : name;
    // True when either of the two smoothers is of one of the kinds.
    const auto kindIs = [&](std::initializer_list<int> kinds) {
        for (int which = 0; which < 2; ++which)
            for (int kind : kinds)
                if (word(record, kOptSmootherType + which) == kind)
                    return true;
        return false;
    };
    Paragraph paragraph;
    switch (item) {
    case 1: {
        paragraph.add(ids::kSmoothingSummaryIntro, {name}).add(ids::kSmoothingSummaryIntro + 1).add(ids::kPeriods, {word(record, kOptSeriesLength)});
        if (const int replaced = word(record, kOptEstimatedCount); replaced != 0)
            paragraph.add(ids::kReplaced, {replaced, name});
        // The list ends with a line break, so the next sentence starts its line without blanks.
        if (adjusted)
            paragraph.add(ids::kSmoothingAdjustedIntro, {name}).raw("\r\n" + AdjustmentLines(record));
        const std::string first = smootherText(record, 0);
        // Only the second kind is tested, so with no smoother at all the sentence is built around
        // an empty text.
        if (word(record, kOptSmootherType + 1) == kNoSmoother)
            paragraph.add(ids::kOneSmoother, {first});
        else
            paragraph.add(ids::kTwoSmoothers, {first, smootherText(record, 1)});
        return paragraph.add(ids::kAdvice).add(ids::kAdvice + 1).finish();
    }
    case 2: {
        paragraph.add(ids::kSmoothingTableIntro, {subject}).add(ids::kSmoothingTableIntro + 1);
        const bool average = kindIs({kSimpleMovingAverage, kHenderson});
        const bool ewma = kindIs({kEwma});
        // The combined case must be tested first, or a moving average followed by an EWMA would
        // get the advice on length alone. Spencer's and the resistant smoothers match neither test
        // and add no advice, as they take no length or constant here.
        if (average && ewma)
            paragraph.add(ids::kBothAdvice).add(ids::kLongerSmoother).add(ids::kSmallerSmoother);
        else if (average)
            paragraph.add(ids::kLengthAdvice).add(ids::kLongerSmoother);
        else if (ewma)
            paragraph.add(ids::kConstantAdvice).add(ids::kSmallerSmoother);
        // The paragraph keeps the blanks after its last sentence.
        return paragraph.blanks().finish();
    }
    case 8:
        return paragraph.add(ids::kSmoothingPlotIntro, {subject})
            .add(ids::kSmoothingPlotIntro + 1)
            .add(ids::kSmoothingPlotIntro + 2)
            .add(ids::kSmoothingPlotIntro + 3)
            .add(ids::kAdvice)
            .add(ids::kAdvice + 1)
            .finish();
    case 9:
        return paragraph.add(ids::kRoughIntro, {subject}).add(ids::kRoughIntro + 1).add(ids::kRoughIntro + 2).finish();
    default:
        return {};
    }
}

} // namespace sevorn
