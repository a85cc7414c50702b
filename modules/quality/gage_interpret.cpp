/*
 * Turns the numbers and options stored in a gage record into paragraphs assembled from numbered
 * messages. GageInterpret is the entry point: it stops on an error, settles the method, then sends
 * the item to one paragraph builder. The builders only read the record, so the counts and P-value
 * they quote from paneResults and paneResultDoubles must already be stored there. Real numbers are
 * spliced between message fragments, so the order of the message numbers is part of the wording.
 */
#include "modules/quality/gage_interpret.h"

#include <string>
#include <vector>

#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "modules/framework/record_results.h"
#include "modules/quality/gage_analysis.h"
#include "modules/quality/sentences.h"
#include "platform/message_format.h"
#include "records/analysis_record.h"
#include "records/gage_layout.h"
#include "records/missing_value.h"

namespace quental {
namespace {

namespace gg = records::gage;
namespace mf = modframework;

std::string measurementOf(const records::CProcDoc& record)
{
    return mf::TrimBlanks(record.variableTable[gg::kEntryMeasurement].expression);
}

// Tolerance, process sigma and the interaction P-value may be the missing value; they must pass
// this test before any arithmetic or comparison uses them.
bool interpretGiven(double value)
{
    return !records::isMissing(value);
}

// The verdict on a percent of the tolerance taken by the measurement process.
void addToleranceSentences(std::vector<std::string>& s, double tolerance, double percent)
{
    // Half the tolerance is quoted beside the whole, so a tolerance of 20 reads as 20 and 10.
    s.push_back(Say(8181) + SentenceNumber(tolerance) + Say(8182) + SentenceNumber(tolerance / 2.0) + Say(8183) + SentenceNumber(percent) + Say(8184));
    // Both limits belong to the better verdict: 10 gives 8185, 25 gives 8186, and 25.1 gives 8187.
    s.push_back(Say(percent <= 10.0 ? 8185 : percent <= 25.0 ? 8186 : 8187));
}

// Reads the setup's own three count words, not the operator, part and trial counts the study
// paragraphs quote. The order operators, parts, trials has to match the places in message 8073.
std::string setupParagraph(const records::CProcDoc& record)
{
    return Paragraph({Say(8071), Say(8072),
                      Say(8073, {OptionWord(record, gg::kWordSetupOperators), OptionWord(record, gg::kWordSetupParts),
                                 OptionWord(record, gg::kWordSetupTrials)}),
                      Say(8074), Say(8075)});
}

std::string summaryParagraph(const records::CProcDoc& record, int method)
{
    const gg::Results& r = modframework::ResultsOf<gg::Results>(record);
    const double k = record.optionValue(gg::kValueStudyFactor);
    const bool interaction = method == gg::kAnova && OptionWord(record, gg::kWordIncludeInteraction) != 0;
    // The stored spreads already include the study factor k, so dividing by it gives back standard
    // deviations: a spread of 12 with k = 6 gives 2.
    const double sEV = r.evSpread / k, sAV = r.avSpread / k, sRR = r.rrSpread / k;
    // Interaction counts only for ANOVA with its option on; otherwise it is zero and drops out of
    // V.
    const double sIV = interaction ? r.ivSpread / k : 0.0;
    // Shares are taken on variances, not on standard deviations. With sAV = 4, sEV = 3 and no
    // interaction, V is 25 and the shares are 64 and 36 percent. With interaction in V, the two
    // quoted shares add up to less than 100 by its part.
    const double V = sIV * sIV + sAV * sAV + sEV * sEV;
    std::vector<std::string> s{Say(8161, {OptionWord(record, gg::kWordOperatorCount), OptionWord(record, gg::kWordPartCount),
                                          OptionWord(record, gg::kWordTrialCount), measurementOf(record)}) +
                               SentenceNumber(sRR) + "."};
    // A measurement process without variance has no shares of it to name.
    if (V > 0.0)
        s.push_back(Say(8162) + SentenceNumber(100.0 * sAV * sAV / V) + Say(8163) + SentenceNumber(100.0 * sEV * sEV / V) +
                    Say(8164));
    s.push_back(Say(8165));
    return Paragraph(s);
}

// Writes one paragraph on the spreads and, when a tolerance or a process sigma was entered, a
// second one comparing the measurement spread with them. The contributions to total variation are
// squared ratios: an rrSpread half of tvSpread counts as 25 percent, not 50.
std::string reportParagraph(const records::CProcDoc& record)
{
    const gg::Results& r = modframework::ResultsOf<gg::Results>(record);
    const double k = record.optionValue(gg::kValueStudyFactor);
    const std::string measurement = measurementOf(record);
    std::string text = Paragraph({
        Say(8171) + SentenceNumber(k) + Say(8172),
        Say(8173) + SentenceNumber(record.paneResultDoubles[gg::kCoveragePercent]) + Say(8174),
        Say(8175, {measurement}) + SentenceNumber(r.rrSpread / 2.0) + Say(8176) + SentenceNumber(r.rrSpread) + Say(8177),
        Say(8178, {measurement}) + SentenceNumber(100.0 * (r.rrSpread / r.tvSpread) * (r.rrSpread / r.tvSpread)) + Say(8179) +
            SentenceNumber(100.0 * (r.pvSpread / r.tvSpread) * (r.pvSpread / r.tvSpread)) + Say(8180),
        Say(8190),
    });
    const double tolerance = record.optionValue(gg::kValueTolerance);
    const double sigma = record.optionValue(gg::kValueProcessSigma);
    // Either value alone is enough for the second paragraph, and each adds its own sentences. With
    // neither, no empty paragraph is appended.
    if (interpretGiven(tolerance) || interpretGiven(sigma)) {
        std::vector<std::string> s;
        // These percentages are plain ratios of spreads, not squared like the contributions above.
        if (interpretGiven(tolerance))
            addToleranceSentences(s, tolerance, 100.0 * r.rrSpread / tolerance);
        if (interpretGiven(sigma))
            s.push_back(Say(8188) + SentenceNumber(100.0 * r.rrSpread / sigma) + Say(8189));
        text += Paragraph(s);
    }
    return text;
}

std::string anovaParagraph(const records::CProcDoc& record)
{
    std::vector<std::string> s{Say(8191, {measurementOf(record)}), Say(8192), Say(8193)};
    if (OptionWord(record, gg::kWordIncludeInteraction) != 0) {
        s.push_back(Say(8194));
        // The P-value is read only with interaction in the model. The limits belong to the weaker
        // finding: 0.10 picks 8195, 0.07 picks 8196, exactly 0.01 picks 8197, and less picks 8198.
        const double p = record.paneResultDoubles[gg::kInteractionPValue];
        // Without a residual error there is no test: said so, not read as a small P-value.
        if (!interpretGiven(p))
            s.push_back(Say(8200));
        else
            s.push_back(Say(p >= 0.10 ? 8195 : p >= 0.05 ? 8196 : p >= 0.01 ? 8197 : 8198));
    }
    s.push_back(Say(8199));
    return Paragraph(s);
}

std::string rangeSummaryParagraph(const records::CProcDoc& record)
{
    const gg::RangeResults& r = modframework::ResultsOf<gg::RangeResults>(record);
    std::vector<std::string> s{Say(8166, {OptionWord(record, gg::kWordPairCount)}) + SentenceNumber(r.rangeMethodSigma) + "."};
    const double tolerance = record.optionValue(gg::kValueTolerance);
    // Here the sigma does not yet include the study factor, unlike rrSpread, so it is multiplied
    // in first. With factor 6, sigma 0.5 and tolerance 20, the percentage is 15 and the verdict is
    // 8186.
    if (interpretGiven(tolerance))
        addToleranceSentences(s, tolerance,
                              100.0 * record.optionValue(gg::kValueStudyFactor) * r.rangeMethodSigma / tolerance);
    return Paragraph(s);
}

// The range method has its own opening sentence, which takes no measurement name, and its own
// closing one.
std::string operatorPlotParagraph(const records::CProcDoc& record, int method)
{
    const bool range = method == gg::kRangeMethod;
    return Paragraph({range ? Say(6002) : Say(6001, {measurementOf(record)}), Say(6003), Say(range ? 6005 : 6004)});
}

std::string rangeChartParagraph(const records::CProcDoc& record, int method, int item)
{
    std::vector<std::string> s;
    if (method == gg::kRangeMethod)
        s.push_back(Say(6011, {OptionWord(record, gg::kWordPairCount)}));
    else
        s.push_back(Say(6006, {OptionWord(record, gg::kWordTrialCount), OptionWord(record, gg::kWordOperatorCount),
                               OptionWord(record, gg::kWordPartCount)}));
    s.push_back(Say(6007));
    // Only the average-and-range chart by part has a separate count. The method is tested along
    // with the item, since an item number has its meaning only within its method.
    const int beyond = record.paneResults[method == gg::kAverageRange && item == gg::kArPartRangeItem
                                              ? gg::kPartRangeBeyond
                                              : gg::kOperatorRangeBeyond];
    // None, one and several have separate wordings; only the last takes the number.
    s.push_back(beyond == 0 ? Say(6008) : beyond == 1 ? Say(6009) : Say(6010, {beyond}));
    return Paragraph(s);
}

std::string boxPlotParagraph(const records::CProcDoc& record, int method)
{
    // The range method has a fixed two boxes; the other methods draw one for each operator.
    const int boxes = method == gg::kRangeMethod ? 2 : OptionWord(record, gg::kWordOperatorCount);
    std::vector<std::string> s{Say(6012, {boxes}), Say(7312), Say(7313)};
    if (OptionWord(record, gg::kWordBoxMeanMarker) != 0)
        s.push_back(Say(7314));
    if (OptionWord(record, gg::kWordBoxOutlierSymbols) != 0) {
        s.push_back(Say(7315));
        s.push_back(Say(7316));
        s.push_back(Say(7317));
        const int e = record.paneResults[gg::kBoxOutsideCount];
        const int f = record.paneResults[gg::kBoxFarOutsideCount];
        const int row = e == 0 ? 0 : e == 1 ? 1 : 2;
        const int column = f == 0 ? 0 : f == 1 ? 1 : 2;
        // Nine messages in a row, 7318 to 7326, cover none, one or several outside points (row)
        // against none, one or several far outside points (column). One outside and four far
        // outside give row 1, column 2, so 7318 + 3 + 2 = 7323. Renumbering any of them breaks
        // this lookup.
        const int id = 7318 + 3 * row + column;
        // Only a count of two or more is passed, because the wordings for none and one have no
        // place for a number. In the example above, just the 4 is passed.
        if (row == 2 && column == 2)
            s.push_back(Say(id, {e, f}));
        else if (row == 2)
            s.push_back(Say(id, {e}));
        else if (column == 2)
            s.push_back(Say(id, {f}));
        else
            s.push_back(Say(id));
        // Added for far outside points alone; ordinary outside points do not bring it in.
        if (f > 0)
            s.push_back(Say(7327));
    } else {
        s.push_back(Say(7328));
    }
    if (OptionWord(record, gg::kWordBoxMedianNotch) != 0) {
        s.push_back(Say(7329));
        s.push_back(Say(8411));
        s.push_back(Say(8412));
    }
    return Paragraph(s);
}

// Fixed text apart from the operator count; no result is quoted, so it reads the same whatever the
// study found.
std::string rrPlotParagraph(const records::CProcDoc& record)
{
    return Paragraph({Say(6013), Say(6014), Say(6015), Say(6016), Say(6017, {OptionWord(record, gg::kWordOperatorCount)}),
                      Say(6018), Say(6019), Say(6020)});
}

} // namespace

// GageInterpret does not make this test itself, so callers use it to keep records of other
// procedures away.
bool IsGageCode(int code)
{
    return code == gg::kSetupCode || code == gg::kRangeCode || code == gg::kAverageRangeCode || code == gg::kAnovaCode;
}

std::string GageInterpret(const records::CProcDoc& record, int item)
{
    if (record.errorMessageId != 0)
        return {};
    // The setup is handled before the method is asked for, and its one paragraph is returned
    // whatever the item is.
    if (record.procCode == gg::kSetupCode)
        return setupParagraph(record);
    // Item numbers are matched only inside the branch of their own method, so the method has to be
    // known first.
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
    // Whatever is neither the range nor the average-and-range method is read as ANOVA. A new
    // method needs its own branch above this switch.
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
