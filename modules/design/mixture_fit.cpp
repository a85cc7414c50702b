/*
 * Fits Scheffé polynomials to mixture data by sweeping one matrix of cross products. The blends
 * are checked first, then rescaled to pseudo-components, from which the terms' columns are
 * computed. One copy of the matrix is swept stage by stage to split the sum of squares and find
 * the highest order the data support; a second copy is swept for the chosen model. Coefficients,
 * errors, residuals and leverages are then read from that second copy. The term list, the stage
 * table and the matrix columns share one order, so a change to one must be made in the others.
 */
#include "modules/design/mixture_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "kit/cross_product_sweep.h"
#include "kit/least_squares.h"
#include "records/missing_value.h"
#include "records/mixture_layout.h"

namespace dumarel {
namespace {

namespace mx = records::mixture;

using records::kMissing;
// Counts distinct block values among the used rows; 32 values need 31 columns.
constexpr int kMostBlocks = 32;
// A relative tolerance, a hair above one percent, so that a sum of 0.99 against a total of 1 still
// passes although its computed difference rounds to slightly more than 0.01.
constexpr double kBlendTolerance = 0.0100000001;
constexpr int kFitInvalidData = records::experiment::kInvalidDataError;
constexpr int kNoData = records::experiment::kNoDataError;

// The candidate terms' groups: their first index and count, order by order.
struct Stage {
    // Positions count from 0 in the term list; the matrix column of a term is one higher because
    // the constant takes column 0.
    int first = 0;
    int count = 0;
};

// Must follow the order in which BuildMixtureTerms lists the terms. Three components give (0, 3),
// (3, 3), (6, 1) and (7, 3); two give (0, 2), (2, 1), (3, 0) and (3, 1), the third stage being
// empty.
std::array<Stage, 4> stagesOf(int k)
{
    const int pairs = k * (k - 1) / 2;
    const int triples = k * (k - 1) * (k - 2) / 6;
    return {Stage{0, k}, Stage{k, pairs}, Stage{k + pairs, triples}, Stage{k + pairs + triples, pairs}};
}

// Strips spaces at both ends, not tabs; a text of nothing but spaces becomes empty.
std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

// Lists linear terms, pairs, triples and cubic differences in that order: for three components A B
// C, AB AC BC, ABC, then AB(A-B) AC(A-C) BC(B-C). MixtureTermValue reads these names back, so
// their form is part of the calculation.
std::vector<std::string> BuildMixtureTerms(int k)
{
    std::vector<std::string> terms;
    const auto letter = [](int i) { return static_cast<char>('A' + i); };
    for (int i = 0; i < k; ++i)
        terms.emplace_back(1, letter(i));
    for (int i = 0; i < k; ++i)
        for (int j = i + 1; j < k; ++j)
            terms.push_back({letter(i), letter(j)});
    for (int i = 0; i < k; ++i)
        for (int j = i + 1; j < k; ++j)
            for (int l = j + 1; l < k; ++l)
                terms.push_back({letter(i), letter(j), letter(l)});
    for (int i = 0; i < k; ++i)
        for (int j = i + 1; j < k; ++j)
            terms.push_back({letter(i), letter(j), '(', letter(i), '-', letter(j), ')'});
    return terms;
}

// Values are stored row after row, k to a row. A wholly blank row is passed over, while a partly
// filled one is bad. Row numbers in the result count from 1, and lastBlendRow is the last row
// holding a value, 0 if there is none.
BlendCheck CheckMixtureBlends(int k, std::span<const double> values, std::size_t rows, std::span<const double> low,
                              std::span<const double> high, double total)
{
    BlendCheck check;
    const auto ku = static_cast<std::size_t>(std::max(k, 0));
    for (std::size_t r = 0; r < rows; ++r) {
        bool any = false;
        bool bad = false;
        double sum = 0.0;
        for (std::size_t i = 0; i < ku; ++i) {
            const std::size_t at = r * ku + i;
            // Positions past the end of the values count as missing.
            const double x = at < values.size() ? values[at] : kMissing;
            if (x == kMissing) {
                bad = true;
                continue;
            }
            any = true;
            sum += x;
            // An amount equal to a limit is allowed, and the blend tolerance does not apply here.
            // Components without a limit in the spans are not tested.
            if ((i < low.size() && x < low[i]) || (i < high.size() && x > high[i]))
                bad = true;
        }
        if (!any)
            continue;
        check.lastBlendRow = static_cast<int>(r + 1);
        // The total is tested before it divides. With a total of 1, amounts 0.5, 0.3 and 0.25 sum
        // to 1.05, which is off by 0.05 and makes the row bad.
        if (bad || !(total > 0.0) || std::fabs(sum - total) / total > kBlendTolerance)
            check.badRows.push_back(static_cast<int>(r + 1));
    }
    return check;
}

std::string BadBlendText(const BlendCheck& check, const std::string& heading)
{
    std::string text = heading + "\r\n";
    for (const int row : check.badRows) {
        char line[32];
        std::snprintf(line, sizeof line, "   %d\n", row);
        text += line;
    }
    return text + "\r\n";
}

double MixtureTermValue(const std::string& term, const double* z)
{
    // A letter is an index into the row, A being 0, so z must reach as far as the highest letter
    // in the term.
    const auto at = [&](char c) { return z[c - 'A']; };
    // The length alone tells a cubic difference from a plain product, whose name has at most three
    // letters. With A = 0.6 and B = 0.3, AB(A-B) is 0.6 * 0.3 * 0.3 = 0.054.
    if (term.size() == 7) // "AB(A-B)"
        return at(term[0]) * at(term[1]) * (at(term[0]) - at(term[1]));
    double value = 1.0;
    for (const char c : term)
        value *= at(c);
    return value;
}

// Rescales an amount to the room left above the lower limits. With a total of 1, limits summing to
// 0.3 and a limit of 0.2, the amount 0.55 becomes 0.35 / 0.7 = 0.5. A blend that meets its total
// exactly has pseudo-components summing to 1. The lower limits must sum to less than the total, or
// the divisor is not positive.
double PseudoComponent(double amount, double low, double lowSum, double total)
{
    return ((amount - low) / total) / (1.0 - lowSum / total);
}

// The tests run in a fixed order and the first that fails sets fit.error and returns at once,
// leaving later results at their defaults. The term list is filled before the tests, so it is
// there even on error.
MixtureFit FitScheffeModels(const MixtureFitInput& in)
{
    MixtureFit fit;
    const int k = in.components;
    const auto ku = static_cast<std::size_t>(std::max(k, 0));
    const std::size_t rowCount = in.response.size();
    fit.terms = BuildMixtureTerms(k);
    const int terms = static_cast<int>(fit.terms.size());
    EffectsFit& model = fit.model;

    // The responses there are, then the blends.
    int responses = 0;
    double lowest = 0.0;
    double highest = 0.0;
    // The extremes cover every response present, including those in rows that the fit later leaves
    // out.
    for (const double y : in.response)
        if (y != kMissing) {
            lowest = responses == 0 ? y : std::min(lowest, y);
            highest = responses == 0 ? y : std::max(highest, y);
            ++responses;
        }
    if (responses == 0) {
        fit.error = kNoData;
        return fit;
    }
    if (responses == 1) {
        fit.error = mx::kNotEnoughDataError;
        return fit;
    }
    if (k < 2 || in.low.size() < ku || in.high.size() < ku || !(in.total > 0.0)) {
        fit.error = kFitInvalidData;
        return fit;
    }
    fit.blends = CheckMixtureBlends(k, in.values, rowCount, in.low, in.high, in.total);
    if (!fit.blends.badRows.empty()) {
        fit.error = mx::kBadBlendError;
        return fit;
    }
    if (lowest == highest) {
        fit.error = mx::kConstantResponseError;
        return fit;
    }
    double lowSum = 0.0;
    for (std::size_t i = 0; i < ku; ++i)
        lowSum += in.low[i];
    // Lower limits that leave no room for the components to vary.
    if (!(lowSum / in.total < 1.0)) {
        fit.error = kFitInvalidData;
        return fit;
    }

    // Rows: those up to the last blend.
    const auto rows = static_cast<std::size_t>(fit.blends.lastBlendRow);
    // Gives missing when there is no block value for the row.
    const auto blockOf = [&](std::size_t r) { return r < in.blocks.size() ? in.blocks[r] : kMissing; };
    // Marks rows whose components are all present. They get a fitted value and a leverage even
    // when their response is missing; rowUsed is the stricter mark for rows that enter the fit.
    std::vector<int> valid(rowCount, 0);
    model.rowUsed.assign(rowCount, 0);
    fit.pseudo.assign(rowCount * ku, kMissing);
    for (std::size_t r = 0; r < rows; ++r) {
        bool present = true;
        for (std::size_t i = 0; i < ku; ++i) {
            const std::size_t at = r * ku + i;
            const double x = at < in.values.size() ? in.values[at] : kMissing;
            present = present && x != kMissing;
            if (x != kMissing)
                fit.pseudo[at] = PseudoComponent(x, in.low[i], lowSum, in.total);
        }
        valid[r] = present ? 1 : 0;
        model.rowUsed[r] =
            present && in.response[r] != kMissing && (in.ignoreBlocks || blockOf(r) != kMissing) ? 1 : 0;
    }
    // Counts the rows the fit uses, which may be fewer than the responses counted above;
    // everything from here on divides by or compares with this number.
    const int n = static_cast<int>(std::count(model.rowUsed.begin(), model.rowUsed.end(), 1));
    model.observations = n;
    if (n < 2) {
        fit.error = mx::kConstantResponseError;
        return fit;
    }
    // The response enters the cross products about its mean.
    const double mean = UsedRowsMean(in.response, model.rowUsed, n);
    model.mean = mean;
    model.responseSize =
        orvan::LargestMagnitude(in.response, [&](std::size_t r) { return r < rows && model.rowUsed[r]; });

    // Blocks: the first block value against each of the others.
    std::vector<double> blockValues;
    if (!in.ignoreBlocks) {
        // Keeps the block values in order of first appearance. The first becomes the reference
        // block, coded -1 in every block column.
        for (std::size_t r = 0; r < rows; ++r)
            if (model.rowUsed[r] && std::find(blockValues.begin(), blockValues.end(), blockOf(r)) == blockValues.end())
                blockValues.push_back(blockOf(r));
        if (static_cast<int>(blockValues.size()) > kMostBlocks) {
            fit.error = mx::kTooManyBlocksError;
            return fit;
        }
    }
    const int blocks = std::max(static_cast<int>(blockValues.size()) - 1, 0);
    model.blockDf = blocks;
    // Columns: the constant, the candidate terms, the blocks, then the response.
    const int firstBlock = 1 + terms;
    const int q = firstBlock + blocks;
    const int w = q + 1;
    // The least that can be fitted is the constant, the blocks and k - 1 linear terms. Three
    // components and one block column need at least four used rows.
    if (1 + blocks + (k - 1) > n) {
        fit.error = mx::kTooManyColumnsError;
        return fit;
    }
    std::vector<double> x(static_cast<std::size_t>(q));
    // Fills the shared vector x for one row, overwriting the row before, so it must be called
    // before x is read for another row. It expects the row's pseudo-components to be complete.
    const auto fillRow = [&](std::size_t r) {
        x[0] = 1.0;
        const double* z = fit.pseudo.data() + r * ku;
        for (int t = 0; t < terms; ++t)
            x[static_cast<std::size_t>(t + 1)] = MixtureTermValue(fit.terms[static_cast<std::size_t>(t)], z);
        for (int b = 0; b < blocks; ++b) {
            const double value = blockOf(r);
            // Three blocks give two columns: the first block is -1, -1, the second 1, 0 and the
            // third 0, 1. A missing block is 0 in both, which adds no block effect to its fitted
            // value.
            x[static_cast<std::size_t>(firstBlock + b)] = value == kMissing                  ? 0.0
                                                          : value == blockValues[0]          ? -1.0
                                                          : value == blockValues[static_cast<std::size_t>(b) + 1] ? 1.0
                                                                                             : 0.0;
        }
    };
    std::vector<double> cross(static_cast<std::size_t>(w) * static_cast<std::size_t>(w), 0.0);
    // Takes the matrix as an argument because the original cross products and both swept copies
    // share this layout.
    const auto cell = [&](std::vector<double>& m, int i, int j) -> double& {
        return m[static_cast<std::size_t>(i) * static_cast<std::size_t>(w) + static_cast<std::size_t>(j)];
    };
    double centredSS = 0.0;
    for (std::size_t r = 0; r < rows; ++r) {
        if (!model.rowUsed[r])
            continue;
        fillRow(r);
        const double y = in.response[r] - mean;
        // Sums the upper triangle alone, and a zero in x adds nothing, so it is skipped. The lower
        // triangle is copied from it after the last row.
        for (int i = 0; i < q; ++i) {
            const double xi = x[static_cast<std::size_t>(i)];
            if (xi == 0.0)
                continue;
            for (int j = i; j < q; ++j)
                cell(cross, i, j) += xi * x[static_cast<std::size_t>(j)];
            cell(cross, i, q) += xi * y;
        }
        centredSS += y * y;
    }
    cell(cross, q, q) = centredSS;
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < i; ++j)
            cell(cross, i, j) = cell(cross, j, i);
    std::vector<double> reference(static_cast<std::size_t>(w));
    // Taken from the unswept matrix, so both fits start from the same reference diagonal.
    for (int j = 0; j < w; ++j)
        reference[static_cast<std::size_t>(j)] = cell(cross, j, j);
    const std::vector<int> none(static_cast<std::size_t>(w), 0);
    const std::array<Stage, 4> stages = stagesOf(k);

