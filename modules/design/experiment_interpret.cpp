/*
 * Turns one item of a finished experiment analysis into explanatory prose by choosing numbered
 * string resources and filling in names, options and stored results. DoeAnalysisInterpret gathers
 * the record and the current experiment into Inputs, maps the item to a section, and either writes
 * it in its own switch or hands sections 21 to 25 to mixtureSections. Sentences collect in a
 * Paragraph, whose done() closes the text. Most figures are read from the record's pane results,
 * so the analysis must have stored them first. Sections 21 to 25 also need a source set through
 * SetMixtureCommentarySource, and come out empty without one.
 */
#include "modules/design/experiment_interpret.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "datasheet/experiment_file.h"
#include "kit/least_squares.h"
#include "modules/design/experiment_analysis.h"
#include "modules/design/experiment_fields.h"
#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "modules/framework/record_results.h"
#include "platform/message_format.h"
#include "records/experiment_layout.h"
#include "records/missing_value.h"

namespace dumarel {
namespace {

namespace mf = modframework;
namespace ex = records::experiment;

using records::kMissing;
constexpr const char* kInterpretLineEnd = "\r\n";

// The mixture analysis' items and the sections they take.
constexpr std::array<std::array<int, 2>, 8> kMixtureSections = {
    {{1, 21}, {2, 22}, {3, 23}, {6, 7}, {8, 24}, {9, 25}, {10, 15}, {11, 14}}};
// The order is an index. MixtureCommentary's adequateModel counts from the mean at 0, while its
// modelType counts from the linear model at 0 and needs 2 added: a modelType of 1 becomes index 3,
// "quadratic".
constexpr std::array<const char*, 6> kModelNames = {"mean", "blocks", "linear", "quadratic", "special cubic", "cubic"};

// Returns a reference, so SetMixtureCommentarySource can assign through it and mixtureSections can
// read the same pointer. It is null until set.
MixtureCommentarySource& mixtureSource()
{
    static MixtureCommentarySource source = nullptr;
    return source;
}

std::string interpretStr(int id)
{
    return mf::LoadResString(id);
}

// Trimmed so that the figure can stand in the middle of a sentence. kMissing gets no special
// treatment here; lackOfFit and the power curve test for it before they format.
std::string number(double value)
{
    return mf::TrimBlanks(mf::FormatNumber(value, 16));
}

// A paragraph: opened by three blanks, each sentence followed by two.
struct Paragraph {
    std::string text = "   ";
    void add(int id) { text += interpretStr(id) + "  "; }
    // The arguments go into the resource's placeholders before the two closing blanks are added.
    void add(int id, std::initializer_list<platform::MessageArg> args)
    {
        text += platform::formatMessage(interpretStr(id), args) + "  ";
    }
    // A sentence built of pieces, then its two blanks.
    void add(const std::string& sentence) { text += sentence + "  "; }
    // Adds no blanks, for pieces that end in their own line break, such as list lines and
    // equations.
    void raw(const std::string& piece) { text += piece; }
    // One line end only starts a new line; two leave an empty line between the paragraphs. The
    // opening blanks are repeated because the constructor's initial text covers just the first
    // paragraph.
    void newParagraph(int lineEnds)
    {
        for (int i = 0; i < lineEnds; ++i)
            text += kInterpretLineEnd;
        text += "   ";
    }
    // Returns a copy with the closing line ends and leaves text as it was, so it belongs at the
    // end of a section.
    std::string done() const { return text + kInterpretLineEnd + kInterpretLineEnd; }
};

// What every section reads of the record, once.
struct Inputs {
    // Both are references, not copies: the record and the experiment must outlive this object.
    // DoeAnalysisInterpret keeps it as a local for the length of one call.
    const records::CProcDoc& record;
    const records::ExperimentRecord& experiment;
    bool mixture = false;
    int k = 0;
    int f = 0; // error d.f.
    double alpha = 0.05;
    int effects = 0;
    int categorical = 0;
    bool confounded = false;
    std::string response;

