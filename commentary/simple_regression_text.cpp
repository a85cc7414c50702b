/*
 * Writes the paragraphs of a simple regression, one per item number. A Builder first copies the
 * fit out of the record's results area, reads the chosen model and composes the fitted equation;
 * build() then picks the method for the item, which appends its sentences to one shared paragraph.
 * Sentence choice rests on P-value bands, on pairs of counts, and on the options and results
 * stored in the record. Since the paragraph only grows, a Builder serves a single build() call.
 */
#include "commentary/simple_regression_text.h"

#include <cmath>
#include <cstring>

#include "commentary/paragraph.h"
#include "records/analysis_record.h"
#include "records/missing_value.h"
#include "records/simple_regression_layout.h"

namespace notarin {
namespace {

namespace layout = records::simpleregression;

constexpr int kModelNameFirst = 7336;
// The phrase that ends the R-squared sentence: the scale the model is linear on ("." for a
// model fitted on the data's own scale).
constexpr int kScalePhrase[layout::kModelCount] = {0, 7360, 7361, 0, 7361, 0, 7360, 0, 7362, 7360, 7363, 7364};

// Significance bands: a P-value of exactly 0.10, 0.05 or 0.01 falls in the band above it.
int band(double p)
{
    // The tests run from the highest limit down, so each may rely on the one before: 0.07 gives 1
    // and 0.03 gives 2. Callers add the result to a sentence id or index four entries with it, so
    // it must stay within 0 to 3.
    if (p >= 0.10)
        return 0;
    if (p >= 0.05)
        return 1;
    if (p >= 0.01)
        return 2;
    return 3;
}

// The sentence of a count c and a count k within it: none, one (with none, or with that one
// within), several (with none, one or some within); a negative count, or every one within,
// takes the sentence of the counts within alone.
int countSentence(int c, int k, int none, int oneNone, int oneWithin, int manyNone, int manyOne, int manySome,
                  int allWithin)
{
    // With c = 5, k = 2 selects manySome and k = 5 selects allWithin; with c = 1, k = 1 selects
    // oneWithin. A zero c decides alone, whatever k is.
    if (c == 0)
        return none;
    if (c < 0)
        return allWithin;
    if (c == 1) {
        if (k == 0)
            return oneNone;
        return k == 1 ? oneWithin : allWithin;
    }
    if (k == 0)
        return manyNone;
    if (k == 1)
        return manyOne;
    return k == c ? allWithin : manySome;
}

// Holds the record by reference, so the record must outlive it; the names and the fit are its own
// copies.
class Builder {
public:
    explicit Builder(const records::CProcDoc& record)
        : record_(record), y_(record.variableTable[0].expression), x_(record.columnTable[0].expression)
    {
        // Copies the fit byte by byte, so the results area must hold at least a whole Results laid
        // out exactly like that struct.
        std::memcpy(&fit_, record.resultsArea.data(), sizeof fit_);
        model_ = record.optionBlock1[layout::kWordModel];
        // Guards what is indexed or chosen by model: an unknown number leaves the equation empty
        // and skips the scale phrase table.
        known_ = model_ >= 0 && model_ < layout::kModelCount;
        // Must come last, because equation() reads the names, the fit, the model and the known
        // flag.
        equation_ = equation();
    }

    std::string build(int item)
    {
        switch (item) {
        case 1:
            // Returned directly because summary() closes its own text, in one case without the
            // final line breaks.
            return summary();
        case 2:
            lackOfFit();
            break;
        case 3:
            predictions();
            break;
        case 4:
            comparison();
            break;
        case 5:
            residuals();
            break;
        case 6:
            influence();
            break;
        case 8:
            fittedPlot();
            break;
        case 9:
            p_.sentence(7432, {y_}).separator().sentence(7433).separator().sentence(7434, {x_});
            break;
        case 10:
            if (studentized())
                p_.sentence(7435, {x_}).separator().sentence(7437).separator().sentence(7438);
            else
                p_.sentence(7436, {x_}).separator().sentence(7437).separator();
            break;
        case 11:
            p_.sentence(studentized() ? 7439 : 7440, {y_}).separator().sentence(7441).separator().sentence(7442);
            break;
        case 12:
            p_.sentence(studentized() ? 7443 : 7444).separator().sentence(7445);
            break;
        default:
            return {};
        }
        return p_.finish();
    }

private:
    std::string modelName(int model) const
    {
        // Names are stored under consecutive ids in model order, so the model number is the
        // offset; outside the range the name is empty.
        return model >= 0 && model < layout::kModelCount ? LoadResString(kModelNameFirst + model) : std::string();
    }
    double level() const { return record_.optionValue(layout::kValueConfidence); }
    int count(int word) const { return record_.paneResults[static_cast<std::size_t>(word)]; }
    double result(int word) const { return record_.paneResultDoubles[static_cast<std::size_t>(word)]; }
    bool studentized() const
    {
        // Adding 0.5 before the cast rounds the count to the nearest whole number. With three
        // observations or fewer the other wording is used even when the option is set.
        return record_.optionBlock1[layout::kWordStudentizedVsX] == 1 && static_cast<int>(fit_.n + 0.5) > 3;
    }

