/*
 * Recodes one sheet column in place, row by row, by turning ranges of values into new values.
 * RecodeColumn first has SetRecodeUndo keep the old cells, then picks a number path or a text path
 * once for the whole column, from the rules and the column's type letter. On either path the
 * listed rules are tried in order, and a number that no rule holds may still fall into the
 * continued series, if recodePatternHolds accepted the rules beforehand. Cells are read and
 * written through the grid, so recoded numbers, dates and times are turned back into cell text
 * before they are stored.
 */
#include "datasheet/recode_column.h"

#include <cmath>

#include "calllayer/call_layer.h"
#include "datasheet/cell_text.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "datasheet/day_numbers.h"
#include "datasheet/sheet_editing.h"
#include "records/sheet_value.h"

namespace gridell {
namespace {

// The slack of a continued range's ends, which are computed and may be a rounding off.
constexpr double kSeriesTolerance = 1e-10;

// Working on the two distances rather than on the values lets recodeNumber add its slack to a gap
// before the ends are tested.
bool inRange(int closure, double lowGap, double highGap)
{
    // lowGap = v - low, highGap = high - v.
    switch (closure) {
    case 0:
        return lowGap >= 0 && highGap >= 0;
    case 1:
        return lowGap >= 0 && highGap > 0;
    case 2:
        return lowGap > 0 && highGap >= 0;
    default:
        return lowGap > 0 && highGap > 0;
    }
}

template <typename T>
bool inClosure(int closure, const T& value, const T& low, const T& high, int (*compare)(const T&, const T&))
{
    // The second comparison has its arguments turned round so that both results are positive
    // inside the range, as inRange expects of its gaps.
    return inRange(closure, compare(value, low), compare(high, value));
}

int compareNumbers(const double& a, const double& b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

int compareTexts(const std::string& a, const std::string& b)
{
    return compareTextsIgnoringCase(a, b);
}

bool complete(const RecodeRules& rules, std::size_t i)
{
    return !records::isMissing(rules.from[i]) && !records::isMissing(rules.to[i]) &&
           !records::isMissing(rules.newValue[i]);
}

char lowerCase(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 'A' && byte <= 'Z')
        return static_cast<char>(byte + 32);
    // In Windows-1252 these accented capitals lie 32 below their small letters, as the ASCII ones
    // do. 0xD7 is the multiplication sign and has no case. The capitals handled in the switch
    // don't follow that distance and need their own pairs.
    if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)
        return static_cast<char>(byte + 32);
    switch (byte) {
    case 0x8A:
        return static_cast<char>(0x9A);
    case 0x8C:
        return static_cast<char>(0x9C);
    case 0x8E:
        return static_cast<char>(0x9E);
    case 0x9F:
        return static_cast<char>(0xFF);
    default:
        return c;
    }
}

// The recoded number, or nullopt-like `matched` false when no rule holds it.
bool recodeNumber(const RecodeRules& rules, bool pattern, double& value)
{
    const int closure = rules.closure;
    // The first complete rule that holds the value wins, so where two ranges overlap or share an
    // included end, the order of the rules decides.
    for (std::size_t i = 0; i < kRecodeRules; ++i)
        if (complete(rules, i) && inClosure(closure, value, rules.from[i], rules.to[i], compareNumbers)) {
            value = rules.newValue[i];
            return true;
        }
    if (!rules.extendPattern || !pattern)
        return false;
    const double step = rules.from[1] - rules.from[0];
    const double newStep = rules.newValue[1] - rules.newValue[0];
    // With rules 0 to 10 giving 1 and 10 to 20 giving 2, step is 10 and newStep 1. For 35, k is 3
    // and the range 30 to 40 gives 1 + 3 * 1 = 4.
    const double k = std::trunc((value - rules.from[0]) / step);
    // Only an end that belongs to the range is widened: an excluded end widened would take in
    // the boundary value its neighbour owns.
    const bool lowIncluded = closure == 0 || closure == 1;
    const bool highIncluded = closure == 0 || closure == 2;
    // The neighbours are tried as well because trunc rounds towards zero and an end may belong to
    // the range before. In the same series -5 has k = 0 but lies in -10 to 0, found at j = -1.
    // With only high ends included, 30 has k = 3 but belongs to 20 to 30, found at j = 2.
    for (const double j : {k - 1, k, k + 1}) {
        const double low = rules.from[0] + j * step;
        const double high = rules.to[0] + j * step;
        const double lowGap = value - low + (lowIncluded ? kSeriesTolerance : 0.0);
        const double highGap = high - value + (highIncluded ? kSeriesTolerance : 0.0);
        if (inRange(closure, lowGap, highGap)) {
            value = rules.newValue[0] + j * newStep;
            return true;
        }
    }
    return false;
}

bool recodeText(const RecodeRules& rules, std::string& text)
{
    for (std::size_t i = 0; i < kRecodeRules; ++i) {
        const std::string from(trimBlanks(rules.fromText[i]));
        const std::string to(trimBlanks(rules.toText[i]));
        if (from.empty() || to.empty() || trimBlanks(rules.newText[i]).empty())
            continue;
        if (inClosure(rules.closure, text, from, to, compareTexts)) {
            // The new text goes in as the rule gives it; only the range ends were trimmed for the
            // comparison.
            text = rules.newText[i];
            return true;
        }
    }
    return false;
}

// The cell text of a number in a column of the type.
std::string numberText(double value, char type, const SheetLocale& locale)
{
    if (records::isMissing(value) || !std::isfinite(value))
        return {};
    if (isDateType(type) || isTimeType(type)) {
        const double whole = std::round(value);
        // The limit keeps the cast to int defined; a date or time beyond it becomes an empty cell.
        if (std::fabs(whole) > 2147483647.0)
            return {};
        const int number = static_cast<int>(whole);
        return isDateType(type) ? NumberToDateText(number, type, locale) : TimeNumberToText(number, type, locale);
    }
    return fullPrecisionText(value, locale);
}

} // namespace

