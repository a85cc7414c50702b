/*
 * Takes sheets through the whole round of data files: fill, save, reopen, combine, and the ways
 * each step can fail. Opening a file of the current kind brings in only the column descriptions;
 * the values follow with LoadSheetValues, or when a save or a change of type needs them. Tests
 * therefore load, or make such a call, before they compare cells. A MessageBoxRecorder catches the
 * messages and supplies queued answers, and its scope decides which calls it covers. After a
 * refused call the tests look at the sheet, the file name and the modified mark, which must be as
 * they were.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <QWidget>

#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_file_format.h"
#include "datasheet/data_file_open.h"
#include "datasheet/data_file_save.h"
#include "datasheet/sheet_messages.h"
#include "resources/ADELMO/adelmo_ids.h"
#include "tests/datasheet/data_file_fixture.h"
#include "tests/datasheet/older_files.h"

namespace {

using namespace gridell;
using orvan::test::sheetSnapshot;
using orvan::test::writeText;
namespace ids = resource_ids::adelmo;

using OpenAndSave = orvan::test::DataFileTest;

// A column to be typed into the sheet, with its cell texts from row 1 down. An empty text stands
// for a blank cell.
struct Filled {
    const char* name;
    char type;
    std::vector<std::string> cells;
};

void fillSheet(const std::vector<Filled>& columns)
{
    // A path that starts with a bracket opens an empty sheet, so nothing of the previous one
    // remains and each fill starts at column 1.
    OpenNewFile("<", "<Untitled>");
    for (const Filled& column : columns) {
        AddColumn(column.name, column.type, 13, 0);
        // AddColumn appends, so GetNcols names the column just made. Its length is set before the
        // cells are written because a write to a row the sheet lacks is refused.
        SetLength(GetNcols(), static_cast<int>(column.cells.size()), 0);
        for (std::size_t r = 0; r < column.cells.size(); ++r)
            MySSSetData(GetNcols(), static_cast<int>(r) + 1, column.cells[r]);
    }
}

std::vector<std::string> cellsOf(int column)
{
    // Takes the texts from the grid, so the values must be in the sheet by now. The column counts
    // from 1, and at() throws for a column the sheet does not have, where an index would read past
    // the end.
    return sheetSnapshot().at(static_cast<std::size_t>(column - 1)).cells;
}

TEST_F(OpenAndSave, FileKindsComeFromTheExtension)
{
    struct Case {
        const char* path;
        int kind;
    };
    // Case does not matter, and only the last part of the path is looked at: "/a.kd3/data" has no
    // extension of its own and counts as text. So does a name with no extension at all.
    for (const Case c : {Case{"survey.kd3", kFileKD3}, Case{"SURVEY.KD3", kFileKD3}, Case{"a.kd", kFileKD},
                         Case{"plan.KDX", kFileKDX}, Case{"old.tqf", kFileTqf}, Case{"x.lmf", kFileLmf},
                         Case{"data.txt", kFileText}, Case{"noextension", kFileText}, Case{"/a.kd3/data", kFileText},
                         Case{"s.wk3", kFileLotus}, Case{"t.DIF", kFileDif}, Case{"u.xls", kFileWorkbook}})
        EXPECT_EQ(fileKindOf(c.path), c.kind) << c.path;
}

TEST_F(OpenAndSave, CheckTheFileLooksAtTheHeaderOfOwnKinds)
{
    fillSheet({{"A", 'N', {"1"}}});
    ASSERT_EQ(CallSaveFile(path("good.kd3"), "good.kd3"), 1);
    writeText(path("text.kd3"), "a,b\n1,2\n");
    writeText(path("text.tqf"), "a,b\n1,2\n");
    struct Case {
        std::string path;
        int result;
        std::vector<int> messages;
    };
    // For kinds that are not our own the file is not even looked for, so an absent workbook
    // passes. Two extensions are refused by name alone, with a message. An absent file of our own
    // kind fails silently, and a wrong header gives a different message for each kind.
    const Case cases[] = {{path("absent.xls"), 1, {}},
                          {path("book.vxp"), 0, {ids::kNotDataFile}},
                          {path("links.KDL"), 0, {ids::kNotDataFile}},
                          {path("absent.kd3"), 0, {}},
                          {path("text.kd3"), 0, {ids::kBadOwnHeader}},
                          {path("text.tqf"), 0, {ids::kNotReadable}},
                          {path("good.kd3"), 1, {}}};
    for (const Case& c : cases) {
        platform::MessageBoxRecorder boxes;
        EXPECT_EQ(CheckTheFile(c.path), c.result) << c.path;
        EXPECT_EQ(boxes.shownIds(), c.messages) << c.path;
    }
}

TEST_F(OpenAndSave, CombiningAsksAboutNamesTheSheetHas)
{
    // The saved file clashes with the sheet in three ways: "Weight" differs from "weight" only in
    // case, "Name" is numbers against the sheet's texts, and "Score" is texts against the sheet's
    // numbers. "Age" is new to the sheet.
    fillSheet({{"Weight", 'N', {"70", "80"}},
               {"Name", 'N', {"1", "2"}},
               {"Age", 'N', {"30", "40"}},
               {"Score", 'C', {"high", "low"}}});
    ASSERT_EQ(CallSaveFile(path("more.kd3"), "more.kd3"), 1);
    const auto openSheet = [&] {
        fillSheet({{"weight", 'N', {"50", "60", "65"}},
                   {"Name", 'C', {"Ann", "Bob", "Cy"}},
                   {"Score", 'N', {"1", "2", "3"}}});
    };

    openSheet();
    {
        platform::MessageBoxRecorder boxes;
        // No keeps both columns. Each clashing one from the file gets a digit and is added at the
        // right, while "Age" keeps its name. The file has two rows and the sheet three, so the
        // added columns end in a blank.
        boxes.queueAnswer(platform::kIdNo);
        ASSERT_EQ(CallCombineFile(path("more.kd3")), 1);
        EXPECT_EQ(boxes.shownIds(), (std::vector<int>{ids::kNamesClash, ids::kNamesChanged}));
        const auto columns = sheetSnapshot();
        std::vector<std::string> names;
        for (const auto& column : columns)
            names.push_back(column.name);
        EXPECT_EQ(names, (std::vector<std::string>{"weight", "Name", "Score", "Weight1", "Name1", "Age", "Score1"}));
        EXPECT_EQ(columns[3].cells, (std::vector<std::string>{"70", "80", ""}));
        EXPECT_EQ(GetNrows(), 3);
        EXPECT_TRUE(store().modified());
    }

    openSheet();
    {
        platform::MessageBoxRecorder boxes;
        // Yes puts the file's values under the sheet's own column, from row 4 on. Numbers fit in
        // the text column "Name", but the texts "high" and "low" do not fit in the number column
        // "Score", so these are dropped and the message names the column. "Age" is blank in the
        // sheet's first three rows.
        boxes.queueAnswer(platform::kIdYes);
        ASSERT_EQ(CallCombineFile(path("more.kd3")), 1);
        EXPECT_EQ(boxes.shownIds(), (std::vector<int>{ids::kNamesClash, ids::kClashingColumnsDropped}));
        EXPECT_NE(boxes.shown().back().text.find("Score"), std::string::npos);
        const auto columns = sheetSnapshot();
        ASSERT_EQ(columns.size(), 4u);
        EXPECT_EQ(columns[0].cells, (std::vector<std::string>{"50", "60", "65", "70", "80"}));
        EXPECT_EQ(columns[1].cells, (std::vector<std::string>{"Ann", "Bob", "Cy", "1", "2"}));
        EXPECT_EQ(columns[2].cells, (std::vector<std::string>{"1", "2", "3", "", ""}));
        EXPECT_EQ(columns[3].name, "Age");
        EXPECT_EQ(columns[3].cells, (std::vector<std::string>{"", "", "", "30", "40"}));
    }

    // Too many columns leave the sheet as it was.
    fillSheet({});
    // 254 columns and the file's 4 would make 258, more than a sheet can have. The names are all
    // different from the file's, so no question about clashes comes first.
    for (int i = 1; i <= 254; ++i)
        AddColumn("V" + std::to_string(i), 'N', 13, 0);
    const auto before = sheetSnapshot();
    platform::MessageBoxRecorder boxes;
    EXPECT_EQ(CallCombineFile(path("more.kd3")), 0);
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{ids::kTooManyColumns});
    EXPECT_EQ(sheetSnapshot(), before);
    EXPECT_EQ(CallCombineFile(path("absent.kd3")), 0);
    // The recorder still holds the message of the call before, so only the last one is looked at.
    EXPECT_EQ(boxes.shownIds().back(), ids::kNoSuchFile);
}

TEST_F(OpenAndSave, ARenamedColumnTakesNoNameTheCombinedFileBrings)
{
    fillSheet({{"Weight", 'N', {"50"}}, {"Weight1", 'N', {"60"}}});
    ASSERT_EQ(CallSaveFile(path("more.kd3"), "more.kd3"), 1);
    fillSheet({{"Weight", 'N', {"70"}}});
    platform::MessageBoxRecorder boxes;
    boxes.queueAnswer(platform::kIdNo);
    ASSERT_EQ(CallCombineFile(path("more.kd3")), 1);
    std::vector<std::string> names;
    for (const auto& column : sheetSnapshot())
        names.push_back(column.name);
    // "Weight" from the file would become "Weight1", but the file brings a column of that name
    // itself, so the next number is taken. Names are checked against the sheet and the whole file,
    // not just against the columns already added.
    EXPECT_EQ(names, (std::vector<std::string>{"Weight", "Weight2", "Weight1"}));
}

TEST_F(OpenAndSave, SavingPicksTheLayoutByExtension)
{
    fillSheet({{"Serial", 'N', {"123456789012", "1.5"}}, {"Code", 'C', {"a", "b"}}});
    SetType(1, 'N', 5, 0);
    // The grid's column widths are set apart from the type widths, because the text layout below
    // pads by the grid's. Column 2 was added with a width of 13 and is written for 8.
    tobrin::NTSSSetColWidth(1, 5);
    tobrin::NTSSSetColWidth(2, 8);
    {
        platform::MessageBoxRecorder boxes;
        EXPECT_EQ(CallSaveFile(path("sheet.wk1"), "sheet.wk1"), 0);
        EXPECT_EQ(boxes.shownIds(), std::vector<int>{ids::kCannotSaveKind});
        EXPECT_FALSE(std::filesystem::exists(path("sheet.wk1")));
    }
    ASSERT_EQ(CallSaveFile(path("sheet.wk3"), "sheet.wk3"), 1);
    const std::string text = orvan::test::readFile(path("sheet.wk3"));
    const std::string name1 = "Serial" + std::string(26, ' ');
    const std::string name2 = "Code" + std::string(28, ' ');
    // Names are padded to 32 characters: 6 + 26 and 4 + 28. Cells are padded to the grid width
    // plus one, so "1.5" fills 6 places and "a" fills 9. A longer text is not cut: the 12 digits
    // stand whole in a column of width 5, and only the tab marks where a cell ends.
    EXPECT_EQ(text, name1 + "\t" + name2 + "\r\n" + "123456789012\ta        \r\n" + "1.5   \tb        \r\n");
    std::string title;
    GetFileName(title);
    EXPECT_EQ(title, "sheet.wk3");

    // The text reads back as the columns it came from.
    ASSERT_EQ(OpenNewFile(path("sheet.wk3"), ""), 0) << "a worksheet kind is not read as text";
    // The content stays the same and only the extension changes, which is what decides how a file
    // is read. The padding is dropped on reading, so the cells equal what was typed.
    std::filesystem::rename(path("sheet.wk3"), path("sheet.txt"));
    ASSERT_EQ(OpenNewFile(path("sheet.txt"), ""), 1);
    EXPECT_EQ(cellsOf(1), (std::vector<std::string>{"123456789012", "1.5"}));
    EXPECT_EQ(cellsOf(2), (std::vector<std::string>{"a", "b"}));

    fillSheet({{"Short", 'N', {"1"}}});
    // A name of 11 characters or a column of type Q is enough to make the answer 0.
    EXPECT_EQ(CanBeSFFile(), 1);
    fillSheet({{"ElevenChars", 'N', {"1"}}});
    EXPECT_EQ(CanBeSFFile(), 0);
    fillSheet({{"Quarter", 'Q', {"Q1/97"}}});
    EXPECT_EQ(CanBeSFFile(), 0);
}

TEST_F(OpenAndSave, AFailedSaveLeavesTheOldFileAndTheNames)
{
    fillSheet({{"A", 'N', {"1", "2"}}});
    ASSERT_EQ(CallSaveFile(path("kept.kd3"), "kept.kd3"), 1);
    // Memory now holds 9 where the file holds 1, so the reopening at the end can tell whether a
    // failed save touched the file.
    MySSSetData(1, 1, "9");
    store().setModified(true);
    std::filesystem::create_directory(path("taken.kd3"));
    struct Case {
        std::string target;
        int message;
    };
    // The first target is a folder, so the new file can be written but not put in its place; the
    // second lies in a folder that does not exist, so writing itself fails. Both must keep the old
    // name and the modified mark, or the user's change would look saved.
    for (const Case& c :
         {Case{path("taken.kd3"), ids::kNewFileNotRenamed}, Case{path("missing/new.kd3"), ids::kSaveFailed}}) {
        platform::MessageBoxRecorder boxes;
        EXPECT_EQ(CallSaveFile(c.target, "new"), 0) << c.target;
        EXPECT_EQ(boxes.shownIds(), std::vector<int>{c.message}) << c.target;
        std::string name;
        GetFullFileName(name);
        EXPECT_EQ(name, path("kept.kd3"));
        EXPECT_TRUE(store().modified());
    }
    EXPECT_TRUE(std::filesystem::is_directory(path("taken.kd3")));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++files;
    // The two entries are kept.kd3 and the folder taken.kd3. A temporary file left by the first
    // failure would make it three.
    EXPECT_EQ(files, 2) << "no temporary file is left behind";

    ASSERT_EQ(OpenNewFile(path("kept.kd3"), ""), 1);
    ASSERT_EQ(LoadSheetValues(), 1);
    EXPECT_EQ(cellsOf(1), (std::vector<std::string>{"1", "2"}));
}

TEST_F(OpenAndSave, ASaveWhoseValuesCannotBeReadWritesNothing)
{
    fillSheet({{"A", 'N', {"1", "2"}}});
    ASSERT_EQ(CallSaveFile(path("first.kd3"), "first.kd3"), 1);
    ASSERT_EQ(OpenNewFile(path("first.kd3"), "first.kd3"), 1);
    // The test rests on this: the values are still in first.kd3 alone, so moving that file away
    // takes them out of reach of the save.
    ASSERT_FALSE(store().sheetLoaded());
    store().setModified(true);
    std::filesystem::rename(path("first.kd3"), path("away.kd3"));
    {
        platform::MessageBoxRecorder boxes;
        EXPECT_EQ(CallSaveFile(path("second.kd3"), "second.kd3"), 0);
        EXPECT_EQ(boxes.shownIds(), std::vector<int>{ids::kNoSuchFile});
    }
    // The values are fetched before the target is created, so a failure to read them leaves no
    // half-written file under the new name.
    EXPECT_FALSE(std::filesystem::exists(path("second.kd3")));
    EXPECT_FALSE(store().sheetLoaded());
    EXPECT_TRUE(store().modified());
    std::string name;
    GetFullFileName(name);
    EXPECT_EQ(name, path("first.kd3"));

    // Once the file is back, its values load and save.
    std::filesystem::rename(path("away.kd3"), path("first.kd3"));
    // The save loads the values itself, which is why cellsOf can follow without LoadSheetValues.
    ASSERT_EQ(CallSaveFile(path("second.kd3"), "second.kd3"), 1);
    EXPECT_EQ(cellsOf(1), (std::vector<std::string>{"1", "2"}));
}

TEST_F(OpenAndSave, RetypingAColumnStillInTheFileRetypesItsValues)
{
    fillSheet({{"A", 'N', {"1.5", "2"}}, {"Code", 'C', {"ab", "cd"}}});
    ASSERT_EQ(CallSaveFile(path("typed.kd3"), "typed.kd3"), 1);

    ASSERT_EQ(OpenNewFile(path("typed.kd3"), "typed.kd3"), 1);
    // The type is changed while the values are still in the file. Changing only the description
    // would make the stored doubles be read as characters; the values must be turned into texts,
    // so 1.5 becomes "1.5" and five blanks.
    ASSERT_EQ(SetType(1, 'C', 8, 0), 1);
    EXPECT_EQ(GetType(0), 'C');
    records::SheetValue value;
    TieFile(1);
    MySSGetData(1, 1, value);
    UntieFile();
    EXPECT_EQ(value.text, "1.5     ");

    // Texts that are no numbers refuse the number type, as in a loaded sheet.
    ASSERT_EQ(OpenNewFile(path("typed.kd3"), "typed.kd3"), 1);
    // Opening again has dropped the unsaved change of type. "ab" is no number, so the call is
    // refused; GetType(1) is column 2, as it counts from 0. The attempt has brought the values
    // into the sheet, where cellsOf finds them.
    EXPECT_EQ(SetType(2, 'N', 13, 0), 0);
    EXPECT_EQ(GetType(1), 'C');
    EXPECT_EQ(cellsOf(2), (std::vector<std::string>{"ab", "cd"}));
}

TEST_F(OpenAndSave, OlderKindsAreReadAtOnceUnderTheirBracketedName)
{
    struct Case {
        const char* file;
        std::vector<std::byte> bytes;
        std::vector<orvan::test::SheetColumn> columns;  // name, type, width and cells
    };
    // Sets the four fields that are compared below and leaves the others at their defaults. For
    // that reason the columns are compared field by field and not with ==, which would look at all
    // of them.
    const auto column = [](std::string name, char type, int width, std::vector<std::string> cells) {
        orvan::test::SheetColumn c;
        c.name = std::move(name);
        c.type = type;
        c.width = width;
        c.cells = std::move(cells);
        return c;
    };
    const Case cases[] = {
        {"old.tqf",
         orvan::test::tqfFile(),
         {column("Count", 'N', 13, {"5", "", "9"}), column("Label", 'C', 13, {"abcd", "efgh", ""})}},
        {"sibling.lmf",
         orvan::test::lmfFile(),
         {column("_Weight", '2', 12, {"1.25", "", "3.50"}), column("Name", 'C', 10, {"ab", "cd", "efgh"})}},
    };
    for (const Case& c : cases) {
        platform::MessageBoxRecorder boxes;
        orvan::test::writeBytes(path(c.file), c.bytes);
        ASSERT_EQ(OpenNewFile(path(c.file), c.file), 1) << c.file;
        EXPECT_TRUE(boxes.shownIds().empty());
        // No LoadSheetValues comes before this: an older file has no state in which its values
        // wait to be read.
        EXPECT_EQ(Status(23), 0) << "the values are in the sheet";
        const auto columns = sheetSnapshot();
        ASSERT_EQ(columns.size(), c.columns.size()) << c.file;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            EXPECT_EQ(columns[i].name, c.columns[i].name) << c.file;
            EXPECT_EQ(columns[i].type, c.columns[i].type) << c.file;
            EXPECT_EQ(columns[i].width, c.columns[i].width) << c.file;
            EXPECT_EQ(columns[i].cells, c.columns[i].cells) << c.file;
        }
        std::string name;
        GetFullFileName(name);
        EXPECT_EQ(name, bracketedName(c.file));
        // The bracketed name and the modified mark together say that the sheet has not been saved
        // as a data file yet.
        EXPECT_TRUE(store().modified());
    }
    auto wrong = orvan::test::lmfFile();
    // One wrong byte near the start is enough for the file to be taken as foreign and refused.
    wrong[2] = std::byte{'X'};
    orvan::test::writeBytes(path("wrong.lmf"), wrong);
    platform::MessageBoxRecorder boxes;
    EXPECT_EQ(OpenNewFile(path("wrong.lmf"), ""), 0);
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{ids::kNotLmfFile});
}

// While a named file's values are written into the sheet a notice is on top; it goes when the
// sheet is filled. An untitled sheet loads without one.
TEST_F(OpenAndSave, ALoadingNoticeStandsWhileTheValuesAreRead)
{
    struct NoticeWatch : tobrin::GridObserver {
        std::vector<std::string> captions;
        void cellsChanged(const tobrin::CellBlock&) override
        {
            // The grid calls this as cells are written, so a caption is recorded only if the
            // notice stands at that very moment. Looking after the load would always find it gone.
            if (QWidget* notice = LoadingNotice::shown())
                captions.push_back(notice->windowTitle().toStdString());
        }
    } watch;
    grid.addObserver(&watch);
    fillSheet({{"A", 'N', {"1.5", "2"}}});
    EXPECT_TRUE(watch.captions.empty());
    ASSERT_EQ(CallSaveFile(path("shown.kd3"), "shown.kd3"), 1);
    ASSERT_EQ(OpenNewFile(path("shown.kd3"), "shown.kd3"), 1);
    ASSERT_EQ(LoadSheetValues(), 1);
    ASSERT_FALSE(watch.captions.empty());
    EXPECT_EQ(watch.captions.front(), "ORNILUX Plus");
    // Nothing may be left on top once the call has returned.
    EXPECT_EQ(LoadingNotice::shown(), nullptr);

    watch.captions.clear();
    orvan::test::writeBytes(path("old.tqf"), orvan::test::tqfFile());
    ASSERT_EQ(OpenNewFile(path("old.tqf"), "old.tqf"), 1);
    EXPECT_FALSE(watch.captions.empty()) << "an older file is read at once";
    // The observer is a local of this test and the grid lives longer, so it must be taken off
    // before it goes out of scope.
    grid.removeObserver(&watch);
}

TEST_F(OpenAndSave, OpeningAPathInBracketsGivesAnEmptySheet)
{
    fillSheet({{"A", 'N', {"1"}}});
    ASSERT_EQ(OpenNewFile("<Untitled>", "<Untitled>"), 1);
    EXPECT_EQ(GetNcols(), 0);
    // The header is back to its default text, so the old name "A" is gone from the grid as well as
    // from the records.
    EXPECT_EQ(grid.cellText(1, tobrin::kHeaderRow), "Col_1");
    EXPECT_EQ(GetDataFileType(), 0);
}

// A data file that lost or gained bytes anywhere no longer ends where its header says.
TEST_F(OpenAndSave, AFileWhoseLengthDisagreesWithItsHeaderIsRefused)
{
    fillSheet({{"A", 'N', {"1"}}});
    const auto before = sheetSnapshot();
    for (const char* name : {"AirPassengers-byte-deleted.kd3", "AirPassengers-eight-bytes-inserted.kd3"}) {
        platform::MessageBoxRecorder boxes;
        EXPECT_EQ(OpenNewFile((orvan::test::testDataDir() / "damaged" / name).string(), ""), 0) << name;
        EXPECT_EQ(boxes.shownIds(), std::vector<int>{ids::kNotReadable}) << name;
        // The refusal comes before the open sheet is cleared, so the user keeps what was there.
        EXPECT_EQ(sheetSnapshot(), before) << name;
    }
}

TEST_F(OpenAndSave, NumbersThatAreNotFiniteAreReadAsMissingWithOneMessage)
{
    // One recorder spans the opening and the loading, so the list proves a single message for both
    // calls, although three cells are affected.
    platform::MessageBoxRecorder boxes;
    ASSERT_EQ(OpenNewFile((orvan::test::testDataDir() / "damaged" / "AirPassengers-not-finite.kd3").string(), ""), 1);
    ASSERT_EQ(LoadSheetValues(), 1);
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{ids::kNotFiniteValues});
    const auto passengers = cellsOf(2);
    // The file still opens, and just the bad cells turn blank: the first three of 144 are empty,
    // and the fourth keeps its 129.
    ASSERT_EQ(passengers.size(), 144u);
    EXPECT_EQ(std::vector<std::string>(passengers.begin(), passengers.begin() + 4),
              (std::vector<std::string>{"", "", "", "129"}));
}

TEST_F(OpenAndSave, AFileThatCannotBeOpenedSaysWhy)
{
    writeText(path("locked.kd3"), "");
    // Taking all permissions from the file does not stop its removal later, which depends on the
    // folder.
    std::filesystem::permissions(path("locked.kd3"), std::filesystem::perms::none);
    struct Case {
        std::string path;
        int message;
    };
    std::vector<Case> cases = {{path("absent.kd3"), ids::kNoSuchFile}};
    // Permissions do not hold back the superuser.
    if (::geteuid() != 0)
        cases.push_back({path("locked.kd3"), ids::kNoReadPermission});
    for (const Case& c : cases) {
        platform::MessageBoxRecorder boxes;
        EXPECT_EQ(OpenNewFile(c.path, ""), 0) << c.path;
        EXPECT_EQ(boxes.shownIds(), std::vector<int>{c.message}) << c.path;
    }
}

TEST_F(OpenAndSave, SamplesHoldWhatTheirCsvFilesHold)
{
    int samples = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ORVAN_SAMPLES_DIR)) {
        if (entry.path().extension() != ".csv")
            continue;
        ++samples;
        const std::string name = entry.path().stem().string();
        platform::MessageBoxRecorder boxes;
        ASSERT_EQ(OpenNewFile(entry.path().string(), ""), 1) << name;
        // An imported text file is in the sheet at once, while the data file needs LoadSheetValues
        // before it can be compared. The snapshot covers name, type, format, width, comment,
        // formula and storage as well as the cells, so the import has to settle on the same column
        // descriptions.
        const auto imported = sheetSnapshot();
        auto kd3 = entry.path();
        kd3.replace_extension(".kd3");
        ASSERT_EQ(OpenNewFile(kd3.string(), ""), 1) << name;
        ASSERT_EQ(LoadSheetValues(), 1);
        EXPECT_EQ(sheetSnapshot(), imported) << name;
        EXPECT_TRUE(boxes.shownIds().empty()) << name;
    }
    // Guards against a wrong or empty folder, where the loop would check nothing and the test
    // would still pass.
    EXPECT_GE(samples, 5);
}

}  // namespace
