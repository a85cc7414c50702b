/*
 * Builds the text panes of a logistic fit and the small calculations behind them. The text
 * functions read the stored fit through LoadLogisticResult, the row columns through RowValues, or
 * both, and return lines ended by CR LF. Several also leave figures in record.paneResultDoubles
 * and record.paneResults, from which the Commentator paragraphs are worded, so a pane's text has
 * to be built before its commentary. LogisticFitClasses, LogisticCutoffTable and
 * LogisticCorrelationsOf work on plain values and leave the record alone. After a failed fit the
 * text functions return a message in place of the tables.
 */
#include "modules/regression/logistic_panes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "kit/distributions/distributions.h"
#include "kit/pane_tables.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/regression/logistic_compute.h"
#include "modules/regression/logistic_result.h"
#include "modules/regression/record_values.h"
#include "modules/regression/regression_reports.h"
#include "records/logistic_layout.h"
#include "records/missing_value.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {
namespace {

namespace ids = resource_ids::pelnor;

namespace mf = modframework;
namespace lc = records::logistic::commentary;
using namespace records::logistic;
using orvan::kit::Tail;

constexpr const char* kEol = "\r\n";
using records::kMissing;
constexpr std::size_t kPredictionsLimit = 59952;
constexpr int kIntervalLabelWidth = 20;

// The estimated model: the parameter, its estimate and standard error, by weighted least squares
// its t statistic and P-value, and its odds ratio.
const orvan::tables::CoefficientShape kLikelihoodShape{
    17, {{15, orvan::CellFormat::Number}, {15, orvan::CellFormat::Number}, {13, orvan::CellFormat::Number}}};
const orvan::tables::CoefficientShape kLeastSquaresShape{17,
                                                         {{15, orvan::CellFormat::Number},
                                                          {15, orvan::CellFormat::Number},
                                                          {15, orvan::CellFormat::Number},
                                                          {12, orvan::CellFormat::Fixed, 4},
                                                          {13, orvan::CellFormat::Number}}};
// The odds ratios with their limits.
const orvan::tables::CoefficientShape kOddsLimitsShape{
    kIntervalLabelWidth,
    {{15, orvan::CellFormat::Number}, {15, orvan::CellFormat::Number}, {15, orvan::CellFormat::Number}}};

std::string integer(const char* format, int value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Pads with blanks or cuts, so the result has exactly the width asked for and the next column
// stays in place: Age at 17 gets 14 blanks.
std::string fitted(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

// Counts and degrees of freedom are stored as doubles; a plain cast would turn 11.999999 into 11,
// where this gives 12. Halves go up, so -2.5 becomes -2.
int rounded(double value)
{
    return static_cast<int>(std::floor(value + 0.5));
}

// A difference of two deviances can come out a hair below 0 by rounding; it is then taken as 0,
// with a P-value of 1. Without degrees of freedom the P-value is missing.
double chiSquareP(double x, double df)
{
    return df > 0 ? orvan::kit::chiSquareDistribution(std::max(x, 0.0), df, Tail::Upper) : kMissing;
}

double fP(double f, double df1, double df2)
{
    return f == kMissing || df1 < 1 || df2 < 1 ? kMissing : orvan::kit::fDistribution(f, df1, df2, Tail::Upper);
}

// Meant for values strictly between 0 and 1: 0.5 gives 0 and 0.8 gives log 4, about 1.386. 0 and 1
// themselves give minus and plus infinity.
double logit(double v)
{
    return std::log(v / (1.0 - v));
}

std::string heading(const records::CProcDoc& record)
{
    std::string text = mf::LoadResString(kLogisticProcCode) + kEol + kEol;
    text += mf::LoadResString(ids::kLabelDependentVariable) + mf::TrimBlanks(record.variableTable[kADependent].expression) + kEol;
    const std::string sizes = mf::TrimBlanks(record.variableTable[kASampleSizes].expression);
    if (!sizes.empty())
        text += "Sample sizes: " + sizes + kEol;
    text += std::string("Factors:") + kEol;
    const int m = record.optionBlock1[kOptQuantitativeCount] + record.optionBlock1[kOptCategoricalCount];
    for (int k = 0; k < m && k < kMaxFactors; ++k)
        text += "   " + mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(k)].expression) + kEol;
    const std::string selection = mf::TrimBlanks(record.selectionEntry.expression);
    if (!selection.empty())
        text += mf::LoadResString(ids::kLabelSelectionVariable) + selection + kEol;
    return text + kEol;
}

std::string errorText(const records::CProcDoc& record)
{
    return FitErrorText(record, kAMessage, {ids::kFactorBelowTwoLevels, ids::kNotInUnitRange, ids::kNotZeroOrOne});
}

// The rows the panes count as cases of the fit.
struct RowValues {
    std::vector<double> y, p, s, rowWeight, leverage, weight;
    std::vector<std::int32_t> excluded;
    std::size_t rows = 0;
    explicit RowValues(const records::CProcDoc& record)
        : y(numbersOf(record.variableTable[kADependent])), p(numbersOf(record.variableTable[kAFitted])),
          s(numbersOf(record.variableTable[kASampleSizes])), rowWeight(numbersOf(record.variableTable[kARowWeights])),
          leverage(numbersOf(record.variableTable[kALeverage])), weight(numbersOf(record.variableTable[kAWeight])),
          rows(static_cast<std::size_t>(std::max(record.rowsAtSetup, 0)))
    {
        if (const std::vector<std::int32_t>* flags = record.exclusionEntry.flags())
            excluded = *flags;
        // Rows without a flag count as not excluded, and rows without a weight count as estimation
        // rows with weight 1.
        excluded.resize(rows, 0);
        rowWeight.resize(rows, 1.0);
    }
    double sizeAt(std::size_t r) const { return at(s, r); }
};

} // namespace

