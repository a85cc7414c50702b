// The first sample-size procedure: how many observations one sample needs to estimate a normal
// mean or deviation, a binomial proportion or a Poisson rate to a tolerance, or to test it with
// a given power, and what margin a given size achieves; its record, results pane, power curve
// and Commentator paragraphs.
#pragma once

#include <string>

#include "modules/basic2/hyptest.h"
#include "records/analysis_record.h"
#include "records/samsize_layout.h"

namespace records {
class PaneView;
}

namespace duvale {

struct SampleSizeSettings {
    int parameter = records::hyptest::kMeans;
    int givenSize = 30;
    int alternative = records::hyptest::kNotEqual;
    int mode = records::samsize::kTolerance;
    double mean = 0.0;
    double sigma = 1.0;
    double proportion = 0.5;
    double rate = 1.0;
    double confidence = 95.0;
    double difference = 1.0;
    double tolerance = 1.0;
    double percent = 10.0;
    double power = 95.0;
};

// The largest size the procedure reports; a larger one cannot be determined.
inline constexpr int kLargestSampleSize = 9999999;

// The size the settings need (the given size in mode 3), or records::samsize::kNoSize when it
// cannot be determined: a tolerance, percent or difference that is not positive, a percent of a
// mean of 0, a difference that leaves a proportion's range, or a size above kLargestSampleSize.
int RequiredSampleSize(const SampleSizeSettings& settings);
// The margin n observations achieve (mode 3); the missing value where none exists (the
// deviation, or a mean from fewer than two).
double AchievedMargin(const SampleSizeSettings& settings, int n);
// The test whose power the size is for, with n observations.
HypothesisInput PowerTestOf(const SampleSizeSettings& settings, int n);
// The true value the power is for: the null value moved by the difference to the alternative's
// side, below it for "less than".
double TrueSampleValue(const SampleSizeSettings& settings);

SampleSizeSettings SampleSizeSettingsOf(const records::CProcDoc& record);
void StoreSampleSizeSettings(records::CProcDoc& record, const SampleSizeSettings& settings);
// The difference and tolerance a parameter starts from: sigma for the mean's difference, else a
// tenth of sigma, the proportion or the rate.
void UseParameterDefaults(SampleSizeSettings& settings);
// The range of the difference to detect, which keeps the alternative value inside the
// parameter's range.
void DifferenceLimits(const SampleSizeSettings& settings, double& low, double& high);
// The percent criterion needs a reference value: not for a mean of 0.
bool PercentAllowed(const SampleSizeSettings& settings);

// The second sample-size procedure's settings: two means, two deviations, two proportions, two
// rates or k means, and the criterion (the modes of one sample).
enum Comparison : int { kTwoMeans = 0, kTwoDeviations = 1, kTwoProportions = 2, kTwoRates = 3, kSeveralMeans = 4 };
struct TwoSampleSizeSettings {
    int comparison = kTwoMeans;
    int givenSize = 30;
    int alternative = records::hyptest::kNotEqual;
    int criterion = records::samsize::kTolerance;
    int groups = 3;
    double allocation = 50.0; // percent of the observations in sample 1
    double sigma = 1.0;
    double proportion = 0.5;
    double rate = 1.0;
    double confidence = 95.0;
    double difference = 1.0;
    double tolerance = 1.0;
    double percent = 10.0;
    double power = 95.0;
    double nullValue = 0.0; // a difference, or the ratio of the deviations
};
// The sizes: the two samples' (each group's for k means) and the total; all kNoSize when they
// cannot be determined.
struct TwoSampleSizes {
    int n1 = records::samsize::kNoSize;
    int n2 = records::samsize::kNoSize;
    int total = records::samsize::kNoSize;
};
TwoSampleSizes RequiredTwoSampleSizes(const TwoSampleSizeSettings& settings);
// The true value the power is for: a difference moved from the null difference to the
// alternative's side (k means, whose F test has no side: above it); a ratio of deviations the null
// ratio times 1 + difference, the difference's sign giving the side.
double TrueTwoSampleValue(const TwoSampleSizeSettings& settings);
// The tolerance the given sizes achieve (criterion 3); the missing value for the deviations and
// where it does not exist.
double AchievedTwoSampleTolerance(const TwoSampleSizeSettings& settings, const TwoSampleSizes& sizes);

// The power curve of the comparison at the sizes: its range of true values (false: none for
// samples this small) and the rejection probability at a true value.
bool TwoSampleSizeCurveRange(const TwoSampleSizeSettings& settings, const TwoSampleSizes& sizes, PowerRange& range);
double TwoSampleSizePower(const TwoSampleSizeSettings& settings, const TwoSampleSizes& sizes, double x);

TwoSampleSizeSettings TwoSampleSizeSettingsOf(const records::CProcDoc& record);
void StoreTwoSampleSizeSettings(records::CProcDoc& record, const TwoSampleSizeSettings& settings);
TwoSampleSizes TwoSampleSizesOf(const records::CProcDoc& record);
// The difference and tolerance a comparison starts from, the difference's range, and whether
// the percent criterion has a null value to take it of.
void UseComparisonDefaults(TwoSampleSizeSettings& settings);
void ComparisonDifferenceLimits(const TwoSampleSizeSettings& settings, double& low, double& high);
void ComputeTwoSampleSizes(records::CProcDoc& record);
std::string Samsize2SummaryText(records::CProcDoc& record);
std::string Samsize2Interpret(const records::CProcDoc& record, int section);
int BuildSamsize2Plot(records::PaneView* view, int slot, int item);

// The computation: the size into the record.
void ComputeSampleSize(records::CProcDoc& record);
std::string Samsize1SummaryText(records::CProcDoc& record);
std::string Samsize1Interpret(const records::CProcDoc& record, int section);
int BuildSamsize1Plot(records::PaneView* view, int slot, int item);

} // namespace duvale