    Inputs(const records::CProcDoc& r, const records::ExperimentRecord& x) : record(r), experiment(x)
    {
        const auto& results = modframework::ResultsOf<ex::Results>(r);
        const auto& w = r.optionBlock1;
        mixture = x.designClass == records::kMixtureDesign;
        // The clamp keeps the loops over factors inside the fixed arrays, even if the stored count
        // is negative or too large.
        k = std::clamp(x.factorCount, 0, records::kMaxDesignFactors);
        // Pure error replaces the residual error only when it was both asked for and available; a
        // request alone falls back to errorDf.
        const bool pure = w[ex::kOptPureErrorRequested] != 0 && w[ex::kOptPureErrorAvailable] != 0;
        // The degrees of freedom are stored as a double; adding 0.5 before the floor rounds to the
        // nearest whole number, so 7.9999 gives 8 and not 7.
        f = static_cast<int>(std::floor((pure ? results.pureErrorDf : results.errorDf) + 0.5));
        // Stored as a percentage, used as a fraction: 5 becomes 0.05.
        alpha = r.optionValue(ex::kValEffectAlphaPercent) * 0.01;
        // One coefficient is not counted as an effect: 8 coefficients give 7 effects, and 1 gives
        // 0, which the sections on effects test for with effects < 1.
        effects = static_cast<int>(std::floor(results.coefficientCount + 0.5)) - 1;
        // Counted for screening designs only; for the other classes it stays 0, and section 3 then
        // takes its plain wording.
        if (x.designClass == records::kScreeningDesign)
            for (int j = 0; j < k; ++j)
                categorical += x.textLevels[static_cast<std::size_t>(j)] != 0 ? 1 : 0;
        confounded = w[ex::kOptConfoundedFlag] == 1;
        response = r.variableTable[0].expression;
    }
    int word(int w) const { return record.optionBlock1[static_cast<std::size_t>(w)]; }
    double value(int v) const { return record.optionValue(v); }
    int paneInt(int p) const { return record.paneResults[static_cast<std::size_t>(p)]; }
    double paneDouble(int p) const { return record.paneResultDoubles[static_cast<std::size_t>(p)]; }
    // Factor names start at column entry 1, hence the offset. An index outside the design gives an
    // empty string, which matters for a third plotted factor that a two-factor design does not
    // have.
    std::string name(int factor) const
    {
        if (factor < 0 || factor >= k)
            return {};
        return mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(factor) + 1].expression);
    }
    // Kept in factor order, because termText takes the position as the letter: entry 0 is A, entry
    // 1 is B.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (int j = 0; j < k; ++j)
            out.push_back(name(j));
        return out;
    }
    // The unit of the analysed response: the experiment's response of that name.
    std::string responseUnit() const
    {
        // Both sides are trimmed before they are compared, so padding in the stored fields does
        // not prevent a match. The first match wins, and no match gives an empty unit, which
        // callers leave out of the sentence.
        const std::string wanted = mf::TrimBlanks(response);
        for (int j = 0; j < std::clamp(experiment.responseCount, 0, records::kMaxDesignResponses); ++j)
            if (mf::TrimBlanks(FieldText(experiment.responseNames[static_cast<std::size_t>(j)])) == wanted)
                return mf::TrimBlanks(FieldText(experiment.responseUnits[static_cast<std::size_t>(j)]).substr(0, 10));
        return {};
    }
};

// Stands in for the usual text in several sections when the confounded flag is set. Section 3
// writes a different first sentence, 6337, before the same 6338.
void confoundingText(Paragraph& p)
{
    p.add(6413);
    p.add(6338);
}

// The lack-of-fit paragraph of the analysis of variance.
void lackOfFit(Paragraph& p, const Inputs& in)
{
    p.newParagraph(2);
    p.add(6317);
    p.add(in.mixture ? 6319 : 6318);
    // A missing P-value ends the paragraph here, before the comparison below could treat the
    // missing-value marker as a real probability.
    const double pValue = in.paneDouble(ex::kLackOfFitPValue);
    if (pValue == kMissing) {
        p.add(6320);
        return;
    }
    // A large P-value speaks for the model. With alpha 0.05, a P-value of 0.20 is adequate and
    // 0.01 is not; a P-value equal to alpha counts as adequate.
    const bool adequate = pValue >= in.alpha;
    // One sentence made of three resource pieces around two numbers. Alpha 0.05 appears first as
    // 0.05 and then as the confidence level 95.
    p.add(interpretStr(adequate ? 6321 : 6322) + number(in.alpha) + interpretStr(adequate ? 6323 : 6324) +
          number((1.0 - in.alpha) * 100.0) + interpretStr(6325));
    if (!adequate)
        p.add(6326);
}

