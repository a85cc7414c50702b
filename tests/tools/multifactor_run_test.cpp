// Multifactor ANOVA run by orvan-run as its own process: the printed tables against R 4
// (drop1(lm(), test = "F") with sum-to-zero contrasts, to the printed digits), the NIST
// analysis-of-variance sets' certified values, the data errors and the paragraph of the table.

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/certified_reference.h"
#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

// What the run printed, its messages after its output.
std::string run(const QStringList& arguments, int exitCode = 0)
{
    const Finished finished = runOrvan(arguments);
    // A wrong exit code is recorded without stopping the test: the text still goes back to the
    // caller, whose own checks then show what was printed.
    EXPECT_EQ(finished.status, exitCode) << finished.err;
    return finished.out + finished.err;
}

// Looks under "data" through sharedFile, whereas local() below goes to the tests' own multifactor
// folder. ToothGrowth.csv is asked for through both, so take care which of the two a test names.
QString shared(const char* name)
{
    return QString::fromStdString(sharedFile(fs::path("data") / name).string());
}

// Compares whole lines as text, so column positions and rounding count as much as the values. The
// figures hang together: supp's F is 205.35 / 14.6504 = 14.02, and the degrees of freedom add up
// as 1 + 2 + 56 = 59. In the CO2 case field 3 holds conc, which enters as a number with one degree
// of freedom and is listed without a factor letter.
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
        // The added newline pins the end of the line: without it "cases: 60" would also be found
        // in "cases: 605", and extra text after the last column would go unnoticed.
        for (const std::string& line : c.printed)
            EXPECT_NE(output.find(line + "\n"), std::string::npos) << line << "\n" << output;
        EXPECT_EQ(output.find("nan"), std::string::npos);
    }
}

// Each set is a one-factor analysis, so its certified between and within sums of squares are the
// treatment and residual lines of the table.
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
        const AnovaSetCsv set = anovaSetAsCsv(c.name, folder.path());
        // The within sum is a divisor below, so a set that came back without one has to stop the
        // test here.
        ASSERT_GT(set.within, 0.0) << c.name;
        const std::string output = run({"--data", QString::fromStdString(set.csv.string()), "--command", "32792",
                                        "--field", "1=response", "--field", "2=treatment", "--commentator", "off"});
        // The numbers after a label are counted from 0: sum of squares, degrees of freedom, mean
        // square, F, P. Rounding to six digits is off by at most half a unit of the sixth, which
        // is relatively largest for a number like 1.00000: 0.000005, hence the tolerance of 5e-6.
        EXPECT_NEAR(fieldAfter(output, " A:treatment", 0) / set.between, 1.0, c.tolerance) << c.name << "\n" << output;
        EXPECT_NEAR(fieldAfter(output, "RESIDUAL", 0) / set.within, 1.0, c.tolerance) << c.name;
        // F has two decimals, so its rounding error is absolute, up to 0.005. The relative
        // tolerance takes over once it is the wider one: above F = 1000 for 5e-6, and above about
        // 15.6 for 3.2e-4.
        EXPECT_NEAR(fieldAfter(output, " A:treatment", 3), set.f, std::max(0.005, set.f * c.tolerance)) << c.name;
    }
}

// means.txt (means.R beside the data): per key the numbers on its line; "limits" keyed by factor.
std::map<std::string, std::vector<double>> reference()
{
    // With "limits" named as a two-word key, its lines are looked up as "limits supp" and "limits
    // dose", which keeps the limits of the two factors apart.
    return readReferenceValues(testDataDir() / "multifactor" / "means.txt",
                               {.skipWords = true, .twoWordKeys = {"limits"}});
}

QString local(const char* name)
{
    return QString::fromStdString(dataFile("multifactor", name).string());
}

