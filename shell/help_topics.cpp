#include "shell/help_topics.h"

#include <algorithm>
#include <array>

#include "records/chart_layout.h"
#include "records/crosstab_layout.h"
#include "records/glm_layout.h"
#include "records/module_analyses_layout.h"
#include "records/multifactor_layout.h"
#include "records/multiple_regression_layout.h"
#include "records/multivariable_layout.h"
#include "records/one_variable_layout.h"
#include "records/oneway_layout.h"
#include "records/scatterplot_layout.h"
#include "records/simple_regression_layout.h"
#include "records/tabulation_layout.h"
#include "records/two_sample_layout.h"

namespace orvan {

namespace ma = records::module_analyses;
namespace {

constexpr int kItems = 14;
using Topics = std::array<int, kItems>; // 0: no topic for that item

struct Row {
    int code;
    Topics topics;
};

// The rows whose topics the help file was written against.
constexpr Row kListedRows[] = {
    {records::onevariable::kProcCode, {6202, 6253, 6210, 5723, 6251, 5705, 5724, 6240, 5774, 5681, 6219, 6195, 5679,
    6196}},
    {ma::kUncensoredCode, {42531, 42532, 42533, 42534, 42535, 42536, 42537, 42538, 42539, 42540, 42541, 42542, 42543,
    42543}},
    {records::onevariable::kOneColScatterCode, {6270, 0, 0, 0, 0, 0, 0, 6240, 42501, 0, 0, 0, 0, 0}},
    {ma::kParetoCode, {7515, 7512, 0, 0, 0, 0, 0, 7520, 7505, 0, 0, 0, 0, 0}},
    {ma::kExperimentCode, {11209, 11196, 11197, 11210, 11198, 11199, 11200, 11201, 11202, 11203, 11204, 11205, 11205,
    11206}},
    {ma::kNonlinearCode, {40327, 40343, 40344, 40352, 40353, 0, 0, 40355, 40361, 40361, 40384, 40385, 0, 0}},
};

constexpr int kDesignAnalysis = ma::kExperimentCode;
constexpr int kScreeningTopic = 11195;

// Every analysis that has help; the customer module's and one time-series code have none.
constexpr int kCodesWithHelp[] = {
    records::onevariable::kProcCode, records::simpleregression::kProcCode, ma::kUncensoredCode,
    records::onevariable::kOneColScatterCode, records::onevariable::kBoxPlotCode, records::onevariable::kHistogramCode,
    records::onevariable::kNormalPlotCode, records::multipleregression::kProcCode, records::scatterplot::kXYCode,
    records::scatterplot::kXYZCode, records::scatterplot::kMultiXYCode, records::scatterplot::kMultiXYZCode,
    records::tabulation::kProcCode, records::charts::kBarchartCode, records::charts::kPiechartCode,
    records::multivariable::kProcCode, records::twosample::kProcCode,
    records::oneway::kOneWayCode, records::multifactor::kProcCode, records::crosstab::kProcCode,
    records::oneway::kMultiSampleCode, ma::kParetoCode, ma::kCapabilityCode, ma::kXbarRChartCode, ma::kXbarSChartCode,
    ma::kXbarS2ChartCode, ma::kIndividualsChartCode, ma::kPChartCode, ma::kNpChartCode, ma::kUChartCode,
    ma::kCChartCode, ma::kMovingAverageChartCode, ma::kEwmaChartCode, ma::kCusumChartCode,
    ma::kMultivariateChartCode, ma::kGageSetupCode, ma::kQualityCustomChartCode, ma::kEwmaIndividualsCode,
    ma::kCusumIndividualsCode, ma::kMovingAverageIndividualsCode, ma::kGageRangeCode, ma::kGageAverageRangeCode,
    ma::kTimeDescribeCode, ma::kSmoothingCode, ma::kForecastingCode, ma::kDecompositionCode, ma::kGageAnovaCode,
    ma::kScreeningDesignCode, ma::kResponseSurfaceDesignCode, ma::kMixtureDesignCode, ma::kExperimentCode,
    ma::kMixtureExperimentCode, ma::kClusterCode, ma::kFactorCode, ma::kPrincipalComponentsCode, ma::kCanonicalCode,
    ma::kDiscriminantCode, ma::kPolynomialCode, ma::kVarianceComponentsCode, ma::kOneSampleTestsCode,
    ma::kTwoSampleTestsCode, ma::kOneSampleSizeCode, ma::kTwoSampleSizeCode, ma::kProbabilityCode,
    records::crosstab::kContingencyCode, records::onevariable::kPairedCode, records::oneway::kMultiBoxPlotCode,
    records::glm::kGlmProcCode,
    ma::kCalibrationCode, ma::kCompareLinesCode, ma::kModelSelectionCode, ma::kNonlinearCode, ma::kRidgeCode,
    ma::kLogisticCode, ma::kResponseSurfacesCode, ma::kDotDiagramCode, ma::kBubbleChartCode,
    records::crosstab::kTabulatedBarchartCode, ma::kRowwiseCode, ma::kSubsetCode, ma::kCustomChartCode,
    ma::kCensoredCode, ma::kWeibullCode, ma::kLifeIntervalsCode, ma::kLifeTimesCode};

// The other rows number their topics from the code: ten times the code plus the item.
constexpr int kTopicsPerCode = 10;

} // namespace

std::optional<int> analysisHelpTopic(int procCode, int item, int designClass)
{
    if (std::find(std::begin(kCodesWithHelp), std::end(kCodesWithHelp), procCode) == std::end(kCodesWithHelp))
        return std::nullopt;
    if (item < 1 || item > kItems)
        item = 1;
    if (procCode == kDesignAnalysis && item == 1 && designClass == kScreeningDesignClass)
        return kScreeningTopic;
    const auto listed = std::find_if(std::begin(kListedRows), std::end(kListedRows),
                                     [&](const Row& row) { return row.code == procCode; });
    if (listed != std::end(kListedRows))
        return listed->topics[static_cast<std::size_t>(item - 1)];
    return procCode * kTopicsPerCode + item;
}

} // namespace orvan
