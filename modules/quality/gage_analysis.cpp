// The gage studies in their record: the inputs read from the loaded columns, the results kept
// for the panes and the Commentator, and the Analysis Summary, Gage Report and ANOVA Table
// panes of the average-and-range and ANOVA methods and the range method's summary.

#include "modules/quality/gage_analysis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/pane_tables.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "records/gage_layout.h"
#include "records/missing_value.h"
#include "resources/SOVRIN/sovrin_ids.h"

namespace quental {
namespace {

namespace ids = resource_ids::sovrin;

namespace gg = records::gage;
namespace mf = modframework;
using records::isMissing;

constexpr char kEnd[] = "\r\n";

std::string text(int id)
{
    return mf::LoadResString(id);
}

std::string N16(double value)
{
    return mf::FormatNumber(value, 16);
}

std::string L20(double value)
{
    return mf::FormatNumberLeft(value, 20);
}

std::string F62(double value)
{
    return mf::FormatFixed(value, 6, 2);
}

std::string dashes(std::size_t count)
{
    return std::string(count, '-');
}

std::string blanks(std::size_t count)
{
    return std::string(count, ' ');
}

std::string expressionOf(const records::CProcDoc& record, int entry)
{
    return mf::TrimBlanks(record.variableTable[static_cast<std::size_t>(entry)].expression);
}

FactorLevels levelsOf(const records::VariableEntry& entry)
{
    if (const std::string* characters = entry.characters()) {
        const int width = std::max(entry.width, 1);
        return CodeFactorLevels(*characters, width, characters->size() / static_cast<std::size_t>(width));
    }
    if (const std::vector<double>* numbers = entry.numbers())
        return CodeFactorLevels(*numbers);
    return {};
}

std::span<const double> numbersOf(const records::VariableEntry& entry)
{
    if (const std::vector<double>* numbers = entry.numbers())
        return *numbers;
    return {};
}

bool given(double value)
{
    return !isMissing(value);
}

double studyFactorOf(const records::CProcDoc& record)
{
    return record.optionValue(gg::kValueStudyFactor);
}

bool interactionShown(const records::CProcDoc& record)
{
    return GageMethodOf(record) == gg::kAnova && record.optionBlock1[gg::kWordIncludeInteraction] != 0;
}

// "%d operators  %d parts  %d trials".
std::string sizesLine(const GageStudy& s)
{
    char line[96];
    std::snprintf(line, sizeof line, "%d operators  %d parts  %d trials", s.operators, s.parts, s.trials);
    return line;
}

// The rows of the report's blocks in their order, with the interaction where it is shown.
struct SourceRow {
    GageSource source;
    const char* label;
};
constexpr SourceRow kSourceRows[] = {
    {kRepeatability, "Repeatability     "}, {kReproducibility, "Reproducibility   "},
    {kInteraction, "Interaction       "},   {kRR, "R & R             "},
    {kPartToPart, "Part-to-Part      "},
};

double spreadOf(const GageStudy& s, GageSource source)
{
    switch (source) {
    case kRepeatability:
        return s.evSpread;
    case kReproducibility:
        return s.avSpread;
    case kInteraction:
        return s.ivSpread;
    case kRR:
        return s.rrSpread;
    case kPartToPart:
        return s.pvSpread;
    case kSourceCount:
        break;
    }
    return 0.0;
}

} // namespace

int GageMethodOf(const records::CProcDoc& record)
{
    if (record.procCode == gg::kAnovaCode)
        return gg::kAnova;
    if (record.procCode == gg::kRangeCode)
        return gg::kRangeMethod;
    return gg::kAverageRange;
}

GageStudy GageStudyOf(const records::CProcDoc& record)
{
    GageStudyInput input;
    input.operators = levelsOf(record.variableTable[gg::kEntryOperator]);
    input.parts = levelsOf(record.variableTable[gg::kEntryPart]);
    input.trials = levelsOf(record.variableTable[gg::kEntryTrial]);
    input.measurements = numbersOf(record.variableTable[gg::kEntryMeasurement]);
    input.method = GageMethodOf(record);
    input.includeInteraction = record.optionBlock1[gg::kWordIncludeInteraction] != 0;
    input.studyFactor = studyFactorOf(record);
    return ComputeGageStudy(input);
}

void ComputeGageRecord(records::CProcDoc& record)
{
    const GageStudy s = GageStudyOf(record);
    record.errorMessageId = s.error;
    record.optionBlock1[gg::kWordOperatorCount] = s.operators;
    record.optionBlock1[gg::kWordPartCount] = s.parts;
    record.optionBlock1[gg::kWordTrialCount] = s.trials;
    if (s.error != 0)
        return;
    gg::Results& r = record.results<gg::Results>();
    r = gg::Results{s.averageRange, s.operatorMeansRange, s.partMeansRange, s.partRangesMean, s.ssOperators,
                    s.ssParts,      s.ssInteraction,      s.ssTotal,        s.grandMean,      s.evSpread,
                    s.avSpread,     s.ivSpread,           s.rrSpread,       s.pvSpread,       s.tvSpread,
                    s.repeatabilityDF, s.operatorDF,      s.partDF,         s.cellRangesMean};
}

RangeMethodStudy RangeStudyOf(const records::CProcDoc& record)
{
    return ComputeRangeMethod(numbersOf(record.variableTable[gg::kEntryOperatorA]),
                              numbersOf(record.variableTable[gg::kEntryOperatorB]));
}

void ComputeRangeRecord(records::CProcDoc& record)
{
    const RangeMethodStudy s = RangeStudyOf(record);
    record.errorMessageId = s.error;
    record.optionBlock1[gg::kWordPairCount] = s.pairs;
    record.optionBlock1[gg::kWordLastPairRow] = s.lastPairRow;
    if (s.error == 0)
        record.results<gg::RangeResults>() = gg::RangeResults{s.averageRange, s.sigma};
}

std::string GageErrorText(int id)
{
    switch (id) {
    case 1:
        return text(1005);
    case gg::kErrOutOfMemory:
        return text(1004);
    case gg::kErrNoData:
        return text(1007);
    default:
        return text(id);
    }
}

std::string GageSummaryText(records::CProcDoc& record)
{
    const int method = GageMethodOf(record);
    const int code = method == gg::kAnova ? gg::kAnovaCode : gg::kAverageRangeCode;
    std::string out = text(code + gg::kArSummaryItem) + kEnd + kEnd;
    out += "Operator variable: " + expressionOf(record, gg::kEntryOperator) + kEnd;
    out += "Part variable: " + expressionOf(record, gg::kEntryPart) + kEnd;
    out += "Trial variable: " + expressionOf(record, gg::kEntryTrial) + kEnd;
    out += "Measurement variable: " + expressionOf(record, gg::kEntryMeasurement) + kEnd + kEnd;
    if (record.errorMessageId != 0)
        return out + GageErrorText(record.errorMessageId) + kEnd;

    const GageStudy s = GageStudyOf(record);
    out += sizesLine(s) + kEnd + kEnd;
    if (method == gg::kAverageRange)
        out += "Average range = " + N16(s.averageRange) + blanks(5) + "Range of x-bars = " + N16(s.operatorMeansRange) +
               kEnd + kEnd;
    const double k = studyFactorOf(record);
    const double sEV = s.evSpread / k, sAV = s.avSpread / k, sRR = s.rrSpread / k;
    const double sIV = interactionShown(record) ? s.ivSpread / k : 0.0;
    const double total = sEV * sEV + sAV * sAV + sIV * sIV;
    out += text(4330) + kEnd + text(4331) + kEnd + text(4332) + kEnd;
    const auto row = [&](const char* label, double sigma) {
        out += label + L20(sigma) + L20(sigma * sigma) + F62(100.0 * sigma * sigma / total) + kEnd;
    };
    row("Repeatability     ", sEV);
    row("Reproducibility   ", sAV);
    if (interactionShown(record))
        row("Interaction       ", sIV);
    out += text(4332) + kEnd;
    out += "R & R             " + L20(sRR) + L20(sRR * sRR) + F62(100.0) + kEnd + kEnd;
    return out;
}

std::string GageReportText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return text(ids::kNoOutputDataError) + kEnd;
    const int method = GageMethodOf(record);
    const bool interaction = interactionShown(record);
    const GageStudy s = GageStudyOf(record);
    const double k = studyFactorOf(record);
    const double coverage = (2.0 * mf::NormalCdf(k / 2.0) - 1.0) * 100.0;
    record.paneResultDoubles[gg::kCoveragePercent] = coverage;

