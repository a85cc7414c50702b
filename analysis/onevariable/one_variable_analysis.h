#pragma once

// One-Variable Analysis: one numeric column described by seven text panes (analysis summary,
// summary statistics, percentiles, frequency table, stem-and-leaf display, confidence
// intervals, hypothesis tests) and seven graph panes. Every statistic is computed by the pane
// that shows it; the record keeps the settings in its option words and what the panes leave
// for the interpretive text and Save Results in its result fields.

#include <array>

#include "kit/analysis_descriptor.h"
#include "records/export.h"
#include "records/one_variable_layout.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace records {
class PaneView;
}

namespace orvan {

class AnalysisRecord;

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

ORVAN_EXPORT OneVarResults& oneVarResults(records::CProcDoc& record);

// What a launcher sets before the first begin: option words to their defaults, results
// missing.
ORVAN_EXPORT void SetOneVarDefaults(records::CProcDoc& record);

// Error id 1007 with fewer than two values, 1042 when they are all equal.
ORVAN_EXPORT void CheckOneColumnData(int slot, int newInput = 0);
ORVAN_EXPORT int OneVarItem(records::PaneView* view, int slot, int item);
// The options dialog of the item's pane; on OK the options are stored and the pane rebuilt:
// 1, or 0 after Cancel. An item without options shows message 1100 and gives 1.
ORVAN_EXPORT int OneVarOpts(records::PaneView* view, int slot, int item);
// Writes the chosen results (statistics, percentiles, class counts) into data-sheet columns.
ORVAN_EXPORT void OneVarVsave(int slot);

// The one-variable input dialog, whose caption and help are the launching analysis': the
// variable into variable entry 0, then the selection. A new input of a frequency table or
// histogram whose classes are not held chooses its classes anew (ChooseClassesAnew).
inline constexpr AnalysisField kOneColumnFields[] = {{InputTable::Variables, 0}, {InputTable::Selection}};
ORVAN_EXPORT void ChooseClassesAnew(records::CProcDoc& record, InputStep step);
constexpr AnalysisInput OneColumnInput(int caption, int help,
                                       void (*takeInput)(records::CProcDoc&, InputStep) = ChooseClassesAnew)
{
    return {.dialog = resource_ids::wexlar::kOneVariableInputDialog,
            .caption = caption,
            .help = help,
            .fields = kOneColumnFields,
            .variableCount = 1,
            .columnCount = 0,
            .titleFields = {1, 0, 0},
            .takeInput = takeInput};
}

ORVAN_EXPORT const AnalysisDescriptor& oneVariableAnalysis();

} // namespace orvan
