// Calibration Models' Commentator paragraphs: each sentence a template of the module's string
// table; a sentence whose number is missing is left out.

#include "modules/regression/calib_interpret.h"

#include <cmath>
#include <string>
#include <vector>

#include "modules/framework/binding.h"
#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "modules/regression/calib_compute.h"
#include "modules/regression/calib_result.h"
#include "modules/regression/regression_interpret.h"
#include "records/calib_layout.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {
namespace {

namespace ids = resource_ids::pelnor;

namespace mf = modframework;
using namespace records::calib;

// Two line ends: the first finishes the paragraph's last line, the second leaves a blank line
// before the next paragraph.
constexpr const char* kEnd = "\r\n\r\n";

// The exact comparison works because the marker is stored as a constant, not computed. NaN and
// infinities count as missing too, so a failed calculation drops its sentence instead of printing.
bool missing(double v)
{
    return v == kCalibMissing || !std::isfinite(v);
}

// Blanks are trimmed because the result is joined directly to words, operators and parentheses.
std::string number(double v)
{
    return mf::TrimBlanks(mf::FormatNumber(v, 16));
}

// A template with "%s", "%d" and "%%" filled in order.
std::string fill(int id, const std::vector<std::string>& args = {})
{
    // One pass from left to right. Inserted arguments are not scanned again, so a percent sign
    // inside a variable name stays as it is. "%s: %d%%" with {"A", "5"} gives "A: 5%". Both "%s"
    // and "%d" take the next string, so numbers must arrive already formatted.
    const std::string text = mf::LoadResString(id);
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char after = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] == '%' && (after == 's' || after == 'd')) {
            // A placeholder with no argument left disappears; its letter is skipped either way.
            if (next < args.size())
                out += args[next++];
            ++i;
        } else if (text[i] == '%' && after == '%') {
            out += '%';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Paragraphs opening with three blanks, sentences followed by two blanks, each paragraph closed
// by CR LF CR LF.
class Paragraphs {
public:
    // An empty text returns before the indent is written, so it neither opens a paragraph nor
    // leaves stray blanks.
    Paragraphs& sentence(const std::string& text)
    {
        if (text.empty())
            return *this;
        if (!open_)
            text_ += "   ";
        open_ = true;
        text_ += text + "  ";
        return *this;
    }
    Paragraphs& say(int id, const std::vector<std::string>& args = {}) { return sentence(fill(id, args)); }
    Paragraphs& line(const std::string& text)
    {
        if (!open_)
            text_ += "   ";
        open_ = true;
        text_ += text + "\r\n";
        return *this;
    }
    // Leaves open_ as it was and adds no indent, so the caller supplies its own blanks and line
    // ends, and closes the paragraph first if the text is to stand apart.
    Paragraphs& raw(const std::string& text)
    {
        text_ += text;
        return *this;
    }
    // After lines written as they stand: a blank line, and the next sentence opens a paragraph.
    Paragraphs& endLines()
    {
        // The last raw line already carries its own CR LF, so one more makes the blank line.
        // Clearing open_ here keeps a later close() from adding a second gap.
        text_ += "\r\n";
        open_ = false;
        return *this;
    }
    // Starts a new indented line inside the open paragraph; open_ stays true, so the next sentence
    // adds no second indent. With no paragraph open nothing is written, since the next sentence
    // indents itself.
    Paragraphs& breakLine()
    {
        if (open_)
            text_ += "\r\n   ";
        return *this;
    }
    // Harmless to repeat: once closed, another call writes nothing. That lets finish() close
    // unconditionally, even when the last chain already ended in close().
    Paragraphs& close()
    {
        if (open_)
            text_ += kEnd;
        open_ = false;
        return *this;
    }
    std::string finish()
    {
        close();
        return text_;
    }

private:
    std::string text_;
    // True while a paragraph has its indent but not yet its closing blank line.
    bool open_ = false;
};

// The index must be one of the option positions; it is not checked here.
int interpretWord(const records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

// Names are found by offset from the linear model's string, so the string ids must run in the same
// order as the type numbers. The broken line's name lies outside that run, and an unknown type
// gives an empty name.
std::string modelName(int type)
{
    if (type == kPiecewise)
        return mf::LoadResString(ids::kPiecewiseName);
    return type >= 0 && type < kPiecewise ? mf::LoadResString(ids::kLinear + type) : std::string();
}

// Picks the template with "an" for the model names that begin with a vowel sound.
bool takesAn(int type)
{
    return type == kExponential || type == kSCurve;
}

// The sentence of a mean size: the one with the count for a whole number other than 1.
std::string sizeSentence(double size, int counted, int fixed)
{
    // The upper bound keeps the conversion to an integer well in range. 3 goes into the counted
    // sentence as "3"; 1, 0, 2.5 and the missing marker (negative) all take the fixed one.
    if (size == std::floor(size) && size != 1.0 && size > 0 && size < 2e9)
        return fill(counted, {std::to_string(static_cast<long long>(size))});
    return fill(fixed);
}

struct Names {
    std::string y, x;
};

Names namesOf(const records::CProcDoc& record)
{
    if (CalibPredicting(record))
        return {"Y", "X"};
    return {mf::TrimBlanks(record.variableTable[kAMeasured].expression),
            mf::TrimBlanks(record.columnTable[kBActual].expression)};
}

// Paragraphs in order: the model and its equation, the model's P-value, the strength of the fit,
// then lack of fit. The numbers come from the stored result; nothing is fitted again.
std::string summary(const records::CProcDoc& record, const CalibrationResult& filed, const Names& v)
{
    Paragraphs text;
    const int type = interpretWord(record, kOptModelType);
    text.say(takesAn(type) ? 7352 : 7351, {modelName(type), v.y, v.x}).say(7353).close();
    text.raw("   " + CalibEquation(record, v.y, v.x) + "\r\n");
    const CalibQuoted& quoted = filed.quoted;
    const double modelP = quoted.modelPValue;
    if (!missing(modelP)) {
        // A boundary value belongs to the weaker class: 0.05 gives 7355, while 0.03 falls through
        // to 7356.
        const int id = modelP >= 0.10 ? 7354 : modelP >= 0.05 ? 7355 : modelP >= 0.01 ? 7356 : 7357;
        text.raw(fill(id, {v.y, v.x}) + kEnd);
    } else {
        // The equation ended with a single CR LF; this one completes the blank line that the
        // P-value paragraph would otherwise have supplied.
        text.raw("\r\n");
    }
    const double r = quoted.correlation;
    const double r2 = quoted.rSquared;
    if (!missing(r2)) {
        // R-squared describes Y on the scale the model was fitted on, so models that transform Y
        // need a closing phrase naming that scale. The three with Y as an exponential share one
        // phrase. Models that leave Y alone, including those that transform X, keep scaleId 0 and
        // end with a plain period.
        const char* scale = ".";
        int scaleId = 0;
        switch (type) {
        case kExponential:
        case kMultiplicative:
        case kSCurve:
            scaleId = 7360;
            break;
        case kReciprocalY:
        case kDoubleReciprocal:
            scaleId = 7361;
            break;
        case kSquareRootY:
            scaleId = 7362;
            break;
        case kLogistic:
            scaleId = 7363;
            break;
        case kLogProbit:
            scaleId = 7364;
            break;
        default:
            break;
        }
        text.sentence(fill(7358) + number(r2) + fill(7359, {v.y}) + (scaleId ? fill(scaleId) : std::string(scale)));
    }
    if (!missing(r)) {
        // Strength is graded without the sign, which the printed number keeps: -0.93 is graded
        // with 0.93.
        const double a = std::fabs(r);
        text.sentence(fill(7365) + number(r) + fill(a >= 0.9 ? 7366 : a >= 0.5 ? 7367 : 7368));
    }
    if (!missing(modelP) && !missing(filed.standardError))
        text.sentence(fill(7369) + number(filed.standardError) + ".");
    text.say(7370).close();
    const double pureDf = quoted.pureErrorDf;
    const double lackP = quoted.lackOfFitPValue;
    // Pure error needs repeated X values. The missing marker is negative, so it fails this
    // comparison without a separate check.
    if (pureDf >= 1) {
        text.say(7371).say(7372);
        if (!missing(lackP)) {
            // From 0.10 up, one sentence is enough. Below that a graded sentence is followed by
            // 7376: 0.03 gives 7377 and then 7376.
            if (lackP >= 0.10)
                text.say(7374);
            else
                text.say(lackP >= 0.05 ? 7375 : lackP >= 0.01 ? 7377 : 7378).say(7376);
        }
    } else if (!CalibPredicting(record)) {
        // Without a repeated X the test cannot be run; say so rather than nothing.
        text.say(7371).say(7373, {v.x});
    }
    return text.finish();
}

std::string tests(const records::CProcDoc& record, const CalibQuoted& quoted)
{
    Paragraphs text;
    // Indices of the tests that have a P-value, in the order intercept, slope, delta, knee. A
    // coefficient the model lacks is skipped here, and the later tables are read through these
    // indices.
    std::vector<int> present;
    for (int k = 0; k < 4; ++k)
        if (!missing(quoted.testPValues[static_cast<std::size_t>(k)]))
            present.push_back(k);
    // The count is written before the slope comparison is added, so it covers the coefficient
    // tests alone.
    text.say(present.size() == 1 ? 8770 : 8752, {std::to_string(present.size())});
    if (!missing(quoted.slopeComparisonPValue))
        present.push_back(4);
    // Ordinals go by position in the list, parameters by the kind of test. If only the slope was
    // tested, i is 0 and k is 1, giving 8753 with 8758.
    const int ordinals[] = {8753, 8754, 8755, 8756, 8792};
    const int parameters[] = {8757, 8758, 8759, 8760, 8793};
    // Must keep the order of testPValues, since both are indexed by k. The slope comparison (k =
    // 4) has no entry, which is why it takes a sentence without a null value.
    const double nulls[] = {record.optionValue(kValueNullIntercept), record.optionValue(kValueNullSlope),
                            record.optionValue(kValueNullDelta), record.optionValue(kValueNullKnee)};
    for (std::size_t i = 0; i < present.size(); ++i) {
        const int k = present[i];
        const double p = k < 4 ? quoted.testPValues[static_cast<std::size_t>(k)] : quoted.slopeComparisonPValue;
        text.sentence(fill(ordinals[i]) + fill(parameters[k]) + ".");
        // Indexes the opening and closing phrases together: p = 0.03 gives level 2, so 8766 and
        // 8767.
        const int level = p >= 0.10 ? 0 : p >= 0.05 ? 1 : p >= 0.01 ? 2 : 3;
        const int opening[] = {8761, 8764, 8766, 8768};
        const int closing[] = {8763, 8765, 8767, 8769};
        if (k == 4)
            text.sentence(fill(opening[level]) + fill(8794) + ".");
        else
            text.sentence(fill(opening[level]) + fill(parameters[k]) + fill(8762) + number(nulls[k]) +
                          fill(closing[level]));
    }
    return text.finish();
}

std::string predictions(const records::CProcDoc& record)
{
    Paragraphs text;
    const double level = record.optionValue(kValuePredictionLevel);
    const double size = record.optionValue(kValuePredictionSize);
    if (interpretWord(record, kOptPredictionDirection) == 1) {
        text.say(8795, {"X"});
        text.sentence(fill(8801) + number(level) + sizeSentence(size, 8798, 8797) + ".");
        return text.finish();
    }
    // The bare line end finishes the line of the opening sentences so that the numbered lines
    // start on their own. endLines() then resets the paragraph, and the last sentence gets a fresh
    // indent.
    text.say(8795, {"Y"}).say(8796).raw("\r\n");
    text.raw("   (1) " + number(level) + sizeSentence(size, 8798, 8797) + "\r\n");
    text.raw("   (2) " + number(level) + fill(8799) + "\r\n").endLines();
    text.say(8800);
    return text.finish();
}

std::string fittedPlot(const records::CProcDoc& record, const CalibrationResult& filed, const Names& v)
{
    Paragraphs text;
    const int type = interpretWord(record, kOptModelType);
    text.say(takesAn(type) ? 8778 : 8777, {modelName(type)}).say(8779).close();
    text.raw("   " + CalibEquation(record, v.y, v.x) + "\r\n");
    const CalibQuoted& quoted = filed.quoted;
    const double level = record.optionValue(kValueFitPlotLevel);
    const double size = record.optionValue(kValueFitPlotSize);
    // The flags are stored as doubles; anything but exactly 1, the missing marker included, means
    // the limits are not shown.
    const bool confidence = quoted.confidenceShown == 1.0;
    const bool prediction = quoted.predictionShown == 1.0;
    const std::string l = number(level);
    if (confidence && prediction) {
        text.sentence(fill(8780) + l + fill(8781));
        text.sentence(fill(8782) + l + sizeSentence(size, 8803, 8783));
    } else if (confidence) {
        text.sentence(fill(8784) + l + fill(8785));
    } else if (prediction) {
        text.sentence(fill(8784) + l + sizeSentence(size, 8804, 8786));
    }
    const int kind = static_cast<int>(quoted.fitPlotLimitKind);
    const double estimate = quoted.fitPlotPrediction.estimate;
    const double lower = quoted.fitPlotPrediction.lower;
    const double upper = quoted.fitPlotPrediction.upper;
    const double at = record.optionValue(kValueFitPlotAt);
    if (kind != -1 && !missing(estimate)) {
        // The prediction on the next line of the same paragraph.
        text.breakLine();
        if (interpretWord(record, kOptFitPlotDirection) == 0) {
            text.sentence(fill(8787) + number(at) + fill(8788) + number(estimate) + ".");
            // In this direction the limits also depend on the kind; the other branch needs just
            // the lower limit. Only the lower one is tested, so both limits must be present or
            // missing together.
            if (kind == 2 && !missing(lower))
                text.sentence(l + sizeSentence(size, 8805, 8789) + number(lower) + fill(8791) + number(upper) + ".");
        } else {
            text.sentence(fill(8806) + number(at) + fill(8807) + number(estimate) + ".");
            if (!missing(lower))
                text.sentence(l + fill(8808) + number(lower) + fill(8791) + number(upper) + ".");
        }
    }
    return text.finish();
}

// The count sentences of the unusual residuals and the leverages: none, one over the first
// bound, one over the second, several over the first only, several with one over the second,
// several with some over the second, all over the second.
std::string countSentence(int c1, int c2, const int (&ids)[7])
{
    // c2 counts a subset of c1, so c2 never exceeds c1. The singular cases come first, so the
    // later tests can assume several rows: 4 and 1 give ids[4] with "4", 4 and 3 give ids[5] with
    // both numbers, 4 and 4 give ids[6].
    const std::string a = std::to_string(c1), b = std::to_string(c2);
    if (c1 == 0)
        return fill(ids[0]);
    if (c1 == 1)
        return fill(c2 == 0 ? ids[1] : ids[2]);
    if (c2 == 0)
        return fill(ids[3], {a});
    if (c2 == 1)
        return fill(ids[4], {a});
    return c2 != c1 ? fill(ids[5], {a, b}) : fill(ids[6], {a});
}

std::string residualPlot(const records::CProcDoc& record, const CalibrationResult& filed, std::string& scratch,
                         const Names& v)
{
    const int kind = interpretWord(record, kOptResidualPlotType);
    // These two plot types share the general regression texts, items 15 and 16; the scratch string
    // is passed on for them.
    if (kind == 1 || kind == 2)
        return RegressionInterpret(record, scratch, kind == 1 ? 15 : 16);
    const int n = static_cast<int>(std::lround(filed.rows));
    const int p = CalibParameterCount(record);
    const bool chosen = interpretWord(record, kOptResidualStudentized) == 1;
    // A Studentized residual leaves its own row out, so n - p - 1 degrees of freedom must remain.
    // With p = 2, four rows are enough; with three, the text describes ordinary residuals.
    const bool studentized = chosen && p + 1 < n;
    Paragraphs text;
    switch (interpretWord(record, kOptResidualAxis)) {
    case -2:
        text.say(studentized ? 7439 : 7440, {v.y}).say(7441).say(7442);
        break;
    case -1:
        text.say(studentized ? 7443 : 7444).say(7445);
        break;
    default:
        text.say(studentized ? 7435 : 7436, {v.x}).say(7437);
        if (chosen && n >= 4)
            text.say(7438);
        break;
    }
    return text.finish();
}

} // namespace

std::string CalibEquation(const records::CProcDoc& record, const std::string& y, const std::string& x)
{
    const CalibrationResult filed = LoadCalibResult(record);
    const double a = filed.estimates[kStatIntercept], b = filed.estimates[kStatSlope];
    const double c = filed.estimates[kStatDelta], k = filed.estimates[kStatKnee];
    const bool constant = interpretWord(record, kOptConstant) != 0;
    // The sign of b becomes the operator, so a = 2 and b = -0.5 read "2 - 0.5" rather than "2 +
    // -0.5". The slope must stay last in this text: the "*x" or "/x" added after it then applies
    // to the slope alone.
    const std::string linear =
        constant ? number(a) + (b < 0 ? " - " : " + ") + number(std::fabs(b)) : number(b);
    switch (interpretWord(record, kOptModelType)) {
    case kExponential:
        return y + " = exp(" + linear + "*" + x + ")";
    case kReciprocalY:
        return y + " = 1/(" + linear + "*" + x + ")";
    case kReciprocalX:
        return y + " = " + linear + "/" + x;
    case kDoubleReciprocal:
        return y + " = 1/(" + linear + "/" + x + ")";
    case kLogarithmicX:
        return y + " = " + linear + "*ln(" + x + ")";
    case kMultiplicative:
        // Back from the log scale, ln y = a + b ln x becomes exp(a) times x to the power b.
        // Without a constant that factor is 1 and is left out.
        return y + " = " + (constant ? number(std::exp(a)) + "*" : std::string()) + x + "^" + number(b);
    case kSquareRootX:
        return y + " = " + linear + "*sqrt(" + x + ")";
    case kSquareRootY:
        return y + " = (" + linear + "*" + x + ")^2";
    case kSCurve:
        return y + " = exp(" + linear + "/" + x + ")";
    case kLogistic:
        return y + " = exp(" + linear + "*" + x + ")/(1 + exp(" + linear + "*" + x + "))";
    case kLogProbit:
        return y + " = normal(" + linear + "*ln(" + x + "))";
    case kPiecewise:
        // The factor (x>k) is 1 beyond the knee and 0 before it, so the slope changes from b to b
        // + c there and the line stays unbroken. The knee's sign is turned for the subtraction: k
        // = -3 reads "(x+3)" but still "(x>-3)".
        return y + " = " + linear + "*" + x + (c < 0 ? " - " : " + ") + number(std::fabs(c)) + "*(" + x +
               (k < 0 ? "+" : "-") + number(std::fabs(k)) + ")*(" + x + ">" + number(k) + ")";
    default:
        return y + " = " + linear + "*" + x;
    }
}

// Loads the stored result once and hands it to the writer of the pane numbered by item. An empty
// string means the pane has no commentary: the record holds an error, the fit is too small for
// that pane, or the item is unknown.
std::string CalibrateInterpret(const records::CProcDoc& record, std::string& scratch, int item)
{
    if (record.errorMessageId != 0)
        return {};
    const Names v = namesOf(record);
    const CalibrationResult filed = LoadCalibResult(record);
    const CalibQuoted& quoted = filed.quoted;
    // The panes that stopped at their message have no paragraph.
    const double n = std::round(filed.rows);
    // Counts are stored as doubles, hence the rounding. The interval and test panes need at least
    // one residual degree of freedom. The unusual-residual and leverage panes need p + 2 rows and
    // a positive residual sum of squares: with p = 2 and n = 3 they stay empty. An exact fit
    // leaves them empty too.
    const double p = CalibParameterCount(record);
    if (((item == 2 || item == 3) && n - std::round(filed.coefficients) <= 0) ||
        ((item == 6 || item == 7) && (n < p + 2 || filed.residualSS <= 0)))
        return {};
    Paragraphs text;
    switch (item) {
    case 1:
        return summary(record, filed, v);
    case 2: {
        const bool bounds = interpretWord(record, kOptIntervalKind) != 0;
        const std::string level = number(record.optionValue(kValueIntervalLevel));
        text.sentence(fill(8771) + level + fill(bounds ? 8773 : 8772));
        text.sentence(fill(8774) + level + fill(bounds ? 8776 : 8775));
        return text.finish();
    }
    case 3:
        return tests(record, quoted);
    case 4:
        return predictions(record);
    case 5: {
        const int best = static_cast<int>(quoted.bestModel);
        const double bestR2 = quoted.bestRSquared;
        const int current = interpretWord(record, kOptModelType);
        if (missing(bestR2))
            return {};
        text.say(7391).sentence(fill(7392, {modelName(best)}) + number(bestR2) + "%.");
        const double r2 = quoted.rSquared;
        // Both figures are percentages, so the difference is in percentage points: 98.2 against
        // 95.1 gives about 3.1.
        if (best != current && !missing(r2))
            text.sentence(fill(7394) + number(bestR2 - r2) + fill(7395, {modelName(current)})).say(7396);
        else
            text.say(7393);
        return text.finish();
    }
    case 6: {
        static constexpr int kIds[7] = {7403, 7404, 7405, 7406, 7407, 7408, 7409};
        const int over2 = static_cast<int>(quoted.largeResiduals);
        const int over3 = static_cast<int>(quoted.veryLargeResiduals);
        text.say(7401).say(7402, {v.y}).sentence(countSentence(over2, over3, kIds));
        // Added only when at least one row passes the second, stricter bound.
        if (over3 != 0)
            text.say(7410);
        return text.finish();
    }
    case 7: {
        static constexpr int kIds[7] = {7414, 7415, 7416, 7417, 7418, 7419, 7420};
        const int over3 = static_cast<int>(quoted.highLeverages);
        const int over5 = static_cast<int>(quoted.veryHighLeverages);
        text.say(7411).say(7412);
        text.sentence(fill(7413) + number(quoted.averageLeverage) + ".");
        text.sentence(countSentence(over3, over5, kIds));
        if (over5 != 0)
            text.say(7421);
        return text.finish();
    }
    case 8:
        return fittedPlot(record, filed, v);
    case 9:
        text.say(7432, {v.y}).say(7433).say(7434, {v.x});
        return text.finish();
    case 10:
        return residualPlot(record, filed, scratch, v);
    default:
        return {};
    }
}

// Supplies the framework's scratch string, which is needed only by item 10, and there only for the
// plot types passed to the general regression texts.
std::string CalibCommentary(const records::CProcDoc& record, int item)
{
    return CalibrateInterpret(record, modframework::InterpretScratch(), item);
}

} // namespace briskel