    const int title = method == gg::kAnova ? gg::kAnovaCode + gg::kAnovaReportItem
                                           : gg::kAverageRangeCode + gg::kArReportItem;
    std::string out = text(title) + kEnd + kEnd + sizesLine(s) + kEnd + kEnd;
    const auto shown = [&](GageSource source) { return source != kInteraction || interaction; };

    out += std::string("Measurement Unit Analysis and Study Variation") + kEnd + text(4338) + kEnd;
    out += blanks(18) + L20(k) + "Percent Study       Percent" + kEnd + text(8168) + kEnd;
    for (const SourceRow& row : kSourceRows) {
        if (!shown(row.source))
            continue;
        const double spread = spreadOf(s, row.source);
        const double r = spread / s.tvSpread;
        out += row.label + L20(spread) + F62(100.0 * r) + blanks(14) + F62(100.0 * r * r) + kEnd;
    }
    out += std::string(kEnd) + kEnd;

    const double level = record.optionValue(gg::kValueConfidence);
    if (level > 0.0) {
        const GageLimits limits = GageConfidenceLimits(s, method, interaction, k, level);
        out += N16(level) + " Confidence Intervals" + kEnd + text(4338) + kEnd;
        out += blanks(18) + "Lower               " + L20(k) + "Upper" + kEnd;
        out += blanks(18) + "Limit               Std. dev.           Limit" + kEnd;
        for (const SourceRow& row : kSourceRows) {
            if (!shown(row.source))
                continue;
            const auto at = static_cast<std::size_t>(row.source);
            out += row.label + L20(limits.lower[at]) + L20(spreadOf(s, row.source)) + L20(limits.upper[at]) + kEnd;
        }
        out += std::string(kEnd) + kEnd;
    }

