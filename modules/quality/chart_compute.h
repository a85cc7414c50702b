#pragma once

// The computation of every control chart as plain values: the subgroups and their statistics,
// the grand centre, the mean dispersion and the sigma estimate; the smoothed and cumulated
// statistics of the moving-average, EWMA and CuSum kinds; the control limits, constant and per
// subgroup; the V-mask; the normalized form; the beyond-limit flags and the overlay lines.

#include <array>
#include <cstdint>
#include <vector>

#include "records/control_chart_layout.h"
#include "records/missing_value.h"

namespace quental {

// The options the computation reads (the record's option words and doubles).
struct ChartSettings {
    int kind = records::controlchart::kXbarR;
    int inputForm = 0; // 0 observations, 1 subgroup statistics
    bool controlToStandard = false;
    bool normalize = false;
    bool useAverageSize = true;
    bool specifyLimits = false;
    int excludeSubgroup = -32768;
    int maOrder1 = 5;
    int maOrder2 = 3;
    bool maLine1 = false;
    bool ewmaLine1 = false;
    bool maLine2 = false;
    bool ewmaLine2 = false;
    double lambda1 = 0.1;
    double lambda2 = 0.1;
    // Sigma multiples: upper and lower of the first chart, then of the second; the missing
    // value switches a limit off.
    std::array<double, 4> multiples{3.0, -3.0, 3.0, -3.0};
    double stdMean = records::kMissing;
    double stdSigma = records::kMissing;
    std::array<double, 6> given{records::kMissing, records::kMissing, records::kMissing,
                                records::kMissing, records::kMissing, records::kMissing};
    double cusumAlpha = 0.05;
    double cusumBeta = 0.05;
    double cusumShift = 1.0;
    int vmaskPlacement = 0; // 0: at the last subgroup
    // Runs rules A to F: switches, the parameters (L_A, L_B, W_C, K_C, W_D, K_D, K_E, K_F) and
    // the sigmas of rules C to F.
    std::array<bool, 6> runsOn{true, true, true, true, true, true};
    std::array<int, 8> runsParams{8, 8, 5, 4, 3, 2, 15, 8};
    std::array<double, 4> runsSigmas{1.0, 2.0, 1.0, 2.0};
    // The capability indices' limits: upper (USL), nominal and lower (LSL).
    double usl = records::kMissing;
    double nominal = records::kMissing;
    double lsl = records::kMissing;
};

// Capability indices of a chart: Cp, Cpk, Cpk (upper), Cpk (lower), Cr, Cpm, K.
enum CapabilityIndex : int { kCp, kCpk, kCpkUpper, kCpkLower, kCr, kCpm, kK };

// The input columns, one value per data-sheet row (missing -32768); an absent column is empty.
struct ChartInput {
    int rows = 0; // data-sheet rows at set-up
    std::vector<double> observations;
    std::vector<double> statistic;
    std::vector<double> dispersion;
    std::vector<double> sizes; // subgroup numbers (observations form) or sizes
};

struct ChartOutcome {
    int error = 0; // a message id, 0 when computed
    bool constantSize = true;
    double subgroupCount = 0.0;
    double averageSize = 0.0;
    double usedCount = 0.0;
    double centre = records::kMissing;
    double meanDispersion = records::kMissing;
    double sigma = records::kMissing;
    double pooledDf = 0.0;
    double rawLcl1 = records::kMissing;
    double cusumMeanDeviation = records::kMissing;
    int vmaskPosition = 0;
    std::array<double, 6> limits{};    // UCL1, CL1, LCL1, UCL2, CL2, LCL2 as drawn
    std::array<double, 6> unclamped{}; // the same, never clamped
    // One entry per subgroup (L of them).
    std::vector<double> sizes, stat1, stat2;
    std::vector<double> upper1, lower1, upper2, lower2;
    std::vector<double> rawUpper1, rawLower1, rawUpper2, rawLower2;
    std::vector<double> overlay1, ewma1, ma2, ewma2; // see records/control_chart_layout.h
    std::vector<double> numbers;                     // subgroup numbers
    std::vector<std::int32_t> beyond1, beyond2;
    // Runs rules violated: bits 0 to 5 rules A to F on the first chart, bits 6 to 11 on the
    // second.
    std::vector<std::int32_t> runs;
    std::array<double, 7> capability{records::kMissing, records::kMissing, records::kMissing, records::kMissing,
                                     records::kMissing, records::kMissing, records::kMissing};
};

// Computes the chart. The exclusion flags are kept unless a reset is asked for or their length
// is no longer the number of subgroups. Under control to standard an attribute chart's
// standard sigma is set in the settings.
ChartOutcome ComputeChart(const ChartInput& input, ChartSettings& settings, std::vector<std::int32_t>& excluded,
                          bool reset);

// One limit for subgroup size n (records::controlchart::Limit); the missing value where it is
// switched off or not defined. `rawLcl1` receives the first chart's lower limit before
// clamping when that limit is asked for.
double ChartLimitValue(const ChartOutcome& outcome, const ChartSettings& settings, int which, double n,
                       bool unclamped, double* rawLcl1 = nullptr);

// The runs rules of one chart (0 first, 1 second) into outcome.runs.
void ComputeRunsRules(ChartOutcome& outcome, const ChartSettings& settings, const std::vector<std::int32_t>& excluded,
                      int chart);
// The capability indices from the process mean and sigma; Cpm from the observations.
std::array<double, 7> ComputeChartCapability(const ChartOutcome& outcome, const ChartSettings& settings,
                                             const std::vector<double>& observations, int rows);

// The overlay lines of a series: moving averages of order k and EWMAs with lambda, missing
// values passed through; an EWMA starts from `start` (the missing value: from the first value).
std::vector<double> MovingAverages(const std::vector<double>& x, int order);
std::vector<double> Ewmas(const std::vector<double>& x, double lambda, double start);

} // namespace quental
