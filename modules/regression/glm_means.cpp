// Least squares means of General Linear Models and their table.

#include "modules/regression/glm_means.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "kit/pane_tables.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/regression/glm_fit.h"
#include "modules/regression/glm_module.h"
#include "modules/regression/glm_pane_support.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {
namespace {

namespace ids = resource_ids::pelnor;

namespace mf = modframework;
using namespace panes;

constexpr const char* kMeansEol = "\r\n";
// Past this length GlmMeansText stops adding cell rows. It tests before adding a row, so the
// finished text can be somewhat longer.
constexpr std::size_t kMaxPaneText = 59952;

// Cuts effect e's fixed-width field out of the label block and trims it, so a main effect's label
// is a single character, as FindFactorMainEffect expects. An absent block or an index past its end
// gives an empty label.
std::string effectLabel(const records::CProcDoc& record, int e)
{
    const std::string* labels = record.columnTable[kBModelLabels].characters();
    const auto from = static_cast<std::size_t>(e) * kEffectNameWidth;
    if (!labels || from >= labels->size())
        return {};
    return mf::TrimBlanks(labels->substr(from, kEffectNameWidth));
}

// Factor letters of a two-factor categorical interaction or a main effect, in order.
std::vector<int> lettersOf(const std::string& label)
{
    // Parentheses and blanks are skipped and the order is kept, so "B(A)" becomes {1, 0}, with the
    // nested factor first.
    std::vector<int> letters;
    for (char ch : label)
        if (ch >= 'A' && ch <= 'Z')
            letters.push_back(ch - 'A');
    return letters;
}

int kindOf(const records::CProcDoc& record, int e)
{
    return integerAt(integers(record.columnTable[kBEffectKinds]), e);
}

int levelsOf(const records::CProcDoc& record, int factor)
{
    return integerAt(integers(record.columnTable[kBLevelCounts]), factor);
}

// The factors that make up an effect's cells: one factor for a main effect, two for a two-factor
// interaction, and for a nested effect with one factor before the parenthesis its letters in
// order (the nested factor, then the nesting ones); other effects have no cells.
std::vector<int> cellFactors(const records::CProcDoc& record, int e)
{
    // Kind and letter count must both fit. "ABC" is categorical crossed but has three letters, so
    // it gets no cells; "B(A)" has one letter before the parenthesis and gives {1, 0}, while
    // "AB(C)" has two and gives none. Callers take an empty list to mean that the effect has no
    // means to show.
    const int kind = kindOf(record, e);
    const std::string label = effectLabel(record, e);
    const std::vector<int> letters = lettersOf(label);
    if ((kind == kCategorical && letters.size() == 1) || (kind == kCategoricalCrossed && letters.size() == 2))
        return letters;
    if (kind == kCategoricalNested && lettersOf(label.substr(0, label.find('('))).size() == 1)
        return letters;
    return {};
}

// Levels of each factor of a cell number, the last factor varying fastest.
std::vector<int> cellLevels(const records::CProcDoc& record, const std::vector<int>& factors, int cell)
{
    // Peels mixed-radix digits off the cell number from the last factor back. With 2 and 3 levels,
    // cell 4 gives 4 % 3 = 1 for the second factor and then 4 / 3 = 1 for the first, so {1, 1}.
    // This must match the numbering that ComputeLeastSquaresMeans counts rows by.
    std::vector<int> levels(factors.size());
    for (std::size_t k = factors.size(); k-- > 0;) {
        // At least 1, since the count is a divisor.
        const int count = std::max(levelsOf(record, factors[k]), 1);
        levels[k] = cell % count;
        cell /= count;
    }
    return levels;
}

int cellCount(const records::CProcDoc& record, const std::vector<int>& factors)
{
    // A factor without levels makes the product 0, so loops over the cells do not run. An empty
    // list would give 1, which is why callers test for it first.
    int cells = 1;
    for (int factor : factors)
        cells *= levelsOf(record, factor);
    return cells;
}

std::string field(double value, int width)
{
    // The resize pads on the right, and would also cut a longer number to the width.
    std::string text = mf::FormatNumber(value, width);
    text.resize(static_cast<std::size_t>(width), ' ');
    return text;
}

} // namespace

