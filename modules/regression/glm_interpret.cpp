// General Linear Models' Commentator paragraphs: each sentence a template of the module's string
// table with names and numbers put in; a sentence whose number is missing is left out.

#include "modules/regression/glm_interpret.h"
#include "modules/regression/regression_interpret.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "modules/framework/binding.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/regression/glm_module.h"
#include "modules/regression/record_values.h"
#include "modules/regression/regression_sentences.h"
#include "modules/regression/response_model.h"
#include "records/entry_points.h"
#include "records/missing_value.h"

namespace briskel {

using namespace sentences;

namespace {

// ---- General Linear Models -------------------------------------------------------------------

struct Glm {
    // Held by reference, so a Glm must not outlive its record; GLMInterpret builds one on its
    // stack for a single call.
    const records::CProcDoc& record;
    int response = 0, dependents = 0, categorical = 0, quantitative = 0;
    std::string y;

    // Negative counts become 0, and dependents also stays at or below kMaxDependents. The response
    // shown is set in the body because its range depends on the dependents count.
    explicit Glm(const records::CProcDoc& r)
        : record(r), dependents(std::clamp(word(r, kOptDependentCount), 0, kMaxDependents)),
          categorical(std::max(word(r, kOptCategoricalCount), 0)),
          quantitative(std::max(word(r, kOptQuantitativeCount), 0))
    {
        // With 3 dependents a stored 5 becomes 2; with none the upper bound is max(-1, 0) = 0, so
        // the next line still reads entry 0.
        response = std::clamp(word(r, kOptResponseShown), 0, std::max(dependents - 1, 0));
        y = r.variableTable[static_cast<std::size_t>(response)].expression;
    }
    int factors() const { return categorical + quantitative; }
    // The index runs over the categorical factors first and then the quantitative ones, so
    // quantitative factor i is categorical + i. An index out of range gives an empty name, which
    // lets callers pass option words straight in.
    std::string factor(int k) const
    {
        return k >= 0 && k < factors() && k < kBModelText
                   ? mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(k)].expression)
                   : std::string();
    }
    std::string effect(int e) const { return fieldOf(record.columnTable[kBModelText], kEffectNameWidth, e); }
    // The labels are fixed-width fields in one text block, the field number being the effect's
    // index. A record without that block gives an empty label, which glmInteractionPlot then
    // passes over.
    std::string label(int e) const
    {
        const std::string* block = record.columnTable[kBModelLabels].characters();
        return block ? mf::GetFixedString(*block, kEffectNameWidth, e) : std::string();
    }
    // An absent entry or an index past its end gives 0. As an effect kind that is kInvalidEffect,
    // so such an effect matches no search for a kind.
    int integerIn(int entry, int i) const
    {
        const std::vector<std::int32_t>* values = record.columnTable[static_cast<std::size_t>(entry)].flags();
        return values && i >= 0 && static_cast<std::size_t>(i) < values->size() ? (*values)[static_cast<std::size_t>(i)]
                                                                                : 0;
    }
    // Each response has its own result entry, kAResultsFirst + response. An index past the end is
    // a missing value, and so is a negative one, which turns into a huge size_t; the sentence that
    // needs the number then drops out.
    double result(int i) const
    {
        const std::vector<double>* values =
            record.variableTable[static_cast<std::size_t>(kAResultsFirst + response)].numbers();
        return values && static_cast<std::size_t>(i) < values->size() ? (*values)[static_cast<std::size_t>(i)]
                                                                      : records::kMissing;
    }
};