    // The sequential fit of the full cubic model, stage by stage.
    MixtureSequence& s = fit.sequence;
    {
        // Sweeps a copy, because the second fit needs the original cross products again. After
        // each sweep the corner cell (q, q) holds the sum of squares still unexplained, so a
        // source's share is the drop in that cell.
        std::vector<double> m = cross;
        orvan::CrossProductSweep sweep{m, w, none, reference};
        // The sum of the squared responses, put together from the centred sum. Responses 1, 2 and
        // 3 give 3 * 2 * 2 + 2 = 14.
        s.rawTotalSS = n * mean * mean + centredSS;
        if (!sweep.sweep(0, 1, false, 0)) {
            fit.error = mx::kNotEnoughDataError;
            return fit;
        }
        s.meanDf = 1;
        s.meanSS = s.rawTotalSS - cell(m, q, q);
        model.totalSS = cell(m, q, q);
        double residual = cell(m, q, q);
        int swept = 1;
        s.residualDf = n - 1;
        // Blocks go in before the mixture terms, so the terms' sums of squares are adjusted for
        // them. Without blocks the range is empty.
        if (!sweep.sweep(firstBlock, q, false, -1)) {
            fit.error = mx::kNotEnoughDataError;
            return fit;
        }
        swept += blocks;
        s.blocksDf = blocks;
        s.blocksSS = residual - cell(m, q, q);
        residual = cell(m, q, q);
        // Starts at column 2, leaving out the first component: the linear columns of exact blends
        // sum to the constant already swept, so one of them is redundant. This is why the linear
        // source has k - 1 degrees of freedom.
        if (!sweep.sweep(2, k + 1, false, -1)) {
            fit.error = mx::kNotEnoughDataError;
            return fit;
        }
        swept += k - 1;
        s.linearDf = k - 1;
        s.linearSS = residual - cell(m, q, q);
        residual = cell(m, q, q);
        s.residualDf -= blocks + k - 1;
        s.stage = mx::kLinear;
        s.coefficientCount = k + 1;
        for (int order = mx::kQuadratic; order <= mx::kCubic; ++order) {
            // A stage without terms (the triples of two components) is passed as complete.
            const Stage& stage = stages[static_cast<std::size_t>(order)];
            // A stage that cannot be swept whole is undone: the later sources see the residual
            // after the last complete stage.
            const std::vector<double> before = m;
            const std::vector<char> sweptBefore = sweep.swept;
            // A stage may use up the last row but not go beyond it. With six rows, three
            // components and no blocks, three columns are in; the quadratic stage makes six and
            // fits, and the special cubic would make seven and ends the loop.
            const bool room = swept + stage.count <= n;
            if (!room || !sweep.sweep(1 + stage.first, 1 + stage.first + stage.count, false, -1)) {
                m = before;
                sweep.swept = sweptBefore;
                break;
            }
            swept += stage.count;
            const double ss = residual - cell(m, q, q);
            residual = cell(m, q, q);
            if (order == mx::kQuadratic) {
                s.quadraticDf = stage.count;
                s.quadraticSS = ss;
            } else if (order == mx::kSpecialCubic) {
                s.specialCubicDf = stage.count;
                s.specialCubicSS = ss;
            } else {
                s.cubicDf = stage.count;
                s.cubicSS = ss;
            }
            s.residualDf -= stage.count;
            s.stage = order;
            s.coefficientCount += stage.count;
        }
        s.residualSS = residual;
    }
    fit.maxModel = s.stage;

