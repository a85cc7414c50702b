/*
 * Turns a fitted calibration model, as filed in the analysis record, into the plain text of its
 * table panes. The builders share one pattern: return a short message if the record holds an
 * error, load the filed result with its counts, compute tests or limits from it, and append
 * fixed-width lines. The summary, tests, comparison, residual and influence panes also write the
 * figures they worked out into the result's quoted part and file it back in the record; the
 * interval and prediction panes just read. Statistics that cannot be computed travel as kMissing,
 * which the code tests for before using them in arithmetic.
 */
#include "modules/regression/calib_panes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/pane_tables.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/regression/calib_compute.h"
#include "modules/regression/calib_result.h"
#include "modules/regression/record_values.h"
#include "modules/regression/regression_reports.h"
#include "records/calib_layout.h"
#include "records/missing_value.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {
namespace {

namespace ids = resource_ids::pelnor;
namespace mf = modframework;
using namespace records::calib;

using records::kMissing;
constexpr const char* kEol = "\r\n";
// Length in bytes after which the residual and influence panes stop adding rows. It is tested
// after a row is appended, so a pane can run past it by one row, the dots and the closing lines.
constexpr std::size_t kPaneLimit = 60000;

int word(const records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

// Cuts as well as fills: a label longer than the width loses its end, so the number columns after
// it stay aligned whatever the label's length.
std::string padded(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

std::string R(double v, int w)
{
    return mf::FormatNumberRight(v, w);
}
std::string F(double v, int w, int d, mf::OpenSide side = mf::OpenSide::Column)
{
    return mf::FormatFixed(v, w, d, side);
}
std::string N(double v)
{
    return mf::FormatNumber(v, 16);
}
std::string S(platform::StringId id)
{
    return mf::LoadResString(id);
}

const orvan::NumericProfile& profile()
{
    return mf::moduleContext().numericProfile();
}

// The format must take exactly one int. The result is cut at 63 characters, which matters for the
// message on excluded rows, whose format comes from the resources.
std::string formatted(const char* format, int value)
{
    char line[64];
    std::snprintf(line, sizeof line, format, value);
    return line;
}

std::string text(const records::VariableEntry& entry)
{
    return mf::TrimBlanks(entry.expression);
}

std::string errorText(const records::CProcDoc& record)
{
    return FitErrorText(record, kAMessage, {ids::kModelNotValid, ids::kModelStatisticsForm});
}

// The filed result with the counts of the fit: n, the coefficients of the record's model and the
// statistics' t.
struct Counts {
    CalibrationResult r;
    int n = 0;
    // The summary, the predictions and the average leverage work with this count; their residual
    // degrees of freedom are n - p.
    int p = 0;
    // The interval and test panes take their degrees of freedom from this filed count, as n - t.
    int t = 0;
    double sse = 0;
};

// The filed result stores its counts as doubles, so they are rounded to the nearest integer; a
// plain cast would turn 11.999999 into 11.
Counts countsOf(const records::CProcDoc& record)
{
    Counts c;
    c.r = LoadCalibResult(record);
    c.n = static_cast<int>(std::lround(c.r.rows));
    c.t = static_cast<int>(std::lround(c.r.coefficients));
    c.p = CalibParameterCount(record);
    c.sse = c.r.residualSS;
    return c;
}

std::string modelLine(const records::CProcDoc& record, const CalibrationResult& r)
{
    const int type = word(record, kOptModelType);
    // The strings of the simple models have consecutive ids in the order of the model types, so
    // the type is an offset from the first. A type outside that range gets the piecewise text
    // below.
    if (type >= 0 && type < kPiecewise)
        return S(platform::StringId{ids::kCalibModelFirst + type});
    // The sign is written by hand so that a negative knee reads well: a knee of 3 gives
    // (x-3)*(x>3), a knee of -2 gives (x+2)*(x>-2).
    const double k = r.estimates[kStatKnee];
    return S(ids::kCalibPiecewiseModel) + "(x" + (k < 0 ? "+" : "-") + N(std::fabs(k)) + ")*(x>" + N(k) + ")";
}

} // namespace

// Builds the main pane in order: variables, model, coefficients, analysis of variance, correlation
// and residual statistics. The figures quoted elsewhere are gathered on the way and filed at the
// end.
std::string CalibSummaryText(records::CProcDoc& record)
{
    const bool predicting = CalibPredicting(record);
    std::string out = std::string("Calibration Models") + kEol + kEol;
    out += "Y (measured): " + text(record.variableTable[kAMeasured]) + kEol;
    if (predicting)
        out += "Model statistics: " + text(record.columnTable[kBModelStatistics]) + kEol;
    else
        out += "X (actual): " + text(record.columnTable[kBActual]) + kEol;
    out += kEol;
    if (!predicting) {
        if (!text(record.selectionEntry).empty())
            out += S(ids::kLabelSelectionVariable) + text(record.selectionEntry) + kEol;
        if (!text(record.variableTable[kAWeight]).empty())
            out += S(ids::kLabelWeightVariable) + text(record.variableTable[kAWeight]) + kEol;
    }
    // Tested after the headings, so a failed fit still shows which variables were used. Returning
    // here leaves the quoted figures in the record as they were.
    if (record.errorMessageId != 0)
        return out + errorText(record) + kEol;

    // Not const, because the quoted figures inside c.r are filled in at the end; s is a read view
    // of the same object.
    Counts c = countsOf(record);
    const CalibrationResult& s = c.r;
    const bool constant = word(record, kOptConstant) != 0;
    const int type = word(record, kOptModelType);
    const int n = c.n, p = c.p;
    // Standard errors and tests need residual variation and at least one residual degree of
    // freedom. A line through two points has n = 2 and p = 2, so its estimates are shown with the
    // other columns missing.
    const bool tested = c.sse > 0 && p < n;
    out += modelLine(record, s) + kEol + kEol;
    out += S(ids::kCalibRule) + kEol + S(ids::kCalibCoefficientHeadings1) + kEol + S(ids::kCalibCoefficientHeadings2) +
           kEol + S(ids::kCalibRule) + kEol;
    const orvan::tables::CoefficientTable coefficients(orvan::tables::CoefficientTestsShape(15, 15), &profile());
    // Adds one coefficient row. An estimate of 1.5 with standard error 0.5 gives t = 3, and P is
    // twice the upper tail beyond |t| with n - p degrees of freedom. A zero standard error leaves
    // t and P missing and avoids the division.
    const auto coefficient = [&](platform::StringId label, int index) {
        const double estimate = s.estimates[static_cast<std::size_t>(index)];
        const double se = tested ? s.standardErrors[static_cast<std::size_t>(index)] : kMissing;
        double t = kMissing, pValue = kMissing;
        if (tested && se != kMissing && se > 0) {
            t = estimate / se;
            pValue = 2.0 * mf::TDistUpperTail(std::fabs(t), n - p);
        }
        out += coefficients.row(S(label), {estimate, se, t, pValue}) + kEol;
    };
    if (constant)
        coefficient(ids::kCalibIntercept, kStatIntercept);
    coefficient(ids::kCalibSlope, kStatSlope);
    if (type == kPiecewise)
        coefficient(ids::kCalibDelta, kStatDelta);
    out += S(ids::kCalibRule) + kEol;
    if (type == kMultiplicative)
        out += std::string(kEol) + S(ids::kCalibMultiplicativeNote) + kEol;
    out += kEol;

    // The analysis of variance, with the lack-of-fit test where X repeats.
    const int modelDf = p - (constant ? 1 : 0);
    // With a constant the model has p - 1 degrees of freedom, without one it has p. For n = 10 and
    // a line with intercept that is 1 for the model and 8 for the residual.
    const int residualDf = n - p;
    const double mse = tested ? c.sse / residualDf : kMissing;
    const double modelMs = modelDf > 0 ? s.modelSS / modelDf : kMissing;
    double f = kMissing, modelP = kMissing;
    // F stays missing when either mean square could not be formed, as when no residual degrees of
    // freedom are left.
    if (mse != kMissing && modelMs != kMissing && mse > 0) {
        f = modelMs / mse;
        modelP = mf::FDistUpperTail(f, modelDf, residualDf);
    }
    out += S(ids::kCalibAnovaTitle) + kEol + S(ids::kCalibRule) + kEol + S(ids::kCalibAnovaHeadings) + kEol +
           S(ids::kCalibRule) + kEol;
    out += padded(S(ids::kModel), 15) + R(s.modelSS, 16) + formatted("%7d", modelDf) + R(modelMs, 13) + F(f, 11, 2) +
           F(modelP, 13, 4) + kEol;
    out += padded(S(ids::kResidual2), 15) + R(c.sse, 16) + formatted("%7d", residualDf) + R(mse, 13) + kEol;
    // Declared outside the block because it is filed below; it stays missing when the lack-of-fit
    // test is not made.
    double lackP = kMissing;
    const int pureDf = static_cast<int>(std::lround(s.pureErrorDf));
    const int lackDf = static_cast<int>(std::lround(s.lackOfFitDf));
    // The split of the residual needs replicates at some X for the pure error and more distinct X
    // values than coefficients for the lack of fit. Ten rows in pairs at five X values, fitted by
    // a line, give 5 and 3 degrees of freedom.
    if (lackDf > 0 && pureDf > 0) {
        const double lackMs = s.lackOfFitSS / lackDf;
        const double pureMs = s.pureErrorSS / pureDf;
        double lackF = kMissing;
        // Replicates that agree exactly give a pure error of zero; the rows are still printed, but
        // F and P stay missing.
        if (pureMs > 0) {
            lackF = lackMs / pureMs;
            lackP = mf::FDistUpperTail(lackF, lackDf, pureDf);
        }
        out += S(ids::kCalibRule) + kEol;
        out += S(ids::kCalibLackOfFitRow) + R(s.lackOfFitSS, 16) + formatted("%7d", lackDf) + R(lackMs, 13) +
               F(lackF, 11, 2) + F(lackP, 13, 4) + kEol;
        out += S(ids::kCalibPureErrorRow) + R(s.pureErrorSS, 16) + formatted("%7d", pureDf) + R(pureMs, 13) + kEol;
    }
    out += S(ids::kCalibRule) + kEol;
    // The total is corrected for the mean when there is a constant, hence n - 1 degrees of
    // freedom: (p - 1) + (n - p). Without a constant both sides come to n.
    out += padded(S(constant ? ids::kTotalCorr : ids::kTotal), 15) + R(s.totalSS, 16) +
           formatted("%7d", n - (constant ? 1 : 0)) + kEol + kEol;

    // The ratio is held at zero or above, so a slightly negative model sum of squares cannot make
    // the square root NaN.
    double r = s.totalSS > 0 ? std::sqrt(std::max(s.modelSS / s.totalSS, 0.0)) : kMissing;
    // The root loses the direction, so the slope's sign is put back: sums of squares 81 of 100
    // with a falling line give r = -0.9 and an R-squared of 81 percent. A piecewise model has no
    // single slope, so its r stays positive.
    if (r != kMissing && type != kPiecewise && s.estimates[kStatSlope] < 0)
        r = -r;
    const double r2 = r != kMissing ? 100.0 * r * r : kMissing;
    out += S(ids::kCalibCorrelation) + N(r) + kEol;
    out += S(ids::kRSquared) + N(r2) + " " + S(ids::kPercent3) + kEol;
    out += S(ids::kStandardErrorOf) + N(s.standardError) + kEol + kEol;

    std::array<double, 6> estimation{}, validation{};
    // The record keeps twelve consecutive values: six residual statistics of the estimation rows,
    // then the same six for the validation rows.
    for (int k = 0; k < 6; ++k) {
        estimation[static_cast<std::size_t>(k)] = record.optionValue(kValueResidualTableFirst + k);
        validation[static_cast<std::size_t>(k)] = record.optionValue(kValueResidualTableFirst + 6 + k);
    }
    out += ResidualAnalysisText(estimation, validation);
    const int excluded = word(record, kOptExcludedRows);
    if (excluded > 0 && !predicting)
        out += std::string(kEol) + formatted(S(ids::kNumberOfExcluded).c_str(), excluded) + kEol;

    // Must stay a reference: the assignments have to land in c.r, which is what gets filed. Quoted
    // fields not set here go back as they were loaded, so another pane's figures are not reset by
    // this one.
    CalibQuoted& quoted = c.r.quoted;
    quoted.correlation = r;
    quoted.rSquared = r2;
    quoted.modelPValue = modelP;
    quoted.lackOfFitPValue = lackP;
    quoted.pureErrorDf = pureDf;
    quoted.lackOfFitDf = lackDf;
    FileCalibQuoted(record, c.r);
    return out;
}

// Builds estimate plus and minus quantile times standard error for the coefficients, or a single
// bound when the options ask for one.
std::string CalibIntervalsText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return S(ids::kNoOutputDataError) + kEol;
    const Counts c = countsOf(record);
    const int df = c.n - c.t;
    if (df <= 0)
        return S(ids::kNotEnoughDataToCompute) + kEol;
    const int kind = word(record, kOptIntervalKind);
    const double level = record.optionValue(kValueIntervalLevel);
    // Kind 0 asks for two-sided intervals, 1 for lower bounds and 2 for upper bounds. The last
    // argument tells the quantile function that a single bound is wanted.
    const double q = CalibQuantile(level, df, kind != 0);
    std::string out =
        N(level) + S(kind != 0 ? ids::kCalibConfidenceBounds : ids::kConfidenceIntervalsForCoefficient) + kEol;
    out += S(ids::kRule80) + kEol + S(ids::kStandard) + kEol + S(ids::kParameterEstimateError) + kEol +
           S(ids::kRule80) + kEol;
    const orvan::tables::CoefficientTable table(orvan::tables::CoefficientLimitsShape(20, 15), &profile());
    const auto row = [&](const std::string& label, int index) {
        const double estimate = c.r.estimates[static_cast<std::size_t>(index)];
        const double se = c.r.standardErrors[static_cast<std::size_t>(index)];
        double lower = kMissing, upper = kMissing;
        if (se != kMissing && estimate != kMissing) {
            // The side not asked for is left missing. With estimate 2, standard error 0.1 and q =
            // 2, kind 0 gives 1.8 to 2.2, kind 1 just 1.8 and kind 2 just 2.2.
            lower = kind == 2 ? kMissing : estimate - q * se;
            upper = kind == 1 ? kMissing : estimate + q * se;
        }
        out += table.row(padded(label, 20), {estimate, se, lower, upper}) + kEol;
    };
    if (word(record, kOptConstant) != 0)
        row(S(ids::kConstant), kStatIntercept);
    row("SLOPE", kStatSlope);
    if (word(record, kOptModelType) == kPiecewise) {
        row("DELTA", kStatDelta);
        // A knee that was set and not estimated has no sampling error, so it gets no row.
        if (word(record, kOptKneeEstimated) != 0)
            row("KNEE", kStatKnee);
    }
    return out + S(ids::kRule80) + kEol;
}

namespace {

// The hypothesis tests, and the slope against the one of the model whose statistics the analysis
// names.
std::string testsText(const records::CProcDoc& record, const Counts& c, CalibQuoted& quoted)
{
    // Cleared before the early returns below, so the P-values of a former run with other options
    // are not filed again.
    quoted.testPValues.fill(kMissing);
    quoted.slopeComparisonPValue = kMissing;
    const int df = c.n - c.t;
    if (df <= 0)
        return std::string("Cannot perform hypothesis tests.  No degrees of freedom for error.") + kEol;
    // The option holds a percentage, while P-values are fractions: 5 becomes 0.05. The decision
    // line prints the fraction too.
    const double alpha = record.optionValue(kValueAlpha) / 100.0;
    // Indexes the relations below, so a stored value out of range is brought back to 0 to 2.
    const int alternative = std::clamp(word(record, kOptAlternative), 0, 2);
    const int type = word(record, kOptModelType);
    // The position in this list is also the index into the null values, the estimates, the
    // standard errors and the filed P-values. The order intercept, slope, delta, knee must
    // therefore be the same in each of them.
    const char* names[] = {"intercept", "slope", "delta", "knee"};
    const char* relations[] = {" not equal ", " less than ", " greater than "};
    const double nulls[] = {record.optionValue(kValueNullIntercept), record.optionValue(kValueNullSlope),
                            record.optionValue(kValueNullDelta), record.optionValue(kValueNullKnee)};
    std::string out = std::string("Hypothesis Tests") + kEol + "----------------" + kEol + kEol;
    const auto decision = [&](double pValue) {
        return S(pValue < alpha ? ids::kRejectNull : ids::kDoNotRejectNull) + N(alpha) + "." + kEol;
    };
    for (int k = 0; k < 4; ++k) {
        // A hypothesis is left out if its null value is empty or the model does not estimate that
        // coefficient: the intercept without a constant, delta outside the piecewise model, the
        // knee unless it was estimated.
        if (nulls[k] == kEmptyValue || (k == 0 && word(record, kOptConstant) == 0) ||
            (k >= 2 && type != kPiecewise) || (k == 3 && word(record, kOptKneeEstimated) == 0))
            continue;
        const double estimate = c.r.estimates[static_cast<std::size_t>(k)];
        const double se = c.r.standardErrors[static_cast<std::size_t>(k)];
        out += std::string("Null hypothesis: ") + names[k] + " = " + N(nulls[k]) + kEol;
        out += std::string("Alternative hypothesis: ") + names[k] + relations[alternative] + N(nulls[k]) + kEol;
        double t = kMissing, pValue = kMissing;
        if (se != kMissing && se > 0) {
            t = (estimate - nulls[k]) / se;
            // Two-sided doubles the tail beyond |t|; "less than" takes the area below t and
            // "greater than" the area above it. With t = -2 the first of these one-sided tests
            // gives a small P and the second a large one.
            pValue = alternative == 0   ? 2.0 * mf::TDistUpperTail(std::fabs(t), df)
                     : alternative == 1 ? mf::TDistCdf(t, df)
                                        : mf::TDistUpperTail(t, df);
        }
        out += S(ids::kTStatistic) + N(t) + kEol + "P-value = " + mf::FormatProbability(pValue, 16) + kEol;
        quoted.testPValues[static_cast<std::size_t>(k)] = pValue;
        out += (pValue != kMissing ? decision(pValue) : std::string(kEol)) + kEol;
    }

    // The slope against the one of the model whose statistics the analysis names.
    const std::vector<double>* old = record.columnTable[kBModelStatistics].numbers();
    // The comparison is skipped when predicting, for piecewise models, which have no single slope,
    // and when the named column is absent, not numeric or too short to hold a full set of saved
    // statistics. The length must be checked before the column is unpacked.
    if (CalibPredicting(record) || !old || type == kPiecewise ||
        old->size() < static_cast<std::size_t>(kStatisticsCount))
        return out;
    out += std::string("Comparison of Regression Slopes") + kEol + "-------------------------------" + kEol;
    const CalibrationResult o = SavedCalibResult(*old);
    // Slopes are comparable only on the same scale, so both model type and use of a constant must
    // match.
    if (std::lround(o.modelType) != type || (o.constant != 0) != (word(record, kOptConstant) != 0))
        return out + "Current model type does not match old model." + kEol + kEol;
    out += std::string("Null hypothesis: new slope = old slope") + kEol +
           "Alternative hypothesis: new slope not equal old slope" + kEol;
    const double sOld = o.standardError, sNew = c.r.standardError;
    const double seOld = o.standardErrors[kStatSlope], seNew = c.r.standardErrors[kStatSlope];
    const double dfOld = o.rows - o.coefficients;
    const double dfC = df + dfOld;
    double se = 0;
    if (seOld > 0 && seNew > 0 && sOld != kMissing && sNew != kMissing && dfC > 0) {
        // Recovers the spread of X from the saved figures, since the old data are not at hand: a
        // slope's standard error is s / sqrt(Sxx), so Sxx = (s / se) squared. With s = 2 and se =
        // 0.5 it is 16.
        const double sxxOld = (sOld / seOld) * (sOld / seOld);
        const double sxxNew = (sNew / seNew) * (sNew / seNew);
        // Pools the two error variances, weighted by their degrees of freedom. If both fits have s
        // = 2 and Sxx = 16, the pooled s is 2 and the difference of slopes has standard error 2 *
        // sqrt(1/16 + 1/16), about 0.71.
        const double pooled = std::sqrt((df * sNew * sNew + dfOld * sOld * sOld) / dfC);
        se = pooled * std::sqrt(1.0 / sxxNew + 1.0 / sxxOld);
    }
    // Written as a negation so that a NaN is turned away along with zero.
    if (!(se > 0))
        return out + "t-test cannot be conducted." + kEol + kEol;
    const double t = std::fabs(c.r.estimates[kStatSlope] - o.estimates[kStatSlope]) / se;
    const double pValue = 2.0 * mf::TDistUpperTail(t, dfC);
    quoted.slopeComparisonPValue = pValue;
    return out + S(ids::kTStatistic) + N(t) + kEol + "P-value = " + mf::FormatProbability(pValue, 16) + kEol +
           decision(pValue) + kEol;
}

} // namespace

std::string CalibTestsText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return S(ids::kNoOutputDataError) + kEol;
    Counts c = countsOf(record);
    // The quoted part handed over for writing belongs to the same c that is passed for reading;
    // the tests write nothing else. The text has to be built before the filing, which then stores
    // the new P-values.
    std::string text = testsText(record, c, c.r.quoted);
    FileCalibQuoted(record, c.r);
    return text;
}