// Groups cases for the chi-square test in two passes: the first walks them in order of fitted
// probability and sets the class limits, the second counts them into the class whose limits hold
// their probability. The cases are taken by value because they are sorted here. Empty classes are
// dropped, so fewer classes than asked for can come back.
std::vector<LogisticFitClass> LogisticFitClasses(std::vector<LogisticCase> cases, int classes)
{
    const int g = std::clamp(classes, 5, 30);
    std::stable_sort(cases.begin(), cases.end(), [](const LogisticCase& a, const LogisticCase& b) { return a.p < b.p; });
    double total = 0.0;
    for (const LogisticCase& c : cases)
        total += c.s;
    // The sample size that closes a class. With 103 cases of size 1 and distinct probabilities in
    // 5 classes it is 21: four classes take 21 cases and the last takes the 19 left over.
    const double target = std::floor(total / g + 0.5);
    std::vector<LogisticFitClass> out(static_cast<std::size_t>(g));
    for (auto& c : out)
        c.upper = 99999.9;
    // The limits follow the cases in order of their fitted probabilities; the last class keeps
    // its open upper end, so that no case is left without a class.
    double sum = 0.0;
    std::size_t k = 0;
    for (const LogisticCase& c : cases) {
        sum += c.s;
        // A class ends at the probability of the case that fills it. The test on k leaves the last
        // class open; if that class were closed too, cases above its limit would belong to no
        // class.
        if (sum >= target && k + 1 < out.size()) {
            out[k++].upper = c.p;
            sum = 0.0;
        }
    }
    // A class begins where the one before it ends, which leaves no gap and no overlap, and the
    // first starts below any probability. Classes after the first open one start at 99999.9 and
    // stay empty.
    for (std::size_t j = 0; j < out.size(); ++j)
        out[j].lower = j == 0 ? -99999.9 : out[j - 1].upper;
    // Counting by probability and not by position keeps tied cases together. If a run of 0.4 fills
    // two classes, both end at 0.4; the first takes the whole run and the second, from 0.4 to 0.4,
    // stays empty.
    for (LogisticFitClass& fit : out)
        for (const LogisticCase& c : cases)
            if (c.p > fit.lower && c.p <= fit.upper) {
                fit.n += c.s;
                // The response is a proportion of the size, or 0 or 1. A case of size 20 with 0.3
                // observed and 0.25 fitted adds 6 and 5 to the TRUE counts, and 14 and 15 to the
                // FALSE counts.
                fit.observedTrue += c.s * c.y;
                fit.expectedTrue += c.s * c.p;
                fit.observedFalse += c.s * (1.0 - c.y);
                fit.expectedFalse += c.s * (1.0 - c.p);
            }
    out.erase(std::remove_if(out.begin(), out.end(), [](const LogisticFitClass& c) { return c.n == 0; }), out.end());
    return out;
}

// Tells, for a series of cutoffs, how much of the TRUE and of the FALSE response is predicted
// correctly when probabilities from the cutoff upwards are called TRUE. The totals are formed
// once; the cases are gone through anew for each cutoff.
std::vector<LogisticCutoffLine> LogisticCutoffTable(const std::vector<LogisticCase>& cases, double from, double to,
                                                    double by)
{
    double totalTrue = 0.0, totalFalse = 0.0;
    for (const LogisticCase& c : cases) {
        totalTrue += c.s * c.y;
        totalFalse += c.s * (1.0 - c.y);
    }
    std::vector<LogisticCutoffLine> lines;
    // The number of steps is rounded, so that a quotient a hair below 10 still gives 10: 0 to 1 by
    // 0.1 makes 11 lines. If to lies a step or more below from, the count is negative and no line
    // comes out.
    const int count = by > 0 ? rounded((to - from) / by) : 0;
    for (int i = 0; i <= count; ++i) {
        LogisticCutoffLine line;
        // Multiplied out from the start instead of added up, so rounding errors do not build up
        // over the lines.
        line.cutoff = from + i * by;
        double correctTrue = 0.0, correctFalse = 0.0;
        for (const LogisticCase& c : cases) {
            // A case right at the cutoff is predicted TRUE. One of size 10 with 0.7 observed and
            // 0.6 fitted counts 7 correct TRUE at cutoff 0.5 and 3 correct FALSE at cutoff 0.65.
            if (c.p < line.cutoff)
                correctFalse += c.s * (1.0 - c.y);
            else
                correctTrue += c.s * c.y;
        }
        line.correctTrue = totalTrue > 0 ? 100.0 * correctTrue / totalTrue : kMissing;
        line.correctFalse = totalFalse > 0 ? 100.0 * correctFalse / totalFalse : kMissing;
        line.total = totalTrue + totalFalse > 0 ? 100.0 * (correctTrue + correctFalse) / (totalTrue + totalFalse) : kMissing;
        lines.push_back(line);
    }
    return lines;
}

