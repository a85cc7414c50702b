// The analysis of a mixture experiment through orvan-run as a user runs it: an augmented
// simplex-centroid design of three components created from the menu, ten responses typed in,
// its sequential fit, the quadratic model and Save Results against R's lm; a bad blend; the
// same design on limited components, fitted on L-pseudo-components; the trace plot's reference
// blend and the contour plot's labels.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

const char* const kResponses[] = {"11.8", "14.9", "8.3", "16.6", "8.1", "12.4", "13.2", "12.9", "14.7", "10.2"};

Finished runMixture(std::vector<std::string> arguments, const std::filesystem::path& folder)
{
    arguments.insert(arguments.begin(), {"--time", "1000000000"});
    Finished run = runOrvan(arguments, {.modules = ORVAN_DESIGN_MODULE_DIR, .folder = folder});
    run.out += run.err;
    return run;
}

// The augmented simplex-centroid design of components A, B and C (limits low to high each),
// not randomised, response y.
void makeDesign(const std::filesystem::path& folder, const std::vector<std::pair<std::string, std::string>>& limits)
{
    std::vector<std::string> arguments{"--command", "32901", "--dialog", "570:178=1", "--dialog", "570:142=3"};
    const char* letterButtons[] = {"", "639:177=1", "639:178=1"};
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0)
            arguments.insert(arguments.end(), {"--dialog", letterButtons[i]});
        arguments.insert(arguments.end(), {"--dialog", std::string("639:141=") + static_cast<char>('A' + i)});
        if (!limits.empty())
            arguments.insert(arguments.end(),
                             {"--dialog", "639:142=" + limits[i].first, "--dialog", "639:143=" + limits[i].second});
    }
    arguments.insert(arguments.end(), {"--dialog", "572:141=y", "--dialog", "574:347=1", "--dialog", "640:177=1",
                                       "--dialog", "640:107=1", "--dialog", "640:108=0", "--save-data", "mix.kdx"});
    const Finished made = runMixture(arguments, folder);
    ASSERT_EQ(made.status, 0) << made.out;
}