// Builds a table for the X values, or the mean responses in the inverse direction, that the user
// entered in the options.
std::string CalibPredictionsText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return S(ids::kNoOutputDataError) + kEol;
    const Counts c = countsOf(record);
    const CalibStatistics statistics = CalibStatisticsOf(c.r);
    const double level = record.optionValue(kValuePredictionLevel);
    const double q = CalibQuantile(level, c.n - c.p);
    const double size = record.optionValue(kValuePredictionSize);
    const int type = word(record, kOptModelType);
    const bool inverse = word(record, kOptPredictionDirection) == 1;
    // The widths match the rows below: four columns of 13 characters make 52, six make 78.
    const std::string rule(inverse ? 52 : 78, '-');
    std::string out = std::string(inverse ? "Predicted Values for X" : "Predicted Values for Y") + kEol + rule + kEol;
    // The percentage starts where the Upper column begins, after three columns of 13; the second
    // one follows 20 blanks on, at the start of the other Upper column.
    out += std::string(39, ' ') + F(level, 5, 2, mf::OpenSide::Blank) + "%";
    if (!inverse)
        out += std::string(20, ' ') + F(level, 5, 2, mf::OpenSide::Blank) + "%";
    out += kEol;
    if (inverse)
        out += std::string("                 Predicted        Prediction Limits") + kEol +
               "         Ybar            X        Lower        Upper" + kEol;
    else
        out += std::string("                 Predicted        Prediction Limits         Confidence Limits") + kEol +
               "            X            Y        Lower        Upper        Lower        Upper" + kEol;
    out += rule + kEol;
    for (int k = 0; k < kPredictAtCount; ++k) {
        const double v = record.optionValue(kValuePredictAtFirst + k);
        // Unused entries are passed over, as are values that the range check refuses for this
        // model and direction.
        if (v == kEmptyValue || !CalibRangeFits(v, v, type, inverse))
            continue;
        if (inverse) {
            const CalibPrediction x = CalibInversePredict(statistics, v, size, q);
            out += R(v, 13) + R(x.estimate, 13) + R(x.lower, 13) + R(x.upper, 13) + kEol;
        } else {
            // The two calls differ in the sample size: the entered size gives the prediction
            // limits, and 0.0 asks for those of the mean, printed as confidence limits. Both use
            // the same quantile.
            const CalibPrediction single = CalibPredictY(statistics, v, size, q);
            const CalibPrediction mean = CalibPredictY(statistics, v, 0.0, q);
            out += R(v, 13) + R(single.estimate, 13) + R(single.lower, 13) + R(single.upper, 13) + R(mean.lower, 13) +
                   R(mean.upper, 13) + kEol;
        }
    }
    return out + rule + kEol + kEol;
}

