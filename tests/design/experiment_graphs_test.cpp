// The effect plots of the analysis of an experiment on R's npk experiment (factors N, P, K from
// 0 to 1, six blocks): the Pareto chart's bars and significance line, the main effects and
// interaction lines against predict of the block-free lm, the normal and half-normal plots'
// scores and lines, and the messages that take a plot's place.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "datasheet/experiment_file.h"
#include "graphics/lumira.h"
#include "kit/graph_builder.h"
#include "modules/design/experiment_analysis.h"
#include "modules/design/experiment_dialogs.h"
#include "modules/design/experiment_graphs.h"
#include "modules/design/experiment_interpret.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/module_context.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/experiment_layout.h"
#include "records/pane_graph_record.h"
#include "records/pane_view.h"
#include "tests/design/experiment_fixture.h"
#include "tests/support/graph_series.h"
#include "tests/support/test_support.h"

namespace dumarel {
namespace {

namespace ex = records::experiment;
namespace mf = modframework;
using orvan::test::dataFile;
using test::Record;
using test::setName;
constexpr double kMissing = -32768.0;
constexpr int kSlot = 2;

std::map<std::string, double> reference()
{
    std::map<std::string, double> values;
    std::ifstream in(dataFile("design", "npk_graphs.csv"));
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        const std::size_t comma = line.find(',');
        values[line.substr(0, comma)] = std::stod(line.substr(comma + 1));
    }
    return values;
}

// The npk experiment loaded and fitted in a record of the slot, its graphs built on one pane.
class NpkGraphs : public test::ExperimentPaneTest {
protected:
    NpkGraphs() : ExperimentPaneTest(kSlot) {}
    void SetUp() override
    {
        ExperimentPaneTest::SetUp();
        records::ExperimentRecord& x = *gridell::GetExperiment();
        x.designClass = records::kScreeningDesign;
        x.factorCount = 3;
        x.designWordK = -1; // no stored design
        const char* names[] = {"N", "P", "K"};
        for (std::size_t f = 0; f < 3; ++f) {
            x.lowLevel[f] = 0.0;
            x.highLevel[f] = 1.0;
            // The level labels as the design builder writes them.
            setName(x.lowLevelTexts[f], "0.0");
            setName(x.highLevelTexts[f], "1.0");
            setName(x.factorNames[f], names[f]);
            record.columnTable[f + 1].expression = names[f];
        }
        x.responseCount = 1;
        setName(x.responseNames[0], "yield");
        SetExperimentDefaults(record, &x, "yield", "npk.kdx");
        std::ifstream in(orvan::test::sharedFile("data/npk.csv"));
        std::string line;
        std::getline(in, line);
        std::vector<double> block, yield;
        std::vector<std::vector<double>> factors(3);
        while (std::getline(in, line)) {
            std::stringstream cells(line);
            std::string cell;
            std::vector<double> row;
            while (std::getline(cells, cell, ','))
                row.push_back(std::stod(cell));
            block.push_back(row[0]);
            for (std::size_t f = 0; f < 3; ++f)
                factors[f].push_back(row[f + 1]);
            yield.push_back(row[4]);
        }
        record.rowsAtSetup = static_cast<int>(yield.size());
        record.variableTable[0].expression = "yield";
        record.variableTable[0].count = static_cast<int>(yield.size());
        record.variableTable[0].data = yield;
        record.columnTable[0].data = block;
        for (std::size_t f = 0; f < 3; ++f)
            record.columnTable[f + 1].data = factors[f];
        refit();
    }
    void refit()
    {
        FitExperimentRecord(kSlot, record, gridell::GetExperiment());
        ASSERT_EQ(record.errorMessageId, 0);
    }
    const EffectsFit& fit() const { return *ExperimentFitOf(kSlot); }
    // The movable labels by number.
    std::map<int, std::string> labels() const
    {
        std::map<int, std::string> out;
        std::size_t position = 0;
        for (int h = 0; h < pane.elementHeaderCount; ++h) {
            const auto& element = (*pane.elementHeaders)[static_cast<std::size_t>(h)];
            for (int i = 0; i < element.lineCount; ++i, ++position)
                if (element.kind < 0) {
                    const auto& line = (*pane.elementTexts)[position];
                    out[-1 - element.kind] =
                        std::string(line.data(), static_cast<std::size_t>((*pane.elementCoordinates)[position].length));
                }
        }
        return out;
    }
    std::string message() const
    {
        const auto texts = orvan::test::textsOfKind(pane, orvan::kMessageText);
        return texts.empty() ? std::string() : texts[0].text;
    }
    // The x value of the last series' first point (the Pareto chart's line), in axis units.
    double lineAt() const
    {
        const records::GraphRecord& g = graph();
        const auto& scale = pane.axisScales[0];
        const std::size_t first = static_cast<std::size_t>(g.matrixRows() - 2) * static_cast<std::size_t>(g.rowWidth);
        return scale.offset + g.matrix[first] * scale.factor;
    }
};

TEST_F(NpkGraphs, ParetoBarsStandFromSmallestToLargestWithTheLineAtTheCriticalValue)
{
    const auto ref = reference();
    EXPECT_EQ(DOEFitParetoPane(nullptr, kSlot, ex::kParetoItem), 1);
    const std::vector<std::string> order = {"BC", "B:P", "AB", "AC", "C:K", "A:N"};
    const auto names = orvan::test::textsOfKind(pane, orvan::kYTickLabelText);
    ASSERT_EQ(names.size(), order.size());
    const records::GraphRecord& g = graph();
    ASSERT_EQ(g.rectangles.size(), order.size());
    const auto& x = pane.axisScales[0];
    for (std::size_t j = 0; j < order.size(); ++j) {
        EXPECT_EQ(names[j].text, order[j]);
        const double bar = x.offset + g.rectangles[j].x2 * x.factor;
        EXPECT_NEAR(bar, ref.at("pareto_" + order[j]), 1e-9) << order[j];
    }
    EXPECT_NEAR(lineAt(), ref.at("critical_t12"), 1e-9);
    EXPECT_EQ(record.paneResults[ex::kParetoSignificantCount], 2);
    EXPECT_EQ(frame.paneFeatureMask(ex::kParetoItem), ex::kParetoFeatures);

    // External sigma: the normal quantile.
    record.optionBlock1[ex::kOptErrorSource] = 1;
    record.setOptionValue(ex::kValExternalSigma, 3.0);
    refit();
    DOEFitParetoPane(nullptr, kSlot, ex::kParetoItem);
    EXPECT_NEAR(lineAt(), ref.at("critical_normal"), 1e-9);

    // The lack-of-fit test (blocks ignored: each run three times): the 16 pure-error d.f.
    record.optionBlock1[ex::kOptErrorSource] = 0;
    record.optionBlock1[ex::kOptPureErrorRequested] = 1;
    record.optionBlock1[ex::kOptIgnoreBlocks] = 1;
    refit();
    ASSERT_EQ(fit().pureErrorDf, 16.0);
    DOEFitParetoPane(nullptr, kSlot, ex::kParetoItem);
    EXPECT_NEAR(lineAt(), ref.at("critical_t16"), 1e-9);

    // Not standardized: the plain effects, no line, nothing counted.
    record.optionBlock1[ex::kOptParetoStandardized] = 0;
    DOEFitParetoPane(nullptr, kSlot, ex::kParetoItem);
    EXPECT_EQ(graph().matrixRows(), 0);
    EXPECT_NEAR(pane.axisScales[0].offset + graph().rectangles.back().x2 * pane.axisScales[0].factor, 5.61667, 1e-5);
    EXPECT_EQ(record.paneResults[ex::kParetoSignificantCount], 0);
}

TEST_F(NpkGraphs, MainEffectAndInteractionLinesArePredictionsOfTheFittedModel)
{
    const auto ref = reference();
    const std::vector<std::string> terms = CandidateEffects(record, *gridell::GetExperiment());
    const std::vector<std::int32_t> included(terms.size(), 1);
    const EffectLines n = ComputeMainEffectLines(fit(), *gridell::GetExperiment(), terms, included, 1);
    ASSERT_EQ(n.lines.size(), 1u);
    ASSERT_EQ(n.lines[0].values.size(), 31u);
    EXPECT_NEAR(n.lines[0].values.front(), ref.at("main_N_low"), 1e-9);
    EXPECT_NEAR(n.lines[0].values.back(), ref.at("main_N_high"), 1e-9);

    const EffectLines pairs = ComputeInteractionLines(fit(), *gridell::GetExperiment(), terms, included, 0x7fff, false);
    ASSERT_EQ(pairs.pairs.size(), 3u);
    ASSERT_EQ(pairs.lines.size(), 6u);
    const char* letters = "NPK";
    for (std::size_t p = 0; p < 3; ++p)
        for (int held = 0; held < 2; ++held) {
            const EffectLine& line = pairs.lines[2 * p + static_cast<std::size_t>(held)];
            const std::string name = std::string("pair_") + letters[pairs.pairs[p][0]] + letters[pairs.pairs[p][1]] +
                                     "_held" + (held ? "1" : "-1");
            EXPECT_NEAR(line.values.front(), ref.at(name + "_at-1"), 1e-9) << name;
            EXPECT_NEAR(line.values.back(), ref.at(name + "_at1"), 1e-9) << name;
        }
    // Reversed, A is held and B runs along the axis; squares and three-factor terms never pair.
    const EffectLines reversed = ComputeInteractionLines(fit(), *gridell::GetExperiment(),
                                                         {"A", "B", "AB", "AA", "ABC"}, {1, 1, 1, 1, 1}, 0x7fff, true);
    ASSERT_EQ(reversed.pairs.size(), 1u);
    EXPECT_EQ(reversed.pairs[0], (std::array<int, 2>{1, 0}));
}

TEST_F(NpkGraphs, EffectLinePanesLabelTheirEnds)
{
    // N alone: its line's two end predictions beside its ends.
    record.optionBlock1[ex::kOptMainEffectMask] = 1;
    DOEFitMainEffectsPane(nullptr, kSlot, ex::kMainEffectsItem);
    std::map<int, std::string> placed = labels();
    ASSERT_EQ(placed.size(), 5u);
    EXPECT_EQ(placed[0], "N");
    EXPECT_EQ(placed[3], "52.0667");
    EXPECT_EQ(placed[4], "57.6833");
    EXPECT_EQ(graph().pointSeries.size(), 1u);
    EXPECT_EQ(frame.paneFeatureMask(ex::kMainEffectsItem), ex::kEffectLinesFeatures);

    // Three pairs: their letters, the level labels, and "-" and "+" at the line ends.
    lumira::KillGraph(pane.graphNumber);
    pane = records::PaneGraphRecord{};
    DOEFitInteractionPane(nullptr, kSlot, ex::kInteractionItem);
    placed = labels();
    EXPECT_EQ(graph().pointSeries.size(), 6u);
    std::vector<std::string> pairs, ends;
    for (const auto& [k, text] : placed) {
        if (text.size() == 2)
            pairs.push_back(text);
        if (text == "-" || text == "+")
            ends.push_back(text);
    }
    EXPECT_EQ(pairs, (std::vector<std::string>{"AB", "AC", "BC"}));
    EXPECT_EQ(ends.size(), 12u);
    EXPECT_EQ(std::count(ends.begin(), ends.end(), "+"), 6);
    EXPECT_EQ(record.paneResults[ex::kNoInteractions], 0);

    record.optionBlock1[ex::kOptReverseFactors] = 1;
    record.optionBlock1[ex::kOptInteractionMask] = 3;
    lumira::KillGraph(pane.graphNumber);
    pane = records::PaneGraphRecord{};
    DOEFitInteractionPane(nullptr, kSlot, ex::kInteractionItem);
    placed = labels();
    // One pair: the factor on the axis by name, the ends by the held factor's name and level.
    EXPECT_EQ(placed[0], "P");
    EXPECT_EQ(placed[3], "N=0.0");
    EXPECT_EQ(placed[5], "N=1.0");
}

// The plots' options list the factors the model can show, each ticked by its bit of the plot's
// mask: when no listed factor has its bit the dialog opens with none ticked (its OK then asks for
// one), and a factor left out keeps its bit.
TEST_F(NpkGraphs, PlotOptionsTickOnlyTheFactorsTheMaskHolds)
{
    const std::vector<std::string> terms = CandidateEffects(record, *gridell::GetExperiment());
    const struct {
        int mode;
        std::vector<std::string> excluded;
    } cases[] = {{0, {"A"}}, {1, {"AB", "AC"}}};
    for (const auto& c : cases) {
        std::vector<std::int32_t> included(terms.size(), 1);
        for (std::size_t t = 0; t < terms.size(); ++t)
            if (std::find(c.excluded.begin(), c.excluded.end(), terms[t]) != c.excluded.end())
                included[t] = 0;
        record.variableTable[ex::kIncludedEntry].data = included;
        CMainEffectsPlotOptionsDlg dialog(c.mode);
        // N alone in the mask, and N out of the plot's reach.
        const std::vector<int> listed = ListPlotFactors(dialog, record, gridell::GetExperiment(), 1);
        EXPECT_EQ(listed, (std::vector<int>{1, 2})) << c.mode;
        ASSERT_EQ(dialog.count, 2) << c.mode;
        EXPECT_EQ(dialog.names[0], "P") << c.mode;
        EXPECT_EQ(dialog.names[1], "K") << c.mode;
        EXPECT_EQ(dialog.ticks[0], 0) << c.mode;
        EXPECT_EQ(dialog.ticks[1], 0) << c.mode;
        dialog.ticks[0] = 1;
        dialog.ticks[1] = 1;
        EXPECT_EQ(ChosenPlotFactors(dialog, listed, 1), 7) << c.mode;
    }
}

TEST_F(NpkGraphs, MessagesTakeThePlotsPlace)
{
    struct Case {
        const char* what;
        int (*pane)(records::PaneView*, int, int);
        int item;
        std::function<void(Record&)> change;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"no chosen factor", DOEFitMainEffectsPane, ex::kMainEffectsItem,
         [](Record& r) { r.optionBlock1[ex::kOptMainEffectMask] = 0; }, "No valid main effect specified."},
        {"one chosen factor", DOEFitInteractionPane, ex::kInteractionItem,
         [](Record& r) { r.optionBlock1[ex::kOptInteractionMask] = 4; }, "No valid interaction specified."},
        {"confounded", DOEFitInteractionPane, ex::kInteractionItem,
         [](Record& r) { r.optionBlock1[ex::kOptConfoundedFlag] = 1; }, "No output due to confounding of effects."},
        {"failed fit", DOEFitParetoPane, ex::kParetoItem, [](Record& r) { r.errorMessageId = 1195; },
         "No output due to data error."},
        {"failed fit", DOEFitEffectsNormalPlotPane, ex::kEffectsPlotItem, [](Record& r) { r.errorMessageId = 1195; },
         "No output due to data error."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        refit();
        c.change(record);
        lumira::KillGraph(pane.graphNumber);
        pane = records::PaneGraphRecord{};
        EXPECT_EQ(c.pane(nullptr, kSlot, c.item), 1);
        EXPECT_EQ(message(), c.text);
    }
    EXPECT_EQ(record.paneResults[ex::kNoInteractions], 1);

    // A model of the constant alone has no effects to plot.
    record.optionBlock1[ex::kOptConfoundedFlag] = 0;
    record.variableTable[ex::kPendingIncludedEntry].data = std::vector<std::int32_t>(6, 0);
    refit();
    for (const auto pane : {DOEFitParetoPane, DOEFitEffectsHalfNormalPlotPane}) {
        lumira::KillGraph(this->pane.graphNumber);
        this->pane = records::PaneGraphRecord{};
        pane(nullptr, kSlot, ex::kParetoItem);
        EXPECT_EQ(message(), "No effects to be plotted.");
    }
}

TEST_F(NpkGraphs, NormalPlotOfEffectsByDirection)
{
    record.optionBlock1[ex::kOptEffectsPlotLabels] = 1;
    for (const int vertical : {1, 0}) {
        SCOPED_TRACE(vertical);
        record.optionBlock1[ex::kOptEffectsPlotDirection] = vertical;
        lumira::KillGraph(pane.graphNumber);
        pane = records::PaneGraphRecord{};
        DOEFitEffectsNormalPlotPane(nullptr, kSlot, ex::kEffectsPlotItem);
        EXPECT_EQ(frame.paneFeatureMask(ex::kEffectsPlotItem),
                  vertical ? ex::kProbabilityVerticalFeatures : ex::kProbabilityHorizontalFeatures);
        // Six points and the line; the effects standardized, the smallest labelled first.
        const auto series = orvan::test::seriesOf(graph());
        ASSERT_EQ(series.size(), 2u);
        EXPECT_EQ(series[0], (orvan::test::Series{6, 0, 1}));
        EXPECT_EQ(series[1].count, 2);
        EXPECT_EQ(labels()[0], "C:K");
        EXPECT_EQ(labels()[5], "A:N");
    }
    EXPECT_EQ(ex::kProbabilityHorizontalFeatures, 0xBA15u);
    EXPECT_EQ(record.paneResults[ex::kEffectsExcluded], 0);
}

// A fit of the constant and the given effects with unit standard errors (or none).
EffectsFit effectsOf(const std::vector<double>& effects, bool errors)
{
    EffectsFit fit;
    fit.coefficientCount = static_cast<int>(effects.size()) + 1;
    fit.effects = {10.0};
    fit.effects.insert(fit.effects.end(), effects.begin(), effects.end());
    fit.effectErrors.assign(fit.effects.size(), errors ? 1.0 : kMissing);
    for (std::size_t i = 0; i < fit.effects.size(); ++i)
        fit.labels.push_back(i == 0 ? "average" : std::string(1, static_cast<char>('A' + i - 1)));
    return fit;
}

TEST(EffectPlots, ScoresAndLinesOfTheProbabilityPlots)
{
    const auto ref = reference();
    // Seven effects, two large, without standard errors: the line fits the four left.
    const EffectsProbability seven =
        ComputeEffectsProbability(effectsOf({0.3, -6.0, 0.1, -0.4, 5.0, 0.6, -0.2}, false), false);
    EXPECT_EQ(seven.kept, 4);
    EXPECT_NEAR(seven.intercept, ref.at("seven_intercept"), 1e-12);
    EXPECT_NEAR(seven.slope, ref.at("seven_slope"), 1e-12);
    EXPECT_EQ(seven.order.front(), 1);
    EXPECT_EQ(seven.order.back(), 4);
    EXPECT_DOUBLE_EQ(seven.median, 0.1);
    EXPECT_NEAR(seven.scores[0], mf::InverseNormal(0.625 / 7.25), 1e-15);

    // Ten effects, half-normal: the largest's score is the top of its axis, the 97.5% point.
    const EffectsProbability ten =
        ComputeEffectsProbability(effectsOf({1, -2, 3, -4, 5, -6, 7, -8, 9, -10}, true), true);
    EXPECT_NEAR(ten.scores.back(), 1.959963984540054, 1e-12);
    EXPECT_EQ(ten.kept, 5);
    double sv = 0, ss = 0;
    for (int i = 0; i < 5; ++i) {
        sv += ten.scores[static_cast<std::size_t>(i)] * (i + 1);
        ss += ten.scores[static_cast<std::size_t>(i)] * ten.scores[static_cast<std::size_t>(i)];
    }
    EXPECT_NEAR(ten.slope, ss / sv, 1e-12);
    EXPECT_EQ(ten.intercept, 0.0);

    // Equal values: no line but the median.
    const EffectsProbability flat = ComputeEffectsProbability(effectsOf({2, 2, 2}, true), false);
    EXPECT_EQ(flat.slope, kMissing);
    EXPECT_EQ(flat.median, 2.0);

    // Pareto of 2, -5, 1 with unit errors: 1, 2, 5 from the bottom, only 5 beyond t(0.975, 10).
    const ParetoBars bars = ComputeParetoBars(effectsOf({2, -5, 1}, true), true, mf::TQuantile(0.975, 10));
    EXPECT_EQ(bars.order, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(bars.beyond, 1);
    // Without standard errors the option falls back to the plain effects.
    EXPECT_FALSE(ComputeParetoBars(effectsOf({2, -5, 1}, false), true, 2.0).standardized);
}

TEST(EffectPlots, MainEffectByPositionAndFactorRanges)
{
    const std::vector<std::string> labels = {"average", "A:x", "C:z", "AC", "block"};
    EXPECT_EQ(FactorOfMainEffect(labels, 4, 2), 2);
    EXPECT_EQ(FactorOfMainEffect(labels, 4, 1), 0);
    // Beyond the main effects the position stands for itself.
    EXPECT_EQ(FactorOfMainEffect(labels, 4, 3), 2);
    records::ExperimentRecord x;
    x.lowLevel[0] = 10;
    x.highLevel[0] = 30;
    x.textLevels[1] = 1;
    EXPECT_EQ(FactorRangeOf(x, 0).centre(), 20.0);
    EXPECT_EQ(FactorRangeOf(x, 1).low, -1.0);
    EXPECT_EQ(FactorRangeOf(x, 2).high, 1.0); // one level
}

} // namespace
} // namespace dumarel

