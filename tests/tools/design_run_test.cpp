// Designs created through orvan-run as a user creates them from the menu: the run sheet of the
// first screening design against base R's standard order, its randomised form, actual and
// categorical levels, the wizard's refusals, a stored design opened again, and a redefinition
// of a sheet that already holds results.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The list is taken by value because the fixed --time is put in front of it; two runs with equal
// arguments then start from the same clock. File names in the arguments are relative to the
// folder, which is how one run opens what an earlier one saved. Errors are appended to the output
// so that a test can look for a refusal's message in run.out alone.
Finished runDesign(std::vector<std::string> arguments, const std::filesystem::path& folder)
{
    arguments.insert(arguments.begin(), {"--time", "1000000000"});
    Finished run = runOrvan(arguments, {.modules = ORVAN_DESIGN_MODULE_DIR, .folder = folder});
    run.out += run.err;
    return run;
}

// The sheet a run saved, read back as rows of cells.
Rows savedSheet(const std::filesystem::path& file)
{
    // Row 0 holds the column names, so run r of a design is row r, and column 0 is BLOCK in the
    // sheets saved here.
    return csvRows(readFile(file));
}

// The cell as a number, so that "-1" and "-1.0" compare equal.
double number(const std::string& cell)
{
    // std::stod throws on an empty or non-numeric cell, so a blank where a level belongs ends the
    // test with an exception instead of counting as 0.
    return std::stod(cell);
}

