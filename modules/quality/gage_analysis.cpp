// The gage studies in their record: the inputs read from the loaded columns, the results kept
// for the panes and the Commentator, and the Analysis Summary, Gage Report and ANOVA Table
// panes of the average-and-range and ANOVA methods and the range method's summary.

#include "modules/quality/gage_analysis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/pane_tables.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "records/gage_layout.h"
#include "records/missing_value.h"
#include "resources/SOVRIN/sovrin_ids.h"

namespace quental {
namespace {

namespace ids = resource_ids::sovrin;

namespace gg = records::gage;
namespace mf = modframework;
using records::isMissing;

constexpr char kEnd[] = "\r\n";

std::string text(int id)
{
    return mf::LoadResString(id);
}

std::string N16(double value)
{
    return mf::FormatNumber(value, 16);
}

std::string L20(double value)
{
    return mf::FormatNumberLeft(value, 20);
}

// A percentage: it follows blanks, or a left-aligned number, which keeps a blank of its own.
std::string F62(double value)
{
    return mf::FormatFixed(value, 6, 2, mf::OpenSide::Blank);
}

std::string dashes(std::size_t count)
{
    return std::string(count, '-');
}

std::string blanks(std::size_t count)
{
    return std::string(count, ' ');
}

std::string expressionOf(const records::CProcDoc& record, int entry)
{
    return mf::TrimBlanks(record.variableTable[static_cast<std::size_t>(entry)].expression);
}

FactorLevels levelsOf(const records::VariableEntry& entry)
{
    // A text column is one string of fixed-width cells, so 12 characters of width 3 are 4 rows.
    // The width is raised to at least 1 because it divides the length. An entry that holds neither
    // text nor numbers gives empty levels.
    if (const std::string* characters = entry.characters()) {
        const int width = std::max(entry.width, 1);
        return CodeFactorLevels(*characters, width, characters->size() / static_cast<std::size_t>(width));
    }
    if (const std::vector<double>* numbers = entry.numbers())
        return CodeFactorLevels(*numbers);
    return {};
}

// A view of the entry's own vector, not a copy: it must not be used after the entry's data is
// freed or replaced. A column that is not numeric gives an empty span.
std::span<const double> numbersOf(const records::VariableEntry& entry)
{
    if (const std::vector<double>* numbers = entry.numbers())
        return *numbers;
    return {};
}

bool given(double value)
{
    return !isMissing(value);
}

double studyFactorOf(const records::CProcDoc& record)
{
    return record.optionValue(gg::kValueStudyFactor);
}

bool interactionShown(const records::CProcDoc& record)
{
    // The interaction is a separate row under the ANOVA method alone; the average-and-range method
    // ignores the option word.
    return GageMethodOf(record) == gg::kAnova && record.optionBlock1[gg::kWordIncludeInteraction] != 0;
}

// "%d operators  %d parts  %d trials".
std::string sizesLine(const GageStudy& s)
{
    // Three ints of at most 11 characters and 27 characters of fixed text need 60 characters, so
    // the line cannot be cut short.
    char line[96];
    std::snprintf(line, sizeof line, "%d operators  %d parts  %d trials", s.operators, s.parts, s.trials);
    return line;
}

// The rows of the report's blocks in their order, with the interaction where it is shown.
struct SourceRow {
    GageSource source;
    const char* label;
};
// The labels are padded to 18 characters, the same width as the blanks(18) that start the heading
// lines; a label of another length would shift its row's columns.
constexpr SourceRow kSourceRows[] = {
    {kRepeatability, "Repeatability     "}, {kReproducibility, "Reproducibility   "},
    {kInteraction, "Interaction       "},   {kRR, "R & R             "},
    {kPartToPart, "Part-to-Part      "},
};

double spreadOf(const GageStudy& s, GageSource source)
{
    switch (source) {
    case kRepeatability:
        return s.evSpread;
    case kReproducibility:
        return s.avSpread;
    case kInteraction:
        return s.ivSpread;
    case kRR:
        return s.rrSpread;
    case kPartToPart:
        return s.pvSpread;
    // kSourceCount is the size of the enumeration and not a source, so it has no spread and ends
    // at the 0 below.
    case kSourceCount:
        break;
    }
    return 0.0;
}

} // namespace

int GageMethodOf(const records::CProcDoc& record)
{
    // A procedure code other than these two counts as average and range, so a new method needs its
    // own test here.
    if (record.procCode == gg::kAnovaCode)
        return gg::kAnova;
    if (record.procCode == gg::kRangeCode)
        return gg::kRangeMethod;
    return gg::kAverageRange;
}

namespace {

GageStudyInput studyInputOf(const records::CProcDoc& record)
{
    // Operators, parts and trials are left empty here; the callers fill them with levelsOf before
    // they compute the study.
    GageStudyInput input;
    input.measurements = numbersOf(record.variableTable[gg::kEntryMeasurement]);
    input.method = GageMethodOf(record);
    input.includeInteraction = record.optionBlock1[gg::kWordIncludeInteraction] != 0;
    input.studyFactor = studyFactorOf(record);
    return input;
}

// The study's values as the record keeps them: these, then its vectors in this order.
constexpr double GageStudy::*kKeptValues[] = {
    &GageStudy::averageRange, &GageStudy::operatorMeansRange, &GageStudy::partMeansRange, &GageStudy::partRangesMean,
    &GageStudy::cellRangesMean, &GageStudy::ssOperators, &GageStudy::ssParts, &GageStudy::ssInteraction,
    &GageStudy::ssTotal, &GageStudy::ssError, &GageStudy::grandMean, &GageStudy::evSpread, &GageStudy::avSpread,
    &GageStudy::ivSpread, &GageStudy::rrSpread, &GageStudy::pvSpread, &GageStudy::tvSpread,
    &GageStudy::repeatabilityDF, &GageStudy::operatorDF, &GageStudy::partDF, &GageStudy::msOperators,
    &GageStudy::msParts, &GageStudy::msInteraction, &GageStudy::msError};
// The two tables of member pointers define the layout of the kept study: keepStudy writes in this
// order and keptStudy reads in it. A vector added here needs its length at the same place in
// keptLengths, or the values after it are read into the wrong members.
constexpr std::vector<double> GageStudy::*kKeptVectors[] = {
    &GageStudy::cellMeans,     &GageStudy::cellRanges,           &GageStudy::operatorMeans,
    &GageStudy::partMeans,     &GageStudy::operatorAverageRanges, &GageStudy::partAverageRanges};

// The lengths of the kept vectors of a study of O operators and P parts.
std::array<std::size_t, std::size(kKeptVectors)> keptLengths(std::size_t O, std::size_t P)
{
    // Cell vectors have one value per operator and part, the others one per level. For 3 operators
    // and 10 parts this is 30, 30, 3, 10, 3, 10, together 86.
    return {O * P, O * P, O, P, O, P};
}

// Stores the coded factors, the level labels and the computed values in spare entries of the
// variable table, so that the panes need not code the columns and compute the study again. The
// level counts are not stored here; ComputeGageRecord puts them into the option words.
void keepStudy(records::CProcDoc& record, const GageStudyInput& input, const GageStudy& s)
{
    auto& table = record.variableTable;
    table[gg::kEntryOperatorCodes].data = std::vector<std::int32_t>(input.operators.codes.begin(), input.operators.codes.end());
    table[gg::kEntryPartCodes].data = std::vector<std::int32_t>(input.parts.codes.begin(), input.parts.codes.end());
    table[gg::kEntryTrialCodes].data = std::vector<std::int32_t>(input.trials.codes.begin(), input.trials.codes.end());
    std::string labels;
    std::vector<std::int32_t> lengths;
    // Labels are joined without separators, operators first and then parts, and their lengths kept
    // beside them. Operators A and B with part P1 become "ABP1" with lengths 1, 1, 2.
    // GageLevelLabels relies on this order.
    for (const FactorLevels* levels : {&input.operators, &input.parts})
        for (const std::string& label : levels->labels) {
            labels += label;
            lengths.push_back(static_cast<std::int32_t>(label.size()));
        }
    table[gg::kEntryLevelLabels].data = std::move(labels);
    table[gg::kEntryLabelLengths].data = std::move(lengths);
    std::vector<double> values;
    for (const auto value : kKeptValues)
        values.push_back(s.*value);
    for (const auto vector : kKeptVectors)
        values.insert(values.end(), (s.*vector).begin(), (s.*vector).end());
    table[gg::kEntryStudy].data = std::move(values);
}

void dropKeptStudy(records::CProcDoc& record)
{
    // These are the entries that keepStudy fills; one added there must be freed here too, or it
    // would outlive its study.
    for (const int entry : {gg::kEntryOperatorCodes, gg::kEntryPartCodes, gg::kEntryTrialCodes, gg::kEntryLevelLabels,
                            gg::kEntryLabelLengths, gg::kEntryStudy})
        record.variableTable[static_cast<std::size_t>(entry)].freeData();
}

// The kept study, or nothing where the record keeps none of the shape of its level counts.
std::optional<GageStudy> keptStudy(const records::CProcDoc& record)
{
    const std::vector<double>* values = record.variableTable[gg::kEntryStudy].numbers();
    const int O = record.optionBlock1[gg::kWordOperatorCount];
    const int P = record.optionBlock1[gg::kWordPartCount];
    // The counts are checked for a negative value before they are cast to unsigned lengths.
    if (!values || record.errorMessageId != 0 || O < 0 || P < 0)
        return std::nullopt;
    const auto lengths = keptLengths(static_cast<std::size_t>(O), static_cast<std::size_t>(P));
    std::size_t size = std::size(kKeptValues);
    for (const std::size_t length : lengths)
        size += length;
    // The total must fit the level counts exactly: 3 operators and 10 parts need the 24 single
    // values and 86 vector values, 110 in all. Any other size means the values belong to another
    // shape, and reading them would run past the end or mix up the members.
    if (values->size() != size)
        return std::nullopt;
    GageStudy s;
    s.operators = O;
    s.parts = P;
    s.trials = record.optionBlock1[gg::kWordTrialCount];
    // One iterator runs through the single values and then the vectors; the size check above is
    // what keeps it within the data.
    auto at = values->begin();
    for (const auto value : kKeptValues)
        s.*value = *at++;
    for (std::size_t k = 0; k < std::size(kKeptVectors); ++k) {
        const auto end = at + static_cast<std::ptrdiff_t>(lengths[k]);
        (s.*kKeptVectors[k]).assign(at, end);
        at = end;
    }
    return s;
}

} // namespace

// The panes get their study here. The kept one is used where it fits the record; otherwise the
// columns are coded and the study computed anew, without storing it, as the record is const.
GageStudy GageStudyOf(const records::CProcDoc& record)
{
    if (std::optional<GageStudy> kept = keptStudy(record))
        return std::move(*kept);
    GageStudyInput input = studyInputOf(record);
    input.operators = levelsOf(record.variableTable[gg::kEntryOperator]);
    input.parts = levelsOf(record.variableTable[gg::kEntryPart]);
    input.trials = levelsOf(record.variableTable[gg::kEntryTrial]);
    return ComputeGageStudy(input);
}

std::vector<std::string> GageLevelLabels(const records::CProcDoc& record, int entry)
{
    const std::string* labels = record.variableTable[gg::kEntryLevelLabels].characters();
    const std::vector<std::int32_t>* lengths = record.variableTable[gg::kEntryLabelLengths].flags();
    const auto O = static_cast<std::size_t>(std::max(record.optionBlock1[gg::kWordOperatorCount], 0));
    const auto P = static_cast<std::size_t>(std::max(record.optionBlock1[gg::kWordPartCount], 0));
    // Without kept labels for exactly O + P levels, or for an entry that is neither operator nor
    // part, the labels come from coding the column again.
    if (!labels || !lengths || lengths->size() != O + P || (entry != gg::kEntryOperator && entry != gg::kEntryPart))
        return levelsOf(record.variableTable[static_cast<std::size_t>(entry)]).labels;
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t k = 0; k < lengths->size(); ++k) {
        const auto length = static_cast<std::size_t>(std::max((*lengths)[k], 0));
        // The first O labels are the operators' and the rest the parts', so a label is taken when
        // its half matches the entry asked for. The start moves on for skipped labels as well.
        // Limiting it to the string's size keeps substr from throwing if the lengths add up to
        // more than the text.
        if ((k < O) == (entry == gg::kEntryOperator))
            out.push_back(labels->substr(std::min(start, labels->size()), length));
        start += length;
    }
    return out;
}

