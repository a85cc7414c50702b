// The regression module's Commentator paragraphs. Every sentence is a template of the module's
// string table with names and numbers put in; a sentence whose number is missing is left out
// rather than printed with an empty or sentinel number.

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

#include "commentary/notarin.h"
#include "modules/framework/binding.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/regression/calib_interpret.h"
#include "modules/regression/regsel_interpret.h"
#include "modules/regression/glm_module.h"
#include "modules/regression/nonlin_compute.h"
#include "modules/regression/record_values.h"
#include "modules/regression/response_model.h"
#include "modules/regression/logistic_compute.h"
#include "modules/regression/regression_plots.h"
#include "records/logistic_layout.h"
#include "records/nonlin_layout.h"
#include "records/ridge_layout.h"
#include "records/entry_points.h"
#include "records/missing_value.h"
#include "records/calib_layout.h"
#include "records/regsel_layout.h"

namespace briskel {
namespace {

namespace mf = modframework;
namespace cf = commentary;
namespace nl = records::nonlin;
namespace rg = records::ridge;

constexpr const char* kEnd = "\r\n\r\n";
constexpr int kCoefficientsFirst = 25;
constexpr int kLevelNameWidth = 20;

bool missing(double value)
{
    return records::isMissing(value) || !std::isfinite(value);
}

using Arg = std::variant<std::string, int>;

// Formats the template printf-style into the scratch area: "%s" and "%d" take the next argument,
// "%%" prints one "%", any other "%" prints as it stands. The arguments are typed here, so a
// template that asks for the wrong kind still prints safely, and a sentence longer than the
// scratch area is cut at its end.
std::string formatted(std::string& scratch, std::string_view text, const std::vector<Arg>& args)
{
    scratch.clear();
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        const char after = i + 1 < text.size() ? text[i + 1] : '\0';
        if (ch == '%' && (after == 's' || after == 'd')) {
            if (next < args.size()) {
                const Arg& arg = args[next++];
                scratch +=
                    std::holds_alternative<int>(arg) ? std::to_string(std::get<int>(arg)) : std::get<std::string>(arg);
            }
            ++i;
        } else if (ch == '%' && after == '%') {
            scratch += '%';
            ++i;
        } else {
            scratch += ch;
        }
    }
    if (scratch.size() >= kInterpretScratchSize)
        scratch.resize(kInterpretScratchSize - 1);
    return scratch;
}

// A paragraph writer: each paragraph opens with three blanks and closes with CR LF CR LF,
// sentences are followed by two blanks, and nothing is written for an empty paragraph.
class Text {
public:
    explicit Text(std::string& scratch) : scratch_(scratch) {}

    // The template, formatted when it holds "%s", "%d" or "%%", else as it stands.
    std::string t(int id, const std::vector<Arg>& args = {}) const
    {
        const std::string text = mf::LoadResString(id);
        if (text.find("%s") == std::string::npos && text.find("%d") == std::string::npos &&
            text.find("%%") == std::string::npos)
            return text;
        return formatted(scratch_, text, args);
    }

    Text& sentence(const std::string& text)
    {
        if (text.empty())
            return *this;
        open();
        text_ += text;
        text_ += "  ";
        return *this;
    }
    Text& say(int id, const std::vector<Arg>& args = {}) { return sentence(t(id, args)); }
    // A piece ended by a line break instead of two blanks: a list's heading or one of its lines.
    Text& line(const std::string& text)
    {
        open();
        text_ += text;
        text_ += "\r\n";
        return *this;
    }
    // Lines written as they stand: a displayed equation.
    Text& raw(const std::string& text)
    {
        text_ += text;
        return *this;
    }
    Text& close()
    {
        if (open_)
            text_ += kEnd;
        open_ = false;
        return *this;
    }
    std::string finish()
    {
        close();
        return std::move(text_);
    }

private:
    void open()
    {
        if (!open_)
            text_ += "   ";
        open_ = true;
    }