// Sets up a one-row GlmInput in which each factor column holds a single value, so that any point
// can be evaluated with the design coding of the fit by overwriting that row. Coefficients and
// aliased flags are copied for the response shown, while the inverse is read from the record on
// each evaluation, so the record must outlive the evaluator.
LeastSquaresEvaluator::LeastSquaresEvaluator(const records::CProcDoc& record) : record_(record)
{
    const Model model(record);
    p_ = model.p;
    const int shown = std::clamp(word(record, kOptResponseShown), 0, std::max(model.d - 1, 0));
    const GlmResponseResult res = model.response(shown);
    for (int j = 0; j < model.p; ++j) {
        coefficient_.push_back(GlmResponseResult::at(res.coefficients, j));
        aliased_.push_back(model.aliased(j));
    }
    input_.constant = model.constant;
    for (int e = 0; e < model.ne; ++e) {
        GlmEffect effect;
        effect.label = effectLabel(record, e);
        effect.kind = kindOf(record, e);
        effect.df = integerAt(integers(record.columnTable[kBEffectDf]), e);
        effects_.push_back(effect);
    }
    // Categorical factors come first, as GlmInput requires, and start at -1, the code for a factor
    // averaged over its levels.
    for (int k = 0; k < model.c; ++k) {
        input_.levelCounts.push_back(levelsOf(record, k));
        input_.factors.push_back({-1.0});
    }
    const std::vector<double>& quantitativeMeans = numbers(record.variableTable[kAQuantitativeMeans]);
    // Quantitative factors are held at their means, so unless a point says otherwise the means are
    // adjusted to those values.
    for (int k = 0; k < model.q; ++k)
        input_.factors.push_back({valueAt(quantitativeMeans, k)});
    // The nested factor's levels used in each cell, from the rows the fit used, so that a point's
    // nested level is coded against its own cell's levels; none without a nested effect.
    const bool anyNested = std::any_of(effects_.begin(), effects_.end(), [](const GlmEffect& effect) {
        return effect.kind == kCategoricalNested || effect.kind == kMixedNested;
    });
    if (!anyNested) {
        // Still one empty map per effect, because the list is indexed by effect.
        nestedLevels_.assign(effects_.size(), {});
        return;
    }
    // A second input with the real data rows, since input_ has just the one design point. It needs
    // no more than level counts and categorical levels to find which levels occur together.
    GlmInput rows;
    rows.levelCounts = input_.levelCounts;
    for (int k = 0; k < model.c; ++k)
        rows.factors.push_back(numbers(record.columnTable[static_cast<std::size_t>(kBFactorLevelsFirst + k)]));
    const std::vector<std::int32_t>& status = integers(record.variableTable[kARowStatus]);
    const std::vector<double>& rowWeight = numbers(record.columnTable[kBRowWeights]);
    std::vector<char> used(status.size(), 0);
    // Status 0 alone is not enough: a row weight of 0 marks a validation row, whose levels must
    // not enter the coding. An empty weight list stands for a weight of 1 on each row.
    for (std::size_t row = 0; row < status.size(); ++row)
        used[row] = status[row] == 0 && (rowWeight.empty() || valueAt(rowWeight, static_cast<int>(row)) != 0.0) ? 1 : 0;
    nestedLevels_ = CollectNestedLevels(rows, effects_, used);
}

std::vector<double> LeastSquaresEvaluator::averagedPoint() const
{
    std::vector<double> point;
    for (const std::vector<double>& factor : input_.factors)
        point.push_back(factor[0]);
    // evaluate leaves its last point in input_, so the categorical entries are set back to -1
    // here. Quantitative entries are taken as they stand, which is at the means until a point with
    // other values has been evaluated.
    for (std::size_t k = 0; k < input_.levelCounts.size(); ++k)
        point[k] = -1.0;
    return point;
}