// The responses typed into the design's sheet (column 5), each followed by `unit` ("e-6"), then
// the analysis with `more`.
std::vector<std::string> analysis(const std::vector<std::string>& more, const std::string& unit = {})
{
    std::vector<std::string> arguments{"--data", "mix.kdx"};
    for (std::size_t r = 0; r < 10; ++r)
        arguments.insert(arguments.end(), {"--type", "5," + std::to_string(r + 1) + "=" + kResponses[r] + unit});
    arguments.insert(arguments.end(), {"--command", "32904", "--input", "116=y"});
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

using Words = std::vector<std::string>;

// R's values by name (tests/data/design/mixture_fits.csv).
std::map<std::string, std::vector<double>> reference()
{
    std::map<std::string, std::vector<double>> values;
    const Rows rows = csvRows(readFile(dataFile("design", "mixture_fits.csv")));
    for (std::size_t r = 1; r < rows.size(); ++r)
        values[rows[r][0]].push_back(std::stod(rows[r][2]));
    return values;
}

TEST(MixtureRun, SimplexCentroidFitAndSavedStatisticsAgreeWithR)
{
    TempDir dir;
    makeDesign(dir.path(), {});
    const Finished run =
        runMixture(analysis({"--items", "1,2,3,4", "--save-results", "107=PRED", "--save-results", "129=SRES",
                             "--save-results", "130=LEV", "--save-results", "131=DFITS", "--save-data", "out.csv"}),
                   dir.path());
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string summary = itemText(run.out, 1);
    EXPECT_EQ(lineWords(summary, "Mean "), (Words{"Mean", "1515.36", "1", "1515.36"})) << summary;
    EXPECT_EQ(lineWords(summary, "Linear  "), (Words{"Linear", "57.2744", "2", "28.6372", "15.17", "0.0029"}));
    EXPECT_EQ(lineWords(summary, "Quadratic  "), (Words{"Quadratic", "12.7811", "3", "4.26037", "39.32", "0.0020"}));
    EXPECT_EQ(lineWords(summary, "Special Cubic  "),
              (Words{"Special", "Cubic", "0.222756", "1", "0.222756", "3.17", "0.1730"}));
    EXPECT_EQ(lineWords(summary, "Error "), (Words{"Error", "0.210695", "3", "0.0702317"}));
    EXPECT_TRUE(lineWords(summary, "Cubic ").empty()) << "the cubic stage cannot be estimated";
    EXPECT_EQ(lineWords(summary.substr(summary.find("Full Model Results")), "Quadratic"),
              (Words{"Quadratic", "0.329185", "99.39", "98.62"}));
    EXPECT_EQ(lineWords(itemText(run.out, 2), "Quadratic Model"),
              (Words{"Quadratic", "Model", "70.0555", "5", "14.0111", "129.30", "0.0002"}));
    const std::string model = itemText(run.out, 3);
    EXPECT_EQ(lineWords(model, "A:A"), (Words{"A:A", "11.8357", "0.317478"})) << model;
    EXPECT_EQ(lineWords(model, "AC "), (Words{"AC", "-6.67071", "1.46321", "-4.55895", "0.0103"}));
    EXPECT_EQ(lineWords(itemText(run.out, 4), "AB "), (Words{"AB", "-0.4548", "-0.4548", "0.0542", "1.0000"}));

    const auto r = reference();
    const Rows saved = csvRows(readFile(dir.path() / "out.csv"));
    ASSERT_EQ(saved.size(), 11u);
    const std::map<std::string, std::string> columns{
        {"PRED", "simplex.fitted"}, {"SRES", "simplex.rstudent"}, {"LEV", "simplex.hat"}, {"DFITS", "simplex.dffits"}};
    for (const auto& [name, reference] : columns) {
        std::size_t c = 0;
        while (c < saved[0].size() && saved[0][c] != name)
            ++c;
        ASSERT_LT(c, saved[0].size()) << name;
        for (std::size_t row = 1; row < saved.size(); ++row) {
            const double expected = r.at(reference)[row - 1];
            EXPECT_NEAR(std::stod(saved[row][c]), expected, 1e-9 * std::max(1.0, std::fabs(expected)))
                << name << " row " << row;
        }
    }
}

// The quadratic model pane's coefficient errors (A, B, C, AB, AC, BC) and standard error of
// estimate, R's to six digits.
void expectErrors(const std::string& model, const std::vector<double>& errors, double sigma)
{
    const std::pair<std::string, std::size_t> rows[] = {{"A:A", 0}, {"B:B", 1}, {"C:C", 2},
                                                         {"AB ", 3}, {"AC ", 4}, {"BC ", 5}};
    for (const auto& [label, at] : rows) {
        const std::vector<std::string> words = lineWords(model, label);
        ASSERT_GE(words.size(), 3u) << model;
        EXPECT_NEAR(std::stod(words[2]), errors[at], 5.1e-6 * errors[at]) << label << "\n" << model;
    }
    EXPECT_NEAR(fieldAfter(model, "Standard Error of Est. = ", 0), sigma, 5.1e-6 * sigma) << model;
}

// Responses in millionths and billionths: the error sum of squares lies below 1e-10 and is real,
// so every coefficient keeps its standard error (tests/data/small_units/references.txt).
TEST(MixtureRun, ResponsesInSmallUnitsKeepTheirStandardErrors)
{
    TempDir dir;
    makeDesign(dir.path(), {});
    const auto r = readReferenceValues(dataFile("small_units", "references.txt"));
    for (const std::string scale : {"6", "9"}) {
        SCOPED_TRACE("1e-" + scale);
        const Finished run = runMixture(analysis({"--items", "3", "--commentator", "off"}, "e-" + scale), dir.path());
        ASSERT_EQ(run.status, 0) << run.out;
        const std::string model = itemText(run.out, 3);
        expectErrors(model, r.at("mixture" + scale + ".se"), r.at("mixture" + scale + ".sigma")[0]);
        EXPECT_NEAR(fieldAfter(model, "R-squared = ", 0), r.at("mixture" + scale + ".r2")[0], 1e-4);
    }
}

// A near-exact response (a quadratic blend measured to 1e-5, SSE / SST some 1e-11): the
// coefficients' standard errors and the standard error of estimate are R's; the error was taken
// for an exact fit's round-off and printed 0.0.
TEST(MixtureRun, ANearExactResponseKeepsItsStandardErrors)
{
    TempDir dir;
    makeDesign(dir.path(), {});
    const auto r = readReferenceValues(dataFile("near_exact", "references.txt"));
    std::vector<std::string> arguments{"--data", "mix.kdx"};
    const std::vector<double>& y = r.at("mixture.y");
    for (std::size_t row = 0; row < y.size(); ++row) {
        std::ostringstream cell;
        cell.precision(12);
        cell << y[row];
        arguments.insert(arguments.end(), {"--type", "5," + std::to_string(row + 1) + "=" + cell.str()});
    }
    arguments.insert(arguments.end(), {"--command", "32904", "--input", "116=y", "--items", "3", "--commentator", "off"});
    const Finished run = runMixture(arguments, dir.path());
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string model = itemText(run.out, 3);
    expectErrors(model, r.at("mixture.se"), r.at("mixture.sigma")[0]);
}

// The text with every run of blanks and line ends as one blank.
std::string joined(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\r';
        if (blank && !out.empty() && out.back() == ' ')
            continue;
        out += blank ? ' ' : c;
    }
    return out;
}

