// The text panes of the mixture analysis on the augmented simplex-centroid design of three
// components, read as the analysis reads it: the sequential table and the per-order fits of
// the summary, the quadratic model's ANOVA, coefficients and correlations as R's lm gives
// them, and a bad blend listed in the summary and refused by every other pane.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "modules/design/experiment_analysis.h"
#include "modules/design/mixture_analysis.h"
#include "modules/design/mixture_graphs.h"
#include "modules/framework/module_context.h"
#include "records/analysis_record.h"
#include "records/experiment_layout.h"
#include "records/experiment_record.h"
#include "records/mixture_layout.h"
#include "tests/design/experiment_fixture.h"
#include "tests/support/test_support.h"

namespace dumarel {
namespace {

using orvan::test::lineWords;
using test::Record;
using test::setName;

namespace ex = records::experiment;
namespace mx = records::mixture;
constexpr int kSlot = 5;

struct Mixture {
    Record record;
    records::ExperimentRecord experiment;
};

// The ten blends and their responses as the analysis has loaded them, fitted; `first` replaces
// the first component of row 4 (a blend typed wrongly); `replicated` adds four replicated
// blends and asks for the lack-of-fit test.
void load(Mixture& m, double first = 0.5, bool replicated = false)
{
    modframework::moduleContext().useResourceModule("FENWIX");
    records::ExperimentRecord& x = m.experiment;
    x.designClass = records::kMixtureDesign;
    x.factorCount = 3;
    x.mixtureTotal = 1.0;
    x.mixtureWord1 = mx::kQuadratic;
    for (std::size_t i = 0; i < 3; ++i) {
        x.lowLevel[i] = 0.0;
        x.highLevel[i] = 1.0;
        setName(x.factorNames[i], std::string(1, static_cast<char>('A' + i)));
    }
    SetExperimentDefaults(m.record, &x, "y", "mix.kdx");
    m.record.optionBlock1[ex::kOptMixtureModelType] = mx::kQuadratic;
    const double t = 1.0 / 3.0;
    std::vector<std::vector<double>> columns = {{1, 0, 0, first, 0.5, 0, t, 2.0 / 3, 1.0 / 6, 1.0 / 6, -32768.0},
                                                {0, 1, 0, 0.5, 0, 0.5, t, 1.0 / 6, 2.0 / 3, 1.0 / 6, -32768.0},
                                                {0, 0, 1, 0, 0.5, 0.5, t, 1.0 / 6, 1.0 / 6, 2.0 / 3, -32768.0}};
    std::vector<double> y = {11.8, 14.9, 8.3, 16.6, 8.1, 12.4, 13.2, 12.9, 14.7, 10.2, -32768.0};
    if (replicated) {
        const std::vector<std::vector<double>> more = {{1, 0, 0, t}, {0, 1, 0, t}, {0, 0, 1, t}};
        for (std::size_t i = 0; i < 3; ++i)
            columns[i].insert(columns[i].end() - 1, more[i].begin(), more[i].end());
        y.insert(y.end() - 1, {12.1, 15.3, 8.0, 13.5});
        m.record.optionBlock1[ex::kOptPureErrorRequested] = 1;
    }
    records::CProcDoc& record = m.record;
    record.procCode = ex::kMixtureExperimentCode;
    record.rowsAtSetup = static_cast<int>(y.size());
    record.variableTable[0].expression = "y";
    record.variableTable[0].count = static_cast<int>(y.size()) - 1;
    record.variableTable[0].data = y;
    record.columnTable[0].data = std::vector<double>(y.size(), 1.0);
    for (std::size_t i = 0; i < 3; ++i)
        record.columnTable[i + 1].data = columns[i];
    FitMixtureModel(kSlot, record, x);
}

using Words = std::vector<std::string>;

TEST(MixturePanes, SummaryGivesTheSequentialFitOrderByOrder)
{
    Mixture m;
    load(m);
    ASSERT_EQ(m.record.errorMessageId, 0);
    const std::string text = MixtureSummaryText(m.record, MixtureFitOf(kSlot), &m.experiment).text;
    EXPECT_EQ(lineWords(text, "Mean "), (Words{"Mean", "1515.36", "1", "1515.36"}));
    EXPECT_EQ(lineWords(text, "Linear  "), (Words{"Linear", "57.2744", "2", "28.6372", "15.17", "0.0029"}));
    EXPECT_EQ(lineWords(text, "Quadratic  ").at(1), "12.7811");
    EXPECT_EQ(lineWords(text, "Quadratic  ").at(2), "3");
    EXPECT_EQ(lineWords(text, "Special Cubic  ").at(2), "0.222756");
    EXPECT_EQ(lineWords(text, "Special Cubic  ").at(3), "1");
    EXPECT_EQ(lineWords(text, "Error "), (Words{"Error", "0.210695", "3", "0.0702317"}));
    EXPECT_EQ(lineWords(text, "Total "), (Words{"Total", "1585.85", "10"}));
    EXPECT_TRUE(lineWords(text, "Cubic ").empty()) << "the cubic stage is not estimable";
    // The per-order fits: SE, R-squared and adjusted R-squared of R's nested lm fits.
    const std::string orders = text.substr(text.find("Full Model Results"));
    EXPECT_EQ(lineWords(orders, "Linear"), (Words{"Linear", "1.37397", "81.25", "75.90"}));
    EXPECT_EQ(lineWords(orders, "Quadratic"), (Words{"Quadratic", "0.329185", "99.39", "98.62"}));
    EXPECT_EQ(lineWords(orders, "Special Cubic"), (Words{"Special", "Cubic", "0.265013", "99.70", "99.10"}));
    EXPECT_TRUE(lineWords(orders, "Cubic").empty());
    EXPECT_EQ(m.record.paneResults[mx::kFullModelErrorDf], 3);
    EXPECT_EQ(m.record.paneResults[mx::kHighestSignificantOrder], 3);
}

TEST(MixturePanes, QuadraticModelAgreesWithR)
{
    Mixture m;
    load(m);
    const MixtureFit* fit = MixtureFitOf(kSlot);
    const std::string anova = MixtureAnovaText(m.record, fit, &m.experiment).text;
    EXPECT_EQ(lineWords(anova, "Quadratic Model"),
              (Words{"Quadratic", "Model", "70.0555", "5", "14.0111", "129.30", "0.0002"}));
    EXPECT_EQ(lineWords(anova, "Total error"), (Words{"Total", "error", "0.433451", "4", "0.108363"}));
    EXPECT_EQ(lineWords(anova, "Total (corr.)"), (Words{"Total", "(corr.)", "70.489", "9"}));
    EXPECT_NEAR(m.record.paneResultDoubles[mx::kModelPValue], 0.00016441, 1e-8);

    const std::string model = MixtureModelText(m.record, fit).text;
    EXPECT_EQ(lineWords(model, "Quadratic Model Fitting Results for y"),
              (Words{"Quadratic", "Model", "Fitting", "Results", "for", "y"}));
    // The linear blending terms have no test; the others R's t and P.
    EXPECT_EQ(lineWords(model, "A:A"), (Words{"A:A", "11.8357", "0.317478"}));
    EXPECT_EQ(lineWords(model, "C:C"), (Words{"C:C", "8.29933", "0.317478"}));
    EXPECT_EQ(lineWords(model, "AB "), (Words{"AB", "13.8384", "1.46321", "9.45755", "0.0007"}));
    EXPECT_EQ(lineWords(model, "AC "), (Words{"AC", "-6.67071", "1.46321", "-4.55895", "0.0103"}));
    EXPECT_EQ(lineWords(model, "BC "), (Words{"BC", "3.96566", "1.46321", "2.71024", "0.0535"}));
    EXPECT_TRUE(lineWords(model, "ABC").empty());

    const std::string correlations = MixtureCorrelationText(m.record, fit).text;
    EXPECT_EQ(lineWords(correlations, "A:A"), (Words{"A:A", "1.0000", "0.0226", "0.0226", "-0.4548"}));
    EXPECT_EQ(lineWords(correlations, "AB "), (Words{"AB", "-0.4548", "-0.4548", "0.0542", "1.0000"}));
    // Six terms: two blocks of columns, the second with AC and BC.
    EXPECT_EQ(lineWords(correlations, "BC "), (Words{"BC", "0.0542", "-0.4548", "-0.4548", "0.0061"}));
    std::istringstream lines(correlations);
    int headers = 0;
    for (std::string line; std::getline(lines, line);)
        headers += line.rfind(std::string(17, ' '), 0) == 0 ? 1 : 0;
    EXPECT_EQ(headers, 2);
    // Every one of the 15 pairs of distinct terms is correlated, none by 0.5 or more.
    EXPECT_EQ(m.record.paneResults[mx::kCorrelationCounts], 15);
    EXPECT_EQ(m.record.paneResults[mx::kCorrelationCounts + 1], 0);
    EXPECT_EQ(m.record.paneResults[mx::kCorrelationCounts + 2], 0);
}

TEST(MixturePanes, LackOfFitAgainstReplicatedBlendsAgreesWithR)
{
    Mixture m;
    load(m, 0.5, true);
    ASSERT_EQ(m.record.errorMessageId, 0);
    const std::string anova = MixtureAnovaText(m.record, MixtureFitOf(kSlot), &m.experiment).text;
    // The model and the lack of fit tested against pure error (R: anova of the model against
    // the blends as a factor).
    EXPECT_EQ(lineWords(anova, "Quadratic Model"),
              (Words{"Quadratic", "Model", "98.4393", "5", "19.6879", "366.29", "0.0000"}))
        << anova;
    EXPECT_EQ(lineWords(anova, "Lack-of-fit"), (Words{"Lack-of-fit", "0.802816", "4", "0.200704", "3.73", "0.1150"}));
    EXPECT_EQ(lineWords(anova, "Pure error"), (Words{"Pure", "error", "0.215", "4", "0.05375"}));
    EXPECT_TRUE(lineWords(anova, "Total error").empty());
    EXPECT_NEAR(m.record.paneResultDoubles[mx::kLackOfFitPValue], 0.1150116, 1e-7);
}

TEST(MixturePanes, BadBlendIsListedAndRefused)
{
    Mixture m;
    load(m, 0.6); // 0.6, 0.5, 0: ten percent over
    ASSERT_EQ(m.record.errorMessageId, mx::kBadBlendError);
    const MixtureFit* fit = MixtureFitOf(kSlot);
    const PaneText summary = MixtureSummaryText(m.record, fit, &m.experiment);
    EXPECT_NE(summary.text.find("The following rows have bad blends: \r\n   4\n"), std::string::npos) << summary.text;
    // Messages in place of the panes' output take no Commentator paragraph.
    EXPECT_TRUE(summary.message);
    for (const PaneText& pane : {MixtureAnovaText(m.record, fit, &m.experiment), MixtureModelText(m.record, fit),
                                 MixtureCorrelationText(m.record, fit)}) {
        EXPECT_EQ(pane.text, "No output due to data error.\r\n");
        EXPECT_TRUE(pane.message);
    }
}

TEST(MixturePanes, ScreeningExperimentIsNotAMixture)
{
    Mixture m;
    load(m);
    m.experiment.designClass = records::kScreeningDesign;
    FitMixtureModel(kSlot, m.record, m.experiment);
    EXPECT_EQ(m.record.errorMessageId, mx::kNotMixtureError);
    EXPECT_NE(MixtureSummaryText(m.record, MixtureFitOf(kSlot), &m.experiment).text.find("Not a mixture experiment."),
              std::string::npos);
}

TEST(MixturePanes, PlotValuesAndReferenceBlendDefaultOnlyWhatIsMissing)
{
    Record record;
    SetExperimentDefaults(record, nullptr, "y", "mix.kdx");
    const MixtureDesign design{{0.1, 0.2, 0.3}, {0.5, 0.6, 0.7}, 1.0};
    record.setOptionValue(ex::kValPlotLow + 1, 0.25);
    FillMixturePlotValues(record, design);
    EXPECT_EQ(record.optionValue(ex::kValPlotLow), 0.1);
    EXPECT_EQ(record.optionValue(ex::kValPlotHigh), 0.1);
    EXPECT_EQ(record.optionValue(ex::kValPlotLow + 1), 0.25);
    EXPECT_EQ(record.optionValue(ex::kValPlotHigh + 1), -32768.0) << "the second plot's value is not looked at alone";
    // A reference entry not set takes the centre of the constrained region, the others stay.
    record.setOptionValue(ex::kValPlotHold + 1, 0.3);
    const std::vector<double> blend = MixtureReferenceBlend(record, design);
    EXPECT_NEAR(blend[0], 0.1 + 0.4 / 3, 1e-15);
    EXPECT_EQ(blend[1], 0.3);
    EXPECT_NEAR(blend[2], 0.3 + 0.4 / 3, 1e-15);
    EXPECT_EQ(record.optionValue(ex::kValPlotHold + 2), blend[2]);
}

} // namespace
} // namespace dumarel
