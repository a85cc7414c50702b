/*
 * Builds the subset search's input from the record's variables, exclusion flags and option words,
 * files the outcome in the record and reads it back for tables, plots and saved columns.
 * ComputeRegsel checks the variables, settles the exclusion flags, runs the search and files a
 * result only on success; a failure leaves an id in errorMessageId instead. LoadRegselStored reads
 * the filed result, and BestModels ranks the models kept in it without refitting.
 * RegselModelFinder and EachModelInOrder fit again from the record's variables and options, so
 * these must still be the ones the computation used.
 */
#include "modules/regression/regsel_compute.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/regression/record_values.h"
#include "modules/regression/regsel_result.h"
#include "records/missing_value.h"
#include "records/regsel_layout.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {
namespace {

namespace ids = resource_ids::pelnor;

namespace mf = modframework;
using namespace records::regsel;

using records::kMissing;

// Returns a reference so that callers can assign an option word in place; the index is not checked
// here and must be one of the layout's kOpt constants.
std::int32_t& word(records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

int word(const records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

// The clamp bounds every loop over columnTable in this code: a columnCount of -1 gives 0, and one
// above the limit gives kMaxCandidates.
int candidateCount(const records::CProcDoc& record)
{
    return std::clamp(record.columnCount, 0, kMaxCandidates);
}

// Whether the values present are all equal; true when none is.
bool withoutSpread(const std::vector<double>& values)
{
    // When no value is present, first is the end, so all_of sees an empty range, returns true and
    // never reads *first.
    const auto first = std::find_if(values.begin(), values.end(), [](double v) { return v != kMissing; });
    return std::all_of(first, values.end(), [&](double v) { return v == kMissing || v == *first; });
}

void setCollinearMessage(records::CProcDoc& record, int candidate)
{
    // An index outside the candidates gives an empty name, so the message can still be put
    // together without reading past the table.
    const std::string name = candidate >= 0 && candidate < candidateCount(record)
                                 ? mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(candidate)].expression)
                                 : std::string();
    record.variableTable[kAMessage].data = mf::LoadResString(ids::kError) + " " + name + " " + mf::LoadResString(ids::kIsALinear);
}

// The search's variables from the record: 0, or the error id that stops the computation before
// the search.
int readVariables(const records::CProcDoc& record, SubsetSearchInput& input)
{
    const std::size_t rows = RowsAtSetup(record);
    const records::VariableEntry& dependent = record.variableTable[kADependent];
    // A character column cannot be fitted; 1 is the error id for it, here and for the candidates
    // below.
    if (dependent.characters())
        return 1;
    input.y = RowNumbers(dependent, rows);
    // This test has to come before withoutSpread, which is also true for a column without values
    // and would report equal values instead of error 3.
    if (std::none_of(input.y.begin(), input.y.end(), [](double v) { return v != kMissing; }))
        return 3;
    if (withoutSpread(input.y))
        return ids::kAllValuesEqual;
    for (int j = 0; j < candidateCount(record); ++j) {
        const records::VariableEntry& column = record.columnTable[static_cast<std::size_t>(j)];
        if (column.characters())
            return 1;
        input.x.push_back(RowNumbers(column, rows));
        // A candidate whose values are all missing ends here too, since withoutSpread is true for
        // it.
        if (withoutSpread(input.x.back()))
            return ids::kAllValuesEqual;
    }
    // Without a numeric weight entry input.weights stays empty, which the search takes as a weight
    // of 1 for every case.
    if (record.variableTable[kAWeight].numbers())
        input.weights = RowNumbers(record.variableTable[kAWeight], rows);
    return 0;
}

// The rows left out and the options of the search.
void readOptions(const records::CProcDoc& record, SubsetSearchInput& input)
{
    // Without flags the list stays empty, and the search leaves out only rows that have a nonzero
    // flag.
    if (const std::vector<std::int32_t>* flags = record.exclusionEntry.flags())
        input.excluded = *flags;
    input.constant = word(record, kOptConstant) != 0;
    // Both sizes go in as stored; the search itself raises the minimum to 0 and cuts the maximum
    // to the number of candidates, so 20 with 4 candidates means 4.
    input.minSize = word(record, kOptMinVariables);
    input.maxSize = word(record, kOptMaxVariables);
}

} // namespace

