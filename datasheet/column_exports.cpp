#include "datasheet/column_exports.h"

#include "datasheet/column_properties.h"
#include "datasheet/data_file_open.h"
#include "datasheet/data_links.h"
#include "datasheet/data_sheet.h"

namespace gridell {
namespace {

char letterOf(std::int32_t argument)
{
    return static_cast<char>(argument & 0xFF);
}

ColumnStore& store()
{
    return dataSheet().columns;
}

}  // namespace

int AddColumn(std::string_view name, std::int32_t type, std::int32_t width, std::int32_t unused)
{
    (void)unused;
    return store().addColumn(name, letterOf(type), width) ? 1 : 0;
}

int SetColumn(int column, std::string_view name, std::int32_t type, std::int32_t width)
{
    return store().setColumn(column, name, letterOf(type), width) ? 1 : 0;
}

int InsertColumn(int column, std::string_view name, std::int32_t type, std::int32_t width)
{
    // A link that the new column would cut is offered for removal; keeping it keeps the sheet.
    if (!CheckLinkConflict(1, 1, store().rowCount(), column, column) ||
        !store().insertColumn(column, name, letterOf(type), width))
        return 0;
    MoveLinkColumns(column, 1);
    return 1;
}

int DeleteColumn(int column)
{
    if (!CheckLinkConflict(0, 1, store().rowCount(), column, column) || !store().deleteColumn(column))
        return 0;
    MoveLinkColumns(column, -1);
    return 1;
}

int ClearColumn(int column)
{
    return store().clearColumn(column) ? 1 : 0;
}

int SetType(int column, std::int32_t type, std::int32_t width, std::int32_t unused)
{
    (void)unused;
    // Values still in the file are stored for the old type: they are loaded first and then
    // retyped, or refused, as the cells of a loaded sheet are.
    if (store().holdsStoredValues(column) && !LoadSheetValues())
        return 0;
    return store().setType(column, letterOf(type), width) ? 1 : 0;
}

int SetLength(int column, std::int32_t rows, std::int32_t unused)
{
    (void)unused;
    return store().setLength(column, rows) ? 1 : 0;
}

int SetNrows(std::int32_t rows)
{
    return store().setNrows(rows) ? 1 : 0;
}

int SetMaxcols(std::int32_t columns)
{
    return store().setMaxcols(columns);
}

int modifycolumn(int record, std::string_view comment, std::int32_t formatLetter, std::int32_t decimals,
                 std::string_view newName, std::string_view formula, std::int32_t noUndo, std::int32_t width)
{
    const ColumnProperties properties{std::string(comment), letterOf(formatLetter), decimals,
                                      std::string(newName), std::string(formula), width};
    return applyColumnProperties(dataSheet(), record, properties, noUndo != 0) ? 1 : 0;
}

}  // namespace gridell
