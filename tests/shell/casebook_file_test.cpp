// A session kept in a Casebook file: saved, the program started again, opened, its analyses
// reopened and computed as before; damaged files refused without loss; the file commands.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/builtin/entry_protocol.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/record_slots.h"
#include "datasheet/data_access.h"
#include "datasheet/data_file_save.h"
#include "datasheet/expression_exports.h"
#include "datasheet/sort_rows.h"
#include "kit/analysis_input.h"
#include "platform/dialog.h"
#include "platform/static_splitter.h"
#include "records/program_commands.h"
#include "shell/analysis_document.h"
#include "shell/proc_frame.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "datasheet/data_access.h"
#include "platform/canvas_recording.h"
#include "platform/clipboard.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/settings.h"
#include "shell/analysis_document.h"
#include "shell/application_services.h"
#include "shell/casebook_commands.h"
#include "shell/casebook_document.h"
#include "shell/casebook_file.h"
#include "shell/casebook_frames.h"
#include "shell/casebook_view.h"
#include "shell/data_sheet_window.h"
#include "shell/main_frame.h"
#include "shell/proc_frame.h"
#include "shell/proc_view_graph.h"
#include "shell/proc_view_text.h"
#include "shell/pinboard_doc.h"
#include "shell/pinboard_format.h"
#include "shell/pinboard_window.h"
#include "shell/server_item.h"
#include "shell/shell_state.h"
#include "tests/shell/casebook_layouts.h"
#include "tests/shell/shell_fixture.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

constexpr int kSaveCasebook = 32826;
constexpr int kSaveCasebookAs = 32859;
constexpr int kMergeCasebook = 32822;
// The recent items have consecutive ids: recentItems() walks four of them from this one, 57616 to
// 57619, so an item's place in the list is its id less this constant.
constexpr int kFirstRecentCasebook = 57616;
constexpr int kSecondRecentCasebook = 57617;

// One-Variable Analysis of the column, opened as its launcher opens it, every text pane
// showing its item; the slot, or -1.
int launchOneVariable(const std::string& column)
{
    COrvanDoc& casebook = *shell().casebookDocument;
    // Takes the lowest free slot, so the first launch gets 0 and the next gets 1 while 0 stays
    // open. The bound is tested before the index, which keeps the lookup inside slotInUse when
    // every slot is taken.
    int slot = 0;
    while (slot < records::kAnalysisSlotCount && casebook.slotInUse[static_cast<std::size_t>(slot)])
        ++slot;
    // OpenAnalysisWindow takes no arguments, so the slot, the row count and the item counts are
    // put in the Casebook document before it is called.
    casebook.launchSlot = slot;
    casebook.launchRows = gridell::GetNrows();
    casebook.launchLengthChanged = 0;
    casebook.defaultTabularItems = kOneVarTextItems;
    casebook.defaultGraphicalItems = kOneVarGraphItems;
    CProcFrame* frame = OpenAnalysisWindow();
    AnalysisRecord* record = frame ? frame->record() : nullptr;
    if (!record)
        return -1;
    casebook.launchCommand[static_cast<std::size_t>(slot)] = kOneVarCommand;
    // One past the highest slot used: a launch in slot 1 raises it to 2. The maximum keeps it from
    // dropping when a launch fills a gap below a slot that is still open.
    casebook.slotHighWater = std::max(casebook.slotHighWater, slot + 1);
    record->procCode = kOneVarCode;
    record->tabularItemCount = kOneVarTextItems;
    record->graphicalItemCount = kOneVarGraphItems;
    record->variableCount = 1;
    record->variableTable[0].expression = column;
    takeLaunchValues(*record);
    // The defaults go in before begin() starts the analysis, so a test that wants other options
    // changes the record after this function has returned.
    SetOneVarDefaults(*record);
    frame->activeDocument()->setTitle(LoadResString(kOneVarCode) + " - " + column);
    if (!builtInEntries(kOneVarCode)->begin(slot))
        return -1;
    // Items are counted from 1 and pane rows from 0, so row 1 shows item 2. The link and clipboard
    // tests below rely on this pairing.
    for (int row = 0; row < kOneVarTextItems; ++row)
        record->textPaneItem[static_cast<std::size_t>(row)] = row + 1;
    frame->ArrangePanes(0);
    // The launch is marked as a change here, so a test that finds the flag cleared afterwards
    // knows that the save cleared it.
    casebook.SetModifiedFlag(true);
    return slot;
}

// The temporary folder belongs to the fixture and not to the running program, so files written
// before stop() are still there after the next startWith(). The helpers reach the program through
// shell() and need it started first.
class CasebookFile : public ShellTest {
protected:
    // The program with a copy of the sample data file (none: an empty sheet).
    void startWith(const fs::path& data) { ASSERT_TRUE(start(data.string())); }
    // copy_file refuses to overwrite and throws when cars.kd3 already exists, so a test calls this
    // once for each folder.
    fs::path dataCopy(const fs::path& folder)
    {
        fs::create_directories(folder);
        fs::copy_file(sample(), folder / "cars.kd3");
        return folder / "cars.kd3";
    }
    // The frame is dereferenced unchecked: the slot must hold an open analysis.
    static CProcFrame& window(int slot) { return *procFrame(slot); }
    // The text of every text pane, built anew.
    static std::vector<std::string> paneTexts(int slot)
    {
        CProcFrame& frame = window(slot);
        // The flag is set before the views are updated, so the texts come from a fresh computation
        // with the record's present options and not from what the panes showed earlier.
        frame.record()->rebuildAll = 1;
        frame.record()->UpdateAllViews(nullptr, 0, nullptr);
        std::vector<std::string> texts;
        for (int row = 0; row < frame.textRowCount(); ++row)
            texts.push_back(frame.textPane(row)->paneText());
        return texts;
    }
    static COrvanDoc& casebook() { return *shell().casebookDocument; }
    // A command of the Casebook window, whichever window is active.
    static bool casebookCommand(int id)
    {
        // The result says whether the window knows the command, not whether the command achieved
        // anything: a merge that refuses its file still returns true. Pending events are handled
        // before returning, so callers can check the outcome at once.
        const bool known = shell().casebookFrame->routeCommand(id);
        settle();
        return known;
    }
    static std::string path(const fs::path& file) { return file.string(); }