    std::string& scratch_;
    std::string text_;
    bool open_ = false;
};

std::string number(double value)
{
    return mf::TrimBlanks(mf::FormatNumber(value, 16));
}

// P-values of General Linear Models: four decimals, blanks stripped.
std::string pValue(double value)
{
    return mf::TrimBlanks(mf::FormatFixed(value, 16, 4));
}

int word(const records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

double optionValue(const records::CProcDoc& record, int index)
{
    return record.optionValue(index);
}

double paneDouble(const records::CProcDoc& record, int index)
{
    return record.paneResultDoubles[static_cast<std::size_t>(index)];
}

int paneCount(const records::CProcDoc& record, int index)
{
    return record.paneResults[static_cast<std::size_t>(index)];
}

// Rounds a count kept as a double by adding one half and truncating.
int rounded(double value, double half = 0.5)
{
    if (missing(value) || value < 0 || value > 1e6)
        return 0;
    return static_cast<int>(value + half);
}

// The 'w'-wide blank-padded field i of a character block, stripped of blanks.
std::string fieldOf(const records::VariableEntry& entry, int width, int i)
{
    const std::string* block = entry.characters();
    if (!block || i < 0)
        return {};
    return mf::TrimBlanks(mf::GetFixedString(*block, width, i));
}

// The unusual-residuals sentence of c1 rows over 2 (or 3 times the average leverage) and c2 over 3
// (5 times): the seven templates in the order none, one over 2 only, one over 3, c1 over 2 only,
// c1 with one over 3, c1 with c2 over 3, all c1 over 3.
std::string countSentence(const Text& text, int c1, int c2, const int (&ids)[7])
{
    if (c1 == 0)
        return text.t(ids[0]);
    if (c1 == 1 && c2 == 0)
        return text.t(ids[1]);
    if (c1 == 1 && c2 == 1)
        return text.t(ids[2]);
    if (c1 > 1 && c2 == 0)
        return text.t(ids[3], {c1});
    if (c1 > 1 && c2 == 1)
        return text.t(ids[4], {c1});
    if (c1 > 1 && c2 != c1)
        return text.t(ids[5], {c1, c2});
    return text.t(ids[6], {c1});
}

void unusualResiduals(Text& text, const std::string& y, int over2, int over3)
{
    static constexpr int kIds[7] = {7403, 7404, 7405, 7406, 7407, 7408, 7409};
    text.say(7401).say(7402, {y}).sentence(countSentence(text, over2, over3, kIds));
    if (over3 != 0)
        text.say(7410);
    text.close();
}

void influentialPoints(Text& text, double averageLeverage, int over3, int over5, int dfits, int cook)
{
    static constexpr int kIds[7] = {7414, 7415, 7416, 7417, 7418, 7419, 7420};
    text.say(7446).say(7412).say(7447).say(7527);
    if (!missing(averageLeverage))
        text.sentence(text.t(7413) + number(averageLeverage) + ".");
    text.sentence(countSentence(text, over3, over5, kIds));
    if (over5 != 0)
        text.say(7421);
    text.say(dfits == 0 ? 7448 : dfits == 1 ? 7449 : 7450, {dfits});
    text.say(cook == 0 ? 7528 : cook == 1 ? 7529 : 7530, {cook});
    text.close();
}

// The paragraph of the shared unusual-residuals pane (or of the influential-points pane) from
// the counts the pane left in the record.
std::string sharedPaneText(std::string& scratch, const records::CProcDoc& record, const std::string& y, bool residuals)
{
    Text text(scratch);
    if (residuals)
        unusualResiduals(text, y, paneCount(record, cf::kStudentizedOver2), paneCount(record, cf::kStudentizedOver3));
    else
        influentialPoints(text, paneDouble(record, cf::kAverageLeverage), paneCount(record, cf::kLeverageOver3),
                          paneCount(record, cf::kLeverageOver5), paneCount(record, cf::kLargeDfits),
                          paneCount(record, cf::kLargeCook));
    return text.finish();
}

// The normal probability plot of the residuals; fittedLine 0 none, 1 median and interquartile
// slope, other least squares.
std::string normalPlotText(std::string& scratch, int fittedLine)
{
    Text text(scratch);
    text.say(8837).say(8838).say(8839).say(8840);
    if (fittedLine != 0)
        text.say(8841).say(fittedLine == 1 ? 8842 : 8843);
    text.say(8844);
    return text.finish();
}

std::string autocorrelationText(std::string& scratch, double level, int significant, int lags)
{
    Text text(scratch);
    const std::string percent = number(level);
    text.say(8827).say(8828);
    text.sentence(text.t(8829) + percent + text.t(8830));
    text.sentence(text.t(8831) + percent + text.t(8832));
    if (significant == 0)
        text.say(8833, {lags});
    else if (significant == 1)
        text.sentence(text.t(8834, {lags}) + percent + text.t(8836));
    else
        text.sentence(text.t(8835, {significant, lags}) + percent + text.t(8836));
    return text.finish();
}

// The fit statistics the specialised models share; a missing statistic leaves its sentence out
// (the standard error also the sentence on prediction limits that uses it).
struct FitStatistics {
    double rSquared, adjusted, standardError, meanAbsoluteError, durbinWatson;
    bool predictionLimits = true; // the fit offers prediction limits built on the standard error
};
void fitStatistics(Text& text, const std::string& y, const FitStatistics& f)
{
    if (!missing(f.rSquared))
        text.sentence(text.t(7457) + number(f.rSquared) + text.t(7458, {y}));
    if (!missing(f.adjusted))
        text.sentence(text.t(7459) + number(f.adjusted) + "%.");
    if (!missing(f.standardError)) {
        text.sentence(text.t(7460) + number(f.standardError) + ".");
        if (f.predictionLimits)
            text.say(7461);
    }
    if (!missing(f.meanAbsoluteError))
        text.sentence(text.t(7462) + number(f.meanAbsoluteError) + text.t(7463));
    text.say(7464);
    if (!missing(f.durbinWatson)) {
        if (f.durbinWatson < 1.4)
            text.say(7465).say(7466);
        else
            text.say(7467);
    }
}

// Residuals plotted against a variable, the predicted values or the row number.
enum class ResidualAxis { kVariable, kPredicted, kRow };
void residualPlotParagraph(Text& text, ResidualAxis axis, bool studentized, const std::string& y,
                           const std::string& variable)
{
    switch (axis) {
    case ResidualAxis::kVariable:
        text.say(studentized ? 7435 : 7436, {variable}).say(7437);
        if (studentized)
            text.say(7438);
        break;
    case ResidualAxis::kPredicted:
        text.say(studentized ? 7439 : 7440, {y}).say(7441).say(7442);
        break;
    case ResidualAxis::kRow:
        text.say(studentized ? 7443 : 7444).say(7445);
        break;
    }
    text.close();
}

// The Reports pane's list of the columns it shows (observed, fitted, residual, studentized,
// forecast error, forecast limits, mean limits), the limits' at the level.
void reportsParagraph(Text& text, const std::array<bool, 7>& shown, const std::string& y, double level)
{
    static constexpr int kColumnIds[7] = {7503, 7504, 7505, 7506, 7507, 7508, 7509};
    text.say(7501, {y}).line(text.t(7502));
    const std::string percent = number(level);
    int listed = 0;
    for (int k = 0; k < 7; ++k) {
        if (!shown[static_cast<std::size_t>(k)])
            continue;
        std::string piece = k >= 5 ? percent + text.t(kColumnIds[k]) : text.t(kColumnIds[k], {y});
        text.raw("   (" + std::to_string(++listed) + ") " + piece + "\r\n");
    }
    text.say(7510).say(7511).say(7512).say(7513).close();
}

// The same for the columns of words 23 to 29.
void reportsParagraph(Text& text, const records::CProcDoc& record, const std::string& y, double level)
{
    std::array<bool, 7> shown{};
    for (int k = 0; k < 7; ++k)
        shown[static_cast<std::size_t>(k)] = word(record, kOptReportsFirstColumn + k) != 0;
    reportsParagraph(text, shown, y, level);
}

// A response plot of `type` (surface, contour, square, cube) over the variables x, y and z of
// `count` quantitative variables, the others held.
void responsePlotParagraph(Text& text, int type, const std::string& response, const std::array<std::string, 3>& v,
                           int count)
{
    switch (type) {
    case 0:
        text.say(6391, {response, v[0], v[1]}).say(6392, {response});
        if (count > 2)
            text.say(6394);
        text.say(6395);
        if (count > 2)
            text.say(6396);
        break;
    case 1:
        text.say(6397, {response, v[0], v[1]}).say(6398, {v[0], v[1], response});
        if (count > 2)
            text.say(6394).say(6396);
        break;
    case 2:
        text.say(6399, {response, v[0], v[1]});
        if (count > 2)
            text.say(6394).say(6396);
        break;
    case 3:
        text.say(6400, {response, v[0], v[1], v[2]});
        if (count > 3)
            text.say(6394).say(6396);
        break;
    default:
        break;
    }
    text.close();
}

// ---- The comparison of regression lines ----------------------------------------------------

// Option words and results of the comparison of regression lines (the residual plots' words are
// the module's shared ones, records/glm_layout.h).
enum LinesOption : int {
    kLinesResidualKind = 11,
    kLinesEqualIntercepts = 21,
    kLinesEqualSlopes = 22,
};
enum LinesValue : int {
    kLinesPredictionLevel = 12,
    kLinesCoefficientLevel = 13,
};
enum LinesResult : int {
    kLinesRss = 2,
    kLinesModelDf = 4,
    kLinesResidualDf = 5,
    kLinesDurbinWatson = 7,
    kLinesMae = 8,
    kLinesCount = 24,
};
constexpr int kLinesLevelNames = 7; // table A entry holding the level names

struct Lines {
    const records::CProcDoc& record;
    std::string y, x, z;
    int e = 0, s = 0; // equal intercepts, equal slopes
    int coefficients = 0, lines = 0;

    explicit Lines(const records::CProcDoc& r)
        : record(r), y(r.variableTable[0].expression), x(r.columnTable[0].expression), z(r.columnTable[1].expression),
          e(word(r, kLinesEqualIntercepts) != 0 ? 1 : 0), s(word(r, kLinesEqualSlopes) != 0 ? 1 : 0)
    {
        coefficients = std::min(rounded(result(kLinesModelDf), 1.5), maxCoefficients());
        lines = rounded(result(kLinesCount));
    }
    static int maxCoefficients()
    {
        return static_cast<int>(records::kResultsAreaSize / sizeof(double)) - kCoefficientsFirst;
    }
    double result(int i) const
    {
        double value = 0.0;
        std::memcpy(&value, record.resultsArea.data() + static_cast<std::size_t>(i) * sizeof(double), sizeof value);
        return value;
    }
    double coefficient(int j) const { return j >= 0 && j < maxCoefficients() ? result(kCoefficientsFirst + j) : 0.0; }
    std::string level(int i) const { return fieldOf(record.variableTable[kLinesLevelNames], kLevelNameWidth, i); }
    std::string term(int j) const
    {
        if (j == 1)
            return x;
        if (e == 0 && j <= lines)
            return "(" + z + "=" + level(j - 1) + ")";
        if (s == 0)
            return x + "*(" + z + "=" + level((e - 1) * (lines - 1) + j - 1) + ")";
        return {};
    }
    static std::string signed_(double b) { return (b < 0 ? " - " : " + ") + number(std::fabs(b)); }
    std::string equation() const
    {
        std::string text = "   " + y + " = " + number(coefficient(0));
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
        double intercept = coefficient(0);
        double slope = coefficient(1);
        if (which == 1) {
            if (e == 0)
                intercept += coefficient(2);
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
    if (m.e == 1 && m.s == 1)
        count = text.t(8505);
    else if (m.s == 1)
        count = text.t(8506, {m.lines});
    else if (m.e == 1)
        count = text.t(8507, {m.lines});
    else
        count = text.t(8508, {m.lines, m.z});
    text.say(8503, {m.z + "=" + m.level(1)}).sentence(text.t(8504) + count);
}

std::string linesSummary(std::string& scratch, const Lines& m, bool examples)
{
    Text text(scratch);
    linesOpening(text, m);
    if (!examples)
        return text.finish();
    if (m.e == 0 || m.s == 0) {
        text.sentence(text.t(8509, {m.z + "=" + m.level(0)})).close().raw(m.example(0));
        text.sentence(text.t(8510, {m.z + "=" + m.level(1)})).close().raw(m.example(1));
    }
    text.close();
    const double p = paneDouble(m.record, cf::kModelP);
    if (!missing(p))
        text.say(p >= 0.10 ? 8511 : p >= 0.05 ? 8512 : p >= 0.01 ? 8513 : 8514, {m.y, m.x}).close();

    const double r2 = paneDouble(m.record, cf::kRSquared);
    const double adjusted = paneDouble(m.record, cf::kAdjustedRSquared);
    const double se = paneDouble(m.record, cf::kStandardError);
    const double mae = m.result(kLinesMae);
    const double dw = m.result(kLinesDurbinWatson);
    fitStatistics(text, m.y, {r2, adjusted, missing(p) ? records::kMissing : se, mae, dw});
    text.say(8515);
    return text.finish();
}

// The slopes' or intercepts' sentence of the conditional sums of squares; ids[0..3] by the
// P-value below 0.01, 0.05, 0.10 and otherwise, ids[4] the note on forcing equality.
void equalitySentence(Text& text, double p, const std::string& z, const int (&ids)[5])
{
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
    const bool studentized = word(m.record, kLinesResidualKind) == 1 && rounded(m.result(kLinesResidualDf)) > 1 &&
                             !missing(m.result(kLinesRss)) && m.result(kLinesRss) > 0;
    Text text(scratch);
    const ResidualAxis axis = section <= 11   ? ResidualAxis::kVariable
                              : section == 12 ? ResidualAxis::kPredicted
                                              : ResidualAxis::kRow;
    residualPlotParagraph(text, axis, studentized, m.y, section == 10 ? m.x : m.z);
    return text.finish();
}

// ---- General Linear Models -------------------------------------------------------------------

struct Glm {
    const records::CProcDoc& record;
    int response = 0, dependents = 0, categorical = 0, quantitative = 0;
    std::string y;

    explicit Glm(const records::CProcDoc& r)
        : record(r), dependents(std::clamp(word(r, kOptDependentCount), 0, kMaxDependents)),
          categorical(std::max(word(r, kOptCategoricalCount), 0)),
          quantitative(std::max(word(r, kOptQuantitativeCount), 0))
    {
        response = std::clamp(word(r, kOptResponseShown), 0, std::max(dependents - 1, 0));
        y = r.variableTable[static_cast<std::size_t>(response)].expression;
    }
    int factors() const { return categorical + quantitative; }
    std::string factor(int k) const
    {
        return k >= 0 && k < factors() && k < kBModelText
                   ? mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(k)].expression)
                   : std::string();
    }
    std::string effect(int e) const { return fieldOf(record.columnTable[kBModelText], kEffectNameWidth, e); }
    std::string label(int e) const
    {
        const std::string* block = record.columnTable[kBModelLabels].characters();
        return block ? mf::GetFixedString(*block, kEffectNameWidth, e) : std::string();
    }
    int integerIn(int entry, int i) const
    {
        const std::vector<std::int32_t>* values = record.columnTable[static_cast<std::size_t>(entry)].flags();
        return values && i >= 0 && static_cast<std::size_t>(i) < values->size() ? (*values)[static_cast<std::size_t>(i)]
                                                                                : 0;
    }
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
    if (m.dependents <= 1 && m.factors() == 1)
        text.say(8851, {m.y, m.factor(0)});
    else if (m.dependents <= 1)
        text.say(8845, {m.y, m.factors()});
    else if (word(r, kOptMultivariate) != 0)
        text.say(8846, {m.dependents, m.factors()});
    else
        text.say(8847, {m.dependents, m.dependents, m.factors()});
    const double modelP = paneDouble(r, cf::kModelP);
    if (!missing(modelP))
        text.say(modelP >= 0.10 ? 8852 : modelP >= 0.05 ? 8853 : modelP >= 0.01 ? 8854 : 8855, {m.y, m.y});
    text.close();

    const double highest = paneDouble(r, cf::kHighestEffectP);
    if (m.factors() >= 1 && !missing(highest)) {
        const std::string e = m.effect(paneCount(r, cf::kHighestEffect));
        text.say(word(r, kOptTypeIII) != 0 ? 8857 : 8856, {m.y});
        text.sentence(text.t(8858) + pValue(highest) + text.t(8859, {e}));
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
    const double mae = m.result(8);
    const double dw = m.result(7);
    if (!missing(r2))
        text.sentence(text.t(8867) + number(r2) + text.t(8868, {m.y}));
    if (!missing(adjusted))
        text.sentence(text.t(8869) + number(adjusted) + "%.");
    if (word(r, kOptConstant) == 0)
        text.say(861).say(862);
    if (!missing(se))
        text.sentence(text.t(8870) + number(se) + ".").say(8871);
    if (!missing(mae))
        text.sentence(text.t(8872) + number(mae) + text.t(8873));
    text.say(8874);
    if (!missing(dw)) {
        if (dw < 1.4)
            text.say(8875).say(8876);
        else
            text.say(8877);
    }
    text.close();

    text.say(8878).line(text.t(8879));
    for (int id = 8880; id <= 8884; ++id)
        text.raw(text.t(id) + "\r\n");
    text.say(8885).say(8886).say(8887).say(8888).say(8889);
    if (missing(m.result(12)))
        text.say(8890);
    text.close();

    if (word(r, kOptMultivariate) != 0 && m.dependents > 1) {
        text.say(8891).say(8892).say(8893);
        const double wilks = paneDouble(r, cf::kWilksP);
        if (!missing(wilks)) {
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
    struct Method {
        int sentence;
        int riskOpening;
        int riskClosing;
        bool offered[3];
    };
    static constexpr Method kMethods[8] = {
        {8365, 8371, 8373, {true, true, true}},   {8366, 8371, 8374, {true, true, true}},
        {8367, 8372, 8374, {true, true, true}},   {8368, 8371, 8374, {true, true, true}},
        {8907, 8371, 8374, {false, false, true}}, {8369, 8371, 8374, {true, false, false}},
        {8370, 8371, 8374, {true, false, false}}, {8902, 8371, 8374, {false, true, false}},
    };
    if (method < 0 || method > 7 || type < 0 || type > 2 || !kMethods[method].offered[type])
        return;
    const Method& m = kMethods[method];
    text.say(m.sentence).sentence(text.t(m.riskOpening) + number(risk) + text.t(m.riskClosing));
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
        text.sentence((n > 1 ? text.t(8358, {n}) : n == 1 ? text.t(8359) : text.t(8360)) + c + text.t(8361));
        const int groups = paneCount(r, cf::kGroupCount);
        text.say(groups > 1 ? 8362 : 8363, {groups}).say(8364);
    } else if (type == 1) {
        text.say(8896).say(8897);
        text.sentence((n > 1 ? text.t(8898, {n}) : n == 1 ? text.t(8899) : text.t(8900)) + c + text.t(8901));
    } else {
        text.say(8903, {m.effect(word(r, kOptComparedFactor))});
        text.sentence((n > 1 ? text.t(8904, {n}) : n == 1 ? text.t(8905) : text.t(8906)) + c + text.t(8901));
    }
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
    if (factor >= m.categorical) {
        text.say(8910, {m.y, m.factor(factor)});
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
    if (m.categorical >= 2) {
        int seen = 0;
        for (int e = 0; e < effects && first < 0; ++e) {
            const std::string label = m.label(e);
            if (m.integerIn(kBEffectKinds, e) != 4 || label.size() < 3 || label[2] != ' ' || label[1] == ' ')
                continue;
            if (seen++ == wanted) {
                first = label[0] - 'A';
                second = label[1] - 'A';
            }
        }
    }
    if (first < 0 || second < 0 || first >= m.categorical || second >= m.categorical) {
        text.say(8043);
        return text.finish();
    }
    text.say(8031, {m.factor(first), m.factor(second)});
    if (word(r, kOptInteractionAxis) != 0)
        std::swap(first, second);
    text.say(8032, {m.integerIn(kBLevelCounts, second), m.factor(second)});
    text.say(8033, {m.integerIn(kBLevelCounts, first), m.factor(first)});
    text.say(8034).say(8035);
    const int type = word(r, kOptInteractionIntervals);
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
    const int which = pane - 11;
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
    const std::string against = axis == -2   ? text.t(8720, {m.y})
                                : axis == -1 ? text.t(8721)
                                             : text.t(8722, {m.factor(axis)});
    text.sentence(text.t(word(r, kOptResidualKind) != 0 ? 8719 : 8718) + against).say(8723);
    return text.finish();
}

// ---- Nonlinear regression ---------------------------------------------------------------------

struct Nonlin {
    const records::CProcDoc& record;
    std::string y;
    int variables;
    int unknowns;

    explicit Nonlin(const records::CProcDoc& r)
        : record(r), y(mf::TrimBlanks(r.variableTable[nl::kADependent].expression)),
          variables(std::clamp(r.columnCount, 0, nl::kMaxIndependentCount)),
          unknowns(std::clamp(word(r, nl::kOptUnknownCount), 0, nl::kMaxUnknownCount))
    {
    }
    std::string variable(int k) const
    {
        return k >= 0 && k < variables ? mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(k)].expression)
                                       : std::string();
    }
    double result(int k) const { return resultDouble(record, k); }
    std::string fittedModel() const
    {
        std::vector<std::string> names;
        std::vector<double> estimates;
        for (int k = 0; k < unknowns; ++k) {
            names.push_back(
                mf::TrimBlanks(record.variableTable[static_cast<std::size_t>(nl::kAUnknownNameFirst + k)].expression));
            estimates.push_back(result(nl::kResultEstimatesFirst + k));
        }
        return FittedModelText(NonlinFormulaOf(record), names, estimates);
    }
    // Studentized residuals exist: asked for, two or more residual degrees of freedom and a
    // positive residual sum of squares.
    bool studentized() const
    {
        const double sse = result(nl::kResultResidualSS);
        return word(record, nl::kOptStudentized) == 1 && result(nl::kResultRowsUsed) - unknowns >= 2 && !missing(sse) &&
               sse > 0;
    }
};

std::string nonlinSummary(std::string& scratch, const Nonlin& m)
{
    const records::CProcDoc& r = m.record;
    Text text(scratch);
    text.say(8621, {m.y, m.variables});
    const int stop = word(r, nl::kOptStopCode);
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
                  {m.result(nl::kResultRSquared), m.result(nl::kResultAdjustedRSquared),
                   m.result(nl::kResultStandardError), m.result(nl::kResultMeanAbsoluteError),
                   m.result(nl::kResultDurbinWatson)});
    text.close();
    if (m.unknowns < m.result(nl::kResultRowsUsed))
        text.sentence(text.t(8633) + number(r.optionValue(nl::kValueConfidenceLevel)) + text.t(8634))
            .say(8635)
            .say(8636)
            .say(8637);
    return text.finish();
}

// ---- Ridge regression -------------------------------------------------------------------------

struct Ridge {
    const records::CProcDoc& record;
    std::string y;
    int p;

    explicit Ridge(const records::CProcDoc& r)
        : record(r), y(mf::TrimBlanks(r.variableTable[rg::kADependent].expression)),
          p(std::clamp(r.columnCount, 0, rg::kMaxVariables))
    {
    }
    std::string variable(int k) const
    {
        return k >= 0 && k < p ? mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(k)].expression)
                               : std::string();
    }
    double result(int k) const { return resultDouble(record, k); }
    // Y = b0 + b1*x1 - b2*x2 ..., on one line.
    std::string equation() const
    {
        std::string text = y + " = " + number(result(rg::kResultConstant));
        for (int j = 0; j < p; ++j) {
            const double b = result(rg::kResultCoefficientsFirst + j);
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
    const double k = m.record.optionValue(rg::kValueK);
    text.sentence(text.t(8584) + number(k) + (k == 0.0 ? text.t(8585) : std::string(".")));
    text.say(8586).say(8587).say(8588).say(8589).close();
    fitStatistics(text, m.y,
                  {paneDouble(m.record, cf::kRSquared), paneDouble(m.record, cf::kAdjustedRSquared),
                   m.result(rg::kResultStandardError), m.result(rg::kResultMeanAbsolute),
                   m.result(rg::kResultDurbinWatson), false});
    return text.finish();
}

} // namespace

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
        while (end < formula.size() && (isStart(formula[end]) || std::isdigit(static_cast<unsigned char>(formula[end]))))
            ++end;
        const std::string name = formula.substr(i, end - i);
        std::string replaced = name;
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
    for (std::size_t i = 0; i < written.size(); ++i)
        if (!(written[i] == '+' && i + 1 < written.size() && written[i + 1] == '-'))
            text += written[i];
    return text;
}