TEST(MixtureRun, CommentatorParagraphsOfEveryPane)
{
    TempDir dir;
    makeDesign(dir.path(), {});
    const Finished run =
        runMixture(analysis({"--items", "1,2,3,4,8,9,10", "--graphs", "graphs", "--commentator", "on"}), dir.path());
    ASSERT_EQ(run.status, 0) << run.out;
    const std::pair<int, std::string> expected[] = {
        // Linear and quadratic stages significant, special cubic not.
        {1, "According to this criterion, it appears that the quadratic model is adequate for the data. The currently "
            "selected model is the quadratic model. In the lower portion"},
        {2,
         "This table shows an analysis of variance for the currently selected quadratic model. Since the P-value for "
         "this model is less than 0.01, there is a statistically significant relationship between y and the "
         "components at the 99% confidence level."},
        {3, "y = 11.8357*A + 14.7539*B + 8.29933*C + 13.8384*A*B - 6.67071*A*C + 3.96566*B*C"},
        {4, "NOTE: confounding is normal in mixture designs."},
        {8, "This plot shows the estimated y as a function of A, B and C. The height of the surface represents the "
            "value of y."},
        {9, "This plot shows contours for y as a function of A, B and C."},
        {10, "This plot shows the effect on y if you were to increase or decrease each component from a selected "
             "reference blend."},
    };
    for (const auto& [item, sentence] : expected) {
        const std::string text = joined(itemText(run.out, item));
        EXPECT_NE(text.find(sentence), std::string::npos) << "item " << item << ": " << text;
    }
}

// Item 11 draws each diagnostic plot of the mixture fit with its paragraph; the power curve is
// not offered.
TEST(MixtureRun, DiagnosticPlotsOfEveryKind)
{
    TempDir dir;
    makeDesign(dir.path(), {});
    const std::pair<const char*, std::string> kinds[] = {
        {"176", "This plot displays observed values of y versus values predicted by the fitted model."},
        {"177", "This plot displays the residuals versus predicted values of y."},
        {"178", "This plot displays the residuals versus row number."},
        {"181", "This plot displays the residuals versus values of a selected component."},
        {"182", "This plot is intended to help you determine whether or not the residuals follow"},
    };
    for (const auto& [kind, paragraph] : kinds) {
        SCOPED_TRACE(kind);
        const std::string graphs = std::string("kind") + kind;
        const Finished run = runMixture(analysis({"--items", "11", "--option", std::string("11:") + kind + "=1",
                                                  "--graphs", graphs, "--commentator", "on"}),
                                        dir.path());
        ASSERT_EQ(run.status, 0) << run.out;
        EXPECT_TRUE(std::filesystem::exists(dir.path() / graphs / "item-11.svg"));
        const std::string svg = readFile(dir.path() / graphs / "item-11.svg");
        EXPECT_EQ(svg.find("No output"), std::string::npos);
        EXPECT_NE(joined(itemText(run.out, 11)).find(paragraph), std::string::npos) << run.out;
    }
    EXPECT_NE(runMixture(analysis({"--items", "11", "--option", "11:234=1"}), dir.path()).status, 0);
}

TEST(MixtureRun, LinearModelChosenInTheOptions)
{
    TempDir dir;
    makeDesign(dir.path(), {});
    const Finished run = runMixture(analysis({"--items", "2,3", "--option", "1:176=1"}), dir.path());
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string anova = itemText(run.out, 2);
    EXPECT_EQ(lineWords(anova, "Linear Model"),
              (Words{"Linear", "Model", "57.2744", "2", "28.6372", "15.17", "0.0029"}))
        << anova;
    EXPECT_EQ(lineWords(anova, "Total error"), (Words{"Total", "error", "13.2146", "7", "1.88779"}));
    // The linear blending terms carry no test.
    EXPECT_EQ(lineWords(itemText(run.out, 3), "A:A").size(), 3u);
    EXPECT_TRUE(lineWords(itemText(run.out, 3), "AB ").empty());
}

