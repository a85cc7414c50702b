/*
 * Tests a text against the type of its sheet column and changes one of the two: a text that does
 * not fit turns the column into characters and stays as it was, while a fitting number is
 * rewritten in place. Blank texts, unknown columns and character columns leave both untouched.
 */
#include "datasheet/pasted_text.h"

#include <algorithm>

#include "calllayer/call_layer.h"
#include "datasheet/cell_text.h"
#include "datasheet/data_sheet.h"
#include "datasheet/day_numbers.h"
#include "records/missing_value.h"

namespace gridell {
namespace {

// Types other than date and time share one check as 'N'; fixed decimals and whole numbers are
// shaped later by FormatCellText.
bool fits(std::string_view text, char type, const SheetLocale& locale)
{
    if (isDateType(type) || isTimeType(type))
        return ValidateCellText(text, type, locale);
    return ValidateCellText(text, 'N', locale);
}

}  // namespace

int NormalizeCellText(int column, std::string& text)
{
    ColumnStore& store = dataSheet().columns;
    const int index = store.recordOf(column);
    if (index < 0 || IsBlankText(text))
        return 0;
    ColumnRecord& record = store.record(index);
    const char type = record.typeLetter;
    if (type == 'C')
        return 0;
    record.wholeNumbers = 0;
    const SheetLocale& locale = store.locale();
    std::string plain = text;
    if (!isDateType(type) && !isTimeType(type))
        plain.erase(std::remove(plain.begin(), plain.end(), locale.thousands), plain.end());
    if (!fits(trimBlanks(plain), type, locale)) {
        record.formatLetter = record.typeLetter = 'C';
        record.storageKind = records::kStoredCharacters;
        record.dimensionCount = 2;
        record.dimensions[1] = std::max(record.displayWidth, 1);
        tobrin::NTSSSetTypeEdit(column, kCharacterCellLength);
        return 1;
    }
    if (isDateType(type) || isTimeType(type))
        return 0;
    text = plain;
    // A missing number keeps its text without thousands marks and is not formatted.
    if (records::isMissing(TextToNumber(plain, locale)))
        return 0;
    if ((type >= '0' && type <= '9') || type == 'I')
        text = FormatCellText(plain, type, locale);
    return 0;
}

}  // namespace gridell
