#include "modules/framework/variables.h"

#include <algorithm>
#include <optional>
#include <cctype>

#include "datasheet/data_access.h"
#include "datasheet/expression_exports.h"
#include "datasheet/formula_sheet.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_state.h"
#include "records/casebook_record.h"
#include "records/missing_value.h"
#include "records/sheet_value.h"
#include "platform/dialog.h"

namespace modframework {

namespace {

constexpr int kNameField = 33;

bool sameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::vector<std::string> columnNames()
{
    std::string packed;
    const int count = gridell::GetNames(packed);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(GetFixedString(packed, kNameField, i));
    return names;
}

// One character value of exactly `width` characters.
std::string fitted(std::string text, int width)
{
    text.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
    return text;
}

void storeValue(records::VariableData& data, char type, int width, const records::SheetValue& value)
{
    if (type == 'C')
        std::get<std::string>(data) += fitted(value.text, width);
    else
        std::get<std::vector<double>>(data).push_back(value.number);
}

void storeMissing(records::VariableData& data, char type, int width)
{
    if (type == 'C')
        std::get<std::string>(data).append(static_cast<std::size_t>(std::max(width, 0)), ' ');
    else
        std::get<std::vector<double>>(data).push_back(records::kMissing);
}

records::VariableData emptyData(char type)
{
    if (type == 'C')
        return std::string();
    return std::vector<double>();
}

// The rows of a sheet column, read between TieFile and UntieFile. A row the column does not
// reach is missing, not whatever lies beyond its end.
void readColumn(records::VariableData& data, int column, char type, int width, int rows)
{
    data = emptyData(type);
    gridell::TieFile(1);
    for (int row = 1; row <= rows; ++row) {
        records::SheetValue value;
        if (gridell::MySSGetData(column + 1, row, value))
            storeValue(data, type, width, value);
        else
            storeMissing(data, type, width);
    }
    gridell::UntieFile();
}

} // namespace

int FindColumnIndex(std::string_view name)
{
    const std::string wanted = RemoveBlanksOutsideQuotes(name);
    const std::vector<std::string> names = columnNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string candidate = names[i];
        RemoveBlanksOutsideQuotesInPlace(candidate);
        if (sameText(candidate, wanted))
            return static_cast<int>(i);
    }
    return -1;
}

int FetchVariableData(const std::string& text, records::VariableData* data, int slot, char& type, int& width, int& rows)
{
    if (text.empty()) {
        ShowWarningById(1009);
        return 0;
    }
    const bool checkOnly = slot < 0;
    records::CProcDoc* record = checkOnly ? nullptr : recordOf(slot);
    if (!checkOnly && (!record || !data))
        return 0;
    const int setupRows = record ? std::max(record->rowsAtSetup, 0) : 0;

    // A column by its name, or by its name in parentheses; the first match counts, so that the
    // type and the values come from the same column.
    std::string wanted = TrimBlanks(text);
    if (wanted.size() >= 2 && wanted.front() == '(' && wanted.back() == ')')
        wanted = wanted.substr(1, wanted.size() - 2);
    int column = -1;
    const std::vector<std::string> names = columnNames();
    for (std::size_t i = 0; i < names.size() && column < 0; ++i)
        if (sameText(TrimBlanks(names[i]), wanted))
            column = static_cast<int>(i);

    if (column < 0) {
        if (!gridell::SetupTheData(text))
            return 0;
        rows = gridell::GetTheInfo(0);
        type = static_cast<char>(gridell::GetTheInfo(1));
        width = type == 'C' ? gridell::GetTheInfo(2) : 1;
        records::SheetValue value;
        if (checkOnly) {
            gridell::SendTheData(0, value);
            return 1;
        }
        column = gridell::GetTheInfo(3);
        if (column == -1) {
            *data = emptyData(type);
            const int read = std::min(rows, setupRows);
            for (int row = 0; row < read; ++row) {
                gridell::SendTheData(1, value);
                storeValue(*data, type, width, value);
            }
            for (int row = read; row < setupRows; ++row)
                storeMissing(*data, type, width);
            gridell::SendTheData(0, value);
            return 1;
        }
        // The expression named a column on its own: it is read as that column.
        readColumn(*data, column, type, width, setupRows);
        return 1;
    }

    type = static_cast<char>(gridell::GetType(column) & 0xFF);
    width = type == 'C' ? gridell::GetWidth(column) : 1;
    rows = gridell::GetNrows();
    if (!checkOnly)
        readColumn(*data, column, type, width, setupRows);
    return 1;
}