int ComputeRegsel(records::CProcDoc& record, int reset)
{
    const std::size_t rows = RowsAtSetup(record);
    const int n = candidateCount(record);
    record.errorMessageId = 0;
    // An earlier run's entries are freed before any check, so a run that stops early does not
    // leave them beside its new error.
    for (const int entry : {kAMessage, kAKeptModels, kAResidualSS, kAKeptMasks})
        record.variableTable[static_cast<std::size_t>(entry)].freeData();
    word(record, kOptBestModel) = -1;

    SubsetSearchInput input;
    if (const int error = readVariables(record, input); error != 0) {
        record.errorMessageId = error;
        return 0;
    }
    record.variableCount = n;
    const std::vector<std::int32_t>* flags = record.exclusionEntry.flags();
    // Flags are kept only when they match the rows one for one: 50 flags against 48 rows are
    // replaced by 48 zeros, even when no reset was asked for.
    if (reset || !flags || flags->size() != rows) {
        record.exclusionEntry.data = std::vector<std::int32_t>(rows, 0);
        record.exclusionEntry.count = static_cast<std::int32_t>(rows);
        // The count of excluded rows has to go back to 0 together with the flags it describes.
        word(record, kOptExcludedRows) = 0;
    }
    // Must follow the block above, because it copies the exclusion flags into the input.
    readOptions(record, input);

    // Every table or plot takes at most the dialogs' limit of each size, whatever its option.
    const SubsetSearch search = SearchBestSubsets(input, kMostModelsPerSize);
    // Filed before the error is looked at, so failed searches set it too. It counts from 1: a last
    // complete case at index 41 gives 42.
    word(record, kOptLastRow) = search.lastRow;
    switch (search.error) {
    case SubsetError::kNone:
        break;
    case SubsetError::kTooManyCandidates:
        mf::ShowWarningById(ids::kInsufficientMemory);
        record.errorMessageId = 2;
        return 1;
    case SubsetError::kTooFewCases:
        record.errorMessageId = 4;
        return 1;
    case SubsetError::kConstant:
        record.errorMessageId = ids::kAllValuesEqual;
        return 1;
    case SubsetError::kWeightNotPositive:
        record.errorMessageId = ids::kWeightsNotPositive;
        return 1;
    case SubsetError::kCollinear:
        record.errorMessageId = ids::kLinearlyDependent;
        setCollinearMessage(record, search.variable);
        return 1;
    }

    // Reached only when the search reported no error, so a filed result always comes from a
    // completed walk.
    FileRegselResult(record, RegselResultOf(search, n));
    return 1;
}

int RegselCompute(int slot, int reset)
{
    records::CProcDoc* record = mf::recordOf(slot);
    // An empty slot gives 0, the same answer as a failed check of the variables.
    return record ? ComputeRegsel(*record, reset) : 0;
}

RegselModel RegselStored::model(const SubsetModel& found) const
{
    RegselModel m;
    m.index = static_cast<int>(found.index);
    m.mask = found.mask;
    // The size is the number of candidates in the mask: mask 11 has bits 0, 1 and 3 set, so the
    // size is 3.
    m.size = std::popcount(m.mask);
    m.stats = StatisticsOf(found.sse, m.size, constant, cases, totalSS, fullMse);
    return m;
}

RegselStored LoadRegselStored(const records::CProcDoc& record)
{
    const RegselResult result = LoadRegselResult(record);
    RegselStored stored;
    // The counts are rounded rather than truncated, so a value a hair below 4 still reads as 4.
    stored.candidates = static_cast<int>(std::lround(result.candidates));
    stored.cases = static_cast<int>(std::lround(result.cases));
    stored.totalSS = result.totalSS;
    stored.fullMse = result.fullMse;
    stored.constant = word(record, kOptConstant) != 0 ? 1 : 0;
    stored.minSize = std::max(word(record, kOptMinVariables), 0);
    stored.maxSize = std::min(word(record, kOptMaxVariables), stored.candidates);
    // Leaving here keeps models at 0, which RegselModelFinder and EachModelInOrder take as no
    // usable search.
    if (stored.candidates < 0 || stored.candidates > kMaxCandidates || !result.keptFiled) {
        stored.candidates = 0;
        return stored;
    }
    // Even with no candidates this is 1, the empty model, so 0 stays free to mean that nothing is
    // filed.
    stored.models = std::uint64_t{1} << stored.candidates;
    stored.kept = result.kept;
    for (int j = 0; j < stored.candidates; ++j)
        stored.names.push_back(mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(j)].expression));
    return stored;
}