namespace dumarel {
namespace {

// The diagnostic plots and the Commentator on the same fit.
TEST_F(NpkGraphs, ObservedAgainstPredictedAndResidualPlots)
{
    // A perfect fit: the fitted values as the response put every point on the diagonal.
    std::vector<double> fitted;
    const std::vector<double>& yield = *record.variableTable[0].numbers();
    for (std::size_t r = 0; r < yield.size(); ++r)
        fitted.push_back(yield[r] - fit().residuals[r]);
    record.variableTable[0].data = fitted;
    record.variableTable[0].minimum = *std::min_element(fitted.begin(), fitted.end());
    record.variableTable[0].maximum = *std::max_element(fitted.begin(), fitted.end());
    refit();
    DOEDiagObservedPredictedPane(nullptr, kSlot, ex::kDiagnosticItem);
    const records::GraphRecord& g = graph();
    ASSERT_EQ(orvan::test::seriesOf(g).size(), 2u);
    ASSERT_EQ(g.pointSeries[0].count, 24);
    for (int p = 0; p < 24; ++p) {
        const auto at = static_cast<std::size_t>(p * g.rowWidth);
        EXPECT_NEAR(g.matrix[at] * pane.axisScales[0].factor + pane.axisScales[0].offset,
                    g.matrix[at + 1] * pane.axisScales[1].factor + pane.axisScales[1].offset, 1e-9);
    }
    EXPECT_EQ(frame.paneFeatureMask(ex::kDiagnosticItem), ex::kResidualPlotFeatures);

    // Residuals against run order: the y axis symmetric about 0, the zero line across.
    record.variableTable[0].data = std::vector<double>(yield.begin(), yield.end());
    refit();
    for (const int versus : {0, 1, 2}) {
        SCOPED_TRACE(versus);
        lumira::KillGraph(pane.graphNumber);
        pane = records::PaneGraphRecord{};
        DOEDiagResidualPlotPane(nullptr, kSlot, ex::kDiagnosticItem, versus);
        EXPECT_NEAR(pane.axisScales[1].offset, -(pane.axisScales[1].offset + pane.axisScales[1].factor), 1e-9);
        EXPECT_EQ(graph().pointSeries[0].count, 24);
    }

    // A residual within round-off of its observed value is plotted as 0, but the prediction keeps
    // it; rows without a residual or observation are left out.
    const std::vector<DiagnosticPoint> points =
        DiagnosticPoints({1, 2, kMissing, 4}, {2.220446049250313e-16, -0.5, 1.0, kMissing});
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].residual, 0.0);
    EXPECT_EQ(points[0].prediction, 1.0 - 2.220446049250313e-16);
    EXPECT_EQ(points[1].prediction, 2.5);
    EXPECT_EQ(points[1].row, 1);
}