// Ranks the offered models by the strength of their correlation and files the winner with its
// R-squared.
std::string CalibComparisonText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return S(ids::kNoOutputDataError) + kEol;
    const std::vector<double>& r = CalibKeptModelCorrelations(CalibRowsOf(record), word(record, kOptConstant) != 0);
    std::vector<int> order(kOfferedModels);
    for (int k = 0; k < kOfferedModels; ++k)
        order[static_cast<std::size_t>(k)] = k;
    // Strongest first by |r|, as falling models have negative r; models without a fit go last and
    // ties keep the model order. Correlations 0.90, missing and -0.95 give the order 2, 0, 1.
    // Missing values need their own test, or the marker would be ranked as a number.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const double ra = r[static_cast<std::size_t>(a)], rb = r[static_cast<std::size_t>(b)];
        if ((ra == kMissing) != (rb == kMissing))
            return rb == kMissing;
        return ra != kMissing && std::fabs(ra) > std::fabs(rb);
    });
    std::string out = S(ids::kCalibComparisonTitle) + kEol + S(ids::kCalibComparisonRule) + kEol +
                      S(ids::kCalibComparisonHeadings) + kEol + S(ids::kCalibComparisonRule) + kEol;
    for (int type : order) {
        const double v = r[static_cast<std::size_t>(type)];
        out += S(platform::StringId{ids::kCalibComparisonModelFirst + type}) +
               (v == kMissing ? S(ids::kCalibNoFit) : F(v, 16, 4) + F(100.0 * v * v, 15, 2) + "%") + kEol;
    }
    // After the sort the first entry is the best. It is missing just when no model could be
    // fitted; bestModel is set even then, so a reader must look at bestRSquared first.
    const double best = r[static_cast<std::size_t>(order.front())];
    CalibrationResult filed = LoadCalibResult(record);
    filed.quoted.bestModel = order.front();
    filed.quoted.bestRSquared = best == kMissing ? kMissing : 100.0 * best * best;
    FileCalibQuoted(record, filed);
    return out + S(ids::kCalibComparisonRule) + kEol + kEol;
}

