// The graph panes of the analysis of an experiment through orvan-run on R's npk experiment typed
// into a user-specified design: the Pareto chart, main effects and interaction plots as the
// saved Casebook keeps them, the square and cube plots' corner values against predict of lm,
// and the contour levels the response plots store.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "kit/graph_builder.h"
#include "shell/casebook_format.h"
#include "tests/support/graph_series.h"
#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

// Each run gets the same --time, placed before the caller's arguments. Relative names such as
// npk.kdx are resolved in `folder`, which is how one run finds what an earlier one saved. Standard
// error is appended to the output, so that refusals and panes can be searched in one string.
Finished runIn(std::vector<std::string> arguments, const fs::path& folder)
{
    arguments.insert(arguments.begin(), {"--time", "1000000000"});
    Finished run = runOrvan(arguments, {.modules = ORVAN_DESIGN_MODULE_DIR, .folder = folder});
    run.out += run.err;
    return run;
}

// The npk design (N, P, K from 0 to 1, response yield) with its rows typed in, analysed.
class NpkRun : public ::testing::Test {
protected:
    // Builds the empty design that analyse() opens. The order of the dialog entries matters: the
    // same three fields 141, 142 and 143 take name, low and high for each factor in turn, with
    // 571:177 and 571:178 set between the groups. A failed ASSERT here makes GoogleTest skip the
    // test's body.
    void SetUp() override
    {
        const Finished made = runIn(
            {"--command", "32901", "--dialog", "571:141=N", "--dialog", "571:142=0", "--dialog", "571:143=1", "--dialog",
             "571:177=1", "--dialog", "571:141=P", "--dialog", "571:142=0", "--dialog", "571:143=1", "--dialog",
             "571:178=1", "--dialog", "571:141=K", "--dialog", "571:142=0", "--dialog", "571:143=1", "--dialog",
             "572:141=yield", "--dialog", "574:347=-1", "--save-data", "npk.kdx"},
            dir.path());
        ASSERT_EQ(made.status, 0) << made.out;
    }
    // The analysis of the typed rows with the arguments after it; its saved Casebook's analysis.
    SavedAnalysis analyse(const std::vector<std::string>& more, bool accepted = true)
    {
        std::vector<std::string> arguments{"--data", "npk.kdx"};
        const auto rows = csvRows(readFile(sharedFile("data/npk.csv")));
        // Row 0 of the CSV holds the names, so its index r is already the sheet's row counted from
        // 1, while the column needs c + 1. The yield of the first run is thus typed as "5,1=...".
        for (std::size_t r = 1; r < rows.size(); ++r)
            for (std::size_t c = 0; c < 5; ++c)
                arguments.insert(arguments.end(), {"--type", std::to_string(c + 1) + "," + std::to_string(r) + "=" + rows[r][c]});
        arguments.insert(arguments.end(), {"--command", "32904", "--input", "116=yield"});
        arguments.insert(arguments.end(), more.begin(), more.end());
        const fs::path casebook = dir.path() / "f.vxp";
        arguments.insert(arguments.end(), {"--save-casebook", casebook.string()});
        const Finished run = runIn(arguments, dir.path());
        // Stored before the early return, because the refusal tests read the message from here.
        output = run.out;
        // A refused run need not leave a Casebook, so neither the status nor the file is looked at
        // and the caller gets an empty record.
        if (!accepted)
            return {};
        // The function returns a value, and ASSERT can be used only in functions returning void.
        // The checks therefore continue after a failure, and the last line has to guard against
        // missing contents itself.
        EXPECT_EQ(run.status, 0) << run.out;
        const std::string bytes = readFile(casebook);
        const auto contents = readCasebookBytes(std::as_bytes(std::span(bytes.data(), bytes.size())));
        EXPECT_TRUE(contents && contents->analyses.size() == 1);
        return contents && !contents->analyses.empty() ? contents->analyses[0] : SavedAnalysis{};
    }
    // Each test has a fixture object and so a folder of its own. A second analyse() in the same
    // test writes f.vxp anew, which is why its result is read at once.
    TempDir dir;
    // Both output streams of the latest analyse() call; the next call replaces them.
    std::string output;
};