    TempDir files;
};

TEST_F(CasebookFile, TwoOneVariableAnalysesComeBackAfterARestart)
{
    const fs::path data = dataCopy(files.path());
    startWith(data);
    ASSERT_EQ(launchOneVariable("mpg"), 0);
    ASSERT_EQ(launchOneVariable("hp"), 1);
    AnalysisRecord& mpg = *analysisRecord(0);
    // Options are moved away from what the launch set, so equal pane texts after the restart show
    // that the file carried them. A reopening that merely put the defaults back would give other
    // texts.
    mpg.optionBlock1[kWordClassCount] = 5;
    mpg.optionBlock1[kWordAlternative] = 2;
    mpg.setOptionValue(kValueConfidence, 90.0);
    AnalysisRecord& hp = *analysisRecord(1);
    hp.setOptionValue(kValueNullValue, 150.0);
    hp.setOptionValue(kValueFirstPercentage + 1, 12.5);
    // One flag for each of the 32 sample rows, with only the one at index 4 set. The flags are
    // reached through data, so the vector gets its size before flags() is used.
    hp.exclusionEntry.data = std::vector<std::int32_t>(32, 0);
    hp.exclusionEntry.flags()->at(4) = 1;
    hp.exclusionEntry.count = 32;
    // Only slot 1 gets a title of the user's own. After reopening it must show that title, while
    // slot 0 shows the one made from the analysis name and the column.
    hp.userTitle = "Horsepower";
    const std::uint32_t created = hp.creationTime;
    shell().casebookView->setWindowText("Fuel and power\r\nchecked twice");
    // The text is read back from the view and not taken from the literal, so the later comparison
    // does not depend on how the view stores line ends.
    const std::string text = shell().casebookView->windowText();
    const auto mpgPanes = paneTexts(0);
    const auto hpPanes = paneTexts(1);
    // Were the two sets alike, the comparisons after the restart could not tell a mix-up of the
    // two analyses from a correct reopening.
    ASSERT_NE(mpgPanes, hpPanes);
    const fs::path saved = files.path() / "session.vxp";
    ASSERT_EQ(saveCasebookTo(path(saved)), 1);
    EXPECT_FALSE(casebook().IsModified());

    stop();
    // Started with an empty sheet, so the data can only come from the file whose path the Casebook
    // holds.
    startWith({});
    const std::vector<int> reopened = openCasebookFrom(path(saved));
    ASSERT_EQ(reopened, (std::vector<int>{0, 1}));
    EXPECT_EQ(shell().casebookView->windowText(), text);
    EXPECT_EQ(casebook().dataFilePath, path(data));
    EXPECT_EQ(casebook().casebookFileName, "session.vxp");
    EXPECT_EQ(casebook().launchCommand[1], kOneVarCommand);
    EXPECT_FALSE(casebook().IsModified());
    for (int slot : reopened) {
        // Reopened minimised, nothing computed until shown.
        EXPECT_TRUE(window(slot).isMinimised());
        EXPECT_EQ(analysisRecord(slot)->pendingRestore, 1);
        // Showing the window is what computes the analysis, and pendingRestore drops from 1 to 0
        // with it. The pane texts are therefore compared only after this loop.
        EXPECT_TRUE(showRestoredAnalysis(slot));
        EXPECT_EQ(analysisRecord(slot)->pendingRestore, 0);
    }
    EXPECT_EQ(paneTexts(0), mpgPanes);
    EXPECT_EQ(paneTexts(1), hpPanes);
    const AnalysisRecord& back = *analysisRecord(1);
    EXPECT_EQ(back.creationTime, created);
    // Asserted and not merely expected, because the next line dereferences the pointer.
    ASSERT_NE(back.exclusionEntry.flags(), nullptr);
    EXPECT_EQ(back.exclusionEntry.flags()->at(4), 1);
    EXPECT_EQ(back.exclusionEntry.count, 32);
    EXPECT_EQ(window(1).activeDocument()->title(), "Horsepower");
    EXPECT_EQ(window(0).activeDocument()->title(), "One-Variable Analysis - mpg");
}

// Save Data File As .csv writes the sheet's rows and no more, after the walk that once gave
// 28 empty ",,," rows: a Casebook reopened (its analysis read its 150-row file), another file of
// 32 rows opened (the analysis finds its column gone), a column transformed and the rows sorted.
// The transform took its length from the rows the reopened analysis had announced.
TEST_F(CasebookFile, ACsvSavedAfterReopeningAndOpeningAnotherFileHoldsTheSheetsRows)
{
    fs::create_directories(files.path());
    const fs::path iris = files.path() / "iris.kd3";
    fs::copy_file(sample().parent_path() / "iris.kd3", iris);
    startWith(iris);
    ASSERT_EQ(launchOneVariable("Sepal.Leng"), 0);
    const fs::path saved = files.path() / "flowers.vxp";
    ASSERT_EQ(saveCasebookTo(path(saved)), 1);
    stop();

    startWith({});
    platform::MessageBoxRecorder boxes;
    ASSERT_EQ(openCasebookFrom(path(saved)), std::vector<int>{0});
    // Showing the analysis makes it read its file of 150 rows. That count must not outlive the
    // switch to the 32-row file further down.
    ASSERT_TRUE(showRestoredAnalysis(0));
    settle();
    shell().dataSheetView->RefreshBrowse();
    ASSERT_EQ(gridell::GetNrows(), 150);

    ASSERT_TRUE(shell().dataSheetView->OpenDataFileByPath(sample().string()));
    shell().dataSheetView->showOpenedFile();
    settle();
    ASSERT_EQ(gridell::GetNrows(), 32);
    EXPECT_EQ(analysisRecord(0)->errorMessageId, 1025) << "the reopened analysis lost its column";

    // Column 2 is overwritten with its doubled values, so the lowest mpg of 10.4 becomes the 20.8
    // expected in the first saved row.
    ASSERT_EQ(gridell::CallTheParser(2, "mpg*2"), 1);
    EXPECT_EQ(gridell::GetNrows(), 32) << "the transform keeps the sheet's rows";
    ASSERT_EQ(gridell::SortData(1, -1, 0, 0), 1);
    const fs::path csv = files.path() / "cars.csv";
    ASSERT_EQ(gridell::CallSaveFile(path(csv), "cars.csv"), 1);

    std::ifstream in(csv);
    std::vector<std::string> lines;
    // getline yields no extra line for the line end that closes the file, so 33 lines are exactly
    // one heading and 32 rows.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 33u) << "a heading and the sheet's 32 rows";
    EXPECT_EQ(lines.front().substr(0, 11), "name,mpg,cy");
    // Starts at 1 to pass over the heading. A line of nothing but commas, or an empty one, has no
    // other character to find and fails the check.
    for (std::size_t k = 1; k < lines.size(); ++k)
        EXPECT_NE(lines[k].find_first_not_of(','), std::string::npos) << "row " << k << " is empty";
    // Sorted by the doubled fuel use: the thirstiest car first.
    EXPECT_EQ(lines[1].substr(0, 26), "\"Cadillac Fleetwood\",20.8,") << lines[1];
}

