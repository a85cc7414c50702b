// The Commentator's paragraphs of Subset Analysis and Row-Wise Statistics.

#include <string>

#include "modules/basic3/subset_analysis.h"
#include "modules/basic3/subset_panes.h"
#include "modules/basic3/tervale_interpret.h"
#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "records/analysis_record.h"
#include "records/subset_layout.h"

namespace tervale {
namespace {

namespace mf = modframework;
using namespace records::subset;

constexpr const char* kJoin = "  ";
constexpr const char* kParagraphEnd = "\r\n\r\n";

// The number is formatted in a field of 16 and then stripped of its padding, so that it can stand
// in the middle of a sentence.
std::string Level(const records::CProcDoc& record)
{
    return mf::TrimBlanks(mf::FormatNumber(record.optionValue(kValueLevel), 16));
}

// The interval sentence of the Means Table (first 8936) or the Means Plot (first 8939).
std::string IntervalSentence(const records::CProcDoc& record, int first)
{
    // Standard errors take one sentence; confidence intervals take two halves with the level
    // between them. From 8936, kind 1 gives 8936, and kind 2 gives 8937, the level, 8938. Any
    // other kind adds nothing, not even the join.
    const int kind = record.optionBlock1[kOptIntervals];
    if (kind == 1)
        return kJoin + Sentence(first);
    if (kind == 2)
        return kJoin + Sentence(first + 1) + Level(record) + Sentence(first + 2);
    return {};
}

// Rows go by the outside count and columns by the far outside count, each as 0, 1, or 2 and more.
// Only counts from 2 up need their number filled in: 3 outside and 0 far gives 7324 with 3, while
// 1 outside and 5 far gives 7323 with 5. Neither count may be negative, since both become indexes.
std::string CountSentence(int o, int f)
{
    static constexpr int kSentences[3][3] = {{7318, 7319, 7320}, {7321, 7322, 7323}, {7324, 7325, 7326}};
    const int id = kSentences[o < 2 ? o : 2][f < 2 ? f : 2];
    if (o >= 2 && f >= 2)
        return FillSentence(id, {o, f});
    if (o >= 2)
        return FillSentence(id, {o});
    return FillSentence(id, {f});
}

std::string BoxSentences(const records::CProcDoc& record)
{
    std::string text = kJoin + Sentence(7312) + kJoin + Sentence(7313);
    if (record.optionBlock1[kOptBoxMean] != 0)
        text += kJoin + Sentence(7314);
    if (record.optionBlock1[kOptBoxOutliers] != 0) {
        // These counts are left in the record by the box plot when it works out its boxes, so the
        // plot has to be built before this text is asked for.
        const int o = record.paneResults[kResultOutside];
        const int f = record.paneResults[kResultFarOutside];
        text += kJoin + Sentence(7315) + kJoin + Sentence(7316) + kJoin + Sentence(7317) + kJoin + CountSentence(o, f);
        // Added to the count sentence as soon as there is one value beyond the outer fences.
        if (f >= 1)
            text += kJoin + Sentence(7327);
    } else {
        text += kJoin + Sentence(7328);
    }
    text += kJoin;
    if (record.optionBlock1[kOptBoxNotch] != 0)
        text += Sentence(7329) + kJoin + Sentence(8411) + kJoin + Sentence(8412);
    return text;
}

// The group count g is the number of rows in use. A section without a paragraph yields an empty
// string, which SubsetInterpret recognises.
std::string RowwiseParagraph(const records::CProcDoc& record, int section, int g)
{
    switch (section) {
    case kSummaryItem:
        return FillSentence(8928, {g}) + kJoin + Sentence(8929);
    case kStatisticsItem:
        return FillSentence(8930, {g});
    case kMeansTableItem:
        return FillSentence(8935, {g}) + IntervalSentence(record, 8936);
    case kScatterItem:
        return FillSentence(8942, {g});
    case kMeansPlotItem:
        return FillSentence(8931, {g}) + IntervalSentence(record, 8939);
    case kMedianPlotItem:
        return FillSentence(8932, {g});
    case kSigmaPlotItem:
        return FillSentence(8934, {g});
    case kRangePlotItem:
        return FillSentence(8933, {g});
    case kBoxPlotItem:
        return "   " + FillSentence(8410, {g}) + BoxSentences(record);
    default:
        return {};
    }
}

std::string SubsetParagraph(const records::CProcDoc& record, int section, int g)
{
    // Unlike the Row-wise paragraphs, these name the columns, using the expressions the user
    // entered rather than any label.
    const std::string& data = record.columnTable[kBData].expression;
    const std::string& codes = record.columnTable[kBCodes].expression;
    switch (section) {
    case kSummaryItem:
        return FillSentence(8943, {data, g, codes}) + kJoin + Sentence(8944) + kJoin + Sentence(8945);
    case kStatisticsItem:
        return FillSentence(8946, {g, codes});
    case kMeansTableItem:
        return FillSentence(8947, {g, codes}) + IntervalSentence(record, 8936);
    case kScatterItem:
        return FillSentence(8948, {data, g, codes});
    case kMeansPlotItem:
        return FillSentence(8949, {g, codes}) + IntervalSentence(record, 8939);
    case kMedianPlotItem:
        return FillSentence(8950, {g, codes});
    case kSigmaPlotItem:
        return FillSentence(8952, {g, codes});
    case kRangePlotItem:
        return FillSentence(8951, {g, codes});
    case kBoxPlotItem:
        return "   " + FillSentence(8953, {g, codes}) + BoxSentences(record);
    default:
        return {};
    }
}

} // namespace

// An empty paragraph is returned as it is; with the paragraph end added, a section that has
// nothing to say would still put blank lines into the commentary.
std::string SubsetInterpret(const records::CProcDoc& record, int section)
{
    const int g = GroupCount(record);
    const std::string text = IsRowwise(record) ? RowwiseParagraph(record, section, g) : SubsetParagraph(record, section, g);
    return text.empty() ? text : text + kParagraphEnd;
}

} // namespace tervale
