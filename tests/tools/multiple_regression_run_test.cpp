// Multiple Regression run by orvan-run as the user runs it: whole outputs kept beside the test
// (their numbers checked against R's lm, anova, confint and cov2cor(vcov())), the certified
// linear sets typed in as columns and powers, and the data errors each analysis shows.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/kit/number_text.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

struct Finished {
    int status = -1;
    std::string out;
    std::string err;
};

Finished runDriver(QStringList list, const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    QProcess process;
    process.start(QStringLiteral(ORVAN_RUN_PROGRAM), list);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

Finished run(const fs::path& data, const std::vector<std::string>& arguments)
{
    return runDriver({"--data", QString::fromStdString(data.string()), "--command", "32794", "--commentator", "off"},
                     arguments);
}

std::string list(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += name + "\r\n";
    return text;
}

TEST(MultipleRegressionRun, PrintsTheKeptOutputOfUnweightedAndWeightedFits)
{
    struct Case {
        const char* data;
        std::vector<std::string> arguments;
        const char* golden;
    };
    const Case cases[] = {
        {"data/longley.csv",
         {"--field", "1=Employed", "--field",
          "2=" + list({"GNP.deflat", "GNP", "Unemployed", "Armed.Forc", "Population", "Year"}), "--items", "1,2,3,4"},
         "multiple_regression_longley.txt"},
        {"data/mtcars.csv",
         {"--field", "1=mpg", "--field", "2=" + list({"wt", "hp", "qsec"}), "--field", "4=cyl", "--items", "1,2,3,4"},
         "multiple_regression_mtcars_weighted.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        const Finished finished = run(sharedFile(c.data), c.arguments);
        EXPECT_EQ(finished.status, 0) << finished.err;
        const std::string expected = readFile(fs::path(ORVAN_SOURCE_DIR) / "tests" / "tools" / "golden" / c.golden);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(finished.out, expected);
    }
}

// With the Commentator on, the summary's paragraph holds the fitted equation.
TEST(MultipleRegressionRun, TheSummaryParagraphHoldsTheFittedEquation)
{
    const Finished finished = runDriver({"--data", QString::fromStdString(sharedFile("data/mtcars.csv").string()),
                                         "--command", "32794", "--commentator", "on"},
                                        {"--field", "1=mpg", "--field", "2=" + list({"wt", "hp"}), "--items", "1"});
    ASSERT_EQ(finished.status, 0) << finished.err;
    EXPECT_NE(finished.out.find("\nmpg = 37.2273 - 3.87783*wt - 0.0317729*hp\n"), std::string::npos) << finished.out;
}

// The certified sets with a constant: their data as a CSV of y and x (or x1 to x6), the model's
// powers typed as expressions; every coefficient prints as its certified value does. Filip's
// data read into doubles already move its coefficients by some 2e-8 of their size (its exact
// solution for the rounded data agrees to about 7.7 digits), so one of its sixth digits may
// round the other way.
TEST(MultipleRegressionRun, CertifiedLinearSetsPrintTheirCertifiedCoefficients)
{
    struct Case {
        const char* name;
        int degree;   // powers of x; 0: the file's columns
        double slack; // relative
    };
    const Case cases[] = {{"Norris", 1, 0},    {"Pontius", 2, 0},  {"Longley", 0, 0},
                          {"Filip", 10, 5e-8}, {"Wampler1", 5, 0}, {"Wampler2", 5, 0},
                          {"Wampler3", 5, 0},  {"Wampler4", 5, 0}, {"Wampler5", 5, 0}};
    TempDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ifstream in(sharedFile(std::string("reference/strd/linear/") + c.name + ".dat"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        std::vector<double> certified;
        std::size_t data = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::istringstream words(lines[i]);
            std::string first;
            std::string value;
            words >> first >> value;
            if (first.size() > 1 && first[0] == 'B' && std::isdigit(first[1]) && !value.empty())
                certified.push_back(std::stod(value));
            if (lines[i].find("Data:") != std::string::npos)
                data = i + 1;
        }
        int columns = 0;
        std::ostringstream csv;
        for (std::size_t i = data; i < lines.size(); ++i) {
            std::istringstream words(lines[i]);
            std::vector<std::string> values;
            for (std::string v; words >> v;)
                values.push_back(v);
            if (values.empty())
                continue;
            if (columns == 0) {
                columns = static_cast<int>(values.size()) - 1;
                csv << "y";
                for (int j = 1; j <= columns; ++j)
                    csv << ",x" << (columns == 1 ? std::string() : std::to_string(j));
                csv << "\n";
            }
            for (std::size_t j = 0; j < values.size(); ++j)
                csv << (j ? "," : "") << values[j];
            csv << "\n";
        }
        const fs::path file = folder.path() / (std::string(c.name) + ".csv");
        std::ofstream(file) << csv.str();
        std::vector<std::string> terms;
        for (int d = 1; d <= c.degree; ++d)
            terms.push_back(d == 1 ? "x" : "x^" + std::to_string(d));
        for (int j = 1; c.degree == 0 && j <= columns; ++j)
            terms.push_back("x" + std::to_string(j));

        const Finished finished = run(file, {"--field", "1=y", "--field", "2=" + list(terms), "--items", "1"});
        ASSERT_EQ(finished.status, 0) << finished.err;
        std::istringstream out(finished.out);
        std::vector<std::string> printed;
        for (std::string line; std::getline(out, line);)
            if (line.size() >= 32 && (line.rfind("CONSTANT", 0) == 0 || line.rfind("x", 0) == 0))
                printed.push_back(line.substr(17, 15));
        ASSERT_EQ(printed.size(), certified.size());
        for (std::size_t j = 0; j < printed.size(); ++j) {
            const double b = certified[j];
            EXPECT_TRUE(printed[j] == FormatNumberRight(b, 15) ||
                        printed[j] == FormatNumberRight(b * (1 + c.slack), 15) ||
                        printed[j] == FormatNumberRight(b * (1 - c.slack), 15))
                << "B" << j << " printed " << printed[j] << ", certified " << FormatNumberRight(b, 15);
        }
    }
}

// A Casebook saved with the analysis loads its columns again and fits them as before.
TEST(MultipleRegressionRun, AReopenedCasebookFitsItsColumnsAgain)
{
    TempDir folder;
    const std::string casebook = (folder.path() / "regression.vxp").string();
    const Finished saved =
        run(fs::path(ORVAN_SOURCE_DIR) / "samples" / "mtcars.kd3",
            {"--field", "1=mpg", "--field", "2=" + list({"wt", "hp"}), "--items", "1", "--save-casebook", casebook});
    ASSERT_EQ(saved.status, 0) << saved.err;
    const Finished reopened =
        runDriver({"--casebook", QString::fromStdString(casebook), "--commentator", "off"}, {"--items", "1"});
    ASSERT_EQ(reopened.status, 0) << reopened.err;
    EXPECT_EQ(reopened.out, "=== analysis 0: Multiple Regression - mpg\n" + saved.out);
    EXPECT_NE(saved.out.find("wt                      -3.87783       0.632733"), std::string::npos);
}

TEST(MultipleRegressionRun, DataErrorsShowTheirMessages)
{
    struct Case {
        std::vector<std::string> fields;
        int status;
        const char* shown; // on the output, or on the error stream with status 2
    };
    const Case cases[] = {
        {{"1=y", "2=" + list({"x1", "same"})},
         0,
         "Cannot fit the model: the variable same is a linear combination of the variables before it."},
        {{"1=y", "2=" + list({"x1", "const"})}, 0, "Cannot perform analysis.  Data values are all equal."},
        {{"1=y", "2=" + list({"x1", "x2"}), "3=x1<=2"}, 0, "fewer rows than coefficients"},
        {{"1=empty", "2=" + list({"x1"})}, 0, "0 values"},
        {{"1=y", "2=" + list({"x1"}), "4=w"}, 0, "Weights cannot be negative."},
        {{"1=y", "2=" + list({"x1", "label"})}, 2, "Entry in field #2 must be numeric."},
        {{"1=y", "2="}, 2, "Entry in field #2 cannot be blank."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        std::vector<std::string> arguments{"--items", "1"};
        for (const std::string& field : c.fields)
            arguments.insert(arguments.end(), {"--field", field});
        const Finished finished = run(testDataDir() / "multiple_regression" / "errors.csv", arguments);
        EXPECT_EQ(finished.status, c.status);
        EXPECT_NE((finished.out + finished.err).find(c.shown), std::string::npos) << finished.out << finished.err;
    }
}

} // namespace
} // namespace orvan::test
