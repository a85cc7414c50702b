#pragma once

// One-Variable Analysis: one numeric column described by seven text panes (analysis summary,
// summary statistics, percentiles, frequency table, stem-and-leaf display, confidence
// intervals, hypothesis tests) and seven graph panes. Every statistic is computed by the pane
// that shows it; the record keeps the settings in its option words and what the panes leave
// for the interpretive text and Save Results in its result fields.

#include <array>

#include "records/export.h"
#include "records/one_variable_layout.h"

namespace records {
class PaneView;
}

namespace orvan {

class AnalysisRecord;
struct AnalysisDescriptor;
struct BuiltInEntries;

// The record layout lives with the records, where the Commentator and the Casebook read it.
inline constexpr int kOneVarCode = records::onevariable::kProcCode;
inline constexpr int kOneVarCommand = records::onevariable::kMenuCommand;
inline constexpr int kOneVarTextItems = records::onevariable::kTextItems;
inline constexpr int kOneVarGraphItems = records::onevariable::kGraphItems;
using OneVarWord = records::onevariable::Word;
using OneVarValue = records::onevariable::Value;
using OneVarResults = records::onevariable::Results;
using OneVarResultWord = records::onevariable::ResultWord;
using OneVarTestResult = records::onevariable::TestResult;
using enum records::onevariable::Word;
using enum records::onevariable::Value;
using enum records::onevariable::ResultWord;
using enum records::onevariable::TestResult;
using records::onevariable::kPercentageCount;

ORVAN_EXPORT OneVarResults& oneVarResults(AnalysisRecord& record);

// What a launcher sets before the first begin: option words to their defaults, results
// missing.
ORVAN_EXPORT void SetOneVarDefaults(AnalysisRecord& record);

// Loads the variable and checks its data: 1, or 0 when it cannot be loaded (a text column is
// refused with message 1022).
ORVAN_EXPORT int OneVarBegin(int slot);
// After a data change or a Casebook load: 1, or 0 when the expression is no longer valid
// (error id 1025).
ORVAN_EXPORT int OneVarBeginAgain(int slot);
// Error id 1007 with fewer than two values, 1042 when they are all equal.
ORVAN_EXPORT void CheckOneColumnData(int slot);
ORVAN_EXPORT int OneVarItem(records::PaneView* view, int slot, int item);
// The options dialog of the item's pane; on OK the options are stored and the pane rebuilt:
// 1, or 0 after Cancel. An item without options shows message 1100 and gives 1.
ORVAN_EXPORT int OneVarOpts(records::PaneView* view, int slot, int item);
// Writes the chosen results (statistics, percentiles, class counts) into data-sheet columns.
ORVAN_EXPORT void OneVarVsave(int slot);

// The begin and begin-again that the one-column plots share: the variable loaded and checked
// with those options masks (the results area cleared when asked), and a recomputation that
// keeps the launching command in the Casebook and calls the given begin.
ORVAN_EXPORT int BeginOneColumn(int slot, int tabularOptionsMask, int graphicalOptionsMask, bool clearsResults);
ORVAN_EXPORT int BeginAgainOneColumn(int slot, int menuCommand, int (*begin)(int slot));

// The entry set the framework calls for code 1616, derived from the descriptor.
ORVAN_EXPORT const BuiltInEntries& oneVariableEntries();
ORVAN_EXPORT const AnalysisDescriptor& oneVariableAnalysis();

} // namespace orvan