// The numbers of the output line that starts with `start`, after it.
std::vector<double> numbersAfter(const std::string& output, const std::string& start)
{
    // Stays empty when no line starts with the text, so a caller that checks the size first
    // reports a missing line instead of reading past the end.
    std::vector<double> numbers;
    // The newline in front ties the match to the start of a line, so a label occurring inside a
    // sentence is passed over. The first such line is the one used.
    const auto at = output.find("\n" + start);
    if (at == std::string::npos)
        return numbers;
    const auto from = at + 1 + start.size();
    std::istringstream words(output.substr(from, output.find('\n', from) - from));
    std::string word;
    while (words >> word) {
        // The mark of a contrast is printed against its difference, as in "*3.7"; strtod would
        // stop at the star and the difference would be lost.
        if (word.front() == '*')
            word.erase(0, 1);
        char* end = nullptr;
        const double x = std::strtod(word.c_str(), &end);
        // A word counts when strtod used all of it or stopped at a bracket: "14.02" is taken,
        // "3.79(1)" gives 3.79 without its note number, and "OJ" is dropped.
        if (*end == '\0' || *end == '(')
            numbers.push_back(x);
    }
    return numbers;
}

// A printed number agrees with R's to its six significant digits.
void expectPrinted(double printed, double r, const std::string& what)
{
    // Half a unit of the sixth digit is at most 5e-6 of the value. The small constant keeps the
    // bound above zero when R's value is 0.
    EXPECT_LE(std::fabs(printed - r), 5e-6 * std::fabs(r) + 1e-12) << what << ": " << printed << " against " << r;
}

// The option "1:141=2" brings the supp by dose interaction into the model; without it main effects
// alone are fitted. Tests append their own arguments to a copy, so the common start stays as it
// is. It is built before main, and local() therefore runs then too.
const QStringList kToothGrowthOrder2{
    "--data",  local("ToothGrowth.csv"), "--command", "32792",   "--field",       "1=len",
    "--field", "2=supp\r\ndose",         "--option",  "1:141=2", "--commentator", "off"};

TEST(MultifactorRun, MeansAndRangeTestLimitsAgreeWithR)
{
    const auto ref = reference();
    const std::string output = run(QStringList(kToothGrowthOrder2) << "--items"
                                                                   << "3,4");
    const struct {
        // The trailing blanks belong to the match. "OJ" followed by its long run of blanks finds
        // the row of the level itself, while a shorter text would also fit the cell row "OJ
        // 0.5" or the contrast "OJ - VC".
        const char* key;
        std::string start;
    } rows[] = {
        {"supp:OJ", "OJ                  "},       {"supp:VC", "VC                  "},
        {"dose:0.5", "0.5                 "},      {"dose:2", "2                   "},
        {"cell:OJ:0.5", "OJ         0.5        "}, {"cell:VC:1", "VC         1          "},
        {"cell:VC:2", "VC         2          "},
    };
    for (const auto& row : rows) {
        const std::vector<double> printed = numbersAfter(output, row.start);
        const std::vector<double>& r = ref.at(row.key);
        ASSERT_EQ(printed.size(), 5u) << row.key << "\n" << output;
        EXPECT_EQ(printed[0], r[0]) << row.key;
        for (int k = 1; k < 5; ++k)
            expectPrinted(printed[static_cast<std::size_t>(k)], r[static_cast<std::size_t>(k)], row.key);
    }
    // LSD on supp (the default), Tukey HSD on dose: the limit of each contrast.
    std::vector<double> contrast = numbersAfter(output, "OJ - VC");
    ASSERT_EQ(contrast.size(), 2u) << output;
    expectPrinted(contrast[0], 3.7, "difference");
    expectPrinted(contrast[1], ref.at("limits supp")[0], "LSD");
    // numbersAfter strips the mark, so the mark and its column are checked as text: the label's 7
    // characters and 32 blanks make 39, then come a blank and the star.
    EXPECT_NE(output.find("OJ - VC" + std::string(32, ' ') + " *3.7"), std::string::npos) << output;

    // The pairwise methods on dose, by their radio buttons: R's limits in the same order.
    const struct {
        const char* button;
        const char* name;
    } methods[] = {{"4:176=1", "LSD"}, {"4:177=1", "Tukey HSD"}, {"4:178=1", "Scheffe"}, {"4:181=1", "Bonferroni"}};
    for (std::size_t m = 0; m < std::size(methods); ++m) {
        // "4:242=1" moves the range tests from supp, the first factor, to dose, the second; the
        // contrast "0.5 - 2" exists for dose alone. The position in the array is also the position
        // in the "limits dose" line, so a method added here needs its limit at the same place
        // there.
        const std::string printed = run(QStringList(kToothGrowthOrder2) << "--items"
                                                                        << "4"
                                                                        << "--option" << methods[m].button << "--option"
                                                                        << "4:242=1");
        EXPECT_NE(printed.find(std::string("percent ") + methods[m].name + "\n"), std::string::npos) << printed;
        contrast = numbersAfter(printed, "0.5 - 2");
        ASSERT_EQ(contrast.size(), 2u) << printed;
        expectPrinted(contrast[1], ref.at("limits dose")[m], methods[m].name);
    }
}