TEST_F(NpkGraphs, NormalPlotOfResidualsAndPowerCurveAgreeWithR)
{
    const auto ref = reference();
    const ResidualProbability plot = ComputeResidualProbability(fit().residuals);
    ASSERT_EQ(plot.values.size(), 24u);
    EXPECT_TRUE(std::is_sorted(plot.values.begin(), plot.values.end()));
    for (std::size_t i = 0; i < 24; ++i)
        EXPECT_NEAR(plot.scores[i], mf::InverseNormal((i + 1 - 0.375) / 24.25), 1e-15);
    EXPECT_NEAR(plot.median, ref.at("residual_median"), 1e-9);
    EXPECT_NEAR(plot.slope, 1.0 / (0.7407407407407407 * (ref.at("residual_q3") - ref.at("residual_q1"))), 1e-9);
    EXPECT_EQ(ComputeResidualProbability({1.0, 1.0, 1.0, 1.0, 2.0}).slope, kMissing);

    // The power curve of N: the power at x from R, alpha at 0, symmetric.
    record.optionBlock1[ex::kOptPowerCurveEffect] = 1;
    DOEFitPowerCurvePane(nullptr, kSlot, ex::kDiagnosticItem);
    const double s = ref.at("power_se");
    EXPECT_NEAR(record.paneResultDoubles[ex::kPowerCurveDelta], 4 * s, 1e-9);
    EXPECT_NEAR(record.paneResultDoubles[ex::kPowerCurvePower], ref.at("power_at_4se"), 1e-9);
    const double c = ref.at("critical_t12");
    EXPECT_NEAR(EffectPowerAt(1.5 * s, s, c, 12), ref.at("power_at_1.5se"), 1e-12);
    EXPECT_NEAR(EffectPowerAt(-2.5 * s, s, c, 12), ref.at("power_at_-2.5se"), 1e-12);
    EXPECT_NEAR(EffectPowerAt(0.0, s, c, 12), 0.05, 1e-12);
    EXPECT_NEAR(EffectPowerAt(3.0, s, c, 12), EffectPowerAt(-3.0, s, c, 12), 1e-14);
    const records::GraphRecord& g = graph();
    ASSERT_EQ(g.pointSeries.size(), 1u);
    ASSERT_EQ(g.pointSeries[0].count, 51);
    for (int i = 0; i < 51; i += 10) {
        const auto at = static_cast<std::size_t>(i * g.rowWidth);
        const double x = g.matrix[at] * pane.axisScales[0].factor + pane.axisScales[0].offset;
        const double y = g.matrix[at + 1] * pane.axisScales[1].factor + pane.axisScales[1].offset;
        EXPECT_NEAR(y, EffectPowerAt(x, s, c, 12), 1e-9) << i;
    }

    // External sigma and an excluded effect give messages.
    record.optionBlock1[ex::kOptErrorSource] = 1;
    record.setOptionValue(ex::kValExternalSigma, 2.0);
    refit();
    DOEFitPowerCurvePane(nullptr, kSlot, ex::kDiagnosticItem);
    EXPECT_EQ(message(), "Cannot compute power curve.  No degrees of freedom for error.");
    record.optionBlock1[ex::kOptErrorSource] = 0;
    record.variableTable[ex::kPendingIncludedEntry].data = std::vector<std::int32_t>{0, 1, 1, 1, 1, 1};
    refit();
    record.optionBlock1[ex::kOptPowerCurveEffect] = 2; // C:K, now the second main effect
    DOEFitPowerCurvePane(nullptr, kSlot, ex::kDiagnosticItem);
    EXPECT_TRUE(message().empty());
    EXPECT_EQ(FactorOfMainEffect(fit().labels, fit().coefficientCount, 2), 2);
    // K left out: position 3 lies beyond the main effects and stands for K.
    record.variableTable[ex::kPendingIncludedEntry].data = std::vector<std::int32_t>{1, 1, 0, 1, 1, 1};
    refit();
    record.optionBlock1[ex::kOptPowerCurveEffect] = 3;
    DOEFitPowerCurvePane(nullptr, kSlot, ex::kDiagnosticItem);
    EXPECT_EQ(message(), "Cannot compute power curve.  Selected effect is not in model.");
}

} // namespace
} // namespace dumarel

