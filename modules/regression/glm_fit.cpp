#include "modules/regression/glm_fit.h"
#include "modules/regression/glm_model_text.h"

#include "kit/cross_product_sweep.h"
#include "kit/least_squares.h"
#include "kit/number_text.h"
#include "resources/PELNOR/pelnor_ids.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <numeric>
#include <optional>

namespace briskel {
namespace {

bool isLetter(char ch)
{
    return ch >= 'A' && ch <= 'Z';
}

// Letters before the '(' (all of them without one) and after it.
struct EffectLetters {
    std::vector<int> crossed;
    std::vector<int> nesting;
};

EffectLetters lettersOf(const std::string& label)
{
    EffectLetters letters;
    bool nested = false;
    for (char ch : label) {
        if (ch == '(')
            nested = true;
        else if (isLetter(ch))
            (nested ? letters.nesting : letters.crossed).push_back(ch - 'A');
    }
    return letters;
}

int categoricalCountOf(const GlmInput& input)
{
    return static_cast<int>(input.levelCounts.size());
}

// Main-effect code of a categorical level for column digit `digit`: the last level is the reference.
double effectCode(double level, int digit, int levels)
{
    if (level < 0)
        return 0.0;
    const int value = static_cast<int>(level);
    if (value == digit)
        return 1.0;
    return value == levels - 1 ? -1.0 : 0.0;
}

} // namespace

int ClassifyEffect(std::string_view line, int categoricalCount)
{
    if (!IsWellFormedEffect(line) || RepeatsAFactorWithoutMeaning(line, categoricalCount))
        return kInvalidEffect;
    bool crossed = false;
    bool nested = false;
    bool anyCategorical = false;
    bool anyQuantitative = false;
    int current = -1;
    const auto classify = [&] {
        if (current < 0)
            return;
        (current < categoricalCount ? anyCategorical : anyQuantitative) = true;
        current = -1;
    };
    for (char ch : line) {
        if (ch == ' ')
            continue;
        if (isLetter(ch)) {
            // Two factors need an operator between them.
            if (current >= 0)
                return kInvalidEffect;
            current = ch - 'A';
        } else if (ch == '(' || ch == ')' || ch == '*') {
            classify();
            if (ch == '*')
                crossed = true;
            else if (ch == '(')
                nested = true;
        }
    }
    classify();
    if (anyQuantitative && !anyCategorical)
        return nested ? kInvalidEffect : (crossed ? kQuantitativeCrossed : kQuantitative);
    if (anyCategorical && !anyQuantitative)
        return nested ? kCategoricalNested : (crossed ? kCategoricalCrossed : kCategorical);
    if (anyCategorical && anyQuantitative)
        return nested ? kMixedNested : kMixedCrossed;
    return kInvalidEffect;
}

LevelCoding CodeTextLevels(const std::vector<std::string>& values)
{
    LevelCoding coding;
    coding.level.assign(values.size(), kGlmMissing);
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const auto blank = [](const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const bool blankA = blank(values[a]);
        const bool blankB = blank(values[b]);
        if (blankA != blankB)
            return blankB;
        return values[a] < values[b];
    });
    for (std::size_t row : order) {
        if (blank(values[row]))
            continue;
        if (coding.labels.empty() || coding.labels.back() != values[row])
            coding.labels.push_back(values[row]);
        coding.level[row] = static_cast<double>(coding.labels.size() - 1);
    }
    return coding;
}

namespace {

std::string numericLevelLabel(double value, const orvan::NumericProfile& profile)
{
    if (value != std::floor(value))
        return orvan::FormatNumber(value, 16, profile);
    // A whole number is written in full, also past the int range.
    return orvan::WholeNumberText(value);
}

LevelCoding codeNumericLevelsInOrder(const std::vector<double>& values, const orvan::NumericProfile& profile)
{
    LevelCoding coding;
    coding.level.assign(values.size(), kGlmMissing);
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const bool missingA = values[a] == kGlmMissing;
        const bool missingB = values[b] == kGlmMissing;
        if (missingA != missingB)
            return missingB;
        return values[a] < values[b];
    });
    bool first = true;
    double previous = 0.0;
    for (std::size_t row : order) {
        if (values[row] == kGlmMissing)
            continue;
        if (first || values[row] != previous)
            coding.labels.push_back(numericLevelLabel(values[row], profile));
        first = false;
        previous = values[row];
        coding.level[row] = static_cast<double>(coding.labels.size() - 1);
    }
    return coding;
}

// Whole numbers over a short range (a factor's usual level codes): each value's place in a
// table of the range marks it present, and the present places numbered in order are the levels,
// without a search for each row. Nothing where a value is not a whole number (nor a number) or
// the range is long.
std::optional<LevelCoding> codeWholeNumberLevels(const std::vector<double>& values,
                                                 const orvan::NumericProfile& profile)
{
    constexpr double kLongest = 65536;
    double low = 0.0, high = 0.0;
    bool any = false;
    for (const double value : values) {
        if (value == kGlmMissing)
            continue;
        if (!(value == std::floor(value)) || std::fabs(value) > 1e9)
            return std::nullopt;
        low = any ? std::min(low, value) : value;
        high = any ? std::max(high, value) : value;
        any = true;
    }
    if (!any || high - low >= kLongest)
        return std::nullopt;
    const auto first = static_cast<long long>(low);
    std::vector<double> place(static_cast<std::size_t>(high - low) + 1, -1.0);
    for (const double value : values)
        if (value != kGlmMissing)
            place[static_cast<std::size_t>(static_cast<long long>(value) - first)] = 0.0;
    LevelCoding coding;
    for (std::size_t k = 0; k < place.size(); ++k)
        if (place[k] == 0.0) {
            place[k] = static_cast<double>(coding.labels.size());
            coding.labels.push_back(numericLevelLabel(static_cast<double>(first + static_cast<long long>(k)), profile));
        }
    coding.level.assign(values.size(), kGlmMissing);
    for (std::size_t row = 0; row < values.size(); ++row)
        if (values[row] != kGlmMissing)
            coding.level[row] = place[static_cast<std::size_t>(static_cast<long long>(values[row]) - first)];
    return coding;
}

} // namespace

