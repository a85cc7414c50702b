#pragma once

// The Weibull analysis as plain values: which rows take part and in which group, the order of
// the rows, the plotting positions, each group's estimates; the distribution functions the
// panes evaluate; and the filing of it all into the analysis record.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "modules/basic3/weibull_fit.h"

namespace records {
class CProcDoc;
}

namespace tervale {

struct LifeDataInput {
    std::span<const double> times{};
    std::span<const double> codes{};            // censoring values; empty without censoring
    std::span<const double> numberGroups{};     // a numeric group column, or empty
    const std::vector<std::string>* textGroups = nullptr; // a text group column, or null
    int method = 0;                             // 0 rank regression, 1 maximum likelihood
    double start = 0;                           // t0
};

// Life data arranged for analysis: who takes part, in which group, in which order.
struct LifeGroupRows {
    std::string label;
    LifeRows rows;            // in analysis order
    std::vector<int> rowNumbers; // the data row of each
    int failures = 0;
};

struct ArrangedLifeData {
    double smallest = -32768.0; // the smallest time, missing when there is none
    std::vector<int> groupOf;  // per row: group from 0, or -32768 for a row left out
    std::vector<int> order;    // rows by group, then time, failures first; rows left out last
    std::vector<int> timeOrder; // rows by time, failures first, missing times last
    std::vector<LifeGroupRows> groups;
};

// A row whose censoring value is missing takes no part; a value above 0 marks a survivor.
// `knownOrder`: the order an arrangement of the same input found before, taken instead of sorting
// again (the time order is then left empty); ignored unless it orders every row.
ArrangedLifeData ArrangeLifeData(const LifeDataInput& input, std::span<const std::int32_t> knownOrder = {});

struct WeibullGroupFit {
    std::string label;
    int rows = 0;
    int failures = 0;
    std::optional<WeibullParameters> parameters; // nullopt: cannot be estimated
};

struct WeibullResult {
    int error = 0;            // 0, or the message of data not above the starting point
    double smallest = -32768.0; // the smallest time, missing when there is none
    std::vector<int> groupOf;  // per row: group from 0, or -32768 for a row left out
    std::vector<int> order;    // rows by group, then time, failures first; rows left out last
    std::vector<int> timeOrder; // rows by time, failures first, missing times last
    std::vector<double> positions; // per row: a failure's plotting position, else missing
    std::vector<WeibullGroupFit> groups;
};

WeibullResult AnalyseWeibull(const LifeDataInput& input);

// The fitted distribution with starting point t0: density, P(X <= x), P(X > x) each directly,
// and the value below which the lower tail area p lies.
double WeibullDensity(const WeibullParameters& fit, double start, double x);
double WeibullCdf(const WeibullParameters& fit, double start, double x);
double WeibullSurvival(const WeibullParameters& fit, double start, double x);
double WeibullCriticalValue(const WeibullParameters& fit, double start, double p);

// The record's data, censoring and group entries as the arranging reads them; a text group
// column's rows go into texts.
LifeDataInput LifeDataInputOf(const records::CProcDoc& record, std::vector<std::string>& texts);

// The record's computation: reads its inputs and options, files the results in its entries
// and sets its error word.
void ComputeWeibullAnalysis(records::CProcDoc& record);

// The groups' fits as the record keeps them.
std::vector<WeibullGroupFit> WeibullGroupsOf(const records::CProcDoc& record);

} // namespace tervale
