// Distribution fitting run by orvan-run: the fits, tail areas and critical values against R,
// the options kept in a saved Casebook and computed again on reopening, and the dialogs'
// refusals.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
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

// Takes the list by value, so the extra switch never reaches the caller's vector. Turning the
// Commentator off keeps its paragraphs out of the exact multi-line texts the tests search for;
// tests that need the paragraphs call runOrvan directly.
Finished runFit(std::vector<std::string> arguments)
{
    arguments.insert(arguments.end(), {"--commentator", "off"});
    return runOrvan(arguments, {.modules = regressionModuleDir()});
}

std::string shared(const std::string& name)
{
    return (testDataDir() / "shared" / "data" / name).string();
}

// R's values (distfit_run_reference.R) as the panes print them: six significant digits.
std::map<std::string, std::string> reference()
{
    std::ifstream in(testDataDir() / "tervale" / "distfit_run.csv");
    std::map<std::string, std::string> values;
    std::string line;
    // The first line holds the column names and is thrown away.
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string item, what, value;
        std::getline(fields, item, ',');
        std::getline(fields, what, ',');
        std::getline(fields, value, ',');
        char text[32];
        // Six significant digits with trailing zeros dropped, so 13.2483871 becomes "13.2484" and
        // 0.50 becomes "0.5". The comparison is between texts, so this format has to match the
        // panes' own.
        std::snprintf(text, sizeof text, "%.6g", std::stod(value));
        // The key is the first two fields with a blank between them, as in "girth mean". The tests
        // look keys up with operator[], so a misspelt one gives an empty text and the expected
        // line then ends right after its label.
        values[item + " " + what] = text;
    }
    return values;
}

// Each entry is looked for on its own, so the order of entries is not checked. Lines that must
// stand next to each other go into one entry joined by "\n". EXPECT rather than ASSERT lets one
// run report all the missing entries.
void expectLines(const std::string& out, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
}

