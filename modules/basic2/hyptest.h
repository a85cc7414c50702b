// The one- and two-sample hypothesis tests from summary figures: the tests, their intervals and
// power curves as plain functions, the record's settings, and the results panes' texts. The
// binomial and Poisson tests use the exact tails at every size.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "records/analysis_record.h"
#include "records/hyptest_layout.h"

namespace records {
class PaneView;
}

namespace duvale {

struct Sample {
    int n = 100;
    double mean = 0.0;
    double sigma = 1.0;
    double proportion = 0.5;
    double rate = 1.0;
};

// What a test reads: one sample (the first) or two.
struct HypothesisInput {
    int kind = records::hyptest::kMeans;
    int alternative = records::hyptest::kNotEqual;
    bool twoSamples = false;
    bool equalVariances = true;
    double nullValue = 0.0;
    double alpha = 0.05;
    std::array<Sample, 2> samples{};
};

// A test's outcome; the missing value where a figure does not exist.
struct HypothesisResult {
    bool tooSmall = false; // a mean or deviation from one observation: no test
    double estimate = 0;   // the sample's figure, or the difference or ratio of the two
    double statistic = 0;  // t or z; chi-square (one deviation) or F (two)
    double df = 0;         // of t, chi-square or F's numerator
    double df2 = 0;        // F's denominator
    double pValue = 0;
    double lowerBound = 0; // the interval; a one-sided one keeps both ends but for deviations
    double upperBound = 0;
    double halfWidth = 0;  // of the means' and the two-sample intervals
    bool approximationWarning = false;
};

HypothesisResult RunHypothesisTest(const HypothesisInput& input);

// The power curve's settings: the true value's range before the axis rounds it, and the
// deviations (or the pooled proportion or rate) the curve assumes.
struct PowerSettings {
    double plotParameter = 1.0;
    double plotSigma2 = 1.0;
};
struct PowerRange {
    double lower = 0;
    double upper = 0;
};
// False with no curve (a sample of one observation for means and deviations).
bool PowerCurveRange(const HypothesisInput& input, const PowerSettings& settings, PowerRange& range);
// The probability of rejecting the null hypothesis when the true value is x; the missing value
// where it does not exist.
double RejectionProbability(const HypothesisInput& input, const PowerSettings& settings, double x);

// The largest count k whose lower tail P(X <= k) does not exceed q: -1 where even P(X <= 0)
// does, n at q >= 1; the missing value for p outside 0 to 1 or q below 0.
double BinomialQuantile(double q, double p, double n);
// The same for a Poisson count of mean n rate; the missing value for q outside 0 to 1 or a rate
// below 0.
double PoissonQuantile(double q, double rate, double n);

// The record's settings, by its procedure code.
HypothesisInput HypothesisInputOf(const records::CProcDoc& record);
PowerSettings PowerSettingsOf(const records::CProcDoc& record);
// The power curve's deviations or pooled figure from the inputs: the pooled deviation for the
// pooled means test, each sample's own for the unequal-deviations test.
void ResetPowerSettings(records::CProcDoc& record);
// The defaults of a new analysis' input dialog.
HypothesisInput DefaultHypothesisInput(bool twoSamples);
// The inputs into the record, and the options of a new analysis.
void StoreHypothesisInput(records::CProcDoc& record, const HypothesisInput& input);
void SetHypothesisDefaults(records::CProcDoc& record);

// The results pane (item 1); it writes the results area.
std::string HyptestSummaryText(records::CProcDoc& record);
// The Commentator's paragraphs of section (item) 1 or 8 of the one- and two-sample procedures.
std::string Hyptest1Interpret(const records::CProcDoc& record, int section);
std::string Hyptest2Interpret(const records::CProcDoc& record, int section);
// The power curve (item 8).
int BuildHyptestPlot(records::PaneView* view, int slot, int item);
// The power curve of a test in the record's graph pane, with the first title line given (the
// level and what the curve assumes); the missing curve's reason where it has none.
int BuildPowerCurvePane(records::PaneView* view, int slot, int item, const HypothesisInput& input,
                        const PowerSettings& settings, const std::string& titleLine);
// A power curve over the range (none: the sample is too small for one), titled by the given
// line and the horizontal axis' string.
int BuildCurvePane(records::PaneView* view, int slot, int item, const PowerRange* range,
                   const std::function<double(double)>& power, const std::string& titleLine, int horizontalTitle);

} // namespace duvale
