#pragma once

// The command line of the headless driver:
//   orvan-run --data FILE [--import ID=VALUE ...] [--command MENU_COMMAND --field N=TEXT [--field N=TEXT ...]]
//             [--input ID=VALUE ...] [--dialog T:ID=VALUE ...] [--time S] [--exclude ROW ...] [--option ITEM:ID=VALUE
//             ...]
//             [--save-results ID[=NAME] ...] [--items N,M,...] [--graphs DIR [--graph-size WxH] [--graph-scale F]]
//             [--commentator on|off] [--save-data FILE] [--save-casebook FILE] [--casebook FILE]
//             [--page-setup ID=VALUE ...] [--print TARGET=FILE.pdf ...] [--print-dialog ID=VALUE ...]
//             [sheet steps: --select C1,R1,C2,R2 | --select C,R | --type C,R=TEXT | --clip TEXT |
//              --sheet-command N [--dialog ID=VALUE ...] | --answer N | --print-clip]
//   orvan-run --help
// Texts are as given (UTF-8); the driver converts them where they meet the program.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/program_commands.h"
#include "tools/graph_files.h"

namespace orvan::run {

// A value for a dialog control: edit text; check box 0 or 1; radio button 1; push button 1
// (pressed); list or combo index from 0, -1 the last entry (several indexes joined by commas);
// slider position.
struct ControlValue {
    int control = 0;
    std::string value;
    int order = 0; // its place on the command line: a dialog takes its values in that order
};

// --dialog T:ID=VALUE: the value goes into every dialog of template T that the run opens.
struct TemplateValue {
    int templateId = 0;
    ControlValue setting;
};

// --option ITEM:ID=VALUE: the value goes into every dialog of the item's options that has ID.
struct ItemOption {
    int item = 0;
    ControlValue setting;
};

// --save-results ID[=NAME]: check box ID ticked, NAME typed into the target field of its row.
struct SavedResultChoice {
    int checkBox = 0;
    std::optional<std::string> name;
};

// A step on the loaded data sheet; the steps run in command-line order.
struct SheetStep {
    enum class Kind { Select, Active, Type, Clip, Command, Answer, ClipLink };
    Kind kind = Kind::Select;
    std::vector<int> numbers;         // select: C1,R1,C2,R2; active and type: C,R; command, answer: N
    std::string text;                 // type: as given; clip: with its escapes resolved; clip-link: as given
    std::vector<ControlValue> dialog; // command: the settings of the dialog it opens
    bool afterCommand = false;        // given after --command: runs once the analysis is built
};

// A Pinboard step, run in command-line order once the analysis is built.
struct PinboardStep {
    enum class Kind { Pin, Command, List };
    Kind kind = Kind::Pin;
    int item = 0;                    // pin: the pane's item
    int firstLine = 0, lastLine = 0; // pin: lines of a text pane (0, 0: all)
    int page = 1, cell = 0;          // pin: where it goes; command: the cell's view (-1: the frame)
    bool link = false;               // pin: Paste Link rather than Paste
    int command = 0;
    std::vector<ControlValue> dialog; // command: the settings of the dialog it opens
};

// The design commands, each of which opens the design-attributes window.
inline bool isDesignCommand(int command)
{
    return command >= commands::kCreateDesign && command <= commands::kAugmentDesign;
}

struct RunOptions {
    std::string dataFile;
    int command = 0;
    std::map<int, std::string> fields; // by field number, from 1
    std::vector<ControlValue> inputs;  // controls of the launch's dialogs, in the order given
    std::vector<TemplateValue> dialogs;
    // The clock stopped at these seconds since 1970; none: the system clock.
    std::optional<std::int64_t> time;
    std::vector<ControlValue> imports; // controls of the import options dialog of --data
    std::vector<ItemOption> itemOptions;
    std::vector<SavedResultChoice> savedResults;
    std::vector<int> excludedRows; // data rows from 1, in the order given
    std::optional<std::vector<int>> items;
    std::optional<std::filesystem::path> graphsFolder;
    // --graph-size WxH: the pane size the graph files are drawn at.
    std::optional<GraphFileSize> graphSize;
    // --graph-scale F: the scale a window hands the pane for its markers.
    std::optional<double> graphScale;
    // A run inside the caller's process (a test) hands it each graph item as it is built, by
    // item and engine graph number, while the graph is still in the engine's store.
    std::function<void(int item, int graphNumber)> graphVisitor;
    std::optional<bool> commentator;
    std::optional<std::string> saveData;
    std::optional<std::string> saveCasebook;
    std::optional<std::string> casebook;
    std::vector<SheetStep> sheetSteps;
    // --query CONNECTION in place of --data: Database Query with its dialogs answered.
    std::optional<std::string> query;
    std::string queryTable;                // empty: the first table
    std::vector<std::string> queryColumns; // none: every column
    std::string queryCondition;
    bool printClip = false;
    // --list-fields: the fields of the launch's dialogs and of each item's options listed, and
    // nothing else done.
    bool listFields = false;
    std::vector<PinboardStep> pinboardSteps;
    bool help = false;
    // Printing: Page Setup's controls, then each print target into its PDF file through its
    // print dialog with the --print-dialog controls.
    std::vector<ControlValue> pageSetup;
    std::vector<std::pair<std::string, std::string>> prints; // target, file
    std::vector<ControlValue> printDialog;
    // The Pinboard file opened before the steps, the file it is saved as after them, and the
    // file its current page is written to as a metafile.
    std::optional<std::string> pinboardFile;
    std::optional<std::string> savePinboard;
    std::optional<std::string> pinboardMetafile;
};

// A whole decimal number filling the whole text, or nothing.
std::optional<int> wholeNumber(std::string_view text);

// Whole numbers joined by commas, each at least the lowest.
std::optional<std::vector<int>> numberList(std::string_view text, int lowest);

// The text with \t, \r, \n and \\ turned into a TAB, CR, LF and a backslash.
std::string unescapedText(std::string_view text);

struct ParsedArguments {
    std::optional<RunOptions> options;
    std::string error; // why the command line was refused
};

// The arguments after the program's name.
ParsedArguments parseRunArguments(const std::vector<std::string>& arguments);

extern const char* const kRunUsage;

// One analysis the driver can start.
struct RunnableCommand {
    int command = 0;
    std::string name; // UTF-8
};

// The usage followed by the analyses, one line each: menu command number and name.
std::string usageText(const std::vector<RunnableCommand>& analyses);

} // namespace orvan::run