namespace dumarel {
namespace {

bool says(const std::string& text, const std::string& sentence)
{
    return text.find(sentence) != std::string::npos;
}

TEST_F(NpkGraphs, CommentatorReadsTheTablesAndTheirEquation)
{
    records::ExperimentRecord& x = *gridell::GetExperiment();
    ExperimentAnovaText(record, &fit(), &x);
    const std::string anova = DoeAnalysisInterpret(record, ex::kAnovaItem);
    EXPECT_TRUE(says(anova,
                     "In this case, 3 effects have P-values less than 0.05, indicating that they are significantly "
                     "different from zero at the 95.0% confidence level.  "))
        << anova;
    EXPECT_TRUE(says(anova, "explains 78.8574% of the variability in yield.")) << anova;
    EXPECT_TRUE(says(anova, "is 71.3953%.  ")) << anova;
    const std::string dw =
        "Since the DW value is greater than 1.4, there is probably not any serious autocorrelation in the "
        "residuals.  \r\n\r\n";
    EXPECT_EQ(anova.substr(anova.size() - dw.size()), dw);
    EXPECT_EQ(anova.substr(0, 3), "   ");

    ExperimentCoefficientsText(record, &fit(), &x);
    const std::string equation = DoeAnalysisInterpret(record, ex::kCoefficientsItem);
    EXPECT_TRUE(says(equation, "\r\n\r\nyield = 52.675 + 9.85*N + 0.416667*P - 1.91667*K - 3.76667*N*P - 4.7*N*K + "
                               "0.566667*P*K\r\n\r\n"))
        << equation;

    // Without replicates the lack-of-fit test cannot be run.
    record.optionBlock1[ex::kOptPureErrorRequested] = 1;
    record.paneResultDoubles[ex::kLackOfFitPValue] = kMissing;
    EXPECT_TRUE(
        says(DoeAnalysisInterpret(record, ex::kAnovaItem),
             "Unfortunately, the test can not be run in this case because there are no replicate observations."));
    record.optionBlock1[ex::kOptPureErrorRequested] = 0;

    // The Pareto chart's count; alpha 10% quoted as the numbers are written.
    DOEFitParetoPane(nullptr, kSlot, ex::kParetoItem);
    EXPECT_TRUE(says(DoeAnalysisInterpret(record, ex::kParetoItem), "In this case, 2 effects are significant."));
    record.setOptionValue(ex::kValEffectAlphaPercent, 10.0);
    EXPECT_TRUE(says(DoeAnalysisInterpret(record, ex::kAnovaItem),
                     "less than 0.1, indicating that they are significantly "
                     "different from zero at the 90.0% confidence level."));

    // The power curve quotes an effect of four standard errors in the analysed response's unit.
    setName(x.responseNames[0], "other");
    setName(x.responseNames[1], "yield");
    x.responseCount = 2;
    x.responseUnits[1].fill('\0');
    std::string unit = "bu";
    std::copy(unit.begin(), unit.end(), x.responseUnits[1].begin());
    record.optionBlock1[ex::kOptDiagnosticPlotKind] = 5;
    DOEFitPowerCurvePane(nullptr, kSlot, ex::kDiagnosticItem);
    const std::string power = DoeAnalysisInterpret(record, ex::kDiagnosticItem);
    EXPECT_TRUE(says(power, "At an effect of 6.41676, the power equals 0.95323.  ")) << power;
    EXPECT_TRUE(says(power, "a change of 6.41676 bu in yield, there is a 95.323% chance")) << power;
    EXPECT_TRUE(says(power, "at the 95.0% confidence level.")) << power;

    // The sentences after the predictions' list start the line after it.
    const std::string predictions = DoeAnalysisInterpret(record, ex::kPredictionsItem);
    EXPECT_TRUE(says(predictions, "The table includes:\r\n   (1) ")) << predictions;
    EXPECT_TRUE(says(predictions, "\r\nEach item corresponds to the values")) << predictions;

    // Confounded: the panes that need clear effects say so.
    record.optionBlock1[ex::kOptConfoundedFlag] = 1;
    for (const int item :
         {ex::kPredictionsItem, ex::kMainEffectsItem, ex::kInteractionItem, ex::kFirstResponsePlotItem})
        EXPECT_TRUE(
            says(DoeAnalysisInterpret(record, item), "This option is not available due to the confounding of effects."))
            << item;
}

TEST(Commentator, MixtureSectionsEquationsAndRenumbering)
{
    struct Case {
        int item, experiment, mixture;
    };
    for (const Case c : {Case{1, 1, 21}, Case{2, 2, 22}, Case{3, 3, 23}, Case{4, 4, 4}, Case{5, 5, 5}, Case{6, 6, 7},
                         Case{8, 8, 24}, Case{9, 9, 25}, Case{10, 10, 15}, Case{11, 11, 14}}) {
        EXPECT_EQ(InterpretSection(false, c.item), c.experiment);
        EXPECT_EQ(InterpretSection(true, c.item), c.mixture);
    }
    const std::vector<std::string> names = {"A", "B", "C"};
    EXPECT_EQ(BuildMixtureEquationText("y", {"A", "B", "C", "AB", "AC", "BC"}, {1, 1, 1, 1, 1, 1},
                                       {11.8357, 14.7539, 8.29933, 13.8384, -6.67071, 3.96566}, names),
              "y = 11.8357*A + 14.7539*B + 8.29933*C + 13.8384*A*B - 6.67071*A*C + 3.96566*B*C");
    // The first term written keeps its sign; a cubic term reads A*B*(A-B).
    EXPECT_EQ(BuildMixtureEquationText("y", {"A", "B", "AB(A-B)"}, {0, 1, 1}, {1.0, -2.0, 3.0}, names),
              "y = -2.0*B + 3.0*A*B*(A-B)");
    EXPECT_EQ(BuildEquationText("y", 1.0, {"AA", "AAA", "AAB", "ABB", "ABC", "B"}, {1, 2, 3, 4, -5, -32768.0},
                                {"t", "p", "c"}),
              "y = 1.0 + 1.0*t^2 + 2.0*t^3 + 3.0*t^2*p + 4.0*t*p^2 - 5.0*t*p*c");
    struct Significance {
        double p;
        int f, sentence;
    };
    for (const Significance s : {Significance{0.2, 3, 6440}, Significance{0.10, 3, 6440}, Significance{0.05, 3, 6441},
                                 Significance{0.01, 3, 6442}, Significance{0.005, 3, 6443}, Significance{0.005, 0, 0}})
        EXPECT_EQ(MixtureSignificanceSentence(s.p, s.f), s.sentence) << s.p;
}

} // namespace
} // namespace dumarel

