// Probability Distributions run by orvan-run through the second basic-statistics module: the
// chooser, the parameter and pane options dialogs, the panes' values against R, and the
// refusals of bad parameters.

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

// Where the runs find the module.
const RunPlace kModules{.modules = ORVAN_REGRESSION_MODULE_DIR};

// A run of the analysis on the cars data unless a --data is given (it reads no column).
Finished runProbdist(const std::vector<std::string>& more, bool commentator = false)
{
    QStringList list;
    // The default sheet is added only when the caller names none, so a run with its own --data
    // gets a single sheet.
    if (std::find(more.begin(), more.end(), "--data") == more.end())
        list << "--data"
             << QString::fromStdString((fs::path(ORVAN_SOURCE_DIR) / "tests/data/shared/data/cars.csv").string());
    // The Commentator is set explicitly in both cases, so that its sentences can't turn up among
    // the rows a test searches unless it asked for them.
    list << "--command" << "32932" << "--commentator" << (commentator ? "on" : "off");
    for (const std::string& argument : more)
        list << QString::fromStdString(argument);
    return runOrvan(list, kModules);
}

// The pane row that starts with `start`, or empty.
std::string rowStarting(const std::string& text, const std::string& start)
{
    // Goes through the text line by line and returns the first match. The comparison is by prefix,
    // so callers end a short number with a blank where needed: "0.1 " can't match a row that
    // starts with 0.15.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.starts_with(start))
            return line;
        // The last line may lack a line feed. Without this break, npos + 1 would wrap to 0 and the
        // search would start over for ever.
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return {};
}

