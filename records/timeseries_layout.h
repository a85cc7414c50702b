#pragma once

// The time-series procedures' part of the analysis record: their codes and commands, the words
// of option block 1, the doubles of block 2 (read through optionValue), the entries of tables A
// and B that hold the series and its vectors, and the result doubles. The Casebook stores the
// option words and doubles, so their numbering is part of the stored format.

#include <array>

#include "records/module_analysis.h"

namespace records::timeseries {

// The procedure variants, in the order the launch rows hand them over, and their codes and
// commands.
enum Variant : int { kDescriptive = 0, kSmoothing = 1, kDecomposition = 2, kForecasting = 3 };
inline constexpr int kVariantCount = 4;
inline constexpr int kDescriptiveCode = 2282;
inline constexpr int kDescriptiveCommand = 32897;
inline constexpr int kSmoothingCode = 2298;
inline constexpr int kSmoothingCommand = 32898;
inline constexpr int kDecompositionCode = 2330;
inline constexpr int kDecompositionCommand = 32899;
inline constexpr int kForecastingCode = 2314;
inline constexpr int kForecastingCommand = 32900;
inline constexpr std::array<int, kVariantCount> kProcCodes = {kDescriptiveCode, kSmoothingCode, kDecompositionCode,
                                                              kForecastingCode};
inline constexpr std::array<int, kVariantCount> kCommands = {kDescriptiveCommand, kSmoothingCommand,
                                                             kDecompositionCommand, kForecastingCommand};
// A code that selects the module only.
inline constexpr int kModuleCode = 2362;

// The analysis as the program knows it (records/module_analysis.h): its entries, launch, item
// names (their counts are the lists' lengths), help and title.
inline constexpr std::string_view kDescriptiveTextItemNames[] = {
    "Analysis Summary",  "Data Table",           "Autocorrelations", "Partial Autocorrelations",
    "Periodogram Table", "Tests for Randomness", "Crosscorrelations"};
inline constexpr std::string_view kDescriptiveGraphItemNames[] = {"Horizontal Time Sequence Plot",
                                                                  "Vertical Time Sequence Plot",
                                                                  "Autocorrelation Function",
                                                                  "Partial Autocorrelation Function",
                                                                  "Periodogram",
                                                                  "Integrated Periodogram",
                                                                  "Crosscorrelation Function"};
inline constexpr ModuleAnalysis kDescriptiveProcedure{
    .code = kDescriptiveCode,
    .command = kDescriptiveCommand,
    .title = "Descriptive Methods",
    .menu = {"time series", "&Descriptive Methods...", 1},
    .module = &kTimeSeriesModule,
    .entries = {.prefix = "TSDescribe",
                .variant = 0,
                .saveResults = "TSDescribe",
                .optionsForm = OptionsForm::TimeSeries,
                .optionsFollowUp = OptionsFollowUp::DescriptiveSeries},
    .launch = {.strings = "V0; V1; Sel", .beginArguments = 1},
    .textItems = kDescriptiveTextItemNames,
    .graphItems = kDescriptiveGraphItemNames,
    .help = {.tabularOptions = 9006, .graphicalOptions = 9014},
};
inline constexpr std::string_view kSmoothingTextItemNames[] = {"Analysis Summary", "Data Table"};
inline constexpr std::string_view kSmoothingGraphItemNames[] = {"Time Sequence Plot", "Residual Plot"};
inline constexpr ModuleAnalysis kSmoothingProcedure{
    .code = kSmoothingCode,
    .command = kSmoothingCommand,
    .title = "Smoothing",
    .menu = {"time series", "&Smoothing...", 2},
    .module = &kTimeSeriesModule,
    .entries = {.prefix = "TSSmooth",
                .variant = 1,
                .beginAgain = "TSDescribe",
                .saveResults = "TSSmooth",
                .optionsForm = OptionsForm::TimeSeries},
    .launch =
        {.dialog = "TSDescribe", .setup = "TSDescribe", .strings = "V0; V1; Sel", .beginArguments = 1, .beginA = 1},
    .textItems = kSmoothingTextItemNames,
    .graphItems = kSmoothingGraphItemNames,
    .help = {.tabularOptions = 9083, .graphicalOptions = 9086},
};
inline constexpr std::string_view kDecompositionTextItemNames[] = {"Analysis Summary", "Data Table",
                                                                   "Seasonal Indices"};
inline constexpr std::string_view kDecompositionGraphItemNames[] = {"Trend-Cycle",
                                                                    "Seasonal Indices",
                                                                    "Irregular Component",
                                                                    "Seasonally Adjusted Data",
                                                                    "Seasonal Subseries Plot",
                                                                    "Annual Subseries Plot"};
inline constexpr ModuleAnalysis kDecompositionProcedure{
    .code = kDecompositionCode,
    .command = kDecompositionCommand,
    .title = "Seasonal Decomposition",
    .menu = {"time series", "Seasonal De&composition...", 3},
    .module = &kTimeSeriesModule,
    .entries = {.prefix = "TSDecomp",
                .variant = 2,
                .beginAgain = "TSDescribe",
                .saveResults = "TSDecomp",
                .optionsForm = OptionsForm::TimeSeries},
    .launch =
        {.dialog = "TSDescribe", .setup = "TSDescribe", .strings = "V0; V1; Sel", .beginArguments = 1, .beginA = 2},
    .textItems = kDecompositionTextItemNames,
    .graphItems = kDecompositionGraphItemNames,
    .help = {.tabularOptions = 9110, .graphicalOptions = 9114},
};
inline constexpr std::string_view kForecastingTextItemNames[] = {"Analysis Summary",
                                                                 "Forecast Table",
                                                                 "Model Comparisons",
                                                                 "Residual Autocorrelations",
                                                                 "Residual Partial Autocorrelations",
                                                                 "Residual Periodogram Table",
                                                                 "Residual Tests for Randomness"};
inline constexpr std::string_view kForecastingGraphItemNames[] = {"Time Sequence Plot",
                                                                  "Forecast Plot",
                                                                  "Residual Plots",
                                                                  "Residual Autocorrelation Function",
                                                                  "Residual Partial Autocorrelation Function",
                                                                  "Residual Periodogram",
                                                                  "Residual Crosscorrelation Function"};
inline constexpr ModuleAnalysis kForecastingProcedure{
    .code = kForecastingCode,
    .command = kForecastingCommand,
    .title = "Forecasting",
    .menu = {"time series", "&Forecasting...", 4},
    .module = &kTimeSeriesModule,
    .entries = {.prefix = "TSFcast",
                .variant = 3,
                .beginAgain = "TSDescribe",
                .saveResults = "TSFcast",
                .optionsForm = OptionsForm::TimeSeries,
                .optionsFollowUp = OptionsFollowUp::Forecast},
    .launch =
        {.form = DialogForm::M, .setup = "TSDescribe", .strings = "V0; V1; Sel", .beginArguments = 1, .beginA = 3},
    .textItems = kForecastingTextItemNames,
    .graphItems = kForecastingGraphItemNames,
    .help = {.tabularOptions = 9143, .graphicalOptions = 9151},
};
inline constexpr ModuleAnalysis kModuleProcedure{
    .code = kModuleCode,
    .module = &kTimeSeriesModule,
};
inline constexpr int kTextItems = kDescriptiveProcedure.textItemCount();
inline constexpr int kGraphItems = kDescriptiveProcedure.graphItemCount();
static_assert(kForecastingProcedure.textItemCount() == kTextItems &&
              kForecastingProcedure.graphItemCount() == kGraphItems);

// Table A.
inline constexpr int kADataVariable = 0;
inline constexpr int kATradingDays = 1;
inline constexpr int kACrossSeries = 11;
inline constexpr int kAEntryCount = 11; // entries the Casebook keeps

// Table B: the vectors of the preparation.
enum TableB : int {
    kBTimeIndex = 0,
    kBSeriesFilled = 1,
    kBAcf = 2,
    kBPacf = 3,
    kBDecompWork = 4,
    kBPeriodogram = 5,
    kBSeriesAdjusted = 6,
    kBResiduals = 7,
    kBForecasts = 8,
    kBModelStats = 9,
    kBUpperLimits = 10,
    kBLowerLimits = 11,
    kBFrequencies = 12,
    kBSmoothWork = 13,
    kBTrendCycle = 14,
    kBSeasonalIndices = 15,
    kBIrregular = 16,
    kBCcf = 17,
    kBFirstRegressor = 18, // 18 + 5 j + k: variable k of model j
    kBDifferencingSaved = 43,
    kBModelWork = 44,
};
inline constexpr int kBEntryCount = 42; // entries the Casebook keeps

// Option words of block 1. Words marked as results are written by the preparation.
enum Option : int {
    kOptSeriesLength = 0,    // result: n, the position of the last present value + 1
    kOptEstimatedCount = 1,  // result: missing values replaced by estimates
    kOptSeasonLength = 2,    // s; 0 none
    kOptAcfLags = 3,
    kOptPacfLags = 4,
    kOptCcfLags = 5,
    kOptCcfValid = 6,
    kOptPeriodogramCount = 7,
    kOptDecompMethod = 8,    // 0 multiplicative, 1 additive
    kOptRunsAboveBelow = 9,
    kOptRunsUpDown = 10,
    kOptBoxPierceLags = 11,
    kOptPeriodogramValid = 12,
    kOptAdjusted = 13,       // result: an adjustment changed the series
    kOptMathAdjust = 14,     // 0 none, 1 ln, 2 log10, 3 sqrt, 4 reciprocal, 5 power, 6 Box-Cox
    kOptSeasonalAdjust = 15, // 0 none, 1 multiplicative, 2 additive
    kOptTrendAdjust = 16,    // 0 none, 1 linear, 2 quadratic, 3 exponential, 4 S-curve
    kOptInflationTiming = 17, // 0 end, 1 middle of the period
    kOptProcVariant = 18,
    kOptTradingDaysLoaded = 19,
    kOptIntervalUnit = 20,   // 0 years .. 6 seconds, 7 other
    kOptForecastCount = 21,
    kOptForecastOption = 22,
    kOptWithheldCount = 23,
    kOptModelType = 24,      // 24 .. 28, models A to E
    kOptModelSeasonalAdjust = 29,
    kOptSelectedModel = 34,
    kOptRunsCount = 35,
    kOptDiffOrder = 36,
    kOptSeasonalDiffOrder = 37,
    kOptRemoveMean = 38,
    kOptResidualPlotForm = 39, // Forecasting's item 10: 0 against time, 1 normal probability across, 2 up
    kOptSubseriesPlot = 42,  // Seasonal Decomposition: + 1 connected subseries, + 4 cumulative annual subseries
    kOptSeqPlotPoints = 40,
    kOptSeqPlotLines = 41,
    kOptAcfLagsUsed = 43,
    kOptPacfLagsUsed = 44,
    kOptCcfCount = 45,
    kOptAcfCount = 46,
    kOptSmootherType = 47,   // 47, 48: first and second smoother
    kOptSmootherLength = 49, // 49, 50
    kOptPeriodogramPlotPoints = 51,
    kOptPeriodogramPlotLines = 52,
    kOptModelMathAdjust = 53,
    kOptModelInflationTiming = 58,
    kOptModelMaLength = 63,
    kOptModelDiffOrders = 68,
    kOptModelArimaOrders = 73,
    kOptMaxIterations = 78,
    kOptBackforecasting = 79,
    kOptLastOption = 79,
};
inline constexpr int kModelCount = 5;

// Interval units of kOptIntervalUnit, in the order of the input dialog's radio buttons.
enum IntervalUnit : int {
    kYears = 0,
    kQuarters = 1,
    kMonths = 2,
    kDays = 3,
    kHours = 4,
    kMinutes = 5,
    kSeconds = 6,
    kOther = 7,
};

// Doubles of block 2.
enum Value : int {
    kValSeqPlotBaseline = 0,
    kValStartIndex = 1,
    kValSamplingInterval = 2,
    kValAcfConfidence = 3,
    kValPacfConfidence = 4,
    kValSmootherAlpha = 5, // 5, 6
    kValInflationRate = 7,
    kValTaperPercent = 8,
    kValModelInflationRate = 24,
    kValModelPower = 29,
    kValModelAddend = 34,
    kValModelAlpha = 39,
    kValModelBeta = 44,
    kValModelGamma = 49,
    kValMathPower = 54,
    kValBoxCoxPower = 55,
    kValBoxCoxAddend = 56,
    kValForecastConfidence = 57,
    kValStopCriterion1 = 58,
    kValStopCriterion2 = 59,
};

// The result doubles, recomputed by every preparation (the record's results area).
enum Result : int {
    kResSeriesMedian = 0,
    kResTrendCoef = 1, // 1 .. 3
    kResBoxCoxGeoMean = 4,
    // What Seasonal Decomposition's panes leave for their paragraphs: the 1-based seasons of the
    // lowest and highest index, the 1-based period of the largest irregular deviation, and the
    // values there.
    kResLowSeason = 5,
    kResHighSeason = 6,
    kResIrregularPeriod = 7,
    kResLowIndex = 8,
    kResHighIndex = 9,
    kResIrregularValue = 10,
    kResParamEstimate = 25,
    kResParamStdError = 55,
    kResResidualDf = 85,
    kResWhiteNoiseVariance = 86,
    kResIterationCount = 87,
    kResArimaConstant = 88,
    kResModelValid = 89, // 89 .. 93
    // Forecasting: each model's trend curve a + b T (+ c T^2), its root mean squared error
    // corrected for its parameters, its count of one-step errors and the codes of its five
    // residual tests (-1 not run, 0 to 3 by significance); then what the Model Comparisons and the
    // Analysis Summary leave for their paragraphs.
    kResTrendConstant = 94,  // 94 .. 98
    kResTrendSlope = 99,     // 99 .. 103
    kResTrendQuadratic = 104, // 104 .. 108
    kResModelRmse = 109,     // 109 .. 113
    kResEstimationCount = 114, // 114 .. 118
    kResTestCodes = 119,     // 119 .. 143: five per model
    kResTestsPassed = 144,
    kResTestsFailed = 145,
    kResTrendTermP = 146,
    kResRegressorP = 147,    // 147 .. 151
    kResArP = 152,           // AR, MA, SAR, SMA, mean: 152 .. 156
    kResultCount = 157,
};
struct Results {
    std::array<double, kResultCount> values;
};

} // namespace records::timeseries
