#pragma once

// The results of Regression Model Selection's search as a typed result: the computation makes it
// from the search and files it in the record (its counts and sums in the results area, the models
// it kept in three entries of table A); the panes, the plots, the Commentator and Save Results
// load it from there. One list of its fields and their places serves both directions.

#include <vector>

#include "modules/regression/regsel_fit.h"
#include "records/analysis_record.h"
#include "records/missing_value.h"

namespace briskel {

struct RegselResult {
    double cases = records::kMissing;      // the complete cases
    double candidates = records::kMissing; // the candidates searched
    double models = records::kMissing;     // 2^candidates, every one fitted
    double totalSS = records::kMissing;
    double fullMse = records::kMissing; // of the model with every candidate
    // The best models of each size by either criterion, in model order. Loaded only when the
    // record holds the three entries and they agree in length (keptFiled).
    std::vector<SubsetModel> kept;
    bool keptFiled = false;
};

// The result of a search that succeeded over that many candidates.
RegselResult RegselResultOf(const SubsetSearch& search, int candidates);
// Files the result in the record, and loads it back.
void FileRegselResult(records::CProcDoc& record, const RegselResult& result);
RegselResult LoadRegselResult(const records::CProcDoc& record);

} // namespace briskel
