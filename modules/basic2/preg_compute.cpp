/*
 * Fits a polynomial in one variable to a record's columns and writes the analysis summary, the
 * sequential sums of squares and the lack-of-fit test as text. PregLoaded prepares the prediction
 * points and row exclusions, then PregComputeRecord runs the fit and files its figures in the
 * record's results and variable tables. The three text builders work from those stored figures, so
 * a compute must come before them, and each also stores values it derives on the way. PregFitOf
 * turns the stored figures back into a fit, while a single cached fit without row values serves
 * PregFitWithoutRows for repeated requests on the same data.
 */
#include "modules/basic2/preg_compute.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <span>
#include <utility>
#include <vector>

#include "kit/distributions/distributions.h"
#include "kit/pane_tables.h"
#include "kit/same_bits.h"
#include "modules/basic2/duvale_module.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "records/missing_value.h"
#include "resources/KIPLAR/kiplar_ids.h"

namespace duvale {
namespace {

namespace ids = resource_ids::kiplar;

namespace mf = modframework;
using namespace records::preg;
using orvan::kit::Tail;
using records::isMissing;
using records::kMissing;

const std::string kEnd = "\r\n";
constexpr int kLabelWidth = 17;
constexpr std::size_t kTermMeansBlock = 130;

// Returns a view of the entry's own vector, not a copy, so it ends with the next replacement of
// that entry's data. An entry without numbers gives an empty view, and a column longer than the
// row count is cut to it.
std::span<const double> numbersOf(const records::VariableEntry& entry, std::size_t rows)
{
    const std::vector<double>* values = entry.numbers();
    if (!values)
        return {};
    return std::span<const double>(*values).first(std::min(rows, values->size()));
}

// Takes over the values and, if asked, their range. Missing values are passed over: 3, missing, 1
// gives minimum 1 and maximum 3, and a column with nothing but missing values keeps a missing
// range.
void setNumbers(records::VariableEntry& entry, std::vector<double> values, bool range)
{
    entry.minimum = entry.maximum = kMissing;
    if (range)
        for (double v : values)
            if (!isMissing(v)) {
                entry.minimum = isMissing(entry.minimum) ? v : std::min(entry.minimum, v);
                entry.maximum = isMissing(entry.maximum) ? v : std::max(entry.maximum, v);
            }
    // The size has to be read before the move, which leaves the vector without its contents.
    entry.count = static_cast<std::int32_t>(values.size());
    entry.data = std::move(values);
}

Results& resultsOf(records::CProcDoc& record)
{
    return record.results<Results>();
}

// The results hold counts as doubles; adding a half before truncating turns 6.9999 into 7. This
// suits counts of zero or more, not negative numbers.
int rounded(double count)
{
    return static_cast<int>(count + 0.5);
}

// Makes the text exactly 17 characters, cut or padded with blanks, so that the number columns of
// the tables line up.
std::string label(const std::string& text)
{
    std::string cut = text.substr(0, kLabelWidth);
    cut.resize(kLabelWidth, ' ');
    return cut;
}

// Gives a missing P-value instead of calling the distribution when F is missing or either degrees
// of freedom is below 1, so callers need no check of their own.
double fUpper(double f, int df1, int df2)
{
    return isMissing(f) || df1 < 1 || df2 < 1 ? kMissing : orvan::kit::fDistribution(f, df1, df2, Tail::Upper);
}

const orvan::NumericProfile* profile()
{
    return &mf::moduleContext().numericProfile();
}

// The model's analysis of variance as items 1 and 3 share it.
struct ModelTest {
    int n, p, modelDf, residualDf;
    double msm, mse, f, pValue;
};

// Derives the mean squares and F from the stored sums. With 10 rows, 2 model and 7 residual
// degrees of freedom and sums 80 and 14, msm is 40, mse 2 and F 20.
ModelTest modelTestOf(const Results& results)
{
    ModelTest t{};
    t.n = rounded(results.usedCount);
    t.modelDf = rounded(results.modelDf);
    t.residualDf = rounded(results.residualDf);
    t.p = 1 + t.modelDf;
    t.msm = t.modelDf > 0 ? results.modelSS / t.modelDf : kMissing;
    t.mse = 0.0;
    t.f = kMissing;
    // Without spare rows or with a perfect fit there is nothing to divide by: mse stays 0 and F
    // missing, and fUpper then returns a missing P-value.
    if (t.n > t.p && results.residualSS > 0.0) {
        t.mse = results.residualSS / t.residualDf;
        if (t.modelDf > 0)
            t.f = t.msm / t.mse;
    }
    t.pValue = fUpper(t.f, t.modelDf, t.residualDf);
    return t;
}

// Turns the record's error code into the pane's sentence. Codes not listed are reported as input
// not found in the file.
std::string errorText(const records::CProcDoc& record)
{
    const Results& results = const_cast<records::CProcDoc&>(record).results<Results>();
    switch (record.errorMessageId) {
    case 1:
        return mf::LoadResString(ids::kInvalidData);
    case 2:
        return mf::LoadResString(ids::kOutOfMemory);
    case kPolyNoY:
        return mf::LoadResString(kNoValues);
    case kPolyTooFew:
        return mf::LoadResString(kTooFewRows);
    case kPolyDependent:
        // Names the term that depends on the others, such as dose^3. The power is available
        // because PregComputeRecord stores it even when the fit fails.
        return mf::LoadResString(kDependencePrefix) + " " + mf::TrimBlanks(record.columnTable[kBX].expression) + "^" +
               std::to_string(results.dependentPower) + " " + mf::LoadResString(kDependenceText);
    // These three codes are string ids themselves and need no translation.
    case kPolyConstant:
    case kPolyNegativeWeight:
    case modframework::kValuesTooLarge:
        return mf::LoadResString(record.errorMessageId);
    default:
        return mf::LoadResString(ids::kInputNotInFile);
    }
}

} // namespace

// Collects the fit's input as views into the record, so the record must outlive the result and its
// input columns must not be replaced meanwhile.
PolynomialData PregDataOf(const records::CProcDoc& record)
{
    // A negative row count is raised to 0 first; converted directly to an unsigned type it would
    // become a huge number.
    const auto rows = static_cast<std::size_t>(std::max(record.rowsAtSetup, 0));
    PolynomialData data;
    data.y = numbersOf(record.variableTable[kAY], rows);
    data.x = numbersOf(record.columnTable[kBX], rows);
    data.weights = numbersOf(record.columnTable[kBWeight], rows);
    if (const std::vector<std::int32_t>* flags = record.exclusionEntry.flags())
        data.excluded = *flags;
    data.order = record.optionBlock1[kOptOrder];
    return data;
}

bool PregLoaded(orvan::AnalysisContext& /*context*/, records::CProcDoc& record, int newInput)
{
    const records::VariableEntry& x = record.columnTable[kBX];
    // The first two prediction points default to the ends of the x range and the rest are left
    // missing. The minimum and maximum of x must already be set at this point.
    record.setOptionValue(kValuePredictAt, x.minimum);
    record.setOptionValue(kValuePredictAt + 1, x.maximum);
    for (int k = 2; k < kPredictAtCount; ++k)
        record.setOptionValue(kValuePredictAt + k, kMissing);
    const auto rows = static_cast<std::size_t>(std::max(record.rowsAtSetup, 0));
    const std::vector<std::int32_t>* flags = record.exclusionEntry.flags();
    // Flags are matched to rows by position, so they survive only when the input is the same and
    // the number of rows still agrees. Otherwise all rows are included again, and the count is
    // reset with the flags.
    if (newInput || !flags || flags->size() != rows) {
        record.exclusionEntry.data = std::vector<std::int32_t>(rows, 0);
        record.exclusionEntry.count = static_cast<std::int32_t>(rows);
        record.optionBlock1[kOptExcludedCount] = 0;
    }
    return true;
}

namespace {

// The last fit without its rows' values and the data it was made of.
struct FitWithoutRows {
    // The data is copied because PolynomialData only views the record's columns, which may change
    // or go away while the fit is kept.
    std::vector<double> y, x, weights;
    std::vector<std::int32_t> excluded;
    int order = 0;
    bool kept = false;
    PolynomialFit fit;

