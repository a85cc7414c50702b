/*
 * Evaluates data sheet expressions into variable entries and checks such expressions before they
 * are used. Both paths start with SetupTheData, read the facts about its result through HandOver
 * and finish with close(), which lets go of a computed result. Loaded values become a vector of
 * numbers or one string of fixed-width texts, and rows that the selection leaves out turn missing
 * or blank. The selection entry has to be loaded before the variables, because LoadVariableEntry
 * applies it only if it already holds data.
 */
#include "analysis/onevariable/variable_loading.h"

#include <algorithm>
#include <vector>

#include "analysis/builtin/string_helpers.h"
#include "analysis/framework/analysis_record.h"
#include "analysis/framework/warnings.h"
#include "datasheet/data_access.h"
#include "datasheet/expression_exports.h"
#include "records/casebook_record.h"
#include "records/sheet_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
using records::isMissing;
using records::kMissing;

// Type letter of a text result; loadEntry treats any other letter as numeric.
constexpr char kCharacterType = 'C';

// What the data sheet hands over for an expression that SetupTheData accepted.
struct HandOver {
    int count = 0;
    char type = 0;
    int width = 0;
    int column = -1; // record of a plain column; -1 for a computed result

    // GetTheInfo is not told which expression is meant, so this belongs directly after a
    // successful SetupTheData.
    static HandOver read()
    {
        return {gridell::GetTheInfo(0), static_cast<char>(gridell::GetTheInfo(1)), gridell::GetTheInfo(2),
                gridell::GetTheInfo(3)};
    }
    // A computed result stays held until the closing call.
    void close() const
    {
        if (column < 0) {
            records::SheetValue unused;
            gridell::SendTheData(0, unused);
        }
    }
};

// The values of `rows` rows: a plain column is read from the sheet, a computed result taken
// over value by value (missing past its end).
std::vector<records::SheetValue> readValues(const HandOver& handOver, int rows)
{
    // A negative row count gives an empty vector instead of a huge size.
    std::vector<records::SheetValue> values(static_cast<std::size_t>(std::max(rows, 0)));
    if (handOver.column >= 0) {
        // Sheet columns and rows count from 1, while handOver.column and the vector count from 0.
        // TieFile and UntieFile enclose the reads and must stay paired.
        gridell::TieFile(1);
        for (int row = 1; row <= rows; ++row)
            gridell::MySSGetData(handOver.column + 1, row, values[static_cast<std::size_t>(row - 1)]);
        gridell::UntieFile();
    } else {
        for (auto& value : values)
            gridell::SendTheData(1, value);
    }
    handOver.close();
    return values;
}

// Row r (from 0) is left out by the selection: its value is 0 or missing, or it lies beyond the
// selection's values.
bool excluded(const records::VariableEntry& selection, std::size_t row)
{
    // A selection that holds no numbers leaves out nothing.
    const std::vector<double>* flags = selection.numbers();
    if (!flags)
        return false;
    if (row >= flags->size())
        return true;
    const double v = (*flags)[row];
    return isMissing(v) || v == 0.0;
}

void storeNumbers(records::VariableEntry& entry, const std::vector<records::SheetValue>& values,
                  const records::VariableEntry* selection)
{
    // Starts out missing, so skipped rows keep their place and row numbers still match the sheet.
    // Values 4, missing, 9 with the first row left out give missing, missing, 9, with count 1 and
    // both extremes 9.
    std::vector<double> numbers(values.size(), kMissing);
    entry.count = 0;
    entry.minimum = kMissing;
    entry.maximum = kMissing;
    for (std::size_t row = 0; row < values.size(); ++row) {
        const double v = values[row].number;
        if (isMissing(v) || (selection && excluded(*selection, row)))
            continue;
        numbers[row] = v;
        // The first present value is taken without comparing. The extremes start at the missing
        // marker, a large negative number that would otherwise win as the minimum.
        if (entry.count == 0 || v < entry.minimum)
            entry.minimum = v;
        if (entry.count == 0 || v > entry.maximum)
            entry.maximum = v;
        ++entry.count;
    }
    entry.data = std::move(numbers);
}