// Splits a row at blanks and carriage returns, so runs of padding give no empty words and a CRLF
// line end doesn't stick to the last value. The blank added to the line pushes out the final word.
std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> result;
    std::string word;
    for (char c : line + " ") {
        if (c == ' ' || c == '\r') {
            if (!word.empty())
                result.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return result;
}

TEST(ProbdistRun, StudentsTTailAreasAndCriticalValuesAgreeWithR)
{
    // R: pt(0, 10), dt(0, 10), qt(c(0.01, 0.1, 0.5, 0.9, 0.99), 10).
    const Finished run = runProbdist({"--input", "504=1", "--option", "1:141=10", "--items", "2,3"});
    // Status is checked before the values, so a failed run shows its error text instead of a list
    // of missing numbers.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Distribution: Student's t"), std::string::npos);
    // The blank after the number makes the match end there: 0.5 is accepted, 0.512 is not. Half
    // the area lies below 0 because the distribution is symmetric.
    EXPECT_NE(run.out.find("0             0.5 "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("0             0.389108 "), std::string::npos) << run.out;
    const std::pair<const char*, const char*> quantiles[] = {
        {"0.01 ", "-2.76377"}, {"0.1 ", "-1.37218"}, {"0.5 ", "0"}, {"0.9 ", "1.37218"}, {"0.99 ", "2.76377"}};
    // The whole row is compared, so it must hold the probability and one quantile and nothing for
    // the sets left blank. words(p)[0] takes the search blank off again.
    for (const auto& [p, q] : quantiles)
        EXPECT_EQ(words(rowStarting(run.out, p)), (std::vector<std::string>{words(p)[0], q})) << p;
}

TEST(ProbdistRun, FarTailsAndLargeCountsKeepTheirDigits)
{
    // R: pchisq(102.113, 150), pnorm(9, lower.tail = FALSE), qpois(c(0.001, 0.5, 0.999), 1e6).
    const Finished chi = runProbdist({"--input", "236=1", "--option", "1:141=150", "--option", "2:141=102.113",
                                      "--items", "2"});
    ASSERT_EQ(chi.status, 0) << chi.err;
    EXPECT_EQ(words(rowStarting(chi.out, "102.113")), (std::vector<std::string>{"102.113", "0.000999912"}));
    // The area above 9 is about 1.1E-19, far less than the spacing of doubles near 1. Worked out
    // as 1 minus the lower area it would come to 0, so this value shows that the upper tail is
    // computed directly.
    const Finished normal = runProbdist({"--option", "2:141=9", "--items", "2"});
    ASSERT_EQ(normal.status, 0) << normal.err;
    EXPECT_NE(normal.out.find("9             1.12859E-19"), std::string::npos) << normal.out;
    // With a mean of a million the standard deviation is 1000, so the 0.001 and 0.999 points lie
    // about 3090 to either side. All digits of the counts are expected, with no exponent. The
    // empty 3:144 and 3:145 clear the two remaining probabilities.
    const Finished poisson = runProbdist({"--input", "234=1", "--option", "1:141=1000000", "--option", "3:141=0.001",
                                          "--option", "3:142=0.5", "--option", "3:143=0.999", "--option", "3:144=",
                                          "--option", "3:145=", "--items", "3"});
    ASSERT_EQ(poisson.status, 0) << poisson.err;
    EXPECT_EQ(words(rowStarting(poisson.out, "0.001")), (std::vector<std::string>{"0.001", "996911"}));
    EXPECT_EQ(words(rowStarting(poisson.out, "0.5")), (std::vector<std::string>{"0.5", "1000000"}));
    EXPECT_EQ(words(rowStarting(poisson.out, "0.999")), (std::vector<std::string>{"0.999", "1003092"}));
}

TEST(ProbdistRun, CountsTakeTheirTailsBesideTheValueAndInactiveSetsGiveNoColumn)
{
    // R: pbinom(1, 10, 0.1), dbinom(2, 10, 0.1), pbinom(2, 10, 0.1, lower.tail = FALSE).
    const Finished binomial = runProbdist({"--input", "177=1", "--option", "2:141=2", "--items", "2"});
    ASSERT_EQ(binomial.status, 0) << binomial.err;
    EXPECT_NE(binomial.out.find("2             0.736099 "), std::string::npos) << binomial.out;
    EXPECT_NE(binomial.out.find("2             0.19371 "), std::string::npos) << binomial.out;
    EXPECT_NE(binomial.out.find("2             0.0701908 "), std::string::npos) << binomial.out;
    // Normal sets 1 and 3 (mean 5, standard deviation 2); set 2 is blank. R: qnorm(0.01, 5, 2).
    const Finished normal = runProbdist({"--option", "1:143=5", "--option", "1:695=2", "--items", "3"});
    ASSERT_EQ(normal.status, 0) << normal.err;
    // Three words mean the probability and two sets, so the blank set 2 has left no gap or column.
    // Set 1 is the standard normal, -2.32635, and set 3 gives 5 - 2 * 2.32635 = 0.3473.
    EXPECT_EQ(words(rowStarting(normal.out, "0.01")), (std::vector<std::string>{"0.01", "-2.32635", "0.347304"}));
}

TEST(ProbdistRun, TheCommentatorQuotesTheFirstValueAndItsTailAreas)
{
    const Finished run = runProbdist({"--input", "236=1", "--option", "1:141=150", "--option", "2:141=102.113",
                                      "--items", "2"},
                                     true);
    ASSERT_EQ(run.status, 0) << run.err;
    // The paragraph is wrapped, and a break may fall inside a sentence the test looks for, so line
    // ends become blanks before the search.
    std::string flowing = run.out;
    for (char& c : flowing)
        if (c == '\n' || c == '\r')
            c = ' ';
    EXPECT_NE(flowing.find("below 102.113 is 0.000999912."), std::string::npos) << run.out;
    // The upper area is 1 - 0.000999912 = 0.999000088. Six significant digits with the closing
    // zeros dropped leave 0.999.
    EXPECT_NE(flowing.find("above 102.113 is 0.999."), std::string::npos) << run.out;
}

// The values of a column of a saved comma-separated sheet.
std::vector<double> savedColumn(const fs::path& file, const std::string& name)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    std::size_t column = 0;
    // Counts the header cells before `name`: for "a,b,Z" and Z the result is 2. The stringstream
    // holds its own copy of the header, so `line` can be reused for the single cells.
    for (std::stringstream header(line); std::getline(header, line, ',') && line != name;)
        ++column;
    std::vector<double> values;
    while (std::getline(in, line)) {
        std::stringstream cells(line);
        std::string cell;
        // Reads cells up to and including the wanted one, each overwriting the last, so `cell`
        // ends up with the column's value.
        for (std::size_t k = 0; k <= column; ++k)
            std::getline(cells, cell, ',');
        // Empty cells are skipped, so a column shorter than the sheet gives just its own values.
        if (!cell.empty())
            values.push_back(std::strtod(cell.c_str(), nullptr));
    }
    return values;
}

TEST(ProbdistRun, SaveResultsDrawsTheClocksSequenceInFull)
{
    // Normal with mean 10 and standard deviation 2, 1000 draws at the clock 17: the sequence of
    // tests/data/duvale/random_sequence.R, and its distance from pnorm(q, 10, 2) as R has it.
    const TempDir temp;
    const fs::path saved = temp.path() / "probdist_run_save.csv";
    // The fixed clock makes the draws repeatable; without it there would be no sequence to compare
    // with the stored one.
    const Finished run = runProbdist({"--option", "1:141=10", "--option", "1:707=2", "--option", "4:141=1000", "--time",
                                      "17", "--save-results", "107=Z", "--save-data", saved.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<double> z = savedColumn(saved, "Z");
    fs::remove(saved);
    std::vector<double> normals;
    double rDistance = 0;
    // Each line of the reference file is read as a label and a value after its last comma. Lines
    // labelled "normal" hold the draws in order, and the one labelled "ks" holds R's distance.
    std::ifstream in(fs::path(ORVAN_SOURCE_DIR) / "tests/data/duvale/random_sequence.csv");
    for (std::string line; std::getline(in, line);) {
        const double value = std::strtod(line.substr(line.rfind(',') + 1).c_str(), nullptr);
        if (line.starts_with("normal,"))
            normals.push_back(value);
        else if (line.starts_with("ks,"))
            rDistance = value;
    }
    // Both sizes must be right before the loop below, which indexes the two vectors together.
    ASSERT_EQ(z.size(), 1000u);
    ASSERT_EQ(normals.size(), 1000u);
    // The tolerance is relative, 1e-10 of each reference value, so the draws must agree in about
    // ten digits and in their order.
    for (std::size_t k = 0; k < z.size(); ++k)
        EXPECT_NEAR(z[k], normals[k], 1e-10 * std::fabs(normals[k])) << k;
    // Kolmogorov-Smirnov against the normal distribution function: R's distance, and far
    // below its 0.1 % point 1.9495 / sqrt(1000).
    std::vector<double> sorted = z;
    std::sort(sorted.begin(), sorted.end());
    double distance = 0;
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        // The normal distribution function written with erfc, for mean 10 and standard deviation
        // 2: a value of 10 gives 0.5 * erfc(0) = 0.5.
        const double f = 0.5 * std::erfc(-(sorted[k] - 10) / 2 / std::sqrt(2.0));
        // The empirical distribution jumps at each sorted value from k/1000 to (k + 1)/1000, and
        // the largest gap can be on either side of the jump. For the smallest value, k = 0, f is
        // compared with 0 and with 0.001.
        distance = std::max({distance, f - k / 1000.0, (k + 1) / 1000.0 - f});
    }
    EXPECT_NEAR(distance, rDistance, 1e-9);
    // The bound is 1.9495 / 31.62, about 0.0616.
    EXPECT_LT(distance, 1.9495 / std::sqrt(1000.0));
}

TEST(ProbdistRun, TheFivePlotsAreWritten)
{
    const TempDir temp;
    const fs::path folder = temp.path();
    const Finished run = runProbdist({"--input", "234=1", "--graphs", folder.string(), "--items", "8,9,10,11,12"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Panes 8 to 12 are the plots, one SVG file each, named after the pane's number. The title is
    // searched in the raw file, so it has to be stored there as characters and not as outlines.
    for (int item = 8; item <= 12; ++item) {
        const fs::path svg = folder / ("item-" + std::to_string(item) + ".svg");
        ASSERT_TRUE(fs::exists(svg)) << svg;
        std::ifstream in(svg);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_NE(text.find("Poisson Distribution"), std::string::npos) << item;
    }
    fs::remove_all(folder);
}

// The panes' text without the "=== item" lines.
std::string panesOf(const std::string& out)
{
    // Every kept line gets a fresh line feed, so two outputs that differ only in a missing last
    // line end compare equal.
    std::string panes;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.starts_with("==="))
            panes += line + "\n";
    return panes;
}

TEST(ProbdistRun, TheCasebookKeepsTheChoiceSetsAndValues)
{
    const TempDir temp;
    const fs::path casebook = temp.path() / "probdist_run_casebook.vxp";
    const std::string iris = (fs::path(ORVAN_SOURCE_DIR) / "samples/iris.kd3").string();
    const Finished saved = runProbdist({"--data", iris, "--input", "504=1", "--option", "1:141=10", "--option",
                                        "1:142=3", "--option", "2:141=1.5", "--items", "1,2,3", "--save-casebook",
                                        casebook.string()});
    ASSERT_EQ(saved.status, 0) << saved.err;
    // Calls runOrvan directly because runProbdist would add --data and --command. Data, analysis,
    // distribution and parameters must therefore all come back from the casebook.
    const Finished reopened = runOrvan(QStringList{"--casebook", QString::fromStdString(casebook.string()),
                                                   "--commentator", "off", "--items", "1,2,3"},
                                       kModules);
    fs::remove(casebook);
    ASSERT_EQ(reopened.status, 0) << reopened.err;
    EXPECT_EQ(panesOf(reopened.out), panesOf(saved.out));
    // Equal panes alone would also pass if both runs had dropped the second set, so one of its
    // values is looked for by itself.
    EXPECT_NE(reopened.out.find("-4.5407"), std::string::npos) << "set 2, 3 degrees of freedom (R: qt(0.01, 3))";
}

TEST(ProbdistRun, ImpossibleParametersAreRefusedAndChangeNothing)
{
    // Among the cases are 100001 draws, a standard deviation of 0, a Student's t with 0 degrees of
    // freedom, and a critical value at probability 1, where the normal quantile is infinite. Each
    // goes into a run of its own, so one refusal can't hide another.
    for (const std::vector<std::string>& refused : {std::vector<std::string>{"--input", "177=1", "--option", "1:141=1"},
                                                    std::vector<std::string>{"--option", "4:141=100001"},
                                                    std::vector<std::string>{"--option", "1:707=0"},
                                                    std::vector<std::string>{"--input", "177=1", "--option", "1:707=0"},
                                                    std::vector<std::string>{"--input", "504=1", "--option", "1:141=0"},
                                                    std::vector<std::string>{"--option", "3:141=1"},
                                                    std::vector<std::string>{"--option", "1:142= "}}) {
        const Finished run = runProbdist(refused);
        EXPECT_EQ(run.status, 2) << refused[refused.size() - 1] << run.err;
    }
    // A field of an optional row holding blanks is no empty field: it is asked for a number.
    const Finished blank = runProbdist({"--option", "1:142= "});
    // Status 2 doesn't say which rule refused the run, so the message number is checked too.
    // Compare "3:144=" in the Poisson run above: with nothing after the sign the field counts as
    // empty and is accepted.
    EXPECT_NE(blank.err.find("message 961"), std::string::npos) << blank.err;
}

} // namespace
} // namespace orvan::test