// The text with every run of blanks and line ends as one blank.
std::string joined(const std::string& text)
{
    std::string out;
    // A blank is dropped only after another blank, so text that begins with blanks keeps one.
    // Carriage returns count as blanks too.
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\r';
        if (blank && !out.empty() && out.back() == ' ')
            continue;
        out += blank ? ' ' : c;
    }
    return out;
}

// graphPaneItem runs parallel to panes and gives the item each one belongs to. The pointer leads
// into `saved`, so it must be fetched again once that record is assigned anew. Null means that no
// graph was kept for the item.
const records::PaneGraphRecord* paneOf(const SavedAnalysis& saved, int item)
{
    for (std::size_t p = 0; p < saved.panes.size(); ++p)
        if (saved.graphPaneItem[p] == item)
            return &saved.panes[p];
    return nullptr;
}

// The movable labels of a pane by number.
std::map<int, std::string> labelsOf(const records::PaneGraphRecord& r)
{
    std::map<int, std::string> out;
    std::size_t position = 0;
    for (int h = 0; h < r.elementHeaderCount; ++h) {
        const auto& element = (*r.elementHeaders)[static_cast<std::size_t>(h)];
        // The texts and coordinates of all elements lie one after another in flat arrays, so
        // `position` must advance for the elements that are passed over as well; otherwise later
        // labels would take another element's text.
        for (int i = 0; i < element.lineCount; ++i, ++position)
            if (element.kind < 0) {
                const auto& line = (*r.elementTexts)[position];
                // Negative kinds count downwards from label 0: kind -1 is label 0 and kind -4 is
                // label 3. The text is cut to its recorded length. If an element has several
                // lines, the last one stays.
                out[-1 - element.kind] =
                    std::string(line.data(), static_cast<std::size_t>((*r.elementCoordinates)[position].length));
            }
    }
    return out;
}

// Reads value number `value` of the block, where each double fills two elements. The copy avoids
// reading the elements through a pointer of the wrong type.
double optionValue(const SavedAnalysis& saved, int value)
{
    double v = 0.0;
    std::memcpy(&v, saved.optionBlock2.data() + 2 * value, sizeof v);
    return v;
}

// The index of From among the saved doubles; To and By follow at 58 and 59.
constexpr int kContourFrom2 = 57;

TEST_F(NpkRun, EffectGraphsAndContourLevelsAreKeptInTheCasebook)
{
    const SavedAnalysis saved = analyse({"--items", "8,9,10,11,12,13", "--graphs", dir.path().string()});
    for (int item = 8; item <= 13; ++item)
        EXPECT_TRUE(fs::exists(dir.path() / ("item-" + std::to_string(item) + ".png"))) << item;
    const records::PaneGraphRecord* pareto = paneOf(saved, 8);
    ASSERT_NE(pareto, nullptr);
    std::vector<PlacedText> names = textsOfKind(*pareto, orvan::kYTickLabelText);
    // Sorting by height makes the check independent of the order in which the labels were stored.
    std::sort(names.begin(), names.end(), [](const PlacedText& a, const PlacedText& b) { return a.y < b.y; });
    std::vector<std::string> order;
    for (const PlacedText& t : names)
        order.push_back(t.text);
    // With rising y the effects grow in size regardless of sign: BC 0.283, P 1.183, the NP
    // interaction 1.883, the NK interaction 2.35, K 3.983 and N 5.617.
    EXPECT_EQ(order, (std::vector<std::string>{"BC", "B:P", "AB", "AC", "C:K", "A:N"}));

    // The first contour build stores a whole number of at most 51 levels over the grid's range.
    const double from = optionValue(saved, kContourFrom2);
    const double to = optionValue(saved, kContourFrom2 + 1);
    const double by = optionValue(saved, kContourFrom2 + 2);
    ASSERT_GT(by, 0.0);
    // The division need not come out exactly whole in floating point, hence the small tolerance
    // below. The number of levels is one more than the number of steps.
    const double steps = (to - from) / by;
    EXPECT_NEAR(steps, std::round(steps), 1e-9);
    EXPECT_LE(steps + 1, 51.0);
    EXPECT_LE(from, 51.25);  // the smallest fitted value over N and P, K held at 0.5
    EXPECT_GE(to, 60.85);
}

