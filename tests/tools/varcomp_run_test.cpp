// The variance components run by orvan-run through the second basic-statistics module: the
// panes' figures against R (varcomp_cases.R), Save Results in full, the plots and their factor
// choice, and what the analysis refuses.

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "records/varcomp_layout.h"
#include "tests/basic2/reference_table.h"
#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

// The analysis is checked from outside: arguments go in, and the tests read the panes' text, the
// saved CSV file, the plot files and the exit status. runCo2 fills in the nested factors of the
// CO2 data and calls runVarcomp, which adds data file and command and starts orvan-run with the
// module folder kept here. numbersAfter takes the figures behind a label in a pane, and these are
// compared exactly, so an expected value must be written as the pane rounds it. Only the saved
// components are compared with a tolerance.
const RunPlace kModules{.modules = ORVAN_REGRESSION_MODULE_DIR};

Finished runVarcomp(const std::filesystem::path& data, const std::vector<std::string>& arguments)
{
    QStringList list;
    list << "--data" << QString::fromStdString(data.string()) << "--command"
         << QString::number(records::varcomp::kVarcompCommand);
    // The commentator is switched off unless the caller names it, so a test that needs its
    // sentences can pass the switch without it being given twice.
    if (std::find(arguments.begin(), arguments.end(), "--commentator") == arguments.end())
        list << "--commentator"
             << "off";
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    return runOrvan(list, kModules);
}