TEST(DistFitRun, FitsTailAreasAndCriticalValuesAgreeWithR)
{
    auto r = reference();
    Finished run = runFit({"--data", shared("trees.csv"), "--command", "32829", "--input", "116=Girth", "--items", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The "\n" after each number is part of the check: without it "13.2484" would also be found in
    // a longer number such as "13.24841".
    expectLines(run.out, {"31 values ranging from 8.3 to 20.6\n", "mean = " + r["girth mean"] + "\n",
                          "standard deviation = " + r["girth sd"] + "\n"});

    // The expression `stack.loss > 30` is true for three rows (42, 37 and 37), which is where the
    // count of three right-censored observations comes from. Options written with nothing after
    // "=" blank the remaining ones of a pane's five values, so that the two typed ones are left.
    run = runFit({"--data", shared("stackloss.csv"), "--command", "32981", "--input", "116=stack.loss", "--input",
                  "122=stack.loss > 30", "--option", "1:501=1", "--option", "3:141=10", "--option", "3:142=25",
                  "--option", "3:143=", "--option", "3:144=", "--option", "3:145=", "--option", "4:141=0.01",
                  "--option", "4:142=0.9", "--option", "4:143=", "--option", "4:144=", "--option", "4:145=",
                  "--items", "1,3,4"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The two panes work in opposite directions: one is given 10 and 25 and the area comes from R,
    // the other is given 0.01 and 0.9 and the value comes from R.
    expectLines(run.out, {"Number of left-censored observations: 0\nNumber of right-censored observations: 3\n",
                          "mean = " + r["stackloss mean"] + "\n", "standard deviation = " + r["stackloss sd"] + "\n",
                          "area below 10.0 = " + r["stackloss below 10"] + "\n",
                          "area below 25.0 = " + r["stackloss below 25"] + "\n",
                          "area below " + r["stackloss quantile 0.01"] + " = 0.01\n",
                          "area below " + r["stackloss quantile 0.9"] + " = 0.9\n"});
}

TEST(DistFitRun, NormalityGoodnessOfFitAndToleranceAgreeWithR)
{
    auto r = reference();
    const Finished run = runFit({"--data", shared("trees.csv"), "--command", "32829", "--input", "116=Height", "--items",
                                 "2,3,6,7"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Several tests print the same "P-Value = " label, so each P-value is searched for together
    // with the statistic above it; alone it could be matched in another test's block. The
    // distribution-free limits 63.0 and 87.0 are the smallest and largest of the 31 heights.
    expectLines(run.out,
                {"statistic = " + r["height chi-square"] + "\nP-Value = " + r["height chi-square P"] + "\n",
                 "W statistic = " + r["height W"] + "\nP-Value = " + r["height W P"] + "\n",
                 "skewness = " + r["height skewness z"] + "\nP-Value = " + r["height skewness P"] + "\n",
                 "kurtosis = " + r["height kurtosis z"] + "\nP-Value = " + r["height kurtosis P"] + "\n",
                 "DN = " + r["height DN"] + "\nApproximate P-Value = " + r["height DN P"] + "\n",
                 "Xbar +/- " + r["height factor"] + " sigma\n     Upper: " + r["height upper"] + "\n     Lower: " +
                     r["height lower"] + "\n",
                 "95.0% tolerance interval for " + r["height coverage"] + "% of the population\n     Upper: 87.0\n"
                 "     Lower: 63.0\n"});
}

TEST(DistFitRun, TheCommentatorJudgesNormalityAndEveryGraphIsWritten)
{
    const TempDir folder;
    Finished run = runOrvan({"--data", shared("airquality.csv"), "--command", "32829", "--input", "116=Temp", "--items",
                             "2,8,9,10,11,12,13,14", "--commentator", "on", "--graphs", folder.path().string()},
                            {.modules = regressionModuleDir()});
    ASSERT_EQ(run.status, 0) << run.err;
    std::string words;
    // Turns each line end into one blank, unless a blank already stands there, so "that\nTemp" and
    // "that \nTemp" both become "that Temp". Blanks within a line stay as printed. The Commentator
    // may wrap its sentence at any word, so the raw output can't be searched for it.
    for (char c : run.out)
        if (c != '\n' || (!words.empty() && words.back() != ' '))
            words += c == '\n' ? ' ' : c;
    EXPECT_NE(words.find("we can reject the idea that Temp comes from a normal distribution with 99% confidence."),
              std::string::npos)
        << run.out;
    // Item 2 is the text pane judged above; the graph panes 8 to 14 must each leave a file of
    // their own.
    for (int item = 8; item <= 14; ++item)
        EXPECT_TRUE(fs::exists(folder.path() / ("item-" + std::to_string(item) + ".svg"))) << item;

    // Values not above zero leave the Weibull plot a message; too few values the tolerance panes.
    run = runFit({"--data", shared("trees.csv"), "--command", "32829", "--input", "116=Height", "--input",
                  "117=Height > 83", "--items", "6,7"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Height > 83 keeps three of the 31 trees (85, 86 and 87). The expected text runs from one
    // pane heading across the next, which shows that item 6 prints the message and nothing else.
    EXPECT_NE(run.out.find("=== item 6: Normal Tolerance Limits\nNot enough data for this procedure.\n"
                           "=== item 7: Distribution-Free Limits\nNot enough data for this procedure.\n"),
              std::string::npos)
        << run.out;
    // Subtracting 70 makes the shorter trees zero or negative, 63 becoming -7. The first run
    // already wrote an item-11.svg into this folder from the temperatures, so the message is found
    // only if this run writes over it.
    run = runFit({"--data", shared("trees.csv"), "--command", "32829", "--input", "116=Height - 70", "--items", "11",
                  "--graphs", folder.path().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(readFile(folder.path() / "item-11.svg").find("Data not all greater than zero."), std::string::npos);
}

// The goodness-of-fit paragraph where the chi-square test cannot run: the Kolmogorov-Smirnov test
// still concludes (15 heights), and without it (a Bernoulli fit) the paragraph ends after the
// explanation, with its empty line.
TEST(DistFitRun, TheGoodnessOfFitParagraphConcludesFromTheTestThatRan)
{
    // The words of the output, one blank between them wherever the Commentator wrapped its lines.
    const auto words = [](const std::string& out) {
        std::string joined;
        // Leading blanks are dropped and each run of blanks and line ends shrinks to one blank.
        for (char c : out)
            if (c != ' ' && c != '\n')
                joined += c;
            else if (!joined.empty() && joined.back() != ' ')
                joined += ' ';
        return joined;
    };
    Finished run = runOrvan({"--data", shared("women.csv"), "--command", "32829", "--input", "116=height", "--items",
                             "3", "--commentator", "on"},
                            {.modules = regressionModuleDir()});
    ASSERT_EQ(run.status, 0) << run.err;
    // The search begins with the last words of the chi-square explanation, so the conclusion has
    // to follow it directly. The P-value 0.99996 is not below 0.10, which selects the "can not
    // reject" wording.
    EXPECT_NE(words(run.out).find("was too small. The lowest P-value amongst the tests performed equals 0.99996. "
                                  "Because the P-value for this test is greater than or equal to 0.10, we can not "
                                  "reject the idea that height comes from a normal distribution with 90% or higher "
                                  "confidence."),
              std::string::npos)
        << run.out;

    run = runOrvan({"--data", shared("mtcars.csv"), "--command", "32829", "--input", "116=am", "--option", "1:176=1",
                    "--items", "3,4", "--commentator", "on"},
                   {.modules = regressionModuleDir()});
    ASSERT_EQ(run.status, 0) << run.err;
    // This searches the raw output, since words() would swallow the empty line being checked. Item
    // 4 is requested so that its heading marks where the paragraph of item 3 ends.
    EXPECT_NE(run.out.find("Pane Options.  \n\n=== item 4"), std::string::npos) << run.out;
}

TEST(DistFitRun, ASavedCasebookKeepsTheDistributionAndTheFiveValuesOfEachPane)
{
    auto r = reference();
    const TempDir folder;
    const fs::path data = folder.path() / "trees.kd3";
    const fs::path casebook = folder.path() / "fit.vxp";
    // The CSV is first saved as a data file, and the analysis below is made on that file. The
    // reopening run names no data, so it has to find them through the Casebook.
    ASSERT_EQ(runFit({"--data", shared("trees.csv"), "--save-data", data.string()}).status, 0);
    // Options are set for panes 4 and 5 although just item 1 is shown, so nothing is printed for
    // those panes before the Casebook is saved.
    const Finished run =
        runFit({"--data", data.string(), "--command", "32829", "--input", "116=Volume", "--option", "1:498=1",
                "--option", "4:141=20", "--option", "4:142=30.5", "--option", "4:143=60", "--option", "4:144=",
                "--option", "4:145=", "--option", "5:141=0.05", "--option", "5:142=0.5", "--option", "5:143=0.95",
                "--option", "5:144=", "--option", "5:145=", "--items", "1", "--save-casebook", casebook.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // No options are passed here: the gamma fit and the values of both panes can come only from
    // the Casebook.
    const Finished again = runFit({"--casebook", casebook.string(), "--items", "1,4,5"});
    ASSERT_EQ(again.status, 0) << again.err;
    // The entry that runs on into "=== item 5" shows that 60.0 gave the last area of pane 4, so
    // the two blanked values stayed blank and added no line.
    const std::vector<std::string> lines = {
        "=== analysis 0: Uncensored Data - Volume\n",
        "Fitted gamma distribution:\n     shape = " + r["volume shape"] + "\n",
        "     scale = " + r["volume rate"] + "\n",
        "     area below 20.0 = " + r["volume below 20"] + "\n\n     area below 30.5 = " + r["volume below 30.5"] +
            "\n\n     area below 60.0 = " + r["volume below 60"] + "\n\n=== item 5",
        "     area below " + r["volume quantile 0.05"] + " = 0.05\n\n     area below " + r["volume quantile 0.5"] +
            " = 0.5\n\n     area below " + r["volume quantile 0.95"] + " = 0.95\n"};
    expectLines(again.out, lines);
}

TEST(DistFitRun, DialogsRefuseWhatThePanesCannotUse)
{
    // Each list is the options of one run. The last three belong to panes 5, 6 and 7 while the run
    // asks for item 1, so a bad option is refused even when its pane is not shown.
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"1:177=1", "1:141=0"}, {"1:182=1", "1:142=0"}, {"5:141=0"}, {"6:141=5"},
          {"7:143=15"}}) {
        // Built anew for each case, so that one case's options do not carry over into the next.
        std::vector<std::string> arguments = {"--data", shared("trees.csv"), "--command", "32829", "--input",
                                              "116=Volume", "--items", "1"};
        for (const std::string& option : options)
            arguments.insert(arguments.end(), {"--option", option});
        // Status 2 is the refusal; the successful runs above return 0. The last option of the list
        // names the case in a failure.
        EXPECT_EQ(runFit(arguments).status, 2) << options.back();
    }
}

} // namespace
} // namespace orvan::test
