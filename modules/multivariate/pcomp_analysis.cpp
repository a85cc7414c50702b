/*
 * Runs a principal components extraction on a record and turns the stored outcome into report
 * texts and sheet columns. ComputePrincipalComponents gathers the variables' columns and the
 * settings, and StoreExtraction writes the outcome into the record's option words and column
 * table. The text builders and PcompSavedValues work from what is stored there, so the extraction
 * has to come first. ExtractionSummaryText also writes to the record: it leaves the explained
 * percentage that varianceSentence reads. Mode, title and heading parameters let the same builders
 * serve factor texts. SavePcompResults asks for target columns and hands the values to
 * WriteSavedResults.
 */
#include "modules/multivariate/pcomp_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>

#include "kit/saved_columns.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/module_save_results_dialog.h"
#include "modules/framework/number_format.h"
#include "modules/multivariate/error_ids.h"
#include "records/analysis_record.h"
#include "records/missing_value.h"
#include "records/pcomp_layout.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "resources/NORBEX/norbex_ids.h"

namespace polmare {
namespace {

namespace ids = resource_ids::norbex;

namespace mf = modframework;
namespace multv = records::multv;
namespace pc = records::pcomp;

// Characters given to each column of numbers. The "%13d" column numbers, the 12 dashes with their
// blank and the width passed to FormatNumberLeft all repeat this 13, so they have to change
// together.
constexpr int kNumberColumn = 13;
constexpr int kLeastNameWidth = 10;
// Characters after which ScoresTable stops adding rows. It is tested before a row is written, so
// the text can end somewhat above it.
constexpr std::size_t kListingLimit = 59952;
const std::string kLineEnd = "\r\n";

std::int32_t word(const records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

// The format must take exactly one int. The formats used here give at most 13 characters, well
// within the buffer.
std::string printed(const char* format, int value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// A resource string holding one "%d".
std::string withCount(const std::string& format, int value)
{
    const auto at = format.find("%d");
    return at == std::string::npos ? format : format.substr(0, at) + std::to_string(value) + format.substr(at + 2);
}

// Fills up with blanks but never shortens: a text already longer than the width comes back whole,
// so callers that need a fixed width must cut it first.
std::string padded(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

// The empty vector is static so that a reference can be returned for an entry without numbers. A
// returned reference looks into the record and holds only until that entry's data is replaced.
const std::vector<double>& block(const records::CProcDoc& record, int entry)
{
    static const std::vector<double> none;
    const std::vector<double>* values = record.columnTable[static_cast<std::size_t>(entry)].numbers();
    return values ? *values : none;
}

// An index past the end reads as a missing value, which lets the tables and saved columns be built
// from blocks that are short or empty.
double at(const std::vector<double>& values, std::size_t index)
{
    return index < values.size() ? values[index] : records::kMissing;
}

// The loops over variables take their bound from here: the clamp keeps a negative or too large
// count from indexing outside variableTable.
int variableCount(const records::CProcDoc& record)
{
    return std::clamp<int>(record.variableCount, 0, records::kVariableTableSize);
}

std::string nameOf(const records::CProcDoc& record, int variable)
{
    return mf::TrimBlanks(record.variableTable[static_cast<std::size_t>(variable)].expression);
}

// The name column: the longest trimmed name, at least 10.
int nameWidth(const records::CProcDoc& record)
{
    std::size_t width = kLeastNameWidth;
    for (int j = 0; j < variableCount(record); ++j)
        width = std::max(width, nameOf(record, j).size());
    return static_cast<int>(width);
}

// Columns of numbers that fit beside a label column; at least one, so every column is shown.
int columnsPerBlock(int pageWidth, int labelWidth)
{
    // A page of 80 with a label column of 11 leaves 69 characters, so 69 / 13 = 5 columns. The
    // minimum of 1 also keeps the callers' loops, which step by this number, from standing still
    // on a narrow page.
    return std::max((pageWidth - labelWidth) / kNumberColumn, 1);
}

// A row counts as complete only if its stored flag is nonzero; without flags, or for a row outside
// them, the answer is false.
bool rowComplete(const records::CProcDoc& record, int row)
{
    const std::vector<std::int32_t>* flags = record.columnTable[multv::kBlockRowFlags].flags();
    return flags && row >= 0 && static_cast<std::size_t>(row) < flags->size() && (*flags)[static_cast<std::size_t>(row)];
}

} // namespace

// Gives code outside the unnamed namespace the same view of a stored block, with the same empty
// vector when the entry has no numbers.
const std::vector<double>& ResultBlock(const records::CProcDoc& record, int entry)
{
    return block(record, entry);
}

// The spans look into the record's own vectors and copy nothing, so they hold only while the
// variables' data stays unchanged.
std::vector<std::span<const double>> RecordColumns(const records::CProcDoc& record)
{
    std::vector<std::span<const double>> columns;
    for (int j = 0; j < variableCount(record); ++j) {
        // One variable without numbers empties the whole result instead of being skipped, since
        // dropping it would shift the later columns against their variable numbers.
        const std::vector<double>* values = record.variableTable[static_cast<std::size_t>(j)].numbers();
        if (!values)
            return {};
        columns.emplace_back(*values);
    }
    return columns;
}

// Number and minimum eigenvalue are both copied whichever criterion is set; givenNumber tells them
// apart, in the same sense in which extractionSentence reads that option word.
ExtractionSettings PcompSettingsOf(const records::CProcDoc& record)
{
    ExtractionSettings settings;
    settings.pairwise = word(record, pc::kOptPairwise) != 0;
    settings.standardize = word(record, pc::kOptStandardize) != 0;
    settings.givenNumber = word(record, pc::kOptGivenNumber) != 0;
    settings.numberToExtract = word(record, pc::kOptNumberToExtract);
    settings.minimumEigenvalue = record.optionValue(pc::kValueMinimumEigenvalue);
    return settings;
}

// Everything the report and save functions later need is copied here, including the error id,
// which they test before showing results. The kept count and row extent stored in the words bound
// their loops.
void StoreExtraction(records::CProcDoc& record, const Extraction& x)
{
    record.errorMessageId = x.errorId;
    auto& words = record.optionBlock1;
    words[pc::kOptCompleteRows] = x.completeRows;
    words[pc::kOptVariableCount] = x.p;
    words[pc::kOptMatrixInput] = x.matrixInput ? 1 : 0;
    words[pc::kOptKept] = x.kept;
    words[pc::kOptRowExtent] = x.rowExtent;
    auto& table = record.columnTable;
    table[multv::kBlockRowFlags].data = std::vector<std::int32_t>(x.rowComplete.begin(), x.rowComplete.end());
    table[multv::kBlockEigenvalues].data = x.eigenvalues;
    table[multv::kBlockMatrix].data = x.matrix;
    table[multv::kBlockWeights].data = x.weights;
    table[multv::kBlockMeans].data = x.means;
    table[multv::kBlockDeviations].data = x.deviations;
    // Goes through all possible score entries, not just those in x: after a run with 5 components,
    // one with 2 has to free the other 3, or old scores would remain in the record.
    for (int c = 0; c < records::kVariableTableSize; ++c) {
        auto& entry = table[static_cast<std::size_t>(multv::kBlockFirstScore + c)];
        if (static_cast<std::size_t>(c) < x.scores.size())
            entry.data = x.scores[static_cast<std::size_t>(c)];
        else
            entry.freeData();
    }
}

void ComputePrincipalComponents(records::CProcDoc& record)
{
    const std::vector<std::span<const double>> columns = RecordColumns(record);
    Extraction x;
    // No columns means either no variables or one without numbers. The otherwise default
    // extraction is still stored, so results of an earlier run are replaced along with the error
    // being set.
    if (columns.empty()) {
        x.errorId = kNotEnoughData;
    } else {
        const int rows = std::max<int>(record.rowsAtSetup, 0);
        x = ExtractComponents(columns, rows, PcompSettingsOf(record), nullptr);
    }
    StoreExtraction(record, x);
}

// Translates an extraction's error id into the id of the string to show; an id not listed is taken
// to be a string id already. The two kOutOfMemory names are different constants: the unqualified
// one is the module's error id, the qualified one the message.
int ErrorMessageOf(int errorId)
{
    switch (errorId) {
    case 1:
        return kInvalidData;
    case kOutOfMemory:
        return resource_ids::norbex::kOutOfMemory;
    case 3:
        return kNotEnoughData;
    default:
        return errorId;
    }
}

// Mode 0 words the summary for components; mode 1 words it for factors and adds the communalities.
// The record is not const because the explained percentage is stored on the way, so this has to
// run before varianceSentence can quote the current figure.
std::string ExtractionSummaryText(records::CProcDoc& record, int mode)
{
    std::string text;
    text.reserve(10240);
    text += mf::LoadResString(pc::kPcompProcCode + pc::kSummaryItem) + kLineEnd + kLineEnd;
    text += mf::LoadResString(ids::kLabelDataVariables) + kLineEnd;
    for (int j = 0; j < variableCount(record); ++j)
        text += "     " + record.variableTable[static_cast<std::size_t>(j)].expression + kLineEnd;
    if (!record.selectionEntry.expression.empty())
        text += mf::LoadResString(ids::kLabelSelectionVariable) + record.selectionEntry.expression + kLineEnd;
    text += kLineEnd;
    const bool matrix = word(record, pc::kOptMatrixInput) != 0;
    text += mf::LoadResString(pc::text::kDataInput) +
            mf::LoadResString(matrix ? pc::text::kMatrixInput : pc::text::kObservationsInput) + kLineEnd;
    // Matrix input has no observations, so the count of complete rows and the treatment of missing
    // values are left out.
    if (!matrix)
        text += withCount(mf::LoadResString(pc::text::kCompleteRows), word(record, pc::kOptCompleteRows)) +
                mf::LoadResString(pc::text::kMissingTreatment) +
                mf::LoadResString(word(record, pc::kOptPairwise) ? pc::text::kPairwise : pc::text::kListwise) +
                kLineEnd;
    text += mf::LoadResString(pc::text::kStandardizedLabel) +
            mf::LoadResString(word(record, pc::kOptStandardize) ? pc::text::kStandardizedYes
                                                                 : pc::text::kStandardizedNo) +
            kLineEnd;
    // After a failed extraction the text ends with the message. Nothing below runs, so
    // explainedPercent is not touched either.
    if (record.errorMessageId != 0)
        return text + kLineEnd + mf::LoadResString(ErrorMessageOf(record.errorMessageId)) + kLineEnd;

    const int k = word(record, pc::kOptKept);
    text += kLineEnd;
    if (mode == 0)
        text += mf::LoadResString(pc::text::kExtractionMethod);
    else
        text += mf::LoadResString(pc::text::kFactoringMethod) +
                mf::LoadResString(word(record, pc::kOptFactoringMethod) ? pc::text::kClassicalFactoring
                                                                         : pc::text::kPrincipalFactoring);
    text += kLineEnd + mf::LoadResString(pc::text::kKeptLabel) + std::to_string(k) + kLineEnd;

    text += kLineEnd + mf::LoadResString(mode == 0 ? pc::text::kComponentsTableTitle : pc::text::kFactorsTableTitle) +
            kLineEnd;
    const std::string rule = mf::LoadResString(pc::text::kRuleLine);
    text += rule + kLineEnd;
    text += mf::LoadResString(mode == 0 ? pc::text::kComponentsHeading1 : pc::text::kFactorsHeading1) + kLineEnd;
    text += mf::LoadResString(mode == 0 ? pc::text::kComponentsHeading2 : pc::text::kFactorsHeading2) + kLineEnd;
    const std::vector<double>& eigenvalues = block(record, multv::kBlockEigenvalues);
    // The total covers all eigenvalues, not just the kept ones, so the percentages are shares of
    // the whole variance. The sums use long double to lose less to rounding.
    long double total = 0;
    for (double d : eigenvalues)
        total += d;
    long double cumulative = 0;
    auto& results = record.results<pc::PcompResults>();
    // Reset first because the loop sets it only on reaching row k; with k at 0 the figure stays 0.
    results.explainedPercent = 0;
    for (std::size_t i = 0; i < eigenvalues.size(); ++i) {
        cumulative += eigenvalues[i];
        // Eigenvalues 2, 1, 1 give 50, 25 and 25 percent, cumulating to 50, 75 and 100. A total
        // that is not positive prints zeros instead of dividing by it.
        const double percent = total > 0 ? static_cast<double>(100.0L * eigenvalues[i] / total) : 0.0;
        const double cumulativePercent = total > 0 ? static_cast<double>(100.0L * cumulative / total) : 0.0;
        text += printed("%5d", static_cast<int>(i) + 1) + "       " + mf::FormatNumberLeft(eigenvalues[i], 12) +
                mf::FormatFixed(percent, 8, 3) + mf::FormatFixed(cumulativePercent, 13, 3) + kLineEnd;
        // Table rows count from 1, so this is the last kept component. With eigenvalues 2, 1, 1
        // and k = 2 the stored figure is 75.
        if (static_cast<int>(i) + 1 == k)
            results.explainedPercent = cumulativePercent;
    }
    text += rule + kLineEnd;

    if (mode == 1)
        text += kLineEnd + CommunalityTable(record, block(record, multv::kBlockCommunalities),
                                            pc::text::kCommunalityHeading1, pc::text::kCommunalityHeading2);
    return text;
}

// The loading of variable j on column c is read at j * stride + c, so stride is the row length of
// the matrix and may exceed the number of columns shown. Columns that don't fit the page continue
// in further blocks, each repeating the variable names.
std::string LoadingsTable(const records::CProcDoc& record, const std::vector<double>& loadings, int stride,
                          int columns, int heading, int pageWidth)
{
    std::string text;
    const int p = variableCount(record);
    const int w = nameWidth(record);
    // The 1 is the blank after the name. With names of 10 and a page of 80, five columns fit, so 7
    // columns come out as blocks of 5 and 2.
    const int perBlock = columnsPerBlock(pageWidth, w + 1);
    const std::string shown = mf::LoadResString(heading);
    const auto indent = [](int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), ' '); };
    for (int first = 0; first < columns; first += perBlock) {
        const int last = std::min(first + perBlock, columns);
        text += indent(w + 1);
        for (int c = first; c < last; ++c)
            text += shown;
        // Each number is right-aligned in 13 characters; starting 8 short of the column's left
        // edge puts its last digit on the column's fifth character, roughly below the heading's
        // middle.
        text += kLineEnd + indent(w - 7);
        for (int c = first; c < last; ++c)
            text += printed("%13d", c + 1);
        text += kLineEnd + indent(w + 1);
        for (int c = first; c < last; ++c)
            text += "------------ ";
        text += kLineEnd;
        for (int j = 0; j < p; ++j) {
            text += padded(nameOf(record, j), static_cast<std::size_t>(w)) + " ";
            for (int c = first; c < last; ++c)
                text += mf::FormatNumberLeft(at(loadings, static_cast<std::size_t>(j * stride + c)), 13);
            text += kLineEnd;
        }
        text += kLineEnd + kLineEnd;
    }
    return text;
}

// Expects one value per variable, in the order of the variable table; where the vector is too
// short, the value prints as missing. The rule lines and the gap in the heading grow with the name
// column.
std::string CommunalityTable(const records::CProcDoc& record, const std::vector<double>& communalities, int title,
                             int variableHeading)
{
    const int w = nameWidth(record);
    const std::string dashes = std::string(static_cast<std::size_t>(w) + 1, '-') + "--------------";
    std::string text = std::string(static_cast<std::size_t>(w) + 1, ' ') + mf::LoadResString(title) + kLineEnd;
    text += mf::LoadResString(variableHeading) + std::string(static_cast<std::size_t>(std::max(w - 9, 0)), ' ') +
            mf::LoadResString(pc::text::kCommunalityHeading3) + kLineEnd;
    text += dashes + kLineEnd;
    for (int j = 0; j < variableCount(record); ++j)
        text += padded(nameOf(record, j), static_cast<std::size_t>(w)) + " " +
                mf::FormatNumberLeft(at(communalities, static_cast<std::size_t>(j)), 13, mf::OpenSide::Blank) +
                kLineEnd;
    return text + dashes + kLineEnd;
}

// The weights are stored p to a row, hence p as the stride. Clamping the kept count to p keeps a
// column index from running into the next variable's row.
std::string ComponentWeightsText(const records::CProcDoc& record, int pageWidth)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError);
    const int p = variableCount(record);
    return mf::LoadResString(pc::text::kWeightsHeading) + kLineEnd + kLineEnd +
           LoadingsTable(record, block(record, multv::kBlockWeights), p,
                         std::clamp<int>(word(record, pc::kOptKept), 0, p), pc::text::kComponentColumn, pageWidth);
}

