#include "datasheet/sheet_csv.h"

#include <span>
#include <string_view>

#include "calllayer/call_layer.h"
#include "datasheet/cell_text.h"
#include "datasheet/data_access.h"
#include "datasheet/data_file_values.h"
#include "datasheet/data_sheet.h"
#include "platform/file_replace.h"
#include "platform/text_encoding.h"
#include "records/column_record.h"
#include "records/missing_value.h"

namespace gridell {
namespace {

constexpr int kNameFieldSize = records::kColumnNameLength + 1;

std::string csvQuoted(std::string_view text)
{
    std::string field = "\"";
    for (char c : text) {
        if (c == '"')
            field += '"';
        field += c;
    }
    return field + '"';
}

// A field that would break the line apart is quoted.
std::string plainField(std::string_view text)
{
    return text.find_first_of(",\"\r\n") == std::string_view::npos ? std::string(text) : csvQuoted(text);
}

std::string withoutTrailingBlanks(std::string_view text)
{
    const auto last = text.find_last_not_of(' ');
    return std::string(last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1));
}

bool isDateOrTime(char type)
{
    return std::string_view("DMQST").find(type) != std::string_view::npos;
}

// The cell as the sheet shows it: the grid's text while the sheet is loaded, otherwise the
// text the stored value becomes when it loads.
std::string shownText(int column, int row, char type, double value)
{
    const auto& columns = dataSheet().columns;
    if (columns.sheetLoaded()) {
        std::string text;
        tobrin::NTSSGetData(column, row, text);
        return std::string(trimBlanks(text));
    }
    return storedValueText(value, type, false, columns.locale());
}

std::string cellField(int column, int row, char type)
{
    records::SheetValue value;
    MySSGetData(column, row, value);
    if (type == 'C') {
        const std::string text = withoutTrailingBlanks(value.text);
        return text.empty() ? std::string() : csvQuoted(platform::cp1252ToUtf8(text));
    }
    if (records::isMissing(value.number))
        return {};
    if (isDateOrTime(type))
        return plainField(platform::cp1252ToUtf8(shownText(column, row, type, value.number)));
    // The shortest text that reads back as the same double, always with '.'.
    return fullPrecisionText(value.number, SheetLocale{});
}

} // namespace

std::string sheetCsvText()
{
    std::string names;
    const int columns = GetNames(names);
    std::string text;
    for (int k = 0; k < columns; ++k) {
        const std::string_view field =
            std::string_view(names).substr(static_cast<std::size_t>(k) * kNameFieldSize, kNameFieldSize);
        text += (k ? "," : "") +
                plainField(platform::cp1252ToUtf8(std::string(trimBlanks(field.substr(0, field.find('\0'))))));
    }
    text += '\n';
    const int rows = GetNrows();
    TieFile(1);
    for (int row = 1; row <= rows; ++row) {
        const std::size_t start = text.size();
        for (int k = 0; k < columns; ++k) {
            if (k)
                text += ',';
            text += cellField(k + 1, row, static_cast<char>(GetType(k)));
        }
        // A row of one missing cell would be an empty line, which readers skip or, as the last
        // line, drop (R takes a line of an empty quoted field for an empty one too): a bare NA,
        // which they read as a missing value, keeps it a row.
        if (columns > 0 && text.size() == start)
            text += "NA";
        text += '\n';
    }
    UntieFile();
    return text;
}

bool writeSheetCsv(const std::filesystem::path& path)
{
    const std::string text = sheetCsvText();
    return platform::replaceFileContents(path, std::as_bytes(std::span(text.data(), text.size()))) ==
           platform::ReplaceResult::Replaced;
}

} // namespace gridell
