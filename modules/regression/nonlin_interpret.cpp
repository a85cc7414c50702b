// Nonlinear Regression's Commentator paragraphs and the fitted model's text.

#include "modules/regression/nonlin_interpret.h"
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
#include "modules/regression/nonlin_compute.h"
#include "modules/regression/nonlin_result.h"
#include "modules/regression/regression_sentences.h"
#include "modules/regression/response_model.h"
#include "records/entry_points.h"
#include "records/missing_value.h"
#include "records/nonlin_layout.h"

namespace briskel {

using namespace sentences;
namespace nl = records::nonlin;

namespace {

// ---- Nonlinear regression ---------------------------------------------------------------------

struct Nonlin {
    // Held by reference, so the record must outlive this object.
    const records::CProcDoc& record;
    NonlinResult result;
    std::string y;
    int variables;
    int unknowns;

    // Both counts are clamped to the layout's limits because they bound the later indexing of the
    // column and variable tables; a negative count becomes 0 and the loops do nothing.
    explicit Nonlin(const records::CProcDoc& r)
        : record(r), result(LoadNonlinResult(r)), y(mf::TrimBlanks(r.variableTable[nl::kADependent].expression)),
          variables(std::clamp(r.columnCount, 0, nl::kMaxIndependentCount)),
          unknowns(std::clamp(word(r, nl::kOptUnknownCount), 0, nl::kMaxUnknownCount))
    {
    }
    // An index outside the variables gives an empty name, which lets callers pass unpacked
    // selections or a negative axis code without checking first.
    std::string variable(int k) const
    {
        return k >= 0 && k < variables ? mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(k)].expression)
                                       : std::string();
    }
    std::string fittedModel() const
    {
        // Names are gathered in the order of the unknowns, since FittedModelText pairs name k with
        // estimate k.
        std::vector<std::string> names;
        for (int k = 0; k < unknowns; ++k)
            names.push_back(
                mf::TrimBlanks(record.variableTable[static_cast<std::size_t>(nl::kAUnknownNameFirst + k)].expression));
        return FittedModelText(NonlinFormulaOf(record), names, result.estimates);
    }
    // Studentized residuals exist: asked for, two or more residual degrees of freedom and a
    // positive residual sum of squares.
    bool studentized() const
    {
        const double sse = result.residualSS;
        // With 10 unknowns, 12 rows used leave 2 degrees of freedom and pass, while 11 rows leave
        // 1 and do not. The missing test comes before the sign test so that the missing code is
        // not taken for a sum of squares.
        return word(record, nl::kOptStudentized) == 1 && result.rowsUsed - unknowns >= 2 && !missing(sse) && sse > 0;
    }
};

std::string nonlinSummary(std::string& scratch, const Nonlin& m)
{
    const records::CProcDoc& r = m.record;
    Text text(scratch);
    text.say(8621, {m.y, m.variables});
    const int stop = word(r, nl::kOptStopCode);
    // Reaching the Marquardt limit is reported like a failure: the paragraph gives the reason and
    // ends before the model and the statistics. The iteration and function call limits do not end
    // it here; they go on to show the model reached so far.
    if (stop == kStopFailed || stop == kStopMarquardtLimit) {
        if (stop == kStopFailed)
            text.say(8632);
        else
            text.sentence(text.t(8626) + text.t(8629));
        text.say(8631);
        return text.finish();
    }
    text.say(8622).close().raw("   " + m.fittedModel() + kEnd);
    const int iterations = word(r, nl::kOptIterationCount);
    // The two convergence codes put the iteration count in front of the criterion that was met,
    // while the two limits name the limit and add a further sentence. Another code adds nothing,
    // and the statistics still follow.
    switch (stop) {
    case kStopSumOfSquares:
        text.sentence(text.t(8623, {iterations}) + text.t(8625));
        break;
    case kStopParameters:
        text.sentence(text.t(8623, {iterations}) + text.t(8624));
        break;
    case kStopIterations:
        text.sentence(text.t(8626) + text.t(8627)).say(8630);
        break;
    case kStopFunctionCalls:
        text.sentence(text.t(8626) + text.t(8628)).say(8630);
        break;
    default:
        break;
    }
    text.close();
    fitStatistics(text, m.y,
                  {m.result.rSquared, m.result.adjustedRSquared, m.result.standardError, m.result.meanAbsoluteError,
                   m.result.durbinWatson});
    text.close();
    // The confidence sentences need at least one residual degree of freedom: 10 rows used with 10
    // unknowns leave them out.
    if (m.unknowns < m.result.rowsUsed)
        text.sentence(text.t(8633) + number(r.optionValue(nl::kValueConfidenceLevel)) + text.t(8634))
            .say(8635)
            .say(8636)
            .say(8637);
    return text.finish();
}

} // namespace

