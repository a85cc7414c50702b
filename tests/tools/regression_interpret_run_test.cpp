// General Linear Models' Commentator paragraphs as orvan-run prints them after each text pane,
// their numbers checked against R's values for the same model (kept beside the data).

#include <gtest/gtest.h>

#include <QStringList>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

// Returns the standard output even when the status is wrong. The failure is recorded, but a
// function with a return value can't use a fatal assertion, so the caller goes on with whatever
// was printed.
std::string runDriver(const std::vector<std::string>& arguments)
{
    const Finished finished = runOrvan(arguments, {.modules = regressionModuleDir()});
    EXPECT_EQ(finished.status, 0);
    return finished.out;
}

// Keeps the first number of each key and leaves out keys without one. Looking such a key up with
// at() then throws, so no test compares with a made-up 0.
std::map<std::string, double> reference()
{
    std::map<std::string, double> values;
    for (const auto& [key, numbers] : readReferenceValues(testDataDir() / "glm" / "tooth_interpret_ref.txt"))
        if (!numbers.empty())
            values[key] = numbers.front();
    return values;
}

// Six significant digits, as the paragraphs write statistics.
std::string sixDigits(double value)
{
    char text[32];
    // %g drops closing zeros, so whole counts can go through here as well: 3.0 becomes "3" and
    // 0.250 becomes "0.25".
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// The Commentator paragraphs of each item, blank runs and line breaks made single blanks (the
// wrapping is the Commentator's, not the builders').
std::map<int, std::string> paragraphs(const std::string& output)
{
    std::map<int, std::string> items;
    const std::string marker = "=== item ";
    const std::string heading = "The Commentator\n---------------\n";
    for (std::size_t at = output.find(marker); at != std::string::npos;) {
        // stoi stops at the first character that isn't a digit, so the rest of the marker's line
        // doesn't matter.
        const int item = std::stoi(output.substr(at + marker.size()));
        // Searching from at + 1 steps past the current marker. For the last item `next` is npos,
        // which takes the body to the end of the output and then ends the loop.
        const std::size_t next = output.find(marker, at + 1);
        const std::string body = output.substr(at, next == std::string::npos ? std::string::npos : next - at);
        const std::size_t start = body.find(heading);
        // An item without the heading gets no entry, so the size of the map is the number of panes
        // that have a commentary.
        if (start != std::string::npos) {
            const std::string text = body.substr(start + heading.size());
            EXPECT_EQ(text.substr(0, 3), "   ") << item;
            std::string flat;
            for (char ch : text) {
                const char c = ch == '\n' || ch == '\r' ? ' ' : ch;
                // A blank is dropped when the last kept character is one too: "a", a line break,
                // three blanks and "b" become "a b". The paragraph's indent shrinks to a single
                // leading blank in the same way.
                if (c != ' ' || flat.empty() || flat.back() != ' ')
                    flat.push_back(c);
            }
            items[item] = flat;
        }
        at = next;
    }
    return items;
}

// Holds what the tests share: the data, the analysis, len as the response and the Commentator
// switched on. Each test appends its own factors, effects and options.
std::vector<std::string> toothModel(std::vector<std::string> more)
{
    std::vector<std::string> arguments = {"--data",        sharedFile("data/ToothGrowth.csv").string(),
                                          "--command",     "32963",
                                          "--field",       "1=len",
                                          "--commentator", "on"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

TEST(RegressionInterpretRun, EachTextPaneEndsWithItsParagraphsInRsNumbers)
{
    const std::map<std::string, double> r = reference();
    ASSERT_EQ(r.size(), 16u);
    // The fields take one entry to a line. The effects name the factors by letter in the order of
    // field 2, so A is supp, B is dose and A*B is their interaction.
    const std::map<int, std::string> items =
        paragraphs(runDriver(toothModel({"--field", "2=supp\r\ndose", "--field", "6=A\r\nB\r\nA*B"})));
    ASSERT_EQ(items.size(), 7u);
    char p[16];
    // P-values are written with four decimals, unlike the other statistics, so this one doesn't go
    // through sixDigits.
    std::snprintf(p, sizeof p, "%.4f", r.at("highestP"));
    // The wording depends on which range a statistic falls in. These checks make sure R's values
    // call for the sentences below: a model P-value under 0.01 for the 99% level, a highest
    // P-value from 0.01 up to 0.05 for "less than 0.05", and a Durbin-Watson value of at least
    // 1.4.
    ASSERT_LT(r.at("modelP"), 0.01);
    ASSERT_TRUE(r.at("highestP") >= 0.01 && r.at("highestP") < 0.05);
    ASSERT_GE(r.at("dw"), 1.4);
    // Fragments of the flattened paragraphs by item number. Only the listed parts are checked, so
    // other text between them may change without failing the test.
    const std::map<int, std::vector<std::string>> expected = {
        {1,
         {"fitting a general linear statistical model relating len to 2 predictive factors. Since the P-value in the "
          "first ANOVA table for len is less than 0.01,",
          "at the 99% confidence level.",
          std::string("Notice that the highest P-value is ") + p +
              ", belonging to A*B. Since the P-value is less than "
              "0.05, that term is statistically significant",
          "explains " + sixDigits(r.at("rsquared")) + "% of the variability in len.",
          "is " + sixDigits(r.at("adjusted")) + "%.", "residuals to be " + sixDigits(r.at("se")) + ".",
          "The mean absolute error (MAE) of " + sixDigits(r.at("mae")) + " is",
          "Since the DW value is greater than 1.4"}},
        {2, {"95.0% confidence intervals for the coefficients", "VIF's above 10, of which there are 0,"}},
        {3, {"This table shows the mean len for each level of the factors.", "show 95.0% confidence intervals"}},
        {4, {"next to 1 pair, indicating", "2 homogenous groups", "Fisher's least significant difference (LSD)"}},
        {5, {"information about len generated", "(4) 95.0% confidence limits for the mean response"}},
        {6,
         {"there are " + sixDigits(r.at("over2")) +
          " Studentized residuals greater than 2.0, but none greater than "
          "3.0."}},
        {7,
         {"leverage value equal to " + sixDigits(r.at("leverage")) + ".",
          "There are no data points with more than 3 times the average leverage.",
          "There are " + sixDigits(r.at("dfits")) + " data points with unusually large values of DFITS.",
          "There are no data points with unusually large values of Cook's distance."}},
    };
    // These three counts must be 0 for the sentences with "none greater than 3.0" and "There are
    // no data points" to be the right ones.
    ASSERT_EQ(r.at("over3"), 0);
    ASSERT_EQ(r.at("leverage3"), 0);
    ASSERT_EQ(r.at("cook"), 0);
    // Each fragment is searched by itself, so its place in the paragraph isn't tested, and a miss
    // prints the whole paragraph beside it.
    for (const auto& [item, sentences] : expected)
        for (const std::string& sentence : sentences)
            EXPECT_NE(items.at(item).find(sentence), std::string::npos) << item << ": " << sentence << "\n"
                                                                        << items.at(item);
}

TEST(RegressionInterpretRun, AModelWithoutConstantWarnsAfterTheAdjustedRSquared)
{
    const std::map<std::string, double> r = reference();
    // Here dose goes into field 3 and is the only effect, A. Option 1:107=0 takes the constant out
    // of the model.
    const std::map<int, std::string> items =
        paragraphs(runDriver(toothModel({"--field", "3=dose", "--field", "6=A", "--option", "1:107=0"})));
    // Stops here if the first pane has no commentary, before at(1) would throw.
    ASSERT_TRUE(items.count(1));
    const std::string& text = items.at(1);
    EXPECT_NE(text.find("explains " + sixDigits(r.at("noconstant_rsquared")) + "% of the variability"),
              std::string::npos)
        << text;
    // Adjusted as R adjusts a model without constant: by n, not n - 1.
    EXPECT_NE(text.find("different numbers of independent variables, is " + sixDigits(r.at("noconstant_adjusted"))),
              std::string::npos)
        << text;
    // The fragment runs from the percent sign of the adjusted R-squared to the start of the
    // standard error sentence, so it fixes where the note stands as well as its words. Such a long
    // match only works because the line breaks have been flattened.
    EXPECT_NE(text.find("%. (Note: since the model does not contain a constant, you should be careful in interpreting "
                        "the R-Squared values. Do not compare these R-Squared values with those of models which do "
                        "contain a constant.) The standard error"),
              std::string::npos)
        << text;
}

} // namespace
} // namespace orvan::test
