// The diagnostic plots of the mixture analysis on the augmented simplex-centroid design of three
// components: observed against predicted and the residuals against the predicted values and a
// component, read from the recorded graph against R's lm, the normal plot of the same residuals,
// no power curve, the message pane of a fit refused for a bad blend, and a response plot starting
// afresh when its plot type changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "datasheet/experiment_file.h"
#include "graphics/lumira.h"
#include "kit/graph_builder.h"
#include "modules/design/experiment_analysis.h"
#include "modules/design/experiment_graphs.h"
#include "modules/design/mixture_graphs.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/module_context.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/experiment_layout.h"
#include "records/mixture_layout.h"
#include "records/pane_graph_record.h"
#include "records/pane_view.h"
#include "tests/design/experiment_fixture.h"
#include "tests/support/graph_series.h"
#include "tests/support/test_support.h"

namespace dumarel {
namespace {

namespace ex = records::experiment;
namespace mx = records::mixture;
namespace mf = modframework;
using test::Record;
using test::setName;
constexpr int kSlot = 3;

// R's values of one name in order (tests/data/design/mixture_fits.csv).
std::vector<double> reference(const std::string& name)
{
    std::vector<double> values;
    std::ifstream in(orvan::test::dataFile("design", "mixture_fits.csv"));
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(name + ",", 0) == 0)
            values.push_back(std::stod(line.substr(line.rfind(',') + 1)));
    return values;
}

const std::vector<double> kResponse = {11.8, 14.9, 8.3, 16.6, 8.1, 12.4, 13.2, 12.9, 14.7, 10.2};

class MixtureDiagnostics : public test::ExperimentPaneTest {
protected:
    MixtureDiagnostics() : ExperimentPaneTest(kSlot) {}
    void SetUp() override
    {
        ExperimentPaneTest::SetUp();
        records::ExperimentRecord& x = *gridell::GetExperiment();
        x.designClass = records::kMixtureDesign;
        x.factorCount = 3;
        x.mixtureTotal = 1.0;
        x.mixtureWord1 = mx::kQuadratic;
        for (std::size_t i = 0; i < 3; ++i) {
            x.lowLevel[i] = 0.0;
            x.highLevel[i] = 1.0;
            setName(x.factorNames[i], std::string(1, static_cast<char>('A' + i)));
            record.columnTable[i + 1].expression = std::string(1, static_cast<char>('A' + i));
        }
        SetExperimentDefaults(record, &x, "y", "mix.kdx");
        record.optionBlock1[ex::kOptMixtureModelType] = mx::kQuadratic;
        record.procCode = ex::kMixtureExperimentCode;
        record.rowsAtSetup = static_cast<int>(kResponse.size());
        record.variableTable[0].expression = "y";
        record.variableTable[0].count = static_cast<int>(kResponse.size());
        record.variableTable[0].data = kResponse;
        record.variableTable[0].minimum = *std::min_element(kResponse.begin(), kResponse.end());
        record.variableTable[0].maximum = *std::max_element(kResponse.begin(), kResponse.end());
        record.columnTable[0].data = std::vector<double>(kResponse.size(), 1.0);
        const double t = 1.0 / 3.0;
        columns = {{1, 0, 0, 0.5, 0.5, 0, t, 2.0 / 3, 1.0 / 6, 1.0 / 6},
                   {0, 1, 0, 0.5, 0, 0.5, t, 1.0 / 6, 2.0 / 3, 1.0 / 6},
                   {0, 0, 1, 0, 0.5, 0.5, t, 1.0 / 6, 1.0 / 6, 2.0 / 3}};
        for (std::size_t i = 0; i < 3; ++i) {
            record.columnTable[i + 1].data = columns[i];
            record.columnTable[i + 1].minimum = 0.0;
            record.columnTable[i + 1].maximum = 1.0;
        }
    }
    // The diagnostic plot of the kind, drawn afresh.
    void draw(int kind)
    {
        FitExperimentRecord(kSlot, record, gridell::GetExperiment());
        lumira::KillGraph(pane.graphNumber);
        pane = records::PaneGraphRecord{};
        record.optionBlock1[ex::kOptDiagnosticPlotKind] = kind;
        EXPECT_EQ(DOEDiagnosticPane(nullptr, kSlot, mx::kDiagnosticItem, true), 1);
    }
    // The first series' points in axis units.
    std::vector<std::array<double, 2>> points() const
    {
        const records::GraphRecord& g = graph();
        std::vector<std::array<double, 2>> out;
        if (g.pointSeries.empty())
            return out;
        for (int p = 0; p < g.pointSeries[0].count; ++p) {
            const auto at = static_cast<std::size_t>(p * g.rowWidth);
            out.push_back({g.matrix[at] * pane.axisScales[0].factor + pane.axisScales[0].offset,
                           g.matrix[at + 1] * pane.axisScales[1].factor + pane.axisScales[1].offset});
        }
        return out;
    }

