// Logistic Regression run by orvan-run through the regression module: the printed fits against
// R (tests/data/logistic/logistic_ref.R), stepwise selection, Save Results at full precision
// and the refusals of bad input.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

// Runs the logistic regression as a separate program and reads its figures back out of the printed
// text, the saved CSV and the SVG files. runLogistic builds the command line; the tests then cut
// the output at its headings, pick up a line's numbers by its label and compare them with named
// vectors from reference(). Labels must be listed in the order of those vectors, since the two are
// matched by position alone. The exit status is asserted before the figures wherever a fit is
// expected to succeed, so that a failed run shows its error stream first.
Finished runLogistic(const std::string& data, std::vector<std::string> fields, std::vector<std::string> more = {})
{
    std::vector<std::string> arguments = {"--data", dataFile("logistic", data).string(), "--command", "32969"};
    // Each field goes in as its own flag and value pair. The value is the field's number, an
    // equals sign and its content; a field that holds several variables separates them with \r\n.
    for (const std::string& field : fields) {
        arguments.push_back("--field");
        arguments.push_back(field);
    }
    arguments.insert(arguments.end(), more.begin(), more.end());
    return runOrvan(arguments, {.modules = regressionModuleDir()});
}

// The vectors are looked up with at(), so a name the reference file does not hold throws and fails
// the test instead of comparing against an empty vector.
std::map<std::string, std::vector<double>> reference()
{
    return readReferenceValues(testDataDir() / "logistic" / "logistic_ref.txt");
}

// Each parameter line's estimate and standard error against R's.
void expectParameters(const std::string& out, const std::vector<std::string>& labels, const std::vector<double>& coef,
                      const std::vector<double>& se)
{
    // The labels set the number of comparisons: coef and se must be at least as long, and further
    // entries in them go unnoticed.
    for (std::size_t k = 0; k < labels.size(); ++k) {
        const std::vector<double> line = numbersAfter(out, labels[k]);
        // A failed ASSERT here leaves this helper only; the calling test carries on with its next
        // statement.
        ASSERT_GE(line.size(), 2u) << labels[k] << "\n" << out;
        expectPrinted(line[0], coef[k], labels[k] + " estimate");
        expectPrinted(line[1], se[k], labels[k] + " standard error");
    }
}

// Five coefficients come from these fields: the constant, one for each of the two variables in
// field 3, and two for the levels of education in field 4. The tests that index the reference by 5
// rely on that count.
const std::vector<std::string> kInfertFields = {"1=case", "3=spontaneou\r\ninduced", "4=education"};