std::string ComponentDataTableText(const records::CProcDoc& record, int pageWidth)
{
    return ScoresTable(record, pc::text::kDataTableHeading, pc::text::kComponentColumn, pc::text::kMatrixNoScores,
                       pageWidth);
}

// Lists one line per row of data, with the point label if a label variable is named, and continues
// in further blocks when the components don't fit the page. A failed extraction or matrix input,
// which has no rows to score, gives a message instead.
std::string ScoresTable(const records::CProcDoc& record, int title, int columnHeading, int matrixMessage,
                        int pageWidth)
{
    if (record.errorMessageId != 0)
        return mf::LoadResString(ids::kNoOutputDataError);
    if (word(record, pc::kOptMatrixInput) != 0)
        return mf::LoadResString(matrixMessage);
    const bool labels = !record.columnTable[multv::kLabelEntry].expression.empty();
    const int k = std::clamp<int>(word(record, pc::kOptKept), 0, variableCount(record));
    const int rows = std::max<int>(word(record, pc::kOptRowExtent), 0);
    std::string text;
    // Only an estimate, to avoid repeated reallocation while rows are appended; the text may grow
    // past it.
    text.reserve(static_cast<std::size_t>(13 * k + 24) * static_cast<std::size_t>(rows + 10) + 2048);
    text += mf::LoadResString(title) + kLineEnd + kLineEnd;
    const int labelWidth = labels ? multv::kPointLabelWidth + 1 : 0;
    // The 8 is the row number's column, matching "%-8d" and the six dashes with two blanks below.
    const int perBlock = columnsPerBlock(pageWidth, labelWidth + 8);
    const std::string heading = mf::LoadResString(columnHeading);
    for (int first = 0; first < k; first += perBlock) {
        const int last = std::min(first + perBlock, k);
        text += std::string(static_cast<std::size_t>(8 + labelWidth), ' ');
        for (int c = first; c < last; ++c)
            text += heading;
        text += kLineEnd + mf::LoadResString(pc::text::kRowColumn);
        if (labels)
            text += mf::LoadResString(pc::text::kLabelColumn);
        // The first number is narrower because the row and label headings already stand before it
        // on the line; the later ones follow at the full column distance.
        for (int c = first; c < last; ++c)
            text += printed(c == first ? "%5d" : "%13d", c + 1);
        text += kLineEnd + "------  " + (labels ? "---------------  " : "");
        for (int c = first; c < last; ++c)
            text += "------------ ";
        text += kLineEnd;
        for (int r = 0; r < rows; ++r) {
            // The break leaves only this block. The text stays above the limit, so each later
            // block prints its headings and then stops at once with "...".
            if (text.size() > kListingLimit) {
                text += "..." + kLineEnd + kLineEnd;
                break;
            }
            text += printed("%-8d", r + 1);
            if (labels)
                text += PointLabelText(record, r, multv::kPointLabelWidth) + " ";
            // A row that was not complete keeps its number and label but shows no scores, so the
            // listing still lines up with the rows of the sheet.
            if (rowComplete(record, r))
                for (int c = first; c < last; ++c)
                    text += mf::FormatNumberLeft(
                        at(block(record, multv::kBlockFirstScore + c), static_cast<std::size_t>(r)), 13);
            text += kLineEnd;
        }
        text += kLineEnd + kLineEnd;
    }
    return text;
}

