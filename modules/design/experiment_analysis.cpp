/*
 * Fits a screening or response-surface experiment from its loaded sheet columns and turns the fit
 * into the text panes and the values saved back to the sheet. BeginExperiment loads the columns
 * and calls DOEFitModel; FitExperimentRecord then builds the input for FitEffects, or hands a
 * mixture record to FitMixtureModel, and keeps the result in a table with one place per slot. The
 * pane functions take that fit and the record, so loading and fitting must come before them. They
 * share ErrorTermOf for the error variance, and some also write counts and statistics into the
 * record's pane results. A failure is carried in errorMessageId, which the pane functions test
 * before they use the fit.
 */
#include "modules/design/experiment_analysis.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>

#include "datasheet/experiment_file.h"
#include "kit/analysis_context.h"
#include "kit/least_squares.h"
#include "kit/pane_tables.h"
#include "modules/design/design_builder.h"
#include "modules/design/effect_terms.h"
#include "modules/design/experiment_fields.h"
#include "modules/design/mixture_analysis.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/framework/module_save_results_dialog.h"
#include "modules/framework/variables.h"
#include "platform/cursor.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/casebook_record.h"
#include "records/experiment_layout.h"
#include "records/missing_value.h"
#include "resources/FENWIX/fenwix_ids.h"

