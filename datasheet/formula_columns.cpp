/*
 * Writes formula results into sheet columns and keeps the columns that carry their own formula up
 * to date. TransformColumn evaluates an expression and hands the result to writeResultIntoColumn,
 * which prepares length and type before it fills the cells. RefillFormulaColumn does this with a
 * record's stored formula, and FillAllFormulaColumns repeats it in order of dependency. Other
 * functions only answer questions, such as the type a formula gives or whether a new formula would
 * close a cycle. Records count from 0 and sheet columns from 1, hence the record + 1 in calls that
 * take a column.
 */
#include "datasheet/formula_columns.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string>
#include <vector>

#include "calllayer/call_layer.h"
#include "datasheet/cell_text.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "datasheet/day_numbers.h"
#include "datasheet/formula_evaluator.h"
#include "datasheet/formula_parser.h"
#include "datasheet/formula_sheet.h"
#include "datasheet/sheet_messages.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace gridell {

namespace ids = resource_ids::adelmo;
namespace {

constexpr int kNumberColumnWidth = 13;

ColumnStore& store()
{
    return dataSheet().columns;
}

bool isFormulaRecord(int record)
{
    return store().record(record).formatLetter == 'X';
}

std::string normalisedFormula(std::string_view formula)
{
    return RemoveBlanksOutsideQuotes(trimBlanks(formula));
}

std::string formulaOf(int record)
{
    return normalisedFormula(store().record(record).formulaText());
}

// The texts the result's values become in their cells, read before the column changes, since
// a plain reference may name the column itself.
std::vector<std::string> cellTexts(const TokenValues& result)
{
    ColumnStore& columns = store();
    std::vector<std::string> texts(result.count);
    const bool plain = result.column >= 0;
    // The cell texts of a plain column are taken over as they stand, provided the sheet is loaded
    // and the type is neither date nor time. Other results are turned into texts value by value
    // below.
    if (plain && columns.sheetLoaded() && !isDateType(columns.record(result.column).typeLetter) &&
        !isTimeType(columns.record(result.column).typeLetter)) {
        for (std::size_t i = 0; i < texts.size(); ++i)
            tobrin::NTSSGetData(result.column + 1, static_cast<int>(i) + 1, texts[i]);
        return texts;
    }
    // Dates and times are numbers in the formula language: their day numbers and times go into
    // a number column, where their date texts would not be valid.
    if (plain)
        TieFile(1);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        records::SheetValue value;
        if (plain)
            MySSGetData(result.column + 1, static_cast<int>(i) + 1, value);
        else if (result.isCharacter())
            value.text = std::string(result.textAt(i));
        else
            value.number = result.numberAt(i);
        texts[i] = result.isCharacter() ? (isMissingText(value.text) ? std::string() : value.text)
                                        : fullPrecisionText(value.number, columns.locale());
    }
    if (plain)
        UntieFile();
    return texts;
}

// Cells that the new type could not hold would make the retyping refuse; from row fromRow on
// they lie past the new values and are cleared.
void clearCellsNotFitting(int column, char type, int width, int fromRow)
{
    ColumnStore& columns = store();
    std::string text;
    for (int row = fromRow; row <= columns.allocatedRows(); ++row) {
        tobrin::NTSSGetData(column, row, text);
        if (IsBlankText(text))
            continue;
        // A character column takes a text up to its width: with width 4, "abcd" stays and "abcde"
        // is cleared. For a number column ValidateCellText decides.
        const bool fits = type == 'C' ? text.size() <= static_cast<std::size_t>(width)
                                      : ValidateCellText(text, type, columns.locale());
        if (!fits)
            tobrin::NTSSClearData(column, row);
    }
}

// The formula columns that a formula refers to, as the environment names the columns.
std::vector<int> formulaDependencies(std::string_view formula, const FormulaEnvironment& environment,
                                     const std::set<int>& formulaRecords)
{
    // referencedColumns names each column once, and none for a formula that does not parse, so
    // such a formula counts as having no dependencies.
    std::vector<int> found;
    for (const int record : referencedColumns(formula, environment))
        if (formulaRecords.count(record) > 0)
            found.push_back(record);
    return found;
}

std::string columnName(int record)
{
    return std::string(trimBlanks(store().record(record).nameText()));
}

} // namespace

// The order of steps matters: the texts are taken before any cell is cleared, the cells are
// cleared before the type is set, and the values go in last, when the column already has its new
// type.
bool writeResultIntoColumn(int column, const TokenValues& result, int oldRows)
{
    ColumnStore& columns = store();
    const int index = columns.recordOf(column);
    if (index < 0)
        return false;
    if (result.count > static_cast<std::uint32_t>(kMaxRows)) {
        WarnFormattedById(ids::kTooManyValues, std::to_string(kMaxRows));
        return false;
    }
    const int count = static_cast<int>(result.count);
    const std::vector<std::string> texts = cellTexts(result);
    const char type = result.isCharacter() ? 'C' : 'N';
    const int width = type == 'C' ? result.width : kNumberColumnWidth;

    columns.setLength(column, count);
    // These rows are about to be rewritten, so they are emptied without a test; only the rows
    // after them are tested cell by cell.
    if (count > 0)
        tobrin::NTSSClearDataRange(column, 1, column, count);
    clearCellsNotFitting(column, type, width, count + 1);
    if (!columns.setType(column, type, width))
        return false;
    ColumnRecord& record = columns.record(index);
    record.dimensions[0] = count;
    // The element count of a character column is in characters, so 10 values of width 8 give 80;
    // for numbers it is the number of values.
    if (type == 'C') {
        record.dimensions[1] = width;
        record.elementCount = count * width;
    } else {
        record.elementCount = count;
        record.wholeNumbers = 0;
    }
    // Rows left over from a longer column are blanked: 5 values with oldRows at 8 blank rows 6 to
    // 8.
    for (int row = count + 1; row <= oldRows; ++row)
        tobrin::NTSSSetData(column, row, " ");
    // An empty text stands for a missing value and is skipped, since its cell was cleared above.
    for (int row = 1; row <= count; ++row)
        if (const std::string& text = texts[static_cast<std::size_t>(row - 1)]; !text.empty())
            tobrin::NTSSSetData(column, row, text);
    return true;
}