std::string PointLabelText(const records::CProcDoc& record, int row, int width)
{
    return PointLabelText(record.columnTable[multv::kLabelEntry], row, width);
}

// Character labels are packed labels.width apiece, so row 2 of width 8 starts at character 16; the
// piece is trimmed, cut to the asked width and padded again. Numeric labels are formatted instead.
// A negative row, one past the end or a missing value gives blanks, so the columns after the label
// stay in place.
std::string PointLabelText(const records::VariableEntry& labels, int row, int width)
{
    const auto size = static_cast<std::size_t>(width);
    if (const std::string* characters = labels.characters(); characters && labels.width > 0) {
        const auto start = static_cast<std::size_t>(row) * static_cast<std::size_t>(labels.width);
        if (row < 0 || start >= characters->size())
            return std::string(size, ' ');
        return padded(mf::TrimBlanks(characters->substr(start, static_cast<std::size_t>(labels.width))).substr(0, size),
                      size);
    }
    const std::vector<double>* numbers = labels.numbers();
    // The row is raised to 0 just for the lookup, since a negative one would turn into a huge
    // index; the test below still blanks it.
    const double value = numbers ? at(*numbers, static_cast<std::size_t>(std::max(row, 0))) : records::kMissing;
    if (!numbers || row < 0 || records::isMissing(value))
        return std::string(size, ' ');
    // Whole numbers print without decimals, 3.0 as "3", while 2.5 goes to the general format. The
    // bound keeps the cast to int within range.
    if (value == std::floor(value) && std::fabs(value) < 2147483647.0)
        return padded(printed("%d", static_cast<int>(value)), size);
    return padded(mf::FormatNumber(value, 20), size);
}

