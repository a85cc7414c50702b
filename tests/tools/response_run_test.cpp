// The response plots of General Linear Models run by orvan-run: the surface and contour panes
// and what their first build fixes in the saved Casebook, and the square and cube corner values
// against R's predictions (predict(lm(...)) rounded to the six digits the panes print).

#include <gtest/gtest.h>

#include <QStringList>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <span>
#include <string>
#include <vector>

#include "shell/casebook_format.h"
#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

Finished runDriver(const std::vector<std::string>& arguments)
{
    return runOrvan(arguments, {.modules = regressionModuleDir()});
}

// The texts of an SVG graph, in order.
std::vector<std::string> svgTexts(const fs::path& path)
{
    const std::string svg = readFile(path);
    const std::regex text("<text[^>]*>([^<]*)</text>");
    std::vector<std::string> texts;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator(); ++it)
        texts.push_back((*it)[1].str());
    return texts;
}

std::vector<std::string> trees(const fs::path& graphs, std::vector<std::string> more = {})
{
    std::vector<std::string> arguments = {"--data",    sharedFile("data/trees.csv").string(),
                                          "--command", "32963",
                                          "--field",   "1=Volume",
                                          "--field",   "3=Girth\r\nHeight",
                                          "--field",   "6=A\r\nB\r\nA*B",
                                          "--graphs",  graphs.string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

double optionDouble(const SavedAnalysis& saved, int index)
{
    double value = 0.0;
    std::memcpy(&value, saved.optionBlock2.data() + 2 * index, sizeof value);
    return value;
}

TEST(ResponseRun, FirstBuildFixesLevelsAndHoldsInTheCasebook)
{
    const TempDir folder;
    const fs::path casebook = folder.path() / "response.vxp";
    const Finished run =
        runDriver(trees(folder.path(), {"--items", "11,12", "--save-data", (folder.path() / "trees.kd3").string(),
                                        "--save-casebook", casebook.string()}));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto surface = svgTexts(folder.path() / "item-11.svg");
    const auto contours = svgTexts(folder.path() / "item-12.svg");
    ASSERT_FALSE(surface.empty());
    EXPECT_EQ(surface.front(), "Estimated Response Surface");
    ASSERT_FALSE(contours.empty());
    EXPECT_EQ(contours.front(), "Contours of Estimated Response Surface");

    const std::string bytes = readFile(casebook);
    const auto contents = readCasebookBytes(std::as_bytes(std::span(bytes.data(), bytes.size())));
    ASSERT_TRUE(contents && contents->analyses.size() == 1);
    const SavedAnalysis& saved = contents->analyses[0];
    // Girth 8.3..20.6 and Height 63..87: the nice ranges 8..23 and 63..87 (their axes). The
    // means plot, built before the response plots, has already held both factors at their means,
    // which the response plots keep.
    EXPECT_EQ(optionDouble(saved, 5), 8.0);
    EXPECT_EQ(optionDouble(saved, 21), 23.0);
    EXPECT_NEAR(optionDouble(saved, 37), 13.248387096774194, 1e-12);
    EXPECT_EQ(optionDouble(saved, 6), 63.0);
    EXPECT_EQ(optionDouble(saved, 22), 87.0);
    EXPECT_EQ(optionDouble(saved, 38), 76.0);
    // Automatic levels fixed: From, eleven steps of By, To one step beyond the nice high.
    const double from = optionDouble(saved, 55), to = optionDouble(saved, 56), by = optionDouble(saved, 57);
    EXPECT_NE(from, -32768.0);
    EXPECT_GT(by, 0.0);
    EXPECT_DOUBLE_EQ(to, from + 11 * by);
}

TEST(ResponseRun, SquareAndCubeCornersAgreeWithR)
{
    const TempDir folder;
    const Finished square = runDriver(trees(folder.path(), {"--items", "11", "--option", "11:178=1"}));
    ASSERT_EQ(square.status, 0) << square.err;
    const auto texts = svgTexts(folder.path() / "item-11.svg");
    ASSERT_GE(texts.size(), 11u);
    EXPECT_EQ(texts[0], "Square Plot for Volume");
    EXPECT_EQ(std::vector<std::string>(texts.end() - 4, texts.end()),
              (std::vector<std::string>{"9.48731", "41.8041", "77.2472", "5.18046"}));

    const TempDir cubeFolder;
    const Finished cube =
        runDriver({"--data", sharedFile("data/stackloss.csv").string(), "--command", "32963", "--field", "1=stack.loss",
                   "--field", "3=Air.Flow\r\nWater.Temp\r\nAcid.Conc.", "--field", "6=A\r\nB\r\nC\r\nA*B", "--graphs",
                   cubeFolder.path().string(), "--items", "11", "--option", "11:181=1", "--option", "11:119=1",
                   "--dialog", "601:109=1"});
    ASSERT_EQ(cube.status, 0) << cube.err;
    const auto corners = svgTexts(cubeFolder.path() / "item-11.svg");
    ASSERT_GE(corners.size(), 8u);
    EXPECT_EQ(corners[0], "Cube Plot for stack.loss");
    EXPECT_EQ(std::vector<std::string>(corners.end() - 8, corners.end()),
              (std::vector<std::string>{"8.11252", "20.0431", "41.5955", "15.0794", "7.06207", "18.9927", "40.5451",
                                        "14.029"}));
}

// Factors... of the square plot's options opens the dialog of the plotted factors, which holds
// the third factor at 200; R: predict(lm(mpg ~ wt + hp + disp)) at the ranges of wt and hp.
TEST(ResponseRun, TheFactorsDialogOpenedByItsButtonHoldsTheThirdFactor)
{
    const TempDir folder;
    const auto squarePlot = [&](const std::string& setting) {
        return runDriver({"--data", (fs::path(ORVAN_SOURCE_DIR) / "samples" / "mtcars.kd3").string(), "--command",
                          "32963", "--field", "1=mpg", "--field", "3=wt\r\nhp\r\ndisp", "--field", "6=A\r\nB\r\nC",
                          "--option", "11:178=1", "--option", "11:119=1", "--dialog", setting, "--items", "11",
                          "--graphs", folder.path().string()});
    };
    const Finished held = squarePlot("601:149=200");
    ASSERT_EQ(held.status, 0) << held.err;
    const auto texts = svgTexts(folder.path() / "item-11.svg");
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(texts.end() - 4, texts.end()),
              (std::vector<std::string>{"29.5472", "14.6819", "5.86463", "20.7299"}));

    // A high below the low is refused in that dialog, and the run ends with its message.
    const Finished refused = squarePlot("601:142=1");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err.rfind("message 962: ", 0), 0u) << refused.err;
}

} // namespace
} // namespace orvan::test
