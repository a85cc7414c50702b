// The analysis of an experiment through orvan-run as a user runs it: R's npk experiment typed
// into a user-specified design, its effects, analysis of variance and saved statistics against
// R's lm; a central composite design's lack-of-fit test, also with its responses raised by 1e8;
// the refusals of unusable data, responses too large among them.

#include <gtest/gtest.h>

#include <algorithm>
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

// Runs in `folder` with a fixed --time put before the other arguments, so relative names such as
// npk.kdx lead from one run to the next. Standard error is joined to the output because the tests
// look for messages and panes in the same string.
Finished runExperiment(std::vector<std::string> arguments, const std::filesystem::path& folder)
{
    arguments.insert(arguments.begin(), {"--time", "1000000000"});
    Finished run = runOrvan(arguments, {.modules = ORVAN_DESIGN_MODULE_DIR, .folder = folder});
    run.out += run.err;
    return run;
}

// A user-specified design of three factors from 0 to 1 named N, P and K, response yield.
void makeNpkDesign(const std::filesystem::path& folder)
{
    // Each factor is entered through the same three fields, so the order of the entries decides
    // which factor receives which name and limits; 571:177 and 571:178 separate the groups. The
    // design is saved without responses, and typedNpk() opens it by the same relative name.
    const Finished made = runExperiment(
        {"--command", "32901",         "--dialog", "571:141=N",  "--dialog",    "571:142=0", "--dialog", "571:143=1",
         "--dialog",  "571:177=1",     "--dialog", "571:141=P",  "--dialog",    "571:142=0", "--dialog", "571:143=1",
         "--dialog",  "571:178=1",     "--dialog", "571:141=K",  "--dialog",    "571:142=0", "--dialog", "571:143=1",
         "--dialog",  "572:141=yield", "--dialog", "574:347=-1", "--save-data", "npk.kdx"},
        folder);
    ASSERT_EQ(made.status, 0) << made.out;
}

// The npk rows typed into the design's sheet (block, N, P, K, yield), plus `shift` on yield and
// `unit` ("e-9") after it.
std::vector<std::string> typedNpk(double shift = 0.0, const std::string& unit = {})
{
    std::vector<std::string> arguments{"--data", "npk.kdx"};
    const Rows rows = csvRows(readFile(sharedFile("data/npk.csv")));
    // Row 0 is the header, so r is also the sheet's row counted from 1, and the column is c + 1.
    for (std::size_t r = 1; r < rows.size(); ++r)
        for (std::size_t c = 0; c < 5; ++c) {
            std::string cell = rows[r][c];
            // Without a shift the cell keeps the exact text of the CSV. With one, 17 significant
            // digits are written, enough for a double to be read back unchanged; the stream's
            // default of six would lose the yields beside a large shift.
            if (c == 4 && shift != 0.0) {
                std::ostringstream shifted;
                shifted.precision(17);
                shifted << std::stod(cell) + shift;
                cell = shifted.str();
            }
            // Appending the exponent to the text scales the yield without any arithmetic here:
            // "49.5" with "e-9" is typed as 49.5e-9.
            if (c == 4)
                cell += unit;
            arguments.insert(arguments.end(), {"--type", std::to_string(c + 1) + "," + std::to_string(r) + "=" + cell});
        }
    return arguments;
}

// Splits at line feeds and drops a carriage return left before one, so that line comparisons do
// not depend on the kind of line ending.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out.push_back(line);
    }
    return out;
}

// The line that starts with `start`, or empty.
std::string lineStarting(const std::string& text, const std::string& start)
{
    // rfind with position 0 tests the beginning of the line alone. The first match wins, so
    // callers end the label with a blank or " = ": "AB " cannot match a longer label that merely
    // starts with AB.
    for (const std::string& line : lines(text))
        if (line.rfind(start, 0) == 0)
            return line;
    return {};
}