std::string glmSummary(std::string& scratch, const Glm& m)
{
    const records::CProcDoc& r = m.record;
    Text text(scratch);
    // The multivariate word counts just where there are several dependents. A single one is
    // introduced with its factor's name if it has one factor, otherwise with the number of
    // factors.
    if (m.dependents <= 1 && m.factors() == 1)
        text.say(8851, {m.y, m.factor(0)});
    else if (m.dependents <= 1)
        text.say(8845, {m.y, m.factors()});
    else if (word(r, kOptMultivariate) != 0)
        text.say(8846, {m.dependents, m.factors()});
    else
        text.say(8847, {m.dependents, m.dependents, m.factors()});
    const double modelP = paneDouble(r, cf::kModelP);
    // A boundary value belongs to the higher band: 0.05 picks 8853, while 0.03 fails the first two
    // tests and picks 8854.
    if (!missing(modelP))
        text.say(modelP >= 0.10 ? 8852 : modelP >= 0.05 ? 8853 : modelP >= 0.01 ? 8854 : 8855, {m.y, m.y}).close();

    // The effects' paragraph opens with two blanks, or runs on from the opening two blanks later.
    const double highest = paneDouble(r, cf::kHighestEffectP);
    if (m.factors() >= 1 && !missing(highest)) {
        // The pane stores the index of the effect with the highest P-value; its name is looked up
        // here for the sentences below.
        const std::string e = m.effect(paneCount(r, cf::kHighestEffect));
        text.pad("  ").say(word(r, kOptTypeIII) != 0 ? 8857 : 8856, {m.y});
        text.sentence(text.t(8858) + pValue(highest) + text.t(8859, {e}));
        // At 0.05 or more the advice names the effect, as with 0.07, which gives 8862 and 8863.
        // Below that, 8864 or 8866 is followed by 8865, which takes no name.
        if (highest >= 0.10)
            text.say(8860).say(8861, {e});
        else if (highest >= 0.05)
            text.say(8862).say(8863, {e});
        else
            text.say(highest >= 0.01 ? 8864 : 8866).say(8865);
    }
    text.close();

    const double r2 = paneDouble(r, cf::kRSquared);
    const double adjusted = paneDouble(r, cf::kAdjustedRSquared);
    const double se = paneDouble(r, cf::kStandardError);
    // These two come from the shown response's own result entry, unlike the pane values above, so
    // they follow kOptResponseShown through Glm::result.
    const double mae = m.result(8);
    const double dw = m.result(7);
    if (!missing(r2))
        text.sentence(text.t(8867) + number(r2) + text.t(8868, {m.y}));
    if (!missing(adjusted))
        text.sentence(text.t(8869) + number(adjusted) + "%.");
    // A model fitted without a constant gets two extra sentences right after the R-squared ones.
    if (word(r, kOptConstant) == 0)
        text.say(861).say(862);
    if (!missing(se))
        text.sentence(text.t(8870) + number(se) + ".").say(8871);
    if (!missing(mae))
        text.sentence(text.t(8872) + number(mae) + text.t(8873));
    text.say(8874);
    if (!missing(dw)) {
        // The test is on the low side alone: 1.39 brings the pair 8875 and 8876, while 1.4 and
        // anything larger gets 8877.
        if (dw < 1.4)
            text.say(8875).say(8876);
        else
            text.say(8877);
    }
    text.close();

    text.say(8878).line(text.t(8879));
    // These five strings form a list, so each is written raw with its own line end instead of
    // running on as a sentence.
    for (int id = 8880; id <= 8884; ++id)
        text.raw(text.t(id) + "\r\n");
    text.say(8885).say(8886).say(8887).say(8888).say(8889);
    if (missing(m.result(12)))
        text.say(8890);
    text.close();

    // Both conditions are needed, because the multivariate word can be set while a single
    // dependent is entered, and the opening sentence ignores it in that case too.
    if (word(r, kOptMultivariate) != 0 && m.dependents > 1) {
        text.say(8891).say(8892).say(8893);
        const double wilks = paneDouble(r, cf::kWilksP);
        if (!missing(wilks)) {
            // From 0.10 up no effect is named; below it the sentence names the effect whose index
            // the pane stores.
            if (wilks >= 0.10)
                text.say(8895);
            else
                text.say(8894, {m.effect(paneCount(r, cf::kWilksEffect))});
        }
    }
    return text.finish();
}

