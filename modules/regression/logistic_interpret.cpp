// Logistic Regression's Commentator paragraphs.

#include "modules/regression/logistic_interpret.h"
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
#include "modules/regression/logistic_compute.h"
#include "modules/regression/logistic_result.h"
#include "modules/regression/regression_plots.h"
#include "modules/regression/regression_sentences.h"
#include "modules/regression/logistic_plots.h"
#include "records/entry_points.h"
#include "records/logistic_layout.h"
#include "records/missing_value.h"

namespace briskel {

using namespace sentences;

// ---- Logistic Regression -------------------------------------------------------------------

namespace {

namespace lg = records::logistic;

// The parts of the record that the paragraphs share, gathered once per request by
// LogisticInterpret. It keeps a reference to the record, so it must not outlive it; the result is
// the value that LoadLogisticResult returned.
struct Logistic {
    const records::CProcDoc& record;
    LogisticResult result;
    std::string y;
    int variables = 0;
    bool wls = false;
    std::string modelLine, etaLine, logitLine;

    explicit Logistic(const records::CProcDoc& r)
        : record(r), result(LoadLogisticResult(r)), y(mf::TrimBlanks(r.variableTable[lg::kADependent].expression)),
          variables(word(r, lg::kOptQuantitativeCount) + word(r, lg::kOptCategoricalCount)),
          wls(word(r, lg::kOptMethod) != 0)
    {
        modelLine = y + " = exp(eta)/(1+exp(eta))";
        logitLine = "log(" + y + "/(1-" + y + "))";
        etaLine = LogisticEtaText(result.coefficients, result.parameterLabels, word(r, lg::kOptConstant) != 0);
    }
    // The indexes are the slots that the pane texts fill, such as kModelP from
    // LogisticSummaryText, so a paragraph reflects the pane text built last. Callers test the
    // figure with missing() before using it.
    double pane(int index) const { return paneDouble(record, index); }
};

// The ladder of four sentences by the P-value: >= 0.10, < 0.10, < 0.05, < 0.01.
int ladder(double p, const int (&ids)[4])
{
    // A P-value on a limit falls to the weaker sentence: 0.05 takes ids[1] and 0.049 takes ids[2].
    // The missing marker would be ranked like a number, so callers sort it out beforehand.
    return p >= 0.10 ? ids[0] : p >= 0.05 ? ids[1] : p >= 0.01 ? ids[2] : ids[3];
}

// Items 5 and 12 share this paragraph and differ in the opening sentence. It closes its paragraph,
// so that item 5 can go on with a new one.
void capabilityParagraph(Text& text, const Logistic& m, int opening)
{
    text.say(opening).say(8690).say(8691).say(8692).say(8693);
    const double cutoff = m.pane(lg::commentary::kBestCutoff);
    const double t = m.pane(lg::commentary::kBestTrue), f = m.pane(lg::commentary::kBestFalse),
                 all = m.pane(lg::commentary::kBestTotal);
    // The figures come from the best line of LogisticPredictionsText. A percentage there is
    // missing when the data have no cases of that kind, for instance with a response of ones
    // throughout, and then the whole sentence is left out.
    if (!missing(cutoff) && !missing(t) && !missing(f) && !missing(all)) {
        text.sentence(text.t(8694) + number(cutoff) + ", " + number(t) + text.t(8695) + number(f) + text.t(8696) +
                      number(all) + "%.");
        text.say(8697);
    }
    text.close();
}

std::string logisticSummary(std::string& scratch, const Logistic& m)
{
    Text text(scratch);
    text.say(8651, {m.y, m.variables}).say(8652).close();
    text.raw("   " + m.modelLine + kEnd);
    text.say(8653).close();
    text.raw("   " + m.etaLine + kEnd);

    // The tests of the model and of the residuals, without the indent.
    std::string tests;
    const double modelP = m.pane(lg::commentary::kModelP);
    const double residualP = m.pane(lg::commentary::kResidualP);
    if (!missing(modelP)) {
        static constexpr int kLeastSquares[4] = {7453, 7454, 7455, 7456};
        static constexpr int kLikelihood[4] = {8654, 8655, 8674, 8656};
        tests += text.t(ladder(modelP, m.wls ? kLeastSquares : kLikelihood)) + "  ";
    }
    if (!m.wls && !missing(residualP)) {
        static constexpr int kResidual[4] = {8657, 8658, 8659, 8660};
        tests += text.t(ladder(residualP, kResidual)) + "  ";
    }
    if (!tests.empty())
        text.raw(tests + kEnd);

    // The two slots hold R-squared and its adjusted form after weighted least squares, and the
    // percentages of deviance after maximum likelihood; the method picks the wording that fits.
    const double percent = m.pane(lg::commentary::kPercent), adjusted = m.pane(lg::commentary::kAdjusted);
    if (m.wls) {
        if (!missing(percent))
            text.sentence(text.t(7457) + number(percent) + text.t(7458, {m.y}));
        if (!missing(adjusted))
            text.sentence(text.t(7459) + number(adjusted) + "%.");
        if (word(m.record, lg::kOptConstant) == 0)
            text.say(861).say(862);
        const double se = m.pane(lg::commentary::kStandardError);
        // With no more rows than parameters the standard error is stored as 0 rather than as
        // missing, while the model's P-value is missing; testing both keeps a standard error of 0
        // out of the text.
        if (!missing(modelP) && !missing(se))
            text.sentence(text.t(7460) + number(se) + ".");
        text.say(7461);
        const double mae = m.result.meanAbsoluteError;
        if (!missing(mae))
            text.sentence(text.t(7462) + number(mae) + text.t(7463));
        text.say(7464);
        const double dw = m.result.durbinWatson;
        if (!missing(dw)) {
            // The Durbin-Watson statistic is near 2(1 - r) for a lag-one correlation r of the
            // residuals, so 1.4 answers to an r of about 0.3. A high value such as 2.8 takes the
            // same sentence as 2.
            if (dw < 1.4)
                text.say(7465).say(7466);
            else
                text.say(7467);
        }
    } else {
        if (!missing(percent))
            text.sentence(text.t(8661, {m.y}) + number(percent) + "%.");
        text.say(8662);
        if (!missing(adjusted))
            text.sentence(text.t(8663) + number(adjusted) + "%.");
    }
    text.close();

    const double highest = m.pane(lg::commentary::kHighestTermP);
    const int term = paneCount(m.record, lg::commentary::kHighestTerm);
    // LogisticSummaryText stores -1 as the term when no term had a P-value, and this paragraph is
    // then left out.
    if (m.variables >= 1 && !missing(highest) && term >= 0) {
        const std::string name =
            static_cast<std::size_t>(term) < m.result.termNames.size() ? m.result.termNames[static_cast<std::size_t>(term)]
                                                                       : std::string();
        text.sentence(text.t(m.wls ? 8664 : 8665) + pValue(highest) + text.t(8666, {name}));
        // The same limits as in ladder(), written out because the two upper grades add a sentence
        // with the term's name: 0.07 gives 8669 and 8670, and 0.02 gives 8671 and 8672.
        if (highest >= 0.10)
            text.say(8667).say(8668, {name});
        else if (highest >= 0.05)
            text.say(8669).say(8670, {name});
        else if (highest >= 0.01)
            text.say(8671).say(8672);
        else
            text.say(8673).say(8672);
        return text.finish();
    }
    return text.finish() + "\r\n";
}

} // namespace

// Picks the paragraph by the pane's item number, 1 to 14, and returns an empty string for another
// number. Items 1, 2, 4, 5 and 12 word figures that the pane texts left in the record, so those
// texts have to be built first.
std::string LogisticInterpret(const records::CProcDoc& record, std::string& scratch, int item)
{
    if (item == 14) {
        const int type = word(record, lg::kOptResidualPlotType);
        if (type == 1 || type == 2)
            return RegressionInterpret(record, scratch, type == 1 ? 15 : 16);
    }
    const Logistic m(record);
    Text text(scratch);
    switch (item) {
    case 1:
        return logisticSummary(scratch, m);
    case 2: {
        const double p = m.pane(lg::commentary::kFitP);
        // Missing after a failed fit, and when the test had fewer than three classes left and so
        // no degrees of freedom.
        if (missing(p)) {
            text.say(8681);
        } else {
            static constexpr int kFit[4] = {8683, 8684, 8685, 8686};
            text.say(8682).say(ladder(p, kFit));
        }
        return text.finish();
    }
    case 3:
        if (rounded(m.result.residualDf) == 0)
            text.say(7483);
        else
            text.sentence(text.t(7484) + number(record.optionValue(lg::kValueIntervalLevel)) + text.t(7485))
                .say(7486)
                .say(8687)
                .say(8688);
        return text.finish();
    case 4: {
        // The count of pairs above 0.5 in absolute value, as LogisticCorrelationsText stored it.
        // None, one and several have their own sentences, and the full stop is added here.
        const int large = paneCount(record, lg::commentary::kLargeCorrelations);
        text.say(7487).say(7488);
        text.sentence((large == 0 ? text.t(7489) : large == 1 ? text.t(7490) : text.t(7491, {large})) + ".");
        return text.finish();
    }
    case 5:
        capabilityParagraph(text, m, 8689);
        text.say(8698, {m.y});
        text.sentence(number(record.optionValue(lg::kValuePredictionLevel)) + text.t(8699));
        text.say(8700).say(8701);
        return text.finish();
    case 6:
        return sharedPaneText(scratch, record, m.y, true);
    case 7:
        return sharedPaneText(scratch, record, m.y, false);
    case 8:
        text.say(8703).say(8704).close();
        text.raw("   " + m.modelLine + kEnd);
        text.say(8705).close();
        text.raw("   " + m.etaLine + kEnd);
        if (m.variables >= 2)
            text.say(8706);
        return text.finish();
    case 9:
        text.say(8707).say(8708).close();
        text.raw("   " + m.logitLine + kEnd);
        text.say(8709).close();
        text.raw("   " + m.etaLine + kEnd);
        if (m.variables >= 2)
            text.say(8710);
        return text.finish();
    case 10:
        text.say(8711, {m.y});
        return text.finish();
    case 11:
        text.say(8712, {m.y}).say(8713).close();
        text.raw("   " + m.logitLine + kEnd);
        return text.finish();
    case 12:
        capabilityParagraph(text, m, 8702);
        return text.finish();
    case 13:
        text.say(8714, {m.y}).say(8715).say(8716).say(8717);
        return text.finish();
    case 14: {
        PlotRows rows;
        // The rows are looked at only if LogisticPlotRows succeeded; otherwise sentence 8718 is
        // used.
        const bool studentized = LogisticPlotRows(record, rows) && StudentizedWording(rows);
        const int axis = word(record, lg::kOptResidualAxis);
        std::string versus;
        // -2 and -1 mark the two axes that are not taken from columnTable; a number from 0 is a
        // place in that table, held within 0 to 127 to keep the index in range.
        if (axis == -2)
            versus = text.t(8720, {m.y});
        else if (axis == -1)
            versus = text.t(8721);
        else
            versus = text.t(
                8722,
                {mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(std::clamp(axis, 0, 127))].expression)});
        text.sentence(text.t(studentized ? 8719 : 8718) + versus).say(8723);
        if (word(record, lg::kOptProportions) == 0)
            text.say(8724);
        return text.finish();
    }
    default:
        return {};
    }
}

std::string LogisticCommentary(const records::CProcDoc& record, int section)
{
    return LogisticInterpret(record, mf::InterpretScratch(), section);
}

} // namespace briskel
