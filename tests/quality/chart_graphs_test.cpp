// The control charts' graph panes on records computed in place, as the engine holds them: the
// CuSum chart's V-mask against its definition, the OC curves against R (tests/data/quality/
// oc_curves.R); and the Commentator's paragraphs on the panes.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "graphics/lumira.h"
#include "kit/graph_builder.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/quality/chart_graphs.h"
#include "modules/quality/chart_interpret.h"
#include "modules/quality/chart_options.h"
#include "modules/quality/chart_record.h"
#include "modules/quality/mvchart_interpret.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/control_chart_layout.h"
#include "records/mvchart_layout.h"
#include "records/pane_graph_record.h"
#include "tests/quality/quality_graph_fixture.h"
#include "tests/support/test_support.h"

namespace quental::test {
namespace {

namespace mf = modframework;
namespace cc = records::controlchart;
namespace mv = records::mvchart;

// A point of a graph's point series, in data units.
struct Point {
    double x;
    double y;
};

class ChartGraphs : public QualityGraphTest {
protected:
    void SetUp() override
    {
        QualityGraphTest::SetUp();
        for (const auto& [value, v] : std::vector<std::pair<int, double>>{{cc::kValueUpperSigma1, 3.0},
                                                                          {cc::kValueLowerSigma1, -3.0},
                                                                          {cc::kValueUpperSigma2, 3.0},
                                                                          {cc::kValueLowerSigma2, -3.0},
                                                                          {cc::kValueStdMean, records::kMissing},
                                                                          {cc::kValueStdSigma, records::kMissing},
                                                                          {cc::kValueCusumAlpha, 0.05},
                                                                          {cc::kValueCusumBeta, 0.05},
                                                                          {cc::kValueCusumShift, 1.0}})
            record.setOptionValue(value, v);
        record.optionBlock1[cc::kWordUseAverageSize] = 1;
    }
    void TearDown() override
    {
        for (const records::PaneGraphRecord& pane : panes)
            lumira::KillGraph(pane.graphNumber);
        QualityGraphTest::TearDown();
    }

    // Subgroup statistics and their sizes, for the attribute kinds.
    void summarize(const std::vector<double>& statistic, double size, int kind)
    {
        records::VariableEntry& entry = record.variableTable[cc::kEntryStatistic];
        entry.expression = "s";
        entry.data = statistic;
        entry.count = static_cast<std::int32_t>(statistic.size());
        if (kind != cc::kC) {
            records::VariableEntry& sizes = record.variableTable[cc::kEntrySizes];
            sizes.expression = "n";
            sizes.data = std::vector<double>{size};
            sizes.count = 1;
        }
        record.rowsAtSetup = entry.count;
        record.optionBlock1[cc::kWordInputForm] = 1;
        record.optionBlock1[cc::kWordChartKind] = kind;
        ComputeSubgroupStatistics(0, kind, 1);
        ASSERT_EQ(record.errorMessageId, 0);
    }

    void observe(const std::vector<double>& values, int kind)
    {
        records::VariableEntry& entry = record.variableTable[cc::kEntryObservations];
        entry.expression = "x";
        entry.data = values;
        entry.count = static_cast<std::int32_t>(values.size());
        record.rowsAtSetup = entry.count;
        record.optionBlock1[cc::kWordChartKind] = kind;
        ComputeSubgroupStatistics(0, kind, 1);
        ASSERT_EQ(record.errorMessageId, 0);
    }

    const lumira::Graph& build(int item, int (*builder)(records::PaneView*, int, int, int), int chart)
    {
        pane = &panes[static_cast<std::size_t>(item - records::kFirstGraphItem)];
        mf::SetCurrentGraphRecord(pane);
        builder(nullptr, 0, item, chart);
        const lumira::Graph* graph = lumira::GetGraphPointer(pane->graphNumber);
        EXPECT_NE(graph, nullptr);
        return *graph;
    }

    // The points of each series, unscaled by the pane's axes.
    std::vector<std::vector<Point>> series(const lumira::Graph& graph) const
    {
        std::vector<std::vector<Point>> out;
        std::size_t row = 0;
        for (const records::PointSeries& s : graph.record.pointSeries) {
            std::vector<Point> points;
            for (int k = 0; k < s.count; ++k, ++row)
                points.push_back({pane->axisScales[0].offset + graph.record.matrix[3 * row] * pane->axisScales[0].factor,
                                  pane->axisScales[1].offset +
                                      graph.record.matrix[3 * row + 1] * pane->axisScales[1].factor});
            out.push_back(points);
        }
        return out;
    }