std::vector<std::int32_t> GageLevelCodes(const records::CProcDoc& record, int entry)
{
    // An entry other than operator or part is answered with the trial codes.
    const int kept = entry == gg::kEntryOperator ? gg::kEntryOperatorCodes
                     : entry == gg::kEntryPart   ? gg::kEntryPartCodes
                                                 : gg::kEntryTrialCodes;
    if (const std::vector<std::int32_t>* codes = record.variableTable[static_cast<std::size_t>(kept)].flags())
        return *codes;
    const std::vector<int> codes = levelsOf(record.variableTable[static_cast<std::size_t>(entry)]).codes;
    return std::vector<std::int32_t>(codes.begin(), codes.end());
}

void ComputeGageRecord(records::CProcDoc& record)
{
    // The old study goes first, so that after an error the panes cannot find values of the earlier
    // data.
    dropKeptStudy(record);
    GageStudyInput input = studyInputOf(record);
    input.operators = levelsOf(record.variableTable[gg::kEntryOperator]);
    input.parts = levelsOf(record.variableTable[gg::kEntryPart]);
    input.trials = levelsOf(record.variableTable[gg::kEntryTrial]);
    const GageStudy s = ComputeGageStudy(input);
    // The error and the level counts are set whether or not the study succeeded; the results and
    // the kept study are written on success alone.
    record.errorMessageId = s.error;
    record.optionBlock1[gg::kWordOperatorCount] = s.operators;
    record.optionBlock1[gg::kWordPartCount] = s.parts;
    record.optionBlock1[gg::kWordTrialCount] = s.trials;
    if (s.error != 0)
        return;
    gg::Results& r = record.results<gg::Results>();
    // The values are matched to the fields by position, so this list must follow the order in
    // which gg::Results declares them; cellRangesMean comes last, unlike in kKeptValues.
    r = gg::Results{s.averageRange, s.operatorMeansRange, s.partMeansRange, s.partRangesMean, s.ssOperators,
                    s.ssParts,      s.ssInteraction,      s.ssTotal,        s.grandMean,      s.evSpread,
                    s.avSpread,     s.ivSpread,           s.rrSpread,       s.pvSpread,       s.tvSpread,
                    s.repeatabilityDF, s.operatorDF,      s.partDF,         s.cellRangesMean};
    keepStudy(record, input, s);
}

