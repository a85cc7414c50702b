/*
 * Fits the models of a mixture experiment and writes the text panes that report them, from the
 * sequence of model orders to the coefficients' correlations. FitMixtureModel gathers the record's
 * columns and options, keeps the fit under its slot and copies the statistics to the record. The
 * panes later fetch that kept fit through storePane, so fitting has to come first; without it the
 * mixture texts are only messages. The text builders also leave figures in the record, which
 * mixtureCommentary combines with the kept fit for the Commentator.
 */
#include "modules/design/mixture_analysis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "datasheet/experiment_file.h"
#include "kit/pane_tables.h"
#include "modules/design/experiment_analysis.h"
#include "modules/design/experiment_fields.h"
#include "modules/design/experiment_interpret.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/framework/variables.h"
#include "records/missing_value.h"
#include "records/mixture_layout.h"
#include "resources/FENWIX/fenwix_ids.h"

namespace dumarel {
namespace {

namespace mf = modframework;
namespace ex = records::experiment;
namespace mx = records::mixture;
namespace ids = resource_ids::fenwix;

using records::kMissing;
constexpr const char* kLineEnd = "\r\n";
// Tested before a row or block is added, so a text can end somewhat longer than this; the tables
// then break off with dots.
constexpr std::size_t kTextLimit = 59952;
// Coefficients side by side in one block of the correlation table: a 17-character label and four
// columns of 15 make a 77-character line.
constexpr int kCorrelationColumns = 4;

// One kept fit per analysis slot, created on first use and living as long as the program. Pointers
// into it hold until the slot is fitted again.
std::array<std::optional<MixtureFit>, records::kAnalysisSlotCount>& fits()
{
    static std::array<std::optional<MixtureFit>, records::kAnalysisSlotCount> kept;
    return kept;
}

std::string str(int id)
{
    return mf::LoadResString(id);
}

std::string line(char c, std::size_t width)
{
    return std::string(width, c) + kLineEnd;
}

// Adds a half and truncates, which rounds to nearest for values of zero or more: a d.f. computed
// as 2.9999999 becomes 3, where a plain cast would give 2.
int nearest(double value)
{
    return static_cast<int>(value + 0.5);
}

std::string responseName(const records::CProcDoc& record)
{
    return mf::TrimBlanks(record.variableTable[0].expression);
}

std::string commentOf(const records::ExperimentRecord* experiment)
{
    return experiment ? TrimmedRight(FieldText(experiment->description)) : std::string();
}

// Three codes of the experiment analysis have their own texts; any other code is itself the id of
// a string resource.
std::string errorText(int error)
{
    switch (error) {
    case ex::kInvalidDataError:
        return str(ids::kInvalidData);
    case ex::kNoMemoryError:
        return str(ids::kOutOfMemory);
    case ex::kNoDataError:
        return str(ids::kNotEnoughData);
    default:
        return str(error);
    }
}

// Returns exactly the asked number of rows: a short column is filled up with missing values, a
// long one cut, and a column without numbers is missing throughout.
std::vector<double> numbersOf(const records::VariableEntry& entry, std::size_t rows)
{
    std::vector<double> values(rows, kMissing);
    if (const std::vector<double>* numbers = entry.numbers())
        std::copy_n(numbers->begin(), std::min(numbers->size(), values.size()), values.begin());
    return values;
}

// The block column: numbers as they stand, texts numbered in order of appearance.
std::vector<double> blocksOf(const records::VariableEntry& entry, std::size_t rows)
{
    const std::string* texts = entry.characters();
    if (!texts || entry.width <= 0)
        return numbersOf(entry, rows);
    std::vector<double> blocks(rows, kMissing);
    std::vector<std::string> seen;
    const auto width = static_cast<std::size_t>(entry.width);
    // Stops at the last complete cell; rows beyond the text stay missing, as do blank cells.
    for (std::size_t r = 0; r < rows && (r + 1) * width <= texts->size(); ++r) {
        const std::string cell = TrimmedRight(texts->substr(r * width, width));
        if (cell.empty())
            continue;
        // The place in the list of texts seen gives the number: B, A, B becomes 1, 2, 1. The
        // insertion returns a new position because growing the list can invalidate the old one.
        auto at = std::find(seen.begin(), seen.end(), cell);
        if (at == seen.end())
            at = seen.insert(seen.end(), cell);
        blocks[r] = static_cast<double>(at - seen.begin() + 1);
    }
    return blocks;
}

void storeResults(records::CProcDoc& record, const MixtureFit& fit)
{
    auto& results = record.results<mx::Results>();
    // Cleared first, so a failed fit leaves no figures of an earlier one in the results.
    results = mx::Results{};
    // The blend check's figures are stored ahead of the error return, because they also matter
    // when the fit failed on bad blends.
    results.blendRowCount = fit.blends.lastBlendRow;
    results.badBlendCount = static_cast<double>(fit.blends.badRows.size());
    if (fit.error != 0)
        return;
    const EffectsFit& m = fit.model;
    // The part of the results shared with the other experiment analyses is filled from the
    // selected model; the mixture's own fields below come from the sequence of model orders.
    ex::Results& common = results.common;
    common.observationCount = m.observations;
    common.responseMean = m.mean;
    common.errorMeanSquare = m.errorMeanSquare;
    common.errorDf = m.errorDf;
    common.totalSS = m.totalSS;
    common.coefficientCount = m.coefficientCount;
    common.pureErrorDf = m.pureErrorDf;
    common.errorSS = m.errorSS;
    common.pureErrorSS = m.pureErrorSS;
    common.meanAbsoluteError = m.meanAbsoluteError;
    common.durbinWatson = m.durbinWatson;
    common.extraCoefficientCount = m.blockColumns;
    common.blockColumnCount = m.blockColumns;
    const MixtureSequence& s = fit.sequence;
    results.coefficientCount = fit.coefficientCount;
    results.maxModel = fit.maxModel;
    results.stage = fit.stage;
    results.rawTotalSS = s.rawTotalSS;
    results.meanSS = s.meanSS;
    results.blocksSS = s.blocksSS;
    results.linearSS = s.linearSS;
    results.quadraticSS = s.quadraticSS;
    results.specialCubicSS = s.specialCubicSS;
    results.cubicSS = s.cubicSS;
    results.stageResidualSS = s.residualSS;
    results.observationCount = m.observations;
    results.meanDf = s.meanDf;
    results.blocksDf = s.blocksDf;
    results.linearDf = s.linearDf;
    results.quadraticDf = s.quadraticDf;
    results.specialCubicDf = s.specialCubicDf;
    results.cubicDf = s.cubicDf;
    results.stageResidualDf = s.residualDf;
    results.matrixDim = fit.matrixDim;
    record.optionBlock1[ex::kOptBlockDf] = m.blockDf;
    // The response plots refuse to draw while this flag is 1, so a mixture fit resets it.
    record.optionBlock1[ex::kOptConfoundedFlag] = 0;
    record.optionBlock1[ex::kOptPureErrorAvailable] = m.pureErrorAvailable ? 1 : 0;
    // Counts all candidate terms, including those excluded from the model.
    record.optionBlock1[ex::kOptEffectCount] = static_cast<int>(fit.terms.size());
}

// The R-squared lines the ANOVA and model panes end with; the R-squared values go to the
// record.
std::string rSquaredLines(records::CProcDoc& record, const EffectsFit& m)
{
    const double n = m.observations;
    // With a total sum of squares of 200 and an error of 20, R-squared is 100 * (1 - 0.1) = 90. A
    // response that does not vary gives 0 instead of a division by zero.
    const double rSquared = m.totalSS > 0.0 ? 100.0 * (1.0 - m.errorSS / m.totalSS) : 0.0;
    // Charges the model for its coefficients: R-squared 90, 11 observations and 5 error d.f. give
    // 100 * (1 - 0.1 * 10 / 5) = 80. The result can turn negative for a poor model, so the next
    // line raises it to 0.
    double adjusted = m.errorDf > 0.0 ? 100.0 * (1.0 - (1.0 - rSquared / 100.0) * (n - 1.0) / m.errorDf) : 0.0;
    adjusted = std::max(adjusted, 0.0);
    std::string text =
        str(ids::kRSquaredLabel) + mf::FormatNumber(rSquared, 16) + " " + str(ids::kPercentWord) + kLineEnd;
    text += str(ids::kAdjustedRSquaredLabel) + mf::FormatNumber(adjusted, 16) + " " + str(ids::kPercentWord) + kLineEnd;
    record.paneResultDoubles[mx::kRSquared] = rSquared;
    record.paneResultDoubles[mx::kAdjustedRSquared] = adjusted;
    // Stays missing when no error d.f. are left; the standard error line and the two after it are
    // then left out of the text too.
    record.paneResultDoubles[mx::kEstimateStandardError] = kMissing;
    if (m.errorDf > 0.0) {
        const double standardError = std::sqrt(m.errorSS / m.errorDf);
        record.paneResultDoubles[mx::kEstimateStandardError] = standardError;
        text += str(ids::kStandardErrorLabel) + mf::FormatNumber(standardError, 16) + kLineEnd;
        text += str(ids::kMeanAbsoluteErrorLabel) + mf::FormatNumber(m.meanAbsoluteError, 16) + kLineEnd;
        text += str(ids::kDurbinWatsonLabel) + mf::FormatNumber(m.durbinWatson, 16) + kLineEnd;
    }
    return text;
}

orvan::tables::AnovaTable anovaTable()
{
    // The column widths add up to 80, the length of the dashed rules around the ANOVA tables;
    // change them together.
    return orvan::tables::AnovaTable({20, 16, 7, 15, 11, 11}, &mf::moduleContext().numericProfile());
}

} // namespace

const MixtureFit* FitMixtureModel(int slot, records::CProcDoc& record, const records::ExperimentRecord& experiment)
{
    if (slot < 0 || slot >= records::kAnalysisSlotCount)
        return nullptr;
    auto& kept = fits()[static_cast<std::size_t>(slot)];
    // The old fit goes before any check, so a failure can't leave the slot with a fit of earlier
    // data.
    kept.reset();
    record.errorMessageId = 0;
    if (experiment.designClass != records::kMixtureDesign) {
        record.errorMessageId = mx::kNotMixtureError;
        return nullptr;
    }
    try {
        // The count is limited to the size of the factor arrays, which are indexed with it below.
        const int k = std::clamp(experiment.factorCount, 0, records::kMaxDesignFactors);
        const auto ku = static_cast<std::size_t>(k);
        const auto rows = static_cast<std::size_t>(std::max(record.rowsAtSetup, 0));
        MixtureFitInput input;
        input.components = k;
        for (std::size_t i = 0; i < ku; ++i) {
            input.componentNames.push_back(FieldText(experiment.factorNames[i]));
            input.low.push_back(experiment.lowLevel[i]);
            input.high.push_back(experiment.highLevel[i]);
        }
        input.total = experiment.mixtureTotal;
        input.response = numbersOf(record.variableTable[0], rows);
        // Column 0 holds the blocks and the components follow from column 1, hence the i + 1 in
        // the loop below.
        input.blocks = blocksOf(record.columnTable[0], rows);
        // Stored row by row with k values each: with 3 components, row 2 and component 1 land at 2
        // * 3 + 1 = 7.
        input.values.assign(rows * ku, kMissing);
        for (std::size_t i = 0; i < ku; ++i) {
            const std::vector<double> column = numbersOf(record.columnTable[i + 1], rows);
            for (std::size_t r = 0; r < rows; ++r)
                input.values[r * ku + i] = column[r];
        }
        // The inclusion flags survive refits while the candidates stay the same; exclusions
        // chosen since the last fit are taken when they are for these candidates.
        const std::size_t terms = BuildMixtureTerms(k).size();
        // Pending flags replace the current ones only if their count equals the number of
        // candidate terms; flags left from another number of components are passed over.
        records::VariableEntry& includedEntry = record.variableTable[ex::kIncludedEntry];
        if (const std::vector<std::int32_t>* pending = record.variableTable[ex::kPendingIncludedEntry].flags();
            pending && pending->size() == terms)
            includedEntry.data = *pending;
        const std::vector<std::int32_t>* flags = includedEntry.flags();
        // With no flags, or a count that doesn't fit, every term starts as included. The pointer
        // is fetched again because the assignment replaces the list it pointed to.
        if (!flags || flags->size() != terms) {
            includedEntry.data = std::vector<std::int32_t>(terms, 1);
            flags = includedEntry.flags();
        }
        input.included.assign(flags->begin(), flags->end());
        input.modelType = record.optionBlock1[ex::kOptMixtureModelType];
        input.ignoreBlocks = record.optionBlock1[ex::kOptIgnoreBlocks] != 0;
        input.pureErrorRequested = record.optionBlock1[ex::kOptPureErrorRequested] != 0;
        input.constantLabel = str(ids::kAverageLabel);
        input.blockLabel = str(ids::kPlusBlockLabel).substr(1);
        // Set before the fit, since storeResults returns early on an error and would not reach its
        // own assignment.
        record.optionBlock1[ex::kOptEffectCount] = static_cast<int>(terms);
        // The fit is kept whether or not it succeeded; its error code goes to the record after the
        // results are stored.
        kept = FitScheffeModels(input);
        storeResults(record, *kept);
        record.errorMessageId = kept->error;
    } catch (const std::bad_alloc&) {
        // Memory can run out after the fit was kept, while its results are being stored, so the
        // slot is emptied again.
        kept.reset();
        record.errorMessageId = ex::kNoMemoryError;
        return nullptr;
    }
    // A failed fit returns null but stays in the slot, where MixtureFitOf still finds it: the
    // summary needs its blends to list the bad rows.
    return record.errorMessageId == 0 ? &*kept : nullptr;
}

// Can return a fit that ended in an error, so callers check the record's errorMessageId as well.
// The pointer holds until FitMixtureModel next runs on the slot.
const MixtureFit* MixtureFitOf(int slot)
{
    if (slot < 0 || slot >= records::kAnalysisSlotCount)
        return nullptr;
    const auto& kept = fits()[static_cast<std::size_t>(slot)];
    return kept ? &*kept : nullptr;
}

PaneText MixtureSummaryText(records::CProcDoc& record, const MixtureFit* fit,
                            const records::ExperimentRecord* experiment)
{
    std::string text = str(ids::kAnalysisSummaryTitle) + kLineEnd + str(ids::kAnalysisSummaryRule) + kLineEnd;
    // A missing fit without a recorded error is reported as invalid data.
    const int error = record.errorMessageId != 0 ? record.errorMessageId : (fit ? 0 : ex::kInvalidDataError);
    // Bad blends get their own text, listing the rows, which is why this case is tested ahead of
    // the general error message.
    if (error == mx::kBadBlendError && fit)
        return PaneMessage(text + BadBlendText(fit->blends, str(ids::kBadBlendsHeading)));
    if (error != 0 || !fit)
        return PaneMessage(text + errorText(error) + kLineEnd);
    if (experiment) {
        text += str(ids::kFileNameLabel) + FieldText(experiment->path) + kLineEnd;
        if (const std::string comment = commentOf(experiment); !comment.empty())
            text += str(ids::kCommentLabel) + comment + kLineEnd;
    }
    text += kLineEnd;
    text += str(ids::kFullModelHeading) + responseName(record) + kLineEnd;
    text += line('-', 80) + str(ids::kFullModelAnovaHeader) + kLineEnd + line('-', 80);
    const MixtureSequence& s = fit->sequence;
    // Mean, blocks, linear, quadratic, special cubic, cubic, error.
    const std::array<double, 7> ss{s.meanSS,         s.blocksSS, s.linearSS,  s.quadraticSS,
                                   s.specialCubicSS, s.cubicSS,  s.residualSS};
    const std::array<int, 7> df{s.meanDf,         s.blocksDf, s.linearDf,  s.quadraticDf,
                                s.specialCubicDf, s.cubicDf,  s.residualDf};
    // Pools every source after the given one as its residual. With d.f. of 1, 0, 2, 3, 1, 0 and 5,
    // the linear source (2) is judged against 3 + 1 + 0 + 5 = 9 d.f., so each order is tested as
    // if the model ended there.
    const auto residualOf = [&](std::size_t source) {
        double rss = 0.0;
        int rdf = 0;
        for (std::size_t later = source + 1; later < ss.size(); ++later) {
            rss += ss[later];
            rdf += df[later];
        }
        return std::pair{rss, rdf};
    };
    const orvan::tables::AnovaTable table = anovaTable();
    text += table.untested(str(ids::kMeanRow), ss[0], df[0], ss[0] / df[0]) + kLineEnd;
    int significant = 0;
    for (std::size_t source = 1; source <= 5; ++source) {
        // A source without d.f. was not fitted and gets no row, which also avoids a division by
        // zero in its mean square.
        if (df[source] <= 0)
            continue;
        const std::string label = str(ids::kMixtureBlocksRow + static_cast<int>(source) - 1);
        const double ms = ss[source] / df[source];
        const auto [rss, rdf] = residualOf(source);
        const double residualMs = rdf >= 1 ? rss / rdf : 0.0;
        if (residualMs > 0.0) {
            const double f = ms / residualMs;
            const double p = mf::FDistUpperTail(f, df[source], rdf);
            // The loop runs upwards and overwrites, so the highest order with P below 0.05
            // remains: linear (2) and special cubic (4) significant gives 4 even if quadratic is
            // not. It stays 0 when none is, in the numbering of MixtureCommentary's adequateModel.
            if (p < 0.05)
                significant = static_cast<int>(source);
            text += table.tested(label, ss[source], df[source], ms, f, p) + kLineEnd;
        } else {
            text += table.untested(label, ss[source], df[source], ms) + kLineEnd;
        }
    }
    if (df[6] > 0)
        text += table.untested(str(ids::kErrorRow), ss[6], df[6], ss[6] / df[6]) + kLineEnd;
    else
        text += table.total(str(ids::kErrorRow), ss[6], df[6]) + kLineEnd;
    // Left in the record for the Commentator, which reads the adequate model from here and not
    // from the text.
    record.paneResults[mx::kHighestSignificantOrder] = significant;
    record.paneResults[mx::kFullModelErrorDf] = df[6];
    text += line('-', 80);
    // This total still contains the mean, so it has as many d.f. as there are observations, not
    // one less.
    text += table.total(str(ids::kTotalRow), s.rawTotalSS, fit->model.observations) + kLineEnd + kLineEnd;

    text +=
        str(ids::kFullModelResults) + kLineEnd + line('-', 64) + str(ids::kFullModelHeader) + kLineEnd + line('-', 64);
    // Takes the mean out of the raw total, so that the R-squared values below measure variation
    // about the mean.
    const double corrected = s.rawTotalSS - s.meanSS;
    const double n = fit->model.observations;
    for (std::size_t order = 0; order < 4; ++order) {
        // The four model orders are sources 2 to 5 of the table above; mean and blocks have no row
        // here.
        const std::size_t source = order + 2;
        if (df[source] <= 0)
            continue;
        const auto [r, d] = residualOf(source);
        std::string row = str(ids::kLinearModelLabel + static_cast<int>(order));
        // Without residual d.f. there is no standard error, and 14 blanks keep the later columns
        // in place.
        row += d >= 1 ? mf::FormatNumberRight(std::sqrt(std::max(r / d, 0.0)), 14) : std::string(14, ' ');
        // The residual holds only what comes after this order, so blocks and lower orders count as
        // explained along with the order itself.
        row += mf::FormatFixed(100.0 * (1.0 - r / corrected), 16, 2);
        double adjusted = d >= 1 ? 100.0 * (1.0 - (n - 1.0) / d * r / corrected) : 0.0;
        row += mf::FormatFixed(std::max(adjusted, 0.0), 16, 2);
        text += row + kLineEnd;
    }
    text += line('-', 64);
    return {text};
}

PaneText MixtureAnovaText(records::CProcDoc& record, const MixtureFit* fit, const records::ExperimentRecord* experiment)
{
    if (record.errorMessageId != 0 || !fit)
        return PaneMessage(str(ids::kNoOutputDataError) + kLineEnd);
    // Both P-values start as missing, so a table without an F test leaves no value from an earlier
    // build in the record.
    record.paneResultDoubles[mx::kModelPValue] = kMissing;
    record.paneResultDoubles[mx::kLackOfFitPValue] = kMissing;
    const EffectsFit& m = fit->model;
    std::string text = str(ids::kModelAnovaTitle) + responseName(record);
    if (const std::string comment = commentOf(experiment); !comment.empty())
        text += " - " + comment;
    text += kLineEnd + line('-', 80) + str(ids::kModelAnovaHeader) + kLineEnd + line('-', 80);
    // Needs both the request and replicates that gave a pure error; otherwise the table shows a
    // single total error row.
    const bool lackOfFit = record.optionBlock1[ex::kOptPureErrorRequested] == 1 && m.pureErrorAvailable;
    const int errorDf = nearest(m.errorDf);
    const int pureDf = nearest(m.pureErrorDf);
    // With a lack-of-fit test, the model and the lack of fit are both tested against pure error;
    // without it the model is tested against the total error.
    const int denominatorDf = lackOfFit ? pureDf : errorDf;
    const double denominator = denominatorDf > 0 ? (lackOfFit ? m.pureErrorSS : m.errorSS) / denominatorDf : 0.0;
    const orvan::tables::AnovaTable table = anovaTable();
    const double modelSS = m.totalSS - m.errorSS;
    // What remains after the error and the mean: 14 observations with 8 error d.f. leave 5. Blocks
    // are part of it, as modelSS is everything the fit took from the total.
    const int modelDf = static_cast<int>(m.observations - m.errorDf - 1.0);
    const double modelMs = modelDf >= 1 ? modelSS / modelDf : 0.0;
    const std::string label = str(ids::kLinearModelRow + fit->modelOrder);
    if (denominator > 0.0) {
        const double f = modelMs / denominator;
        const double p = mf::FDistUpperTail(f, modelDf, denominatorDf);
        record.paneResultDoubles[mx::kModelPValue] = p;
        text += table.tested(label, modelSS, modelDf, modelMs, f, p) + kLineEnd;
    } else {
        text += table.untested(label, modelSS, modelDf, modelMs) + kLineEnd;
    }
    if (lackOfFit) {
        // Lack of fit is the error beyond pure error: 8 error d.f. with 3 of pure error leave 5.
        // When nothing is left, its row is dropped and the pure error row still follows.
        const int l = errorDf - pureDf;
        if (l >= 1) {
            const double ss = m.errorSS - m.pureErrorSS;
            const double ms = ss / l;
            if (denominator > 0.0) {
                const double f = ms / denominator;
                const double p = mf::FDistUpperTail(f, l, pureDf);
                record.paneResultDoubles[mx::kLackOfFitPValue] = p;
                text += table.tested(str(ids::kLackOfFitRow), ss, l, ms, f, p) + kLineEnd;
            } else {
                text += table.untested(str(ids::kLackOfFitRow), ss, l, ms) + kLineEnd;
            }
        }
        text += (pureDf > 0 ? table.untested(str(ids::kPureErrorRow), m.pureErrorSS, pureDf, m.pureErrorSS / pureDf)
                            : table.total(str(ids::kPureErrorRow), m.pureErrorSS, pureDf)) +
                kLineEnd;
    } else {
        text += (errorDf >= 1 ? table.untested(str(ids::kTotalErrorRow), m.errorSS, errorDf, m.errorSS / errorDf)
                              : table.total(str(ids::kTotalErrorRow), m.errorSS, errorDf)) +
                kLineEnd;
    }
    text += line('-', 80);
    // Corrected for the mean, hence one d.f. less than the observations, unlike the total in the
    // summary.
    text += table.total(str(ids::kTotalCorrectedRow), m.totalSS, m.observations - 1) + kLineEnd + kLineEnd;
    text += rSquaredLines(record, m) + kLineEnd;
    // Explains why a requested lack-of-fit test is missing from the table.
    if (record.optionBlock1[ex::kOptPureErrorRequested] == 1 && !m.pureErrorAvailable)
        text += str(ids::kNoLackOfFitTest) + kLineEnd + str(ids::kNoPureErrorDf) + kLineEnd;
    return {text};
}

PaneText MixtureModelText(records::CProcDoc& record, const MixtureFit* fit)
{
    if (record.errorMessageId != 0 || !fit)
        return PaneMessage(str(ids::kNoOutputDataError) + kLineEnd);
    const EffectsFit& m = fit->model;
    std::string text =
        str(ids::kLinearTitle + fit->modelOrder) + str(ids::kModelResultsFor) + responseName(record) + kLineEnd;
    for (const int id : {ids::kModelRule, ids::kModelHeader1, ids::kModelHeader2, ids::kModelRule})
        text += str(id) + kLineEnd;
    // The pure components are the terms with a single letter; products have longer codes.
    const int components = static_cast<int>(
        std::count_if(fit->terms.begin(), fit->terms.end(), [](const std::string& term) { return term.size() == 1; }));
    // Counts from 1 because labels, coefficients and errors have an extra entry at 0 that belongs
    // to no term; fitted has none, hence the t - 1.
    for (std::size_t t = 1; t <= fit->terms.size(); ++t) {
        if (!fit->fitted[t - 1])
            continue;
        if (text.size() > kTextLimit) {
            text += std::string("...") + kLineEnd + kLineEnd;
            break;
        }
        std::string row = m.labels[t];
        // Pads short labels only; a longer one is kept whole and pushes its row's figures to the
        // right.
        if (row.size() < 16)
            row.resize(16, ' ');
        const double b = fit->coefficients[t];
        const double se = fit->errors[t];
        row += mf::FormatNumberRight(b, 16) + mf::FormatNumberRight(se, 15);
        // The components get no t test: without a constant, such a coefficient is the expected
        // response of the pure component, and comparing it with zero says little about its effect.
        // The comparison relies on the component terms coming first. A standard error of zero also
        // skips the division.
        if (se > 0.0 && static_cast<int>(t) > components) {
            const double tStatistic = b / se;
            row += mf::FormatNumberRight(tStatistic, 15);
            // Doubles the upper tail at the absolute value, which makes the test two-sided.
            row += mf::FormatFixed(2.0 * mf::TDistUpperTail(std::fabs(tStatistic), m.errorDf), 15, 4);
        }
        text += row + kLineEnd;
    }
    text += str(ids::kModelRule) + kLineEnd;
    text += rSquaredLines(record, m) + kLineEnd;
    return {text};
}

PaneText MixtureCorrelationText(records::CProcDoc& record, const MixtureFit* fit)
{
    if (record.errorMessageId != 0 || !fit)
        return PaneMessage(str(ids::kNoOutputDataError) + kLineEnd);
    const EffectsFit& m = fit->model;
    std::string text = str(ids::kCoefficientsCorrelationTitle) + kLineEnd + str(ids::kCorrelationRule) + kLineEnd;
    std::array<int, 3> counts{};
    std::vector<std::size_t> shown;
    for (std::size_t t = 1; t <= fit->terms.size(); ++t)
        if (fit->fitted[t - 1])
            shown.push_back(t);
    // The inverse matrix is stored row by row with one row and column more than there are terms,
    // so the one-based term numbers index it directly.
    const std::size_t stride = fit->terms.size() + 1;
    const auto v = [&](std::size_t i, std::size_t j) { return fit->inverse[i * stride + j]; };
    // Rounds up to whole blocks: 9 coefficients give 8 / 4 + 1 = 3. The empty case is apart
    // because subtracting 1 from an unsigned zero would wrap around.
    const std::size_t blocks = shown.empty() ? 0 : (shown.size() - 1) / kCorrelationColumns + 1;
    for (std::size_t block = 0; block < blocks; ++block) {
        if (text.size() > kTextLimit) {
            text += std::string("...") + kLineEnd + kLineEnd;
            break;
        }
        const std::size_t first = block * kCorrelationColumns;
        const std::size_t last = std::min(first + kCorrelationColumns, shown.size());
        // The 17 blanks match the label width of the rows below, so each heading ends over its
        // 15-character column.
        std::string header(17, ' ');
        for (std::size_t c = first; c < last; ++c) {
            const std::string& label = m.labels[shown[c]];
            header += std::string(label.size() < 15 ? 15 - label.size() : 0, ' ') + label;
        }
        text += header + kLineEnd;
        for (std::size_t r = 0; r < shown.size(); ++r) {
            if (text.size() > kTextLimit) {
                text += std::string("...") + kLineEnd + kLineEnd;
                // Leaves only the rows of this block; the size test at the head of the block loop
                // then ends the table.
                break;
            }
            std::string row = m.labels[shown[r]];
            // Also cuts a label longer than 17 characters, which keeps the columns aligned.
            row.resize(17, ' ');
            for (std::size_t c = first; c < last; ++c) {
                const std::size_t i = shown[r];
                const std::size_t j = shown[c];
                // A variance that is not positive leaves the correlation undefined.
                const double vi = v(i, i);
                const double vj = v(j, j);
                // Covariance over the root of the two variances: 0.2 with variances 0.25 and 0.64
                // gives 0.2 / 0.4 = 0.5. An undefined correlation prints as blanks.
                const double rho = vi > 0.0 && vj > 0.0 ? v(j, i) / std::sqrt(vi * vj) : kMissing;
                row += rho == kMissing ? std::string(15, ' ') : mf::FormatFixed(rho, 15, 4);
                // Both indices refer to the same list, so c < r takes each pair below the diagonal
                // once, even across blocks, and skips a coefficient's correlation with itself.
                if (c < r && rho != kMissing) {
                    const double size = std::fabs(rho);
                    // The counts are cumulative: a size of 0.6 adds to the first two and a size of
                    // 1 to all three. Pairs cut off by the text limit are not counted.
                    counts[0] += size > 0.00001 ? 1 : 0;
                    counts[1] += size >= 0.5 ? 1 : 0;
                    counts[2] += size >= 1.0 ? 1 : 0;
                }
            }
            text += row + kLineEnd;
        }
        text += str(ids::kCorrelationRule) + kLineEnd;
    }
    for (std::size_t i = 0; i < counts.size(); ++i)
        record.paneResults[mx::kCorrelationCounts + i] = counts[i];
    return {text};
}

namespace {

records::CProcDoc* recordAt(int slot)
{
    // The slot is checked before the lookup, so an invalid one simply gives no record.
    return slot >= 0 && slot < records::kAnalysisSlotCount ? mf::recordOf(slot) : nullptr;
}

// The pane's text with the Commentator's paragraphs when the panes show them.
template <class Builder> int storePane(records::PaneView* view, int slot, int item, Builder build)
{
    records::CProcDoc* record = recordAt(slot);
    // Returns 0 without building anything when the slot has no record.
    if (!record)
        return 0;
    // The text is built as an argument, so the builder has finished, and its P-values and counts
    // are in the record, before StoreTextPane starts and the Commentator can read them.
    return StoreTextPane(view, slot, item, *record, build(*record, MixtureFitOf(slot), gridell::GetExperiment()));
}

// What the Commentator's mixture sections read: the fit of the record's slot and what its
// panes left in the record.
bool mixtureCommentary(const records::CProcDoc& record, MixtureCommentary& out)
{
    const MixtureFit* fit = nullptr;
    // The Commentator passes only the record, so its slot is found by comparing addresses; a copy
    // of the record would find no fit.
    for (int slot = 0; slot < records::kAnalysisSlotCount && !fit; ++slot)
        if (mf::recordOf(slot) == &record)
            fit = MixtureFitOf(slot);
    if (!fit || record.errorMessageId != 0)
        return false;
    const MixtureSequence& s = fit->sequence;
    out.modelType = fit->modelOrder;
    out.blocksDf = s.blocksDf;
    out.linearDf = s.linearDf;
    out.quadraticDf = s.quadraticDf;
    out.specialCubicDf = s.specialCubicDf;
    out.cubicDf = s.cubicDf;
    out.errorAvailable = s.residualDf > 0;
    // Left by MixtureSummaryText, so it reflects the table only once the summary has been built
    // for this fit.
    out.adequateModel = record.paneResults[mx::kHighestSignificantOrder];
    // Left by MixtureAnovaText; missing when that table had no F test for the model.
    out.modelPValue = record.paneResultDoubles[mx::kModelPValue];
    out.terms = fit->terms;
    // The fit's inclusion flags are converted one by one to the 32-bit integers of the commentary.
    out.included.assign(fit->fitted.begin(), fit->fitted.end());
    // Drops entry 0, which belongs to no term, so that coefficient i goes with term i. The test
    // guards the begin() + 1 on an empty list.
    if (!fit->coefficients.empty())
        out.coefficients.assign(fit->coefficients.begin() + 1, fit->coefficients.end());
    return true;
}

// Exists only for its initializer, which registers the source during static initialization, so no
// other code has to call the registration.
const bool commentarySourceSet = [] {
    SetMixtureCommentarySource(mixtureCommentary);
    return true;
}();

} // namespace

int DOEMixSummaryPane(records::PaneView* view, int slot, int item)
{
    return storePane(view, slot, item, [](records::CProcDoc& record, const MixtureFit* fit, auto* experiment) {
        return MixtureSummaryText(record, fit, experiment);
    });
}

int DOEMixAnovaPane(records::PaneView* view, int slot, int item)
{
    return storePane(view, slot, item, [](records::CProcDoc& record, const MixtureFit* fit, auto* experiment) {
        return MixtureAnovaText(record, fit, experiment);
    });
}

int DOEMixModelPane(records::PaneView* view, int slot, int item)
{
    return storePane(view, slot, item, [](records::CProcDoc& record, const MixtureFit* fit, auto*) {
        return MixtureModelText(record, fit);
    });
}

int DOEMixCorrelationPane(records::PaneView* view, int slot, int item)
{
    return storePane(view, slot, item, [](records::CProcDoc& record, const MixtureFit* fit, auto*) {
        return MixtureCorrelationText(record, fit);
    });
}

// Shares the text with the other experiment analyses and so works on ExperimentFitOf rather than
// the mixture fit that storePane passes. The lambda may hold slot by reference because storePane
// calls it before returning.
int DOEMixPredictionsItem(records::PaneView* view, int slot, int item)
{
    return storePane(view, slot, item, [&](records::CProcDoc& record, const MixtureFit*, auto* experiment) {
        return ExperimentPredictionsText(record, ExperimentFitOf(slot), experiment);
    });
}

// Like the predictions, built by the shared experiment code from ExperimentFitOf, leaving the
// passed mixture fit unused.
int DOEMixInfluenceItem(records::PaneView* view, int slot, int item)
{
    return storePane(view, slot, item, [&](records::CProcDoc& record, const MixtureFit*, auto* experiment) {
        return ExperimentInfluenceText(record, ExperimentFitOf(slot), experiment);
    });
}

} // namespace dumarel
