// The grid's printed form through the call layer: pages down the rows and across the columns,
// the page header, the print area, numbers fitted to their cells, and a job the user ends.

#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QPrinter>

#include "calllayer/call_layer.h"
#include "platform/canvas_recording.h"
#include "platform/print_job.h"
#include "platform/printer_device.h"
#include "platform/resource_module.h"

namespace {

using namespace tobrin;

// A printer that keeps each page's texts: 8.5 by 11 inches at 100 dots to the inch.
class RecordingPrinter : public platform::PrintDevice {
public:
    platform::DeviceCaps pageCaps() const override { return caps; }
    // Opens the first page itself, since newPage is called only between pages. The canvas is made
    // afresh from caps, so a test must set caps before it prints. With startable false the job is
    // refused.
    bool startDoc(std::string_view t) override
    {
        title = std::string(t);
        canvas_ = std::make_unique<platform::RecordingCanvas>(caps);
        pages.emplace_back();
        return startable;
    }
    // There is a canvas only once startDoc has run.
    platform::Canvas& canvas() override { return *canvas_; }
    // The finished page is stored before the next one is added, because keepPage writes to the
    // last entry of pages.
    bool newPage() override
    {
        keepPage();
        pages.emplace_back();
        return true;
    }
    void endDoc(bool abandon) override
    {
        // No newPage follows the last page, so its texts are collected here, for an abandoned job
        // too.
        keepPage();
        abandoned = abandon;
        ended = true;
    }

    struct Text {
        std::string text;
        platform::Point at;
    };
    platform::DeviceCaps caps = platform::DeviceCaps::forSize(850, 1100, 100, 100);
    bool startable = true;
    std::string title;
    std::vector<std::vector<Text>> pages;
    bool abandoned = false;
    bool ended = false;

    std::vector<std::string> texts(std::size_t page) const
    {
        std::vector<std::string> out;
        for (const Text& t : pages.at(page))
            out.push_back(t.text);
        return out;
    }
    // Compares whole texts, so "1" finds the label of row 1 and not a part of "r1c1".
    bool holds(std::size_t page, const std::string& text) const
    {
        const auto all = texts(page);
        return std::find(all.begin(), all.end(), text) != all.end();
    }

private:
    // Moves the texts drawn so far to the current page, each with its first point as position, and
    // drops other primitives. Clearing the canvas keeps them from being counted again on the next
    // page.
    void keepPage()
    {
        if (!canvas_)
            return;
        for (const platform::Primitive& p : canvas_->primitives())
            if (p.kind == platform::PrimitiveKind::Text)
                pages.back().push_back({p.text, p.points.front()});
        canvas_->clear();
    }
    std::unique_ptr<platform::RecordingCanvas> canvas_;
};

class GridPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The grid is far larger than what the tests fill, so the unused rows and columns must not
        // give pages.
        grid.setMaxColumns(30);
        grid.setMaxRows(500);
        NTSetHandle(&grid, nullptr);
    }
    void TearDown() override { NTSetHandle(nullptr, nullptr); }

    // Columns named A, B, ... with rows of "rRcC" texts.
    void fill(int columns, int rows, double width = 10)
    {
        for (int c = 1; c <= columns; ++c) {
            // Column 1 gives A and column 12 gives L; the letters hold for up to 26 columns.
            NTSSSetData(c, kHeaderRow, std::string(1, static_cast<char>('A' + c - 1)));
            grid.setColumnWidth(c, width);
            for (int r = 1; r <= rows; ++r)
                NTSSSetData(c, r, "r" + std::to_string(r) + "c" + std::to_string(c));
        }
    }
    GridControl grid;
    RecordingPrinter printer;
};