    bool holds(const PolynomialData& data) const
    {
        // The kept flag stops the initial empty state from passing as a fit of empty data with
        // order 0. Comparing bits lets a NaN match itself; the cost is that 0 and -0 count as
        // different, which merely causes another fit.
        return kept && order == data.order && orvan::SameBits(y, data.y) && orvan::SameBits(x, data.x) &&
               orvan::SameBits(weights, data.weights) && orvan::SameBits(excluded, data.excluded);
    }
    void keep(const PolynomialData& data, PolynomialFit made)
    {
        y.assign(data.y.begin(), data.y.end());
        x.assign(data.x.begin(), data.x.end());
        weights.assign(data.weights.begin(), data.weights.end());
        excluded.assign(data.excluded.begin(), data.excluded.end());
        order = data.order;
        fit = std::move(made);
        kept = true;
    }
};

// There is one cached fit for the whole program, not one per analysis, so two analyses used in
// turn replace each other's.
FitWithoutRows& fitWithoutRows()
{
    static FitWithoutRows last;
    return last;
}

} // namespace

// Fits only when the data or order differs from the last time. The reference points into the
// shared cache, so its contents change with a later call for other data or a successful
// PregComputeRecord; copy the fit to keep it longer.
const PolynomialFit& PregFitWithoutRows(const PolynomialData& data)
{
    FitWithoutRows& last = fitWithoutRows();
    if (!last.holds(data))
        last.keep(data, FitPolynomial(data, false));
    return last.fit;
}

void PregComputeRecord(records::CProcDoc& record)
{
    Results& results = resultsOf(record);
    // Clearing first ensures that a failed fit leaves no figures of an earlier one in the results,
    // including those the text builders added.
    results = Results{};
    const PolynomialData data = PregDataOf(record);
    PolynomialFit withoutRows;
    // One call yields both the full fit and its version without row values, which saves
    // PregFitWithoutRows a second fit of the same data. A failed fit is not put in the cache here.
    const PolynomialFit fit = FitPolynomial(data, true, &withoutRows);
    if (fit.error == kPolyOk)
        fitWithoutRows().keep(data, std::move(withoutRows));
    record.errorMessageId = fit.error;
    results.dependentPower = fit.dependentPower;
    record.sortedFlag = 0;
    if (fit.error != kPolyOk)
        return;
    // p counts the coefficients, the constant included: order 2 gives 3. The result arrays need
    // room for p coefficients and standard errors.
    const auto p = static_cast<std::size_t>(fit.order) + 1;
    results.usedCount = fit.n;
    results.modelSS = fit.modelSS;
    results.residualSS = fit.residualSS;
    results.totalSS = fit.totalSS;
    results.modelDf = fit.modelDf;
    results.residualDf = fit.residualDf;
    results.totalDf = fit.totalDf;
    results.durbinWatson = fit.durbinWatson;
    results.meanAbsoluteError = fit.meanAbsoluteError;
    std::copy(fit.coefficients.begin(), fit.coefficients.end(), results.coefficients);
    std::copy(fit.standardErrors.begin(), fit.standardErrors.end(), results.standardErrors);
    std::copy(fit.sequential.begin(), fit.sequential.end(), results.sequentialSS);

    // C with the coefficients in the last column, their negatives in the last row, and the
    // residual sum of squares in the corner.
    std::vector<double> matrix((p + 1) * (p + 1), 0.0);
    // Rows are p + 1 long in the stored matrix but p long in the inverse. For p = 3, coefficient i
    // goes to index 4i + 3, its negative to 12 + i, and the residual sum of squares to 15.
    for (std::size_t i = 0; i < p; ++i) {
        for (std::size_t j = 0; j < p; ++j)
            matrix[i * (p + 1) + j] = fit.inverse[i * p + j];
        matrix[i * (p + 1) + p] = fit.coefficients[i];
        matrix[p * (p + 1) + i] = -fit.coefficients[i];
    }
    matrix[p * (p + 1) + p] = fit.residualSS;
    std::vector<double> means = fit.termMeans;
    // The block has at least 130 numbers, with zeros after the actual means; a longer list is not
    // cut.
    means.resize(std::max(means.size(), kTermMeansBlock), 0.0);
    // Only the fitted values get a minimum and maximum; the other three entries keep theirs
    // missing.
    setNumbers(record.variableTable[kAFitted], fit.fitted, true);
    setNumbers(record.variableTable[kACoefficients], std::move(matrix), false);
    setNumbers(record.variableTable[kALeverages], fit.leverages, false);
    setNumbers(record.variableTable[kATermMeans], std::move(means), false);
}

void PregCompute(int slot, int /*newInput*/)
{
    if (records::CProcDoc* record = mf::recordOf(slot))
        PregComputeRecord(*record);
}

// Switches one row between excluded and included, so a second call for the same row restores it.
// Rows are numbered from 1; a number outside the flags changes nothing, though the fit is run
// again in either case.
void PregExcludeRow(records::CProcDoc& record, int row)
{
    if (std::vector<std::int32_t>* flags = record.exclusionEntry.flags();
        flags && row >= 1 && static_cast<std::size_t>(row) <= flags->size()) {
        std::int32_t& flag = (*flags)[static_cast<std::size_t>(row - 1)];
        flag = flag ? 0 : 1;
        // Kept in step with the flags, since the summary's note reads this count and does not go
        // through the rows.
        record.optionBlock1[kOptExcludedCount] += flag ? 1 : -1;
    }
    PregComputeRecord(record);
}

// Rebuilds a fit from what PregComputeRecord stored, without fitting again. The order comes from
// the model's degrees of freedom, one for each power, and not from the option. The term means are
// not restored.
PolynomialFit PregFitOf(const records::CProcDoc& record)
{
    const Results& results = const_cast<records::CProcDoc&>(record).results<Results>();
    PolynomialFit fit;
    fit.n = rounded(results.usedCount);
    fit.order = rounded(results.modelDf);
    fit.modelDf = fit.order;
    fit.residualDf = rounded(results.residualDf);
    fit.totalDf = rounded(results.totalDf);
    fit.modelSS = results.modelSS;
    fit.residualSS = results.residualSS;
    fit.totalSS = results.totalSS;
    fit.durbinWatson = results.durbinWatson;
    fit.meanAbsoluteError = results.meanAbsoluteError;
    const auto p = static_cast<std::size_t>(fit.order) + 1;
    fit.coefficients.assign(results.coefficients, results.coefficients + p);
    fit.standardErrors.assign(results.standardErrors, results.standardErrors + p);
    fit.sequential.assign(results.sequentialSS, results.sequentialSS + p - 1);
    fit.inverse.assign(p * p, 0.0);
    // Takes the upper left p by p block and drops the border of coefficients; order 2 needs 16
    // stored numbers for its 9. If the matrix is absent or too small, the inverse stays all zeros.
    if (const std::vector<double>* matrix = record.variableTable[kACoefficients].numbers();
        matrix && matrix->size() >= (p + 1) * (p + 1))
        for (std::size_t i = 0; i < p; ++i)
            for (std::size_t j = 0; j < p; ++j)
                fit.inverse[i * p + j] = (*matrix)[i * (p + 1) + j];
    const auto rows = static_cast<std::size_t>(std::max(record.rowsAtSetup, 0));
    const auto vector = [rows](const records::VariableEntry& entry) {
        std::vector<double> values = entry.numbers() ? *entry.numbers() : std::vector<double>{};
        // Brings both columns to the row count, filled up with missing values, so they can be
        // indexed by row even if nothing was stored.
        values.resize(rows, kMissing);
        return values;
    };
    fit.fitted = vector(record.variableTable[kAFitted]);
    fit.leverages = vector(record.variableTable[kALeverages]);
    return fit;
}

// Meant for powers from 1 up: x, x^2, x^3. The constant has its own label and does not come
// through here.
std::string PregTermLabel(const std::string& xName, int power)
{
    return power == 1 ? xName : xName + "^" + std::to_string(power);
}

std::string PregSummaryText(records::CProcDoc& record)
{
    const std::string yName = mf::TrimBlanks(record.variableTable[kAY].expression);
    const std::string xName = mf::TrimBlanks(record.columnTable[kBX].expression);
    const std::string weight = mf::TrimBlanks(record.columnTable[kBWeight].expression);
    std::string text;
    // After a failed fit the pane lists the input and the reason. The order is taken from the
    // options, because the results were cleared; selection and weight appear only if given.
    if (record.errorMessageId != 0) {
        text = mf::LoadResString(kErrorHeading) + kEnd + kEnd;
        text += mf::LoadResString(ids::kLabelDependentVariable) + yName + kEnd +
                mf::LoadResString(ids::kLabelIndependentVariable) + xName + kEnd;
        const std::string selection = mf::TrimBlanks(record.selectionEntry.expression);
        if (!selection.empty())
            text += mf::LoadResString(ids::kLabelSelectionVariable) + selection + kEnd;
        text += kEnd;
        if (!weight.empty())
            text += mf::LoadResString(ids::kLabelWeightVariable) + weight + kEnd + kEnd;
        text += mf::LoadResString(kOrderLabel) + std::to_string(record.optionBlock1[kOptOrder]) + kEnd;
        return text + errorText(record) + kEnd;
    }
    Results& results = resultsOf(record);
    const ModelTest t = modelTestOf(results);
    double r2 = 100.0;
    // A perfect fit with degrees of freedom left explains everything, adjusted or not; with none
    // left there is nothing to adjust by, and the adjusted value is 0.
    double adjusted = t.n > t.p ? 100.0 : 0.0;
    if (t.n > t.p && results.residualSS > 0.0) {
        // Sums 80 of 94 in total give 85.1 percent. With 10 rows and 3 coefficients the adjusted
        // value is 100 * (1 - 0.1489 * 9 / 7), about 80.9; a weak fit can push it below zero,
        // where it is held at 0.
        r2 = 100.0 * results.modelSS / results.totalSS;
        adjusted = std::max(100.0 * (1.0 - (1.0 - r2 / 100.0) * (t.n - 1) / (t.n - t.p)), 0.0);
    }
    const double se = std::sqrt(t.mse);

    const std::string rule = mf::LoadResString(kSummaryRule) + kEnd;
    text = mf::LoadResString(kSummaryTitle) + kEnd + rule + mf::LoadResString(ids::kLabelDependentVariable) + yName +
           kEnd + rule;
    text += mf::LoadResString(kCoefficientHeader) + kEnd + mf::LoadResString(kCoefficientHeader + 1) + kEnd + rule;
    const orvan::tables::CoefficientTable coefficients(orvan::tables::CoefficientTestsShape(kLabelWidth), profile());
    double lastP = kMissing;
    for (int i = 0; i <= t.modelDf; ++i) {
        const double b = results.coefficients[i];
        double s = results.standardErrors[i];
        double tValue = kMissing;
        double pValue = kMissing;
        // A t value needs residual degrees of freedom and a positive standard error; a zero error
        // leaves t and P missing but is itself still shown.
        if (t.residualDf > 0 && !isMissing(s) && s > 0.0) {
            tValue = b / s;
            // Doubling the lower tail of the negated absolute value gives the two-sided P-value,
            // the same for t = 2 and t = -2.
            pValue = orvan::kit::tDistribution(-std::fabs(tValue), t.residualDf, Tail::Lower) * 2.0;
        } else if (t.residualDf <= 0) {
            // With no residual degrees of freedom the error cannot be estimated, so the table
            // shows it as missing too.
            s = kMissing;
        }
        // Overwritten on each pass, so after the loop it holds the P-value of the highest power,
        // or of the constant if there are no powers.
        lastP = pValue;
        text += coefficients.row(i == 0 ? mf::LoadResString(kConstantLabel) : label(PregTermLabel(xName, i)),
                                 {b, s, tValue, pValue}) +
                kEnd;
    }
    text += rule + kEnd + mf::LoadResString(kAnovaTitle) + kEnd + rule + mf::LoadResString(kAnovaHeader) + kEnd + rule;
    const orvan::tables::AnovaTable anova({.source = kLabelWidth}, profile());
    text += anova.tested(mf::LoadResString(kModelLabel), results.modelSS, t.modelDf, t.msm, t.f, t.pValue) + kEnd;
    text += anova.untested(mf::LoadResString(kResidualLabel), results.residualSS, t.residualDf, t.mse) + kEnd + rule;
    text += anova.total(mf::LoadResString(kTotalLabel), results.totalSS, rounded(results.totalDf)) + kEnd + kEnd;
    const std::string percent = " " + mf::LoadResString(kPercentWord);
    text += mf::LoadResString(kRSquaredLabel) + mf::FormatNumber(r2, 16) + percent + kEnd;
    text += mf::LoadResString(kAdjustedLabel) + mf::FormatNumber(adjusted, 16) + percent + kEnd;
    text += mf::LoadResString(kStdErrorLabel) + mf::FormatNumber(se, 16) + kEnd;
    text += mf::LoadResString(kMeanAbsoluteLabel) + mf::FormatNumber(results.meanAbsoluteError, 16) + kEnd;
    text +=
        mf::LoadResString(kDurbinWatsonLabel) + mf::FormatNumber(results.durbinWatson, 16) + kEnd + kEnd + kEnd + kEnd;
    if (const int excluded = record.optionBlock1[kOptExcludedCount]; excluded > 0)
        text += kEnd + FilledString(kExcludedNote, {std::to_string(excluded)}) + kEnd;
    // These figures exist only once the summary has been built. Each compute clears them, so code
    // that reads them needs the summary rebuilt after a new fit.
    results.rSquaredPercent = r2;
    results.adjustedRSquaredPercent = adjusted;
    results.modelPValue = t.pValue;
    results.estimateStdError = se;
    results.topTermPValue = lastP;
    return text;
}

// Tests what each power adds to the lower ones, against the residual mean square of the full
// model. A sum of squares of 30 with one degree of freedom and an mse of 2 gives F = 15.
std::string PregSequentialText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError);
    Results& results = resultsOf(record);
    const int residualDf = rounded(results.residualDf);
    const double mse = residualDf > 0 ? results.residualSS / residualDf : 0.0;
    const std::string xName = mf::TrimBlanks(record.columnTable[kBX].expression);
    // Title, rule and column header are three consecutive string ids; the lack-of-fit pane follows
    // the same pattern.
    const std::string rule = mf::LoadResString(kSequentialTitle + 1) + kEnd;
    std::string text =
        mf::LoadResString(kSequentialTitle) + kEnd + rule + mf::LoadResString(kSequentialTitle + 2) + kEnd + rule;
    const orvan::tables::AnovaTable anova({.source = kLabelWidth}, profile());
    for (int j = 1; j <= rounded(results.modelDf); ++j) {
        const double ss = results.sequentialSS[j - 1];
        double f = kMissing;
        // With no residual degrees of freedom or a perfect fit mse is 0, so F and the P-value stay
        // missing instead of being divided out.
        if (residualDf > 0 && mse > 0.0)
            f = ss / mse;
        const double p = fUpper(f, 1, residualDf);
        // Power j is kept at index j - 1, as the constant has no entry in the sequential arrays.
        results.sequentialPValues[j - 1] = p;
        text += anova.tested(label(PregTermLabel(xName, j)), ss, 1, ss, f, p) + kEnd;
    }
    text += rule + anova.total(mf::LoadResString(kModelLabel), results.modelSS, rounded(results.modelDf)) + kEnd;
    return text;
}