// The goodness of fit: R-squared, the standard error, the mean absolute error, Durbin-Watson.
void goodnessOfFit(Paragraph& p, const Inputs& in, int lineEnds)
{
    const auto& results = modframework::ResultsOf<ex::Results>(in.record);
    p.newParagraph(lineEnds);
    p.add(interpretStr(7457) + number(in.paneDouble(ex::kRSquared)) +
          platform::formatMessage(interpretStr(7458), {in.response}));
    p.add(interpretStr(7459) + number(in.paneDouble(ex::kAdjustedRSquared)) + "%.");
    // Without error degrees of freedom there is no estimate of the error's standard deviation to
    // report, so the sentence is dropped.
    if (in.f >= 1)
        p.add(interpretStr(7460) + number(in.paneDouble(ex::kEstimateStandardError)) + ".");
    p.add(interpretStr(7462) + number(results.meanAbsoluteError) + interpretStr(7463));
    p.add(7464);
    // The statistic is near 2 when successive residuals are uncorrelated and falls with positive
    // serial correlation, so only values below 1.4 get the other two sentences. Exactly 1.4 still
    // takes 7467.
    if (results.durbinWatson >= 1.4) {
        p.add(7467);
    } else {
        p.add(7465);
        p.add(7466);
    }
}

std::string experimentEquation(const Inputs& in)
{
    // The fit is looked up by the record's slot and the natural coefficients come from the record
    // itself; if either is absent the equation is an empty string, and the caller's surrounding
    // text is still written.
    const EffectsFit* fit = ExperimentFitOf(in.record.slot);
    const std::vector<double>* coefficients = in.record.variableTable[ex::kNaturalCoefficientsEntry].numbers();
    if (!fit || !coefficients)
        return {};
    // The constant: the model at every factor 0.
    const std::vector<double> zero(static_cast<std::size_t>(in.k), 0.0);
    // The levels are cut to the k factors in use, matching the length of the zero vector.
    const std::vector<double> low(in.experiment.lowLevel.begin(), in.experiment.lowLevel.begin() + in.k);
    const std::vector<double> high(in.experiment.highLevel.begin(), in.experiment.highLevel.begin() + in.k);
    // Round-off of the response's values is 0.
    const double constant = orvan::RoundOffCleared(EvaluateModel(*fit, zero, low, high), fit->responseSize);
    // BuildEquationText pairs terms and coefficients by position, so the candidate effects must
    // keep the order in which the natural coefficients were stored.
    return BuildEquationText(in.response, constant, CandidateEffects(in.record, in.experiment), *coefficients,
                             in.names());
}

// The plotted factors of a response plot's options: first, second and third.
std::array<int, 3> plottedFactors(int word, int k)
{
    // Three indexes packed in one word: bits 0 to 3, bits 4 to 7, and everything from bit 8 up.
    // The word 0x210 unpacks to factors 0, 1 and 2.
    std::array<int, 3> f = {word & 15, (word >> 4) & 15, word >> 8};
    // If either of the first two is outside the design, both are reset, so that they cannot end up
    // as the same factor. The third is not checked here; Inputs::name answers an out-of-range
    // index with an empty string.
    if (f[0] >= k || f[1] >= k) {
        f[0] = 0;
        f[1] = 1;
    }
    return f;
}

void responsePlotSection(Paragraph& p, const Inputs& in, int item)
{
    if (in.confounded) {
        confoundingText(p);
        return;
    }
    // Two items share this text and differ only in which pair of option words holds the plot type
    // and the factors.
    const bool first = item == ex::kFirstResponsePlotItem;
    const auto f = plottedFactors(in.word(first ? ex::kOptPlotFactors1 : ex::kOptPlotFactors2), in.k);
    const std::string a = in.name(f[0]), b = in.name(f[1]), c = in.name(f[2]);
    // The sentences about factors that are not plotted. The argument is one more than the number
    // plotted: 3 for a plot of two factors, 4 for a plot of three.
    const auto others = [&](int needed) {
        if (in.k >= needed) {
            p.add(6394);
            p.add(6396);
        }
    };
    switch (in.word(first ? ex::kOptPlotType1 : ex::kOptPlotType2)) {
    case 0:
        p.add(6391, {in.response, a, b});
        p.add(6392, {in.response});
        // Written out instead of calling others(3), because 6395 has to stand between 6394 and
        // 6396.
        if (in.k >= 3)
            p.add(6394);
        p.add(6395);
        if (in.k >= 3)
            p.add(6396);
        break;
    case 1:
        p.add(6397, {in.response, a, b});
        p.add(6398, {a, b, in.response});
        others(3);
        break;
    case 2:
        p.add(6399, {in.response, a, b});
        others(3);
        break;
    case 3:
        p.add(6400, {in.response, a, b, c});
        others(4);
        break;
    default:
        break;
    }
}

