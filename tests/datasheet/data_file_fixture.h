#pragma once

// A loaded sheet with a temporary folder for data files, and what a test compares of a sheet:
// its columns' descriptions and cell texts.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calllayer/call_layer.h"
#include "datasheet/cell_text.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "platform/message_box.h"
#include "tests/datasheet/sheet_fixture.h"
#include "tests/support/test_support.h"

namespace orvan::test {

struct SheetColumn {
    std::string name;
    char format = 0;
    char type = 0;
    int width = 0;
    std::string comment;
    std::string formula;
    int storage = 0;
    std::vector<std::string> cells;
    friend bool operator==(const SheetColumn&, const SheetColumn&) = default;
};

inline void PrintTo(const SheetColumn& column, std::ostream* out)
{
    *out << column.name << " " << column.format << column.type << " w" << column.width << " s" << column.storage
         << " [";
    for (const std::string& cell : column.cells)
        *out << cell << "|";
    *out << "]";
}

// The sheet's columns in use, with their cells from row 1 to the row count (values loaded
// first).
inline std::vector<SheetColumn> sheetSnapshot()
{
    gridell::ColumnStore& store = gridell::dataSheet().columns;
    std::vector<SheetColumn> columns;
    for (int c = 1; c <= store.columnCount(); ++c) {
        const gridell::ColumnRecord& record = store.record(store.recordOf(c));
        SheetColumn column{std::string(gridell::trimBlanks(record.nameText())),
                           record.formatLetter,
                           record.typeLetter,
                           record.displayWidth,
                           std::string(record.commentText()),
                           std::string(gridell::trimBlanks(record.formulaText())),
                           record.storageKind,
                           {}};
        std::string text;
        for (int r = 1; r <= store.rowCount(); ++r) {
            tobrin::NTSSGetData(c, r, text);
            column.cells.push_back(text);
        }
        columns.push_back(std::move(column));
    }
    return columns;
}

inline void writeBytes(const std::filesystem::path& file, const std::vector<std::byte>& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void writeText(const std::filesystem::path& file, std::string_view text)
{
    std::ofstream out(file, std::ios::binary);
    out << text;
}

inline std::vector<std::byte> readBytes(const std::filesystem::path& file)
{
    const std::string text = readFile(file);
    const auto* first = reinterpret_cast<const std::byte*>(text.data());
    return {first, first + text.size()};
}

inline std::int32_t wordAt(const std::vector<std::byte>& bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;)
        value = value << 8 | static_cast<std::uint32_t>(bytes.at(offset + i));
    return static_cast<std::int32_t>(value);
}

// A loaded sheet with a folder for its files.
class DataFileTest : public LoadedSheet {
protected:
    std::string path(std::string_view name) const { return (dir.path() / name).string(); }
    // A sheet of one column holding 42, which a refused file must leave as it is.
    void keepOneColumn()
    {
        gridell::AddColumn("Kept", 'N', 13, 0);
        gridell::SetLength(1, 1, 0);
        gridell::MySSSetData(1, 1, "42");
    }

    TempDir dir;
};

}  // namespace orvan::test
