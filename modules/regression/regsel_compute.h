// Regression model selection's computation: the record's variables and options turned into the
// search's input, every subset fitted, and the best models of each size with the results filed
// in the record for the panes and the Commentator; the models in model order found again for the
// summary and Save Results.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modules/regression/regsel_fit.h"
#include "records/analysis_record.h"

namespace briskel {

// Runs the search for the analysis in the slot. reset: every row back in the fit. 0 after a
// check of the variables stopped it, else 1 (a failed search leaves its code in the error id).
int RegselCompute(int slot, int reset);
int ComputeRegsel(records::CProcDoc& record, int reset);

// One model as the panes, the plots and Save Results show it.
struct RegselModel {
    int index = 0; // in model order
    int size = 0;
    std::uint32_t mask = 0;
    ModelStatistics stats;
};

// What the search left in the record (its typed result, regsel_result.h), with the options and the
// candidates' names, for the panes, the plots and Save Results.
struct RegselStored {
    int candidates = 0;
    int cases = 0;
    int constant = 1;
    int minSize = 0;
    int maxSize = 0; // at most the number of candidates
    double totalSS = 0.0;
    double fullMse = 0.0;
    std::uint64_t models = 0;       // 2^candidates, every one fitted
    std::vector<SubsetModel> kept;  // the best of each size by either criterion, in model order
    std::vector<std::string> names; // the candidates as typed

    RegselModel model(const SubsetModel& found) const;
};
RegselStored LoadRegselStored(const records::CProcDoc& record);

// The models a best-models pane or a criterion plot takes, best first: by largest adjusted
// R-squared (ties: the later model first) or, with byCp, by smallest Cp (ties: model order);
// models outside the size window skipped, at most perSize of each size but the empty model.
std::vector<RegselModel> BestModels(const RegselStored& stored, bool byCp, int perSize);

// Hands the models of the size window to `visit` in model order, fitted again from the record's
// variables as the computation fitted them, until `visit` returns false. false when the record
// holds no search that succeeded.
bool EachModelInOrder(const records::CProcDoc& record, const std::function<bool(const RegselModel&)>& visit);

// The models of the record's search one at a time, as EachModelInOrder finds them; null when
// the record holds no search that succeeded.
std::unique_ptr<SubsetModelFinder> RegselModelFinder(const records::CProcDoc& record);

} // namespace briskel