// Writes the analysis summary: the estimates, the tests that belong to the fit's method, the
// residual statistics and the notes. On the way it keeps the figures for the Commentator in the
// record; after a failed fit it returns early and stores none.
std::string LogisticSummaryText(records::CProcDoc& record)
{
    std::string text = heading(record);
    if (record.errorMessageId != 0)
        return text + errorText(record) + kEol;

    const auto& words = record.optionBlock1;
    const bool wls = words[kOptMethod] == 1;
    const int c = words[kOptConstant] != 0 ? 1 : 0;
    const LogisticResult fit = LoadLogisticResult(record);
    const int p = fit.estimated();
    const int n = rounded(fit.rowsUsed);
    const double modelSS = std::max(fit.modelSS, 0.0);
    const double residualSS = std::max(fit.residualSS, 0.0);
    const double totalSS = std::max(fit.totalSS, 0.0);
    const int modelDf = rounded(fit.modelDf);
    const int residualDf = rounded(fit.residualDf);
    const int totalDf = rounded(fit.totalDf);
    const double modelMS = modelDf != 0 ? modelSS / modelDf : kMissing;
    // These starting values stand when there are no more rows than parameters or no residual is
    // left: R-squared is 100, the mean square and the standard error are 0, and F is missing,
    // which leaves the model's P-value missing too.
    double mse = 0.0, se = 0.0, r2 = 100.0, adjusted = 0.0, f = kMissing;
    if (p < n && residualSS > 0) {
        mse = residualSS / residualDf;
        se = std::sqrt(mse);
        r2 = totalSS > 0 ? 100.0 * modelSS / totalSS : 0.0;
        // With 50 rows, 3 parameters and an R-squared of 40 this is 100(1 - 0.6 * 49 / 47), about
        // 37.4. A weak model can bring it below 0, and it is then shown as 0.
        adjusted = std::max(0.0, 100.0 * (1.0 - (1.0 - r2 / 100.0) * (n - 1.0) / (n - p)));
        f = modelMS != kMissing ? modelMS / mse : kMissing;
    }

    // Estimates that ran off without a maximum are said to be so before they are shown.
    if (fit.notConverged)
        text += mf::LoadResString(ids::kTheFitDid) + kEol;
    if (fit.separated)
        text += mf::LoadResString(ids::kTheDataAre) + kEol;
    if (fit.notConverged || fit.separated)
        text += kEol;

    // The rules match the widths of the table shapes: 17+15+15+15+12+13 is 87 and 17+15+15+13 is
    // 60. A changed column width needs a changed rule and new heading lines.
    const std::string rule(wls ? 87 : 60, '-');
    text += std::string("Estimated Regression Model") + (wls ? " (Weighted Least Squares)" : " (Maximum Likelihood)") + kEol;
    text += rule + kEol;
    if (wls)
        text += std::string("                                       Standard          T                    Estimated") + kEol +
                "Parameter               Estimate         Error       Statistic     P-Value   Odds Ratio" + kEol;
    else
        text += std::string("                                       Standard    Estimated") + kEol +
                "Parameter               Estimate         Error    Odds Ratio" + kEol;
    text += rule + kEol;
    const orvan::tables::CoefficientTable estimates(wls ? kLeastSquaresShape : kLikelihoodShape,
                                                    &mf::moduleContext().numericProfile());
    for (int j = 0; j < p; ++j) {
        const auto k = static_cast<std::size_t>(j);
        const bool constant = c == 1 && j == 0;
        const std::string label = k < fit.parameterLabels.size() ? fit.parameterLabels[k] : std::string();
        const std::string name = constant ? mf::LoadResString(ids::kConstant4) : label.substr(0, 17);
        const double estimate = fit.coefficients[k];
        const double error = residualDf >= 1 ? fit.standardErrors[k] : kMissing;
        // An odds ratio is the factor by which the odds change for one unit of the column, so an
        // estimate of 0.693 gives 2; the constant has none.
        const double odds = constant ? kMissing : std::exp(estimate);
        if (wls) {
            const bool tested = residualDf >= 1 && error != kMissing && error > 0;
            const double t = tested ? estimate / error : kMissing;
            const double tp = tested ? 2.0 * orvan::kit::tDistribution(std::fabs(t), residualDf, Tail::Upper) : kMissing;
            text += estimates.row(name, {estimate, error, t, tp, odds}) + kEol;
        } else {
            text += estimates.row(name, {estimate, error, odds}) + kEol;
        }
    }
    text += rule + kEol + kEol;

    // The per-term tests, and the term with the highest P-value for the Commentator.
    double highestP = kMissing;
    int highestTerm = -1;
    // Keeps the largest P-value seen and the number of its term in the full list of terms, the
    // number by which logisticSummary looks up the name. Missing values are passed over, and of
    // equal P-values the first stays.
    const auto noteHighest = [&](double pValue, int term) {
        if (pValue != kMissing && (highestP == kMissing || pValue > highestP)) {
            highestP = pValue;
            highestTerm = term;
        }
    };
    double modelP = kMissing, residualP = kMissing;
    if (wls) {
        const double fp = fP(f, modelDf, residualDf);
        modelP = fp;
        const std::string anova = mf::LoadResString(ids::kRule77);
        text += std::string("                           ") + mf::LoadResString(ids::kAnalysisOfVariance) + kEol + anova + kEol +
                mf::LoadResString(ids::kSourceSumOfSquaresDf) + kEol + anova + kEol;
        text += mf::LoadResString(ids::kModel) + mf::FormatNumberRight(modelSS, 16) + integer("%7d", modelDf) +
                mf::FormatNumberRight(modelMS, 13) + mf::FormatFixed(f, 11, 2) + mf::FormatFixed(fp, 13, 4) + kEol;
        text += mf::LoadResString(ids::kResidual2) + mf::FormatNumberRight(residualSS, 16) + integer("%7d", residualDf) +
                mf::FormatNumberRight(mse, 13) + kEol + anova + kEol;
        text += mf::LoadResString(c ? ids::kTotalCorr : ids::kTotal) + mf::FormatNumberRight(totalSS, 16) + integer("%7d", totalDf) + kEol +
                kEol;
        text += mf::LoadResString(ids::kRSquared) + mf::FormatNumber(r2, 16) + " " + mf::LoadResString(ids::kPercent3) + kEol;
        text += mf::LoadResString(ids::kRSquaredAdjusted) + mf::FormatNumber(adjusted, 16) + " percent" + kEol;
        text += mf::LoadResString(ids::kStandardErrorOf) + mf::FormatNumber(se, 16) + kEol;
        text += mf::LoadResString(ids::kMeanAbsoluteError) + mf::FormatNumber(fit.meanAbsoluteError, 16) + kEol;
        text += mf::LoadResString(ids::kDurbinWatsonStatistic) + mf::FormatNumber(fit.durbinWatson, 16) + kEol + kEol;
        const std::string rule3 = mf::LoadResString(ids::kRule77B);
        text += std::string("Type III Sums of Squares") + kEol + rule3 + kEol + mf::LoadResString(ids::kSourceSumOfSquares) + kEol + rule3 + kEol;
        for (std::size_t t = 0; t < fit.termIn.size() && t < fit.termTests.size(); ++t) {
            if (!fit.termIn[t])
                continue;
            const int df = t < fit.termColumns.size() ? fit.termColumns[t] : 1;
            const double ss = fit.termTests[t];
            // A categorical factor of 3 levels has 2 columns: a sum of squares of 12 gives a mean
            // square of 6, and against a residual mean square of 2 an F of 3.
            const double ms = ss != kMissing ? ss / df : kMissing;
            const bool tested = residualDf >= 1 && mse > 0 && ms != kMissing;
            const double tf = tested ? ms / mse : kMissing;
            const double tp = tested ? fP(tf, df, residualDf) : kMissing;
            noteHighest(tp, static_cast<int>(t));
            text += fitted(fit.termNames[t].substr(0, 17), 17) + mf::FormatNumberRight(ss, 16) + integer("%7d", df) +
                    mf::FormatNumberRight(ms, 13) + mf::FormatFixed(tf, 11, 2) + mf::FormatFixed(tp, 13, 4) + kEol;
        }
        text += mf::LoadResString(ids::kResidual2) + mf::FormatNumberRight(residualSS, 16) + integer("%7d", residualDf) +
                mf::FormatNumberRight(mse, 13) + kEol + rule3 + kEol;
        record.paneResultDoubles[lc::kPercent] = r2;
        record.paneResultDoubles[lc::kAdjusted] = adjusted;
    } else {
        const double d = fit.deviance;
        const double d0 = fit.nullDeviance;
        const double ds = fit.saturated;
        const std::string rule51(51, '-');
        // The deviances split like sums of squares: d0 - d for the model and d - ds for the
        // residual add up to d0 - ds, where ds is the value of the saturated model.
        const double model = d0 - d;
        modelP = chiSquareP(model, p - c);
        residualP = chiSquareP(d - ds, n - p);
        text += std::string("              Analysis of Deviance") + kEol + rule51 + kEol +
                "Source          Deviance            Df      P-Value" + kEol + rule51 + kEol;
        text += "Model           " + mf::FormatNumberLeft(model, 16) + integer("%6d", p - c) +
                mf::FormatFixed(modelP, 13, 4) + kEol;
        text += "Residual        " + mf::FormatNumberLeft(d - ds, 16) + integer("%6d", n - p) +
                mf::FormatFixed(residualP, 13, 4) + kEol + rule51 + kEol;
        text += std::string(c ? "Total (corr.)   " : "Total           ") + mf::FormatNumberLeft(d0 - ds, 16) +
                integer("%6d", n - c) + kEol + kEol;
        // With d0 = 138, d = 110, ds = 0 and 4 parameters the model explains 28 of 138, or 20.3
        // percent. The adjusted form takes off 2 per parameter, which leaves 20 of 138, or 14.5
        // percent, and it stops at 0.
        const double span = d0 - ds;
        const double percent = span != 0 ? 100.0 * (d0 - d) / span : kMissing;
        const double adjustedPercent = span != 0 ? std::max(0.0, 100.0 * (d0 - d - 2.0 * p) / span) : kMissing;
        text += "Percentage of deviance explained by model = " + mf::FormatNumber(percent, 16) + kEol;
        text += "Adjusted percentage = " + mf::FormatNumber(adjustedPercent, 16) + kEol + kEol;
        const std::string rule57(57, '-');
        text += std::string("Likelihood Ratio Tests") + kEol + rule57 + kEol +
                "Factor                   Chi-Square          Df   P-Value" + kEol + rule57 + kEol;
        for (std::size_t t = 0; t < fit.termIn.size() && t < fit.termTests.size(); ++t) {
            if (!fit.termIn[t])
                continue;
            const int df = t < fit.termColumns.size() ? fit.termColumns[t] : 1;
            // The stored figure is the deviance of the model without the term, so its rise over d
            // is the chi-square: 116.5 against 110 gives 6.5.
            const double chi = fit.termTests[t] != kMissing ? fit.termTests[t] - d : kMissing;
            const double tp = chi != kMissing ? chiSquareP(chi, df) : kMissing;
            noteHighest(tp, static_cast<int>(t));
            text += fitted(fit.termNames[t].substr(0, 25), 25) + mf::FormatNumberLeft(chi, 16) + integer("%6d", df) +
                    mf::FormatFixed(tp, 10, 4) + kEol;
        }
        text += rule57 + kEol;
        record.paneResultDoubles[lc::kPercent] = percent;
        record.paneResultDoubles[lc::kAdjusted] = adjustedPercent;
    }

    // Residual analysis of the estimation and validation rows.
    text += std::string(kEol) + "Residual Analysis" + kEol + std::string(33, '-') + kEol + "      Estimation       Validation" + kEol;
    const double validationCount = fit.validation[0];
    text += "n     " + fitted(integer("%d", rounded(fit.estimation[0])), 16) + " " +
            (validationCount > 0 ? fitted(integer("%d", rounded(validationCount)), 16) : std::string()) + kEol;
    const char* names[] = {"MSE   ", "MAE   ", "MAPE  ", "ME    ", "MPE   "};
    for (int k = 0; k < 5; ++k) {
        const auto statistic = static_cast<std::size_t>(1 + k);
        const double estimation = fit.estimation[statistic];
        const double validation = validationCount > 0 ? fit.validation[statistic] : kMissing;
        text += names[k] + mf::FormatNumberLeft(estimation, 16, mf::OpenSide::Blank) + " " +
                mf::FormatNumberLeft(validation, 16, mf::OpenSide::Blank) + kEol;
    }

    // Stored for both methods once the tables are done. The residual P-value is still missing
    // after least squares, and the term is -1 if no term could be tested.
    record.paneResultDoubles[lc::kModelP] = modelP;
    record.paneResultDoubles[lc::kStandardError] = se;
    record.paneResultDoubles[lc::kHighestTermP] = highestP;
    record.paneResults[lc::kHighestTerm] = highestTerm;
    record.paneResultDoubles[lc::kResidualP] = residualP;
    if (const std::string* message = record.variableTable[kAMessage].characters(); message && !message->empty())
        text += std::string(kEol) + *message + kEol;
    if (words[kOptExcludedRows] > 0) {
        char line[64];
        std::snprintf(line, sizeof line, mf::LoadResString(ids::kNumberOfExcluded).c_str(), words[kOptExcludedRows]);
        text += std::string(kEol) + line + kEol;
    }
    return text;
}