TEST(DesignRun, FirstScreeningDesignIsTheStandardOrderOfR)
{
    TempDir dir;
    // With 575:108=0 the runs keep their standard order, which the row-by-row comparison needs.
    // Tests that leave it out must not depend on the order of the runs.
    const Finished run = runDesign({"--command", "32901", "--dialog", "575:108=0", "--save-data", "d.csv"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.out;
    const Rows sheet = savedSheet(dir.path() / "d.csv");
    const Rows expected = csvRows(readFile(dataFile("design", "factorial_2_3.csv")));
    // Asserted before the loop, which uses one row index for both tables.
    ASSERT_EQ(sheet.size(), expected.size());
    EXPECT_EQ(sheet[0], (std::vector<std::string>{"BLOCK", "Factor_A", "Factor_B", "Factor_C", "Var_1"}));
    for (std::size_t r = 1; r < sheet.size(); ++r) {
        ASSERT_EQ(sheet[r].size(), 5u) << r;
        EXPECT_EQ(sheet[r][0], "1");
        // R's file has no block column, so its factor f stands in column f + 1 of the sheet. Both
        // cells are compared as numbers because the two writers may print a level differently.
        for (std::size_t f = 0; f < 3; ++f)
            EXPECT_EQ(number(sheet[r][f + 1]), number(expected[r][f])) << "row " << r;
        // The response column is created with the design but stays blank until results are typed
        // in.
        EXPECT_EQ(sheet[r][4], "");
    }
}

TEST(DesignRun, RandomisedRunsRepeatWithTheSeedAndPermuteTheStandardOrder)
{
    TempDir dir;
    // Ends with --save-data so that each copy only needs its own file name appended. Apart from
    // that name the two runs get the same arguments, --time included.
    const std::vector<std::string> arguments{"--command", "32901", "--dialog", "575:141=2", "--save-data"};
    auto first = arguments;
    first.push_back("a.csv");
    auto second = arguments;
    second.push_back("b.csv");
    ASSERT_EQ(runDesign(first, dir.path()).status, 0);
    ASSERT_EQ(runDesign(second, dir.path()).status, 0);
    Rows a = savedSheet(dir.path() / "a.csv");
    const Rows b = savedSheet(dir.path() / "b.csv");
    // Whole sheets are compared as text, headings and blocks included, so the second run must
    // repeat the first cell for cell.
    EXPECT_EQ(a, b);
    // The eight corners and two centre points, in another order than the standard one.
    const Rows standard = csvRows(readFile(dataFile("design", "factorial_2_3.csv")));
    std::vector<std::vector<double>> runs;
    for (std::size_t r = 1; r < a.size(); ++r)
        runs.push_back({number(a[r][1]), number(a[r][2]), number(a[r][3])});
    // The two centre points come first and the eight corners of R's table are added behind them,
    // ten runs in all.
    std::vector<std::vector<double>> expected{{0, 0, 0}, {0, 0, 0}};
    for (std::size_t r = 1; r < standard.size(); ++r)
        expected.push_back({number(standard[r][0]), number(standard[r][1]), number(standard[r][2])});
    EXPECT_NE(runs, std::vector<std::vector<double>>(expected.begin() + 2, expected.end()));
    // Sorting both lists takes the order away and keeps the repeats: each corner must occur once
    // and the centre twice, so a lost or doubled run is noticed.
    std::ranges::sort(runs);
    std::ranges::sort(expected);
    EXPECT_EQ(runs, expected);
}

TEST(DesignRun, ActualAndCategoricalLevels)
{
    // The order of the --dialog entries matters in this test: controls 142 and 143 are given
    // twice, first for factor A as 100 and 200, then, after 571:177=1 has moved to factor B and
    // 107=0 has made it categorical, as lo and hi.
    TempDir dir;
    // Temp from 100 to 200; factor B categorical with the level texts lo and hi.
    const Finished run = runDesign(
        {"--command", "32901",     "--dialog", "571:141=Temp", "--dialog", "571:142=100", "--dialog",    "571:143=200",
         "--dialog",  "571:177=1", "--dialog", "571:107=0",    "--dialog", "571:142=lo",  "--dialog",    "571:143=hi",
         "--dialog",  "575:141=4", "--dialog", "575:108=0",    "--dialog", "575:181=1",   "--save-data", "t.csv"},
        dir.path());
    ASSERT_EQ(run.status, 0) << run.out;
    const Rows sheet = savedSheet(dir.path() / "t.csv");
    // The heading, eight corners and four centre points.
    ASSERT_EQ(sheet.size(), 13u);
    EXPECT_EQ(sheet[0][1], "Temp");
    EXPECT_EQ(sheet[0][2], "Factor_B");
    // Factor A changes fastest. The centre points lie halfway between its levels, (100 + 200) / 2
    // = 150.
    const std::vector<std::string> temps{"100", "200", "100", "200", "100", "200",
                                         "100", "200", "150", "150", "150", "150"};
    // A categorical factor has no middle level, so the centre points alternate between its two
    // texts and four of them give two at each. WizardRefusals shows that three centre points with
    // such a factor are refused.
    const std::vector<std::string> levels{"lo", "lo", "hi", "hi", "lo", "lo", "hi", "hi", "lo", "hi", "lo", "hi"};
    for (std::size_t r = 0; r < temps.size(); ++r) {
        EXPECT_EQ(sheet[r + 1][1], temps[r]) << "run " << r + 1;
        EXPECT_EQ(sheet[r + 1][2], levels[r]) << "run " << r + 1;
    }
}

TEST(DesignRun, WizardRefusals)
{
    struct Case {
        std::vector<std::string> dialogs;
        // The colon is part of the text so that a longer number with the same first digits does
        // not match.
        std::string message;
    };
    // Two cases show that names are compared without regard to case: alpha and ALPHA clash as two
    // factors (9301), Temp and temp as a factor and a response (9305). A name that starts with a
    // digit and an empty level have messages of their own.
    const std::vector<Case> cases{
        // A three-factor Box-Behnken design needs at least 3 centre points.
        {{"570:177=1", "574:347=3", "575:141=2"}, "message 964:"},
        {{"570:178=1", "639:142=0.1", "639:177=1", "639:142=0.2", "639:178=1", "639:142=0.3"}, "message 9278:"},
        {{"571:141=alpha", "571:177=1", "571:141=ALPHA"}, "message 9301:"},
        {{"571:141=Temp", "572:141=temp"}, "message 9305:"},
        {{"571:141=9lives"}, "message 9300:"},
        {{"571:142="}, "message 9298:"},
        // Names are compared whole: the response differs from the factor after ten characters.
        {{"571:141=Temperature_A", "572:141=Temperature_A"}, "message 9305:"},
        {{"571:107=0", "571:142=lo", "571:143=hi", "575:141=3"}, "message 9272:"},
        {{"575:141=4", "575:177=1", "575:108=0"}, "message 9281:"},
    };
    TempDir dir;
    // The cases can share a folder because none of them saves a file. The checks in the loop are
    // EXPECTs, so one wrong message does not hide the results of the cases after it.
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"--command", "32901"};
        for (const std::string& dialog : c.dialogs)
            arguments.insert(arguments.end(), {"--dialog", dialog});
        const Finished run = runDesign(arguments, dir.path());
        EXPECT_EQ(run.status, 2) << c.message << "\n" << run.out;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
    }
    // A response whose name agrees with a factor's in its first ten characters only is accepted.
    const Finished distinct = runDesign({"--command", "32901", "--dialog", "571:141=Temperature_A", "--dialog",
                                         "572:141=Temperature_B", "--save-data", "n.csv"},
                                        dir.path());
    ASSERT_EQ(distinct.status, 0) << distinct.out;
    // Column 4 is the first response, behind BLOCK and three factors. The whole name must come
    // back, not only its first ten characters, Temperatur.
    EXPECT_EQ(savedSheet(dir.path() / "n.csv")[0][4], "Temperature_B");
}