void LeastSquaresEvaluator::evaluate(const std::vector<double>& point, double& mean, double& unscaled) const
{
    // Although const, this overwrites the shared design row, so one evaluator must not be used
    // from two threads at once. Factors beyond the end of the point keep the value they had.
    for (std::size_t k = 0; k < input_.factors.size() && k < point.size(); ++k)
        input_.factors[k][0] = point[k];
    const std::vector<double>& v = numbers(record_.variableTable[kAInverse]);
    std::vector<double> f(static_cast<std::size_t>(p_), 0.0);
    mean = 0.0;
    for (int j = 0; j < p_; ++j) {
        // Aliased columns have no estimate of their own; their f stays 0, and they are left out of
        // the mean and of the sum below.
        if (aliased_[static_cast<std::size_t>(j)])
            continue;
        f[static_cast<std::size_t>(j)] = ComputeDesignValue(input_, effects_, 0, j, nestedLevels_);
        const double b = coefficient_[static_cast<std::size_t>(j)];
        // One missing value makes the whole estimate missing, since a partial sum would look like
        // a valid mean.
        if (f[static_cast<std::size_t>(j)] == kMissing || b == kMissing) {
            mean = unscaled = kMissing;
            return;
        }
        mean += b * f[static_cast<std::size_t>(j)];
    }
    // The square root of f'Vf, with V the unscaled inverse stored row by row; the caller
    // multiplies by the root of an error mean square to get a standard error. With f = (1, -1) and
    // V diagonal at 0.25, the sum is 0.5 and the result about 0.707. The max keeps a tiny negative
    // rounding result away from the root.
    double sum = 0.0;
    for (int i = 0; i < p_; ++i)
        for (int j = 0; j < p_; ++j)
            if (!aliased_[static_cast<std::size_t>(i)] && !aliased_[static_cast<std::size_t>(j)])
                sum += f[static_cast<std::size_t>(i)] * f[static_cast<std::size_t>(j)] * valueAt(v, i * p_ + j);
    unscaled = std::sqrt(std::max(sum, 0.0));
}

