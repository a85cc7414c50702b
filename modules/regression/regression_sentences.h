// The sentences the regression module's Commentator paragraphs share: the template formatting
// in the module's scratch, the paragraph writer, the record's words and pane results, and the
// paragraphs of the panes every regression analysis has (unusual residuals, influential points,
// the residual plots, the reports). Each analysis' own paragraphs are in its interpretation file.
#pragma once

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

#include "modules/regression/regression_interpret.h"
#include "modules/framework/binding.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/regression/record_values.h"
#include "records/missing_value.h"

namespace briskel::sentences {

namespace mf = modframework;
namespace cf = commentary;

inline constexpr const char* kEnd = "\r\n\r\n";

inline bool missing(double value)
{
    return records::isMissing(value) || !std::isfinite(value);
}

using Arg = std::variant<std::string, int>;

// Formats the template printf-style into the scratch area: "%s" and "%d" take the next argument,
// "%%" prints one "%", any other "%" prints as it stands. The arguments are typed here, so a
// template that asks for the wrong kind still prints safely, and a sentence longer than the
// scratch area is cut at its end.
inline std::string formatted(std::string& scratch, std::string_view text, const std::vector<Arg>& args)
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

// A paragraph writer: each paragraph opens with three blanks unless padded otherwise and closes
// with CR LF CR LF, sentences are followed by two blanks, and nothing is written for an empty
// paragraph.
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
    // Blanks written as they stand before the next sentence; a paragraph they open takes them in
    // place of its three (none: a paragraph that reads on from a displayed line).
    Text& pad(std::string_view blanks)
    {
        text_ += blanks;
        open_ = true;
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

inline std::string number(double value)
{
    return mf::TrimBlanks(mf::FormatNumber(value, 16));
}

// P-values of General Linear Models: four decimals, blanks stripped.
inline std::string pValue(double value)
{
    return mf::TrimBlanks(mf::FormatFixed(value, 16, 4));
}

inline int word(const records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

inline double optionValue(const records::CProcDoc& record, int index)
{
    return record.optionValue(index);
}

inline double paneDouble(const records::CProcDoc& record, int index)
{
    return record.paneResultDoubles[static_cast<std::size_t>(index)];
}

inline int paneCount(const records::CProcDoc& record, int index)
{
    return record.paneResults[static_cast<std::size_t>(index)];
}

// Rounds a count kept as a double by adding one half and truncating.
inline int rounded(double value, double half = 0.5)
{
    if (missing(value) || value < 0 || value > 1e6)
        return 0;
    return static_cast<int>(value + half);
}

// The 'w'-wide blank-padded field i of a character block, stripped of blanks.
inline std::string fieldOf(const records::VariableEntry& entry, int width, int i)
{
    const std::string* block = entry.characters();
    if (!block || i < 0)
        return {};
    return mf::TrimBlanks(mf::GetFixedString(*block, width, i));
}

// The unusual-residuals sentence of c1 rows over 2 (or 3 times the average leverage) and c2 over 3
// (5 times): the seven templates in the order none, one over 2 only, one over 3, c1 over 2 only,
// c1 with one over 3, c1 with c2 over 3, all c1 over 3.
inline std::string countSentence(const Text& text, int c1, int c2, const int (&ids)[7])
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

inline void unusualResiduals(Text& text, const std::string& y, int over2, int over3)
{
    static constexpr int kIds[7] = {7403, 7404, 7405, 7406, 7407, 7408, 7409};
    text.say(7401).say(7402, {y}).sentence(countSentence(text, over2, over3, kIds));
    if (over3 != 0)
        text.say(7410);
    text.close();
}

inline void influentialPoints(Text& text, double averageLeverage, int over3, int over5, int dfits, int cook)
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
inline std::string sharedPaneText(std::string& scratch, const records::CProcDoc& record, const std::string& y,
                                  bool residuals)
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
inline std::string normalPlotText(std::string& scratch, int fittedLine)
{
    Text text(scratch);
    text.say(8837).say(8838).say(8839).say(8840);
    if (fittedLine != 0)
        text.say(8841).say(fittedLine == 1 ? 8842 : 8843);
    text.say(8844);
    return text.finish();
}

inline std::string autocorrelationText(std::string& scratch, double level, int significant, int lags)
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
inline void fitStatistics(Text& text, const std::string& y, const FitStatistics& f)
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
inline void residualPlotParagraph(Text& text, ResidualAxis axis, bool studentized, const std::string& y,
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
inline void reportsParagraph(Text& text, const std::array<bool, 7>& shown, const std::string& y, double level)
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
inline void reportsParagraph(Text& text, const records::CProcDoc& record, const std::string& y, double level)
{
    std::array<bool, 7> shown{};
    for (int k = 0; k < 7; ++k)
        shown[static_cast<std::size_t>(k)] = word(record, kOptReportsFirstColumn + k) != 0;
    reportsParagraph(text, shown, y, level);
}

// A response plot of `type` (surface, contour, square, cube) over the variables x, y and z of
// `count` quantitative variables, the others held.
inline void responsePlotParagraph(Text& text, int type, const std::string& response,
                                  const std::array<std::string, 3>& v, int count)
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

} // namespace briskel::sentences
