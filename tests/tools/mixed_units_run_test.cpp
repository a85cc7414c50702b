// The multivariate analyses on variables in units far apart: two variables correlating -0.03
// taken as given, in units of 1e-9 and 1e9, of 1e-150 and 1e150, and both of 1e-150. Their
// covariance matrices are judged and decomposed in their correlation form, so that Discriminant
// Analysis, the MANOVA of General Linear Models and Canonical Correlations print R's values in
// every unit (tests/data/mixed_units/references.txt, mixed_units.R), where a pivot judged against
// its row's largest element called the variables linearly dependent; a variable that is a sum of
// others is refused in any units.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/support/csv_table.h"
#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

// The variables in one unit: the pair of Discriminant Analysis and of the first set of Canonical
// Correlations, the responses of the MANOVA and the second set's.
struct Units {
    std::string tag; // of R's values
    std::string first, second;
    std::string response, largeResponse;
    std::string third; // the second set's second variable
    // What brings the first variable and the first response to the units of the second.
    std::string lift, responseLift;
};

const std::vector<Units>& units()
{
    static const std::vector<Units> all = {
        {"1", "x1", "x4", "y", "yb*1e-10", "yw", "1", "1"},
        {"9", "x1s", "x4b", "ys", "yb", "yw*1e9", "1e18", "1e18"},
        {"150", "x1*1e-150", "x4*1e150", "y*1e-150", "yb*1e140", "yw*1e150", "1e300", "1e290"},
        {"150small", "x1*1e-150", "x4*1e-150", "y*1e-150", "yb*1e-160", "yw*1e-150", "1", "1e-1"},
    };
    return all;
}

Finished run(const std::vector<std::string>& launch)
{
    std::vector<std::string> arguments{"--data", dataFile("mixed_units", "mixed_units.csv").string()};
    arguments.insert(arguments.end(), launch.begin(), launch.end());
    arguments.insert(arguments.end(), {"--commentator", "off", "--items", "1"});
    return runOrvan(arguments, {.modules = regressionModuleDir()});
}

Finished discriminant(const std::string& variables)
{
    return run({"--command", "32908", "--input", "116=g", "--input", "671=" + variables});
}

Finished manova(const std::string& responses)
{
    return run({"--command", "32963", "--field", "1=" + responses, "--field", "2=g", "--option", "1:108=1"});
}

Finished canonical(const std::string& first, const std::string& second)
{
    return run({"--command", "32909", "--input", "116=" + first, "--input", "671=" + second});
}

// The number at place `index` (from 0) of the first line of the text that starts with `start`;
// NaN without one.
double wordOf(const std::string& text, const std::string& start, std::size_t index)
{
    const std::vector<std::string> words = lineWords(text, start);
    return index < words.size() ? csvNumber(words[index]) : std::nan("");
}

TEST(MixedUnitsRun, MultivariateAnalysesOfVariablesInUnitsFarApartAgreeWithR)
{
    const auto r = readReferenceValues(dataFile("mixed_units", "references.txt"));
    for (const Units& u : units()) {
        SCOPED_TRACE(u.first + ", " + u.second);
        const Finished discrim = discriminant(u.first + "\r\n" + u.second);
        ASSERT_EQ(discrim.status, 0) << discrim.err;
        const std::string summary = itemText(discrim.out, 1);
        const std::vector<double>& eigenvalues = r.at("discrim" + u.tag + ".eigenvalues");
        expectPrinted(wordOf(summary, "     1 ", 1), eigenvalues.at(0), summary);
        expectPrinted(wordOf(summary, "     2 ", 1), eigenvalues.at(1), summary);
        expectPrinted(wordOf(summary, "   1 ", 1), r.at("discrim" + u.tag + ".wilks").at(0), summary);

        const Finished glm = manova(u.response + "\r\n" + u.largeResponse);
        ASSERT_EQ(glm.status, 0) << glm.err;
        const std::string tests = itemText(glm.out, 1);
        const std::vector<double>& expected = r.at("manova" + u.tag + ".tests");
        const std::pair<const char*, std::size_t> printed[] = {{"Wilks' lambda = ", 3},
                                                               {"Pillai trace = ", 3},
                                                               {"Hotelling-Lawley trace = ", 3},
                                                               {"Roy's greatest root = ", 4}};
        for (std::size_t k = 0; k < 4; ++k)
            expectPrinted(wordOf(tests, printed[k].first, printed[k].second), expected.at(k), tests);

        const Finished canon = canonical(u.first + "\r\n" + u.second, u.response + "\r\n" + u.third);
        ASSERT_EQ(canon.status, 0) << canon.err;
        const std::string pairs = itemText(canon.out, 1);
        const std::vector<double>& correlations = r.at("canon" + u.tag + ".correlations");
        expectPrinted(wordOf(pairs, "1        ", 2), correlations.at(0), pairs);
        expectPrinted(wordOf(pairs, "2        ", 2), correlations.at(1), pairs);
    }
}

// A third variable that is the sum of the two, brought to one unit: collinear to rounding, refused.
TEST(MixedUnitsRun, AVariableThatIsASumOfOthersIsRefusedInAnyUnits)
{
    for (const Units& u : units()) {
        SCOPED_TRACE(u.first + ", " + u.second);
        const std::string sum = "(" + u.first + ")*" + u.lift + "+(" + u.second + ")";
        const Finished discrim = discriminant(u.first + "\r\n" + u.second + "\r\n" + sum);
        EXPECT_NE(itemText(discrim.out, 1).find("Variables are linearly dependent."), std::string::npos)
            << discrim.out << discrim.err;
        const std::string responses = u.response + "\r\n" + u.largeResponse;
        const Finished glm =
            manova(responses + "\r\n(" + u.response + ")*" + u.responseLift + "+(" + u.largeResponse + ")");
        EXPECT_NE(itemText(glm.out, 1).find("Cannot compute MANOVA."), std::string::npos) << glm.out << glm.err;
        const Finished canon = canonical(u.first + "\r\n" + u.second + "\r\n" + sum, u.response + "\r\n" + u.third);
        EXPECT_NE(canon.out.find("linearly dependent"), std::string::npos) << canon.out << canon.err;
    }
}

} // namespace
} // namespace orvan::test
