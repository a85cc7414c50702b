// The module analyses over odd input. Over columns whose squared deviations pass the largest
// double, the analyses that fit or compare by sums of squares say once, in their summary, that the
// values are too large, and print no statistic in place of one; Subset Analysis and Row-Wise
// Statistics describe such values, and their graphs say why where no axis can hold them. Equal failure times, a constant column and counts past the
// record's whole numbers each give their reason.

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

const std::string kTooLarge = "Data values are too large for the computation.";

// y and x hold values near the largest double of either sign, w ordinary ones, g two codes.
fs::path writeLargeValues(const fs::path& folder)
{
    const fs::path file = folder / "large.csv";
    std::ofstream csv(file);
    csv << "y,x,w,g,n\n";
    const char* y[] = {"1e308", "-1e308", "9e307", "-9e307", "1e308", "-1e308", "9e307", "-9e307", "1.5e308", "-1.5e308"};
    const char* x[] = {"-9e307", "1e308", "-1e308", "9e307", "1.2e308", "-1e308", "9e307", "1e308", "-1.5e308", "1.7e308"};
    for (int i = 0; i < 10; ++i)
        csv << y[i] << ',' << x[i] << ',' << 2.5 + i * (i % 3) << ',' << (i % 2 == 0 ? 'a' : 'b') << ',' << 1 + i % 4
            << '\n';
    return file;
}

struct Analysis {
    const char* name;
    std::vector<std::string> arguments;
};

std::vector<Analysis> moduleAnalyses()
{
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
        {"Distribution Fitting (Censored Data)", {"--command", "32981", "--input", "116=y", "--input", "122=n > 3"}},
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
        {"Seasonal Decomposition", {"--command", "32899", "--input", "116=y", "--input", "143=2"}},
        {"Forecasting", {"--command", "32900", "--input", "116=y"}},
        {"Principal Components", {"--command", "32905", "--input", "116=" + list}},
        {"Factor Analysis", {"--command", "32906", "--input", "116=" + list}},
        {"Cluster Analysis", {"--command", "32907", "--input", "116=" + list}},
        {"Discriminant Analysis", {"--command", "32908", "--input", "116=g", "--input", "671=y\r\nx"}},
        {"Canonical Correlations", {"--command", "32909", "--input", "116=y", "--input", "671=x\r\nw"}},
    };
}

// The analyses in four parts, side by side.
constexpr std::size_t kLargeValuesParts = 4;

