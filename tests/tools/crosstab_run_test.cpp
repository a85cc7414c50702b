// Crosstabulation through orvan-run: the messages its panes show for input they cannot
// describe, its four options dialogs set by control id, Save Results of the table, and the
// Commentator's paragraph after each text item.

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstring>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "shell/casebook_format.h"
#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

// Passes the two variables as fields 1 and 2, so swapping rows and columns here would transpose
// the table in each test. The entries of more go last, after the fields. The exit status is not
// checked here: callers assert it, since some of them expect a refusal.
Finished runCrosstab(const std::string& data, const std::string& rows, const std::string& columns,
                     const std::vector<std::string>& more = {})
{
    QStringList list{
        "--data",  QString::fromStdString(data),        "--command", "32789",
        "--field", QString::fromStdString("1=" + rows), "--field",   QString::fromStdString("2=" + columns)};
    for (const std::string& argument : more)
        list << QString::fromStdString(argument);
    return runOrvan(list);
}

std::string levels()
{
    return (testDataDir() / "crosstab" / "levels.csv").string();
}

std::string mtcars()
{
    return (fs::path(ORVAN_SOURCE_DIR) / "samples" / "mtcars.kd3").string();
}

// Has no line end because it is searched for inside the summary's text. The two messages below end
// in one because they are compared with the whole text of an item, so extra output in those panes
// fails the test.
const std::string kNoData = "Not enough data for this procedure.";
const std::string kDataError = "No output due to data error.\n";
const std::string kTooFewLevels = "Not computed: the table needs at least two rows and two columns.\n";

TEST(CrosstabRun, InputThatMakesNoTableShowsItsMessageInEveryPane)
{
    // A row variable without values, and two columns whose values never share a row.
    const TempDir folder;
    for (const auto& [rows, columns] : {std::pair{"none", "two"}, std::pair{"a", "b"}}) {
        SCOPED_TRACE(rows);
        const Finished run =
            runCrosstab(levels(), rows, columns, {"--commentator", "off", "--graphs", folder.path().string()});
        // Data that cannot be tabulated is no failure of the run: the status stays 0 and only the
        // panes carry the message.
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(itemText(run.out, 1).find(kNoData), std::string::npos) << itemText(run.out, 1);
        // Items 2 to 4 are text panes and must hold the message and nothing else. Items 8 to 10
        // are graphs, read from the item-N.svg files that --graphs writes, where the message is
        // only part of the drawing.
        for (int k = 2; k <= 4; ++k)
            EXPECT_EQ(itemText(run.out, k), kDataError) << k;
        for (int k = 8; k <= 10; ++k)
            EXPECT_NE(
                readFile(folder.path() / ("item-" + std::to_string(k) + ".svg")).find("No output due to data error."),
                std::string::npos)
                << k;
    }
}

TEST(CrosstabRun, TablesTooSmallOrTooLargeForAPaneLeaveTheOtherPanesPrinted)
{
    const TempDir folder;
    // One row level: no tests and no measures, but the table.
    const Finished single = runCrosstab(levels(), "one", "two", {"--commentator", "off"});
    ASSERT_EQ(single.status, 0) << single.err;
    EXPECT_NE(itemText(single.out, 1).find("Number of rows: 1"), std::string::npos);
    // The single row holds all 42 observations, 21 in each column. With one row the degrees of
    // freedom are (1-1)(2-1) = 0, which is why items 3 and 4 have nothing to compute.
    EXPECT_NE(itemText(single.out, 2).find("|         21 |         21 |        42"), std::string::npos);
    EXPECT_EQ(itemText(single.out, 3), kTooFewLevels);
    EXPECT_EQ(itemText(single.out, 4), kTooFewLevels);

    // 41 by 21 cells: the frequency table is refused, the chi-square test is not.
    const Finished wide = runCrosstab(levels(), "k41", "k21", {"--commentator", "off", "--items", "2,3"});
    // 41 times 21 is 861 cells, over the limit of 800. The 800 in the chi-square line below is
    // another number: the degrees of freedom, (41-1)(21-1) = 800.
    ASSERT_EQ(wide.status, 0) << wide.err;
    EXPECT_EQ(itemText(wide.out, 2), "Maximum of 800 cells exceeded.\n");
    EXPECT_NE(itemText(wide.out, 3).find("          820.00       800          0.3041"), std::string::npos);

    // 21 row levels: every graph shows its message, the text panes print.
    const Finished many =
        runCrosstab(levels(), "k21", "two", {"--commentator", "off", "--graphs", folder.path().string()});
    // 21 levels are one more than the graphs take, while the table's 21 times 2 = 42 cells stay
    // far below its own limit.
    ASSERT_EQ(many.status, 0) << many.err;
    EXPECT_NE(itemText(many.out, 2).find("Column Total          21           21          42"), std::string::npos);
    for (int k = 8; k <= 10; ++k)
        EXPECT_NE(
            readFile(folder.path() / ("item-" + std::to_string(k) + ".svg")).find("Maximum of 20 classes exceeded."),
            std::string::npos)
            << k;
}

