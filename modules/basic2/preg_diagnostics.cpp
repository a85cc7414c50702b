// The polynomial regression's intervals, forecasts and row diagnostics: items 4 to 7 and Save
// Results.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "kit/analysis_context.h"
#include "kit/pane_tables.h"
#include "modules/basic2/preg_compute.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/framework/module_save_results_dialog.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/missing_value.h"
#include "resources/KIPLAR/kiplar_ids.h"

namespace duvale {
namespace {

namespace ids = resource_ids::kiplar;

namespace mf = modframework;
using namespace records::preg;
using records::isMissing;
using records::kMissing;

const std::string kDiagnosticsEnd = "\r\n";
constexpr int kDiagnosticsLabelWidth = 17;
constexpr std::size_t kListingLimit = 30000;

// Joins consecutive string resources, one per line: lines(kForecastsTitle + 2, 2) reads
// kForecastsTitle + 2 and kForecastsTitle + 3. The heading ids of each table must therefore stay
// next to each other and in order.
std::string lines(int first, int count)
{
    std::string text;
    for (int id = first; id < first + count; ++id)
        text += mf::LoadResString(id) + kDiagnosticsEnd;
    return text;
}

// Rows are indexed from 0 in the fit but shown from 1, right-aligned in six places, so index 0
// prints as five blanks and a 1.
std::string rowNumber(std::size_t row)
{
    char number[16];
    std::snprintf(number, sizeof number, "%6d", static_cast<int>(row + 1));
    return number;
}

// The rows items 6 and 7 examine: Y and the fitted value present, used by the fit.
template <class Visit> void eachExaminedRow(const PolynomialData& data, const PolynomialFit& fit, std::string& text,
                                            Visit visit)
{
    for (std::size_t r = 0; r < fit.fitted.size(); ++r) {
        if (isMissing(fit.fitted[r]) || !PolynomialRowUsed(data, r))
            continue;
        // The text is the same string that the visitor appends to, so its length here includes the
        // heading and each row listed so far. The test comes before a row is visited, so the text
        // can pass the limit by one row. Once it cuts the listing, the visitor is not called
        // again, and counts kept by the visitor stop there too.
        if (text.size() > kListingLimit) {
            text += "..." + kDiagnosticsEnd;
            return;
        }
        visit(r, PolynomialRowDiagnostics(data, fit, r));
    }
}

} // namespace

// Each row shows a coefficient b, its standard error s and the limits b - t * s and b + t * s, all
// from the values kept in the record, so nothing is refitted.
std::string PregIntervalsText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError);
    const PolynomialFit fit = PregFitOf(record);
    // Without residual degrees of freedom there is no t value to build limits from, so a message
    // replaces the whole table.
    if (fit.residualDf == 0)
        return mf::LoadResString(kNoIntervals);
    const double level = record.optionValue(kValueCoefficientLevel);
    // The option holds a percentage while TwoSidedT is given a fraction: 95 becomes 0.95.
    const double t = TwoSidedT(level / 100.0, fit.residualDf);
    const std::string xName = mf::TrimBlanks(record.columnTable[kBX].expression);
    // The string after the title is the rule line, and the two after that are the column headings.
    // The forecasts, unusual and influential tables lay out their strings in the same way.
    const std::string rule = mf::LoadResString(kIntervalsTitle + 1) + kDiagnosticsEnd;
    std::string text = mf::FormatNumber(level, 16) + mf::LoadResString(kIntervalsTitle) + kDiagnosticsEnd + rule +
                       lines(kIntervalsTitle + 2, 2) + rule;
    const orvan::tables::CoefficientTable table(orvan::tables::CoefficientLimitsShape(kDiagnosticsLabelWidth),
                                                &mf::moduleContext().numericProfile());
    for (int i = 0; i <= fit.order; ++i) {
        const double b = fit.coefficients[static_cast<std::size_t>(i)];
        const double s = fit.standardErrors[static_cast<std::size_t>(i)];
        // A missing standard error or t value blanks only the limits; the estimate still gets its
        // row.
        const bool limits = !isMissing(s) && !isMissing(t);
        // Cut or padded to exactly the label width, so that the number columns line up whatever
        // the length of the variable's name.
        std::string name = PregTermLabel(xName, i).substr(0, kDiagnosticsLabelWidth);
        name.resize(kDiagnosticsLabelWidth, ' ');
        text += table.row(i == 0 ? mf::LoadResString(kIntervalsConstant) : name,
                          {b, s, limits ? b - t * s : kMissing, limits ? b + t * s : kMissing}) +
                kDiagnosticsEnd;
    }
    return text + rule;
}

