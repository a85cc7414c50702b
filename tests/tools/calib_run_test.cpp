// Calibration Models run by orvan-run through the regression module: the cars fit against R
// (tests/data/calib/calib_reference.R), the transformed models, Save Results at full precision
// and a saved model read back in predict mode, and the refusals of bad input and options.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

// R's values as lists of numbers under their keys. The tests look keys up with at(), so a key
// absent from the file throws instead of comparing against nothing.
std::map<std::string, std::vector<double>> reference()
{
    return readReferenceValues(testDataDir() / "calib" / "calib_reference.txt");
}

// Launches command 32964 with `y` in field 1. Field 2 is passed only when `x` is not empty, which
// lets a test leave it blank or supply it through `more`, whose arguments come last.
Finished runCalib(const std::string& data, const std::string& y, const std::string& x, std::vector<std::string> more)
{
    std::vector<std::string> arguments = {"--data", data, "--command", "32964", "--field", "1=" + y};
    if (!x.empty())
        arguments.insert(arguments.end(), {"--field", "2=" + x});
    arguments.insert(arguments.end(), more.begin(), more.end());
    return runOrvan(arguments, {.modules = regressionModuleDir()});
}

std::string shared(const std::string& name)
{
    return sharedFile("data/" + name).string();
}

// The lines of a pane from its first line up to the one that starts with `last`.
std::string linesUpTo(const std::string& text, const std::string& last)
{
    const auto end = text.find(last);
    // The cut falls at the first newline after `last`, so the line holding it is kept whole
    // without its newline. When `last` does not occur, the whole text comes back.
    return end == std::string::npos ? text : text.substr(0, text.find('\n', end));
}