// The numbers of a line, in order.
TEST(ExperimentRun, NpkEffectsAndAnalysisOfVarianceAgreeWithLm)
{
    TempDir dir;
    makeNpkDesign(dir.path());
    std::vector<std::string> arguments = typedNpk();
    arguments.insert(arguments.end(), {"--command", "32904", "--input", "116=yield", "--items", "1,2"});
    const Finished run = runExperiment(arguments, dir.path());
    ASSERT_EQ(run.status, 0) << run.out;

    const std::string summary = itemText(run.out, 1);
    // R's values as the summary prints them. With 24 runs the common standard error follows from
    // the residual error: 3.92945 * 2 / sqrt(24) = 1.60419.
    const std::map<std::string, double> effects{{"A:N", 5.61667}, {"B:P", -1.18333}, {"C:K", -3.98333},
                                                {"AB", -1.88333}, {"AC", -2.35},     {"BC", 0.283333}};
    for (const auto& [label, value] : effects) {
        const std::string line = lineStarting(summary, label + " ");
        const std::vector<double> numbers = numbersIn(line);
        // Exactly the estimate and its standard error. An empty line, for a label that was not
        // found, would also stop here, before the numbers are indexed.
        ASSERT_EQ(numbers.size(), 2u) << label << "\n" << summary;
        // Exact equality works because both sides are the same six-digit decimal turned into a
        // double.
        EXPECT_EQ(numbers[0], value) << line;
        EXPECT_EQ(numbers[1], 1.60419) << line;
    }
    // The 12 error degrees of freedom are the 24 runs less 1 for the constant, 5 for the six
    // blocks and 6 for the effects.
    EXPECT_NE(summary.find("Standard errors are based on total error with 12 d.f."), std::string::npos) << summary;

    const std::string anova = itemText(run.out, 2);
    const Rows reference = csvRows(readFile(dataFile("design", "npk_anova.csv")));
    // Leads from R's names for the sources to the row labels of the pane. A source missing here
    // makes at() throw, so a new row in the reference file cannot be passed over silently.
    const std::map<std::string, std::string> sources{
        {"block", "blocks"}, {"N", "A:N"},  {"P", "B:P"},  {"K", "C:K"},
        {"N:P", "AB"},       {"N:K", "AC"}, {"P:K", "BC"}, {"Residuals", "Total error"}};
    for (std::size_t r = 1; r < reference.size(); ++r) {
        const std::string row = lineStarting(anova, sources.at(reference[r][0]) + " ");
        const std::vector<double> numbers = numbersIn(row);
        // At least two rather than an exact count, because an error row carries no F-ratio and
        // P-value.
        ASSERT_GE(numbers.size(), 2u) << reference[r][0] << "\n" << anova;
        // The sum of squares is compared as a rounded figure, the degrees of freedom exactly,
        // since they are whole numbers.
        expectSixDigits(numbers[0], std::stod(reference[r][1]), row);
        EXPECT_EQ(numbers[1], std::stod(reference[r][2])) << row;
    }
    for (const auto& [start, value] : std::map<std::string, double>{{"R-squared = ", 78.8574},
                                                                    {"R-squared (adjusted for d.f.) = ", 71.3953},
                                                                    {"Standard Error of Est. = ", 3.92945},
                                                                    {"Mean absolute error = ", 2.30694},
                                                                    {"Durbin-Watson statistic = ", 2.85278}}) {
        const std::vector<double> numbers = numbersIn(lineStarting(anova, start));
        ASSERT_FALSE(numbers.empty()) << start << "\n" << anova;
        EXPECT_EQ(numbers[0], value) << start;
    }
}

// A yield in millionths and billionths: at 1e-9 every sum of squares lies below 1e-10 and is
// real, so the effects keep their standard errors and the fit its R-squared
// (tests/data/small_units/references.txt).
TEST(ExperimentRun, AYieldInSmallUnitsKeepsItsErrors)
{
    TempDir dir;
    makeNpkDesign(dir.path());
    const auto r = readReferenceValues(dataFile("small_units", "references.txt"));
    // The digit serves twice: it makes the unit that is typed after each yield, and it selects the
    // reference keys, such as "npk9.effect.se".
    for (const std::string scale : {"6", "9"}) {
        SCOPED_TRACE("1e-" + scale);
        std::vector<std::string> arguments = typedNpk(0.0, "e-" + scale);
        arguments.insert(arguments.end(), {"--command", "32904", "--input", "116=yield", "--items", "1,2"});
        const Finished run = runExperiment(arguments, dir.path());
        ASSERT_EQ(run.status, 0) << run.out;
        const std::string summary = itemText(run.out, 1);
        const double error = r.at("npk" + scale + ".effect.se")[0];
        for (const std::string label : {"A:N", "B:P", "C:K", "AB", "AC", "BC"}) {
            const std::vector<std::string> words = lineWords(summary, label + " ");
            // The five words are the label, "=", the estimate, "+/-" and the standard error. If
            // the error were left out the line would be shorter, which is the failure this test is
            // after.
            ASSERT_EQ(words.size(), 5u) << summary;
            // Rounding to six significant digits moves a number by at most 5e-6 of itself, the
            // worst case being one that starts with 1.00000. The bound is a little wider and
            // relative, because an absolute one would mean nothing at 1e-9.
            EXPECT_NEAR(std::stod(words[4]), error, 5.1e-6 * error) << label;
        }
        const std::string anova = itemText(run.out, 2);
        for (const auto& [start, name] : std::map<std::string, std::string>{{"R-squared = ", ".r2"},
                                                                            {"Standard Error of Est. = ", ".sigma"},
                                                                            {"Mean absolute error = ", ".mae"}}) {
            const double expected = r.at("npk" + scale + name)[0];
            EXPECT_NEAR(fieldAfter(anova, start, 0), expected, 5.1e-6 * expected) << start << "\n" << anova;
        }
    }
}