TEST(DesignRun, StoredDesignOpensWithItsRunsAndBlocks)
{
    TempDir dir;
    // 2^3 with 2 centre points, replicated once: 20 runs in 2 blocks.
    const Finished made = runDesign({"--command", "32901", "--dialog", "575:141=2", "--dialog", "575:142=1", "--dialog",
                                     "575:108=0", "--dialog", "575:181=1", "--save-data", "rep.kdx"},
                                    dir.path());
    // 575:142=1 counts the additional copies, not the total: 8 corners and 2 centre points make 10
    // runs, and one more copy makes 20. Each copy forms its own block.
    ASSERT_EQ(made.status, 0) << made.out;
    // Nothing about the design is passed again. Command 32902 has to recover its name, factors and
    // blocks from the .kdx file the first run wrote.
    const Finished opened =
        runDesign({"--data", "rep.kdx", "--command", "32902", "--items", "1", "--save-data", "rep.csv"}, dir.path());
    ASSERT_EQ(opened.status, 0) << opened.out;
    // The error degrees of freedom expected below are what is left of 20 - 1 = 19 after 1 for
    // blocks, 3 for main effects and 3 for two-factor interactions: 19 - 7 = 12.
    const std::string summary = itemText(opened.out, 1);
    EXPECT_NE(summary.find("Design name: Factorial 2^3"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Number of experimental factors: 3  Number of blocks: 2"), std::string::npos) << summary;
    // R: 20 runs, 12 residual d.f. of blocks, main effects and two-factor interactions.
    EXPECT_NE(summary.find("Number of runs: 20                 Error degrees of freedom: 12"), std::string::npos)
        << summary;
    const Rows sheet = savedSheet(dir.path() / "rep.csv");
    ASSERT_EQ(sheet.size(), 21u);
    for (std::size_t r = 1; r <= 20; ++r)
        EXPECT_EQ(sheet[r][0], r <= 10 ? "1" : "2") << r;
    // Run 9 is the first one after the eight corners, so its level 0 shows that the centre points
    // stand at the end of the block.
    EXPECT_EQ(sheet[9][1], "0");
    // The replicate repeats the first one's run order.
    for (std::size_t r = 1; r <= 10; ++r)
        EXPECT_EQ(std::vector<std::string>(sheet[r + 10].begin() + 1, sheet[r + 10].end()),
                  std::vector<std::string>(sheet[r].begin() + 1, sheet[r].end()))
            << r;
}

TEST(DesignRun, RedefinitionOfASheetWithResultsAsksOnlyForTheResponses)
{
    // In --type 5,1=12.5 the column comes first and the row second: column 5 is Var_1, behind
    // BLOCK and three factors. It is typed before command 32902 runs, so the wizard meets a sheet
    // that already holds a result.
    TempDir dir;
    ASSERT_EQ(runDesign({"--command", "32901", "--dialog", "575:108=0", "--save-data", "d.kdx"}, dir.path()).status, 0);
    // A result typed into the response column; then the summary's options rerun the wizard.
    // Any dialog but the responses' would take 141=Yield too and refuse it or rename a factor.
    const Finished run = runDesign({"--data", "d.kdx", "--type", "5,1=12.5", "--command", "32902", "--option",
                                    "1:141=Yield", "--items", "1", "--save-data", "r.csv"},
                                   dir.path());
    // Success is already a result here: a wizard that also asked for the factors would have
    // offered 141=Yield to an earlier dialog.
    ASSERT_EQ(run.status, 0) << run.out;
    const Rows sheet = savedSheet(dir.path() / "r.csv");
    ASSERT_EQ(sheet.size(), 9u);
    EXPECT_EQ(sheet[0], (std::vector<std::string>{"BLOCK", "Factor_A", "Factor_B", "Factor_C", "Yield"}));
    // The response was renamed from Var_1 to Yield and its typed value has to survive that. The
    // last check reads factor A in the eighth corner, which is 1 in standard order, so the runs
    // were not created anew in another order.
    EXPECT_EQ(number(sheet[1][4]), 12.5);
    EXPECT_EQ(sheet[8][1], "1");
}

TEST(DesignRun, UserSpecifiedDesignWritesColumnsWithoutRuns)
{
    TempDir dir;
    // 574:347=-1 picks the user-specified design, the entry without a run list. Other tests here
    // use places from 0 upwards in the same list.
    const Finished run =
        runDesign({"--command", "32901", "--dialog", "574:347=-1", "--items", "1", "--save-data", "u.csv"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.out;
    const Rows sheet = savedSheet(dir.path() / "u.csv");
    // The heading row alone: the columns exist, but no run has been written below them.
    ASSERT_EQ(sheet.size(), 1u);
    EXPECT_EQ(sheet[0], (std::vector<std::string>{"BLOCK", "Factor_A", "Factor_B", "Factor_C", "Var_1"}));
    EXPECT_NE(itemText(run.out, 1).find("Design name: User-specified"), std::string::npos) << run.out;
}

// The lines of a pane's text.
std::vector<std::string> lines(const std::string& text)
{
    // Blank lines in the middle are kept as empty strings, while a final line end adds none:
    // "a\r\n\nb\n" gives a, an empty string and b. Tests that count lines or index into them
    // depend on this.
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        // For a last line without a line end, find returns npos and the minimum turns it into the
        // text's size. Then start = end + 1 lies past the end and the loop stops.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out.push_back(line);
        start = end + 1;
    }
    return out;
}

TEST(DesignRun, SummaryHeadingsStandOverTheirColumns)
{
    TempDir dir;
    // Only factor A and the response are changed, with values that are easy to find in a line. The
    // other factors keep their defaults.
    const Finished run = runDesign({"--command", "32901", "--dialog", "571:142=10", "--dialog", "571:143=20",
                                    "--dialog", "571:144=cm", "--dialog", "572:144=kg", "--items", "1"},
                                   dir.path());
    ASSERT_EQ(run.status, 0) << run.out;
    const std::vector<std::string> summary = lines(itemText(run.out, 1));
    // Returns the first line with the given beginning, or an empty string if there is none, which
    // the loop below asserts against. rfind with position 0 tests only the beginning of the line.
    const auto lineStarting = [&](const std::string& start) {
        const auto at = std::find_if(summary.begin(), summary.end(),
                                     [&](const std::string& line) { return line.rfind(start, 0) == 0; });
        return at == summary.end() ? std::string() : *at;
    };
    struct Column {
        std::string heading;
        std::string row;
        std::string label;
        std::string value;
    };
    // The blank after each name keeps Factor_A from matching a longer name that begins in the same
    // way. Each entry pairs a label in the heading line with the value expected under it.
    const Column columns[] = {
        {"Factors ", "Factor_A ", "Low", "10"},   {"Factors ", "Factor_A ", "High", "20"},
        {"Factors ", "Factor_A ", "Units", "cm"}, {"Factors ", "Factor_A ", "Continuous", "Yes"},
        {"Responses ", "Var_1 ", "Units", "kg"},
    };
    for (const Column& c : columns) {
        const std::string heading = lineStarting(c.heading);
        const std::string row = lineStarting(c.row);
        ASSERT_FALSE(heading.empty() || row.empty()) << itemText(run.out, 1);
        // Label and value must start at the same character. The search for the value begins after
        // the row's name, so that characters within the name are not taken for it.
        EXPECT_EQ(heading.find(c.label), row.find(c.value, c.row.size())) << heading << "\n" << row;
    }
}

TEST(DesignRun, AliasStructureAgreesWithTheRunSheet)
{
    TempDir dir;
    // The 2^(4-1) design of the catalogue, the alias structure up to order 4.
    const Finished run = runDesign({"--command", "32901", "--dialog", "570:142=4", "--dialog", "574:347=4", "--dialog",
                                    "575:108=0", "--option", "3:141=4", "--items", "3", "--save-data", "f.csv"},
                                   dir.path());
    ASSERT_EQ(run.status, 0) << run.out;
    // The generator is D = ABC, which makes ABCD constant over the runs. Multiplying a term by
    // ABCD gives its alias, since squared letters cancel: A becomes BCD and AB becomes CD. ABCD
    // stands alone because its partner is the mean.
    const std::vector<std::string> contrasts{"A+BCD", "B+ACD", "C+ABD", "D+ABC", "AB+CD", "AC+BD", "AD+BC", "ABCD"};
    const std::vector<std::string> text = lines(itemText(run.out, 3));
    std::vector<std::string> listed;
    // Only the contrast lines begin with a digit. Their first ten characters are the number and
    // its padding, which substr(10) drops to leave the terms.
    for (const std::string& line : text)
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])))
            listed.push_back(line.substr(10));
    EXPECT_EQ(listed, contrasts) << itemText(run.out, 3);
    // The terms of a contrast are equal (+) or opposite (-) columns of the sheet.
    const Rows sheet = savedSheet(dir.path() / "f.csv");
    ASSERT_EQ(sheet.size(), 9u);
    // Multiplies the levels of a term's letters in one run. Letter A is column 1 because column 0
    // is BLOCK, so BCD reads columns 2, 3 and 4. This works for single-letter factors in sheet
    // order only.
    const auto product = [&](std::size_t row, const std::string& term) {
        double value = 1.0;
        for (const char letter : term)
            value *= number(sheet[row][static_cast<std::size_t>(letter - 'A' + 1)]);
        return value;
    };
    for (const std::string& contrast : contrasts) {
        const std::size_t split = contrast.find_first_of("+-");
        // ABCD has no partner and so no sign; there is no second column to compare it with.
        if (split == std::string::npos)
            continue;
        const double sign = contrast[split] == '+' ? 1.0 : -1.0;
        // For A+BCD the column of A must equal the product of B, C and D in each run. In the first
        // run all levels are -1, and (-1)(-1)(-1) = -1 agrees. Products of 1 and -1 are exact, so
        // no tolerance is needed.
        for (std::size_t row = 1; row < sheet.size(); ++row)
            EXPECT_EQ(product(row, contrast.substr(0, split)), sign * product(row, contrast.substr(split + 1)))
                << contrast << " row " << row;
    }
    // A full factorial has nothing to list (the pane alone, without its paragraph).
    const Finished full = runDesign({"--command", "32901", "--commentator", "off", "--items", "3"}, dir.path());
    ASSERT_EQ(full.status, 0) << full.out;
    const std::vector<std::string> fullText = lines(itemText(full.out, 3));
    // Asserted before line index 2 is read. The exact count at the end then shows that nothing
    // follows the sentence, such as the line on blocks which the next test expects.
    ASSERT_GE(fullText.size(), 3u);
    EXPECT_EQ(fullText[2], "All main effects and interactions are clear of each other.");
    EXPECT_EQ(fullText.size(), 3u) << itemText(full.out, 3);
}

