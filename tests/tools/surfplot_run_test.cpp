// Response Surfaces run by orvan-run: the function's checks in the summary, the levels kept in a
// saved Casebook, and the graphs of every surface type and contour style.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "shell/casebook_format.h"
#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

// Launches the response surface command with a common set of inputs, to which a test adds its
// function, options and output files. The tests then read the results in three ways: the printed
// summary or message, the SVG files named after their item numbers, and the option values decoded
// from a saved Casebook. Each launch stands alone, and its files go into a temporary folder made
// by the test.
Finished runSurface(std::vector<std::string> arguments)
{
    std::vector<std::string> all = {"--data", (testDataDir() / "shared" / "data" / "cars.csv").string(), "--command",
                                    "32976", "--input", "142=1", "--input", "144=1", "--commentator", "off"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return runOrvan(all, {.modules = regressionModuleDir()});
}

TEST(SurfplotRun, FunctionsThatCannotBeDrawnAreNamedInTheSummary)
{
    const struct {
        std::string function;
        std::string expected;
    } cases[] = {
        {"x*y", "Function: x*y\n"},
        {"xy", "Function: xy\n\nFunction does not reference both X and Y.\n"},
        {"2x+y", "Function: 2x+y\n\nFunction is invalid.\n"},
        {"speed*x+y", "Function: speed*x+y\n\nFunction may not contain variable names.\n"},
    };
    for (const auto& c : cases) {
        const TempDir folder;
        const Finished run =
            runSurface({"--input", "261=" + c.function, "--items", "1,8,9", "--graphs", folder.path().string()});
        // A function that cannot be drawn is reported in the output, not by the exit status, which
        // stays 0.
        ASSERT_EQ(run.status, 0) << run.err;
        // The title and its rule take 17 characters each with their newlines, hence the 34. The
        // comparison covers the start of the summary exactly and leaves open what follows the
        // expected text.
        EXPECT_EQ(itemText(run.out, 1).substr(0, c.expected.size() + 34),
                  "Surface Plotting\n----------------\n" + c.expected)
            << run.out;
        const bool error = c.function != "x*y";
        for (int item : {8, 9}) {
            const std::string svg = readFile(folder.path() / ("item-" + std::to_string(item) + ".svg"));
            // Comparing two truth values checks both directions: the message must be in the graph
            // of a bad function and must not be in that of x*y. The SVG files are expected in
            // either case.
            EXPECT_EQ(svg.find("No output due to data error.") != std::string::npos, error) << c.function << item;
        }
    }
}

TEST(SurfplotRun, GivenLevelsAreStoredWithToOnAWholeStep)
{
    const TempDir folder;
    const fs::path casebook = folder.path() / "surface.vxp";
    const Finished run = runSurface({"--input", "261=x*y", "--option", "9:143=0", "--option", "9:144=1", "--option",
                                     "9:145=0.3", "--items", "9", "--save-data", (folder.path() / "cars.kd3").string(),
                                     "--save-casebook", casebook.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string bytes = readFile(casebook);
    const auto contents = readCasebookBytes(std::as_bytes(std::span(bytes.data(), bytes.size())));
    ASSERT_TRUE(contents && contents->analyses.size() == 1);
    // Copies out the double that starts 2 * index elements into the block, so value(55) begins at
    // element 110. memcpy avoids reading the storage through a pointer of another type.
    const auto value = [&](int index) {
        double v = 0.0;
        std::memcpy(&v, contents->analyses[0].optionBlock2.data() + 2 * index, sizeof v);
        return v;
    };
    EXPECT_EQ(value(55), 0.0);
    // From 0 in steps of 0.3 the levels reach 0.9 and then 1.2, so the given end of 1 lies on no
    // step and is stored as 1.2. This number is computed, hence the comparison that forgives a
    // difference in the last bits.
    EXPECT_DOUBLE_EQ(value(56), 1.2);
    EXPECT_EQ(value(57), 0.3);
    EXPECT_EQ(value(1), 1.0);
    EXPECT_EQ(value(3), 1.0);
}

TEST(SurfplotRun, EverySurfaceTypeAndContourStyleIsDrawn)
{
    // The first case passes no options and so draws with the defaults.
    const struct {
        std::vector<std::string> options;
    } cases[] = {
        {{}},
        {{"--option", "8:235=1", "--option", "8:107=1", "--option", "9:239=1"}},
        {{"--option", "8:236=1", "--option", "8:107=1", "--option", "8:239=1"}},
    };
    // Numbers the cases for the failure text, as they carry no name of their own.
    int k = 0;
    for (const auto& c : cases) {
        const TempDir folder;
        std::vector<std::string> arguments = {"--input", "261=sin(3*x)*cos(3*y)", "--items", "8,9", "--graphs",
                                              folder.path().string()};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const Finished run = runSurface(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        for (int item : {8, 9})
            EXPECT_TRUE(fs::exists(folder.path() / ("item-" + std::to_string(item) + ".svg"))) << k << " " << item;
        ++k;
    }
}

TEST(SurfplotRun, OptionsTheyCannotUseAreRefused)
{
    // The last two cases differ from the first three in kind: levels whose start and end are both
    // 1 leave a step of 0.1 nothing to cover, and the final case gives an input, not an option.
    const struct {
        std::vector<std::string> arguments;
        std::string expected;
    } cases[] = {
        {{"--option", "8:141=4"}, "message 964"},
        {{"--option", "8:142=101"}, "message 964"},
        {{"--option", "9:146=0"}, "message 964"},
        {{"--option", "9:143=1", "--option", "9:144=1", "--option", "9:145=0.1"}, "message 962"},
        {{"--input", "141=2"}, "message 962"},
    };
    for (const auto& c : cases) {
        // The function is x*y, which the summary test shows being accepted, so a refusal comes
        // from the settings added after it.
        std::vector<std::string> arguments = {"--input", "261=x*y", "--items", "1"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const Finished run = runSurface(arguments);
        EXPECT_NE((run.out + run.err).find(c.expected), std::string::npos) << c.expected << "\n" << run.out << run.err;
    }
}

} // namespace
} // namespace orvan::test