RangeMethodStudy RangeStudyOf(const records::CProcDoc& record)
{
    return ComputeRangeMethod(numbersOf(record.variableTable[gg::kEntryOperatorA]),
                              numbersOf(record.variableTable[gg::kEntryOperatorB]));
}

void ComputeRangeRecord(records::CProcDoc& record)
{
    // The pair count and last pair row are stored even in error, while the average range and sigma
    // are replaced on success alone. RangeMethodSummaryText reads these stored values and does not
    // compute the study again.
    const RangeMethodStudy s = RangeStudyOf(record);
    record.errorMessageId = s.error;
    record.optionBlock1[gg::kWordPairCount] = s.pairs;
    record.optionBlock1[gg::kWordLastPairRow] = s.lastPairRow;
    if (s.error == 0)
        record.results<gg::RangeResults>() = gg::RangeResults{s.averageRange, s.sigma};
}

std::string GageErrorText(int id)
{
    // As with the control charts, an id outside these codes is itself the id of the message.
    switch (id) {
    case 1:
        return text(ids::kInvalidData);
    case gg::kErrOutOfMemory:
        return text(ids::kOutOfMemory);
    case gg::kErrNoData:
        return text(ids::kNotEnoughData);
    default:
        return text(id);
    }
}

std::string GageSummaryText(records::CProcDoc& record)
{
    const int method = GageMethodOf(record);
    // The title's string id is the method's code plus the pane's item number, so the two methods
    // have their own titles at the same offset.
    const int code = method == gg::kAnova ? gg::kAnovaCode : gg::kAverageRangeCode;
    std::string out = text(code + gg::kArSummaryItem) + kEnd + kEnd;
    out += "Operator variable: " + expressionOf(record, gg::kEntryOperator) + kEnd;
    out += "Part variable: " + expressionOf(record, gg::kEntryPart) + kEnd;
    out += "Trial variable: " + expressionOf(record, gg::kEntryTrial) + kEnd;
    out += "Measurement variable: " + expressionOf(record, gg::kEntryMeasurement) + kEnd + kEnd;
    // The variables are listed before this return, so an analysis in error still shows what it was
    // given.
    if (record.errorMessageId != 0)
        return out + GageErrorText(record.errorMessageId) + kEnd;

    const GageStudy s = GageStudyOf(record);
    out += sizesLine(s) + kEnd + kEnd;
    if (method == gg::kAverageRange)
        out += "Average range = " + N16(s.averageRange) + blanks(5) + "Range of x-bars = " + N16(s.operatorMeansRange) +
               kEnd + kEnd;
    const double k = studyFactorOf(record);
    // The study keeps spreads, which are sigmas times the study factor k; dividing gives the
    // sigmas back. A spread of 3 with k = 6 is a sigma of 0.5. A factor of 0 would make these
    // divisions meaningless.
    const double sEV = s.evSpread / k, sAV = s.avSpread / k, sRR = s.rrSpread / k;
    const double sIV = interactionShown(record) ? s.ivSpread / k : 0.0;
    // Shares are taken of variances, since sigmas do not add up. Sigmas 0.3 and 0.4 without
    // interaction give a total of 0.25 and shares of 36 and 64 percent. An interaction that is not
    // shown is 0 above, so the printed rows still add up to the R & R row's 100 percent.
    const double total = sEV * sEV + sAV * sAV + sIV * sIV;
    out += text(ids::kComponentsEstimatedColumns) + kEnd + text(ids::kComponentsSigmaColumns) + kEnd +
           text(ids::kComponentsRule) + kEnd;
    const auto row = [&](const char* label, double sigma) {
        out += label + L20(sigma) + L20(sigma * sigma) + F62(100.0 * sigma * sigma / total) + kEnd;
    };
    row("Repeatability     ", sEV);
    row("Reproducibility   ", sAV);
    if (interactionShown(record))
        row("Interaction       ", sIV);
    out += text(ids::kComponentsRule) + kEnd;
    out += "R & R             " + L20(sRR) + L20(sRR * sRR) + F62(100.0) + kEnd + kEnd;
    return out;
}

