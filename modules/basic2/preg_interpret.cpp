// The Commentator's paragraphs of the polynomial regression: a plain reading of each pane's
// numbers, from what the pane stored in the record just before it asked for them.

#include <string>

#include "modules/basic2/duvale_module.h"
#include "modules/basic2/preg_compute.h"
#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "records/missing_value.h"
#include "resources/KIPLAR/kiplar_ids.h"

namespace duvale {
namespace {

namespace ids = resource_ids::kiplar;

namespace mf = modframework;
using namespace records::preg;
using records::isMissing;

// Two blanks part the sentences of a paragraph and three indent its first line.
const std::string kSpace = "  ";
const std::string kIndent = "   ";
const std::string kParagraphEnd = "\r\n\r\n";
// Order names exist as consecutive strings for orders 0 to 10; a higher order gets an empty name
// in the text.
constexpr int kMaxNamedOrder = 10;

std::string s(int id) { return mf::LoadResString(id); }
std::string number(double value) { return mf::FormatNumber(value, 16); }
// String `id` as a format: "%s" and "%d" take the values in order, "%%" is a percent sign.
std::string f(int id, std::initializer_list<std::string> values)
{
    const std::string form = s(id);
    std::string text;
    auto value = values.begin();
    // A percent sign that ends the string has no conversion after it and is copied as it stands.
    for (std::size_t at = 0; at < form.size(); ++at) {
        if (form[at] != '%' || at + 1 >= form.size()) {
            text += form[at];
        } else if (form[at + 1] == '%') {
            text += '%';
            ++at;
        } else if (form[at + 1] == 's' || form[at + 1] == 'd') {
            // Values are strings for both conversions, so counts come in through std::to_string. A
            // conversion without a value left prints nothing, and surplus values are ignored.
            if (value != values.end())
                text += *value++;
            ++at;
        } else {
            // Only the percent sign is copied here; the character after it is handled by the next
            // turn of the loop.
            text += form[at];
        }
    }
    return text;
}

// 0 not significant, 1 at 90 %, 2 at 95 %, 3 at 99 %; a missing P-value counts as below 0.01.
int levelOf(double p)
{
    // A P-value exactly on a bound belongs to the weaker level: 0.05 gives 1, 0.049 gives 2. Each
    // test repeats the missing check so that a missing value falls through to 3.
    if (!isMissing(p) && p >= 0.10)
        return 0;
    if (!isMissing(p) && p >= 0.05)
        return 1;
    if (!isMissing(p) && p >= 0.01)
        return 2;
    return 3;
}

// The count sentence of two nested counts: none, one (also above the second bound), several.
std::string countSentence(int first, int second, const int ids[7])
{
    // The second count is part of the first, so it should not exceed it. With 5 and 2 the text is
    // ids[6] with both numbers; with 3 and 3 it is ids[5], which names the count once.
    const std::string a = std::to_string(first);
    const std::string b = std::to_string(second);
    if (first == 0)
        return s(ids[0]);
    if (first == 1)
        return s(second == 0 ? ids[1] : ids[2]);
    if (second == 0)
        return f(ids[3], {a});
    if (second == 1)
        return f(ids[4], {a});
    if (second == first)
        return f(ids[5], {a});
    return f(ids[6], {a, b});
}

} // namespace

std::string PregEquation(const records::CProcDoc& record)
{
    // The accessor needs a non-const record, hence the cast; the results are only read here.
    const Results& results = const_cast<records::CProcDoc&>(record).results<Results>();
    const std::string xName = mf::TrimBlanks(record.columnTable[kBX].expression);
    std::string text = mf::TrimBlanks(record.variableTable[kAY].expression) + " = " + number(results.coefficients[0]);
    // Adding one half before the cut to int rounds to the nearest whole number, so 2.9999 counts
    // as order 3.
    const int k = static_cast<int>(results.modelDf + 0.5);
    // The second bound keeps the index inside the coefficient array. At order 0 the loop does not
    // run and the equation is y = b0.
    for (int j = 1; j <= k && j < kMaxCoefficients; ++j) {
        const double b = results.coefficients[j];
        // A negative coefficient brings its own minus sign, so only the others get a plus. The
        // power is written from x^2 on.
        text += (b >= 0 ? " + " : "") + number(b) + "*" + xName + (j >= 2 ? "^" + std::to_string(j) : "");
    }
    return text;
}

// The section number picks the pane's text, and an unknown section gives an empty string. Most
// cases leave the switch and have their paragraph closed at the end; those that return early have
// closed it themselves.
std::string PregInterpret(const records::CProcDoc& record, int section)
{
    const Results& r = const_cast<records::CProcDoc&>(record).results<Results>();
    const std::string y = mf::TrimBlanks(record.variableTable[kAY].expression);
    const std::string x = mf::TrimBlanks(record.columnTable[kBX].expression);
    const int k = static_cast<int>(r.modelDf + 0.5);
    const int dfe = static_cast<int>(r.residualDf + 0.5);
    const std::string order = k <= kMaxNamedOrder ? s(ids::kOrderNames + k) : "";
    const std::string equation = PregEquation(record);
    // Items 10, 11 and 12 read three consecutive options. The conditions match studentizedPlotted
    // in the graph panes, so that the text names the kind of residual drawn; change both together.
    const auto studentized = [&](int item) {
        return record.optionBlock1[static_cast<std::size_t>(kOptResidualKind + item - 10)] == 1 && dfe >= 2 &&
               r.residualSS > 0.0;
    };
    std::string text = kIndent;
    switch (section) {
    case 1: {
        text += f(7351, {order, y, x}) + kSpace + s(7353) + kParagraphEnd + equation + kParagraphEnd;
        // Without a P-value for the model, the sentences on its significance, the standard error
        // and the highest power are all left out.
        const bool tested = !isMissing(r.modelPValue);
        if (tested)
            text += f(7354 + levelOf(r.modelPValue), {y, x}) + kParagraphEnd;
        text += kIndent + s(7457) + number(r.rSquaredPercent) + f(7458, {y}) + kSpace + s(7459) +
                number(r.adjustedRSquaredPercent) + "%." + kSpace;
        if (tested)
            text += s(7460) + number(r.estimateStdError) + "." + kSpace + s(7461) + kSpace;
        text += s(7462) + number(r.meanAbsoluteError) + s(7463) + kSpace + s(7464) + kSpace;
        // A statistic that could not be computed is said to be so, never read as a finding.
        if (isMissing(r.durbinWatson))
            text += s(7550);
        else if (r.durbinWatson >= 1.4)
            text += s(7467);
        else
            text += s(7465) + kSpace + s(7466);
        text += kSpace + kParagraphEnd;
        if (!tested)
            return text;
        const int level = levelOf(r.topTermPValue);
        // The strings lie in pairs by level: 7542 and 7543 for level 0, up to 7548 and 7549 for
        // level 3. The second of a pair is added only when there is a power above the constant.
        text += kIndent + s(7541) + mf::FormatProbability(r.topTermPValue, 16) + "." + kSpace + s(7542 + 2 * level) + kSpace;
        if (k > 0)
            text += s(7543 + 2 * level);
        break;
    }
    case 2:
        text += f(7551, {x}) + kSpace + f(7552, {y, x}) + kSpace;
        if (k == 0) {
            text += s(7553);
            break;
        }
        // The stricter bound is tried over all powers before the looser one, each time from the
        // highest power down. With P-values 0.005 for x and 0.03 for x^3, the text therefore names
        // x.
        for (const double bound : {0.01, 0.05}) {
            for (int j = k; j >= 1; --j) {
                const double p = r.sequentialPValues[j - 1];
                if (!isMissing(p) && p < bound) {
                    text += f(bound == 0.01 ? 7554 : 7555, {std::to_string(j), std::to_string(j)});
                    return text + kParagraphEnd;
                }
            }
        }
        break;
    case 3:
        text += s(7561) + kSpace + s(7562) + kSpace;
        // Without pure error degrees of freedom there is nothing to test the lack of fit against;
        // this is told apart from a test that could not be computed.
        if (r.pureErrorDf < 1) {
            text += f(7563, {x});
        } else if (!r.lackOfFitComputed) {
            text += s(7569);
        } else {
            const int level = levelOf(r.lackOfFitPValue);
            // The plus binds tighter than the conditional, so the closing sentence 7566 follows
            // the three significant levels and not level 0.
            text += level == 0 ? s(7564) : s(level == 1 ? 7565 : level == 2 ? 7567 : 7568) + kSpace + s(7566);
        }
        break;
    case 4:
        // With no residual degrees of freedom the coefficients have no standard errors, so no
        // interval is described.
        text += dfe == 0 ? s(7483)
                         : s(7484) + number(record.optionValue(kValueCoefficientLevel)) + s(7485) + kSpace + s(7486);
        break;
    case 5: {
        const std::string level = number(record.optionValue(kValuePredictionLevel));
        return text + f(7381, {y}) + kSpace + s(7382) + "\r\n   (1) " + level + s(7383) + "\r\n   (2) " + level +
               s(7384) + "\r\n" + s(7385) + "\r\n\r\n";
    }
    case 6: {
        // The order is that of the cases in countSentence, not of the numbers: 7409 comes before
        // 7408 because the case where both counts agree is index 5.
        static constexpr int kIds[7] = {7403, 7404, 7405, 7406, 7407, 7409, 7408};
        text += s(7401) + kSpace + f(7402, {y}) + kSpace +
                countSentence(r.studentizedOver2Count, r.studentizedOver3Count, kIds) + kSpace;
        if (r.studentizedOver3Count != 0)
            text += s(7410) + kSpace;
        break;
    }
    case 7: {
        // As in section 6, the last two ids stand in the order countSentence reads them.
        static constexpr int kIds[7] = {7414, 7415, 7416, 7417, 7418, 7420, 7419};
        text += s(7446) + kSpace + s(7412) + kSpace + s(7447) + kSpace + s(7413) + number(r.averageLeverage) + "." +
                kSpace + countSentence(r.leverageOver3Count, r.leverageOver5Count, kIds) + kSpace;
        if (r.leverageOver5Count != 0)
            text += s(7421) + kSpace;
        text += r.largeDfitsCount == 0   ? s(7448)
                : r.largeDfitsCount == 1 ? s(7449)
                                         : f(7450, {std::to_string(r.largeDfitsCount)});
        break;
    }
    case 8: {
        text += f(7422, {order, y, x}) + kSpace + s(7424) + kParagraphEnd + equation + kParagraphEnd;
        const std::string level = number(record.optionValue(kValuePredictionLevel));
        // Both flags are stored by BuildPregFittedModelPlot. When neither is set the text returns
        // at once, since the equation has already closed its paragraph.
        if (r.predictionLimitsDrawn && r.confidenceLimitsDrawn)
            text += kIndent + s(7425) + level + f(7426, {y, x}) + kSpace + s(7427) + level + s(7428) + kSpace;
        else if (r.predictionLimitsDrawn || r.confidenceLimitsDrawn)
            text += kIndent + s(7429) + level + f(r.predictionLimitsDrawn ? 7430 : 7431, {y, x}) + kSpace;
        else
            return text;
        break;
    }
    case 9:
        text += f(7432, {y}) + kSpace + s(7433) + kSpace;
        break;
    case 10:
        text += f(studentized(10) ? 7435 : 7436, {x}) + kSpace + s(7437) + kSpace + (studentized(10) ? s(7438) : "");
        break;
    case 11:
        text += f(studentized(11) ? 7439 : 7440, {y}) + kSpace + s(7441) + kSpace + s(7442);
        break;
    case 12:
        text += s(studentized(12) ? 7443 : 7444) + kSpace + s(7445);
        break;
    default:
        return {};
    }
    return text + kParagraphEnd;
}

} // namespace duvale