TEST(ExperimentRun, SavedStatisticsAgreeWithLm)
{
    TempDir dir;
    makeNpkDesign(dir.path());
    std::vector<std::string> arguments = typedNpk();
    // Each --save-results pairs the number of a statistic with the column that receives it, and
    // --save-data then writes the whole sheet as CSV, where the columns can be found by name.
    arguments.insert(arguments.end(),
                     {"--command",      "32904",    "--input",        "116=yield", "--items",        "1",
                      "--save-results", "107=PRED", "--save-results", "109=PLOW",  "--save-results", "110=PUPP",
                      "--save-results", "112=CLOW", "--save-results", "113=CUPP",  "--save-results", "128=RES",
                      "--save-results", "129=SRES", "--save-results", "130=LEV",   "--save-results", "131=DFITS",
                      "--save-data",    "out.csv"});
    const Finished run = runExperiment(arguments, dir.path());
    ASSERT_EQ(run.status, 0) << run.out;
    const Rows saved = csvRows(readFile(dir.path() / "out.csv"));
    const Rows reference = csvRows(readFile(dataFile("design", "npk_saved.csv")));
    // Equal sizes are needed before the loop below uses one row index for both tables.
    ASSERT_EQ(saved.size(), reference.size());
    const std::vector<std::pair<std::string, std::string>> columns{
        {"PRED", "fitted"}, {"RES", "residuals"}, {"SRES", "rstudent"}, {"LEV", "hatvalues"}, {"DFITS", "dffits"},
        {"PLOW", "plower"}, {"PUPP", "pupper"},   {"CLOW", "clower"},   {"CUPP", "cupper"}};
    // Finds a column by its heading, so the order of columns in either file does not matter. A
    // missing name is recorded as a failure; the lambda must still return an index, so it gives 0.
    const auto indexOf = [](const std::vector<std::string>& header, const std::string& name) {
        for (std::size_t c = 0; c < header.size(); ++c)
            if (header[c] == name)
                return c;
        ADD_FAILURE() << "no column " << name;
        return std::size_t{0};
    };
    for (const auto& [ours, theirs] : columns) {
        const std::size_t a = indexOf(saved[0], ours);
        const std::size_t b = indexOf(reference[0], theirs);
        for (std::size_t r = 1; r < saved.size(); ++r) {
            const double expected = std::stod(reference[r][b]);
            // The saved columns carry far more digits than a pane prints, so the tolerance is
            // close to double precision: relative for values above 1 in size, absolute for smaller
            // ones such as leverages.
            EXPECT_NEAR(std::stod(saved[r][a]), expected, 1e-12 * std::max(1.0, std::fabs(expected)))
                << ours << " row " << r;
        }
    }
}

