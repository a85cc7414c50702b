// Principal Components and Factor Analysis run by orvan-run through the multivariate module:
// the summary's eigenvalues and percentages, the weights and the saved scores against R
// (prcomp, eigen of cor and cov), a typed correlation matrix, the data errors that item 1
// names; classical factoring's communalities, the rotations at a tight tolerance and the saved
// factor scores against R. Canonical Correlations: the summary, the saved canonical variables,
// the plot of a chosen pair and the refused or failed inputs against R (cancor). Discriminant
// Analysis against MASS::lda and its forward selection; Cluster Analysis against hclust, cutree
// and MacQueen's kmeans, a typed distance matrix and the refused settings.

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

// The names are separated by CR LF with no break after the last, because the string is appended to
// "116=" as one argument. The order fixes the index used in R's tables: Murder is variable 0 and
// Rape is variable 3.
const std::string kArrests = "Murder\r\nAssault\r\nUrbanPop\r\nRape";

// orvan-run with the module in its module folder.
Finished runDriver(const std::vector<std::string>& arguments)
{
    // The exit status is handed back unchecked, so the same helper serves runs that must succeed
    // and runs that must be refused. ORVAN_REGRESSION_MODULE_DIR has to come from the build as a
    // macro, since nothing here defines it.
    return runOrvan(arguments, {.modules = ORVAN_REGRESSION_MODULE_DIR});
}

// Resolves a bare file name in the shared data folder. R's expected values and the typed
// correlation matrix lie in the multivariate folder instead and are reached through testDataDir()
// directly.
std::string data(const std::string& name)
{
    return (testDataDir() / "shared" / "data" / name).string();
}

// Builds the command line of a principal components run. The commentary is off so that searches of
// the output meet only tables and messages, and the caller's extra arguments go behind the fixed
// ones.
std::vector<std::string> components(const std::string& file, const std::string& variables,
                                     std::vector<std::string> more = {})
{
    std::vector<std::string> arguments = {"--data", data(file), "--command", "32905", "--input", "116=" + variables,
                                          "--commentator", "off"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// A long table of R's values: case, index, value (pca_eigenvalues.csv) or case, row, column,
// value (pca_usarrests.csv), keyed by the case and its indexes joined with commas.
std::map<std::string, double> readReference(const std::string& name)
{
    // The split is at the last comma, so the key keeps its own commas: "rotation,2,0,0.5" is
    // stored as 0.5 under "rotation,2,0". A line whose value is empty or is not a number makes
    // std::stod throw, so a table with missing values needs the reader in namespace canon.
    std::istringstream in(readFile(testDataDir() / "multivariate" / name));
    std::map<std::string, double> values;
    std::string line;
    // Drops the heading line, whose last field std::stod could not convert.
    std::getline(in, line);
    while (std::getline(in, line)) {
        const auto last = line.rfind(',');
        values[line.substr(0, last)] = std::stod(line.substr(last + 1));
    }
    return values;
}

// Collects "case,0", "case,1" and so on until an index is missing, so the reference rows must be
// numbered from 0 without a gap. An unknown case gives an empty vector, which expectSummaryAgrees
// reports as a wrong number of rows once the output holds any component.
std::vector<double> eigenvaluesOf(const std::string& rCase)
{
    const std::map<std::string, double> reference = readReference("pca_eigenvalues.csv");
    std::vector<double> values;
    for (int k = 0;; ++k) {
        const auto found = reference.find(rCase + "," + std::to_string(k));
        if (found == reference.end())
            return values;
        values.push_back(found->second);
    }
}

// A saved sheet: its column names and its cells, row by row.
struct SavedSheet {
    // The cells stay text so that a test can tell an empty cell from a number. A row can be
    // shorter than the header, because readSaved yields no cell for an empty field at the end of a
    // line.
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> cells;
};

// Splits on every comma without regard to quotes, so it suits only sheets whose cells hold no
// comma. The line "5,," becomes the two cells "5" and "": std::getline finds nothing left after
// the last comma, and callers must check a row's length before they index a last column.
SavedSheet readSaved(const fs::path& file)
{
    SavedSheet sheet;
    std::istringstream in(readFile(file));
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> row;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, ',');)
            row.push_back(cell);
        // The first line that has any cell becomes the header and every later one a row, so
        // cells[0] is the first data row.
        if (sheet.header.empty())
            sheet.header = std::move(row);
        else
            sheet.cells.push_back(std::move(row));
    }
    return sheet;
}

// Percentages are on the scale 0 to 100, as printed.
struct SummaryRow {
    double eigenvalue = 0;
    double percent = 0;
    double cumulative = 0;
};

// The summary's lines of components: number, eigenvalue, percent, cumulative percent.
std::vector<SummaryRow> summaryRows(const std::string& out)
{
    // A line counts only if it carries the next number in sequence, so the vector's size serves as
    // the counter. Component 3 is recognised only after 1 and 2 have been accepted.
    std::vector<SummaryRow> rows;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        int number = 0;
        SummaryRow row;
        std::string rest;
        // The first five characters must be the expected number, right-aligned: "    1" while no
        // row has been found. After it exactly four numbers must fill the line, and the failed
        // read into rest rejects lines of other tables that merely start with the same number.
        if (line.size() > 12 && line.compare(0, 5, std::string(5 - std::to_string(rows.size() + 1).size(), ' ') +
                                                      std::to_string(rows.size() + 1)) == 0 &&
            fields >> number >> row.eigenvalue >> row.percent >> row.cumulative && !(fields >> rest))
            rows.push_back(row);
    }
    return rows;
}

// The printed eigenvalues carry six digits, the percentages three decimals.
void expectSummaryAgrees(const std::string& out, const std::vector<double>& r)
{
    // The tolerance for an eigenvalue follows from six significant digits: rounding moves 1.00000
    // by at most 5e-6, which is the largest relative error six digits allow. The added 1e-12
    // leaves room for an eigenvalue of zero. Three decimals round by at most 5e-4, hence 5.1e-4
    // for the percentages.
    const std::vector<SummaryRow> rows = summaryRows(out);
    // The sizes must agree before rows[k] is read below. A failed ASSERT leaves only this helper,
    // so the calling test goes on with its other checks.
    ASSERT_EQ(rows.size(), r.size()) << out;
    // The percentages are shares of the sum of all eigenvalues, not only of the components kept.
    // Four standardized variables give a sum of 4, so an eigenvalue of 2 would print as 50
    // percent.
    double total = 0;
    for (double d : r)
        total += d;
    double cumulative = 0;
    for (std::size_t k = 0; k < r.size(); ++k) {
        // Added before the comparison, because a row's cumulative percentage includes its own
        // component.
        cumulative += r[k];
        EXPECT_NEAR(rows[k].eigenvalue, r[k], 5e-6 * r[k] + 1e-12) << "component " << k + 1;
        EXPECT_NEAR(rows[k].percent, 100 * r[k] / total, 5.1e-4) << "component " << k + 1;
        EXPECT_NEAR(rows[k].cumulative, 100 * cumulative / total, 5.1e-4) << "component " << k + 1;
    }
}

// With no option given one component is extracted, yet the summary still lists all four
// eigenvalues, so the summary is compared with R's full set and the weights with the first
// rotation column only.
TEST(PcompRun, ArrestsSummaryKeepsOneComponentAndWeighsItAsR)
{
    const Finished run = runDriver(components("USArrests.csv", kArrests));
    ASSERT_EQ(run.status, 0) << run.err;
    expectSummaryAgrees(run.out, eigenvaluesOf("usarrests_cor"));
    EXPECT_NE(run.out.find("Number extracted: 1\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Number of complete cases: 50\n"), std::string::npos);
    // The weights of the one component kept, as R's first rotation column up to its sign.
    const std::map<std::string, double> r = readReference("pca_usarrests.csv");
    // Padded to the ten-character label column. The line break before the name and the blank after
    // it tie the search to the start of a table line.
    const std::string names[] = {"Murder    ", "Assault   ", "UrbanPop  ", "Rape      "};
    for (int j = 0; j < 4; ++j) {
        const auto at = run.out.find("\n" + names[j] + " ");
        ASSERT_NE(at, std::string::npos) << names[j];
        // The number starts 12 characters after the match: one for the line break, ten for the
        // label and one for the blank. The 13 characters taken stay in the first column, and
        // std::stod skips their leading blanks.
        const double printed = std::stod(run.out.substr(at + 12, 13));
        // An eigenvector is fixed only up to its sign, so magnitudes are compared here. That the
        // signs agree within a column is checked on the saved weights in the next test.
        EXPECT_NEAR(std::fabs(printed), std::fabs(r.at("rotation," + std::to_string(j) + ",0")), 5e-6) << names[j];
    }
}