// A graph reopened on data that changed since the Casebook was saved takes a scale that shows
// them, in a pane as wide as the layout gives it.
TEST_F(CasebookFile, AReopenedGraphIsScaledToTheDataItFindsAndKeepsItsWidth)
{
    const fs::path data = dataCopy(files.path());
    startWith(data);
    ASSERT_EQ(launchOneVariable("mpg"), 0);
    AnalysisRecord& record = *analysisRecord(0);
    // Puts the first graph item in the first graph pane; ArrangePanes(1) then lays the window out
    // with it, and graphNumbers[0] is no longer 0 once the graph exists.
    record.graphPaneItem[0] = records::kFirstGraphItem;
    window(0).ArrangePanes(1);
    settle();
    ASSERT_NE(record.graphNumbers[0], 0);
    // True when some scale spans all the data, from 10.4, the lowest mpg, up to the given value. A
    // scale starts at its offset and is factor long: offset 10 with factor 25 reaches 35, which
    // covers 33.9 but not 50. Scales without a positive factor are passed over.
    const auto covers = [](const records::PaneGraphRecord& graph, double high) {
        for (const auto& scale : graph.axisScales)
            if (scale.factor > 0 && scale.offset <= 10.4 && scale.offset + scale.factor >= high)
                return true;
        return false;
    };
    ASSERT_TRUE(covers(*record.paneGraphRecords[0], 33.9));
    // The first scale must fall short of 50, or the same check after reopening would pass with the
    // old scale kept.
    ASSERT_FALSE(covers(*record.paneGraphRecords[0], 50.0));
    const fs::path saved = files.path() / "graph.vxp";
    ASSERT_EQ(saveCasebookTo(path(saved)), 1);
    // The data file changes after the Casebook was saved.
    shell().dataSheetView->RefreshBrowse();
    // The cell is changed between TieFile and UntieFile, and the sheet is saved after both. Column
    // 2 of row 1 is the mpg of the first car, which becomes the new highest value at 50.
    gridell::TieFile(0);
    gridell::MySSSetData(2, 1, "50");
    gridell::UntieFile();
    // Saved over the path the Casebook already holds, so the next session reads the changed value
    // without being told of it.
    ASSERT_EQ(gridell::CallSaveFile(path(data), "cars.kd3"), 1);

    stop();
    startWith({});
    ASSERT_EQ(openCasebookFrom(path(saved)), std::vector<int>{0});
    ASSERT_TRUE(showRestoredAnalysis(0));
    settle();
    const AnalysisRecord& back = *analysisRecord(0);
    ASSERT_NE(back.graphNumbers[0], 0);
    EXPECT_TRUE(covers(*back.paneGraphRecords[0], 50.0));
    // Both the graph side of the window and the first graph pane in it are measured, since either
    // could be squeezed to a sliver after a reopening that starts minimised.
    EXPECT_GT(window(0).outerSplitter().currentSize(1), 50);
    EXPECT_GT(window(0).graphSplitter().currentSize(0), 50);
}

// The item keeps a name and not a pane: the same object answers while the analysis is open and
// fails once it has closed, with nobody telling it of the change.
TEST_F(CasebookFile, ALinkedPaneIsFoundAgainForEveryRequestAndFailsOnceClosed)
{
    const fs::path data = dataCopy(files.path());
    startWith(data);
    ASSERT_EQ(launchOneVariable("mpg"), 0);
    settle();
    CProcFrame& frame = window(0);
    const std::uint32_t time = frame.record()->creationTime;
    // The name is made of a kind letter, the record's creation time and an item number, such as
    // T-<time>-2. Item 2 is shown in text row 1, which is why the expected text below comes from
    // textPane(1).
    CServerItem text(*shell().casebookDocument, CServerItem::itemNameOf('T', time, 2));
    const auto rendered = text.OnRenderText();
    ASSERT_TRUE(rendered);
    // Every line of the pane ended by CR LF, then one zero byte.
    EXPECT_EQ(*rendered, CServerItem::serverText(frame.textPane(1)->rangeLines()));
    // rfind with start 0 looks only at the beginning, so a result of 0 means that the text starts
    // with this heading.
    EXPECT_EQ(rendered->rfind("Summary Statistics for mpg\r\n", 0), 0u) << *rendered;
    // The length 3 is given because a string built from the bare literal would end before the zero
    // byte.
    EXPECT_EQ(rendered->substr(rendered->size() - 3), std::string("\r\n\0", 3));

    platform::Size himetric;
    ASSERT_TRUE(text.OnGetExtent(himetric));
    EXPECT_GT(himetric.width, 0);
    EXPECT_GT(himetric.height, 0);
    // Asking for the size leaves the minimised window as it is; drawing brings it back.
    frame.showWindow(platform::ShowState::ShowMinimized);
    // The window has to be minimised in fact before the size is asked for; otherwise the check
    // that it stays so would prove nothing.
    settle();
    EXPECT_TRUE(text.OnGetExtent(himetric));
    EXPECT_TRUE(frame.isMinimised());
    platform::RecordingCanvas canvas;
    ASSERT_TRUE(text.OnDraw(canvas, himetric));
    settle();
    EXPECT_FALSE(frame.isMinimised());
    EXPECT_FALSE(canvas.primitives().empty());

    // A creation time one higher belongs to no open analysis, so the name is well formed and still
    // finds nothing.
    CServerItem other(*shell().casebookDocument, "T-" + std::to_string(time + 1) + "-2");
    EXPECT_FALSE(other.OnRenderText());
    frame.closeAnalysis();
    settle();
    EXPECT_FALSE(text.OnRenderText());
    EXPECT_FALSE(text.OnDraw(canvas, himetric));
}