LeastSquaresMeans ComputeLeastSquaresMeans(const records::CProcDoc& record)
{
    // The results form one flat list: index 0 is the grand mean, followed by the cells of each
    // effect that has them, with firstCell[e] as the place where effect e starts.
    const Model model(record);
    LeastSquaresMeans out;
    const int shown = std::clamp(word(record, kOptResponseShown), 0, std::max(model.d - 1, 0));
    const GlmResponseResult res = model.response(shown);
    const LeastSquaresEvaluator evaluator(record);
    std::vector<double> point = evaluator.averagedPoint();
    // Captures the point by reference, so the loops below just change the point's entries and call
    // this again.
    const auto evaluate = [&](double& mean, double& unscaled) { evaluator.evaluate(point, mean, unscaled); };

    // The rows used and their levels, for the cell counts.
    const std::vector<std::int32_t>& status = integers(record.variableTable[kARowStatus]);
    const std::vector<double>& rowWeight = numbers(record.columnTable[kBRowWeights]);
    const auto used = [&](std::size_t row) {
        // A row past the end of the status list reads as 2, incomplete, and so is not used. The
        // row weight test leaves out validation rows.
        return integerAt(status, static_cast<int>(row), 2) == 0 &&
               (rowWeight.empty() || valueAt(rowWeight, static_cast<int>(row)) != 0.0);
    };
    std::vector<char> usedRows(status.size());
    for (std::size_t row = 0; row < status.size(); ++row)
        usedRows[row] = used(row) ? 1 : 0;
    // Each factor's level on every row, read once for all the effects that name it: -1 on a row
    // not used and where the value is no whole level below the factor's count (in no cell).
    std::map<int, std::vector<int>> factorLevels;
    const auto levelsOnRows = [&](int factor) -> const std::vector<int>& {
        // Map nodes do not move when further factors are added, so both this reference and the
        // data pointers collected for an effect's factors stay valid.
        const auto [found, fresh] = factorLevels.try_emplace(factor);
        std::vector<int>& levels = found->second;
        if (!fresh)
            return levels;
        const std::vector<double>& column =
            numbers(record.columnTable[static_cast<std::size_t>(kBFactorLevelsFirst + factor)]);
        const int radix = std::max(levelsOf(record, factor), 1);
        levels.assign(status.size(), -1);
        for (std::size_t row = 0; row < status.size(); ++row) {
            const double level = valueAt(column, static_cast<int>(row));
            // A whole level: below radix, its truncation is its floor.
            if (usedRows[row] && level >= 0.0 && level < radix && static_cast<double>(static_cast<long>(level)) == level)
                levels[row] = static_cast<int>(level);
        }
        return levels;
    };

    double mean = 0, unscaled = 0;
    // Nothing has been set yet, so this first evaluation is the grand mean: categorical factors
    // averaged, quantitative ones at their means.
    evaluate(mean, unscaled);
    out.mean.push_back(mean);
    out.unscaled.push_back(unscaled);
    out.count.push_back(static_cast<int>(std::lround(res.rowsUsed)));
    for (int e = 0; e < model.ne; ++e) {
        const std::vector<int> factors = cellFactors(record, e);
        if (factors.empty()) {
            // Keeps one entry per effect, so firstCell can be indexed by effect; -1 says it has no
            // cells.
            out.firstCell.push_back(-1);
            continue;
        }
        // Taken before the cells are added, so it is the index of the effect's cell 0.
        out.firstCell.push_back(static_cast<int>(out.mean.size()));
        const int cells = cellCount(record, factors);
        // Each used row counted in its cell in one pass: the cell number of its levels, the last
        // factor varying fastest; a level outside a factor's levels is in no cell.
        std::vector<int> counts(static_cast<std::size_t>(std::max(cells, 0)), 0);
        if (cells > 0) {
            std::vector<const int*> levels;
            std::vector<long> radix;
            for (int factor : factors) {
                levels.push_back(levelsOnRows(factor).data());
                radix.push_back(std::max(levelsOf(record, factor), 1));
            }
            const std::size_t rows = status.size();
            // One and two factors are written out as plain loops; the general loop below would
            // give the same counts.
            if (factors.size() == 1) {
                const int* first = levels[0];
                for (std::size_t row = 0; row < rows; ++row)
                    if (first[row] >= 0 && first[row] < cells)
                        ++counts[static_cast<std::size_t>(first[row])];
            } else if (factors.size() == 2) {
                const int* first = levels[0];
                const int* second = levels[1];
                for (std::size_t row = 0; row < rows; ++row) {
                    // The reverse of cellLevels: levels (1, 1) with 2 and 3 levels give 1 * 3 + 1
                    // = 4. A level of -1 still goes into the arithmetic, but the sign tests reject
                    // the row before the number is used as an index.
                    const long cell = first[row] * radix[1] + second[row];
                    if (first[row] >= 0 && second[row] >= 0 && cell < cells)
                        ++counts[static_cast<std::size_t>(cell)];
                }
            } else {
                for (std::size_t row = 0; row < rows; ++row) {
                    long cell = 0;
                    // A level of -1 counts as 0 in the cell number and clears this flag, so the
                    // row is dropped after the loop rather than counted in a wrong cell.
                    bool inCell = true;
                    for (std::size_t k = 0; k < factors.size(); ++k) {
                        const int level = levels[k][row];
                        inCell = inCell && level >= 0;
                        cell = cell * radix[k] + (level >= 0 ? level : 0);
                    }
                    if (inCell && cell < cells)
                        ++counts[static_cast<std::size_t>(cell)];
                }
            }
        }
        for (int cell = 0; cell < cells; ++cell) {
            const std::vector<int> levels = cellLevels(record, factors, cell);
            // The effect's own factors take the cell's levels; the other categorical factors are
            // still at -1, so the mean is averaged over them.
            for (std::size_t k = 0; k < factors.size(); ++k)
                point[static_cast<std::size_t>(factors[k])] = levels[k];
            evaluate(mean, unscaled);
            out.mean.push_back(mean);
            out.unscaled.push_back(unscaled);
            out.count.push_back(counts[static_cast<std::size_t>(cell)]);
        }
        // Back to averaged before the next effect. Without this, the means of B would be computed
        // at the last level of A instead of over all its levels.
        for (int factor : factors)
            point[static_cast<std::size_t>(factor)] = -1.0;
    }
    return out;
}