// Walks the formula once, swapping each identifier that matches an unknown, ignoring case, for its
// estimate as text; a second pass then tidies the signs. Function and variable names that match no
// unknown are copied as they stand.
std::string FittedModelText(const std::string& formula, const std::vector<std::string>& unknowns,
                            const std::vector<double>& estimates)
{
    const auto sameName = [](const std::string& a, const std::string& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    };
    const auto isStart = [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)) || ch == '_'; };
    std::string written;
    for (std::size_t i = 0; i < formula.size();) {
        if (!isStart(formula[i])) {
            written += formula[i++];
            continue;
        }
        std::size_t end = i + 1;
        while (end < formula.size() &&
               (isStart(formula[end]) || std::isdigit(static_cast<unsigned char>(formula[end]))))
            ++end;
        const std::string name = formula.substr(i, end - i);
        std::string replaced = name;
        // Bounded by both lists, so an unknown without an estimate keeps its name in the text. The
        // first match wins.
        for (std::size_t k = 0; k < unknowns.size() && k < estimates.size(); ++k)
            if (sameName(name, unknowns[k])) {
                replaced = number(estimates[k]);
                break;
            }
        written += replaced;
        i = end;
    }
    // A negative estimate after a plus sign keeps only its minus.
    std::string text;
    // With b = -2, "a+b*x" is first written "a+-2*x" and then becomes "a-2*x". Only a minus
    // directly after the plus counts, so "a + b" turns into "a + -2".
    for (std::size_t i = 0; i < written.size(); ++i)
        if (!(written[i] == '+' && i + 1 < written.size() && written[i + 1] == '-'))
            text += written[i];
    return text;
}

std::string NonlinInterpret(const records::CProcDoc& record, std::string& scratch, int item)
{
    // Plot types 1 and 2 are handed to the regression paragraphs as items 15 and 16, and this
    // happens before the check for estimates below. Other types go on to case 12 of the switch.
    if (item == 12) {
        const int kind = word(record, kOptResidualPlotType);
        if (kind == 1 || kind == 2)
            return RegressionInterpret(record, scratch, kind == 1 ? 15 : 16);
    }
    // Without estimates only the summary speaks (of why there are none).
    if (item != 1 && !NonlinHasEstimates(record))
        return {};
    // Built only after the check above, because the constructor loads the whole result from the
    // record.
    const Nonlin m(record);
    Text text(scratch);
    switch (item) {
    case 1:
        return nonlinSummary(scratch, m);
    case 2: {
        const int large = paneCount(record, cf::kLargeCorrelations);
        text.say(7487).say(7488);
        // None, one and several large correlations each have their own wording, and only the last
        // takes the count.
        text.sentence((large == 0 ? text.t(7489) : large == 1 ? text.t(7490) : text.t(7491, {large})) + ".");
        return text.finish();
    }
    case 3:
        reportsParagraph(text, record, m.y, record.optionValue(nl::kValuePredictionLevel));
        return text.finish();
    case 4:
        return sharedPaneText(scratch, record, m.y, true);
    case 5:
        return sharedPaneText(scratch, record, m.y, false);
    case 8:
        text.say(8638).close().raw("   " + m.fittedModel() + kEnd);
        text.say(8639, {m.variable(word(record, nl::kOptFittedPlotFactor))});
        // The further sentences are said only when the model has a second independent variable.
        if (m.variables >= 2)
            text.say(8640).say(8641);
        return text.finish();
    case 9:
    case 10: {
        // Items 9 and 10 read response plot options 0 and 1.
        const ResponsePlotOptions options = ReadResponseOptions(record, item - 9);
        // The selection packs three variable indices: the low four bits, the next four, and the
        // rest. For example 528 (0x210) unpacks to 0, 1 and 2. The unsigned type makes the shifts
        // bring in zeros.
        const auto selection = static_cast<std::uint32_t>(options.selection);
        responsePlotParagraph(text, options.plotType, m.y,
                              {m.variable(static_cast<int>(selection & 15u)),
                               m.variable(static_cast<int>((selection >> 4) & 15u)),
                               m.variable(static_cast<int>(selection >> 8))},
                              m.variables);
        return text.finish();
    }
    case 11:
        text.say(7432, {m.y}).say(7433);
        return text.finish();
    case 12: {
        // An axis of -2 stands for the predicted values and -1 for the row number; other values
        // are a variable index. For the two negative codes variable() returns an empty name.
        const int axis = word(record, kOptResidualAxis);
        residualPlotParagraph(text,
                              axis == -2   ? ResidualAxis::kPredicted
                              : axis == -1 ? ResidualAxis::kRow
                                           : ResidualAxis::kVariable,
                              m.studentized(), m.y, m.variable(axis));
        return text.finish();
    }
    default:
        return {};
    }
}

std::string NonlinCommentary(const records::CProcDoc& record, int section)
{
    return NonlinInterpret(record, mf::InterpretScratch(), section);
}

} // namespace briskel