TEST(ExperimentRun, PredictionsListResidualsAndLimitsOfLm)
{
    TempDir dir;
    makeNpkDesign(dir.path());
    std::vector<std::string> arguments = typedNpk();
    arguments.insert(arguments.end(), {"--command", "32904", "--input", "116=yield", "--option", "5:109=1", "--option",
                                       "5:110=1", "--option", "5:112=1", "--items", "5"});
    const Finished run = runExperiment(arguments, dir.path());
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string text = itemText(run.out, 5);
    const Rows reference = csvRows(readFile(dataFile("design", "npk_saved.csv")));
    int listed = 0;
    for (const std::string& line : lines(text)) {
        // Row, observed, fitted, residual, studentized, the prediction and the mean limits.
        const std::vector<double> numbers = numbersIn(line);
        // A line with nine numbers is taken as a run; headings and other text hold a different
        // count and are passed over.
        if (numbers.size() != 9)
            continue;
        // The pane counts rows from 1 and the reference has its header in row 0, so the row number
        // is the index as it stands.
        const std::vector<std::string>& r = reference[static_cast<std::size_t>(numbers[0])];
        // Pairs a position in the printed line with a column of the reference. The two drift apart
        // because the pane starts with the row and the observed value, while the reference also
        // has columns that this pane does not list.
        for (const auto& [column, at] :
             std::vector<std::pair<std::size_t, std::size_t>>{{2, 0}, {3, 1}, {4, 2}, {5, 5}, {6, 6}, {7, 7}, {8, 8}})
            expectSixDigits(numbers[column], std::stod(r[at]), line);
        ++listed;
    }
    // Without this count the test would pass if no line had nine numbers, since the loop would
    // then compare nothing.
    EXPECT_EQ(listed, 24) << text;

    // Two runs added with their factors and no response: "Added Runs Only" lists them alone.
    arguments = typedNpk();
    // The design has 24 runs, so these are the first two rows below it. The block and the three
    // factors are typed in columns 1 to 4; column 5, the yield, stays empty.
    for (const int row : {25, 26})
        for (const auto& [column, value] :
             std::vector<std::pair<int, std::string>>{{1, "1"}, {2, "1"}, {3, "1"}, {4, "0"}})
            arguments.insert(arguments.end(),
                             {"--type", std::to_string(column) + "," + std::to_string(row) + "=" + value});
    arguments.insert(arguments.end(),
                     {"--command", "32904", "--input", "116=yield", "--option", "5:177=1", "--items", "5"});
    const Finished added = runExperiment(arguments, dir.path());
    ASSERT_EQ(added.status, 0) << added.out;
    std::vector<int> rows;
    for (const std::string& line : lines(itemText(added.out, 5)))
        if (const std::vector<double> numbers = numbersIn(line); numbers.size() == 4)
            rows.push_back(static_cast<int>(numbers[0]));
    // Comparing the whole list shows both that the two added runs are present and that none of the
    // 24 original ones is listed in the same form.
    EXPECT_EQ(rows, (std::vector<int>{25, 26})) << added.out;
}

// The responses of a rotatable central composite design of two factors with two centre points:
// trees' volumes 1 to 10 given to the design points in the order of their levels (A, then B).
std::vector<std::string> typedComposite(const std::filesystem::path& folder, double shift)
{
    // The design's own sheet is read back, so the responses follow the factor levels whatever
    // order the design lists its runs in. Eleven rows are the header and ten runs: four corners,
    // four axial points and two centres.
    const Rows sheet = csvRows(readFile(folder / "ccd.csv"));
    EXPECT_EQ(sheet.size(), 11u);
    std::vector<std::pair<std::pair<double, double>, std::size_t>> points;
    // Keeps the sheet row beside the levels, so that after sorting each response can still be
    // typed into the right row. The two centre points have equal levels, and the row number then
    // decides their order.
    for (std::size_t r = 1; r < sheet.size(); ++r)
        points.push_back({{std::stod(sheet[r][1]), std::stod(sheet[r][2])}, r});
    std::sort(points.begin(), points.end());
    const Rows trees = csvRows(readFile(sharedFile("data/trees.csv")));
    std::vector<std::string> arguments{"--data", "ccd.kdx"};
    for (std::size_t i = 0; i < points.size(); ++i) {
        std::ostringstream y;
        y.precision(17);
        // The volume is written with 17 digits; with 1e8 added, six digits would make the
        // responses indistinguishable.
        y << std::stod(trees[i + 1][2]) + shift;
        arguments.insert(arguments.end(), {"--type", "4," + std::to_string(points[i].second) + "=" + y.str()});
    }
    return arguments;
}

