/*
 * Moves the search's result between its typed form and the analysis record. One list pairs the
 * single numbers with positions in the results area, another pairs model members with entries of
 * the variable table, and both FileRegselResult and LoadRegselResult run through them, so a new
 * pair is filed and loaded alike. The kept models are stored by column and put together again only
 * when the columns are present and equally long.
 */
#include "modules/regression/regsel_result.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

#include "modules/regression/record_values.h"
#include "records/regsel_layout.h"

namespace briskel {
namespace {

using namespace records::regsel;

// Every field with its place in the results area: the one list that filing and loading both go
// by.
template <class Result, class Visit> void eachField(Result& result, Visit&& visit)
{
    // Result is deduced as const when filing and as changeable when loading, so one list serves a
    // visitor that reads values and one that assigns through a reference.
    visit(kResultCases, result.cases);
    visit(kResultCandidates, result.candidates);
    visit(kResultModels, result.models);
    visit(kResultTotalSS, result.totalSS);
    visit(kResultFullMse, result.fullMse);
}

// Every member of a kept model with the entry of table A that holds it, a row per model: the one
// list for the kept models.
template <class Visit> void eachColumn(Visit&& visit)
{
    visit(kAKeptModels, &SubsetModel::index);
    visit(kAKeptMasks, &SubsetModel::mask);
    visit(kAResidualSS, &SubsetModel::sse);
}

// A column keeps the model's numbers as doubles and its indexes and masks as 32-bit integers.
template <class Member> using Stored = std::conditional_t<std::is_same_v<Member, double>, double, std::int32_t>;

// The pointer can be null when the entry holds no data of the expected kind, so LoadRegselResult
// tests it before use.
template <class Member> const std::vector<Stored<Member>>* columnOf(const records::VariableEntry& entry)
{
    if constexpr (std::is_same_v<Member, double>)
        return entry.numbers();
    else
        return entry.flags();
}

template <class Member> using MemberOf = Member SubsetModel::*;

} // namespace

RegselResult RegselResultOf(const SubsetSearch& search, int candidates)
{
    RegselResult result;
    result.cases = static_cast<double>(search.cases);
    result.candidates = static_cast<double>(candidates);
    // Three candidates give 2^3 = 8 models, the one without variables included.
    result.models = static_cast<double>(std::uint64_t{1} << candidates);
    result.totalSS = search.totalSS;
    result.fullMse = search.fullMse;
    result.kept = search.best;
    result.keptFiled = true;
    return result;
}

void FileRegselResult(records::CProcDoc& record, const RegselResult& result)
{
    eachColumn([&]<class Member>(int entry, MemberOf<Member> member) {
        std::vector<Stored<Member>> values;
        values.reserve(result.kept.size());
        for (const SubsetModel& model : result.kept)
            values.push_back(static_cast<Stored<Member>>(model.*member));
        records::VariableEntry& block = record.variableTable[static_cast<std::size_t>(entry)];
        // The count is taken before the move below empties values.
        block.count = static_cast<std::int32_t>(values.size());
        block.data = std::move(values);
    });
    eachField(result, [&](int position, double value) { setResultDouble(record, position, value); });
}

RegselResult LoadRegselResult(const records::CProcDoc& record)
{
    RegselResult result;
    eachField(result, [&](int position, double& field) { field = resultDouble(record, position); });
    // Unset until a column is found. A filed result with no models has a length of 0, which still
    // counts as filed.
    std::optional<std::size_t> rows;
    bool complete = true;
    eachColumn([&]<class Member>(int entry, MemberOf<Member>) {
        const auto* column = columnOf<Member>(record.variableTable[static_cast<std::size_t>(entry)]);
        if (!column || (rows && *rows != column->size()))
            complete = false;
        else
            rows = column->size();
    });
    // The counts and sums already read are returned in any case; just the kept models are left
    // out, with keptFiled false.
    if (!complete || !rows)
        return result;
    // The first pass has shown that the columns exist and agree in length, so this pass can
    // dereference and index them without tests.
    result.kept.resize(*rows);
    eachColumn([&]<class Member>(int entry, MemberOf<Member> member) {
        const auto& column = *columnOf<Member>(record.variableTable[static_cast<std::size_t>(entry)]);
        for (std::size_t k = 0; k < *rows; ++k)
            result.kept[k].*member = static_cast<Member>(column[k]);
    });
    result.keptFiled = true;
    return result;
}

} // namespace briskel