namespace dumarel {
namespace {

namespace mf = modframework;
namespace ex = records::experiment;
namespace ids = resource_ids::fenwix;

using records::kMissing;
constexpr const char* kLineEnd = "\r\n";
constexpr int kNoStoredDesign = -1;
constexpr int kMostRowsText = 59953;
// Under external sigma the F tests' denominator degrees of freedom.
constexpr double kExternalDf = 1000.0;

// The width of the analysis of variance's source column; a longer label is cut to it.
constexpr int kColumnLabelsCut = 20;
// The coefficients of the natural-unit model, one per candidate effect.
constexpr std::size_t kCoefficientsEntry = 15;
// The same bound as kMostRowsText: the analysis of variance tests size >= 59953 and the other
// panes size > 59952, which agree for whole numbers. Change the two together. The test is made
// before a row is added, so a text may end somewhat above the bound.
constexpr std::size_t kTextLimit = 59952;
// The correlation matrix is printed in bands of this many columns: a 20-character label and 8
// fields of 7 characters make lines of 76.
constexpr int kBlockColumns = 8;

// The fits live for the whole run of the program, one place per analysis slot, and an empty place
// means that no fit succeeded. A function-local static is built at the first call, so no other
// static object can meet it before it exists.
std::array<std::optional<EffectsFit>, records::kAnalysisSlotCount>& fits()
{
    static std::array<std::optional<EffectsFit>, records::kAnalysisSlotCount> kept;
    return kept;
}

// Turns a slot out of range into a null pointer, so that callers need only the one test before
// they use the record.
records::CProcDoc* recordAt(int slot)
{
    return slot >= 0 && slot < records::kAnalysisSlotCount ? mf::recordOf(slot) : nullptr;
}

std::string str(int id)
{
    return mf::LoadResString(id);
}

std::string upper(std::string text)
{
    // The cast to unsigned char is needed because toupper is undefined for a negative char, which
    // letters above 127 are where char is signed.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

int nearest(double value)
{
    // Adds a half and cuts the fraction, so 2.9999 gives 3 and 4.2 gives 4. This is rounding only
    // for values from 0 up, such as degrees of freedom; -1.6 would give -1.
    return static_cast<int>(value + 0.5);
}

// A message with one %d.
std::string withCount(int id, long value)
{
    std::string text = str(id);
    // Only the first %d is replaced, and a text without one comes back unchanged.
    const std::size_t at = text.find("%d");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(value));
    return text;
}

std::string line(char c, std::size_t width)
{
    return std::string(width, c) + kLineEnd;
}

// The stored words of a response and a data file: the response's first 13 characters, blank
// padded, and the up to 8 characters of the path before its 4-character extension (folder
// separators included), the last one first.
std::array<int, ex::kStoredResponseLength + ex::kStoredStemLength> storedWords(const std::string& response,
                                                                               const std::string& path)
{
    std::array<int, ex::kStoredResponseLength + ex::kStoredStemLength> words{};
    for (int i = 0; i < ex::kStoredResponseLength; ++i)
        words[static_cast<std::size_t>(i)] = i < static_cast<int>(response.size())
                                                 ? static_cast<unsigned char>(response[static_cast<std::size_t>(i)])
                                                 : ' ';
    // The last 4 characters are taken as the extension whatever they are. For "ab.xyz" stemEnd is
    // 2, so the stem's words are 'b', 'a' and then blanks; a path of 4 characters or fewer gives
    // blanks only, because every index falls below 0.
    const int stemEnd = static_cast<int>(path.size()) - 4;
    for (int i = 0; i < ex::kStoredStemLength; ++i) {
        const int from = stemEnd - 1 - i;
        words[static_cast<std::size_t>(ex::kStoredResponseLength + i)] =
            from >= 0 ? static_cast<unsigned char>(path[static_cast<std::size_t>(from)]) : ' ';
    }
    return words;
}

// The stem's words follow the response's in the option block.
static_assert(ex::kOptStoredFileStem == ex::kOptStoredResponseName + ex::kStoredResponseLength);

void storeResponseAndStem(records::CProcDoc& record, const std::string& response, const std::string& path)
{
    const auto words = storedWords(response, path);
    std::copy(words.begin(), words.end(), record.optionBlock1.begin() + ex::kOptStoredResponseName);
}

// The coded level of a factor's cell: numbers by the factor's low and high level, texts -1 for
// the low level's text (case ignored) and +1 for any other.
double codedNumber(double x, double low, double high)
{
    // Equal levels would divide by zero, so such a factor has no coded value at all. With low 10
    // and high 30 a setting of 25 gives 2 * 15 / 20 - 1 = 0.5, and the midpoint 20 gives 0.
    if (x == kMissing || high == low)
        return kMissing;
    return 2.0 * (x - low) / (high - low) - 1.0;
}

// The loaded columns' values per row.
struct LoadedColumns {
    // Every vector below is sized from this count, so one row index serves the response, the
    // blocks and the coded levels.
    int rows = 0;
    std::vector<double> response;
    std::vector<double> blocks;
    std::vector<double> coded; // rows x factors
};

LoadedColumns loadedColumns(const records::CProcDoc& record, records::ExperimentRecord& experiment)
{
    LoadedColumns out;
    // The clamp keeps the factor index inside the experiment's fixed arrays of names and levels,
    // whatever count the record holds.
    const int k = std::clamp(experiment.factorCount, 0, records::kMaxDesignFactors);
    const int rows = std::max(record.rowsAtSetup, 0);
    out.rows = rows;
    // Gives exactly `rows` values: a shorter column is filled up with missing values, a longer one
    // is cut, and a column that holds no numbers is missing throughout.
    const auto numbersOf = [&](const records::VariableEntry& entry) {
        std::vector<double> values(static_cast<std::size_t>(rows), kMissing);
        if (const std::vector<double>* numbers = entry.numbers())
            std::copy_n(numbers->begin(), std::min(numbers->size(), values.size()), values.begin());
        return values;
    };
    out.response = numbersOf(record.variableTable[0]);
    // The blocks: numbers as they stand, texts numbered in order of appearance.
    const records::VariableEntry& blockEntry = record.columnTable[0];
    if (const std::string* texts = blockEntry.characters(); texts && blockEntry.width > 0) {
        std::vector<std::string> seen;
        out.blocks.assign(static_cast<std::size_t>(rows), kMissing);
        // Text columns are one string of fixed-width cells, so row r starts at r * width. The
        // loop's bound leaves out a last cell that is not complete, and such rows keep the missing
        // value.
        const auto width = static_cast<std::size_t>(blockEntry.width);
        for (std::size_t r = 0; r < out.blocks.size() && (r + 1) * width <= texts->size(); ++r) {
            const std::string cell = TrimmedRight(texts->substr(r * width, width));
            if (cell.empty())
                continue;
            // The cells "b", "a", "b" become blocks 1, 2, 1. insert may move the vector's storage,
            // so its returned iterator replaces the old one before the position is taken from it.
            // Blank cells stay missing.
            auto at = std::find(seen.begin(), seen.end(), cell);
            if (at == seen.end())
                at = seen.insert(seen.end(), cell);
            out.blocks[r] = static_cast<double>(at - seen.begin() + 1);
        }
    } else {
        out.blocks = numbersOf(blockEntry);
    }
    // The factors: from the stored design where it has the row and the options take it.
    Experiment x{experiment};
    const bool stored = record.optionBlock1[ex::kOptUseSheetFactorValues] == 0 && x.designType() != kNoStoredDesign &&
                        k > 0 && !experiment.runMatrix.empty();
    // The matrix holds k levels per run, so 24 values for 3 factors are 8 runs. Without a usable
    // stored design the count is 0, and then no row below can take a stored level.
    const int designRuns = stored ? static_cast<int>(experiment.runMatrix.size()) / k : 0;
    // Levels are laid out row after row, so factor f of row r is at r * k + f, the same layout as
    // the stored run matrix.
    out.coded.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(k), kMissing);
    for (int f = 0; f < k; ++f) {
        const auto fi = static_cast<std::size_t>(f);
        const records::VariableEntry& entry = record.columnTable[fi + 1];
        // The low level's text is trimmed and put in capitals once here, in the same way as each
        // cell below, so that blanks and case do not decide the level.
        const std::string lowText = upper(TrimmedRight(FieldText(experiment.lowLevelTexts[fi])));
        for (int r = 0; r < rows; ++r) {
            const auto ri = static_cast<std::size_t>(r);
            double value = kMissing;
            if (const std::vector<double>* numbers = entry.numbers()) {
                if (ri < numbers->size())
                    value = codedNumber((*numbers)[ri], experiment.lowLevel[fi], experiment.highLevel[fi]);
            } else if (const std::string* texts = entry.characters(); texts && entry.width > 0) {
                const auto width = static_cast<std::size_t>(entry.width);
                if ((ri + 1) * width <= texts->size()) {
                    const std::string cell = TrimmedRight(texts->substr(ri * width, width));
                    if (!cell.empty())
                        value = upper(cell) == lowText ? -1.0 : 1.0;
                }
            }
            // A stored run is taken only where the sheet has the factor's value.
            if (value != kMissing && r < designRuns)
                value = experiment.runMatrix[ri * static_cast<std::size_t>(k) + fi];
            out.coded[ri * static_cast<std::size_t>(k) + fi] = value;
        }
    }
    // The stored runOrder values replace the sheet's block values only when there is one for each
    // stored run and the design covers all the sheet's rows; otherwise the index r could run past
    // the end. A missing block value stays missing.
    if (stored && static_cast<int>(experiment.runOrder.size()) == designRuns && designRuns >= rows)
        for (int r = 0; r < rows; ++r)
            if (out.blocks[static_cast<std::size_t>(r)] != kMissing)
                out.blocks[static_cast<std::size_t>(r)] = experiment.runOrder[static_cast<std::size_t>(r)];
    return out;
}

void storeFit(records::CProcDoc& record, const EffectsFit& fit)
{
    auto& results = record.results<ex::Results>();
    // Starting from a fresh Results clears what an earlier fit left in members that are not set
    // below.
    results = ex::Results{};
    results.observationCount = fit.observations;
    results.responseMean = fit.mean;
    results.errorMeanSquare = fit.errorMeanSquare;
    results.errorDf = fit.errorDf;
    results.totalSS = fit.totalSS;
    results.coefficientCount = fit.coefficientCount;
    results.pureErrorDf = fit.pureErrorDf;
    results.errorSS = fit.errorSS;
    results.pureErrorSS = fit.pureErrorSS;
    results.meanAbsoluteError = fit.meanAbsoluteError;
    results.durbinWatson = fit.durbinWatson;
    results.extraCoefficientCount = fit.blockColumns;
    results.blockColumnCount = fit.blockColumns;
    // These three words are results of the fit kept among the options, so changing options must
    // not write them. The coefficient and steepest ascent panes refuse to print when the first is
    // 1, an effect aliased with another; a value of 2, which concerns blocks, does not stop them.
    record.optionBlock1[ex::kOptConfoundedFlag] = fit.confounded;
    record.optionBlock1[ex::kOptBlockDf] = fit.blockDf;
    record.optionBlock1[ex::kOptPureErrorAvailable] = fit.pureErrorAvailable ? 1 : 0;
}

// The summary's first lines: the file name and the user's comment (which the experiment record
// keeps in its description field).
std::string fileLines(const records::ExperimentRecord* experiment)
{
    std::string text;
    if (!experiment)
        return text;
    text += str(ids::kFileNameLabel) + FieldText(experiment->path) + kLineEnd;
    const std::string comment = TrimmedRight(FieldText(experiment->description));
    if (!comment.empty())
        text += str(ids::kCommentLabel) + comment + kLineEnd;
    return text + kLineEnd;
}

std::string errorText(int error)
{
    // Three of the codes are internal and have to be turned into message ids; any other value is
    // already the id of a message and is loaded as it is.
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

} // namespace

int ExperimentCodeOf(const records::ExperimentRecord& experiment)
{
    return experiment.designClass == records::kMixtureDesign ? ex::kMixtureExperimentCode : ex::kExperimentCode;
}

void SetExperimentDefaults(records::CProcDoc& record, const records::ExperimentRecord* experiment,
                           const std::string& response, const std::string& path)
{
    // Everything is cleared first, so an option not named below starts at 0. For that reason the
    // names of the response and file have to be stored at the end and not before this line.
    record.optionBlock1.fill(0);
    for (int v = 0; v < records::kOptionBlock2Size / 2; ++v)
        record.setOptionValue(v, 0.0);
    auto& w = record.optionBlock1;
    const bool mixture = experiment && experiment->designClass == records::kMixtureDesign;
    Experiment* x = nullptr;
    std::optional<Experiment> held;
    if (experiment) {
        // Experiment wants a record that can be changed, while this function receives a const one.
        // The wrapper is used here only to ask for the design type and the mixture model, and it
        // must stay that way.
        held.emplace(Experiment{const_cast<records::ExperimentRecord&>(*experiment)});
        x = &*held;
    }
    const bool mainEffectsDesign =
        experiment && experiment->designClass == records::kScreeningDesign && x && x->designType() == 1;
    // CandidateEffects reads this as the largest order of interaction. 1 leaves main effects only,
    // for mixtures and for screening designs of type 1; the others start with two-factor
    // interactions.
    w[ex::kOptMaxInteractionOrder] = mixture || mainEffectsDesign ? 1 : 2;
    w[ex::kOptParetoStandardized] = 1;
    w[ex::kOptContourLevels1] = 11;
    w[ex::kOptContourLevels2] = 11;
    w[ex::kOptPlotFactors1] = mixture ? 528 : 16;
    w[ex::kOptPlotFactors2] = mixture ? 528 : 16;
    w[ex::kOptHorizontalDivisions1] = 10;
    w[ex::kOptVerticalDivisions1] = 10;
    w[ex::kOptHorizontalDivisions2] = 10;
    w[ex::kOptVerticalDivisions2] = 10;
    w[ex::kOptMainEffectMask] = 32767;
    w[ex::kOptInteractionMask] = 32767;
    w[ex::kOptEffectsPlotDirection] = 1;
    w[ex::kOptEffectsPlotFittedLine] = 1;
    w[ex::kOptDiagnosticPlotKind] = 1;
    w[ex::kOptDiagnosticDirection] = 1;
    w[ex::kOptDiagnosticFittedLine] = 1;
    w[ex::kOptPowerCurveEffect] = 1;
    // In the order ExperimentPredictionsText reads them, these switch on the observed values, the
    // fitted values and the limits for the mean. Added rows only, residuals, studentized
    // residuals, forecast errors and forecast limits start off.
    constexpr std::array<int, ex::kPredictionOptionCount> predictions{0, 1, 1, 0, 0, 0, 0, 1};
    for (int i = 0; i < ex::kPredictionOptionCount; ++i)
        w[static_cast<std::size_t>(ex::kOptFirstPredictionOption + i)] = predictions[static_cast<std::size_t>(i)];
    // The steepest ascent pane multiplies the two: 5 printed steps of 20 small ones each are 100
    // moves, with a row printed after moves 20, 40, 60, 80 and 100.
    w[ex::kOptStepCount] = 5;
    w[ex::kOptStepResolution] = 20;
    w[ex::kOptPlotType2] = 1;
    w[ex::kOptContourResolution1] = 21;
    w[ex::kOptContourResolution2] = 21;
    // Without a stored design there is no mixture model to take over, so the type is 0 in that
    // case.
    if (mixture && x)
        w[ex::kOptMixtureModelType] = x->designType() == kNoStoredDesign ? 0 : x->mixtureModel();
    record.setOptionValue(ex::kValDiagnosticAlpha, 0.05);
    record.setOptionValue(ex::kValEffectConfidence, 95.0);
    record.setOptionValue(ex::kValEffectAlphaPercent, 5.0);
    record.setOptionValue(ex::kValExternalSigma, 1.0);
    // A missing value says that no plot range or hold value has been set. ResetStalePlotSettings
    // puts the same values back, so the two lists have to be kept alike.
    for (int f = 0; f < records::kMaxDesignFactors; ++f) {
        record.setOptionValue(ex::kValPlotLow + f, kMissing);
        record.setOptionValue(ex::kValPlotHigh + f, kMissing);
        record.setOptionValue(ex::kValPlotHold + f, kMissing);
    }
    record.setOptionValue(ex::kValPredictionConfidence, 95.0);
    record.setOptionValue(ex::kValStepBy, 1.0);
    for (int i = 0; i < 3; ++i) {
        record.setOptionValue(ex::kValContour1 + i, kMissing);
        record.setOptionValue(ex::kValContour2 + i, kMissing);
    }
    storeResponseAndStem(record, response, path);
}

void ResetStalePlotSettings(records::CProcDoc& record, const std::string& response, const std::string& path)
{
    // The names are compared in their stored form, so only the first 13 characters of the response
    // and the last 8 of the file stem count. The new names are not stored here: until
    // storeResponseAndStem runs, another call with them resets the settings again.
    const auto stored = storedWords(response, path);
    const bool same =
        std::equal(stored.begin(), stored.end(), record.optionBlock1.begin() + ex::kOptStoredResponseName);
    if (same)
        return;
    for (int f = 0; f < records::kMaxDesignFactors; ++f) {
        record.setOptionValue(ex::kValPlotLow + f, kMissing);
        record.setOptionValue(ex::kValPlotHigh + f, kMissing);
        record.setOptionValue(ex::kValPlotHold + f, kMissing);
    }
    for (int i = 0; i < 3; ++i) {
        record.setOptionValue(ex::kValContour1 + i, kMissing);
        record.setOptionValue(ex::kValContour2 + i, kMissing);
    }
}

// The order of this list is a contract. The inclusion flags are matched to it by position, both
// when fitting and in the coefficients pane, which builds the list again from the same record. An
// order setting below 1 is read as 1.
std::vector<std::string> CandidateEffects(const records::CProcDoc& record, const records::ExperimentRecord& experiment)
{
    const int k = std::clamp(experiment.factorCount, 0, records::kMaxDesignFactors);
    const bool surface = experiment.designClass == records::kResponseSurfaceDesign;
    const int order = std::max(record.optionBlock1[ex::kOptMaxInteractionOrder], 1);
    return BuildEffectTerms(k, order, surface);
}

void DOEFitModel(int slot)
{
    if (records::CProcDoc* record = recordAt(slot))
        FitExperimentRecord(slot, *record, gridell::GetExperiment());
}

void FitExperimentRecord(int slot, records::CProcDoc& recordRef, records::ExperimentRecord* experiment)
{
    if (slot < 0 || slot >= records::kAnalysisSlotCount)
        return;
    records::CProcDoc* record = &recordRef;
    auto& kept = fits()[static_cast<std::size_t>(slot)];
    // The old fit goes before anything is checked, so each early return below leaves the slot
    // without a fit rather than with one of older data.
    kept.reset();
    record->errorMessageId = 0;
    if (!experiment || experiment->factorCount < 1 || experiment->factorCount > records::kMaxDesignFactors) {
        record->errorMessageId = ids::kExperimentFileInvalid;
        return;
    }
    // The procedure code decides before the design class is looked at: a mixture record is fitted
    // by its own module and only its model is kept here. A mixture design under any other
    // procedure code is refused just below.
    if (record->procCode == ex::kMixtureExperimentCode) {
        if (const MixtureFit* mixture = FitMixtureModel(slot, *record, *experiment))
            kept = mixture->model;
        return;
    }
    if (experiment->designClass == records::kMixtureDesign) {
        record->errorMessageId = ids::kNotScreeningOrSurface;
        return;
    }
    const records::VariableEntry& response = record->variableTable[0];
    // No values and a single value get different messages. One observation can give a mean but
    // leaves nothing from which to estimate an effect or an error.
    if (response.count == 0) {
        record->errorMessageId = ex::kNoDataError;
        return;
    }
    if (response.count == 1) {
        record->errorMessageId = ids::kNotEnoughData;
        return;
    }
    try {
        const LoadedColumns columns = loadedColumns(*record, *experiment);
        EffectsFitInput input;
        input.factors = experiment->factorCount;
        for (int f = 0; f < input.factors; ++f)
            input.factorNames.push_back(FieldText(experiment->factorNames[static_cast<std::size_t>(f)]));
        input.response = columns.response;
        input.blocks = columns.blocks;
        input.coded = columns.coded;
        input.candidates = CandidateEffects(*record, *experiment);
        // The count is written at each fit because the candidates follow from the factor count,
        // the order setting and the design class, which may all have changed since the last one.
        record->optionBlock1[ex::kOptEffectCount] = static_cast<int>(input.candidates.size());
        // The inclusion flags survive refits while the candidates stay the same.
        records::VariableEntry& includedEntry = record->variableTable[ex::kIncludedEntry];
        // Exclusions chosen since the last fit are taken when they are for these candidates.
        if (const std::vector<std::int32_t>* pending = record->variableTable[ex::kPendingIncludedEntry].flags();
            pending && pending->size() == input.candidates.size())
            includedEntry.data = *pending;
        const std::vector<std::int32_t>* flags = includedEntry.flags();
        // A different number of flags means that the candidates have changed, so old choices
        // cannot be matched by position and all effects are included again. For example, six flags
        // are dropped when a lower order leaves three candidates.
        if (!flags || flags->size() != input.candidates.size()) {
            includedEntry.data = std::vector<std::int32_t>(input.candidates.size(), 1);
            // The pointer has to be fetched again, because the assignment replaced the data it
            // pointed into, or it was null to begin with.
            flags = includedEntry.flags();
        }
        input.included.assign(flags->begin(), flags->end());
        input.ignoreBlocks = record->optionBlock1[ex::kOptIgnoreBlocks] != 0;
        input.pureErrorRequested = record->optionBlock1[ex::kOptPureErrorRequested] != 0;
        // An error source of 1 selects the given sigma; ErrorTermOf tests the same value, so the
        // fit's errors and the panes agree on the source.
        input.externalSigma = record->optionBlock1[ex::kOptErrorSource] == 1;
        input.sigma = record->optionValue(ex::kValExternalSigma);
        input.constantLabel = str(ids::kAverageLabel);
        // The label is the resource text without its first character. The text must hold at least
        // one character, or substr throws an exception that the handler below does not catch.
        input.blockLabel = str(ids::kPlusBlockLabel).substr(1);
        EffectsFit fit = FitEffects(input);
        // On failure the slot stays empty and the results stored in the record are not touched;
        // the message id is what tells the panes.
        if (fit.error != 0) {
            record->errorMessageId = fit.error;
            return;
        }
        // The record is filled before the move, since the moved-from fit can no longer be read for
        // its values.
        storeFit(*record, fit);
        kept = std::move(fit);
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported like any other failed fit, with an empty slot and a
        // message, and does not leave this function as an exception.
        kept.reset();
        record->errorMessageId = ex::kNoMemoryError;
    }
}

// Returns 0 when the record, the experiment or a column cannot be had, and 1 once the columns are
// loaded. A 1 does not mean that the model was fitted: the fit's own failure is only in
// errorMessageId.
int BeginExperiment(int slot)
{
    records::CProcDoc* record = recordAt(slot);
    if (!record)
        return 0;
    fits()[static_cast<std::size_t>(slot)].reset();
    record->errorMessageId = 0;
    record->sortedFlag = 0;
    records::ExperimentRecord* experiment = gridell::GetExperiment();
    const bool mixture = experiment && experiment->designClass == records::kMixtureDesign;
    // The masks are set before the experiment is checked, so they are in place even when the
    // function returns 0 with an error.
    record->tabularOptionsMask = mixture ? ex::kMixtureTextOptionsMask : ex::kTextOptionsMask;
    record->graphicalOptionsMask = mixture ? ex::kMixtureGraphOptionsMask : ex::kGraphOptionsMask;
    if (!experiment || experiment->factorCount < 1 || experiment->factorCount > records::kMaxDesignFactors) {
        record->errorMessageId = ids::kExperimentFileInvalid;
        return 0;
    }
    records::COrvanDoc* casebook = mf::currentCasebook();
    // The stored design is read only when there is one and its matrix is not yet in memory. It has
    // to be there before the fit, because loadedColumns takes the coded levels from it.
    if (casebook && experiment->runMatrix.empty() && Experiment{*experiment}.designType() != kNoStoredDesign)
        ReadDesign(Experiment{*experiment}, casebook->dataFilePath);
    record->lengthChangedAtSetup = 0;
    mf::ReloadAuxVariables(slot);
    // A column that does not load gives the loading's reason where it has one (values too large).
    if (!mf::LoadVariable(slot, record->variableTable[0])) {
        // A reason already set by the loading is more exact than the general message, so it is
        // kept.
        if (record->errorMessageId == 0)
            record->errorMessageId = ex::kInvalidDataError;
        return 0;
    }
    // The bound is inclusive because entry 0 is the block column and the factors take entries 1 to
    // factorCount.
    for (int c = 0; c <= experiment->factorCount; ++c)
        if (!mf::LoadVariable(slot, record->columnTable[static_cast<std::size_t>(c)])) {
            if (record->errorMessageId == 0)
                record->errorMessageId = ids::kExperimentFileInvalid;
            return 0;
        }
    record->rebuildAll = 1;
    record->itemDirty.fill(1);
    // The flag makes each record count once in the casebook, however often the analysis is started
    // again.
    if (!record->countedOpen && casebook) {
        ++casebook->openAnalysisCount;
        record->countedOpen = 1;
    }
    // Fitting comes last because it reads the columns loaded above. It clears errorMessageId and
    // sets it anew if the fit fails.
    DOEFitModel(slot);
    return 1;
}

// The pointer leads into the slot's own storage. It is good only until the slot is fitted or
// started again, so callers should fetch it anew and not keep it.
const EffectsFit* ExperimentFitOf(int slot)
{
    if (slot < 0 || slot >= records::kAnalysisSlotCount)
        return nullptr;
    const auto& kept = fits()[static_cast<std::size_t>(slot)];
    return kept ? &*kept : nullptr;
}

// Chooses the variance that all tests and limits use: the given sigma first, then pure error if it
// was asked for and can be had, and total error otherwise. With an error sum of squares of 12 on 4
// degrees of freedom the variance is 3.
ErrorTerm ErrorTermOf(const records::CProcDoc& record, const EffectsFit& fit)
{
    ErrorTerm term;
    if (record.optionBlock1[ex::kOptErrorSource] == 1) {
        const double sigma = record.optionValue(ex::kValExternalSigma);
        term.variance = sigma * sigma;
        term.external = true;
        // With an external sigma the degrees of freedom are not filled in, so callers have to test
        // `external` before they look at df.
        return term;
    }
    term.pureError = record.optionBlock1[ex::kOptPureErrorRequested] != 0 && fit.pureErrorAvailable;
    const double ss = term.pureError ? fit.pureErrorSS : fit.errorSS;
    term.df = nearest(term.pureError ? fit.pureErrorDf : fit.errorDf);
    // Without degrees of freedom the variance is 0, which callers take as a sign that no test can
    // be made; it also avoids a division by zero.
    term.variance = term.df >= 1 ? ss / term.df : 0.0;
    return term;
}

PaneText ExperimentSummaryText(records::CProcDoc& record, const EffectsFit* fit,
                               const records::ExperimentRecord* experiment)
{
    std::string text = str(ids::kAnalysisSummaryTitle) + kLineEnd + str(ids::kAnalysisSummaryRule) + kLineEnd;
    // A stored message comes first. If there is none and yet no fit, the text for invalid data is
    // shown, so the pane is not left without a reason.
    if (record.errorMessageId != 0 || !fit)
        return PaneMessage(
            text + errorText(record.errorMessageId != 0 ? record.errorMessageId : ex::kInvalidDataError) + kLineEnd);
    text += fileLines(experiment);
    const ErrorTerm term = ErrorTermOf(record, *fit);
    const double confidence = record.optionValue(ex::kValEffectConfidence);
    const double c = confidence / 100.0;
    // The limits are two-sided, so half of what lies outside goes to each end: 95 percent gives
    // 0.95 + 0.05 / 2 = 0.975. A given sigma uses the normal quantile, an estimated one Student's
    // t. With neither, t stays missing and the rows carry no +/- part.
    const double q = c + (1.0 - c) / 2.0;
    double t = kMissing;
    if (term.external)
        t = mf::InverseNormal(q);
    else if (term.df >= 1)
        t = mf::TQuantile(q, term.df);
    const bool intervals = record.optionBlock1[ex::kOptShowIntervals] == 1;
    text += str(ids::kEffectsHeading) + TrimmedRight(record.variableTable[0].expression) + kLineEnd;
    text += line('-', 70);
    const std::size_t columns = static_cast<std::size_t>(fit->coefficientCount + fit->blockColumns);
    // Labels also cover columns that could not be estimated, so positions are collected first and
    // the rows go through them. The effects come before the blocks, which keeps the constant at
    // the top.
    std::vector<std::size_t> shown;
    for (std::size_t j = 0; j < fit->labels.size() && shown.size() < columns; ++j)
        if (fit->estimable[j])
            shown.push_back(j);
    // The widths need a pass of their own over all the rows, so that the equals signs and the +/-
    // signs line up below one another.
    std::size_t labelWidth = 0;
    std::size_t effectWidth = 0;
    for (const std::size_t j : shown) {
        labelWidth = std::max(labelWidth, fit->labels[j].size());
        effectWidth = std::max(effectWidth, mf::FormatNumber(fit->effects[j], 16).size());
    }
    for (const std::size_t j : shown) {
        std::string row = fit->labels[j];
        row.resize(labelWidth, ' ');
        std::string effect = mf::FormatNumber(fit->effects[j], 16);
        effect.resize(effectWidth, ' ');
        row += " = " + effect;
        // The same place shows either the standard error or, when intervals are asked for, the
        // half width t times the standard error; the footer below says which.
        if (t != kMissing && fit->effectErrors[j] != kMissing)
            row += " +/- " + mf::FormatNumber(intervals ? fit->effectErrors[j] * t : fit->effectErrors[j], 16);
        text += TrimmedRight(row) + kLineEnd;
    }
    text += line('-', 70);
    if (term.external) {
        text += intervals ? mf::FormatNumber(confidence, 16) + str(ids::kExternalSigmaIntervals)
                          : str(ids::kExternalSigmaFooter);
        text += "(" + mf::FormatNumber(record.optionValue(ex::kValExternalSigma), 16) + ")" + kLineEnd;
    } else if (term.df >= 1 && !intervals) {
        text += withCount(term.pureError ? ids::kPureErrorFooter : ids::kTotalErrorFooter, term.df) + kLineEnd;
    } else if (term.df >= 1) {
        text += mf::FormatNumber(confidence, 16) +
                withCount(term.pureError ? ids::kPureErrorIntervals : ids::kTotalErrorIntervals, term.df) +
                str(ids::kTStatisticLabel) + mf::FormatNumber(t, 16) + ")" + kLineEnd;
    } else {
        text += str(ids::kNoStandardErrorDf) + kLineEnd;
    }
    return {text + kLineEnd};
}

PaneText ExperimentAnovaText(records::CProcDoc& record, const EffectsFit* fit,
                             const records::ExperimentRecord* experiment)
{
    if (record.errorMessageId != 0 || !fit)
        return PaneMessage(str(ids::kNoOutputDataError) + kLineEnd);
    // Both results are reset at each build. The count is raised row by row, so without this it
    // would grow each time the pane is built again.
    record.paneResults[ex::kSignificantEffectCount] = 0;
    record.paneResultDoubles[ex::kLackOfFitPValue] = kMissing;
    std::string text = str(ids::kAnovaHeading) + TrimmedRight(record.variableTable[0].expression);
    const std::string comment = experiment ? TrimmedRight(FieldText(experiment->description)) : std::string();
    if (!comment.empty())
        text += " - " + comment;
    text += kLineEnd;
    text += line('-', 80) + str(ids::kAnovaHeader) + kLineEnd + line('-', 80);
    const ErrorTerm term = ErrorTermOf(record, *fit);
    const double mse = term.variance;
    // An external sigma has no degrees of freedom of its own, so the F tests with several
    // numerator degrees of freedom use 1000, which is close to a known variance.
    const double d = term.external ? kExternalDf : term.df;
    const double alpha = record.optionValue(ex::kValEffectAlphaPercent) / 100.0;
    const orvan::tables::AnovaTable table({kColumnLabelsCut, 16, 7, 15, 11, 11}, &mf::moduleContext().numericProfile());
    const auto cut = [](const std::string& label) { return label.substr(0, kColumnLabelsCut); };
    const auto counted = [&](double p) {
        if (p < alpha)
            ++record.paneResults[ex::kSignificantEffectCount];
    };
    const int p = fit->coefficientCount;
    // Starts at 1 because position 0 of the sums of squares is the total and belongs to the
    // constant's column.
    for (int j = 1; j < p; ++j) {
        const auto i = static_cast<std::size_t>(j);
        if (!fit->estimable[i])
            continue;
        // Only the effect rows are cut short. The blocks, error and total rows below are still
        // written, so the table keeps its end.
        if (text.size() >= kMostRowsText) {
            text += std::string("...") + kLineEnd + kLineEnd;
            break;
        }
        const double ss = fit->effectSS[i];
        if (mse > 0.0) {
            const double f = ss / mse;
            // An effect has one degree of freedom, so with a known sigma F is the square of a
            // standard normal value: an F of 3.84 has the root 1.96 and a two-sided p-value of
            // about 0.05. With an estimated variance the F distribution is used.
            const double pValue = term.external ? 2.0 * mf::NormalUpperTail(std::sqrt(f)) : mf::FDistUpperTail(f, 1, d);
            counted(pValue);
            text += table.tested(cut(fit->labels[i]), ss, 1, ss, f, pValue) + kLineEnd;
        } else {
            text += table.untested(cut(fit->labels[i]), ss, 1, ss) + kLineEnd;
        }
    }
    const int b = fit->blockColumns;
    if (b >= 1) {
        // The entry after the p coefficients holds the blocks' joint sum of squares. It is tested
        // as one row with b degrees of freedom, so ss / b is its mean square.
        const double ss = fit->effectSS[static_cast<std::size_t>(p)];
        if (mse > 0.0) {
            const double f = ss / b / mse;
            const double pValue = mf::FDistUpperTail(f, b, d);
            counted(pValue);
            text += table.tested(str(ids::kBlocksRow), ss, b, ss / b, f, pValue) + kLineEnd;
        } else {
            text += table.untested(str(ids::kBlocksRow), ss, b, ss / b) + kLineEnd;
        }
    }
    const bool pureRequested = record.optionBlock1[ex::kOptPureErrorRequested] != 0;
    const int errorDf = nearest(fit->errorDf);
    if (pureRequested && fit->pureErrorAvailable) {
        const int pureDf = nearest(fit->pureErrorDf);
        // Lack of fit is what total error holds beyond pure error: 10 degrees of freedom for error
        // with 4 pure leave 6. With none left there is nothing to test and the row is left out.
        const int l = errorDf - pureDf;
        if (l >= 1) {
            const double ss = fit->errorSS - fit->pureErrorSS;
            if (mse > 0.0) {
                const double f = ss / l / mse;
                const double pValue = mf::FDistUpperTail(f, l, d);
                // This p-value is kept in its own result and does not go through `counted`,
                // because lack of fit is not an effect.
                record.paneResultDoubles[ex::kLackOfFitPValue] = pValue;
                text += table.tested(str(ids::kLackOfFitRow), ss, l, ss / l, f, pValue) + kLineEnd;
            } else {
                text += table.untested(str(ids::kLackOfFitRow), ss, l, ss / l) + kLineEnd;
            }
        }
        const double pureMs = fit->pureErrorSS / pureDf;
        // Pure error gets a test only against a given sigma. In the other case it is itself the
        // denominator of the tests above.
        if (term.external && mse > 0.0)
            text += table.tested(str(ids::kPureErrorRow), fit->pureErrorSS, pureDf, pureMs, pureMs / mse,
                                 mf::FDistUpperTail(pureMs / mse, pureDf, kExternalDf)) +
                    kLineEnd;
        else
            text += table.untested(str(ids::kPureErrorRow), fit->pureErrorSS, pureDf, pureMs) + kLineEnd;
    } else if (errorDf >= 1) {
        const double ms = fit->errorSS / errorDf;
        if (term.external && mse > 0.0)
            text += table.tested(str(ids::kTotalErrorRow), fit->errorSS, errorDf, ms, ms / mse,
                                 mf::FDistUpperTail(ms / mse, errorDf, kExternalDf)) +
                    kLineEnd;
        else
            text += table.untested(str(ids::kTotalErrorRow), fit->errorSS, errorDf, ms) + kLineEnd;
    } else {
        text += table.total(str(ids::kTotalErrorRow), fit->errorSS, errorDf) + kLineEnd;
    }
    if (term.external)
        text += str(ids::kExternalSigmaRow) + std::string(23, ' ') + mf::FormatNumberRight(mse, 15) + kLineEnd;
    text += line('-', 80);
    // Adds the error, effect and block degrees of freedom and takes one off for the constant.
    // Eight observations with a constant, three effects and no blocks have 4 + 4 + 0 - 1 = 7.
    const int total = errorDf + p + b - 1;
    text += table.total(str(ids::kTotalCorrectedRow), fit->totalSS, total) + kLineEnd + kLineEnd;

    const double rSquared = fit->totalSS > 0.0 ? 100.0 * (1.0 - fit->errorSS / fit->totalSS) : 0.0;
    const int m = total + 1;
    // For those eight observations an R-squared of 90 percent gives 1 - 0.1 * 7 / 4, which is 82.5
    // percent. The value can fall below zero for a weak model and is then shown as 0.
    double adjusted = m - p >= 1 ? 100.0 * (1.0 - (1.0 - rSquared / 100.0) * total / (m - p)) : 0.0;
    adjusted = std::max(adjusted, 0.0);
    text += str(ids::kRSquaredLabel) + mf::FormatNumber(rSquared, 16) + " percent" + kLineEnd;
    text += str(ids::kAdjustedRSquaredLabel) + mf::FormatNumber(adjusted, 16) + " percent" + kLineEnd;
    double standardError = kMissing;
    // The standard error shown here rests on total error even when the tests use pure error or a
    // given sigma. With no error degrees of freedom it is stored as missing.
    if (fit->errorDf > 0) {
        standardError = std::sqrt(fit->errorSS / fit->errorDf);
        text += str(ids::kStandardErrorLabel) + mf::FormatNumber(standardError, 16) + kLineEnd;
        text += str(ids::kMeanAbsoluteErrorLabel) + mf::FormatNumber(fit->meanAbsoluteError, 16) + kLineEnd;
        text += str(ids::kDurbinWatsonLabel) + mf::FormatNumber(fit->durbinWatson, 16) + kLineEnd;
    }
    text += kLineEnd;
    record.paneResultDoubles[ex::kRSquared] = rSquared;
    record.paneResultDoubles[ex::kAdjustedRSquared] = adjusted;
    record.paneResultDoubles[ex::kEstimateStandardError] = standardError;
    if (pureRequested && !fit->pureErrorAvailable)
        text += str(ids::kNoLackOfFitTest) + kLineEnd + str(ids::kNoPureErrorDf) + kLineEnd;
    return {text};
}

// Gets the coefficients in natural units without expanding the coded polynomial: it evaluates the
// fitted model at small whole settings such as 0, 1, 2 and 3 and solves for the terms. One and
// two-factor terms are solved directly; the rest follow by subtracting what is already known.
PaneText ExperimentCoefficientsText(records::CProcDoc& record, const EffectsFit* fit,
                                    const records::ExperimentRecord* experiment)
{
    if (record.errorMessageId != 0 || !fit || !experiment)
        return PaneMessage(str(ids::kNoOutputDataError) + kLineEnd);
    if (record.optionBlock1[ex::kOptConfoundedFlag] == 1)
        return PaneMessage(str(ids::kConfoundedEffects) + kLineEnd);
    const int k = std::clamp(experiment->factorCount, 0, records::kMaxDesignFactors);
    const std::vector<double> low(experiment->lowLevel.begin(), experiment->lowLevel.begin() + k);
    const std::vector<double> high(experiment->highLevel.begin(), experiment->highLevel.begin() + k);
    const std::vector<std::string> terms = CandidateEffects(record, *experiment);
    const std::vector<std::int32_t>* flags = record.variableTable[ex::kIncludedEntry].flags();
    const auto included = [&](std::size_t t) { return flags && t < flags->size() && (*flags)[t] != 0; };
    // The model at natural settings: every factor 0 but those given.
    const auto f = [&](std::initializer_list<std::pair<int, double>> settings) {
        std::vector<double> point(static_cast<std::size_t>(k), 0.0);
        for (const auto& [factor, value] : settings)
            if (factor >= 0 && factor < k)
                point[static_cast<std::size_t>(factor)] = value;
        return EvaluateModel(*fit, point, low, high);
    };
    // Differences of the model at unit steps: round-off of the response's values.
    const auto cleaned = [&](double value) { return orvan::RoundOffCleared(value, fit->responseSize); };
    std::string text = str(ids::kCoefficientsTitle) + TrimmedRight(record.variableTable[0].expression);
    const std::string comment = TrimmedRight(FieldText(experiment->description));
    if (!comment.empty())
        text += " - " + comment;
    text += kLineEnd + line('-', 70);
    // With every factor at 0 all terms but the constant vanish, so this one value is the constant.
    // The solutions below all subtract it.
    const double c0 = cleaned(f({}));
    text += str(ids::kConstantLabel) + mf::FormatNumber(c0, 16) + kLineEnd;
    record.paneResultDoubles[ex::kNaturalConstant] = c0;
    // Solves the cubic through the values at 0, 1, 2 and 3 and returns its linear, quadratic and
    // cubic coefficients. For 2 + 3x + x^2 the values are 2, 6, 12 and 20, and the three results
    // are 3, 1 and 0. A pure power above the third would not be captured.
    const auto single = [&](int i) {
        const double f1 = f({{i, 1.0}});
        const double f2 = f({{i, 2.0}});
        const double f3 = f({{i, 3.0}});
        return std::array<double, 3>{-11.0 / 6.0 * c0 + 3.0 * f1 - 1.5 * f2 + f3 / 3.0,
                                     c0 - 2.5 * f1 + 2.0 * f2 - 0.5 * f3, -c0 / 6.0 + 0.5 * f1 - 0.5 * f2 + f3 / 6.0};
    };
    std::vector<double> coefficients(terms.size(), kMissing);
    std::vector<char> done(terms.size(), 0);
    std::vector<char> listed(terms.size(), 0);
    const auto firstPass = [&](const std::string& term, double& value) {
        const int i = term[0] - 'A';
        if (term.size() == 1) {
            value = single(i)[0];
            return true;
        }
        const bool allSame = term.find_first_not_of(term[0]) == std::string::npos;
        // The number of letters picks the power: AA is the quadratic coefficient at position 1 and
        // AAA the cubic one at position 2.
        if (allSame && term.size() <= 3) {
            value = single(i)[term.size() - 1];
            return true;
        }
        const std::size_t other = term.find_first_not_of(term[0]);
        const int j = term[other] - 'A';
        const bool twoFactors = term.find_first_not_of(std::string{term[0], term[other]}) == std::string::npos;
        // Only forms such as AB, AAB and ABB go on. Terms with three different factors, longer
        // ones and those written like ABA are left to the second pass.
        if (!twoFactors || term.size() > 3 || (term.size() == 3 && term[1] != term[0] && term[1] != term[2]))
            return false;
        const std::array<double, 3> a = single(i);
        const std::array<double, 3> b = single(j);
        const double sa = a[0] + a[1] + a[2];
        const double sb = b[0] + b[1] + b[2];
        // With the single-factor parts taken off, what remains is the constant c0 plus the mixed
        // terms. Writing u, v, w for the coefficients of AB, AAB and ABB, m is c0 + u + v + w, n
        // is c0 + 2u + 4v + 2w and p is c0 + 2u + 2v + 4w.
        const double m = f({{i, 1.0}, {j, 1.0}}) - (sa + sb);
        const double n = f({{i, 2.0}, {j, 1.0}}) - (2.0 * a[0] + 4.0 * a[1] + 8.0 * a[2] + sb);
        const double p = f({{i, 1.0}, {j, 2.0}}) - (sa + 2.0 * b[0] + 4.0 * b[1] + 8.0 * b[2]);
        // Solving those three equations gives each mixed coefficient. For AB, 3m - n/2 - p/2 - 2c0
        // cancels c0, v and w and leaves u; n/2 + c0/2 - m leaves v in the same way.
        if (term.size() == 2)
            value = 3.0 * m - n / 2.0 - p / 2.0 - 2.0 * c0;
        else if (std::count(term.begin(), term.end(), term[0]) == 2)
            value = n / 2.0 + c0 / 2.0 - m;
        else
            value = p / 2.0 + c0 / 2.0 - m;
        return true;
    };
    std::string rows;
    const auto list = [&](std::size_t t, double value) {
        value = cleaned(value);
        // Marked before the possible return, so that a term left out as zero is not worked out
        // again in the second pass.
        done[t] = 1;
        // A term left out of the model can still have a natural coefficient. With levels 10 and 20
        // the coded A is A/5 - 3, so an AB effect alone adds a term in B. Such a term must be
        // listed, or the printed equation would not give the fitted values.
        if (!included(t) && value == 0.0)
            return;
        listed[t] = 1;
        coefficients[t] = value;
        const std::string& term = terms[t];
        std::string label = term;
        if (term.size() == 1)
            label += ":" + mf::TrimBlanks(record.columnTable[static_cast<std::size_t>(term[0] - 'A') + 1].expression);
        // Shorter labels are filled up to 12 characters to line up the equals signs; longer ones
        // are left whole, since resizing would cut them.
        if (label.size() < 12)
            label.resize(12, ' ');
        rows += label + " = " + mf::FormatNumber(value, 16) + kLineEnd;
    };
    for (std::size_t t = 0; t < terms.size(); ++t) {
        double value = 0.0;
        if (firstPass(terms[t], value))
            list(t, value);
    }
    // With the term's own factors at 1 and the others at 0, the model is the sum of the constant
    // and of all terms made of those letters. For ABC the listed A, B, C, AB, AC and BC are taken
    // off and the rest is ABC. Terms contained in a longer one therefore have to come before it in
    // the list.
    for (std::size_t t = 0; t < terms.size(); ++t) {
        if (done[t])
            continue;
        std::vector<double> point(static_cast<std::size_t>(k), 0.0);
        for (const char c : terms[t])
            point[static_cast<std::size_t>(c - 'A')] = 1.0;
        double value = EvaluateModel(*fit, point, low, high) - c0;
        for (std::size_t u = 0; u < terms.size(); ++u)
            if (u != t && listed[u] && std::all_of(terms[u].begin(), terms[u].end(), [&](char c) {
                    return terms[t].find(c) != std::string::npos;
                }))
                value -= coefficients[u];
        list(t, value);
    }
    // One value per candidate, in the candidates' order; terms that are not listed keep the
    // missing value.
    record.variableTable[kCoefficientsEntry].data = coefficients;
    return {text + rows + line('-', 70)};
}

PaneText ExperimentPredictionsText(records::CProcDoc& record, const EffectsFit* fit,
                                   const records::ExperimentRecord* experiment)
{
    if (record.errorMessageId != 0 || !fit)
        return PaneMessage(str(ids::kNoOutputDataError) + kLineEnd);
    const auto word = [&](int w) { return record.optionBlock1[static_cast<std::size_t>(w)] != 0; };
    const int first = ex::kOptFirstPredictionOption;
    const bool addedOnly = word(first);
    const bool observed = word(first + 1);
    const bool fitted = word(first + 2);
    const bool residuals = word(first + 3);
    const bool studentized = word(first + 4);
    const bool forecastErrors = word(first + 5);
    const bool forecastLimits = word(first + 6);
    const bool meanLimits = word(first + 7);
    const ErrorTerm term = ErrorTermOf(record, *fit);
    const bool limits = term.external || term.df > 0;
    const double level = record.optionValue(ex::kValPredictionConfidence);
    double q = kMissing;
    if (limits) {
        const double c = level / 100.0;
        const double p = c + (1.0 - c) / 2.0;
        q = term.external ? mf::InverseNormal(p) : mf::TQuantile(p, term.df);
    }
    // The rule, both heading lines and the cells of each row are built from the same switches in
    // the same order. A new column has to be added in all of them, or the headings move away from
    // their values.
    std::string rule = str(ids::kPredictionsRule);
    for (const bool on : {observed, fitted, residuals, studentized, forecastErrors})
        if (on)
            rule += str(ids::kPredictionsColumnRule);
    for (const bool on : {forecastLimits, meanLimits})
        if (on)
            rule += str(ids::kPredictionsLimitsRule);
    rule += kLineEnd;
    std::string text = str(ids::kPredictionsTitle) + TrimmedRight(record.variableTable[0].expression) + kLineEnd + rule;
    std::string head1(6, ' ');
    if (observed)
        head1 += str(ids::kObservedHead);
    if (fitted)
        head1 += str(ids::kFittedHead);
    if (residuals)
        head1 += std::string(16, ' ');
    if (studentized)
        head1 += str(ids::kStudentizedHead);
    if (forecastErrors)
        head1 += str(ids::kStandardErrorHead);
    const std::string shownLevel = mf::FormatNumber(level, 16) + str(ids::kConfidenceSuffix);
    // Fills the confidence level up to 10 characters, so that the limit headings keep their width
    // when the level is written with fewer digits. The inner max avoids a negative count, which
    // would become a huge string length.
    const std::string pad(static_cast<std::size_t>(std::max(10 - static_cast<int>(shownLevel.size()), 0)), ' ');
    for (const bool on : {forecastLimits, meanLimits})
        if (on)
            head1 += pad + str(ids::kLowerHead) + shownLevel + pad + str(ids::kUpperHead) + shownLevel;
    std::string head2 = str(ids::kRowHead);
    if (observed)
        head2 += str(ids::kValueHead);
    if (fitted)
        head2 += str(ids::kValueHead);
    if (residuals)
        head2 += str(ids::kResidualHead);
    if (studentized)
        head2 += str(ids::kResidualHead);
    if (forecastErrors)
        head2 += str(ids::kForecastHead);
    if (forecastLimits)
        head2 += str(ids::kForecastHead) + str(ids::kForecastHead);
    if (meanLimits)
        head2 += str(ids::kMeanHead) + str(ids::kMeanHead);
    text += TrimmedRight(head1) + kLineEnd + head2 + kLineEnd + rule;
    const std::vector<double>* response = record.variableTable[0].numbers();
    const std::size_t rows = std::min(static_cast<std::size_t>(std::max(record.rowsAtSetup, 0)), fit->fitted.size());
    // A missing value still takes its 16 blanks, so the columns after it stay in place.
    const auto cell = [](double value) {
        return value == kMissing ? std::string(16, ' ') : mf::FormatNumberRight(value, 16);
    };
    const bool studentizedDefined = term.external || term.df > 1;
    for (std::size_t r = 0; r < rows; ++r) {
        if (text.size() > kTextLimit) {
            text += std::string("...") + kLineEnd;
            break;
        }
        const double yhat = fit->fitted[r];
        const double e = fit->residuals[r];
        // Rows that could not be predicted are left out. With addedOnly a row that has a residual
        // is left out as well, so only rows predicted without being observed remain.
        if (yhat == kMissing || (addedOnly && e != kMissing))
            continue;
        const double y = response && r < response->size() ? (*response)[r] : kMissing;
        const double h = fit->leverages[r];
        char number[16];
        std::snprintf(number, sizeof number, "%6d", static_cast<int>(r + 1));
        std::string row = number;
        if (observed)
            row += cell(y);
        if (fitted)
            row += cell(yhat);
        if (residuals)
            row += cell(e);
        if (studentized) {
            double t = kMissing;
            if (studentizedDefined && e != kMissing && y != kMissing && fit->errorDf > 1.0 && fit->errorSS > 0.0) {
                // A leverage of 1 means that the point determines its own fitted value, and 1 - h
                // below would be a division by zero.
                if (h >= 1.0) {
                    t = ex::kUnboundedValue;
                } else {
                    // A deleted variance that is not positive leaves the value undefined.
                    const double deleted = (fit->errorSS - e * e / (1.0 - h)) / (fit->errorDf - 1.0);
                    if (deleted > 0.0)
                        t = e / (std::sqrt(1.0 - h) * std::sqrt(deleted));
                }
            }
            // Studentized by the error variance with this row left out. With an error sum of 20 on
            // 5 degrees of freedom, a residual of 2 and a leverage of 0.5, the deleted variance is
            // (20 - 8) / 4 = 3 and the result 2 / sqrt(0.5 * 3), about 1.63.
            row += cell(t);
        }
        const bool formed = limits && h != kMissing;
        // A new observation adds its own variance to that of the mean, hence 1 + h. With h 0.25
        // and variance 4 the forecast error is about 2.24 and the mean's error 1. The mean's h is
        // held at 0 or above, because rounding could make it slightly negative and the root
        // undefined.
        const double forecast = formed ? std::sqrt((1.0 + h) * term.variance) : kMissing;
        const double mean = formed ? std::sqrt(std::max(h, 0.0) * term.variance) : kMissing;
        if (forecastErrors)
            row += cell(forecast);
        if (forecastLimits)
            row += cell(formed ? yhat - q * forecast : kMissing) + cell(formed ? yhat + q * forecast : kMissing);
        if (meanLimits)
            row += cell(formed ? yhat - q * mean : kMissing) + cell(formed ? yhat + q * mean : kMissing);
        text += TrimmedRight(row) + kLineEnd;
    }
    text += rule + kLineEnd + kLineEnd;
    // The centre points of a screening design of numeric factors.
    if (experiment && experiment->designClass == records::kScreeningDesign) {
        const int k = std::clamp(experiment->factorCount, 0, records::kMaxDesignFactors);
        // A factor with text levels has no midpoint, so a single one switches the whole comparison
        // off.
        bool numeric = true;
        for (int f = 0; f < k; ++f)
            numeric = numeric && experiment->textLevels[static_cast<std::size_t>(f)] == 0;
        int count = 0;
        double observedSum = 0.0;
        double fittedSum = 0.0;
        for (std::size_t r = 0; numeric && r < rows; ++r) {
            if (!fit->rowUsed[r])
                continue;
            bool centre = true;
            for (int f = 0; f < k && centre; ++f) {
                const auto fi = static_cast<std::size_t>(f);
                const std::vector<double>* values = record.columnTable[fi + 1].numbers();
                const double middle =
                    experiment->lowLevel[fi] + (experiment->highLevel[fi] - experiment->lowLevel[fi]) * 0.5;
                // The setting must equal the midpoint exactly: between 10 and 20 only 15 counts,
                // not 15.001. A missing value does not match, so such a row is not a centre point.
                centre = values && r < values->size() && (*values)[r] == middle;
            }
            if (!centre)
                continue;
            ++count;
            observedSum += response ? (*response)[r] : 0.0;
            fittedSum += fit->fitted[r];
        }
        if (count > 0) {
            text += withCount(ids::kCenterAverage, count) + mf::FormatNumber(observedSum / count, 16) + kLineEnd;
            text += str(ids::kCenterPrediction) + mf::FormatNumber(fittedSum / count, 16) + kLineEnd;
        }
    }
    return {text};
}

PaneText ExperimentCorrelationText(records::CProcDoc& record, const EffectsFit* fit)
{
    if (record.errorMessageId != 0 || !fit)
        return PaneMessage(str(ids::kNoOutputDataError) + kLineEnd);
    const int q = static_cast<int>(fit->labels.size());
    const int m = std::min(fit->coefficientCount + fit->blockColumns, q);
    // The matrix is printed by position in this list, not by column number, so an effect that
    // could not be estimated leaves no gap. The numbers in the headings and in the rows' labels
    // follow the list too.
    std::vector<int> columns; // the estimated columns, in order
    for (int j = 0; j < q && static_cast<int>(columns.size()) < m; ++j)
        if (fit->estimable[static_cast<std::size_t>(j)])
            columns.push_back(j);
    const auto v = [&](int i, int j) {
        return fit->inverse[static_cast<std::size_t>(i) * static_cast<std::size_t>(q) + static_cast<std::size_t>(j)];
    };
    std::string text;
    text.reserve(static_cast<std::size_t>((8 * m + 20) * (m + 10) + 2048));
    text += str(ids::kEffectsCorrelationTitle) + kLineEnd + kLineEnd;
    std::array<int, 3> counts{};
    const int n = static_cast<int>(columns.size());
    bool stopped = false;
    // Each band repeats all the rows for the next 8 columns: 10 estimated columns make one band of
    // columns 1 to 8 and a second one of 9 and 10.
    for (int first = 0; first < n && !stopped; first += kBlockColumns) {
        if (text.size() > kTextLimit) {
            text += std::string("...") + kLineEnd + kLineEnd;
            break;
        }
        const int last = std::min(first + kBlockColumns, n);
        std::string header(20, ' ');
        std::string rule(20, '-');
        for (int c = first; c < last; ++c) {
            std::string number = "(" + std::to_string(c + 1) + ")";
            header += std::string(7 - std::min<std::size_t>(7, number.size()), ' ') + number;
            rule += "-------";
        }
        text += header + kLineEnd + rule + kLineEnd;
        for (int r = 0; r < n; ++r) {
            if (text.size() > kTextLimit) {
                text += std::string("...") + kLineEnd + kLineEnd;
                // The break leaves only the row loop; this flag ends the loop over the bands as
                // well, after the closing rule is written.
                stopped = true;
                break;
            }
            std::string row = "(" + std::to_string(r + 1) + ")" +
                              fit->labels[static_cast<std::size_t>(columns[static_cast<std::size_t>(r)])];
            row.resize(20, ' ');
            for (int c = first; c < last; ++c) {
                const int i = columns[static_cast<std::size_t>(r)];
                const int j = columns[static_cast<std::size_t>(c)];
                const double vi = v(i, i);
                const double vj = v(j, j);
                // A covariance divided by the root of the two variances. Effects are twice the
                // coefficients, which cancels here, so the coefficients' matrix serves for both. A
                // variance that is not positive gives a blank field.
                const double rho = vi > 0.0 && vj > 0.0 ? v(j, i) / std::sqrt(vi * vj) : kMissing;
                row += rho == kMissing ? std::string(7, ' ') : mf::FormatFixed(rho, 7, 4, mf::OpenSideAfter(row));
                // Counts below the diagonal only, so that each pair counts once, and leaves out
                // the first listed column. Pairs in rows that were cut off for length are not in
                // the counts.
                if (c < r && c > 0 && rho != kMissing) {
                    const double size = std::fabs(rho);
                    counts[0] += size > 0.00001 ? 1 : 0;
                    counts[1] += size >= 0.5 ? 1 : 0;
                    counts[2] += size >= 1.0 ? 1 : 0;
                }
            }
            text += row + kLineEnd;
        }
        text += rule + kLineEnd + kLineEnd;
    }
    for (int i = 0; i < 3; ++i)
        record.paneResults[static_cast<std::size_t>(ex::kCorrelationCounts + i)] = counts[static_cast<std::size_t>(i)];
    return {text};
}

// Starts at the midpoint of all the factors and follows the local slope of the fitted model in
// small steps. The chosen step factor moves by a fixed amount, and the others move in proportion
// to their slopes relative to it.
PaneText ExperimentSteepestAscentText(records::CProcDoc& record, const EffectsFit* fit,
                                      const records::ExperimentRecord* experiment)
{
    if (record.errorMessageId != 0 || !fit || !experiment)
        return PaneMessage(str(ids::kNoOutputDataError) + kLineEnd);
    if (record.optionBlock1[ex::kOptConfoundedFlag] == 1)
        return PaneMessage(str(ids::kConfoundedEffects) + kLineEnd);
    const int k = std::clamp(experiment->factorCount, 0, records::kMaxDesignFactors);
    const auto categorical = [&](int f) { return experiment->textLevels[static_cast<std::size_t>(f)] != 0; };
    if (experiment->designClass == records::kScreeningDesign) {
        const std::vector<std::int32_t>* included = record.variableTable[ex::kIncludedEntry].flags();
        // A categorical factor has no settings between its levels, so a path cannot run along its
        // effect. The test takes the flag at position f as that of factor f's main effect, so it
        // relies on the main effects coming first among the candidates.
        for (int f = 0; f < k; ++f)
            if (categorical(f) && included && static_cast<std::size_t>(f) < included->size() &&
                (*included)[static_cast<std::size_t>(f)])
                return PaneMessage(str(ids::kCategoricalPath1) + kLineEnd + str(ids::kCategoricalPath2) + kLineEnd);
    }
    const std::string response = TrimmedRight(record.variableTable[0].expression);
    // The response's unit: the last response name that matches the analysed response.
    int responseIndex = -1;
    const std::string wanted = upper(mf::TrimBlanks(response));
    for (int r = 0; r < std::clamp(experiment->responseCount, 0, records::kMaxDesignResponses); ++r)
        if (upper(mf::TrimBlanks(FieldText(experiment->responseNames[static_cast<std::size_t>(r)]))) == wanted)
            responseIndex = r;
    std::string text;
    text.reserve(10240);
    text += str(ids::kPathTitle) + response + kLineEnd + kLineEnd;
    const int s = std::clamp(record.optionBlock1[ex::kOptStepFactor], 0, std::max(k - 1, 0));
    std::vector<double> low(experiment->lowLevel.begin(), experiment->lowLevel.begin() + k);
    std::vector<double> high(experiment->highLevel.begin(), experiment->highLevel.begin() + k);
    std::vector<double> point(static_cast<std::size_t>(k));
    std::vector<double> scale(static_cast<std::size_t>(k), 1.0);
    const double stepRange = high[static_cast<std::size_t>(s)] - low[static_cast<std::size_t>(s)];
    for (int f = 0; f < k; ++f) {
        const auto i = static_cast<std::size_t>(f);
        point[i] = (low[i] + high[i]) / 2.0;
        // Gives each factor's range in units of the step factor's range, so that the same fraction
        // of the range is tried for each. If the step factor runs over 10 and another over 40, the
        // other's scale is 4. A step factor without a range leaves the others at 0.
        scale[i] = f == s ? 1.0 : (stepRange != 0.0 ? (high[i] - low[i]) / stepRange : 0.0);
    }
    std::string heads;
    std::string names;
    std::string units;
    std::string rule;
    bool anyUnit = false;
    for (int f = 0; f < k; ++f) {
        const auto i = static_cast<std::size_t>(f);
        heads += std::string(11, ' ');
        std::string name = FieldText(experiment->factorNames[i]).substr(0, 10);
        name.resize(10, ' ');
        names += name + " ";
        const std::string unit = TrimmedRight(FieldText(experiment->factorUnits[i]).substr(0, 10));
        if (unit.empty()) {
            units += std::string(11, ' ');
        } else {
            anyUnit = true;
            std::string shown = "(" + unit + ")";
            if (shown.size() < 10)
                shown.resize(10, ' ');
            units += shown + " ";
        }
        rule += "---------- ";
    }
    if (responseIndex >= 0) {
        const std::string unit =
            TrimmedRight(FieldText(experiment->responseUnits[static_cast<std::size_t>(responseIndex)]).substr(0, 10));
        if (!unit.empty()) {
            anyUnit = true;
            units += "(" + unit + ")";
        }
    }
    text += heads + str(ids::kPredictedHead) + kLineEnd + names + response + kLineEnd;
    if (anyUnit)
        text += TrimmedRight(units) + kLineEnd;
    text += rule + "------------" + kLineEnd;
    // Reads `point` by reference, so every change made to the settings below shows up in the next
    // call.
    const auto predict = [&] { return EvaluateModel(*fit, point, low, high); };
    const auto row = [&] {
        std::string line;
        // Each factor's field is followed by a blank of the layout, the prediction by the line end.
        for (const double value : point)
            line += mf::FormatNumberLeft(value, 10, mf::OpenSide::Blank) + " ";
        return line + mf::FormatNumberLeft(predict(), 10, mf::OpenSide::Blank);
    };
    text += TrimmedRight(row()) + kLineEnd;
    const double start = point[static_cast<std::size_t>(s)];
    const int resolution = ex::kStepResolutionLimits.read(record.optionBlock1[ex::kOptStepResolution]);
    // Widened before the multiplication, so that the product of the two settings cannot overflow
    // an int.
    const long long steps =
        static_cast<long long>(ex::kStepCountLimits.read(record.optionBlock1[ex::kOptStepCount])) * resolution;
    const double by = record.optionValue(ex::kValStepBy);
    std::vector<double> slope(static_cast<std::size_t>(k));
    for (long long step = 1; step <= steps; ++step) {
        if (text.size() > kTextLimit) {
            text += std::string("...") + kLineEnd + kLineEnd;
            break;
        }
        const double here = predict();
        for (int f = 0; f < k; ++f) {
            const auto i = static_cast<std::size_t>(f);
            const double kept = point[i];
            // The slope is the change in prediction for one small trial move of this factor alone.
            // The setting is put back afterwards, so all slopes are taken from the same point
            // before any factor really moves.
            point[i] += by * scale[i] / resolution;
            slope[i] = predict() - here;
            point[i] = kept;
        }
        const double pivot = slope[static_cast<std::size_t>(s)];
        // The moves below divide by the step factor's slope, so a slope of zero ends the path with
        // a message.
        if (pivot == 0.0) {
            text += str(ids::kZeroSlope) + kLineEnd;
            break;
        }
        for (int f = 0; f < k; ++f) {
            const auto i = static_cast<std::size_t>(f);
            // Categorical factors stay at their starting value for the whole path.
            if (categorical(f))
                continue;
            // The stepped factor is placed from the start, so that it reads 0 where it should
            // rather than the rounding left by the steps summed.
            point[i] = f == s ? start + static_cast<double>(step) * by / resolution
                              : point[i] + by * scale[i] / resolution * (slope[i] / pivot);
        }
        // Only every resolution-th small step is printed; the steps between serve to follow a
        // curved surface more closely. The step factor has then moved by exactly one more
        // kValStepBy.
        if (step % resolution == 0)
            text += TrimmedRight(row()) + kLineEnd;
    }
    return {text};
}

PaneText ExperimentInfluenceText(records::CProcDoc& record, const EffectsFit* fit,
                                 const records::ExperimentRecord* experiment)
{
    if (record.errorMessageId != 0 || !fit)
        return PaneMessage(str(ids::kNoOutputDataError) + kLineEnd);
    // The statistics leave one row out and divide by the error degrees of freedom less one, so
    // more than one is needed, and an error sum of squares above zero.
    if (fit->errorDf <= 1.0 || !(fit->errorSS > 0.0))
        return PaneMessage(str(ids::kCannotComputeInfluence) + kLineEnd);
    const double n = fit->observations;
    const bool mixture = experiment && experiment->designClass == records::kMixtureDesign;
    // A mixture's count of parameters is taken from the degrees of freedom that error left over;
    // the other designs use the constant and the effects.
    const double p = mixture ? n - fit->errorDf : fit->coefficientCount;
    const double average = p / n;
    std::string text;
    text.reserve(10240);
    for (const int id :
         {ids::kInfluenceTitle, ids::kInfluenceRule, ids::kInfluenceHead1, ids::kInfluenceHead2, ids::kInfluenceRule})
        text += str(id) + kLineEnd;
    const std::vector<double>* response = record.variableTable[0].numbers();
    int highLeverage = 0;
    int veryHighLeverage = 0;
    int highDfits = 0;
    const double s = fit->errorSS;
    const double d = fit->errorDf;
    const std::size_t rows = std::min(static_cast<std::size_t>(std::max(record.rowsAtSetup, 0)), fit->fitted.size());
    for (std::size_t r = 0; r < rows; ++r) {
        const double y = response && r < response->size() ? (*response)[r] : kMissing;
        if (y == kMissing || fit->fitted[r] == kMissing || fit->residuals[r] == kMissing)
            continue;
        if (text.size() > kTextLimit) {
            text += std::string("...") + kLineEnd;
            break;
        }
        const double e = fit->residuals[r];
        const double h = fit->leverages[r];
        const bool bounded = h < 1.0;
        // These values stand for a row with a leverage of 1 or more, where the formulas below
        // would divide by zero. Such a row passes the test on dfits and is therefore listed.
        double t = ex::kUnboundedValue;
        double dfits = ex::kUnboundedValue;
        double distance = ex::kUnboundedValue;
        if (bounded) {
            const double deleted = (s - e * e / (1.0 - h)) / (d - 1.0);
            if (deleted > 0.0)
                t = e / (std::sqrt(1.0 - h) * std::sqrt(deleted));
            dfits = std::sqrt(h / (1.0 - h)) * t;
            // The Mahalanobis distance worked out from the leverage, the same formula as in
            // ExperimentSavedValues. With 10 rows and h 0.5 it is 0.4 * 8 * 10 / (0.5 * 9), about
            // 7.1.
            distance = (h - 1.0 / n) * (n - 2.0) * n / ((1.0 - h) * (n - 1.0));
        }
        // The limits follow from the average leverage. With 4 coefficients and 32 rows it is
        // 0.125, so a row is listed for a leverage above 0.375 or a dfits beyond about 0.71 in
        // size, and a leverage above 0.625 also counts as very high.
        const bool leveraged = h > 3.0 * average;
        const bool influential = std::fabs(dfits) > 2.0 * std::sqrt(average);
        if (!leveraged && !influential)
            continue;
        highDfits += influential ? 1 : 0;
        highLeverage += leveraged ? 1 : 0;
        veryHighLeverage += h > 5.0 * average ? 1 : 0;
        char number[16];
        std::snprintf(number, sizeof number, "%6d", static_cast<int>(r + 1));
        text += number + mf::FormatNumberRight(h, 14) + mf::FormatNumberRight(distance, 14) +
                mf::FormatNumberRight(dfits, 14) + kLineEnd;
    }
    text += str(ids::kInfluenceRule) + kLineEnd + str(ids::kAverageLeverageLabel) + mf::FormatNumber(average, 16) +
            kLineEnd + kLineEnd;
    record.paneResults[ex::kHighLeverageCount] = highLeverage;
    record.paneResults[ex::kVeryHighLeverageCount] = veryHighLeverage;
    record.paneResults[ex::kHighDfitsCount] = highDfits;
    record.paneResultDoubles[ex::kAverageLeverage] = average;
    return {text};
}

std::vector<std::vector<double>> ExperimentSavedValues(const records::CProcDoc& record, const EffectsFit& fit)
{
    const std::size_t rows = std::min(static_cast<std::size_t>(std::max(record.rowsAtSetup, 0)), fit.fitted.size());
    // Every column starts out missing, so each early `continue` below simply leaves the remaining
    // statistics of that row empty.
    std::vector<std::vector<double>> values(ex::kSavedCount, std::vector<double>(rows, kMissing));
    // The error variance and the multiplier of the limits: none without error d.f. or sigma.
    const ErrorTerm term = ErrorTermOf(record, fit);
    const bool defined = term.external || term.df >= 1;
    const double v = term.variance;
    double t = kMissing;
    if (defined) {
        const double c = record.optionValue(ex::kValPredictionConfidence) / 100.0;
        const double q = c + (1.0 - c) / 2.0;
        t = term.external ? mf::InverseNormal(q) : mf::TQuantile(q, term.df);
    }
    // The studentized statistics use total error.
    const int e = term.external || term.df > 1 ? nearest(fit.errorDf) : 0;
    const double s2 = fit.errorSS;
    const int n = nearest(fit.observations);
    const std::vector<double>* response = record.variableTable[0].numbers();
    for (std::size_t r = 0; r < rows; ++r) {
        const double h = fit.leverages[r];
        const double yhat = fit.fitted[r];
        const double res = fit.residuals[r];
        const double y = response && r < response->size() ? (*response)[r] : kMissing;
        values[ex::kSavedPredicted][r] = yhat;
        // Without error d.f. the variance is 0 and so are the standard errors; the limits,
        // which need a multiplier, stay empty.
        if (h != kMissing && yhat != kMissing) {
            const double prediction = std::sqrt((1.0 + h) * v);
            const double mean = std::sqrt(std::max(h, 0.0) * v);
            values[ex::kSavedPredictionErrors][r] = prediction;
            values[ex::kSavedMeanErrors][r] = mean;
            if (defined) {
                values[ex::kSavedLowerPrediction][r] = yhat - t * prediction;
                values[ex::kSavedUpperPrediction][r] = yhat + t * prediction;
                values[ex::kSavedLowerMean][r] = yhat - t * mean;
                values[ex::kSavedUpperMean][r] = yhat + t * mean;
            }
        }
        values[ex::kSavedLeverages][r] = h;
        // The distance divides by n - 1, so a single observation has none.
        if (h != kMissing && n > 1)
            values[ex::kSavedMahalanobis][r] =
                h >= 1.0 ? ex::kUnboundedValue : n * (n - 2.0) * (h - 1.0 / n) / ((1.0 - h) * (n - 1.0));
        // A row without a response still gets its prediction, limits and leverage above; only what
        // needs a residual is left out.
        if (y == kMissing || res == kMissing)
            continue;
        const double residual = res;
        values[ex::kSavedResiduals][r] = residual;
        if (e < 2 || s2 <= 0.0 || h == kMissing)
            continue;
        if (h >= 1.0) {
            values[ex::kSavedStudentized][r] = ex::kUnboundedValue;
            values[ex::kSavedDfits][r] = ex::kUnboundedValue;
            continue;
        }
        // A deleted variance that is not positive leaves the statistic undefined.
        const double deleted = (s2 - residual * residual / (1.0 - h)) / (e - 1);
        if (!(deleted > 0.0))
            continue;
        const double studentized = residual / (std::sqrt(1.0 - h) * std::sqrt(deleted));
        values[ex::kSavedStudentized][r] = studentized;
        // Dfits is the studentized residual scaled by the root of h / (1 - h): at a leverage of
        // 0.5 the factor is 1, at 0.2 it is 0.5.
        values[ex::kSavedDfits][r] = studentized * std::sqrt(h / (1.0 - h));
    }
    return values;
}

void SaveExperimentResults(int slot)
{
    records::CProcDoc* record = recordAt(slot);
    const EffectsFit* fit = ExperimentFitOf(slot);
    if (!record || record->errorMessageId != 0 || !fit)
        return;
    orvan::SheetAccess& sheet = mf::moduleContext().sheet();
    sheet.load();
    mf::CSaveResultsDialog dialog;
    dialog.count = ex::kSavedCount;
    dialog.procedure = record->procCode;
    for (int k = 0; k < ex::kSavedCount; ++k) {
        // The resource ids alternate between a label and a default target, so entry 3 uses offsets
        // 6 and 7. The saved values have to stay in the same order as these texts, since one index
        // serves both.
        dialog.labels[static_cast<std::size_t>(k)] = str(ex::kSavedLabels + 2 * k);
        dialog.targets[static_cast<std::size_t>(k)] = str(ex::kSavedLabels + 1 + 2 * k);
    }
    if (dialog.doModal() != platform::kIdOk)
        return;
    const platform::WaitCursor wait;
    // The values are worked out only after the dialog is confirmed and before writing begins, so
    // cancelling changes nothing in the sheet.
    const std::vector<std::vector<double>> values = ExperimentSavedValues(*record, *fit);
    sheet.beginWriting();
    for (int k = 0; k < ex::kSavedCount; ++k) {
        // Columns that were not chosen are skipped, but k still counts them, which keeps values,
        // choices and target columns on the same index.
        if (!dialog.selected[static_cast<std::size_t>(k)])
            continue;
        std::vector<std::string> cells;
        for (const double value : values[static_cast<std::size_t>(k)])
            cells.push_back(mf::FormatSavedValue(value));
        sheet.writeColumn(dialog.columns[static_cast<std::size_t>(k)], cells);
    }
    sheet.endWriting();
    // Marks the sheet as changed once the writing is closed.
    sheet.setChangedFlag(1);
}

} // namespace dumarel
