#include "shell/variable_services.h"

#include <algorithm>
#include <new>
#include <optional>
#include <vector>

#include "analysis/builtin/string_helpers.h"
#include "analysis/framework/analysis_record.h"
#include "analysis/framework/warnings.h"
#include "datasheet/data_access.h"
#include "datasheet/expression_exports.h"
#include "datasheet/name_case.h"
#include "records/casebook_record.h"
#include "records/column_record.h"
#include "records/sheet_value.h"
#include "resources/WEXLAR/wexlar_ids.h"
#include "shell/casebook_document.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
using records::isMissing;
using records::kMissing;

constexpr char kTextType = 'C';
constexpr int kMostOpenWindows = 5;
// A field the dialogs do not number is checked in the second check-only mode.
constexpr int kCheckOnly = -1;
constexpr int kCheckOnlyUnnumbered = -2;
constexpr int kBrushingTool = 2;

// The data sheet's column names, 33 characters each: blank-padded, NUL last.
std::vector<std::string> sheetNames()
{
    std::string names;
    const int count = gridell::GetNames(names);
    constexpr std::size_t kField = records::kColumnNameLength + 1;
    std::vector<std::string> result;
    for (int i = 0; i < count && (i + 1) * kField <= names.size(); ++i) {
        std::string name = names.substr(static_cast<std::size_t>(i) * kField, kField);
        name.resize(std::min(name.find('\0'), name.size()));
        result.push_back(std::move(name));
    }
    return result;
}

// The sheet column that the expression names (surrounding blanks and case aside).
std::optional<int> namedColumn(const std::string& expression)
{
    const std::string wanted = TrimBlanks(expression);
    const std::vector<std::string> names = sheetNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (gridell::sameNameIgnoringCase(TrimBlanks(names[i]), wanted)) {
            const int index = FindColumnIndex(expression);
            return index >= 0 ? index : static_cast<int>(i);
        }
    return std::nullopt;
}

// A computed result stays held by the evaluator until this call.
void closeEvaluation()
{
    records::SheetValue unused;
    gridell::SendTheData(0, unused);
}

