// Ridge Regression run by orvan-run through the regression module: the printed fits against R
// (tests/data/ridge/longley_ridge.R) at k = 0, at k = 0.01 and with weights, Save Results at full
// precision, the Commentator's equation and the refusals of bad input and options.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

// The sheet keeps ten characters of a column's name.
const std::vector<std::string> kNames = {"GNP.deflat", "GNP", "Unemployed", "Armed.Forc", "Population", "Year"};

// Each name ends in CR LF, the last one included, so the six names make one text of six lines. It
// is the value for field 2, which takes a list of columns.
std::string independents()
{
    std::string text;
    for (const std::string& name : kNames)
        text += name + "\r\n";
    return text;
}

// Runs command 32968 with Employed as field 1 and the given list as field 2. The arguments in more
// are appended after these, so a test states only what differs. The default list is built afresh
// at each call that leaves it out.
Finished runRidge(const std::string& data, std::vector<std::string> more, const std::string& list = independents())
{
    std::vector<std::string> arguments = {"--data",  (testDataDir() / data).string(), "--command", "32968",
                                          "--field", "1=Employed",                    "--field",   "2=" + list};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return runOrvan(arguments, {.modules = regressionModuleDir()});
}

// Maps a name to its row of values from R. Single figures such as k0_rsquared are vectors too and
// are read with [0]. The tests use at(), so a name missing from the file throws instead of
// comparing against nothing.
std::map<std::string, std::vector<double>> reference()
{
    return readReferenceValues(testDataDir() / "ridge" / "longley_ridge.txt");
}

// One loop checks all three fits. Each case names the reference rows it must match, so a new case
// needs only its data, its arguments and its keys.
TEST(RidgeRun, TheSummaryPrintsRsFitAtZeroAtKAndWithWeights)
{
    const auto r = reference();
    struct Case {
        const char* what;
        std::string data;
        std::vector<std::string> more;
        // These are keys into the reference map, not values. A null inflation key means there is
        // no reference for the factors: the weighted case still has to print that column, but its
        // numbers are not compared.
        const char *coefficients, *inflation, *rSquared, *se;
    };
    const Case cases[] = {
        {"least squares", "shared/data/longley.csv", {}, "lm_coefficients", "lm_vif", "k0_rsquared", "k0_se"},
        {"k = 0.01", "shared/data/longley.csv", {"--option", "1:144=0.01"}, "lmridge_coefficients", "k001_vif",
         "k001_rsquared", "k001_se"},
        {"weighted", "ridge/longley_weighted.csv", {"--field", "4=w"}, "weighted_coefficients", nullptr,
         "weighted_rsquared", "weighted_se"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> more = c.more;
        more.insert(more.end(), {"--items", "1"});
        const Finished run = runRidge(c.data, more);
        // A failed run has no table to read, so the test stops here and shows what went to
        // standard error.
        ASSERT_EQ(run.status, 0) << c.what << run.err;
        const std::string& out = run.out;
        // The constant comes first, then the six variables in the order of kNames: b[0] is the
        // constant and b[1] belongs to GNP.deflat. The inflation factors have no entry for the
        // constant, so they are read with j where the coefficients take j + 1.
        const std::vector<double>& b = r.at(c.coefficients);
        expectPrinted(numbersAfter(out, "CONSTANT").at(0), b[0], c.what);
        for (std::size_t j = 0; j < kNames.size(); ++j) {
            // The space after the name matters: "GNP" alone also matches the start of
            // "GNP.deflat", whose line would then be read in its place.
            const std::vector<double> line = numbersAfter(out, kNames[j] + " ");
            ASSERT_EQ(line.size(), 2u) << c.what << " " << kNames[j] << "\n" << out;
            // The parentheses make the right side a std::string first; c.what + " " on its own
            // would try to add two pointers and not compile.
            expectPrinted(line[0], b[j + 1], c.what + (" " + kNames[j]));
            if (c.inflation)
                expectPrinted(line[1], r.at(c.inflation)[j], c.what + (" VIF " + kNames[j]));
        }
        // The label is searched with its equals sign, and at(0) throws if no number follows it, so
        // a missing line fails the test.
        expectPrinted(numbersAfter(out, "R-Squared =").at(0), r.at(c.rSquared)[0], c.what);
        expectPrinted(numbersAfter(out, "Standard Error of Est. =").at(0), r.at(c.se)[0], c.what);
    }
}

// The printed report is rounded, so it is checked as text, while the saved columns are compared
// with R to nearly full double precision.
TEST(RidgeRun, SaveResultsWritesFullPrecisionAndTheCommentatorTheEquation)
{
    const auto r = reference();
    TempDir dir;
    const std::string file = (dir.path() / "out.csv").string();
    const Finished run =
        runRidge("shared/data/longley.csv", {"--option", "1:144=0.01", "--commentator", "on", "--items", "1",
                                             "--save-results", "107=P", "--save-results", "108=R", "--save-results",
                                             "109=B", "--save-data", file});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("The current value of the ridge parameter is 0.01.  "), std::string::npos) << run.out;
    // The text searched for stops at the minus sign of the third term, which pins the signs and
    // rounding of the constant and the first two coefficients and the sign of the third.
    EXPECT_NE(run.out.find("Employed = -766.481 + 0.0730251*GNP.deflat + 0.0119574*GNP -"), std::string::npos);
    const std::vector<std::vector<std::string>> rows = csvRows(readFile(file));
    // One row of headings and sixteen observations.
    ASSERT_EQ(rows.size(), 17u);
    // The three saved columns are expected at the right end of the sheet, in the order P, R, B.
    // The heading check on the next line confirms that p is the first of them.
    const std::size_t p = rows[0].size() - 3;
    ASSERT_EQ(rows[0][p], "P");
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_NEAR(std::stod(rows[i][p]), r.at("lmridge_fitted")[i - 1], 1e-11) << i;
        EXPECT_NEAR(std::stod(rows[i][p + 1]), r.at("lmridge_residuals")[i - 1], 1e-9) << i;
        // Rows 1 to 7 hold the constant and the six coefficients, and the shorter column is blank
        // from row 8 on. The tolerance is relative because the sizes differ widely: for the
        // constant, about -766, it is near 7.7e-10, for a coefficient of 0.012 near 1.2e-14.
        if (i <= 7) {
            const double b = r.at("lmridge_coefficients")[i - 1];
            EXPECT_NEAR(std::stod(rows[i][p + 2]), b, 1e-12 * std::fabs(b)) << i;
        } else {
            EXPECT_EQ(rows[i][p + 2], "") << "only the constant and six coefficients";
        }
    }
}