LevelCoding CodeNumericLevels(const std::vector<double>& values)
{
    return CodeNumericLevels(values, orvan::moduleNumericProfile(orvan::IntlSettings{}));
}

LevelCoding CodeNumericLevels(const std::vector<double>& values, const orvan::NumericProfile& profile)
{
    if (std::optional<LevelCoding> coding = codeWholeNumberLevels(values, profile))
        return std::move(*coding);
    // The distinct values, ascending, gathered in a short list while they are few (a factor's
    // levels usually are) and by a sort of all the values otherwise; each row's level is its
    // value's place among them, as the rows sorted by value number them. Values equal as numbers
    // are one level (0 and -0 both label "0"). A value that is not a number has no place in an
    // order: those columns are numbered by the sorted rows.
    constexpr std::size_t kShortList = 64;
    std::vector<double> distinct;
    bool many = false;
    for (const double value : values) {
        if (value == kGlmMissing)
            continue;
        if (std::isnan(value))
            return codeNumericLevelsInOrder(values, profile);
        if (many)
            continue;
        const auto at = std::lower_bound(distinct.begin(), distinct.end(), value);
        if (at != distinct.end() && *at == value)
            continue;
        if (distinct.size() == kShortList) {
            many = true;
            continue;
        }
        distinct.insert(at, value);
    }
    if (many) {
        distinct.clear();
        for (const double value : values)
            if (value != kGlmMissing)
                distinct.push_back(value);
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    }
    LevelCoding coding;
    coding.level.assign(values.size(), kGlmMissing);
    for (std::size_t row = 0; row < values.size(); ++row)
        if (values[row] != kGlmMissing)
            coding.level[row] =
                static_cast<double>(std::lower_bound(distinct.begin(), distinct.end(), values[row]) - distinct.begin());
    coding.labels.reserve(distinct.size());
    for (const double value : distinct)
        coding.labels.push_back(numericLevelLabel(value, profile));
    return coding;
}

NestedLevels CollectNestedLevels(const GlmInput& input, const std::vector<GlmEffect>& effects,
                                 const std::vector<char>& used)
{
    NestedLevels out(effects.size());
    const int c = categoricalCountOf(input);
    for (std::size_t k = 0; k < effects.size(); ++k) {
        if (effects[k].kind != kCategoricalNested && effects[k].kind != kMixedNested)
            continue;
        const EffectLetters letters = lettersOf(effects[k].label);
        int nestedFactor = -1;
        for (int factor : letters.crossed)
            if (factor < c)
                nestedFactor = factor;
        if (nestedFactor < 0)
            continue;
        const std::vector<double>& nestedColumn = input.factors[static_cast<std::size_t>(nestedFactor)];
        for (std::size_t row = 0; row < used.size() && row < nestedColumn.size(); ++row) {
            if (!used[row])
                continue;
            std::vector<int> cell;
            for (int factor : letters.nesting) {
                const std::vector<double>& column = input.factors[static_cast<std::size_t>(factor)];
                cell.push_back(row < column.size() ? static_cast<int>(column[row]) : -1);
            }
            std::vector<int>& levels = out[k][cell];
            const int level = static_cast<int>(nestedColumn[row]);
            const auto at = std::lower_bound(levels.begin(), levels.end(), level);
            if (at == levels.end() || *at != level)
                levels.insert(at, level);
        }
    }
    return out;
}

namespace {

// One design value, the effects' letters read once by the caller.
double designValue(const GlmInput& input, const std::vector<GlmEffect>& effects,
                   const std::vector<EffectLetters>* lettersOfEffects, int row, int column,
                   const NestedLevels& nestedLevels)
{
    if (input.constant) {
        if (column == 0)
            return 1.0;
        --column;
    }
    std::size_t effect = 0;
    while (effect < effects.size() && column >= effects[effect].df) {
        column -= effects[effect].df;
        ++effect;
    }
    if (effect >= effects.size())
        return kGlmMissing;
    const GlmEffect& model = effects[effect];
    const EffectLetters ownLetters = lettersOfEffects ? EffectLetters{} : lettersOf(model.label);
    const EffectLetters& letters = lettersOfEffects ? (*lettersOfEffects)[effect] : ownLetters;
    const int c = categoricalCountOf(input);
    const auto valueOf = [&](int factor) {
        return input.factors[static_cast<std::size_t>(factor)][static_cast<std::size_t>(row)];
    };
    for (int factor : letters.crossed)
        if (valueOf(factor) == kGlmMissing)
            return kGlmMissing;
    for (int factor : letters.nesting)
        if (valueOf(factor) == kGlmMissing)
            return kGlmMissing;
    const int e = column;
    int f = 1;
    if (model.kind != kCategoricalNested && model.kind != kMixedNested) {
        double product = 1.0;
        for (auto it = letters.crossed.rbegin(); it != letters.crossed.rend(); ++it) {
            if (*it >= c) {
                product *= valueOf(*it);
                continue;
            }
            const int levels = input.levelCounts[static_cast<std::size_t>(*it)];
            const int digit = (e / f) % (levels - 1);
            f *= levels - 1;
            product *= effectCode(valueOf(*it), digit, levels);
        }
        return product;
    }
    std::vector<int> cell;
    for (auto it = letters.nesting.rbegin(); it != letters.nesting.rend(); ++it) {
        const int levels = input.levelCounts[static_cast<std::size_t>(*it)];
        if (static_cast<int>(valueOf(*it)) != (e / f) % levels)
            return 0.0;
        f *= levels;
    }
    for (int factor : letters.nesting)
        cell.push_back(static_cast<int>(valueOf(factor)));
    int nestedFactor = -1;
    for (int factor : letters.crossed)
        if (factor < c)
            nestedFactor = factor;
    double product = 1.0;
    for (auto it = letters.crossed.rbegin(); it != letters.crossed.rend(); ++it) {
        if (*it >= c) {
            product *= valueOf(*it);
            continue;
        }
        const int levels = input.levelCounts[static_cast<std::size_t>(*it)];
        const int digit = (e / f) % (levels - 1);
        f *= levels - 1;
        if (*it != nestedFactor) {
            product *= effectCode(valueOf(*it), digit, levels);
            continue;
        }
        // A cell without used rows, or a digit past the cell's own levels, has no column.
        if (effect >= nestedLevels.size())
            return 0.0;
        const auto found = nestedLevels[effect].find(cell);
        if (found == nestedLevels[effect].end() || digit + 1 >= static_cast<int>(found->second.size()))
            return 0.0;
        const double level = valueOf(*it);
        if (level == found->second.back())
            product = -product;
        else if (level != found->second[static_cast<std::size_t>(digit)])
            return 0.0;
    }
    return product;
}

} // namespace