    // The chosen model: no constant (the linear terms carry it), the blocks, the linear terms,
    // then order by order the included terms.
    fit.modelOrder = std::clamp(std::min(in.modelType, fit.maxModel), 0, 3);
    std::vector<double> m = cross;
    orvan::CrossProductSweep sweep{m, w, none, reference};
    // With the constant left out, all k linear columns can enter.
    if (!sweep.sweep(firstBlock, q, false, -1) || !sweep.sweep(1, k + 1, false, -1)) {
        fit.error = mx::kNotEnoughDataError;
        return fit;
    }
    int swept = blocks + k;
    fit.fitted.assign(static_cast<std::size_t>(terms), 0);
    for (int t = 0; t < k; ++t)
        fit.fitted[static_cast<std::size_t>(t)] = 1;
    // Terms beyond the end of the list count as included, so an empty list excludes nothing.
    const auto includedTerm = [&](int t) {
        return static_cast<std::size_t>(t) < in.included.size() ? in.included[static_cast<std::size_t>(t)] != 0 : true;
    };
    fit.stage = mx::kLinear;
    fit.coefficientCount = k + 1;
    for (int order = mx::kQuadratic; order <= fit.modelOrder; ++order) {
        const Stage& stage = stages[static_cast<std::size_t>(order)];
        const std::vector<double> before = m;
        const std::vector<char> sweptBefore = sweep.swept;
        int added = 0;
        bool failed = false;
        for (int t = stage.first; t < stage.first + stage.count && !failed; ++t) {
            if (!includedTerm(t))
                continue;
            // The row count is tested first, so a column there is no room for is never swept.
            failed = swept + added + 1 > n || !sweep.sweep(1 + t, 2 + t, false, -1);
            ++added;
        }
        if (failed) {
            // An order enters with all its included terms or not at all. On failure the matrix
            // returns to the end of the order before, and fit.stage keeps that order.
            m = before;
            sweep.swept = sweptBefore;
            break;
        }
        for (int t = stage.first; t < stage.first + stage.count; ++t)
            if (includedTerm(t))
                fit.fitted[static_cast<std::size_t>(t)] = 1;
        swept += added;
        fit.stage = order;
        // Counts the whole stage, excluded terms too, whereas swept takes in just the columns
        // really added and so sets the error degrees of freedom.
        fit.coefficientCount += stage.count;
    }
    fit.matrixDim = w;
    // Ten rows, three components and a quadratic model with one pair excluded leave 10 - (3 + 2) =
    // 5.
    const int d = n - swept;
    model.blockColumns = blocks;
    model.coefficientCount = terms + 1;
    model.errorDf = d;