std::string LogisticGoodnessOfFitText(records::CProcDoc& record)
{
    // Cleared before the error return, so that the commentary on a failed fit does not word the
    // P-value of an earlier one.
    record.paneResultDoubles[lc::kFitP] = kMissing;
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError);
    const RowValues rows(record);
    std::vector<LogisticCase> cases;
    for (std::size_t r = 0; r < rows.rows; ++r) {
        const double y = at(rows.y, r), p = at(rows.p, r), s = rows.sizeAt(r);
        if (y != kMissing && p != kMissing && s != kMissing && rows.rowWeight[r] != 0)
            cases.push_back({p, y, s});
    }
    const std::vector<LogisticFitClass> classes = LogisticFitClasses(cases, record.optionBlock1[kOptFitClasses]);
    const std::string rule(77, '-');
    std::string text = std::string("Chi-Square Goodness of Fit Test") + kEol + rule + kEol +
                       "            Logit                            TRUE                FALSE" + kEol +
                       "Class      Interval           n       Observed  Expected   Observed  Expected" + kEol + rule + kEol;
    LogisticFitClass total;
    double chi = 0.0;
    const auto g = static_cast<int>(classes.size());
    for (int k = 0; k < g; ++k) {
        const LogisticFitClass& c = classes[static_cast<std::size_t>(k)];
        // Class limits are probabilities but are shown as logits: a limit of 0.2 is printed as
        // about -1.386. The first and the last class are shown as open.
        std::string interval;
        if (k == 0)
            interval = "less than " + mf::FormatNumber(logit(c.upper), 16);
        else if (k == g - 1)
            interval = mf::FormatNumber(logit(c.lower), 16) + " or greater";
        else
            interval = mf::FormatNumber(logit(c.lower), 16) + " to " + mf::FormatNumber(logit(c.upper), 16);
        text += integer("%-5d", k + 1) + fitted(interval.substr(0, 25), 25) + integer("%-6d", rounded(c.n)) +
                mf::FormatNumberRight(c.observedTrue, 10) + mf::FormatNumberRight(c.expectedTrue, 10) +
                mf::FormatNumberRight(c.observedFalse, 11) + mf::FormatNumberRight(c.expectedFalse, 10) + kEol;
        total.n += c.n;
        total.observedTrue += c.observedTrue;
        total.expectedTrue += c.expectedTrue;
        total.observedFalse += c.observedFalse;
        total.expectedFalse += c.expectedFalse;
        // A class with 6 observed and 5 expected TRUE, 14 observed and 15 expected FALSE adds 1/5
        // + 1/15, about 0.267. A side with nothing expected is passed over to avoid dividing by 0.
        if (c.expectedTrue > 0)
            chi += (c.observedTrue - c.expectedTrue) * (c.observedTrue - c.expectedTrue) / c.expectedTrue;
        if (c.expectedFalse > 0)
            chi += (c.observedFalse - c.expectedFalse) * (c.observedFalse - c.expectedFalse) / c.expectedFalse;
    }
    text += rule + kEol + "Total                         " + integer("%-6d", rounded(total.n)) +
            mf::FormatNumberRight(total.observedTrue, 10) + mf::FormatNumberRight(total.expectedTrue, 10) +
            mf::FormatNumberRight(total.observedFalse, 11) + mf::FormatNumberRight(total.expectedFalse, 10) + kEol;
    double pValue = kMissing;
    // The test has two degrees of freedom fewer than classes, 8 for 10, so three classes are the
    // least that give a P-value.
    if (g > 2) {
        // A sum this small is taken as the rounding left by an exact fit; it is shown as 0 with a
        // P-value of 1.
        if (chi >= 1e-10) {
            pValue = chiSquareP(chi, g - 2);
        } else {
            chi = 0.0;
            pValue = 1.0;
        }
    }
    record.paneResultDoubles[lc::kFitP] = pValue;
    text += std::string(kEol) + "Chi-squared = " + mf::FormatNumber(chi, 16) + " with " + integer("%d", g - 2) +
            " d.f.  P-value = " + mf::FormatProbability(pValue, 16) + kEol;
    return text;
}