    std::array<records::PaneGraphRecord, 7> panes;
    records::PaneGraphRecord* pane = nullptr;
};

// The arms open by shift/2 per included point back from the mask, from S_m +- (shift/2) d at
// the mask, and meet at the vertex d spacings beyond it; d = 2 ln(2(1 - beta)/alpha) / (delta^2 n).
TEST_F(ChartGraphs, CuSumVMaskMatchesItsDefinition)
{
    const std::vector<double> x = {10.2, 9.1, 11.4, 10.8, 12.9, 13.1, 12.2, 14.0, 13.5};
    record.optionBlock1[cc::kWordControlToStandard] = 1;
    record.setOptionValue(cc::kValueStdMean, 10.0);
    record.setOptionValue(cc::kValueStdSigma, 0.8);
    record.setOptionValue(cc::kValueCusumAlpha, 0.01);
    record.setOptionValue(cc::kValueCusumBeta, 0.1);
    record.setOptionValue(cc::kValueCusumShift, 1.5);
    record.optionBlock1[cc::kWordVmaskPlacement] = 7;
    observe(x, cc::kCusumIndividuals);
    // The third point set aside: the arms skip it, and the sums leave it out.
    (*record.exclusionEntry.flags())[2] = 1;
    ComputeSubgroupStatistics(0, cc::kCusumIndividuals, 0);

    const double shift = 1.5 * 0.8;
    const double d = 2.0 * std::log(2.0 * (1.0 - 0.1) / 0.01) / (1.5 * 1.5 * 1.0);
    std::vector<double> sums;
    double sum = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (i != 2)
            sum += x[i] - 10.0;
        sums.push_back(sum);
    }
    const double atMask = sums[6];

    const lumira::Graph& graph = build(8, BuildChartGraph, -1);
    const auto sets = series(graph);
    // The last three sets: upper arm, lower arm, lead line.
    ASSERT_GE(sets.size(), 3u);
    const std::vector<Point>& upper = sets[sets.size() - 3];
    const std::vector<Point>& lower = sets[sets.size() - 2];
    const std::vector<Point>& lead = sets.back();
    const std::vector<double> armAt = {1, 2, 4, 5, 6, 7}; // included points at or before the mask
    ASSERT_EQ(upper.size(), armAt.size() + 1);
    ASSERT_EQ(lower.size(), armAt.size() + 1);
    for (std::size_t k = 0; k < armAt.size(); ++k) {
        const double m = static_cast<double>(armAt.size() - 1 - k);
        EXPECT_NEAR(upper[k].x, armAt[k], 1e-9);
        EXPECT_NEAR(upper[k].y, atMask + shift / 2.0 * (d + m), 1e-9) << k;
        EXPECT_NEAR(lower[k].y, atMask - shift / 2.0 * (d + m), 1e-9) << k;
    }
    for (const std::vector<Point>* arm : {&upper, &lower}) {
        EXPECT_NEAR(arm->back().x, 7.0 + d, 1e-9);
        EXPECT_NEAR(arm->back().y, atMask, 1e-9);
    }
    ASSERT_EQ(lead.size(), 2u);
    EXPECT_NEAR(lead[0].x, 7.0, 1e-9);
    EXPECT_NEAR(lead[1].x, 7.0 + d, 1e-9);
    EXPECT_NEAR(lead[0].y, atMask, 1e-9);
    // The vertex widens the x axis, and the y range asked for is symmetric about 0.
    EXPECT_GE(pane->axisScales[0].offset + pane->axisScales[0].factor, 7.0 + d);
    EXPECT_EQ(pane->dataRanges[1].minimum, -pane->dataRanges[1].maximum);
    EXPECT_GT(pane->dataRanges[1].maximum, 0.0);