void storeTexts(records::VariableEntry& entry, const std::vector<records::SheetValue>& values,
                const records::VariableEntry* selection)
{
    const auto width = static_cast<std::size_t>(std::max(entry.width, 0));
    std::string texts;
    texts.reserve(width * values.size());
    entry.count = 0;
    for (std::size_t row = 0; row < values.size(); ++row) {
        std::string text = selection && excluded(*selection, row) ? std::string() : values[row].text;
        // Padding or cutting to the same width lets row r be found at r * width. With width 4,
        // "ab" becomes "ab" and two spaces, and the third row starts at 8.
        text.resize(width, ' ');
        if (!IsEmptyOrBlank(text))
            ++entry.count;
        texts += text;
    }
    entry.minimum = kMissing;
    entry.maximum = kMissing;
    entry.data = std::move(texts);
}

// Evaluates the entry; the selection (when given) blanks the rows it leaves out.
int loadEntry(records::VariableEntry& entry, int rows, const records::VariableEntry* selection)
{
    // Old data goes first, so a failed evaluation leaves the entry empty rather than outdated.
    entry.freeData();
    if (!gridell::SetupTheData(entry.expression))
        return 0;
    const HandOver handOver = HandOver::read();
    entry.type = handOver.type;
    entry.width = handOver.width;
    const std::vector<records::SheetValue> values = readValues(handOver, rows);
    if (entry.type == kCharacterType)
        storeTexts(entry, values, selection);
    else
        storeNumbers(entry, values, selection);
    return 1;
}

} // namespace

int LoadVariableEntry(int slot, records::VariableEntry& entry)
{
    AnalysisRecord* record = analysisRecord(slot);
    if (!record)
        return 0;
    const records::VariableEntry& selection = record->selectionEntry;
    return loadEntry(entry, record->rowsAtSetup, selection.hasData() ? &selection : nullptr);
}

int LoadSelectionEntries(int slot)
{
    AnalysisRecord* record = analysisRecord(slot);
    if (!record)
        return 1;
    struct Special {
        records::VariableEntry* entry;
        int messageId;
        bool charactersAllowed;
    };
    // The order decides the order of the warnings. Each entry is loaded without a selection, so
    // labels and brushing values keep the rows that the selection leaves out.
    const Special specials[] = {
        {&record->labelEntry, ids::kLabelingNoLongerValid, true},
        {&record->brushEntry, ids::kBrushingNoLongerValid, false},
        {&record->selectionEntry, ids::kSelectionNoLongerValid, false},
    };
    constexpr int kBrushingTool = 2;
    for (const Special& special : specials) {
        records::VariableEntry& entry = *special.entry;
        entry.freeData();
        if (IsEmptyOrBlank(entry.expression))
            continue;
        // A copy is checked, so the entry keeps its expression whatever the call does to its
        // argument.
        std::string checked = entry.expression;
        // The order matters: loading runs only after the check has passed, and entry.type is
        // current only after loading.
        const bool valid = gridell::CheckForDialog(checked) == 1 && loadEntry(entry, record->rowsAtSetup, nullptr) &&
                           (special.charactersAllowed || entry.type != kCharacterType);
        if (valid)
            continue;
        // A text column may have loaded successfully before it was refused, so its data is
        // released here.
        entry.freeData();
        ShowWarningById(special.messageId);
        // The brushing tool cannot stay active without its variable.
        if (special.entry == &record->brushEntry && record->toolMode == kBrushingTool)
            record->toolMode = 0;
    }
    return 1;
}

int CheckVariableField(records::COrvanDoc& casebook, int field, const std::string& text, bool blankAllowed,
                       bool charactersAllowed)
{
    if (IsEmptyOrBlank(text)) {
        if (blankAllowed)
            return 1;
        if (field > 0)
            ShowWarningFormatted(ids::kFieldBlank, {field});
        return 0;
    }
    // A recomputation tests the expression with CheckForDialog first and stops there, so a bad one
    // does not reach SetupTheData and its message.
    if (field == 0) {
        std::string quiet = text;
        if (gridell::CheckForDialog(quiet) != 1)
            return 0;
    }
    if (!gridell::SetupTheData(text))
        return 0;
    const HandOver handOver = HandOver::read();
    // Only the facts are needed, so the result is closed before any of the returns below.
    handOver.close();
    if (handOver.type == kCharacterType && !charactersAllowed) {
        if (field > 0)
            ShowWarningFormatted(ids::kFieldNotNumeric, {field});
        return 0;
    }
    // With 100 launch rows, a column of 80 sets the flag and leaves 100; a column of 120 sets it
    // and raises the rows to 120.
    if (handOver.count != casebook.launchRows) {
        casebook.launchLengthChanged = 1;
        casebook.launchRows = std::max(casebook.launchRows, handOver.count);
    }
    return 1;
}

} // namespace orvan