TEST_F(NpkRun, OneMainEffectIsLabelledWithItsEndPredictions)
{
    // Options 9:108 and 9:109 untick P and K, leaving N alone in the plot.
    const SavedAnalysis saved =
        analyse({"--items", "9", "--option", "9:107=1", "--option", "9:108=0", "--option", "9:109=0"});
    const records::PaneGraphRecord* pane = paneOf(saved, 9);
    ASSERT_NE(pane, nullptr);
    std::map<int, std::string> labels = labelsOf(*pane);
    EXPECT_EQ(labels[0], "N");
    // The predictions at N = 0 and N = 1 with P and K held at 0.5. Their difference, 57.6833 -
    // 52.0667 = 5.6166, is the main effect of N.
    EXPECT_EQ(labels[3], "52.0667");
    EXPECT_EQ(labels[4], "57.6833");
}

TEST_F(NpkRun, SquareAndCubeWriteLmPredictionsAtTheirCorners)
{
    SavedAnalysis saved = analyse({"--items", "12", "--option", "12:178=1"});
    const records::PaneGraphRecord* pane = paneOf(saved, 12);
    ASSERT_NE(pane, nullptr);
    std::map<int, std::string> labels = labelsOf(*pane);
    // The corners go round the square from low N and low P, with K held at 0.5. From the fitted
    // equation, N = P = 0 gives 52.675 - 1.91667/2 = 51.7167, and raising N adds 9.85 - 4.7/2 =
    // 7.5, giving 59.2167. Comparing whole maps also rules out further labels.
    EXPECT_EQ(labels, (std::map<int, std::string>{{0, "51.7167"}, {1, "59.2167"}, {2, "56.15"}, {3, "52.4167"}}));

    // A cube plots a third factor, ticked in the factors dialog behind the options.
    saved = analyse({"--items", "12", "--option", "12:181=1", "--option", "12:119=1", "--dialog", "601:109=1"});
    labels = labelsOf(*paneOf(saved, 12));
    // The first four corners have K = 0 and the last four K = 1, each group going round in the
    // same order as the square. The first is the equation's constant, 52.675; with K alone raised
    // it becomes 52.675 - 1.91667 = 50.7583.
    const std::vector<std::string> cube = {"52.675", "62.525", "59.175", "53.0917",
                                           "50.7583", "55.9083", "53.125", "51.7417"};
    // Checked before the loop, because labels[k] would add an empty entry for a missing number.
    ASSERT_EQ(labels.size(), 8u);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(labels[k], cube[static_cast<std::size_t>(k)]) << k;
}

TEST_F(NpkRun, GivenContourLevelsEndOnAWholeStep)
{
    SavedAnalysis saved =
        analyse({"--items", "13", "--option", "13:143=0", "--option", "13:144=10", "--option", "13:145=3"});
    EXPECT_EQ(optionValue(saved, kContourFrom2), 0.0);
    // Steps of 3 from 0 do not meet 10, so To moves up to the next whole step: 0, 3, 6, 9, 12.
    EXPECT_EQ(optionValue(saved, kContourFrom2 + 1), 12.0);
    EXPECT_EQ(optionValue(saved, kContourFrom2 + 2), 3.0);

    // Sixty levels asked for: 51 drawn, By spread to match them.
    saved = analyse({"--items", "13", "--option", "13:143=0", "--option", "13:144=59", "--option", "13:145=1"});
    EXPECT_EQ(optionValue(saved, kContourFrom2 + 1), 59.0);
    // From 0 to 59 by 1 would be 60 levels. With 51 levels there are 50 steps, so By becomes 1.18
    // while To stays at 59.
    EXPECT_DOUBLE_EQ(optionValue(saved, kContourFrom2 + 2), 59.0 / 50.0);

}