TEST(ExperimentRun, LackOfFitOfACompositeDesignAgreesWithR)
{
    TempDir dir;
    ASSERT_EQ(runExperiment(
                  {"--command", "32901", "--dialog", "570:177=1", "--dialog", "570:142=2", "--save-data", "ccd.kdx"},
                  dir.path())
                  .status,
              0);
    // A second run turns the design into a CSV, from which typedComposite() can read the levels.
    ASSERT_EQ(runExperiment({"--data", "ccd.kdx", "--save-data", "ccd.csv"}, dir.path()).status, 0);
    std::map<std::string, double> r;
    for (const auto& row : csvRows(readFile(dataFile("design", "ccd_lack_of_fit.csv"))))
        if (row.size() == 2 && row[0] != "name")
            r[row[0]] = std::stod(row[1]);
    // Runs the same analysis on the same design with `shift` added to the responses, and returns
    // the whole output so that the two panes can be cut from it. Option 2:107 belongs to pane 2,
    // where the lack-of-fit rows are then expected.
    const auto anova = [&](double shift) {
        std::vector<std::string> arguments = typedComposite(dir.path(), shift);
        arguments.insert(arguments.end(),
                         {"--command", "32904", "--input", "116=Var_1", "--option", "2:107=1", "--items", "1,2"});
        const Finished run = runExperiment(arguments, dir.path());
        EXPECT_EQ(run.status, 0) << run.out;
        return run.out;
    };
    const std::string plain = anova(0.0);
    const std::string table = itemText(plain, 2);
    const std::vector<double> lack = numbersIn(lineStarting(table, "Lack-of-fit "));
    // The five numbers are the sum of squares, the degrees of freedom, the mean square, F and P;
    // positions 0, 1, 3 and 4 are compared with R.
    ASSERT_EQ(lack.size(), 5u) << table;
    expectSixDigits(lack[0], r.at("lack_of_fit_ss"), "lack-of-fit SS");
    EXPECT_EQ(lack[1], r.at("lack_of_fit_df"));
    // The bounds are half a unit of the last printed digit: 0.005 for an F with two decimals and
    // 0.00005 for a P-value with four.
    EXPECT_NEAR(lack[3], r.at("f"), 0.005);
    EXPECT_NEAR(lack[4], r.at("p"), 0.00005);
    const std::vector<double> pure = numbersIn(lineStarting(table, "Pure error "));
    // Pure error is what F is measured against, so its row has no F or P of its own. Its single
    // degree of freedom comes from the two centre points, which are the only repeated runs.
    ASSERT_EQ(pure.size(), 3u) << table;
    expectSixDigits(pure[0], r.at("pure_error_ss"), "pure error SS");
    EXPECT_EQ(pure[1], r.at("pure_error_df"));
    EXPECT_NE(itemText(plain, 1).find("based on pure error with 1 d.f."), std::string::npos) << plain;

    // The same responses raised by 1e8: only the constant moves.
    const std::vector<std::string> a = lines(itemText(plain, 1) + table);
    const std::string shifted = anova(1e8);
    const std::vector<std::string> b = lines(itemText(shifted, 1) + itemText(shifted, 2));
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Adding a constant to the responses changes the average but no effect, error or test.
        // Each other line must therefore match as text, which fails if the sums of squares lose
        // digits beside 1e8.
        if (a[i].rfind("average", 0) != 0) {
            EXPECT_EQ(a[i], b[i]);
        }
    }
}