std::string NonlinInterpret(const records::CProcDoc& record, std::string& scratch, int item)
{
    if (item == 12) {
        const int kind = word(record, kOptResidualPlotType);
        if (kind == 1 || kind == 2)
            return RegressionInterpret(record, scratch, kind == 1 ? 15 : 16);
    }
    // Without estimates only the summary speaks (of why there are none).
    if (item != 1 && !NonlinHasEstimates(record))
        return {};
    const Nonlin m(record);
    Text text(scratch);
    switch (item) {
    case 1:
        return nonlinSummary(scratch, m);
    case 2: {
        const int large = paneCount(record, cf::kLargeCorrelations);
        text.say(7487).say(7488);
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
        if (m.variables >= 2)
            text.say(8640).say(8641);
        return text.finish();
    case 9:
    case 10: {
        const ResponsePlotOptions options = ReadResponseOptions(record, item - 9);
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

// ---- Logistic Regression -------------------------------------------------------------------

namespace {

namespace lg = records::logistic;

struct Logistic {
    const records::CProcDoc& record;
    std::string y;
    int variables = 0;
    bool wls = false;
    std::string modelLine, etaLine, logitLine;

    explicit Logistic(const records::CProcDoc& r)
        : record(r), y(mf::TrimBlanks(r.variableTable[lg::kADependent].expression)),
          variables(word(r, lg::kOptQuantitativeCount) + word(r, lg::kOptCategoricalCount)),
          wls(word(r, lg::kOptMethod) != 0)
    {
        modelLine = y + " = exp(eta)/(1+exp(eta))";
        logitLine = "log(" + y + "/(1-" + y + "))";
        etaLine = LogisticEtaLine(r);
    }
    double pane(int index) const { return paneDouble(record, index); }
};

// The ladder of four sentences by the P-value: >= 0.10, < 0.10, < 0.05, < 0.01.
int ladder(double p, const int (&ids)[4])
{
    return p >= 0.10 ? ids[0] : p >= 0.05 ? ids[1] : p >= 0.01 ? ids[2] : ids[3];
}

void capabilityParagraph(Text& text, const Logistic& m, int opening)
{
    text.say(opening).say(8690).say(8691).say(8692).say(8693);
    const double cutoff = m.pane(lg::commentary::kBestCutoff);
    const double t = m.pane(lg::commentary::kBestTrue), f = m.pane(lg::commentary::kBestFalse),
                 all = m.pane(lg::commentary::kBestTotal);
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

    const double percent = m.pane(lg::commentary::kPercent), adjusted = m.pane(lg::commentary::kAdjusted);
    if (m.wls) {
        if (!missing(percent))
            text.sentence(text.t(7457) + number(percent) + text.t(7458, {m.y}));
        if (!missing(adjusted))
            text.sentence(text.t(7459) + number(adjusted) + "%.");
        if (word(m.record, lg::kOptConstant) == 0)
            text.say(861).say(862);
        const double se = m.pane(lg::commentary::kStandardError);
        if (!missing(modelP) && !missing(se))
            text.sentence(text.t(7460) + number(se) + ".");
        text.say(7461);
        const double mae = resultDouble(m.record, lg::kResultMeanAbsolute);
        if (!missing(mae))
            text.sentence(text.t(7462) + number(mae) + text.t(7463));
        text.say(7464);
        const double dw = resultDouble(m.record, lg::kResultDurbinWatson);
        if (!missing(dw)) {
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
    if (m.variables >= 1 && !missing(highest) && term >= 0) {
        const std::string name = LogisticTermNameOf(m.record, term);
        text.sentence(text.t(m.wls ? 8664 : 8665) + pValue(highest) + text.t(8666, {name}));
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
        if (missing(p)) {
            text.say(8681);
        } else {
            static constexpr int kFit[4] = {8683, 8684, 8685, 8686};
            text.say(8682).say(ladder(p, kFit));
        }
        return text.finish();
    }
    case 3:
        if (rounded(resultDouble(record, lg::kResultResidualDf)) == 0)
            text.say(7483);
        else
            text.sentence(text.t(7484) + number(record.optionValue(lg::kValueIntervalLevel)) + text.t(7485))
                .say(7486)
                .say(8687)
                .say(8688);
        return text.finish();
    case 4: {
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
        const bool studentized = PlotRowsOf(record, rows) && StudentizedWording(rows);
        const int axis = word(record, lg::kOptResidualAxis);
        std::string versus;
        if (axis == -2)
            versus = text.t(8720, {m.y});
        else if (axis == -1)
            versus = text.t(8721);
        else
            versus = text.t(8722, {mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(std::clamp(axis, 0, 127))].expression)});
        text.sentence(text.t(studentized ? 8719 : 8718) + versus).say(8723);
        if (word(record, lg::kOptProportions) == 0)
            text.say(8724);
        return text.finish();
    }
    default:
        return {};
    }
}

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
    if (section == 15)
        return normalPlotText(scratch, word(record, records::glm::kOptProbabilityLine));
    if (section == 16)
        return autocorrelationText(scratch, record.optionValue(records::glm::kValueResidualPlotLevel),
                                   paneCount(record, cf::kSignificantLags), paneCount(record, cf::kLagsShown));
    if (section < 1 || section > 14)
        return {};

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
        if (m.s == 0)
            equalitySentence(text, paneDouble(record, cf::kSlopesP), m.z, kSlopes);
        if (m.e == 0)
            equalitySentence(text, paneDouble(record, cf::kInterceptsP), m.z, kIntercepts);
        return text.finish();
    }
    case 3:
        if (rounded(m.result(kLinesResidualDf)) == 0)
            text.say(7483);
        else
            text.sentence(text.t(7484) + number(record.optionValue(kLinesCoefficientLevel)) + text.t(7485)).say(7486);
        return text.finish();
    case 4: {
        const std::string level = number(record.optionValue(kLinesPredictionLevel));
        text.say(7381, {m.y}).line(text.t(7382));
        text.raw("   (1) " + level + text.t(7383) + "\r\n");
        text.raw("   (2) " + level + text.t(7384) + "\r\n");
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
    default:
        return {};
    }
}

std::string GLMInterpret(const records::CProcDoc& record, std::string& scratch, int pane)
{
    if (pane == 14) {
        const int type = word(record, kOptResidualPlotType);
        pane = type == 0 ? 14 : type == 1 ? 15 : 16;
    }
    if (pane == 15 || pane == 16)
        return RegressionInterpret(record, scratch, pane);
    // No fitted model (its effect names are made by the fit), or a failed one: no paragraph.
    if (pane < 1 || pane > 14 || record.errorMessageId != 0 || !record.columnTable[kBModelText].characters())
        return {};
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
    default:
        return glmResidualPlot(scratch, m);
    }
}

std::string RidgeregInterpret(const records::CProcDoc& record, std::string& scratch, int pane)
{
    int section = pane;
    if (pane == 11) {
        const int type = word(record, rg::kOptResidualPlotType);
        const int axis = word(record, rg::kOptResidualAxis);
        section = type == 0 ? (axis == -2 ? 12 : axis == -1 ? 13 : 11) : type == 1 ? 15 : 16;
    }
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
        const bool standardized = section == 3 || (section == 8 && word(record, rg::kOptTraceStandardized) != 0);
        const int opening = section == 2 ? 8591 : section == 3 ? 8597 : standardized ? 8600 : 8599;
        text.sentence(m.range(text, opening));
        if (standardized)
            text.say(8598);
        text.say(8593).say(8594).say(section == 8 ? 8608 : 8595).say(8596);
        return text.finish();
    }
    case 4:
    case 9:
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
        residualPlotParagraph(text,
                              section == 12   ? ResidualAxis::kPredicted
                              : section == 13 ? ResidualAxis::kRow
                                              : ResidualAxis::kVariable,
                              false, m.y, m.variable(word(record, rg::kOptResidualAxis)));
        return text.finish();
    default:
        return {};
    }
}