// A contrast's label trims the first level's name and then only the ends of the whole: a second
// name's leading blanks stay inside the label.
TEST(MultifactorRun, ContrastLabelsKeepTheSecondNamesLeadingBlanks)
{
    // From "  C" and " B" the first name is trimmed to "C" and the second keeps its blank, giving
    // "C -  B" with two blanks after the dash. With "A" second there is nothing to keep, hence "C
    // - A" and "B - A".
    TempDir folder;
    const fs::path csv = folder.path() / "levels.csv";
    // The quotes carry the leading blanks into the level names. The stream is a temporary, so the
    // file is flushed and closed at the end of this statement, before the run reads it. The group
    // means 2, 6.33 and 10.67 lie far apart against a residual mean square of about 1.89, so each
    // contrast gets its star.
    std::ofstream(csv) << "y,g\n1,\"A\"\n2,\"A\"\n3,\"A\"\n5,\" B\"\n6,\" B\"\n8,\" B\"\n"
                          "9,\"  C\"\n11,\"  C\"\n12,\"  C\"\n";
    const std::string output = run({"--data", QString::fromStdString(csv.string()), "--command", "32792", "--field",
                                    "1=y", "--field", "2=g", "--items", "4", "--commentator", "off"});
    // Levels in their order "  C", " B", "A": each label padded to 39 before its mark.
    for (const std::string label : {"C -  B", "C - A", "B - A"})
        EXPECT_NE(output.find("\n" + label + std::string(39 - label.size(), ' ') + " *"), std::string::npos)
            << label << "\n"
            << output;
}

// The first column of the groups table is headed by a factor name of up to 15 characters; a
// longer one gives way to the general title, padded to the same width.
TEST(MultifactorRun, GroupsHeadingFitsTheFactorNameInItsColumn)
{
    // ROUND(dose*100) has exactly 15 characters and touches "Count" with no blank between;
    // ROUND(dose*1000) has 16 and is replaced by "Level" with 10 blanks. The pair tests both sides
    // of the limit.
    const struct {
        const char* factor;
        std::string heading;
    } cases[] = {{"ROUND(dose*100)", "ROUND(dose*100)Count"}, {"ROUND(dose*1000)", "Level          Count"}};
    for (const auto& c : cases) {
        const std::string output =
            run({"--data", local("ToothGrowth.csv"), "--command", "32792", "--field", "1=len", "--field",
                 QString("2=supp\r\n") + c.factor, "--items", "4", "--option", "4:242=1", "--commentator", "off"});
        EXPECT_NE(output.find("\n" + c.heading + "     LS Mean"), std::string::npos) << c.factor << "\n" << output;
    }
}

