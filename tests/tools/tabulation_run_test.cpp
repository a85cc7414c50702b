// Tabulation through orvan-run: the classes of number and text columns against reference
// counts, the message of a column with nothing to count, and Save Results.

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

// Runs one tabulation per launch and checks its text, charts and saved columns. runTabulation
// builds the command line from a file and a column; referenceClasses loads the expected classes,
// grouped by that same pair, so the main test can loop over the reference and launch once for each
// entry. The printed frequency table is read by fixed character positions, with split and trimmed
// as the small parsers. Classes are matched by position, so the reference must list them in
// printed order.
fs::path dataFile(const std::string& name)
{
    return orvan::test::dataFile("tabulation", name);
}

// The extra arguments go last, behind the common ones, and let a test add a selection, graphs or
// saved results.
Finished runTabulation(const std::string& file, const std::string& column, const std::vector<std::string>& more = {})
{
    QStringList list{"--data",        QString::fromStdString(dataFile(file + ".csv").string()),
                     "--command",     "32852",
                     "--field",       QString::fromStdString("1=" + column),
                     "--commentator", "off"};
    for (const std::string& argument : more)
        list << QString::fromStdString(argument);
    return runOrvan(list);
}

// Empty cells in the middle are kept but one after a final separator is not: "a,,b" gives three
// cells and "a,b," two. Quotes have no special meaning, so a label must not contain the separator.
std::vector<std::string> split(const std::string& line, char separator)
{
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    while (std::getline(in, cell, separator))
        cells.push_back(cell);
    return cells;
}

std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    // Text made of spaces alone, or empty, has to leave here, since substr would throw on npos.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// One class as the reference has it. For the second class of gear these are number 2, label 4,
// count 12, running count 27, and the shares 0.375 and 0.84375 of 32 values.
struct ReferenceClass {
    int number;
    std::string label;
    int count;
    int cumulative;
    double relative;
    double cumulativeRelative;
};

// reference.csv: the classes of each column as R's table() counts them, the ratios in full.
std::map<std::pair<std::string, std::string>, std::vector<ReferenceClass>> referenceClasses()
{
    std::map<std::pair<std::string, std::string>, std::vector<ReferenceClass>> classes;
    std::istringstream lines(readFile(dataFile("reference.csv")));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        const std::vector<std::string> c = split(line, ',');
        // Lines without exactly eight cells, blank ones among them, are passed over, which keeps
        // the indexing below within bounds.
        if (c.size() != 8)
            continue;
        // The first class of a file and column creates their entry and later ones are appended, so
        // the order of the file is kept.
        classes[{c[0], c[1]}].push_back(
            {std::stoi(c[2]), c[3], std::stoi(c[4]), std::stoi(c[5]), std::stod(c[6]), std::stod(c[7])});
    }
    return classes;
}

TEST(TabulationRun, ClassLinesAgreeWithTheReferenceCounts)
{
    const auto reference = referenceClasses();
    // Without this an empty or shortened reference would let the loop below pass with little or
    // nothing checked.
    ASSERT_EQ(reference.size(), 5u);
    for (const auto& [key, classes] : reference) {
        SCOPED_TRACE(key.first + " " + key.second);
        const Finished run = runTabulation(key.first, key.second);
        ASSERT_EQ(run.status, 0) << run.err;
        // The reference holds no total of its own, so the number of observations is the sum of the
        // class counts.
        int total = 0;
        for (const ReferenceClass& c : classes)
            total += c.count;
        const std::string summary = itemText(run.out, 1);
        EXPECT_NE(summary.find("Number of observations: " + std::to_string(total) + "\n"), std::string::npos)
            << summary;
        EXPECT_NE(summary.find("Number of distinct values: " + std::to_string(classes.size()) + "\n"),
                  std::string::npos)
            << summary;
        std::vector<std::string> lines;
        std::istringstream in(itemText(run.out, 2));
        std::string line;
        // Picks the class lines out of the table. Their fields add up to 72 characters, and the
        // number ends in the fifth, so a dash or a space there means a rule or some other line;
        // the heading is ruled out by its first word. The length is tested first, which also makes
        // line[4] valid.
        while (std::getline(in, line))
            if (line.size() == 72 && line[4] != '-' && line[4] != ' ' && line.rfind("Class", 0) != 0)
                lines.push_back(line);
        // Has to stop the test on a mismatch, because lines[j] is indexed by the number of
        // reference classes.
        ASSERT_EQ(lines.size(), classes.size());
        for (std::size_t j = 0; j < classes.size(); ++j) {
            // Cut at fixed positions and not at spaces, so a label that contains spaces stays in
            // one piece.
            const std::string& l = lines[j];
            const ReferenceClass& c = classes[j];
            EXPECT_EQ(std::stoi(l.substr(0, 5)), c.number) << l;
            EXPECT_EQ(l.substr(5, 4), "    ") << l;
            EXPECT_EQ(trimmed(l.substr(9, 20)), c.label) << l;
            EXPECT_EQ(std::stoi(l.substr(29, 9)), c.count) << l;
            EXPECT_EQ(std::stoi(l.substr(49, 10)), c.cumulative) << l;
            // Four decimals: within half a unit of the last digit of the full ratio.
            EXPECT_LE(std::fabs(std::stod(l.substr(38, 11)) - c.relative), 0.5e-4 + 1e-12) << l;
            // The 1e-12 matters where a ratio lies exactly halfway: 27 of 32 is 0.84375 and prints
            // as 0.8438, a full 0.00005 away, which rounding in the subtraction could push over
            // the limit.
            EXPECT_LE(std::fabs(std::stod(l.substr(59, 13)) - c.cumulativeRelative), 0.5e-4 + 1e-12) << l;
        }
    }
}