TEST_F(NpkRun, OptionsDialogsRefuseWhatThePlotsCannotDraw)
{
    struct Case {
        std::vector<std::string> options;
        std::string message;
    };
    const std::vector<Case> cases = {
        // The interaction plot needs two factors, the main effects plot one.
        {{"--items", "10", "--option", "10:107=1", "--option", "10:108=0", "--option", "10:109=0"},
         "At least 2 factors must be chosen."},
        {{"--items", "9", "--option", "9:107=0", "--option", "9:108=0", "--option", "9:109=0"},
         "At least 1 factor must be chosen."},
        // A cube plots three factors; a contour plot two, whatever the factors dialog ticks.
        {{"--items", "12", "--option", "12:181=1"}, "3 factors must be checked."},
        {{"--items", "13", "--option", "13:119=1", "--dialog", "601:109=1"}, "2 factors must be checked."},
        // Divisions from 5 to 100; To above From.
        {{"--items", "12", "--option", "12:141=4"}, "between 5 and 100"},
        {{"--items", "13", "--option", "13:143=5", "--option", "13:144=5", "--option", "13:145=1"}, "Please enter a number between"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Passing false keeps the helper from expecting a status of 0 or a Casebook; the returned
        // record is empty and is ignored.
        analyse(c.options, false);
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
    }
}

TEST_F(NpkRun, CommentatorParagraphsOfTheAnalysisOfVarianceAndTheEquation)
{
    // Only the text is wanted here, so the saved analysis is dropped and the panes are cut out of
    // `output`. They are joined into one line because the Commentator wraps its sentences.
    analyse({"--items", "2,3", "--commentator", "on"});
    const std::string anova = joined(itemText(output, 2));
    // In R's table for npk the three sources below 0.05 are the blocks, N and K, so the blocks are
    // counted among the effects here.
    EXPECT_NE(anova.find("In this case, 3 effects have P-values less than 0.05, indicating that they are significantly "
                         "different from zero at the 95.0% confidence level."),
              std::string::npos)
        << anova;
    EXPECT_NE(anova.find("explains 78.8574% of the variability in yield."), std::string::npos);
    EXPECT_NE(anova.find("is 71.3953%."), std::string::npos);
    EXPECT_NE(anova.find("Since the DW value is greater than 1.4, there is probably not any serious autocorrelation in the "
                         "residuals."),
              std::string::npos);
    const std::string equation = joined(itemText(output, 3));
    // These are coefficients for factors running from 0 to 1, not the effects of the summary: 9.85
    // is the rise over N while P and K are 0. At their middles it is 9.85 - 3.76667/2 - 4.7/2 =
    // 5.61667, the main effect.
    EXPECT_NE(equation.find("yield = 52.675 + 9.85*N + 0.416667*P - 1.91667*K - 3.76667*N*P - 4.7*N*K + 0.566667*P*K"),
              std::string::npos)
        << equation;
}

TEST_F(NpkRun, EveryDiagnosticPlotIsDrawn)
{
    for (const char* kind : {"176", "177", "178", "181", "182", "234"}) {
        SCOPED_TRACE(kind);
        // Each kind gets its own folder, since all of them write the same file name and an earlier
        // kind's plot would otherwise pass for the current one.
        const fs::path graphs = dir.path() / (std::string("kind") + kind);
        const SavedAnalysis saved =
            analyse({"--items", "14", "--option", std::string("14:") + kind + "=1", "--graphs", graphs.string()});
        EXPECT_TRUE(fs::exists(graphs / "item-14.png"));
        const records::PaneGraphRecord* pane = paneOf(saved, 14);
        ASSERT_NE(pane, nullptr);
        // A pane that cannot draw may still write a picture holding a message, so the existence of
        // the file alone does not prove a plot.
        EXPECT_TRUE(textsOfKind(*pane, orvan::kMessageText).empty());
    }
}

} // namespace
} // namespace orvan::test
