// The control charts' graph panes on records computed in place, as the engine holds them: the
// CuSum chart's V-mask against its definition; and the Commentator's paragraphs on the panes.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/lumira.h"
#include "modules/framework/distributions.h"
#include "modules/framework/graph_pane.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/quality/chart_graphs.h"
#include "modules/quality/chart_interpret.h"
#include "modules/quality/chart_record.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/control_chart_layout.h"
#include "records/pane_graph_record.h"

namespace quental::test {
namespace {

namespace mf = modframework;
namespace cc = records::controlchart;

class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// A point of a graph's point series, in data units.
struct Point {
    double x;
    double y;
};

class ChartGraphs : public ::testing::Test {
protected:
    void SetUp() override
    {
        lumira::startGraphicsEngine();
        lumira::SetFirstDefaults(nullptr, 0);
        lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
        mf::moduleContext().useResourceModule("SOVRIN");
        mf::moduleContext().setCasebook(&casebook);
        mf::fileRecord(0, &record, nullptr);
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
        mf::SetCurrentGraphRecord(nullptr);
        mf::fileRecord(0, nullptr, nullptr);
        mf::moduleContext().setCasebook(nullptr);
        mf::moduleContext().useResourceModule({});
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

    Record record;
    records::COrvanDoc casebook;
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

} // namespace
} // namespace quental::test
