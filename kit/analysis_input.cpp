/*
 * Moves the texts of an input dialog's fields into an analysis record and back out again. The
 * field list steers both directions: storing writes expressions, table counts and the option words
 * that keep list counts, and reading finds a list's entries by adding up the counts of the lists
 * before it in the same table. Both must therefore walk the fields in the same order. A new
 * analysis resets its options before storing; a changed input does not.
 */
#include "kit/analysis_input.h"

#include <algorithm>

#include "kit/dialog_support.h"
#include "kit/string_helpers.h"
#include "records/analysis_record.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

constexpr AnalysisField kOneVariableFields[] = {{InputTable::Variables, 0}, {InputTable::Selection}};
// The input of a descriptor that names no fields: field 1 fills variable entry 0, field 2 the
// selection, and the counts are fixed at one variable and no columns.
constexpr AnalysisInput kOneVariableInput{.dialog = resource_ids::wexlar::kOneVariableInputDialog,
                                          .fields = kOneVariableFields,
                                          .variableCount = 1,
                                          .columnCount = 0,
                                          .titleFields = {1, 0, 0}};

// Selection would land in the column table here, so callers deal with that kind of field first.
std::span<records::VariableEntry> tableOf(records::CProcDoc& record, InputTable table)
{
    if (table == InputTable::Variables)
        return record.variableTable;
    return record.columnTable;
}

std::span<const records::VariableEntry> tableOf(const records::CProcDoc& record, InputTable table)
{
    return tableOf(const_cast<records::CProcDoc&>(record), table);
}

std::int32_t& countOf(records::CProcDoc& record, InputTable table)
{
    return table == InputTable::Variables ? record.variableCount : record.columnCount;
}

int countOf(const records::CProcDoc& record, InputTable table)
{
    return table == InputTable::Variables ? record.variableCount : record.columnCount;
}

// A field without a text reads as blank; the static string keeps the returned reference valid.
const std::string& fieldText(std::span<const std::string> fields, std::size_t k)
{
    static const std::string kEmpty;
    return k < fields.size() ? fields[k] : kEmpty;
}

// The lists of one table fill its entries from 0 in field order, each as far as the table
// reaches; each list's count goes to its count word, their sum to the table's count.
void storeLists(records::CProcDoc& record, const AnalysisInput& input, InputTable table,
                std::span<const std::string> fields)
{
    std::span<records::VariableEntry> entries = tableOf(record, table);
    int filled = 0;
    bool any = false;
    for (std::size_t k = 0; k < input.fields.size(); ++k) {
        const AnalysisField& field = input.fields[k];
        if (!field.list || field.table != table)
            continue;
        any = true;
        int count = 0;
        for (const std::string& line : VariableListLines(fieldText(fields, k))) {
            // Lines beyond the table's end are dropped and not counted.
            if (static_cast<std::size_t>(filled) == entries.size())
                break;
            entries[static_cast<std::size_t>(filled++)].expression = TrimRightBlanks(line);
            ++count;
        }
        // Lists of 2 and 3 lines fill entries 0 to 1 and 2 to 4, leaving 2 and 3 in their count
        // words and 5 in the table's count.
        if (field.countWord >= 0)
            record.optionBlock1[static_cast<std::size_t>(field.countWord)] = count;
    }
    // A table without list fields keeps its count.
    if (any)
        countOf(record, table) = filled;
}

void storeFields(records::CProcDoc& record, const AnalysisInput& input, std::span<const std::string> fields, int form)
{
    for (std::size_t k = 0; k < input.fields.size(); ++k) {
        const AnalysisField& field = input.fields[k];
        if (field.list)
            continue;
        if (field.table == InputTable::Selection)
            record.selectionEntry.expression = fieldText(fields, k);
        else
            tableOf(record, field.table)[static_cast<std::size_t>(field.entry)].expression = fieldText(fields, k);
    }
    storeLists(record, input, InputTable::Variables, fields);
    storeLists(record, input, InputTable::Columns, fields);
    // Fixed counts come after the lists so that they override the sums just stored.
    if (input.variableCount >= 0)
        record.variableCount = input.variableCount;
    if (input.columnCount >= 0)
        record.columnCount = input.columnCount;
    if (input.formWord >= 0)
        record.optionBlock1[static_cast<std::size_t>(input.formWord)] = form;
}

} // namespace