std::string diagnosticSection(const Inputs& in)
{
    Paragraph p;
    switch (in.word(ex::kOptDiagnosticPlotKind)) {
    case 0:
        p.add(7432, {in.response});
        p.add(7433);
        p.add(7434, {in.response});
        break;
    case 1:
        p.add(7440, {in.response});
        p.add(7441);
        p.add(7442);
        break;
    case 2:
        p.add(7444);
        p.add(7445);
        break;
    case 3:
        // With no effects there is nothing to plot; the break leads to the normal ending below.
        if (in.effects < 1) {
            p.add(6414);
            break;
        }
        p.add(in.mixture ? 6459 : 7436);
        p.add(7437);
        // This kind ends with four line ends, where done() would write two.
        return p.text + kInterpretLineEnd + kInterpretLineEnd + kInterpretLineEnd + kInterpretLineEnd;
    case 4:
        p.add(6401);
        p.add(6402);
        p.add(6403, {in.response});
        break;
    case 5: {
        if (in.confounded) {
            confoundingText(p);
            break;
        }
        p.add(6404);
        p.add(6405, {in.response});
        const double delta = in.paneDouble(ex::kPowerCurveDelta);
        const double power = in.paneDouble(ex::kPowerCurvePower);
        // The general sentences stay; only those quoting the point on the curve are left out when
        // either of its figures is missing.
        if (delta == kMissing || power == kMissing)
            break;
        p.add(interpretStr(6406) + number(delta) + interpretStr(6407) + number(power) + ".");
        const std::string unit = in.responseUnit();
        // Power and alpha are fractions here, shown as percentages: power 0.8 reads 80 and alpha
        // 0.05 reads 95. Unlike kValEffectAlphaPercent, this alpha needs no scaling on reading.
        p.add(interpretStr(6408) + number(delta) + (unit.empty() ? std::string() : " " + unit) +
              platform::formatMessage(interpretStr(6409), {in.response}) + number(power * 100.0) + interpretStr(6410) +
              number((1.0 - in.value(ex::kValDiagnosticAlpha)) * 100.0) + interpretStr(6411));
        p.add(6412);
        break;
    }
    default:
        break;
    }
    return p.done();
}