std::vector<RegselModel> BestModels(const RegselStored& stored, bool byCp, int perSize)
{
    // The criterion of every model kept in the window, and its models by size.
    std::vector<RegselModel> models;
    // Holds positions in models, one list per size from 0 up, so 4 candidates need 5 lists.
    std::vector<std::vector<std::size_t>> bySize(static_cast<std::size_t>(stored.candidates) + 1);
    for (const SubsetModel& found : stored.kept) {
        const RegselModel m = stored.model(found);
        // The window test also guards the indexing below: maxSize is at most the number of
        // candidates, so a size that passes has a list.
        if (m.size < stored.minSize || m.size > stored.maxSize || found.sse == kMissing)
            continue;
        bySize[static_cast<std::size_t>(m.size)].push_back(models.size());
        models.push_back(m);
    }
    const auto key = [&](std::size_t k) { return byCp ? models[k].stats.cp : models[k].stats.adjustedRSquared; };
    // Smallest Cp first, equal values in model order; largest adjusted R-squared first, equal
    // values the later model first.
    const auto better = [&](std::size_t a, std::size_t b) {
        const double ka = key(a), kb = key(b);
        if (ka != kb)
            return byCp ? ka < kb : ka > kb;
        // The index breaks ties, which makes the order strict and the result independent of how
        // the sorts treat equal values.
        return byCp ? models[a].index < models[b].index : models[a].index > models[b].index;
    };
    // The best of each size (every empty model), then all of them in that order.
    const auto most = static_cast<std::size_t>(std::clamp(perSize, 0, kMostModelsPerSize));
    std::vector<std::size_t> taken;
    for (std::size_t size = 0; size < bySize.size(); ++size) {
        std::vector<std::size_t>& ofSize = bySize[size];
        const std::size_t keep = size == 0 ? ofSize.size() : std::min(ofSize.size(), most);
        // Only the first keep places are put in order: with 10 models of a size and a perSize of
        // 5, the best 5 come first and the rest are ignored.
        std::partial_sort(ofSize.begin(), ofSize.begin() + static_cast<std::ptrdiff_t>(keep), ofSize.end(), better);
        taken.insert(taken.end(), ofSize.begin(), ofSize.begin() + static_cast<std::ptrdiff_t>(keep));
    }
    // Each size's models are sorted among themselves by now, but the sizes stand one after
    // another, so the whole list is sorted again.
    std::sort(taken.begin(), taken.end(), better);
    std::vector<RegselModel> best;
    best.reserve(taken.size());
    for (std::size_t k : taken)
        best.push_back(models[k]);
    return best;
}

std::unique_ptr<SubsetModelFinder> RegselModelFinder(const records::CProcDoc& record)
{
    const RegselStored stored = LoadRegselStored(record);
    SubsetSearchInput input;
    // readVariables comes last because it fills the input by converting whole columns, work the
    // cheaper tests can spare.
    if (record.errorMessageId != 0 || stored.models == 0 || readVariables(record, input) != 0)
        return nullptr;
    readOptions(record, input);
    // The constructor prepares the cross products and copies the size window, so the finder can
    // outlive the local input.
    auto finder = std::make_unique<SubsetModelFinder>(input);
    if (finder->search().error != SubsetError::kNone)
        return nullptr;
    return finder;
}

bool EachModelInOrder(const records::CProcDoc& record, const std::function<bool(const RegselModel&)>& visit)
{
    const RegselStored stored = LoadRegselStored(record);
    SubsetSearchInput input;
    if (record.errorMessageId != 0 || stored.models == 0 || readVariables(record, input) != 0)
        return false;
    readOptions(record, input);
    const SubsetSearch search =
        ListSubsetsInOrder(input, [&](const SubsetModel& found) { return visit(stored.model(found)); });
    // A visit that stops the walk sets no error, so the answer is still true; failed checks or a
    // vanished pivot make it false.
    return search.error == SubsetError::kNone;
}

} // namespace briskel