    // A mask stored beyond the subgroups (the data shrank since) sits at the last one.
    record.optionBlock1[cc::kWordVmaskPlacement] = 40;
    ComputeSubgroupStatistics(0, cc::kCusumIndividuals, 0);
    const auto moved = series(build(8, BuildChartGraph, -1));
    EXPECT_NEAR(moved.back()[0].x, 9.0, 1e-9);
    EXPECT_NEAR(moved.back()[1].x, 9.0 + d, 1e-9);
}


bool has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The chance of k or more of n points beyond by chance, as the textbook sums it.
double chanceOfAtLeast(int k, int n, double p)
{
    double below = 0.0;
    for (int i = 0; i < k; ++i)
        below += std::exp(std::lgamma(n + 1.0) - std::lgamma(i + 1.0) - std::lgamma(n - i + 1.0) + i * std::log(p) +
                          (n - i) * std::log1p(-p));
    return 1.0 - below;
}

TEST_F(ChartGraphs, CommentatorWeighsTheRightCountAndLeavesOutWhatItCannotSay)
{
    // Individuals: one outlying value gives two large moving ranges, which count as one signal;
    // with the X chart's upper limit at 5 sigma it is within, so the moving ranges are weighed.
    std::vector<double> x;
    for (int i = 0; i < 20; ++i)
        x.push_back(i % 2 == 0 ? 10.0 : 10.2);
    x[10] = 11.4;
    record.setOptionValue(cc::kValueUpperSigma1, 5.0);
    observe(x, cc::kIndividuals);
    ChartSummaryText(record);
    const cc::Results& r = record.results<cc::Results>();
    ASSERT_EQ(r.beyondCount1, 0);
    ASSERT_EQ(r.beyondCount2, 2);
    ASSERT_EQ(r.mrSignalCount, 1);
    const int k = 1;
    const double p = 2.0 * mf::NormalCdf(-3.0);
    const std::string summary = VchartInterpret(record, 1, cc::kIndividuals);
    EXPECT_TRUE(has(summary, "seeing " + std::to_string(k) + " or more points")) << summary;
    const std::string chance = mf::FormatNumber(chanceOfAtLeast(k, 20, p), 16);
    EXPECT_TRUE(has(summary, "by chance is " + chance + " if the data")) << summary;
    EXPECT_EQ(summary.substr(0, 3), "   ");
    EXPECT_EQ(summary.substr(summary.size() - 4), "\r\n\r\n");

    // Without limits on the first chart there is no chance to give (ln 0 is not taken).
    record.setOptionValue(cc::kValueUpperSigma1, records::kMissing);
    record.setOptionValue(cc::kValueLowerSigma1, records::kMissing);
    record.setOptionValue(cc::kValueUpperSigma2, records::kMissing);
    record.setOptionValue(cc::kValueLowerSigma2, records::kMissing);
    ComputeSubgroupStatistics(0, cc::kIndividuals, 0);
    ChartSummaryText(record);
    const std::string bare = VchartInterpret(record, 1, cc::kIndividuals);
    EXPECT_FALSE(has(bare, "probability")) << bare;
    EXPECT_FALSE(has(bare, "nan")) << bare;

    // Capability: the grade of Cp, the gap to Cpk, and K below the centre of the specifications.
    record.setOptionValue(cc::kValueUsl, 12.0);
    record.setOptionValue(cc::kValueLsl, 8.0);
    for (int index = 0; index < cc::kCapabilityIndices; ++index)
        record.optionBlock1[static_cast<std::size_t>(cc::kWordCapabilityOn + index)] = 1;
    cc::Results& indices = record.results<cc::Results>();
    indices.cp = 1.2;
    indices.cpk = 0.8;
    indices.k = -0.25;
    const std::string capability = VchartInterpret(record, 4, cc::kIndividuals);
    EXPECT_TRUE(has(capability, "Cp equals 1.2, which is usually considered to be okay.")) << capability;
    EXPECT_TRUE(has(capability, "rather large difference between Cp and Cpk")) << capability;
    EXPECT_TRUE(has(capability, "located 25.0% of the way from the center of the specs toward the lower")) << capability;
    // The pane without a paragraph.
    EXPECT_EQ(VchartInterpret(record, 5, cc::kIndividuals), "");
}

// Twenty observations in a narrow band with one far above it.
std::vector<double> oneOutlier()
{
    std::vector<double> x;
    for (int i = 0; i < 20; ++i)
        x.push_back(10.0 + 0.1 * (i % 5));
    x[7] = 14.0;
    return x;
}

// Excluded points are out of the count of points used already; the paragraph does not take them
// off a second time, in the count it quotes nor in the chance it weighs.
TEST_F(ChartGraphs, CommentatorCountsTheNonexcludedPointsOnce)
{
    observe(oneOutlier(), cc::kIndividuals);
    (*record.exclusionEntry.flags())[2] = 1;
    (*record.exclusionEntry.flags())[3] = 1;
    ComputeSubgroupStatistics(0, cc::kIndividuals, 0);
    ASSERT_EQ(record.errorMessageId, 0);
    ChartSummaryText(record);
    const cc::Results& r = record.results<cc::Results>();
    ASSERT_EQ(r.excludedCount, 2);
    ASSERT_EQ(std::lround(r.usedCount), 18);
    ASSERT_EQ(r.beyondCount1, 1);
    const std::string summary = VchartInterpret(record, 1, cc::kIndividuals);
    const int beyond2 = r.beyondCount2;
    const std::string counts = beyond2 == 1 ? "Of the 18 nonexcluded points shown on the charts, one is beyond the "
                                              "control limits on the first chart while one is beyond"
                                            : "Of the 18 nonexcluded points shown on the charts, one is beyond the "
                                              "control limits on the first chart while " +
                                                  std::to_string(beyond2) + " are beyond";
    EXPECT_TRUE(has(summary, counts)) << summary;
    const int k = std::max(1, r.mrSignalCount);
    EXPECT_TRUE(has(summary, "by chance is " + mf::FormatNumber(chanceOfAtLeast(k, 18, 2.0 * mf::NormalCdf(-3.0)), 16) +
                                 " if the data"))
        << summary;
}

// Every sentence is followed by two blanks, the paragraph's last too, but for the sentences that
// close their paragraph: the verdict on the chance, the table's note on excluded points, the
// rule that fired, K's sentence, the excluded points of a chart and the OC curve's chance.
TEST_F(ChartGraphs, ParagraphsEndAsTheirLastSentenceDoes)
{
    observe(oneOutlier(), cc::kIndividuals);
    ChartSummaryText(record);
    const auto ends = [](const std::string& text, const std::string& tail) {
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    };
    const std::string open = ".  \r\n\r\n";
    const auto closedEnd = [&](const std::string& text) {
        return ends(text, "\r\n\r\n") && text.size() > 4 && text[text.size() - 5] != ' ';
    };
    EXPECT_TRUE(closedEnd(VchartInterpret(record, 1, cc::kIndividuals))) << VchartInterpret(record, 1, cc::kIndividuals);
    EXPECT_TRUE(closedEnd(VchartInterpret(record, 2, cc::kIndividuals)));
    record.paneResults[cc::kPaneRunsLetters] = 0;
    EXPECT_TRUE(ends(VchartInterpret(record, 3, cc::kIndividuals), "0 unusual runs have been detected" + open));
    record.paneResults[cc::kPaneRunsLetters] = 1;
    record.paneResults[cc::kPaneFirstViolation] = 8;
    record.paneResults[cc::kPaneFirstViolationFlags] = 1 << 3;
    EXPECT_TRUE(closedEnd(VchartInterpret(record, 3, cc::kIndividuals)));
    record.setOptionValue(cc::kValueUsl, records::kMissing);
    record.setOptionValue(cc::kValueLsl, records::kMissing);
    EXPECT_TRUE(ends(VchartInterpret(record, 4, cc::kIndividuals), "Pane Options" + open));
    record.paneResults[cc::kPaneChart1Beyond] = 1;
    record.paneResults[cc::kPaneChart1Excluded] = 0;
    EXPECT_TRUE(ends(VchartInterpret(record, 8, cc::kIndividuals), "1 point is beyond the control limits" + open));
    record.paneResults[cc::kPaneChart1Excluded] = 2;
    EXPECT_TRUE(ends(VchartInterpret(record, 8, cc::kIndividuals),
                     "2 points have been excluded from the calculation of the control limits.\r\n\r\n"));
    EXPECT_TRUE(closedEnd(VchartInterpret(record, 10, cc::kIndividuals)));
    // Without limits on the first chart the paragraph ends with its counts, blanks kept.
    record.setOptionValue(cc::kValueUpperSigma1, records::kMissing);
    record.setOptionValue(cc::kValueLowerSigma1, records::kMissing);
    EXPECT_TRUE(ends(VchartInterpret(record, 1, cc::kIndividuals), "on the second chart" + open));
    // Specifications without K: the Cpk sentences end it, blanks kept; K's sentence closes it.
    record.setOptionValue(cc::kValueUsl, 12.0);
    record.setOptionValue(cc::kValueLsl, 8.0);
    cc::Results& indices = record.results<cc::Results>();
    indices.cp = 1.2;
    indices.cpk = 1.1;
    indices.k = 0.1;
    record.optionBlock1[cc::kWordCapabilityOn] = 1;
    record.optionBlock1[cc::kWordCapabilityOn + 1] = 1;
    EXPECT_TRUE(ends(VchartInterpret(record, 4, cc::kIndividuals), "Cpk equals 1.1" + open));
    record.optionBlock1[cc::kWordCapabilityOn + 6] = 1;
    EXPECT_TRUE(ends(VchartInterpret(record, 4, cc::kIndividuals), "upper specification limit.\r\n\r\n"));

    // The multivariate chart's summary: the first paragraph keeps its blanks, the second not.
    QuietRecord mv;
    mv.optionBlock1[mv::kWordIncludedCount] = 50;
    mv.optionBlock1[mv::kWordVariableCount] = 3;
    mv.optionBlock1[mv::kWordBeyondCount] = 6;
    mv.setOptionValue(mv::kValueAlphaPercent, 5.0);
    const std::string summary = MvchartInterpret(mv, mv::kSummaryItem);
    EXPECT_NE(summary.find("normal distribution" + open + "   The procedure constructs"), std::string::npos) << summary;
    EXPECT_TRUE(closedEnd(summary)) << summary;
}

// Automatic exclusion takes one subgroup at a time, the one furthest beyond: on the range chart
// first for the subgroup kinds; the individuals kinds look at their X chart alone, since a
// moving range belongs to two observations.
TEST_F(ChartGraphs, AutomaticExclusionReadsTheChartsOfItsKind)
{
    ExclusionRequest automatic;
    automatic.method = 1;
    // A step of the level: one large moving range, every observation within the X chart's limits.
    std::vector<double> step;
    for (int i = 0; i < 20; ++i)
        step.push_back((i < 10 ? 10.0 : 11.5) + (i % 2 == 0 ? 0.0 : 0.3));
    observe(step, cc::kIndividuals);
    ASSERT_EQ(std::count(record.columnTable[cc::kVecBeyond1].flags()->begin(),
                         record.columnTable[cc::kVecBeyond1].flags()->end(), 1),
              0);
    ASSERT_EQ(std::count(record.columnTable[cc::kVecBeyond2].flags()->begin(),
                         record.columnTable[cc::kVecBeyond2].flags()->end(), 1),
              1);
    ApplySubgroupExclusions(0, cc::kIndividuals, automatic);
    EXPECT_EQ(std::count(record.exclusionEntry.flags()->begin(), record.exclusionEntry.flags()->end(), 1), 0);

    // X-bar and R: the wide subgroup goes first, then the means beyond the tightened limits.
    std::vector<double> groups;
    const double base[] = {10.0, 10.2, 9.9, 10.1, 10.0};
    for (int g = 0; g < 12; ++g)
        for (int j = 0; j < 5; ++j)
            groups.push_back(base[(j + g) % 5] + (g == 4 ? 3.0 * (j - 2) : 0.0) + (g == 9 ? 0.6 : 0.0));
    record.variableTable[cc::kEntrySizes].expression = "5";
    record.variableTable[cc::kEntrySizes].data = std::vector<double>{5.0};
    record.variableTable[cc::kEntrySizes].count = 1;
    observe(groups, cc::kXbarR);
    ASSERT_EQ((*record.columnTable[cc::kVecBeyond2].flags())[4], 1);
    ApplySubgroupExclusions(0, cc::kXbarR, automatic);
    const std::vector<std::int32_t>& out = *record.exclusionEntry.flags();
    EXPECT_EQ(out[4], 1);
    EXPECT_EQ(out[9], 1);
    EXPECT_EQ(std::count(out.begin(), out.end(), 1), 2);
}

// Limits of unequal subgroups, when the average size is not used: one line of steps a subgroup
// wide, centred on each subgroup, the last carried to the axis end.
TEST_F(ChartGraphs, LimitsOfUnequalSubgroupsStepAlongOneLine)
{
    const std::vector<double> defects = {3, 5, 2, 4, 6, 3};
    const std::vector<double> units = {2, 4, 3, 5, 2, 4};
    records::VariableEntry& entry = record.variableTable[cc::kEntryStatistic];
    entry.expression = "d";
    entry.data = defects;
    entry.count = 6;
    records::VariableEntry& sizes = record.variableTable[cc::kEntrySizes];
    sizes.expression = "n";
    sizes.data = units;
    sizes.count = 6;
    record.rowsAtSetup = 6;
    record.optionBlock1[cc::kWordInputForm] = 1;
    record.optionBlock1[cc::kWordUseAverageSize] = 0;
    record.optionBlock1[cc::kWordChartKind] = cc::kU;
    ComputeSubgroupStatistics(0, cc::kU, 1);
    ASSERT_EQ(record.errorMessageId, 0);
    const std::vector<double>& upper = VectorOf(record, cc::kVecUpper1);
    const auto sets = series(build(8, BuildChartGraph, -1));
    // Points within, the connecting line, the centre line, then the upper and the lower limit.
    ASSERT_EQ(sets.size(), 5u);
    const std::vector<Point>& steps = sets[3];
    ASSERT_EQ(steps.size(), 12u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(steps[2 * i].x, i + 0.5, 1e-9) << i;
        EXPECT_NEAR(steps[2 * i].y, upper[i], 1e-9) << i;
        EXPECT_NEAR(steps[2 * i + 1].y, upper[i], 1e-9) << i;
    }
    EXPECT_NEAR(steps.back().x, std::max(6.5, pane->axisScales[0].offset + pane->axisScales[0].factor), 1e-9);
}

// A label column puts every observation's label under its position, a row below the ticks,
// and every second one three rows lower when more than five lie flat; an observation without a
// value keeps its label.
TEST_F(ChartGraphs, SubgroupLabelsStandInTwoRowsUnderTheTicks)
{
    records::VariableEntry& labels = record.variableTable[cc::kEntryLabels];
    labels.expression = "day";
    labels.data = std::string("MonTueWedThuFriSatSun");
    labels.type = 'C';
    labels.width = 3;
    observe({10.0, 10.4, records::kMissing, 9.8, 10.1, 10.3, 9.9}, cc::kIndividuals);
    build(8, BuildChartGraph, -1);
    const double tick = pane->Ticlgth / 1000.0;
    const double row = 1.2 * pane->TXSize[orvan::kXTickLabelText - 1] / 385.0;
    std::vector<std::pair<std::string, double>> shown;
    int line = 0;
    for (int e = 0; e < pane->elementHeaderCount; ++e) {
        const records::TextElement& header = (*pane->elementHeaders)[static_cast<std::size_t>(e)];
        for (int k = 0; k < header.lineCount; ++k, ++line) {
            const records::TextPlacement& at = (*pane->elementCoordinates)[static_cast<std::size_t>(line)];
            if (header.kind == orvan::kXTickLabelText)
                shown.emplace_back(std::string((*pane->elementTexts)[static_cast<std::size_t>(line)].data(),
                                               static_cast<std::size_t>(at.length)),
                                   at.y);
        }
    }
    const char* days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    ASSERT_EQ(shown.size(), 7u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].first, days[i]);
        EXPECT_NEAR(shown[i].second, -tick - row - (pane->AXStyle[0] == -1 ? tick : 0.0) - (i % 2 == 1 ? 3 * row : 0.0),
                    1e-5) // the graph keeps its places to a few digits
            << days[i];
    }
}