TEST(DesignRun, AliasStructureOfABlockedDesignEndsWithWhatItsBlocksConfound)
{
    // Catalogue designs in blocks, chosen by their place in the list of their number of factors:
    // every interaction is clear of the others, and the blocks confound the listed ones.
    struct Case {
        const char* factors;
        // An index into the catalogue list for that number of factors, passed to 574:347. The same
        // place means another design when the number of factors changes.
        const char* place;
        const char* confounded;
    };
    // Eight blocks take up 7 degrees of freedom. For the 2^4 these are the six two-factor
    // interactions listed and ABCD, the product of AB and CD, which the line on low-order
    // interactions leaves out.
    const Case cases[] = {
        {"3", "1", "ABC"},               // 2^3 in 2 blocks
        {"4", "3", "AB,AC,AD,BC,BD,CD"}, // 2^4 in 8 blocks
        {"5", "3", "AC,BD"},             // 2^5 in 8 blocks
    };
    for (const Case& c : cases) {
        TempDir dir;
        const Finished run = runDesign({"--command", "32901", "--dialog", std::string("570:142=") + c.factors,
                                        "--dialog", std::string("574:347=") + c.place, "--dialog", "575:108=0",
                                        "--commentator", "off", "--items", "3"},
                                       dir.path());
        ASSERT_EQ(run.status, 0) << run.out;
        const std::vector<std::string> text = lines(itemText(run.out, 3));
        // The count is exact: the sentence at index 2, a blank line, and the line on blocks as the
        // last. The Commentator is off because its paragraph would add lines.
        ASSERT_EQ(text.size(), 5u) << itemText(run.out, 3);
        EXPECT_EQ(text[2], "All main effects and interactions are clear of each other.");
        EXPECT_EQ(text[3], "");
        EXPECT_EQ(text[4], std::string("Low-order interactions confounded with blocks: ") + c.confounded);
    }
}

