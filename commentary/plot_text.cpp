/*
 * Composes a plot's paragraph from a variant number. Variants that are plain runs of sentences are
 * looked up in a table and finished there; the others fill their sentences with variable names and
 * pane results from the record in a switch. A variant found in neither place gives an empty
 * string, without even the opening blanks.
 */
#include "commentary/plot_text.h"

#include <string>

#include "commentary/paragraph.h"
#include "records/analysis_record.h"
#include "records/scatterplot_layout.h"

namespace notarin {
namespace {

namespace layout = records::scatterplot;

// Paragraphs of consecutive sentences that name nothing.
struct FixedParagraph {
    int variant;
    int first;
    int last;
};
constexpr FixedParagraph kFixedParagraphs[] = {
    {3, 7175, 7176}, {4, 7175, 7176}, {5, 7177, 7182}, {6, 7183, 7185}, {9, 7204, 7205},
};

} // namespace

std::string BuildPlotText(const records::CProcDoc& record, int variant)
{
    // Read before the variant is looked at, so the record needs these entries even for variants
    // that name nothing.
    const std::string& a0 = record.variableTable[0].expression;
    const std::string& a1 = record.variableTable[1].expression;
    const std::string& b0 = record.columnTable[0].expression;
    Paragraph p;
    for (const FixedParagraph& fixed : kFixedParagraphs) {
        if (fixed.variant != variant)
            continue;
        // The first sentence stands outside the loop so that separators fall only between
        // sentences: variant 6 gives 7183, 7184 and 7185 with two separators.
        p.sentence(fixed.first);
        for (int id = fixed.first + 1; id <= fixed.last; ++id)
            p.separator().sentence(id);
        return p.finish();
    }
    switch (variant) {
    case 1:
        p.sentence(7171, {a0, b0}).separator().sentence(7172);
        break;
    case 2:
        p.sentence(7173, {a1, b0, a0}).separator().sentence(7203).separator().sentence(7174);
        break;
    case 10:
        // The last sentence is completed by the first section's two limits.
        p.sentence(7206, {a0, b0, a1}).separator();
        p.sentence(7207, {record.paneResults[layout::kResultSections], a1}).separator();
        p.sentence(7208, {a0, b0, a1}).number(record.paneResultDoubles[layout::kTestFirstLower]);
        p.sentence(7209).number(record.paneResultDoubles[layout::kTestFirstUpper]).literal(".");
        break;
    default:
        return {};
    }
    return p.finish();
}

} // namespace notarin