// The texts about a process's USL and LSL, word for word.
TEST_F(ChartGraphs, TextsNameTheProcessLimits)
{
    const std::pair<int, const char*> texts[] = {
        {1170, "Specification limits are not valid."},
        {4540, "Specifications"},
        {6094, "If you supply specification limits, this pane will calculate capability indices based on the "
               "estimated process mean and standard deviation."},
        {6111, "Several capability indices have been computed to summarize the comparison of the data to the "
               "specifications."},
        {6112, "One common index is Cp, which equals the distance between the specification limits divided by 6 "
               "times the standard deviation."},
        {6113, "Cpk is a one-sided capability index, which divides the distance from the mean to the nearer "
               "specification limit by 3 times the standard deviation."},
        {6137, "You can add specification limits to the chart by pressing the alternate mouse button and selecting "
               "Pane Options."},
        {6139, "%% of the nonexcluded %d points lie outside the specification limits."},
        {8100, "The rather large difference between Cp and Cpk is a sign that the distribution is not centered well "
               "between the specification limits."},
        {8104, "% of the way from the center of the specs toward the upper specification limit."},
        {8105, "% of the way from the center of the specs toward the lower specification limit."},
    };
    for (const auto& [id, text] : texts)
        EXPECT_EQ(mf::LoadResString(id), text) << id;
}