std::string GageReportText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return text(ids::kNoOutputDataError) + kEnd;
    const int method = GageMethodOf(record);
    const bool interaction = interactionShown(record);
    const GageStudy s = GageStudyOf(record);
    const double k = studyFactorOf(record);
    // The share of a normal distribution within k / 2 sigmas on either side of its mean, as k
    // sigmas is the full width: k = 6 gives 99.73 percent. It is left in the record's pane results
    // as well as being computed here.
    const double coverage = (2.0 * mf::NormalCdf(k / 2.0) - 1.0) * 100.0;
    record.paneResultDoubles[gg::kCoveragePercent] = coverage;

    const int title = method == gg::kAnova ? gg::kAnovaCode + gg::kAnovaReportItem
                                           : gg::kAverageRangeCode + gg::kArReportItem;
    std::string out = text(title) + kEnd + kEnd + sizesLine(s) + kEnd + kEnd;
    const auto shown = [&](GageSource source) { return source != kInteraction || interaction; };

    // Two string literals cannot be joined with +, so the first is made a std::string; the same
    // holds for the other headings built this way.
    out += std::string("Measurement Unit Analysis and Study Variation") + kEnd + text(ids::kStudyVariationRule) + kEnd;
    out += blanks(18) + L20(k) + "Percent Study       Percent" + kEnd + text(ids::kStudyVariationColumns) + kEnd;
    for (const SourceRow& row : kSourceRows) {
        if (!shown(row.source))
            continue;
        const double spread = spreadOf(s, row.source);
        // The first percentage compares spreads, the second their squares, which is the
        // contribution to variance. A spread of 3 in a total of 5 shows 60.00 and 36.00; the first
        // column therefore does not add up to 100.
        const double r = spread / s.tvSpread;
        out += row.label + L20(spread) + F62(100.0 * r) + blanks(14) + F62(100.0 * r * r) + kEnd;
    }
    out += std::string(kEnd) + kEnd;

    const double level = record.optionValue(gg::kValueConfidence);
    // A level of 0 or below leaves the whole interval block out.
    if (level > 0.0) {
        const GageLimits limits = GageConfidenceLimits(s, method, interaction, k, level);
        out += N16(level) + " Confidence Intervals" + kEnd + text(ids::kStudyVariationRule) + kEnd;
        out += blanks(18) + "Lower               " + L20(k) + "Upper" + kEnd;
        out += blanks(18) + "Limit               Std. dev.           Limit" + kEnd;
        for (const SourceRow& row : kSourceRows) {
            if (!shown(row.source))
                continue;
            // The limits are indexed by the value of the source, not by its place in kSourceRows,
            // so the rows can be reordered without touching the limits.
            const auto at = static_cast<std::size_t>(row.source);
            out += row.label + L20(limits.lower[at]) + L20(spreadOf(s, row.source)) + L20(limits.upper[at]) + kEnd;
        }
        out += std::string(kEnd) + kEnd;
    }

    const double tolerance = record.optionValue(gg::kValueTolerance);
    const double sigma = record.optionValue(gg::kValueProcessSigma);
    // Either value may be missing. The heading is chosen for both, the tolerance alone or the
    // sigma alone, and the rows below add their columns by the same tests, tolerance first, so
    // heading and rows must be changed together.
    if (given(tolerance) || given(sigma)) {
        if (given(tolerance) && given(sigma))
            out += std::string("Tolerance and Process Sigma Analysis") + kEnd + text(ids::kToleranceAndSigmaRule) +
                   kEnd + blanks(18) + "Percent of          Percent of" + kEnd + blanks(18) +
                   "Tolerance           Process Sigma" + kEnd;
        else if (given(tolerance))
            out += std::string("Tolerance Analysis") + kEnd + text(ids::kToleranceRule) + kEnd + blanks(18) +
                   "Percent of" + kEnd + blanks(18) + "Tolerance" + kEnd;
        else
            out += std::string("Process Sigma Analysis") + kEnd + text(ids::kProcessSigmaRule) + kEnd + blanks(18) +
                   "Percent of" + kEnd + blanks(18) + "Process Sigma" + kEnd;
        for (const SourceRow& row : kSourceRows) {
            if (!shown(row.source))
                continue;
            const double spread = spreadOf(s, row.source);
            out += row.label;
            // The whole spread is compared, not the sigma: a spread of 3 against a tolerance of 20
            // is 15 percent. The width of 20 matches the distance between the two heading columns.
            if (given(tolerance))
                out += L20(100.0 * spread / tolerance);
            if (given(sigma))
                out += L20(100.0 * spread / sigma);
            out += kEnd;
        }
        out += kEnd;
        if (given(tolerance))
            out += "Tolerance = " + N16(tolerance) + kEnd;
        if (given(sigma))
            out += "Process sigma = " + N16(sigma) + kEnd;
    }
    return out;
}