// Both files are opened in the same session, so the second must fully replace what the first left
// in slot 0.
TEST_F(CasebookFile, FilesOfTheOldestAndTheNewestLayoutOpen)
{
    const fs::path data = dataCopy(files.path());
    startWith({});
    for (int version : {3, 8}) {
        SCOPED_TRACE(version);
        Content content;
        content.dataPath = path(data);
        const fs::path file = files.path() / ("v" + std::to_string(version) + ".vxp");
        const Bytes bytes = handMadeFile(version, content);
        // The stream is a temporary and closes at the end of this statement, so the whole file is
        // on disk before it is opened.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ASSERT_EQ(openCasebookFrom(path(file)), std::vector<int>{0});
        EXPECT_EQ(shell().casebookView->windowText(), content.text);
        EXPECT_EQ(casebook().dataFilePath, path(data));
        // Only the version 8 file gives back the Pinboard path and the user title of the content.
        // For version 3 the path falls back to PINBOARD and the title is built from the analysis
        // name and its column.
        EXPECT_EQ(casebook().pinboardPath, version == 8 ? content.pinboardPath : "PINBOARD");
        const AnalysisRecord& record = *analysisRecord(0);
        EXPECT_EQ(record.procCode, 1616);
        EXPECT_EQ(record.variableTable[1].expression, "hp");
        // A value far into the second option block and texts in the seventh graph record: an
        // earlier field read at the wrong width would shift these and show up here.
        EXPECT_EQ(record.optionBlock2[59], 259);
        ASSERT_TRUE(record.paneGraphRecords[6]->elementTexts);
        EXPECT_EQ(record.paneGraphRecords[6]->elementTexts->size(), 3u);
        EXPECT_EQ(window(0).activeDocument()->title(), version == 8 ? "My analysis" : "One-Variable Analysis - mpg");
    }
}

// A refused file must change neither the text, the path nor the open analyses, so a file has to be
// read and checked in full before anything of the open Casebook is given up.
TEST_F(CasebookFile, AFileThatIsNoCasebookLeavesTheOpenOneAsItWas)
{
    const fs::path data = dataCopy(files.path());
    startWith(data);
    ASSERT_EQ(launchOneVariable("mpg"), 0);
    shell().casebookView->setWindowText("kept");
    const fs::path good = files.path() / "good.vxp";
    ASSERT_EQ(saveCasebookTo(path(good)), 1);
    const std::string bytes = readFile(good);
    struct Bad {
        const char* name;
        std::string content;
    };
    // Analyses of codes no analysis has.
    auto withCode = [](std::int32_t code) {
        Content content;
        content.procCode = code;
        const Bytes made = handMadeFile(8, content);
        // The length is passed along because the made file holds zero bytes, at which a string
        // built from a plain pointer would end.
        return std::string(reinterpret_cast<const char*>(made.data()), made.size());
    };
    // The files fail at different depths: one loses its last 300 bytes, two were never Casebooks,
    // and the last two have a proper layout with an impossible analysis code, 0 or the largest
    // 32-bit value.
    const Bad bad[] = {{"cut.vxp", bytes.substr(0, bytes.size() - 300)},
                       {"data.vxp", readFile(data)},
                       {"notes.vxp", "notes"},
                       {"zero.vxp", withCode(0)},
                       {"largest.vxp", withCode(2147483647)}};
    for (const auto& b : bad) {
        std::ofstream(files.path() / b.name, std::ios::binary) << b.content;
        // A new recorder for each file, so the check below sees exactly one message for this file
        // and none left from the one before.
        platform::MessageBoxRecorder boxes;
        EXPECT_TRUE(openCasebookFrom(path(files.path() / b.name)).empty()) << b.name;
        EXPECT_EQ(boxes.shownIds(), std::vector<int>{1015}) << b.name;
        EXPECT_EQ(shell().casebookView->windowText(), "kept");
        EXPECT_EQ(casebook().casebookPath, path(good));
        EXPECT_NE(analysisRecord(0), nullptr);
    }
}

// In memory a closed analysis leaves a gap, in the file it does not: slots 0 and 2 are saved as
// analyses 0 and 1, and each launching command must move along with its analysis.
TEST_F(CasebookFile, AnalysesAreSavedCompactedWithTheirOwnLaunchingCommands)
{
    startWith(dataCopy(files.path()));
    for (const char* column : {"mpg", "hp", "wt"})
        launchOneVariable(column);
    // Slot 2 gets a command unlike the others. Were the commands written by their old slots, entry
    // 1 would hold the command of the closed analysis and not 32790.
    casebook().launchCommand[2] = 32790;
    window(1).closeAnalysis();
    settle();
    const fs::path saved = files.path() / "gap.vxp";
    ASSERT_EQ(saveCasebookTo(path(saved)), 1);
    const auto file = readCasebookFile(path(saved));
    ASSERT_TRUE(file);
    ASSERT_EQ(file->analyses.size(), 2u);
    EXPECT_EQ(file->launchCommands[1], 32790);
    EXPECT_EQ(file->launchCommands[2], 0);

    ASSERT_EQ(openCasebookFrom(path(saved)), (std::vector<int>{0, 1}));
    EXPECT_EQ(analysisRecord(1)->variableTable[0].expression, "wt");
    EXPECT_EQ(casebook().launchCommand[1], 32790);
    // The mark stood at 3 before the reopening. It is 2 now because the two analyses came back in
    // slots 0 and 1.
    EXPECT_EQ(casebook().slotHighWater, 2);
}

