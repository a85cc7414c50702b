// The dot diagram, the bubble chart and the custom chart run by orvan-run: the summaries
// against R, the graphs written, a custom chart kept in a saved Casebook and reopened, and the
// inputs and options each refuses.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "shell/casebook_format.h"
#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

// The Commentator is switched off after the caller's arguments, so its paragraphs cannot come
// between the summary lines that the tests match as one text. The vector is a copy, and the
// caller's list can be used again.
Finished runPlot(std::vector<std::string> arguments)
{
    arguments.insert(arguments.end(), {"--commentator", "off"});
    return runOrvan(arguments, {.modules = regressionModuleDir()});
}

std::string shared(const std::string& name)
{
    return (testDataDir() / "shared" / "data" / name).string();
}

// Looks through both output streams, so a test need not know whether a summary or a refusal was
// written to standard output or to standard error.
bool contains(const Finished& run, const std::string& text)
{
    return (run.out + run.err).find(text) != std::string::npos;
}

TEST(DotBubbleRun, TheDotDiagramSummarisesFaithfulAsRDoes)
{
    const TempDir folder;
    // R: length, mean and sd of faithful$eruptions (tests/data/tervale/dot_bubble.csv).
    const Finished run = runPlot({"--data", shared("faithful.csv"), "--command", "32977", "--input", "116=eruptions",
                                  "--option", "8:177=1", "--option", "8:141=10", "--graphs",
                                  folder.path().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // Matched as one block from the variable's name to the standard deviation, so the lines must
    // also stand in this order with nothing between them.
    EXPECT_TRUE(contains(run, "Data: eruptions\n\nNumber of observations: 272\nMean: 3.48778\n"
                              "Standard deviation: 1.14137\n"))
        << run.out;
    EXPECT_TRUE(fs::exists(folder.path() / "item-8.svg"));
}

TEST(DotBubbleRun, BubbleChartsCountTheRowsAndTheLevels)
{
    const TempDir folder;
    // The arguments both runs have in common. Each run extends its own copy, so the second does
    // not inherit the first one's items and graph folder.
    const std::vector<std::string> bubbles = {"--data",  shared("USArrests.csv"), "--command", "32978",
                                              "--input", "261=Murder",            "--input",   "122=UrbanPop",
                                              "--input", "265=Assault"};
    std::vector<std::string> plain = bubbles;
    plain.insert(plain.end(), {"--items", "1,8", "--graphs", folder.path().string()});
    const Finished run = runPlot(plain);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run, "Y variable: Murder\nX variable: UrbanPop\nBubble size: Assault\n"
                              "Number of observations: 50\n"))
        << run.out;
    EXPECT_TRUE(fs::exists(folder.path() / "item-8.svg"));

    // Adds UrbanPop a second time, now as the codes. The 50 rows hold 36 different values, so the
    // two counts printed below cannot be mistaken for each other.
    std::vector<std::string> coded = bubbles;
    coded.insert(coded.end(), {"--input", "116=UrbanPop", "--option", "8:107=0", "--option", "8:141=100"});
    const Finished levels = runPlot(coded);
    ASSERT_EQ(levels.status, 0) << levels.err;
    // R: length(unique(USArrests$UrbanPop)) is 36.
    EXPECT_TRUE(contains(levels, "Codes: UrbanPop\nNumber of observations: 50\nNumber of levels: 36\n")) << levels.out;
}