    // Coefficients and their standard errors; the linear terms take the mean back.
    const auto inModel = [&](int column) {
        return column >= firstBlock || (column >= 1 && fit.fitted[static_cast<std::size_t>(column - 1)]);
    };
    fit.coefficients.assign(static_cast<std::size_t>(terms) + 1, 0.0);
    fit.errors.assign(static_cast<std::size_t>(terms) + 1, 0.0);
    for (int t = 0; t < terms; ++t) {
        if (!fit.fitted[static_cast<std::size_t>(t)])
            continue;
        const int j = t + 1;
        // Pseudo-components and their products are at most 1: a coefficient is round-off of
        // the response's values.
        const double b = orvan::RoundOffCleared(cell(m, j, q) + (t < k ? mean : 0.0), model.responseSize);
        fit.coefficients[static_cast<std::size_t>(j)] = b;
    }
    fit.blockCoefficients.assign(static_cast<std::size_t>(blocks), 0.0);
    for (int b = 0; b < blocks; ++b)
        fit.blockCoefficients[static_cast<std::size_t>(b)] = cell(m, firstBlock + b, q);
    // The error sum of squares from the residuals themselves: the swept corner is the difference
    // of two large sums, which leaves a near-exact fit's sum without a correct digit.
    {
        orvan::ResidualSquares squares;
        for (std::size_t r = 0; r < rows; ++r) {
            if (!model.rowUsed[r])
                continue;
            fillRow(r);
            double yhat = 0.0;
            double largest = 0.0;
            // Rebuilds the fitted value from the final coefficients and keeps the largest term in
            // size, which goes along to the accumulator with the response and the fitted value.
            for (int j = 1; j < q; ++j)
                if (inModel(j)) {
                    const double term =
                        x[static_cast<std::size_t>(j)] *
                        (j < firstBlock ? fit.coefficients[static_cast<std::size_t>(j)]
                                        : fit.blockCoefficients[static_cast<std::size_t>(j - firstBlock)]);
                    yhat += term;
                    largest = std::max(largest, std::fabs(term));
                }
            squares.add(in.response[r], yhat, largest);
        }
        model.errorSS = squares.cleared(model.totalSS);
        // With no degrees of freedom left the mean square is missing, and so are the standard
        // errors taken from it below.
        model.errorMeanSquare = d >= 1 ? model.errorSS / d : kMissing;
    }
    for (int t = 0; t < terms; ++t)
        if (fit.fitted[static_cast<std::size_t>(t)]) {
            const int j = t + 1;
            fit.errors[static_cast<std::size_t>(j)] =
                d >= 1 ? std::sqrt(model.errorMeanSquare * cell(m, j, j)) : kMissing;
        }
    const auto tw = static_cast<std::size_t>(terms) + 1;
    // The swept part of the matrix now holds the inverse of the model's cross products. Row and
    // column 0 and those of terms left out stay 0, and the block columns are not copied.
    fit.inverse.assign(tw * tw, 0.0);
    for (int i = 1; i <= terms; ++i)
        for (int j = 1; j <= terms; ++j)
            if (inModel(i) && inModel(j))
                fit.inverse[static_cast<std::size_t>(i) * tw + static_cast<std::size_t>(j)] = cell(m, i, j);