TEST(MultifactorRun, SequentialSumsAndAnErrorTermOtherThanTheResidual)
{
    const auto ref = reference();
    // Unbalanced: warpbreaks without the rows of 60 breaks or more.
    const QStringList warpbreaks{"--data",        local("warpbreaks.csv"),
                                 "--command",     "32792",
                                 "--field",       "1=breaks",
                                 "--field",       "2=wool\r\ntension",
                                 "--field",       "4=breaks<60",
                                 "--option",      "1:141=2",
                                 "--commentator", "off",
                                 "--items",       "2"};
    // With balanced data both kinds of sums of squares agree, and a run that ignored the option
    // would still pass. The filter on breaks upsets the balance, so wool and tension can differ
    // between the two runs; the interaction, entered last, and the residual do not depend on the
    // choice.
    for (const bool sequential : {false, true}) {
        QStringList arguments = warpbreaks;
        if (sequential)
            arguments << "--option"
                      << "2:176=1";
        const std::string output = run(arguments);
        const std::vector<double>& r = ref.at(sequential ? "wbsequential" : "wbadjusted");
        expectPrinted(numbersAfter(output, " A:wool")[0], r[0], output);
        expectPrinted(numbersAfter(output, " B:tension")[0], r[1], "tension");
        expectPrinted(numbersAfter(output, " AB ")[0], r[2], "interaction");
        expectPrinted(numbersAfter(output, "RESIDUAL")[0], r[3], "residual");
        EXPECT_NE(output.find(sequential ? "Type I Sums" : "Type III Sums"), std::string::npos) << output;
    }

    // supp tested against supp:dose, the fifth line of the error list.
    const std::string output = run(QStringList(kToothGrowthOrder2) << "--items"
                                                                   << "2"
                                                                   << "--option"
                                                                   << "2:242=0"
                                                                   << "--option"
                                                                   << "2:304=4");
    // The F is printed as "3.79(1)", which numbersAfter reads up to the bracket. supp keeps its
    // sum of 205.35, but it is now divided by the interaction's mean square, which has (2 - 1) *
    // (3 - 1) = 2 degrees of freedom, so P is as high as 0.1909.
    const std::vector<double> a = numbersAfter(output, " A:supp");
    ASSERT_EQ(a.size(), 5u) << output;
    // Half a unit of the last printed place: two decimals for F, four for P.
    EXPECT_NEAR(a[3], ref.at("AoverAB")[0], 0.005) << output;
    EXPECT_NEAR(a[4], ref.at("AoverAB")[1], 0.00005) << output;
    EXPECT_NE(output.find(" A:supp                       205.35      1         205.35       3.79(1)  0.1909\n"),
              std::string::npos)
        << output;
    // The bracketed numbers refer to this legend. dose was not reassigned and still carries note
    // 0, the residual mean square.
    EXPECT_NE(output.find("\n   (0) residual mean square\n   (1) AB  \n"), std::string::npos) << output;
    EXPECT_NE(output.find("92.00(0)  0.0000"), std::string::npos) << output;
}

TEST(MultifactorRun, GraphsAndSavedResiduals)
{
    TempDir folder;
    const QString graphs = QString::fromStdString((folder.path() / "graphs").string());
    const QString saved = QString::fromStdString((folder.path() / "out.csv").string());
    run(QStringList(kToothGrowthOrder2) << "--items"
                                        << "1,8,9,10,11,12,13"
                                        << "--graphs" << graphs << "--save-results"
                                        << "111=RES"
                                        << "--save-data" << saved);
    for (int item = 8; item <= 13; ++item)
        EXPECT_TRUE(fs::exists(folder.path() / "graphs" / ("item-" + std::to_string(item) + ".svg"))) << item;
    std::ifstream in(folder.path() / "out.csv");
    std::string line;
    std::getline(in, line);
    // The residuals are saved as a new last column under the name given with "111=RES", which is
    // why the text after a row's last comma is the residual.
    EXPECT_EQ(line, "len,supp,dose,RES");
    const auto ref = reference();
    const std::vector<double>& r = ref.at("residuals");
    for (std::size_t i = 0; i < r.size(); ++i) {
        ASSERT_TRUE(std::getline(in, line));
        // The sheet keeps far more digits than the six of the printed tables, so the bound is
        // close to double precision. Rows must come in the order of the reference list.
        EXPECT_NEAR(std::stod(line.substr(line.rfind(',') + 1)), r[i], 1e-13) << i;
    }
}

// The residuals saved from the NIST sets rebuild the certified within sum of squares.
TEST(MultifactorRun, SavedResidualsOfTheNistSetsKeepTheCertifiedDigits)
{
    const struct {
        const char* name;
        // Roughly the number of correct digits: 10 means a relative error of 1e-10, and 9.4 about
        // 4e-10. The 3.5 for SmLs09 is about 3.2e-4, the tolerance its printed table gets above.
        double least; // log relative error reached
    } cases[] = {{"SiRstv", 10}, {"SmLs03", 10}, {"AtmWtAg", 10}, {"SmLs06", 9.4}, {"SmLs09", 3.5}};
    TempDir folder;
    for (const auto& c : cases) {
        const AnovaSetCsv set = anovaSetAsCsv(c.name, folder.path());
        const QString saved = QString::fromStdString((folder.path() / (std::string(c.name) + "-out.csv")).string());
        run({"--data", QString::fromStdString(set.csv.string()), "--command", "32792", "--field", "1=response",
             "--field", "2=treatment", "--commentator", "off", "--items", "1", "--save-results", "111=RES",
             "--save-data", saved});
        std::ifstream in(saved.toStdString());
        std::string line;
        std::getline(in, line);
        // The sum is kept in long double so that rounding while adding up many squares does not
        // hide the accuracy of the residuals themselves.
        long double sum = 0;
        while (std::getline(in, line)) {
            const double residual = std::stod(line.substr(line.rfind(',') + 1));
            sum += static_cast<long double>(residual) * residual;
        }
        const double error = std::fabs(static_cast<double>(sum) - set.within) / set.within;
        // An exact match would make the logarithm infinite; 15, about the number of digits a
        // double holds, stands in for it.
        const double lre = error == 0 ? 15.0 : -std::log10(error);
        EXPECT_GE(lre, c.least) << c.name << " " << static_cast<double>(sum) << " against " << set.within;
    }
}