std::string mixtureSections(const Inputs& in, int section)
{
    MixtureCommentary m;
    const MixtureCommentarySource source = mixtureSource();
    // An unset source, or one that returns false, gives an empty string, not a partly written
    // section.
    if (!source || !source(in.record, m))
        return {};
    // The clamp keeps the lookup inside kModelNames; an index outside 0 to 5 takes the nearest
    // end's name.
    const auto modelName = [](int index) {
        return std::string(kModelNames[static_cast<std::size_t>(std::clamp(index, 0, 5))]);
    };
    const std::string selected = modelName(m.modelType + 2);
    Paragraph p;
    switch (section) {
    case 21:
        p.add(6421, {in.response});
        p.add(6422);
        // The number of blocks is one more than their degrees of freedom: 2 gives 3 blocks.
        if (m.blocksDf >= 1)
            p.add(6423, {static_cast<int>(std::floor(m.blocksDf + 0.5)) + 1});
        if (m.linearDf >= 1)
            p.add(6424);
        if (m.quadraticDf >= 1)
            p.add(6425);
        if (m.specialCubicDf >= 1)
            p.add(6426);
        if (m.cubicDf >= 1)
            p.add(6427);
        p.add(6428);
        p.add(6429);
        if (m.errorAvailable) {
            p.add(6432, {modelName(m.adequateModel)});
        } else {
            p.add(6430);
            p.add(6431);
        }
        // Sentence 6434 follows only when the selected model is of higher order than the adequate
        // one. Quadratic selected (1) with linear adequate (2 - 2 = 0) adds it; the same model for
        // both does not.
        p.add(6433, {selected});
        // The adequate model counts the mean and the blocks before the linear model.
        if (m.errorAvailable && m.adequateModel - 2 < m.modelType)
            p.add(6434);
        p.newParagraph(2);
        p.add(6435);
        p.add(6436);
        return p.done();
    case 22:
        p.add(6437, {selected});
        // The guard keeps MixtureSignificanceSentence from returning 0, which is no sentence's
        // number. When there are error degrees of freedom but no P-value, neither branch applies
        // and significance is not mentioned.
        if (in.f >= 1 && m.modelPValue != kMissing) {
            p.add(MixtureSignificanceSentence(m.modelPValue, in.f), {in.response});
        } else if (in.f < 1) {
            p.add(6438);
            p.add(6439);
        }
        if (in.word(ex::kOptPureErrorRequested) != 0)
            lackOfFit(p, in);
        goodnessOfFit(p, in, 2);
        return p.done();
    case 23:
        p.add(6444, {selected});
        // Raw text, so the equation stands on its own lines without trailing blanks; the sentences
        // after it start at the left margin.
        p.raw(interpretStr(6445) + kInterpretLineEnd + kInterpretLineEnd +
              BuildMixtureEquationText(in.response, m.terms, m.included, m.coefficients, in.names()) +
              kInterpretLineEnd + kInterpretLineEnd);
        p.add(6446);
        p.add(6447);
        p.add(6448);
        return p.done();
    case 24:
    case 25: {
        const bool first = section == 24;
        const auto f = plottedFactors(in.word(first ? ex::kOptPlotFactors1 : ex::kOptPlotFactors2), in.k);
        const std::string a = in.name(f[0]), b = in.name(f[1]), c = in.name(f[2]);
        const int type = in.word(first ? ex::kOptPlotType1 : ex::kOptPlotType2);
        if (type == 0) {
            p.add(6452, {in.response, a, b, c});
            p.add(6453, {in.response});
            if (in.k >= 4)
                p.add(6454);
            p.add(6455);
            if (in.k >= 4)
                p.add(6456);
        } else if (type == 1) {
            p.add(6457, {in.response, a, b, c});
            p.add(6458, {a, b, c, in.response});
            // More components than the three plotted: the others are held, as for the surface.
            if (in.k >= 4) {
                p.add(6454);
                p.add(6456);
            }
        } else {
            // An unknown plot type gives just the three opening blanks, without the line ends that
            // done() adds.
            return p.text;
        }
        return p.done();
    }
    default:
        return {};
    }
}

// The name of a term: equal letters as powers, other letters joined by "*".
std::string termText(const std::string& code, const std::vector<std::string>& names, bool mixture)
{
    // A character with no factor name behind it stands for itself. One below 'A' becomes a huge
    // unsigned index and so fails the same bounds test.
    const auto name = [&](char letter) {
        const auto f = static_cast<std::size_t>(letter - 'A');
        return f < names.size() ? names[f] : std::string(1, letter);
    };
    // The code ends at the first blank, or after 16 characters if it has none, since find then
    // returns npos and min picks 16.
    const std::string t = code.substr(0, std::min(code.find(' '), std::size_t{16}));
    if (t.empty())
        return {};
    std::string out = name(t[0]);
    // Brackets or a minus rule out the power forms below; such codes go character by character
    // through the loop.
    const bool letters = t.find_first_of("()-") == std::string::npos;
    if (letters && t.size() == 2 && t[1] == t[0])
        return out + "^2";
    if (letters && t.size() == 3 && t[1] == t[0] && t[2] == t[0])
        return out + "^3";
    // "AAB" becomes A^2*B here, and "ABB" becomes A*B^2 in the next test. Longer runs are not
    // folded: "AABB" comes out of the loop as A*A*B*B.
    if (letters && t.size() == 3 && t[1] == t[0])
        return out + "^2*" + name(t[2]);
    if (letters && t.size() == 3 && t[2] == t[1])
        return out + "*" + name(t[1]) + "^2";
    char previous = t[0];
    // For a mixture, "AB(A-B)" becomes A*B*(A-B): the bracket brings its own "*", and the letter
    // after "(" or "-" gets none.
    for (std::size_t i = 1; i < t.size(); ++i) {
        const char c = t[i];
        if (mixture && c == '(')
            out += "*(";
        else if (mixture && (c == '-' || c == ')'))
            out += c;
        else
            out += (mixture && (previous == '(' || previous == '-') ? "" : "*") + name(c);
        previous = c;
    }
    return out;
}

} // namespace