int LoadVariable(int slot, records::VariableEntry& entry)
{
    const bool applySelection = slot >= 0;
    if (slot < 0)
        slot = -1 - slot;
    entry.freeData();
    char type = 0;
    int width = 0;
    int rows = 0;
    if (!FetchVariableData(entry.expression, &entry.data, slot, type, width, rows))
        return 0;
    entry.type = type;
    entry.width = width;
    const records::CProcDoc* record = recordOf(slot);
    const std::vector<double>* selection = applySelection && record ? record->selectionEntry.numbers() : nullptr;
    if (selection && selection->empty())
        selection = nullptr;

    if (std::string* text = entry.characters()) {
        const std::size_t w = static_cast<std::size_t>(std::max(width, 1));
        const std::size_t count = text->size() / w;
        entry.count = 0;
        for (std::size_t row = 0; row < count; ++row)
            if (!IsBlankString(std::string_view(*text).substr(row * w, w)))
                ++entry.count;
        if (selection)
            for (std::size_t row = 0; row < count && row < selection->size(); ++row)
                if ((*selection)[row] == 0 || records::isMissing((*selection)[row]))
                    std::fill_n(text->begin() + static_cast<std::ptrdiff_t>(row * w), w, ' ');
        return 1;
    }
    std::vector<double>& values = *entry.numbers();
    if (selection)
        for (std::size_t row = 0; row < values.size() && row < selection->size(); ++row)
            if ((*selection)[row] == 0)
                values[row] = records::kMissing;
    entry.minimum = entry.maximum = records::kMissing;
    entry.count = 0;
    for (const double v : values) {
        if (records::isMissing(v))
            continue;
        if (entry.count == 0) {
            entry.minimum = entry.maximum = v;
        } else {
            entry.minimum = std::min(entry.minimum, v);
            entry.maximum = std::max(entry.maximum, v);
        }
        ++entry.count;
    }
    return 1;
}

int CheckVariableField(int field, const std::string& text, int optional, int characterAllowed)
{
    if (optional && text.empty())
        return 1;
    if (field > 0 && text.empty()) {
        ShowWarningFormatted(1019, {field});
        return 0;
    }
    char type = 0;
    int width = 0;
    int rows = 0;
    {
        // A recomputation's check says nothing: the panes tell that the variable is gone.
        std::optional<gridell::QuietFormulaMessages> silence;
        if (field <= 0)
            silence.emplace();
        if (!FetchVariableData(text, nullptr, -1, type, width, rows))
            return 0;
    }
    if (type == 'C') {
        if (characterAllowed)
            return 1;
        if (field > 0)
            ShowWarningFormatted(1022, {field});
        return 0;
    }
    if (records::COrvanDoc* casebook = moduleState().casebook; casebook && rows != casebook->launchRows) {
        casebook->launchLengthChanged = 1;
        casebook->launchRows = std::max(casebook->launchRows, rows);
    }
    return 1;
}

namespace {

// The non-empty lines of a field, lines ended by CR (LF ignored).
std::vector<std::string> listLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (const char c : text + "\r\n") {
        if (c == '\n')
            continue;
        if (c == '\r') {
            if (!line.empty())
                lines.push_back(line);
            line.clear();
        } else {
            line.push_back(c);
        }
    }
    return lines;
}

} // namespace

int ValidateVariableList(int field, const std::string& text, int optional, int characterAllowed, int maximum)
{
    const std::vector<std::string> lines = listLines(text);
    for (const std::string& line : lines)
        if (!CheckVariableField(field, line, optional, characterAllowed))
            return 0;
    if (lines.empty() && !optional) {
        ShowWarningFormatted(1019, {field});
        return 0;
    }
    if (static_cast<int>(lines.size()) > maximum) {
        ShowWarningFormatted(1128, {field, maximum});
        return 0;
    }
    return 1;
}

void CountListLines(int slot, const std::string& text)
{
    if (records::CProcDoc* record = recordOf(slot))
        record->variableCount = static_cast<std::int32_t>(listLines(text).size());
}

int ReloadAuxVariables(int slot)
{
    records::CProcDoc* record = recordOf(slot);
    if (!record)
        return 1;
    const auto checks = [](const records::VariableEntry& entry, bool numeric) {
        char type = 0;
        int width = 0;
        int rows = 0;
        return FetchVariableData(entry.expression, nullptr, -1, type, width, rows) && (!numeric || type != 'C');
    };
    records::VariableEntry& labels = record->labelEntry;
    labels.freeData();
    if (!labels.expression.empty()) {
        if (checks(labels, false))
            LoadVariable(slot, labels);
        else
            ShowWarningById(1027);
    }
    records::VariableEntry& brushing = record->brushEntry;
    brushing.freeData();
    if (!brushing.expression.empty()) {
        if (checks(brushing, true)) {
            LoadVariable(slot, brushing);
        } else {
            ShowWarningById(1028);
        }
    }
    if (const records::COrvanDoc* casebook = moduleState().casebook)
        gridell::SetNSelectrows(casebook->launchRows);
    records::VariableEntry& selection = record->selectionEntry;
    selection.freeData();
    if (!selection.expression.empty()) {
        if (checks(selection, true))
            LoadVariable(-1 - slot, selection);
        else
            ShowWarningById(1026);
    }
    return 1;
}

std::vector<std::string> SheetColumnNames()
{
    std::string buffer;
    const int count = gridell::GetNames(buffer);
    constexpr std::size_t kField = records::kColumnNameLength + 1;
    std::vector<std::string> names;
    for (int k = 0; k < count && (static_cast<std::size_t>(k) + 1) * kField <= buffer.size(); ++k)
        names.push_back(TrimBlanks(GetFixedString(buffer, static_cast<int>(kField), k)));
    return names;
}

void FillColumnList(platform::DialogItem* list, bool sorted)
{
    if (!list)
        return;
    list->resetContent();
    for (const std::string& name : SheetColumnNames()) {
        if (sorted)
            list->addString(name);
        else
            list->insertString(-1, name);
    }
}

} // namespace modframework