// Every analysis of the program, launched by its menu command with its input dialog's fields
// typed, comes back from its Casebook under the title its launch gave it.
TEST_F(CasebookFile, EveryAnalysisReopensUnderTheTitleItsLaunchGaveIt)
{
    startWith(dataCopy(files.path()));
    const fs::path saved = files.path() / "titles.vxp";
    const char* columns[] = {"mpg", "wt", "hp", "cyl", "gear"};
    for (const AnalysisDescriptor* analysis : registeredAnalyses()) {
        SCOPED_TRACE(analysis->name);
        // The columns in turn, two in a list, nothing in a field that may stay empty.
        std::vector<std::string> fields;
        // Counts through the columns across all fields of one analysis: a list field takes mpg and
        // wt, and a single field after it takes hp. The remainder starts the columns over when an
        // analysis asks for more than five.
        std::size_t next = 0;
        for (const AnalysisField& field : inputOf(*analysis).fields) {
            std::string text;
            // An optional field is left empty only when it is not the first, so every dialog whose
            // first field takes columns has at least one typed.
            if (field.table != InputTable::Selection && !(field.optional && !fields.empty()))
                for (int k = 0; k < (field.list ? 2 : 1); ++k)
                    text += std::string(columns[next++ % std::size(columns)]) + (field.list ? "\r\n" : "");
            // Empty texts are stored too, which keeps fields[k] in step with controls[k] when the
            // dialog is filled.
            fields.push_back(text);
        }
        platform::DialogDriver driver;
        driver.drive = [&](platform::DialogSession& session) {
            const std::span<const int> controls = session.dialog().fieldControls();
            for (std::size_t k = 0; k < controls.size() && k < fields.size(); ++k)
                session.setText(controls[k], fields[k]);
            EXPECT_TRUE(session.press(platform::kIdOk));
        };
        {
            // The driver and the recorder last only for the launch. The save and the reopening
            // below run without them.
            const platform::ScopedDialogDriver scoped(driver);
            platform::MessageBoxRecorder boxes;
            command(analysis->menuCommand);
        }
        ASSERT_NE(procFrame(0), nullptr);
        const std::string launched = window(0).activeDocument()->title();
        ASSERT_EQ(saveCasebookTo(path(saved)), 1);
        // Opened over the analysis still in slot 0, which the opening replaces; the title was
        // copied beforehand for that reason.
        ASSERT_EQ(openCasebookFrom(path(saved)), std::vector<int>{0});
        EXPECT_EQ(window(0).activeDocument()->title(), launched);
        // Frees slot 0, where the next analysis of the loop is expected.
        window(0).closeAnalysis();
        settle();
    }
}

// The Casebook holds the data file's full path in the old folder. When nothing is there any more,
// the file name is looked for in the Casebook's own folder, so first/cars.kd3 is found as
// moved/cars.kd3.
TEST_F(CasebookFile, ADataFileMovedWithItsCasebookIsFoundBesideIt)
{
    const fs::path first = files.path() / "first";
    startWith(dataCopy(first));
    launchOneVariable("mpg");
    const auto panes = paneTexts(0);
    ASSERT_EQ(saveCasebookTo(path(first / "work.vxp")), 1);
    const fs::path moved = files.path() / "moved";
    fs::rename(first, moved);
    ASSERT_EQ(openCasebookFrom(path(moved / "work.vxp")), std::vector<int>{0});
    EXPECT_EQ(casebook().dataFilePath, path(moved / "cars.kd3"));
    showRestoredAnalysis(0);
    EXPECT_EQ(paneTexts(0), panes);

    // Gone altogether: the data sheet says so, and the analysis still comes back.
    fs::remove(moved / "cars.kd3");
    // The recorder is set up just before the opening, so a message in it can only be about the
    // data file that was removed.
    platform::MessageBoxRecorder boxes;
    ASSERT_EQ(openCasebookFrom(path(moved / "work.vxp")), std::vector<int>{0});
    EXPECT_FALSE(boxes.shownIds().empty());
}

// Slot 1 is free at the time of the merge, yet the added analyses take slots 2 and 3. They go
// after the highest slot used so far and do not fill the gap.
TEST_F(CasebookFile, MergeAddsAnotherCasebooksAnalysesAfterTheOpenOnes)
{
    const fs::path data = dataCopy(files.path());
    startWith(data);
    launchOneVariable("mpg");
    launchOneVariable("hp");
    const fs::path other = files.path() / "other.vxp";
    ASSERT_EQ(saveCasebookTo(path(other)), 1);
    window(1).closeAnalysis();
    settle();
    // Cleared after the close, so that the flag found set below comes from the merge alone.
    casebook().SetModifiedFlag(false);

    platform::FileDialogRecorder dialogs;
    // Two answers for two merges, used in order: first the Casebook, then the data file that must
    // be refused.
    dialogs.queueAnswer(path(other));
    dialogs.queueAnswer(path(data));
    platform::MessageBoxRecorder boxes;
    ASSERT_TRUE(casebookCommand(kMergeCasebook));
    ASSERT_NE(analysisRecord(2), nullptr);
    ASSERT_NE(analysisRecord(3), nullptr);
    EXPECT_EQ(analysisRecord(3)->variableTable[0].expression, "hp");
    EXPECT_EQ(analysisRecord(1), nullptr);
    EXPECT_TRUE(casebook().IsModified());
    EXPECT_EQ(dialogs.asked().at(0).title, "Merge Casebook");

    // A data file is no Casebook, whatever container it shares.
    ASSERT_TRUE(casebookCommand(kMergeCasebook));
    // The recorder has run since before the first merge, so a single message also shows that the
    // good merge raised none.
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{1015});
    EXPECT_EQ(analysisRecord(4), nullptr);
}

