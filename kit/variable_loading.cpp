/*
 * Turns an expression into the values of a sheet column or of a computed result, and warns the
 * user when that fails. FetchVariableData does the resolving and reading; CheckVariableField and
 * ReloadAuxVariables call it first in a check-only mode, which gives type, width and count but
 * stores nothing. LoadVariable calls it with a record's slot, then blanks the rows that the
 * record's selection leaves out and fills in the entry's count and range. Computed values are read
 * as one run closed by endValues, while column cells are read between tieColumns and untieColumns.
 */
#include "kit/variable_loading.h"

#include <algorithm>
#include <new>
#include <optional>
#include <vector>

#include "kit/string_helpers.h"
#include "platform/name_case.h"
#include "records/casebook_record.h"
#include "records/column_record.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
using records::isMissing;
using records::kMissing;

constexpr char kTextType = 'C';
// A field the dialogs do not number is checked in the second check-only mode.
constexpr int kCheckOnly = -1;
// Being negative, both check-only values stop the fetch before it looks up a record; this one also
// passes true as evaluate's second argument.
constexpr int kCheckOnlyUnnumbered = -2;
constexpr int kBrushingTool = 2;

// The sheet column that the expression names (surrounding blanks and case aside).
std::optional<int> namedColumn(SheetAccess& sheet, const std::string& expression)
{
    const std::string wanted = TrimBlanks(expression);
    const std::vector<std::string> names = sheet.columnNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (platform::sameNameIgnoringCase(TrimBlanks(names[i]), wanted)) {
            // FindColumnIndex compares names without quotes and cuts the sheet's names at a blank
            // or at the name length, so it can miss a name that matched here, such as one with a
            // blank inside quotes. The position in this loop then stands.
            const int index = FindColumnIndex(sheet, expression);
            return index >= 0 ? index : static_cast<int>(i);
        }
    return std::nullopt;
}

// Values of `rows` rows, numbers or `width` characters each, read by `next` (1-based row).
template <class Next> records::VariableData readRows(char type, int width, int rows, Next next)
{
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
    const auto n = static_cast<std::size_t>(std::max(rows, 0));
    if (type == kTextType) {
        const auto w = static_cast<std::size_t>(std::max(width, 0));
        std::string texts(w * n, ' ');
        // Rows are asked for once each and in increasing order; computed values depend on this,
        // since nextValue takes no row number.
        for (std::size_t row = 0; row < n; ++row)
            if (auto value = next(static_cast<int>(row) + 1)) {
                // Each value must fill its slot exactly, or replace would shift the rows after it.
                // With width 4, row 2 (from 0) takes characters 8 to 11; longer texts are cut and
                // shorter ones filled with blanks.
                value->text.resize(w, ' ');
                texts.replace(row * w, w, value->text);
            }
        return texts;
    }
    std::vector<double> numbers(n, kMissing);
    for (std::size_t row = 0; row < n; ++row)
        if (const auto value = next(static_cast<int>(row) + 1))
            numbers[row] = value->number;
    return numbers;
}

// Rows of the data that the selection leaves out: value 0 (either sign) or missing, or no
// value at all.
bool leftOut(const std::vector<double>& selection, std::size_t row)
{
    if (row >= selection.size())
        return true;
    const double v = selection[row];
    return isMissing(v) || v == 0.0;
}

void storeNumbers(records::VariableEntry& entry, const std::vector<double>* selection)
{
    std::vector<double>& numbers = *entry.numbers();
    // The selection comes before the summary, so minimum, maximum and count describe only the rows
    // that stay, unlike the count of texts.
    if (selection)
        for (std::size_t row = 0; row < numbers.size(); ++row)
            if (leftOut(*selection, row))
                numbers[row] = kMissing;
    entry.minimum = entry.maximum = kMissing;
    entry.count = 0;
    for (double v : numbers) {
        if (isMissing(v))
            continue;
        // While count is 0 both ends still hold the missing mark, so the first value present sets
        // them without a comparison. The values 5, missing, 2 give minimum 2, maximum 5 and count
        // 2.
        if (entry.count == 0 || v < entry.minimum)
            entry.minimum = v;
        if (entry.count == 0 || v > entry.maximum)
            entry.maximum = v;
        ++entry.count;
    }
}