// Returns three groups in the order of the save dialog's items: eigenvalues, weights, scores. The
// first holds one column, the other two a column per kept component, and cells without a value are
// missing.
std::vector<std::vector<std::vector<double>>> PcompSavedValues(const records::CProcDoc& record)
{
    const int p = variableCount(record);
    const int k = std::clamp<int>(word(record, pc::kOptKept), 0, p);
    // All columns share one length, and weights need a cell per variable: 3 rows of data with 5
    // variables make columns of 5. Without the maximum, writing the weights would run past the
    // column's end.
    const auto rows = static_cast<std::size_t>(std::max<int>(word(record, pc::kOptRowExtent), p));
    std::vector<std::vector<std::vector<double>>> saved(3);
    std::vector<double> eigenvalues(rows, records::kMissing);
    const std::vector<double>& found = block(record, multv::kBlockEigenvalues);
    std::copy_n(found.begin(), std::min(found.size(), rows), eigenvalues.begin());
    saved[0].push_back(std::move(eigenvalues));
    const std::vector<double>& weights = block(record, multv::kBlockWeights);
    for (int c = 0; c < k; ++c) {
        std::vector<double> column(rows, records::kMissing);
        for (int j = 0; j < p; ++j)
            column[static_cast<std::size_t>(j)] = at(weights, static_cast<std::size_t>(j * p + c));
        saved[1].push_back(std::move(column));
        std::vector<double> scores(rows, records::kMissing);
        const std::vector<double>& found = block(record, multv::kBlockFirstScore + c);
        // Scores of incomplete rows stay missing, so each score remains at the row of its
        // observation.
        for (std::size_t r = 0; r < rows; ++r)
            if (rowComplete(record, static_cast<int>(r)))
                scores[r] = at(found, r);
        saved[2].push_back(std::move(scores));
    }
    return saved;
}