const AnalysisInput& inputOf(const AnalysisDescriptor& analysis)
{
    return analysis.input.fields.empty() ? kOneVariableInput : analysis.input;
}

InputEntries inputEntries(const records::CProcDoc& record, const AnalysisInput& input, std::size_t field)
{
    if (field >= input.fields.size())
        return {};
    const AnalysisField& shape = input.fields[field];
    if (shape.table == InputTable::Selection)
        return {};
    const int size = static_cast<int>(tableOf(record, shape.table).size());
    if (!shape.list)
        return {shape.table, shape.entry, 1};
    // The sum is wide because the stored counts are not checked before adding and could overflow
    // an int.
    long long first = 0;
    for (std::size_t k = 0; k < field; ++k) {
        const AnalysisField& before = input.fields[k];
        if (before.list && before.table == shape.table)
            first += before.countWord >= 0 ? record.optionBlock1[static_cast<std::size_t>(before.countWord)]
                                           : countOf(record, shape.table);
    }
    const int start = static_cast<int>(std::clamp<long long>(first, 0, size));
    const int count = shape.countWord >= 0 ? record.optionBlock1[static_cast<std::size_t>(shape.countWord)]
                                           : countOf(record, shape.table);
    // A list's range stays inside the table: with 10 entries and stored counts 8 and 5, the second
    // list starts at 8 and is cut to 2.
    return {shape.table, start, std::clamp(count, 0, size - start)};
}

// Field order matters: each corrected word is already in place when a later list's start is summed
// from it.
void KeepInputCountsInTables(records::CProcDoc& record, const AnalysisInput& input)
{
    for (std::size_t k = 0; k < input.fields.size(); ++k)
        if (const AnalysisField& field = input.fields[k]; field.list && field.countWord >= 0)
            record.optionBlock1[static_cast<std::size_t>(field.countWord)] = inputEntries(record, input, k).count;
}

std::vector<int> InputControls(const AnalysisInput& input)
{
    std::vector<int> controls;
    for (const AnalysisField& field : input.fields)
        controls.push_back(field.control);
    return controls;
}

// A list gives one line per entry, the last one also closed by CR LF. A list with no entries still
// adds an empty text, so positions keep matching the fields.
std::vector<std::string> InputFieldTexts(const records::CProcDoc& record, const AnalysisInput& input)
{
    std::vector<std::string> texts;
    for (std::size_t k = 0; k < input.fields.size(); ++k) {
        const AnalysisField& field = input.fields[k];
        if (field.table == InputTable::Selection) {
            texts.push_back(record.selectionEntry.expression);
            continue;
        }
        const InputEntries entries = inputEntries(record, input, k);
        std::span<const records::VariableEntry> table = tableOf(record, field.table);
        std::string text;
        for (int e = entries.first; e < entries.first + entries.count; ++e) {
            text += table[static_cast<std::size_t>(e)].expression;
            if (field.list)
                text += "\r\n";
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

int InputForm(const records::CProcDoc& record, const AnalysisInput& input)
{
    return input.formWord >= 0 ? record.optionBlock1[static_cast<std::size_t>(input.formWord)] : 0;
}

// Defaults go first because storing writes count words and the form into the same option block,
// which the reset could clear. The analysis' own step runs last and finds the fields stored.
void NewAnalysisInput(records::CProcDoc& record, const AnalysisDescriptor& analysis,
                      std::span<const std::string> fields, int form)
{
    setOptionDefaults(analysis, record);
    storeFields(record, inputOf(analysis), fields, form);
    if (analysis.input.takeInput)
        analysis.input.takeInput(record, InputStep::Launch);
}

// Without a reset the options stay as they are, apart from the count and form words and whatever
// takeInput changes.
void ChangeAnalysisInput(records::CProcDoc& record, const AnalysisDescriptor& analysis,
                         std::span<const std::string> fields, int form)
{
    storeFields(record, inputOf(analysis), fields, form);
    if (analysis.input.takeInput)
        analysis.input.takeInput(record, InputStep::Reinput);
}

} // namespace orvan
