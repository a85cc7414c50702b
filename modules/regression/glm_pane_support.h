// What the report panes of General Linear Models read of the analysis record.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "modules/framework/module_distributions.h"
#include "modules/framework/messages.h"
#include "modules/regression/glm_fit.h"
#include "modules/regression/glm_module.h"
#include "modules/regression/glm_result.h"
#include "records/analysis_record.h"

namespace briskel::panes {

constexpr double kMissing = kGlmMissing;

// P(F > f), taken from the upper tail itself: one less the distribution function loses the
// digits of the small P-values that the panes print.
inline double upperTail(double f, double df1, double df2)
{
    if (df1 < 1 || df2 < 1 || f <= 0)
        return 1.0;
    return modframework::IncompleteBeta(df2 / (df2 + df1 * f), df2 / 2.0, df1 / 2.0);
}

inline int word(const records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

inline const std::vector<double>& numbers(const records::VariableEntry& entry)
{
    static const std::vector<double> none;
    const std::vector<double>* values = entry.numbers();
    return values ? *values : none;
}

inline const std::vector<std::int32_t>& integers(const records::VariableEntry& entry)
{
    static const std::vector<std::int32_t> none;
    const std::vector<std::int32_t>* values = entry.flags();
    return values ? *values : none;
}

inline double valueAt(const std::vector<double>& values, int i)
{
    return i >= 0 && static_cast<std::size_t>(i) < values.size() ? values[static_cast<std::size_t>(i)] : kMissing;
}

inline int integerAt(const std::vector<std::int32_t>& values, int i, int otherwise = 0)
{
    return i >= 0 && static_cast<std::size_t>(i) < values.size() ? values[static_cast<std::size_t>(i)] : otherwise;
}

// The label of a categorical factor's level as the fit wrote it, padded to its width.
inline std::string levelLabel(const records::CProcDoc& record, int factor, int level)
{
    const std::vector<std::int32_t>& counts = integers(record.columnTable[kBLevelCounts]);
    int first = 0;
    for (int k = 0; k < factor; ++k)
        first += integerAt(counts, k);
    const std::string* labels = record.columnTable[kBLevelLabels].characters();
    const auto from = static_cast<std::size_t>(first + level) * kLevelLabelWidth;
    if (!labels || from >= labels->size())
        return std::string(kLevelLabelWidth, ' ');
    std::string label = labels->substr(from, kLevelLabelWidth);
    label.resize(kLevelLabelWidth, ' ');
    return label;
}

// What the panes read of the record.
struct Model {
    const records::CProcDoc& record;
    int d = 0, c = 0, q = 0, p = 0, ne = 0, estimable = 0;
    bool constant = true, typeIII = true;

    explicit Model(const records::CProcDoc& r)
        : record(r), d(std::clamp(word(r, kOptDependentCount), 0, kMaxDependents)), c(word(r, kOptCategoricalCount)),
          q(word(r, kOptQuantitativeCount)), p(word(r, kOptColumnCount)), ne(word(r, kOptEffectCount)),
          estimable(word(r, kOptEstimableCount)), constant(word(r, kOptConstant) != 0),
          typeIII(word(r, kOptTypeIII) != 0)
    {
    }

    // The typed result of response j.
    GlmResponseResult response(int j) const { return LoadResponseResult(record, j); }
    std::string dependentName(int j) const { return record.variableTable[static_cast<std::size_t>(j)].expression; }
    std::string factorName(int k) const
    {
        return k >= 0 && k < c + q
                   ? modframework::TrimBlanks(record.columnTable[static_cast<std::size_t>(k)].expression)
                   : std::string();
    }
    // The effect's display name with each factor letter replaced by the factor's name.
    std::string effectName(int e) const
    {
        const std::string* names = record.columnTable[kBModelText].characters();
        std::string display;
        const auto from = static_cast<std::size_t>(e) * kEffectNameWidth;
        if (names && from < names->size())
            display = modframework::TrimBlanks(names->substr(from, kEffectNameWidth));
        std::string name;
        for (char ch : display) {
            const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            if (upper >= 'A' && upper <= 'Z' && upper - 'A' < c + q)
                name += factorName(upper - 'A');
            else
                name += ch;
        }
        return name;
    }
    int effectiveDf(int e) const { return integerAt(integers(record.variableTable[kAEffectiveDf]), e); }
    int errorCode(int e) const { return integerAt(integers(record.variableTable[kAErrorTerms]), e, 1); }
    double effectSS(const GlmResponseResult& result, int e) const
    {
        return GlmResponseResult::at(typeIII ? result.typeIII : result.typeI, e);
    }
    // The error mean square and df an effect is tested against (mean square missing when none).
    void errorTerm(const GlmResponseResult& result, int e, double& ms, double& df) const
    {
        const int code = errorCode(e);
        ms = kMissing;
        df = 0;
        if (code == 1) {
            df = std::round(result.residualDf);
            if (df >= 1)
                ms = result.residualSS / df;
        } else if (code >= 2 && code - 2 < ne) {
            df = effectiveDf(code - 2);
            const double ss = effectSS(result, code - 2);
            ms = df >= 1 ? (ss == 0.0 ? 0.0 : ss / df) : kMissing;
        }
    }
    void errorTerm(int j, int e, double& ms, double& df) const { errorTerm(response(j), e, ms, df); }
    // The effect a model column belongs to, -1 for the constant; index gets the column's place
    // among the effect's columns.
    int effectOfColumn(int column, int* index = nullptr) const
    {
        if (constant) {
            if (column == 0)
                return -1;
            --column;
        }
        const std::vector<std::int32_t>& df = integers(record.columnTable[kBEffectDf]);
        for (int e = 0; e < ne; ++e) {
            if (column < integerAt(df, e)) {
                if (index)
                    *index = column;
                return e;
            }
            column -= integerAt(df, e);
        }
        return ne - 1;
    }
    // A model column's name in a table: its effect's name, but for a main effect or crossing of
    // categorical factors the level each factor's part codes against its last level
    // ("group=B", "A=1*B=2"). A nested effect's columns keep the effect's name.
    std::string columnName(int column) const
    {
        int index = 0;
        const int e = effectOfColumn(column, &index);
        const int kind = integerAt(integers(record.columnTable[kBEffectKinds]), e);
        if (kind != kCategorical && kind != kCategoricalCrossed && kind != kMixedCrossed)
            return effectName(e);
        const std::string* labels = record.columnTable[kBModelLabels].characters();
        const auto from = static_cast<std::size_t>(e) * kEffectNameWidth;
        const std::string label = labels && from < labels->size() ? labels->substr(from, kEffectNameWidth) : "";
        std::vector<std::string> parts;
        int f = 1;
        // The last factor's level varies fastest, as the design columns are made.
        for (auto it = label.rbegin(); it != label.rend(); ++it) {
            const int factor = *it - 'A';
            if (*it < 'A' || *it > 'Z' || factor >= c + q)
                continue;
            if (factor >= c) {
                parts.push_back(factorName(factor));
                continue;
            }
            const int levels = levelCount(factor);
            if (levels < 2)
                return effectName(e);
            const int level = (index / f) % (levels - 1);
            parts.push_back(factorName(factor) + "=" + modframework::TrimBlanks(levelLabel(record, factor, level)));
            f *= levels - 1;
        }
        std::string name;
        for (auto it = parts.rbegin(); it != parts.rend(); ++it)
            name += (name.empty() ? "" : "*") + *it;
        return name;
    }
    int levelCount(int factor) const { return integerAt(integers(record.columnTable[kBLevelCounts]), factor); }
    bool aliased(int column) const { return integerAt(integers(record.columnTable[kBAliased]), column) != 0; }
};

} // namespace briskel::panes