// Gives two tables: the percentages correct by cutoff, whose best line is kept for the
// Commentator, and the fitted probabilities with their standard errors and limits.
std::string LogisticPredictionsText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError);
    const RowValues rows(record);
    const auto& words = record.optionBlock1;
    std::vector<LogisticCase> cases;
    for (std::size_t r = 0; r < rows.rows; ++r) {
        const double y = at(rows.y, r), p = at(rows.p, r), s = rows.sizeAt(r);
        if (y != kMissing && p != kMissing && s != kMissing && !rows.excluded[r] && rows.rowWeight[r] != 0)
            cases.push_back({p, y, s});
    }
    const std::string rule(46, '-');
    std::string text = std::string("Prediction Performance - Percent Correct") + kEol + rule + kEol +
                       "Cutoff                TRUE     FALSE     Total" + kEol + rule + kEol;
    const std::vector<LogisticCutoffLine> lines =
        LogisticCutoffTable(cases, record.optionValue(kValueCutoffFrom), record.optionValue(kValueCutoffTo),
                            record.optionValue(kValueCutoffBy));
    const LogisticCutoffLine* best = nullptr;
    for (const LogisticCutoffLine& line : lines) {
        text += mf::FormatNumberLeft(line.cutoff, 16) + mf::FormatFixed(line.correctTrue, 10, 2) +
                mf::FormatFixed(line.correctFalse, 10, 2) + mf::FormatFixed(line.total, 10, 2) + kEol;
        // The strict comparison keeps the lowest of several cutoffs with the same total. The
        // pointer stays valid because lines does not change once it is filled.
        if (!best || line.total > best->total)
            best = &line;
    }
    text += rule + kEol + kEol;
    if (best) {
        record.paneResultDoubles[lc::kBestCutoff] = best->cutoff;
        record.paneResultDoubles[lc::kBestTrue] = best->correctTrue;
        record.paneResultDoubles[lc::kBestFalse] = best->correctFalse;
        record.paneResultDoubles[lc::kBestTotal] = best->total;
    }

    // The fitted probabilities with their limits.
    const LogisticResult fit = LoadLogisticResult(record);
    const int n = rounded(fit.rowsUsed);
    const int p = fit.parameterCount;
    const double mse = p < n ? fit.residualSS / (n - p) : 0.0;
    const double a = record.optionValue(kValuePredictionLevel) / 100.0;
    // Two-sided limits: a level of 95 makes a 0.95 and asks for the quantile at 0.975. Without
    // residual degrees of freedom t is missing and the rows are listed without limits.
    const double t = p < n ? mf::TQuantile(a + (1.0 - a) / 2.0, n - p) : kMissing;
    const bool wls = words[kOptMethod] == 1;
    std::string r = mf::LoadResString(ids::kRule6);
    for (int k = 0; k < 5; ++k)
        r += mf::LoadResString(ids::kRule16);
    const std::string level = mf::FormatNumber(record.optionValue(kValuePredictionLevel), 16) + mf::LoadResString(ids::kCl);
    const std::string blanks(static_cast<std::size_t>(std::max(0, 10 - static_cast<int>(level.size()))), ' ');
    text += "Predictions for " + mf::TrimBlanks(record.variableTable[kADependent].expression) + kEol + r + kEol;
    text += "      " + mf::LoadResString(ids::kObserved2) + mf::LoadResString(ids::kFitted) + "        Standard" + blanks +
            mf::LoadResString(ids::kLower) + level + blanks + mf::LoadResString(ids::kUpper) + level + kEol;
    text += mf::LoadResString(ids::kRow) + mf::LoadResString(ids::kValue) + mf::LoadResString(ids::kValue) + "           Error" +
            "  for Prediction" + "  for Prediction" + kEol + r + kEol;
    for (std::size_t row = 0; row < rows.rows; ++row) {
        if (text.size() > kPredictionsLimit) {
            text += std::string("...") + kEol;
            break;
        }
        double pr = at(rows.p, row);
        const double y = at(rows.y, row), s = rows.sizeAt(row), h = at(rows.leverage, row);
        if (pr == kMissing || s == kMissing)
            continue;
        // With forecasts alone asked for, a row stays in the list if it has no response or is a
        // validation row.
        if (words[kOptForecastsOnly] != 0 && y != kMissing && rows.rowWeight[row] != 0)
            continue;
        double se = kMissing, lower = kMissing, upper = kMissing;
        if (p < n && h != kMissing && t != kMissing) {
            // Least squares forms the limits on the logit scale and takes them back to
            // probabilities, so they lie unevenly about the estimate: 0.8 has the logit 1.386, and
            // with t * se = 0.5 the limits are about 0.708 and 0.868. The error printed stays on
            // the logit scale.
            if (wls) {
                const double l = logit(pr);
                se = std::sqrt(std::max(h * mse, 0.0));
                lower = 1.0 / (1.0 + std::exp(-(l - t * se)));
                upper = 1.0 / (1.0 + std::exp(-(l + t * se)));
            } else {
                pr = std::clamp(pr, 0.0, 1.0);
                // The variance of the expected count; dividing its root by the size gives the
                // error of the proportion. A row without a response takes the binomial weight s *
                // pr * (1 - pr) instead of the stored one: leverage 0.04, size 25 and probability
                // 0.5 give 0.25, so the error is 0.5 / 25 = 0.02.
                const double v = y != kMissing ? h * at(rows.weight, row) : h * s * pr * (1.0 - pr);
                se = std::sqrt(std::max(v, 0.0)) / s;
                lower = pr - t * se;
                upper = pr + t * se;
            }
            // The likelihood limits are symmetric about the estimate and can pass 0 or 1: with
            // 0.03 and t * se = 0.05 the lower one is cut from -0.02 to 0.
            lower = std::max(lower, 0.0);
            upper = std::min(upper, 1.0);
        }
        text += integer("%6d", static_cast<int>(row) + 1) + mf::FormatNumberRight(y, 16) + mf::FormatNumberRight(pr, 16) +
                mf::FormatNumberRight(se, 16) + mf::FormatNumberRight(lower, 16) + mf::FormatNumberRight(upper, 16) + kEol;
    }
    return text + r + kEol;
}

