#pragma once

// General Linear Models' part of the analysis record: its code and command, the words of option
// block 1, the doubles of block 2, the entries of tables A and B that hold the analysis' texts
// and the fit's blocks, the layout of a response's result block and the pane results that the
// Commentator reads. The module, its panes and the tests read this one header. The shared
// regression panes (reports, residual and response plots) use the same words in every
// procedure of the module that has them.

#include "records/module_analysis.h"
#include "records/option_limits.h"

namespace records::glm {

inline constexpr int kGlmProcCode = 2714;
inline constexpr int kGlmCommand = 32963;

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kTextItemNames[] = {
    "Analysis Summary", "Model Coefficients", "Table of Means",    "Multiple Range Tests",
    "Reports",          "Unusual Residuals",  "Influential Points"};
inline constexpr std::string_view kGraphItemNames[] = {"Scatterplot",   "Means Plot",   "Interaction Plot",
                                                       "Surface Plot",  "Contour Plot", "Observed versus Predicted",
                                                       "Residual Plots"};
inline constexpr ModuleAnalysis kAnalysis{
    .code = kGlmProcCode,
    .command = kGlmCommand,
    .title = "General Linear Models",
    .menu = {"regression models", "&General Linear Models...", 1},
    .module = &kRegressionModule,
    .entries = {.prefix = "GLM", .variant = 0, .saveResults = "GLM", .exclude = "GLM"},
    .launch = {.strings = "V-list; V10; C-list; C26>V12>V13>V17>V18; C27; C29; Sel", .beginArguments = 2},
    .textItems = kTextItemNames,
    .graphItems = kGraphItemNames,
    .help = {.tabularOptions = 40017, .graphicalOptions = 40073},
    .titleForm = TitleForm::NameOnly,
};
inline constexpr int kGlmTextItems = kAnalysis.textItemCount();
inline constexpr int kGlmGraphItems = kAnalysis.graphItemCount();

inline constexpr int kMaxDependents = 10;
inline constexpr int kMaxQuantitativeInPlots = 16;
// The response plots' contour grid: points each way, at least one interval (their divisions:
// records::kResponseDivisionLimits).
inline constexpr OptionLimits kContourResolutionLimits{2, 100};
inline constexpr int kEffectNameWidth = 26;
inline constexpr int kLevelLabelWidth = 20;
// The part of the use vector after the row flags: 1000 doubles of the hypothesis matrix, then
// one error-term code per effect.
inline constexpr int kHypothesisDoubles = 1000;
inline constexpr int kUseVectorTail = 2 * kHypothesisDoubles + 256;

// Option words of block 1. Words marked as results are set by the set-up or the fit.
enum GlmOption : int {
    kOptResponseShown = 0,          // the dependent variable the panes show
    kOptMultivariate = 1,           // all responses fitted jointly, MANOVA tests shown
    kOptConstant = 2,               // a constant in the model
    kOptInteractionAxis = 3,        // interaction plot: 0 the first factor across, 1 the second
    kOptTypeIII = 4,                // sums of squares: 1 Type III, 0 Type I
    kOptInteractionShown = 5,       // interaction plot: which two-factor interaction
    kOptDependentCount = 6,         // result: d
    kOptQuantitativeCount = 7,      // result: q
    kOptCategoricalCount = 8,       // result: c
    kOptColumnCount = 9,            // result: p
    kOptEffectCount = 10,           // result: effects
    kOptResidualKind = 11,          // residual plots: 1 studentized residuals, 0 residuals
    kOptNotRead = 12,               // kept, not read by this procedure
    kOptScatterFactor = 13,         // scatterplot: the factor across
    kOptIntervalType = 14,          // coefficient intervals: 0 two-sided, 1 lower, 2 upper bound
    kOptMeansInterval = 15,         // means plot: 0 confidence, 1 LSD, 2 Tukey, 3 Scheffe, 4 Bonferroni
    kOptMeansFactor = 16,           // means plot: the factor
    kOptCorrelations = 17,          // the correlation matrix of the estimates shown
    kOptComparisonType = 18,        // 0 all pairs, 1 versus a control, 2 the user's contrasts
    kOptControlLevel = 19,          // the control level, from 0
    kOptLastUsedRow = 20,           // result: the last used row, from 1
    kOptComparedFactor = 21,        // the categorical factor compared
    kOptComparisonMethod = 22,      // 0 LSD .. 7 Dunnett, as the comparisons pane numbers them
    kOptReportsFirstColumn = 23,    // 23 to 29: the Reports pane's columns, in order:
    kOptReportsObserved = 23,       //   observed value
    kOptReportsFitted = 24,         //   fitted value
    kOptReportsResidual = 25,       //   residual
    kOptReportsStudentized = 26,    //   studentized residual
    kOptReportsForecastError = 27,  //   standard error for forecast
    kOptReportsForecastLimits = 28, //  limits for individual forecasts
    kOptReportsMeanLimits = 29,     //   limits for forecast means
    kOptExcludedCount = 30,         // kept by the exclusion entry
    kOptResponseDisplay1 = 31,      // item 11: bit 0 show points, bit 1 contours below
    kOptContourLevels1 = 32,        // item 11: automatic number of contour levels
    kOptResponseFactors1 = 33,      // item 11: factor indexes, 4 bits each
    kOptResponseFactors2 = 34,      // item 12
    kOptResponseDisplay2 = 35,      // item 12
    kOptContourLevels2 = 36,        // item 12
    kOptDivisionsAcross1 = 37,      // item 11: horizontal divisions
    kOptDivisionsUp1 = 38,          // item 11: vertical divisions
    kOptDivisionsAcross2 = 39,      // item 12
    kOptDivisionsUp2 = 40,          // item 12
    kOptResidualPlotType = 41,      // 0 scatter, 1 normal probability plot, other autocorrelations
    kOptResidualAxis = 42,          // -2 predicted values, -1 row number, k >= 0 factor k
    kOptResidualLags = 43,          // autocorrelations: lags
    kOptProbabilityVertical = 44,   // normal probability plot: 1 vertical, 0 horizontal
    kOptProbabilityLine = 45,       // normal probability plot's line: 0 none, 1 quartiles, 2 least squares
    kOptInteractionIntervals = 46,  // 0 none, 1 confidence .. 5 Bonferroni
    kOptEstimableCount = 49,        // result: estimable model columns
    kOptResponseChanged1 = 50,      // item 11's grid must be computed again
    kOptResponseChanged2 = 51,      // item 12's
    kOptContourResolution1 = 55,    // item 11: grid points per axis
    kOptContourResolution2 = 56,    // item 12
    kOptResponsePlotType1 = 63,     // item 11: 0 surface, 1 contour, 2 or 3 square or cube plot
    kOptResponsePlotType2 = 64,     // item 12
    kOptSurfaceStyle1 = 65,         // item 11
    kOptSurfaceStyle2 = 66,         // item 12
    kOptContourStyle1 = 67,         // item 11
    kOptContourStyle2 = 68,         // item 12
    kOptLastOption = 68,
};

// Doubles of option block 2.
enum GlmOptionValue : int {
    kValueMeansLevel = 0,       // table of means, percent
    kValueComparisonLevel = 1,  // multiple comparisons
    kValueMeansPlotLevel = 2,   // means plot
    kValueCoefficientLevel = 3, // coefficient intervals
    kValuePredictionLevel = 4,  // prediction and mean limits (Reports pane, saved results)
    kValueLowFirst = 5,         // 16 quantitative factors: low values of the response plots
    kValueHighFirst = 21,       // 16: high values
    kValueHoldFirst = 37,       // 16: hold values
    kValueContourFrom = 55,
    kValueContourTo = 56,
    kValueContourBy = 57,
    kValueResidualPlotLevel = 58,
    kValueInteractionLevel = 59,
};

// Entries of table A (variableTable) and table B (columnTable) that hold the analysis' texts and
// the fit's blocks.
enum GlmTableA : int {
    kAWeight = 10,
    kAFitted = 11,
    kAModelPiece1 = 12,
    kAModelPiece2 = 13,
    kAInverse = 14, // p x p, the unscaled inverse on the raw scale
    kALeverage = 15,
    kAColumnMeans = 16,
    kAModelPiece3 = 17,
    kAModelPiece4 = 18,
    kAErrorTerms = 19,
    kAResultsFirst = 20, // one block per dependent variable
    // The least squares means the panes read, kept by the first pane that needs them and freed
    // by each computation: the means, their unscaled standard errors, then the response they
    // belong to, the counts and each effect's first cell.
    kAKeptMeans = 30,
    kAKeptUnscaled = 31,
    kAKeptCells = 32,
    kAQuantitativeMeans = 33,
    kAEffectiveDf = 34,
    kARowStatus = 35,
};
enum GlmTableB : int {
    kBModelText = 26, // the display names' block, the model text in the expression
    kBModelLabels = 27,
    kBEffectDf = 28,
    kBEffectKinds = 29,
    kBLevelCounts = 30,
    kBLevelLabels = 31,
    kBFactorLevelsFirst = 32,
    kBAliased = 59,
    kBTypeIMatrices = 60,   // multivariate: each effect's Type I hypothesis matrix, then the error matrix
    kBTypeIIIMatrices = 61, // multivariate: each effect's Type III hypothesis matrix
    kBNestedReference = 62,
    kBRowWeights = 63,
};

// Positions in the result block of one dependent variable, p model columns and ne effects.
struct ResultLayout {
    int p = 0;
    int effects = 0;
    int coefficient(int column) const { return 25 + column; }
    int varianceFactor(int column) const { return 25 + p + column; }
    int typeI(int effect) const { return 25 + 2 * p + effect; }
    int typeIII(int effect) const { return 25 + 2 * p + effects + effect; }
    int vif(int column) const { return 25 + 2 * p + 2 * effects + column; }
    int size() const { return 3 * p + 2 * effects + 25; }
};

// The first doubles of a response's result block; the coefficients and sums of squares follow
// (ResultLayout).
enum GlmResult : int {
    kResultRowsUsed = 0,
    kResultModelSS = 1,
    kResultResidualSS = 2,
    kResultTotalSS = 3,
    kResultModelDf = 4,
    kResultResidualDf = 5,
    kResultTotalDf = 6,
    kResultDurbinWatson = 7,
    kResultMeanAbsoluteError = 8,
    // The residual statistics of the estimation rows, then of the validation rows: count, mean
    // squared, mean absolute, mean absolute percentage, mean and mean percentage error.
    kResultEstimationFirst = 9,
    kResultValidationFirst = 15,
    kResultGroupStatistics = 6,
};

// Where the panes leave the values their paragraphs quote: indexes into the record's
// paneResultDoubles (P-values, percentages, statistics) and paneResults (counts, codes, flags).
namespace commentary {
// Doubles. The analysis summary (General Linear Models and the comparison of regression lines).
inline constexpr int kModelP = 0;
inline constexpr int kHighestEffectP = 1;
inline constexpr int kRSquared = 2;         // percent
inline constexpr int kAdjustedRSquared = 3; // percent
inline constexpr int kStandardError = 4;
inline constexpr int kWilksP = 5;
// The comparison of regression lines' conditional sums of squares.
inline constexpr int kSlopesP = 6;
inline constexpr int kInterceptsP = 7;
// The influential-points pane that every regression procedure shares.
inline constexpr int kAverageLeverage = 8;

// Counts. General Linear Models' summary, coefficients and multiple comparisons.
inline constexpr int kHighestEffect = 0;
inline constexpr int kWilksEffect = 1;
inline constexpr int kLargeVifs = 2;
inline constexpr int kLargeCorrelations = 3;
inline constexpr int kUnequalCounts = 4;
inline constexpr int kSignificantCount = 5;
inline constexpr int kGroupCount = 6;
// The shared unusual-residuals and influential-points panes.
inline constexpr int kStudentizedOver2 = 8;
inline constexpr int kStudentizedOver3 = 9;
inline constexpr int kLeverageOver3 = 10;
inline constexpr int kLeverageOver5 = 11;
inline constexpr int kLargeDfits = 12;
inline constexpr int kLargeCook = 13;
// The shared residual autocorrelation plot.
inline constexpr int kSignificantLags = 14;
inline constexpr int kLagsShown = 15;
// The comparison of regression lines keeps its residual and leverage counts apart.
inline constexpr int kLinesOver2 = 16;
inline constexpr int kLinesOver3 = 17;
inline constexpr int kLinesLeverage3 = 18;
inline constexpr int kLinesLeverage5 = 19;
} // namespace commentary

} // namespace records::glm