// The risk sentence of a comparison method, or nothing for a method the comparison type does not
// offer (types 0 all pairs, 1 versus control, 2 contrasts).
void methodSentences(Text& text, int method, int type, double risk, bool unequal)
{
    // One row per comparison method: its own sentence, then the strings before and after the risk
    // number, then whether comparison type 0, 1 or 2 offers it.
    struct Method {
        int sentence;
        int riskOpening;
        int riskClosing;
        bool offered[3];
    };
    // The row number is the stored method word, so the rows must keep their order. Method 4
    // belongs to contrasts, methods 5 and 6 to all pairs and method 7 to comparison with a
    // control; the first four serve all three types.
    static constexpr Method kMethods[8] = {
        {8365, 8371, 8373, {true, true, true}},   {8366, 8371, 8374, {true, true, true}},
        {8367, 8372, 8374, {true, true, true}},   {8368, 8371, 8374, {true, true, true}},
        {8907, 8371, 8374, {false, false, true}}, {8369, 8371, 8374, {true, false, false}},
        {8370, 8371, 8374, {true, false, false}}, {8902, 8371, 8374, {false, true, false}},
    };
    // The range tests stand before the table lookup, and || stops at the first that holds, so no
    // index outside the table is read. Method 5 with type 1 is in range but not offered, and adds
    // nothing.
    if (method < 0 || method > 7 || type < 0 || type > 2 || !kMethods[method].offered[type])
        return;
    const Method& m = kMethods[method];
    text.say(m.sentence).sentence(text.t(m.riskOpening) + number(risk) + text.t(m.riskClosing));
    // The remark on unequal counts goes with method 1 alone; glmMeansPlot adds the same two
    // strings for its interval type 2.
    if (method == 1 && unequal)
        text.say(8350).say(8351);
    if (method == 2)
        text.say(8375);
}

std::string glmComparisons(std::string& scratch, const Glm& m)
{
    const records::CProcDoc& r = m.record;
    Text text(scratch);
    const double level = optionValue(r, kValueComparisonLevel);
    const std::string c = number(level);
    const int n = paneCount(r, cf::kSignificantCount);
    const int type = word(r, kOptComparisonType);
    if (type == 0) {
        text.say(8356).say(8357);
        // Zero and one have strings of their own without a number, and larger counts are put into
        // the text. The confidence level and a closing string are then joined on to make one
        // sentence.
        text.sentence((n > 1 ? text.t(8358, {n}) : n == 1 ? text.t(8359) : text.t(8360)) + c + text.t(8361));
        const int groups = paneCount(r, cf::kGroupCount);
        text.say(groups > 1 ? 8362 : 8363, {groups}).say(8364);
    } else if (type == 1) {
        // The same sentence pattern as for all pairs, but with its own strings and no remark on
        // homogeneous groups.
        text.say(8896).say(8897);
        text.sentence((n > 1 ? text.t(8898, {n}) : n == 1 ? text.t(8899) : text.t(8900)) + c + text.t(8901));
    } else {
        text.say(8903, {m.effect(word(r, kOptComparedFactor))});
        text.sentence((n > 1 ? text.t(8904, {n}) : n == 1 ? text.t(8905) : text.t(8906)) + c + text.t(8901));
    }
    // The risk is the complement of the confidence level, so 95 gives 5. A type above 2 was worded
    // as contrasts in the last branch, and the clamp gives it the contrasts' column of the method
    // table as well.
    methodSentences(text, word(r, kOptComparisonMethod), std::clamp(type, 0, 2), 100.0 - level,
                    paneCount(r, cf::kUnequalCounts) != 0);
    return text.finish();
}

std::string glmReports(std::string& scratch, const Glm& m)
{
    Text text(scratch);
    reportsParagraph(text, m.record, m.y, optionValue(m.record, kValuePredictionLevel));
    return text.finish();
}