std::string CalibUnusualResidualsText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return S(ids::kNoOutputDataError) + kEol;
    Counts c = countsOf(record);
    // Requires n - p - 1 of at least 1, so a line with intercept needs four rows. Residuals that
    // are all zero leave no spread to scale by. Nothing is filed on this return.
    if (c.n < c.p + 2 || c.sse <= 0)
        return S(ids::kCannotComputeStudentized) + kEol;
    const CalibRows rows = CalibRowsOf(record);
    const std::vector<double> predicted = numbersOf(record.variableTable[kAPredicted]);
    const std::vector<double> studentized = numbersOf(record.variableTable[kAStudentized]);
    std::string out = S(ids::kCalibResidualsTitle) + kEol + S(ids::kCalibResidualsRule) + kEol +
                      S(ids::kCalibResidualsHeadings1) + kEol + S(ids::kCalibResidualsHeadings2) + kEol +
                      S(ids::kCalibResidualsRule) + kEol;
    int large = 0, veryLarge = 0;
    bool cut = false;
    for (std::size_t i = 0; i < studentized.size(); ++i) {
        const double sr = studentized[i];
        // Lists rows used in the fit whose studentized residual is beyond 2 in size; exactly 2 is
        // not listed.
        if (sr == kMissing || at(rows.use, i) == 0.0 || std::fabs(sr) <= 2.0)
            continue;
        // Counting comes before the test of the cut, so the filed counts cover the rows that no
        // longer fit in the pane. A residual beyond 3 counts in both totals.
        ++large;
        if (std::fabs(sr) > 3.0)
            ++veryLarge;
        if (cut)
            continue;
        const double y = at(rows.y, i), f = at(predicted, i);
        const double e = y != kMissing && f != kMissing ? y - f : kMissing;
        // Rows are shown by their number in the data, starting at 1.
        out += formatted("%6d", static_cast<int>(i) + 1) + R(at(rows.x, i), 14) + R(y, 14) + R(f, 14) + R(e, 14) +
               F(sr, 14, 2) + kEol;
        if (out.size() > kPaneLimit) {
            out += std::string("...") + kEol;
            cut = true;
        }
    }
    c.r.quoted.largeResiduals = large;
    c.r.quoted.veryLargeResiduals = veryLarge;
    FileCalibQuoted(record, c.r);
    return out + S(ids::kCalibResidualsRule) + kEol + kEol;
}

