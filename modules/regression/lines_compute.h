// The comparison of regression lines in the analysis record: the level coding and the fit run
// over the record's loaded columns, their results filed as the typed result (lines_result.h),
// and read back with the record's columns for the panes, the plots and Save Results.
#pragma once

#include <string>
#include <vector>

#include "modules/regression/lines_fit.h"
#include "modules/regression/lines_result.h"
#include "records/analysis_record.h"

namespace briskel {

// Codes the levels and fits the lines of the record; reset (or a changed row count) clears the
// excluded rows. 1 when the fit was reached (its failure is the record's error id), 0 when the
// data stopped it before.
int ComputeLines(records::CProcDoc& record, int reset);
int CompregCompute(int slot, int reset);

// What the panes read of a filed fit.
struct LinesStored {
    int levels = 0;
    bool equalIntercepts = false;
    bool equalSlopes = false;
    std::vector<std::string> labels; // per level, trimmed
    std::string y, x, codes;         // the expressions, trimmed
    LinesResult result;              // as filed
    LinesFit fit;                    // the result with the inverse, for the forecasts and tests
    std::vector<double> observed, fitted, leverage, rowUse, xValues;
    std::vector<int> level; // per row, -1 none
    std::vector<char> excluded;
};
LinesStored LoadLinesStored(const records::CProcDoc& record);

// The name of parameter j: "CONSTANT", X, "Z=code" for an intercept difference and "X*Z=code"
// for a slope difference; cut or blank-padded to width when width > 0.
std::string LinesParameterName(const LinesStored& stored, int j, int width = 0);

} // namespace briskel