std::string GageAnovaText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return text(ids::kNoOutputDataError) + kEnd;
    // The option word is read directly, without the test of the method that interactionShown
    // makes.
    const bool interaction = record.optionBlock1[gg::kWordIncludeInteraction] != 0;
    const GageStudy s = GageStudyOf(record);
    // The column widths add up to 80, the length of the dashed rules drawn around the table with
    // interaction.
    const orvan::tables::AnovaTable table({.source = 20, .sumOfSquares = 16, .df = 7, .meanSquare = 15,
                                           .fRatio = 11, .pValue = 11},
                                          &mf::moduleContext().numericProfile());
    std::string out = std::string("ANOVA Table") + kEnd + kEnd;
    out += interaction ? text(ids::kAnovaTestedColumns) + kEnd + dashes(80) + kEnd
                       : text(ids::kAnovaColumns) + kEnd + text(ids::kAnovaRule) + kEnd;
    // For 3 operators and 10 parts these are 2, 9 and 18. A factor with a single level has 0
    // degrees of freedom, and its mean square is then a division by 0.
    const int dfO = s.operators - 1, dfP = s.parts - 1, dfOP = dfO * dfP;
    out += table.untested("Operators", s.ssOperators, dfO, s.ssOperators / dfO) + kEnd;
    out += table.untested("Parts", s.ssParts, dfP, s.ssParts / dfP) + kEnd;
    // The residual from its own deviations: never below 0.
    const double ssr = interaction ? s.ssError : s.ssError + s.ssInteraction;
    // The residual's degrees of freedom come from the study, which was computed under the same
    // interaction option that decides here whether the interaction is pooled into the residual.
    const int dfR = static_cast<int>(std::lround(s.repeatabilityDF));
    double pValue = records::kMissing;
    if (interaction) {
        const double msop = s.ssInteraction / dfOP;
        // The F ratio divides by the residual mean square. Where the residual is 0, as with
        // identical repeats, the interaction is listed without a test and the p-value stays
        // missing.
        if (ssr > 0.0) {
            const double f = msop / (ssr / dfR);
            pValue = mf::FDistUpperTail(f, dfOP, dfR);
            out += table.tested("Operators*Parts", s.ssInteraction, dfOP, msop, f, pValue) + kEnd;
        } else {
            out += table.untested("Operators*Parts", s.ssInteraction, dfOP, msop) + kEnd;
        }
    }
    // Stored even when nothing was tested, so that the p-value of an earlier table does not remain
    // in the record.
    record.paneResultDoubles[gg::kInteractionPValue] = pValue;
    out += table.untested("Residual", ssr, dfR, ssr / dfR) + kEnd;
    out += (interaction ? dashes(80) : text(ids::kAnovaRule)) + kEnd;
    out += table.total("Total", s.ssTotal, s.operators * s.parts * s.trials - 1) + kEnd + kEnd;
    return out;
}

