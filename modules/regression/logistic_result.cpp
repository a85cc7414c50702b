/*
 * Carries a logistic regression's outcome from a finished fit into a record and back out again.
 * Filing and loading share one walk over the fields, which hands each field and its place to a
 * visitor; the overload chosen by those two types does the write or the read. LogisticResultOf
 * turns a fit into a plain result, FileLogisticResult stores it, and LoadLogisticResult rebuilds
 * it, cutting the joined estimates apart and deriving the terms from their stored codes.
 * FileLogisticTerms stores the requested terms alone. The integer and text block functions fix a
 * storage format that both directions must agree on.
 */
#include "modules/regression/logistic_result.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "kit/overloaded.h"
#include "modules/framework/messages.h"
#include "modules/regression/logistic_compute.h"
#include "modules/regression/record_values.h"
#include "records/logistic_layout.h"

namespace briskel {
namespace {

namespace mf = modframework;
namespace lg = records::logistic;

// The places a field is kept in.
struct OptionWord {
    int index;
};
// The index goes through setOptionValue and optionValue, whereas an OptionWord's index goes
// straight into optionBlock1, so the two kinds of index are not interchangeable.
struct OptionDouble {
    int index;
};
struct ResultDouble {
    int position;
};
// A copy in the results area that only filing writes: the panes read the estimates' block.
struct ResultCopy {
    // Addressed like a ResultDouble, but a type of its own so that the loading visitor can give it
    // an empty overload and skip it.
    int position;
};
// A block of table A: numbers, whole numbers, or texts of a fixed width.
struct Block {
    int entry;
    // Used for texts only, where filing and loading must pass the same width; number blocks leave
    // it at 0.
    int width = 0;
};
// The estimates' block: coefficients, standard errors and covariances one after another.
struct EstimatesBlock {
    int entry;
};

// All includes Terms: the walk visits the term fields first and stops there when only they are
// wanted.
enum class Part { Terms, All };

// Every field with its place: the one list that filing and loading both go by. The terms asked
// for are kept whether the fit ran or not; the null deviance only by maximum likelihood.
template <class Result, class Visit>
void eachLogisticField(Result& result, const records::CProcDoc& record, Part part, Visit&& visit)
{
    // Result is const when filing and mutable when loading, so the same visit passes a value to
    // read or a field to fill. A new field goes here once, and both visitors need an overload that
    // takes its place and type.
    visit(Block{lg::kATermCodes, lg::kTermCodeWidth}, result.termCodes);
    visit(Block{lg::kATermColumns}, result.termColumns);
    if (part == Part::Terms)
        return;
    visit(OptionWord{lg::kOptParameterCount}, result.parameterCount);
    visit(OptionWord{lg::kOptLastRow}, result.lastRow);
    visit(OptionWord{lg::kOptNotConverged}, result.notConverged);
    visit(OptionWord{lg::kOptSeparated}, result.separated);
    visit(OptionDouble{lg::kValueSaturated}, result.saturated);
    // The choice depends on the method in the record, not on the result, so the record must
    // already hold the method when either direction runs. With method 1 filing leaves the slot as
    // it was and loading leaves the field at its initial value.
    if (record.optionBlock1[lg::kOptMethod] != 1)
        visit(OptionDouble{lg::kValueNullDeviance}, result.nullDeviance);
    visit(ResultDouble{lg::kResultRowsUsed}, result.rowsUsed);
    visit(ResultDouble{lg::kResultModelSS}, result.modelSS);
    visit(ResultDouble{lg::kResultResidualSS}, result.residualSS);
    visit(ResultDouble{lg::kResultTotalSS}, result.totalSS);
    visit(ResultDouble{lg::kResultModelDf}, result.modelDf);
    visit(ResultDouble{lg::kResultResidualDf}, result.residualDf);
    visit(ResultDouble{lg::kResultTotalDf}, result.totalDf);
    visit(ResultDouble{lg::kResultDurbinWatson}, result.durbinWatson);
    visit(ResultDouble{lg::kResultMeanAbsolute}, result.meanAbsoluteError);
    // The two halves lie six places apart: k = 2 puts the estimation value at offset 2 and the
    // validation value at offset 8. The loop runs by the size of estimation, so validation must be
    // at least as long.
    for (std::size_t k = 0; k < result.estimation.size(); ++k) {
        visit(ResultDouble{lg::kResultTableFirst + static_cast<int>(k)}, result.estimation[k]);
        visit(ResultDouble{lg::kResultTableFirst + 6 + static_cast<int>(k)}, result.validation[k]);
    }
    visit(ResultDouble{lg::kResultDeviance}, result.deviance);
    // The coefficients and their errors as far as the results area holds them.
    const int p = result.estimated();
    // All or nothing: if both runs do not fit, neither is copied. With p = 3 the coefficients take
    // offsets 0 to 2 and the standard errors 3 to 5.
    if (lg::kResultCoefficientsFirst + 2 * p <= lg::kResultDoubles)
        for (int j = 0; j < p; ++j) {
            const auto k = static_cast<std::size_t>(j);
            visit(ResultCopy{lg::kResultCoefficientsFirst + j}, result.coefficients[k]);
            visit(ResultCopy{lg::kResultCoefficientsFirst + p + j}, result.standardErrors[k]);
        }
    // The whole result is passed because this one block covers three of its fields.
    visit(EstimatesBlock{lg::kAEstimates}, result);
    visit(Block{lg::kAParameterLabels, lg::kLabelWidth}, result.parameterLabels);
    visit(Block{lg::kAColumnTerms}, result.columnTerms);
    visit(Block{lg::kATermFlags}, result.termIn);
    visit(Block{lg::kATermTests}, result.termTests);
}

// Overwrites only the places the walk visits; with Part::Terms every other value already in the
// record stays.
void fileInto(records::CProcDoc& record, const LogisticResult& result, Part part)
{
    const auto entry = [&](int index) -> records::VariableEntry& {
        return record.variableTable[static_cast<std::size_t>(index)];
    };
    eachLogisticField(
        result, record, part,
        orvan::Overloaded{
            [&](OptionWord place, int value) { record.optionBlock1[static_cast<std::size_t>(place.index)] = value; },
            [&](OptionDouble place, double value) { record.setOptionValue(place.index, value); },
            [&](ResultDouble place, double value) { setResultDouble(record, place.position, value); },
            [&](ResultCopy place, double value) { setResultDouble(record, place.position, value); },
            [&](EstimatesBlock place, const LogisticResult& r) {
                // The order is fixed by how loading cuts the block: p coefficients, p standard
                // errors, then p times p covariances. For p = 3 that is 3 + 3 + 9 = 15 numbers.
                std::vector<double> estimates = r.coefficients;
                estimates.insert(estimates.end(), r.standardErrors.begin(), r.standardErrors.end());
                estimates.insert(estimates.end(), r.covariance.begin(), r.covariance.end());
                SetNumbers(entry(place.entry), std::move(estimates));
            },
            [&](Block place, const std::vector<double>& values) { SetNumbers(entry(place.entry), values); },
            [&](Block place, const std::vector<int>& values) { SetIntegerBlock(entry(place.entry), values); },
            [&](Block place, const std::vector<std::string>& texts) {
                SetTextBlock(entry(place.entry), texts, place.width);
            }});
}

// A result of the terms asked for and nothing else.
LogisticResult withTerms(const std::vector<LogisticTerm>& terms)
{
    // Codes and column counts are parallel to the terms, one entry each in the same order; loading
    // pairs them by index. termNames is not filled here, since loading derives the names.
    LogisticResult result;
    for (const LogisticTerm& term : terms) {
        result.termCodes.push_back(LogisticTermCode(term));
        result.termColumns.push_back(term.columns);
    }
    result.terms = terms;
    return result;
}

} // namespace

void SetIntegerBlock(records::VariableEntry& entry, const std::vector<int>& values)
{
    entry.data = std::vector<std::int32_t>(values.begin(), values.end());
    entry.count = static_cast<std::int32_t>(values.size());
}

std::vector<int> IntegerBlock(const records::VariableEntry& entry)
{
    // An entry that holds no integer data gives a null pointer here and so an empty list.
    const std::vector<std::int32_t>* flags = entry.flags();
    return flags ? std::vector<int>(flags->begin(), flags->end()) : std::vector<int>{};
}

void SetTextBlock(records::VariableEntry& entry, const std::vector<std::string>& texts, int width)
{
    std::string block;
    for (const std::string& text : texts) {
        // Every cell must be exactly width characters, because no separator is stored. With width
        // 4, "AB" gets two blanks and "ABCDE" loses its E.
        std::string cell = text.substr(0, static_cast<std::size_t>(width));
        cell.resize(static_cast<std::size_t>(width), ' ');
        block += cell;
    }
    entry.data = std::move(block);
    entry.width = width;
    entry.count = static_cast<std::int32_t>(texts.size());
}

std::vector<std::string> TextBlock(const records::VariableEntry& entry, int width)
{
    std::vector<std::string> texts;
    // The width must be above zero, or the position would not advance. It comes from the caller
    // and not from entry.width, so it has to match the one used for filing. A last piece shorter
    // than the width is dropped, and an entry without character data gives no texts.
    if (const std::string* block = entry.characters())
        for (std::size_t at = 0; at + static_cast<std::size_t>(width) <= block->size(); at += static_cast<std::size_t>(width))
            texts.push_back(mf::TrimBlanks(block->substr(at, static_cast<std::size_t>(width))));
    return texts;
}

LogisticResult LogisticResultOf(const LogisticFitResult& fit, const std::vector<LogisticTerm>& terms)
{
    LogisticResult result = withTerms(terms);
    result.parameterCount = fit.parameters();
    result.lastRow = fit.lastRow;
    // The stored flag has the opposite sense of the fit's: 1 means the iteration did not converge.
    result.notConverged = fit.converged ? 0 : 1;
    result.separated = fit.separated ? 1 : 0;
    result.saturated = fit.saturated;
    result.nullDeviance = fit.nullDeviance;
    result.rowsUsed = static_cast<double>(fit.rowsUsed);
    result.modelSS = fit.modelSS;
    result.residualSS = fit.residualSS;
    result.totalSS = fit.totalSS;
    result.modelDf = fit.modelDf;
    result.residualDf = fit.residualDf;
    result.totalDf = fit.totalDf;
    result.durbinWatson = fit.durbinWatson;
    result.meanAbsoluteError = fit.meanAbsolute;
    // The fit keeps both halves in one table, which must hold at least twelve numbers: 0 to 5 are
    // for estimation, 6 to 11 for validation.
    std::copy_n(fit.residualTable.begin(), 6, result.estimation.begin());
    std::copy_n(fit.residualTable.begin() + 6, 6, result.validation.begin());
    result.deviance = fit.deviance;
    result.coefficients = fit.coefficients;
    result.standardErrors = fit.standardErrors;
    result.covariance = fit.covariance;
    result.parameterLabels = fit.parameterLabels;
    result.columnTerms = fit.columnTerm;
    // Converted element by element to whole numbers, the form the integer block stores.
    result.termIn.assign(fit.termIn.begin(), fit.termIn.end());
    result.termTests = fit.termTests;
    return result;
}

void FileLogisticResult(records::CProcDoc& record, const LogisticResult& result)
{
    fileInto(record, result, Part::All);
}

void FileLogisticTerms(records::CProcDoc& record, const std::vector<LogisticTerm>& terms)
{
    // Estimates and statistics from an earlier filing are not cleared by this.
    fileInto(record, withTerms(terms), Part::Terms);
}

LogisticResult LoadLogisticResult(const records::CProcDoc& record)
{
    LogisticResult result;
    // Held aside during the walk, as the block can be cut up only once the parameter count is
    // known and checked.
    std::vector<double> estimates;
    const auto entry = [&](int index) -> const records::VariableEntry& {
        return record.variableTable[static_cast<std::size_t>(index)];
    };
    eachLogisticField(result, record, Part::All,
                      orvan::Overloaded{[&](OptionWord place, int& field) {
                                     field = record.optionBlock1[static_cast<std::size_t>(place.index)];
                                 },
                                 [&](OptionDouble place, double& field) { field = record.optionValue(place.index); },
                                 [&](ResultDouble place, double& field) { field = resultDouble(record, place.position); },
                                 [](ResultCopy, double&) {},
                                 [&](EstimatesBlock place, LogisticResult&) { estimates = numbersOf(entry(place.entry)); },
                                 [&](Block place, std::vector<double>& field) { field = numbersOf(entry(place.entry)); },
                                 [&](Block place, std::vector<int>& field) { field = IntegerBlock(entry(place.entry)); },
                                 [&](Block place, std::vector<std::string>& field) {
                                     field = TextBlock(entry(place.entry), place.width);
                                 }});
    // The estimates and the model they belong to, only when the block holds every parameter's.
    const auto p = static_cast<std::size_t>(std::max(result.parameterCount, 0));
    // With p = 3 at least 15 numbers are needed; extra ones are ignored. A short block returns no
    // terms or coefficients, though the single statistics read above remain. A count of 0, or a
    // negative one raised to 0, passes even with an empty block, so the terms are still rebuilt.
    if (estimates.size() < 2 * p + p * p) {
        result.parameterLabels.clear();
        result.columnTerms.clear();
        result.termCodes.clear();
        result.termColumns.clear();
        result.termIn.clear();
        result.termTests.clear();
        return result;
    }
    const auto up = static_cast<std::ptrdiff_t>(p);
    result.coefficients.assign(estimates.begin(), estimates.begin() + up);
    result.standardErrors.assign(estimates.begin() + up, estimates.begin() + 2 * up);
    result.covariance.assign(estimates.begin() + 2 * up, estimates.begin() + 2 * up + up * up);
    // The factors come from the record as it is now and serve only to name the terms.
    const std::vector<LogisticFactor> factors = LogisticFactorsOf(record);
    for (std::size_t k = 0; k < result.termCodes.size(); ++k) {
        const std::string& code = result.termCodes[k];
        LogisticTerm term;
        // Each letter is a factor's position counted from A: "C" gives first 2 and second -1, "BD"
        // gives 1 and 3. The -1 marks a term with a single factor.
        term.first = code.empty() ? 0 : static_cast<unsigned char>(code[0]) - 'A';
        term.second = code.size() > 1 ? static_cast<unsigned char>(code[1]) - 'A' : -1;
        // A second of -1 passes this test, so single-factor terms are named as well. A letter
        // beyond the current factors makes the raw code stand in for the name.
        const bool known = term.first < static_cast<int>(factors.size()) && term.second < static_cast<int>(factors.size());
        result.termNames.push_back(known ? LogisticTermName(term, factors) : code);
        // A column list shorter than the code list counts the remaining terms as one column each.
        term.columns = k < result.termColumns.size() ? result.termColumns[k] : 1;
        result.terms.push_back(term);
    }
    return result;
}

} // namespace briskel