// Has to be called before a mixture's sections 21 to 25 are asked for. A later call replaces the
// source, and null removes it.
void SetMixtureCommentarySource(MixtureCommentarySource source)
{
    mixtureSource() = source;
}

// Items not in kMixtureSections keep their number, as do all items of other designs. For a
// mixture, item 1 becomes 21 and item 6 becomes 7, while item 4 stays 4 and shares its text with
// the other designs.
int InterpretSection(bool mixture, int item)
{
    if (mixture)
        for (const auto& [from, to] : kMixtureSections)
            if (item == from)
                return to;
    return item;
}

// Returns the number of a string resource, or 0 for no sentence. Each limit belongs to the less
// significant band: 0.05 gives 6441, 0.03 and 0.01 give 6442, and 0.009 gives 6443.
int MixtureSignificanceSentence(double pValue, int errorDf)
{
    if (errorDf < 1 || pValue == kMissing)
        return 0;
    if (pValue >= 0.10)
        return 6440;
    if (pValue >= 0.05)
        return 6441;
    if (pValue >= 0.01)
        return 6442;
    return 6443;
}

// The sign is written as the operator and the size by its absolute value: constant 5 and
// coefficients 2 and -3 for A and AB give "Y = 5 + 2*A - 3*A*B" when the factors bear their
// letters as names.
std::string BuildEquationText(const std::string& response, double constant, const std::vector<std::string>& terms,
                              const std::vector<double>& coefficients, const std::vector<std::string>& names)
{
    std::string text = response + " = " + number(constant);
    for (std::size_t t = 0; t < terms.size() && t < coefficients.size(); ++t) {
        const double c = coefficients[t];
        // Skipping leaves the index running, so the remaining terms keep their own coefficients.
        if (c == kMissing)
            continue;
        text += (c < 0.0 ? " - " : " + ") + number(std::fabs(c)) + "*" + termText(terms[t], names, false);
    }
    return text;
}

// There is no constant, so the first written term follows the equals sign directly: coefficients
// -2 and 3 for A and B give "Y = -2*A + 3*B".
std::string BuildMixtureEquationText(const std::string& response, const std::vector<std::string>& terms,
                                     const std::vector<std::int32_t>& included, const std::vector<double>& coefficients,
                                     const std::vector<std::string>& names)
{
    std::string text = response + " =";
    bool first = true;
    for (std::size_t t = 0; t < terms.size() && t < coefficients.size(); ++t) {
        const double c = coefficients[t];
        // A term beyond the end of the included list counts as included; only an explicit 0 leaves
        // it out.
        if (c == kMissing || (t < included.size() && included[t] == 0))
            continue;
        // The first term written carries only its own sign.
        if (first)
            text += c < 0.0 ? " -" : " ";
        else
            text += c < 0.0 ? " - " : " + ";
        // Set only after a term is written, so skipped leading terms do not cost the first one its
        // special sign.
        first = false;
        text += number(std::fabs(c)) + "*" + termText(terms[t], names, true);
    }
    return text;
}