// Divides the covariances by the product of the two standard errors and counts the large results.
// The matrix is read as p by p in row order; if it holds too few values, the correlations are
// returned filled with the missing marker.
LogisticCorrelations LogisticCorrelationsOf(const std::vector<double>& covariance, int p, bool constant)
{
    LogisticCorrelations out;
    const auto up = static_cast<std::size_t>(std::max(p, 0));
    out.values.assign(up * up, kMissing);
    if (covariance.size() < up * up)
        return out;
    for (std::size_t i = 0; i < up; ++i)
        for (std::size_t j = 0; j < up; ++j) {
            // A parameter with a variance of 0 has its correlations left missing. With a
            // covariance of 0.3 and variances of 0.25 and 1 the correlation is 0.3 / 0.5 = 0.6.
            const double v = covariance[i * up + i] * covariance[j * up + j];
            if (v > 0)
                out.values[i * up + j] = covariance[i * up + j] / std::sqrt(v);
        }
    // Goes over the upper triangle, so a pair counts once and the diagonal not at all, and passes
    // over the constant. -0.7 counts as large, exactly 0.5 does not.
    for (std::size_t i = constant ? 1 : 0; i < up; ++i)
        for (std::size_t j = i + 1; j < up; ++j)
            if (out.values[i * up + j] != kMissing && std::fabs(out.values[i * up + j]) > 0.5)
                ++out.large;
    return out;
}