// Values of `rows` rows, numbers or `width` characters each, read by `next` (1-based row).
template <class Next> records::VariableData readRows(char type, int width, int rows, Next next)
{
    const auto n = static_cast<std::size_t>(std::max(rows, 0));
    if (type == kTextType) {
        const auto w = static_cast<std::size_t>(std::max(width, 0));
        std::string texts(w * n, ' ');
        for (std::size_t row = 0; row < n; ++row)
            if (auto value = next(static_cast<int>(row) + 1)) {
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
    if (selection)
        for (std::size_t row = 0; row < numbers.size(); ++row)
            if (leftOut(*selection, row))
                numbers[row] = kMissing;
    entry.minimum = entry.maximum = kMissing;
    entry.count = 0;
    for (double v : numbers) {
        if (isMissing(v))
            continue;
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

int FindFreeSlot(records::COrvanDoc& casebook)
{
    int slot = -1;
    for (int k = 0; k < records::kCasebookSlotCount; ++k)
        if (!casebook.slotInUse[static_cast<std::size_t>(k)]) {
            slot = k;
            break;
        }
    if (slot < 0)
        ShowWarningById(ids::kTooManyProcedures);
    if (casebook.openAnalysisCount >= kMostOpenWindows) {
        ShowWarningById(ids::kFiveWindowsOpen);
        return -1;
    }
    return slot;
}

int CheckVariableField(records::COrvanDoc& casebook, int field, const std::string& text, int blankAllowed,
                       int textAllowed)
{
    const bool empty = IsEmptyOrBlank(text);
    if (blankAllowed && empty)
        return 1;
    if (field > 0 && empty) {
        ShowWarningFormatted(ids::kFieldBlank, {field});
        return 0;
    }
    char type = 0;
    int width = 0;
    int count = 0;
    if (!FetchVariableData(text, nullptr, field > 0 ? kCheckOnly : kCheckOnlyUnnumbered, type, width, count))
        return 0;
    if (type == kTextType) {
        if (textAllowed)
            return 1;
        if (field > 0)
            ShowWarningFormatted(ids::kFieldNotNumeric, {field});
        return 0;
    }
    if (count != casebook.launchRows) {
        casebook.launchLengthChanged = 1;
        casebook.launchRows = std::max(casebook.launchRows, count);
    }
    return 1;
}

int CheckVariableField(int field, const std::string& text, int blankAllowed, int textAllowed)
{
    records::COrvanDoc* casebook = GetCasebookDocument();
    if (!casebook) {
        // No Casebook to record a launch in: the check alone.
        records::COrvanDoc none;
        return CheckVariableField(none, field, text, blankAllowed, textAllowed);
    }
    return CheckVariableField(*casebook, field, text, blankAllowed, textAllowed);
}

int FetchVariableData(const std::string& expression, records::VariableData* data, int slot, char& type, int& width,
                      int& count)
{
    if (IsEmptyOrBlank(expression)) {
        ShowWarningById(ids::kSpecifyVariable);
        return 0;
    }
    int column = -1;
    bool computed = false;
    if (const auto named = namedColumn(expression)) {
        column = *named;
        type = static_cast<char>(gridell::GetType(column));
        width = type == kTextType ? gridell::GetWidth(column) : 1;
        count = gridell::GetNrows();
    } else {
        if (!gridell::SetupTheData(expression))
            return 0;
        count = gridell::GetTheInfo(0);
        type = static_cast<char>(gridell::GetTheInfo(1));
        width = gridell::GetTheInfo(2);
        column = gridell::GetTheInfo(3);
        computed = column < 0;
    }
    if (slot < 0 || !data) {
        if (computed)
            closeEvaluation();
        return 1;
    }
    AnalysisRecord* record = analysisRecord(slot);
    if (!record) {
        if (computed)
            closeEvaluation();
        return 0;
    }
    const int rows = record->rowsAtSetup;
    *data = std::monostate{};
    try {
        if (computed) {
            const int present = std::min(count, rows);
            *data = readRows(type, width, rows, [&](int row) -> std::optional<records::SheetValue> {
                if (row > present)
                    return std::nullopt;
                records::SheetValue value;
                gridell::SendTheData(1, value);
                return value;
            });
            closeEvaluation();
        } else {
            gridell::TieFile(1);
            *data = readRows(type, width, rows, [&](int row) -> std::optional<records::SheetValue> {
                records::SheetValue value;
                gridell::MySSGetData(column + 1, row, value);
                return value;
            });
            gridell::UntieFile();
        }
    } catch (const std::bad_alloc&) {
        *data = std::monostate{};
        if (computed)
            closeEvaluation();
        else
            gridell::UntieFile();
        ShowWarningById(ids::kInsufficientMemory);
        record->errorMessageId = ids::kOutOfMemory;
        return 0;
    }
    return 1;
}

int LoadVariable(int slotArgument, records::VariableEntry& entry)
{
    const bool applySelection = slotArgument >= 0;
    const int slot = applySelection ? slotArgument : -1 - slotArgument;
    AnalysisRecord* record = analysisRecord(slot);
    if (!record)
        return 0;
    entry.freeData();
    char type = 0;
    int width = 0;
    int count = 0;
    if (!FetchVariableData(entry.expression, &entry.data, slot, type, width, count))
        return 0;
    entry.type = type;
    entry.width = width;
    const std::vector<double>* selection = applySelection ? record->selectionEntry.numbers() : nullptr;
    if (entry.characters())
        storeTexts(entry, selection);
    else if (entry.numbers())
        storeNumbers(entry, selection);
    return 1;
}

int ReloadAuxVariables(int slot)
{
    AnalysisRecord* record = analysisRecord(slot);
    if (!record)
        return 1;
    char type = 0;
    int width = 0;
    int count = 0;
    const auto checks = [&](const records::VariableEntry& entry) {
        return FetchVariableData(entry.expression, nullptr, kCheckOnly, type, width, count) == 1;
    };

    records::VariableEntry& labels = record->labelEntry;
    labels.freeData();
    if (!IsEmptyOrBlank(labels.expression)) {
        if (checks(labels))
            LoadVariable(slot, labels);
        else
            ShowWarningById(ids::kLabelingNoLongerValid);
    }

    records::VariableEntry& brushing = record->brushEntry;
    brushing.freeData();
    if (!IsEmptyOrBlank(brushing.expression)) {
        if (checks(brushing) && type != kTextType) {
            LoadVariable(slot, brushing);
        } else {
            ShowWarningById(ids::kBrushingNoLongerValid);
            if (record->toolMode == kBrushingTool)
                record->toolMode = 0;
        }
    }

    gridell::SetNSelectrows(record->casebook().launchRows);
    records::VariableEntry& selection = record->selectionEntry;
    selection.freeData();
    if (!IsEmptyOrBlank(selection.expression)) {
        if (checks(selection) && type != kTextType)
            LoadVariable(-1 - slot, selection);
        else
            ShowWarningById(ids::kSelectionNoLongerValid);
    }
    return 1;
}

int FindColumnIndex(std::string_view name)
{
    const std::string wanted = RemoveBlanksOutsideQuotes(name);
    const std::vector<std::string> names = sheetNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string candidate = RemoveBlanksOutsideQuotes(names[i]);
        candidate.resize(std::min({candidate.find(' '), candidate.size(), std::size_t{records::kColumnNameLength}}));
        if (gridell::sameNameIgnoringCase(candidate, wanted))
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace orvan