TEST(DesignRun, CorrelationMatrixOfACentralCompositeDesignAgreesWithR)
{
    TempDir dir;
    // The runs are left in random order here: correlations between columns do not depend on the
    // order of the rows.
    const Finished run =
        runDesign({"--command", "32901", "--dialog", "570:177=1", "--dialog", "570:142=2", "--items", "3"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.out;
    const std::vector<std::string> text = lines(itemText(run.out, 3));
    std::ifstream in(dataFile("design", "ccd2_correlations.txt"));
    // Must stay in the order of the rows and columns of R's file, which is read as a plain stream
    // of 25 numbers, five for each term.
    const std::vector<std::string> terms{"A", "B", "AA", "AB", "BB"};
    std::size_t checked = 0;
    for (const std::string& term : terms) {
        std::vector<double> expected(5);
        for (double& value : expected)
            in >> value;
        const auto row = std::find_if(text.begin(), text.end(), [&](const std::string& line) {
            // The blank after the term keeps A from matching the rows of AA and AB. The length of
            // 48 is a label of 8 characters and five columns of 8, which tells a matrix row from
            // other lines with the same beginning.
            return line.rfind(term + " ", 0) == 0 && line.size() == 48;
        });
        ASSERT_NE(row, text.end()) << term << "\n" << itemText(run.out, 3);
        for (std::size_t j = 0; j < 5; ++j) {
            char printed[16];
            // A negative zero in R's file would print as -0.0000 and fail the text comparison, so
            // any zero is replaced by a positive one first.
            std::snprintf(printed, sizeof printed, "%8.4f", expected[j] == 0.0 ? 0.0 : expected[j]);
            // Column j starts at character 8 + 8j: the first takes 8 to 15, the last 40 to 47.
            // Comparing the printed text checks the alignment and the four decimals together.
            EXPECT_EQ(row->substr(8 + 8 * j, 8), printed) << term << " column " << j;
            ++checked;
        }
    }
    // Five rows of five columns.
    EXPECT_EQ(checked, 25u);
}

// A response-surface design run at two levels only: the squares are constant, their
// correlations cannot be had and show blank, and the paragraph counts them as perfect ones.
TEST(DesignRun, ConstantSquaresAreReadAsPerfectlyCorrelated)
{
    // Three runs build the case through files in one folder: create the empty user-specified
    // sheet, type the levels into it, then open the result with 32902.
    TempDir dir;
    ASSERT_EQ(runDesign({"--command", "32901", "--dialog", "570:177=1", "--dialog", "570:142=2", "--dialog",
                         "574:347=-1", "--save-data", "rs.kdx"},
                        dir.path())
                  .status,
              0);
    std::vector<std::string> arguments{"--data", "rs.kdx"};
    // The four corners of a square. Both factors are -1 or 1, so their squares are 1 in each run
    // and have no variance to correlate.
    const char* levels[4][2] = {{"-1", "-1"}, {"-1", "1"}, {"1", "-1"}, {"1", "1"}};
    for (int r = 0; r < 4; ++r) {
        const std::string row = std::to_string(r + 1);
        // Columns 1, 2 and 3 are the block, factor A and factor B. For r = 1 this types 1 in the
        // block, -1 in A and 1 in B of row 2. The response stays empty.
        arguments.insert(arguments.end(), {"--type", "1," + row + "=1", "--type", "2," + row + "=" + levels[r][0],
                                           "--type", "3," + row + "=" + levels[r][1]});
    }
    arguments.insert(arguments.end(), {"--save-data", "two.kdx"});
    ASSERT_EQ(runDesign(arguments, dir.path()).status, 0);
    const Finished run =
        runDesign({"--data", "two.kdx", "--command", "32902", "--items", "3", "--commentator", "on"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string text = itemText(run.out, 3);
    const std::vector<std::string> rows = lines(text);
    const auto row =
        std::find_if(rows.begin(), rows.end(), [](const std::string& line) { return line.rfind("A ", 0) == 0; });
    ASSERT_NE(row, rows.end()) << text;
    // The columns are A, B, AA, AB and BB. AA and BB are blank, 8 characters each, so the string
    // must keep its gap and its trailing blanks.
    EXPECT_EQ(*row, "A         1.0000  0.0000          0.0000        ") << text;
    // Five terms make 10 pairs. AA and BB are in 4 pairs each and share one, so 4 + 4 - 1 = 7
    // pairs count as correlated. The other three, A with B, A with AB and B with AB, are exactly
    // 0.
    EXPECT_NE(oneLine(text).find("there are 7 pairs of effects with non-zero correlations. Since one or more of the "
                                 "pairs are perfectly correlated, you will not be able to separate those effects."),
              std::string::npos)
        << text;
}

TEST(DesignRun, WorksheetSplitsIntoPanelsAtThePageWidth)
{
    // The four factors are named one after another in dialog 571: the entries 177=1, 178=1 and
    // 181=1 move on to the second, third and fourth, so each must stay before the name it applies
    // to.
    TempDir dir;
    // 2^4 in 16 runs with 3 responses and factor names of 10 characters: wider than the page
    // of 80 characters, so the third response goes to a second panel.
    const Finished run = runDesign({"--command", "32901",     "--dialog", "570:142=4",
                                    "--dialog",  "570:141=3", "--dialog", "571:141=Temperature",
                                    "--dialog",  "571:177=1", "--dialog", "571:141=Pressure_1",
                                    "--dialog",  "571:178=1", "--dialog", "571:141=Duration_1",
                                    "--dialog",  "571:181=1", "--dialog", "571:141=Catalyst_1",
                                    "--dialog",  "575:108=0", "--option", "2:176=1",
                                    "--items",   "2"},
                                   dir.path());
    ASSERT_EQ(run.status, 0) << run.out;
    const std::vector<std::string> text = lines(itemText(run.out, 2));
    std::vector<std::string> headings;
    // Counts the lines of run 16. Each panel repeats the run numbers, so two panels must give two
    // such lines, and a table cut off within the second panel would give one.
    int rows = 0;
    for (const std::string& line : text) {
        if (line.rfind("run   ", 0) == 0)
            headings.push_back(line);
        if (line.rfind(" 16   ", 0) == 0)
            ++rows;
    }
    ASSERT_EQ(headings.size(), 2u) << itemText(run.out, 2);
    // Temperature has 11 characters and is cut to 10 in the heading, while the three other names
    // just fit.
    EXPECT_NE(headings[0].find("Temperatur Pressure_1 Duration_1 Catalyst_1 Var_1"), std::string::npos) << headings[0];
    EXPECT_NE(headings[1].find("Var_3"), std::string::npos) << headings[1];
    EXPECT_EQ(rows, 2);
    // The last line must not be a seventeenth run: the second panel ends with run 16 like the
    // first.
    EXPECT_EQ(text.back().find(" 17 "), std::string::npos);
}

// The wrapped text as one line: line ends read as blanks, runs of blanks as one.
std::string unwrapped(const std::string& text)
{
    // The text "a \r\nb" becomes "a b": the blank is kept, the two line-end characters turn into
    // blanks and are dropped because one is already there. A sentence can then be searched for
    // wherever the pane wrapped it.
    std::string out;
    for (char c : text) {
        if (c == '\n' || c == '\r')
            c = ' ';
        if (!(c == ' ' && !out.empty() && out.back() == ' '))
            out += c;
    }
    return out;
}

TEST(DesignRun, SummaryParagraphWarnsOfFewErrorDegreesOfFreedom)
{
    // Nine runs leave 8 degrees of freedom after the mean; 3 main effects and 3 two-factor
    // interactions take 6 of them, so 2 remain, one below the 3 the paragraph asks for.
    TempDir dir;
    // 2^3 with one centre point: 2 error degrees of freedom.
    const Finished run =
        runDesign({"--command", "32901", "--dialog", "575:141=1", "--commentator", "on", "--items", "1"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string flowing = unwrapped(itemText(run.out, 1));
    // The sentences are looked for one by one, so a failure names the one that is missing or
    // changed.
    for (const char* sentence :
         {"Only 2 degrees of freedom are available to estimate the experimental error.",
          "Therefore, the statistical tests on the results will be very weak.",
          "It is recommended that you add enough centerpoints to give you at least 3 degrees of freedom for the "
          "error."})
        EXPECT_NE(flowing.find(sentence), std::string::npos) << sentence << "\n" << run.out;
}

TEST(DesignRun, AliasParagraphFollowsTheResolution)
{
    struct Case {
        std::vector<std::string> dialogs;
        std::string sentence;
    };
    // The places are those of the catalogue list: 0 is the full factorial, 3 with three factors a
    // half fraction, 4 with four factors the design whose aliases
    // AliasStructureAgreesWithTheRunSheet checks, and -1 the user-specified design.
    const std::vector<Case> cases{
        {{"574:347=0"}, "In a full factorial design, there is no confounding."},
        {{"574:347=3"},
         "Since this design is resolution III, the main effects will be confounded with two-factor "
         "interactions."},
        {{"570:142=4", "574:347=4"},
         "Since this design is resolution IV, the main effects will be clear of the "
         "two-factor interactions."},
        {{"574:347=-1"}, "It is not available for user-specified designs."},
    };
    TempDir dir;
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"--command", "32901", "--commentator", "on", "--items", "3"};
        // Each entry goes in directly behind the command, so a case's entries reach the program in
        // reverse: 574:347=4 before 570:142=4. That does not matter between different dialogs, but
        // entries that depend on their order within one dialog cannot be listed here as in the
        // other tests.
        for (const std::string& dialog : c.dialogs)
            arguments.insert(arguments.begin() + 2, {"--dialog", dialog});
        const Finished run = runDesign(arguments, dir.path());
        ASSERT_EQ(run.status, 0) << run.out;
        const std::string flowing = unwrapped(itemText(run.out, 3));
        // The introduction and the case's sentence are searched for as one string, so the sentence
        // must follow it directly.
        EXPECT_NE(flowing.find("The alias structure shows which main effects and interactions are confounded with "
                               "each other. " +
                               c.sentence),
                  std::string::npos)
            << run.out;
    }
}

// The factor columns of the sheet's rows first to last (from 1), as numbers.
std::vector<std::vector<double>> factorRows(const Rows& sheet, std::size_t first, std::size_t last, std::size_t factors)
{
    // Both ends of the range are included, and column 0 is left out because it is the block. at()
    // throws when the sheet has too few rows or columns, and number() does so on a blank cell, so
    // the range must cover rows that hold runs.
    std::vector<std::vector<double>> rows;
    for (std::size_t r = first; r <= last; ++r) {
        std::vector<double> row;
        for (std::size_t f = 1; f <= factors; ++f)
            row.push_back(number(sheet.at(r).at(f)));
        rows.push_back(row);
    }
    return rows;
}

TEST(DesignRun, AugmentationReplicatesFoldsCollapsesAndAddsStarPoints)
{
    // Dialog 598 picks the kind of augmentation: 177 is the foldover, 178 the collapse and 234 the
    // star points. The replication sets nothing there and goes straight to 599. All the steps
    // share this folder, since the later runs open the .kdx files of the earlier ones.
    TempDir dir;
    ASSERT_EQ(runDesign({"--command", "32901", "--dialog", "575:108=0", "--save-data", "cube.kdx"}, dir.path()).status,
              0);
    // Collapse without factor B: its column goes, the runs stay.
    const Finished collapse = runDesign({"--data", "cube.kdx", "--command", "32903", "--dialog", "598:178=1",
                                         "--dialog", "633:177=1", "--save-data", "collapsed.csv"},
                                        dir.path());
    ASSERT_EQ(collapse.status, 0) << collapse.out;
    const Rows collapsed = savedSheet(dir.path() / "collapsed.csv");
    const Rows cube = csvRows(readFile(dataFile("design", "factorial_2_3.csv")));
    ASSERT_EQ(collapsed.size(), 9u);
    EXPECT_EQ(collapsed[0], (std::vector<std::string>{"BLOCK", "Factor_A", "Factor_C", "Var_1"}));
    for (std::size_t r = 1; r <= 8; ++r) {
        // In the collapsed sheet C moves up to column 2, while in R's table it is still the third
        // column, index 2 counted from 0. The eight runs are now four corners, each present twice,
        // and none is dropped.
        EXPECT_EQ(number(collapsed[r][1]), number(cube[r][0])) << r;
        EXPECT_EQ(number(collapsed[r][2]), number(cube[r][2])) << r;
    }

    // Replicated twice (the sheet saved first, typed value and all), the second time from the saved augmented file:
    // each copy follows the last row holding a value (a result typed in row 10), its blocks continuing the sheet's.
    const Finished once = runDesign({"--data", "cube.kdx", "--type", "5,10=3.5", "--command", "32903", "--dialog",
                                     "599:141=1", "--save-data", "once.kdx"},
                                    dir.path());
    ASSERT_EQ(once.status, 0) << once.out;
    const Finished twice = runDesign({"--data", "once.kdx", "--command", "32903", "--dialog", "599:141=1", "--items",
                                      "1", "--save-data", "twice.csv"},
                                     dir.path());
    ASSERT_EQ(twice.status, 0) << twice.out;
    // 24 runs are 8 for each of three blocks. The sheet has 26 rows because row 9 and row 10, with
    // its typed result, belong to no run and are not counted.
    EXPECT_NE(itemText(twice.out, 1).find("Number of runs: 24"), std::string::npos) << twice.out;
    const Rows replicated = savedSheet(dir.path() / "twice.csv");
    // The heading and 26 rows: the original runs in 1 to 8, the gap in 9 and 10, the first copy in
    // 11 to 18 and the second in 19 to 26. The second replication adds 8 runs, not 16, so it
    // repeats the original design and not the augmented sheet.
    ASSERT_EQ(replicated.size(), 27u);
    EXPECT_EQ(replicated[10][4], "3.5");
    for (std::size_t r = 1; r <= 26; ++r)
        EXPECT_EQ(replicated[r][0], r <= 8 ? "1" : r <= 10 ? "" : r <= 18 ? "2" : "3") << r;
    EXPECT_EQ(factorRows(replicated, 11, 18, 3), factorRows(replicated, 1, 8, 3));
    EXPECT_EQ(factorRows(replicated, 19, 26, 3), factorRows(replicated, 1, 8, 3));

    // Star points on the cube with 2 centre points: 6 axial and 2 centre runs in block 2 at the
    // distance that keeps the blocks orthogonal (R's root).
    ASSERT_EQ(runDesign({"--command", "32901", "--dialog", "575:141=2", "--dialog", "575:108=0", "--dialog",
                         "575:181=1", "--save-data", "centred.kdx"},
                        dir.path())
                  .status,
              0);
    const Finished star = runDesign({"--data", "centred.kdx", "--command", "32903", "--dialog", "598:234=1", "--items",
                                     "1", "--save-data", "star.csv"},
                                    dir.path());
    ASSERT_EQ(star.status, 0) << star.out;
    EXPECT_NE(itemText(star.out, 1).find("Design name: Central composite 2^3, 2 blocks"), std::string::npos)
        << star.out;
    // The distance follows from the blocks: the cube has a sum of squares of 8 per factor in 10
    // runs, the star 2 alpha^2 in 8 runs. Orthogonal blocks need equal shares, 8/10 = 2 alpha^2 /
    // 8, so alpha^2 = 3.2 and alpha is about 1.789.
    std::ifstream alphaFile(dataFile("design", "star_alpha.txt"));
    double alpha = 0.0;
    alphaFile >> alpha;
    const Rows starred = savedSheet(dir.path() / "star.csv");
    // The heading, 10 runs of the cube with its centre points, and 8 added runs in rows 11 to 18.
    ASSERT_EQ(starred.size(), 19u);
    std::vector<std::vector<double>> axial;
    for (int f = 0; f < 3; ++f)
        for (const double sign : {-1.0, 1.0}) {
            std::vector<double> run(3, 0.0);
            run[static_cast<std::size_t>(f)] = sign;
            axial.push_back(run);
        }
    // The two centre runs of the star block come after its six axial runs, which go through the
    // factors in order, the low side first.
    axial.insert(axial.end(), 2, std::vector<double>(3, 0.0));
    std::vector<std::vector<double>> added = factorRows(starred, 11, 18, 3);
    for (std::size_t r = 0; r < added.size(); ++r) {
        EXPECT_EQ(starred[r + 11][0], "2");
        // Dividing by alpha brings the axial levels back to -1 and 1, so they can be compared with
        // the unscaled pattern. The tolerance below allows for the rounding of that division and
        // of the distance in R's file.
        for (double& level : added[r])
            level = level == 0.0 ? 0.0 : level / alpha;
        for (std::size_t f = 0; f < 3; ++f)
            EXPECT_NEAR(added[r][f], axial[r][f], 1e-14) << "run " << r + 11;
    }

    // Foldover of the 2^(3-1) on a new factor: the runs again, the new factor at -1, then +1.
    ASSERT_EQ(
        runDesign({"--command", "32901", "--dialog", "574:347=3", "--dialog", "575:108=0", "--save-data", "half.kdx"},
                  dir.path())
            .status,
        0);
    const Finished fold = runDesign({"--data", "half.kdx", "--command", "32903", "--dialog", "598:177=1", "--dialog",
                                     "634:141=Temp", "--save-data", "fold.csv"},
                                    dir.path());
    ASSERT_EQ(fold.status, 0) << fold.out;
    const Rows folded = savedSheet(dir.path() / "fold.csv");
    // The half fraction has 4 runs, so the foldover gives 8 and the heading makes 9 rows.
    ASSERT_EQ(folded.size(), 9u);
    EXPECT_EQ(folded[0], (std::vector<std::string>{"BLOCK", "Factor_A", "Factor_B", "Factor_C", "Temp", "Var_1"}));
    // Only the first three factors are compared: they repeat in rows 5 to 8, while the new factor
    // differs. Temp is placed behind the existing factors and before the response, which makes it
    // column 4.
    EXPECT_EQ(factorRows(folded, 5, 8, 3), factorRows(folded, 1, 4, 3));
    for (std::size_t r = 1; r <= 8; ++r)
        EXPECT_EQ(number(folded[r][4]), r <= 4 ? -1.0 : 1.0) << r;
}

TEST(DesignRun, AugmentationRefusals)
{
    // The cases below need three kinds of stored design: a half fraction that allows each
    // augmentation tried on it, a response-surface design, and one with a categorical factor. They
    // are created once and each case opens one of them.
    TempDir dir;
    ASSERT_EQ(runDesign({"--command", "32901", "--dialog", "574:347=3", "--save-data", "half.kdx"}, dir.path()).status,
              0);
    ASSERT_EQ(runDesign({"--command", "32901", "--dialog", "570:177=1", "--save-data", "ccd.kdx"}, dir.path()).status,
              0);
    ASSERT_EQ(runDesign({"--command", "32901", "--dialog", "571:107=0", "--save-data", "text.kdx"}, dir.path()).status,
              0);
    struct Case {
        std::string data;
        std::vector<std::string> dialogs;
        // 2 where a dialog refuses the value given, 1 where the dialog does not offer the control
        // at all. In the second case the message names the dialog and the control instead of a
        // message number.
        int status;
        std::string message;
    };
    // Names are checked from both sides, empty (9297) and 33 characters long (965), and against
    // the factors already in the design (9301). Level texts such as high and low are refused with
    // 961 because the new factor's levels must be numbers.
    const std::vector<Case> cases{
        {"half.kdx", {"599:141=101"}, 2, "message 964:"},
        {"half.kdx", {"598:177=1", "634:141="}, 2, "message 9297:"},
        {"half.kdx", {"598:177=1", "634:141=" + std::string(33, 'N')}, 2, "message 965:"},
        {"half.kdx", {"598:177=1", "634:141=Factor_A"}, 2, "message 9301:"},
        {"half.kdx", {"598:177=1", "634:142=high", "634:143=low"}, 2, "message 961:"},
        // A response-surface design offers Replicate Design only; a categorical factor never
        // Add Star Points.
        {"ccd.kdx", {"598:177=1"}, 1, "dialog 598 has no control 177"},
        {"text.kdx", {"598:234=1"}, 1, "dialog 598 has no control 234"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"--data", c.data, "--command", "32903", "--save-data", "after.csv"};
        for (const std::string& dialog : c.dialogs)
            arguments.insert(arguments.end(), {"--dialog", dialog});
        const Finished run = runDesign(arguments, dir.path());
        EXPECT_EQ(run.status, c.status) << c.message << "\n" << run.out;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
    }
}

} // namespace
} // namespace orvan::test
