// The Commentator paragraphs of the comparison of regression lines, and the shared builder of the
// residual probability plot and autocorrelations every regression analysis asks for.

#include "modules/regression/lines_interpret.h"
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
#include "modules/regression/lines_result.h"
#include "modules/regression/regression_sentences.h"
#include "records/compreg_layout.h"
#include "records/entry_points.h"
#include "records/missing_value.h"

namespace briskel {

using namespace sentences;

namespace {

// ---- The comparison of regression lines ----------------------------------------------------

namespace cr = records::compreg;

// The model as the paragraphs need it, read once from a record. It keeps a reference to that
// record, which must outlive it. The two equality flags are stored as 0 or 1 because they also
// enter the index arithmetic of the terms and coefficients.
struct Lines {
    const records::CProcDoc& record;
    LinesResult result;
    std::string y, x, z;
    int e = 0, s = 0; // equal intercepts, equal slopes
    int coefficients = 0, lines = 0;

    explicit Lines(const records::CProcDoc& r)
        : record(r), result(LoadLinesResult(r)), y(r.variableTable[cr::kAY].expression),
          x(r.columnTable[cr::kBX].expression), z(r.columnTable[cr::kBCodes].expression),
          e(word(r, cr::kOptEqualIntercepts) != 0 ? 1 : 0), s(word(r, cr::kOptEqualSlopes) != 0 ? 1 : 0)
    {
        coefficients = static_cast<int>(result.coefficients.size());
        lines = rounded(result.levels);
    }
    double coefficient(int j) const
    {
        // An index outside the stored coefficients reads as 0, so a sentence can add a difference
        // that the result does not hold without changing the line.
        return j >= 0 && j < coefficients ? result.coefficients[static_cast<std::size_t>(j)] : 0.0;
    }
    std::string level(int i) const { return fieldOf(record.variableTable[cr::kALevelTexts], cr::kLevelCodeWidth, i); }
    std::string term(int j) const
    {
        // Follows the column order of LinesDesignValue, and the tests must stay in this order: X,
        // then the indicators up to column `lines`, then the slopes. With 3 levels and nothing
        // shared, column 4 gives level index -2 + 4 - 1 = 1, the second level; with equal
        // intercepts column 2 gives that same level.
        if (j == 1)
            return x;
        if (e == 0 && j <= lines)
            return "(" + z + "=" + level(j - 1) + ")";
        if (s == 0)
            return x + "*(" + z + "=" + level((e - 1) * (lines - 1) + j - 1) + ")";
        return {};
    }
    // The sign is written as the operator and the number without it, so a coefficient of -2 reads
    // as a subtraction of 2 and not as the addition of a negative number.
    static std::string signed_(double b) { return (b < 0 ? " - " : " + ") + number(std::fabs(b)); }
    std::string equation() const
    {
        std::string text = "   " + y + " = " + number(coefficient(0));
        // X stays on the line of the constant; each difference term after it starts a new line.
        for (int j = 1; j < coefficients; ++j) {
            if (j >= 2)
                text += "\r\n     ";
            text += signed_(coefficient(j)) + "*" + term(j);
        }
        return text + kEnd;
    }
    // The fitted line of the first (which 0) or second (1) level.
    std::string example(int which) const
    {
        // The constant and X coefficient alone are the first level's line, as the differences are
        // measured from it.
        double intercept = coefficient(0);
        double slope = coefficient(1);
        if (which == 1) {
            if (e == 0)
                intercept += coefficient(2);
            // The second level's slope difference is the first column after the intercept
            // differences: index 4 with 3 levels, or 2 when the intercepts are equal and have no
            // columns.
            if (s == 0)
                slope += coefficient(2 + (lines - 1) * (1 - e));
        }
        return "   " + y + " = " + number(intercept) + signed_(slope) + "*" + x + kEnd;
    }
};

// Opening sentences, the equation and the number of lines (sections 1 and 8).
void linesOpening(Text& text, const Lines& m)
{
    text.say(8501, {m.y, m.x, m.z}).say(8502).close();
    text.raw(m.equation());
    std::string count;
    // The sentence depends on which differences the model has. With both equal all levels share
    // one line, so that sentence takes no number of levels.
    if (m.e == 1 && m.s == 1)
        count = text.t(8505);
    else if (m.s == 1)
        count = text.t(8506, {m.lines});
    else if (m.e == 1)
        count = text.t(8507, {m.lines});
    else
        count = text.t(8508, {m.lines, m.z});
    // The indicators are explained in a sentence that reads on from the equation.
    text.pad("").say(8503, {m.z + "=" + m.level(1)}).sentence(text.t(8504) + count);
}

std::string linesSummary(std::string& scratch, const Lines& m, bool examples)
{
    Text text(scratch);
    linesOpening(text, m);
    // Section 8 wants the opening only; section 1 goes on to the example lines, the model's
    // P-value and the fit statistics.
    if (!examples)
        return text.finish();
    // With equal intercepts and slopes the equation already is the one line, so no examples by
    // level are shown.
    if (m.e == 0 || m.s == 0) {
        // Each lead-in ends its line, and its line of the model follows.
        text.raw(text.t(8509, {m.z + "=" + m.level(0)})).close().raw(m.example(0));
        // A single line has no second level to show.
        if (m.lines >= 2)
            text.pad("").raw(text.t(8510, {m.z + "=" + m.level(1)})).close().raw(m.example(1));
    }
    // Two blanks before the P-value's sentence, after the examples or after the number of lines.
    const double p = paneDouble(m.record, cf::kModelP);
    // Each limit belongs to the weaker side: a P-value of exactly 0.05 takes 8512, 0.03 takes 8513
    // and 0.004 takes 8514. A missing P-value leaves the sentence out.
    if (!missing(p))
        text.pad("  ").say(p >= 0.10 ? 8511 : p >= 0.05 ? 8512 : p >= 0.01 ? 8513 : 8514, {m.y, m.x});
    text.close();

    const double r2 = paneDouble(m.record, cf::kRSquared);
    const double adjusted = paneDouble(m.record, cf::kAdjustedRSquared);
    const double se = paneDouble(m.record, cf::kStandardError);
    // The standard error is passed as missing whenever the model's P-value is, even if the record
    // holds a number for it.
    fitStatistics(
        text, m.y,
        {r2, adjusted, missing(p) ? records::kMissing : se, m.result.meanAbsoluteError, m.result.durbinWatson});
    text.say(8515);
    return text.finish();
}

// The slopes' or intercepts' sentence of the conditional sums of squares; ids[0..3] by the
// P-value below 0.01, 0.05, 0.10 and otherwise, ids[4] the note on forcing equality.
void equalitySentence(Text& text, double p, const std::string& z, const int (&ids)[5])
{
    // No P-value means the differences could not be tested, so nothing is said about them. The
    // advice on forcing equality follows only a P-value of 0.10 or more; 0.07 takes ids[2] without
    // it.
    if (missing(p))
        return;
    if (p < 0.01)
        text.say(ids[0], {z});
    else if (p < 0.05)
        text.say(ids[1], {z});
    else if (p < 0.10)
        text.say(ids[2], {z});
    else
        text.say(ids[3], {z}).say(ids[4]);
}

// Residuals against an axis (sections 10 to 13).
std::string linesResidualText(std::string& scratch, const Lines& m, int section)
{
    // Asking for studentized residuals is not enough: with one error degree of freedom or fewer,
    // or an error sum that is missing or zero, the paragraph is written for residuals that are not
    // studentized.
    const bool studentized = word(m.record, cr::kOptResidualKind) == 1 && rounded(m.result.errorDf) > 1 &&
                             !missing(m.result.errorSS) && m.result.errorSS > 0;
    Text text(scratch);
    const ResidualAxis axis = section <= 11   ? ResidualAxis::kVariable
                              : section == 12 ? ResidualAxis::kPredicted
                                              : ResidualAxis::kRow;
    // Sections 10 and 11 share the variable axis and differ only in the name passed, X for 10 and
    // the grouping column for 11.
    residualPlotParagraph(text, axis, studentized, m.y, section == 10 ? m.x : m.z);
    return text.finish();
}

} // namespace

// Section 10 stands for whichever residual plot the record's options select, so it is first turned
// into the real section. A plot type of 1 becomes 15 and any other nonzero type 16; type 0 goes by
// the axis, where -2 becomes 12, -1 becomes 13, 1 becomes 11 and other values stay at 10.
std::string RegressionInterpret(const records::CProcDoc& record, std::string& scratch, int section)
{
    if (section == 10) {
        const int type = word(record, records::glm::kOptResidualPlotType);
        if (type == 1)
            section = 15;
        else if (type != 0)
            section = 16;
        else
            switch (word(record, records::glm::kOptResidualAxis)) {
            case -2:
                section = 12;
                break;
            case -1:
                section = 13;
                break;
            case 1:
                section = 11;
                break;
            default:
                break;
            }
    }
    // These two must be answered before the range check below, which would return an empty text
    // for them, and before Lines is built, since they need only options and counts from the record
    // and not a comparison of lines.
    if (section == 15)
        return normalPlotText(scratch, word(record, records::glm::kOptProbabilityLine));
    if (section == 16)
        return autocorrelationText(scratch, record.optionValue(records::glm::kValueResidualPlotLevel),
                                   paneCount(record, cf::kSignificantLags), paneCount(record, cf::kLagsShown));
    if (section < 1 || section > 14)
        return {};

    // Loads the whole result from the record, so it waits until the section number is known to be
    // in range.
    const Lines m(record);
    Text text(scratch);
    switch (section) {
    case 1:
    case 8:
        return linesSummary(scratch, m, section == 1);
    case 2: {
        static constexpr int kSlopes[5] = {8522, 8523, 8524, 8525, 8526};
        static constexpr int kIntercepts[5] = {8527, 8528, 8529, 8530, 8531};
        text.say(8521);
        // An option that forces equality removes those columns from the model, so there is no test
        // to describe and its sentence is skipped.
        if (m.s == 0)
            equalitySentence(text, paneDouble(record, cf::kSlopesP), m.z, kSlopes);
        if (m.e == 0)
            equalitySentence(text, paneDouble(record, cf::kInterceptsP), m.z, kIntercepts);
        return text.finish();
    }
    case 3:
        // Without error degrees of freedom the fit has no standard errors, so the sentence quoting
        // the interval level is replaced by 7483.
        if (rounded(m.result.errorDf) == 0)
            text.say(7483);
        else
            text.sentence(text.t(7484) + number(record.optionValue(cr::kValueIntervalLevel)) + text.t(7485)).say(7486);
        return text.finish();
    case 4: {
        // The same level is quoted for both kinds of limits in the two numbered lines.
        const std::string level = number(record.optionValue(cr::kValueForecastLevel));
        text.say(7381, {m.y}).line(text.t(7382));
        text.raw("   (1) " + level + text.t(7383) + "\r\n");
        // The paragraph's end closes the last line.
        text.raw("   (2) " + level + text.t(7384));
        return text.finish();
    }
    case 5:
        unusualResiduals(text, m.y, paneCount(record, cf::kLinesOver2), paneCount(record, cf::kLinesOver3));
        return text.finish();
    case 6:
        influentialPoints(text, paneDouble(record, cf::kAverageLeverage), paneCount(record, cf::kLinesLeverage3),
                          paneCount(record, cf::kLinesLeverage5), paneCount(record, cf::kLargeDfits),
                          paneCount(record, cf::kLargeCook));
        return text.finish();
    case 9:
        text.say(7432, {m.y}).say(7433);
        return text.finish();
    case 10:
    case 11:
    case 12:
    case 13:
        return linesResidualText(scratch, m, section);
    // Sections 7 and 14 pass the range check but have no paragraph here, so they end as empty
    // text.
    default:
        return {};
    }
}

std::string LinesCommentary(const records::CProcDoc& record, int section)
{
    // Supplies the framework's scratch string for callers that have none of their own; the section
    // redirection applies here as well.
    return RegressionInterpret(record, mf::InterpretScratch(), section);
}

} // namespace briskel