namespace dumarel {
namespace {

// A mixture analysis' results as its panes hand them over.
MixtureCommentary& mixtureResults()
{
    static MixtureCommentary m;
    return m;
}

bool mixtureSource(const records::CProcDoc&, MixtureCommentary& out)
{
    out = mixtureResults();
    return true;
}

TEST_F(NpkGraphs, MixtureSectionsComeFromTheMixtureResults)
{
    records::ExperimentRecord& x = *gridell::GetExperiment();
    x.designClass = records::kMixtureDesign;
    EXPECT_TRUE(DoeAnalysisInterpret(record, 1).empty()); // no results handed over yet
    SetMixtureCommentarySource(mixtureSource);
    MixtureCommentary& m = mixtureResults();
    m.modelType = 1; // quadratic
    m.linearDf = 2;
    m.quadraticDf = 3;
    m.errorAvailable = true;
    m.modelPValue = 0.004;
    // The table finds the linear model (index 2) adequate, below the quadratic one selected:
    // the selection can be changed.
    m.adequateModel = 2;
    std::string summary = DoeAnalysisInterpret(record, 1);
    EXPECT_TRUE(says(summary, "it appears that the linear model is adequate")) << summary;
    EXPECT_TRUE(says(summary, "The currently selected model is the quadratic model.  You can change this selection"));
    EXPECT_FALSE(says(summary, "differentiate between"));
    m.adequateModel = 3;
    EXPECT_FALSE(says(DoeAnalysisInterpret(record, 1), "You can change this selection"));
    const std::string anova = DoeAnalysisInterpret(record, 2);
    EXPECT_TRUE(says(anova,
                     "   This table shows an analysis of variance for the currently selected quadratic model.  Since "
                     "the P-value for this model is less than 0.01, there is a statistically significant relationship "
                     "between yield and the components at the 99% confidence level."))
        << anova;
    // Item 11 of the mixture is the diagnostic section; item 6 the influential points.
    EXPECT_TRUE(says(DoeAnalysisInterpret(record, 6), "influential data points"));
    SetMixtureCommentarySource(nullptr);
}

} // namespace
} // namespace dumarel