// The saved columns hold more digits than the panes print, so this test can ask for 1e-12 where
// the printed weights allow 5e-6.
TEST(PcompRun, SavedScoresAndWeightsAreRsToTwelveDigits)
{
    const TempDir dir;
    const fs::path saved = dir.path() / "out.csv";
    const Finished run = runDriver(components("USArrests.csv", kArrests,
                                              {"--option", "1:181=1", "--option", "1:142=4", "--save-results",
                                               "109=PC", "--save-results", "108=W", "--save-data", saved.string()}));
    ASSERT_EQ(run.status, 0) << run.err;
    const SavedSheet sheet = readSaved(saved);
    const std::vector<std::string>& header = sheet.header;
    const std::vector<std::vector<std::string>>& cells = sheet.cells;
    const std::map<std::string, double> r = readReference("pca_usarrests.csv");
    // Finds the first heading that contains the name and gives -1 if there is none, which the
    // assertions below catch before the index is used. Matching part of a heading is enough
    // because the component numbers here end at 4: "PC_1" could otherwise also meet "PC_10".
    const auto columnOf = [&](const std::string& name) {
        for (std::size_t c = 0; c < header.size(); ++c)
            if (header[c].find(name) != std::string::npos)
                return static_cast<int>(c);
        return -1;
    };
    for (int m = 0; m < 4; ++m) {
        const int pc = columnOf("PC_" + std::to_string(m + 1));
        const int w = columnOf("W_" + std::to_string(m + 1));
        ASSERT_GE(pc, 0) << header.size();
        // The sign is taken from the weight of the first variable, so row 0 of the weights must
        // not be zero in R's table for the comparison to settle it.
        ASSERT_GE(w, 0);
        // Each column may come out with the other sign; it is one sign for the whole column.
        const double sign = std::stod(cells[0][static_cast<std::size_t>(w)]) *
                                    r.at("rotation,0," + std::to_string(m)) < 0 ? -1.0 : 1.0;
        // The weights fill the sheet's first four rows, one row per variable in the order of
        // kArrests.
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(sign * std::stod(cells[static_cast<std::size_t>(j)][static_cast<std::size_t>(w)]),
                        r.at("rotation," + std::to_string(j) + "," + std::to_string(m)), 1e-12);
        // The scores reuse the sign found from the weights instead of finding their own. A
        // component whose scores were flipped without its weights would therefore fail.
        for (int i = 0; i < 50; ++i)
            EXPECT_NEAR(sign * std::stod(cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(pc)]),
                        r.at("scores," + std::to_string(i) + "," + std::to_string(m)), 1e-12)
                << "row " << i << " component " << m + 1;
    }
}

