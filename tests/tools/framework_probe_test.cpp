// The test module's Framework Probe run by orvan-run: the module framework's variables,
// statistics, routines and dialog exchange as a module uses them. Expected numbers are R's
// (quantile type 2 for the quartiles), rounded to the six digits the module prints.

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

// orvan-run as its own process; the test main points it at the test module.
Finished runProbe(const std::string& data, const std::vector<std::string>& more)
{
    // All runs in this file open one data file and give command 32911. Callers add only inputs,
    // options, items and places to save, so an empty list leaves the dialog's fields blank, which
    // the refusal test below relies on.
    QStringList list{"--data", QString::fromStdString(data), "--command", "32911"};
    for (const std::string& argument : more)
        list << QString::fromStdString(argument);
    return runOrvan(list);
}

std::string mtcars()
{
    return sharedFile("data/mtcars.csv").string();
}

TEST(FrameworkProbe, SummaryStatisticsOfAColumnAgreeWithR)
{
    const Finished run = runProbe(mtcars(), {"--input", "116=mpg", "--items", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Mode stays empty because several values of mpg occur twice and none more often; the label is
    // printed all the same.
    EXPECT_EQ(run.out, "=== item 1: Summary Statistics\n"
                       "Count = 32.0\n"
                       "Average = 20.0906\n"
                       "Median = 19.2\n"
                       "Mode = \n"
                       "Geometric mean = 19.2501\n"
                       "Variance = 36.3241\n"
                       "Standard deviation = 6.02695\n"
                       "Standard error = 1.06542\n"
                       "Minimum = 10.4\n"
                       "Maximum = 33.9\n"
                       "Range = 23.5\n"
                       "Lower quartile = 15.35\n"
                       "Upper quartile = 22.8\n"
                       "Interquartile range = 7.45\n"
                       "Skewness = 0.672377\n"
                       "Standardized skewness = 1.55279\n"
                       "Kurtosis = -0.0220063\n"
                       "Standardized kurtosis = -0.0254107\n"
                       "Coefficient of variation = 29.9988\n"
                       "Sum = 642.9\n");
}

TEST(FrameworkProbe, AnExpressionUnderASelectionAndTheAddedNumber)
{
    // 2 mpg of the 13 cars with am = 1.
    const Finished selected = runProbe(mtcars(), {"--input", "116=mpg*2", "--input", "117=am", "--items", "1"});
    ASSERT_EQ(selected.status, 0) << selected.err;
    // Each text includes its line end, so 45.6 cannot pass for 45.61 and the mode must really be
    // empty. The capital in Skewness keeps it from matching the standardized line. The sum 634.2
    // over the 13 selected cars gives the average 48.7846.
    for (const char* line :
         {"Count = 13.0\n", "Average = 48.7846\n", "Median = 45.6\n", "Mode = \n", "Geometric mean = 47.2985\n",
          "Variance = 152.103\n", "Lower quartile = 42.0\n", "Upper quartile = 60.8\n", "Skewness = 0.0672942\n",
          "Kurtosis = -1.15861\n", "Standardized kurtosis = -0.852713\n", "Sum = 634.2\n"})
        EXPECT_NE(selected.out.find(line), std::string::npos) << line << selected.out;

    // A column named in parentheses, in any case.
    const Finished named = runProbe(mtcars(), {"--input", "116=( MPG )", "--items", "1"});
    // The count of 32 and the average of the plain mpg run show that parentheses, blanks and
    // capitals lead to the same column, with no row lost.
    ASSERT_EQ(named.status, 0) << named.err;
    EXPECT_NE(named.out.find("Count = 32.0\nAverage = 20.0906\n"), std::string::npos) << named.out;

    // Option 141 of the first options dialog is a number added to each value: with 1 the average
    // goes from 20.0906 to 21.0906 and the median from 19.2 to 20.2, while the standard deviation
    // must stay at 6.02695.
    const Finished shifted = runProbe(mtcars(), {"--input", "116=mpg", "--option", "1:141=1", "--items", "1"});
    ASSERT_EQ(shifted.status, 0) << shifted.err;
    EXPECT_NE(shifted.out.find("Average = 21.0906\nMedian = 20.2\n"), std::string::npos) << shifted.out;
    EXPECT_NE(shifted.out.find("Standard deviation = 6.02695\n"), std::string::npos) << shifted.out;
}

TEST(FrameworkProbe, RefusedInputAndOptionsExitWithTheirMessages)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Input 116 is reported as field #1 and input 261 as field #3, so the messages count fields by
    // their place in the dialog and not by their id. The option rows separate a number out of
    // range (2e6) from text that is no number: 1x must not be read as 1, nor +-5 as -5.
    const Case cases[] = {
        {{"--input", "116=name"}, "message 1022: Entry in field #1 must be numeric.\n"},
        {{"--input", "116=mpg", "--input", "261=name"}, "message 1022: Entry in field #3 must be numeric.\n"},
        {{}, "message 1019: Entry in field #1 cannot be blank.\n"},
        {{"--input", "116=mpg", "--option", "1:141=2e6"},
         "message 962: Please enter a number between -1000000 and 1000000.\n"},
        {{"--input", "116=mpg", "--option", "1:141=1x"}, "message 961: Please enter a number.\n"},
        {{"--input", "116=mpg", "--option", "1:141=+-5"}, "message 961: Please enter a number.\n"},
    };
    for (const Case& c : cases) {
        const Finished run = runProbe(mtcars(), c.arguments);
        EXPECT_EQ(run.status, 2) << c.message << run.err;
        // The error output is compared whole, so the refusal must be the only thing written there;
        // a second message or a warning would fail the case.
        EXPECT_EQ(run.err, c.message);
    }
}

// Each row of the data names a routine in fn and gives its arguments in x, a and b. The printed
// numbers are those of the sheet's rows, so the two rows left out show as a gap: 15 is followed by
// 18. The word refused marks a routine that rejected its arguments, while row 18, which lacks one,
// prints its name and nothing after it.
TEST(FrameworkProbe, EachRowsRoutineOnItsValuesOrRefused)
{
    const std::string data = (testDataDir() / "modframework/routines.csv").string();
    const Finished run = runProbe(data, {"--input", "116=x", "--input", "122=fn", "--input", "261=a", "--input",
                                         "262=b", "--input", "117=sel", "--items", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    // A name that is no routine is left out, as is the row the selection leaves out; a missing
    // argument gives an empty value.
    EXPECT_EQ(run.out, "=== item 2: Routines\n"
                       "1 NormalCdf 0.975002\n"
                       "2 InverseNormal 1.95996\n"
                       "3 TDistCdf 8.33535E-23\n"
                       "4 TQuantile 6.01666\n"
                       "5 GammaFunction refused\n"
                       "6 LogGamma 0.572365\n"
                       "7 IncompleteBeta 0.579825\n"
                       "8 FDistCdf 0.479665\n"
                       "9 FDensity 0.404123\n"
                       "10 SafePow refused\n"
                       "11 SafeSqrt 1.41421\n"
                       "12 SafeExp refused\n"
                       "13 SafeLog refused\n"
                       "14 SafeLog10 3.0\n"
                       "15 SafeDivide refused\n"
                       "18 TDistCdf \n");
}

TEST(FrameworkProbe, TheGraphOfXAgainstTheRowNumberIsWrittenWithItsAxes)
{
    const TempDir folder;
    // A graph is written into the given folder as item-8.svg, named by its item number. The folder
    // object has to live until the picture has been read.
    const Finished run = runProbe(mtcars(), {"--input", "116=mpg", "--items", "8", "--graphs", folder.path().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string picture = readFile(folder.path() / "item-8.svg");
    // mpg runs from 10.4 to 33.9: the vertical axis from 10 to 35 in round steps of 5, the rows
    // from 0 to 40.
    for (const char* text : {">Plot of mpg<", ">Row number<", ">mpg<", ">10<", ">15<", ">35<", ">40<"})
        EXPECT_NE(picture.find(text), std::string::npos) << text;
    // These labels would appear if an axis ended at the data's own limits or took steps other than
    // the round ones. The angle brackets tie each search to a whole text element, so the digits of
    // a coordinate cannot match.
    for (const char* text : {">14<", ">34<", ">38<"})
        EXPECT_EQ(picture.find(text), std::string::npos) << text;
}

// The saved sheet's column as numbers, an empty cell as NaN.
std::vector<double> savedColumn(const std::filesystem::path& file, const std::string& name)
{
    std::istringstream lines(readFile(file));
    std::string line;
    std::getline(lines, line);
    std::vector<std::string> header;
    std::istringstream heads(line);
    // A name in double quotes loses them, so callers look it up bare; the size test leaves a lone
    // quote as it is. The line is cut at each comma, so names must not contain one.
    for (std::string field; std::getline(heads, field, ',');)
        header.push_back(field.size() > 1 && field.front() == '"' ? field.substr(1, field.size() - 2) : field);
    const auto column = static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    std::vector<double> values;
    while (std::getline(lines, line)) {
        std::istringstream cells(line);
        std::string cell;
        // The work is done in the loop's condition: after column + 1 reads cell holds the wanted
        // text, for column 2 the third one. If the wanted cell is the last of the line and empty,
        // getline clears cell before it fails, so the row still counts as empty and does not keep
        // its neighbour's value.
        for (std::size_t k = 0; k <= column && std::getline(cells, cell, ','); ++k) {
        }
        // With CR LF line ends the last cell keeps the carriage return. Without this step an empty
        // last cell would not look empty and stod would throw on it.
        if (!cell.empty() && cell.back() == '\r')
            cell.pop_back();
        values.push_back(cell.empty() ? std::nan("") : std::stod(cell));
    }
    return values;
}

// Counts the decimal digits in which a value agrees with its reference, as minus the log of the
// relative error: 20.0906 against 20.090625 gives about 5.9. Equal values get 17, more than two
// different doubles can reach, and this also avoids zero over zero when both are zero. An empty
// cell, read as NaN, gives NaN, and no EXPECT_GE accepts that. Against a reference of zero only an
// exact match passes.
double correctDigits(double value, double certified)
{
    return value == certified ? 17.0 : -std::log10(std::fabs(value - certified) / std::fabs(certified));
}

TEST(FrameworkProbe, SavedResultsKeepEveryDigit)
{
    // The certified values of the reference set of 100 measurements of the speed of light.
    const TempDir folder;
    const std::filesystem::path saved = folder.path() / "out.csv";
    const std::string data = (testDataDir() / "modframework/michelso.csv").string();
    const Finished run = runProbe(
        data, {"--input", "116=Y", "--save-results", "107=PSTATS", "--save-data", saved.string(), "--items", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The saved column holds the statistics in the order in which item 1 prints them: index 0 is
    // the count, 1 the average, 3 the mode, 6 the standard deviation and 19 the sum.
    const std::vector<double> statistics = savedColumn(saved, "PSTATS");
    ASSERT_EQ(statistics.size(), 100u); // the twenty values, then empty cells
    EXPECT_EQ(statistics[0], 100.0);
    // Thirteen digits prove that the column does not come from the printed text: the average
    // rounded to six digits, 299.852, would agree with the certified value in only about 5.9.
    EXPECT_GE(correctDigits(statistics[1], 299.852400000000), 13.0) << statistics[1];
    EXPECT_GE(correctDigits(statistics[6], 0.0790105478190518), 12.0) << statistics[6];
    EXPECT_TRUE(std::isnan(statistics[3])); // no single mode
    EXPECT_TRUE(std::isnan(statistics[20]));

    // The routines' values row by row; a refused one and a missing one are empty.
    const std::filesystem::path routines = folder.path() / "routines.csv";
    // Result 108 holds the routines' values, where 107 held the statistics. The selection column
    // is not given here, so no row is left out on its account.
    const Finished values = runProbe((testDataDir() / "modframework/routines.csv").string(),
                                     {"--input", "116=x", "--input", "122=fn", "--input", "261=a", "--input", "262=b",
                                      "--save-results", "108=FVALS", "--save-data", routines.string(), "--items", "2"});
    ASSERT_EQ(values.status, 0) << values.err;
    const std::vector<double> column = savedColumn(routines, "FVALS");
    // Guards the access to index 4 below; the refused GammaFunction is row 5 of the sheet.
    ASSERT_GE(column.size(), 5u);
    EXPECT_GE(correctDigits(column[0], 0.97500210485177963), 15.0) << column[0]; // R: pnorm(1.96)
    EXPECT_TRUE(std::isnan(column[4]));                                          // GammaFunction refused
}

// The same results are checked twice: as printed text of six digits and as the saved column
// against R's full values. Only the second can tell neighbouring whole numbers apart, since row 5
// prints 1.00309E6 for 1003092 and row 16 prints 5.00049E8 for 500048861.
TEST(FrameworkProbe, ChiSquareGammaAndCountRoutinesPrintAndSaveRsValues)
{
    const TempDir folder;
    const std::filesystem::path saved = folder.path() / "out.csv";
    const Finished run = runProbe((testDataDir() / "modframework/count_routines.csv").string(),
                                  {"--input", "116=x", "--input", "122=fn", "--input", "261=a", "--input", "262=b",
                                   "--save-results", "108=P", "--save-data", saved.string(), "--items", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    // PoissonCdf (mean, k) and BinomialCdf (k, p, n) repeat rows 12 and 15 in their own orders;
    // a negative mean has no value.
    EXPECT_EQ(run.out, "=== item 2: Routines\n"
                       "1 ChiSquareCdf 0.000999912\n"
                       "2 ChiSquareUpperTail 1.24871E-24\n"
                       "3 PoissonInverse 996911.0\n"
                       "4 PoissonInverse 1.E6\n"
                       "5 PoissonInverse 1.00309E6\n"
                       "6 BinomialUpperTail 0.0684236\n"
                       "7 ChiSquareQuantile 18.307\n"
                       "8 ChiSquareUpperQuantile 96.2391\n"
                       "9 GammaLowerTail 0.0374342\n"
                       "10 GammaUpperTail 1.41102E-41\n"
                       "11 GammaQuantile 0.0000785439\n"
                       "12 PoissonLowerTail 0.0202567\n"
                       "13 PoissonUpperTail 0.00000188421\n"
                       "14 PoissonCdf 0.0202567\n"
                       "15 BinomialLowerTail 0.0159612\n"
                       "16 BinomialInverse 5.00049E8\n"
                       "17 BinomialCdf 0.0159612\n"
                       "18 PoissonInverse \n");
    // R: pchisq, pchisq(lower.tail = FALSE), qpois, pbinom(139, lower.tail = FALSE), qchisq,
    // qchisq(lower.tail = FALSE), pgamma, pgamma(lower.tail = FALSE), qgamma, ppois,
    // ppois(149, lower.tail = FALSE), ppois, pbinom, qbinom, pbinom.
    const double r[] = {0.00099991198130287015, 1.2487089336012262e-24, 996911, 1000000, 1003092,
                        0.068423586868981853,   18.307038053275146,     96.239123938093826,
                        0.03743422675270363,    1.4110215102111522e-41, 7.8543928954851028e-05,
                        0.020256715056664407,   1.8842104660386706e-06, 0.020256715056664407,
                        0.015961162790008268,   500048861,              0.015961162790008268};
    const std::vector<double> column = savedColumn(saved, "P");
    // Seventeen rows have a value in R, and the eighteenth is the one without a result. The exact
    // size makes sure that it takes an empty cell and is not dropped, which the check of the last
    // cell then relies on.
    ASSERT_EQ(column.size(), std::size(r) + 1);
    for (std::size_t row = 0; row < std::size(r); ++row)
        EXPECT_GE(correctDigits(column[row], r[row]), 12.0) << "row " << row + 1 << ": " << column[row];
    EXPECT_TRUE(std::isnan(column.back()));
}

TEST(FrameworkProbe, SaveResultsReplacesAskingFirstAndRefusesBadTargets)
{
    const TempDir folder;
    const std::filesystem::path saved = folder.path() / "out.csv";
    // The results go into the very column they are computed from. The run must warn with message
    // 902 and still finish with status 0, and the statistics must come from the old values: the
    // count 32 and the mean 20.090625 are those of the original mpg.
    const Finished replaced = runProbe(
        mtcars(), {"--input", "116=mpg", "--save-results", "107=mpg", "--save-data", saved.string(), "--items", "1"});
    ASSERT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_NE(replaced.err.find("message 902: "), std::string::npos) << replaced.err;
    const std::vector<double> mpg = savedColumn(saved, "mpg");
    ASSERT_EQ(mpg.size(), 32u);
    EXPECT_EQ(mpg[0], 32.0);
    EXPECT_GE(correctDigits(mpg[1], 20.090625), 15.0) << mpg[1]; // R: mean(mtcars$mpg)
    EXPECT_GE(correctDigits(mpg[6], 6.0269480520891037), 15.0) << mpg[6];
    // The twenty statistics fill only the top of the 32 rows. The rest must be emptied, or old mpg
    // values would stand below them as if they were results.
    EXPECT_TRUE(std::isnan(mpg[20]));

    // A column name may not start with a digit, and the refusal comes with status 2 like those of
    // the dialogs.
    const Finished invalid = runProbe(mtcars(), {"--input", "116=mpg", "--save-results", "107=2x", "--items", "1"});
    EXPECT_EQ(invalid.status, 2);
    EXPECT_EQ(invalid.err, "message 1017: Invalid name for new column.\n");

    // Only two results are offered.
    const Finished hidden = runProbe(mtcars(), {"--input", "116=mpg", "--save-results", "109=X", "--items", "1"});
    // Asking for a result that the dialog does not have ends with status 1, apart from the 2 of a
    // refused entry.
    EXPECT_EQ(hidden.status, 1) << hidden.err;
}

} // namespace
} // namespace orvan::test
