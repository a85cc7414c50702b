/*
 * Runs a logistic regression from a record and leaves its outcome there for later readers.
 * ComputeLogistic gathers response, sizes, weights and factors, codes the categorical levels,
 * files that coding, calls FitLogistic and then files the per-row columns and the summary result.
 * LogisticFactorsOf and LogisticSavedValues do not fit again: they rebuild the factors and the
 * saved columns from what an earlier computation filed, so they depend on that having run.
 * Failures are reported through the record's error id and a return value of 0.
 */
#include "modules/regression/logistic_compute.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "modules/framework/module_distributions.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/regression/logistic_result.h"
#include "modules/regression/record_values.h"
#include "modules/regression/regression_reports.h"
#include "records/logistic_layout.h"
#include "records/missing_value.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {
namespace {

namespace mf = modframework;
namespace ids = resource_ids::pelnor;
using namespace records::logistic;

using records::kMissing;

// Returns a reference, so an assignment through it changes the record's own option block.
std::int32_t& word(records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

// Replaces the first "%s" by hand, so percent signs within a term's name are copied as they are. A
// text without the mark comes back unchanged and the value is dropped.
std::string formatted(int id, const std::string& value)
{
    const std::string form = mf::LoadResString(id);
    const auto at = form.find("%s");
    if (at != std::string::npos)
        return form.substr(0, at) + value + form.substr(at + 2);
    return form;
}

// The resource text serves as the format, so it must hold conversions for two ints in this order.
// Output beyond 255 characters is cut.
std::string formattedInts(int id, int a, int b)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, mf::LoadResString(id).c_str(), a, b);
    return buffer;
}

// The stepwise log the first pane shows.
std::string stepLog(const LogisticInput& input, const LogisticFitResult& fit, bool showSteps)
{
    constexpr const char* kEol = "\r\n";
    // The method decides the headings and also how each step's two figures are labelled further
    // down.
    const bool likelihood = input.method == LogisticMethod::MaximumLikelihood;
    std::string log = mf::LoadResString(likelihood ? ids::kStepwiseFactorTitle : ids::kStepwiseRegressionTitle) + kEol + mf::LoadResString(likelihood ? ids::kStepwiseFactorRule : ids::kStepwiseRegressionRule) + kEol;
    log += mf::LoadResString(input.selection == LogisticSelection::Backward ? ids::kBackwardMethod : ids::kForwardMethod) + kEol;
    log += mf::LoadResString(ids::kPToEnterLabel) + mf::FormatNumber(input.pToEnter, 16) + kEol;
    log += mf::LoadResString(ids::kPToRemoveLabel) + mf::FormatNumber(input.pToRemove, 16) + kEol + kEol;
    for (std::size_t k = 0; k < fit.steps.size(); ++k) {
        const LogisticStep& step = fit.steps[k];
        // The length is tested before a step is written, so the log can pass 20000 characters by
        // one step but no more. The closing line is added in either case, even with the steps
        // turned off.
        if (!showSteps || log.size() >= 20000)
            break;
        char number[64];
        std::snprintf(number, sizeof number, mf::LoadResString(ids::kStepHeadingForm).c_str(), static_cast<int>(k));
        log += number + std::string(kEol) + mf::LoadResString(ids::kStepRule) + kEol;
        // The sign of action tells whether a term was added or removed. At 0 no term moved, so
        // step.term is not used as an index.
        if (step.action != 0) {
            const std::string name = LogisticTermName(fit.terms[static_cast<std::size_t>(step.term)], input.factors);
            log += formatted(step.action > 0 ? ids::kAddingFactorForm : ids::kRemovingFactorForm, name) +
                   mf::FormatProbability(step.pValue, 16) + kEol;
        }
        log += formattedInts(ids::kFactorsInModelForm, step.termsIn, step.errorDf) + kEol;
        // A percentage after its label, which may end with a blank of its own.
        const auto percent = [](int label, double value) {
            // The values are fractions: 0.85 is printed as 85 with two decimals.
            const std::string text = mf::LoadResString(label);
            return text + mf::FormatFixed(100.0 * value, 6, 2, mf::OpenSideAfter(text));
        };
        // The same two fields hold different measures: shares of deviance explained under maximum
        // likelihood, R-squared and its adjusted form under weighted least squares, where the mean
        // squared error is printed too.
        if (likelihood)
            log += percent(ids::kDevianceExplainedLabel, step.first) +
                   percent(ids::kAdjustedPercentageLabel, step.second) + "%" + kEol + kEol;
        else
            log += percent(ids::kRSquaredLabel, step.first) + percent(ids::kAdjustedRSquaredLabel, step.second) +
                   mf::LoadResString(ids::kMseLabel) + mf::FormatNumber(step.mse, 16) + kEol + kEol;
    }
    log += mf::LoadResString(fit.stepLimit ? ids::kMaximumIterationsReached : ids::kFinalModelSelected) + kEol + kEol + kEol;
    return log;
}

} // namespace