class ModuleLargeValues : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ModuleLargeValues, EveryFittingAnalysisSaysOnceThatTheValuesAreTooLarge)
{
    TempDir dir;
    const std::string data = writeLargeValues(dir.path()).string();
    std::vector<Analysis> analyses = moduleAnalyses();
    // The control charts, each with subgroups of two where it takes them.
    for (int command = 32877; command <= 32887; ++command) {
        std::vector<std::string> chart = {"--command", std::to_string(command), "--input", "116=y"};
        if (command >= 32881 && command <= 32883) // attribute charts: their sample sizes
            chart.insert(chart.end(), {"--input", "122=n"});
        else if (command != 32880 && command != 32884) // subgroups of two
            chart.insert(chart.end(), {"--input", "265=2"});
        analyses.push_back({"control chart", chart});
    }
    for (int command : {32891, 32892, 32893})
        analyses.push_back({"individuals chart", {"--command", std::to_string(command), "--input", "116=y"}});
    for (std::size_t k = GetParam(); k < analyses.size(); k += kLargeValuesParts) {
        const Analysis& analysis = analyses[k];
        std::vector<std::string> arguments = {"--data", data, "--commentator", "off"};
        arguments.insert(arguments.end(), analysis.arguments.begin(), analysis.arguments.end());
        const Finished run = runOrvan(arguments, {.modules = regressionModuleDir()});
        const std::string what = std::string(analysis.name) + " " + analysis.arguments[1];
        ASSERT_EQ(run.status, 0) << what << "\n" << run.err;
        // Said in the summary, and nowhere else.
        EXPECT_NE(itemText(run.out, 1).find(kTooLarge), std::string::npos) << what << "\n" << run.out;
        const auto first = run.out.find(kTooLarge);
        EXPECT_EQ(run.out.find(kTooLarge, first + 1), std::string::npos) << what << "\n" << run.out;
        EXPECT_EQ(run.err.find("message 1089"), std::string::npos) << what << "\n" << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, ModuleLargeValues, ::testing::Range<std::size_t>(0, kLargeValuesParts));

// Large values are described: every statistic that is a double is printed, the variance that
// is none is left blank, and no operation is refused.
TEST(ModuleOddInput, SubsetAndRowWiseStatisticsDescribeValuesNearTheLargestDouble)
{
    TempDir dir;
    const fs::path file = dir.path() / "two.csv";
    std::ofstream(file) << "a,b,g\n1e305,3e305,u\n3e305,1e305,u\n";
    const std::vector<std::vector<std::string>> runs = {
        {"--command", "32980", "--input", "116=a\r\nb"},
        {"--command", "32984", "--input", "116=a", "--input", "122=g"},
    };
    for (const auto& analysis : runs) {
        std::vector<std::string> arguments = {"--data", file.string(), "--commentator", "off", "--items", "1,2"};
        arguments.insert(arguments.end(), analysis.begin(), analysis.end());
        const Finished run = runOrvan(arguments, {.modules = regressionModuleDir()});
        ASSERT_EQ(run.status, 0) << analysis[1] << run.err;
        EXPECT_TRUE(run.err.empty()) << analysis[1] << run.err;
        const std::string table = itemText(run.out, 2);
        // The standard deviation of 1e305 and 3e305, whose variance is no double.
        EXPECT_NE(table.find("1.41421E305"), std::string::npos) << analysis[1] << "\n" << table;
    }
}

// Values whose range passes the largest double have no axis to plot them on: the graphs over
// them say so in place of marks outside their frame, while the standard deviations, doubles
// all, are plotted.
TEST(ModuleOddInput, GraphsOfValuesWhoseRangePassesTheLargestDoubleSayWhy)
{
    TempDir dir;
    const fs::path file = dir.path() / "wide.csv";
    std::ofstream(file) << "a,b,g\n1.5e308,-1e307,u\n-1.5e308,1e307,u\n1e308,2e307,w\n-1e308,3e307,w\n";
    struct Case {
        std::vector<std::string> arguments;
        std::vector<int> refused; // the graph items that give the message
        std::vector<int> drawn;
    };
    const Case cases[] = {
        {{"--command", "32984", "--input", "116=a", "--input", "122=g"}, {8, 9, 10, 13}, {11}},
        {{"--command", "32980", "--input", "116=a\r\nb"}, {8, 9, 13}, {10, 11}},
    };
    for (const Case& c : cases) {
        const fs::path graphs = dir.path() / c.arguments[1];
        fs::create_directories(graphs);
        std::vector<std::string> arguments = {"--data", file.string(), "--commentator", "off", "--items",
                                              "8,9,10,11,12,13", "--graphs", graphs.string()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const Finished run = runOrvan(arguments, {.modules = regressionModuleDir()});
        ASSERT_EQ(run.status, 0) << c.arguments[1] << run.err;
        const auto says = [&](int item) {
            return readFile(graphs / ("item-" + std::to_string(item) + ".svg")).find(kTooLarge) != std::string::npos;
        };
        for (int item : c.refused)
            EXPECT_TRUE(says(item)) << c.arguments[1] << " item " << item;
        for (int item : c.drawn)
            EXPECT_FALSE(says(item)) << c.arguments[1] << " item " << item;
    }
}

// Equal failure times, however many, give no Weibull estimate and say why.
TEST(ModuleOddInput, EqualFailureTimesGiveNoWeibullEstimateAndTheirReason)
{
    TempDir dir;
    for (int n : {2, 6, 7, 11}) {
        const fs::path file = dir.path() / "equal.csv";
        {
            std::ofstream csv(file);
            csv << "t\n";
            for (int k = 0; k < n; ++k)
                csv << "37.2\n";
        }
        const Finished run = runOrvan({"--data", file.string(), "--command", "32988", "--input", "116=t",
                                       "--commentator", "off", "--items", "1"},
                                      {.modules = regressionModuleDir()});
        ASSERT_EQ(run.status, 0) << n << run.err;
        const std::string summary = itemText(run.out, 1);
        EXPECT_NE(summary.find("Estimated shape = \n"), std::string::npos) << n << "\n" << summary;
        EXPECT_NE(summary.find("No estimate: the failure times are all equal."), std::string::npos)
            << n << "\n" << summary;
    }
}

// A constant column is refused by Principal Components, and counts past the record's whole numbers
// by Life Tables (Intervals); Canonical Correlations takes a constant column as correlating with
// nothing.
TEST(ModuleOddInput, ConstantColumnsAndCountsTooLargeAreRefusedWithTheirMessage)
{
    TempDir dir;
    const fs::path file = dir.path() / "odd.csv";
    std::ofstream(file) << "x,y,c,w,f,n\n1,2,5,1,3000000000,1\n2,1,5,1,2,0\n3,4,5,1,4,2\n4,3,5,1,1,1\n5,6,5,1,0,0\n"
                           "6,4,5,1,1,1\n";
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"--command", "32905", "--input", "116=x\r\ny\r\nc"}, "Invalid data for this procedure."},
        {{"--command", "32987", "--input", "116=w", "--input", "122=f\r\n", "--input", "261=n\r\n"}, kTooLarge},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"--data", file.string(), "--commentator", "off", "--items", "1"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const Finished run = runOrvan(arguments, {.modules = regressionModuleDir()});
        ASSERT_EQ(run.status, 0) << c.arguments[1] << run.err;
        EXPECT_NE(itemText(run.out, 1).find(c.message), std::string::npos) << c.arguments[1] << "\n" << run.out;
        EXPECT_EQ(run.out.find("-2147483648"), std::string::npos) << run.out;
    }

    const Finished run = runOrvan({"--data", file.string(), "--commentator", "off", "--items", "1,2", "--command",
                                   "32909", "--input", "116=x\r\ny", "--input", "671=c"},
                                  {.modules = regressionModuleDir()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string summary = itemText(run.out, 1);
    EXPECT_EQ(summary.find("Invalid data for this procedure."), std::string::npos) << summary;
    EXPECT_NE(summary.find("\n1        0"), std::string::npos) << summary;
    for (const char* broken : {"nan", "inf", "-32768"})
        EXPECT_EQ(run.out.find(broken), std::string::npos) << broken << "\n" << run.out;
}

} // namespace
} // namespace orvan::test