namespace dumarel {
namespace {

TEST_F(NpkGraphs, ResponseGridsSurfacesAndTheirFeatures)
{
    // A 10 by 10 grid is 121 values, x fastest, over the span given.
    std::vector<double> low = {0, 0, 0}, high = {1, 1, 1};
    const ResponseGrid grid = EvaluateResponseGrid(fit(), low, high, 0, 1, 10, 10, {0.5, 0.5, 0.5}, {0, 1, 0, 1});
    ASSERT_EQ(grid.values.size(), 121u);
    const auto ref = reference();
    EXPECT_NEAR(grid.values[0], ref.at("square_0"), 1e-9);
    EXPECT_NEAR(grid.values[10], ref.at("square_1"), 1e-9);
    EXPECT_NEAR(grid.values[120], ref.at("square_2"), 1e-9);
    EXPECT_NEAR(grid.values[110], ref.at("square_3"), 1e-9);
    EXPECT_EQ(grid.minimum, *std::min_element(grid.values.begin(), grid.values.end()));

    struct Case {
        int type, flags, style, painted;
        unsigned features;
    };
    for (const Case c : {Case{0, 0, 0, 0, ex::kSurfaceFeatures}, Case{0, 2, 0, 1, ex::kSurfaceBelowFeatures},
                         Case{0, 0, 1, 0, ex::kSurfaceFeatures}, Case{1, 0, 0, 0, ex::kContourFeatures},
                         Case{1, 0, 0, 1, ex::kContourFeatures}}) {
        SCOPED_TRACE(c.type * 100 + c.flags * 10 + c.painted);
        record.optionBlock1[ex::kOptPlotType1] = c.type;
        record.optionBlock1[ex::kOptSurfaceFlags1] = c.flags;
        record.optionBlock1[ex::kOptSurfaceStyle1] = c.style;
        record.optionBlock1[ex::kOptContourPainted1] = c.painted;
        lumira::KillGraph(pane.graphNumber);
        pane = records::PaneGraphRecord{};
        DOEFitResponsePane(nullptr, kSlot, ex::kFirstResponsePlotItem);
        EXPECT_EQ(frame.paneFeatureMask(ex::kFirstResponsePlotItem), c.features);
        EXPECT_TRUE(message().empty());
    }

    // Show Points: after the 22 mesh lines, the 24 runs and a line from each to the surface at
    // its own N and P, K held at 0.5.
    record.optionBlock1[ex::kOptPlotType1] = 0;
    record.optionBlock1[ex::kOptSurfaceStyle1] = 0;
    record.optionBlock1[ex::kOptSurfaceFlags1] = 1;
    lumira::KillGraph(pane.graphNumber);
    pane = records::PaneGraphRecord{};
    DOEFitResponsePane(nullptr, kSlot, ex::kFirstResponsePlotItem);
    const records::GraphRecord& g = graph();
    ASSERT_EQ(g.pointSeries.size(), 22u + 1u + 24u);
    EXPECT_EQ(g.pointSeries[22].count, 24);
    const std::vector<double>& n = *record.columnTable[1].numbers();
    const std::vector<double>& p = *record.columnTable[2].numbers();
    std::size_t at = 0;
    for (std::size_t s = 0; s < 23; ++s)
        at += static_cast<std::size_t>(g.pointSeries[s].count);
    const auto& z = pane.axisScales[2];
    for (std::size_t r = 0; r < 24; ++r) {
        const std::size_t top = (at + 2 * r + 1) * static_cast<std::size_t>(g.rowWidth);
        const double corner = n[r] == 0 ? (p[r] == 0 ? ref.at("square_0") : ref.at("square_3"))
                                        : (p[r] == 0 ? ref.at("square_1") : ref.at("square_2"));
        EXPECT_NEAR(g.matrix[top + 2] * z.factor + z.offset, corner, 1e-9) << r;
    }

    // A cube asked for on the first pane: eight corners; a constant-only model has no surface.
    record.optionBlock1[ex::kOptPlotType1] = kCubePlotType;
    lumira::KillGraph(pane.graphNumber);
    pane = records::PaneGraphRecord{};
    DOEFitResponsePane(nullptr, kSlot, ex::kFirstResponsePlotItem);
    EXPECT_EQ(labels().size(), 8u);
    EXPECT_EQ(frame.paneFeatureMask(ex::kFirstResponsePlotItem), ex::kCornerPlotFeatures);
    record.variableTable[ex::kPendingIncludedEntry].data = std::vector<std::int32_t>(6, 0);
    refit();
    record.optionBlock1[ex::kOptPlotType1] = 0;
    lumira::KillGraph(pane.graphNumber);
    pane = records::PaneGraphRecord{};
    DOEFitResponsePane(nullptr, kSlot, ex::kFirstResponsePlotItem);
    EXPECT_EQ(message(), "No effects in the model.");
}

} // namespace
} // namespace dumarel

