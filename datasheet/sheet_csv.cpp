#include "datasheet/sheet_csv.h"

#include <functional>
#include <optional>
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
    return sheetValueText(value, type, columns.locale());
}

std::string cellField(int column, int row, char type, bool& endMark)
{
    records::SheetValue value;
    MySSGetData(column, row, value);
    if (type == 'C') {
        const std::string text = withoutTrailingBlanks(value.text);
        endMark = text.find(kEndOfTextMark) != std::string::npos;
        return text.empty() ? std::string() : csvQuoted(platform::cp1252ToUtf8(text));
    }
    if (records::isMissing(value.number))
        return {};
    if (isDateOrTime(type))
        return plainField(platform::cp1252ToUtf8(shownText(column, row, type, value.number)));
    // The shortest text that reads back as the same double, always with '.'.
    return fullPrecisionText(value.number, SheetLocale{});
}

// The name of record k in the names GetNames gives.
std::string_view columnName(std::string_view names, int k)
{
    const std::string_view field = names.substr(static_cast<std::size_t>(k) * kNameFieldSize, kNameFieldSize);
    return trimBlanks(field.substr(0, field.find('\0')));
}

// The tied file is untied on every way out, an exception's too.
class TiedForReading {
public:
    TiedForReading() { TieFile(1); }
    ~TiedForReading() { UntieFile(); }
    TiedForReading(const TiedForReading&) = delete;
    TiedForReading& operator=(const TiedForReading&) = delete;
};

// Hands the text on in pieces of about this size, so that a sheet of any size is never whole in
// memory as text.
constexpr std::size_t kPieceSize = 1 << 20;

// Stops at the first text cell holding the end-of-text mark, and returns its place.
std::optional<SheetCell> writeCsvText(const std::function<void(std::string_view)>& put)
{
    std::string names;
    const int columns = GetNames(names);
    std::string text;
    text.reserve(kPieceSize + kPieceSize / 4);
    for (int k = 0; k < columns; ++k)
        text += (k ? "," : "") + plainField(platform::cp1252ToUtf8(std::string(columnName(names, k))));
    text += '\n';
    const int rows = GetNrows();
    const TiedForReading tied;
    for (int row = 1; row <= rows; ++row) {
        const std::size_t start = text.size();
        for (int k = 0; k < columns; ++k) {
            if (k)
                text += ',';
            bool endMark = false;
            text += cellField(k + 1, row, static_cast<char>(GetType(k)), endMark);
            if (endMark)
                return SheetCell{std::string(columnName(names, k)), row};
        }
        // A row of one missing cell would be an empty line, which readers skip or, as the last
        // line, drop (R takes a line of an empty quoted field for an empty one too): a bare NA,
        // which they read as a missing value, keeps it a row.
        if (columns > 0 && text.size() == start)
            text += "NA";
        text += '\n';
        if (text.size() >= kPieceSize) {
            put(text);
            text.clear();
        }
    }
    put(text);
    return std::nullopt;
}

} // namespace

std::string sheetCsvText()
{
    std::string text;
    writeCsvText([&](std::string_view piece) { text += piece; });
    return text;
}

CsvWrite writeSheetCsv(const std::filesystem::path& path)
{
    platform::FileReplacement file(path);
    CsvWrite written;
    written.endMark = writeCsvText([&](std::string_view piece) { file.write(piece); });
    // A file that would read back cut short is not written: the temporary file goes.
    written.result = written.endMark ? platform::ReplaceResult::NotWritten : file.commit();
    return written;
}

} // namespace gridell
