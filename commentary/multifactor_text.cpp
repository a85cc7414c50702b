/*
 * Composes the paragraph for one pane of a several-factor analysis of variance.
 * BuildMultifactorText reads the response name and the confidence level, then a switch appends
 * numbered sentences and numbers to one Paragraph, whose finish gives the text. The range tests
 * and means intervals are written by shared helpers that append to that same Paragraph, so the
 * place of their call fixes the order of the text. The interaction plot goes through
 * interactionText, which builds its own Paragraph after checking that the chosen term can be
 * described.
 */
#include "commentary/multifactor_text.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "commentary/oneway_text.h"
#include "commentary/paragraph.h"
#include "records/analysis_record.h"
#include "records/multifactor_layout.h"

namespace notarin {

namespace layout = records::multifactor;

namespace {

// The name of factor f, empty for a number that names none.
std::string factorName(const records::CProcDoc& record, int f)
{
    return f >= 0 && f < static_cast<int>(record.columnTable.size())
               ? record.columnTable[static_cast<std::size_t>(f)].expression
               : std::string();
}

// The option word holds a factor number counted from 0; one outside the column table reads as an
// empty name.
std::string chosenFactor(const records::CProcDoc& record, layout::Word word)
{
    return factorName(record, record.optionBlock1[word]);
}

// A count stored as a double.
int countOf(double value)
{
    return static_cast<int>(value + 0.5);
}

const layout::Results& resultsOf(const records::CProcDoc& record)
{
    // The results area has no read-only accessor; nothing here writes to it.
    return const_cast<records::CProcDoc&>(record).results<layout::Results>();
}

// The paragraph of the interaction plot. Its two notes that the plot has nothing to show stand
// without the paragraph's opening blanks.
std::string interactionText(const records::CProcDoc& record, double level)
{
    // Cutting three characters relies on finish putting three blanks in front; substr would throw
    // on a shorter text.
    const auto note = [](int first, int second) {
        Paragraph p;
        p.sentence(first).separator().sentence(second);
        return p.finish().substr(3);
    };
    // With a maximum order below 2 the model has no interactions to choose from, so this is tested
    // before the term is looked up.
    if (record.optionBlock1[layout::kWordMaxOrder] < 2)
        return note(8043, 8044);
    const int factors = record.optionBlock1[layout::kWordFactors];
    // Interactions are numbered after the main effects: with 3 factors, interaction 1 is term 4.
    const int term = factors + record.optionBlock1[layout::kWordInteraction];
    const std::vector<std::int32_t>* inModel = record.variableTable[layout::kEntryTermInModel].flags();
    const std::string* labels = record.variableTable[layout::kEntryTermLabels].characters();
    const auto at = static_cast<std::size_t>(term);
    // A term the record does not hold, or whose letters name no two factors (the plot shows no
    // graph then), is no interaction the model estimated.
    if (term < 0 || !inModel || at >= inModel->size() || (*inModel)[at] == 0 || !labels ||
        4 * at + 3 > labels->size() || (*labels)[4 * at + 2] != ' ')
        return note(8045, 8046);
    // Each term takes four characters of the labels, so term 4 starts at character 16. Its first
    // two letters name the factors, "AC" giving 0 and 2; the blank required in third place rules
    // out terms of three factors.
    int f1 = (*labels)[4 * at] - 'A', f2 = (*labels)[4 * at + 1] - 'A';
    // Both limits are needed: the factor count keeps to the analysis, and kMaxFactors keeps the
    // lookups in results.levels within the array.
    if (f1 < 0 || f1 >= factors || f2 < 0 || f2 >= factors || f1 >= layout::kMaxFactors || f2 >= layout::kMaxFactors)
        return note(8045, 8046);
    Paragraph p;
    p.sentence(8031, {factorName(record, f1), factorName(record, f2)}).separator();
    // Swapped only after the first sentence, which therefore keeps the order of the label. The two
    // sentences about levels follow the swapped order.
    if (record.optionBlock1[layout::kWordInteractionSwap] != 0)
        std::swap(f1, f2);
    const layout::Results& results = resultsOf(record);
    p.sentence(8032, {countOf(results.levels[static_cast<std::size_t>(f2)]), factorName(record, f2)}).separator();
    p.sentence(8033, {countOf(results.levels[static_cast<std::size_t>(f1)]), factorName(record, f1)}).separator();
    p.sentence(8034).separator().sentence(8035).separator();
    const int intervals = record.optionBlock1[layout::kWordInteractionInterval];
    if (intervals > 0)
        p.sentence(8036).number(level);
    // The interval codes 1 to 5 map onto sentences 8037 to 8041, so code 3 gives 8039. Code 0
    // writes nothing about intervals, and codes above 1 also get 8042.
    if (intervals >= 1 && intervals <= 5)
        p.sentence(8036 + intervals).separator();
    if (intervals > 1)
        p.sentence(8042);
    return p.finish();
}

} // namespace

std::string BuildMultifactorText(const records::CProcDoc& record, int caseNumber)
{
    const std::string& y = record.variableTable[layout::kEntryResponse].expression;
    const double level = record.optionValue(layout::kValueConfidence);
    // The level is a percentage: 95 gives an alpha of 0.05.
    const double alpha = 1.0 - level / 100.0;
    Paragraph p;
    switch (caseNumber) {
    case 1:
        p.sentence(8001, {y}).separator().sentence(8002, {y}).separator().sentence(8003).separator();
        p.sentence(8004).separator().sentence(8005).separator().sentence(8006).separator().sentence(8007);
        break;
    case 2: {
        p.sentence(8011, {y}).separator();
        p.sentence(record.optionBlock1[layout::kWordAdjusted] != 0 ? 8012 : 8013).separator();
        p.sentence(8014).separator();
        // None, one and several significant effects have their own wording, each with alpha inside
        // it. The confidence level after the branches belongs to the closing sentence they share.
        const int significant = record.paneResults[layout::kResultSignificantEffects];
        if (significant == 0) {
            p.sentence(8015).number(alpha);
            p.sentence(record.optionBlock1[layout::kWordMaxOrder] == 1 ? 8016 : 8017, {y});
        } else if (significant == 1) {
            p.sentence(8019).number(alpha).sentence(8020, {y});
        } else {
            p.sentence(8021, {significant}).number(alpha).sentence(8022, {y});
        }
        p.number(level).sentence(8018).separator();
        break;
    }
    case 3:
        p.sentence(8026, {y}).separator().sentence(8027).separator();
        p.sentence(8028).number(level).sentence(8029).separator().sentence(8030);
        break;
    case 4:
        // The helper gets the counts of significant pairs and homogeneous groups, the test method,
        // the level and whether group sizes differ, in the field order of its argument.
        AppendRangeTestSentences(p, {record.paneResults[layout::kResultSignificantPairs],
                                     record.paneResults[layout::kResultHomogeneousGroups],
                                     record.optionBlock1[layout::kWordRangeMethod], level,
                                     record.paneResults[layout::kResultUnequalGroupSizes] != 0});
        break;
    case 8:
        p.sentence(8401, {y, chosenFactor(record, layout::kWordScatterFactor)}).separator();
        p.sentence(8402, {countOf(resultsOf(record).observationCount)}).separator();
        p.sentence(8403, {countOf(resultsOf(record).observationCount)}).separator();
        p.sentence(8404).separator().sentence(8405);
        break;
    case 9: {
        // Indexed by the interval option, so the order here must match the codes 0 to 4. A code
        // outside them adds no interval sentences.
        constexpr MeansIntervals kKinds[] = {MeansIntervals::Confidence, MeansIntervals::Lsd, MeansIntervals::Tukey,
                                             MeansIntervals::Scheffe, MeansIntervals::Bonferroni};
        const int intervals = record.optionBlock1[layout::kWordMeansPlotInterval];
        p.sentence(8406, {y, chosenFactor(record, layout::kWordMeansPlotFactor)}).separator();
        p.sentence(8407).separator();
        if (intervals >= 0 && intervals <= 4)
            AppendMeansIntervalSentences(p, kKinds[intervals], level,
                                         record.paneResults[layout::kResultUnequalGroupSizes] != 0);
        if (intervals > 0)
            p.sentence(8408).separator();
        p.sentence(8409);
        break;
    }
    case 10:
        // Returned directly: interactionText has already finished its own text, and p is still
        // empty.
        return interactionText(record, level);
    case 11: {
        const std::string factor = chosenFactor(record, layout::kWordResidualFactor);
        p.sentence(8413, {factor}).separator().sentence(8414, {y, y}).separator().sentence(8415, {factor});
        break;
    }
    case 12:
        p.sentence(8416, {y}).separator().sentence(8419, {y}).separator().sentence(8420).separator();
        p.sentence(8421, {y, y, y});
        break;
    case 13:
        p.sentence(8422).separator().sentence(8423);
        break;
    default:
        return {};
    }
    return p.finish();
}

} // namespace notarin