TEST(CrosstabRun, FishersTestIsShownUpTo100Observations)
{
    const std::string data = (testDataDir() / "crosstab" / "fisher.csv").string();
    // 25 in every cell: each table and its mirror have the same probability, so the two-sided
    // P-value is all of them (R's fisher.test: 1, one-sided 0.5791923).
    const Finished hundred = runCrosstab(data, "p100", "q", {"--commentator", "off", "--items", "3"});
    // Four cells of 25 make exactly 100 observations, the last size at which the test is shown.
    // The expected text spans two lines, so the two-tailed value must follow the one-tailed one
    // directly.
    ASSERT_EQ(hundred.status, 0) << hundred.err;
    EXPECT_NE(itemText(hundred.out, 3).find("One-tailed P-value: 0.579192\nTwo-tailed P-value: 1.0\n"),
              std::string::npos)
        << hundred.out;
    const Finished more = runCrosstab(data, "p", "q", {"--commentator", "off", "--items", "3"});
    // The status comes first because the next check looks for something absent, and the empty
    // output of a failed run would satisfy it too.
    ASSERT_EQ(more.status, 0) << more.err;
    EXPECT_EQ(itemText(more.out, 3).find("Fisher"), std::string::npos) << more.out;
}

TEST(CrosstabRun, OptionsDialogsStoreTheirChoicesAndThePanesFollowThem)
{
    const TempDir folder;
    const fs::path casebook = folder.path() / "table.vxp";
    // An option reads item:control=value, so the same control id 177 is set separately in the
    // dialogs of items 2, 8, 9 and 10. Only item 2 is printed; the choices made for the graphs are
    // checked through the saved casebook instead.
    const Finished run = runCrosstab(mtcars(), "cyl", "gear",
                                     {"--commentator", "off",       "--option", "2:177=1",         "--option",
                                      "8:183=1",       "--option",  "8:181=1",  "--option",        "8:177=1",
                                      "--option",      "8:141=2.5", "--option", "9:177=1",         "--option",
                                      "10:177=1",      "--items",   "2",        "--save-casebook", casebook.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // Percentages of the row: each row's add up to 100.
    const std::string table = itemText(run.out, 2);
    // The 11 cars with 4 cylinders split 1, 8 and 2 over the gears: 1/11 = 9.09, 8/11 = 72.73,
    // 2/11 = 18.18. The last column is the row's share of all 32 cars, 11/32 = 34.38, so it is not
    // part of the sum to 100.
    EXPECT_NE(table.find("|       9.09 |      72.73 |      18.18 |     34.38"), std::string::npos) << table;
    EXPECT_NE(table.find("|      85.71 |       0.00 |      14.29 |     43.75"), std::string::npos) << table;
    EXPECT_NE(table.find("percentage of row total"), std::string::npos);

    // Kept in a named variable because the span passed to the reader only views these bytes and
    // does not own them.
    const std::string bytes = readFile(casebook);
    const auto contents = readCasebookBytes(std::as_bytes(std::span(bytes.data(), bytes.size())));
    ASSERT_TRUE(contents && contents->analyses.size() == 1);
    const SavedAnalysis& a = contents->analyses[0];
    EXPECT_EQ(a.procCode, 1920);
    // Layout, scale, direction, percentages, mosaic strips, column heights.
    EXPECT_EQ((std::vector<int>(a.optionBlock1.begin(), a.optionBlock1.begin() + 6)),
              (std::vector<int>{1, 1, 1, 1, 1, 1}));
    // The option block is raw bytes, so the double is copied out rather than read through a cast
    // pointer, which could break alignment and aliasing rules. 2.5 has an exact binary form, so
    // the comparison needs no tolerance.
    double baseline = 0.0;
    std::memcpy(&baseline, a.optionBlock2.data(), sizeof baseline);
    EXPECT_EQ(baseline, 2.5);

    // A baseline that is not a number is refused.
    const Finished refused = runCrosstab(mtcars(), "cyl", "gear", {"--option", "8:141=abc"});
    // Status 2 is a value the dialog refuses, with a numbered message. An option for an item
    // without a dialog ends with status 1 instead, as the last check shows.
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("message 961"), std::string::npos) << refused.err;
    // The summary has no options.
    EXPECT_EQ(runCrosstab(mtcars(), "cyl", "gear", {"--option", "1:141=1"}).status, 1);
}

TEST(CrosstabRun, SaveResultsWritesTheCellsRowByRowAndTheLevelLabels)
{
    const TempDir folder;
    const fs::path saved = folder.path() / "saved.csv";
    // A result saved as 107=CELLS takes the given name; 108 and 109 come without one and get the
    // default headings ROWLABELS and COLLABELS.
    const Finished run = runCrosstab(mtcars(), "cyl", "gear",
                                     {"--commentator", "off", "--items", "1", "--save-results", "107=CELLS",
                                      "--save-results", "108", "--save-results", "109", "--save-data", saved.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(readFile(saved));
    std::string line;
    std::vector<std::string> tails;
    while (std::getline(lines, line)) {
        // The last three cells of each line.
        std::size_t at = line.size();
        // Steps back over one comma per turn: in x,1,"4","3" the commas found are at 7, 3 and 1,
        // leaving 1,"4","3". The test for 0 keeps at - 1 from wrapping round. Commas inside quotes
        // would be counted too, so the last three cells must hold none.
        for (int k = 0; k < 3 && at != std::string::npos; ++k)
            at = at == 0 ? std::string::npos : line.rfind(',', at - 1);
        tails.push_back(at == std::string::npos ? line : line.substr(at + 1));
    }
    // The labels are texts, quoted.
    ASSERT_GE(tails.size(), 11u);
    // A heading, the nine cells and one line beyond them. The cells run through the gears within
    // each cylinder count: 1, 8, 2, then 2, 4, 1, then 12, 0, 2, which add up to the 32 cars. An
    // empty cell is saved as 0, while the shorter label columns are left blank after their three
    // levels.
    const std::vector<std::string> expected{"CELLS,ROWLABELS,COLLABELS",
                                            "1,\"4\",\"3\"",
                                            "8,\"6\",\"4\"",
                                            "2,\"8\",\"5\"",
                                            "2,,",
                                            "4,,",
                                            "1,,",
                                            "12,,",
                                            "0,,",
                                            "2,,",
                                            ",,"};
    EXPECT_EQ(std::vector<std::string>(tails.begin(), tails.begin() + 11), expected);
}

TEST(CrosstabRun, EachTextItemEndsWithItsParagraph)
{
    // No --commentator argument is given, so this also relies on the paragraphs being shown by
    // default.
    const Finished run = runCrosstab(mtcars(), "am", "vs", {"--items", "1,2,3,4"});
    ASSERT_EQ(run.status, 0) << run.err;
    // In the order of items 1 to 4. Each includes the three-blank indent and the line end, so a
    // change in where the paragraph wraps fails here as well.
    const std::string openings[] = {
        "   This procedure counts how often each pair of values of am and vs\n",
        "   This table shows how often each of the 2 values of am occurs\n",
        "   The chi-square test determines whether or not to reject the idea\n",
        "   This table shows several statistics that measure how strongly the\n",
    };
    for (int k = 1; k <= 4; ++k) {
        const std::string text = itemText(run.out, k);
        const std::size_t at = text.find("The Commentator\n---------------\n");
        ASSERT_NE(at, std::string::npos) << k;
        // 32 is the length of the heading just found: 15 characters and a line end, twice. The
        // opening must start right after it.
        EXPECT_EQ(text.compare(at + 32, openings[k - 1].size(), openings[k - 1]), 0) << text.substr(at);
    }
    // The 2 by 2 table of 32 observations: Yates' note and Fisher's test close the tests' paragraph.
    std::string tests = itemText(run.out, 3);
    // The paragraph is wrapped, so a phrase may be split over two lines; with line ends turned
    // into blanks it can be found wherever the break falls.
    std::replace(tests.begin(), tests.end(), '\n', ' ');
    EXPECT_NE(tests.find("Fisher's exact test is also shown"), std::string::npos);
    EXPECT_NE(tests.find("cannot be rejected"), std::string::npos);
}

} // namespace
} // namespace orvan::test