// Combines two fits: the coefficients and residual sum of squares come from the record, while the
// leverage of each new X comes from the kept fit that still has its triangle.
std::string PregForecastsText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError);
    const PolynomialFit fit = PregFitOf(record);
    const double level = record.optionValue(kValuePredictionLevel);
    const double t = TwoSidedT(level / 100.0, fit.residualDf);
    // The zero only avoids a division by zero. Without residual degrees of freedom the limits are
    // given as missing below, so it never shows in them.
    const double mse = fit.residualDf > 0 ? fit.residualSS / fit.residualDf : 0.0;
    const std::string rule = mf::LoadResString(kForecastsTitle + 1) + kDiagnosticsEnd;
    // Set after blanks of the heading.
    const std::string levelText = mf::FormatFixed(level, 5, 2, mf::OpenSide::Blank) + "%";
    // The 39 blanks span three columns of 13. A level such as 95.00% takes 6 characters and the
    // next 20 blanks bring that to 26, two columns, so the second level stands over the mean's
    // limits just as the first stands over the prediction's.
    std::string text = mf::LoadResString(kForecastsTitle) + kDiagnosticsEnd + rule + std::string(39, ' ') + levelText +
                       std::string(20, ' ') + levelText + kDiagnosticsEnd + lines(kForecastsTitle + 2, 2) + rule;
    // The leverage of a new x needs the fit's triangle, which the record does not keep.
    const PolynomialFit& full = PregFitWithoutRows(PregDataOf(record));
    // The loop must not call PregFitWithoutRows, because full refers to the fit kept there and
    // holds only until the next call.
    for (int k = 0; k < kPredictAtCount; ++k) {
        const double x0 = record.optionValue(kValuePredictAt + k);
        // An empty X value is passed over without ending the loop, so the values may have gaps
        // between them.
        if (isMissing(x0))
            continue;
        const double h = PolynomialLeverage(full, x0);
        if (isMissing(h))
            continue;
        const double yhat = PolynomialValue(fit.coefficients, x0);
        const bool limits = fit.residualDf > 0;
        // A single new observation varies by the residual variance on top of the error of the
        // fitted mean, hence 1 + h here and h alone for the mean. With h = 0.25 and mse = 4 the
        // errors are about 2.24 and 1, so t = 2 gives limits of about 4.47 and 2 either side of
        // yhat.
        const double sP = 1.0 + h >= 0.0 ? std::sqrt((1.0 + h) * mse) : kMissing;
        const double sM = h >= 0.0 ? std::sqrt(h * mse) : kMissing;
        const auto limit = [&](double s, double sign) { return limits && !isMissing(s) ? yhat + sign * t * s : kMissing; };
        // The order follows the heading: X, predicted value, the two prediction limits, then the
        // two limits for the mean.
        for (double v : {x0, yhat, limit(sP, -1), limit(sP, 1), limit(sM, -1), limit(sM, 1)})
            text += mf::FormatNumberRight(v, 13);
        text += kDiagnosticsEnd;
    }
    return text + rule + kDiagnosticsEnd;
}

std::string PregUnusualText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError);
    const PolynomialFit fit = PregFitOf(record);
    // On this return, as on the error return above, the counts stored in the record keep their
    // former values.
    if (fit.residualDf <= 1 || fit.residualSS <= 0.0)
        return mf::LoadResString(kNoStudentized);
    const PolynomialData data = PregDataOf(record);
    const std::string rule = mf::LoadResString(kUnusualTitle + 1) + kDiagnosticsEnd;
    std::string text = mf::LoadResString(kUnusualTitle) + kDiagnosticsEnd + rule + lines(kUnusualTitle + 2, 2) + rule;
    int over2 = 0;
    int over3 = 0;
    eachExaminedRow(data, fit, text, [&](std::size_t r, const RowDiagnostics& d) {
        // Strictly beyond 2 in either direction: -2.4 is listed and raises the first count, -3.1
        // raises both, and exactly 2 is left out. The negated test also drops a NaN.
        if (!(std::fabs(d.studentized) > 2.0))
            return;
        ++over2;
        over3 += std::fabs(d.studentized) > 3.0 ? 1 : 0;
        text += rowNumber(r) + mf::FormatNumberRight(data.y[r], 14) + mf::FormatNumberRight(fit.fitted[r], 14) +
                mf::FormatNumberRight(d.residual, 14) + mf::FormatFixed(d.studentized, 14, 2) + kDiagnosticsEnd;
    });
    // Stored after the listing, even when zero, so that the paragraph for this item does not quote
    // counts from an earlier fit.
    Results& results = record.results<Results>();
    results.studentizedOver2Count = over2;
    results.studentizedOver3Count = over3;
    return text + rule + kDiagnosticsEnd;
}