// Splits the residual sum of squares into lack of fit and pure error, shown below the same model
// and residual rows as in the summary.
std::string PregLackOfFitText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError);
    Results& results = resultsOf(record);
    const ModelTest t = modelTestOf(results);
    // Uses the stored fit with the record's present columns, so both must belong together: after a
    // change of data or exclusions, compute first.
    const LackOfFit lack = PolynomialLackOfFit(PregDataOf(record), PregFitOf(record));
    const std::string rule = mf::LoadResString(kLackOfFitTitle + 1) + kEnd;
    std::string text =
        mf::LoadResString(kLackOfFitTitle) + kEnd + rule + mf::LoadResString(kLackOfFitTitle + 2) + kEnd + rule;
    const orvan::tables::AnovaTable anova({.source = kLabelWidth}, profile());
    text += anova.tested(mf::LoadResString(kModelLabel), results.modelSS, t.modelDf, t.msm, t.f, t.pValue) + kEnd;
    text += anova.untested(mf::LoadResString(kResidualLabel), results.residualSS, t.residualDf, t.mse) + kEnd + rule;
    text += anova.tested(mf::LoadResString(kLackOfFitLabel), lack.lackOfFitSS, lack.lackOfFitDf, lack.lackOfFitMS,
                         lack.f, lack.p) +
            kEnd;
    text += anova.untested(mf::LoadResString(kPureErrorLabel), lack.pureErrorSS, lack.pureErrorDf, lack.pureErrorMS) +
            kEnd + rule;
    text += anova.total(mf::LoadResString(kTotalLabel), results.totalSS, rounded(results.totalDf)) + kEnd + kEnd;
    // Stored while the text is built, like the summary's extra figures. The flag is 1 only when
    // the test produced a P-value, which lets readers tell an untested model from a tested one.
    results.pureErrorDf = lack.pureErrorDf;
    results.lackOfFitDf = lack.lackOfFitDf;
    results.lackOfFitPValue = lack.p;
    results.lackOfFitComputed = isMissing(lack.p) ? 0 : 1;
    return text;
}

} // namespace duvale
