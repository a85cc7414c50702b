#include "modules/timeseries/smoothing_interpret.h"

#include <initializer_list>

#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "modules/timeseries/smoothers.h"
#include "modules/timeseries/time_series_analysis.h"
#include "platform/message_format.h"

namespace sevorn {
namespace {

namespace mf = modframework;

constexpr int kNumberWidth = 16;
constexpr int kAdjustedWord = 6501;
constexpr int kPeriods = 6503;
constexpr int kReplaced = 6504;
constexpr int kTradingDays = 6506;
constexpr int kInflation = 6507;
constexpr int kInflationEnd = 6508;
constexpr int kInflationMiddle = 6509;
constexpr int kTransformations[] = {6510, 6511, 6512, 6591, 6513, 6514}; // kinds 1 to 6
constexpr int kSeasonal[] = {6515, 6516};
constexpr int kTrends[] = {6517, 6518, 6519, 6520};
constexpr int kDifferences = 6521;
constexpr int kSeasonalDifferences = 6522;
constexpr int kSmootherTexts = 6601; // kinds 1 to 10
constexpr int kSummaryIntro = 6611;  // then 6612
constexpr int kAdjustedIntro = 6613;
constexpr int kOneSmoother = 6614;
constexpr int kTwoSmoothers = 6615;
constexpr int kAdvice = 6616; // then 6617
constexpr int kTableIntro = 6618; // then 6619
constexpr int kLengthAdvice = 6620;
constexpr int kConstantAdvice = 6621;
constexpr int kBothAdvice = 6622;
constexpr int kLongerSmoother = 6623;
constexpr int kSmallerSmoother = 6624;
constexpr int kPlotIntro = 6625; // then 6626, 6627, 6628
constexpr int kRoughIntro = 6629; // then 6630, 6631
constexpr int kPower = 5;
constexpr int kBoxCox = 6;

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
    const int kind = word(record, kOptSmootherType + which);
    if (kind < kSimpleMovingAverage || kind > kLastSmootherKind)
        return {};
    const int id = kSmootherTexts + kind - 1;
    if (kind == kSimpleMovingAverage || kind == kHenderson)
        return platform::formatMessage(str(id), {word(record, kOptSmootherLength + which)});
    if (kind == kEwma)
        return str(id) + number(record.optionValue(kValSmootherAlpha + which));
    return str(id);
}

} // namespace

Paragraph& Paragraph::add(const std::string& sentence)
{
    text_ += (text_.empty() ? "   " : "  ") + sentence;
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
    text_ += text;
    return *this;
}

std::string Paragraph::finish() const
{
    return text_ + "\r\n\r\n";
}

std::string AdjustmentLines(const records::CProcDoc& record)
{
    std::string lines;
    int count = 0;
    const auto line = [&](const std::string& sentence) {
        lines += "(" + std::to_string(++count) + ") " + sentence + "\r\n";
    };
    const std::string& tradingDays = record.variableTable[kATradingDays].expression;
    if (!tradingDays.empty())
        line(platform::formatMessage(str(kTradingDays), {tradingDays}));
    if (const double rate = record.optionValue(kValInflationRate); rate != 0.0)
        line(str(kInflation) + number(rate) +
             str(word(record, kOptInflationTiming) == 1 ? kInflationMiddle : kInflationEnd));
    const int math = word(record, kOptMathAdjust);
    if (math >= 1 && math <= kBoxCox) {
        std::string sentence = str(kTransformations[math - 1]);
        if (math == kPower)
            sentence += number(record.optionValue(kValMathPower));
        else if (math == kBoxCox)
            sentence += BoxCoxFormula(record.optionValue(kValBoxCoxPower), record.optionValue(kValBoxCoxAddend));
        line(sentence);
    }
    if (const int seasonal = word(record, kOptSeasonalAdjust); seasonal == 1 || seasonal == 2)
        line(str(kSeasonal[seasonal - 1]));
    if (const int trend = word(record, kOptTrendAdjust); trend >= 1 && trend <= 4)
        line(str(kTrends[trend - 1]));
    if (word(record, kOptDiffOrder) > 0)
        line(platform::formatMessage(str(kDifferences), {word(record, kOptDiffOrder)}));
    if (word(record, kOptSeasonalDiffOrder) > 0)
        line(platform::formatMessage(str(kSeasonalDifferences), {word(record, kOptSeasonalDiffOrder)}));
    return lines;
}

std::string BoxCoxFormula(double power, double addend)
{
    const std::string c = addend == 0.0 ? std::string() : (addend > 0.0 ? "+" : "") + number(addend);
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
    const std::string subject = adjusted ? str(kAdjustedWord) + " " + name : name;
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
        paragraph.add(kSummaryIntro, {name}).add(kSummaryIntro + 1).add(kPeriods, {word(record, kOptSeriesLength)});
        if (const int replaced = word(record, kOptEstimatedCount); replaced != 0)
            paragraph.add(kReplaced, {replaced, name});
        if (adjusted)
            paragraph.add(kAdjustedIntro, {name}).raw("\r\n" + AdjustmentLines(record));
        const std::string first = smootherText(record, 0);
        if (word(record, kOptSmootherType + 1) == kNoSmoother)
            paragraph.add(kOneSmoother, {first});
        else
            paragraph.add(kTwoSmoothers, {first, smootherText(record, 1)});
        return paragraph.add(kAdvice).add(kAdvice + 1).finish();
    }
    case 2: {
        paragraph.add(kTableIntro, {subject}).add(kTableIntro + 1);
        const bool average = kindIs({kSimpleMovingAverage, kHenderson});
        const bool ewma = kindIs({kEwma});
        if (average && ewma)
            paragraph.add(kBothAdvice).add(kLongerSmoother).add(kSmallerSmoother);
        else if (average)
            paragraph.add(kLengthAdvice).add(kLongerSmoother);
        else if (ewma)
            paragraph.add(kConstantAdvice).add(kSmallerSmoother);
        // The paragraph keeps the blanks after its last sentence.
        return paragraph.raw("  ").finish();
    }
    case 8:
        return paragraph.add(kPlotIntro, {subject})
            .add(kPlotIntro + 1)
            .add(kPlotIntro + 2)
            .add(kPlotIntro + 3)
            .add(kAdvice)
            .add(kAdvice + 1)
            .finish();
    case 9:
        return paragraph.add(kRoughIntro, {subject}).add(kRoughIntro + 1).add(kRoughIntro + 2).finish();
    default:
        return {};
    }
}

} // namespace sevorn