    const double tolerance = record.optionValue(gg::kValueTolerance);
    const double sigma = record.optionValue(gg::kValueProcessSigma);
    if (given(tolerance) || given(sigma)) {
        if (given(tolerance) && given(sigma))
            out += std::string("Tolerance and Process Sigma Analysis") + kEnd + text(4345) + kEnd + blanks(18) +
                   "Percent of          Percent of" + kEnd + blanks(18) + "Tolerance           Process Sigma" + kEnd;
        else if (given(tolerance))
            out += std::string("Tolerance Analysis") + kEnd + text(4349) + kEnd + blanks(18) + "Percent of" + kEnd +
                   blanks(18) + "Tolerance" + kEnd;
        else
            out += std::string("Process Sigma Analysis") + kEnd + text(4353) + kEnd + blanks(18) + "Percent of" +
                   kEnd + blanks(18) + "Process Sigma" + kEnd;
        for (const SourceRow& row : kSourceRows) {
            if (!shown(row.source))
                continue;
            const double spread = spreadOf(s, row.source);
            out += row.label;
            if (given(tolerance))
                out += L20(100.0 * spread / tolerance);
            if (given(sigma))
                out += L20(100.0 * spread / sigma);
            out += kEnd;
        }
        out += kEnd;
        if (given(tolerance))
            out += "Tolerance = " + N16(tolerance) + kEnd;
        if (given(sigma))
            out += "Process sigma = " + N16(sigma) + kEnd;
    }
    return out;
}