// Returns the means kept in the record when they belong to the response shown, and otherwise
// computes and stores them. The response is the only key, so after a change to the fit
// ForgetLeastSquaresMeans has to be called, or the old means come back.
LeastSquaresMeans LeastSquaresMeansOf(records::CProcDoc& record)
{
    const std::int32_t shown = word(record, kOptResponseShown);
    records::VariableEntry& keptMeans = record.variableTable[kAKeptMeans];
    records::VariableEntry& keptUnscaled = record.variableTable[kAKeptUnscaled];
    records::VariableEntry& keptCells = record.variableTable[kAKeptCells];
    const std::vector<double>* mean = keptMeans.numbers();
    const std::vector<double>* unscaled = keptUnscaled.numbers();
    const std::vector<std::int32_t>* cells = keptCells.flags();
    // The integer entry holds the response, the number n of means, n counts and then firstCell.
    // One factor with two levels gives n = 3, so its data are the response, 3, three counts, and 1
    // as the start of the cells.
    if (mean && unscaled && cells && cells->size() >= 2 && (*cells)[0] == shown) {
        const auto n = static_cast<std::size_t>(std::max((*cells)[1], 0));
        // All three entries must agree on n; a partly filled or mismatched set falls through and
        // is computed again.
        if (mean->size() == n && unscaled->size() == n && cells->size() >= 2 + n) {
            LeastSquaresMeans out;
            out.mean = *mean;
            out.unscaled = *unscaled;
            out.count.assign(cells->begin() + 2, cells->begin() + static_cast<std::ptrdiff_t>(2 + n));
            // What remains after the counts is firstCell, whose length is not stored separately.
            out.firstCell.assign(cells->begin() + static_cast<std::ptrdiff_t>(2 + n), cells->end());
            return out;
        }
    }
    LeastSquaresMeans out = ComputeLeastSquaresMeans(record);
    std::vector<std::int32_t> kept{shown, static_cast<std::int32_t>(out.mean.size())};
    kept.insert(kept.end(), out.count.begin(), out.count.end());
    kept.insert(kept.end(), out.firstCell.begin(), out.firstCell.end());
    keptMeans.data = out.mean;
    keptUnscaled.data = out.unscaled;
    keptCells.data = std::move(kept);
    return out;
}

void ForgetLeastSquaresMeans(records::CProcDoc& record)
{
    // Freeing the data makes the lookups in LeastSquaresMeansOf find nothing, which forces a new
    // computation.
    for (int entry : {kAKeptMeans, kAKeptUnscaled, kAKeptCells})
        record.variableTable[static_cast<std::size_t>(entry)].freeData();
}

int FindFactorMainEffect(const records::CProcDoc& record, int factor)
{
    const Model model(record);
    // Stays at -32768 when the factor has no main effect in the model, so callers must test for it
    // before using the result as an index.
    int found = -32768;
    for (int e = 0; e < model.ne; ++e) {
        const std::string label = effectLabel(record, e);
        // The kind is tested as well as the letter, because a quantitative factor's main effect is
        // also labelled with one letter.
        if (label.size() == 1 && label[0] == static_cast<char>('A' + factor) && kindOf(record, e) == kCategorical)
            found = e;
    }
    return found;
}