    std::string number(double value) const { return FormatNumber(value, kNumberLimit); }

    std::string equation() const
    {
        if (!known_)
            return {};
        const std::string a = number(fit_.a);
        const std::string b = number(std::fabs(fit_.b));
        // The sign is written apart from the magnitude: an intercept of 3 and a slope of -2.5 read
        // "3.0 - 2.5", not "3.0 + -2.5".
        const std::string sign = fit_.b < 0.0 ? " - " : " + ";
        const std::string line = a + sign + b;
        const std::string lhs = y_ + " = ";
        switch (model_) {
        case layout::kLinear:
            return lhs + line + "*" + x_;
        case layout::kExponential:
            return lhs + "exp(" + line + "*" + x_ + ")";
        case layout::kReciprocalY:
            return lhs + "1/(" + line + "*" + x_ + ")";
        case layout::kReciprocalX:
            return lhs + line + "/" + x_;
        case layout::kDoubleReciprocal:
            return lhs + "1/(" + line + "/" + x_ + ")";
        case layout::kLogarithmicX:
            return lhs + line + "*ln(" + x_ + ")";
        case layout::kMultiplicative:
            // Shown as a power curve, so the intercept goes back through exp() to become the
            // factor, and the slope keeps its own sign as the exponent: intercept 0 and slope -2
            // give "1.0*", the X name and "^-2.0".
            return lhs + number(std::exp(fit_.a)) + "*" + x_ + "^" + number(fit_.b);
        case layout::kSquareRootX:
            return lhs + line + "*sqrt(" + x_ + ")";
        case layout::kSquareRootY:
            return lhs + "(" + line + "*" + x_ + ")^2";
        case layout::kSCurve:
            return lhs + "exp(" + line + "/" + x_ + ")";
        case layout::kLogistic:
            return lhs + "exp(" + line + "*" + x_ + ")/(1 + exp(" + line + "*" + x_ + "))";
        case layout::kLogProbit:
            return lhs + "normal(" + line + "*ln(" + x_ + "))";
        default:
            return {};
        }
    }

    // The model named with Y and X; models 2 and 9 take their own wording.
    void modelSentence(int plain, int other)
    {
        const bool own = model_ == layout::kReciprocalY || model_ == layout::kSCurve;
        p_.sentence(own ? other : plain, {modelName(model_), y_, x_});
    }

    void equationLines(int lead)
    {
        // Sets the equation on a line of its own, indented like a paragraph start and followed by
        // a blank line.
        p_.separator().sentence(lead).literal("\r\n\r\n   ").literal(equation_).literal("\r\n\r\n");
    }

    std::string summary()
    {
        modelSentence(7351, 7352);
        equationLines(7353);
        const double p = result(layout::kResultSlopeP);
        // The missing value is -32768.0, which band() would place in the most significant band, so
        // it has to be caught before the sentence is chosen.
        const bool tested = !records::isMissing(p);
        if (tested)
            p_.sentence(7354 + band(p), {y_, x_}).literal("\r\n\r\n");
        p_.literal("   ").sentence(7358).number(result(layout::kResultRSquared)).sentence(7359, {y_});
        // Zero stands both for an unknown model and for one without a phrase; either way the
        // sentence closes with a plain period.
        const int phrase = known_ ? kScalePhrase[model_] : 0;
        if (phrase != 0)
            p_.sentence(phrase);
        else
            p_.literal(".");
        const double r = result(layout::kResultCorrelation);
        // Strength is judged on the magnitude while the signed value is printed: -0.93 selects
        // 7366, 0.5 still selects 7367.
        const double size = std::fabs(r);
        p_.separator().sentence(7365).number(r).sentence(size >= 0.9 ? 7366 : size >= 0.5 ? 7367 : 7368);
        p_.separator();
        if (!tested) {
            // Without a test the paragraph stops after the separator, without line breaks.
            const std::string text = p_.finish();
            // Four is the length of the CR LF CR LF that finish() appends.
            return text.substr(0, text.size() - 4);
        }
        p_.sentence(7369).number(fit_.s).literal(".").separator().sentence(7370);
        return p_.finish();
    }