namespace {

// How one design column of a crossed effect (categorical or with quantitative factors) is made
// from a row's factor values: the factors in the order designValue multiplies them, each with
// the digit of its level coding, so that a row's value is the same product without finding the
// column's effect and digits again (FitGlm multiplies them a column at a time). A nested
// effect's column is `general`: designValue makes it; the constant's has no steps.
struct DesignRecipe {
    struct Step {
        std::size_t factor = 0;
        bool quantitative = false;
        std::vector<double> codes; // a categorical factor's effect code of each level
    };
    bool general = true;
    std::vector<Step> steps;
};

std::vector<DesignRecipe> designRecipes(const GlmInput& input, const std::vector<GlmEffect>& effects,
                                        const std::vector<EffectLetters>& letters, int p)
{
    std::vector<DesignRecipe> recipes(static_cast<std::size_t>(p));
    const int c = categoricalCountOf(input);
    int column = input.constant ? 1 : 0;
    if (input.constant && p > 0)
        recipes[0].general = false; // no factors: 1
    for (std::size_t effect = 0; effect < effects.size(); ++effect) {
        const GlmEffect& model = effects[effect];
        const bool nested = model.kind == kCategoricalNested || model.kind == kMixedNested;
        for (int e = 0; e < model.df && column < p; ++e, ++column) {
            if (nested)
                continue;
            DesignRecipe& recipe = recipes[static_cast<std::size_t>(column)];
            recipe.general = false;
            int f = 1;
            for (auto it = letters[effect].crossed.rbegin(); it != letters[effect].crossed.rend(); ++it) {
                DesignRecipe::Step step;
                step.factor = static_cast<std::size_t>(*it);
                if (*it >= c) {
                    step.quantitative = true;
                } else {
                    const int levels = input.levelCounts[static_cast<std::size_t>(*it)];
                    const int digit = (e / f) % (levels - 1);
                    f *= levels - 1;
                    for (int level = 0; level < levels; ++level)
                        step.codes.push_back(effectCode(level, digit, levels));
                }
                recipe.steps.push_back(step);
            }
        }
    }
    return recipes;
}

} // namespace

double ComputeDesignValue(const GlmInput& input, const std::vector<GlmEffect>& effects, int row, int column,
                          const NestedLevels& nestedLevels)
{
    return designValue(input, effects, nullptr, row, column, nestedLevels);
}

namespace {

std::string effectLabelLetters(const std::string& line)
{
    std::string label;
    for (char ch : line)
        if ((isLetter(ch) || ch == '(') && label.size() < 26)
            label.push_back(ch);
    return label;
}

bool allValuesEqual(const std::vector<double>& values, const GlmInput& input)
{
    bool seen = false;
    double first = 0.0;
    for (std::size_t row = 0; row < values.size(); ++row) {
        if (values[row] == kGlmMissing || (!input.rowWeight.empty() && input.rowWeight[row] == 0.0))
            continue;
        if (!seen) {
            seen = true;
            first = values[row];
        } else if (values[row] != first) {
            return false;
        }
    }
    return true;
}

// The leverages of the rows, h = sum over a and b of x_a * V_ab * x_b over the columns a row
// keeps (its nonzero design values, in column order), times the row's weight. A row's key marks
// the columns it keeps, column k in bit k % 64 of word k / 64. Rows of one key read the same
// part of V: each key keeps its part laid out in order, and its rows are summed eight at a
// time side by side, each in its own sum with the same additions in the same order as a row summed
// alone. Past kMaxSets keys, and for a row with a value that is not finite, a row is summed
// alone.
class LeverageSums {
public:
    LeverageSums(const std::vector<double>& v, int p, const double* const* columns, std::vector<double>& leverage)
        : v_(v), p_(static_cast<std::size_t>(p)), words_((p_ + 63) / 64), columns_(columns), leverage_(leverage)
    {
        slots_.fill(-1);
    }

    void add(std::size_t row, const std::uint64_t* key, double weight, bool finite)
    {
        ColumnSet* set = finite ? setOf(key) : nullptr;
        if (!set) {
            keptColumns(key, alone_);
            double h = 0.0;
            for (const std::size_t a : alone_)
                for (const std::size_t b : alone_)
                    h += columns_[a][row] * v_[a * p_ + b] * columns_[b][row];
            leverage_[row] = orvan::RoundedLeverage(h * weight);
            return;
        }
        const std::size_t k = set->columns.size();
        for (std::size_t a = 0; a < k; ++a)
            set->values[a * kSide + set->filled] = columns_[set->columns[a]][row];
        set->rows[set->filled] = row;
        set->weights[set->filled] = weight;
        if (++set->filled == kSide)
            sum(*set);
    }

    void finish()
    {
        for (ColumnSet& set : sets_)
            if (set.filled > 0)
                sum(set);
    }

private:
    // Eight rows side by side: eight sums, each a chain of additions, run at once.
    static constexpr std::size_t kSide = 8;
    static constexpr std::size_t kMaxSets = 64;
    // Twice as many places as keys, so that a search for a key ends at a free place.
    static constexpr std::size_t kSlots = 2 * kMaxSets;

    struct ColumnSet {
        std::vector<std::uint64_t> key;
        std::vector<std::size_t> columns;
        std::vector<double> part;   // V over the columns, k x k
        std::vector<double> values; // value a of the side's row l at a * kSide + l
        std::array<std::size_t, kSide> rows{};
        std::array<double, kSide> weights{};
        std::size_t filled = 0;
    };