std::string LogisticIntervalsText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError);
    const LogisticResult fit = LoadLogisticResult(record);
    const int e = rounded(fit.residualDf);
    // Without residual degrees of freedom there is no t quantile to build limits from;
    // LogisticInterpret words item 3 by the same test.
    if (e == 0)
        return mf::LoadResString(ids::kNotEnoughDataToCompute) + kEol;
    const double level = record.optionValue(kValueIntervalLevel);
    const double c = level / 100.0;
    const double t = e >= 1 ? mf::TQuantile(c + (1.0 - c) / 2.0, e) : kMissing;
    const bool constant = record.optionBlock1[kOptConstant] != 0;
    const auto name = [&](int j) {
        return constant && j == 0 ? std::string("CONSTANT")
                                  : fitted(static_cast<std::size_t>(j) < fit.parameterLabels.size()
                                               ? fit.parameterLabels[static_cast<std::size_t>(j)]
                                               : std::string(),
                                           kIntervalLabelWidth);
    };
    const orvan::NumericProfile* profile = &mf::moduleContext().numericProfile();
    const orvan::tables::CoefficientTable coefficientLimits(orvan::tables::CoefficientLimitsShape(kIntervalLabelWidth),
                                                            profile);
    const orvan::tables::CoefficientTable oddsLimits(kOddsLimitsShape, profile);
    const std::string rule = mf::LoadResString(ids::kRule80);
    std::string text = mf::FormatNumber(level, 16) + mf::LoadResString(ids::kConfidenceIntervalsForCoefficient) + kEol + rule + kEol +
                       mf::LoadResString(ids::kStandard) + kEol + mf::LoadResString(ids::kParameterEstimateError) + kEol + rule + kEol;
    for (int j = 0; j < fit.estimated(); ++j) {
        const auto k = static_cast<std::size_t>(j);
        const double b = fit.coefficients[k];
        const double se = t != kMissing ? fit.standardErrors[k] : kMissing;
        const bool limits = se != kMissing;
        text += coefficientLimits.row(name(j), {b, se, limits ? b - t * se : kMissing, limits ? b + t * se : kMissing}) +
                kEol;
    }
    text += rule + kEol + kEol;
    const std::string oddsRule = mf::LoadResString(ids::kRule65);
    text += mf::FormatNumber(level, 16) + mf::LoadResString(ids::kConfidenceIntervalsForOdds) + kEol + oddsRule + kEol + mf::LoadResString(ids::kParameterEstimateLower) +
            kEol + oddsRule + kEol;
    // The limits of the coefficient are exponentiated, so those of the odds ratio are not
    // symmetric: 0.7 with t * se = 0.4 gives about 2.01 between 1.35 and 3.00. The constant has no
    // odds ratio and is passed over.
    for (int j = constant ? 1 : 0; j < fit.estimated(); ++j) {
        const auto k = static_cast<std::size_t>(j);
        const double b = fit.coefficients[k];
        const double se = t != kMissing ? fit.standardErrors[k] : kMissing;
        const bool limits = se != kMissing;
        text += oddsLimits.row(name(j), {std::exp(b), limits ? std::exp(b - t * se) : kMissing,
                                         limits ? std::exp(b + t * se) : kMissing}) +
                kEol;
    }
    return text + oddsRule + kEol;
}