    // Pure error: used rows alike in every component and block.
    if (in.pureErrorRequested) {
        // Rows are grouped by exact equality of their pseudo-components and block codes, so
        // amounts that differ in the last digit do not count as replicates.
        std::map<std::vector<double>, std::vector<double>> groups;
        for (std::size_t r = 0; r < rows; ++r) {
            if (!model.rowUsed[r])
                continue;
            // The block codes in the key are read from x, so x has to hold this row first.
            fillRow(r);
            std::vector<double> key(fit.pseudo.begin() + static_cast<std::ptrdiff_t>(r * ku),
                                    fit.pseudo.begin() + static_cast<std::ptrdiff_t>((r + 1) * ku));
            key.insert(key.end(), x.begin() + firstBlock, x.end());
            groups[key].push_back(in.response[r] - mean);
        }
        // Responses 4 and 6 of one blend have mean 5 and add 2 to the sum of squares and 1 to the
        // degrees of freedom. A blend run once adds nothing.
        for (const auto& [key, ys] : groups) {
            if (ys.size() < 2)
                continue;
            double groupMean = 0.0;
            for (const double y : ys)
                groupMean += y;
            groupMean /= static_cast<double>(ys.size());
            for (const double y : ys)
                model.pureErrorSS += (y - groupMean) * (y - groupMean);
            model.pureErrorDf += static_cast<double>(ys.size() - 1);
        }
        model.pureErrorAvailable = model.pureErrorDf > 0.0;
    }