    void keptColumns(const std::uint64_t* key, std::vector<std::size_t>& kept) const
    {
        kept.clear();
        for (std::size_t column = 0; column < p_; ++column)
            if ((key[column / 64] >> (column % 64)) & 1U)
                kept.push_back(column);
    }

    bool sameKey(const ColumnSet& set, const std::uint64_t* key) const
    {
        if (words_ == 1)
            return set.key.front() == key[0];
        return std::equal(set.key.begin(), set.key.end(), key);
    }

    ColumnSet* setOf(const std::uint64_t* key)
    {
        if (last_ < sets_.size() && sameKey(sets_[last_], key))
            return &sets_[last_];
        std::uint64_t hash = 1469598103934665603ULL;
        for (std::size_t word = 0; word < words_; ++word)
            hash = (hash ^ key[word]) * 1099511628211ULL;
        hash ^= hash >> 32;
        std::size_t slot = static_cast<std::size_t>(hash) % kSlots;
        for (; slots_[slot] >= 0; slot = (slot + 1) % kSlots) {
            const auto index = static_cast<std::size_t>(slots_[slot]);
            if (sameKey(sets_[index], key)) {
                last_ = index;
                return &sets_[index];
            }
        }
        if (sets_.size() == kMaxSets)
            return nullptr;
        ColumnSet set;
        set.key.assign(key, key + words_);
        keptColumns(key, set.columns);
        const std::size_t kept = set.columns.size();
        set.part.resize(kept * kept);
        for (std::size_t a = 0; a < kept; ++a)
            for (std::size_t b = 0; b < kept; ++b)
                set.part[a * kept + b] = v_[set.columns[a] * p_ + set.columns[b]];
        set.values.assign(kept * kSide, 0.0);
        sets_.push_back(std::move(set));
        last_ = sets_.size() - 1;
        slots_[slot] = static_cast<int>(last_);
        return &sets_.back();
    }

    // The side's rows summed in pairs of lanes: each row's sum in a lane of its own.
    void sum(ColumnSet& set)
    {
        using Lanes = double __attribute__((vector_size(16)));
        constexpr std::size_t kPairs = kSide / 2;
        const auto load = [](const double* at) {
            Lanes lanes;
            std::memcpy(&lanes, at, sizeof lanes);
            return lanes;
        };
        const std::size_t k = set.columns.size();
        std::array<Lanes, kPairs> h{};
        const double* values = set.values.data();
        for (std::size_t a = 0; a < k; ++a) {
            std::array<Lanes, kPairs> xa;
#pragma GCC unroll 4
            for (std::size_t m = 0; m < kPairs; ++m)
                xa[m] = load(values + a * kSide + 2 * m);
            const double* part = set.part.data() + a * k;
            for (std::size_t b = 0; b < k; ++b) {
                const Lanes vab = {part[b], part[b]};
                const double* xb = values + b * kSide;
#pragma GCC unroll 4
                for (std::size_t m = 0; m < kPairs; ++m)
                    h[m] += xa[m] * vab * load(xb + 2 * m);
            }
        }
        for (std::size_t l = 0; l < set.filled; ++l)
            leverage_[set.rows[l]] = orvan::RoundedLeverage(h[l / 2][l % 2] * set.weights[l]);
        set.filled = 0;
    }

    const std::vector<double>& v_;
    std::size_t p_;
    std::size_t words_;
    const double* const* columns_;
    std::vector<double>& leverage_;
    std::vector<ColumnSet> sets_;
    std::array<int, kSlots> slots_{};
    std::size_t last_ = 0;
    std::vector<std::size_t> alone_; // the columns of a row summed alone
};

void residualStatistics(const GlmInput& input, GlmFit& fit)
{
    std::vector<char> inTable(fit.status.size());
    for (std::size_t row = 0; row < inTable.size(); ++row)
        inTable[row] = fit.status[row] == 0 ? 1 : 0;
    const ResidualSummary summary = SummarizeResiduals(input.response, fit.fitted, input.weight, input.rowWeight, inTable);
    fit.durbinWatson = summary.durbinWatson;
    fit.estimation = summary.estimation;
    fit.validation = summary.validation;
    // The estimation rows' mean squared error is the residual mean square.
    fit.estimation.mse = fit.residualDf < 1 ? kGlmMissing : fit.residualSS / fit.residualDf;
}

} // namespace

