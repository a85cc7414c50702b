/*
 * Runs a ridge regression on the data of an analysis record and keeps the outcome in that record.
 * ComputeRidge checks the columns, gathers them for FitRidge and stores fitted values, means,
 * deviations and traces; failures are reported through the record's errorMessageId.
 * LoadRidgeStored and RidgeResiduals work later from the stored entries without fitting again, so
 * they depend on a compute that succeeded.
 */
#include "modules/regression/ridge_compute.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "kit/least_squares.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/regression/record_values.h"
#include "modules/regression/regression_plots.h"
#include "modules/regression/ridge_fit.h"
#include "modules/regression/ridge_result.h"
#include "records/missing_value.h"
#include "records/ridge_layout.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {
namespace {

namespace mf = modframework;
namespace ids = resource_ids::pelnor;
using namespace records::ridge;

using records::kMissing;

// Returns a reference, so an assignment through it changes the record's option block.
std::int32_t& word(records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

int variableCount(const records::CProcDoc& record)
{
    // Bounds the count before it is used to index columns. Computing and loading both go through
    // here, so they agree on the number of variables for the same record.
    return std::clamp(record.columnCount, 0, kMaxVariables);
}

} // namespace

int ComputeRidge(records::CProcDoc& record, int rebuild)
{
    // Returns 0 when the input is rejected before the fit and 1 once FitRidge has run, even if
    // that fit failed. A caller has to look at errorMessageId to know whether there are results.
    const std::size_t rows = RowsAtSetup(record);
    const int p = variableCount(record);
    StartFit(record, kAMessage);

    RidgeRows input;
    const records::VariableEntry& dependent = record.variableTable[kADependent];
    if (dependent.characters()) {
        record.errorMessageId = 1;
        return 0;
    }
    input.y = RowNumbers(dependent, rows);
    input.use = numbersOf(record.variableTable[kARowUse]);
    // Rows without a stored value count as used, and extra values are cut off, so the loops can
    // index the list by row.
    input.use.resize(rows, 1.0);
    if (!HasValues(input.y)) {
        record.errorMessageId = 3;
        return 0;
    }
    // Only meaningful once the column is known to hold values, hence after that test. The use list
    // is passed along with the values.
    if (AllValuesEqual(input.y, input.use)) {
        record.errorMessageId = ids::kAllValuesEqual;
        return 0;
    }
    for (int j = 0; j < p; ++j) {
        const records::VariableEntry& column = record.columnTable[static_cast<std::size_t>(j)];
        if (column.characters()) {
            record.errorMessageId = 1;
            return 0;
        }
        input.x.push_back(RowNumbers(column, rows));
        if (AllValuesEqual(input.x.back(), input.use)) {
            record.errorMessageId = ids::kAllValuesEqual;
            return 0;
        }
    }
    // Left empty when there is no numeric weight column; an empty list means an unweighted fit in
    // the row count below.
    if (record.variableTable[kAWeight].numbers())
        input.weights = RowNumbers(record.variableTable[kAWeight], rows);

    input.excluded = ExcludedRows(record, rows, rebuild != 0, kOptExcludedRows);

    RidgeSettings settings;
    settings.k = record.optionValue(kValueK);
    settings.kMinimum = record.optionValue(kValueKMinimum);
    settings.kMaximum = record.optionValue(kValueKMaximum);
    settings.divisions = kDivisionLimits.read(word(record, kOptDivisions));
    const RidgeFit fit = FitRidge(input, settings);

    // Written before the error check, so the list of p ones is there even when the fit fails.
    record.variableTable[kAInModel].data = std::vector<std::int32_t>(static_cast<std::size_t>(p), 1);
    record.variableTable[kAInModel].count = p;
    // The error cases return before the results are stored, so a failed fit writes no coefficients
    // or traces here.
    switch (fit.error) {
    case RidgeError::kNone:
        break;
    case RidgeError::kTooFewRows:
        record.errorMessageId = 4;
        return 1;
    case RidgeError::kConstant:
        record.errorMessageId = ids::kAllValuesEqual;
        return 1;
    case RidgeError::kWeightNotPositive:
        record.errorMessageId = kRidgeWeightError;
        return 1;
    case RidgeError::kDependent: {
        record.errorMessageId = ids::kLinearlyDependent;
        // The index is checked before the lookup; if the fit names no valid column, the message is
        // built with an empty name.
        const std::string name =
            fit.variable >= 0 && fit.variable < p
                ? mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(fit.variable)].expression)
                : std::string();
        record.variableTable[kAMessage].data =
            mf::LoadResString(ids::kError) + " " + name + " " + mf::LoadResString(ids::kIsALinear);
        return 1;
    }
    }

    // The last estimation row, as the fit counts them.
    int lastRow = 0;
    // Keeps the highest qualifying row, counted from 1. If rows with indexes 0, 1 and 4 qualify,
    // the result is 5; if none does, it stays 0.
    for (std::size_t i = 0; i < rows; ++i)
        if (input.y[i] != kMissing && fit.fitted[i] != kMissing && input.use[i] != 0.0 && input.excluded[i] == 0 &&
            (input.weights.empty() || input.weights[i] != kMissing))
            lastRow = static_cast<int>(i) + 1;
    word(record, kOptLastRow) = lastRow;

    SetNumbers(record.variableTable[kAFitted], fit.fitted);
    SetNumbers(record.variableTable[kAMeans], fit.means);
    SetNumbers(record.variableTable[kADeviations], fit.deviations);
    SetNumbers(record.variableTable[kATraceStandardized], fit.traceStandardized);
    SetNumbers(record.variableTable[kATraceCoefficients], fit.traceCoefficients);
    SetNumbers(record.variableTable[kATraceInflation], fit.traceInflation);
    SetNumbers(record.variableTable[kATraceRSquared], fit.traceRSquared);
    SetNumbers(record.variableTable[kATraceK], fit.traceK);

    FileRidgeResult(record, RidgeResultOf(fit, p));
    return 1;
}

