/*
 * Turns the results of a tabulation into a paragraph of numbered sentences, filled in with the
 * column's expression and the class counts. The numeric totals come from the results area, the
 * class counts and labels from the variable table, and the barchart wording from the option words.
 * An unknown case returns before the paragraph is finished.
 */
#include "commentary/tabulation_text.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "commentary/paragraph.h"
#include "records/analysis_record.h"
#include "records/tabulation_layout.h"

namespace notarin {
namespace {

namespace layout = records::tabulation;

// Adding a half and truncating rounds correctly for values not below 0, such as counts held as
// doubles: 11.6 gives 12.
int whole(double value)
{
    return static_cast<int>(value + 0.5);
}

} // namespace

std::string BuildTabulationText(const records::CProcDoc& record, int caseNumber)
{
    layout::Results results{};
    // Copied bytewise, so the area needs no particular alignment, but it must hold at least a
    // whole Results.
    std::memcpy(&results, record.resultsArea.data(), sizeof results);
    const std::string& name = record.columnTable[0].expression;
    const auto word = [&](int w) { return record.optionBlock1[static_cast<std::size_t>(w)]; };
    Paragraph p;
    switch (caseNumber) {
    case 1:
        p.sentence(8256, {whole(results.classes), name}).separator().sentence(8257);
        break;
    case 2: {
        const int values = whole(results.total);
        const std::vector<std::int32_t>* counts = record.variableTable[layout::kEntryCounts].flags();
        // A missing or empty count list reads as 0. With 3 here and a total of 12, the percentage
        // becomes 25.
        const int first = counts && !counts->empty() ? counts->front() : 0;
        const std::string* labels = record.variableTable[layout::kEntryLabels].characters();
        const std::string firstValue =
            labels ? TrimBlanks(std::string_view(*labels).substr(0, layout::kLabelWidth)) : std::string();
        p.sentence(8258, {name}).separator().sentence(8259, {first, name, firstValue}).separator();
        // Nothing counted has no percentage: the sentence is left out.
        if (values > 0)
            p.sentence(8260).number(100.0 * first / values).sentence(8261, {values});
        p.separator().sentence(8262);
        break;
    }
    case 8:
        if (word(layout::kWordBarLayout) == 1)
            p.sentence(8265, {name});
        else if (word(layout::kWordBarScale) == 1)
            p.sentence(8264, {name});
        else
            p.sentence(8263, {name});
        break;
    case 9:
        p.sentence(8266, {name});
        break;
    default:
        return {};
    }
    return p.finish();
}

} // namespace notarin