std::string glmMeansPlot(std::string& scratch, const Glm& m)
{
    const records::CProcDoc& r = m.record;
    Text text(scratch);
    const int factor = word(r, kOptMeansFactor);
    // Factor indices put the categorical ones first, so an index at or past their count is a
    // quantitative factor. It has no level means to put intervals on, so its paragraph ends before
    // the interval sentences.
    if (factor >= m.categorical) {
        text.pad("").say(8910, {m.y, m.factor(factor)});
        if (m.categorical > 0)
            text.say(8911);
        if (m.quantitative > 0)
            text.say(8912);
        return text.finish();
    }
    const std::string c = number(optionValue(r, kValueMeansPlotLevel));
    const bool unequal = paneCount(r, cf::kUnequalCounts) != 0;
    const int type = word(r, kOptMeansInterval);
    text.say(8406, {m.y, m.factor(factor)}).say(8407);
    // The interval type picks the sentences that explain it, with the confidence level put in;
    // type 0 states the level twice. A type not listed adds nothing here.
    switch (type) {
    case 0:
        text.sentence(text.t(8337) + c + text.t(8338)).sentence(c + text.t(8339));
        break;
    case 1:
        text.say(8340).sentence(text.t(8341) + c + text.t(8342));
        break;
    case 2:
        text.say(8345).sentence(text.t(8346) + c + text.t(8342));
        if (unequal)
            text.say(8350).say(8351);
        break;
    case 3:
        text.say(8347).sentence(text.t(8348) + c + text.t(8342)).say(8352);
        break;
    case 4:
        text.say(8349).sentence(text.t(8346) + c + text.t(8342));
        break;
    default:
        break;
    }
    // Type 0 is the one listed type that goes without this sentence.
    if (type > 0)
        text.say(8408);
    text.say(8409);
    return text.finish();
}

std::string glmInteractionPlot(std::string& scratch, const Glm& m)
{
    const records::CProcDoc& r = m.record;
    Text text(scratch);
    // The plotted interaction: the two-letter interaction of categorical factors at the index.
    int first = -1, second = -1;
    const int wanted = word(r, kOptInteractionShown);
    const int effects = std::clamp(word(r, kOptEffectCount), 0, 256);
    // An interaction of two categorical factors needs at least two of them; otherwise the letters
    // stay at -1 and the fallback text below is used.
    if (m.categorical >= 2) {
        int seen = 0;
        for (int e = 0; e < effects && first < 0; ++e) {
            const std::string label = m.label(e);
            // Kind 4 is kCategoricalCrossed. A blank in the third place and none in the second
            // keep labels of exactly two characters, so "AB " passes and "ABC" does not.
            if (m.integerIn(kBEffectKinds, e) != 4 || label.size() < 3 || label[2] != ' ' || label[1] == ' ')
                continue;
            // The counter moves on matching effects only. With the effects A, B, AB and AC, a
            // wanted index of 1 passes AB and stops at AC, giving first 0 and second 2.
            if (seen++ == wanted) {
                first = label[0] - 'A';
                second = label[1] - 'A';
            }
        }
    }
    // An index past the last interaction leaves both letters at -1, and a letter beyond the
    // categorical factors has no level count. Either way the fallback sentence replaces the
    // paragraph.
    if (first < 0 || second < 0 || first >= m.categorical || second >= m.categorical) {
        text.pad("").say(8043);
        return text.finish();
    }
    text.say(8031, {m.factor(first), m.factor(second)});
    // The swap comes after 8031, which names the factors in the order of the label; it decides
    // which factor's level count 8032 gives and which is left for 8033.
    if (word(r, kOptInteractionAxis) != 0)
        std::swap(first, second);
    text.say(8032, {m.integerIn(kBLevelCounts, second), m.factor(second)});
    text.say(8033, {m.integerIn(kBLevelCounts, first), m.factor(first)});
    text.say(8034).say(8035);
    const int type = word(r, kOptInteractionIntervals);
    // Types 1 to 5 take the closing strings 8037 to 8041, so type 2 ends with 8038. Type 0 states
    // no interval.
    if (type >= 1 && type <= 5)
        text.sentence(text.t(8036) + number(optionValue(r, kValueInteractionLevel)) + text.t(8036 + type));
    if (type > 1)
        text.say(8042);
    return text.finish();
}

