#pragma once

// What the parts of a headless run share: the driver (headless_run.cpp) calls each part's
// steps in turn, and the parts use the few helpers below. Not for use outside tools/.

#include <iosfwd>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "analysis/framework/framework_state.h"
#include "tools/dialog_steps.h"
#include "tools/headless_run.h"
#include "tools/run_options.h"

namespace orvan::run {

class HeadlessAnalysisFrame;

// ---- headless_run.cpp --------------------------------------------------------------------

// Events handled and closed windows gone, as after a user's step.
void settle();

// A pane's text for the output: UTF-8, lines ended by LF.
std::string outputText(const std::string& paneText);

// A text of the command line in the program's encoding.
std::optional<std::string> programText(const std::string& given, const std::string& what, std::ostream& err);

std::optional<Setting> programSetting(const ControlValue& given, std::ostream& err);
// Every value given, or none when one cannot be kept (the reason written to err).
std::optional<std::vector<Setting>> programSettings(const std::vector<ControlValue>& given, std::ostream& err);

// ---- item_steps.cpp: the analysis' items, its steps and printing ------------------------

// Every text item of the analysis in a pane of its own, built, and so every graph item where
// the run needs them.
void buildEveryItem(AnalysisRecord& record, const RunOptions& options);

int graphNumberOf(const AnalysisRecord& record, int row);
bool hasItem(const AnalysisRecord& record, int item);
HeadlessAnalysisFrame* headlessFrame(int slot);

// The sections that graph panes sent to the Commentator: a graph pane, once built, makes its
// item the Commentator's current section, whose paragraph the window shows as it shows it for
// the pane the user clicks.
class CommentatorSends {
public:
    CommentatorSends();
    ~CommentatorSends();
    CommentatorSends(const CommentatorSends&) = delete;
    CommentatorSends& operator=(const CommentatorSends&) = delete;

    // The paragraph the Commentator window shows after the item's pane sent its section; none
    // when the pane sent none.
    std::optional<std::string> paragraph(AnalysisRecord& record, int item) const;

private:
    static CommentatorSends*& active();
    static int capture(records::CProcDoc* record, int item, std::string& buffer, int bufferSize, int width,
                       int toWindow);

    InterpretFunction program_;
    std::set<std::pair<const records::CProcDoc*, int>> sent_;
};

// Every item of the analysis in the slot written: its text items to the output, its graph
// items to files in the graphs folder (only the items asked for), and with the Commentator on
// the paragraph each graph pane sent it. When the run holds several analyses, a heading names
// each, and its graph files carry its slot.
int writeAnalysis(int slot, bool several, const RunOptions& options, const CommentatorSends& commentator,
                  std::ostream& out, std::ostream& err);

int excludeRows(int slot, const std::vector<int>& rows, std::ostream& err);

// --list-fields: the options of each item that has them opened, the fields of each of their
// dialogs listed, and each dialog cancelled.
int listItemFields(int slot, std::ostream& out);

// The options of each item named, in the order first named: the item's own command opens its
// dialogs, which take the item's settings.
int setItemOptions(int slot, const std::vector<ItemOption>& given, const RunDialogs& dialogs, std::ostream& err);

int saveResults(int slot, const std::vector<SavedResultChoice>& chosen, const RunDialogs& dialogs, std::ostream& err);

// Page Setup through its dialog, then each print target through its print dialog into its PDF
// file (the dialog's destination aside).
int runPrinting(const RunOptions& options, int slot, const RunDialogs& dialogs, std::ostream& err);

// ---- sheet_steps.cpp ---------------------------------------------------------------------

// The sheet steps given before the analysis' command, or those given after it.
int runSheetSteps(const RunOptions& options, bool afterCommand, const RunDialogs& dialogs, std::ostream& err);

// The data-sheet window takes the focus and gives it back: a changed sheet is announced to
// the open analyses.
void passSheetFocus();

// The sheet saved: comma-separated text as a copy that leaves the sheet its file, any other kind
// by the data sheet's save; a refusal is on the error stream.
int saveData(const std::string& given, const std::string& path);

// ---- query_steps.cpp ---------------------------------------------------------------------

// Database Query from the data-sheet window, its dialogs answered from the run's --query
// options.
int runQuery(const RunOptions& options, std::ostream& err);

// ---- pinboard_steps.cpp ------------------------------------------------------------------

// The Pinboard steps in command-line order, once the analysis in the slot is built.
int runPinboardSteps(int slot, const RunOptions& options, const RunDialogs& dialogs, std::ostream& out,
                     std::ostream& err);

// ---- casebook_steps.cpp ------------------------------------------------------------------

// The Casebook file opened with its data file, and every analysis it holds computed and
// written in slot order. Each window is minimised again once written, since only a few may be
// open at once.
int reopenCasebook(const std::string& path, const RunOptions& options, const CommentatorSends& commentator,
                   std::ostream& out, std::ostream& err);

} // namespace orvan::run