TEST(RidgeRun, TheTracePlotsNameTheirVariablesAndFollowTheirOption)
{
    TempDir dir;
    // With --graphs, each chosen graph item is written to the folder as item-N.svg. Option 176 is
    // addressed to item 8, the trace, not to item 9.
    const Finished run = runRidge("shared/data/longley.csv",
                                  {"--items", "8,9", "--option", "8:176=1", "--graphs", dir.path().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string trace = readFile(dir.path() / "item-8.svg");
    const std::string inflation = readFile(dir.path() / "item-9.svg");
    EXPECT_NE(trace.find("Ridge Trace for Employed"), std::string::npos);
    // The angle brackets demand the whole text of an SVG element, so a longer label containing the
    // word does not pass. The next check makes sure that the standardized label is absent as well.
    EXPECT_NE(trace.find(">Coefficient<"), std::string::npos) << "the unstandardized trace";
    EXPECT_EQ(trace.find("Standardized coefficient"), std::string::npos);
    EXPECT_NE(inflation.find("Variance Inflation Factors for Employed"), std::string::npos);
    // Bracketed like this, ">GNP<" is not satisfied by the label GNP.deflat, so every variable
    // needs its own label.
    for (const std::string& name : kNames)
        EXPECT_NE(inflation.find(">" + name + "<"), std::string::npos) << name;
}

TEST(RidgeRun, BadInputAndOptionsAreRefusedWithTheirMessages)
{
    struct Case {
        std::string data;
        std::vector<std::string> more;
        const char* message;
    };
    const Case cases[] = {
        {"shared/data/iris.csv",
         {"--field", "1=Sepal.Leng", "--field", "2=Species\r\nPetal.Leng"},
         "message 1022: Entry in field #2 must be numeric."},
        {"shared/data/longley.csv",
         {"--option", "1:143=9"},
         "message 964: Please enter an integer between 10 and 1000."},
        {"shared/data/longley.csv", {"--option", "1:143=1001"}, "message 964"},
        {"shared/data/longley.csv", {"--option", "1:144=0.3"}, "message 962: Please enter a number between 0 and 0.1."},
        {"shared/data/longley.csv",
         {"--option", "1:141=0.5"},
         "message 962: Please enter a number between 0.5 and 999999999999.99."},
    };
    for (const Case& c : cases) {
        // The command line is put together here, not by runRidge, because the iris case brings its
        // own fields 1 and 2 and must not also get Employed.
        std::vector<std::string> arguments = {"--data", (testDataDir() / c.data).string(), "--command", "32968"};
        bool fields = false;
        // A case with fields of its own is recognized by this exact text. Another such case with a
        // different field 1 would need the test extended, or it would receive the Longley fields
        // too.
        for (const std::string& m : c.more)
            fields = fields || m == "1=Sepal.Leng";
        if (!fields)
            arguments.insert(arguments.end(), {"--field", "1=Employed", "--field", "2=" + independents()});
        arguments.insert(arguments.end(), c.more.begin(), c.more.end());
        arguments.insert(arguments.end(), {"--items", "1"});
        const Finished run = runOrvan(arguments, {.modules = regressionModuleDir()});
        // Both streams are joined, so a message counts wherever it was printed. The exit status is
        // not checked here.
        const std::string printed = run.out + run.err;
        EXPECT_NE(printed.find(c.message), std::string::npos) << c.message << "\n" << printed;
    }
    // Two identical columns cannot be fitted at k = 0 (the second is named), but can at k > 0.
    const Finished twins = runRidge("shared/data/longley.csv", {"--items", "1"}, "GNP\r\nYear\r\nGNP");
    // This refusal stands in the report on standard output, unlike a failure of the launch.
    EXPECT_NE(twins.out.find("ERROR: GNP is a linear combination of other variables."), std::string::npos)
        << twins.out;
    // With k above 0 a positive amount is added to the diagonal of the correlation matrix, which
    // makes it invertible even with twin columns. Only the presence of a fit is checked, not its
    // numbers.
    const Finished ridge = runRidge("shared/data/longley.csv", {"--option", "1:144=0.05", "--items", "1"}, "GNP\r\nYear\r\nGNP");
    EXPECT_NE(ridge.out.find("R-Squared = "), std::string::npos) << ridge.out;
}

} // namespace
} // namespace orvan::test