// Takes the record as non-const because LeastSquaresMeansOf may store the means in it.
std::string GlmMeansText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError) + kMeansEol;
    const Model model(record);
    const int shown = std::clamp(word(record, kOptResponseShown), 0, std::max(model.d - 1, 0));
    const GlmResponseResult res = model.response(shown);
    const double confidence = record.optionValue(kValueMeansLevel);
    // The quantile for a two-sided interval: 95 percent leaves 2.5 percent in each tail, so p is
    // 0.975.
    const double p = 1.0 - (1.0 - confidence / 100.0) / 2.0;
    const double df0 = std::round(res.residualDf);
    // The rounded degrees of freedom decide whether there is an error estimate at all, but the
    // division uses the value as stored. Without one the mean square is missing, and the grand
    // mean's row shows no limits.
    const double mse0 = df0 > 0 ? res.residualSS / res.residualDf : kMissing;
    const std::string dashes = std::string(80, '-') + kMeansEol;
    const LeastSquaresMeans means = LeastSquaresMeansOf(record);

    std::string text = mf::LoadResString(ids::kTableOfLeast) + model.dependentName(shown) + kMeansEol;
    text += mf::LoadResString(ids::kWith) + " " + mf::FormatNumber(confidence, 16) + " " +
            mf::LoadResString(ids::kPercentConfidenceIntervals) + kMeansEol;
    text += dashes + mf::LoadResString(ids::kStndLowerUpper) + kMeansEol + mf::LoadResString(ids::kLevelCountMean) +
            kMeansEol + dashes;

    const orvan::tables::LimitsTable table(orvan::tables::kFactorMeansShape,
                                           &modframework::moduleContext().numericProfile());
    const auto row = [&](const std::string& level, int index, double se, double t) {
        const double mean = means.mean[static_cast<std::size_t>(index)];
        const double unscaled = means.unscaled[static_cast<std::size_t>(index)];
        // Scales the point's unscaled error by the root mean square it is tested against. If
        // either is missing the error is too, and the row is then written without limits.
        const double error = se != kMissing && unscaled != kMissing ? unscaled * se : kMissing;
        const int count = means.count[static_cast<std::size_t>(index)];
        if (error != kMissing && mean != kMissing)
            return table.row(level, count, mean, error, mean - t * error, mean + t * error) + kMeansEol;
        return table.row(level, count, mean, error) + kMeansEol;
    };
    {
        // The grand mean uses the residual mean square, while each effect below asks the model for
        // its own error term and degrees of freedom.
        const double s0 = mse0 != kMissing ? std::sqrt(mse0) : kMissing;
        const double t0 = df0 >= 1 ? mf::TQuantile(p, df0) : 0.0;
        text += row(mf::LoadResString(ids::kGrandMean), 0, s0, t0);
    }
    bool truncated = false;
    for (int e = 0; e < model.ne && !truncated; ++e) {
        const std::vector<int> factors = cellFactors(record, e);
        if (factors.empty())
            continue;
        const bool nested = kindOf(record, e) == kCategoricalNested;
        text += model.factorName(factors[0]);
        if (nested) {
            text += " within ";
            for (std::size_t k = 1; k < factors.size(); ++k)
                text += (k > 1 ? " and " : "") + model.factorName(factors[k]);
        } else if (factors.size() == 2) {
            text += mf::LoadResString(ids::kJoinBy) + model.factorName(factors[1]);
        }
        text += kMeansEol;
        double errorMS = kMissing, errorDf = 0;
        model.errorTerm(shown, e, errorMS, errorDf);
        const double se = errorMS != kMissing && errorMS >= 0 ? std::sqrt(errorMS) : kMissing;
        const double t = errorDf >= 1 ? mf::TQuantile(p, errorDf) : 0.0;
        for (int cell = 0; cell < cellCount(record, factors); ++cell) {
            // Must follow the same cell order as ComputeLeastSquaresMeans, since index and label
            // are both worked out from the cell number.
            const int index = means.firstCell[static_cast<std::size_t>(e)] + cell;
            // Cells on which no used row falls have an entry in the list but get no row in the
            // table.
            if (means.count[static_cast<std::size_t>(index)] == 0)
                continue;
            if (text.size() > kMaxPaneText) {
                text += std::string("...") + kMeansEol;
                // The break leaves just the cells of this effect; the flag ends the loop over
                // effects. The closing dashes and the quantitative means are still added.
                truncated = true;
                break;
            }
            const std::vector<int> levels = cellLevels(record, factors, cell);
            std::string level;
            if (nested) {
                // Nested factor first, then the nesting ones, each label cut to 10 characters and
                // followed by a blank. The total is then fitted to 21 characters plus a blank, so
                // with full-length labels a third factor no longer shows.
                for (std::size_t k = 0; k < factors.size(); ++k)
                    level += levelLabel(record, factors[k], levels[k]).substr(0, 10) + " ";
                level.resize(21, ' ');
                level += " ";
            } else if (factors.size() == 1) {
                level = levelLabel(record, factors[0], levels[0]) + "  ";
            } else {
                // Two labels of up to 10 characters and a blank make at most 21, the width that
                // the nested labels are fitted to as well.
                level = levelLabel(record, factors[0], levels[0]).substr(0, 10) + " " +
                        levelLabel(record, factors[1], levels[1]).substr(0, 10);
            }
            text += row(level, index, se, t);
        }
    }
    text += dashes;
    // Lists the values at which the quantitative factors were held for the means above, read from
    // the same entry the evaluator uses.
    if (model.q > 0) {
        text += std::string(kMeansEol) + kMeansEol + "Means of Quantitative Factors" + kMeansEol +
                "-----------------------------" + kMeansEol;
        const std::vector<double>& qm = numbers(record.variableTable[kAQuantitativeMeans]);
        for (int k = 0; k < model.q; ++k) {
            std::string name = model.factorName(model.c + k);
            // Pads short names so that the numbers line up, and cuts longer ones at 21 characters.
            name.resize(21, ' ');
            text += name + field(valueAt(qm, k), 16) + kMeansEol;
        }
        text += kMeansEol;
    }
    return text;
}

} // namespace briskel
