/*
 * Runs the clustering for a record and turns the stored result into text panes, graphs and saved
 * columns. ComputeCluster writes the result into option words and column-table entries, and
 * ClusterOf reads it back for the builders, so ComputeCluster has to run first. Both go through
 * eachBlock, which fixes the entry of each vector. The icicle and schedule texts also leave flags
 * and the first merge in ClusterResults for the Commentator. The distances between items are not
 * stored, so saving them measures them again.
 */
#include "modules/multivariate/cluster_record.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "kit/graph_axes.h"
#include "kit/graph_builder.h"
#include "kit/large_block.h"
#include "kit/listing_text.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/framework/module_save_results_dialog.h"
#include "modules/multivariate/cluster_graphs.h"
#include "modules/multivariate/components_plots.h"
#include "modules/multivariate/error_ids.h"
#include "modules/multivariate/pcomp_analysis.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/cluster_layout.h"
#include "records/missing_value.h"
#include "records/option_limits.h"

namespace polmare {
namespace {

namespace mf = modframework;
namespace multv = records::multv;
namespace cl = records::cluster;
namespace ids = resource_ids::norbex;

// The length in characters beyond which the membership and schedule listings break off with "...".
// It is tested before a line is added, so a listing can end somewhat longer than this.
constexpr std::size_t kListingLimit = 59952;
constexpr std::uint32_t kScatter2DMask = 47991;
constexpr std::uint32_t kScatter3DMask = 65535;
constexpr std::uint32_t kDistancePlotMask = 47968;
constexpr std::uint32_t kDendrogramMask = 0xaa00;
// Passed both when the centroids are drawn and for their legend row, so that the two match.
constexpr int kCentroidStyle = 20;
constexpr int kOutlineLine = 1;
const std::string kLineEnd = "\r\n";

std::size_t idx(int value)
{
    return static_cast<std::size_t>(value);
}

// An index past the end gives the missing value instead of reading outside the vector, as a stored
// block can be shorter than expected.
double at(const std::vector<double>& values, std::size_t index)
{
    return index < values.size() ? values[index] : records::kMissing;
}

std::int32_t word(const records::CProcDoc& record, int index)
{
    return record.optionBlock1[idx(index)];
}

std::string S(int id)
{
    return mf::LoadResString(id);
}

std::string printed(const char* format, int value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Makes a column of exactly this width: "Age" at width 5 gets two blanks, and "Height" at width 5
// loses its last letter. Tables stay aligned at the cost of long names.
std::string cut(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

int variableCount(const records::CProcDoc& record)
{
    // Held to the table's size, as the loops over variables index variableTable with this count.
    return std::clamp<int>(record.variableCount, 0, records::kVariableTableSize);
}

std::string variableName(const records::CProcDoc& record, int v)
{
    return mf::TrimBlanks(record.variableTable[idx(v)].expression);
}

// The only place that ties a vector to its table entry. ComputeCluster writes and ClusterOf reads
// through it, so a vector added here is both stored and restored, and the two cannot disagree. The
// template lets the analysis be const or not.
template <class Analysis, class Visit> void eachBlock(Analysis& a, Visit&& visit)
{
    visit(cl::kBlockInUse, a.inUse);
    visit(cl::kBlockMembership, a.membership);
    visit(cl::kBlockSizes, a.sizes);
    visit(cl::kBlockScheduleFirst, a.scheduleFirst);
    visit(cl::kBlockScheduleSecond, a.scheduleSecond);
    visit(cl::kBlockScheduleDistance, a.scheduleDistance);
    visit(cl::kBlockDisplayPosition, a.displayPosition);
    visit(cl::kBlockRepresentatives, a.representatives);
    visit(cl::kBlockRowComplete, a.rowComplete);
    visit(cl::kBlockCentroids, a.centroids);
}

// The method and metric lines of every text pane.
std::string methodLines(const records::CProcDoc& record)
{
    // The method is an offset into a run of consecutive strings, so a word outside 0 to 6 must not
    // reach past that run. The metric is held to 0 to 2 for the same reason.
    const int method = std::clamp<int>(word(record, cl::kOptMethod), 0, 6);
    std::string text = S(cl::text::kMethodLabel) + S(cl::text::kFirstMethod + method) + kLineEnd;
    text += S(cl::text::kMetricLabel) +
            (word(record, cl::kOptDistanceMatrix)
                 ? S(cl::text::kMatrixMetric)
                 : S(cl::text::kFirstMetric + std::clamp<int>(word(record, cl::kOptMetric), 0, 2)));
    if (word(record, cl::kOptDistanceMatrix) && word(record, cl::kOptNegativeDistance))
        text += kLineEnd + S(cl::text::kNegativeDistance);
    return text + kLineEnd;
}

bool labelsShown(const records::CProcDoc& record)
{
    // Point labels belong to rows. When variables are clustered the items have their names
    // instead, so a label column is then ignored.
    return !record.columnTable[multv::kLabelEntry].expression.empty() && word(record, cl::kOptVariables) == 0;
}

// The label of an item: the row's point label or the variable's name, uncut (width < 0).
std::string itemLabel(const records::CProcDoc& record, int item, int width)
{
    if (word(record, cl::kOptVariables) != 0) {
        const std::string name = variableName(record, item);
        return width < 0 ? name : cut(name, idx(width));
    }
    if (width >= 0)
        return PointLabelText(record, item, width);
    // Fetched at full width and then trimmed, for callers that measure the label or draw it as
    // graph text.
    return mf::TrimBlanks(PointLabelText(record, item, multv::kPointLabelWidth));
}

int stages(const ClusterAnalysis& a, int k)
{
    // Each merge lowers the number of clusters by one: 10 items down to 3 clusters take 7 stages.
    // Asking for as many clusters as items, or more, gives 0.
    return std::max(a.items - k, 0);
}

// Finishes the pane with a message in place of a graph. It returns 1, as the builders also do when
// they have no record to plot.
int messagePane(records::PaneView* view, int slot, int message)
{
    mf::graphBuilder().addMessage(S(message));
    mf::FinishGraphPane(view, slot);
    return 1;
}

// The short method name and the metric, under a graph's title.
std::string graphSubtitle(const records::CProcDoc& record)
{
    std::string text = S(cl::text::kFirstShortMethod + std::clamp<int>(word(record, cl::kOptMethod), 0, 6));
    // The distances of a matrix come ready made, so there is no metric to name.
    if (!word(record, cl::kOptDistanceMatrix))
        text += "," + S(cl::text::kFirstMetric + std::clamp<int>(word(record, cl::kOptMetric), 0, 2));
    return text;
}

} // namespace

ClusterSettings ClusterSettingsOf(const records::CProcDoc& record)
{
    ClusterSettings settings;
    // The cluster count and the seeds go through as stored, while metric and method are brought
    // into range.
    settings.clusters = word(record, cl::kOptClusters);
    settings.metric = std::clamp<int>(word(record, cl::kOptMetric), 0, 2);
    settings.standardize = word(record, cl::kOptStandardize) != 0;
    settings.method = std::clamp<int>(word(record, cl::kOptMethod), 0, 6);
    settings.clusterVariables = word(record, cl::kOptVariables) != 0;
    for (int s = 0; s < cl::kSeedCount; ++s)
        settings.seeds[idx(s)] = word(record, cl::kOptFirstSeed + s);
    return settings;
}

std::vector<std::string> ClusterVariableNames(const records::CProcDoc& record)
{
    std::vector<std::string> names;
    for (int v = 0; v < variableCount(record); ++v)
        names.push_back(variableName(record, v));
    return names;
}

int IcicleWidth(const records::CProcDoc& record)
{
    const int own = word(record, cl::kOptIcicleWidth);
    // A positive width of its own wins. Otherwise the older word is used, raised to the fewest
    // columns allowed, so that records without the newer word keep their width.
    return own > 0 ? own : std::max<int>(word(record, cl::kOldIcicleWidthWord), cl::kFewestIcicleColumns);
}

void ComputeCluster(records::CProcDoc& record)
{
    const std::vector<std::span<const double>> columns = RecordColumns(record);
    ClusterAnalysis a;
    // A record without usable columns never reaches the analysis and gets the error for too few
    // data.
    if (columns.empty())
        a.errorId = kNotEnoughData;
    else
        a = ComputeClusterAnalysis(columns, std::max<int>(record.rowsAtSetup, 0), ClusterSettingsOf(record));
    // A failed run is stored like a good one: the words and all blocks are replaced, so nothing of
    // the run before remains to be mixed with the new error.
    record.errorMessageId = a.errorId;
    auto& words = record.optionBlock1;
    words[cl::kOptCompleteRows] = a.completeRows;
    words[cl::kOptVariableCount] = a.p;
    words[cl::kOptDistanceMatrix] = a.distanceMatrix ? 1 : 0;
    words[cl::kOptItemExtent] = a.itemExtent;
    words[cl::kOptNegativeDistance] = a.negativeDistance ? 1 : 0;
    // The items of a matrix are its rows, so the choice to cluster variables is cleared. Later
    // code reads this word to decide between variable names and rows.
    if (a.distanceMatrix)
        words[cl::kOptVariables] = 0;
    eachBlock(a, [&](int entry, const auto& values) {
        using Value = typename std::decay_t<decltype(values)>::value_type;
        // The integer vectors are stored as 32-bit integers and the others as doubles. ClusterOf
        // makes the same distinction when it asks an entry for flags() or numbers().
        if constexpr (std::is_same_v<Value, int>)
            record.columnTable[idx(entry)].data = std::vector<std::int32_t>(values.begin(), values.end());
        else
            record.columnTable[idx(entry)].data = values;
    });
}

// Rebuilds the analysis from the record's words and blocks. Callers must look at errorId before
// they index the vectors, because a record that does not hold together gets an error here.
ClusterAnalysis ClusterOf(const records::CProcDoc& record)
{
    ClusterAnalysis a;
    a.errorId = record.errorMessageId;
    a.p = word(record, cl::kOptVariableCount);
    a.completeRows = word(record, cl::kOptCompleteRows);
    a.distanceMatrix = word(record, cl::kOptDistanceMatrix) != 0;
    a.negativeDistance = word(record, cl::kOptNegativeDistance) != 0;
    a.variablesClustered = word(record, cl::kOptVariables) != 0;
    a.itemExtent = word(record, cl::kOptItemExtent);
    eachBlock(a, [&](int entry, auto& values) {
        using Value = typename std::decay_t<decltype(values)>::value_type;
        if constexpr (std::is_same_v<Value, int>) {
            // An entry that does not hold this type gives no pointer, and the vector stays empty.
            if (const std::vector<std::int32_t>* stored = record.columnTable[idx(entry)].flags())
                values.assign(stored->begin(), stored->end());
        } else if (const std::vector<double>* stored = record.columnTable[idx(entry)].numbers()) {
            values = *stored;
        }
    });
    // The number of items is not stored but counted from the flags, so rows left out of the
    // analysis do not count.
    a.items = static_cast<int>(std::count(a.inUse.begin(), a.inUse.end(), 1));
    const int k = word(record, cl::kOptClusters);
    // Once errorId is 0, sizes can be indexed up to k, and membership and inUse up to itemExtent.
    // A negative extent turns into a huge size_t and fails here too. The schedule, display and
    // centroid blocks are not covered, so code using them needs its own check.
    if (a.errorId == 0 && (a.sizes.size() < idx(std::max(k, 0)) || a.membership.size() < idx(a.itemExtent) ||
                           a.inUse.size() < idx(a.itemExtent)))
        a.errorId = kInvalidData;
    return a;
}

std::string ClusterSummaryText(const records::CProcDoc& record, int pageWidth)
{
    std::string text;
    // Avoids repeated growth for a listing of usual size; a longer one still grows.
    text.reserve(10240);
    text += S(cl::text::kHeading) + kLineEnd + S(cl::text::kSubheading) + kLineEnd;
    text += S(word(record, cl::kOptDistanceMatrix) ? cl::text::kMatrixVariables : cl::text::kDataVariables) + kLineEnd;
    for (int v = 0; v < variableCount(record); ++v)
        text += "     " + record.variableTable[idx(v)].expression + kLineEnd;
    if (!record.selectionEntry.expression.empty())
        text += S(cl::text::kSelection) + record.selectionEntry.expression + kLineEnd;
    std::string complete = S(cl::text::kCompleteRows);
    // The number is put in by plain replacement, so the resource text is never used as a format
    // string. A text without %d stays as it is.
    if (const auto at = complete.find("%d"); at != std::string::npos)
        complete.replace(at, 2, std::to_string(word(record, cl::kOptCompleteRows)));
    text += kLineEnd + complete + kLineEnd;
    const ClusterAnalysis a = ClusterOf(record);
    // The input and the count of complete rows are already written, so the reader sees them above
    // the error message.
    if (a.errorId != 0)
        return text + S(ErrorMessageOf(a.errorId)) + kLineEnd;
    text += methodLines(record) + kLineEnd;
    const int k = word(record, cl::kOptClusters);
    text += S(cl::text::kSizesHeading) + kLineEnd + S(cl::text::kSizesRule) + kLineEnd;
    for (int c = 0; c < k; ++c) {
        char line[64];
        std::snprintf(line, sizeof line, "%-10d%-10d", c + 1, a.sizes[idx(c)]);
        // The share of the items in use, not of all rows: 3 of 12 items give 25.00. The test keeps
        // an empty analysis from dividing by zero.
        text += line +
                mf::FormatFixed(a.items > 0 ? 100.0 * a.sizes[idx(c)] / a.items : 0.0, 6, 2, mf::OpenSideAfter(line)) +
                kLineEnd;
    }
    text += S(cl::text::kSizesRule) + kLineEnd + kLineEnd;
    // The centroid table lists each variable's value for each cluster of rows, which exists
    // neither for a matrix nor for clustered variables.
    if (a.distanceMatrix || a.variablesClustered)
        return text;
    text += S(cl::text::kCentroidsTitle) + kLineEnd + kLineEnd;
    const int p = variableCount(record);
    // Ten characters go to the cluster number and 13 to each variable, 12 and a blank. A page of
    // 80 holds (80 - 10) / 13 = 5, so 12 variables are printed in blocks of 5, 5 and 2. A narrow
    // page still gets one per block, without which the loop below would not advance.
    const int per = std::max((pageWidth - 10) / 13, 1);
    for (int first = 0; first < p; first += per) {
        const int last = std::min(first + per, p);
        text += S(cl::text::kClusterColumn);
        std::string rule = "----------";
        for (int v = first; v < last; ++v) {
            text += cut(record.variableTable[idx(v)].expression, 12) + " ";
            rule += "------------" + std::string(v + 1 < last ? "-" : "");
        }
        text += kLineEnd + rule + kLineEnd;
        for (int c = 0; c < k; ++c) {
            text += printed("%-10d", c + 1);
            // Centroids are stored variable by variable, k values each: with k = 3, variable 2 and
            // cluster 1 lie at 2 * 3 + 1 = 7. BuildClusterScatterplot reads the same layout.
            for (int v = first; v < last; ++v)
                text += mf::FormatNumberLeft(a.centroids[idx(v) * idx(k) + idx(c)], 12, mf::OpenSide::Blank) + " ";
            text += kLineEnd;
        }
        text += rule + kLineEnd + kLineEnd;
    }
    return text + kLineEnd;
}

std::string ClusterMembershipText(const records::CProcDoc& record)
{
    const ClusterAnalysis a = ClusterOf(record);
    if (a.errorId != 0)
        return S(ids::kNoOutputDataError);
    std::string text;
    text.reserve(10240);
    text += S(cl::text::kMembershipTitle) + kLineEnd + S(cl::text::kMembershipSubtitle) + kLineEnd +
            methodLines(record) + kLineEnd;
    const bool variables = a.variablesClustered;
    const bool labels = labelsShown(record);
    std::string rule;
    if (variables) {
        text += S(cl::text::kVariableColumn) + S(cl::text::kClusterColumn) + kLineEnd;
        rule = "-------------------- -------";
    } else {
        text += S(cl::text::kRowColumn) + (labels ? S(cl::text::kLabelColumn) : std::string()) +
                S(cl::text::kClusterColumn) + kLineEnd;
        rule = "--------" + std::string(labels ? "-----------------" : "") + "-------";
    }
    text += rule + kLineEnd;
    const int k = word(record, cl::kOptClusters);
    const bool byCluster = word(record, cl::kOptByCluster) != 0;
    bool stopped = false;
    // By cluster, each pass goes over all items and lists those of one cluster, so items keep
    // their order within it. Otherwise a single pass lists everything.
    for (int pass = 0; pass < (byCluster ? k : 1) && !stopped; ++pass)
        for (int i = 0; i < a.itemExtent && !stopped; ++i) {
            const bool used = a.inUse[idx(i)] != 0;
            // Rows not in use belong to no cluster, so they are missing from the listing by
            // cluster. In the listing by row they appear with an empty cluster column.
            if (byCluster && (!used || a.membership[idx(i)] != pass))
                continue;
            if (text.size() > kListingLimit) {
                text += "..." + kLineEnd + kLineEnd;
                // Ends both loops, since the break alone would leave only the inner one; the
                // closing rule is still written.
                stopped = true;
                break;
            }
            if (variables)
                text += cut(variableName(record, i), 20) + " " + printed("%-8d", a.membership[idx(i)] + 1);
            else {
                text += printed("%-8d", i + 1);
                if (labels)
                    text += PointLabelText(record, i, multv::kPointLabelWidth) + " ";
                if (used)
                    text += printed("%-8d", a.membership[idx(i)] + 1);
            }
            text += kLineEnd;
        }
    return text + rule + kLineEnd;
}

namespace {

// The icicle plot of n items in blocks of columns: each block's heading lines, then for each
// item in display order its line and, between two items, the line of the columns that join
// them, then three blank lines. Every line is written from the join columns and item labels
// kept here, so that a window writes only the lines it shows.
class IcicleListing final : public orvan::ListingText {
public:
    struct Layout {
        // The number of items in use; k is the final number of clusters and o the number of merge
        // stages. Column i, from 0 to o, stands for k + i clusters.
        int n = 0;
        int k = 0;
        int o = 0;
        int width = 60;
        std::string lead;
        std::vector<int> order;          // the item at each display position
        std::vector<int> join;           // of each item: the column it stands apart from
        std::vector<std::string> labels; // of each item, padded; empty without a label column
        std::size_t labelWidth = 0;      // 0 without a label column
        std::string labelHeading;        // with its padding and blank; empty without labels
        std::string numberHeading;
        std::string labelRule; // empty without labels
    };

    // With n = 12 there are 3 heading lines, 12 item lines with 11 joining lines between them, and
    // 3 blank lines: 29 in all. appendListed divides by this number, so it must agree with what is
    // written.
    static std::size_t blockLines(int n) { return headingLines(n) + 2 * idx(n) - 1 + 3; }

    // The base class is initialized first and reads the line count and width from the parameter,
    // which is only afterwards moved into l_.
    IcicleListing(std::string head, Layout layout)
        : ListingText(std::move(head), listedLines(layout), longestOf(layout)), l_(std::move(layout)),
          perBlock_(blockLines(l_.n))
    {
    }

    // Adds up the lengths from the join columns without writing a line, so that a caller can learn
    // the size of a very long plot cheaply.
    std::size_t textSize() const override
    {
        // Each block's headings take less than 1024 characters beside its widest label.
        std::size_t size = head().size() + tail().size();
        const std::size_t s = l_.labels.empty() ? 10 : l_.labelWidth;
        for (int b0 = 0; b0 <= l_.o; b0 += l_.width) {
            const int b1 = std::min(l_.o + 1, b0 + l_.width);
            size += 1024 + 4 * (s + idx(b1 - b0));
            for (int position = 0; position < l_.n; ++position) {
                const int u = joinAt(position);
                const int w = position + 1 < l_.n ? joinAt(position + 1) : -1;
                size += 2 * l_.lead.size() + s + 24 + crosses(b0, b1, u) + crosses(b0, b1, std::max(u, w));
            }
        }
        return size;
    }

protected:
    void appendListed(std::size_t line, std::string& out) const override
    {
        const int block = static_cast<int>(line / perBlock_);
        std::size_t j = line % perBlock_;
        const int b0 = block * l_.width;
        // The last block can be narrower: with o = 130 and a width of 60 the blocks start at 0, 60
        // and 120, and the last has 11 columns.
        const int b1 = std::min(l_.o + 1, b0 + l_.width);
        const std::size_t headings = headingLines(l_.n);
        if (j < headings)
            return appendHeading(j, b0, b1, out);
        j -= headings;
        if (j >= 2 * idx(l_.n) - 1)
            return; // the blank lines after the block
        // Position 0's line, then for each later position the joining columns and its line.
        const int position = static_cast<int>((j + 1) / 2);
        const int u = joinAt(position);
        // Odd lines lie between two items. Their marks run through column u, the join column of
        // the item below, and link it to the item above.
        if (j % 2 == 1) {
            out.append(l_.lead).append("       ").append(crosses(b0, b1, u), 'X');
            return;
        }
        const int item = l_.order[idx(position)];
        const int w = position + 1 < l_.n ? joinAt(position + 1) : -1;
        if (!l_.labels.empty())
            out.append(l_.labels[idx(item)]).append(" ");
        // The item's own line reaches as far as the longer of the joining lines above and below
        // it: with join columns 3 and 5 it is marked in columns 0 to 5. The last item has nothing
        // below, hence the -1. An item that joins neither neighbour gets no marks.
        out.append(printed("%-5d", item + 1)).append("  ").append(crosses(b0, b1, std::max(u, w)), 'X');
    }

private:
    static constexpr int kPlaces[] = {1000, 100, 10};

    // The digit lines of the cluster counts above 9, 99 and 999, the heading and the rule.
    static std::size_t headingLines(int n)
    {
        // Two lines are always there, the heading with the last digits and the rule. 12 items add
        // the tens line, 100 items the hundreds as well. appendHeading applies the same test, and
        // the two must stay alike or the lines shift.
        std::size_t lines = 2;
        for (const int place : kPlaces)
            if (n > place - 1)
                ++lines;
        return lines;
    }

    static std::size_t listedLines(const Layout& l)
    {
        // Rounds up: 61 columns at a width of 60 need two blocks. The width must be at least 1,
        // which ClusterIcicleLines sees to.
        const std::size_t blocks = idx((l.o + 1 + l.width - 1) / l.width);
        return l.n > 0 ? blocks * blockLines(l.n) : 0;
    }

    static std::size_t longestOf(const Layout& l)
    {
        const std::size_t columns = idx(std::min(l.width, l.o + 1));
        const std::size_t label = l.labels.empty() ? 0 : l.labelWidth + 1;
        // The widest of the four kinds of line: joining line, item line, heading and rule. The 7
        // is the item number, padded to five places, with two blanks.
        return std::max({l.lead.size() + 7 + columns, label + 7 + columns,
                         l.labelHeading.size() + l.numberHeading.size() + columns, l.labelRule.size() + 7 + columns});
    }

    int joinAt(int position) const { return l_.join[idx(l_.order[idx(position)])]; }

    // The columns b0 .. b1 - 1 that reach up to column `last`.
    static std::size_t crosses(int b0, int b1, int last) { return idx(std::max(0, std::min(b1, last + 1) - b0)); }

    void appendHeading(std::size_t j, int b0, int b1, std::string& out) const
    {
        std::size_t digitLine = 0;
        for (const int place : kPlaces) {
            if (l_.n <= place - 1)
                continue;
            // Counts only the digit lines that this plot has, so j picks the right place whether
            // there are one, two or three.
            if (digitLine++ == j) {
                out.append(l_.lead).append("       ");
                for (int i = b0; i < b1; ++i) {
                    const int count = l_.k + i;
                    out += count >= place ? static_cast<char>('0' + count / place % 10) : ' ';
                }
                return;
            }
        }
        // After the loop digitLine is the number of digit lines, so this j is the heading with the
        // last digits; what remains is the rule.
        if (j == digitLine) {
            out.append(l_.labelHeading).append(l_.numberHeading);
            for (int i = b0; i < b1; ++i)
                out += static_cast<char>('0' + (l_.k + i) % 10);
            return;
        }
        out.append(l_.labelRule).append("------ ").append(idx(b1 - b0), '-');
    }

    // Must stay declared before perBlock_, whose initializer reads l_.n; members are initialized
    // in the order of declaration.
    Layout l_;
    std::size_t perBlock_;
};

} // namespace

// Prepares the icicle plot without writing its lines. It returns either the listing, with
// shortText empty, or null, with the message to show in shortText.
std::shared_ptr<orvan::ListingText> ClusterIcicleLines(records::CProcDoc& record, std::string& shortText)
{
    auto& results = record.results<cl::ClusterResults>();
    // Cleared before the tests, so that a message in the pane is not described as a plot left from
    // an earlier build.
    results.icicleBuilt = 0;
    const ClusterAnalysis a = ClusterOf(record);
    const int k = word(record, cl::kOptClusters);
    shortText.clear();
    if (a.errorId != 0)
        shortText = S(ids::kNoOutputDataError);
    else if (word(record, cl::kOptMethod) == kKMeans)
        shortText = S(cl::text::kIcicleKMeans);
    else if (k >= a.items)
        shortText = S(cl::text::kIcicleNoStages);
    if (!shortText.empty())
        return nullptr;
    results.icicleBuilt = 1;
    IcicleListing::Layout l;
    l.k = k;
    l.o = stages(a, k);
    l.n = a.items;
    // The width is a divisor in IcicleListing, so it may not be 0.
    l.width = std::max(IcicleWidth(record), 1);
    const bool labelColumn = labelsShown(record) || a.variablesClustered;
    // The label column is as wide as the longest label in use, but at least 10, the width its
    // heading is padded from below.
    int s = 10;
    if (labelColumn)
        for (int i = 0; i < a.itemExtent; ++i)
            if (a.inUse[idx(i)])
                s = std::max(s, static_cast<int>(itemLabel(record, i, -1).size()));
    // Blanks in place of the label and the blank after it, for lines without a label, so that the
    // columns stay below each other.
    l.lead = labelColumn ? std::string(idx(s) + 1, ' ') : std::string();
    std::string head = S(cl::text::kIcicleTitle) + kLineEnd + S(cl::text::kIcicleSubtitle) + kLineEnd +
                       methodLines(record) + kLineEnd + l.lead + "       " + S(cl::text::kIcicleClusters) + kLineEnd +
                       kLineEnd;
    // The join column of an item: the column from which it stands apart (the stage that merged
    // it into another, counted from the last), -1 for an item that labels a final cluster.
    l.join.assign(idx(a.itemExtent), -1);
    // The loops below read these entries without further checks, so a schedule or display order
    // that is too short ends here.
    if (a.scheduleSecond.size() < idx(l.o) || a.displayPosition.size() < idx(a.itemExtent)) {
        shortText = S(ids::kNoOutputDataError);
        return nullptr;
    }
    // Goes through the stages backwards: with o = 7, b = 0 is stage index 6, the last merge. Only
    // the second cluster gets a column, because the union goes on under the first one's number.
    for (int b = 0; b < l.o; ++b) {
        const int second = a.scheduleSecond[idx(l.o - 1 - b)];
        if (second >= 0 && second < a.itemExtent)
            l.join[idx(second)] = b;
    }
    l.order.assign(idx(l.n), 0);
    // Turns the position of each item into the item at each position. Positions outside 0 to n - 1
    // are skipped, so they cannot write past the array.
    for (int i = 0; i < a.itemExtent; ++i)
        if (a.inUse[idx(i)] && a.displayPosition[idx(i)] >= 0 && a.displayPosition[idx(i)] < l.n)
            l.order[idx(a.displayPosition[idx(i)])] = i;
    if (labelColumn) {
        l.labels.resize(idx(a.itemExtent));
        l.labelWidth = idx(s);
        // Labels are made only for items that are shown, and are stored by item number because
        // appendListed looks them up that way. This time they are padded to the common width.
        for (const int item : l.order)
            if (l.labels[idx(item)].empty())
                l.labels[idx(item)] = itemLabel(record, item, s);
        l.labelHeading = S(a.variablesClustered ? cl::text::kIcicleVariableHeading : cl::text::kIcicleLabelHeading) +
                         std::string(idx(std::max(s - 10, 0)), ' ') + " ";
        l.labelRule = std::string(idx(s), '-') + " ";
    }
    l.numberHeading = S(a.variablesClustered ? cl::text::kIcicleNumberHeading : cl::text::kIcicleRowHeading);
    // Moved rather than copied, as the join columns and labels can be long.
    return std::make_shared<IcicleListing>(std::move(head), std::move(l));
}

// For callers that want one string: writes out the whole plot, or passes the message on.
std::string ClusterIcicleText(records::CProcDoc& record)
{
    std::string shortText;
    const std::shared_ptr<orvan::ListingText> lines = ClusterIcicleLines(record, shortText);
    return lines ? lines->text() : shortText;
}

std::string ClusterScheduleText(records::CProcDoc& record)
{
    auto& results = record.results<cl::ClusterResults>();
    // Reset first, so that ClusterInterpret does not speak of a first merge when this pane ends in
    // a message.
    results.scheduleBuilt = 0;
    const ClusterAnalysis a = ClusterOf(record);
    const int k = word(record, cl::kOptClusters);
    if (a.errorId != 0)
        return S(ids::kNoOutputDataError);
    if (word(record, cl::kOptMethod) == kKMeans)
        return S(cl::text::kScheduleKMeans);
    if (k >= a.items)
        return S(cl::text::kScheduleNoStages);
    results.scheduleBuilt = 1;
    std::string text;
    text.reserve(10240);
    text += S(cl::text::kScheduleTitle) + kLineEnd + S(cl::text::kScheduleSubtitle) + kLineEnd + methodLines(record) +
            kLineEnd + S(cl::text::kScheduleHeading1) + kLineEnd + S(cl::text::kScheduleHeading2) + kLineEnd +
            S(cl::text::kScheduleRule) + kLineEnd;
    // Stops at the shortest stored array, so that a damaged record gives fewer lines instead of
    // reads past the end.
    const int o =
        std::min<int>({stages(a, k), static_cast<int>(a.scheduleFirst.size()),
                       static_cast<int>(a.scheduleSecond.size()), static_cast<int>(a.scheduleDistance.size())});
    for (int s = 0; s < o; ++s) {
        if (text.size() > kListingLimit) {
            text += "..." + kLineEnd + kLineEnd;
            break;
        }
        const int first = a.scheduleFirst[idx(s)];
        const int second = a.scheduleSecond[idx(s)];
        int firstAppeared = 0;
        int secondAppeared = 0;
        // Finds the latest earlier stage that produced each of the two clusters. A union keeps its
        // first number, so only scheduleFirst is searched. For the merges (2,5), (1,3), (2,1), the
        // third line shows 1 for cluster 2 and 2 for cluster 1. 0 means the cluster was still a
        // single item.
        for (int t = 0; t < s; ++t) {
            if (a.scheduleFirst[idx(t)] == first)
                firstAppeared = t + 1;
            if (a.scheduleFirst[idx(t)] == second)
                secondAppeared = t + 1;
        }
        int next = 0;
        // The first later stage in which this union takes part, on either side. In the same
        // example it is 3 for both of the first two lines. 0 means it is not merged again before k
        // clusters are reached.
        for (int t = s + 1; t < o && next == 0; ++t)
            if (a.scheduleFirst[idx(t)] == first || a.scheduleSecond[idx(t)] == first)
                next = t + 1;
        text += printed("%5d", s + 1) + "   " + printed("%9d", first + 1) + "  " + printed("%9d", second + 1) +
                mf::FormatNumberRight(a.scheduleDistance[idx(s)], 15) + printed("%12d", firstAppeared) +
                printed("%11d", secondAppeared) + printed("%8d", next) + kLineEnd;
        // Kept for the Commentator with numbers counted from 1 as printed, so that the paragraph
        // agrees with the table.
        if (s == 0) {
            results.firstMergeFirst = first + 1;
            results.firstMergeSecond = second + 1;
            results.firstMergeDistance = a.scheduleDistance[0];
            results.firstMergeNext = next;
        }
    }
    text += S(cl::text::kScheduleRule) + kLineEnd + kLineEnd + S(cl::text::kFinalTitle) + kLineEnd +
            S(a.variablesClustered ? cl::text::kFinalVariables : cl::text::kFinalObservations) + kLineEnd +
            S(cl::text::kFinalRule) + kLineEnd;
    // Lists the item whose number each final cluster carries, which ties the cluster numbers to
    // the numbers in the schedule above.
    for (int c = 0; c < k && idx(c) < a.representatives.size(); ++c) {
        char line[64];
        std::snprintf(line, sizeof line, "%-10d%-10d", c + 1, a.representatives[idx(c)] + 1);
        text += line + kLineEnd;
    }
    return text + S(cl::text::kFinalRule) + kLineEnd;
}

int BuildClusterScatterplot(records::PaneView* view, int slot, int item)
{
    const platform::WaitCursor wait;
    records::CProcDoc* record = StartMultvPlot(view, slot, item);
    if (!record)
        return 1;
    // Points are rows placed by their variables. Clustered variables and the items of a distance
    // matrix have no such places.
    if (word(*record, cl::kOptVariables))
        return messagePane(view, slot, cl::text::kScatterVariables);
    if (word(*record, cl::kOptDistanceMatrix))
        return messagePane(view, slot, cl::text::kScatterMatrix);
    const ClusterAnalysis a = ClusterOf(*record);
    const std::vector<std::span<const double>> columns = RecordColumns(*record);
    const bool threeD = item == records::cluster::kScatterplot3DItem;
    const int first = threeD ? cl::kOptScatter3X : cl::kOptScatterX;
    if (columns.empty())
        return messagePane(view, slot, ids::kNoOutputDataError);
    // Variables the analysis no longer has give way to the first ones, kept for next time.
    const int p = static_cast<int>(columns.size());
    const int count = threeD ? 3 : 2;
    std::array<int, 3> chosen{};
    bool reset = false;
    for (int axis = 0; axis < count; ++axis) {
        chosen[idx(axis)] = word(*record, first + axis);
        // One axis outside the range resets all of them, so the plot does not end up with a
        // mixture of old and default choices.
        reset = reset || chosen[idx(axis)] < 0 || chosen[idx(axis)] >= p;
    }
    if (reset)
        for (int axis = 0; axis < count; ++axis)
            record->optionBlock1[idx(first + axis)] = chosen[idx(axis)] = std::min(axis, p - 1);
    std::vector<std::span<const double>> axes;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    g.setThreeDimensional(threeD);
    for (int axis = 0; axis < count; ++axis) {
        const int v = chosen[idx(axis)];
        axes.push_back(columns[idx(v)]);
        ScaleAxisToVariable(axis + 1, record->variableTable[idx(v)]);
        g.SetGraphTitleLine(variableName(*record, v), axis + 1);
    }
    g.xAxisTitle = "{1}";
    g.yAxisTitle = "{2}";
    if (threeD)
        g.zAxisTitle = "{3}";
    g.graphTitle = S(cl::text::kScatterTitle);
    g.SetGraphTitleLine(graphSubtitle(*record), 4);
    g.subtitle = "{4}";
    if (threeD) {
        g.setTickCounts();
        g.AddGraphTitles();
        for (int axis = 1; axis <= 3; ++axis)
            g.AddGraphAxis(axis, 1, 1);
    } else {
        orvan::drawBothAxes(g);
    }
    const int k = word(*record, cl::kOptClusters);
    const bool outlined = !threeD && word(*record, cl::kOptOutline) != 0;
    for (int c = 0; c < k; ++c) {
        std::array<std::vector<double>, 3> values;
        std::vector<std::int32_t> rows;
        // Collects one cluster's values together with their row numbers, so that each plotted
        // point stays tied to its row. Points that belong to no row are given kConstructionRow
        // instead.
        for (int r = 0; r < a.itemExtent; ++r)
            if (a.inUse[idx(r)] && a.membership[idx(r)] == c) {
                for (std::size_t axis = 0; axis < axes.size(); ++axis)
                    values[axis].push_back(axes[axis][idx(r)]);
                rows.push_back(r);
            }
        if (threeD)
            g.addPoints(values[0], values[1], values[2], rows, 0, c + 1);
        else
            g.addPoints(values[0], values[1], rows, 0, c + 1);
        if (outlined) {
            const std::vector<PlotPoint> outline = ClusterOutline(values[0], values[1]);
            // A cluster with fewer than two distinct points has no outline.
            if (!outline.empty()) {
                std::vector<double> ox;
                std::vector<double> oy;
                for (const PlotPoint& point : outline) {
                    ox.push_back(point.x);
                    oy.push_back(point.y);
                }
                g.addPoints(ox, oy, std::vector<std::int32_t>(ox.size(), orvan::kConstructionRow), kOutlineLine, 0);
            }
        }
    }
    // Each cluster's centroid on the plotted variables.
    const std::int32_t noRow[] = {orvan::kConstructionRow};
    for (int c = 0; c < k; ++c) {
        std::array<double, 3> centroid{};
        // The same layout as in the summary table: variable times k plus cluster. A centroid that
        // is not stored becomes a missing value.
        for (std::size_t axis = 0; axis < axes.size(); ++axis)
            centroid[axis] = at(a.centroids, idx(chosen[axis]) * idx(k) + idx(c));
        if (threeD)
            g.addPoints(std::span(centroid).first(1), std::span(centroid).subspan(1, 1),
                        std::span(centroid).subspan(2, 1), noRow, 0, kCentroidStyle);
        else
            g.addPoints(std::span(centroid).first(1), std::span(centroid).subspan(1, 1), noRow, 0, kCentroidStyle);
    }
    std::vector<int> markers;
    std::vector<std::string> texts;
    for (int c = 0; c < k; ++c) {
        // The marker numbers repeat the c + 1 given to addPoints above, so that the legend matches
        // the points.
        markers.push_back(c + 1);
        texts.push_back(std::to_string(c + 1));
    }
    markers.push_back(kCentroidStyle);
    texts.push_back(S(cl::text::kCentroidLegend));
    // Fills up with empty texts to the fixed number of rows; a longer list keeps its length.
    texts.resize(std::max<std::size_t>(texts.size(), kMostLegendRows));
    AddGroupLegend(mf::TrimBlanks(S(cl::text::kClusterColumn)), markers, texts);
    return FinishMultvPlot(view, slot, item, threeD ? kScatter3DMask : kScatter2DMask);
}

int BuildClusterDendrogram(records::PaneView* view, int slot, int item)
{
    const platform::WaitCursor wait;
    records::CProcDoc* record = StartMultvPlot(view, slot, item);
    if (!record)
        return 1;
    // K-means makes no merge schedule, so there is no tree to draw.
    if (word(*record, cl::kOptMethod) == kKMeans)
        return messagePane(view, slot, cl::text::kDendrogramKMeans);
    const ClusterAnalysis a = ClusterOf(*record);
    const int k = word(*record, cl::kOptClusters);
    if (a.errorId != 0)
        return messagePane(view, slot, ids::kNoOutputDataError);
    if (k >= a.items)
        return messagePane(view, slot, cl::text::kDendrogramNoStages);
    const Dendrogram d = DendrogramOf(a, k);
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    // Leaves lie at (P + 0.5) / n, always between 0 and 1, so this scale holds for any number of
    // items.
    g.SetAxisScale(1, 0.0, 1.0, 'N');
    g.SetAxisScale(2, 0.0, d.top, 'N');
    records::PaneGraphRecord* pane = g.record();
    if (pane) {
        // Only the two ends across; the leaves are labelled in place of tick labels, upright.
        pane->tickTables[0][0] = 2;
        pane->tickTables[0][1] = 0.0;
        pane->tickTables[0][2] = 1.0;
        // Keeps the lowest bit of the old setting, sets the next one and clears the rest: 5
        // becomes 3.
        pane->Frameon = (pane->Frameon & 1) | 2;
    }
    g.SetGridLineCounts();
    g.yAxisTitle = S(cl::text::kDendrogramY);
    g.graphTitle = S(cl::text::kDendrogramTitle);
    g.SetGraphTitleLine(graphSubtitle(*record), 4);
    g.subtitle = "{4}";
    g.SetAxisTickCounts(1, 1, 0, 0);
    orvan::tickAxis(g, 2);
    g.AddGraphTitles();
    g.AddGraphAxis(2, 1, 1);
    // The leaves' labels where the x axis' tick labels would stand.
    double below = 0.0;
    if (pane) {
        const double gap = records::kTickGapLimits.read(pane->Ticgap);
        // Negative, so that the labels stand below the axis: by the gap, by the tick length if the
        // axis style is -1, and by an amount that grows with the text size.
        below = -(gap + (pane->AXStyle[0] == -1 ? pane->Ticlgth : 0)) / 1000.0 -
                0.24 / 77 * pane->TXSize[orvan::kXTickLabelText - 1];
    }
    g.reserveTexts(d.leafX.size());
    for (int i = 0; i < a.itemExtent && idx(i) < d.leafX.size(); ++i) {
        // A position of -1 marks an item that is not in use; it gets no label.
        if (d.leafX[idx(i)] < 0.0)
            continue;
        const std::string label =
            labelsShown(*record) || a.variablesClustered ? itemLabel(*record, i, -1) : std::to_string(i + 1);
        g.AddGraphText(label, orvan::kXTickLabelText, d.leafX[idx(i)], below, 0.0);
    }
    // Four entries, one for each corner of a bracket; a single item uses only the first.
    const std::vector<std::int32_t> noRows(4, orvan::kConstructionRow);
    // Reserved in one step for large trees: 7 brackets and 2 single items need 4 * 7 + 2 = 30
    // points.
    g.reserveBlockPoints(4 * d.brackets.size() + d.singletons.size());
    for (const auto& bracket : d.brackets) {
        const double xs[] = {bracket[0].x, bracket[1].x, bracket[2].x, bracket[3].x};
        const double ys[] = {bracket[0].y, bracket[1].y, bracket[2].y, bracket[3].y};
        g.addBlockPoints(xs, ys, noRows, kOutlineLine, 0);
    }
    for (const PlotPoint& point : d.singletons) {
        const double xs[] = {point.x};
        const double ys[] = {point.y};
        g.addBlockPoints(xs, ys, std::span(noRows).first(1), 0, 1);
    }
    return FinishMultvPlot(view, slot, item, kDendrogramMask);
}

int BuildClusterDistancePlot(records::PaneView* view, int slot, int item)
{
    const platform::WaitCursor wait;
    records::CProcDoc* record = StartMultvPlot(view, slot, item);
    if (!record)
        return 1;
    auto& results = record->results<cl::ClusterResults>();
    results.distancePlotBuilt = 0;
    const ClusterAnalysis a = ClusterOf(*record);
    const int k = word(*record, cl::kOptClusters);
    if (word(*record, cl::kOptMethod) == kKMeans)
        return messagePane(view, slot, cl::text::kDistancePlotKMeans);
    // The schedule can be empty after an error, which gives 0 here and so the message below. Past
    // that test ys has at least one value, which the scale needs.
    const int o = std::min<int>(stages(a, k), static_cast<int>(a.scheduleDistance.size()));
    if (o <= 0)
        return messagePane(view, slot, cl::text::kDistancePlotNoStages);
    results.distancePlotBuilt = 1;
    std::vector<double> xs;
    std::vector<double> ys;
    for (int s = 0; s < o; ++s) {
        xs.push_back(s + 1);
        ys.push_back(a.scheduleDistance[idx(s)]);
    }
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    g.SetAxisScale(1, 0, o, 'N');
    // The axis starts at 0 unless a distance is negative, which a matrix given as input can
    // contain.
    g.SetAxisScale(2, std::min(0.0, *std::min_element(ys.begin(), ys.end())), *std::max_element(ys.begin(), ys.end()),
                   'N');
    g.xAxisTitle = S(cl::text::kDistancePlotX);
    g.yAxisTitle = S(cl::text::kDistancePlotY);
    g.graphTitle = S(cl::text::kDistancePlotTitle);
    g.SetGraphTitleLine(graphSubtitle(*record), 4);
    g.subtitle = "{4}";
    orvan::drawBothAxes(g);
    g.addPoints(xs, ys, std::vector<std::int32_t>(xs.size(), orvan::kConstructionRow), 1, 1);
    return FinishMultvPlot(view, slot, item, kDistancePlotMask);
}

// The outer level is the saved result, the next its columns, the innermost the rows. Both results
// have an entry even after an error, then without columns.
std::vector<std::vector<std::vector<double>>> ClusterSavedValues(const records::CProcDoc& record)
{
    std::vector<std::vector<std::vector<double>>> saved(2);
    const ClusterAnalysis a = ClusterOf(record);
    if (a.errorId != 0)
        return saved;
    const int f = a.itemExtent;
    std::vector<double> membership;
    // Clusters are saved counting from 1, as in the panes. Rows without a cluster get the missing
    // value, so the column stays aligned with the rows.
    for (int i = 0; i < f; ++i)
        membership.push_back(a.inUse[idx(i)] && a.membership[idx(i)] >= 0 ? a.membership[idx(i)] + 1.0
                                                                          : records::kMissing);
    saved[0].push_back(std::move(membership));
    // The clustering overwrote its distances: measure them again as the run did.
    const std::vector<std::span<const double>> columns = RecordColumns(record);
    if (columns.empty())
        return saved;
    // Prepared with the settings stored in the record, so that choices such as standardization
    // give the distances the clustering started from.
    const ClusterAnalysis again =
        PrepareClusterItems(columns, std::max<int>(record.rowsAtSetup, 0), ClusterSettingsOf(record));
    const std::vector<double> triangle = ComputeItemDistances(again, columns, ClusterSettingsOf(record).metric);
    // Spreads the triangle, which holds each pair once, into a full symmetric table: an extent of
    // 50 gives 50 columns of 50 rows. The diagonal is 0 for items in use and missing for the
    // others.
    for (int c = 0; c < f; ++c) {
        std::vector<double> column;
        for (int r = 0; r < f; ++r) {
            if (r == c)
                column.push_back(a.inUse[idx(r)] ? 0.0 : records::kMissing);
            else {
                const std::size_t at = PairIndex(f, c, r);
                column.push_back(at < triangle.size() ? triangle[at] : records::kMissing);
            }
        }
        saved[1].push_back(std::move(column));
    }
    return saved;
}

void SaveClusterResults(records::CProcDoc& record)
{
    mf::moduleContext().sheet().load();
    mf::CSaveResultsDialog dialog;
    dialog.count = 2;
    dialog.procedure = record.procCode;
    dialog.helpContext = cl::kSaveResultsHelp;
    const int labels[] = {cl::kSavedMembership, cl::kSavedDistances};
    for (std::size_t item = 0; item < 2; ++item) {
        dialog.labels[item] = S(labels[item]);
        // The default name of a target has the string number right after its label, so the two
        // must stay neighbours in the resources.
        dialog.targets[item] = S(labels[item] + 1);
    }
    // The distances take one column per item, so this count follows the analysis; at least 1 is
    // asked for.
    dialog.columnCounts[1] = std::max<int>(word(record, cl::kOptItemExtent), 1);
    if (dialog.doModal() != platform::kIdOk)
        return;
    // The values are computed only after OK, so that a cancelled dialog does not cost a second
    // measuring of all distances.
    WriteSavedResults(dialog, ClusterSavedValues(record));
}

} // namespace polmare