void SavePcompResults(records::CProcDoc& record)
{
    orvan::SheetAccess& sheet = mf::moduleContext().sheet();
    // The sheet's cells must be loaded before values go into them.
    sheet.load();
    // The dialog is asked for at least one column per item even when nothing was kept.
    const int k = std::max<int>(word(record, pc::kOptKept), 1);
    mf::CSaveResultsDialog dialog;
    constexpr int kLabels[] = {pc::kSavedEigenvalues, pc::kSavedWeights, pc::kSavedScores};
    dialog.count = static_cast<int>(std::size(kLabels));
    dialog.procedure = record.procCode;
    dialog.helpContext = pc::kSaveResultsHelp;
    // The item order has to match the groups of PcompSavedValues, because WriteSavedResults pairs
    // them by index. The string after each label's id is the item's target text. The eigenvalues,
    // always a single column, pass 0 where the others pass k.
    for (std::size_t item = 0; item < std::size(kLabels); ++item) {
        dialog.labels[item] = mf::LoadResString(kLabels[item]);
        dialog.targets[item] = mf::LoadResString(kLabels[item] + 1);
        dialog.columnCounts[item] = item == 0 ? 0 : k;
    }
    // Leaving the dialog other than by OK writes nothing to the sheet.
    if (dialog.doModal() != platform::kIdOk)
        return;
    WriteSavedResults(dialog, PcompSavedValues(record));
}