// R's OC curves: kind -> the 51 levels and chances of acceptance.
std::map<int, std::vector<Point>> ocReference()
{
    std::ifstream in(orvan::test::testDataDir() / "quality" / "oc_curves.csv");
    EXPECT_TRUE(in);
    std::map<int, std::vector<Point>> curves;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::string kind, x, pa;
        std::getline(row, kind, ',');
        std::getline(row, x, ',');
        std::getline(row, pa, ',');
        curves[std::stoi(kind)].push_back({std::stod(x), std::stod(pa)});
    }
    return curves;
}

// The data the OC curves are drawn for (tests/data/quality/oc_curves.R holds the same).
const std::vector<double> kSubgroupData = {10.2, 9.8, 10.5, 10.1, 9.6, 10.4, 10.9, 9.7, 10.0, 10.3,
                                           9.9,  10.6, 10.2, 9.5, 10.1, 10.8, 10.0, 9.9, 10.4, 10.2};
const std::vector<double> kProportions = {0.06, 0.10, 0.04, 0.08, 0.12, 0.06, 0.02, 0.10, 0.08, 0.04};
const std::vector<double> kDefectives = {3, 5, 2, 4, 6, 3, 1, 5, 4, 2};
const std::vector<double> kPerUnit = {1.25, 2.0, 0.75, 1.5, 2.5, 1.0, 1.75, 0.5, 1.25, 2.0};
const std::vector<double> kCounts = {4, 7, 3, 5, 9, 2, 6, 4, 5, 3};