    void lackOfFit()
    {
        p_.sentence(7371).separator().sentence(7372).separator();
        // Without degrees of freedom for pure error there is no test to report, so the P-value is
        // not read.
        if (count(layout::kResultPureErrorDf) <= 0) {
            p_.sentence(7373, {x_}).separator();
            return;
        }
        // The ids skip 7376, which is the extra sentence for every band but the first: a P-value
        // of 0.03 gives 7377 followed by 7376.
        const int bands[] = {7374, 7375, 7377, 7378};
        const int b = band(result(layout::kResultLackOfFitP));
        p_.sentence(bands[b]).separator();
        if (b > 0)
            p_.sentence(7376).separator();
    }

    void predictions()
    {
        p_.sentence(7381, {y_}).separator().sentence(7382).literal("\r\n   (1) ").number(level()).sentence(7383);
        p_.literal("\r\n   (2) ").number(level()).sentence(7384).literal("\r\n").sentence(7385);
    }

    void comparison()
    {
        const int best = count(layout::kResultFirstRankedModel);
        const double bestRSquared = result(layout::kResultFirstRankedRSquared);
        // The best model is the first in the ranking. If it is also the fitted one, a single
        // sentence closes the paragraph; otherwise the gap in R-squared is given, 4.5 for 92.5
        // against 88.0.
        p_.sentence(7391).separator().sentence(7392, {modelName(best)}).number(bestRSquared).literal("%.");
        p_.separator();
        if (best == model_)
            p_.sentence(7393);
        else
            p_.sentence(7394)
                .number(bestRSquared - result(layout::kResultRSquared))
                .sentence(7395, {modelName(model_)})
                .separator()
                .sentence(7396);
    }

    void residuals()
    {
        const int c2 = count(layout::kResultResidualsAbove2);
        const int c3 = count(layout::kResultResidualsAbove3);
        p_.sentence(7401).separator().sentence(7402, {y_}).separator();
        // The count above 3 is taken as part of the count above 2. The chosen id also decides the
        // arguments below: 7408 takes both counts, 7406, 7407 and 7409 the larger group's count,
        // the rest none. Changing an id here means changing those tests too.
        const int id = countSentence(c2, c3, 7403, 7404, 7405, 7406, 7407, 7408, 7409);
        if (id == 7408)
            p_.sentence(id, {c2, c3});
        else if (id == 7406 || id == 7407 || id == 7409)
            p_.sentence(id, {c2});
        else
            p_.sentence(id);
        p_.separator();
        if (c3 != 0)
            p_.sentence(7410);
    }

    void influence()
    {
        const int l3 = count(layout::kResultLeverageAbove3);
        const int l5 = count(layout::kResultLeverageAbove5);
        p_.sentence(7411).separator().sentence(7412).separator();
        p_.sentence(7413).number(result(layout::kResultAverageLeverage)).literal(".").separator();
        // Same scheme as in residuals(), with the leverage counts: 4 above the lower limit and 1
        // above the higher select 7418, which is filled with 4 alone. The tests below must match
        // these ids.
        const int id = countSentence(l3, l5, 7414, 7415, 7416, 7417, 7418, 7419, 7420);
        if (id == 7419)
            p_.sentence(id, {l3, l5});
        else if (id == 7417 || id == 7418 || id == 7420)
            p_.sentence(id, {l3});
        else
            p_.sentence(id);
        p_.separator();
        if (l5 != 0)
            p_.sentence(7421);
    }

    void fittedPlot()
    {
        modelSentence(7422, 7423);
        equationLines(7424);
        // The two flags choose the wording: both kinds of limits get a sentence each, with the
        // confidence level repeated, one kind gets a single sentence, and with neither the
        // paragraph ends after the equation.
        const bool mean = count(layout::kResultPlotConfidenceLimits) != 0;
        const bool prediction = count(layout::kResultPlotPredictionLimits) != 0;
        if (mean && prediction)
            p_.sentence(7425)
                .number(level())
                .sentence(7426, {y_, x_})
                .separator()
                .sentence(7427)
                .number(level())
                .sentence(7428)
                .separator();
        else if (mean)
            p_.sentence(7429).number(level()).sentence(7430, {y_, x_}).separator();
        else if (prediction)
            p_.sentence(7429).number(level()).sentence(7431, {y_, x_}).separator();
    }

    const records::CProcDoc& record_;
    std::string y_;
    std::string x_;
    layout::Results fit_{};
    int model_ = 0;
    bool known_ = false;
    std::string equation_;
    Paragraph p_;
};

} // namespace

std::string BuildSimpleRegressionText(const records::CProcDoc& record, int item)
{
    // The temporary Builder lasts until the call is done, and the text is returned by value, so
    // nothing refers back to it.
    return Builder(record).build(item);
}

} // namespace notarin