// A bad blend in row 4, in the analysis and in the design's attributes: the summaries list it,
// every other text pane refuses, and a refusal is a message with no Commentator paragraph.
TEST(MixtureRun, BadBlendIsListedAndEveryOtherPaneRefuses)
{
    TempDir dir;
    makeDesign(dir.path(), {});
    const std::vector<std::string> badBlend{"--type", "2,4=0.6", "--type", "3,4=0.3", "--type", "4,4=0.2"};
    std::vector<std::string> arguments = analysis({"--items", "1,2,3,4,5,6", "--commentator", "on"});
    arguments.insert(arguments.begin() + 2, badBlend.begin(), badBlend.end());
    const Finished run = runMixture(arguments, dir.path());
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string summary = itemText(run.out, 1);
    EXPECT_EQ(paneLine(summary), "Analysis Summary ---------------- The following rows have bad blends: 4") << summary;
    for (int item = 2; item <= 6; ++item)
        EXPECT_EQ(paneLine(itemText(run.out, item)), "No output due to data error.") << item << "\n" << run.out;

    // The saved design opened again: a simplex centroid of 7 blends and 3 axial ones.
    std::vector<std::string> saved{"--data", "mix.kdx"};
    saved.insert(saved.end(), badBlend.begin(), badBlend.end());
    saved.insert(saved.end(), {"--save-data", "bad.kdx"});
    ASSERT_EQ(runMixture(saved, dir.path()).status, 0);
    const Finished design =
        runMixture({"--data", "bad.kdx", "--command", "32902", "--items", "1,2", "--commentator", "on"}, dir.path());
    ASSERT_EQ(design.status, 0) << design.out;
    EXPECT_EQ(design.out.find("Experiment file is not valid."), std::string::npos) << design.out;
    const std::string designSummary = itemText(design.out, 1);
    EXPECT_NE(designSummary.find("The following rows have bad blends: "), std::string::npos) << designSummary;
    EXPECT_EQ(lineWords(designSummary, "   4"), (Words{"4"})) << designSummary;
    // The summary describes the design all the same.
    EXPECT_NE(designSummary.find("Design class: Mixture"), std::string::npos) << designSummary;
    EXPECT_NE(designSummary.find("Number of runs: 10"), std::string::npos) << designSummary;
    EXPECT_EQ(paneLine(itemText(design.out, 2)), "No output due to data error.") << design.out;
}

TEST(MixtureRun, LimitedComponentsFitOnPseudoComponents)
{
    TempDir dir;
    makeDesign(dir.path(), {{"0.1", "0.5"}, {"0.2", "0.6"}, {"0.3", "0.7"}});
    const Finished run = runMixture(analysis({"--items", "3,9", "--graphs", "graphs"}), dir.path());
    ASSERT_EQ(run.status, 0) << run.out;
    // The contour plot's vertices at each component's largest amount, its sides at the lower
    // limits.
    const std::string svg = readFile(dir.path() / "graphs" / "item-9.svg");
    for (const char* label : {"A=0.5", "B=0.6", "C=0.7", "A=0.1", "B=0.2", "C=0.3"})
        EXPECT_NE(svg.find(std::string(">") + label + "<"), std::string::npos) << label;
    // The blends are the unlimited design's on (x - L) / (1 - 0.6): R's coefficients again.
    const std::string model = itemText(run.out, 3);
    EXPECT_EQ(lineWords(model, "A:A"), (Words{"A:A", "11.8357", "0.317478"})) << model;
    EXPECT_EQ(lineWords(model, "B:B"), (Words{"B:B", "14.7539", "0.317478"}));
    EXPECT_EQ(lineWords(model, "BC "), (Words{"BC", "3.96566", "1.46321", "2.71024", "0.0535"}));
}