// Checks the printed summary of the straight-line fit: the coefficient table, the split of the
// residual into lack of fit and pure error, and the statistics below them.
TEST(CalibRun, TheSummaryOfCarsIsRsFitWithItsLackOfFit)
{
    const auto r = reference();
    const Finished run = runCalib(shared("cars.csv"), "dist", "speed", {"--items", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string& out = run.out;
    const std::vector<double> intercept = numbersAfter(out, "Intercept");
    const std::vector<double> slope = numbersAfter(out, "Slope");
    // Each coefficient line carries four numbers: estimate, standard error, t and P-value. The
    // first three go against R in the loop, where index 0 of each reference list is the intercept
    // and index 1 the slope.
    ASSERT_EQ(intercept.size(), 4u) << out;
    ASSERT_EQ(slope.size(), 4u);
    const char* keys[] = {"cars_coefficients", "cars_errors", "cars_t"};
    for (std::size_t k = 0; k < 3; ++k) {
        expectPrinted(intercept[k], r.at(keys[k])[0], keys[k]);
        expectPrinted(slope[k], r.at(keys[k])[1], keys[k]);
    }
    EXPECT_NEAR(intercept[3], 0.0123, 1e-12);
    const std::vector<double> lack = numbersAfter(out, "Lack-of-Fit");
    // The five columns are sum of squares, degrees of freedom, mean square, F and P-value. The
    // degrees of freedom must add up to those of the residual: 17 here and 31 for pure error make
    // 48, which is 50 observations less two coefficients.
    ASSERT_EQ(lack.size(), 5u) << out;
    expectPrinted(lack[0], r.at("cars_lack_of_fit")[0], "lack-of-fit SS");
    EXPECT_EQ(lack[1], 17);
    EXPECT_EQ(lack[3], 1.24);
    EXPECT_EQ(lack[4], 0.2948);
    const std::vector<double> pure = numbersAfter(out, "Pure Error");
    expectPrinted(pure.at(0), r.at("cars_pure_error")[0], "pure error");
    EXPECT_EQ(pure.at(1), 31);
    expectPrinted(numbersAfter(out, "Correlation Coefficient =").at(0), r.at("cars_r_rsquared_s")[0], "r");
    expectPrinted(numbersAfter(out, "R-Squared =").at(0), r.at("cars_r_rsquared_s")[1], "R-squared");
    expectPrinted(numbersAfter(out, "Standard Error of Est. =").at(0), r.at("cars_r_rsquared_s")[2], "s");
    EXPECT_NE(out.find("Linear model: Y = a + b*X"), std::string::npos);
    // The blanks belong to the label; a bare n would also match inside ordinary words.
    EXPECT_EQ(numbersAfter(out, "n     ").at(0), 50);
}

// For models fitted on transformed data, the coefficients, their standard errors and the summary
// statistics are compared as printed, without converting them back to the original units.
TEST(CalibRun, TransformedModelsPrintTheirLinesOnTheTransformedScales)
{
    const auto r = reference();
    struct Case {
        std::string data, y, x, option;
        const char* key;
    };
    // Each option selects the model named in its reference key.
    const Case cases[] = {{shared("trees.csv"), "Volume", "Girth", "1:235=1", "trees_multiplicative"},
                          {shared("pressure.csv"), "pressure", "temperatur", "1:177=1", "pressure_exponential"}};
    for (const Case& c : cases) {
        const Finished run = runCalib(c.data, c.y, c.x, {"--option", c.option, "--items", "1"});
        ASSERT_EQ(run.status, 0) << run.err;
        // The reference list holds, in order, intercept, slope, the standard errors of the two,
        // the standard error of estimation and R-squared.
        const std::vector<double>& v = r.at(c.key);
        const std::vector<double> intercept = numbersAfter(run.out, "Intercept");
        const std::vector<double> slope = numbersAfter(run.out, "Slope");
        ASSERT_GE(intercept.size(), 2u) << run.out;
        ASSERT_GE(slope.size(), 2u) << run.out;
        expectPrinted(intercept[0], v[0], c.key);
        expectPrinted(slope[0], v[1], c.key);
        expectPrinted(intercept[1], v[2], c.key);
        expectPrinted(slope[1], v[3], c.key);
        expectPrinted(numbersAfter(run.out, "Standard Error of Est. =").at(0), v[4], c.key);
        expectPrinted(numbersAfter(run.out, "R-Squared =").at(0), v[5], c.key);
    }
}

// A round trip: the first run fits the model and saves its statistics as column MS, the second
// loads that file and predicts from the column alone. Both runs must then print the same model
// table and the same X for a pressure of 500.
TEST(CalibRun, ASavedModelPredictsAsTheFitItCameFrom)
{
    const auto r = reference();
    TempDir dir;
    const std::string file = (dir.path() / "out.csv").string();
    // The number before the colon is the item an option belongs to, so 177 here, for item 4, is a
    // different setting from the 177 of item 1 below, which selects the exponential model.
    const std::vector<std::string> at500 = {"--option", "4:177=1", "--option", "4:142=500", "--option", "4:313=1"};
    std::vector<std::string> more = {"--option", "1:177=1", "--items", "1,4", "--save-results", "107=MS",
                                     "--save-data", file};
    more.insert(more.end(), at500.begin(), at500.end());
    const Finished fit = runCalib(shared("pressure.csv"), "pressure", "temperatur", more);
    ASSERT_EQ(fit.status, 0) << fit.err;
    const std::vector<std::vector<std::string>> rows = csvRows(readFile(file));
    // The statistics column sets the number of rows, as it is longer than the pressure data. It is
    // added after the data columns, which is why it is read with back().
    ASSERT_EQ(rows.size(), 56u) << "the header and 55 statistics";
    ASSERT_EQ(rows[0].back(), "MS");
    // The first two statistics are the intercept and slope. The tight tolerances show that they
    // are saved at full precision rather than as printed; rounded ones could alter the later
    // predictions.
    EXPECT_NEAR(std::stod(rows[1].back()), r.at("pressure_exponential")[0], 1e-14);
    EXPECT_NEAR(std::stod(rows[2].back()), r.at("pressure_exponential")[1], 1e-16);
    EXPECT_EQ(rows[9].back(), "1") << "the model type";

    // Predicting X from Y with the saved column: the same model, and the same X for a pressure
    // of 500 to every printed digit.
    const Finished predict = runOrvan({"--data", file, "--command", "32964", "--input", "177=1", "--field",
                                       "1=pressure", "--field", "3=MS", "--items", "1,4", "--option", "4:142=500",
                                       "--option", "4:313=1"},
                                      {.modules = regressionModuleDir()});
    ASSERT_EQ(predict.status, 0) << predict.err;
    EXPECT_NE(predict.out.find("Model statistics: MS"), std::string::npos) << predict.out;
    const std::string model = "Exponential model";
    // Cuts the table from the model's name to its standard error line, leaving out what stands
    // above it, since the predicting run also names its statistics column. If the model's name is
    // absent, substr throws and the test fails.
    const auto tableOf = [&](const std::string& out) {
        const std::string text = itemText(out, 1);
        return linesUpTo(text.substr(text.find(model)), "Standard Error of Est.");
    };
    EXPECT_EQ(tableOf(predict.out), tableOf(fit.out));
    // The leading blanks are part of the label, so the number is matched as a right-aligned table
    // entry and not as the tail of a longer one.
    const std::vector<double> fitted = numbersAfter(itemText(fit.out, 4), "        500.0");
    const std::vector<double> read = numbersAfter(itemText(predict.out, 4), "        500.0");
    ASSERT_EQ(fitted.size(), 3u) << fit.out;
    // Exact equality is fair here because both sides are read from printed text. Comparing with R
    // afterwards shows that the shared answer is also the right one.
    EXPECT_EQ(read, fitted);
    const std::vector<double>& x = r.at("pressure_inverse_500");
    for (std::size_t k = 0; k < 3; ++k)
        expectPrinted(fitted[k], x[k], "X for 500");
}

// Saves nine result columns in one run and reads them back from the written file, so the values
// are tested beyond the digits a pane prints.
TEST(CalibRun, SaveResultsAgreesWithRAtFullPrecision)
{
    const auto r = reference();
    TempDir dir;
    const std::string file = (dir.path() / "out.csv").string();
    const Finished run = runCalib(shared("cars.csv"), "dist", "speed",
                                  {"--items", "1", "--save-results", "108=P", "--save-results", "109=PL",
                                   "--save-results", "110=PU", "--save-results", "111=CL", "--save-results", "112=CU",
                                   "--save-results", "113=R", "--save-results", "128=SR", "--save-results", "129=H",
                                   "--save-results", "130=B", "--save-data", file});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::vector<std::string>> rows = csvRows(readFile(file));
    // One header row and the 50 observations. The two data columns come first, so the saved ones
    // start at index 2, in the order in which they were asked for.
    ASSERT_EQ(rows.size(), 51u);
    ASSERT_EQ(rows[0][2], "P");
    // The order must follow that of the save arguments above, P to H, because column 2 + k is
    // compared with key k.
    const char* keys[] = {"cars_fitted", "cars_plower", "cars_pupper", "cars_clower",
                          "cars_cupper", "cars_residuals", "cars_rstudent", "cars_hat"};
    for (std::size_t i = 1; i < rows.size(); ++i) {
        for (std::size_t k = 0; k < 8; ++k) {
            // Row 0 is the header, so file row i belongs to observation i - 1. The tolerance is
            // relative for values above 1 in size and absolute below that.
            const double expected = r.at(keys[k])[i - 1];
            EXPECT_NEAR(std::stod(rows[i][2 + k]), expected, 1e-10 * std::max(1.0, std::fabs(expected)))
                << keys[k] << " row " << i;
        }
    }
    // B is the ninth saved column, at index 2 + 8 = 10. It stays out of the loop because it holds
    // one value per coefficient, not one per observation.
    EXPECT_NEAR(std::stod(rows[1][10]), r.at("cars_coefficients")[0], 1e-12);
    EXPECT_NEAR(std::stod(rows[2][10]), r.at("cars_coefficients")[1], 1e-13);
    EXPECT_EQ(rows[3][10], "") << "two coefficients";
}

TEST(CalibRun, TheGraphsAndTheCommentatorOfCars)
{
    TempDir dir;
    const Finished run = runCalib(shared("cars.csv"), "dist", "speed",
                                  {"--items", "1,5,8,9,10", "--graphs", dir.path().string(), "--commentator", "on"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The leading blanks and the newline pin the equation down as a complete line, so an extra
    // term at its end would fail.
    EXPECT_NE(itemText(run.out, 1).find("   dist = -17.5791 + 3.93241*speed\n"), std::string::npos) << run.out;
    const std::string best = itemText(run.out, 5);
    // The line break inside the expected text is where the commentator wraps, so a change in
    // wrapping fails this check as well as a change in wording.
    EXPECT_NE(best.find("the multiplicative model yields\nthe highest R-Squared value with 73.3144%."), std::string::npos)
        << best;
    // Each graph item is written to the graphs folder under its item number. All three files must
    // exist, but only the first is opened for its title.
    for (int item : {8, 9, 10})
        EXPECT_TRUE(std::filesystem::exists(dir.path() / ("item-" + std::to_string(item) + ".svg"))) << item;
    EXPECT_NE(readFile(dir.path() / "item-8.svg").find("Plot of Fitted Model"), std::string::npos);
}

TEST(CalibRun, BadInputAndOptionsAreRefusedWithTheirMessages)
{
    struct Case {
        std::vector<std::string> more;
        const char* message;
    };
    // The first case asks for prediction without a model in field 3. The second gives 60 where at
    // most 50 is accepted, the third offers a plain data column as model statistics, and the last
    // two choose models that are refused for these data.
    const Case cases[] = {
        {{"--input", "177=1"}, "message 1019: Entry in field #3 cannot be blank."},
        {{"--field", "2=speed", "--option", "3:145=60"}, "message 962: Please enter a number between 0.01 and 50."},
        {{"--field", "2=speed", "--field", "3=dist"}, "Model statistics do not have the proper form."},
        {{"--field", "2=speed", "--option", "1:178=1"}, "The model entered is not valid."},
        {{"--field", "2=speed", "--option", "1:239=1"}, "The model entered is not valid."},
    };
    for (const Case& c : cases) {
        std::vector<std::string> more = c.more;
        more.insert(more.end(), {"--items", "1"});
        // Field 2 is left out here, so each case decides for itself whether speed is supplied.
        const Finished run = runCalib(shared("cars.csv"), "dist", "", more);
        // Both streams are searched together, so a case need not say whether its message comes
        // from a pane or from the error stream.
        const std::string printed = run.out + run.err;
        EXPECT_NE(printed.find(c.message), std::string::npos) << c.message << "\n" << printed;
    }
}

} // namespace
} // namespace orvan::test