// Reads back the coding that ComputeLogistic filed instead of coding the levels again, so the
// level numbers and labels match those of the fit.
std::vector<LogisticFactor> LogisticFactorsOf(const records::CProcDoc& record)
{
    std::vector<LogisticFactor> factors;
    const std::size_t rows = RowsAtSetup(record);
    const int q = record.optionBlock1[kOptQuantitativeCount];
    const int c = record.optionBlock1[kOptCategoricalCount];
    const std::vector<std::string> labels = TextBlock(record.variableTable[kALevelLabels], kLabelWidth);
    const std::vector<int> levelCounts = IntegerBlock(record.variableTable[kALevelCounts]);
    // The labels of the categorical factors lie end to end in one list, and this cursor runs on
    // from factor to factor: with 3 and then 2 levels, the first takes labels 0 to 2 and the
    // second 3 and 4.
    std::size_t label = 0;
    for (int k = 0; k < q + c && k < kMaxFactors; ++k) {
        const records::VariableEntry& entry = record.columnTable[static_cast<std::size_t>(k)];
        LogisticFactor f;
        f.name = mf::TrimBlanks(entry.expression);
        f.categorical = k >= q;
        if (!f.categorical) {
            f.values = RowNumbers(entry, rows);
        } else {
            const int j = k - q;
            // Level counts are indexed over all factors (k), the level number columns over the
            // categorical ones alone (j). With q = 2 the first categorical factor has k = 2 and j
            // = 0.
            const int count = static_cast<std::size_t>(k) < levelCounts.size() ? levelCounts[static_cast<std::size_t>(k)] : 0;
            for (int l = 0; l < count && label < labels.size(); ++l)
                f.labels.push_back(labels[label++]);
            // Level numbers are filed for the first kMaxLevelEntries categorical factors; one
            // beyond them gets a column of missing values of the usual length.
            f.values = j < kMaxLevelEntries ? RowNumbers(record.variableTable[static_cast<std::size_t>(kALevelNumbersFirst + j)], rows)
                                            : std::vector<double>(rows, kMissing);
        }
        factors.push_back(std::move(f));
    }
    return factors;
}