// The Commentator builders the analyses' descriptors name: each writes in the module's scratch.
std::string GlmCommentary(const records::CProcDoc& record, int section)
{
    return GLMInterpret(record, mf::InterpretScratch(), section);
}

std::string LinesCommentary(const records::CProcDoc& record, int section)
{
    return RegressionInterpret(record, mf::InterpretScratch(), section);
}

std::string NonlinCommentary(const records::CProcDoc& record, int section)
{
    return NonlinInterpret(record, mf::InterpretScratch(), section);
}

std::string RidgeCommentary(const records::CProcDoc& record, int section)
{
    return RidgeregInterpret(record, mf::InterpretScratch(), section);
}

std::string LogisticCommentary(const records::CProcDoc& record, int section)
{
    return LogisticInterpret(record, mf::InterpretScratch(), section);
}

void AskCommentator(records::CProcDoc& record, int item, std::string& buffer)
{
    notarin::Interpret(&record, item, buffer, static_cast<int>(records::kTextBufferSize), 0, 0);
}

void SendToCommentator(records::CProcDoc& record, int item)
{
    if (record.errorMessageId != 0)
        return;
    std::string buffer;
    notarin::Interpret(&record, item, buffer, static_cast<int>(records::kTextBufferSize), 0, 1);
}

std::string WithInterpretation(records::CProcDoc& record, int item, std::string text)
{
    if (record.errorMessageId != 0)
        return text;
    text += mf::moduleContext().paragraphs(record, item);
    return text;
}

} // namespace briskel
