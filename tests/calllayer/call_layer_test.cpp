/*
 * Drives the call layer's functions and reads their effect back from the grid itself, so that
 * return codes and cells are both checked. NTSetHandle chooses the grid that the NTSS calls act on
 * and has to come first; without a grid the tests expect 0, -1 or an empty text. The held clip,
 * the colour pair and the print options outlive the call that sets them, so a test can find what
 * an earlier call left. Cells are named column first, then row.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "calllayer/call_layer.h"
#include "platform/canvas_recording.h"
#include "platform/printer_device.h"
#include "platform/settings.h"

namespace {

using namespace tobrin;

class CallLayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.setMaxColumns(5);
        grid.setMaxRows(20);
        NTSetHandle(&grid, nullptr);
        // The clip is held outside the fixture, so a block left by an earlier test would otherwise
        // be put back here.
        NTSSClipClear();
    }
    void TearDown() override
    {
        NTSSClipClear();
        // The grid dies with the fixture, so the call layer must let go of it first.
        NTSetHandle(nullptr, nullptr);
    }
    GridControl grid;
};

TEST_F(CallLayer, ClipInWithNothingHeldReturnsZeroAndChangesNothing)
{
    NTSSSetData(1, 1, "kept");
    EXPECT_EQ(NTSSClipIn(), 0);
    EXPECT_EQ(grid.cellText(1, 1), "kept");
}

TEST_F(CallLayer, ASecondClipOutKeepsOnlyTheSecondBlock)
{
    NTSSSetData(1, 1, "first");
    NTSSSetData(2, 5, "second");
    EXPECT_EQ(NTSSClipOut(1, 1, 1, 1), 1);
    EXPECT_EQ(NTSSClipOut(2, 5, 2, 5), 1);
    NTSSSetData(1, 1, "changed");
    NTSSSetData(2, 5, "changed");
    // Only the block from column 2, row 5 is still held, so the cell at 1, 1 keeps its changed
    // text.
    EXPECT_EQ(NTSSClipIn(), 1);
    EXPECT_EQ(grid.cellText(1, 1), "changed");
    EXPECT_EQ(grid.cellText(2, 5), "second");
    EXPECT_EQ(NTSSClipIn(), 0); // put back once
    // Column 9 lies outside the five columns, and a block that cannot be taken gives -1.
    EXPECT_EQ(NTSSClipOut(9, 1, 9, 1), -1);
}

TEST_F(CallLayer, EditCellsOfLengthZeroTakeTheColumnWidthRounded)
{
    grid.setColumnWidth(2, 12.6);
    NTSSSetTypeEdit(2, 0);
    EXPECT_EQ(grid.cellType(2).kind, CellKind::Edit);
    EXPECT_EQ(grid.cellType(2).maxLength, 13);
    NTSSSetTypeEdit(3, 70);
    EXPECT_EQ(grid.cellType(3).maxLength, 70);
    NTSSSetTypeInteger(kAll);
    EXPECT_EQ(grid.cellType(5).kind, CellKind::Integer);
}

TEST_F(CallLayer, ColumnWidthTakesTheLowSixteenBitsAsASignedValue)
{
    // 70000 - 65536 = 4464.
    NTSSSetColWidth(1, 70000);
    EXPECT_EQ(grid.columnWidth(1), 4464.0);
    NTSSSetColWidth(1, 13);
    EXPECT_EQ(grid.columnWidth(1), 13.0);
}

TEST_F(CallLayer, TheControlShowsTheLocaleDecimalCharacter)
{
    platform::winIni().writeString("Intl", "sDecimal", ",");
    // The locale setting is read when the handle is set, so each change to it needs another
    // NTSetHandle before the grid shows it.
    NTSetHandle(&grid, nullptr);
    EXPECT_EQ(grid.numberFormat().decimal, ',');
    // Taking the entry out again also keeps the comma from reaching later tests.
    platform::winIni().remove("Intl", "sDecimal");
    NTSetHandle(&grid, nullptr);
    EXPECT_EQ(grid.numberFormat().decimal, '.');
}

TEST_F(CallLayer, RangeColoursComeFromTheStoredPair)
{
    NTOurSetColor(rgb(1, 2, 3), rgb(4, 5, 6));
    NTSSSetColorRange(2, 2, 3, 3);
    Colour background = 0, text = 0;
    NTSSGetColor(3, 3, background, text);
    EXPECT_EQ(background, rgb(1, 2, 3));
    EXPECT_EQ(text, rgb(4, 5, 6));
    // The cell at 4, 4 is just past the range's corner and must keep the default background.
    NTSSGetColor(4, 4, background, text);
    EXPECT_EQ(background, kWhite);
}

TEST_F(CallLayer, WithoutAControlEveryCallDoesNothing)
{
    NTSetHandle(nullptr, nullptr);
    // The old text shows that a failed read empties its output and does not leave it alone.
    std::string text = "old";
    EXPECT_EQ(NTSSSetData(1, 1, "x"), 0);
    EXPECT_EQ(NTSSGetData(1, 1, text), 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(NTSSGetMaxCols(), 0);
    EXPECT_EQ(NTSSClipOut(1, 1, 1, 1), -1);
    EXPECT_EQ(grid.cellText(1, 1), "");
}

TEST_F(CallLayer, PrintRunKeepsItsOptionsAndHeader)
{
    // Refuses to start a document, so NTSSPrint returns 0; the options and the header text must be
    // in place by then all the same.
    class NoPrinter : public platform::PrintDevice {
    public:
        platform::DeviceCaps pageCaps() const override { return platform::DeviceCaps::forSize(850, 1100); }
        bool startDoc(std::string_view) override { return false; }
        platform::Canvas& canvas() override { return canvas_; }
        bool newPage() override { return false; }
        void endDoc(bool) override {}
        platform::RecordingCanvas canvas_;
    } printer;
    NTSSSetData(1, 1, "x");
    EXPECT_EQ(NTSSPrint(1, 2, 3, 4, printer, "C:\\data\\survey.kd3"), 0);
    const auto& options = callLayer().print.options;
    std::int32_t first = 0, area3 = 0;
    std::int16_t kind = 0;
    float margin = 0.0f;
    // The fields are copied out by byte offset, as offsets such as 38 and 62 are not aligned for a
    // four-byte read through a pointer.
    std::memcpy(&first, &options[0], 4);
    std::memcpy(&kind, &options[28], 2);
    std::memcpy(&area3, &options[38], 4);
    std::memcpy(&margin, &options[62], 4);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(area3, 3);
    EXPECT_EQ(margin, 0.5f);
    EXPECT_EQ(printHeaderText(3), "File: C:\\data\\survey.kd3 - Page 3");
    platform::Canvas& canvas = printer.canvas_;
    // Code 0 returns the header's length, code 1 returns 0, and code 2 draws. Only the last leaves
    // a primitive, hence the single one counted below.
    EXPECT_EQ(NTSSPrintProc(canvas, 0, 3, 0), static_cast<int>(printHeaderText(3).size()));
    EXPECT_EQ(NTSSPrintProc(canvas, 1, 3, 0), 0);
    NTSSPrintProc(canvas, 2, 3, 0);
    ASSERT_EQ(printer.canvas_.primitives().size(), 1u);
    EXPECT_EQ(printer.canvas_.primitives()[0].text, printHeaderText(3));
    EXPECT_EQ(printer.canvas_.primitives()[0].points[0], (platform::Point{0, 0}));
    EXPECT_EQ(NTSSAbortProc(canvas, 0), 1);
    // This message turns the answer of NTSSAbortProc from 1, carry on, to 0, stop.
    NTSSPrintDlgProc(nullptr, 0x111, 2, 0);
    EXPECT_EQ(NTSSAbortProc(canvas, 0), 0);
}

} // namespace