// Evaluates into a result of its own, not the data sheet's shared one. When the evaluation fails,
// the column keeps its values, as nothing is written before a result exists.
void TransformColumn(int column, std::string_view expression)
{
    SetChangeFlag(1);
    ExpressionFrame frame;
    TokenValues result;
    if (!EvaluateExpression(normalisedFormula(expression), 0, result))
        return;
    // The column holds the result and nothing else: a shorter result blanks the rows after it.
    writeResultIntoColumn(column, result, store().rowCount());
}

void RefillFormulaColumn(int record)
{
    if (!ColumnStore::isRecordNumber(record))
        return;
    TransformColumn(record + 1, formulaOf(record));
    // The letter is set again after the write, so that the column still counts as a formula column
    // whatever the retyping did to its format.
    store().record(record).formatLetter = 'X';
}

void FillAllFormulaColumns()
{
    ColumnStore& columns = store();
    std::set<int> formulaRecords;
    for (int record = 0; record < columns.recordHighWater(); ++record)
        if (isFormulaRecord(record))
            formulaRecords.insert(record);
    if (formulaRecords.empty())
        return;
    // Each entry pairs a formula record with the formula records that must be refilled before it.
    std::vector<std::pair<int, std::vector<int>>> pending;
    for (const int record : formulaRecords)
        pending.emplace_back(record, formulaDependencies(formulaOf(record), sheetFormulaEnvironment(), formulaRecords));

    // In record order, each formula column after those it refers to; a column in a cycle never
    // becomes ready and keeps its cells.
    std::set<int> done;
    for (bool progress = true; progress && !pending.empty();) {
        progress = false;
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            const bool ready = std::all_of(it->second.begin(), it->second.end(),
                                           [&](int dependency) { return done.count(dependency) > 0; });
            if (!ready)
                continue;
            RefillFormulaColumn(it->first);
            done.insert(it->first);
            // Erasing invalidates the iterator, so the scan starts again from the front and takes
            // the lowest ready record each time. With formula records 0, 1 and 2, where 0 refers
            // to 2, the order is 1, 2, 0.
            pending.erase(it);
            progress = true;
            break;
        }
    }
    // Only the first column left is named; it may be part of the cycle or merely refer to a column
    // that is.
    if (!pending.empty())
        WarnFormattedById(ids::kFormulaColumnCycle, columnName(pending.front().first));
    columns.relockCells();
}

int HasFormulas()
{
    for (int record = 0; record < store().recordHighWater(); ++record)
        if (isFormulaRecord(record))
            return 1;
    return 0;
}

// The formula is evaluated in full, because a mere check applies no function and so would not
// settle the type of a computed result. A domain error counts as a failure here and gives 'N'.
char formulaResultTypeOf(std::string_view formula)
{
    QuietFormulaMessages quiet;
    ExpressionFrame frame;
    TokenValues result;
    if (!EvaluateExpression(normalisedFormula(formula), 0, result) || dataSheet().formulas.domainError != 0)
        return 'N';
    return result.isCharacter() ? 'C' : 'N';
}

char FormulaResultType(int record)
{
    if (!ColumnStore::isRecordNumber(record))
        return 'N';
    return formulaResultTypeOf(store().record(record).formulaText());
}

bool formulaColumnAllowed(int record, std::string_view formula, std::string_view name)
{
    ColumnStore& columns = store();
    // References are resolved under the name the column is about to have, so a formula that uses
    // this new name is seen to refer to its own column.
    const RenamedColumnEnvironment environment(sheetFormulaEnvironment(), record, name);
    // The record joins the set although it may not be a formula column yet; otherwise
    // formulaDependencies would leave out references to it and no cycle would be found.
    std::set<int> formulaRecords{record};
    for (int each = 0; each < columns.recordHighWater(); ++each)
        if (isFormulaRecord(each))
            formulaRecords.insert(each);

    // Follow the references from the new formula through the other formula columns.
    std::vector<int> toVisit = formulaDependencies(normalisedFormula(formula), environment, formulaRecords);
    std::set<int> seen;
    while (!toVisit.empty()) {
        const int next = toVisit.back();
        toVisit.pop_back();
        // If the new formula of record 3 refers to 5 and the formula of 5 refers to 3, the walk
        // visits 5, then reaches 3 and refuses.
        if (next == record) {
            WarnFormattedById(ids::kFormulaColumnCycle, trimBlanks(name));
            return false;
        }
        // A column reached by two paths is followed once, which also ends the walk when it meets a
        // cycle that does not include the record.
        if (!seen.insert(next).second)
            continue;
        for (const int dependency : formulaDependencies(formulaOf(next), environment, formulaRecords))
            toVisit.push_back(dependency);
    }
    return true;
}

} // namespace gridell
