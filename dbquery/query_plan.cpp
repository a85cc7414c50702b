/*
 * Holds the text rules of a query: classing SQL types, quoting identifiers, shaping sheet headers,
 * composing the SELECT and converting between the driver's UTF-8 and the sheet's Windows-1252. The
 * functions keep no state and talk to neither the driver nor the grid. selectStatement relies on
 * quoteIdentifier for every name, and columnListing relies on sheetText for what a list shows.
 */
#include "dbquery/query_plan.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cctype>

#include "platform/text_encoding.h"

namespace querin {

char typeLetterOf(int sqlDataType)
{
    switch (sqlDataType) {
    case SQL_TINYINT:
    case SQL_BIGINT:
    case SQL_BIT:
    case SQL_NUMERIC:
    case SQL_DECIMAL:
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_FLOAT:
    case SQL_REAL:
    case SQL_DOUBLE:
        return 'N';
    // Dates, times, binary data and any code not listed count as text.
    default:
        return 'C';
    }
}

std::string quoteIdentifier(std::string_view name, std::string_view quote)
{
    if (quote.empty())
        return std::string(name);
    std::string result(quote);
    for (std::size_t i = 0; i < name.size();) {
        // A quote inside the name is doubled so that it does not end the identifier: a"b becomes
        // "a""b". The comparison spans the whole quote string, so one of several characters works
        // too.
        if (name.substr(i, quote.size()) == quote) {
            result += quote;
            result += quote;
            i += quote.size();
        } else {
            result += name[i++];
        }
    }
    result += quote;
    return result;
}

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter: tolower is undefined for negative values, which a plain char
               // can hold for accented letters.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

// Returns one header per name, in the same order, unique without regard to case. Unit-Price
// followed by unit price gives Unit_Price and unit_price_2.
std::vector<std::string> headerNames(const std::vector<std::string>& names)
{
    std::vector<std::string> result;
    const auto taken = [&result](std::string_view name) {
        return std::any_of(result.begin(), result.end(),
                           [name](const std::string& each) { return sameIgnoringCase(each, name); });
    };
    for (const std::string& original : names) {
        std::string name = original;
        // The sheet's names hold letters, digits and "#$%.?@_" and begin with a letter, "#" or "_".
        std::replace_if(
            name.begin(), name.end(),
            [](char c) {
                const auto byte = static_cast<unsigned char>(c);
                return byte < 0x80 && !std::isalnum(byte) &&
                       std::string_view("#$%.?@_").find(c) == std::string_view::npos;
            },
            '_');
        // Prefixed before the cut below, so the added character counts towards the length. An
        // empty name becomes "_", and 1st becomes _1st.
        if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front())) || name.front() == '$' ||
            name.front() == '%' || name.front() == '.' || name.front() == '?' || name.front() == '@')
            name.insert(0, "_");
        name.resize(std::min(name.size(), kHeaderLength));
        std::string unique = name;
        for (int n = 2; taken(unique); ++n) {
            const std::string suffix = "_" + std::to_string(n);
            // The stem gives way to the suffix, keeping the length limit: were it 10, a second
            // ABCDEFGHIJ would become ABCDEFGH_2. Each try starts from name, so suffixes do not
            // pile up.
            unique = name.substr(0, kHeaderLength - suffix.size()) + suffix;
        }
        result.push_back(unique);
    }
    return result;
}

// Expects at least one column. Names are quoted here, but the condition is appended as it stands,
// so its identifiers must already be quoted.
std::string selectStatement(const std::vector<std::string>& columns, const TableName& table, std::string_view condition,
                            std::string_view quote)
{
    std::string statement = "SELECT ";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0)
            statement += ", ";
        statement += quoteIdentifier(columns[i], quote);
    }
    statement += " FROM ";
    if (!table.schema.empty())
        statement += quoteIdentifier(table.schema, quote) + ".";
    statement += quoteIdentifier(table.name, quote);
    // True for an empty condition as well, so both empty and blank text select the whole table.
    const bool blank = std::all_of(condition.begin(), condition.end(),
                                   [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
    if (!blank) {
        statement += " WHERE ";
        statement += condition;
    }
    return statement;
}

std::string columnListing(const ColumnInfo& column)
{
    return sheetText(column.name) + " (" + sheetText(column.typeName) + ")";
}

std::string sheetText(std::string_view text)
{
    // Text that is not valid UTF-8 is taken to be in a single-byte encoding already and passes
    // unchanged.
    if (!platform::isValidUtf8(text))
        return std::string(text);
    if (auto converted = platform::utf8ToCp1252(text))
        return *converted;
    std::string result;
    // Character by character: what Windows-1252 holds stays, the rest becomes "?".
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte alone gives the length, which holds only because the text was found valid
        // above. A three-byte character outside Windows-1252 thus becomes a single "?".
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const auto piece = platform::utf8ToCp1252(text.substr(i, length));
        result += piece ? *piece : std::string("?");
        i += length;
    }
    return result;
}

std::string driverText(std::string_view text)
{
    return platform::cp1252ToUtf8(text);
}

} // namespace querin