// Each kind's 51 points of the curve, the level and the chance, as R has them: pnorm for the
// variables charts, pbinom for p and np (50 per subgroup), ppois for u (4 units) and c.
TEST_F(ChartGraphs, OCCurvesMatchBinomialAndPoisson)
{
    const auto reference = ocReference();
    struct Case {
        int kind;
        int item;
    };
    for (const Case c : {Case{cc::kXbarR, 11}, Case{cc::kIndividuals, 10}, Case{cc::kP, 9}, Case{cc::kNp, 9},
                         Case{cc::kU, 9}, Case{cc::kC, 9}}) {
        SCOPED_TRACE(c.kind);
        record.variableTable = {};
        if (c.kind == cc::kXbarR) {
            records::VariableEntry& sizes = record.variableTable[cc::kEntrySizes];
            sizes.expression = "5";
            sizes.data = std::vector<double>{5.0};
            sizes.count = 1;
            observe(kSubgroupData, c.kind);
        } else if (c.kind == cc::kIndividuals) {
            observe(kSubgroupData, c.kind);
        } else {
            const std::vector<double>& data = c.kind == cc::kP    ? kProportions
                                              : c.kind == cc::kNp ? kDefectives
                                              : c.kind == cc::kU  ? kPerUnit
                                                                  : kCounts;
            summarize(data, c.kind == cc::kU ? 4.0 : 50.0, c.kind);
        }
        const auto sets = series(build(c.item, [](records::PaneView* v, int slot, int item, int kind) {
            return BuildOCCurveGraph(v, slot, item, kind);
        }, c.kind));
        ASSERT_EQ(sets.size(), 2u);
        const std::vector<Point>& curve = sets[0];
        ASSERT_EQ(curve.size(), 51u);
        const std::vector<Point>& expected = reference.at(c.kind);
        // The probe for the Commentator lies on the curve, at a quarter or three quarters of the
        // axis, where the chance is the smaller.
        const double start = pane->axisScales[0].offset;
        const double length = pane->axisScales[0].factor;
        const double probe = record.paneResultDoubles[cc::kPaneOcProbeLevel];
        EXPECT_TRUE(std::fabs(probe - (start + 0.25 * length)) < 1e-9 || std::fabs(probe - (start + 0.75 * length)) < 1e-9);
        ASSERT_EQ(expected.size(), 51u);
        for (std::size_t j = 0; j < curve.size(); ++j) {
            EXPECT_NEAR(curve[j].x, expected[j].x, 1e-9 * std::max(1.0, std::fabs(expected[j].x))) << j;
            EXPECT_NEAR(curve[j].y, expected[j].y, 1e-12) << j << " at " << curve[j].x;
        }
    }
}