std::string PregInfluentialText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError);
    const PolynomialFit fit = PregFitOf(record);
    if (fit.residualDf <= 1 || fit.residualSS <= 0.0)
        return mf::LoadResString(kNoInfluence);
    const PolynomialData data = PregDataOf(record);
    // Average leverage is the number of coefficients over the number of rows. A square fit to 30
    // rows gives 3 / 30 = 0.1, which puts the leverage marks at 0.3 and 0.5 and the DFITS mark at
    // 2 * sqrt(0.1), about 0.63. The cast keeps the division from being done in integers.
    const double average = static_cast<double>(fit.order + 1) / fit.n;
    const std::string rule = mf::LoadResString(kInfluentialTitle + 1) + kDiagnosticsEnd;
    std::string text =
        mf::LoadResString(kInfluentialTitle) + kDiagnosticsEnd + rule + lines(kInfluentialTitle + 2, 2) + rule;
    int over3 = 0;
    int over5 = 0;
    int large = 0;
    eachExaminedRow(data, fit, text, [&](std::size_t r, const RowDiagnostics& d) {
        const double h = fit.leverages[r];
        const bool largeDfits = std::fabs(d.dfits) > 2.0 * std::sqrt(average);
        // Either sign of influence is enough to list a row, so a row of low leverage can appear
        // for its DFITS alone.
        if (!(h > 3.0 * average) && !largeDfits)
            return;
        // The counts overlap: with an average of 0.1, a row with leverage 0.55 and DFITS 0.7
        // raises all three.
        large += largeDfits ? 1 : 0;
        over3 += h > 3.0 * average ? 1 : 0;
        over5 += h > 5.0 * average ? 1 : 0;
        text += rowNumber(r) + mf::FormatNumberRight(h, 14) + mf::FormatNumberRight(d.mahalanobis, 14) +
                mf::FormatNumberRight(d.dfits, 14) + kDiagnosticsEnd;
    });
    text += rule + mf::LoadResString(kAverageLeverageLabel) + mf::FormatNumber(average, 16) + kDiagnosticsEnd +
            kDiagnosticsEnd;
    Results& results = record.results<Results>();
    results.leverageOver3Count = over3;
    results.leverageOver5Count = over5;
    results.largeDfitsCount = large;
    results.averageLeverage = average;
    return text;
}

// Covers every row of the fit, including those the listings pass over, so that each result lines
// up with the data rows.
std::vector<std::vector<double>> PregSavedValues(const records::CProcDoc& record)
{
    const PolynomialFit fit = PregFitOf(record);
    const PolynomialData data = PregDataOf(record);
    const double t = TwoSidedT(record.optionValue(kValuePredictionLevel) / 100.0, fit.residualDf);
    std::vector<std::vector<double>> values(kSavedCount, std::vector<double>(fit.fitted.size(), kMissing));
    for (std::size_t r = 0; r < fit.fitted.size(); ++r) {
        const double fitted = fit.fitted[r];
        const RowDiagnostics d = PolynomialRowDiagnostics(data, fit, r);
        const auto limit = [&](double s, double sign) {
            return isMissing(fitted) || isMissing(s) || isMissing(t) ? kMissing : fitted + sign * t * s;
        };
        // The position in this array is the result's number. It must match the order of the label
        // and target strings and of the dialog's selections, or values would be saved under
        // another result's name.
        const double row[kSavedCount] = {fitted,
                                          d.forecastError,
                                          limit(d.forecastError, -1),
                                          limit(d.forecastError, 1),
                                          d.meanError,
                                          limit(d.meanError, -1),
                                          limit(d.meanError, 1),
                                          d.residual,
                                          d.studentized,
                                          fit.leverages[r],
                                          d.dfits,
                                          d.mahalanobis};
        for (int i = 0; i < kSavedCount; ++i)
            values[static_cast<std::size_t>(i)][r] = row[i];
    }
    return values;
}

void PregSaveResults(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return;
    orvan::SheetAccess& sheet = mf::moduleContext().sheet();
    // The sheet is loaded before the dialog opens, and nothing is written until the dialog has
    // been accepted.
    sheet.load();
    mf::CSaveResultsDialog dialog;
    dialog.count = kSavedCount;
    dialog.procedure = record.procCode;
    dialog.helpContext = kSaveResultsHelp;
    for (int k = 0; k < kSavedCount; ++k) {
        // Labels and default targets alternate in the string resources: result 3 takes its label
        // from kSavedLabels + 6 and its target from kSavedLabels + 7.
        dialog.labels[static_cast<std::size_t>(k)] = mf::LoadResString(kSavedLabels + 2 * k);
        dialog.targets[static_cast<std::size_t>(k)] = mf::LoadResString(kSavedLabels + 1 + 2 * k);
    }
    if (dialog.doModal() != platform::kIdOk)
        return;
    const platform::WaitCursor wait;
    const std::vector<std::vector<double>> values = PregSavedValues(record);
    // All columns are written between beginWriting and endWriting; a return added inside the loop
    // would leave the writing open.
    sheet.beginWriting();
    for (int k = 0; k < kSavedCount; ++k) {
        if (!dialog.selected[static_cast<std::size_t>(k)])
            continue;
        std::vector<std::string> cells;
        for (double value : values[static_cast<std::size_t>(k)])
            cells.push_back(mf::FormatSavedValue(value));
        sheet.writeColumn(dialog.columns[static_cast<std::size_t>(k)], cells);
    }
    sheet.endWriting();
    sheet.setChangedFlag(1);
}

} // namespace duvale
