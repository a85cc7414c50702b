/*
 * Checks the sheet's message boxes, its exception reports and the stamps and row count it builds.
 * A MessageBoxRecorder stands in for the screen: it must exist before the call under test, and it
 * then lists what was shown. The quiet flag and the selected-row count outlive a test, so the
 * tests that set them also put them back.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "datasheet/sheet_messages.h"
#include "platform/exceptions.h"
#include "platform/message_box.h"
#include "platform/resource_module.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace {

using namespace gridell;
namespace ids = resource_ids::adelmo;

TEST(SheetMessages, EveryExceptionMessageIsInTheResourceModule)
{
    const platform::ResourceModule& module = platform::loadResourceModule("ADELMO");
    // Walks the ids as one unbroken run, so an id added between these two needs a string as well.
    for (int id = ids::kOutOfMemory; id <= ids::kOtherError; ++id)
        EXPECT_TRUE(module.hasString(id)) << id;
}

TEST(SheetMessages, BoxesCarryTheSheetCaptionAndQuietModeKeepsWarnings)
{
    platform::MessageBoxRecorder recorder;
    WarnById(ids::kTooManyColumns);
    ASSERT_EQ(recorder.shown().size(), 1u);
    EXPECT_EQ(recorder.shown()[0].caption, sheetString(ids::kCaption));
    EXPECT_FALSE(recorder.shown()[0].caption.empty());
    EXPECT_TRUE(recorder.shown()[0].style & platform::kMbTaskModal);

    DataSheet& sheet = dataSheet();
    sheet.quietMessages = true;
    WarnText("Unknown column name");
    EXPECT_EQ(sheet.lastMessageText, "Unknown column name");
    recorder.queueAnswer(platform::kIdNo);
    EXPECT_EQ(SheetAskYesNo(ids::kNoRoomForUndo), platform::kIdNo);  // questions are always asked
    sheet.quietMessages = false;
    // The quiet warning left no entry here; it only reached lastMessageText.
    EXPECT_EQ(recorder.shownIds(), (std::vector<int>{ids::kTooManyColumns, ids::kNoRoomForUndo}));
}

TEST(SheetMessages, ExceptionsMapToTheirMessages)
{
    struct Case {
        const char* what;
        std::exception_ptr error;
        std::vector<int> shown;
    };
    // Both file errors fit 1238 plus the cause: 2 gives 1240 and 14 gives 1252. Cause 15 would
    // land on 1253, the resource message, and must show nothing.
    const Case cases[] = {
        {"out of memory", std::make_exception_ptr(std::bad_alloc()), {1238}},
        {"memory error", std::make_exception_ptr(platform::MemoryError()), {1238}},
        {"file not found", std::make_exception_ptr(platform::FileError(2)), {1240}},
        {"end of file", std::make_exception_ptr(platform::FileError(14)), {1252}},
        {"cause 15", std::make_exception_ptr(platform::FileError(15)), {}},
        {"resource", std::make_exception_ptr(platform::ResourceError()), {1253}},
        {"other", std::make_exception_ptr(std::runtime_error("x")), {1254}},
        {"not an error type", std::make_exception_ptr(42), {}},
    };
    for (const Case& c : cases) {
        platform::MessageBoxRecorder recorder;
        SheetReportException(c.error);
        EXPECT_EQ(recorder.shownIds(), c.shown) << c.what;
    }
}

TEST(SheetMessages, StampsOfSavedFilesAndPrintedPages)
{
    std::tm time{};
    // Years count from 1900 and months from 0, so this is 5 January 2003.
    time.tm_year = 103;
    time.tm_mon = 0;
    time.tm_mday = 5;
    time.tm_hour = 9;
    time.tm_min = 7;
    EXPECT_EQ(makeSaveStamp(time), "01/05/03 09:07 ");
    // Eight characters of date, a space, five of time and the closing space.
    EXPECT_EQ(makeSaveStamp(time).size(), 15u);

    const SheetLocale locale;
    time.tm_hour = 15;
    time.tm_min = 5;
    EXPECT_EQ(makeDateTimeText(time, locale), "1/5/2003  3:05 PM ");
    time.tm_hour = 0;
    time.tm_min = 30;
    EXPECT_EQ(makeDateTimeText(time, locale), "1/5/2003  12:30 AM ");
    SheetLocale european;
    // Only the date half follows the pattern; the time keeps its 12-hour form.
    european.dateOrder = parseShortDate("dd.MM.yyyy");
    EXPECT_EQ(makeDateTimeText(time, european), "05.01.2003  12:30 AM ");
}

TEST(SheetMessages, RowsToUseCoversTheSelectedRows)
{
    SetNSelectrows(0);
    EXPECT_EQ(RowsToUse(), std::max(1, GetNrows()));
    // More than a signed 16-bit count can hold.
    SetNSelectrows(40000);
    EXPECT_EQ(RowsToUse(), 40000);
    SetNSelectrows(0);
}

}  // namespace