// The panes that cannot be drawn hold their message alone.
TEST_F(ChartGraphs, PanesThatCannotBeDrawnSaySo)
{
    const auto onlyText = [&](const lumira::Graph& graph, const std::string& message) {
        EXPECT_TRUE(graph.record.pointSeries.empty());
        ASSERT_EQ(pane->elementHeaderCount, 1);
        const auto& line = (*pane->elementTexts)[0];
        EXPECT_EQ(std::string(line.data(), static_cast<std::size_t>((*pane->elementCoordinates)[0].length)), message);
    };
    const auto tolerance = [](records::PaneView* v, int slot, int item, int kind) {
        return BuildToleranceChartGraph(v, slot, item, kind);
    };
    const auto oc = [](records::PaneView* v, int slot, int item, int kind) { return BuildOCCurveGraph(v, slot, item, kind); };
    // Subgroup means and ranges: no observations to show.
    record.variableTable[cc::kEntryStatistic].expression = "m";
    record.variableTable[cc::kEntryStatistic].data = std::vector<double>{10.0, 10.4, 9.8, 10.1};
    record.variableTable[cc::kEntryDispersion].expression = "r";
    record.variableTable[cc::kEntryDispersion].data = std::vector<double>{1.0, 0.8, 1.2, 0.9};
    record.variableTable[cc::kEntrySizes].expression = "n";
    record.variableTable[cc::kEntrySizes].data = std::vector<double>{5.0};
    record.rowsAtSetup = 4;
    record.optionBlock1[cc::kWordInputForm] = 1;
    record.optionBlock1[cc::kWordChartKind] = cc::kXbarR;
    ComputeSubgroupStatistics(0, cc::kXbarR, 1);
    ASSERT_EQ(record.errorMessageId, 0);
    onlyText(build(10, tolerance, cc::kXbarR), "Tolerance chart not available with subgroup statistics.");
    // Limits given directly leave no process to vary.
    record.optionBlock1[cc::kWordControlToStandard] = 1;
    record.optionBlock1[cc::kWordSpecifyLimits] = 1;
    onlyText(build(11, oc, cc::kXbarR), "OC curve not available when limits are specified directly.");
}


