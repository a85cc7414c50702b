// orvan-run's Pinboard steps: panes pinned and pasted (or linked) into cells, Pinboard commands
// with their dialogs, and the listing of pages and items.

#include <gtest/gtest.h>

#include <QStringList>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/orvan_run.h"
#include "tools/run_options.h"

namespace orvan::test {
namespace {

// Puts a fixed analysis of mpg from the sample sheet in front of each test's own arguments. Only
// pane 1 is asked for by --items, yet the tests pin panes 2 and 8, so a pane need not be among the
// printed items to be pinned.
Finished run(std::vector<std::string> arguments)
{
    const std::vector<std::string> analysis = {
        "--data",        (std::filesystem::path(ORVAN_SOURCE_DIR) / "samples" / "mtcars.csv").string(),
        "--command",     "32788",
        "--field",       "1=mpg",
        "--commentator", "off",
        "--items",       "1"};
    // The vector is taken by value, so growing it here leaves the caller's untouched. The analysis
    // goes to the front and the test's steps keep their own order, on which the outcome depends: a
    // paste needs the copy before it.
    arguments.insert(arguments.begin(), analysis.begin(), analysis.end());
    return runOrvan(arguments);
}

// Cuts from the listing's heading to the end of the output, so an exact comparison also fails on
// anything printed after the listing. Without a heading it gives an empty string, because substr
// would throw on npos.
std::string pinboard(const std::string& out)
{
    const std::size_t at = out.find("=== pinboard\n");
    return at == std::string::npos ? std::string() : out.substr(at);
}

TEST(PinboardRun, AGraphAndALinkedTextGoIntoTheirCells)
{
    const Finished f = run({"--pin", "8@1.0", "--pin", "2:1-4@1.3:link", "--pinboard-list"});
    ASSERT_EQ(f.status, 0) << f.err;
    EXPECT_EQ(pinboard(f.out), "=== pinboard\n"
                               "page 1 layout 0 columns 0.5 0.5 0 heights 0.5 0.5 0 0.5 0.5 0 0 0 0\n"
                               "item 1.0 graph source 8 linked 0 lines 0-0\n"
                               "item 1.3 text source 2 linked 1 lines 1-4\n");
}

TEST(PinboardRun, LayoutsCopiesAndPastesOnALaterPage)
{
    // Custom counts 1, 0, 2 share the width between the two columns that hold cells; a count
    // out of range is refused with its message and leaves the page as it was. Copy and a paste
    // over a graph (its dialog's first choice: replace) keep one graph in the cell.
    const Finished f = run({"--pin",
                            "8@2.4",
                            "--pinboard-command",
                            "32995",
                            "--dialog",
                            "238=1",
                            "--dialog",
                            "141=1",
                            "--dialog",
                            "142=0",
                            "--dialog",
                            "143=2",
                            "--pinboard-command",
                            "32995",
                            "--dialog",
                            "238=1",
                            "--dialog",
                            "141=0",
                            "--pinboard-command",
                            "57634@4",
                            "--pinboard-command",
                            "57637@4",
                            "--pinboard-command",
                            "57638@0",
                            "--pinboard-list"});
    // The refused dialog does not fail the run: the status stays 0 and the later steps are still
    // carried out.
    ASSERT_EQ(f.status, 0) << f.err;
    EXPECT_NE(f.err.find("message 964: Please enter an integer between 1 and 3."), std::string::npos) << f.err;
    // Page 1 is listed though nothing was pinned to it. Items follow the order they were added,
    // not their cells, so 2.4 precedes 2.0, and only the copy put into cell 0 by 57638 is linked.
    EXPECT_EQ(pinboard(f.out), "=== pinboard\n"
                               "page 1 layout 0 columns 0.5 0.5 0 heights 0.5 0.5 0 0.5 0.5 0 0 0 0\n"
                               "page 2 layout 9 columns 0.5 0 0.5 heights 2 0 0.5 0 0 2 0 0 0\n"
                               "item 2.4 graph source 8 linked 0 lines 0-0\n"
                               "item 2.0 graph source 8 linked 1 lines 0-0\n");
}

TEST(RunOptions, PinboardStepsAreReadOrRefused)
{
    const auto parsed = run::parseRunArguments({"--data", "a.kd3", "--command", "32788", "--pin", "2:3-5@2.8:link",
                                                "--pinboard-command", "32995", "--dialog", "238=1", "--pinboard-list"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    const auto& steps = parsed.options->pinboardSteps;
    // Five step arguments would be too many: --dialog adds to the --pinboard-command before it,
    // leaving the pin, the command and the list.
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].item, 2);
    EXPECT_EQ(steps[0].firstLine, 3);
    EXPECT_EQ(steps[0].lastLine, 5);
    EXPECT_EQ(steps[0].page, 2);
    EXPECT_EQ(steps[0].cell, 8);
    EXPECT_TRUE(steps[0].link);
    EXPECT_EQ(steps[1].command, 32995);
    // A command given without @cell carries -1, which cannot be mistaken for cell 0.
    EXPECT_EQ(steps[1].cell, -1);
    ASSERT_EQ(steps[1].dialog.size(), 1u);
    EXPECT_EQ(steps[2].kind, run::PinboardStep::Kind::List);
    EXPECT_TRUE(parsed.options->sheetSteps.empty());

    // Against the form accepted above, these lack a place or a cell, name page 0, cell 9 or item
    // 15, run lines backwards or from 0, or end in a word other than link.
    for (const char* bad : {"8", "8@1", "8@0.1", "8@1.9", "15@1.0", "2:4-1@1.0", "2:0-3@1.0", "8@1.0:linked"})
        EXPECT_FALSE(run::parseRunArguments({"--pin", bad}).options) << bad;
    EXPECT_FALSE(run::parseRunArguments({"--pinboard-command", "32995@9"}).options);
    EXPECT_FALSE(run::parseRunArguments({"--pinboard-command", "x"}).options);
}

} // namespace
} // namespace orvan::test