GlmFit FitGlm(const GlmInput& input)
{
    GlmFit fit;
    const auto n = input.response.size();
    const int c = categoricalCountOf(input);
    if (std::none_of(input.response.begin(), input.response.end(), [](double v) { return v != kGlmMissing; })) {
        fit.error = 3;
        return fit;
    }
    if (allValuesEqual(input.response, input)) {
        fit.error = resource_ids::pelnor::kAllValuesEqual;
        return fit;
    }
    for (std::size_t k = static_cast<std::size_t>(c); k < input.factors.size(); ++k)
        if (allValuesEqual(input.factors[k], input)) {
            fit.error = resource_ids::pelnor::kAllValuesEqual;
            return fit;
        }
    for (const std::string& line : input.modelLines) {
        const auto start = line.find_first_not_of(' ');
        if (start == std::string::npos)
            continue;
        GlmEffect effect;
        effect.label = effectLabelLetters(line);
        effect.kind = ClassifyEffect(line, c);
        fit.effects.push_back(effect);
    }
    if (fit.effects.size() > static_cast<std::size_t>(kMaxEffects)) {
        fit.error = resource_ids::pelnor::kModelNotValid;
        return fit;
    }
    // Degrees of freedom of each effect; a letter naming no factor or too few levels cannot be estimated.
    for (GlmEffect& effect : fit.effects) {
        if (effect.kind == kInvalidEffect) {
            fit.error = resource_ids::pelnor::kEffectsNotEstimable;
            return fit;
        }
        const EffectLetters letters = lettersOf(effect.label);
        int df = 1;
        for (int factor : letters.crossed) {
            if (factor >= static_cast<int>(input.factors.size())) {
                fit.error = resource_ids::pelnor::kEffectsNotEstimable;
                return fit;
            }
            if (factor < c) {
                const int levels = input.levelCounts[static_cast<std::size_t>(factor)];
                if (levels < 2) {
                    fit.error = resource_ids::pelnor::kEffectsNotEstimable;
                    return fit;
                }
                df *= levels - 1;
            }
        }
        for (int factor : letters.nesting) {
            if (factor >= static_cast<int>(input.factors.size())) {
                fit.error = resource_ids::pelnor::kEffectsNotEstimable;
                return fit;
            }
            if (factor < c) {
                const int levels = input.levelCounts[static_cast<std::size_t>(factor)];
                if (levels < 1) {
                    fit.error = resource_ids::pelnor::kEffectsNotEstimable;
                    return fit;
                }
                df *= levels;
            }
        }
        effect.df = df;
        effect.effectiveDf = df;
    }
    const int p =
        (input.constant ? 1 : 0) + std::accumulate(fit.effects.begin(), fit.effects.end(), 0,
                                                   [](int sum, const GlmEffect& effect) { return sum + effect.df; });
    fit.p = p;
    const int r = 1 + static_cast<int>(input.otherResponses.size());
    const int w = p + r;
    const auto responseValue = [&](std::size_t row, int index) {
        return index == 0 ? input.response[row] : input.otherResponses[static_cast<std::size_t>(index - 1)][row];
    };
    const auto allResponses = [&](std::size_t row) {
        for (int index = 0; index < r; ++index)
            if (responseValue(row, index) == kGlmMissing)
                return false;
        return true;
    };
    const auto rowWeight = [&](std::size_t row) { return input.rowWeight.empty() ? 1.0 : input.rowWeight[row]; };
    const auto weightOf = [&](std::size_t row) { return input.weight.empty() ? 1.0 : input.weight[row]; };

    // Row status.
    std::vector<std::vector<double>> nestedReference(fit.effects.size());
    std::vector<EffectLetters> effectLetters;
    for (const GlmEffect& effect : fit.effects)
        effectLetters.push_back(lettersOf(effect.label));
    // A row is complete where the weight and every factor the model names are present: each
    // factor's column is read once, however many effects name it.
    std::vector<char> complete(n, 1);
    if (!input.weight.empty())
        for (std::size_t row = 0; row < n; ++row)
            complete[row] = input.weight[row] != kGlmMissing ? 1 : 0;
    {
        std::vector<char> named(input.factors.size(), 0);
        for (const EffectLetters& letters : effectLetters) {
            for (int factor : letters.crossed)
                named[static_cast<std::size_t>(factor)] = 1;
            for (int factor : letters.nesting)
                named[static_cast<std::size_t>(factor)] = 1;
        }
        for (std::size_t factor = 0; factor < named.size(); ++factor) {
            if (!named[factor])
                continue;
            const double* values = input.factors[factor].data();
            for (std::size_t row = 0; row < n; ++row)
                complete[row] &= values[row] != kGlmMissing ? 1 : 0;
        }
    }
    fit.status.assign(n, 2);
    for (std::size_t row = 0; row < n; ++row) {
        if (!complete[row])
            continue;
        fit.status[row] = 1;
        const bool excluded = !input.excluded.empty() && input.excluded[row] != 0;
        if (allResponses(row) && !excluded)
            fit.status[row] = 0;
    }
    // The rows the fit uses: 1 where used.
    std::vector<char> usedFlags(n, 0);
    for (std::size_t row = 0; row < n; ++row)
        usedFlags[row] = fit.status[row] == 0 && rowWeight(row) != 0.0 ? 1 : 0;
    const auto used = [&](std::size_t row) { return usedFlags[row] != 0; };

    // Reference level of each row's cell for every nested effect: the highest nested level used there.
    for (std::size_t k = 0; k < fit.effects.size(); ++k) {
        const GlmEffect& effect = fit.effects[k];
        if (effect.kind != kCategoricalNested && effect.kind != kMixedNested)
            continue;
        const EffectLetters letters = lettersOf(effect.label);
        int nestedFactor = -1;
        for (int factor : letters.crossed)
            if (factor < c)
                nestedFactor = factor;
        nestedReference[k].assign(n, kGlmMissing);
        if (nestedFactor < 0)
            continue;
        const auto cellOf = [&](std::size_t row) {
            std::vector<double> cell;
            for (int factor : letters.nesting)
                cell.push_back(input.factors[static_cast<std::size_t>(factor)][row]);
            return cell;
        };
        std::map<std::vector<double>, double> highest;
        for (std::size_t row = 0; row < n; ++row) {
            if (!used(row))
                continue;
            const double level = input.factors[static_cast<std::size_t>(nestedFactor)][row];
            auto [entry, inserted] = highest.emplace(cellOf(row), level);
            if (!inserted)
                entry->second = std::max(entry->second, level);
        }
        for (std::size_t row = 0; row < n; ++row) {
            if (fit.status[row] != 0)
                continue;
            const auto found = highest.find(cellOf(row));
            if (found != highest.end())
                nestedReference[k][row] = found->second;
        }
    }

    fit.nestedReference = nestedReference;
    fit.nestedLevels = CollectNestedLevels(input, fit.effects, usedFlags);

    // Design columns of the used rows, each column's values one after another (a row without a
    // design row holds 0s), and aliased columns (one value on every used row).
    const auto np = n * static_cast<std::size_t>(p);
    const std::unique_ptr<double[]> design(new double[np > 0 ? np : 1]);
    // Where each column of the model, then each response, keeps its values.
    std::vector<const double*> columns(static_cast<std::size_t>(w));
    for (int column = 0; column < w; ++column)
        columns[static_cast<std::size_t>(column)] =
            column < p ? design.get() + static_cast<std::size_t>(column) * n
                       : (column == p ? input.response : input.otherResponses[static_cast<std::size_t>(column - p - 1)])
                             .data();
    const std::vector<DesignRecipe> recipes = designRecipes(input, fit.effects, effectLetters, p);
    {
        // A column at a time: each row's product of its recipe's steps, multiplied in the same
        // order as valueAt multiplies them, a categorical factor's level read as its code's place
        // once for every column that takes it.
        std::vector<std::vector<int>> codePlaces(static_cast<std::size_t>(c));
        const auto placesOf = [&](std::size_t factor) -> const std::vector<int>& {
            std::vector<int>& places = codePlaces[factor];
            if (places.empty() && n > 0) {
                const std::vector<double>& levels = input.factors[factor];
                const auto count = static_cast<std::size_t>(input.levelCounts[factor]);
                places.resize(n);
                for (std::size_t row = 0; row < n; ++row) {
                    const double level = levels[row];
                    const auto code = static_cast<std::size_t>(static_cast<int>(level));
                    places[row] = level >= 0 && code < count ? static_cast<int>(code) : -1;
                }
            }
            return places;
        };
        // A level without a place (-1) reads the code 0 before the level codes.
        std::vector<double> codes;
        const bool anyIncomplete = std::find(fit.status.begin(), fit.status.end(), 2) != fit.status.end();
        for (int column = 0; column < p; ++column) {
            double* products = design.get() + static_cast<std::size_t>(column) * n;
            const DesignRecipe& recipe = recipes[static_cast<std::size_t>(column)];
            if (recipe.general) {
                for (std::size_t row = 0; row < n; ++row)
                    products[row] = fit.status[row] != 2 ? designValue(input, fit.effects, &effectLetters,
                                                                       static_cast<int>(row), column, fit.nestedLevels)
                                                         : 0.0;
                continue;
            }
            if (recipe.steps.empty())
                std::fill(products, products + n, 1.0);
            // The first step's values are the products of 1 with them: the values themselves.
            bool first = true;
            for (const DesignRecipe::Step& step : recipe.steps) {
                if (step.quantitative) {
                    const double* values = input.factors[step.factor].data();
                    if (first)
                        std::copy(values, values + n, products);
                    else
                        for (std::size_t row = 0; row < n; ++row)
                            products[row] *= values[row];
                    first = false;
                    continue;
                }
                const int* places = placesOf(step.factor).data();
                codes.assign(1, 0.0);
                codes.insert(codes.end(), step.codes.begin(), step.codes.end());
                const double* code = codes.data() + 1;
                if (first)
                    for (std::size_t row = 0; row < n; ++row)
                        products[row] = code[places[row]];
                else
                    for (std::size_t row = 0; row < n; ++row)
                        products[row] *= code[places[row]];
                first = false;
            }
            if (anyIncomplete)
                for (std::size_t row = 0; row < n; ++row)
                    if (fit.status[row] == 2)
                        products[row] = 0.0;
        }
    }
    fit.aliased.assign(static_cast<std::size_t>(w), 0);
    for (int column = (input.constant ? 1 : 0); column < p; ++column) {
        const double* values = columns[static_cast<std::size_t>(column)];
        bool seen = false;
        bool constantColumn = true;
        double first = 0.0;
        for (std::size_t row = 0; row < n && constantColumn; ++row) {
            if (!used(row))
                continue;
            if (!seen) {
                seen = true;
                first = values[row];
            } else if (values[row] != first) {
                constantColumn = false;
            }
        }
        fit.aliased[static_cast<std::size_t>(column)] = constantColumn ? 1 : 0;
    }
    {
        int column = input.constant ? 1 : 0;
        for (GlmEffect& effect : fit.effects)
            for (int k = 0; k < effect.df; ++k, ++column)
                effect.effectiveDf -= fit.aliased[static_cast<std::size_t>(column)];
    }
    fit.estimable = p - static_cast<int>(std::count(fit.aliased.begin(), fit.aliased.begin() + p, 1));

    // Means of the model columns and the response over the used rows, with a correction pass so
    // that the centred values sum to zero as nearly as the arithmetic allows.
    int rowsUsed = 0;
    for (std::size_t row = 0; row < n; ++row)
        if (used(row)) {
            ++rowsUsed;
            fit.lastUsedRow = static_cast<int>(row) + 1;
        }
    fit.rowsUsed = rowsUsed;
    if (rowsUsed < fit.estimable || rowsUsed == 0) {
        fit.error = 4;
        return fit;
    }
    std::vector<double> means(static_cast<std::size_t>(w), 0.0);
    std::vector<std::size_t> usedRows(static_cast<std::size_t>(rowsUsed));
    {
        std::size_t k = 0;
        for (std::size_t row = 0; row < n; ++row)
            if (used(row))
                usedRows[k++] = row;
    }
    if (input.constant) {
        // Every column's sum over the rows in order, all columns in one pass; then the sums of
        // the deviations from those means in a second.
        std::vector<double> sums(static_cast<std::size_t>(w), 0.0);
        std::vector<double> plain(static_cast<std::size_t>(w), 0.0), corrections(static_cast<std::size_t>(w), 0.0);
        // Each column's additions in row order, eight columns (the model's, then the
        // responses') side by side in sums of their own; a last group of fewer sums the first
        // of them again in the places left over, and keeps none of those. Where every row is
        // used, the rows are read in place of their list.
        const bool everyRow = usedRows.size() == n;
        const auto addOverRows = [&](std::vector<double>& out, const std::vector<double>& less) {
            constexpr std::size_t kSide = 8;
            const auto width = static_cast<std::size_t>(w);
            for (std::size_t first = 1; first < width; first += kSide) {
                const std::size_t count = std::min(kSide, width - first);
                std::array<const double*, kSide> values{};
                std::array<double, kSide> subtracted{};
                for (std::size_t k = 0; k < kSide; ++k) {
                    const std::size_t column = first + (k < count ? k : 0);
                    values[k] = columns[column];
                    subtracted[k] = less[column];
                }
                std::array<double, kSide> acc{};
                const auto add = [&](std::size_t row) {
#pragma GCC unroll 8
                    for (std::size_t k = 0; k < kSide; ++k)
                        acc[k] += values[k][row] - subtracted[k];
                };
                if (everyRow)
                    for (std::size_t row = 0; row < n; ++row)
                        add(row);
                else
                    for (std::size_t row : usedRows)
                        add(row);
                std::copy(acc.begin(), acc.begin() + static_cast<std::ptrdiff_t>(count),
                          out.begin() + static_cast<std::ptrdiff_t>(first));
            }
        };
        // The plain sums subtract zeros, which leave every value as it is.
        const std::vector<double> zeros(static_cast<std::size_t>(w), 0.0);
        addOverRows(sums, zeros);
        for (int column = 1; column < w; ++column)
            plain[static_cast<std::size_t>(column)] = sums[static_cast<std::size_t>(column)] / rowsUsed;
        addOverRows(corrections, plain);
        for (int column = 1; column < w; ++column)
            means[static_cast<std::size_t>(column)] =
                plain[static_cast<std::size_t>(column)] + corrections[static_cast<std::size_t>(column)] / rowsUsed;
    }
    std::vector<double> g(static_cast<std::size_t>(w) * static_cast<std::size_t>(w), 0.0);
    const auto at = [&](int i, int j) -> double& {
        return g[static_cast<std::size_t>(i) * static_cast<std::size_t>(w) + static_cast<std::size_t>(j)];
    };
    {
        // The centred rows in blocks, each block's products added to the sums row after row.
        constexpr std::size_t kBlockRows = 64;
        const auto width = static_cast<std::size_t>(w);
        std::vector<double> block(kBlockRows * width), blockWeights(kBlockRows);
        for (std::size_t start = 0; start < usedRows.size(); start += kBlockRows) {
            const std::size_t filled = std::min(kBlockRows, usedRows.size() - start);
            const std::size_t* rowsOfBlock = usedRows.data() + start;
            for (std::size_t column = 0; column < width; ++column) {
                if (input.constant && column == 0) {
                    for (std::size_t k = 0; k < filled; ++k)
                        block[k * width] = 1.0;
                    continue;
                }
                const double* values = columns[column];
                const double mean = means[column];
                // Where every row is used, the block's rows are the ones from its first.
                if (usedRows.size() == n)
                    for (std::size_t k = 0; k < filled; ++k)
                        block[k * width + column] = values[start + k] - mean;
                else
                    for (std::size_t k = 0; k < filled; ++k)
                        block[k * width + column] = values[rowsOfBlock[k]] - mean;
            }
            for (std::size_t k = 0; k < filled; ++k)
                blockWeights[k] = weightOf(rowsOfBlock[k]);
            orvan::AddRowProducts(g.data(), w, block.data(), block.data(), blockWeights.data(), filled);
        }
    }
    for (int j = 0; j < w; ++j)
        for (int k = 0; k < j; ++k)
            at(j, k) = at(k, j);

    std::vector<double> reference(static_cast<std::size_t>(w));
    for (int j = 0; j < w; ++j)
        reference[static_cast<std::size_t>(j)] = at(j, j);
    fit.columnMeans = means;
    orvan::CrossProductSweep sweeper{g, w, fit.aliased, reference};
    const int response = p;
    std::vector<double> vifBase(static_cast<std::size_t>(p), 0.0);
    if (input.constant) {
        sweeper.sweep(0, 1, false, 0);
        for (int column = 0; column < p; ++column)
            vifBase[static_cast<std::size_t>(column)] = at(column, column);
    }
    fit.totalSS = at(response, response);
    for (int j = 0; j < w; ++j)
        reference[static_cast<std::size_t>(j)] = at(j, j);
    // The responses' block of the matrix as it stands.
    const auto responseBlock = [&] {
        std::vector<double> block(static_cast<std::size_t>(r) * static_cast<std::size_t>(r));
        for (int i = 0; i < r; ++i)
            for (int j = 0; j < r; ++j)
                block[static_cast<std::size_t>(i * r + j)] = at(p + i, p + j);
        return block;
    };
    std::vector<std::vector<double>> blocks;
    if (r > 1)
        blocks.push_back(responseBlock());

    // Sequential fit, effect by effect.
    std::vector<std::pair<int, int>> spans;
    {
        int column = input.constant ? 1 : 0;
        for (const GlmEffect& effect : fit.effects) {
            spans.emplace_back(column, column + effect.df);
            column += effect.df;
        }
    }
    std::vector<double> residualAfter;
    const auto fail = [&](std::size_t k) {
        fit.error = resource_ids::pelnor::kLinearlyDependent;
        fit.dependentEffect = static_cast<int>(k);
        fit.dependenceText = "ERROR: effect " + fit.effects[k].label + " is a linear combination of other variables.";
    };
    for (std::size_t k = 0; k < fit.effects.size(); ++k) {
        if (!sweeper.sweep(spans[k].first, spans[k].second, false, -1)) {
            fail(k);
            return fit;
        }
        residualAfter.push_back(at(response, response));
        if (r > 1)
            blocks.push_back(responseBlock());
    }
    if (r > 1) {
        for (std::size_t k = 0; k + 1 < blocks.size(); ++k)
            for (std::size_t i = 0; i < blocks[k].size(); ++i)
                fit.typeIMatrices.push_back(blocks[k][i] - blocks[k + 1][i]);
        fit.typeIMatrices.insert(fit.typeIMatrices.end(), blocks.back().begin(), blocks.back().end());
    }

    // Coefficients on the raw scale, the constant's variance restored from the centred columns.
    fit.coefficients.assign(static_cast<std::size_t>(p), 0.0);
    fit.varianceFactors.assign(static_cast<std::size_t>(p), 0.0);
    fit.vif.assign(static_cast<std::size_t>(p), 0.0);
    for (int column = 0; column < p; ++column)
        if (!fit.aliased[static_cast<std::size_t>(column)])
            fit.coefficients[static_cast<std::size_t>(column)] = at(column, response);
    std::vector<double> v(static_cast<std::size_t>(p) * static_cast<std::size_t>(p), 0.0);
    const auto vAt = [&](int i, int j) -> double& {
        return v[static_cast<std::size_t>(i) * static_cast<std::size_t>(p) + static_cast<std::size_t>(j)];
    };
    for (int i = 0; i < p; ++i)
        for (int j = 0; j < p; ++j)
            if (!fit.aliased[static_cast<std::size_t>(i)] && !fit.aliased[static_cast<std::size_t>(j)])
                vAt(i, j) = at(i, j);
    if (input.constant) {
        double b0 = fit.coefficients[0] + means[static_cast<std::size_t>(response)];
        for (int j = 1; j < p; ++j)
            b0 -= fit.coefficients[static_cast<std::size_t>(j)] * means[static_cast<std::size_t>(j)];
        fit.coefficients[0] = b0;
        double v00 = vAt(0, 0);
        for (int j = 1; j < p; ++j) {
            const double mj = means[static_cast<std::size_t>(j)];
            v00 += mj * mj * vAt(j, j) - 2.0 * mj * vAt(0, j);
            for (int k = j + 1; k < p; ++k)
                v00 += 2.0 * mj * means[static_cast<std::size_t>(k)] * vAt(j, k);
        }
        std::vector<double> row0(static_cast<std::size_t>(p), 0.0);
        for (int j = 1; j < p; ++j) {
            double sum = vAt(0, j);
            for (int k = 1; k < p; ++k)
                sum -= vAt(j, k) * means[static_cast<std::size_t>(k)];
            row0[static_cast<std::size_t>(j)] = sum;
        }
        vAt(0, 0) = v00;
        for (int j = 1; j < p; ++j)
            vAt(0, j) = vAt(j, 0) = row0[static_cast<std::size_t>(j)];
    }
    for (int column = 0; column < p; ++column) {
        if (fit.aliased[static_cast<std::size_t>(column)])
            continue;
        fit.varianceFactors[static_cast<std::size_t>(column)] = std::sqrt(std::max(0.0, vAt(column, column)));
        fit.vif[static_cast<std::size_t>(column)] = vifBase[static_cast<std::size_t>(column)] * at(column, column);
    }

    fit.inverse = v;
    fit.vifBase = vifBase;

    // Sequential sums of squares.
    fit.typeI.resize(fit.effects.size());
    for (std::size_t k = 0; k < fit.effects.size(); ++k)
        fit.typeI[k] = (k == 0 ? fit.totalSS : residualAfter[k - 1]) - residualAfter[k];

    fit.modelDf = input.constant ? fit.estimable - 1 : fit.estimable;
    fit.totalDf = input.constant ? rowsUsed - 1 : rowsUsed;
    fit.residualDf = fit.totalDf - fit.modelDf;

    // Fitted values and leverages of every complete row.
    fit.fitted.assign(n, kGlmMissing);
    fit.leverage.assign(n, kGlmMissing);
    // The fitted values and the leverages, the rows a block at a time so that the block's part
    // of the design is read from memory once. A row's fitted value is its own sum over every
    // column in order, the columns added to the block's sums one after another (a row without a
    // design row, all zeros, is summed too and left out).
    //
    // A zero design value adds only zeros to a leverage that starts at +0, so its terms are left
    // out (most of a categorical effect's columns are zero on a row); not where the inverse holds
    // a value that is not finite, whose product with zero is not zero. Each row's columns to
    // keep are marked in the bits of its key, a column at a time.
    const bool finiteInverse = std::all_of(v.begin(), v.end(), [](double value) { return std::isfinite(value); });
    {
        constexpr std::size_t kBlock = 2048;
        const std::size_t words = (static_cast<std::size_t>(p) + 63) / 64;
        std::vector<double> fitted(kBlock);
        // The largest of each row's terms: where they cancel, their rounding is the fitted value's.
        std::vector<double> terms(kBlock);
        orvan::ResidualSquares residualSquares;
        std::vector<std::uint64_t> keys(kBlock * words);
        std::vector<char> finiteRows(kBlock);
        LeverageSums sums(v, p, columns.data(), fit.leverage);
        for (std::size_t start = 0; start < n; start += kBlock) {
            const std::size_t count = std::min(kBlock, n - start);
            std::fill(fitted.begin(), fitted.end(), 0.0);
            std::fill(terms.begin(), terms.end(), 0.0);
            std::fill(keys.begin(), keys.end(), 0);
            std::fill(finiteRows.begin(), finiteRows.end(), 1);
            for (int column = 0; column < p; ++column) {
                const double* values = columns[static_cast<std::size_t>(column)] + start;
                const double b = fit.coefficients[static_cast<std::size_t>(column)];
                std::uint64_t* rowKeys = keys.data() + static_cast<std::size_t>(column) / 64;
                const auto shift = static_cast<unsigned>(column) % 64;
                const std::uint64_t every = finiteInverse ? 0 : 1;
                for (std::size_t k = 0; k < count; ++k) {
                    const double value = values[k];
                    fitted[k] += value * b;
                    terms[k] = std::max(terms[k], std::fabs(value * b));
                    rowKeys[k * words] |= (static_cast<std::uint64_t>(value != 0.0) | every) << shift;
                    finiteRows[k] &= std::isfinite(value) ? 1 : 0;
                }
            }
            for (std::size_t k = 0; k < count; ++k) {
                const std::size_t row = start + k;
                if (fit.status[row] == 2)
                    continue;
                fit.fitted[row] = fitted[k];
                if (fit.status[row] == 0 && rowWeight(row) != 0.0)
                    residualSquares.add(input.response[row], fitted[k], terms[k], weightOf(row));
                sums.add(row, keys.data() + k * words, weightOf(row), finiteRows[k] != 0);
            }
        }
        sums.finish();
        // From the residuals themselves: the swept corner is the difference of two large sums,
        // which leaves a near-exact fit's sum without a correct digit.
        fit.residualSS = residualSquares.cleared(fit.totalSS);
        fit.modelSS = fit.totalSS - fit.residualSS;
    }

    residualStatistics(input, fit);

    // Partial sums of squares: take each effect out of the full model and put it back.
    fit.typeIII.assign(fit.effects.size(), 0.0);
    for (std::size_t k = 0; k < fit.effects.size(); ++k) {
        const double full = at(response, response);
        const std::vector<double> fullBlock = r > 1 ? responseBlock() : std::vector<double>();
        sweeper.sweep(spans[k].first, spans[k].second, true, -1);
        fit.typeIII[k] = at(response, response) - full;
        if (r > 1) {
            const std::vector<double> reduced = responseBlock();
            for (std::size_t i = 0; i < reduced.size(); ++i)
                fit.typeIIIMatrices.push_back(reduced[i] - fullBlock[i]);
        }
        if (!sweeper.sweep(spans[k].first, spans[k].second, false, -1)) {
            fail(k);
            return fit;
        }
    }
    return fit;
}

} // namespace briskel