TEST(TabulationRun, GearTableAsPrinted)
{
    const Finished run = runTabulation("mtcars", "gear");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string table = itemText(run.out, 2);
    // Pins the spacing as well as the numbers. The third line also fixes how ties round: 5 of 32
    // is 0.15625 and must print as 0.1563, where rounding half to even would give 0.1562.
    EXPECT_NE(table.find("    1    3                          15     0.4688        15       0.4688\n"
                         "    2    4                          12     0.3750        27       0.8438\n"
                         "    3    5                           5     0.1563        32       1.0000\n"),
              std::string::npos)
        << table;
}

TEST(TabulationRun, NothingToCountShowsTheMessage)
{
    // t is empty in every row; x has values, but the selection leaves none of them.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"t", {}},
        {"x", {"--field", "2=x>5"}},
    };
    for (const auto& [column, more] : cases) {
        SCOPED_TRACE(column);
        const Finished run = runTabulation("blanks", column, more);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(itemText(run.out, 1).find("Not enough data for this procedure.\n"), std::string::npos) << run.out;
        // Compared whole, so the message has to stand alone, with no part of a table around it.
        EXPECT_EQ(itemText(run.out, 2), "No output due to data error.\n");
    }
    // A blank text is no class.
    const Finished texts = runTabulation("blanks", "s");
    EXPECT_NE(itemText(texts.out, 1).find("Number of observations: 3\nNumber of distinct values: 2\n"),
              std::string::npos)
        << texts.out;
}

TEST(TabulationRun, BothChartsDrawUpTo20ClassesAndShowTheMessageAbove)
{
    const TempDir folder;
    const std::vector<std::pair<std::string, std::string>> cases{
        {"mtcars", "gear"}, {"faithful", "eruptions"}, {"blanks", "t"}};
    for (const auto& [file, column] : cases) {
        SCOPED_TRACE(column);
        // A folder for each column, since every run names its charts item-8.svg and item-9.svg.
        const fs::path out = folder.path() / column;
        const Finished run = runTabulation(file, column, {"--graphs", out.string()});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string svg = readFile(out / "item-8.svg");
        // The three columns cover the three outcomes: too many classes, no data, and a drawn
        // chart. Each text is checked against these flags for absence as well as presence, so a
        // chart cannot show a message together with its title.
        const bool many = column == "eruptions";
        const bool none = column == "t";
        EXPECT_EQ(svg.find("Maximum of 20 classes exceeded.") != std::string::npos, many);
        EXPECT_EQ(svg.find("No output due to data error.") != std::string::npos, none);
        EXPECT_EQ(svg.find("Barchart for gear") != std::string::npos, !many && !none);
        const std::string pie = readFile(out / "item-9.svg");
        EXPECT_EQ(pie.find("Maximum of 20 classes exceeded.") != std::string::npos, many);
        EXPECT_EQ(pie.find("No output due to data error.") != std::string::npos, none);
        // Slice labels are the shares of the counted values: 15, 12 and 5 of 32.
        for (const char* text : {"Piechart for gear", "46.88%", "37.50%", "15.63%"})
            EXPECT_EQ(pie.find(text) != std::string::npos, !many && !none) << text;
        // The frequency table lists every class all the same.
        if (many) {
            // Class 126 lies far past the limit of 20 that stops the charts.
            EXPECT_NE(itemText(run.out, 2).find("  126    5.1 "), std::string::npos);
        }
    }
}

TEST(TabulationRun, SaveResultsWritesTheClassesAndEmptiesTheRowsPastThem)
{
    const TempDir folder;
    const fs::path saved = folder.path() / "saved.csv";
    const Finished run = runTabulation("mtcars", "gear",
                                       {"--items", "1", "--save-results", "107=COUNTS", "--save-results", "108=LABELS",
                                        "--save-data", saved.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(readFile(saved));
    std::string line;
    std::vector<std::string> tails;
    while (std::getline(lines, line)) {
        // Starts the second search just before the last comma, which finds the one before it; what
        // follows is the last two cells, such as 15,"3". This works as long as neither cell
        // contains a comma.
        const std::size_t at = line.rfind(',', line.rfind(',') - 1);
        tails.push_back(line.substr(at + 1));
    }
    // The heading and 32 rows of data, the same 32 values that the shares of gear are taken from.
    ASSERT_EQ(tails.size(), 33u);
    EXPECT_EQ(tails[0], "COUNTS,LABELS");
    EXPECT_EQ(tails[1], "15,\"3\"");
    EXPECT_EQ(tails[2], "12,\"4\"");
    EXPECT_EQ(tails[3], "5,\"5\"");
    // Gear has three classes, so from the fourth row of data on both saved cells must be empty,
    // leaving the comma between them.
    for (std::size_t r = 4; r < tails.size(); ++r)
        EXPECT_EQ(tails[r], ",") << r;
}

} // namespace
} // namespace orvan::test