TEST(ExperimentRun, PredictionsOfAScreeningDesignAverageItsCentrePoints)
{
    TempDir dir;
    // The 2^3 design with two centre points; trees' volumes 1 to 10 as the responses.
    ASSERT_EQ(
        runExperiment({"--command", "32901", "--dialog", "575:141=2", "--save-data", "centred.kdx"}, dir.path()).status,
        0);
    // Exported to CSV so that the test can see in which rows the centre points were placed.
    ASSERT_EQ(runExperiment({"--data", "centred.kdx", "--save-data", "centred.csv"}, dir.path()).status, 0);
    const Rows sheet = csvRows(readFile(dir.path() / "centred.csv"));
    const Rows trees = csvRows(readFile(sharedFile("data/trees.csv")));
    // The header, the eight corners and the two centre points.
    ASSERT_EQ(sheet.size(), 11u);
    std::vector<std::string> arguments{"--data", "centred.kdx"};
    double all = 0.0;
    double centres = 0.0;
    for (std::size_t r = 1; r < sheet.size(); ++r) {
        const double y = std::stod(trees[r][2]);
        all += y;
        // The corners lie at the low or high level of each factor, so a zero in the first one is
        // enough to recognise a centre point.
        if (std::stod(sheet[r][1]) == 0.0)
            centres += y;
        arguments.insert(arguments.end(), {"--type", "5," + std::to_string(r) + "=" + trees[r][2]});
    }
    arguments.insert(arguments.end(), {"--command", "32904", "--input", "116=Var_1", "--items", "5"});
    const Finished run = runExperiment(arguments, dir.path());
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string text = itemText(run.out, 5);
    // The constant of an orthogonal design is the mean of every run.
    const std::vector<double> observed = numbersIn(lineStarting(text, "Average of 2 centerpoints = "));
    const std::vector<double> predicted = numbersIn(lineStarting(text, "Average of model predictions at center = "));
    // The first number is the 2 of the label "Average of 2 centerpoints", so the average itself is
    // observed[1]. The label of the prediction holds no number, hence a single one there.
    ASSERT_EQ(observed.size(), 2u) << text;
    ASSERT_EQ(predicted.size(), 1u) << text;
    expectSixDigits(observed[1], centres / 2.0, text);
    // The model has no term for curvature, so at the centre it predicts the mean of all ten runs,
    // whereas the observed average uses the two centre runs alone.
    expectSixDigits(predicted[0], all / 10.0, text);
}

TEST(ExperimentRun, AliasedEffectsAreNamedTogetherAndLeaveNoModelToUse)
{
    TempDir dir;
    // The 2^(3-1) design in four runs: the two-factor interactions are the main effects.
    ASSERT_EQ(runExperiment(
                  {"--command", "32901", "--dialog", "574:347=3", "--dialog", "575:108=0", "--save-data", "half.kdx"},
                  dir.path())
                  .status,
              0);
    // Four runs with different responses, kept apart so that both analyses below start from the
    // same arguments.
    const std::vector<std::string> typed{"--data", "half.kdx", "--type", "5,1=10",    "--type", "5,2=12",  "--type",
                                         "5,3=15", "--type",   "5,4=11", "--command", "32904",  "--input", "116=Var_1"};
    std::vector<std::string> arguments = typed;
    arguments.insert(arguments.end(), {"--items", "1,3,6,7"});
    const Finished run = runExperiment(arguments, dir.path());
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string summary = itemText(run.out, 1);
    // Each label joins a main effect with the interaction that has the same signs in all four
    // runs, so that one estimate stands for both.
    for (const char* label : {"A:Factor_A+BC = ", "B:Factor_B+AC = ", "C:Factor_C+AB = "})
        EXPECT_NE(summary.find(label), std::string::npos) << label << "\n" << summary;
    // Four runs give the constant and three effects, which uses up all the degrees of freedom.
    EXPECT_NE(summary.find("No degrees of freedom left to estimate standard errors."), std::string::npos) << summary;
    // With no error estimate, no line of the summary may show a standard error.
    EXPECT_EQ(summary.find("+/-"), std::string::npos) << summary;
    for (const int item : {3, 6})
        EXPECT_NE(itemText(run.out, item).find("No output due to confounding of effects."), std::string::npos)
            << run.out;
    EXPECT_NE(itemText(run.out, 7).find("Cannot compute influence measures."), std::string::npos) << run.out;

    // The steepest ascent's options are refused while effects are confounded.
    arguments = typed;
    arguments.insert(arguments.end(), {"--option", "6:141=2", "--items", "6"});
    EXPECT_NE(runExperiment(arguments, dir.path()).out.find("No options for this pane."), std::string::npos);
}