// Field 122 takes one factor per line, each ended by CR LF, from the outermost to the innermost:
// Plant is nested in Treatment. The caller's arguments follow these.
Finished runCo2(const std::vector<std::string>& more)
{
    std::vector<std::string> arguments = {"--input", "116=uptake", "--input", "122=Treatment\r\nPlant\r\n"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return runVarcomp(sharedFile("data/CO2.csv"), arguments);
}

bool has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(VarcompRun, ThePanesShowRsComponents)
{
    // lme4's lmer(uptake ~ 1 + (1 | Treatment/Plant)) agrees on this balanced design.
    const Finished co2 = runCo2({"--items", "1,2"});
    ASSERT_EQ(co2.status, 0) << co2.err;
    const std::string summary = itemText(co2.out, 1);
    EXPECT_TRUE(has(summary, "Number of complete cases: 84")) << summary;
    EXPECT_EQ(numbersAfter(summary, "TOTAL (CORRECTED)"), (std::vector<double>{9706.98, 83})) << summary;
    // The five figures are sum of squares, degrees of freedom, mean square, component and
    // percentage. Each treatment has 42 observations, so the component is (988.114 - 387.41) / 42
    // = 14.3025, with the mean square of Plant, the next factor inward, taken off.
    EXPECT_EQ(numbersAfter(summary, "Treatment          "), (std::vector<double>{988.114, 1, 988.114, 14.3025, 11.23}));
    // Seven observations per plant give (387.41 - 67.2884) / 7 = 45.73. The three components add
    // up to 127.32, of which this is 35.92 percent. The 10 degrees of freedom are 12 plants less 2
    // treatments.
    EXPECT_EQ(numbersAfter(summary, "Plant              "), (std::vector<double>{3874.1, 10, 387.41, 45.7316, 35.92}));
    EXPECT_EQ(numbersAfter(summary, "ERROR"), (std::vector<double>{4844.77, 72, 67.2884, 67.2884, 52.85}));
    // R: mean, sd, and tapply by Treatment and by Plant.
    const std::string means = itemText(co2.out, 2);
    EXPECT_EQ(numbersAfter(means, "All data"), (std::vector<double>{84, 27.2131, 10.8144})) << means;
    EXPECT_EQ(numbersAfter(means, "chilled   "), (std::vector<double>{42, 23.7833, 10.8843})) << means;
    EXPECT_EQ(numbersAfter(means, "nonchilled"), (std::vector<double>{42, 30.6429, 9.70499})) << means;
    // A plant, nested in its treatment, is listed by its own label.
    EXPECT_EQ(numbersAfter(means, "Qc1                  "), (std::vector<double>{7, 29.9714, 8.33461})) << means;

    const Finished insects = runVarcomp(sharedFile("data/InsectSprays.csv"),
                                        {"--input", "116=count", "--input", "122=spray\r\n", "--items", "1"});
    ASSERT_EQ(insects.status, 0) << insects.err;
    const std::string one = itemText(insects.out, 1);
    // With a single factor the error mean square is taken off directly: (533.767 - 15.3813) / 12
    // observations per spray = 43.1988.
    EXPECT_EQ(numbersAfter(one, "spray  "), (std::vector<double>{2668.83, 5, 533.767, 43.1988, 73.74})) << one;
    EXPECT_EQ(numbersAfter(one, "ERROR"), (std::vector<double>{1015.17, 66, 15.3813, 15.3813, 26.26})) << one;
}

// Unbalanced, with missing values and wafer codes repeated under every lot: each component in
// full as Save Results writes it, and one residual per used row.
TEST(VarcompRun, SaveResultsKeepsTheComponentsInFull)
{
    const TempDir folder;
    const std::filesystem::path saved = folder.path() / "saved.csv";
    const Finished run =
        runVarcomp(testDataDir() / "duvale" / "varcomp_oxide.csv",
                   {"--input", "116=Thickness", "--input", "122=Source\r\nLot\r\nWafer\r\n", "--items", "1",
                    "--save-results", "107", "--save-results", "108", "--save-data", saved.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(numbersAfter(itemText(run.out, 1), "Wafer     "),
              (std::vector<double>{1847.58, 14, 131.97, 44.298, 25.48}));
    const std::vector<std::vector<std::string>> rows = csvRows(readFile(saved));
    // One header row and 68 data rows. Stopping here protects the accesses to rows[0] below.
    ASSERT_EQ(rows.size(), 69u);
    // EXPECT_NE does not stop the test, so an unknown name still returns an index, one past the
    // end of the header. The at() calls below then throw for a row no longer than the header
    // instead of reading beyond it.
    const auto column = [&](const std::string& name) {
        const auto at = std::find(rows[0].begin(), rows[0].end(), name);
        EXPECT_NE(at, rows[0].end()) << name;
        return static_cast<std::size_t>(at - rows[0].begin());
    };
    std::vector<double> components;
    // Set 3 of the reference table belongs to this data. Its components are kept in file order,
    // which must be the order in which they are saved.
    for (const duvale::test::ReferenceRow& ref : duvale::test::ReadReferenceTable("varcomp_cases.csv"))
        if (ref.at("set") == 3)
            components.push_back(ref.at("component"));
    const std::size_t varcomp = column("VARCOMP");
    const std::size_t residuals = column("RESIDUALS");
    const std::size_t thickness = column("Thickness");
    int used = 0;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::string& cell = rows[r].at(varcomp);
        // Component number r stands in data row r, and the rows after the last component stay
        // blank. The tolerance is scaled by the second component for every row, so one near zero
        // is not held to its own tiny size.
        if (r <= components.size())
            EXPECT_NEAR(std::stod(cell), components[r - 1], 1e-10 * components[1]) << r;
        else
            EXPECT_EQ(cell, "") << r;
        // A residual must be present exactly where Thickness is, so residuals stay in line with
        // their rows and are not closed up over missing values.
        EXPECT_EQ(rows[r].at(residuals).empty(), rows[r].at(thickness).empty()) << r;
        used += rows[r].at(residuals).empty() ? 0 : 1;
    }
    // 61 of the 68 rows have a thickness; the other 7 have neither value.
    EXPECT_EQ(used, 61);
}

TEST(VarcompRun, PlotsFollowTheChosenFactor)
{
    const TempDir folder;
    const Finished run = runCo2(
        {"--commentator", "on", "--option", "8:242=1", "--items", "8,9,10,11", "--graphs", folder.path().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    for (int item = 8; item <= 11; ++item)
        EXPECT_TRUE(std::filesystem::exists(folder.path() / ("item-" + std::to_string(item) + ".svg"))) << item;
    // The paragraphs are wrapped to the page: compare with single blanks.
    std::string said;
    // Each run of blanks and line ends becomes one blank, and leading ones are dropped: "level
    // of", a line end and two blanks before "Plant" become "level of Plant".
    for (const char c : run.out)
        if (!(c == '\n' || c == ' ') || (!said.empty() && said.back() != ' '))
            said.push_back(c == '\n' ? ' ' : c);
    // Plant is the innermost factor: its observations are joined to the level means.
    EXPECT_TRUE(has(said, "for every level of Plant, with the observations of each level joined to it")) << said;
    EXPECT_TRUE(has(said, "the residuals for every level of Treatment")) << said;
}

TEST(VarcompRun, BadInputIsRefused)
{
    // 45 entries are one more than the limit of 44. Repeating one name is enough, since the
    // expected refusal is about the number of entries.
    std::string many;
    for (int i = 0; i < 45; ++i)
        many += "Plant\r\n";
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* shown; // in the output, or in the message of a refused dialog
    };
    // The first four cases are refused by the dialog and end with status 2. The last passes the
    // dialog, but the smallest uptake in CO2 is 7.7, so the condition leaves next to no data and
    // the analysis itself reports the failure with status 0.
    const Case cases[] = {
        {{"--input", "122=Treatment\r\n"}, 2, "message 1019: Entry in field #1"},
        {{"--input", "116=uptake"}, 2, "message 1019: Entry in field #2"},
        {{"--input", "116=Plant", "--input", "122=Treatment\r\n"}, 2, "message 1022: Entry in field #1"},
        {{"--input", "116=uptake", "--input", "122=" + many}, 2, "message 1128: Field #2 cannot have more than 44"},
        {{"--input", "116=uptake", "--input", "122=Treatment\r\n", "--input", "117=uptake<7.8"},
         0,
         "Cannot perform analysis."},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--items", "1,2"});
        // runVarcomp is called directly because runCo2 would fill in both fields, and the cases
        // with a missing field could not arise.
        const Finished run = runVarcomp(sharedFile("data/CO2.csv"), arguments);
        EXPECT_EQ(run.status, c.status) << run.out << run.err;
        EXPECT_TRUE(has(run.out + run.err, c.shown)) << c.shown << "\n" << run.out << run.err;
        if (c.status == 0) {
            EXPECT_TRUE(has(itemText(run.out, 2), "No output due to data error.")) << run.out;
        }
    }
}

} // namespace
} // namespace orvan::test