namespace dumarel {
namespace {

TEST_F(NpkGraphs, ResidualsAgainstATextFactorStandInTwoColumns)
{
    // N as the texts of its levels (case aside), its runs fitted as before.
    records::ExperimentRecord& x = *gridell::GetExperiment();
    x.textLevels[0] = 1;
    const std::string low = "low", high = "high";
    x.lowLevelTexts[0].fill('\0');
    x.highLevelTexts[0].fill('\0');
    std::copy(low.begin(), low.end(), x.lowLevelTexts[0].begin());
    std::copy(high.begin(), high.end(), x.highLevelTexts[0].begin());
    const std::vector<double> n = *record.columnTable[1].numbers();
    std::string cells;
    for (std::size_t r = 0; r < n.size(); ++r)
        cells += n[r] == 0 ? (r % 2 ? "LOW " : "low ") : "high";
    record.columnTable[1].data = cells;
    record.columnTable[1].width = 4;
    refit();
    record.optionBlock1[ex::kOptDiagnosticFactor] = 0;
    DOEDiagResidualPlotPane(nullptr, kSlot, ex::kDiagnosticItem, 0);
    const records::GraphRecord& g = graph();
    ASSERT_EQ(g.pointSeries[0].count, 24);
    const auto& scale = pane.axisScales[0];
    for (std::size_t r = 0; r < 24; ++r) {
        const double at = g.matrix[r * static_cast<std::size_t>(g.rowWidth)] * scale.factor + scale.offset;
        EXPECT_DOUBLE_EQ(at, n[r] == 0 ? 0.5 : 1.5) << r;
    }
    EXPECT_EQ(labels()[0], "low");
    EXPECT_EQ(labels()[1], "high");

    // A cell that differs from the low label in its first characters, a leading blank
    // included, stands with the high ones.
    const std::size_t first = static_cast<std::size_t>(std::find(n.begin(), n.end(), 0.0) - n.begin());
    ASSERT_LT(first, n.size());
    record.columnTable[1].data = cells.replace(first * 4, 4, " low");
    lumira::KillGraph(pane.graphNumber);
    pane = records::PaneGraphRecord{};
    DOEDiagResidualPlotPane(nullptr, kSlot, ex::kDiagnosticItem, 0);
    EXPECT_DOUBLE_EQ(graph().matrix[first * static_cast<std::size_t>(graph().rowWidth)] * pane.axisScales[0].factor +
                         pane.axisScales[0].offset,
                     1.5);
}

} // namespace
} // namespace dumarel