int ComputeLogistic(records::CProcDoc& record, int rebuild)
{
    const std::size_t rows = RowsAtSetup(record);
    const int q = word(record, kOptQuantitativeCount);
    const int c = word(record, kOptCategoricalCount);
    StartFit(record, kAMessage);

    // The histogram's classes and limits start afresh unless the user holds them.
    if (word(record, kOptHistogramHold) == 0) {
        word(record, kOptHistogramClasses) = 10;
        record.setOptionValue(kValueHistogramLow, 0.0);
        record.setOptionValue(kValueHistogramHigh, 1.0);
    }
    // A sample size variable marks the response as proportions. Without one the method option is
    // set back to 0, which selects maximum likelihood below.
    const bool proportions = !mf::TrimBlanks(record.variableTable[kASampleSizes].expression).empty();
    word(record, kOptProportions) = proportions ? 1 : 0;
    if (!proportions)
        word(record, kOptMethod) = 0;

    LogisticInput input;
    if (record.variableTable[kADependent].characters()) {
        record.errorMessageId = 1;
        return 0;
    }
    input.response = RowNumbers(record.variableTable[kADependent], rows);
    // Without sample sizes a column of ones is filed in the record, while input.sizes stays empty.
    if (proportions)
        input.sizes = RowNumbers(record.variableTable[kASampleSizes], rows);
    else
        SetNumbers(record.variableTable[kASampleSizes], std::vector<double>(rows, 1.0));
    // Rows beyond the end of the weights column get weight 1, so a record without weights gives
    // each row the same weight.
    input.rowWeight = numbersOf(record.variableTable[kARowWeights]);
    input.rowWeight.resize(rows, 1.0);
    const std::vector<std::int32_t>& excluded = ExcludedRows(record, rows, rebuild != 0, kOptExcludedRows);
    input.excluded.assign(excluded.begin(), excluded.end());
    input.method = word(record, kOptMethod) == 1 ? LogisticMethod::WeightedLeastSquares : LogisticMethod::MaximumLikelihood;
    input.selection = word(record, kOptFitMode) == 1   ? LogisticSelection::Forward
                      : word(record, kOptFitMode) == 2 ? LogisticSelection::Backward
                                                       : LogisticSelection::AllTerms;
    input.constant = word(record, kOptConstant) != 0;
    // An order other than 2 is read as 1.
    input.order = word(record, kOptOrder) == 2 ? 2 : 1;
    input.maxSteps = word(record, kOptMaxSteps);
    input.pToEnter = record.optionValue(kValuePToEnter);
    input.pToRemove = record.optionValue(kValuePToRemove);
    input.smallestProportion = record.optionValue(kValueSmallestProportion);

    // Rows with a response and every factor's value; the categorical factors' levels come from
    // those of them in the estimation.
    std::vector<char> usable(rows, 1), estimation(rows, 0);
    // Each factor adds an entry to both lists, one of them empty, so that k finds the factor in
    // either.
    std::vector<std::vector<double>> numbers;
    std::vector<std::vector<std::string>> texts;
    for (int k = 0; k < q + c; ++k) {
        const records::VariableEntry& entry = record.columnTable[static_cast<std::size_t>(k)];
        const bool text = entry.characters() != nullptr;
        // Text values are accepted for categorical factors; a quantitative factor holding text
        // ends the computation with error 1.
        if (text && k < q) {
            record.errorMessageId = 1;
            return 0;
        }
        numbers.push_back(text ? std::vector<double>{} : RowNumbers(entry, rows));
        texts.push_back(text ? textsOf(entry, rows) : std::vector<std::string>{});
        for (std::size_t r = 0; r < rows; ++r)
            if (text ? texts.back()[r].empty() : numbers.back()[r] == kMissing)
                usable[r] = 0;
    }
    for (std::size_t r = 0; r < rows; ++r) {
        if (input.response[r] == kMissing)
            usable[r] = 0;
        // A row of weight 0 stays usable but adds no levels. The excluded rows are not tested
        // here, so a level that occurs only in them is still coded.
        estimation[r] = usable[r] && input.rowWeight[r] != 0;
    }
    std::vector<std::string> labels;
    std::vector<int> levelCounts;
    for (int k = 0; k < q + c; ++k) {
        LogisticFactor f;
        f.name = mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(k)].expression);
        if (k < q) {
            f.values = numbers[static_cast<std::size_t>(k)];
            // A quantitative factor files a count of 1 to hold its place, because
            // LogisticFactorsOf looks the counts up by the position among all factors.
            levelCounts.push_back(1);
        } else {
            CodeLogisticLevels(f, numbers[static_cast<std::size_t>(k)], texts[static_cast<std::size_t>(k)], estimation, usable);
            labels.insert(labels.end(), f.labels.begin(), f.labels.end());
            levelCounts.push_back(f.levels());
            const int j = k - q;
            // Beyond kMaxLevelEntries the record has no column for the level numbers; the factor
            // still enters the fit.
            if (j < kMaxLevelEntries)
                SetNumbers(record.variableTable[static_cast<std::size_t>(kALevelNumbersFirst + j)], f.values);
        }
        input.factors.push_back(std::move(f));
    }
    SetTextBlock(record.variableTable[kALevelLabels], labels, kLabelWidth);
    SetIntegerBlock(record.variableTable[kALevelCounts], levelCounts);
    std::vector<int> kinds;
    for (int k = 0; k < q + c; ++k)
        kinds.push_back(k < q ? 0 : 1);
    SetIntegerBlock(record.variableTable[kAFactorKinds], kinds);

    // The terms the Exclude dialog leaves in the model, when they are this model's terms.
    const std::vector<LogisticTerm> terms = LogisticTerms(input.factors, input.order);
    const auto t = static_cast<int>(terms.size());
    word(record, kOptTermCount) = t;
    const std::vector<int> chosen = IntegerBlock(record.variableTable[kAExcludeFlags]);
    // Flags of another length belong to a different set of terms and are ignored, as they are on a
    // rebuild; termIn then stays empty.
    if (static_cast<int>(chosen.size()) == t && !rebuild)
        input.termIn.assign(chosen.begin(), chosen.end());

    const LogisticFitResult fit = FitLogistic(input);
    record.errorMessageId = fit.error;
    // A failed fit still files its terms, but returns before the fitted values, weights, leverages
    // and results are written.
    if (fit.error) {
        FileLogisticTerms(record, terms);
        if (fit.error == kLogisticDependent) {
            // A negative index means that the fit named no term, so the message is built without a
            // code; testing it first also keeps it from indexing terms.
            const std::string letters = fit.dependentTerm < 0
                                            ? std::string()
                                            : LogisticTermCode(terms[static_cast<std::size_t>(fit.dependentTerm)]);
            record.variableTable[kAMessage].data =
                mf::LoadResString(ids::kError) + " factor " + letters + " " + mf::LoadResString(ids::kIsALinear);
        }
        return 0;
    }

    // The log goes into the same entry that takes the message about a dependent factor, so a run
    // leaves one or the other there.
    if (input.selection != LogisticSelection::AllTerms)
        record.variableTable[kAMessage].data = stepLog(input, fit, word(record, kOptShowSteps) != 0);
    SetIntegerBlock(record.variableTable[kAUsable], std::vector<int>(fit.usable.begin(), fit.usable.end()));
    SetNumbers(record.variableTable[kAFitted], fit.fitted);
    SetNumbers(record.variableTable[kAWeight], fit.weights);
    SetNumbers(record.variableTable[kALeverage], fit.leverage);
    FileLogisticResult(record, LogisticResultOf(fit, terms));
    return 1;
}