// A pane that shows a message in place of its output takes no Commentator paragraph: every pane
// of an analysis with no data, and the confounded and influence refusals of a saturated half
// fraction; a pane with output keeps its paragraph.
TEST(ExperimentRun, MessagePanesTakeNoCommentatorParagraph)
{
    TempDir dir;
    makeNpkDesign(dir.path());
    // The design's sheet is opened without typing any runs, so the yield column is empty and all
    // seven panes have to explain themselves.
    const Finished empty = runExperiment({"--data", "npk.kdx", "--command", "32904", "--input", "116=yield", "--items",
                                          "1,2,3,4,5,6,7", "--commentator", "on"},
                                         dir.path());
    ASSERT_EQ(empty.status, 0) << empty.out;
    // The whole text of the pane is compared rather than searched, so a Commentator paragraph
    // after the message would make it fail.
    EXPECT_EQ(paneLine(itemText(empty.out, 1)), "Analysis Summary ---------------- Not enough data for this procedure.")
        << empty.out;
    for (int item = 2; item <= 7; ++item)
        EXPECT_EQ(paneLine(itemText(empty.out, item)), "No output due to data error.") << item << "\n" << empty.out;

    // The 2^(3-1) design in four runs: its effects are aliased and no error d.f. is left.
    ASSERT_EQ(runExperiment(
                  {"--command", "32901", "--dialog", "574:347=3", "--dialog", "575:108=0", "--save-data", "half.kdx"},
                  dir.path())
                  .status,
              0);
    const Finished half = runExperiment({"--data", "half.kdx", "--type", "5,1=10", "--type", "5,2=12", "--type",
                                         "5,3=15", "--type", "5,4=11", "--command", "32904", "--input", "116=Var_1",
                                         "--items", "1,3,6,7", "--commentator", "on"},
                                        dir.path());
    ASSERT_EQ(half.status, 0) << half.out;
    for (const int item : {3, 6})
        EXPECT_EQ(paneLine(itemText(half.out, item)), "No output due to confounding of effects.") << half.out;
    EXPECT_EQ(paneLine(itemText(half.out, 7)), "Cannot compute influence measures.") << half.out;
    // The counterpart to the checks above: it proves that the Commentator was on in this run,
    // without which the bare messages would show nothing. The text is joined first because the
    // paragraph is wrapped.
    EXPECT_NE(oneLine(itemText(half.out, 1)).find("This table shows each of the estimated effects"), std::string::npos)
        << half.out;
}

TEST(ExperimentRun, UnusableDataIsExplainedInTheSummary)
{
    TempDir dir;
    makeNpkDesign(dir.path());
    struct Case {
        std::vector<std::string> typed;
        const char* message;
    };
    // Runs typed into the empty design: block, N, P, K and yield.
    const auto runs = [](std::vector<std::vector<std::string>> rows) {
        // Both indexes count from 0 here and from 1 in the sheet, so rows[0][4] is typed as
        // "5,1=...".
        std::vector<std::string> typed;
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                typed.insert(typed.end(),
                             {"--type", std::to_string(c + 1) + "," + std::to_string(r + 1) + "=" + rows[r][c]});
        return typed;
    };
    // The cases climb from no runs and one run to three equal yields, then three different ones,
    // which are too few for a constant and six effects. The last yields are finite one by one, but
    // 1e308 less -1e308 is 2e308, beyond the largest double of about 1.8e308.
    const std::vector<Case> cases{
        {{}, "Not enough data for this procedure."},
        {runs({{"1", "0", "0", "0", "3"}}), "Not enough data for this procedure."},
        {runs({{"1", "0", "0", "0", "3"}, {"1", "1", "1", "1", "3"}, {"1", "1", "0", "1", "3"}}),
         "Cannot perform analysis.  Data values are all equal."},
        {runs({{"1", "0", "0", "0", "3"}, {"1", "1", "1", "1", "4"}, {"1", "1", "0", "1", "5"}}),
         "Not enough data to fit specified model."},
        {runs({{"1", "0", "0", "0", "1e308"},
               {"1", "1", "1", "1", "-1e308"},
               {"1", "1", "0", "1", "9e307"},
               {"1", "0", "1", "0", "-9e307"},
               {"1", "1", "1", "0", "1.5e308"}}),
         "Cannot perform analysis.  Data values are too large for the computation."},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"--data", "npk.kdx"};
        arguments.insert(arguments.end(), c.typed.begin(), c.typed.end());
        arguments.insert(arguments.end(), {"--command", "32904", "--input", "116=yield", "--items", "1,2"});
        const Finished run = runExperiment(arguments, dir.path());
        // Unusable data is not a failed run: the status stays 0 and the reason stands in the
        // summary pane, while the analysis of variance shows its general message.
        ASSERT_EQ(run.status, 0) << run.out;
        EXPECT_NE(itemText(run.out, 1).find(c.message), std::string::npos) << c.message << "\n" << run.out;
        EXPECT_NE(itemText(run.out, 2).find("No output due to data error."), std::string::npos) << run.out;
    }
}

} // namespace
} // namespace orvan::test