void storeTexts(records::VariableEntry& entry, const std::vector<double>* selection)
{
    std::string& texts = *entry.characters();
    const auto width = static_cast<std::size_t>(std::max(entry.width, 0));
    // Width 0 means no rows, which also keeps the division from having a zero divisor.
    const std::size_t rows = width == 0 ? 0 : texts.size() / width;
    // The count is taken before the selection blanks its rows.
    entry.count = 0;
    for (std::size_t row = 0; row < rows; ++row)
        if (!IsEmptyOrBlank(std::string_view(texts).substr(row * width, width)))
            ++entry.count;
    if (selection)
        for (std::size_t row = 0; row < rows; ++row)
            if (leftOut(*selection, row))
                texts.replace(row * width, width, width, ' ');
    entry.minimum = entry.maximum = kMissing;
}

} // namespace

int CheckVariableField(AnalysisContext& context, records::COrvanDoc& casebook, int field, const std::string& text,
                       int blankAllowed, int textAllowed)
{
    // The order of the tests picks the message: an allowed blank passes before the sheet is
    // touched, a blank numbered field is named in its warning, and a blank unnumbered one goes on
    // to FetchVariableData, which gives the general warning.
    const bool empty = IsEmptyOrBlank(text);
    if (blankAllowed && empty)
        return 1;
    if (field > 0 && empty) {
        context.showWarningFormatted(ids::kFieldBlank, {field});
        return 0;
    }
    char type = 0;
    int width = 0;
    int count = 0;
    if (!FetchVariableData(context, text, nullptr, field > 0 ? kCheckOnly : kCheckOnlyUnnumbered, type, width, count))
        return 0;
    if (type == kTextType) {
        if (textAllowed)
            return 1;
        if (field > 0)
            context.showWarningFormatted(ids::kFieldNotNumeric, {field});
        return 0;
    }
    // Any difference sets the flag, but launchRows only grows here: from 20, a count of 15 keeps
    // 20 and a count of 30 makes it 30. Accepted text fields have already returned and change
    // neither.
    if (count != casebook.launchRows) {
        casebook.launchLengthChanged = 1;
        casebook.launchRows = std::max(casebook.launchRows, count);
    }
    return 1;
}

int FetchVariableData(AnalysisContext& context, const std::string& expression, records::VariableData* data, int slot,
                      char& type, int& width, int& count)
{
    if (IsEmptyOrBlank(expression)) {
        context.showWarning(ids::kSpecifyVariable);
        return 0;
    }
    SheetAccess& sheet = context.sheet();
    int column = -1;
    bool computed = false;
    // Column names are tried before evaluation, so an expression that matches a column's name
    // means that column.
    if (const auto named = namedColumn(sheet, expression)) {
        column = *named;
        type = sheet.columnType(column);
        width = type == kTextType ? sheet.columnWidth(column) : 1;
        count = sheet.rowCount();
    } else {
        // A recomputation's check says nothing: the panes tell that the variable is gone.
        if (!sheet.evaluate(expression, slot == kCheckOnlyUnnumbered))
            return 0;
        count = sheet.evaluatedCount();
        type = sheet.evaluatedType();
        width = sheet.evaluatedWidth();
        column = sheet.evaluatedColumn();
        // evaluate may answer with a sheet column, which is then read cell by cell like a named
        // one; a negative index means computed values, which have to be ended with endValues.
        computed = column < 0;
    }
    // A check ends here with type, width and count set. Computed values are ended even though none
    // was read.
    if (slot < 0 || !data) {
        if (computed)
            sheet.endValues();
        return 1;
    }
    records::CProcDoc* record = context.record(slot);
    if (!record) {
        if (computed)
            sheet.endValues();
        return 0;
    }
    // The data gets as many rows as the record had at setup, whatever count says about the source
    // now.
    const int rows = record->rowsAtSetup;
    *data = std::monostate{};
    try {
        if (computed) {
            // With 20 rows at setup and 12 computed values, rows 13 to 20 stay missing or blank,
            // and nextValue is not called for them.
            const int present = std::min(count, rows);
            *data = readRows(type, width, rows, [&](int row) -> std::optional<records::SheetValue> {
                if (row > present)
                    return std::nullopt;
                records::SheetValue value;
                sheet.nextValue(value);
                return value;
            });
            sheet.endValues();
        } else {
            sheet.tieColumns();
            *data = readRows(type, width, rows, [&](int row) -> std::optional<records::SheetValue> {
                records::SheetValue value;
                sheet.readCell(column, row, value);
                return value;
            });
            sheet.untieColumns();
        }
    } catch (const std::bad_alloc&) {
        *data = std::monostate{};
        // When readRows runs out of memory the closing call after it is skipped, so the run or the
        // tie is ended here.
        if (computed)
            sheet.endValues();
        else
            sheet.untieColumns();
        context.showWarning(ids::kInsufficientMemory);
        record->errorMessageId = ids::kOutOfMemory;
        return 0;
    }
    return 1;
}

