#include "modules/regression/regsel_compute.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/regression/record_values.h"
#include "modules/regression/ridge_compute.h"
#include "records/regsel_layout.h"

namespace briskel {
namespace {

namespace mf = modframework;
using namespace records::regsel;

constexpr double kMissing = kRegselMissing;

std::int32_t& word(records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

int word(const records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

int candidateCount(const records::CProcDoc& record)
{
    return std::clamp(record.columnCount, 0, kMaxCandidates);
}

std::vector<double> rowNumbers(const records::VariableEntry& entry, std::size_t rows)
{
    std::vector<double> values = numbersOf(entry);
    values.resize(rows, kMissing);
    return values;
}

// Whether the values present are all equal; true when none is.
bool withoutSpread(const std::vector<double>& values)
{
    const auto first = std::find_if(values.begin(), values.end(), [](double v) { return v != kMissing; });
    return std::all_of(first, values.end(), [&](double v) { return v == kMissing || v == *first; });
}

void setCollinearMessage(records::CProcDoc& record, int candidate)
{
    const std::string name = candidate >= 0 && candidate < candidateCount(record)
                                 ? mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(candidate)].expression)
                                 : std::string();
    record.variableTable[kAMessage].data = mf::LoadResString(3502) + " " + name + " " + mf::LoadResString(3918);
}

} // namespace

int ComputeRegsel(records::CProcDoc& record, int reset)
{
    const auto rows = static_cast<std::size_t>(std::max(record.rowsAtSetup, 0));
    const int n = candidateCount(record);
    record.errorMessageId = 0;
    record.variableTable[kAMessage].freeData();
    record.variableTable[kAResidualSS].freeData();
    word(record, kOptBestModel) = -1;

    SubsetSearchInput input;
    const records::VariableEntry& dependent = record.variableTable[kADependent];
    if (dependent.characters()) {
        record.errorMessageId = 1;
        return 0;
    }
    input.y = rowNumbers(dependent, rows);
    if (std::none_of(input.y.begin(), input.y.end(), [](double v) { return v != kMissing; })) {
        record.errorMessageId = 3;
        return 0;
    }
    if (withoutSpread(input.y)) {
        record.errorMessageId = 1042;
        return 0;
    }
    for (int j = 0; j < n; ++j) {
        const records::VariableEntry& column = record.columnTable[static_cast<std::size_t>(j)];
        if (column.characters()) {
            record.errorMessageId = 1;
            return 0;
        }
        input.x.push_back(rowNumbers(column, rows));
        if (withoutSpread(input.x.back())) {
            record.errorMessageId = 1042;
            return 0;
        }
    }
    record.variableCount = n;
    if (record.variableTable[kAWeight].numbers())
        input.weights = rowNumbers(record.variableTable[kAWeight], rows);

    const std::vector<std::int32_t>* flags = record.exclusionEntry.flags();
    if (reset || !flags || flags->size() != rows) {
        record.exclusionEntry.data = std::vector<std::int32_t>(rows, 0);
        record.exclusionEntry.count = static_cast<std::int32_t>(rows);
        word(record, kOptExcludedRows) = 0;
    }
    input.excluded = *record.exclusionEntry.flags();
    input.constant = word(record, kOptConstant) != 0;
    input.minSize = word(record, kOptMinVariables);
    input.maxSize = word(record, kOptMaxVariables);

    const SubsetSearch search = SearchAllSubsets(input);
    word(record, kOptLastRow) = search.lastRow;
    switch (search.error) {
    case SubsetError::kNone:
        break;
    case SubsetError::kTooManyCandidates:
        mf::ShowWarningById(1001);
        record.errorMessageId = 2;
        return 1;
    case SubsetError::kTooFewCases:
        record.errorMessageId = 4;
        return 1;
    case SubsetError::kConstant:
        record.errorMessageId = 1042;
        return 1;
    case SubsetError::kWeightNotPositive:
        record.errorMessageId = kRidgeWeightError;
        return 1;
    case SubsetError::kCollinear:
        record.errorMessageId = 1008;
        setCollinearMessage(record, search.variable);
        return 1;
    }

    record.variableTable[kAResidualSS].data = search.sse;
    record.variableTable[kAResidualSS].count = static_cast<std::int32_t>(search.sse.size());
    const double results[] = {static_cast<double>(search.cases), static_cast<double>(n),
                              static_cast<double>(search.sse.size()), search.totalSS, search.fullMse};
    for (int k = 0; k < static_cast<int>(std::size(results)); ++k)
        setResultDouble(record, k, results[k]);
    return 1;
}

int RegselCompute(int slot, int reset)
{
    records::CProcDoc* record = mf::recordOf(slot);
    return record ? ComputeRegsel(*record, reset) : 0;
}

bool RegselStored::shown(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= masks.size() || static_cast<std::size_t>(index) >= sse.size())
        return false;
    const int size = std::popcount(masks[static_cast<std::size_t>(index)]);
    return size >= minSize && size <= maxSize && sse[static_cast<std::size_t>(index)] != kMissing;
}

