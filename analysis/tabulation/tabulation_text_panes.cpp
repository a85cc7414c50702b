// The two text panes of Tabulation: analysis summary and frequency table.

#include <cstdio>
#include <string>

#include "analysis/builtin/item_entry.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/text_pane_frame.h"
#include "kit/number_text.h"
#include "kit/pane_text.h"
#include "analysis/tabulation/tabulation_analysis.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
using namespace records::tabulation;

constexpr int kNoCommandKind = 1;
constexpr int kNoCommandMessage = 1005;
// The frequency table stops listing classes past this many characters.
constexpr std::size_t kTableTextLimit = 60000;

// Small error ids are translated into string ids here. Any other value is taken for a string id
// itself, so a new small error id needs its own case or the pane would look up the wrong text.
int messageOfError(int error)
{
    switch (error) {
    case kNoCommandKind:
        return kNoCommandMessage;
    case kErrorOutOfMemory:
        return ids::kOutOfMemory;
    case kErrorNoValue:
        return ids::kNotEnoughData;
    default:
        return error; // already a message id, as 1025 from a data field no longer valid
    }
}

// Right-aligned in `width` characters. The width is a minimum: a longer number is not cut but
// pushes the rest of its line to the right.
std::string integerText(int value, int width)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%*d", width, value);
    return buffer;
}

} // namespace

// The widths 5 + 4 + 20 + 9 + 11 + 10 + 13 make up the 72 characters and must match the table's
// heading strings. Count 3 with cumulative 5 of total 8 prints 0.3750 and 0.6250. The total is a
// divisor and must not be zero.
std::string TabulationClassLine(int classNumber, std::string_view label, int count, int cumulative, double total)
{
    std::string line = integerText(classNumber, 5);
    line += "    ";
    std::string shown(label.substr(0, kLabelWidth));
    shown.resize(kLabelWidth, ' ');
    line += shown;
    line += integerText(count, 9);
    line += FormatFixed(count / total, 11, 4);
    line += integerText(cumulative, 10);
    line += FormatFixed(cumulative / total, 13, 4);
    return line;
}

// Also serves a record whose computation failed: the title and the variable names come first, then
// either the error message or the counts. Only a slot without a record gives 0.
int TabulationSummaryPane(records::PaneView* view, int slot, int item)
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    PaneTextBuilder text(context);
    // The title's string id is the procedure code plus the item number, so each item needs its
    // string at that offset.
    text.appendString(kProcCode + item).endLine().endLine();
    text.appendString(ids::kLabelDataVariable).append(record->columnTable[0].expression).endLine();
    if (!record->selectionEntry.expression.empty())
        text.appendString(ids::kLabelSelectionVariable).append(record->selectionEntry.expression).endLine();
    text.endLine();
    // Has to come before the classes are read, since a failed computation leaves no results to
    // report.
    if (record->errorMessageId != 0) {
        text.appendString(messageOfError(record->errorMessageId)).endLine();
        return StorePaneText(view, slot, item, text.text());
    }
    const TabulationRecordClasses classes = ReadTabulationClasses(*record);
    // N is stored as a double; adding 0.5 before the cast rounds it, where a plain cast would turn
    // 11.9999 into 11.
    text.appendFormatted(ids::kTabulationValuesFormat, {static_cast<int>(classes.total + 0.5)}).endLine();
    text.appendFormatted(ids::kTabulationClassesFormat, {classes.classes}).endLine();
    return FinishTextPane(context, view, slot, item, text);
}

int TabulationFrequencyTablePane(records::PaneView* view, int slot, int item)
{
    return DataTextPane(view, slot, item, [&](AnalysisContext& context, AnalysisRecord& record) {
        const TabulationRecordClasses classes = ReadTabulationClasses(record);
        PaneTextBuilder text(context);
        text.appendString(kProcCode + item)
            .appendString(ids::kJoinFor)
            .append(record.columnTable[0].expression)
            .endLine()
            .endLine();
        text.appendString(ids::kTabulationTableRule).endLine();
        text.appendString(ids::kTabulationTableHeading1).endLine();
        text.appendString(ids::kTabulationTableHeading2).endLine();
        text.appendString(ids::kTabulationTableRule).endLine();
        // Kept as an integer and divided by N afresh for each line, so rounding errors do not add
        // up down the table.
        int cumulative = 0;
        for (int j = 0; j < classes.classes; ++j) {
            // Tested before a line is added, so the text may pass the limit by one line. The dots
            // mark the cut, and the closing rule is still written after the loop.
            if (text.text().size() > kTableTextLimit) {
                text.append("...").endLine();
                break;
            }
            const int count = classes.counts[static_cast<std::size_t>(j)];
            cumulative += count;
            text.append(TabulationClassLine(j + 1, classes.label(j), count, cumulative, classes.total)).endLine();
        }
        text.appendString(ids::kTabulationTableRule).endLine();
        return FinishTextPane(context, view, slot, item, text);
    });
}

} // namespace orvan