    // Fitted values (the blocks by their -1/+1/0 codes), residuals and leverages.
    model.fitted.assign(rowCount, kMissing);
    model.residuals.assign(rowCount, kMissing);
    model.leverages.assign(rowCount, kMissing);
    std::vector<int> columns;
    for (int j = 1; j < q; ++j)
        if (inModel(j))
            columns.push_back(j);
    double absolute = 0.0;
    double squares = 0.0;
    double successive = 0.0;
    double previous = 0.0;
    bool first = true;
    // Goes through all complete rows, so a blend without a response still gets its prediction and
    // leverage; its residual stays missing and it does not enter the sums.
    for (std::size_t r = 0; r < rows; ++r) {
        if (!valid[r])
            continue;
        fillRow(r);
        double yhat = 0.0;
        double leverage = 0.0;
        for (const int j : columns) {
            const double xj = x[static_cast<std::size_t>(j)];
            yhat += xj * (j < firstBlock ? fit.coefficients[static_cast<std::size_t>(j)]
                                         : fit.blockCoefficients[static_cast<std::size_t>(j - firstBlock)]);
            // Adds up x' C x over the model's columns, C being the inverse left in the swept
            // matrix.
            for (const int l : columns)
                leverage += xj * cell(m, j, l) * x[static_cast<std::size_t>(l)];
        }
        model.fitted[r] = yhat;
        model.leverages[r] = orvan::RoundedLeverage(leverage);
        if (!model.rowUsed[r])
            continue;
        // An exact fit's residuals are 0 whatever their round-off.
        const double e =
            model.errorSS == 0.0 ? 0.0 : orvan::ResidualCleared(in.response[r], yhat);
        model.residuals[r] = e;
        absolute += std::fabs(e);
        squares += e * e;
        // The first used row has no predecessor. Rows not used are passed over, so a difference
        // can span a gap.
        if (!first)
            successive += (e - previous) * (e - previous);
        previous = e;
        first = false;
    }
    model.meanAbsoluteError = absolute / n;
    // Residuals 1, -1 and 1 give (4 + 4) / 3 = 2.67. When they are all 0 the ratio has no value
    // and is missing.
    model.durbinWatson = squares > 0.0 ? successive / squares : kMissing;

    // The labels the shared panes show, one per column of the fit.
    model.labels.push_back(in.constantLabel);
    for (int t = 0; t < terms; ++t) {
        const std::string& term = fit.terms[static_cast<std::size_t>(t)];
        model.labels.push_back(t < k ? term + ":" +
                                           (static_cast<std::size_t>(t) < in.componentNames.size()
                                                ? trimmed(in.componentNames[static_cast<std::size_t>(t)])
                                                : std::string())
                                     : term);
    }
    for (int b = 0; b < blocks; ++b)
        model.labels.push_back(in.blockLabel);
    // One mark per column before the response; the constant keeps 0 because the chosen model does
    // not fit it.
    model.estimable.assign(static_cast<std::size_t>(q), 0);
    for (const int j : columns)
        model.estimable[static_cast<std::size_t>(j)] = 1;
    // Copied once the coefficients and errors are final. Both are indexed by matrix column, with
    // entry 0 left at 0 for the constant, and hold no block coefficients.
    model.effects = fit.coefficients;
    model.effectErrors = fit.errors;
    return fit;
}

} // namespace dumarel