    std::vector<std::vector<double>> columns;
};

TEST_F(MixtureDiagnostics, PlotsReadTheMixtureFitsResidualsAsRDoes)
{
    const std::vector<double> fitted = reference("simplex.fitted");
    ASSERT_EQ(fitted.size(), kResponse.size());
    // Kind: 0 observed against predicted, 1 residuals against predicted, 3 against component B.
    record.optionBlock1[ex::kOptDiagnosticFactor] = 1;
    for (const int kind : {0, 1, 3}) {
        SCOPED_TRACE(kind);
        draw(kind);
        const auto drawn = points();
        ASSERT_EQ(drawn.size(), kResponse.size());
        for (std::size_t r = 0; r < drawn.size(); ++r) {
            const double residual = kResponse[r] - fitted[r];
            const std::array<double, 2> expected = kind == 0   ? std::array<double, 2>{fitted[r], kResponse[r]}
                                                   : kind == 1 ? std::array<double, 2>{fitted[r], residual}
                                                               : std::array<double, 2>{columns[1][r], residual};
            EXPECT_NEAR(drawn[r][0], expected[0], 1e-9) << "row " << r;
            EXPECT_NEAR(drawn[r][1], expected[1], 1e-9) << "row " << r;
        }
        EXPECT_EQ(frame.paneFeatureMask(mx::kDiagnosticItem), ex::kResidualPlotFeatures);
    }
    // The normal plot: the same residuals in order along the horizontal axis.
    draw(4);
    std::vector<double> residuals;
    for (std::size_t r = 0; r < kResponse.size(); ++r)
        residuals.push_back(kResponse[r] - fitted[r]);
    std::sort(residuals.begin(), residuals.end());
    const auto drawn = points();
    ASSERT_EQ(drawn.size(), residuals.size());
    for (std::size_t i = 0; i < drawn.size(); ++i)
        EXPECT_NEAR(drawn[i][0], residuals[i], 1e-9) << i;
}

TEST_F(MixtureDiagnostics, NoPowerCurveAndARefusedFitShowsItsMessage)
{
    draw(5);
    EXPECT_EQ(pane.graphNumber, 0);
    // A blend typed as 0.6, 0.5, 0.
    columns[0][3] = 0.6;
    record.columnTable[1].data = columns[0];
    draw(0);
    const auto texts = orvan::test::textsOfKind(pane, orvan::kMessageText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "No output due to data error.");
}

TEST_F(MixtureDiagnostics, ANewPlotTypeDropsWhatTheOldGraphKept)
{
    FitExperimentRecord(kSlot, record, gridell::GetExperiment());
    const int item = mx::kSecondResponsePlotItem;
    const auto labelCount = [&](int number) { return orvan::test::textsOfKind(pane, -1 - number).size(); };
    // The contour plot labels the triangle's sides as well as its vertices.
    ASSERT_EQ(DOEMixResponsePlotPane(nullptr, kSlot, item), 1);
    ASSERT_EQ(labelCount(4), 1u);
    // A new style of the same type keeps the graph's texts.
    record.optionBlock1[ex::kOptContourPainted2] = 1;
    ASSERT_EQ(DOEMixResponsePlotPane(nullptr, kSlot, item), 1);
    EXPECT_EQ(labelCount(4), 1u);
    // A surface has no side labels: those of the contour plot go with its other texts.
    record.optionBlock1[ex::kOptPlotType2] = 0;
    record.optionBlock1[ex::kOptPlotTypeChanged2] = 1;
    ASSERT_EQ(DOEMixResponsePlotPane(nullptr, kSlot, item), 1);
    for (const int number : {3, 4, 5})
        EXPECT_EQ(labelCount(number), 0u) << number;
    EXPECT_EQ(labelCount(0), 1u);
    EXPECT_EQ(record.optionBlock1[ex::kOptPlotTypeChanged2], 0);
}

} // namespace
} // namespace dumarel
