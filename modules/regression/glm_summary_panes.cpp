// The Analysis Summary and Model Coefficients of General Linear Models, read from the typed
// results of the responses that the computation filed in the analysis record.

#include "modules/regression/glm_summary_panes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "kit/pane_tables.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/linear_algebra.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/regression/glm_fit.h"
#include "modules/regression/glm_module.h"
#include "modules/regression/glm_pane_support.h"
#include "modules/regression/regression_reports.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {
namespace {

namespace ids = resource_ids::pelnor;

namespace mf = modframework;
using namespace panes;

constexpr const char* kEol = "\r\n";
// The comparison is strict: a factor of exactly 10 is not counted as large.
constexpr int kLargeVif = 10;
// Compared with the absolute correlation, so -0.6 counts as well as 0.6.
constexpr double kLargeCorrelation = 0.5;
// The pane result fields left for the interpretive text: records/glm_layout.h.
namespace commentary = records::glm::commentary;

std::string line(platform::StringId id)
{
    return mf::LoadResString(id) + kEol;
}

// A count stored as a double, to the nearest whole number.
int whole(double value)
{
    // Degrees of freedom pass through here before they are printed, so 2.9999999 shows as 3 where
    // a plain cast would give 2.
    return static_cast<int>(std::lround(value));
}

const orvan::NumericProfile& profile()
{
    return mf::moduleContext().numericProfile();
}

// The model's analysis of variance, and the effects' with the marker of each effect's error term
// in the first five places of the P-value's column.
constexpr orvan::tables::AnovaShape kModelAnovaShape{.source = 17};
constexpr orvan::tables::AnovaShape kEffectAnovaShape{
    .source = kEffectNameWidth + 1, .sumOfSquares = 14, .meanSquare = 14, .pValue = 11};

// Sets the exact width both ways: shorter text is filled with blanks on the right and longer text
// is cut, which keeps the table columns aligned.
std::string summaryPadded(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

// Text that is too long keeps its left part, so the result has exactly `width` characters in
// either case.
std::string rightAligned(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text.substr(0, width) : std::string(width - text.size(), ' ') + text;
}

// Type I or III hypothesis matrix of an effect, or the error matrix when effect is ne.
std::vector<double> hypothesisMatrix(const Model& model, int effect, bool typeIII)
{
    const auto r = static_cast<std::size_t>(model.d);
    const std::vector<double>& blocks =
        numbers(model.record.columnTable[typeIII && effect < model.ne ? kBTypeIIIMatrices : kBTypeIMatrices]);
    const std::size_t from = static_cast<std::size_t>(effect) * r * r;
    // A list too short for the matrix gives an empty result, which multivariateText reports as a
    // MANOVA that cannot be computed.
    if (from + r * r > blocks.size())
        return {};
    return {blocks.begin() + static_cast<std::ptrdiff_t>(from),
            blocks.begin() + static_cast<std::ptrdiff_t>(from + r * r)};
}

// Prints an r by r matrix, stored by rows, in bands of five columns. Every band repeats the row
// names: with r = 7 the first band shows columns 0 to 4 and the second 5 and 6. The matrix must
// hold r * r values, since the index is not checked here.
std::string matrixText(const Model& model, const std::vector<double>& m)
{
    std::string text;
    const int r = model.d;
    for (int first = 0; first < r; first += 5) {
        const int last = std::min(first + 5, r);
        text += std::string(13, ' ');
        for (int k = first; k < last; ++k)
            text += summaryPadded(model.dependentName(k), 12) + " ";
        text += kEol;
        for (int i = 0; i < r; ++i) {
            text += summaryPadded(model.dependentName(i), 12) + " ";
            for (int k = first; k < last; ++k)
                text += mf::FormatNumberLeft(m[static_cast<std::size_t>(i * r + k)], 12, mf::OpenSide::Blank) + " ";
            text += kEol;
        }
        if (first == 0)
            text += kEol;
    }
    return text;
}

// Eigenvalues of a symmetric matrix by cyclic Jacobi rotations.
std::vector<double> symmetricEigenvalues(std::vector<double> a, int n)
{
    const auto at = [&](int i, int j) -> double& { return a[static_cast<std::size_t>(i * n + j)]; };
    for (int sweep = 0; sweep < 100; ++sweep) {
        // The sum of squares above the diagonal measures how far the matrix is from diagonal. The
        // sweeps end once it is negligible, or after 100 of them.
        double off = 0.0;
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                off += at(i, j) * at(i, j);
        if (off < 1e-30)
            break;
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) {
                // A zero element needs no rotation, and theta below would divide by it.
                if (at(i, j) == 0.0)
                    continue;
                const double theta = (at(j, j) - at(i, i)) / (2.0 * at(i, j));
                // This is the smaller root of t * t + 2 * theta * t - 1 = 0, so the rotation is at
                // most 45 degrees, which keeps the iteration stable. For the matrix 2 1 / 1 2,
                // theta is 0 and t is 1, and the diagonal becomes 1 and 3.
                const double t = (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
                const double cs = 1.0 / std::sqrt(t * t + 1.0);
                const double sn = t * cs;
                // The columns are rotated first and then the rows of that result. Both halves are
                // needed to keep the matrix symmetric and its eigenvalues unchanged.
                for (int k = 0; k < n; ++k) {
                    const double aki = at(k, i), akj = at(k, j);
                    at(k, i) = cs * aki - sn * akj;
                    at(k, j) = sn * aki + cs * akj;
                }
                for (int k = 0; k < n; ++k) {
                    const double aik = at(i, k), ajk = at(j, k);
                    at(i, k) = cs * aik - sn * ajk;
                    at(j, k) = sn * aik + cs * ajk;
                }
            }
    }
    // The eigenvalues stand on the diagonal in no particular order; a caller that wants the
    // largest has to search for it.
    std::vector<double> values(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        values[static_cast<std::size_t>(i)] = at(i, i);
    return values;
}

// The trace of the product a * b, summed directly so that the product matrix is never formed. Both
// matrices are r by r, stored by rows.
double trace(const std::vector<double>& a, const std::vector<double>& b, int r)
{
    double sum = 0.0;
    for (int i = 0; i < r; ++i)
        for (int k = 0; k < r; ++k)
            sum += a[static_cast<std::size_t>(i * r + k)] * b[static_cast<std::size_t>(k * r + i)];
    return sum;
}

// A missing F gives a missing P-value, and upperTail is not called for it.
std::string statisticLine(const char* label, double value, double f, double df1, double df2)
{
    const double p = f == kMissing ? kMissing : upperTail(f, df1, df2);
    return label + mf::FormatNumber(value, 16) + "  F = " + mf::FormatNumber(f, 16) +
           "  P-value = " + mf::FormatProbability(p, 16) + kEol;
}

// Appends the four multivariate tests and the H and E matrices of each effect that has an error
// term. It also files the smallest P-value of Wilks' lambda and its effect for the interpretive
// text. The response shown matters only for the residual degrees of freedom.
std::string multivariateText(records::CProcDoc& record, const Model& model, int shown)
{
    std::string text = kEol;
    double smallest = kMissing;
    int smallestEffect = 0;
    const int r = model.d;
    for (int e = 0; e < model.ne; ++e) {
        // The code selects the error term: 0 means the effect is not tested here, 1 means the
        // residual, and 2 or more means effect code - 2. A code of 5 therefore tests against
        // effect 3.
        const int code = model.errorCode(e);
        if (code == 0)
            continue;
        text += kEol + std::string("MANOVA for ") + summaryPadded(model.effectName(e), kEffectNameWidth) + kEol + kEol;
        const std::vector<double> h = hypothesisMatrix(model, e, model.typeIII);
        const std::vector<double> err =
            code == 1 ? hypothesisMatrix(model, model.ne, false) : hypothesisMatrix(model, code - 2, model.typeIII);
        MultivariateTests tests;
        // The emptiness checks come first, so a matrix that could not be loaded is never handed to
        // the tests. A failure ends the loop, and the effects after this one are not printed.
        if (h.empty() || err.empty() || !ComputeMultivariateTests(h, err, r, tests)) {
            text += std::string("Cannot compute MANOVA.") + kEol;
            break;
        }
        const double hd = model.effectiveDf(e);
        // The error degrees of freedom must come from the same source as the matrix E chosen
        // above: the residual, or the effect that serves as error term.
        double ve = 0.0;
        if (code == 1)
            ve = std::round(model.response(shown).residualDf);
        else
            ve = model.effectiveDf(code - 2);
        const double rd = r;
        // s is the largest number of nonzero roots that E^-1 H can have. With two responses, an
        // effect of 2 df and 20 error df, s is 2, m is -0.5 and n is 8.5.
        const double s = std::min(hd, rd);
        const double m = (std::fabs(rd - hd) - 1.0) / 2.0;
        const double n = (ve - rd - 1.0) / 2.0;

        // The exponent of Rao's F approximation to Wilks' lambda. The fallback of 1 covers cases
        // where the divisor is not positive, such as two responses with a 1 df effect (4 + 1 - 5 =
        // 0). With rd = hd = 2 it is sqrt(12 / 3) = 2.
        const double t =
            rd * rd + hd * hd - 5.0 > 0 ? std::sqrt((rd * rd * hd * hd - 4.0) / (rd * rd + hd * hd - 5.0)) : 1.0;
        const double bigM = ve + (hd - rd - 1.0) / 2.0;
        const double wDf1 = rd * hd;
        // With rd = hd = 2 and ve = 20, bigM is 19.5 and t is 2, so the F has 4 and 19.5 * 2 - 1 =
        // 38 degrees of freedom.
        const double wDf2 = bigM * t - (rd * hd - 2.0) / 2.0;
        const double root = std::pow(tests.wilks, 1.0 / t);
        // Continuing that case, a lambda of 0.25 has root 0.5, so F is 1 * 38 / 4 = 9.5. A lambda
        // of 0 would divide by zero and leaves F missing.
        const double wF = root > 0 && wDf1 > 0 ? (1.0 - root) / root * wDf2 / wDf1 : kMissing;
        const double pDf1 = s * (std::fabs(rd - hd) + s);
        const double pDf2 = s * (ve - rd + s);
        // A Pillai trace equal to its upper bound s would divide by zero, so F is left missing.
        const double pF = s - tests.pillai != 0.0 && std::fabs(rd - hd) + s != 0.0
                              ? tests.pillai / (s - tests.pillai) * (ve - rd + s) / (std::fabs(rd - hd) + s)
                              : kMissing;
        // This equals 2 * (s * n + 1): with s = 2 and n = 8.5 it is 36. The numerator degrees of
        // freedom are the same as for Pillai's trace, which is why pDf1 is used again.
        const double hDf2 = s * (ve - rd - 1.0) + 2.0;
        const double hF = pDf1 != 0.0 ? tests.hotelling * hDf2 / (s * pDf1) : kMissing;
        text += statisticLine("Wilks' lambda = ", tests.wilks, wF, wDf1, wDf2);
        text += statisticLine("Pillai trace = ", tests.pillai, pF, pDf1, pDf2);
        text += statisticLine("Hotelling-Lawley trace = ", tests.hotelling, hF, pDf1, hDf2);
        char sText[16];
        std::snprintf(sText, sizeof sText, "%d", static_cast<int>(s));
        // Without a positive definite error matrix the root is not computed.
        const std::string royText =
            tests.roy == kMissing ? std::string("not computed") : mf::FormatNumber(tests.roy, 16);
        text += "Roy's greatest root = " + royText + "  s = " + sText + "  m = " + mf::FormatNumber(m, 16) +
                "  n = " + mf::FormatNumber(n, 16) + kEol + kEol + kEol;
        if (wF != kMissing) {
            const double wP = upperTail(wF, wDf1, wDf2);
            // The strict comparison keeps the first effect when two have the same P-value. The
            // test for missing comes first because the initial value is not a probability.
            if (smallest == kMissing || wP < smallest) {
                smallest = wP;
                smallestEffect = e;
            }
        }
        text += std::string("Hypothesis Matrix H") + kEol + "-------------------" + kEol + matrixText(model, h);
        text += std::string("Error Matrix E") + kEol + "--------------" + kEol + matrixText(model, err);
    }
    // Filed even when no effect was tested. The P-value is then missing, and the effect number 0
    // beside it means nothing.
    record.paneResultDoubles[commentary::kWilksP] = smallest;
    record.paneResults[commentary::kWilksEffect] = smallestEffect;
    return text;
}

// Builds the text of one response: its analysis of variance, the effects table, the fit statistics
// and the residual analysis. Only for the response shown does it write to the record and update
// largestP and largestEffect, so the interpretive text never mixes figures of different responses.
std::string dependentSummary(records::CProcDoc& record, const Model& model, int j, bool isShown, double& largestP,
                             int& largestEffect)
{
    const GlmResponseResult res = model.response(j);
    const double n = std::round(res.rowsUsed);
    const double modelSS = res.modelSS, residualSS = res.residualSS, totalSS = res.totalSS;
    const double modelDf = std::round(res.modelDf), residualDf = std::round(res.residualDf),
                 totalDf = std::round(res.totalDf);
    const double modelMS = modelDf >= 1 ? modelSS / modelDf : kMissing;
    double mse = kMissing, se = kMissing, r2 = kMissing, adjusted = kMissing;
    // Without a residual degree of freedom there is no error variance, so the mean square, the
    // standard error and both R-squared values stay missing.
    if (residualDf >= 1) {
        mse = residualSS / residualDf;
        se = std::sqrt(mse);
        r2 = totalSS > 0 ? 100.0 * modelSS / totalSS : kMissing;
        // The total df is n - 1 with a constant and n without one, whose R-squared is taken
        // about zero; n - 1 in both cases would adjust a model without constant too little.
        const double u = std::max(model.estimable, 0);
        // With n = 20, 3 estimable columns and an R-squared of 80, a model with a constant gives
        // 100 * (1 - 0.2 * 19 / 17), about 77.65. Without a constant the total df is 20, and the
        // result is about 76.47.
        adjusted = r2 != kMissing && n - u != 0 ? 100.0 * (1.0 - (1.0 - r2 / 100.0) * totalDf / (n - u)) : kMissing;
    }
    // A perfect fit has a residual mean square of 0, so no F-ratio is formed and the P-value stays
    // missing too.
    const double f = modelMS != kMissing && mse != kMissing && mse > 0 ? modelMS / mse : kMissing;
    const double p = f != kMissing ? upperTail(f, modelDf, residualDf) : kMissing;

    std::string text = std::string(kEol) + kEol + "Analysis of Variance for " + model.dependentName(j) + kEol;
    text += line(ids::kRule77) + line(ids::kSourceSumOf) + line(ids::kRule77);
    const orvan::tables::AnovaTable modelTable(kModelAnovaShape, &profile());
    text += modelTable.tested(mf::LoadResString(ids::kModel), modelSS, whole(modelDf), modelMS, f, p) + kEol;
    if (isShown)
        record.paneResultDoubles[commentary::kModelP] = p;
    text += modelTable.untested(mf::LoadResString(ids::kResidual2), residualSS, whole(residualDf), mse) + kEol;
    text += line(ids::kRule77);
    text += modelTable.total(mf::LoadResString(ids::kTotalCorr), totalSS, whole(totalDf)) + kEol + kEol;

    // Effects table, with markers when some effect is tested against another.
    const std::string rule(84, '-');
    text += std::string(model.typeIII ? "Type III Sums of Squares" : "Type I Sums of Squares") + kEol + rule + kEol +
            "Source                     Sum of Squares     Df   Mean Square    F-Ratio    P-Value" + kEol + rule + kEol;
    bool plain = true;
    // Lists the effects that serve as error terms, each once, in order of first use. The position
    // in this list plus one is the number shown in the markers and in the legend, so both must
    // read the same list.
    std::vector<int> errorEffects;
    for (int e = 0; e < model.ne; ++e) {
        const int code = model.errorCode(e);
        if (code >= 2) {
            plain = false;
            if (std::find(errorEffects.begin(), errorEffects.end(), code - 2) == errorEffects.end())
                errorEffects.push_back(code - 2);
        } else if (code != 1) {
            // An effect without an error term also rules out the plain closing line, which states
            // that all F-ratios use the residual.
            plain = false;
        }
    }
    const orvan::tables::AnovaTable effectTable(kEffectAnovaShape, &profile());
    for (int e = 0; e < model.ne; ++e) {
        const double ss = model.effectSS(res, e);
        const double df = model.effectiveDf(e);
        // An effect with no degrees of freedom left gets no mean square, and so falls to the
        // untested row below.
        const double ms = df >= 1 ? ss / df : kMissing;
        const std::string source = summaryPadded(model.effectName(e), kEffectNameWidth);
        double errorMS = kMissing, errorDf = 0;
        model.errorTerm(res, e, errorMS, errorDf);
        // An F-ratio needs a positive error mean square with degrees of freedom and a mean square
        // of the effect. Otherwise the row is printed without a test and takes no part in the
        // search for the largest P-value.
        if (errorMS != kMissing && errorMS > 0 && errorDf > 0 && ms != kMissing) {
            const double effectF = ms / errorMS;
            const double effectP = upperTail(effectF, df, errorDf);
            std::string marker = "     ";
            const int code = model.errorCode(e);
            // Markers appear only when not every effect is tested against the residual. If effects
            // 0 and 1 have code 4 and effect 2 has code 1, the first two are marked (1), which the
            // legend names as effect 2, and effect 2 itself is marked (0).
            if (!plain) {
                if (code == 1) {
                    marker = "(0)  ";
                } else {
                    const auto k = std::find(errorEffects.begin(), errorEffects.end(), code - 2) - errorEffects.begin();
                    marker = summaryPadded("(" + std::to_string(k + 1) + ")", 5);
                }
            }
            text += effectTable.tested(source, ss, whole(df), ms, effectF, effectP, marker);
            // Ties keep the earlier effect, because only a strictly larger P-value replaces the
            // one held.
            if (isShown && (largestP == kMissing || effectP > largestP)) {
                largestP = effectP;
                largestEffect = e;
            }
        } else {
            text += effectTable.untested(source, ss, whole(df), ms);
        }
        text += kEol;
    }
    text += effectTable.untested("Residual", residualSS, whole(residualDf), mse) + kEol + rule + kEol;
    text += effectTable.total(model.constant ? "Total (corrected)" : "Total", totalSS, whole(totalDf)) + kEol;
    if (plain) {
        text += line(ids::kAllFRatiosResidual);
    } else {
        text += line(ids::kFRatiosBasedOn) + line(ids::kResidualErrorTerm);
        // The numbering starts at 1 because (0) stands for the residual, and follows the order in
        // which the markers were given out.
        for (std::size_t k = 0; k < errorEffects.size(); ++k)
            text += "   (" + std::to_string(k + 1) + ") " +
                    summaryPadded(model.effectName(errorEffects[k]), kEffectNameWidth) + kEol;
    }
    text += kEol;

    text += FitStatisticsText(r2, adjusted, se, res.meanAbsoluteError, res.durbinWatson);
    if (isShown) {
        record.paneResultDoubles[commentary::kRSquared] = r2;
        record.paneResultDoubles[commentary::kAdjustedRSquared] = adjusted;
        record.paneResultDoubles[commentary::kStandardError] = se;
    }
    if (!dependenceText().empty())
        text += kEol + dependenceText() + kEol;

    // The order of the six figures is a contract with ResidualAnalysisText, which receives them as
    // a plain array without names.
    const auto groupOf = [](const ResidualGroupStatistics& g) {
        return std::array<double, 6>{g.count, g.mse, g.mae, g.mape, g.me, g.mpe};
    };
    text += kEol + ResidualAnalysisText(groupOf(res.estimation), groupOf(res.validation));
    return text;
}

} // namespace

// Computes the four statistics from H and E, both r by r and stored by rows. The function returns
// false for matrices that are too small, and for singular ones after a warning; `out` is untouched
// in both cases. For one response with E = 4 and H = 6, Wilks is 4 / 10 = 0.4, Pillai 6 / 10 =
// 0.6, and Hotelling and Roy are 6 / 4 = 1.5.
bool ComputeMultivariateTests(const std::vector<double>& h, const std::vector<double>& e, int r, MultivariateTests& out)
{
    const auto size = static_cast<std::size_t>(r) * static_cast<std::size_t>(r);
    if (r < 1 || h.size() < size || e.size() < size)
        return false;
    // The decomposition overwrites its argument, so E and E + H are each copied for it, and the
    // originals remain for the inversions below.
    std::vector<double> lu(e.begin(), e.begin() + static_cast<std::ptrdiff_t>(size));
    std::vector<double> sum(size);
    for (std::size_t k = 0; k < size; ++k)
        sum[k] = e[k] + h[k];
    std::vector<double> luSum = sum;
    std::vector<int> order;
    double s1 = 1.0, s2 = 1.0;
    // A singular E or E + H is said before the pane says that it cannot go on.
    const auto dependent = [] {
        mf::ShowWarningById(ids::kLinearlyDependent);
        return false;
    };
    if (!mf::LUDecompose(lu, r, order, s1) || !mf::LUDecompose(luSum, r, order, s2))
        return dependent();
    // In extended range: the determinants of responses in units of 1e-150 lie below the doubles'.
    long double det1 = s1, det2 = s2;
    // A determinant is the product of the diagonal of the decomposition. The products start from
    // s1 and s2, which carry the sign from the row exchanges.
    for (int i = 0; i < r; ++i) {
        det1 *= lu[static_cast<std::size_t>(i * r + i)];
        det2 *= luSum[static_cast<std::size_t>(i * r + i)];
    }
    std::vector<double> sumInverse, errorInverse;
    const std::vector<double> error(e.begin(), e.begin() + static_cast<std::ptrdiff_t>(size));
    if (!mf::InvertMatrix(sum, r, sumInverse) || !mf::InvertMatrix(error, r, errorInverse))
        return dependent();
    // Wilks' lambda is det(E) / det(E + H). The division is done in extended range and only the
    // ratio, which is of ordinary size, is narrowed to double.
    out.wilks = static_cast<double>(det1 / det2);
    out.pillai = trace(sumInverse, h, r);
    out.hotelling = trace(errorInverse, h, r);

    // The roots of E^-1 H are those of the symmetric L^-1 H L^-T with E = L L'; an error matrix
    // that is not positive definite leaves Roy's root missing.
    std::vector<double> l(size, 0.0);
    const auto at = [r](int i, int j) { return static_cast<std::size_t>(i * r + j); };
    out.roy = kMissing;
    bool positive = true;
    // Cholesky decomposition, row by row: an element uses only the rows above and the places to
    // its left, so the order of the loops matters.
    for (int i = 0; i < r && positive; ++i)
        for (int j = 0; j <= i; ++j) {
            double v = error[at(i, j)];
            for (int k = 0; k < j; ++k)
                v -= l[at(i, k)] * l[at(j, k)];
            if (i == j) {
                // A pivot that is not positive has no usable square root. The inner break and the
                // flag in the outer loop stop the work before anything divides by it.
                if (v <= 0) {
                    positive = false;
                    break;
                }
                l[at(i, i)] = std::sqrt(v);
            } else {
                l[at(i, j)] = v / l[at(j, j)];
            }
        }
    if (positive) {
        // w = L^-1 H, then (L^-1 w')' = L^-1 H L^-T.
        const auto solveLower = [&](std::vector<double> b) {
            for (int column = 0; column < r; ++column)
                for (int i = 0; i < r; ++i) {
                    double v = b[at(i, column)];
                    for (int k = 0; k < i; ++k)
                        v -= l[at(i, k)] * b[at(k, column)];
                    b[at(i, column)] = v / l[at(i, i)];
                }
            return b;
        };
        std::vector<double> w =
            solveLower(std::vector<double>(h.begin(), h.begin() + static_cast<std::ptrdiff_t>(size)));
        // The transpose lets the same solver apply L^-1 from the other side. The second result is
        // itself transposed, which does not matter because the matrix is symmetric.
        std::vector<double> wt(size);
        for (int i = 0; i < r; ++i)
            for (int j = 0; j < r; ++j)
                wt[at(j, i)] = w[at(i, j)];
        const std::vector<double> a = solveLower(wt);
        // Rounding leaves the two halves slightly different. They are averaged because the Jacobi
        // rotations assume exact symmetry.
        std::vector<double> symmetric(size);
        for (int i = 0; i < r; ++i)
            for (int j = 0; j < r; ++j)
                symmetric[at(i, j)] = 0.5 * (a[at(i, j)] + a[at(j, i)]);
        const std::vector<double> roots = symmetricEigenvalues(symmetric, r);
        out.roy = *std::max_element(roots.begin(), roots.end());
    }
    return true;
}

// Builds the Analysis Summary: the heading with the counts, one section per response, and the
// multivariate tests when they are asked for. Besides returning the text, it files figures in the
// record for the interpretive text, so the call changes the record.
std::string GlmSummaryText(records::CProcDoc& record)
{
    const Model model(record);
    std::string text = std::string("General Linear Models") + kEol + "---------------------" + kEol;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "Number of dependent variables: %d", model.d);
    text += buffer + std::string(kEol);
    std::snprintf(buffer, sizeof buffer, "Number of categorical factors: %d", model.c);
    text += buffer + std::string(kEol);
    std::snprintf(buffer, sizeof buffer, "Number of quantitative factors: %d", model.q);
    text += buffer + std::string(kEol);
    if (!record.selectionEntry.expression.empty())
        text += mf::LoadResString(ids::kLabelSelectionVariable) + record.selectionEntry.expression + kEol;
    if (!record.variableTable[kAWeight].expression.empty())
        text += mf::LoadResString(ids::kLabelWeightVariable) + record.variableTable[kAWeight].expression + kEol;
    // Cleared before the error exit below, so that a failed analysis does not leave P-values and
    // effect numbers of an earlier run behind.
    record.paneResultDoubles[commentary::kModelP] = kMissing;
    record.paneResultDoubles[commentary::kHighestEffectP] = kMissing;
    record.paneResults[commentary::kHighestEffect] = 0;
    record.paneResultDoubles[commentary::kWilksP] = kMissing;
    record.paneResults[commentary::kWilksEffect] = 0;
    if (record.errorMessageId != 0)
        return text + FailureText(record, dependenceText()) + kEol;

    // The stored choice is brought into the range of the responses. The inner max keeps the upper
    // bound from falling below 0, since clamp requires its bounds in order.
    const int shown = std::clamp(word(record, kOptResponseShown), 0, std::max(model.d - 1, 0));
    double largestP = kMissing;
    int largestEffect = 0;
    for (int j = 0; j < model.d; ++j)
        text += dependentSummary(record, model, j, j == shown, largestP, largestEffect);
    record.paneResultDoubles[commentary::kHighestEffectP] = largestP;
    record.paneResults[commentary::kHighestEffect] = largestEffect;
    // With a single response the multivariate tests would only repeat the F-ratio of the effects
    // table, so they need at least two.
    if (word(record, kOptMultivariate) != 0 && model.d > 1)
        text += multivariateText(record, model, shown);
    return text;
}

// Prints a table of estimates with limits and variance inflation factors for each response, then,
// if chosen, one correlation matrix of the estimates. The counts of large factors and large
// correlations are filed in the record for the interpretive text.
std::string GlmCoefficientsText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return line(ids::kNoOutputDataError);
    const Model model(record);
    const double level = record.optionValue(kValueCoefficientLevel);
    const int intervalType = word(record, kOptIntervalType);
    std::string text;
    int largeVifs = 0;
    const orvan::tables::CoefficientTable coefficients(orvan::tables::CoefficientLimitsShape(20, 15, 12), &profile());
    for (int j = 0; j < model.d; ++j) {
        const GlmResponseResult res = model.response(j);
        text += mf::FormatNumber(level, 16) + mf::LoadResString(intervalType == 1 || intervalType == 2 ? ids::kConfidenceBoundsFor : ids::kConfidenceIntervalsFor) +
                " (" + model.dependentName(j) + ")" + kEol;
        text += line(ids::kRule92) + line(ids::kStandard2) + line(ids::kParameterEstimateLimits) + line(ids::kRule92);
        int vifs = 0;
        for (int column = 0; column < model.p; ++column) {
            if (model.aliased(column))
                continue;
            const int effect = model.effectOfColumn(column);
            double errorMS = kMissing, df = 0;
            // The constant belongs to no effect and takes the residual as its error term. Other
            // coefficients use the error term of their effect, so standard errors within one table
            // may rest on different mean squares and degrees of freedom.
            if (effect < 0) {
                df = std::round(res.residualDf);
                errorMS = df >= 1 ? res.residualSS / df : kMissing;
            } else {
                model.errorTerm(res, effect, errorMS, df);
            }
            const double s = errorMS != kMissing && errorMS >= 0 ? std::sqrt(errorMS) : kMissing;
            double t = kMissing;
            // A one-sided bound puts the whole error probability in one tail, an interval half in
            // each. At a level of 95 the quantile is taken at 0.95 for a bound and at 0.975 for an
            // interval.
            if (df >= 1)
                t = mf::TQuantile(intervalType == 1 || intervalType == 2 ? level / 100.0 : (1.0 + level / 100.0) / 2.0,
                                  df);
            const double estimate = GlmResponseResult::at(res.coefficients, column);
            const double factor = GlmResponseResult::at(res.varianceFactors, column);
            // The stored factor is the standard error over s, so it only has to be scaled by the s
            // of the chosen error term.
            const double se = s != kMissing && factor != kMissing ? factor * s : kMissing;
            double lower = kMissing, upper = kMissing;
            if (se != kMissing && t != kMissing) {
                lower = estimate - t * se;
                upper = estimate + t * se;
            }
            // Type 1 keeps the lower bound alone and type 2 the upper one; with other types both
            // limits are printed.
            if (intervalType == 1)
                upper = kMissing;
            else if (intervalType == 2)
                lower = kMissing;
            const bool isConstant = effect < 0;
            const std::string name = isConstant ? summaryPadded(mf::LoadResString(ids::kConstant), 20)
                                                : summaryPadded(model.columnName(column).substr(0, 20), 20);
            const double vif = isConstant ? kMissing : GlmResponseResult::at(res.vif, column);
            if (vif != kMissing && vif > kLargeVif)
                ++vifs;
            text += coefficients.row(name, {estimate, se, lower, upper, vif}) + kEol;
        }
        // The largest count of a single response is kept, not the sum, so the same column is not
        // counted once per response.
        largeVifs = std::max(largeVifs, vifs);
        text += line(ids::kRule92) + kEol;
    }
    record.paneResults[commentary::kLargeVifs] = largeVifs;