int LogisticCompute(int slot, int rebuild)
{
    records::CProcDoc* record = mf::recordOf(slot);
    return record ? ComputeLogistic(*record, rebuild) : 0;
}

// The names run parallel to the coefficients, the constant's place included. Coefficients 1.5, -2
// and 3 with names for the constant, A and B read as 1.5 - 2*A + 3*B after the opening "eta = ".
// The constant is printed with its own sign; for the others the sign becomes the operator and the
// absolute value follows.
std::string LogisticEtaText(const std::vector<double>& coefficients, const std::vector<std::string>& names,
                            bool constant)
{
    const auto number = [](double v) { return mf::TrimBlanks(mf::FormatNumber(v, 16)); };
    std::string text = "eta = ";
    for (std::size_t j = 0; j < coefficients.size(); ++j) {
        const double b = coefficients[j];
        if (constant && j == 0) {
            text += number(b);
            continue;
        }
        const std::string name = j < names.size() ? mf::TrimBlanks(names[j]) : std::string();
        if (j == 0)
            text += b < 0 ? "-" : "";
        else
            text += b < 0 ? " - " : " + ";
        text += number(std::fabs(b)) + "*" + name;
    }
    return text;
}

RegressionSaved LogisticSavedValues(const records::CProcDoc& record)
{
    RegressionSaved saved;
    const std::size_t rows = RowsAtSetup(record);
    // All columns start as missing, so a cell that the loops below skip stays missing.
    for (auto& column : saved.values)
        column.assign(rows, kMissing);
    const LogisticResult fit = LoadLogisticResult(record);
    saved.coefficients = fit.coefficients;
    // The counts are stored as doubles; adding 0.5 and taking the floor brings them back to whole
    // numbers before they are compared and divided by.
    const double n = std::floor(fit.rowsUsed + 0.5);
    const double d = std::floor(fit.residualDf + 0.5);
    const double rss = fit.residualSS;
    const double mse = d != 0 ? rss / d : 0.0;
    const double a = record.optionValue(kValueIntervalLevel) / 100.0;
    // A two-sided limit leaves half of the remainder in each tail: a level of 95 gives a = 0.95
    // and the quantile at 0.975. Without residual degrees of freedom t is missing, and so are the
    // limits.
    const double t = d > 0 ? mf::TQuantile(a + (1.0 - a) / 2.0, d) : kMissing;
    const std::vector<double> y = numbersOf(record.variableTable[kADependent]);
    const std::vector<double> f = numbersOf(record.variableTable[kAFitted]);
    const std::vector<double> h = numbersOf(record.variableTable[kALeverage]);
    const std::vector<double> w = numbersOf(record.variableTable[kAWeight]);
    const std::vector<double> rowWeight = numbersOf(record.variableTable[kARowWeights]);
    const std::vector<std::int32_t>* excluded = record.exclusionEntry.flags();
    // A row took part in the fit when it has a response and a fitted value, is not flagged as
    // excluded and has a nonzero weight.
    const auto fitted = [&](std::size_t r) {
        return at(y, r) != kMissing && at(f, r) != kMissing && !(excluded && r < excluded->size() && (*excluded)[r]) &&
               at(rowWeight, r) != 0.0;
    };
    // The sum over the fitted rows must be complete before the second loop, which divides each
    // row's weight by it for the Mahalanobis distance.
    double totalWeight = 0.0;
    for (std::size_t r = 0; r < rows; ++r)
        if (fitted(r) && at(w, r) != kMissing)
            totalWeight += at(w, r);
    for (std::size_t r = 0; r < rows; ++r) {
        const double p = at(f, r), lev = at(h, r);
        if (p == kMissing)
            continue;
        // Predictions, standard errors and limits are saved for rows left out of the fit too, as
        // long as they have a fitted value and a leverage; the residual columns need a fitted row.
        saved.values[0][r] = p;
        if (lev != kMissing) {
            // A new observation adds its own variance to that of the mean, hence the extra 1. With
            // a leverage of 0.25 and an mse of 4 the forecast error is the root of 5, about 2.236,
            // and the error of the mean is 1.
            const double forecast = std::sqrt(std::max((lev + 1.0) * mse, 0.0));
            const double mean = std::sqrt(std::max(lev * mse, 0.0));
            saved.values[1][r] = forecast;
            saved.values[4][r] = mean;
            if (t != kMissing) {
                saved.values[2][r] = p - t * forecast;
                saved.values[3][r] = p + t * forecast;
                saved.values[5][r] = p - t * mean;
                saved.values[6][r] = p + t * mean;
            }
            if (at(rowWeight, r) != 0.0)
                saved.values[9][r] = lev;
        }
        if (!fitted(r))
            continue;
        // A residual below 1e-10 in size is taken as rounding noise and saved as exactly 0.
        double e = at(y, r) - p;
        if (std::fabs(e) < 1e-10)
            e = 0.0;
        saved.values[7][r] = e;
        if (lev == kMissing)
            continue;
        // A negative weight counts as 0, which keeps the square root below defined.
        const double weight = std::max(at(w, r), 0.0);
        // Where the panes print the undefined value (a leverage of 1), the saved cell holds it too.
        if (d >= 2 && rss > 0) {
            // The residual is scaled by the root of its weight first: a weight of 4 turns a
            // residual of 0.5 into 1. DFITS is then formed from this studentized value and the
            // same leverage.
            const double studentized = StudentizedResidual(std::sqrt(weight) * e, lev, rss, d);
            saved.values[8][r] = studentized;
            saved.values[10][r] = DfitsOf(studentized, lev);
        }
        if (totalWeight > 0 && n > 1)
            saved.values[11][r] = MahalanobisDistance(lev, weight / totalWeight, n);
    }
    return saved;
}

} // namespace briskel