std::string DoeAnalysisInterpret(const records::CProcDoc& record, int item)
{
    // The experiment is fetched from the datasheet, not from the record passed in. Without one the
    // result is empty, as it is for an unknown section.
    const records::ExperimentRecord* experiment = gridell::GetExperiment();
    if (!experiment)
        return {};
    const Inputs in(record, *experiment);
    const int section = InterpretSection(in.mixture, item);
    if (section >= 21 && section <= 25)
        return mixtureSections(in, section);
    Paragraph p;
    switch (section) {
    case 1:
        p.add(6301);
        if (in.f < 1)
            p.add(6305);
        else if (in.word(ex::kOptShowIntervals) != 0)
            p.add(interpretStr(6303) + number(in.value(ex::kValEffectConfidence)) + interpretStr(6304));
        else
            p.add(6302);
        p.add(6306);
        p.add(in.f < 1 ? 6308 : 6307);
        p.add(6309);
        return p.done();
    case 2:
        p.add(6311, {in.response});
        p.add(6312);
        if (in.f != 0)
            p.add(platform::formatMessage(interpretStr(6314), {in.paneInt(ex::kSignificantEffectCount)}) +
                  number(in.alpha) + interpretStr(6315) + number((1.0 - in.alpha) * 100.0) + interpretStr(6316));
        else
            p.add(6313);
        if (in.word(ex::kOptPureErrorRequested) != 0)
            lackOfFit(p, in);
        goodnessOfFit(p, in, 1);
        return p.done();
    case 3:
        p.add(6331);
        if (in.confounded) {
            p.add(6337);
            p.add(6338);
            return p.done();
        }
        // If no equation can be built, the heading and the empty lines still appear.
        p.raw(interpretStr(6332) + kInterpretLineEnd + kInterpretLineEnd + experimentEquation(in) + kInterpretLineEnd +
              kInterpretLineEnd);
        if (in.categorical > 0)
            p.add(interpretStr(6339) + interpretStr(6334));
        else
            p.add(6333);
        p.add(6335);
        p.add(6336);
        return p.done();
    case 4: {
        p.add(6241);
        p.add(6242);
        p.add(6243);
        // Three counts in consecutive entries, tested from the mildest to the strictest. With 3, 1
        // and 0 the text is 6247 with the number 3, then 6249, and 6250 unless the design is a
        // mixture.
        const int nonzero = in.paneInt(ex::kCorrelationCounts);
        const int moderate = in.paneInt(ex::kCorrelationCounts + 1);
        const int perfect = in.paneInt(ex::kCorrelationCounts + 2);
        if (nonzero == 0) {
            p.add(6244);
            p.add(6245);
        } else {
            if (nonzero == 1)
                p.add(6246);
            else
                p.add(6247, {nonzero});
            if (moderate == 0) {
                p.add(6248);
            } else if (perfect == 0) {
                p.add(6249);
                if (!in.mixture)
                    p.add(6250);
            } else {
                p.add(6260);
            }
        }
        if (in.mixture)
            p.add(6269);
        return p.done();
    }
    case 5: {
        if (in.confounded) {
            confoundingText(p);
            return p.done();
        }
        p.add(6341, {in.response});
        p.raw(interpretStr(6342) + kInterpretLineEnd);
        // The wording of one column. Columns 0 and 1 name the response, 5 and 6 start with the
        // confidence level, and the rest are plain resources counted from 6343, so column 2 is
        // 6345.
        const auto column = [&](int c) -> std::string {
            const double level = in.value(ex::kValPredictionConfidence);
            switch (c) {
            case 0:
                return platform::formatMessage(interpretStr(6343), {in.response});
            case 1:
                return platform::formatMessage(interpretStr(6344), {in.response});
            case 5:
                return number(level) + interpretStr(6348);
            case 6:
                return number(level) + interpretStr(6349);
            default:
                return interpretStr(6343 + c);
            }
        };
        // Counts the lines written, not the options passed: if only options 0, 2 and 5 are on,
        // they are numbered 1, 2 and 3.
        int listed = 0;
        for (int c = 0; c < 7; ++c)
            if (in.word(ex::kOptFirstPredictionOption + 1 + c) != 0)
                p.raw(platform::formatMessage("   (%d) ", {++listed}) + column(c) + kInterpretLineEnd);
        // The sentences after the list start its next line.
        p.add(in.mixture ? 6449 : 6350);
        p.add(in.mixture ? 6450 : 6351);
        p.add(in.mixture ? 6451 : 6352);
        p.add(6353);
        return p.done();
    }
    case 6: {
        if (in.confounded) {
            confoundingText(p);
            return p.done();
        }
        p.add(6354);
        p.add(6355);
        p.add(6356, {in.response});
        // The inner max keeps the clamp's upper bound from falling below its lower one when the
        // design has no factors; the index is then 0.
        const int s = std::clamp(in.word(ex::kOptStepFactor), 0, std::max(in.k - 1, 0));
        const std::string unit = mf::TrimBlanks(FieldText(experiment->factorUnits[static_cast<std::size_t>(s)]));
        p.add(platform::formatMessage(interpretStr(6357),
                                      {ex::kStepCountLimits.read(in.word(ex::kOptStepCount)) + 1LL, in.name(s)}) +
              number(in.value(ex::kValStepBy)) + (unit.empty() ? std::string() : " " + unit) + ".");
        p.add(6358);
        p.add(6359);
        p.add(6360, {in.response});
        return p.done();
    }
    case 7: {
        p.add(7446);
        p.add(7412);
        p.add(7447);
        p.add(interpretStr(7413) + number(in.paneDouble(ex::kAverageLeverage)) + ".");
        // The chain takes h5 as a subset of h3. With h3 at 4, an h5 of 2 quotes both numbers,
        // while an h5 of 4 reaches the last branch, which needs only one.
        const int h3 = in.paneInt(ex::kHighLeverageCount);
        const int h5 = in.paneInt(ex::kVeryHighLeverageCount);
        if (h3 == 0)
            p.add(7414);
        else if (h3 == 1)
            p.add(h5 == 0 ? 7415 : 7416);
        else if (h5 == 0)
            p.add(7417, {h3});
        else if (h5 == 1)
            p.add(7418, {h3});
        else if (h5 < h3)
            p.add(7419, {h3, h5});
        else
            p.add(7420, {h3});
        if (h5 > 0)
            p.add(7421);
        const int dfits = in.paneInt(ex::kHighDfitsCount);
        if (dfits == 0)
            p.add(7448);
        else if (dfits == 1)
            p.add(7449);
        else
            p.add(7450, {dfits});
        return p.done();
    }
    case 8: {
        if (in.effects < 1) {
            p.add(6414);
            return p.done();
        }
        p.add(6361);
        // Without error degrees of freedom the effects cannot be standardized or tested, so this
        // comes before the option is looked at.
        if (in.f < 1) {
            p.add(6363);
            p.add(6364);
        } else if (in.word(ex::kOptParetoStandardized) == 0) {
            p.add(6362);
        } else {
            p.add(6371);
            p.add(6372);
            p.add(6365);
            // Works on the stored percentage directly: 5 reads as 95.
            p.add(interpretStr(6366) + number(100.0 - in.value(ex::kValEffectAlphaPercent)) + interpretStr(6367));
            const int beyond = in.paneInt(ex::kParetoSignificantCount);
            if (beyond == 0)
                p.add(6368);
            else if (beyond == 1)
                p.add(6369);
            else
                p.add(6370, {beyond});
        }
        return p.done();
    }
    case 9:
        if (in.confounded)
            confoundingText(p);
        else if (in.effects < 1)
            p.add(6414);
        else {
            p.add(6373, {in.response});
            p.add(6374);
        }
        return p.done();
    case 10:
        if (in.confounded) {
            confoundingText(p);
        } else if (in.paneInt(ex::kNoInteractions) != 0) {
            p.add(6415);
        } else {
            p.add(6375, {in.response});
            for (const int id : {6376, 6377, 6378, 6379, 6380})
                p.add(id);
        }
        return p.done();
    case 11: {
        if (in.effects < 1) {
            p.add(6414);
            return p.done();
        }
        // The half-normal and the normal plot share the sentences in the middle and differ in the
        // first one and the last of the fixed ones.
        const bool half = in.word(ex::kOptHalfNormalPlot) != 0;
        p.add(half ? 6382 : 6381);
        p.add(6383);
        p.add(6384);
        p.add(6385);
        p.add(half ? 6387 : 6386);
        // The line this pane draws is the effect plot's own.
        if (in.word(ex::kOptEffectsPlotFittedLine) != 0)
            p.add(6388);
        if (in.paneInt(ex::kEffectsExcluded) != 0) {
            p.add(6389);
            p.add(6390);
        }
        if (in.f >= 3)
            p.add(6464);
        return p.done();
    }
    case 12:
    // The section number is passed on because responsePlotSection uses it to choose between the
    // two plots' options.
    case 13:
        responsePlotSection(p, in, section);
        return p.done();
    case 14:
        return diagnosticSection(in);
    case 15:
        p.add(6460, {in.response});
        p.add(6461);
        p.add(6462);
        p.add(6463);
        return p.done();
    default:
        return {};
    }
}

} // namespace dumarel