// Group i of the values belongs to item i of the dialog, so there may be no more groups than the
// dialog has items. Items not ticked are skipped.
void WriteSavedResults(const modframework::CSaveResultsDialog& dialog,
                       const std::vector<std::vector<std::vector<double>>>& saved)
{
    orvan::SheetAccess& sheet = mf::moduleContext().sheet();
    const orvan::NumericProfile& profile = mf::moduleContext().numericProfile();
    const platform::WaitCursor wait;
    sheet.beginWriting();
    for (std::size_t item = 0; item < saved.size(); ++item) {
        if (!dialog.selected[item])
            continue;
        const std::vector<int>& columns = dialog.allColumns[item];
        // Stops at the shorter of the two lists: with 4 value columns and 3 target columns the
        // fourth is not written.
        for (std::size_t m = 0; m < saved[item].size() && m < columns.size(); ++m) {
            std::vector<std::string> cells;
            // Cells go to the sheet as text made with the sheet's numeric profile, missing values
            // included.
            for (const double v : saved[item][m])
                cells.push_back(orvan::SavedValueText(v, profile));
            sheet.writeColumn(columns[m], cells);
        }
    }
    // Closes the beginWriting above; no path between the two returns early, and code added there
    // should keep it so.
    sheet.endWriting();
    sheet.setChangedFlag(1);
}

} // namespace polmare
