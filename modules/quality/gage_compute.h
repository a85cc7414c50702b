#pragma once

// The gage studies' computation over plain values: the level coding of the operator, part and
// trial columns, the d2* constants of averaged ranges, the average-and-range and ANOVA studies
// with their confidence limits, the range method, and the run sheet of the data setup with its
// run-time generator.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "modules/framework/runtime_random.h"

namespace quental {

// ---- Levels ---------------------------------------------------------------------------------

// A factor column coded into levels 1 .. count in ascending order (numbers by value, texts by
// their characters); 0 marks a row with a missing or blank value. Labels of level k at k - 1,
// at most 20 characters.
struct FactorLevels {
    std::vector<int> codes;
    std::vector<std::string> labels;
    int count() const { return static_cast<int>(labels.size()); }
};
FactorLevels CodeFactorLevels(std::span<const double> values);
// Character data: `rows` fields of `width` characters each, blank-padded.
FactorLevels CodeFactorLevels(std::string_view packed, int width, std::size_t rows);

// ---- d2* ------------------------------------------------------------------------------------

// The expected range of m normal values in units of their standard deviation, corrected for an
// average of g such ranges, and the degrees of freedom of its chi approximation.
struct AdjustedRangeFactor {
    double d2star = 0.0;
    double nu = 0.0;
};
AdjustedRangeFactor AdjustedD2(int m, int g);

// ---- Average-and-range and ANOVA studies ------------------------------------------------------

struct GageStudyInput {
    FactorLevels operators, parts, trials;
    std::span<const double> measurements; // missing: -32768
    int method = 2;                       // 2 average and range, 3 ANOVA
    bool includeInteraction = true;
    double studyFactor = 5.15; // k: how many standard deviations a spread spans
};

struct GageStudy {
    int error = 0; // 0, or the message id of the refusal
    int operators = 0, parts = 0, trials = 0;
    // Cell (o, p) from 0 at o * parts + p.
    std::vector<double> cellMeans, cellRanges;
    std::vector<double> operatorMeans, partMeans, operatorAverageRanges, partAverageRanges;
    double averageRange = 0, operatorMeansRange = 0, partMeansRange = 0, partRangesMean = 0, cellRangesMean = 0;
    double ssOperators = 0, ssParts = 0, ssInteraction = 0, ssTotal = 0, ssError = 0, grandMean = 0;
    double evSpread = 0, avSpread = 0, ivSpread = 0, rrSpread = 0, pvSpread = 0, tvSpread = 0;
    double repeatabilityDF = 0, operatorDF = 0, partDF = 0;
    // ANOVA method: the mean squares (msInteraction 0 without the interaction) and the error df.
    double msOperators = 0, msParts = 0, msInteraction = 0, msError = 0;
};

GageStudy ComputeGageStudy(const GageStudyInput& input);

// The rows of the gage report in their order; Interaction only for the ANOVA method with it.
enum GageSource : int { kRepeatability, kReproducibility, kInteraction, kRR, kPartToPart, kSourceCount };

struct GageLimits {
    std::array<double, kSourceCount> lower{};
    std::array<double, kSourceCount> upper{};
};
// The confidence limits of the spreads at `level` percent (0 < level < 100).
GageLimits GageConfidenceLimits(const GageStudy& study, int method, bool includeInteraction, double studyFactor,
                                double level);

// ---- Range method -----------------------------------------------------------------------------

struct RangeMethodStudy {
    int error = 0;
    int pairs = 0;
    int lastPairRow = 0; // from 1
    double averageRange = 0;
    double sigma = 0;
};
RangeMethodStudy ComputeRangeMethod(std::span<const double> operatorA, std::span<const double> operatorB);

// ---- Box-and-whisker --------------------------------------------------------------------------

// One box of a gage box plot: quartiles as the framework's summary statistics give them, the
// fences 1.5 and 3 interquartile ranges beyond them, and the whisker ends inside the inner fences.
struct GageBox {
    double minimum = 0, lowerQuartile = 0, median = 0, mean = 0, upperQuartile = 0, maximum = 0;
    double lowerWhisker = 0, upperWhisker = 0;
    std::vector<double> outside, farOutside;
};
GageBox ComputeGageBox(std::vector<double> values, bool outlierSymbols);

// ---- Run sheet -------------------------------------------------------------------------------------

// A random permutation of 1 .. parts drawn from the generator as the setup draws it; 1 .. parts
// in order when not randomised.
std::vector<int> ShufflePartOrder(int parts, bool randomize, modframework::RuntimeRandom& random);

// Every run of a study: operator (from 0), part and trial (from 1), grouped by operator, within
// it by trial, within a trial in the block's part order.
struct GageRun {
    int operatorIndex;
    int part;
    int trial;
};
std::vector<GageRun> GenerateRunSheet(int operators, int parts, int trials, bool randomize,
                                  modframework::RuntimeRandom& random);

} // namespace quental
