#include "shell/help_topics.h"

#include <algorithm>
#include <array>
#include <span>

#include "records/chart_layout.h"
#include "records/crosstab_layout.h"
#include "records/module_analyses.h"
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

namespace {

constexpr int kItems = 14;
using Topics = std::array<int, kItems>; // 0: no topic for that item

struct Row {
    int code;
    Topics topics;
};

// The program's rows whose topics the help file was written against; a module analysis names
// its topics in its layout header.
constexpr Row kListedRows[] = {
    {records::onevariable::kProcCode, {6202, 6253, 6210, 5723, 6251, 5705, 5724, 6240, 5774, 5681, 6219, 6195, 5679,
    6196}},
    {records::onevariable::kOneColScatterCode, {6270, 0, 0, 0, 0, 0, 0, 6240, 42501, 0, 0, 0, 0, 0}},
};

// Every analysis of the program that has help; every module analysis has (the customer
// module's procedures have none).
constexpr int kCodesWithHelp[] = {
    records::onevariable::kProcCode, records::simpleregression::kProcCode,
    records::onevariable::kOneColScatterCode, records::onevariable::kBoxPlotCode, records::onevariable::kHistogramCode,
    records::onevariable::kNormalPlotCode, records::multipleregression::kProcCode, records::scatterplot::kXYCode,
    records::scatterplot::kXYZCode, records::scatterplot::kMultiXYCode, records::scatterplot::kMultiXYZCode,
    records::tabulation::kProcCode, records::charts::kBarchartCode, records::charts::kPiechartCode,
    records::multivariable::kProcCode, records::twosample::kProcCode,
    records::oneway::kOneWayCode, records::multifactor::kProcCode, records::crosstab::kProcCode,
    records::oneway::kMultiSampleCode,
    records::crosstab::kContingencyCode, records::onevariable::kPairedCode, records::oneway::kMultiBoxPlotCode,
    records::crosstab::kTabulatedBarchartCode};

// Item `item`'s topic at item - 1 of the rows that list their topics.
int listedTopic(std::span<const int> topics, int item)
{
    const auto index = static_cast<std::size_t>(item - 1);
    return index < topics.size() ? topics[index] : 0;
}

// The other rows number their topics from the code: ten times the code plus the item.
constexpr int kTopicsPerCode = 10;

} // namespace

std::optional<int> analysisHelpTopic(int procCode, int item, int designClass)
{
    const records::ModuleAnalysis* module = records::findModuleAnalysis(procCode);
    const bool hasHelp = module ? module->isAnalysis()
                                : std::find(std::begin(kCodesWithHelp), std::end(kCodesWithHelp), procCode) !=
                                      std::end(kCodesWithHelp);
    if (!hasHelp)
        return std::nullopt;
    if (item < 1 || item > kItems)
        item = 1;
    if (module) {
        const records::ModuleHelp& help = module->help;
        if (item == 1 && help.screeningSummary != 0 && designClass == kScreeningDesignClass)
            return help.screeningSummary;
        if (!help.itemTopics.empty())
            return listedTopic(help.itemTopics, item);
        return procCode * kTopicsPerCode + item;
    }
    const auto listed = std::find_if(std::begin(kListedRows), std::end(kListedRows),
                                     [&](const Row& row) { return row.code == procCode; });
    if (listed != std::end(kListedRows))
        return listed->topics[static_cast<std::size_t>(item - 1)];
    return procCode * kTopicsPerCode + item;
}

} // namespace orvan
