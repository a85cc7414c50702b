// Printing through orvan-run: the sheet, an analysis and one pane into PDF files, through the
// print dialogs and Page Setup.

#include <gtest/gtest.h>

#include <QStringList>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shell/casebook_format.h"
#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

// Runs the program on the sample cars sheet, then hands back its exit status for the tests to
// compare: 0 for success, 1 when there is nothing to print, 2 for refused settings. The error text
// replaces what `err` held, so one string can serve several runs.
int runDriver(const std::vector<std::string>& arguments, std::string* err = nullptr)
{
    QStringList list{"--data",
                     QString::fromStdString((fs::path(ORVAN_SOURCE_DIR) / "samples" / "mtcars.kd3").string())};
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    const Finished finished = runOrvan(list);
    if (err)
        *err = finished.err;
    return finished.status;
}

// Gives each test its own folder under the system's temporary directory. The test's name is part
// of the folder's name, so tests of one run don't see each other's files. The whole folder goes in
// TearDown, also after a failed assertion.
class PrintRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() /
                  ("orvan-print-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string file(const std::string& name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

TEST_F(PrintRun, TheSheetPrintsAllRowsOrTheChosenRange)
{
    ASSERT_EQ(runDriver({"--print", "sheet=" + file("all.pdf")}), 0);
    // Rows 5 to 9 are chosen here: 1058=1 switches from all rows to the range, and 1152 and 1153
    // are its ends.
    ASSERT_EQ(runDriver({"--print", "sheet=" + file("rows.pdf"), "--print-dialog", "1058=1", "--print-dialog", "1152=5",
                         "--print-dialog", "1153=9", "--page-setup", "145=Fleet"}),
              0);
    const int all = pdfPages(file("all.pdf"));
    const int rows = pdfPages(file("rows.pdf"));
    EXPECT_GE(rows, 1);
    // Equal counts are allowed, since a few rows and the whole sheet may need the same number of
    // pages.
    EXPECT_GE(all, rows);

    std::string err;
    // The same range turned round, 9 to 5, must be refused before a file is written.
    EXPECT_EQ(runDriver({"--print", "sheet=" + file("bad.pdf"), "--print-dialog", "1058=1", "--print-dialog", "1152=9",
                         "--print-dialog", "1153=5"},
                        &err),
              2);
    EXPECT_FALSE(fs::exists(file("bad.pdf")));
    EXPECT_EQ(runDriver({"--page-setup", "141=12", "--print", "sheet=" + file("bad.pdf")}, &err), 2);
    EXPECT_FALSE(fs::exists(file("bad.pdf")));
}

TEST_F(PrintRun, AnAnalysisTakesFewerPagesWhenPanesShareThemAndOnePanePrintsAlone)
{
    const std::vector<std::string> analysis{"--command", "32788", "--field", "1=mpg"};
    // Runs the analysis with extra arguments and counts the pages of the file `name`, which must
    // be the one the arguments print to. EXPECT is used because a fatal assertion can't stand in a
    // function that returns a value.
    auto pages = [&](const std::string& name, std::vector<std::string> more) {
        std::vector<std::string> arguments = analysis;
        arguments.insert(arguments.end(), more.begin(), more.end());
        EXPECT_EQ(runDriver(arguments), 0) << name;
        return pdfPages(file(name));
    };
    const int separate = pages("a.pdf", {"--print", "analysis=" + file("a.pdf")});
    const int shared = pages("m.pdf", {"--page-setup", "177=1", "--print", "analysis=" + file("m.pdf")});
    const int text = pages("t.pdf", {"--print-dialog", "1059=1", "--print", "analysis=" + file("t.pdf")});
    const int pane = pages("p.pdf", {"--print", "pane:2=" + file("p.pdf")});
    EXPECT_GE(separate, 7 + 3); // seven text panes and the graphs, each on its own page
    EXPECT_LT(shared, separate);
    EXPECT_LT(text, separate);
    EXPECT_EQ(pane, 1);
}

// The Casebook prints the text its window shows; only an empty text is nothing to print.
TEST_F(PrintRun, TheCasebookPrintsItsTextAndSaysWhenItHasNone)
{
    std::string err;
    // No casebook is opened here, so its text is empty. That gives status 1, apart from the 2 of a
    // refused setting.
    EXPECT_EQ(runDriver({"--print", "casebook=" + file("empty.pdf")}, &err), 1);
    EXPECT_NE(err.find("--print casebook: There is nothing to print.\n"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(file("empty.pdf")));

    // The program saves a casebook first, so the test starts from a complete one and replaces only
    // its text.
    ASSERT_EQ(runDriver({"--save-casebook", file("notes.vxp")}), 0);
    const std::string saved = readFile(file("notes.vxp"));
    auto contents = readCasebookBytes(std::as_bytes(std::span(saved.data(), saved.size())));
    ASSERT_TRUE(contents);
    contents->text = "Fuel use of the 1974 cars\r\nfrom the road tests";
    const std::vector<std::byte> bytes = writeCasebookBytes(*contents);
    // The stream is a temporary: it is closed at the end of this statement, so the bytes are in
    // the file before the next run opens it. Binary mode keeps line-end translation from altering
    // them.
    std::ofstream(file("notes.vxp"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(runDriver({"--casebook", file("notes.vxp"), "--print", "casebook=" + file("notes.pdf")}, &err), 0) << err;
    EXPECT_EQ(pdfPages(file("notes.pdf")), 1);
}

} // namespace
} // namespace orvan::test