int compareTextsIgnoringCase(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(lowerCase(a[i]));
        const auto y = static_cast<unsigned char>(lowerCase(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When one text is the beginning of the other, the shorter one comes first.
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool recodePatternHolds(const RecodeRules& rules)
{
    if (!rules.numeric || !complete(rules, 0) || !complete(rules, 1))
        return false;
    // Rules 1 and 2 set the measure for the rest: 0 to 10 giving 1 and 10 to 20 giving 2 have
    // width 10, step 10 and newStep 1, so a third rule must be 20 to 30 giving 3. The differences
    // are compared exactly, without kSeriesTolerance.
    const double width = rules.to[0] - rules.from[0];
    const double step = rules.from[1] - rules.from[0];
    const double newStep = rules.newValue[1] - rules.newValue[0];
    // A step of 0 would make every range the same one and leave nothing to divide by.
    if (step == 0 || rules.to[1] - rules.from[1] != width || rules.to[1] - rules.to[0] != step)
        return false;
    for (std::size_t i = 2; i < kRecodeRules; ++i) {
        if (!complete(rules, i))
            continue;
        if (rules.to[i] - rules.from[i] != width || rules.from[i] - rules.from[i - 1] != step ||
            rules.to[i] - rules.to[i - 1] != step || rules.newValue[i] - rules.newValue[i - 1] != newStep)
            return false;
    }
    return true;
}

int RecodeColumn(int column, const RecodeRules& rules)
{
    ColumnStore& columns = dataSheet().columns;
    const int index = columns.recordOf(column);
    if (index < 0)
        return 0;
    // The old cells must be saved before the first one is overwritten, and a refusal leaves here
    // with nothing recoded.
    if (!SetRecodeUndo(column))
        return 0;
    const char type = columns.record(index).typeLetter;
    // A character column takes the text path even under numeric rules, and then only the text
    // arrays of the rules are read.
    const bool numeric = rules.numeric && type != 'C';
    const bool pattern = numeric && recodePatternHolds(rules);
    const SheetLocale& locale = columns.locale();
    const int rows = GetNrows();
    for (int row = 1; row <= rows; ++row) {
        if (numeric) {
            records::SheetValue cell;
            MySSGetData(column, row, cell);
            const double old = cell.number;
            if (records::isMissing(old))
                continue;
            // The rules work on a copy so that the outcome can be compared with the old number,
            // and an unchanged cell keeps the text it has.
            double value = old;
            if (!recodeNumber(rules, pattern, value) && rules.unmatchedToMissing)
                value = records::kMissing;
            if (value != old)
                MySSSetData(column, row, numberText(value, type, locale));
        } else {
            // The whole text of the cell, however long the column's values are declared.
            std::string text;
            tobrin::NTSSGetData(column, row, text);
            const std::string old(trimBlanks(text));
            if (old.empty())
                continue;
            // A cell no rule changed still goes back trimmed.
            const std::string raw = std::move(text);
            // The rules see the trimmed text, while raw keeps the untrimmed one for the comparison
            // below. A cell with outer blanks therefore differs from raw and is written even when
            // no rule matched.
            text = old;
            if (!recodeText(rules, text) && rules.unmatchedToMissing)
                text.clear();
            if (text != raw)
                MySSSetData(column, row, text);
        }
    }
    RecodeFixup(column);
    columns.setModified(true);
    return 1;
}

} // namespace gridell