TEST_F(GridPrint, PagesGoDownTheRowsThenAcrossUnderTheFileHeader)
{
    fill(12, 90);
    // An area of four zeros leaves each side open, and a finished job returns 1 whatever its
    // number of pages.
    ASSERT_EQ(NTSSPrint(0, 0, 0, 0, printer, "/data/cars.kd3"), 1);
    EXPECT_EQ(printer.title, "VX data editor printout.");
    EXPECT_TRUE(printer.ended);
    EXPECT_FALSE(printer.abandoned);
    // Two bands of columns, each down the rows on two pages.
    ASSERT_EQ(printer.pages.size(), 4u);
    for (std::size_t page = 0; page < 4; ++page) {
        const auto& first = printer.pages[page].front();
        EXPECT_EQ(first.text, "File: /data/cars.kd3 - Page " + std::to_string(page + 1));
        // Half an inch at 100 dots to the inch is 50 dots.
        EXPECT_EQ(first.at, (platform::Point{50, 50})) << "the header stands at the margins' corner";
    }
    EXPECT_TRUE(printer.holds(0, "A") && printer.holds(0, "r1c1") && printer.holds(0, "1"));
    EXPECT_FALSE(printer.holds(0, "r90c1")) << "the first page holds only the first rows";
    // The second page carries on with the rows and repeats the column headers.
    EXPECT_TRUE(printer.holds(1, "r90c1") && printer.holds(1, "A"));
    EXPECT_FALSE(printer.holds(0, "L")) << "the last column goes to the second band";
    EXPECT_TRUE(printer.holds(2, "L") && printer.holds(2, "r1c12") && printer.holds(3, "r90c12"));
    // Every cell printed once.
    int cells = 0;
    // Only cell texts begin with a small r: the header begins with File, the column names are
    // capitals and the row labels are digits. A cell printed twice or left out would change the
    // sum from 1080.
    for (std::size_t page = 0; page < 4; ++page)
        for (const std::string& text : printer.texts(page))
            cells += text.rfind('r', 0) == 0 ? 1 : 0;
    EXPECT_EQ(cells, 12 * 90);
}

TEST_F(GridPrint, TheAreaNamesTheBlockAndEmptyRowsAtTheEndAreLeftOut)
{
    fill(4, 6);
    struct Case {
        // Left column, top row, right column, bottom row, where 0 leaves that side open. {0, 5, 0,
        // 0} is thus everything from row 5 on, and {3, 0, 3, 0} is column 3 alone.
        std::array<int, 4> area;
        std::vector<std::string> in, out;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {"r1c1", "r6c4", "D"}, {"7"}},
        {{2, 3, 3, 4}, {"r3c2", "r4c3", "B", "C"}, {"r2c2", "r5c2", "r3c1", "r3c4", "A"}},
        {{0, 5, 0, 0}, {"r5c1", "r6c4"}, {"r4c1"}},
        {{3, 0, 3, 0}, {"r1c3", "r6c3"}, {"r1c2", "r1c4"}},
    };
    for (const Case& c : cases) {
        // Pages add up in a printer across jobs, so each case needs its own.
        RecordingPrinter one;
        ASSERT_EQ(NTSSPrint(c.area[0], c.area[1], c.area[2], c.area[3], one, "f"), 1);
        ASSERT_EQ(one.pages.size(), 1u);
        for (const std::string& text : c.in)
            EXPECT_TRUE(one.holds(0, text)) << text;
        for (const std::string& text : c.out)
            EXPECT_FALSE(one.holds(0, text)) << text;
    }
}

TEST_F(GridPrint, ANumberTooWideForItsCellPrintsRoundedAndTextKeepsItsWhole)
{
    // Only column 1 counts as numbers; column 2 has the same width but must keep its text.
    grid.setNumberColumnQuery([](int column) { return column == 1; });
    NTSSSetData(1, 1, "3.14159265358979");
    NTSSSetData(2, 1, "a label longer than its cell");
    grid.setColumnWidth(1, 5);
    grid.setColumnWidth(2, 5);
    ASSERT_EQ(NTSSPrint(0, 0, 0, 0, printer, "f"), 1);
    // The number is rounded to the five characters that its cell holds.
    EXPECT_TRUE(printer.holds(0, "3.142"));
    EXPECT_TRUE(printer.holds(0, "a label longer than its cell")) << "cut by the cell's edge, not in its text";
}

