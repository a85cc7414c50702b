// Probability Distributions: the catalogue of its 22 distributions, the parameter sets kept in
// the record, their evaluation through the framework's distributions by kind, and the texts of
// its four text panes.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "modules/framework/distribution_kinds.h"
#include "records/analysis_record.h"
#include "records/probdist_layout.h"

namespace duvale {

using namespace records::probdist;

struct CatalogueEntry {
    modframework::DistributionKind kind;
    int parameters;                             // 1 to 3
    std::array<int, kMaxParameters> labels;     // string ids
    std::array<bool, kMaxParameters> integer;   // entered as whole numbers
    std::array<double, kMaxParameters> defaults; // of set 1 when the distribution is chosen
};

// Entry k of the catalogue (0 to 21; counts first, each group alphabetical).
const CatalogueEntry& CatalogueOf(int distribution);
modframework::DistributionKind ProbdistKindOf(int distribution);
inline bool IsCountDistribution(int distribution) { return distribution < kFirstContinuous; }

// What the panes read of the record.
struct ProbdistSettings {
    int distribution = kNormal;
    int parameterCount = 2;
    std::array<bool, kSetCount> active{};
    std::array<std::array<double, kSetCount>, kMaxParameters> parameters{}; // [j][i]
    std::array<double, kSetCount> criticalValues{};
    std::array<double, kSetCount> tailAreas{};
    int sampleSize = kDefaultSampleSize;
};
ProbdistSettings SettingsOf(const records::CProcDoc& record);

double ParameterOf(const records::CProcDoc& record, int parameter, int set);
void SetParameter(records::CProcDoc& record, int parameter, int set, double value);

// Sets the parameter count and the active flags of the five sets; 1.
int CountDistributionParameters(records::CProcDoc& record);
// Every parameter missing, then the chosen distribution's defaults in set 1.
void ResetDistributionParameters(records::CProcDoc& record);
// The record of a new analysis: the distribution, its defaults, 0 as the one value of the
// tail-areas pane, the five usual probabilities, 100 draws.
void SetUpProbdistRecord(records::CProcDoc& record, int distribution);

// Set i (0 to 4) evaluated: the tails P(X < x) and P(X > x) (a count x lies in neither), the
// density or probability at x, the quantile of a lower tail p. NaN where the set has no
// distribution.
double ProbdistLowerTail(const ProbdistSettings& settings, int set, double x);
double ProbdistUpperTail(const ProbdistSettings& settings, int set, double x);
// The density is the missing value outside the support (below a lower end, above an upper one)
// and at a pole; a count's probability at a value that is no whole number is 0.
double ProbdistDensity(const ProbdistSettings& settings, int set, double x);
double ProbdistQuantile(const ProbdistSettings& settings, int set, double p);
// P(X <= x).
double ProbdistCdf(const ProbdistSettings& settings, int set, double x);
modframework::PlotRange ProbdistPlotRange(const ProbdistSettings& settings, int set);

// The pane texts (lines end in CR LF), without the Commentator's paragraphs. The tail-areas and
// critical-values panes leave their first values in the record's pane results.
std::string ProbdistSummaryText(const records::CProcDoc& record);
std::string ProbdistTailAreasText(records::CProcDoc& record);
std::string ProbdistCriticalValuesText(records::CProcDoc& record);
std::string ProbdistRandomNumbersText(const records::CProcDoc& record);

// The value that graph item 8 to 12 plots at x: the density or probability, P(X <= x), P(X > x),
// its logarithm, the hazard (density over P(X > x)); the missing value where it has none.
double ProbdistPlotValue(const ProbdistSettings& settings, int set, int item, double x);
// Builds graph item 8 to 12; 1.
int BuildProbdistPlot(records::PaneView* view, int slot, int item);

class RandomNumbers;

// The active sets that Save Results offers, in set order (their count).
int SavedSamplesOffered(const records::CProcDoc& record, std::array<int, kSetCount>& sets);
// `size` values of the set drawn in turn from the generator.
std::vector<double> DrawSample(RandomNumbers& random, const ProbdistSettings& settings, int set, int size);
// Save Results: the chosen sets' samples, drawn from a sequence the clock seeds, into the sheet,
// each value in full. Nothing with the analysis in error.
void SaveProbdistResults(records::CProcDoc& record);

// The Commentator's paragraph of an item (1 to 4, 8 to 12; empty for any other), quoting the
// first value's tail areas and the first probability's critical value that the panes left.
std::string ProbdistInterpret(const records::CProcDoc& record, int section);

} // namespace duvale