TEST(MultifactorRun, DataErrorsShowTheirMessages)
{
    const QString data = QString::fromStdString((testDataDir() / "multifactor" / "errors.csv").string());
    const struct {
        QStringList fields;
        const char* shown;
        // Data errors found once the analysis is open leave the exit code at 0 and appear in the
        // output, so cases name a code only when the launch itself is refused.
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
        // A refused launch opens no window and so has no item headings to look for. Otherwise the
        // table's pane must still be there, with the error line directly under its heading.
        if (c.exitCode == 0) {
            EXPECT_NE(output.find("=== item 2: ANOVA Table\nNo output due to data error."), std::string::npos)
                << output;
        }
    }
}

// Both effects of this model are significant, with P-values printed as 0.0004 and 0.0000, so the
// count in the sentence is 2. The newline inside the expected text is where the paragraph wraps.
TEST(MultifactorRun, TableParagraphCountsTheSignificantEffects)
{
    const std::string output = run({"--data", shared("ToothGrowth.csv"), "--command", "32792", "--field", "1=len",
                                    "--field", "2=supp\r\ndose", "--commentator", "on"});
    EXPECT_NE(output.find("Since 2 P-values are\nless than 0.05"), std::string::npos) << output;
}

// Each graph pane tells the Commentator what it shows, the interaction plot also when it has no
// interaction to show.
TEST(MultifactorRun, GraphParagraphsNameWhatTheirPanesShow)
{
    TempDir folder;
    const QString graphs = QString::fromStdString((folder.path() / "graphs").string());
    // No interaction option is given, so the model has main effects only and item 10 has to
    // explain its missing interaction. The last run below adds "1:141=2" for the other case.
    const QStringList launch = {"--data", shared("ToothGrowth.csv"), "--command", "32792", "--field", "1=len",
                                "--field", "2=supp\r\ndose", "--commentator", "on", "--graphs", graphs};
    const std::string mainEffects = run(QStringList(launch) << "--items" << "8,9,10,11,12,13");
    const struct {
        int item;
        const char* opening;
    } paragraphs[] = {
        {8, "   This plot shows the values of len for each level of supp."},
        {9, "   This plot shows the mean len for each level of supp."},
        {10, "You have not elected to estimate interactions."},
        {11, "   This plot shows the residuals for each level of supp."},
        {12, "   This plot shows the residuals against the predicted values of len."},
        {13, "   This plot shows the residuals against the row number."},
    };
    for (const auto& p : paragraphs) {
        const std::string text = itemText(mainEffects, p.item);
        std::string joined = text;
        // Where a paragraph wraps depends on the lengths of the names in it. With newlines turned
        // into blanks, an opening can be written on one line; its leading blanks still have to
        // match.
        std::replace(joined.begin(), joined.end(), '\n', ' ');
        EXPECT_NE(joined.find(p.opening), std::string::npos) << p.item << "\n" << text;
    }
    const std::string interactions = run(QStringList(launch) << "--option" << "1:141=2" << "--items" << "10");
    // Here the text is not joined, so the wrap after "interaction" is part of what is checked.
    EXPECT_NE(itemText(interactions, 10).find("   This interaction plot is useful for interpreting the interaction\n"
                                              "between supp and dose."),
              std::string::npos)
        << interactions;
}

} // namespace
} // namespace orvan::test