// Checks three other matrices to decompose: covariances, correlations from pairwise counts, and a
// correlation matrix typed in as data. In each run a settings line is looked for beside the
// eigenvalues, so that a right result under a wrongly reported setting also fails.
TEST(PcompRun, OptionsAndTypedMatrixDecomposeWhatRDoes)
{
    const struct {
        std::string file;
        std::string variables;
        std::vector<std::string> options;
        // The prefix of the case's keys in pca_eigenvalues.csv.
        std::string rCase;
        std::string shown;
    } cases[] = {
        {"USArrests.csv", kArrests, {"--option", "1:107=0"}, "usarrests_cov", "Standardized: no\n"},
        {"airquality.csv", "Ozone\r\nSolar.R\r\nWind\r\nTemp", {"--option", "1:177=1"}, "airquality_pairwise_cor",
         "Missing value treatment: pairwise\n"},
    };
    for (const auto& c : cases) {
        const Finished run = runDriver(components(c.file, c.variables, c.options));
        ASSERT_EQ(run.status, 0) << run.err;
        expectSummaryAgrees(run.out, eigenvaluesOf(c.rCase));
        EXPECT_NE(run.out.find(c.shown), std::string::npos) << run.out;
    }
    const std::string swiss = (testDataDir() / "multivariate" / "swiss_correlations.csv").string();
    // Written out by hand because components() looks for its file in the shared data folder, and
    // this matrix lies elsewhere.
    std::vector<std::string> arguments = {
        "--data", swiss, "--command", "32905", "--input",
        "116=Fertility\r\nAgricultur\r\nExaminatio\r\nEducation\r\nCatholic\r\nInfant.Mor", "--commentator",
        "off"};
    const Finished run = runDriver(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    expectSummaryAgrees(run.out, eigenvaluesOf("swiss_cor"));
    EXPECT_NE(run.out.find("Data input: matrix\n"), std::string::npos) << run.out;
    // A typed matrix has no rows of observations, so no count of cases may be printed and the
    // scores are replaced by a sentence.
    EXPECT_EQ(run.out.find("complete cases"), std::string::npos);
    EXPECT_NE(run.out.find("there are no component scores."), std::string::npos);
}

// A data error is not a failed run: the exit status stays 0, item 1 gives the reason and other
// items print a fixed line. Naming Murder twice makes two columns of the correlation matrix equal,
// so the matrix is singular; the condition Murder>16 leaves too few rows.
TEST(PcompRun, DataErrorsAreItemOnesLineAndNoOutputElsewhere)
{
    const struct {
        std::string variables;
        std::vector<std::string> more;
        std::string message;
    } cases[] = {
        {"Murder\r\nMurder\r\nRape", {}, "Invalid data for this procedure."},
        {"Murder\r\nAssault\r\nRape", {"--input", "117=Murder>16"}, "Not enough data for this procedure."},
    };
    for (const auto& c : cases) {
        const Finished run = runDriver(components("USArrests.csv", c.variables, c.more));
        ASSERT_EQ(run.status, 0) << run.err;
        // The message is searched for together with the settings line and the blank line before
        // it, which checks its place in item 1 as well as its words.
        EXPECT_NE(run.out.find("Standardized: yes\n\n" + c.message + "\n"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("No output due to data error."), std::string::npos) << run.out;
    }
}

// Runs the graphs with one, with two and with exchanged components. A graph that needs a second
// component is still written when only one is extracted, with a sentence in place of the plot, so
// the files exist in either case.
TEST(PcompRun, GraphsDrawTheComponentsOrSayWhichIsMissing)
{
    const TempDir one;
    ASSERT_EQ(runDriver(components("USArrests.csv", kArrests, {"--graphs", one.path().string()})).status, 0);
    for (int item : {9, 11, 13})
        EXPECT_NE(readFile(one.path() / ("item-" + std::to_string(item) + ".svg")).find("Component not extracted"),
                  std::string::npos)
            << "item " << item;
    const TempDir two;
    ASSERT_EQ(runDriver(components("USArrests.csv", kArrests,
                                   {"--option", "1:181=1", "--option", "1:142=2", "--graphs", two.path().string()}))
                  .status,
              0);
    EXPECT_NE(readFile(two.path() / "item-8.svg").find("Scree Plot"), std::string::npos);
    const std::string biplot = readFile(two.path() / "item-13.svg");
    for (const char* name : {"Biplot", "Murder", "UrbanPop", "Component 2"})
        EXPECT_NE(biplot.find(name), std::string::npos) << name;

    // The plots' options: components swapped on the axes, percentages on the scree plot, and a
    // component beyond those extracted refused.
    const TempDir swapped;
    ASSERT_EQ(runDriver(components("USArrests.csv", kArrests,
                                   {"--option", "1:181=1", "--option", "1:142=2", "--option", "11:141=2", "--option",
                                    "11:142=1", "--option", "8:177=1", "--graphs", swapped.path().string()}))
                  .status,
              0);
    const std::string plot = readFile(swapped.path() / "item-11.svg");
    // Texts stand in the file in the order they are drawn, so comparing the two positions shows
    // which component is on the x axis without reading coordinates.
    EXPECT_LT(plot.find("Component 2"), plot.find("Component 1")) << "the x axis's title line comes first";
    EXPECT_NE(readFile(swapped.path() / "item-8.svg").find("Percent of Variance"), std::string::npos);
    const Finished refused = runDriver(
        components("USArrests.csv", kArrests, {"--option", "1:181=1", "--option", "1:142=2", "--option", "9:142=3"}));
    // A setting outside its range ends the run with status 2 and a message on the error stream,
    // unlike a data error, which leaves the status at 0 and speaks through the output.
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("Please enter an integer between 1 and 2."), std::string::npos) << refused.err;
}

// The text of item n of a run.
std::string itemText(const std::string& out, int n)
{
    // The colon is part of the mark so that item 1 is not found in the heading of item 11. The
    // text runs to the next item's heading, or to the end of the output for the last one, and is
    // empty if the item was not printed.
    const std::string mark = "=== item " + std::to_string(n) + ":";
    const auto start = out.find(mark);
    if (start == std::string::npos)
        return {};
    const auto end = out.find("=== item ", start + mark.size());
    return out.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The numbers of the first line of the text that starts with the name and a blank.
std::vector<double> numbersAfter(const std::string& text, const std::string& name)
{
    // Only the first matching line is read, so a caller that wants a later table must cut the text
    // first. Reading stops at the first word that is not a number, and no match gives an empty
    // vector, which the callers' size checks report.
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // The blank after the name keeps a longer name with the same beginning from matching.
        if (line.rfind(name + " ", 0) != 0)
            continue;
        std::istringstream fields(line.substr(name.size()));
        std::vector<double> values;
        for (double v; fields >> v;)
            values.push_back(v);
        return values;
    }
    return {};
}

const std::string kSwiss = "Fertility\r\nAgricultur\r\nExaminatio\r\nEducation\r\nCatholic\r\nInfant.Mor";
// Must list the same names in the same order as kSwiss: position j here is the variable index in
// R's keys.
const std::vector<std::string> kSwissNames = {"Fertility", "Agricultur", "Examinatio", "Education", "Catholic",
                                              "Infant.Mor"};

// Builds the command line of a factor analysis of the swiss data with two options that every test
// here shares. The value after "--commentator" is element 7, which the commentary test overwrites,
// so the fixed part cannot be reordered without changing that test.
std::vector<std::string> factors(std::vector<std::string> more)
{
    std::vector<std::string> arguments = {"--data",  data("swiss.csv"), "--command", "32906", "--input",
                                          "116=" + kSwiss, "--commentator", "off",     "--option", "1:236=1",
                                          "--option", "1:238=1"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// R's values of a factor case (factor_values.csv): what is initial, eigenvalue or final.
std::vector<double> factorValues(const std::string& rCase, const std::string& what)
{
    // Keys look like "swiss2,final,0". As in eigenvaluesOf, the first missing index ends the list.
    const std::map<std::string, double> reference = readReference("factor_values.csv");
    std::vector<double> values;
    for (int k = 0;; ++k) {
        const auto found = reference.find(rCase + "," + what + "," + std::to_string(k));
        if (found == reference.end())
            return values;
        values.push_back(found->second);
    }
}

// The printed loadings of item 3 equal R's up to the order and the signs of the columns.
void expectRotatedLoadings(const std::string& out, const std::string& rCase, int m)
{
    // A rotation criterion is unchanged when factors trade places or change sign. For each of R's
    // columns the loop therefore tries every printed column with both signs, and a match needs all
    // six loadings to agree under one choice.
    const std::map<std::string, double> r = readReference("factor_loadings.csv");
    const std::string text = itemText(out, 3);
    std::vector<std::vector<double>> printed;
    for (const std::string& name : kSwissNames) {
        printed.push_back(numbersAfter(text, name));
        // Every variable must show m loadings before the columns are compared, since the loops
        // below index them without a further check.
        ASSERT_EQ(printed.back().size(), static_cast<std::size_t>(m)) << name << "\n" << text;
    }
    for (int rc = 0; rc < m; ++rc) {
        bool matched = false;
        for (int c = 0; c < m && !matched; ++c)
            for (double sign : {1.0, -1.0}) {
                bool all = true;
                for (std::size_t j = 0; j < kSwissNames.size(); ++j) {
                    const double expected =
                        sign * r.at(rCase + "," + std::to_string(j) + "," + std::to_string(rc));
                    // The relative part covers rounding to six digits, and the fixed 5e-7 keeps
                    // loadings near zero from needing an almost exact match.
                    all = all && std::fabs(printed[j][static_cast<std::size_t>(c)] - expected) <=
                                     5e-6 * std::fabs(expected) + 5e-7;
                }
                matched = matched || all;
            }
        EXPECT_TRUE(matched) << rCase << " factor " << rc + 1 << "\n" << text;
    }
}

// Follows one two-factor run from the summary through the extraction and the rotation to the saved
// scores, each compared with R. The later stages rest on the earlier ones, so the first mismatch
// in this order shows where a difference enters.
TEST(FactorRun, ClassicalFactoringAndVarimaxAgreeWithR)
{
    const TempDir dir;
    const fs::path saved = dir.path() / "out.csv";
    const Finished run = runDriver(
        factors({"--option", "1:142=2", "--save-results", "112=FS", "--save-data", saved.string()}));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<double> initial = factorValues("swiss2", "initial");
    const std::vector<double> final = factorValues("swiss2", "final");
    for (std::size_t j = 0; j < kSwissNames.size(); ++j) {
        const std::vector<double> summary = numbersAfter(itemText(run.out, 1), kSwissNames[j]);
        const std::vector<double> extraction = numbersAfter(itemText(run.out, 2), kSwissNames[j]);
        ASSERT_EQ(summary.size(), 1u) << kSwissNames[j];
        EXPECT_NEAR(summary[0], initial[j], 5e-6 * initial[j]) << kSwissNames[j];
        // The extraction pane's second table: the final communalities.
        const std::string text = itemText(run.out, 2);
        // Each variable's name starts a line in both tables of this pane, first with its two
        // loadings and then with its communality. Cutting the text at "Communality" makes
        // numbersAfter find the second line.
        const auto communalities = text.find("Communality");
        ASSERT_NE(communalities, std::string::npos);
        const std::vector<double> value = numbersAfter(text.substr(communalities), kSwissNames[j]);
        ASSERT_EQ(value.size(), 1u);
        EXPECT_NEAR(value[0], final[j], 5e-6 * final[j]) << kSwissNames[j];
        EXPECT_EQ(extraction.size(), 2u);
    }
    // Only item 1 is passed, so numbered lines of other items cannot be taken for components.
    expectSummaryAgrees(itemText(run.out, 1), factorValues("swiss2", "eigenvalue"));
    expectRotatedLoadings(run.out, "swiss2_varimax", 2);

    // The saved scores: the standardized data times the rotated loadings, each column up to its sign.
    const SavedSheet sheet = readSaved(saved);
    const std::vector<std::string>& header = sheet.header;
    const std::vector<std::vector<std::string>>& cells = sheet.cells;
    const std::map<std::string, double> r = readReference("swiss_factor_scores.csv");
    for (int m = 0; m < 2; ++m) {
        const auto column = std::find(header.begin(), header.end(), "FS_" + std::to_string(m + 1));
        ASSERT_NE(column, header.end());
        const auto c = static_cast<std::size_t>(column - header.begin());
        // The first row settles the column's sign, and the other 46 rows must then agree under it.
        const double sign = std::stod(cells[0][c]) * r.at("0," + std::to_string(m)) < 0 ? -1.0 : 1.0;
        for (std::size_t i = 0; i < 47; ++i)
            EXPECT_NEAR(sign * std::stod(cells[i][c]), r.at(std::to_string(i) + "," + std::to_string(m)), 1e-12)
                << "row " << i << " factor " << m + 1;
    }
}

// The rotations are iterative, and a loose tolerance could stop them while the loadings still
// differ from the optimum in the digits compared. All three cases therefore lower it to 1e-12
// through the dialog argument.
TEST(FactorRun, RotationsAtATightToleranceReachROptimum)
{
    const struct {
        std::string button;
        std::string rCase;
    } cases[] = {{"1:181=1", "swiss3_varimax"}, {"1:234=1", "swiss3_quartimax"}, {"1:182=1", "swiss3_equamax"}};
    for (const auto& c : cases) {
        const Finished run = runDriver(factors(
            {"--option", "1:142=3", "--option", c.button, "--option", "1:119=1", "--dialog", "676:141=1e-12"}));
        ASSERT_EQ(run.status, 0) << run.err;
        expectRotatedLoadings(run.out, c.rCase, 3);
    }
}

// The same column is used twice: refused while correlations are analysed, accepted once the option
// 1:107=0 is added. The second run shows that the limit depends on the matrix and not on the
// column alone.
TEST(FactorRun, CommunalityColumnOutsideItsRangeIsRefused)
{
    // Fertility / 50 reaches 1.85: no communality of a correlation matrix, one of a covariance matrix.
    const std::vector<std::string> column = {"--option", "1:120=1", "--dialog", "677:116=Fertility/50"};
    std::vector<std::string> more = column;
    const Finished refused = runDriver(factors(more));
    ASSERT_EQ(refused.status, 0) << refused.err;
    EXPECT_NE(itemText(refused.out, 1).find("The communality column needs a value for each variable"),
              std::string::npos)
        << refused.out;
    EXPECT_NE(itemText(refused.out, 2).find("No output due to data error."), std::string::npos);
    // Appended to the same arguments, so this option is the only difference between the two runs.
    more.insert(more.end(), {"--option", "1:107=0"});
    const Finished accepted = runDriver(factors(more));
    ASSERT_EQ(accepted.status, 0) << accepted.err;
    EXPECT_NE(itemText(accepted.out, 3).find("Varimax Rotation"), std::string::npos) << accepted.out;
}

TEST(FactorRun, LoadingsCommentaryIndentsTheEquationAndItsVariablesSentence)
{
    std::vector<std::string> arguments = factors({"--option", "1:142=2", "--items", "2,3"});
    // Element 7 is the "off" that factors() puts after "--commentator".
    arguments[7] = "on";
    const Finished run = runDriver(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    for (const int item : {2, 3}) {
        const std::string text = itemText(run.out, item);
        // Looks for the rule under the commentary's heading; the search starts at the heading so
        // that rules of the tables above are passed over. If the rule is longer than 15 dashes the
        // match is its end, so the text begins right after its line break.
        const auto commentary = text.find("---------------\n", text.find("The Commentator"));
        ASSERT_NE(commentary, std::string::npos) << text;
        // Three paragraphs: the sentences, the first factor's equation, the sentence on its variables.
        std::vector<std::string> paragraphs;
        // Starts 16 characters on, past 15 dashes and a line break, and cuts the text at blank
        // lines. The last paragraph has no blank line after it and takes the rest.
        for (std::size_t at = commentary + 16; at < text.size();) {
            const std::size_t end = text.find("\n\n", at);
            paragraphs.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
            if (end == std::string::npos)
                break;
            at = end + 2;
        }
        ASSERT_GE(paragraphs.size(), 3u) << text;
        EXPECT_EQ(paragraphs[0].substr(0, 8), "   This ") << text;
        EXPECT_EQ(paragraphs[1].substr(0, 3), "   ") << text;
        EXPECT_NE(paragraphs[1].find("*Fertility"), std::string::npos) << text;
        EXPECT_EQ(paragraphs[2].substr(0, 12), "   where the") << text;
    }
}

namespace canon {

// Three variables against two in kAges. The first set has to be at least as large as the second,
// so exchanging the two constants would turn a valid run into a refused one.
const std::string kSavings = "sr\r\ndpi\r\nddpi";
const std::string kAges = "pop15\r\npop75";

std::vector<std::string> canonical(const std::string& file, const std::string& first, const std::string& second,
                                   std::vector<std::string> more = {})
{
    // "off" is the last fixed argument. The commentary test finds it by counting back from the
    // end, past the two arguments it adds itself.
    std::vector<std::string> arguments = {"--data",  data(file),         "--command", "32909", "--input",
                                          "116=" + first, "--input", "671=" + second, "--commentator", "off"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// R's values of canon_runs.csv, keyed "case,what,row,col"; a missing value is no key.
const std::map<std::string, double>& reference()
{
    // Read once and kept, because r() and has() are called for every cell of every table. The
    // lambda runs at the first call only.
    static const std::map<std::string, double> values = [] {
        std::map<std::string, double> read;
        std::istringstream in(readFile(testDataDir() / "multivariate" / "canon_runs.csv"));
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line)) {
            const auto last = line.rfind(',');
            // A line that ends with its comma has no value and is left out, which is how has()
            // recognises the rows for which R gives no canonical variable.
            if (last + 1 < line.size())
                read[line.substr(0, last)] = std::stod(line.substr(last + 1));
        }
        return read;
    }();
    return values;
}

// at() throws if the key is missing, so a misspelt case or quantity stops the test instead of
// comparing with zero. A quantity with one index has column 0: Wilks' lambda of the second pair is
// "life,wilks,1,0".
double r(const std::string& rCase, const std::string& what, int row, int col = 0)
{
    return reference().at(rCase + "," + what + "," + std::to_string(row) + "," + std::to_string(col));
}

bool has(const std::string& rCase, const std::string& what, int row, int col)
{
    return reference().count(rCase + "," + what + "," + std::to_string(row) + "," + std::to_string(col)) > 0;
}

// The words of the line of the output that starts with `start`.
std::vector<std::string> lineAfter(const std::string& out, const std::string& start)
{
    // Searching from the preceding line break keeps the label at the start of a line, and the
    // first such line wins. The label is returned as word 0, so the values begin at index 1 for a
    // label of one word.
    const auto at = out.find("\n" + start);
    if (at == std::string::npos)
        return {};
    std::istringstream line(out.substr(at + 1, out.find('\n', at + 1) - at - 1));
    std::vector<std::string> words;
    for (std::string word; line >> word;)
        words.push_back(word);
    return words;
}

using orvan::test::expectSixDigits;

// Six significant digits as printed.
void expectSixDigits(const std::string& printed, double expected, const std::string& what)
{
    // std::stod returns a double, which selects the helper of the test support rather than this
    // overload. The using declaration above is needed, because this function would otherwise hide
    // the helper and the call would not compile.
    expectSixDigits(std::stod(printed), expected, what);
}

// The cases range from three variables against two down to a single pair, mpg with wt, and
// airquality adds rows with missing values. Each is checked for its case count, its tests and the
// coefficients of both sets.
TEST(CanonRun, SummaryTestsAndCoefficientsAreCancors)
{
    const struct {
        std::string file;
        std::string first;
        std::string second;
        std::string rCase;
        std::vector<std::string> firstNames;
        std::vector<std::string> secondNames;
    } cases[] = {
        {"LifeCycleSavings.csv", kSavings, kAges, "life", {"sr", "dpi", "ddpi"}, {"pop15", "pop75"}},
        {"airquality.csv", "Ozone\r\nSolar.R\r\nWind", "Temp\r\nMonth", "air", {"Ozone", "Solar.R", "Wind"},
         {"Temp", "Month"}},
        {"mtcars.csv", "mpg", "wt", "mtcars1", {"mpg"}, {"wt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rCase);
        const Finished run = runDriver(canonical(c.file, c.first, c.second, {"--items", "1"}));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("Number of complete cases: " + std::to_string(static_cast<int>(r(c.rCase, "n", 0))) +
                               "\n"),
                  std::string::npos)
            << run.out;
        // There are as many pairs as variables in the smaller set, which is the second in every
        // case here.
        const int q = static_cast<int>(c.secondNames.size());
        for (int i = 0; i < q; ++i) {
            const std::vector<std::string> line = lineAfter(run.out, std::to_string(i + 1) + "        ");
            // Seven words: the pair's number, eigenvalue, correlation, Wilks' lambda, chi-square,
            // degrees of freedom and P-value.
            ASSERT_EQ(line.size(), 7u) << run.out;
            expectSixDigits(line[1], r(c.rCase, "eigenvalue", i), "eigenvalue");
            expectSixDigits(line[2], r(c.rCase, "correlation", i), "correlation");
            expectSixDigits(line[3], r(c.rCase, "wilks", i), "Wilks' lambda");
            expectSixDigits(line[4], r(c.rCase, "chisquare", i), "chi-square");
            EXPECT_EQ(std::stoi(line[5]), static_cast<int>(r(c.rCase, "df", i)));
            // The P-value has four decimals, so rounding accounts for 5e-5; the small excess
            // absorbs binary error in the difference.
            EXPECT_NEAR(std::stod(line[6]), r(c.rCase, "p", i), 5.0001e-5);
        }
        // Each pair has one sign for both sets' coefficients.
        const std::vector<std::string> firstLine = lineAfter(run.out, c.firstNames[0] + " ");
        ASSERT_EQ(firstLine.size(), static_cast<std::size_t>(q + 1)) << run.out;
        std::vector<double> sign;
        // The sign comes from the first variable of the first set and is then applied to both
        // sets. Turning one set alone would reverse the sign of the canonical correlation, so a
        // separate sign for the second set would hide an error.
        for (int k = 0; k < q; ++k)
            sign.push_back(std::stod(firstLine[static_cast<std::size_t>(k + 1)]) * r(c.rCase, "first", 0, k) < 0 ? -1.0
                                                                                                               : 1.0);
        // Walks through both sets by pointer, so that comparing the pointer tells whether R's
        // "first" or "second" coefficients apply.
        for (const auto* names : {&c.firstNames, &c.secondNames})
            for (std::size_t v = 0; v < names->size(); ++v) {
                const std::vector<std::string> line = lineAfter(run.out, (*names)[v] + " ");
                ASSERT_EQ(line.size(), static_cast<std::size_t>(q + 1)) << (*names)[v] << run.out;
                for (int k = 0; k < q; ++k) {
                    const double printed = std::stod(line[static_cast<std::size_t>(k + 1)]);
                    const double expected =
                        r(c.rCase, names == &c.firstNames ? "first" : "second", static_cast<int>(v), k);
                    expectSixDigits(sign[static_cast<std::size_t>(k)] * printed, expected,
                                    (*names)[v] + " pair " + std::to_string(k + 1));
                }
            }
    }
}

TEST(CanonRun, SavedCanonicalVariablesAreRsToTwelveDigitsAndEmptyWhereARowIsIncomplete)
{
    const struct {
        std::string file;
        std::string first;
        std::string second;
        std::string rCase;
        // All rows of the file, incomplete ones included, because the saved columns keep the
        // data's rows.
        int rows;
    } cases[] = {
        {"LifeCycleSavings.csv", kSavings, kAges, "life", 50},
        {"airquality.csv", "Ozone\r\nSolar.R\r\nWind", "Temp\r\nMonth", "air", 153},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rCase);
        const TempDir dir;
        const fs::path saved = dir.path() / "out.csv";
        const Finished run = runDriver(canonical(c.file, c.first, c.second,
                                                 {"--save-results", "109=U", "--save-results", "110=V",
                                                  "--save-data", saved.string()}));
        ASSERT_EQ(run.status, 0) << run.err;
        const SavedSheet sheet = readSaved(saved);
        ASSERT_EQ(sheet.cells.size(), static_cast<std::size_t>(c.rows));
        for (int k = 0; k < 2; ++k) {
            // Gives the header's size when the name is missing, which the assertion below rejects
            // before the index is used.
            const auto column = [&](const std::string& name) {
                const auto found = std::find(sheet.header.begin(), sheet.header.end(), name);
                return static_cast<std::size_t>(found - sheet.header.begin());
            };
            const std::size_t u = column("U_" + std::to_string(k + 1));
            const std::size_t w = column("V_" + std::to_string(k + 1));
            ASSERT_LT(std::max(u, w), sheet.header.size());
            // Zero means not yet known. Row 1 need not be complete, so the sign is settled at the
            // first row that has a value.
            double sign = 0;
            for (int i = 0; i < c.rows; ++i) {
                const auto& row = sheet.cells[static_cast<std::size_t>(i)];
                // A row that ends in an empty field comes back from readSaved one cell short, so
                // an index past the end stands for an empty cell.
                const std::string uCell = u < row.size() ? row[u] : "";
                const std::string wCell = w < row.size() ? row[w] : "";
                // Where R has no value both saved cells must be empty. A value in only one of them
                // would mean that the two sets disagree about which rows are complete.
                if (!has(c.rCase, "u", i, k)) {
                    EXPECT_TRUE(uCell.empty() && wCell.empty()) << "row " << i + 1;
                    continue;
                }
                ASSERT_FALSE(uCell.empty() || wCell.empty()) << "row " << i + 1;
                if (sign == 0)
                    sign = std::stod(uCell) * r(c.rCase, "u", i, k) < 0 ? -1.0 : 1.0;
                EXPECT_NEAR(sign * std::stod(uCell), r(c.rCase, "u", i, k), 1e-12) << "row " << i + 1;
                // R's "w" is compared with the saved V columns under the sign found from U, so the
                // two variables of a pair must turn together.
                EXPECT_NEAR(sign * std::stod(wCell), r(c.rCase, "w", i, k), 1e-12) << "row " << i + 1;
            }
        }
    }
}

TEST(CanonRun, CommentatorWritesTheFirstVariablesAndCountsSignificantPairs)
{
    std::vector<std::string> arguments = canonical("LifeCycleSavings.csv", kSavings, kAges, {"--items", "1"});
    // Third from the end is the "off" after "--commentator", since "--items" and "1" follow it.
    arguments[arguments.size() - 3] = "on";
    const Finished run = runDriver(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    std::string out = run.out;
    // The Commentator's lines are wrapped: compare its words.
    std::replace(out.begin(), out.end(), '\n', ' ');
    const bool plus = out.find("   0.265675*sr + 0.906822*dpi + 0.0837836*ddpi") != std::string::npos;
    const bool minus = out.find("   -0.265675*sr - 0.906822*dpi - 0.0837836*ddpi") != std::string::npos;
    // The pair's sign is free, so exactly one of the two forms must appear; neither or both would
    // fail. The second set's equation is then expected with the sign that belongs to the form
    // found.
    EXPECT_TRUE(plus != minus) << run.out;
    EXPECT_NE(out.find(plus ? "   -0.58366*pop15 + 0.43955*pop75" : "   0.58366*pop15 - 0.43955*pop75"),
              std::string::npos)
        << run.out;
    EXPECT_NE(out.find("2 pairs have P-values below 0.05,"), std::string::npos) << run.out;
}

// These variables give two pairs, and 2 is chosen because a plot that ignored the option and drew
// the first pair would not show "Pair 2".
TEST(CanonRun, PlotShowsTheChosenPair)
{
    const TempDir dir;
    const Finished run = runDriver(canonical("LifeCycleSavings.csv", kSavings, kAges,
                                             {"--option", "8:141=2", "--graphs", dir.path().string(), "--items", "8"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string svg = readFile(dir.path() / "item-8.svg");
    EXPECT_NE(svg.find("Pair 2"), std::string::npos);
    EXPECT_NE(svg.find("First Set"), std::string::npos);
}

TEST(CanonRun, BadSetsAreRefusedOrNamedByItemOne)
{
    std::string tooMany;
    // Repeats one valid name 65 times, so what is refused is the number of names and not an
    // unknown column.
    for (int k = 0; k < 65; ++k)
        tooMany += "sr\r\n";
    const struct {
        std::string first;
        std::string second;
        std::vector<std::string> more;
        std::string shown; // in item 1, or the refusal of a dialog
        // A value of -1 skips the check, which suits the dialog refusals, where no complete rows
        // are looked for.
        int complete = -1; // the complete rows item 1 counts beside its refusal
    } cases[] = {
        {"sr", kAges, {}, "The second set of variables may not hold more variables than the first.", 50},
        {"sr\r\ndpi\r\nsr", kAges, {}, "Variables are linearly dependent.", 50},
        {kSavings, kAges, {"--input", "117=sr>19"}, "Not enough data for this procedure.", 1},
        {"country\r\nsr", "pop15", {}, "message 1022:"},
        {kSavings, "", {}, "message 1019:"},
        {tooMany, "pop15", {}, "message 1128:"},
        {kSavings, kAges, {"--option", "8:141=3"}, "message 964: Please enter an integer between 1 and 2."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const Finished run = runDriver(canonical("LifeCycleSavings.csv", c.first, c.second, c.more));
        // Data errors appear in the output and dialog refusals on the error stream, so both are
        // searched as one text.
        EXPECT_NE((run.out + run.err).find(c.shown), std::string::npos) << run.out << run.err;
        // An expected text that begins with "message" marks a dialog refusal. The others are data
        // errors, after which the remaining items must print their fixed line.
        if (c.shown.rfind("message", 0) != 0) {
            EXPECT_NE(run.out.find("No output due to data error."), std::string::npos) << run.out;
        }
        if (c.complete >= 0) {
            EXPECT_NE(run.out.find("Number of complete cases: " + std::to_string(c.complete) + "\n"), std::string::npos)
                << run.out;
        }
    }
}

} // namespace canon

// The texts of a written graph, in order.
std::vector<std::string> graphTexts(const fs::path& svg)
{
    // Takes what lies between the end of each text tag and the next "<". Entities are not decoded,
    // so expected strings must be written as they stand in the file.
    const std::string text = readFile(svg);
    std::vector<std::string> texts;
    for (auto at = text.find("<text"); at != std::string::npos; at = text.find("<text", at + 1)) {
        const auto start = text.find('>', at) + 1;
        texts.push_back(text.substr(start, text.find('<', start) - start));
    }
    return texts;
}

// The wanted texts appear in this order.
bool shows(const std::vector<std::string>& texts, const std::vector<std::string>& wanted)
{
    // The search only moves forward, and other texts may stand in between: in A, B, C the wanted
    // A, C is found and C, A is not. It resumes at the match itself, so the same text wanted twice
    // in a row is met by one occurrence.
    auto from = texts.begin();
    for (const std::string& w : wanted) {
        from = std::find(from, texts.end(), w);
        if (from == texts.end())
            return false;
    }
    return true;
}

// Whether each legend text of a written graph has a single marker just left of it: the legend
// shows each group's marker beside its name, in a 3-D plot as in a 2-D one.
bool markerBesideEachText(const fs::path& svg, const std::vector<std::string>& texts, std::string& why)
{
    // First gathers the points where small marker paths begin, then looks for one of them near
    // each legend text. The reason for a failure goes into why, since the helper returns false
    // instead of reporting through the test macros.
    const std::string graph = readFile(svg);
    // The first point of every path that draws one marker alone.
    std::vector<std::pair<double, double>> markers;
    for (auto at = graph.find("<path d=\"M"); at != std::string::npos; at = graph.find("<path d=\"M", at + 1)) {
        // Ten characters on is just past the path's opening M. A cross of two strokes thus has one
        // M left in d and passes the filter below, while three or more strokes are skipped.
        const auto start = at + 10;
        const std::string d = graph.substr(start, graph.find('"', start) - start);
        // A cross is two strokes; a series of many points is one long path.
        if (std::count(d.begin(), d.end(), 'M') > 1 || d.size() > 60)
            continue;
        std::istringstream numbers(d);
        double x = 0.0, y = 0.0;
        // The coordinates must be separated by a blank; a path that does not begin with two such
        // numbers is ignored.
        if (numbers >> x >> y)
            markers.push_back({x, y});
    }
    for (const std::string& text : texts) {
        // The bracket before the text and the closing tag after it force a match of the whole
        // text, so the legend's "1" is not found inside "10".
        const auto at = graph.find("\">" + text + "</text>");
        const auto open = graph.rfind("<text", at);
        // Both positions are tested after both searches, because rfind given npos searches from
        // the end of the file and could find an unrelated tag.
        if (at == std::string::npos || open == std::string::npos) {
            why = "no text " + text;
            return false;
        }
        double x = 0.0, y = 0.0;
        if (std::sscanf(graph.c_str() + open, "<text x=\"%lf\" y=\"%lf\"", &x, &y) != 2) {
            why = "no place of " + text;
            return false;
        }
        const bool beside = std::any_of(markers.begin(), markers.end(), [&](const auto& m) {
            // Beside means at most 60 units to the left and within 20 units of a point 10 above
            // the text's y. For a text at (500, 110) the marker's x must lie between 440 and 500
            // and its y between 80 and 120.
            return m.first < x && m.first > x - 60.0 && std::fabs(m.second - (y - 10.0)) < 20.0;
        });
        if (!beside) {
            why = "no marker beside " + text;
            return false;
        }
    }
    return true;
}

// Takes one 2-D and one 3-D plot from each of two analyses, discriminant and cluster, and holds
// all four to the same rule. Centroids count as a legend entry with a marker of their own.
TEST(MultivariateRun, LegendsOfTheThreeDimensionalScatterplotsShowEachGroupsMarker)
{
    struct Case {
        std::vector<std::string> arguments;
        std::vector<const char*> graphs; // the 2-D plot and the 3-D one
        std::vector<std::string> legend;
    };
    const Case cases[] = {
        {{"--data", data("iris.csv"), "--command", "32908", "--input", "116=Species", "--input",
          "671=Sepal.Leng\r\nSepal.Widt\r\nPetal.Leng\r\nPetal.Widt", "--items", "8,9"},
         {"item-8.svg", "item-9.svg"},
         {"setosa", "versicolor", "virginica"}},
        {{"--data", data("USArrests.csv"), "--command", "32907", "--input", "116=" + kArrests, "--option",
          "1:234=1", "--option", "1:141=4", "--items", "9,10"},
         {"item-9.svg", "item-10.svg"},
         {"1", "2", "3", "4", "Centroids"}},
    };
    for (const Case& c : cases) {
        const TempDir dir;
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--commentator", "off", "--graphs", dir.path().string()});
        const Finished run = runDriver(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        for (const char* graph : c.graphs) {
            std::string why;
            EXPECT_TRUE(markerBesideEachText(dir.path() / graph, c.legend, why)) << graph << ": " << why;
        }
    }
}

namespace discrim {

const std::string kIrisVariables = "Sepal.Leng\r\nSepal.Widt\r\nPetal.Leng\r\nPetal.Widt";
const std::string kCarVariables = "mpg\r\ndisp\r\nhp\r\nwt";

std::vector<std::string> discriminant(const std::string& file, const std::string& factor,
                                      const std::string& variables, std::vector<std::string> more = {})
{
    // A name without a slash is looked up in the shared data folder, and a path is used as given.
    // This lets the bad input test pass a file it writes to a temporary folder.
    std::vector<std::string> arguments = {"--data",          file.find('/') == std::string::npos ? data(file) : file,
                                          "--command",       "32908",
                                          "--input",         "116=" + factor,
                                          "--input",         "671=" + variables,
                                          "--commentator",   "off"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

const std::map<std::string, double>& reference()
{
    // Loaded at the first call and shared by the tests of this namespace, since r() looks up one
    // value at a time.
    static const std::map<std::string, double> values = readReference("discrim_runs.csv");
    return values;
}

double r(const std::string& rCase, const std::string& what, int row, int col = 0)
{
    return reference().at(rCase + "," + what + "," + std::to_string(row) + "," + std::to_string(col));
}

// The numbers of the line that starts with `start`, after it.
std::vector<double> numbersAfter(const std::string& out, const std::string& start, std::size_t from = 0)
{
    // Within this namespace it replaces the outer function of the same name. It can start at a
    // given position, which selects a table when several begin a line with the same variable. It
    // is also stricter: std::stod throws on a word that does not start with a number, so start
    // must cover the whole label.
    const auto at = out.find("\n" + start, from);
    if (at == std::string::npos)
        return {};
    std::istringstream line(out.substr(at + 1 + start.size(), out.find('\n', at + 1) - at - 1 - start.size()));
    std::vector<double> numbers;
    for (std::string word; line >> word;)
        numbers.push_back(std::stod(word));
    return numbers;
}

void expectSix(double printed, double expected, const std::string& what)
{
    // The bound for six significant digits is relative, and the 1e-12 covers an expected value of
    // zero.
    EXPECT_NEAR(printed, expected, 5e-6 * std::fabs(expected) + 1e-12) << what;
}

// Each run prints items 1 to 4, and the checks go from the eigenvalues and tests through both
// kinds of coefficients to the table of classified cases. Both data sets have three groups and
// therefore two discriminant functions.
TEST(DiscrimRun, FunctionsTestsAndClassificationAreLdas)
{
    const struct {
        std::string file;
        std::string factor;
        std::string variables;
        std::vector<std::string> names;
        std::vector<std::string> options;
        std::string rCase;
        std::string correct;
    } cases[] = {
        {"iris.csv", "Species", kIrisVariables, {"Sepal.Leng", "Sepal.Widt", "Petal.Leng", "Petal.Widt"}, {}, "iris",
         "98.00%"},
        {"mtcars.csv", "cyl", kCarVariables, {"mpg", "disp", "hp", "wt"}, {"--option", "4:177=1"}, "mtcars_size",
         "93.75%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rCase);
        std::vector<std::string> more = c.options;
        more.insert(more.end(), {"--items", "1,2,3,4"});
        const Finished run = runDriver(discriminant(c.file, c.factor, c.variables, more));
        ASSERT_EQ(run.status, 0) << run.err;
        const int g = 3;
        double total = r(c.rCase, "eigenvalue", 0) + r(c.rCase, "eigenvalue", 1);
        for (int k = 0; k < 2; ++k) {
            // The eigenvalue table indents its number by five blanks and the table of tests by
            // three. As numbersAfter ties the label to the line's start, the blanks alone keep the
            // two tables apart.
            const std::vector<double> eigen = numbersAfter(run.out, "     " + std::to_string(k + 1) + " ");
            ASSERT_EQ(eigen.size(), 3u) << run.out;
            const double lambda = r(c.rCase, "eigenvalue", k);
            expectSix(eigen[0], lambda, "eigenvalue");
            EXPECT_NEAR(eigen[1], 100 * lambda / total, 0.0051);
            // The third number is the canonical correlation, derived from the eigenvalue: an
            // eigenvalue of 3 gives the square root of 3/4, or 0.866025.
            EXPECT_NEAR(eigen[2], std::sqrt(lambda / (1 + lambda)), 5.1e-6);
            const std::vector<double> test = numbersAfter(run.out, "   " + std::to_string(k + 1) + " ");
            ASSERT_EQ(test.size(), 4u) << run.out;
            expectSix(test[0], r(c.rCase, "wilks", k), "Wilks' lambda");
            EXPECT_NEAR(test[1], r(c.rCase, "chisquare", k), 5.1e-5);
            EXPECT_EQ(test[2], r(c.rCase, "df", k));
            EXPECT_NEAR(test[3], r(c.rCase, "p", k), 5.1e-5);
        }
        // The classification functions, then the unstandardized functions: R's scaling up to
        // each function's sign.
        const auto functions = run.out.find("Classification Function Coefficients");
        const auto unstandardized = run.out.find("Unstandardized Coefficients");
        ASSERT_NE(unstandardized, std::string::npos) << run.out;
        std::vector<double> sign;
        for (std::size_t v = 0; v < c.names.size(); ++v) {
            // Searched from the heading of the classification functions, where a line holds one
            // coefficient for each group. The search for the raw coefficients below starts at its
            // own heading and expects one for each function.
            const std::vector<double> coefficients = numbersAfter(run.out, c.names[v] + " ", functions);
            ASSERT_EQ(coefficients.size(), static_cast<std::size_t>(g)) << c.names[v];
            for (int j = 0; j < g; ++j)
                expectSix(coefficients[static_cast<std::size_t>(j)], r(c.rCase, "coefficients", static_cast<int>(v), j),
                          c.names[v]);
            const std::vector<double> raw = numbersAfter(run.out, c.names[v] + " ", unstandardized);
            ASSERT_EQ(raw.size(), 2u) << c.names[v];
            for (int k = 0; k < 2; ++k) {
                // The first variable settles each function's sign, and the other variables must
                // agree with it. Classification functions are compared without a sign, because
                // they do not depend on the direction of the discriminant functions.
                if (v == 0)
                    sign.push_back(raw[static_cast<std::size_t>(k)] * r(c.rCase, "scaling", 0, k) < 0 ? -1.0 : 1.0);
                expectSix(sign[static_cast<std::size_t>(k)] * raw[static_cast<std::size_t>(k)],
                          r(c.rCase, "scaling", static_cast<int>(v), k), c.names[v] + " scaling");
            }
        }
        const std::vector<double> constants = numbersAfter(run.out, "CONSTANT ", functions);
        ASSERT_EQ(constants.size(), static_cast<std::size_t>(g));
        for (int j = 0; j < g; ++j)
            expectSix(constants[static_cast<std::size_t>(j)], r(c.rCase, "constant", j), "constant");
        // The table: each actual group's counts by predicted group.
        const auto table = run.out.find("Classification Table\n");
        for (int i = 0; i < g; ++i) {
            // Seven characters past the match is the line after the rule, where the table's body
            // begins.
            const auto row = run.out.find("------\n", table) + 7;
            std::istringstream lines(run.out.substr(row));
            std::string line;
            // Each group takes two lines and its counts are on the first. The loop reads 2i + 1
            // lines and keeps the last, so group 1 is read from the third line.
            for (int skip = 0; skip <= 2 * i; ++skip)
                std::getline(lines, line);
            std::istringstream fields(line);
            std::string label;
            int size = 0;
            fields >> label >> size;
            for (int j = 0; j < g; ++j) {
                // If the line ends early the read leaves -1 in place, which no count in the table
                // can equal.
                int count = -1;
                fields >> count;
                EXPECT_EQ(count, r(c.rCase, "table", i, j)) << line;
            }
        }
        EXPECT_NE(run.out.find("Percent of cases correctly classified: " + c.correct), std::string::npos);
    }
}

// The first run must enter all four variables in R's order with R's F and Wilks' lambda at each
// step. The second raises the limits and must stop with three.
TEST(DiscrimRun, ForwardSelectionEntersAsWilksLambdaSaysAndStopsAtItsFLimits)
{
    const Finished run = runDriver(discriminant("iris.csv", "Species", kIrisVariables,
                                                {"--option", "1:177=1", "--items", "1"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string names[] = {"Sepal.Leng", "Sepal.Widt", "Petal.Leng", "Petal.Widt"};
    std::size_t from = 0;
    for (int step = 0; step < 4; ++step) {
        // R's table stores the variable's index, so names has to follow the order of
        // kIrisVariables.
        const std::string entered = names[static_cast<int>(r("iris_forward", "entered", step))];
        const std::string lead = "Entering " + entered + " with F = ";
        // Each search goes on from the previous step's position, so the right steps printed in the
        // wrong order fail.
        from = run.out.find(lead, from);
        ASSERT_NE(from, std::string::npos) << lead << run.out;
        expectSix(std::stod(run.out.substr(from + lead.size())), r("iris_forward", "f", step), lead);
        const auto wilks = run.out.find("Wilks' lambda = ", from);
        // The label is 16 characters long, and std::stod reads the number behind it and ignores
        // the rest of the text.
        expectSix(std::stod(run.out.substr(wilks + 16)), r("iris_forward", "lambda", step), "lambda");
    }
    EXPECT_NE(run.out.find("Final model selected."), std::string::npos);

    // With both limits at 5 Sepal.Leng must stay out. The run above shows that it does enter
    // without these options, so the limits make the difference.
    const Finished limited = runDriver(discriminant(
        "iris.csv", "Species", kIrisVariables,
        {"--option", "1:177=1", "--option", "1:141=5", "--option", "1:142=5", "--items", "1"}));
    EXPECT_NE(limited.out.find("3 variables in the model."), std::string::npos) << limited.out;
    EXPECT_EQ(limited.out.find("Entering Sepal.Leng"), std::string::npos) << limited.out;
}

TEST(DiscrimRun, SavedScoresArePredictedLdaScoresToTenDigits)
{
    const TempDir dir;
    const fs::path saved = dir.path() / "out.csv";
    const Finished run = runDriver(discriminant(
        "mtcars.csv", "cyl", kCarVariables,
        {"--option", "4:177=1", "--save-results", "107=DS", "--save-data", saved.string(), "--items", "1"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const SavedSheet sheet = readSaved(saved);
    ASSERT_EQ(sheet.cells.size(), 32u);
    for (int k = 0; k < 2; ++k) {
        const auto found = std::find(sheet.header.begin(), sheet.header.end(), "DS_" + std::to_string(k + 1));
        ASSERT_NE(found, sheet.header.end());
        const auto column = static_cast<std::size_t>(found - sheet.header.begin());
        // The first row settles each function's sign for the remaining rows.
        const double sign = std::stod(sheet.cells[0][column]) * r("mtcars_size", "scores", 0, k) < 0 ? -1.0 : 1.0;
        for (int i = 0; i < 32; ++i)
            EXPECT_NEAR(sign * std::stod(sheet.cells[static_cast<std::size_t>(i)][column]),
                        r("mtcars_size", "scores", i, k), 1e-10)
                << "row " << i + 1;
    }
}

TEST(DiscrimRun, BadInputIsRefusedOrNamedByItemOne)
{
    // iris with a column of prior probabilities in its first three rows.
    const TempDir dir;
    const fs::path file = dir.path() / "iris_priors.csv";
    {
        std::istringstream in(readFile(testDataDir() / "shared" / "data" / "iris.csv"));
        // The stream lives in its own block so that the file is flushed and closed before
        // orvan-run opens it.
        std::ofstream out(file);
        std::string line;
        std::getline(in, line);
        out << line << ",a,b,c\n";
        // Each string is one row of the columns a, b and c. Column a reads 0, 0.5, 0.5 and b reads
        // 1, 0, 0: both sum to 1 but hold a zero. Column c has no zero, but 0.34 three times sums
        // to 1.02.
        const char* priors[] = {"0,1,0.34", "0.5,0,0.34", "0.5,0,0.34"};
        // Later rows get three empty cells, so every row has as many fields as the heading.
        for (int row = 0; std::getline(in, line); ++row)
            out << line << "," << (row < 3 ? priors[row] : ",,") << "\n";
    }
    std::string tooMany;
    for (int k = 0; k < 129; ++k)
        tooMany += "a\r\n";
    // The last element is left open after its equals sign, and the lambda below completes it with
    // a column's name. It must therefore stay last.
    const std::vector<std::string> columnPriors = {"--option", "4:178=1", "--option", "4:116="};
    const auto priors = [&](const std::string& column) {
        std::vector<std::string> more = columnPriors;
        more.back() += column;
        return more;
    };
    const struct {
        std::string variables;
        std::vector<std::string> more;
        std::string shown;
    } cases[] = {
        {kIrisVariables, priors("a"), "The prior probabilities must be"},
        {kIrisVariables, priors("b"), "The prior probabilities must be"},
        {kIrisVariables, priors("c"), "The prior probabilities must be"},
        {kIrisVariables, {"--option", "1:177=1", "--option", "1:141=3", "--option", "1:142=4"}, "message 1045:"},
        {kIrisVariables, {"--option", "1:177=1", "--option", "1:143=4"}, "message 964:"},
        {tooMany, {}, "message 1128:"},
        {"Species", {}, "message 1022:"},
        {"Sepal.Leng\r\nPetal.Leng\r\nSepal.Leng", {"--option", "1:177=1"}, "The selection stopped: entering"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        std::vector<std::string> more = c.more;
        more.insert(more.end(), {"--items", "1,2"});
        const Finished run = runDriver(discriminant(file.string(), "Species", c.variables, more));
        // The table mixes dialog refusals, given by message number, with reasons printed in the
        // items, so both streams are searched.
        EXPECT_NE((run.out + run.err).find(c.shown), std::string::npos) << run.out << run.err;
    }
}

// The list options count from zero in the order of kIrisVariables: 2 and 3 on item 8 pick
// Petal.Leng and Petal.Widt, and 0 on item 9 picks Sepal.Leng. As shows() checks order, picks
// placed on the wrong axes would fail.
TEST(DiscrimRun, PlotsNameTheGroupsAndTakeTheVariablesPickedFromTheLists)
{
    const TempDir dir;
    const Finished run = runDriver(discriminant(
        "iris.csv", "Species", kIrisVariables,
        {"--option", "8:242=2", "--option", "8:304=3", "--option", "9:242=3", "--option", "9:304=2", "--option",
         "9:663=0", "--graphs", dir.path().string(), "--items", "8,9,10"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> legend = {"Species", "setosa", "versicolor", "virginica"};
    const std::vector<std::string> scatter = graphTexts(dir.path() / "item-8.svg");
    EXPECT_TRUE(shows(scatter, {"Petal.Leng", "Petal.Widt"})) << ::testing::PrintToString(scatter);
    EXPECT_TRUE(shows(scatter, legend)) << ::testing::PrintToString(scatter);
    const std::vector<std::string> solid = graphTexts(dir.path() / "item-9.svg");
    EXPECT_TRUE(shows(solid, {"Petal.Widt", "Petal.Leng", "Sepal.Leng"})) << ::testing::PrintToString(solid);
    std::vector<std::string> functions = legend;
    functions.push_back("Centroids");
    EXPECT_TRUE(shows(graphTexts(dir.path() / "item-10.svg"), functions));
}

} // namespace discrim

namespace cluster {

std::vector<std::string> clustering(const std::string& file, std::vector<std::string> more)
{
    // Element 5 holds the variables, and the distance matrix test replaces it with the names of
    // its own columns.
    std::vector<std::string> arguments = {"--data", file.find('/') == std::string::npos ? data(file) : file,
                                          "--command", "32907", "--input", "116=" + kArrests, "--commentator", "off"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

const std::map<std::string, double>& reference()
{
    // Kept after the first call. The keys begin with the name of the clustering method, such as
    // "ward.D" or "kmeans".
    static const std::map<std::string, double> values = readReference("cluster_runs.csv");
    return values;
}

double r(const std::string& rCase, const std::string& what, int row, int col = 0)
{
    return reference().at(rCase + "," + what + "," + std::to_string(row) + "," + std::to_string(col));
}

// The saved clusters equal R's up to the clusters' numbers: each of ours is one of R's.
void expectSamePartition(const SavedSheet& sheet, const std::string& rCase)
{
    const auto found = std::find(sheet.header.begin(), sheet.header.end(), "CL");
    ASSERT_NE(found, sheet.header.end());
    const auto column = static_cast<std::size_t>(found - sheet.header.begin());
    ASSERT_EQ(sheet.cells.size(), 50u);
    // Two maps are needed to show a one-to-one match. If ours were 1, 1, 2 and R's 3, 3, 3, then
    // ours alone would accept both of our clusters as R's cluster 3; theirs holds 3 as our 1 and
    // fails on the third row.
    std::map<int, int> ours;
    std::map<int, int> theirs;
    for (int i = 0; i < 50; ++i) {
        const auto& row = sheet.cells[static_cast<std::size_t>(i)];
        ASSERT_LT(column, row.size());
        const int mine = std::stoi(row[column]);
        const int rs = static_cast<int>(r(rCase, "cluster", i));
        // emplace leaves an existing entry alone and returns it, so the first row of a cluster
        // records the pairing and every later row is compared with it.
        EXPECT_EQ(ours.emplace(mine, rs).first->second, rs) << "row " << i + 1;
        EXPECT_EQ(theirs.emplace(rs, mine).first->second, mine) << "row " << i + 1;
    }
}

// Runs each of the six linkage methods on the same data and compares the distance of every merge,
// then the clusters that result. Only Ward's method also has its centroids checked.
TEST(ClusterRun, HierarchicalSchedulesAndMembershipsAreHclusts)
{
    const struct {
        std::string button;
        std::string rCase;
    } methods[] = {{"176", "single"},  {"177", "complete"}, {"178", "centroid"},
                   {"181", "median"}, {"182", "average"},  {"234", "ward.D"}};
    for (const auto& m : methods) {
        SCOPED_TRACE(m.rCase);
        const TempDir dir;
        const fs::path saved = dir.path() / "out.csv";
        const Finished run = runDriver(clustering(
            "USArrests.csv", {"--option", "1:" + m.button + "=1", "--option", "1:141=4", "--items", "1,4",
                              "--save-results", "107=CL", "--save-data", saved.string()}));
        ASSERT_EQ(run.status, 0) << run.err;
        // Each merge removes one cluster, so going from 50 rows to 4 clusters takes 46 stages.
        for (int s = 0; s < 46; ++s) {
            const std::string stage = std::to_string(s + 1);
            // The stage is right-aligned in five characters and followed by three blanks, so stage
            // 1 is not mistaken for stage 11.
            const auto at = run.out.find("\n" + std::string(5 - stage.size(), ' ') + stage + "   ");
            ASSERT_NE(at, std::string::npos) << "stage " << s + 1 << run.out;
            std::istringstream line(run.out.substr(at + 1, run.out.find('\n', at + 1) - at - 1));
            int number = 0;
            int first = 0;
            int second = 0;
            double distance = 0;
            line >> number >> first >> second >> distance;
            const double expected = r(m.rCase, "height", s);
            EXPECT_NEAR(distance, expected, 5e-6 * std::fabs(expected) + 1e-12) << "stage " << s + 1;
        }
        const SavedSheet sheet = readSaved(saved);
        expectSamePartition(sheet, m.rCase);
        if (m.rCase != "ward.D")
            continue;
        // Ward's centroids, cluster by cluster as the saved numbers name R's.
        const auto column = static_cast<std::size_t>(
            std::find(sheet.header.begin(), sheet.header.end(), "CL") - sheet.header.begin());
        // Translates a saved cluster number into R's. This relies on the partitions being the
        // same, which expectSamePartition has just checked.
        std::map<int, int> rOf;
        for (int i = 0; i < 50; ++i)
            rOf[std::stoi(sheet.cells[static_cast<std::size_t>(i)][column])] = static_cast<int>(r("ward.D", "cluster", i));
        for (int c = 1; c <= 4; ++c) {
            // The search begins at the heading of the centroids, because lines of earlier tables
            // can start with the same digit. The values begin 11 characters on: a line break, the
            // digit and nine blanks.
            const auto at = run.out.find("\n" + std::to_string(c) + "         ", run.out.find("Centroids"));
            ASSERT_NE(at, std::string::npos) << run.out;
            std::istringstream line(run.out.substr(at + 11, run.out.find('\n', at + 1) - at - 11));
            for (int v = 0; v < 4; ++v) {
                double centroid = 0;
                line >> centroid;
                // R numbers its clusters from 1 and the reference rows count from 0, hence the
                // minus one.
                const double expected = r("ward.D", "centroid", rOf[c] - 1, v);
                EXPECT_NEAR(centroid, expected, 5e-6 * std::fabs(expected)) << "cluster " << c;
            }
        }
    }
}

// The result of k-means depends on where it starts, so the four seed rows 5, 10, 23 and 36 are
// given explicitly to make the run comparable with R's.
TEST(ClusterRun, KMeansFromSeedRowsIsMacQueensPartition)
{
    const TempDir dir;
    const fs::path saved = dir.path() / "out.csv";
    const Finished run = runDriver(clustering(
        "USArrests.csv", {"--option", "1:235=1", "--option", "1:141=4", "--option", "1:119=1", "--dialog",
                          "660:141=5", "--dialog", "660:142=10", "--dialog", "660:143=23", "--dialog", "660:144=36",
                          "--items", "1", "--save-results", "107=CL", "--save-data", saved.string()}));
    ASSERT_EQ(run.status, 0) << run.err;
    // Sizes are compared cluster number by cluster number, which also ties our numbering to R's;
    // expectSamePartition alone would accept any renumbering.
    for (int c = 0; c < 4; ++c)
        EXPECT_NE(run.out.find("\n" + std::to_string(c + 1) + std::string(9, ' ') +
                               std::to_string(static_cast<int>(r("kmeans", "size", c)))),
                  std::string::npos)
            << run.out;
    expectSamePartition(readSaved(saved), "kmeans");
}

TEST(ClusterRun, TypedDistanceMatrixAndBadSettings)
{
    const TempDir dir;
    const fs::path matrix = dir.path() / "distances.csv";
    // The matrix is symmetric with a zero diagonal, and its one negative entry is the distance of
    // -3 between b and d.
    std::ofstream(matrix) << "a,b,c,d\n0,1,4,9\n1,0,2,-3\n4,2,0,5\n9,-3,5,0\n";
    const std::string items = "a\r\nb\r\nc\r\nd";
    const auto typed = [&](std::vector<std::string> more) {
        std::vector<std::string> arguments = clustering(matrix.string(), std::move(more));
        // Replaces the arrests variables that clustering() put in element 5.
        arguments[5] = "116=" + items;
        return arguments;
    };
    const Finished clustered = runDriver(typed({"--items", "1,4"}));
    ASSERT_EQ(clustered.status, 0) << clustered.err;
    EXPECT_NE(clustered.out.find("Number of complete cases: 4"), std::string::npos) << clustered.out;
    EXPECT_NE(clustered.out.find("The distance matrix holds a negative distance."), std::string::npos);
    // Traces to the nearest-neighbour rule: b and d join at -3, then a joins them through b at 1,
    // and c joins last through b at 2. The third stage thus merges clusters 1 and 3 at 2.0, each
    // named by its lowest item. The negative distance is reported but does not stop the run.
    EXPECT_NE(clustered.out.find("    3           1          3            2.0"), std::string::npos) << clustered.out;

    // The limits differ by setting: 51 clusters exceed the 50 rows, and 17 are already refused
    // under the k-means option. With 1:240=1 even 10 are too many, which is fewer than the rows
    // but more than the four variables. The last case names row 5 as both seeds.
    const struct {
        std::vector<std::string> arguments;
        std::string shown;
    } cases[] = {
        {typed({"--option", "1:235=1", "--option", "1:141=2"}), "k-means cannot cluster a distance matrix."},
        {clustering("USArrests.csv", {"--option", "1:240=1", "--option", "1:141=10"}),
         "There are more clusters than items to cluster."},
        {clustering("USArrests.csv", {"--option", "1:141=51"}), "message 964:"},
        {clustering("USArrests.csv", {"--option", "1:235=1", "--option", "1:141=17"}), "message 964:"},
        {clustering("USArrests.csv", {"--option", "3:141=4"}), "message 964:"},
        {clustering("USArrests.csv", {"--option", "1:235=1", "--option", "1:141=2", "--option", "1:119=1",
                                      "--dialog", "660:141=5", "--dialog", "660:142=5"}),
         "message 1132:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const Finished run = runDriver(c.arguments);
        EXPECT_NE((run.out + run.err).find(c.shown), std::string::npos) << run.out << run.err;
    }
}

// Checks the texts of the drawn graphs and not their geometry: the title and method on the tree,
// and the axes, cluster numbers and centroids on the scatterplot. Choice 3 on item 9 is Rape,
// counted from zero in kArrests.
TEST(ClusterRun, DendrogramAndScatterplotsOfWardsClusters)
{
    const TempDir dir;
    const Finished run = runDriver(clustering(
        "USArrests.csv", {"--option", "1:234=1", "--option", "1:141=4", "--option", "9:107=1", "--option", "9:304=3",
                          "--graphs", dir.path().string(), "--items", "8,9"}));
    ASSERT_EQ(run.status, 0) << run.err;
    // A leaf per state, labelled by its row: fifty upright labels do not fit side by side in the
    // picture, so every few of them are drawn, at least one in five.
    const std::vector<std::string> tree = graphTexts(dir.path() / "item-8.svg");
    EXPECT_TRUE(shows(tree, {"Dendrogram", "Ward's,Squared Euclidean"})) << ::testing::PrintToString(tree);
    int labelled = 0;
    for (int row = 1; row <= 50; ++row)
        labelled += std::find(tree.begin(), tree.end(), std::to_string(row)) != tree.end() ? 1 : 0;
    // One label in every five of fifty rows makes ten the lowest acceptable count.
    EXPECT_GE(labelled, 10) << ::testing::PrintToString(tree);
    const std::vector<std::string> scatter = graphTexts(dir.path() / "item-9.svg");
    EXPECT_TRUE(shows(scatter, {"Murder", "Rape", "Cluster", "1", "2", "3", "4", "Centroids"}))
        << ::testing::PrintToString(scatter);

    // Under the k-means option there are no merges to draw, so the item's file must still be
    // written and hold a sentence saying so.
    const TempDir kMeans;
    ASSERT_EQ(runDriver(clustering("USArrests.csv", {"--option", "1:235=1", "--option", "1:141=2", "--graphs",
                                                     kMeans.path().string(), "--items", "8"}))
                  .status,
              0);
    EXPECT_TRUE(shows(graphTexts(kMeans.path() / "item-8.svg"), {"k-means has no dendrogram."}));
}

} // namespace cluster

} // namespace
} // namespace orvan::test
