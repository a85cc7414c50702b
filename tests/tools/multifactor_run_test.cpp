// Multifactor ANOVA run by orvan-run as its own process: the printed tables against R 4
// (drop1(lm(), test = "F") with sum-to-zero contrasts, to the printed digits), the NIST
// analysis-of-variance sets' certified values, the data errors and the paragraph of the table.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

// What the run printed, its messages after its output.
std::string run(const QStringList& arguments, int exitCode = 0)
{
    QProcess process;
    process.start(QStringLiteral(ORVAN_RUN_PROGRAM), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    const std::string errors = process.readAllStandardError().toStdString();
    EXPECT_EQ(process.exitCode(), exitCode) << errors;
    return process.readAllStandardOutput().toStdString() + errors;
}

QString shared(const char* name)
{
    return QString::fromStdString(sharedFile(fs::path("data") / name).string());
}

TEST(MultifactorRun, PrintedTablesAgreeWithR)
{
    struct Case {
        QStringList arguments;
        std::vector<std::string> printed;
    };
    const Case cases[] = {
        {{"--data", shared("ToothGrowth.csv"), "--command", "32792", "--field", "1=len", "--field", "2=supp\r\ndose"},
         {
             " A:supp                       205.35      1         205.35      14.02     0.0004",
             " B:dose                      2426.43      2        1213.22      82.81     0.0000",
             "RESIDUAL                     820.425     56        14.6504",
             "TOTAL (CORRECTED)            3452.21     59",
             "Number of complete cases: 60",
         }},
        {{"--data", shared("CO2.csv"), "--command", "32792", "--field", "1=uptake", "--field", "2=Type\r\nTreatment",
          "--field", "3=conc"},
         {
             " conc                        2284.99      1        2284.99      59.58     0.0000",
             " A:Type                      3365.53      1        3365.53      87.75     0.0000",
             " B:Treatment                 988.114      1        988.114      25.76     0.0000",
             "RESIDUAL                     3068.33     80        38.3542",
             "TOTAL (CORRECTED)            9706.98     83",
         }},
    };
    for (const Case& c : cases) {
        const std::string output = run(c.arguments);
        for (const std::string& line : c.printed)
            EXPECT_NE(output.find(line + "\n"), std::string::npos) << line << "\n" << output;
        EXPECT_EQ(output.find("nan"), std::string::npos);
    }
}

// The NIST sets as comma-separated text orvan-run reads, and their certified figures.
struct Nist {
    fs::path csv;
    double between = 0, within = 0, f = 0;
};

Nist nistAsCsv(const std::string& name, const fs::path& folder)
{
    std::ifstream in(testDataDir() / "strd" / "anova" / (name + ".dat"));
    Nist set;
    set.csv = folder / (name + ".csv");
    std::ofstream out(set.csv);
    out << "treatment,response\n";
    std::string line;
    bool data = false;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first, second;
        words >> first >> second;
        if (data) {
            if (!second.empty())
                out << first << ',' << second << '\n';
            continue;
        }
        double df, ms;
        if (first == "Between")
            words >> df >> set.between >> ms >> set.f;
        else if (first == "Within")
            words >> df >> set.within;
        data = first == "Data:" && !second.empty() && std::isalpha(static_cast<unsigned char>(second[0]));
    }
    return set;
}

double fieldAfter(const std::string& output, const std::string& label, int index)
{
    const auto at = output.find(label);
    if (at == std::string::npos)
        return NAN;
    std::istringstream words(output.substr(at + label.size(), output.find('\n', at) - at - label.size()));
    double value = NAN;
    for (int i = 0; i <= index; ++i)
        words >> value;
    return value;
}

TEST(MultifactorRun, NistSetsPrintTheirCertifiedValues)
{
    // Six significant digits are printed (F two decimals); SmLs07-09 hold values like
    // 1000000000000.4, where doubles leave about four digits.
    const struct {
        const char* name;
        double tolerance; // relative
    } cases[] = {{"SiRstv", 5e-6},  {"SmLs03", 5e-6},   {"SmLs06", 5e-6},
                 {"AtmWtAg", 5e-6}, {"SmLs08", 3.2e-4}, {"SmLs09", 3.2e-4}};
    TempDir folder;
    for (const auto& c : cases) {
        const Nist set = nistAsCsv(c.name, folder.path());
        ASSERT_GT(set.within, 0.0) << c.name;
        const std::string output = run({"--data", QString::fromStdString(set.csv.string()), "--command", "32792",
                                        "--field", "1=response", "--field", "2=treatment", "--commentator", "off"});
        EXPECT_NEAR(fieldAfter(output, " A:treatment", 0) / set.between, 1.0, c.tolerance) << c.name << "\n" << output;
        EXPECT_NEAR(fieldAfter(output, "RESIDUAL", 0) / set.within, 1.0, c.tolerance) << c.name;
        EXPECT_NEAR(fieldAfter(output, " A:treatment", 3), set.f, std::max(0.005, set.f * c.tolerance)) << c.name;
    }
}

TEST(MultifactorRun, DataErrorsShowTheirMessages)
{
    const QString data = QString::fromStdString((testDataDir() / "multifactor" / "errors.csv").string());
    const struct {
        QStringList fields;
        const char* shown;
        int exitCode = 0;
    } cases[] = {
        // A text response is refused before any window opens.
        {{"1=word", "2=a"}, "message 1022: Entry in field #1 must be numeric.", 2},
        {{"1=flat", "2=a"}, "Data values are all equal."},
        {{"1=y", "2=one"}, "At least one factor has less than 2 levels."},
        // Rows 1, 3 and 4 are complete: four coefficients.
        {{"1=y", "2=a\r\nb", "3=x", "4=a<3"}, "Not enough data to fit specified model."},
    };
    for (const auto& c : cases) {
        QStringList arguments{"--data", data, "--command", "32792", "--commentator", "off"};
        for (const QString& field : c.fields)
            arguments << "--field" << field;
        const std::string output = run(arguments, c.exitCode);
        EXPECT_NE(output.find(c.shown), std::string::npos) << c.shown << "\n" << output;
        if (c.exitCode == 0) {
            EXPECT_NE(output.find("=== item 2: ANOVA Table\nNo output due to data error."), std::string::npos)
                << output;
        }
    }
}

TEST(MultifactorRun, TableParagraphCountsTheSignificantEffects)
{
    const std::string output = run({"--data", shared("ToothGrowth.csv"), "--command", "32792", "--field", "1=len",
                                    "--field", "2=supp\r\ndose", "--commentator", "on"});
    EXPECT_NE(output.find("Since 2 P-values are\nless than 0.05"), std::string::npos) << output;
}

} // namespace
} // namespace orvan::test