TEST_F(GridPrint, NothingToPrintOrNoPrinterPrintsNothing)
{
    EXPECT_EQ(NTSSPrint(0, 0, 0, 0, printer, "f"), 0) << "an empty grid";
    // startDoc adds the first page, so no pages means that the job was never begun.
    EXPECT_TRUE(printer.pages.empty());
    fill(2, 2);
    RecordingPrinter broken;
    broken.startable = false;
    EXPECT_EQ(NTSSPrint(0, 0, 0, 0, broken, "f"), 0);
    RecordingPrinter tiny;
    // The page is only 120 dots high and the header starts 50 dots down. That shows only after the
    // job has begun, so it ends as abandoned.
    tiny.caps = platform::DeviceCaps::forSize(300, 120, 100, 100);
    EXPECT_EQ(NTSSPrint(0, 0, 0, 0, tiny, "f"), 0) << "no room for a row below the header";
    EXPECT_TRUE(tiny.abandoned);
}

TEST_F(GridPrint, TheCancelBoxComesWithTheFirstPageAndItsButtonEndsTheJob)
{
    // The cancel box needs the resource module; NTToolBoxFreeAllDlls lets it go at the end.
    NTInitToolBox(platform::loadResourceModule("ADELMO"));
    fill(3, 200);
    // A reference, so the checks below see the state as each job leaves it.
    PrintState& print = callLayer().print;
    int pagesAsked = 0;
    // The printer is asked for the second page after the user pressed Cancel in the box.
    class CancellingPrinter : public RecordingPrinter {
    public:
        int* asked = nullptr;
        bool newPage() override
        {
            QWidget* box = callLayer().print.cancelBox ? callLayer().print.cancelBox->window() : nullptr;
            EXPECT_NE(box, nullptr);
            if (box) {
                EXPECT_EQ(box->windowTitle().toStdString(), "ORNILUX Plus");
            }
            // Stands in for the button press by handing its message straight to the dialog
            // procedure.
            NTSSPrintDlgProc(callLayer().print.cancelBox.get(), 0x111, 2, 0);
            ++*asked;
            // The printer still agrees to the new page, so the job can learn of the cancel only
            // from the call layer's own state.
            return RecordingPrinter::newPage();
        }
    } cancelling;
    cancelling.asked = &pagesAsked;
    EXPECT_EQ(NTSSPrint(0, 0, 0, 0, cancelling, "f"), 0);
    EXPECT_EQ(pagesAsked, 1);
    EXPECT_TRUE(print.userAbort);
    EXPECT_TRUE(cancelling.abandoned);
    EXPECT_EQ(print.cancelBox, nullptr) << "the box goes with the job";
    // newPage had already opened the second page when the job stopped, so it is there but empty.
    EXPECT_EQ(cancelling.pages.size(), 2u) << "the page after the cancel is never drawn";
    EXPECT_TRUE(cancelling.pages[1].empty());

    // The next job starts afresh.
    RecordingPrinter next;
    // The job must reset userAbort itself, as the flag is still set from the job before.
    EXPECT_EQ(NTSSPrint(0, 0, 0, 0, next, "f"), 1);
    EXPECT_FALSE(print.userAbort);
    NTToolBoxFreeAllDlls();
}

TEST_F(GridPrint, APrintToPdfWritesItsPages)
{
    fill(3, 150);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("orvan-grid-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".pdf");
    const platform::PrintResult result = platform::printJobToPdf(file, [](QPrinter& target) {
        platform::PrinterDevice device(target);
        platform::PrintResult r;
        r.pages = NTSSPrint(0, 0, 0, 0, device, "/data/long.kd3");
        return r;
    });
    EXPECT_TRUE(result.error.empty()) << result.error;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The bytes are already in memory, so the file goes before a failing assertion could leave it
    // behind.
    std::filesystem::remove(file);
    ASSERT_EQ(bytes.rfind("%PDF", 0), 0u);
    int pages = 0;
    // Each page object holds "/Type /Page", but so does the page tree's "/Type /Pages". Comparing
    // twelve characters, one more than the search text, leaves the tree out of the count.
    for (auto at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
        pages += bytes.compare(at, 12, "/Type /Pages") != 0 ? 1 : 0;
    EXPECT_GE(pages, 2) << "150 rows take more than a page";
}

} // namespace