std::string CalibInfluentialPointsText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return S(ids::kNoOutputDataError) + kEol;
    Counts c = countsOf(record);
    if (c.n < c.p + 2 || c.sse <= 0)
        return S(ids::kCannotComputeInfluence) + kEol;
    const CalibRows rows = CalibRowsOf(record);
    const std::vector<double> predicted = numbersOf(record.variableTable[kAPredicted]);
    const std::vector<double> studentized = numbersOf(record.variableTable[kAStudentized]);
    const std::vector<double> leverages = numbersOf(record.variableTable[kALeverage]);
    // Leverages of a least-squares fit sum to p, so their mean is p / n. With p = 2 and n = 20 it
    // is 0.1: rows above 0.3 are listed, and those above 0.5 also count as very high.
    const double average = static_cast<double>(c.p) / c.n;
    std::string out = S(ids::kCalibInfluenceTitle) + kEol + S(ids::kCalibInfluenceRule) + kEol +
                      S(ids::kCalibInfluenceHeadings1) + kEol + S(ids::kCalibInfluenceHeadings2) + kEol +
                      S(ids::kCalibInfluenceRule) + kEol;
    int high = 0, veryHigh = 0;
    bool cut = false;
    for (std::size_t i = 0; i < leverages.size(); ++i) {
        const double h = leverages[i];
        // Rows without a measured Y are passed over even if they have a leverage, because they
        // took no part in the fit.
        if (h == kMissing || at(rows.use, i) == 0.0 || at(rows.y, i) == kMissing || h <= 3.0 * average)
            continue;
        ++high;
        if (h > 5.0 * average)
            ++veryHigh;
        // As in the residual pane, a full pane stops the listing but not the counting.
        if (cut)
            continue;
        out += formatted("%6d", static_cast<int>(i) + 1) + R(at(rows.x, i), 14) + R(at(rows.y, i), 14) +
               R(at(predicted, i), 14) + F(at(studentized, i), 14, 2) + R(h, 14) + kEol;
        if (out.size() > kPaneLimit) {
            out += std::string("...") + kEol;
            cut = true;
        }
    }
    // The average is filed with the counts because the thresholds are multiples of it.
    c.r.quoted.averageLeverage = average;
    c.r.quoted.highLeverages = high;
    c.r.quoted.veryHighLeverages = veryHigh;
    FileCalibQuoted(record, c.r);
    return out + S(ids::kCalibInfluenceRule) + kEol + S(ids::kCalibAverageLeverage) + N(average) + kEol + kEol;
}

} // namespace briskel
