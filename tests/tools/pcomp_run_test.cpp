// Principal Components run by orvan-run through the multivariate module: the summary's
// eigenvalues and percentages, the weights and the saved scores against R (prcomp, eigen of
// cor and cov), a typed correlation matrix, and the data errors that item 1 names.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

// One input field takes several variables, separated by carriage return and line feed. Their order
// is also the order of the row index in the reference's rotation values, so changing it would
// break the comparisons by index.
const std::string kArrests = "Murder\r\nAssault\r\nUrbanPop\r\nRape";

// The status stays -1 for a run that did not end by itself, so a crash cannot pass for the status
// 0 that the tests ask for.
struct Finished {
    int status = -1;
    std::string out;
    std::string err;
};

// Starts the program as a separate process, waits up to a minute and collects its two streams. The
// wait is checked with EXPECT because an ASSERT returns without a value and does not compile in a
// function that returns one.
Finished runDriver(const std::vector<std::string>& arguments)
{
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    QProcess process;
    // A process environment that is set replaces the inherited one as a whole, so the module
    // folder is added to a copy of the system's; otherwise the program would lose settings such as
    // its library paths.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ORVAN_MODULE_DIR", QStringLiteral(ORVAN_REGRESSION_MODULE_DIR));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ORVAN_RUN_PROGRAM), list);
    EXPECT_TRUE(process.waitForFinished(60000));
    // An exit code means something just after a normal exit, so a crash is turned into -1 here.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

std::string data(const std::string& name)
{
    return (testDataDir() / "shared" / "data" / name).string();
}

// The file is looked up in the shared data folder, and the extra arguments go after the common
// ones. Data kept elsewhere needs its own argument list, as the typed matrix below has.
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
    std::istringstream in(readFile(testDataDir() / "multivariate" / name));
    std::map<std::string, double> values;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        // The split is at the last comma because keys have two or three parts: a line
        // "rotation,2,0,x" is stored as x under "rotation,2,0".
        const auto last = line.rfind(',');
        values[line.substr(0, last)] = std::stod(line.substr(last + 1));
    }
    return values;
}

// Asks for index 0, 1, 2 and so on until one is missing, which keeps the values in R's order;
// walking the map would put "10" before "2". A case name that the file lacks gives an empty list.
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

struct SummaryRow {
    double eigenvalue = 0;
    double percent = 0;
    double cumulative = 0;
};

// The summary's lines of components: number, eigenvalue, percent, cumulative percent.
std::vector<SummaryRow> summaryRows(const std::string& out)
{
    // Rows are recognized by their form, as the report holds other text too. The number of rows
    // found so far tells which component number must come next.
    std::vector<SummaryRow> rows;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        int number = 0;
        SummaryRow row;
        std::string rest;
        // The line must begin with the next number set right in five columns, "    3" after two
        // rows, and hold exactly four numbers. The failed read of rest is what shows that nothing
        // follows the fourth.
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
    const std::vector<SummaryRow> rows = summaryRows(out);
    // The sizes must agree before rows is indexed below. A failure here leaves this function but
    // not the test that called it.
    ASSERT_EQ(rows.size(), r.size()) << out;
    double total = 0;
    for (double d : r)
        total += d;
    double cumulative = 0;
    for (std::size_t k = 0; k < r.size(); ++k) {
        cumulative += r[k];
        // Half a unit in the sixth digit is at most 5e-6 of the value. The small constant leaves
        // room for an eigenvalue at or near zero, where a relative limit alone would allow
        // nothing.
        EXPECT_NEAR(rows[k].eigenvalue, r[k], 5e-6 * r[k] + 1e-12) << "component " << k + 1;
        // Three printed decimals may be off by 0.0005, and the limit is slightly wider so that a
        // value rounded from the very middle passes. Dividing by the sum of R's eigenvalues serves
        // correlations and covariances alike.
        EXPECT_NEAR(rows[k].percent, 100 * r[k] / total, 5.1e-4) << "component " << k + 1;
        EXPECT_NEAR(rows[k].cumulative, 100 * cumulative / total, 5.1e-4) << "component " << k + 1;
    }
}

TEST(PcompRun, ArrestsSummaryKeepsOneComponentAndWeighsItAsR)
{
    const Finished run = runDriver(components("USArrests.csv", kArrests));
    ASSERT_EQ(run.status, 0) << run.err;
    // The summary is expected to list every eigenvalue that R gives, although just one component
    // is extracted.
    expectSummaryAgrees(run.out, eigenvaluesOf("usarrests_cor"));
    EXPECT_NE(run.out.find("Number extracted: 1\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Number of complete cases: 50\n"), std::string::npos);
    // The weights of the one component kept, as R's first rotation column up to its sign.
    const std::map<std::string, double> r = readReference("pca_usarrests.csv");
    // The names are filled up to ten characters, the width of the table's first column, and stand
    // in the order of R's row index.
    const std::string names[] = {"Murder    ", "Assault   ", "UrbanPop  ", "Rape      "};
    for (int j = 0; j < 4; ++j) {
        const auto at = run.out.find("\n" + names[j] + " ");
        ASSERT_NE(at, std::string::npos) << names[j];
        // Position at is the newline, so the number's field begins after 1 + 10 + 1 = 12
        // characters: newline, name and blank. It is read from 13 columns, and stod skips the
        // blanks in front.
        const double printed = std::stod(run.out.substr(at + 12, 13));
        EXPECT_NEAR(std::fabs(printed), std::fabs(r.at("rotation," + std::to_string(j) + ",0")), 5e-6) << names[j];
    }
}

