// Every analysis of the modules over columns whose squared deviations pass the largest double:
// the analyses that fit or compare by sums of squares say once, in their summary, that the values
// are too large, and print no statistic in place of one; Subset Analysis and Row-Wise Statistics
// describe such values.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

// Matched character by character against the program's output, so a change to the message's
// wording there has to be repeated here.
const std::string kTooLarge = "Data values are too large for the computation.";

// y and x hold values near the largest double of either sign, w ordinary ones, g two codes.
fs::path writeLargeValues(const fs::path& folder)
{
    const fs::path file = folder / "large.csv";
    std::ofstream csv(file);
    csv << "y,x,w,g,n\n";
    // Kept as text so that the digits reach the file exactly as written. Each value is followed by
    // its negative, so the column sums to zero and its mean is representable, yet a single squared
    // deviation, such as that of 1e308, would need about 1e616, while a double ends near 1.8e308.
    const char* y[] = {"1e308", "-1e308", "9e307", "-9e307", "1e308", "-1e308", "9e307", "-9e307", "1.5e308", "-1.5e308"};
    // Unlike y, this column overflows even in a plain running sum: the first seven values add up
    // to 1.1e308, and the eighth, 1e308, takes the total to 2.1e308.
    const char* x[] = {"-9e307", "1e308", "-1e308", "9e307", "1.2e308", "-1e308", "9e307", "1e308", "-1.5e308", "1.7e308"};
    // The bound must equal the length of both arrays. Row 5, for example, gets w = 2.5 + 5 * 2 =
    // 12.5, g = b and n = 2. Since g alternates in step with the signs of y, group a holds the
    // positive y values and group b the negative ones.
    for (int i = 0; i < 10; ++i)
        csv << y[i] << ',' << x[i] << ',' << 2.5 + i * (i % 3) << ',' << (i % 2 == 0 ? 'a' : 'b') << ',' << 1 + i % 4
            << '\n';
    // The stream is closed by its destructor as the function returns, so the caller gets the path
    // of a completely written file.
    return file;
}

struct Analysis {
    const char* name;
    // Must begin with "--command" and the command's number: the test reads element 1 to label its
    // failures.
    std::vector<std::string> arguments;
};

std::vector<Analysis> moduleAnalyses()
{
    // Column names within one input are separated by a carriage return and a line feed.
    const std::string list = "y\r\nx\r\nw";
    return {
        {"General Linear Models", {"--command", "32963", "--field", "1=y", "--field", "3=x"}},
        {"Calibration Models", {"--command", "32964", "--field", "1=y", "--field", "2=x"}},
        {"Comparison of Regression Lines", {"--command", "32965", "--field", "1=y", "--field", "2=x", "--field", "3=g"}},
        {"Regression Model Selection", {"--command", "32966", "--field", "1=y", "--field", "2=x\r\nw"}},
        {"Nonlinear Regression", {"--command", "32967", "--field", "1=y", "--field", "2=pa+pb*x", "--dialog",
                                  "781:141=1", "--dialog", "781:142=1"}},
        {"Ridge Regression", {"--command", "32968", "--field", "1=y", "--field", "2=x\r\nw"}},
        {"Logistic Regression", {"--command", "32969", "--field", "1=y", "--field", "3=x\r\nw"}},
        {"Polynomial Regression", {"--command", "32930", "--input", "116=y", "--input", "122=x"}},
        {"Variance Components", {"--command", "32931", "--input", "116=y", "--input", "122=g\r\n"}},
        {"Distribution Fitting", {"--command", "32829", "--input", "116=y"}},
        {"Distribution Fitting (Censored Data)", {"--command", "32981", "--input", "116=y"}},
        {"Weibull Analysis", {"--command", "32988", "--input", "116=y"}},
        {"Life Tables (Times)", {"--command", "33006", "--input", "116=y", "--input", "261=g"}},
        {"Life Tables (Intervals)", {"--command", "32987", "--input", "116=w", "--input", "122=y\r\n", "--input",
                                     "261=n\r\n"}},
        {"Pareto Analysis", {"--command", "32875", "--input", "177=1", "--input", "122=y"}},
        {"Process Capability", {"--command", "32876", "--input", "116=y", "--input", "122=100", "--input", "261=80",
                                "--input", "265=60"}},
        {"Multivariate Control Chart", {"--command", "32888", "--input", "116=y\r\nx"}},
        {"Gage Study (Range Method)", {"--command", "32894", "--input", "116=y", "--input", "122=x"}},
        {"Descriptive Methods", {"--command", "32897", "--input", "116=y"}},
        {"Smoothing", {"--command", "32898", "--input", "116=y"}},
        {"Seasonal Decomposition", {"--command", "32899", "--input", "116=y"}},
        {"Forecasting", {"--command", "32900", "--input", "116=y"}},
        {"Principal Components", {"--command", "32905", "--input", "116=" + list}},
        {"Factor Analysis", {"--command", "32906", "--input", "116=" + list}},
        {"Cluster Analysis", {"--command", "32907", "--input", "116=" + list}},
        {"Discriminant Analysis", {"--command", "32908", "--input", "116=g", "--input", "671=y\r\nx"}},
        {"Canonical Correlations", {"--command", "32909", "--input", "116=y", "--input", "671=x\r\nw"}},
    };
}

// Runs 41 analyses one after another over the same file: the 27 from moduleAnalyses, eleven
// control charts and three individuals charts.
TEST(ModuleLargeValues, EveryFittingAnalysisSaysOnceThatTheValuesAreTooLarge)
{
    TempDir dir;
    const std::string data = writeLargeValues(dir.path()).string();
    std::vector<Analysis> analyses = moduleAnalyses();
    // The control charts, each with subgroups of two where it takes them.
    for (int command = 32877; command <= 32887; ++command)
        analyses.push_back({"control chart", {"--command", std::to_string(command), "--input", "116=y", "--input",
                                              "265=2"}});
    for (int command : {32891, 32892, 32893})
        analyses.push_back({"individuals chart", {"--command", std::to_string(command), "--input", "116=y"}});
    for (const Analysis& analysis : analyses) {
        // Built afresh for each analysis, so that no option of one run carries over to the next.
        std::vector<std::string> arguments = {"--data", data, "--commentator", "off"};
        arguments.insert(arguments.end(), analysis.arguments.begin(), analysis.arguments.end());
        const Finished run = runOrvan(arguments, {.modules = regressionModuleDir()});
        // The command number is needed in the label because the charts share their names; a
        // failure then reads, say, "control chart 32877".
        const std::string what = std::string(analysis.name) + " " + analysis.arguments[1];
        // A failure here ends the whole test, leaving the remaining analyses unrun, whereas the
        // EXPECT checks below let the loop go on.
        ASSERT_EQ(run.status, 0) << what << "\n" << run.err;
        const std::string summary = itemText(run.out, 1);
        const auto first = summary.find(kTooLarge);
        EXPECT_NE(first, std::string::npos) << what << "\n" << run.out;
        EXPECT_EQ(run.out.find(kTooLarge, first + 1), std::string::npos) << what << "\n" << run.out;
        // Looked for in the error output, because a run that ends with status 0 may still have
        // written there.
        EXPECT_EQ(run.err.find("message 1089"), std::string::npos) << what << "\n" << run.err;
    }
}

} // namespace
} // namespace orvan::test