TEST_F(CasebookFile, SavingAsksForANameOnceAndKeepsTheRecentCasebooks)
{
    startWith(dataCopy(files.path()));
    launchOneVariable("mpg");
    platform::FileDialogRecorder dialogs;
    dialogs.queueAnswer(path(files.path() / "a"));
    ASSERT_TRUE(casebookCommand(kSaveCasebook));
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, "Save Casebook As");
    // The extension is added as the filter writes it.
    EXPECT_TRUE(fs::exists(files.path() / "a.vxp"));
    EXPECT_EQ(casebook().title(), "a.vxp Casebook");
    // The folder of the saved file is kept in the settings, without the file name.
    EXPECT_EQ(platform::profile().getString(platform::profile_keys::kCasebooksPath), path(files.path()));

    // Saved under its name without asking; then under two more.
    ASSERT_TRUE(casebookCommand(kSaveCasebook));
    EXPECT_EQ(dialogs.asked().size(), 1u);
    dialogs.queueAnswer(path(files.path() / "b.vxp"));
    dialogs.queueAnswer(path(files.path() / "A.vxp"));
    ASSERT_TRUE(casebookCommand(kSaveCasebookAs));
    ASSERT_TRUE(casebookCommand(kSaveCasebookAs));
    const std::string a = path(files.path() / "A.vxp");
    const std::string b = path(files.path() / "b.vxp");
    // The newest comes first and names are compared without regard to case. After a.vxp and b.vxp
    // the list is b, a; saving as A.vxp replaces the entry a.vxp and moves it to the front, so two
    // entries remain and not three.
    EXPECT_EQ(shell().recentFiles, (std::array<std::string, 4>{a, b, "", ""}));

    ASSERT_TRUE(casebookCommand(kSecondRecentCasebook));
    EXPECT_EQ(casebook().casebookPath, b);
    EXPECT_EQ(shell().recentFiles[0], b);
}

// The File menu's recent-file items as the menu shows them: text, or nothing when hidden.
std::vector<std::string> recentItems()
{
    CMainFrame& main = *shell().mainFrame;
    // The items get their texts and states from this update. A hidden item adds nothing to the
    // result, so its length is the number of entries the user sees.
    main.updateCommandUi();
    std::vector<std::string> items;
    for (int id = kFirstRecentCasebook; id < kFirstRecentCasebook + 4; ++id) {
        const QAction* action = main.findAction(id);
        if (!action)
            items.push_back("(none)");
        else if (action->isVisible())
            items.push_back((action->isEnabled() ? "" : "greyed ") + action->text().toStdString());
    }
    return items;
}

TEST_F(CasebookFile, TheFileMenuShowsTheRecentCasebooksAndOpensThemAlsoAfterARestart)
{
    const fs::path data = dataCopy(files.path());
    startWith(data);
    // With no Casebook in the list, the first item stays as a greyed placeholder and the other
    // three are hidden.
    EXPECT_EQ(recentItems(), std::vector<std::string>{"greyed Recent File"});
    launchOneVariable("mpg");
    const std::string first = path(files.path() / "R&D.vxp");
    const std::string second = path(files.path() / "second.vxp");
    ASSERT_EQ(saveCasebookTo(first), 1);
    ASSERT_EQ(saveCasebookTo(second), 1);
    // In menu text an ampersand marks the access key, so one in a file name is doubled to show as
    // itself: R&D.vxp is written R&&D.vxp, while the &2 in front makes 2 the key.
    const std::string shownFirst = "&2 " + path(files.path() / "R&&D.vxp");
    EXPECT_EQ(recentItems(), (std::vector<std::string>{"&1 " + second, shownFirst}));
    // The same items, carried out by the Casebook, while another window is active.
    activate(shell().dataSheetFrame);
    EXPECT_EQ(recentItems(), (std::vector<std::string>{"&1 " + second, shownFirst}));

    // Triggers the menu's own action, as a click does, while the data sheet is the active window.
    // casebookCommand would go round the menu.
    shell().mainFrame->findAction(kSecondRecentCasebook)->trigger();
    settle();
    EXPECT_EQ(casebook().casebookPath, first);
    EXPECT_NE(analysisRecord(0), nullptr);
    EXPECT_EQ(recentItems(), (std::vector<std::string>{"&1 " + path(files.path() / "R&&D.vxp"), "&2 " + second}));

    // The next start shows the list it stored and opens its entries; a Casebook named on the
    // command line relative to the current folder joins it by its whole path.
    stop();
    const fs::path before = fs::current_path();
    // The current folder belongs to the whole process, so it is changed for the start only and put
    // back before the assertion, which could otherwise leave the later tests in a temporary
    // folder.
    fs::current_path(files.path());
    const bool started = start("second.vxp");
    fs::current_path(before);
    ASSERT_TRUE(started);
    EXPECT_EQ(casebook().casebookPath, second);
    // The stored list had first.vxp's entry in front, and naming second.vxp at the start moved
    // that one up. Its whole path is shown although only the bare name was given.
    EXPECT_EQ(recentItems(), (std::vector<std::string>{"&1 " + second, shownFirst}));
    ASSERT_TRUE(casebookCommand(kSecondRecentCasebook));
    EXPECT_EQ(casebook().casebookPath, first);
}

