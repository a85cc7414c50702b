/*
 * Reads, evaluates and writes the data sheet through the gridell exports, in three call sequences.
 * Reading goes from tieColumns through readCell to untieColumns, with a per-column cache of
 * numbers that both ends empty. Evaluating starts with evaluate; the evaluated queries describe
 * its result, nextValue delivers it and endValues releases it. Writing goes from beginWriting
 * through writeColumn to endWriting. readCell and readNumbers add 1 to the column before they call
 * the sheet, while the other methods pass theirs unchanged.
 */
#include "adapters/sheet_adapter.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "datasheet/browse_window.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/expression_exports.h"
#include "datasheet/formula_sheet.h"
#include "records/column_record.h"

namespace orvan {
namespace {

// The sheet's status queries: no sheet loaded, and a loaded sheet that is not modified.
constexpr int kStatusNoSheet = 23;
constexpr int kStatusNotModified = 27;

} // namespace

std::vector<std::string> DataSheetAccess::columnNames()
{
    // 33 characters a name: blank-padded, NUL last.
    std::string names;
    const int count = gridell::GetNames(names);
    constexpr std::size_t kField = records::kColumnNameLength + 1;
    std::vector<std::string> result;
    // Stops at the count or at the last whole field of the buffer, whichever comes first. With
    // fields of 33, the name at i = 2 takes characters 66 to 98 and needs a buffer of at least 99.
    for (int i = 0; i < count && (static_cast<std::size_t>(i) + 1) * kField <= names.size(); ++i) {
        std::string name = names.substr(static_cast<std::size_t>(i) * kField, kField);
        // Cuts at the first NUL, or keeps the whole field when there is none (npos). The padding
        // blanks before the NUL stay in the name.
        name.resize(std::min(name.find('\0'), name.size()));
        result.push_back(std::move(name));
    }
    return result;
}

int DataSheetAccess::rowCount()
{
    return gridell::GetNrows();
}
char DataSheetAccess::columnType(int column)
{
    return static_cast<char>(gridell::GetType(column));
}
int DataSheetAccess::columnWidth(int column)
{
    return gridell::GetWidth(column);
}
void DataSheetAccess::tieColumns()
{
    gridell::TieFile(1);
    // Numbers kept from an earlier tie may be out of date; once cleared, the first readCell of a
    // column fetches them again.
    tiedNumbers_.clear();
}

void DataSheetAccess::readCell(int column, int row, records::SheetValue& value)
{
    auto kept = tiedNumbers_.find(column);
    if (kept == tiedNumbers_.end()) {
        // An empty optional is stored too, so a column without numbers is asked for them once per
        // tie and not at every cell.
        std::optional<gridell::ColumnNumbers> numbers;
        if (const gridell::ColumnNumbers* parsed = gridell::GetColumnNumbers(column + 1))
            numbers = *parsed;
        kept = tiedNumbers_.emplace(column, std::move(numbers)).first;
    }
    const std::optional<gridell::ColumnNumbers>& numbers = kept->second;
    // The cache counts only while the sheet confirms it. After a change the cells are read one by
    // one, because the stale entry is not replaced before the next tie.
    if (numbers && row >= 1 && gridell::ColumnNumbersHold(column + 1, *numbers)) {
        // A row past the kept numbers leaves the default value. Rows count from 1, so row 3 is
        // element 2.
        value = records::SheetValue{};
        if (static_cast<std::size_t>(row) <= numbers->numbers.size())
            value.number = numbers->numbers[static_cast<std::size_t>(row - 1)];
        return;
    }
    gridell::MySSGetData(column + 1, row, value);
}

bool DataSheetAccess::readNumbers(int column, std::span<double> numbers)
{
    const gridell::ColumnNumbers* parsed = gridell::GetColumnNumbers(column + 1);
    if (!parsed)
        return false;
    // Five numbers for a span of eight copy five and fill the last three with the missing value;
    // eight for a span of five copy the first five.
    const std::size_t present = std::min(numbers.size(), parsed->numbers.size());
    std::copy_n(parsed->numbers.begin(), present, numbers.begin());
    std::fill(numbers.begin() + static_cast<std::ptrdiff_t>(present), numbers.end(), records::kMissing);
    return true;
}

void DataSheetAccess::untieColumns()
{
    tiedNumbers_.clear();
    gridell::UntieFile();
}

int DataSheetAccess::evaluate(std::string_view expression, bool quiet)
{
    // The optional builds the guard only for a quiet call and keeps it alive until the return, so
    // it covers the evaluation below.
    std::optional<gridell::QuietFormulaMessages> silence;
    if (quiet)
        silence.emplace();
    return gridell::SetupTheData(expression);
}
int DataSheetAccess::evaluatedCount()
{
    // The index picks the fact about the current result: 0 count, 1 type, 2 width, 3 column.
    return gridell::GetTheInfo(0);
}
char DataSheetAccess::evaluatedType()
{
    return static_cast<char>(gridell::GetTheInfo(1));
}
int DataSheetAccess::evaluatedWidth()
{
    return gridell::GetTheInfo(2);
}
int DataSheetAccess::evaluatedColumn()
{
    return gridell::GetTheInfo(3);
}
void DataSheetAccess::nextValue(records::SheetValue& value)
{
    gridell::SendTheData(1, value);
}

// A computed result stays held by the evaluator until this call.
void DataSheetAccess::endValues()
{
    records::SheetValue unused;
    // 0 ends the result where nextValue passes 1 to fetch; the value argument is required by the
    // signature and is dropped.
    gridell::SendTheData(0, unused);
}

void DataSheetAccess::setSelectionRows(int rows)
{
    gridell::SetNSelectrows(rows);
}

bool DataSheetAccess::loaded()
{
    return gridell::Status(kStatusNoSheet) == 0;
}

void DataSheetAccess::load()
{
    // Calls the browse window's procedure directly with the load command. No outcome is returned,
    // so a caller asks loaded() afterwards.
    if (!loaded())
        gridell::BrowseWndProc(nullptr, gridell::kCommandMessage, gridell::kBrowseLoad, 0);
}

int DataSheetAccess::columnCount()
{
    return gridell::GetNcols();
}

bool DataSheetAccess::appendColumn(const std::string& name, char type, int width)
{
    return gridell::AddColumn(name, type, width, 1) != 0;
}

bool DataSheetAccess::emptyColumn(int column)
{
    return gridell::ClearColumn(column) != 0;
}

bool DataSheetAccess::retypeColumn(int column, char type, int width)
{
    return gridell::SetType(column, type, width, 1) != 0;
}

void DataSheetAccess::removeColumn(int column)
{
    gridell::DeleteColumn(column);
}

int DataSheetAccess::changedFlag()
{
    // -1 keeps "no sheet" apart from 0 for unmodified and 1 for modified.
    if (!loaded())
        return -1;
    return gridell::Status(kStatusNotModified) ? 0 : 1;
}

void DataSheetAccess::setChangedFlag(int changed)
{
    gridell::SetChangeFlag(changed);
}
void DataSheetAccess::beginWriting()
{
    gridell::TieFile(0);
}

void DataSheetAccess::writeColumn(int column, const std::vector<std::string>& cells)
{
    const int rows = static_cast<int>(cells.size());
    // The sheet only grows here, and before its cells are written; a shorter column leaves the row
    // count alone.
    if (rows > gridell::GetNrows())
        gridell::SetNrows(rows);
    for (int row = 1; row <= rows; ++row)
        gridell::MySSSetData(column, row, cells[static_cast<std::size_t>(row - 1)]);
    // The column ends at the cells just written, so an empty list writes nothing and sets the
    // length to 0.
    gridell::SetLength(column, rows, 0);
}

void DataSheetAccess::endWriting()
{
    gridell::UntieFile();
}

} // namespace orvan
