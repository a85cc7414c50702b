// The computation of Nonlinear Regression: the function's unknowns written as the model parser's
// placeholders, the estimation run through the parser over the data sheet's rows, and its
// results filed in the record for the panes, Save Results and the interpretive text.

#include "modules/regression/nonlin_compute.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "datasheet/data_access.h"
#include "datasheet/model_formulas.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/regression/regression_plots.h"
#include "modules/regression/nonlin_formula.h"
#include "modules/regression/nonlin_result.h"
#include "modules/regression/record_values.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {
namespace {

namespace mf = modframework;
using namespace records::nonlin;

// Hands back a reference into the option words, so that assigning to the call's result files the
// value in the record.
std::int32_t& word(records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

std::vector<double> rowValues(const records::VariableEntry& entry, std::size_t rows)
{
    // A shorter column is filled up with the missing value and a longer one is cut, so that the
    // vectors given to the estimation share one row index: 8 values in a sheet of 10 rows get two
    // missing ones at the end.
    std::vector<double> values = numbersOf(entry);
    values.resize(rows, kNonlinMissing);
    return values;
}

// The sheet's column names, blanks trimmed.
std::vector<std::string> columnNames()
{
    std::string fields;
    const int count = gridell::GetNames(fields);
    std::vector<std::string> names;
    // The names come as fields of 33 bytes, of which the first 32 are read. The loop ends at the
    // reported count or at the last whole field, whichever comes first: 70 bytes give two names
    // even when the count says three, since 3 x 33 = 99 is past the end.
    for (int k = 0; k < count && static_cast<std::size_t>(k + 1) * 33 <= fields.size(); ++k) {
        std::string name = fields.substr(static_cast<std::size_t>(k) * 33, 32);
        name = name.substr(0, name.find('\0'));
        names.push_back(mf::TrimBlanks(name));
    }
    return names;
}

// The data file stays tied while a column is read cell by cell, whatever happens.
class TiedFile {
public:
    TiedFile() { gridell::TieFile(1); }
    ~TiedFile() { gridell::UntieFile(); }
    // A copy would untie the file a second time when it is destroyed.
    TiedFile(const TiedFile&) = delete;
    TiedFile& operator=(const TiedFile&) = delete;
};

// The model parser holds the formula until it is released, whatever happens.
class ParsedFormula {
public:
    ParsedFormula(const std::string& formula, std::span<const std::string> names)
        : parsed_(gridell::CallModelPreParser(formula, names) == 1)
    {
    }
    ~ParsedFormula()
    {
        if (parsed_)
            gridell::ModelParserCleanup();
    }
    ParsedFormula(const ParsedFormula&) = delete;
    ParsedFormula& operator=(const ParsedFormula&) = delete;
    bool parsed() const { return parsed_; }

private:
    bool parsed_;
};

} // namespace

NonlinHandOver& nonlinHandOver()
{
    // One instance lasts for the whole run, so what the input step leaves is still there when the
    // set-up reads it.
    static NonlinHandOver handed;
    return handed;
}

std::string ResolveFormulaText(const std::string& text)
{
    const std::string name = mf::TrimBlanks(text);
    const std::vector<std::string> names = columnNames();
    // Compares without regard to case. The lengths are tested first because std::equal is given no
    // end for the second name; the casts keep tolower from getting a negative char, for which its
    // result is undefined.
    const auto found = std::find_if(names.begin(), names.end(), [&](const std::string& column) {
        return column.size() == name.size() && std::equal(column.begin(), column.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    });
    if (found == names.end())
        return text;
    // The position in the name list counts from 0 and goes to GetType and GetWidth as it is, while
    // MySSGetData below gets column and row counted from 1.
    const int record = static_cast<int>(found - names.begin());
    // The type letter is compared in the low byte alone. A column of another type leaves the text
    // as typed, so a formula may consist of just that variable's name.
    if ((gridell::GetType(record) & 0xFF) != 'C')
        return text;
    const auto width = static_cast<std::size_t>(std::max(gridell::GetWidth(record), 0));
    std::string joined;
    {
        const TiedFile tie;
        const int rows = gridell::GetNrows();
        for (int row = 1; row <= rows; ++row) {
            records::SheetValue value;
            gridell::MySSGetData(record + 1, row, value);
            // The cells are joined with nothing between them, so a word split over two rows comes
            // back whole: "a*ex" and "p(b*x)" give "a*exp(b*x)".
            joined += value.text.substr(0, width);
        }
    }
    return mf::TrimBlanks(joined);
}

std::string PlaceholderFormula(const std::string& text, const std::vector<std::string>& unknowns)
{
    std::string formula = text;
    // Each pass works on the text the pass before it left. The k-th name becomes the k-th
    // placeholder, which ties the order of the names to the order of the parameter values.
    for (std::size_t k = 0; k < unknowns.size() && k < static_cast<std::size_t>(kMaxUnknowns); ++k)
        formula = ReplaceIdentifier(formula, unknowns[k], PlaceholderOf(static_cast<int>(k)));
    return formula;
}

NonlinFit FitModelFormula(const std::string& formula, const std::vector<std::string>& unknowns,
                          const NonlinRows& rows, const std::vector<double>& initial, const NonlinSettings& settings,
                          bool& parsed)
{
    const std::span<const std::string> named(unknowns.data(), std::min(unknowns.size(), static_cast<std::size_t>(kMaxUnknowns)));
    // Must outlive the estimation below: the evaluator carries no formula of its own and relies on
    // the one the parser holds, which is released when this function returns.
    const ParsedFormula model(PlaceholderFormula(formula, unknowns), named);
    parsed = model.parsed();
    if (!parsed)
        return EstimateNonlinModel(rows, {}, settings, {});
    const NonlinModel evaluate = [](const std::vector<double>& parameters, std::vector<double>& predictions) {
        // Starts at zero, so the slots past the parameters passed in hold 0; the copy is cut at
        // the array's size.
        double values[gridell::kModelParameters] = {};
        std::copy_n(parameters.begin(), std::min<std::size_t>(parameters.size(), gridell::kModelParameters), values);
        return gridell::CallModelParserInto(values, predictions, predictions.size(), 0, 0) == 1;
    };
    return EstimateNonlinModel(rows, initial, settings, evaluate);
}

NonlinSettings SettingsOf(const records::CProcDoc& record)
{
    NonlinSettings settings;
    settings.maxIterations = record.optionBlock1[kOptMaxIterations];
    settings.maxFunctionCalls = record.optionBlock1[kOptMaxFunctionCalls];
    settings.method = record.optionBlock1[kOptMethod];
    settings.sumOfSquaresCriterion = record.optionValue(kValueSumOfSquaresCriterion);
    settings.parameterCriterion = record.optionValue(kValueParameterCriterion);
    settings.marquardtInitial = record.optionValue(kValueMarquardtInitial);
    settings.marquardtScaling = record.optionValue(kValueMarquardtScaling);
    settings.marquardtMaximum = record.optionValue(kValueMarquardtMaximum);
    return settings;
}

std::string NonlinFormulaOf(const records::CProcDoc& record)
{
    std::string text;
    // The pieces are joined before the text is resolved, because the column lookup compares the
    // whole text with a name.
    for (int entry : kFunctionPieces)
        text += record.variableTable[static_cast<std::size_t>(entry)].expression;
    return ResolveFormulaText(text);
}

NonlinearFit NonlinFitOf(const records::CProcDoc& record)
{
    NonlinearFit fit;
    // The option words and table entries read below are placed by this procedure's layout, so a
    // record of another procedure gives an empty fit.
    if (record.procCode != kNonlinProcCode)
        return fit;
    const int p = std::clamp(record.optionBlock1[kOptUnknownCount], 0, kMaxUnknownCount);
    fit.variables = std::clamp(record.columnCount, 0, kMaxIndependentCount);
    for (int k = 0; k < p; ++k)
        fit.parameterNames.push_back(record.variableTable[static_cast<std::size_t>(kAUnknownNameFirst + k)].expression);
    fit.estimates = LoadNonlinResult(record).estimates;
    return fit;
}

bool NonlinHasEstimates(const records::CProcDoc& record)
{
    // The accepted stop codes are listed one by one, so any other code answers false, whereas
    // NonlinHasSavedValues refuses just kStopFailed.
    const int stop = record.optionBlock1[kOptStopCode];
    return record.errorMessageId == 0 && record.procCode == kNonlinProcCode &&
           (stop == kStopSumOfSquares || stop == kStopParameters || stop == kStopIterations ||
            stop == kStopFunctionCalls);
}

bool NonlinHasSavedValues(const records::CProcDoc& record)
{
    return record.errorMessageId == 0 && record.procCode == kNonlinProcCode &&
           record.optionBlock1[kOptStopCode] != kStopFailed;
}

int NonlinCompute(int slot, int resetExclusions)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    // Set before the checks, so that a return on bad data leaves a failed stop code and zero
    // counts instead of those of an earlier run.
    word(*record, kOptStopCode) = kStopFailed;
    word(*record, kOptIterationCount) = 0;
    word(*record, kOptFunctionCallCount) = 0;
    const auto rows = static_cast<std::size_t>(std::max(record->rowsAtSetup, 0));
    NonlinRows data;
    data.y = rowValues(record->variableTable[kADependent], rows);
    data.use = rowValues(record->variableTable[kAUseVector], rows);
    if (record->variableTable[kAWeight].hasData())
        data.weights = rowValues(record->variableTable[kAWeight], rows);
    // This is also true of an empty vector, so a sheet without rows ends here with the same error.
    if (std::all_of(data.y.begin(), data.y.end(), [](double v) { return v == kNonlinMissing; })) {
        record->errorMessageId = 3;
        return 0;
    }
    const int independents = std::clamp(record->columnCount, 0, kMaxIndependentCount);
    // A dependent variable or an independent one that does not vary stops the computation; the
    // loop ends at the first such column.
    bool constant = AllValuesEqual(data.y, data.use) != 0;
    for (int k = 0; k < independents && !constant; ++k)
        constant = AllValuesEqual(rowValues(record->columnTable[static_cast<std::size_t>(k)], rows), data.use) != 0;
    if (constant) {
        record->errorMessageId = resource_ids::pelnor::kAllValuesEqual;
        return 0;
    }
    word(*record, kOptIndependentCount) = independents;

    records::VariableEntry& exclusion = record->exclusionEntry;
    // Flags are kept only while they match the row count: flags for 50 rows in a sheet that now
    // has 60 are replaced by 60 zeros, and the count of excluded rows goes back to 0 with them.
    if (resetExclusions || !exclusion.flags() || exclusion.count != record->rowsAtSetup) {
        exclusion.data = std::vector<std::int32_t>(rows, 0);
        exclusion.count = record->rowsAtSetup;
        word(*record, kOptExcludedRows) = 0;
    }
    data.excluded = *exclusion.flags();

    const std::string formula = NonlinFormulaOf(*record);
    const FormulaNames unknowns = CollectUnknowns(formula, columnNames());
    // The filed count is capped because it bounds the loops over the record's entries; the
    // uncapped count still decides below whether the model is fitted at all.
    const int p = std::min(unknowns.count, kMaxUnknownCount);
    word(*record, kOptUnknownCount) = p;
    std::vector<double> initial;
    for (int k = 0; k < p; ++k)
        initial.push_back(record->optionValue(kValueInitialFirst + k));

    bool parsed = false;
    // With no unknowns, or too many, the estimation is called without a model. Whichever branch
    // ran, the stop code tells the outcome.
    const NonlinFit fit = unknowns.count == 0 || unknowns.count > kMaxUnknownCount
                              ? EstimateNonlinModel(data, {}, SettingsOf(*record), {})
                              : FitModelFormula(formula, unknowns.names, data, initial, SettingsOf(*record), parsed);

    word(*record, kOptStopCode) = fit.stopCode;
    word(*record, kOptIterationCount) = fit.iterations;
    word(*record, kOptFunctionCallCount) = fit.functionCalls;
    records::VariableEntry& predicted = record->variableTable[kAPredicted];
    predicted.data = fit.predictions;
    predicted.minimum = fit.predictedMinimum;
    predicted.maximum = fit.predictedMaximum;
    record->variableTable[kALeverage].data = fit.leverages;
    // The counts, predictions and leverages above are filed for a failed fit too. The error id set
    // here makes NonlinHasEstimates and NonlinHasSavedValues answer false.
    if (fit.stopCode == kStopFailed) {
        FileFailedNonlinFit(*record, fit.correlations);
        record->errorMessageId = resource_ids::pelnor::kModelNotValid;
        return 0;
    }
    record->errorMessageId = 0;
    FileNonlinResult(*record, NonlinResultOf(fit, p));
    return 1;
}

} // namespace briskel
