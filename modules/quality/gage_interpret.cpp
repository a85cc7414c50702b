#include "modules/quality/gage_interpret.h"

#include <string>
#include <vector>

#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "modules/quality/gage_analysis.h"
#include "platform/message_format.h"
#include "records/analysis_record.h"
#include "records/gage_layout.h"
#include "records/missing_value.h"

namespace quental {
namespace {

namespace gg = records::gage;
namespace mf = modframework;

std::string say(int id)
{
    return mf::LoadResString(id);
}

std::string say(int id, std::initializer_list<platform::MessageArg> values)
{
    return platform::formatMessage(mf::LoadResString(id), values);
}

std::string N16(double value)
{
    return mf::FormatNumber(value, 16);
}

// Sentences joined by two blanks, after three, ending the paragraph.
std::string paragraph(const std::vector<std::string>& sentences)
{
    std::string text = "   ";
    for (std::size_t k = 0; k < sentences.size(); ++k)
        text += (k == 0 ? "" : "  ") + sentences[k];
    return text + "\r\n\r\n";
}

std::string measurementOf(const records::CProcDoc& record)
{
    return mf::TrimBlanks(record.variableTable[gg::kEntryMeasurement].expression);
}

int word(const records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

bool given(double value)
{
    return !records::isMissing(value);
}

// The verdict on a percent of the tolerance taken by the measurement process.
void addToleranceSentences(std::vector<std::string>& s, double tolerance, double percent)
{
    s.push_back(say(8181) + N16(tolerance) + say(8182) + N16(tolerance / 2.0) + say(8183) + N16(percent) + say(8184));
    s.push_back(say(percent <= 10.0 ? 8185 : percent <= 25.0 ? 8186 : 8187));
}

std::string setupParagraph(const records::CProcDoc& record)
{
    return paragraph({say(8071), say(8072),
                      say(8073, {word(record, gg::kWordSetupOperators), word(record, gg::kWordSetupParts),
                                 word(record, gg::kWordSetupTrials)}),
                      say(8074), say(8075)});
}

std::string summaryParagraph(records::CProcDoc& record, int method)
{
    const gg::Results& r = record.results<gg::Results>();
    const double k = record.optionValue(gg::kValueStudyFactor);
    const bool interaction = method == gg::kAnova && word(record, gg::kWordIncludeInteraction) != 0;
    const double sEV = r.evSpread / k, sAV = r.avSpread / k, sRR = r.rrSpread / k;
    const double sIV = interaction ? r.ivSpread / k : 0.0;
    const double V = sIV * sIV + sAV * sAV + sEV * sEV;
    return paragraph({say(8161, {word(record, gg::kWordOperatorCount), word(record, gg::kWordPartCount),
                                 word(record, gg::kWordTrialCount), measurementOf(record)}) +
                          N16(sRR) + ".",
                      say(8162) + N16(100.0 * sAV * sAV / V) + say(8163) + N16(100.0 * sEV * sEV / V) + say(8164),
                      say(8165)});
}

std::string reportParagraph(records::CProcDoc& record)
{
    const gg::Results& r = record.results<gg::Results>();
    const double k = record.optionValue(gg::kValueStudyFactor);
    const std::string measurement = measurementOf(record);
    std::string text = paragraph({
        say(8171) + N16(k) + say(8172),
        say(8173) + N16(record.paneResultDoubles[gg::kCoveragePercent]) + say(8174),
        say(8175, {measurement}) + N16(r.rrSpread / 2.0) + say(8176) + N16(r.rrSpread) + say(8177),
        say(8178, {measurement}) + N16(100.0 * (r.rrSpread / r.tvSpread) * (r.rrSpread / r.tvSpread)) + say(8179) +
            N16(100.0 * (r.pvSpread / r.tvSpread) * (r.pvSpread / r.tvSpread)) + say(8180),
        say(8190),
    });
    const double tolerance = record.optionValue(gg::kValueTolerance);
    const double sigma = record.optionValue(gg::kValueProcessSigma);
    if (given(tolerance) || given(sigma)) {
        std::vector<std::string> s;
        if (given(tolerance))
            addToleranceSentences(s, tolerance, 100.0 * r.rrSpread / tolerance);
        if (given(sigma))
            s.push_back(say(8188) + N16(100.0 * r.rrSpread / sigma) + say(8189));
        text += paragraph(s);
    }
    return text;
}

std::string anovaParagraph(const records::CProcDoc& record)
{
    std::vector<std::string> s{say(8191, {measurementOf(record)}), say(8192), say(8193)};
    if (word(record, gg::kWordIncludeInteraction) != 0) {
        s.push_back(say(8194));
        const double p = record.paneResultDoubles[gg::kInteractionPValue];
        // Without a residual error there is no test: said so, not read as a small P-value.
        if (!given(p))
            s.push_back(say(8200));
        else
            s.push_back(say(p >= 0.10 ? 8195 : p >= 0.05 ? 8196 : p >= 0.01 ? 8197 : 8198));
    }
    s.push_back(say(8199));
    return paragraph(s);
}

std::string rangeSummaryParagraph(records::CProcDoc& record)
{
    const gg::RangeResults& r = record.results<gg::RangeResults>();
    std::vector<std::string> s{say(8166, {word(record, gg::kWordPairCount)}) + N16(r.rangeMethodSigma) + "."};
    const double tolerance = record.optionValue(gg::kValueTolerance);
    if (given(tolerance))
        addToleranceSentences(s, tolerance,
                              100.0 * record.optionValue(gg::kValueStudyFactor) * r.rangeMethodSigma / tolerance);
    return paragraph(s);
}

std::string operatorPlotParagraph(const records::CProcDoc& record, int method)
{
    const bool range = method == gg::kRangeMethod;
    return paragraph({range ? say(6002) : say(6001, {measurementOf(record)}), say(6003), say(range ? 6005 : 6004)});
}

std::string rangeChartParagraph(const records::CProcDoc& record, int method, int item)
{
    std::vector<std::string> s;
    if (method == gg::kRangeMethod)
        s.push_back(say(6011, {word(record, gg::kWordPairCount)}));
    else
        s.push_back(say(6006, {word(record, gg::kWordTrialCount), word(record, gg::kWordOperatorCount),
                               word(record, gg::kWordPartCount)}));
    s.push_back(say(6007));
    const int beyond = record.paneResults[method == gg::kAverageRange && item == gg::kArPartRangeItem
                                              ? gg::kPartRangeBeyond
                                              : gg::kOperatorRangeBeyond];
    s.push_back(beyond == 0 ? say(6008) : beyond == 1 ? say(6009) : say(6010, {beyond}));
    return paragraph(s);
}

std::string boxPlotParagraph(const records::CProcDoc& record, int method)
{
    const int boxes = method == gg::kRangeMethod ? 2 : word(record, gg::kWordOperatorCount);
    std::vector<std::string> s{say(6012, {boxes}), say(7312), say(7313)};
    if (word(record, gg::kWordBoxMeanMarker) != 0)
        s.push_back(say(7314));
    if (word(record, gg::kWordBoxOutlierSymbols) != 0) {
        s.push_back(say(7315));
        s.push_back(say(7316));
        s.push_back(say(7317));
        const int e = record.paneResults[gg::kBoxOutsideCount];
        const int f = record.paneResults[gg::kBoxFarOutsideCount];
        const int row = e == 0 ? 0 : e == 1 ? 1 : 2;
        const int column = f == 0 ? 0 : f == 1 ? 1 : 2;
        const int id = 7318 + 3 * row + column;
        if (row == 2 && column == 2)
            s.push_back(say(id, {e, f}));
        else if (row == 2)
            s.push_back(say(id, {e}));
        else if (column == 2)
            s.push_back(say(id, {f}));
        else
            s.push_back(say(id));
        if (f > 0)
            s.push_back(say(7327));
    } else {
        s.push_back(say(7328));
    }
    if (word(record, gg::kWordBoxMedianNotch) != 0) {
        s.push_back(say(7329));
        s.push_back(say(8411));
        s.push_back(say(8412));
    }
    return paragraph(s);
}

std::string rrPlotParagraph(const records::CProcDoc& record)
{
    return paragraph({say(6013), say(6014), say(6015), say(6016), say(6017, {word(record, gg::kWordOperatorCount)}),
                      say(6018), say(6019), say(6020)});
}

} // namespace

bool IsGageCode(int code)
{
    return code == gg::kSetupCode || code == gg::kRangeCode || code == gg::kAverageRangeCode || code == gg::kAnovaCode;
}

std::string GageInterpret(records::CProcDoc& record, int item)
{
    if (record.errorMessageId != 0)
        return {};
    if (record.procCode == gg::kSetupCode)
        return setupParagraph(record);
    const int method = GageMethodOf(record);
    if (method == gg::kRangeMethod) {
        switch (item) {
        case gg::kRangeSummaryItem:
            return rangeSummaryParagraph(record);
        case gg::kRangeOperatorPlotItem:
            return operatorPlotParagraph(record, method);
        case gg::kRangeChartItem:
            return rangeChartParagraph(record, method, item);
        case gg::kRangeBoxPlotItem:
            return boxPlotParagraph(record, method);
        default:
            return {};
        }
    }
    if (method == gg::kAverageRange) {
        switch (item) {
        case gg::kArSummaryItem:
            return summaryParagraph(record, method);
        case gg::kArReportItem:
            return reportParagraph(record);
        case gg::kArOperatorPlotItem:
            return operatorPlotParagraph(record, method);
        case gg::kArOperatorRangeItem:
        case gg::kArPartRangeItem:
            return rangeChartParagraph(record, method, item);
        case gg::kArBoxPlotItem:
            return boxPlotParagraph(record, method);
        case gg::kArRRPlotItem:
            return rrPlotParagraph(record);
        default:
            return {};
        }
    }
    switch (item) {
    case gg::kAnovaSummaryItem:
        return summaryParagraph(record, method);
    case gg::kAnovaTableItem:
        return anovaParagraph(record);
    case gg::kAnovaReportItem:
        return reportParagraph(record);
    case gg::kAnovaOperatorPlotItem:
        return operatorPlotParagraph(record, method);
    case gg::kAnovaBoxPlotItem:
        return boxPlotParagraph(record, method);
    case gg::kAnovaRRPlotItem:
        return rrPlotParagraph(record);
    default:
        return {};
    }
}

} // namespace quental