TEST(PcompRun, SavedScoresAndWeightsAreRsToTwelveDigits)
{
    const TempDir dir;
    const fs::path saved = dir.path() / "out.csv";
    // Options 1:181 and 1:142 ask for all four components where the default keeps one, so every
    // column of R's rotation and scores has a partner. The scores are saved under the name PC and
    // the weights under W, each with the component's number added.
    const Finished run = runDriver(components("USArrests.csv", kArrests,
                                              {"--option", "1:181=1", "--option", "1:142=4", "--save-results",
                                               "109=PC", "--save-results", "108=W", "--save-data", saved.string()}));
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream in(readFile(saved));
    std::string line;
    std::getline(in, line);
    std::vector<std::string> header;
    std::istringstream names(line);
    for (std::string name; std::getline(names, name, ',');)
        header.push_back(name);
    std::vector<std::vector<std::string>> cells;
    while (std::getline(in, line)) {
        std::vector<std::string> row;
        std::istringstream fields(line);
        // A line that ends in a comma yields no last empty cell, so a row can be shorter than the
        // header. The weights fill four rows and the scores fifty, and the cells are read just
        // within those.
        for (std::string cell; std::getline(fields, cell, ',');)
            row.push_back(cell);
        cells.push_back(row);
    }
    const std::map<std::string, double> r = readReference("pca_usarrests.csv");
    // Looks for the name anywhere in the header cell, so quotes or other text around it do not
    // matter, and takes the first match. With four components no number is the beginning of
    // another, as 1 would be of 10.
    const auto columnOf = [&](const std::string& name) {
        for (std::size_t c = 0; c < header.size(); ++c)
            if (header[c].find(name) != std::string::npos)
                return static_cast<int>(c);
        return -1;
    };
    for (int m = 0; m < 4; ++m) {
        const int pc = columnOf("PC_" + std::to_string(m + 1));
        const int w = columnOf("W_" + std::to_string(m + 1));
        // The index must be checked before use: -1 for a missing column would turn into a huge
        // unsigned number.
        ASSERT_GE(pc, 0) << header.size();
        ASSERT_GE(w, 0);
        // Each column may come out with the other sign; it is one sign for the whole column.
        const double sign = std::stod(cells[0][static_cast<std::size_t>(w)]) *
                                    r.at("rotation,0," + std::to_string(m)) < 0 ? -1.0 : 1.0;
        // In a weight column the row stands for a variable, not for a state: row 0 is Murder and
        // row 3 is Rape.
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(sign * std::stod(cells[static_cast<std::size_t>(j)][static_cast<std::size_t>(w)]),
                        r.at("rotation," + std::to_string(j) + "," + std::to_string(m)), 1e-12);
        // The scores use the sign found from the weights. A component may be reversed as a whole,
        // but scores turned round without their weights would fail.
        for (int i = 0; i < 50; ++i)
            EXPECT_NEAR(sign * std::stod(cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(pc)]),
                        r.at("scores," + std::to_string(i) + "," + std::to_string(m)), 1e-12)
                << "row " << i << " component " << m + 1;
    }
}

TEST(PcompRun, OptionsAndTypedMatrixDecomposeWhatRDoes)
{
    // Option 1:107=0 leaves the variables unstandardized, which makes R's counterpart the
    // covariance matrix. Option 1:177=1 takes each correlation from the cases complete in that
    // pair, which matters for airquality because Ozone and Solar.R have gaps.
    const struct {
        std::string file;
        std::string variables;
        std::vector<std::string> options;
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
    std::vector<std::string> arguments = {
        "--data", swiss, "--command", "32905", "--input",
        "116=Fertility\r\nAgricultur\r\nExaminatio\r\nEducation\r\nCatholic\r\nInfant.Mor", "--commentator",
        "off"};
    // No argument says that the file holds a matrix; the run finds that out itself, as its "Data
    // input: matrix" line shows. A matrix has no cases behind it, so no count of them may appear
    // and there are no scores.
    const Finished run = runDriver(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    expectSummaryAgrees(run.out, eigenvaluesOf("swiss_cor"));
    EXPECT_NE(run.out.find("Data input: matrix\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("complete cases"), std::string::npos);
    EXPECT_NE(run.out.find("there are no component scores."), std::string::npos);
}

TEST(PcompRun, DataErrorsAreItemOnesLineAndNoOutputElsewhere)
{
    // Murder given twice correlates perfectly with itself, so the matrix is singular. Murder>16
    // leaves two states for three variables, which is too few.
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
        // The message must come straight after the heading lines of item 1, where the results
        // would otherwise begin. The status is still 0, as a data error is an answer and not a
        // failed run.
        EXPECT_NE(run.out.find("Standardized: yes\n\n" + c.message + "\n"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("No output due to data error."), std::string::npos) << run.out;
    }
}

} // namespace
} // namespace orvan::test