// The trace plot's second title line gives the reference blend: the centre of the simplex by
// default, or the blend typed in its options, which must come within 1 percent of the total.
TEST(MixtureRun, TracePlotFollowsTheReferenceBlend)
{
    TempDir dir;
    makeDesign(dir.path(), {});
    const auto titleOf = [&](const std::vector<std::string>& options) {
        std::vector<std::string> more{"--items", "8,9,10", "--graphs", "graphs"};
        more.insert(more.end(), options.begin(), options.end());
        std::filesystem::remove_all(dir.path() / "graphs");
        const Finished run = runMixture(analysis(more), dir.path());
        EXPECT_EQ(run.status, 0) << run.out;
        for (const char* pane : {"item-8.svg", "item-9.svg"})
            EXPECT_TRUE(std::filesystem::exists(dir.path() / "graphs" / pane)) << pane;
        const std::string svg = readFile(dir.path() / "graphs" / "item-10.svg");
        const std::size_t at = svg.find("Reference Blend:");
        return at == std::string::npos ? std::string() : svg.substr(at, svg.find('<', at) - at);
    };
    EXPECT_EQ(titleOf({}), "Reference Blend: 0.333333 0.333333 0.333333");
    EXPECT_EQ(titleOf({"--option", "10:143=0.3", "--option", "10:146=0.3", "--option", "10:149=0.405"}),
              "Reference Blend: 0.3 0.3 0.405");
    const Finished refused = runMixture(
        analysis({"--items", "10", "--option", "10:143=0.3", "--option", "10:146=0.3", "--option", "10:149=0.42"}),
        dir.path());
    EXPECT_EQ(refused.status, 2) << refused.out;
    EXPECT_NE(refused.out.find("message 9389"), std::string::npos) << refused.out;
}

// The response plots' options: a solid surface with painted contours below and painted contour
// bands are drawn; divisions outside 5 to 100 are refused.
TEST(MixtureRun, ResponsePlotOptions)
{
    TempDir dir;
    makeDesign(dir.path(), {});
    const Finished drawn = runMixture(analysis({"--items", "8,9", "--graphs", "graphs", "--option", "8:235=1",
                                                "--option", "8:107=1", "--option", "8:181=1", "--option", "9:181=1"}),
                                      dir.path());
    ASSERT_EQ(drawn.status, 0) << drawn.out;
    // Painted pieces are filled shapes without an outline: hundreds of them on either pane.
    for (const char* pane : {"item-8.svg", "item-9.svg"}) {
        const std::string svg = readFile(dir.path() / "graphs" / pane);
        std::size_t filled = 0;
        for (std::size_t at = svg.find("stroke=\"none\""); at != std::string::npos;
             at = svg.find("stroke=\"none\"", at + 1))
            ++filled;
        EXPECT_GT(filled, 100u) << pane;
    }
    const Finished refused = runMixture(analysis({"--items", "8", "--option", "8:141=4"}), dir.path());
    EXPECT_EQ(refused.status, 2) << refused.out;
}

// The Components... button of the response plot options: of four components A, B and D are
// plotted and C is held at 0.2, so each vertex stands for 0.8 of its component; three
// components must be ticked.
TEST(MixtureRun, ResponsePlotComponentsAndHeldAmount)
{
    TempDir dir;
    const Finished made = runMixture(
        {"--command", "32901",     "--dialog", "570:178=1", "--dialog", "570:142=4", "--dialog",    "639:141=A",
         "--dialog",  "639:177=1", "--dialog", "639:141=B", "--dialog", "639:178=1", "--dialog",    "639:141=C",
         "--dialog",  "639:181=1", "--dialog", "639:141=D", "--dialog", "572:141=y", "--dialog",    "574:347=1",
         "--dialog",  "640:177=1", "--dialog", "640:107=1", "--dialog", "640:108=0", "--save-data", "mix4.kdx"},
        dir.path());
    ASSERT_EQ(made.status, 0) << made.out;
    std::vector<std::string> arguments{"--data", "mix4.kdx"};
    for (int r = 1; r <= 19; ++r)
        arguments.insert(arguments.end(),
                         {"--type", "6," + std::to_string(r) + "=" + std::to_string(10 + r % 5 + 0.1 * r)});
    arguments.insert(arguments.end(),
                     {"--command", "32904", "--input", "116=y", "--items", "9", "--option", "9:119=1", "--dialog",
                      "642:109=0", "--dialog", "642:110=1", "--dialog", "642:149=0.2", "--graphs", "graphs"});
    const Finished run = runMixture(arguments, dir.path());
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string svg = readFile(dir.path() / "graphs" / "item-9.svg");
    for (const char* label : {">A=0.8<", ">B=0.8<", ">D=0.8<", ">D=0.0<"})
        EXPECT_NE(svg.find(label), std::string::npos) << label;
    EXPECT_EQ(svg.find(">C="), std::string::npos);

    makeDesign(dir.path(), {});
    const Finished refused =
        runMixture(analysis({"--items", "8", "--option", "8:119=1", "--dialog", "642:107=0"}), dir.path());
    EXPECT_EQ(refused.status, 2) << refused.out;
    EXPECT_NE(refused.out.find("3 factors must be checked."), std::string::npos) << refused.out;
}

} // namespace
} // namespace orvan::test
