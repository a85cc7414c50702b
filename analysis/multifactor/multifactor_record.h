#pragma once

// What the panes, options and Save Results of Multifactor ANOVA read of the record: the work
// vectors by index, level names, term labels, and the error term each term is tested against.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/framework/record_slots.h"
#include "analysis/multifactor/multifactor_fit.h"
#include "analysis/multifactor/multifactor_result.h"
#include "records/missing_value.h"
#include "records/multifactor_layout.h"

namespace orvan::multifactor {

class RecordView {
public:
    explicit RecordView(const AnalysisRecord& record) : r_(record), anova_(LoadAnova(record)) {}

    const AnalysisRecord& record() const { return r_; }
    // The results area has no read-only accessor; nothing here writes to it.
    const records::multifactor::Results& results() const
    {
        return const_cast<AnalysisRecord&>(r_).results<records::multifactor::Results>();
    }
    int word(int w) const { return r_.optionBlock1[static_cast<std::size_t>(w)]; }
    int factors() const { return word(records::multifactor::kWordFactors); }
    int covariates() const { return word(records::multifactor::kWordCovariates); }
    int terms() const { return word(records::multifactor::kWordTerms); }
    int order() const { return word(records::multifactor::kWordMaxOrder); }
    double confidence() const { return r_.optionValue(records::multifactor::kValueConfidence); }
    const AnovaResult& anova() const { return anova_; }
    double mse() const { return anova_.residualMeanSquare; }
    double dfE() const { return anova_.residualDf; }

    int levels(int f) const
    {
        return f >= 0 && f < records::multifactor::kMaxFactors ? static_cast<int>(results().levels[f] + 0.5) : 0;
    }
    // The first per-level position of factor f.
    int offset(int f) const
    {
        int at = 0;
        for (int g = 0; g < f; ++g)
            at += levels(g);
        return at;
    }
    // The first cell of the pair (f, g), f < g.
    int pairOffset(int f, int g) const
    {
        int at = offset(factors());
        for (int a = 0; a < factors(); ++a)
            for (int b = a + 1; b < factors(); ++b) {
                if (a == f && b == g)
                    return at;
                at += levels(a) * levels(b);
            }
        return at;
    }
    // The index among all terms of the pair's interaction.
    int pairTerm(int f, int g) const
    {
        int t = factors();
        for (int a = 0; a < factors(); ++a)
            for (int b = a + 1; b < factors(); ++b, ++t)
                if (a == f && b == g)
                    return t;
        return -1;
    }

    std::string factorName(int f) const { return r_.columnTable[static_cast<std::size_t>(f)].expression; }
    std::string responseName() const { return entry(records::multifactor::kEntryResponse).expression; }
    // The name of a level as stored, 20 characters.
    std::string levelName(int position) const
    {
        const std::string* names = entry(records::multifactor::kEntryLevelLabels).characters();
        const auto at = static_cast<std::size_t>(position) * kLabelWidth;
        if (!names || position < 0 || at + kLabelWidth > names->size())
            return std::string(kLabelWidth, ' ');
        return names->substr(at, kLabelWidth);
    }
    std::string termLabel(int t) const { return anova_.label(t); }

    int count(int cell) const { return flag(records::multifactor::kEntryCellCounts, cell, 0); }
    double cellMean(int cell) const { return number(records::multifactor::kEntryCellMeans, cell); }
    double lsMean(int cell) const { return number(records::multifactor::kEntryLeastSquaresMeans, cell); }
    double standardError(int cell) const { return number(records::multifactor::kEntryMeanErrors, cell); }
    bool included(int t) const { return anova_.included(t); }
    int errorCode(int t) const { return anova_.errorCode(t); }
    int termDf(int t) const { return anova_.df(t); }
    bool adjusted() const { return word(records::multifactor::kWordAdjusted) != 0; }
    // The sum of squares in force (sequential or adjusted) of term t.
    double termSS(int t) const
    {
        const double v = anova_.sumOfSquares(covariates() + t, adjusted());
        return records::isMissing(v) ? 0.0 : v;
    }
    // A term's mean square as an error term: 0 when its sum of squares is 0.
    double termMeanSquare(int t) const
    {
        const double ss = termSS(t);
        const int df = termDf(t);
        return ss == 0.0 || df <= 0 ? 0.0 : ss / df;
    }

    const records::VariableEntry& entry(int which) const { return r_.variableTable[static_cast<std::size_t>(which)]; }

private:
    int flag(int which, int index, int fallback) const
    {
        const std::vector<std::int32_t>* v = entry(which).flags();
        return v && index >= 0 && static_cast<std::size_t>(index) < v->size() ? (*v)[static_cast<std::size_t>(index)]
                                                                              : fallback;
    }
    double number(int which, int index) const
    {
        const std::vector<double>* v = entry(which).numbers();
        return v && index >= 0 && static_cast<std::size_t>(index) < v->size() ? (*v)[static_cast<std::size_t>(index)]
                                                                              : records::kMissing;
    }

    const AnalysisRecord& r_;
    AnovaResult anova_;
};

// The error term of a term: its mean square (missing when the term is not tested, or the
// residual mean square is missing) and its degrees of freedom.
struct ErrorTerm {
    int code = 1;
    double meanSquare = records::kMissing;
    int df = 0;
};

inline ErrorTerm ErrorTermOf(const RecordView& v, int term)
{
    ErrorTerm e;
    e.code = v.errorCode(term);
    e.df = static_cast<int>(v.dfE() + 0.5);
    if (e.code == 1) {
        e.meanSquare = v.mse();
    } else if (e.code >= 2 && e.code - 2 < v.terms()) {
        e.meanSquare = v.termMeanSquare(e.code - 2);
        e.df = v.termDf(e.code - 2);
    }
    return e;
}

// What the stored standard errors (residual-based) are multiplied by for a term tested against
// another error: 1 with a zero residual mean square; missing when there is no usable ratio
// (the term is not tested, or no residual degrees of freedom leave a mean square to compare).
inline double ErrorScale(const RecordView& v, const ErrorTerm& e)
{
    const double mse = v.mse();
    if (mse == 0.0)
        return 1.0;
    if (records::isMissing(e.meanSquare) || records::isMissing(mse) || e.code == 0)
        return records::kMissing;
    const double ratio = e.meanSquare / mse;
    return ratio >= 0.0 ? std::sqrt(ratio) : records::kMissing;
}

} // namespace orvan::multifactor