RegselModel RegselStored::model(int index) const
{
    RegselModel m;
    m.index = index;
    m.mask = masks[static_cast<std::size_t>(index)];
    m.size = std::popcount(m.mask);
    m.stats = StatisticsOf(sse[static_cast<std::size_t>(index)], m.size, constant, cases, totalSS, fullMse);
    return m;
}

RegselStored LoadRegselStored(const records::CProcDoc& record)
{
    RegselStored stored;
    stored.candidates = static_cast<int>(std::lround(resultDouble(record, kResultCandidates)));
    stored.cases = static_cast<int>(std::lround(resultDouble(record, kResultCases)));
    stored.totalSS = resultDouble(record, kResultTotalSS);
    stored.fullMse = resultDouble(record, kResultFullMse);
    stored.constant = word(record, kOptConstant) != 0 ? 1 : 0;
    stored.minSize = std::max(word(record, kOptMinVariables), 0);
    stored.maxSize = std::min(word(record, kOptMaxVariables), stored.candidates);
    stored.sse = numbersOf(record.variableTable[kAResidualSS]);
    if (stored.candidates < 0 || stored.candidates > kMaxSearchedCandidates ||
        stored.sse.size() != (std::size_t{1} << stored.candidates)) {
        stored.sse.clear();
        stored.candidates = 0;
        return stored;
    }
    stored.masks = ListModels(stored.candidates);
    for (int j = 0; j < stored.candidates; ++j)
        stored.names.push_back(mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(j)].expression));
    return stored;
}

std::vector<RegselModel> BestModels(const RegselStored& stored, bool byCp, int perSize)
{
    // The criterion of every model shown, and its models by size.
    std::vector<double> key(stored.sse.size(), 0.0);
    std::vector<std::vector<int>> bySize(static_cast<std::size_t>(stored.candidates) + 1);
    for (int i = 0; i < static_cast<int>(stored.sse.size()); ++i) {
        if (!stored.shown(i))
            continue;
        const ModelStatistics s = stored.model(i).stats;
        key[static_cast<std::size_t>(i)] = byCp ? s.cp : s.adjustedRSquared;
        bySize[static_cast<std::size_t>(std::popcount(stored.masks[static_cast<std::size_t>(i)]))].push_back(i);
    }
    // Smallest Cp first, equal values in model order; largest adjusted R-squared first, equal
    // values the later model first.
    const auto better = [&](int a, int b) {
        const double ka = key[static_cast<std::size_t>(a)], kb = key[static_cast<std::size_t>(b)];
        if (ka != kb)
            return byCp ? ka < kb : ka > kb;
        return byCp ? a < b : a > b;
    };
    // The best of each size (every empty model), then all of them in that order.
    std::vector<int> taken;
    for (std::size_t size = 0; size < bySize.size(); ++size) {
        std::vector<int>& models = bySize[size];
        const std::size_t keep = size == 0 ? models.size() : std::min(models.size(), static_cast<std::size_t>(std::max(perSize, 0)));
        std::partial_sort(models.begin(), models.begin() + static_cast<std::ptrdiff_t>(keep), models.end(), better);
        taken.insert(taken.end(), models.begin(), models.begin() + static_cast<std::ptrdiff_t>(keep));
    }
    std::sort(taken.begin(), taken.end(), better);
    std::vector<RegselModel> best;
    best.reserve(taken.size());
    for (int i : taken)
        best.push_back(stored.model(i));
    return best;
}

} // namespace briskel