TEST(DotBubbleRun, ACustomChartKeepsItsScalingAndLinesInTheCasebook)
{
    const TempDir folder;
    const fs::path casebook = folder.path() / "custom.vxp";
    // Inputs 144 to 146 and 147 to 149 are two scales of from, to and by: 10 to 60 by 10, and 0 to
    // 100 by 20. All files go into one folder, and the Casebook is saved by the same run that
    // draws the graph, so the two can be compared later.
    const Finished run = runPlot({"--data",    shared("cars.csv"), "--command", "32786",     "--input",
                                  "141=Top",   "--input",          "142=Left",  "--input",   "143=Bottom",
                                  "--input",   "144=10",           "--input",   "145=60",    "--input",
                                  "146=10",    "--input",          "147=0",     "--input",   "148=100",
                                  "--input",   "149=20",           "--option",  "1:141=50",  "--option",
                                  "1:347=1",   "--graphs",         folder.path().string(),   "--save-data",
                                  (folder.path() / "cars.kd3").string(), "--save-casebook", casebook.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run, "Analysis Summary\n\nThis procedure is used to create a blank\n")) << run.out;
    EXPECT_TRUE(fs::exists(folder.path() / "item-8.svg"));
    const std::string bytes = readFile(casebook);
    const auto contents = readCasebookBytes(std::as_bytes(std::span(bytes.data(), bytes.size())));
    // The first half guards the second: the contents are looked into only when the bytes could be
    // read. ASSERT is needed because analyses[0] is taken next.
    ASSERT_TRUE(contents && contents->analyses.size() == 1);
    const SavedAnalysis& saved = contents->analyses[0];
    // A double spans two elements of the block, so value k starts at element 2k; value 6, for
    // example, at element 12. The bytes are copied because the elements are not doubles and must
    // not be read through a cast pointer.
    const auto value = [&](int index) {
        double v = 0.0;
        std::memcpy(&v, saved.optionBlock2.data() + 2 * index, sizeof v);
        return v;
    };
    // The two scales come first in the order they were typed, then the 50 of option 1:141. No
    // argument supplies the eighth value, which is stored as -32768. Whole numbers of this size
    // are exact in a double, so plain equality will do.
    const double expected[] = {10, 60, 10, 0, 100, 20, 50, -32768};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(value(k), expected[k]) << k;
    EXPECT_EQ(saved.optionBlock1[0], 1);
    EXPECT_EQ(saved.optionBlock1[1], 0);
    EXPECT_EQ(saved.variables[0], "Top");
    EXPECT_EQ(saved.variables[1], "Left");
    EXPECT_EQ(saved.variables[2], "Bottom");

    // A separate folder keeps the reopened graph apart from the first one. On reopening, the file
    // name also carries the number of the analysis.
    const fs::path again = folder.path() / "again";
    fs::create_directories(again);
    const Finished reopened = runPlot({"--casebook", casebook.string(), "--graphs", again.string()});
    ASSERT_EQ(reopened.status, 0) << reopened.err;
    ASSERT_TRUE(fs::exists(again / "analysis-0-item-8.svg"));
    // Compares the files byte for byte, so any scale, title or line that the Casebook failed to
    // bring back shows up as a difference.
    EXPECT_EQ(readFile(again / "analysis-0-item-8.svg"), readFile(folder.path() / "item-8.svg"));
}

TEST(DotBubbleRun, InputsAndOptionsTheyCannotUseAreRefused)
{
    // Several cases rest on their numbers: speed*0+4 makes each value 4, speed > 1000 selects no
    // row, 144=10 with 145=10 leaves a scale without length, and 146=0 is a step of nothing. The
    // bubble chart without input 265 lacks its size variable, and 101 lies just above the 100
    // accepted in the bubble test.
    const struct {
        std::string data;
        std::vector<std::string> arguments;
        std::string expected;
    } cases[] = {
        {"cars.csv", {"--command", "32977", "--input", "116=speed*0+4"},
         "Cannot perform analysis.  Data values are all equal."},
        {"cars.csv", {"--command", "32977", "--input", "116=speed", "--input", "117=speed > 1000"}, "0 values"},
        {"cars.csv", {"--command", "32977", "--input", "116=speed", "--option", "8:177=1", "--option", "8:141=1"},
         "message 964"},
        {"cars.csv", {"--command", "32978", "--input", "261=speed", "--input", "122=dist"}, "message 1019"},
        {"cars.csv",
         {"--command", "32978", "--input", "261=speed", "--input", "122=dist", "--input", "265=dist", "--option",
          "8:141=101"},
         "message 964"},
        {"cars.csv", {"--command", "32786", "--input", "144=10", "--input", "145=10"}, "message 962"},
        {"cars.csv", {"--command", "32786", "--input", "146=0"}, "message 962"},
        {"cars.csv", {"--command", "32786", "--option", "1:141=abc"}, "message 961"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"--data", shared(c.data), "--items", "1"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const Finished run = runPlot(arguments);
        // The message decides the case, not the exit status; it is printed on failure because the
        // loop gives no other sign of which case ran.
        EXPECT_TRUE(contains(run, c.expected)) << c.expected << "\n" << run.out << run.err;
    }
}

} // namespace
} // namespace orvan::test