int RidgeregCompute(int slot, int rebuild)
{
    records::CProcDoc* record = mf::recordOf(slot);
    return record ? ComputeRidge(*record, rebuild) : 0;
}

RidgeStored LoadRidgeStored(const records::CProcDoc& record)
{
    RidgeStored stored;
    const int p = variableCount(record);
    stored.p = p;
    for (int j = 0; j < p; ++j)
        stored.names.push_back(record.columnTable[static_cast<std::size_t>(j)].expression);
    RidgeResult result = LoadRidgeResult(record);
    stored.constant = result.constant;
    stored.coefficients = std::move(result.coefficients);
    stored.inflation = std::move(result.inflation);
    stored.traceK = numbersOf(record.variableTable[kATraceK]);
    // A trace block holds p values for every k: 51 values of k and 3 variables make 153. Shorter
    // blocks are filled up with missing values, so all three have the length that traceK and p
    // imply.
    const std::size_t values = stored.traceK.size() * static_cast<std::size_t>(p);
    const auto block = [&](int entry) {
        std::vector<double> v = numbersOf(record.variableTable[static_cast<std::size_t>(entry)]);
        v.resize(values, kMissing);
        return v;
    };
    stored.traceStandardized = block(kATraceStandardized);
    stored.traceCoefficients = block(kATraceCoefficients);
    stored.traceInflation = block(kATraceInflation);
    stored.traceRSquared = numbersOf(record.variableTable[kATraceRSquared]);
    // R-squared has one value per k, not p, so it is sized by traceK alone.
    stored.traceRSquared.resize(stored.traceK.size(), kMissing);
    return stored;
}

std::vector<double> RidgeResiduals(const records::CProcDoc& record)
{
    const std::size_t rows = RowsAtSetup(record);
    const std::vector<double> y = numbersOf(record.variableTable[kADependent]);
    const std::vector<double> f = numbersOf(record.variableTable[kAFitted]);
    const std::vector<double> use = numbersOf(record.variableTable[kARowUse]);
    const std::vector<std::int32_t>* excluded = record.exclusionEntry.flags();
    // Rows outside the fit keep the missing value, so the result has one element for every row at
    // set-up.
    std::vector<double> residuals(rows, kMissing);
    const auto inFit = [&](std::size_t i) {
        const bool out = excluded && i < excluded->size() && (*excluded)[i] != 0;
        // A row needs both an observed and a fitted value, must not be excluded, and must not have
        // a use value of 0. Rows past the end of the use list count as used, as in ComputeRidge.
        return !(at(y, i) == kMissing || at(f, i) == kMissing || out || (i < use.size() && use[i] == 0.0));
    };
    for (std::size_t i = 0; i < rows; ++i)
        if (inFit(i))
            residuals[i] = orvan::ResidualCleared(y[i], f[i]);
    return residuals;
}

} // namespace briskel