std::string RangeMethodSummaryText(records::CProcDoc& record)
{
    std::string out = std::string("Analysis Summary") + kEnd + kEnd;
    out += "Operator A: " + expressionOf(record, gg::kEntryOperatorA) + kEnd;
    out += "Operator B: " + expressionOf(record, gg::kEntryOperatorB) + kEnd;
    // A selection line has an empty line of its own before the summary's empty line.
    if (const std::string selection = mf::TrimBlanks(record.selectionEntry.expression); !selection.empty())
        out += "Selection variable: " + selection + kEnd + kEnd;
    out += kEnd;
    if (record.errorMessageId != 0)
        return out + GageErrorText(record.errorMessageId) + kEnd;
    // The results are valid from here on, since a record in error has returned above.
    const gg::RangeResults& r = record.results<gg::RangeResults>();
    const double k = studyFactorOf(record);
    char line[64];
    std::snprintf(line, sizeof line, "Number of parts: %d", record.optionBlock1[gg::kWordPairCount]);
    out += line + std::string(kEnd);
    out += "Mean range = " + N16(r.averageRange) + kEnd + kEnd;
    out += std::string("Combined R&R") + kEnd + "------------" + kEnd;
    out += "Estimated R&R sigma = " + N16(r.rangeMethodSigma) + kEnd;
    out += "Estimated R&R variance = " + N16(r.rangeMethodSigma * r.rangeMethodSigma) + kEnd + kEnd;
    const double tolerance = record.optionValue(gg::kValueTolerance);
    // The whole tolerance block depends on a given tolerance. With k = 6, sigma 0.5 and tolerance
    // 20 the gage R&R is 3 and takes 15 percent of the tolerance.
    if (given(tolerance)) {
        out += std::string("Tolerance Analysis") + kEnd + "------------------" + kEnd;
        out += "Gage R&R = " + N16(k * r.rangeMethodSigma) + kEnd;
        out += "Percent of tolerance = " + N16(100.0 * k * r.rangeMethodSigma / tolerance) + kEnd + kEnd;
        out += "Sigma intervals = " + N16(k) + kEnd;
        out += "Tolerance = " + N16(tolerance) + kEnd + kEnd;
    }
    return out;
}

} // namespace quental
