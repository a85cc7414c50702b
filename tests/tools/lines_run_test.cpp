// Comparison of Regression Lines run by orvan-run through the regression module: ToothGrowth's
// len on dose by supplement against R's lm (tests/data/lines: lines_ref.R for the fits under
// the three forms, lines_run.R for the residual panes and Save Results), the graphs and the
// Commentator's paragraphs, and a small sheet of awkward data (tests/data/lines/edges.csv).

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

// Builds the command line from the sheet, the X variable and the level codes, which go to fields 2
// and 3. An empty name is passed on as an empty field, which the blank-entry case below relies on.
Finished runLines(const std::string& data, const std::string& x, const std::string& codes,
                  std::vector<std::string> more)
{
    // The response is chosen by the path's text: y for a path containing "edges", len for any
    // other. A test on a new sheet has to fit this choice or extend it.
    const std::string y = data.find("edges") != std::string::npos ? "y" : "len";
    std::vector<std::string> arguments = {"--data",  data,     "--command", "32965",      "--field",       "1=" + y,
                                          "--field", "2=" + x, "--field",   "3=" + codes, "--commentator", "off"};
    // The caller's arguments come last, so a later --commentator on takes the place of the off
    // given above; the test of the paragraphs depends on this order.
    arguments.insert(arguments.end(), more.begin(), more.end());
    return runOrvan(arguments, {.modules = regressionModuleDir()});
}

std::string toothGrowth()
{
    return sharedFile("data/ToothGrowth.csv").string();
}

std::string edges()
{
    return dataFile("lines", "edges.csv").string();
}

// Returns the named lines of one of R's result files, each as a list of numbers. Tests look lines
// up with at(), so a missing name throws instead of comparing with nothing.
std::map<std::string, std::vector<double>> reference(const char* name)
{
    return readReferenceValues(dataFile("lines", name));
}

using orvan::test::expectPrinted;

// Compares two lists element by element through the overload for single numbers. The
// using-declaration above is needed for that: without it this function, in the inner namespace,
// would hide the other one.
void expectPrinted(const std::vector<double>& printed, const std::vector<double>& expected, const std::string& what)
{
    // Different lengths stop the comparison before an index can run past the shorter list. The
    // assertion leaves only this function; the calling test goes on.
    ASSERT_EQ(printed.size(), expected.size()) << what;
    for (std::size_t k = 0; k < printed.size(); ++k)
        expectPrinted(printed[k], expected[k], what + " " + std::to_string(k));
}

// The row numbers that open the lines of a residual pane's list.
std::vector<double> listedRows(const std::string& text)
{
    std::vector<double> rows;
    std::size_t from = 0;
    while (from < text.size()) {
        // When no line break is left, find gives npos and the minimum turns it into the text's
        // end, so a last line without a break is still read.
        const std::size_t end = std::min(text.find('\n', from), text.size());
        const std::string line = text.substr(from, end - from);
        // A list line has its row number within the first six columns and nothing but digits and
        // blanks there. Headings fail on their letters and blank lines on the search for a first
        // non-blank, so stod always meets a digit.
        if (line.size() > 6 && line.find_first_not_of(' ') < 6 &&
            line.substr(0, 6).find_first_not_of(" 0123456789") == std::string::npos)
            rows.push_back(std::stod(line.substr(0, 6)));
        // After the last line this passes the text's size, which ends the loop.
        from = end + 1;
    }
    return rows;
}

