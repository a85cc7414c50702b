#pragma once

// The procedure codes and launching menu commands of the analyses that modules compute, each
// named once: the program's tables of module analyses (entries, launches, help, titles, the
// Commentator's modules) and the modules themselves read these names. An analysis with a
// layout header of its own names its code there (General Linear Models: records/glm_layout.h).

namespace records::module_analyses {

// Distribution fitting and the other analyses of the third basic module.
inline constexpr int kUncensoredCode = 1648;
inline constexpr int kUncensoredCommand = 32829;
inline constexpr int kResponseSurfacesCode = 2826;
inline constexpr int kResponseSurfacesCommand = 32976;
inline constexpr int kDotDiagramCode = 2842;
inline constexpr int kDotDiagramCommand = 32977;
inline constexpr int kBubbleChartCode = 2858;
inline constexpr int kBubbleChartCommand = 32978;
inline constexpr int kRowwiseCode = 2890;
inline constexpr int kRowwiseCommand = 32980;
inline constexpr int kSubsetCode = 3032;
inline constexpr int kSubsetCommand = 32984;
inline constexpr int kCustomChartCode = 5700;
inline constexpr int kCustomChartCommand = 32786;
inline constexpr int kCensoredCode = 5716;
inline constexpr int kCensoredCommand = 32981;
inline constexpr int kWeibullCode = 5732;
inline constexpr int kWeibullCommand = 32988;
inline constexpr int kLifeIntervalsCode = 5748;
inline constexpr int kLifeIntervalsCommand = 32987;
inline constexpr int kLifeTimesCode = 5764;
inline constexpr int kLifeTimesCommand = 33006;

// Quality control.
inline constexpr int kParetoCode = 1946;
inline constexpr int kParetoCommand = 32875;
inline constexpr int kCapabilityCode = 1962;
inline constexpr int kCapabilityCommand = 32876;
inline constexpr int kXbarRChartCode = 1978;
inline constexpr int kXbarRChartCommand = 32877;
inline constexpr int kXbarSChartCode = 1994;
inline constexpr int kXbarSChartCommand = 32878;
inline constexpr int kXbarS2ChartCode = 2010;
inline constexpr int kXbarS2ChartCommand = 32879;
inline constexpr int kIndividualsChartCode = 2026;
inline constexpr int kIndividualsChartCommand = 32880;
inline constexpr int kPChartCode = 2042;
inline constexpr int kPChartCommand = 32881;
inline constexpr int kNpChartCode = 2058;
inline constexpr int kNpChartCommand = 32882;
inline constexpr int kUChartCode = 2074;
inline constexpr int kUChartCommand = 32883;
inline constexpr int kCChartCode = 2090;
inline constexpr int kCChartCommand = 32884;
inline constexpr int kMovingAverageChartCode = 2106;
inline constexpr int kMovingAverageChartCommand = 32885;
inline constexpr int kEwmaChartCode = 2122;
inline constexpr int kEwmaChartCommand = 32886;
inline constexpr int kCusumChartCode = 2138;
inline constexpr int kCusumChartCommand = 32887;
inline constexpr int kMultivariateChartCode = 2154;
inline constexpr int kMultivariateChartCommand = 32888;
inline constexpr int kGageSetupCode = 2170;
inline constexpr int kGageSetupCommand = 32889;
inline constexpr int kQualityCustomChartCode = 2186;
inline constexpr int kQualityCustomChartCommand = 32890;
inline constexpr int kEwmaIndividualsCode = 2202;
inline constexpr int kEwmaIndividualsCommand = 32892;
inline constexpr int kCusumIndividualsCode = 2218;
inline constexpr int kCusumIndividualsCommand = 32893;
inline constexpr int kMovingAverageIndividualsCode = 2234;
inline constexpr int kMovingAverageIndividualsCommand = 32891;
inline constexpr int kGageRangeCode = 2250;
inline constexpr int kGageRangeCommand = 32894;
inline constexpr int kGageAverageRangeCode = 2266;
inline constexpr int kGageAverageRangeCommand = 32895;
inline constexpr int kGageAnovaCode = 2346;
inline constexpr int kGageAnovaCommand = 32896;

// Time series.
inline constexpr int kTimeDescribeCode = 2282;
inline constexpr int kTimeDescribeCommand = 32897;
inline constexpr int kSmoothingCode = 2298;
inline constexpr int kSmoothingCommand = 32898;
inline constexpr int kForecastingCode = 2314;
inline constexpr int kForecastingCommand = 32900;
inline constexpr int kDecompositionCode = 2330;
inline constexpr int kDecompositionCommand = 32899;
// Selects the time-series module only.
inline constexpr int kTimeSeriesModuleCode = 2362;

// Design of experiments: the three design attributes, and the analyses of an experiment.
inline constexpr int kScreeningDesignCode = 2378;
inline constexpr int kResponseSurfaceDesignCode = 2394;
inline constexpr int kMixtureDesignCode = 2410;
inline constexpr int kExperimentCode = 2426;
inline constexpr int kExperimentCommand = 32904;
inline constexpr int kMixtureExperimentCode = 2442;

// Multivariate methods.
inline constexpr int kClusterCode = 2458;
inline constexpr int kClusterCommand = 32907;
inline constexpr int kFactorCode = 2474;
inline constexpr int kFactorCommand = 32906;
inline constexpr int kPrincipalComponentsCode = 2490;
inline constexpr int kPrincipalComponentsCommand = 32905;
inline constexpr int kCanonicalCode = 2506;
inline constexpr int kCanonicalCommand = 32909;
inline constexpr int kDiscriminantCode = 2522;
inline constexpr int kDiscriminantCommand = 32908;

// The customer module: codes and commands of its procedures, the first ten described by its
// procedure records.
inline constexpr int kFirstCustomCode = 2538;
inline constexpr int kFirstCustomCommand = 32910;
inline constexpr int kLastCustomerCode = 2553;

// The second basic module.
inline constexpr int kPolynomialCode = 2554;
inline constexpr int kPolynomialCommand = 32930;
inline constexpr int kVarianceComponentsCode = 2570;
inline constexpr int kVarianceComponentsCommand = 32931;
inline constexpr int kOneSampleTestsCode = 2586;
inline constexpr int kOneSampleTestsCommand = 32926;
inline constexpr int kTwoSampleTestsCode = 2602;
inline constexpr int kTwoSampleTestsCommand = 32928;
inline constexpr int kOneSampleSizeCode = 2618;
inline constexpr int kOneSampleSizeCommand = 32927;
inline constexpr int kTwoSampleSizeCode = 2634;
inline constexpr int kTwoSampleSizeCommand = 32929;
inline constexpr int kProbabilityCode = 2650;
inline constexpr int kProbabilityCommand = 32932;

// Regression models besides General Linear Models.
inline constexpr int kCalibrationCode = 2730;
inline constexpr int kCalibrationCommand = 32964;
inline constexpr int kCompareLinesCode = 2746;
inline constexpr int kCompareLinesCommand = 32965;
inline constexpr int kModelSelectionCode = 2762;
inline constexpr int kModelSelectionCommand = 32966;
inline constexpr int kNonlinearCode = 2778;
inline constexpr int kNonlinearCommand = 32967;
inline constexpr int kRidgeCode = 2794;
inline constexpr int kRidgeCommand = 32968;
inline constexpr int kLogisticCode = 2810;
inline constexpr int kLogisticCommand = 32969;

} // namespace records::module_analyses