// Two kinds of loss are covered, characters that Windows-1252 lacks and paths too long for their
// field. The save succeeds with a single message 3475 even when both occur together.
TEST_F(CasebookFile, ASaveThatCannotKeepEverythingSaysSoOnceAndSaves)
{
    startWith(dataCopy(files.path()));
    launchOneVariable("mpg");
    // Only the path text matters here: no file of this name is made, and many file systems would
    // refuse a name of 274 characters.
    const std::string longPinboard = path(files.path() / (std::string(270, 'p') + ".vxg"));
    const std::string shortPinboard = path(files.path() / "board.vxg");
    struct Case {
        const char* name;
        const char* text; // UTF-8
        bool longPinboard;
        std::vector<int> shown;
        std::string saved; // Windows-1252
    };
    // Omega has no place in Windows-1252 and is saved as a question mark, which is a loss to
    // report. The euro sign has one, the byte 0x80, and is kept.
    const Case cases[] = {
        {"plain", "Fuel and power", false, {}, "Fuel and power"},
        {"text", "\u03a9 and \u20ac", false, {3475}, "? and \x80"},
        {"pinboard", "Fuel", true, {3475}, "Fuel"},
        {"both", "\u03a9", true, {3475}, "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shell().casebookView->setPlainText(QString::fromUtf8(c.text));
        // Set for every case, the short path included, so a long path does not carry over into the
        // next one.
        casebook().pinboardPath = c.longPinboard ? longPinboard : shortPinboard;
        platform::MessageBoxRecorder boxes;
        const fs::path saved = files.path() / (std::string(c.name) + ".vxp");
        ASSERT_EQ(saveCasebookTo(path(saved)), 1);
        EXPECT_EQ(boxes.shownIds(), c.shown);
        const auto file = readCasebookFile(path(saved));
        ASSERT_TRUE(file);
        EXPECT_EQ(file->text, c.saved);
        EXPECT_EQ(file->analyses.size(), 1u);
    }

    // A data file whose path is longer than the file's field.
    stop();
    // The length is built from nested folders of 60 characters each, because a single name may not
    // be that long, though a path may.
    fs::path deep = files.path();
    while (deep.string().size() <= 300)
        deep /= std::string(60, 'd');
    startWith(dataCopy(deep));
    launchOneVariable("mpg");
    platform::MessageBoxRecorder boxes;
    ASSERT_EQ(saveCasebookTo(path(files.path() / "deep.vxp")), 1);
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{3475});
}

// The Casebook path a Pinboard file names; empty when it cannot be read.
std::string pinboardNames(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as the declaration
    // of a function. A file that cannot be opened gives an empty range.
    const std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const auto contents = readPinboardBytes(std::as_bytes(std::span<const char>(chars)), error);
    return contents ? contents->casebookPath : std::string();
}

// Casebook and Pinboard name each other's files, so saving one can call for saving the other. The
// counts of questions and dialogs below make sure that neither save starts the other over again.
TEST_F(CasebookFile, SavingTheCasebookAsksAboutAChangedPinboardAndKeepsItsLinks)
{
    startWith(dataCopy(files.path()));
    ASSERT_EQ(launchOneVariable("mpg"), 0);
    settle();
    CVxgalFrame& pinboard = *shell().pinboardFrame;
    // The text is handed over with the analysis's creation time and item number, and pasted as a
    // link it stays tied to that item. The paste also leaves the Pinboard changed, which the
    // questions below depend on.
    pinboard.SetPendingText(0, window(0).record()->creationTime, 2, 1, 4, "one\ntwo\nthree\nfour\n");
    pinboard.cellCommand(1, commands::kPasteLink, nullptr);
    settle();
    ASSERT_TRUE(shell().pinboardDocument->isModified());
    const fs::path board = files.path() / "board.vxg";
    const fs::path first = files.path() / "first.vxp";

    // A Cancel to the Pinboard's question saves nothing.
    platform::FileDialogRecorder dialogs;
    platform::MessageBoxRecorder boxes;
    boxes.queueAnswer(platform::kIdCancel);
    ASSERT_TRUE(casebookCommand(kSaveCasebook));
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{1150});
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_TRUE(casebook().IsModified());

    // Yes: the Pinboard's Save As, then the Casebook's without a second question; the Pinboard
    // is saved again so that it names the Casebook's file.
    boxes.clear();
    // The answers are used in the order of the dialogs, the Pinboard's first. At that moment the
    // Casebook has no file to name, so the Pinboard is written once more after the Casebook has
    // its path.
    boxes.queueAnswer(platform::kIdYes);
    dialogs.queueAnswer(path(board));
    dialogs.queueAnswer(path(first));
    ASSERT_TRUE(casebookCommand(kSaveCasebook));
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{1150});
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[0].title, "Save Pinboard As");
    EXPECT_EQ(dialogs.asked()[1].title, "Save Casebook As");
    EXPECT_EQ(casebook().pinboardPath, path(board));
    EXPECT_EQ(pinboardNames(board), path(first));
    EXPECT_FALSE(shell().pinboardDocument->isModified());

    // Save As of a Casebook whose Pinboard has a file: after No too the Pinboard is saved under
    // a name the user confirms; its link question starts no second Casebook save.
    const fs::path second = files.path() / "second.vxp";
    const fs::path board2 = files.path() / "board2.vxg";
    // The flag is set by hand, since the Pinboard was left unchanged by the save above and an
    // unchanged one would raise no question.
    shell().pinboardDocument->setModifiedFlag(true);
    boxes.clear();
    boxes.queueAnswer(platform::kIdNo);
    boxes.queueAnswer(platform::kIdYes);
    dialogs.queueAnswer(path(second));
    dialogs.queueAnswer(path(board2));
    ASSERT_TRUE(casebookCommand(kSaveCasebookAs));
    // The second box carries no message number and is recorded as 0, so it is recognised by its
    // text on the next line.
    ASSERT_EQ(boxes.shownIds(), (std::vector<int>{1150, 0}));
    EXPECT_NE(boxes.shown()[1].text.find("Do you want to save the Casebook?"), std::string::npos);
    // The recorder has counted since the first save: two dialogs from then and two from now. A Yes
    // to the link question that started another Casebook save would make more.
    ASSERT_EQ(dialogs.asked().size(), 4u);
    EXPECT_EQ(dialogs.asked()[3].title, "Save Pinboard As");
    EXPECT_EQ(casebook().casebookPath, path(second));
    EXPECT_EQ(pinboardNames(board2), path(second));

    // Opening a Casebook first offers a changed Pinboard for saving: Cancel keeps everything.
    shell().pinboardDocument->setModifiedFlag(true);
    // Cleared because the recorder still holds the two boxes of the Save As, while the check below
    // expects this one alone.
    boxes.clear();
    boxes.queueAnswer(platform::kIdCancel);
    EXPECT_TRUE(openCasebookFrom(path(first)).empty());
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{1150});
    EXPECT_EQ(casebook().casebookPath, path(second));
    EXPECT_TRUE(shell().pinboardDocument->isModified());

    // The Pinboard comes back with the Casebook it was saved with, its link intact.
    stop();
    // The Pinboard lives on only in its file after the stop, so the link found below was read
    // through the path the Casebook holds.
    startWith({});
    ASSERT_EQ(openCasebookFrom(path(second)), std::vector<int>{0});
    EXPECT_EQ(casebook().pinboardPath, path(board2));
    EXPECT_EQ(shell().pinboardFrame->model().HasAnyLinkedItem(), 1);

    // So it does when the Casebook is named on the command line.
    stop();
    // startWith passes its path to start() as it does for data files, so here the Casebook itself
    // is the file named at the start.
    startWith(second);
    EXPECT_EQ(casebook().casebookPath, path(second));
    EXPECT_EQ(casebook().pinboardPath, path(board2));
    EXPECT_EQ(shell().pinboardFrame->model().HasAnyLinkedItem(), 1);
}