// The Exclude/Include choice of a limits dialog stays in the record's options beside the flags
// it sets: the subgroup to exclude and the one to include again, -32768 for none.
TEST_F(ChartGraphs, ExclusionNumbersStayInTheOptions)
{
    observe({10, 12, 11, 13, 12, 40, 11, 12}, cc::kIndividuals);
    ApplySubgroupExclusions(0, cc::kIndividuals, {.method = 0, .subgroupCount = 8, .exclude = 6, .include = -32768});
    EXPECT_EQ(record.optionBlock1[cc::kWordExcludeSubgroup], 6);
    EXPECT_EQ(record.optionBlock1[cc::kWordIncludeSubgroup], -32768);
    const std::vector<std::int32_t>* flags = record.exclusionEntry.flags();
    ASSERT_NE(flags, nullptr);
    EXPECT_EQ((*flags)[5], 1);
    // Reset, then include a subgroup that was not out: the numbers are those of this choice.
    ApplySubgroupExclusions(0, cc::kIndividuals, {.method = 2, .subgroupCount = 8, .exclude = -32768, .include = 2});
    EXPECT_EQ(record.optionBlock1[cc::kWordExcludeSubgroup], -32768);
    EXPECT_EQ(record.optionBlock1[cc::kWordIncludeSubgroup], 2);
    EXPECT_EQ(*record.exclusionEntry.flags(), std::vector<std::int32_t>(8, 0));
}

} // namespace
} // namespace quental::test