std::string GageAnovaText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return text(ids::kNoOutputDataError) + kEnd;
    const bool interaction = record.optionBlock1[gg::kWordIncludeInteraction] != 0;
    const GageStudy s = GageStudyOf(record);
    const orvan::tables::AnovaTable table({.source = 20, .sumOfSquares = 16, .df = 7, .meanSquare = 15,
                                           .fRatio = 11, .pValue = 11},
                                          &mf::moduleContext().numericProfile());
    std::string out = std::string("ANOVA Table") + kEnd + kEnd;
    out += interaction ? text(4367) + kEnd + dashes(80) + kEnd : text(4368) + kEnd + text(4369) + kEnd;
    const int dfO = s.operators - 1, dfP = s.parts - 1, dfOP = dfO * dfP;
    out += table.untested("Operators", s.ssOperators, dfO, s.ssOperators / dfO) + kEnd;
    out += table.untested("Parts", s.ssParts, dfP, s.ssParts / dfP) + kEnd;
    // The residual from its own deviations: never below 0.
    const double ssr = interaction ? s.ssError : s.ssError + s.ssInteraction;
    const int dfR = static_cast<int>(std::lround(s.repeatabilityDF));
    double pValue = records::kMissing;
    if (interaction) {
        const double msop = s.ssInteraction / dfOP;
        if (ssr > 0.0) {
            const double f = msop / (ssr / dfR);
            pValue = mf::FDistUpperTail(f, dfOP, dfR);
            out += table.tested("Operators*Parts", s.ssInteraction, dfOP, msop, f, pValue) + kEnd;
        } else {
            out += table.untested("Operators*Parts", s.ssInteraction, dfOP, msop) + kEnd;
        }
    }
    record.paneResultDoubles[gg::kInteractionPValue] = pValue;
    out += table.untested("Residual", ssr, dfR, ssr / dfR) + kEnd;
    out += (interaction ? dashes(80) : text(4369)) + kEnd;
    out += table.total("Total", s.ssTotal, s.operators * s.parts * s.trials - 1) + kEnd + kEnd;
    return out;
}

std::string RangeMethodSummaryText(records::CProcDoc& record)
{
    std::string out = std::string("Analysis Summary") + kEnd + kEnd;
    out += "Operator A: " + expressionOf(record, gg::kEntryOperatorA) + kEnd;
    out += "Operator B: " + expressionOf(record, gg::kEntryOperatorB) + kEnd;
    if (const std::string selection = mf::TrimBlanks(record.selectionEntry.expression); !selection.empty())
        out += "Selection variable: " + selection + kEnd;
    out += kEnd;
    if (record.errorMessageId != 0)
        return out + GageErrorText(record.errorMessageId) + kEnd;
    const gg::RangeResults& r = record.results<gg::RangeResults>();
    const double k = studyFactorOf(record);
    char line[64];
    std::snprintf(line, sizeof line, "Number of parts: %d", record.optionBlock1[gg::kWordPairCount]);
    out += line + std::string(kEnd);
    out += "Mean range = " + N16(r.averageRange) + kEnd + kEnd;
    out += std::string("Combined R&R") + kEnd + "------------" + kEnd;
    out += "Estimated R&R sigma = " + N16(r.rangeMethodSigma) + kEnd;
    out += "Estimated R&R variance = " + N16(r.rangeMethodSigma * r.rangeMethodSigma) + kEnd + kEnd;
    const double tolerance = record.optionValue(gg::kValueTolerance);
    if (given(tolerance)) {
        out += std::string("Tolerance Analysis") + kEnd + "------------------" + kEnd;
        out += "Gage R&R = " + N16(k * r.rangeMethodSigma) + kEnd;
        out += "Percent of tolerance = " + N16(100.0 * k * r.rangeMethodSigma / tolerance) + kEnd + kEnd;
        out += "Sigma intervals = " + N16(k) + kEnd;
        out += "Tolerance = " + N16(tolerance) + kEnd + kEnd;
    }
    return out;
}

} // namespace quental