    int largeCorrelations = 0;
    if (word(record, kOptCorrelations) != 0) {
        const std::vector<double>& v = numbers(record.variableTable[kAInverse]);
        const auto vAt = [&](int i, int k) { return valueAt(v, i * model.p + k); };
        // Aliased columns are left out of the matrix, so positions in this list differ from the
        // model's column numbers. The list is used for both rows and columns.
        std::vector<int> columns;
        for (int column = 0; column < model.p; ++column)
            if (!model.aliased(column))
                columns.push_back(column);
        text += line(ids::kCorrelationMatrixFor) + line(ids::kRule77C);
        // Each pair is visited once, above the diagonal, so the count is not doubled. Pairs with
        // the constant are skipped.
        for (std::size_t a = 0; a < columns.size(); ++a)
            for (std::size_t b = a + 1; b < columns.size(); ++b) {
                const int i = columns[a], k = columns[b];
                // With variances 4 and 9 and a covariance of -3.6, the correlation is -3.6 / 6 =
                // -0.6, which counts as large.
                const double denominator = std::sqrt(vAt(i, i) * vAt(k, k));
                if (model.effectOfColumn(i) >= 0 && model.effectOfColumn(k) >= 0 && denominator > 0 &&
                    std::fabs(vAt(i, k) / denominator) > kLargeCorrelation)
                    ++largeCorrelations;
            }
        const auto nameOf = [&](int column, std::size_t width, bool right) {
            const int effect = model.effectOfColumn(column);
            if (effect < 0)
                return right ? mf::LoadResString(ids::kConstant2)
                             : summaryPadded(mf::LoadResString(ids::kConstant3), width);
            const std::string name = model.columnName(column).substr(0, width);
            return right ? rightAligned(name, width) : summaryPadded(name, width);
        };
        // Four columns fit beside the names: 17 + 4 * 15 = 77 characters. Each band lists every
        // row again, so six columns give two bands of six rows.
        for (std::size_t first = 0; first < columns.size(); first += 4) {
            const std::size_t last = std::min(first + 4, columns.size());
            text += std::string(17, ' ');
            for (std::size_t k = first; k < last; ++k)
                text += nameOf(columns[k], 15, true);
            text += kEol;
            for (int row : columns) {
                text += nameOf(row, 17, false);
                for (std::size_t k = first; k < last; ++k) {
                    const int column = columns[k];
                    const double denominator = std::sqrt(vAt(row, row) * vAt(column, column));
                    // A common scale factor in the matrix cancels in this quotient, so one matrix
                    // serves all the responses. A denominator that is not positive leaves the cell
                    // missing.
                    const double correlation = denominator > 0 ? vAt(row, column) / denominator : kMissing;
                    text += mf::FormatFixed(correlation, 15, 4);
                }
                text += kEol;
            }
            text += kEol;
        }
    }
    // Filed as 0 when the matrix is switched off, so a count from an earlier display does not
    // linger.
    record.paneResults[commentary::kLargeCorrelations] = largeCorrelations;
    return text;
}

} // namespace briskel