std::string glmResponsePlot(std::string& scratch, const Glm& m, int pane)
{
    constexpr int kFactorsWord = 33;
    constexpr int kTypeWord = 63;
    const records::CProcDoc& r = m.record;
    // Panes 11 and 12 share this builder. The offset 0 or 1 picks the neighbouring option words of
    // each, 33 or 34 for the factors and 63 or 64 for the plot type.
    const int which = pane - 11;
    // Three quantitative factor indices packed in one word: four bits, four bits, and the rest
    // from bit 8. 0x210 unpacks to 0, 1 and 2, which with two categorical factors are the factors
    // 2, 3 and 4. The unsigned type makes the shifts fill with zeros, and an index with no factor
    // yields an empty name.
    const auto selection = static_cast<std::uint32_t>(word(r, kFactorsWord + which));
    const auto quantitative = [&](unsigned index) { return m.factor(m.categorical + static_cast<int>(index)); };
    const std::string f1 = quantitative(selection & 15u);
    const std::string f2 = quantitative((selection >> 4) & 15u);
    const std::string f3 = quantitative(selection >> 8);
    const int q = m.quantitative;
    Text text(scratch);
    responsePlotParagraph(text, word(r, kTypeWord + which), m.y, {f1, f2, f3}, q);
    return text.finish();
}

std::string glmResidualPlot(std::string& scratch, const Glm& m)
{
    const records::CProcDoc& r = m.record;
    Text text(scratch);
    const int axis = word(r, kOptResidualAxis);
    // The values -2 and -1 are not factor indices: the first puts in the response's name and the
    // second takes a fixed string. Other values go to Glm::factor.
    const std::string against = axis == -2   ? text.t(8720, {m.y})
                                : axis == -1 ? text.t(8721)
                                             : text.t(8722, {m.factor(axis)});
    text.sentence(text.t(word(r, kOptResidualKind) != 0 ? 8719 : 8718) + against).say(8723);
    return text.finish();
}

} // namespace

std::string GLMInterpret(const records::CProcDoc& record, std::string& scratch, int pane)
{
    // Pane 14 stands for three residual plots, told apart by the plot type. Types other than 0 are
    // renumbered to 15 or 16 first, so that the next test hands them to the regression builder.
    if (pane == 14) {
        const int type = word(record, kOptResidualPlotType);
        pane = type == 0 ? 14 : type == 1 ? 15 : 16;
    }
    if (pane == 15 || pane == 16)
        return RegressionInterpret(record, scratch, pane);
    // No fitted model (its effect names are made by the fit), or a failed one: no paragraph.
    if (pane < 1 || pane > 14 || record.errorMessageId != 0 || !record.columnTable[kBModelText].characters())
        return {};
    // Built after the tests above, so the builders can count on a record without an error and with
    // effect names.
    const Glm m(record);
    Text text(scratch);
    switch (pane) {
    case 1:
        return glmSummary(scratch, m);
    case 2:
        text.sentence(text.t(7484) + number(record.optionValue(kValueCoefficientLevel)) + text.t(7485));
        text.say(7486).say(8824).say(8825, {paneCount(record, cf::kLargeVifs)}).say(8826);
        return text.finish();
    case 3:
        text.say(8026, {m.y}).say(8027);
        text.sentence(text.t(8028) + number(record.optionValue(kValueMeansLevel)) + text.t(8029)).say(8030);
        return text.finish();
    case 4:
        return glmComparisons(scratch, m);
    case 5:
        return glmReports(scratch, m);
    case 6:
        return sharedPaneText(scratch, record, m.y, true);
    case 7:
        return sharedPaneText(scratch, record, m.y, false);
    case 8:
        text.say(8821, {m.y, m.factor(word(record, kOptScatterFactor))}).say(8822).say(8823);
        return text.finish();
    case 9:
        return glmMeansPlot(scratch, m);
    case 10:
        return glmInteractionPlot(scratch, m);
    case 11:
    case 12:
        return glmResponsePlot(scratch, m, pane);
    case 13:
        text.say(7432, {m.y}).say(7433).say(7434, {m.y});
        return text.finish();
    // The range test leaves only pane 14 for this branch, with plot type 0.
    default:
        return glmResidualPlot(scratch, m);
    }
}

// The paragraph is returned by value, so a later call that writes to the same scratch does not
// change text already handed out.
std::string GlmCommentary(const records::CProcDoc& record, int section)
{
    return GLMInterpret(record, mf::InterpretScratch(), section);
}

} // namespace briskel