std::string LogisticCorrelationsText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError);
    const LogisticResult fit = LoadLogisticResult(record);
    if (rounded(fit.residualDf) == 0)
        return mf::LoadResString(ids::kNotEnoughDataToComputeCorrelations) + kEol;
    const bool constant = record.optionBlock1[kOptConstant] != 0;
    const LogisticCorrelations correlations = LogisticCorrelationsOf(fit.covariance, fit.estimated(), constant);
    record.paneResults[lc::kLargeCorrelations] = correlations.large;
    const auto label = [&](int j) {
        return static_cast<std::size_t>(j) < fit.parameterLabels.size() ? fit.parameterLabels[static_cast<std::size_t>(j)]
                                                                         : std::string();
    };
    std::string text = mf::LoadResString(ids::kCorrelationMatrixFor) + kEol + mf::LoadResString(ids::kRule77C) + kEol;
    const auto p = static_cast<std::size_t>(fit.estimated());
    // Four columns of 15 after a label of 17 make lines of 77 characters; a wider matrix goes on
    // in further blocks, 6 parameters as 4 and 2.
    for (std::size_t first = 0; first < p; first += 4) {
        const std::size_t last = std::min(first + 4, p);
        text += std::string(17, ' ');
        for (std::size_t j = first; j < last; ++j) {
            if (constant && j == 0) {
                text += mf::LoadResString(ids::kConstant2);
                continue;
            }
            // Cut to 15 first, since the blanks are counted as 15 less the length, which as an
            // unsigned number must not go below 0.
            const std::string name = label(static_cast<int>(j)).substr(0, 15);
            text += std::string(15 - name.size(), ' ') + name;
        }
        text += kEol;
        for (std::size_t r = 0; r < p; ++r) {
            text += constant && r == 0 ? fitted(mf::LoadResString(ids::kConstant3), 17) : fitted(label(static_cast<int>(r)).substr(0, 17), 17);
            // A correlation that cannot be formed is left blank.
            for (std::size_t j = first; j < last; ++j) {
                const double value = correlations.values[r * p + j];
                text += value == kMissing ? std::string(15, ' ') : mf::FormatFixed(value, 15, 4);
            }
            text += kEol;
        }
        text += mf::LoadResString(ids::kRule77C) + kEol;
    }
    return text;
}

bool LogisticReportRows(const records::CProcDoc& record, RegressionRows& rows)
{
    const LogisticResult fit = LoadLogisticResult(record);
    const int p = fit.parameterCount;
    rows.sse = fit.residualSS;
    rows.pReports = p;
    rows.level = record.optionValue(kValuePredictionLevel);
    // The flag needs both a response of proportions and weighted least squares; one of them alone
    // leaves it off.
    rows.logit = record.optionBlock1[kOptProportions] != 0 && record.optionBlock1[kOptMethod] != 0;
    TakeReportRows(record,
                   {.response = &record.variableTable[kADependent],
                    .fitted = &record.variableTable[kAFitted],
                    .leverage = &record.variableTable[kALeverage],
                    .weights = &record.variableTable[kAWeight],
                    .rowUse = &record.variableTable[kARowWeights]},
                   fit.rowsUsed, p, rows);
    return true;
}

} // namespace briskel