// A name typed without an extension gets the one the dialog's filter shows, in the same case.
TEST_F(CasebookFile, ANameTypedWithoutAnExtensionGetsTheOneTheFilterShows)
{
    startWith(dataCopy(files.path()));
    platform::FileDialogRecorder dialogs;
    dialogs.queueAnswer(path(files.path() / "session1"));
    dialogs.queueAnswer(path(files.path() / "board1"));
    ASSERT_TRUE(casebookCommand(kSaveCasebookAs));
    shell().pinboardDocument->setModifiedFlag(true);
    ASSERT_TRUE(shell().pinboardFrame->routeCommand(32999));
    settle();
    ASSERT_EQ(dialogs.asked().size(), 2u);
    // The search respects case and includes the bar that ends a pattern: for the extension vxp the
    // filter must hold *.vxp| exactly, so neither *.VXP nor a longer extension would do.
    for (const platform::FileDialogRequest& request : dialogs.asked())
        EXPECT_NE(request.filter.find("*." + request.defaultExtension + "|"), std::string::npos) << request.title;
    EXPECT_TRUE(fs::exists(files.path() / "session1.vxp"));
    EXPECT_TRUE(fs::exists(files.path() / "board1.vxg"));
}

TEST_F(CasebookFile, CopyingAPanePutsItOnTheClipboardWithALinkOnceTheCasebookHasAFile)
{
    startWith(dataCopy(files.path()));
    ASSERT_EQ(launchOneVariable("mpg"), 0);
    settle();
    CProcFrame& frame = window(0);
    const std::uint32_t time = frame.record()->creationTime;
    std::string lines;
    for (const std::string& line : frame.textPane(1)->rangeLines())
        lines += line + "\r\n";
    // The active item is set to the one the row shows before the command is sent. The cast is to a
    // reference, so a pane of another class throws and fails the test at once.
    const auto copyFromTextPane = [&](int row) {
        frame.record()->activeItem = row + 1;
        dynamic_cast<CProcViewt&>(*frame.textPane(row)).onCmdMsg(57634, nullptr);
        settle();
    };

    // The Casebook has no file: the pane's text alone.
    copyFromTextPane(1);
    // Without a saved Casebook there is no file for a link to name, so the link format must be
    // missing altogether and not be there with an empty path.
    EXPECT_EQ(platform::clipboardText(), lines);
    EXPECT_FALSE(platform::clipboardHasFormat(kPaneLinkMimeType));

    ASSERT_EQ(saveCasebookTo(path(files.path() / "copy.vxp")), 1);
    copyFromTextPane(1);
    EXPECT_EQ(platform::clipboardText(), lines);
    const auto link = platform::clipboardData(kPaneLinkMimeType);
    ASSERT_TRUE(link);
    // Built by joining single zero characters, since a literal holding them would be cut at the
    // first. The data ends with a zero, the Casebook's path, a zero, the item's name and a zero.
    const std::string expected =
        '\0' + path(files.path() / "copy.vxp") + '\0' + "T-" + std::to_string(time) + "-2" + '\0';
    // More data stands in front of the part compared. The assertion also keeps the subtraction on
    // the next line from wrapping below zero.
    ASSERT_GT(link->size(), expected.size());
    EXPECT_EQ(link->substr(link->size() - expected.size()), expected);

    // A graph goes as its bitmap only from the enlarged graph pane.
    platform::setClipboardText("kept");
    // The clipboard was just given a known text, so a copy from the graph pane at its normal size
    // can be seen to leave it alone.
    frame.record()->graphPaneItem[0] = records::kFirstGraphItem;
    frame.ArrangePanes(1);
    settle();
    frame.record()->activeItem = records::kFirstGraphItem;
    frame.OnCopyPane();
    EXPECT_EQ(platform::clipboardText(), "kept");
    // Enlarges the first graph pane, after which the same OnCopyPane call puts the picture on the
    // clipboard.
    frame.toggleGraphPane(0);
    settle();
    frame.OnCopyPane();
    // The picture may be offered under either name, depending on how the platform's clipboard
    // presents an image, so one of the two is enough.
    EXPECT_TRUE(platform::clipboardHasFormat("image/png") || platform::clipboardHasFormat("application/x-qt-image"));
    const auto graphLink = platform::clipboardData(kPaneLinkMimeType);
    ASSERT_TRUE(graphLink);
    // A graph is named with H where a text pane has T, followed by the same creation time and its
    // own item number.
    EXPECT_NE(graphLink->find("H-" + std::to_string(time) + "-8"), std::string::npos);
}

} // namespace
} // namespace orvan::test