int LoadVariable(AnalysisContext& context, int slotArgument, records::VariableEntry& entry)
{
    const bool applySelection = slotArgument >= 0;
    // A negative argument asks for a load without the selection: -1 stands for slot 0 and -3 for
    // slot 2, so slot 0 has such a form too.
    const int slot = applySelection ? slotArgument : -1 - slotArgument;
    records::CProcDoc* record = context.record(slot);
    if (!record)
        return 0;
    // The old data goes first, so that a failed fetch does not leave earlier values behind.
    entry.freeData();
    char type = 0;
    int width = 0;
    int count = 0;
    if (!FetchVariableData(context, entry.expression, &entry.data, slot, type, width, count))
        return 0;
    entry.type = type;
    entry.width = width;
    // The pointer is also null when the selection entry holds no numbers, and then no row is left
    // out.
    const std::vector<double>* selection = applySelection ? record->selectionEntry.numbers() : nullptr;
    if (entry.characters())
        storeTexts(entry, selection);
    else if (entry.numbers())
        storeNumbers(entry, selection);
    if (entry.numbers() && !context.acceptLoadedNumbers(*record, entry))
        return 0;
    return 1;
}

int ReloadAuxVariables(AnalysisContext& context, int slot)
{
    records::CProcDoc* record = context.record(slot);
    if (!record)
        return 1;
    char type = 0;
    int width = 0;
    int count = 0;
    // This sets type as well as answering, so the conditions below must call it before they look
    // at type.
    const auto checks = [&](const records::VariableEntry& entry) {
        return FetchVariableData(context, entry.expression, nullptr, kCheckOnly, type, width, count) == 1;
    };

    records::VariableEntry& labels = record->labelEntry;
    labels.freeData();
    if (!IsEmptyOrBlank(labels.expression)) {
        if (checks(labels))
            LoadVariable(context, slot, labels);
        else
            context.showWarning(ids::kLabelingNoLongerValid);
    }

    records::VariableEntry& brushing = record->brushEntry;
    brushing.freeData();
    if (!IsEmptyOrBlank(brushing.expression)) {
        if (checks(brushing) && type != kTextType) {
            LoadVariable(context, slot, brushing);
        } else {
            context.showWarning(ids::kBrushingNoLongerValid);
            // Only the brushing mode depends on this variable; any other tool mode is kept.
            if (record->toolMode == kBrushingTool)
                record->toolMode = 0;
        }
    }

    const records::COrvanDoc* casebook = context.casebook(slot);
    // The row count is handed over before the selection's expression is checked; it is 0 when the
    // slot has no casebook.
    context.sheet().setSelectionRows(casebook ? casebook->launchRows : 0);
    records::VariableEntry& selection = record->selectionEntry;
    selection.freeData();
    if (!IsEmptyOrBlank(selection.expression)) {
        if (checks(selection) && type != kTextType)
            LoadVariable(context, -1 - slot, selection);
        else
            context.showWarning(ids::kSelectionNoLongerValid);
    }
    return 1;
}

int FindColumnIndex(SheetAccess& sheet, std::string_view name)
{
    const std::string wanted = RemoveBlanksOutsideQuotes(name);
    const std::vector<std::string> names = sheet.columnNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string candidate = RemoveBlanksOutsideQuotes(names[i]);
        // Without a blank, find gives npos and the size or the name length decides. The searched
        // name is not cut, so one longer than that length matches no column.
        candidate.resize(std::min({candidate.find(' '), candidate.size(), std::size_t{records::kColumnNameLength}}));
        if (platform::sameNameIgnoringCase(candidate, wanted))
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace orvan
