// Ridge Regression's Commentator paragraphs.

#include "modules/regression/ridge_interpret.h"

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
#include "modules/regression/record_values.h"
#include "modules/regression/regression_interpret.h"
#include "modules/regression/regression_sentences.h"
#include "modules/regression/ridge_result.h"
#include "records/entry_points.h"
#include "records/missing_value.h"
#include "records/ridge_layout.h"

namespace briskel {

using namespace sentences;
namespace rg = records::ridge;

namespace {

// ---- Ridge regression -------------------------------------------------------------------------

struct Ridge {
    // A reference, not a copy: the record must outlive this object, which is built afresh for one
    // call of RidgeregInterpret.
    const records::CProcDoc& record;
    std::string y;
    int p;
    RidgeResult result;

    explicit Ridge(const records::CProcDoc& r)
        : record(r), y(mf::TrimBlanks(r.variableTable[rg::kADependent].expression)),
          p(std::clamp(r.columnCount, 0, rg::kMaxVariables)), result(LoadRidgeResult(r))
    {
    }
    // An index outside 0 to p - 1 gives an empty name. The residual plot's text relies on this, as
    // it passes the axis option even when that is -2 or -1.
    std::string variable(int k) const
    {
        return k >= 0 && k < p ? mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(k)].expression)
                               : std::string();
    }
    // Y = b0 + b1*x1 - b2*x2 ..., on one line.
    std::string equation() const
    {
        std::string text = y + " = " + number(result.constant);
        for (int j = 0; j < p; ++j) {
            const double b = result.coefficients[static_cast<std::size_t>(j)];
            // The sign becomes the operator and the size follows: a coefficient of -2.5 on x1 adds
            // " - 2.5*x1", and 0 takes the plus.
            text += (b < 0 ? " - " : " + ") + number(std::fabs(b)) + "*" + variable(j);
        }
        return text;
    }
    // The sentence naming the trace's range of k, opened by the template.
    std::string range(const Text& text, int opening) const
    {
        return text.t(opening) + number(record.optionValue(rg::kValueKMinimum)) + text.t(8592) +
               number(record.optionValue(rg::kValueKMaximum)) + ".";
    }
};

std::string ridgeSummary(std::string& scratch, const Ridge& m)
{
    Text text(scratch);
    text.say(8581).say(8582).say(8583, {m.y, m.p}).close().raw(m.equation() + kEnd);
    // Exactly 0 is the ordinary least squares fit and gets its own ending from template 8585; any
    // other k just closes the sentence.
    const double k = m.record.optionValue(rg::kValueK);
    // The ridge parameter's paragraph reads on from the equation, with no opening blanks.
    text.pad("").sentence(text.t(8584) + number(k) + (k == 0.0 ? text.t(8585) : std::string(".")));
    text.say(8586).say(8587).say(8588).say(8589).close();
    // The two R-squared figures are read from the record's pane values, the other statistics from
    // the loaded result.
    fitStatistics(text, m.y,
                  {paneDouble(m.record, cf::kRSquared), paneDouble(m.record, cf::kAdjustedRSquared),
                   m.result.standardError, m.result.meanAbsoluteError, m.result.durbinWatson, false});
    return text.finish();
}

} // namespace

std::string RidgeregInterpret(const records::CProcDoc& record, std::string& scratch, int pane)
{
    int section = pane;
    if (pane == 11) {
        const int type = word(record, rg::kOptResidualPlotType);
        const int axis = word(record, rg::kOptResidualAxis);
        // Splits the residual plot by its options: type 0 gives 12 against predicted values (axis
        // -2), 13 against row number (-1) and 11 against a variable; type 1 gives 15 and any other
        // type 16.
        section = type == 0 ? (axis == -2 ? 12 : axis == -1 ? 13 : 11) : type == 1 ? 15 : 16;
    }
    // These two use Multiple Regression's text, and leave before the ridge result is loaded.
    if (section == 15 || section == 16)
        return RegressionInterpret(record, scratch, section);
    const Ridge m(record);
    Text text(scratch);
    switch (section) {
    case 1:
        return ridgeSummary(scratch, m);
    case 2:
    case 3:
    case 8: {
        // Item 2 is in the variables' units and item 3 standardized, whatever the options say;
        // only the plot, item 8, follows the display option.
        const bool standardized = section == 3 || (section == 8 && word(record, rg::kOptTraceStandardized) != 0);
        // For the plot with the display option at 1 this picks 8600, at 0 it picks 8599.
        const int opening = section == 2 ? 8591 : section == 3 ? 8597 : standardized ? 8600 : 8599;
        text.sentence(m.range(text, opening));
        if (standardized)
            text.say(8598);
        text.say(8593).say(8594).say(section == 8 ? 8608 : 8595).say(8596);
        return text.finish();
    }
    case 4:
    case 9:
        // Table (4) and plot (9) of the inflation factors share their sentences except the opening
        // and the one before last.
        text.say(section == 4 ? 8601 : 8607).say(8602).say(8603).say(8604).say(section == 4 ? 8605 : 8608).say(8606);
        return text.finish();
    case 5:
        reportsParagraph(text,
                         {word(record, rg::kOptReportsObserved) != 0, word(record, rg::kOptReportsFitted) != 0,
                          word(record, rg::kOptReportsResidual) != 0, false, false, false, false},
                         m.y, 95.0);
        return text.finish();
    case 10:
        text.say(7432, {m.y}).say(7433);
        return text.finish();
    case 11:
    case 12:
    case 13:
        // The name counts only for a variable axis; for sections 12 and 13 it comes out empty.
        residualPlotParagraph(text,
                              section == 12   ? ResidualAxis::kPredicted
                              : section == 13 ? ResidualAxis::kRow
                                              : ResidualAxis::kVariable,
                              false, m.y, m.variable(word(record, rg::kOptResidualAxis)));
        return text.finish();
    default:
        // Items without a paragraph, such as 6 and 7, give an empty text.
        return {};
    }
}

std::string RidgeCommentary(const records::CProcDoc& record, int section)
{
    // The section goes in as a pane number, so 11 is still resolved from the record's plot
    // options.
    return RidgeregInterpret(record, mf::InterpretScratch(), section);
}

} // namespace briskel