TEST(LogisticRun, TheInfertModelAgreesWithGlm)
{
    const Finished run = runLogistic("infert.csv", kInfertFields, {"--items", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto r = reference();
    expectParameters(run.out, {"CONSTANT", "spontaneou", "induced", "education=0-5yrs", "education=12+ yrs"},
                     r.at("infert_coef"), r.at("infert_se"));
    // Entry 0 is the residual deviance and entry 2 the total, so the model's share is entry 2 less
    // entry 0.
    const std::vector<double>& deviance = r.at("infert_deviance");
    const std::vector<double> model = numbersAfter(run.out, "Model");
    const std::vector<double> residual = numbersAfter(run.out, "Residual");
    ASSERT_EQ(model.size(), 3u) << run.out;
    ASSERT_EQ(residual.size(), 3u) << run.out;
    expectPrinted(model[0], deviance[2] - deviance[0], "model deviance");
    // Five coefficients less the constant give 4 degrees of freedom; with the 243 residual ones
    // below they make 247, one less than the 248 rows fitted.
    EXPECT_EQ(model[1], 4);
    expectPrinted(residual[0], deviance[0], "residual deviance");
    EXPECT_EQ(residual[1], 243);
    const char* terms[] = {"spontaneou", "induced", "education"};
    // The search starts at this heading because the same variable names also label lines in the
    // parameter table above it. Were the heading absent, substr would throw on npos and the test
    // would fail.
    const std::string tests = run.out.substr(run.out.find("Likelihood Ratio Tests"));
    for (int k = 0; k < 3; ++k) {
        const std::vector<double> line = numbersAfter(tests, terms[k]);
        ASSERT_EQ(line.size(), 3u) << tests;
        expectPrinted(line[0], r.at("infert_drop1_lrt")[static_cast<std::size_t>(k)], terms[k]);
    }
    expectPrinted(numbersAfter(run.out, "Percentage of deviance explained by model =")[0],
                  100 * (deviance[2] - deviance[0]) / deviance[2], "percentage explained");
    // The last sorted level is the reference: it has no line of its own.
    EXPECT_EQ(run.out.find("education=6-11yrs"), std::string::npos);
}

TEST(LogisticRun, IntervalsOddsRatiosAndCorrelationsAgreeWithR)
{
    const Finished run = runLogistic("infert.csv", kInfertFields, {"--items", "3,4"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto r = reference();
    const std::vector<double>& coef = r.at("infert_coef");
    // The limits lie flat, lower then upper for each coefficient: coefficient k has entries 2k and
    // 2k+1, so induced (k = 2) has 4 and 5.
    const std::vector<double>& ci = r.at("infert_ci_t");
    const std::vector<std::string> labels = {"CONSTANT", "spontaneou", "induced", "education=0-5yrs",
                                             "education=12+ yrs"};
    const std::string intervals = run.out.substr(run.out.find("confidence intervals for coefficient estimates"));
    const auto oddsAt = run.out.find("confidence intervals for odds ratios");
    // This piece must end where the correlation matrix begins. The matrix has a CONSTANT row of
    // its own, which would otherwise upset the check that the odds ratios have none.
    const std::string odds = run.out.substr(oddsAt, run.out.find("Correlation matrix") - oddsAt);
    for (std::size_t k = 0; k < labels.size(); ++k) {
        const std::vector<double> line = numbersAfter(intervals, labels[k]);
        ASSERT_EQ(line.size(), 4u) << labels[k] << "\n" << intervals;
        expectPrinted(line[2], ci[2 * k], labels[k] + " lower limit");
        expectPrinted(line[3], ci[2 * k + 1], labels[k] + " upper limit");
        // An odds ratio belongs to a factor, so the constant is expected in the first table and
        // not in the second.
        if (k == 0) {
            EXPECT_TRUE(numbersAfter(odds, labels[k]).empty()) << odds;
            continue;
        }
        const std::vector<double> ratio = numbersAfter(odds, labels[k]);
        ASSERT_EQ(ratio.size(), 3u) << labels[k] << "\n" << odds;
        // The odds ratio and its limits are the exponentials of the coefficient and its limits.
        // The exponential is increasing, so lower stays lower and no swap is needed.
        expectPrinted(ratio[0], std::exp(coef[k]), labels[k] + " odds ratio");
        expectPrinted(ratio[1], std::exp(ci[2 * k]), labels[k] + " odds ratio lower");
        expectPrinted(ratio[2], std::exp(ci[2 * k + 1]), labels[k] + " odds ratio upper");
    }
    // The correlations, four decimals, in blocks of four columns.
    const std::string matrix = run.out.substr(run.out.find("Correlation matrix for coefficient estimates"));
    const std::vector<double>& correlations = r.at("infert_cov2cor");
    // The first block shows four of the five columns, hence four numbers in a row. Number 0 is the
    // constant's correlation with itself, and number 1 is the first that tells anything.
    const std::vector<double> constant = numbersAfter(matrix, "CONSTANT");
    ASSERT_EQ(constant.size(), 4u) << matrix;
    // Half a unit in the fourth decimal is the most that rounding to four decimals can move a
    // value.
    EXPECT_NEAR(constant[1], correlations[1], 0.00005);
    const std::vector<double> last = numbersAfter(matrix, "education=12+ yrs");
    ASSERT_EQ(last.size(), 4u) << matrix;
    // The 5 by 5 matrix is stored flat, so row 4, column 3 is entry 4 * 5 + 3 = 23: the
    // correlation between the two education levels.
    EXPECT_NEAR(last[3], correlations[4 * 5 + 3], 0.00005);
}

TEST(LogisticRun, ProportionsByLikelihoodAndByWeightedLeastSquares)
{
    const auto r = reference();
    // Here the response is a proportion, and field 2 gives the number of trials behind each one.
    // Both are expressions worked out from the columns of the data file.
    const std::vector<std::string> fields = {"1=ncases/(ncases+ncontrols)", "2=ncases+ncontrols", "4=agegp"};
    const std::vector<std::string> labels = {"CONSTANT", "agegp=25-34", "agegp=35-44",
                                             "agegp=45-54", "agegp=55-64", "agegp=65-74"};
    const Finished ml = runLogistic("esoph.csv", fields, {"--items", "1"});
    ASSERT_EQ(ml.status, 0) << ml.err;
    expectParameters(ml.out, labels, r.at("esoph_age_coef"), r.at("esoph_age_se"));
    expectPrinted(numbersAfter(ml.out, "Residual")[0], r.at("esoph_age_deviance")[0], "residual deviance");

    const Finished wls = runLogistic("esoph.csv", fields, {"--option", "1:235=1", "--items", "1"});
    ASSERT_EQ(wls.status, 0) << wls.err;
    // The heading shows that the option took effect, before the figures are held against the
    // weighted reference.
    ASSERT_NE(wls.out.find("(Weighted Least Squares)"), std::string::npos) << wls.out;
    expectParameters(wls.out, labels, r.at("esoph_age_wls_coef"), r.at("esoph_age_wls_se"));
}

TEST(LogisticRun, BackwardSelectionRemovesWhatDropOneRemoves)
{
    // All four factors start in the model, and the option turns on backward selection.
    const Finished run = runLogistic("infert.csv", {"1=case", "3=age\r\nparity\r\ninduced\r\nspontaneou"},
                                     {"--option", "1:178=1", "--items", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Removing factor age with P-to-remove = "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Final model selected."), std::string::npos) << run.out;
    const auto r = reference();
    // The coefficients come from the reference file, but the standard errors are written out here,
    // in the order constant, parity, induced, spontaneou.
    expectParameters(run.out, {"CONSTANT", "parity", "induced", "spontaneou"}, r.at("infert_backward_final_coef"),
                     {0.311209, 0.175144, 0.282006, 0.287373});
    EXPECT_TRUE(numbersAfter(run.out, "age").empty()) << run.out;
}

TEST(LogisticRun, SavedProbabilitiesAndCoefficientsKeepEveryDigit)
{
    TempDir dir;
    const std::string file = (dir.path() / "out.csv").string();
    const Finished run = runLogistic("infert.csv", kInfertFields,
                                     {"--items", "1", "--save-results", "107=P", "--save-results", "133=B",
                                      "--save-data", file});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream csv(readFile(file));
    std::string line;
    std::getline(csv, line);
    // The two saved columns must come last and in this order, since the loop below finds them by
    // counting commas from the end of each line.
    ASSERT_NE(line.find(",P,B"), std::string::npos) << line;
    const auto r = reference();
    std::vector<double> fitted, coefficients;
    while (std::getline(csv, line)) {
        // Searching from the right keeps the earlier columns out of it. In a line ending
        // ",0.25,-1.6" the last comma starts B, and the one before it starts P.
        const auto comma = line.rfind(',');
        const auto before = line.rfind(',', comma - 1);
        fitted.push_back(std::stod(line.substr(before + 1, comma - before - 1)));
        // B holds five values beside a column with one per row, so its cell is empty further down.
        // Those rows are skipped because std::stod throws on an empty string.
        if (comma + 1 < line.size())
            coefficients.push_back(std::stod(line.substr(comma + 1)));
    }
    ASSERT_EQ(fitted.size(), r.at("infert_fitted").size());
    // The tolerance is far finer than the printed tables allow, so values saved only to their
    // printed digits would fail here.
    for (std::size_t k = 0; k < fitted.size(); ++k)
        EXPECT_NEAR(fitted[k], r.at("infert_fitted")[k], 1e-10) << k;
    ASSERT_EQ(coefficients.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_NEAR(coefficients[k], r.at("infert_coef")[k], 1e-9) << k;
}

TEST(LogisticRun, BadInputIsRefusedOrNamed)
{
    // 129 variables are one more than the field takes, the smallest count that must be refused.
    std::string many = "3=";
    for (int k = 0; k < 129; ++k)
        many += "age\r\n";
    struct Case {
        std::vector<std::string> fields;
        std::vector<std::string> options;
        const char* text;
    };
    // Each row breaks one rule. Without field 2 the response must be 0 or 1, which parity is not;
    // with field 2 it may be a proportion, but case*1.2 reaches 1.2. case*0 leaves a factor with a
    // single level, and 0.1 to enter exceeds 0.05 to remove.
    const Case cases[] = {
        {{"1=case"}, {}, "No factors specified."},
        {{"1=case", many}, {}, "Field #3 cannot have more than 128 variables."},
        {{"1=parity", "3=age"}, {}, "Not all data either 0 or 1."},
        {{"1=case*1.2", "2=case+1", "3=age"}, {}, "Not all data within the range 0 to 1."},
        {{"1=case", "4=case*0"}, {}, "At least one factor has less than 2 levels."},
        {{"1=case", "3=age"},
         {"--option", "1:177=1", "--option", "1:141=0.1", "--option", "1:142=0.05"},
         "P-to-Enter cannot be greater than P-to-Remove."},
    };
    for (const Case& c : cases) {
        std::vector<std::string> more = c.options;
        more.insert(more.end(), {"--items", "1"});
        const Finished run = runLogistic("infert.csv", c.fields, more);
        // Both streams are searched together, so a message counts whether it is printed in a pane
        // or as an error. The exit status is not part of this check.
        EXPECT_NE((run.out + run.err).find(c.text), std::string::npos) << c.text << "\n" << run.out << run.err;
    }
}

// Items 8 to 14 as graphs; a pane of an analysis in error shows the message alone.
TEST(LogisticRun, GraphPanesAreWritten)
{
    const TempDir folder;
    const Finished run =
        runLogistic("infert.csv", kInfertFields, {"--items", "8,9,10,11,12,13,14", "--graphs", folder.path().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // The angle brackets are the ends of the surrounding SVG tags, so the title has to be the
    // element's whole text. Items not listed here are only checked for having a file.
    const std::map<int, std::string> titles = {{8, ">Plot of Fitted Model<"},
                                               {9, ">Logit(case)<"},
                                               {12, ">Prediction Capability Plot for case<"},
                                               {13, ">Model Predictions for case<"}};
    for (int item = 8; item <= 14; ++item) {
        const auto file = folder.path() / ("item-" + std::to_string(item) + ".svg");
        ASSERT_TRUE(std::filesystem::exists(file)) << item;
        if (titles.count(item)) {
            EXPECT_NE(readFile(file).find(titles.at(item)), std::string::npos) << item;
        }
    }
    EXPECT_NE(readFile(folder.path() / "item-8.svg").find(">education=0-5yrs<"), std::string::npos);

    // A folder of its own, so that the item-8.svg of the good run above cannot stand in for this
    // one.
    const TempDir failed;
    runLogistic("infert.csv", {"1=parity", "3=age"}, {"--items", "8", "--graphs", failed.path().string()});
    EXPECT_NE(readFile(failed.path() / "item-8.svg").find(">No output due to data error.<"), std::string::npos);
}

// The Commentator's paragraphs quote the fitted model, the weakest term, the correlations and
// the best cutoff.
TEST(LogisticRun, CommentatorParagraphs)
{
    const Finished run = runLogistic("infert.csv", kInfertFields, {"--items", "1,4,5", "--commentator", "on"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The paragraph is joined into one line first, because a phrase broken across two printed
    // lines would not be found.
    const std::string summary = oneLine(itemText(run.out, 1));
    for (const char* text : {"case = exp(eta)/(1+exp(eta))",
                             "eta = -1.64759 + 1.20357*spontaneou + 0.426662*induced - 0.109933*education=0-5yrs - "
                             "0.134337*education=12+ yrs",
                             "the highest P-value for the likelihood ratio tests is 0.9032, belonging to education.",
                             "Consequently, you should consider removing education from the model."})
        EXPECT_NE(summary.find(text), std::string::npos) << text << "\n" << summary;
    // The percentages fit together over 248 rows: 28 of 83 TRUE is 33.7349%, 152 of 165 FALSE is
    // 92.1212%, and 180 of 248 is 72.5806%.
    const std::string predictions = oneLine(itemText(run.out, 5));
    EXPECT_NE(predictions.find("using a cutoff equal to 0.6, 33.7349% of all TRUE responses were correctly predicted, "
                               "while 92.1212% of all FALSE responses were correctly predicted, for a total of 72.5806%."),
              std::string::npos)
        << predictions;

    // Twelve coefficients: every pair of the three blocks of four columns counted once.
    const Finished esoph = runLogistic("esoph.csv", {"1=ncases/(ncases+ncontrols)", "2=ncases+ncontrols",
                                                     "4=agegp\r\nalcgp\r\ntobgp"},
                                       {"--items", "4", "--commentator", "on"});
    ASSERT_EQ(esoph.status, 0) << esoph.err;
    const auto r = readReferenceValues(testDataDir() / "logistic" / "logistic_plots_ref.txt");
    // Twelve coefficients make 12 * 11 / 2 = 66 pairs, of which this many are large. The reference
    // is read as a double and cast so that to_string gives a plain whole number.
    const int large = static_cast<int>(r.at("esoph_large_correlations")[0]);
    EXPECT_NE(oneLine(itemText(esoph.out, 4)).find("there are " + std::to_string(large) +
                                          " correlations with absolute values greater than 0.5."),
              std::string::npos)
        << itemText(esoph.out, 4);

    // Without a constant the equation starts with the first coefficient's sign.
    const Finished origin = runLogistic("infert.csv", {"1=case", "3=induced\r\nspontaneou"},
                                        {"--option", "1:107=0", "--items", "1", "--commentator", "on"});
    ASSERT_EQ(origin.status, 0) << origin.err;
    // The leading minus is attached to its number, while later signs stand between blanks as
    // operators.
    EXPECT_NE(oneLine(itemText(origin.out, 1)).find("eta = -0.481937*induced + 0.244291*spontaneou"), std::string::npos)
        << itemText(origin.out, 1);
}

// No error degrees of freedom: the intervals and correlations say so and show nothing else.
TEST(LogisticRun, NoErrorDegreesOfFreedom)
{
    const Finished run = runLogistic("two_rows.csv", {"1=y", "2=n", "3=x"}, {"--items", "3,4"});
    // A fit with nothing left for error still ends with status 0: the shortage is reported inside
    // the panes, not as a failed run.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(itemText(run.out, 3).find("Not enough data to compute confidence intervals."), std::string::npos)
        << run.out;
    // The odds ratio table depends on the same limits, so its heading must be gone too. Only item
    // 3's text is searched.
    EXPECT_EQ(itemText(run.out, 3).find("odds ratios"), std::string::npos) << run.out;
    EXPECT_NE(itemText(run.out, 4).find("Not enough data to compute correlations."), std::string::npos) << run.out;
}

} // namespace
} // namespace orvan::test