bool has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(LinesRun, TheThreeFormsOfTheModelAgreeWithLm)
{
    const auto r = reference("lines_ref.txt");
    struct Case {
        const char* form;
        std::vector<std::string> options;
        std::vector<std::string> names;
    };
    // Option 1:107 drops the differences of intercepts (supp=VC) and 1:108 those of slopes
    // (dose*supp=VC). The blank ending "dose " keeps that name from matching the start of
    // "dose*supp=VC".
    const Case cases[] = {
        {"separate", {}, {"CONSTANT", "dose ", "supp=VC", "dose*supp=VC"}},
        {"intercept", {"--option", "1:107=1"}, {"CONSTANT", "dose ", "dose*supp=VC"}},
        {"single", {"--option", "1:107=1", "--option", "1:108=1"}, {"CONSTANT", "dose "}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> more = c.options;
        more.insert(more.end(), {"--items", "1,2"});
        const Finished run = runLines(toothGrowth(), "dose", "supp", more);
        ASSERT_EQ(run.status, 0) << c.form << run.err;
        const std::string summary = itemText(run.out, 1);
        const std::string form = c.form;
        const std::vector<double>& b = r.at(form + "_coef");
        const std::vector<double>& se = r.at(form + "_se");
        ASSERT_EQ(b.size(), c.names.size());
        for (std::size_t j = 0; j < b.size(); ++j) {
            // The first number after a coefficient's name is its estimate and the second its
            // standard error; whatever follows on the line is not compared.
            const std::vector<double> line = numbersAfter(summary, c.names[j]);
            ASSERT_GE(line.size(), 2u) << form << " " << c.names[j] << "\n" << summary;
            expectPrinted(line[0], b[j], form + " " + c.names[j]);
            expectPrinted(line[1], se[j], form + " error of " + c.names[j]);
        }
        const std::vector<double>& stats = r.at(form + "_stats");
        // The pane prints R-squared as a percentage while the reference holds a fraction, hence
        // the factor 100.
        expectPrinted(numbersAfter(summary, "R-Squared =").at(0), 100.0 * stats[0], form);
        expectPrinted(numbersAfter(summary, "Standard Error of Est. =").at(0), stats[1], form);
        expectPrinted(numbersAfter(summary, "Durbin-Watson statistic =").at(0), stats[2], form);
        expectPrinted(numbersAfter(summary, "Mean absolute error =").at(0), stats[3], form);

        // The conditional sums of squares: X first, then each group of differences the form keeps.
        const std::string sums = itemText(run.out, 2);
        const std::vector<double>& seq = r.at(form + "_seqss");
        expectPrinted(numbersAfter(sums, "dose ").at(0), seq[0], form + " dose");
        // The separate form has both lines, the common-intercept form only Slopes, and the single
        // line neither.
        EXPECT_EQ(has(sums, "Intercepts"), form == "separate") << sums;
        EXPECT_EQ(has(sums, "Slopes"), form != "single") << sums;
    }

    // The tests of equal intercepts and equal slopes, and the forecast at dose 2.
    const Finished run = runLines(toothGrowth(), "dose", "supp", {"--items", "2,4"});
    const std::vector<double> intercepts = numbersAfter(itemText(run.out, 2), "Intercepts");
    const std::vector<double> slopes = numbersAfter(itemText(run.out, 2), "Slopes");
    const std::vector<double>& tests = r.at("separate_tests");
    // Five numbers make up each line: the sum of squares comes first, the F-ratio is at index 3
    // and the P-value at index 4. The reference holds both F-ratios before both P-values, so the
    // slopes' pair is tests[1] and tests[3].
    ASSERT_EQ(intercepts.size(), 5u);
    ASSERT_EQ(slopes.size(), 5u);
    expectPrinted(intercepts[0], r.at("separate_seqss")[1], "intercepts' sum of squares");
    expectPrinted(slopes[0], r.at("separate_seqss")[2], "slopes' sum of squares");
    // The tolerances are half a unit of the last printed digit: 0.005 for two decimals and 0.00005
    // for four.
    EXPECT_NEAR(intercepts[3], tests[0], 0.005);
    EXPECT_NEAR(slopes[3], tests[1], 0.005);
    EXPECT_NEAR(intercepts[4], tests[2], 0.00005);
    EXPECT_NEAR(slopes[4], tests[3], 0.00005);
    const std::string forecasts = itemText(run.out, 4);
    // Each forecast block opens with its X value on a line of its own. Searching from that line on
    // makes "   OJ" match the entry at dose 2 and not the one at a smaller dose.
    const std::size_t atTwo = forecasts.find("\n2.0\n");
    ASSERT_NE(atTwo, std::string::npos) << "the largest dose forecast by default\n" << forecasts;
    expectPrinted(numbersAfter(forecasts.substr(atTwo), "   OJ"), r.at("forecast_dose2_oj"), "forecast at dose 2, OJ");
    EXPECT_TRUE(has(forecasts, "\n0.5\n")) << "the smallest dose forecast by default";
}

TEST(LinesRun, TheResidualPanesListTheRowsRFlags)
{
    const auto r = reference("lines_run.txt");
    const Finished run = runLines(toothGrowth(), "dose", "supp", {"--items", "5,6"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string unusual = itemText(run.out, 5);
    const std::vector<double>& rows = r.at("unusual_rows");
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // Four blanks and a two-digit row number fill the list's six columns, which keeps the
        // search from stopping at the same digits elsewhere in the pane.
        const std::vector<double> line = numbersAfter(unusual, std::string(4, ' ') + std::to_string(int(rows[k])));
        ASSERT_EQ(line.size(), 4u) << unusual;
        EXPECT_NEAR(line[3], r.at("unusual_rstudent")[k], 0.005) << rows[k];
    }
    // The loop only shows that R's rows are present; this comparison also rules out extra rows and
    // a different order.
    EXPECT_EQ(listedRows(unusual), rows);

    const std::string influential = itemText(run.out, 6);
    const std::vector<double>& listed = r.at("influential_rows");
    for (std::size_t k = 0; k < listed.size(); ++k) {
        const std::vector<double> line =
            numbersAfter(influential, std::string(4, ' ') + std::to_string(int(listed[k])));
        ASSERT_EQ(line.size(), 4u) << influential;
        // Of the line's four numbers, index 0 is the leverage, 2 is DFITS and 3 is Cook's
        // distance; index 1 is not compared.
        expectPrinted(line[0], r.at("influential_leverage")[k], "leverage");
        expectPrinted(line[2], r.at("influential_dffits")[k], "DFITS");
        expectPrinted(line[3], r.at("influential_cook")[k], "Cook's distance");
    }
    EXPECT_EQ(listedRows(influential), listed);
    // The average leverage is coefficients over rows, 4 / 60 = 0.0666667 for two separate lines.
    EXPECT_NE(influential.find("Average leverage of single data point = 0.0666667"), std::string::npos);
}

TEST(LinesRun, TheIntervalAndForecastOptionsTakeTheirLevelsAndValues)
{
    const auto r = reference("lines_run.txt");
    // Both panes are set to 90 percent. The forecast pane gets 1 as its first X value and an empty
    // second one, which must remove the default of 2 rather than leave it standing.
    const Finished run = runLines(toothGrowth(), "dose", "supp",
                                  {"--option", "3:141=90", "--option", "4:141=90", "--option", "4:142=1", "--option",
                                   "4:143=", "--items", "3,4"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string intervals = itemText(run.out, 3);
    EXPECT_TRUE(has(intervals, "90.0% confidence intervals for coefficient estimates")) << intervals;
    const std::vector<double>& limits = r.at("coef_limits90");
    const char* names[] = {"CONSTANT", "dose ", "supp=VC", "dose*supp=VC"};
    for (std::size_t j = 0; j < 4; ++j) {
        const std::vector<double> line = numbersAfter(intervals, names[j]);
        ASSERT_EQ(line.size(), 4u) << names[j];
        // The limits are the last two numbers of the line, after the estimate and its error. The
        // reference stores them as pairs, so the fourth coefficient uses limits[6] and limits[7].
        expectPrinted({line[2], line[3]}, {limits[2 * j], limits[2 * j + 1]}, names[j]);
    }
    const std::string forecasts = itemText(run.out, 4);
    EXPECT_TRUE(has(forecasts, "90.00%")) << forecasts;
    const std::size_t atOne = forecasts.find("\n1.0\n");
    ASSERT_NE(atOne, std::string::npos) << forecasts;
    EXPECT_EQ(forecasts.find("\n2.0\n"), std::string::npos) << "the emptied second value is gone";
    expectPrinted(numbersAfter(forecasts.substr(atOne), "   VC"), r.at("forecast90_dose1_vc"), "forecast at 1, VC");
}

// A row beyond the data changes nothing.
TEST(LinesRun, ExcludedRowsLeaveTheFitAndComeBackWhenExcludedAgain)
{
    const auto r = reference("lines_run.txt");
    // Naming a row a second time takes its exclusion back, so row 7 returns to the fit. Row 61
    // lies past the 60 rows, which leaves 22 and 50 excluded and 60 - 2 = 58 cases.
    const Finished run = runLines(toothGrowth(), "dose", "supp",
                                  {"--exclude", "22", "--exclude", "50", "--exclude", "7", "--exclude", "7",
                                   "--exclude", "61", "--items", "1,5"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string summary = itemText(run.out, 1);
    EXPECT_TRUE(
        has(summary, "Number of complete cases: 58\nNumber of regression lines: 2\nNumber of excluded rows: 2\n"))
        << summary;
    const char* names[] = {"CONSTANT", "dose ", "supp=VC", "dose*supp=VC"};
    for (std::size_t j = 0; j < 4; ++j)
        expectPrinted(numbersAfter(summary, names[j]).at(0), r.at("excluded_coef")[j], names[j]);
    EXPECT_EQ(listedRows(itemText(run.out, 5)), r.at("excluded_unusual_rows"));
}

TEST(LinesRun, SaveResultsWritesTheThirteenKindsAtFullPrecision)
{
    const auto fits = reference("lines_ref.txt");
    const auto r = reference("lines_run.txt");
    TempDir dir;
    const std::string file = (dir.path() / "out.csv").string();
    std::vector<std::string> more = {"--items", "1", "--save-data", file};
    // Each id is passed without a name, so the columns get their default headings. The new columns
    // follow the order of these ids, and the list of names below must keep the same order.
    for (int id : {107, 108, 109, 110, 111, 112, 113, 128, 129, 130, 131, 132, 133})
        more.insert(more.end(), {"--save-results", std::to_string(id)});
    const Finished run = runLines(toothGrowth(), "dose", "supp", more);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::vector<std::string>> rows = csvRows(readFile(file));
    // A heading line and 60 data rows.
    ASSERT_EQ(rows.size(), 61u);
    const std::vector<std::string> names = {"PREDICTED",  "PSTDERRORS", "LOWERPLIMS", "UPPERPLIMS", "CSTDERRORS",
                                            "LOWERCLIMS", "UPPERCLIMS", "RESIDUALS",  "SRESIDUALS", "LEVERAGES",
                                            "DFITS",      "MDISTS",     "COEFFS"};
    // The sheet's own three columns come first, so the saved kind k stands in column 3 + k.
    ASSERT_EQ(rows[0].size(), 3u + names.size());
    for (std::size_t k = 0; k < names.size(); ++k)
        EXPECT_EQ(rows[0][3 + k], names[k]);
    // Here `at` is an index into names, not a column of the file, and expected holds one value for
    // each data row.
    struct Column {
        std::size_t at;
        std::vector<double> expected;
    };
    // COEFFS, index 12, is left out because it holds one value per coefficient instead of one per
    // row; the last loop checks it.
    const Column columns[] = {
        {0, fits.at("separate_fitted")}, {1, r.at("saved_pstderr")},        {2, r.at("saved_lowerplim")},
        {4, r.at("saved_cstderr")},      {6, r.at("saved_upperclim")},      {7, r.at("saved_residuals")},
        {8, r.at("saved_rstudent")},     {9, fits.at("separate_leverage")}, {10, r.at("saved_dffits")},
        {11, r.at("saved_mahalanobis")},
    };
    for (const Column& c : columns)
        for (std::size_t i = 1; i < rows.size(); ++i) {
            const double expected = c.expected.at(i - 1);
            // The tolerance is relative for values above 1 in size and a fixed 1e-11 below that,
            // so residuals near zero are not held to an impossibly small difference.
            EXPECT_NEAR(std::stod(rows[i][3 + c.at]), expected, 1e-11 * std::max(1.0, std::fabs(expected)))
                << names[c.at] << " row " << i;
        }
    const std::vector<double>& b = fits.at("separate_coef");
    // Column 15 is 3 + 12, COEFFS. Its first four rows hold the coefficients in the order of the
    // fit, and the rows after them must be empty cells, not zeros.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (i <= b.size())
            EXPECT_NEAR(std::stod(rows[i][15]), b[i - 1], 1e-12 * std::fabs(b[i - 1])) << i;
        else
            EXPECT_EQ(rows[i][15], "") << "four coefficients";
    }
}

TEST(LinesRun, TheGraphsAndTheCommentatorsParagraphs)
{
    TempDir dir;
    const Finished run =
        runLines(toothGrowth(), "dose", "supp",
                 {"--commentator", "on", "--items", "1,2,5,6,8,9,10", "--graphs", dir.path().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // The angle brackets make each level name match as the whole text of an SVG element, not as
    // part of a longer label.
    for (int item : {8, 9, 10}) {
        const std::string svg = readFile(dir.path() / ("item-" + std::to_string(item) + ".svg"));
        EXPECT_TRUE(has(svg, ">OJ<") && has(svg, ">VC<")) << "the legend of item " << item;
    }
    EXPECT_TRUE(has(readFile(dir.path() / "item-8.svg"), "Plot of Fitted Model"));
    // The line breaks inside these strings are part of the check: they fix where the Commentator
    // wraps its lines as well as what it says.
    const std::string ends[] = {
        // The indicators' sentence reads on from the equation with no opening blanks.
        "\nwhere the terms similar to supp=VC are indicator variables which take\nthe value 1 if true and 0 "
        "if false.  This corresponds to 2 separate\nlines, one for each value of supp.",
        "Because the P-value for the slopes is less than\n0.05",
        "In this case, there are 2 Studentized residuals greater\nthan 2.0, but none greater than 3.0.",
        "There are 3 data points with unusually large values of DFITS.",
    };
    // Pairs with the strings above by position, so ends[2] is looked for in item 5. A new string
    // needs its item at the same place, and the loop's count raised.
    const int items[] = {1, 2, 5, 6};
    for (std::size_t k = 0; k < 4; ++k) {
        const std::string text = itemText(run.out, items[k]);
        const std::size_t commentator = text.find("The Commentator");
        ASSERT_NE(commentator, std::string::npos) << items[k];
        // The search starts at the Commentator's heading, so the same words in the pane's own text
        // above it would not count.
        EXPECT_NE(text.find(ends[k], commentator), std::string::npos) << items[k] << "\n" << text;
    }
}

TEST(LinesRun, AwkwardDataGetsItsMessageOrItsLines)
{
    struct Case {
        const char* what;
        std::vector<std::string> fields; // X, codes, then the selection if any
        std::string items;
        std::vector<std::string> shown;
    };
    // The cases follow from counting coefficients. Two lines need 4, so 5 cases leave one error
    // degree of freedom; leaving out a row uses it up, and no Studentized residual can be
    // computed. With n = p none is left even for intervals. Where a level's X is constant, its
    // product column is a multiple of its indicator, hence the linear combination message.
    const Case cases[] = {
        {"codes 1 and 2.5, one error df",
         {"x", "g", "s"},
         "1,5,6",
         {"x*g=2.5", "Number of complete cases: 5\nNumber of regression lines: 2\n", "n     5                2",
          "Cannot compute Studentized residuals.", "Cannot compute influence measures."}},
        {"n = p",
         {"x", "g", "s2"},
         "1,3",
         {"CONSTANT                        0.3\n", "Not enough data to compute confidence intervals."}},
        {"one level",
         {"x", "one"},
         "1,2",
         {"Number of regression lines: 1", "x                         10.3755      1"}},
        {"a level's X all equal",
         {"xflat", "g"},
         "1,2",
         {"ERROR: xflat*g=2.5 is a linear combination of other variables.", "No output due to data error."}},
        {"17 levels", {"x", "k17"}, "1", {"The level codes variable cannot have more than 16 levels."}},
        {"text codes, blank ones dropped", {"x", "t"}, "1", {"Number of complete cases: 8", "x*t=b"}},
        {"a text column as X", {"t", "g"}, "1", {"message 1022: Entry in field #2 must be numeric."}},
        {"no level codes", {"x", ""}, "1", {"message 1019: Entry in field #3 cannot be blank."}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> more = {"--items", c.items};
        // Field 4, the selection, is passed only by the cases that name a third entry.
        if (c.fields.size() > 2)
            more.insert(more.end(), {"--field", "4=" + c.fields[2]});
        const Finished run = runLines(edges(), c.fields[0], c.fields[1], more);
        // Some cases print panes and others are refused with a message, so both streams are
        // searched together and no status is asserted.
        const std::string printed = run.out + run.err;
        for (const std::string& shown : c.shown)
            EXPECT_TRUE(has(printed, shown)) << c.what << ": " << shown << "\n" << printed;
    }
}

TEST(LinesRun, AValidationRowWhoseCodeNoEstimationRowHasIsNotPredicted)
{
    // Codes 1 and 3 estimate; row 8's code 2 is only in a validation row.
    TempDir dir;
    const std::string file = (dir.path() / "out.csv").string();
    // Field 4 takes the selection s3, which separates the estimation rows from the others, and
    // 107=P saves the predicted values under the name P.
    const Finished run = runLines(edges(), "x", "h",
                                  {"--field", "4=s3", "--items", "1", "--save-results", "107=P", "--save-data", file});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::vector<std::string>> rows = csvRows(readFile(file));
    ASSERT_EQ(rows.size(), 19u);
    const std::size_t p = rows[0].size() - 1;
    ASSERT_EQ(rows[0][p], "P");
    EXPECT_NEAR(std::stod(rows[7][p]), 6.866666666666667, 1e-12) << "row 7, code 3, is predicted";
    EXPECT_EQ(rows[8][p], "") << "row 8's code has no line";
    // The first count is the 7 estimation rows. The validation count beside it stays blank, where
    // the first case of the awkward data prints a 2.
    EXPECT_TRUE(has(run.out, "n     7                \n")) << "no validation row with a line of its own";
}

} // namespace
} // namespace orvan::test
