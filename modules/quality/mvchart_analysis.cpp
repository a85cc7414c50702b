/*
 * Carries the multivariate T-squared chart between the analysis record and the plain computation.
 * MvInputOf turns the loaded columns, exclusion flags and options into a TSquaredInput;
 * ComputeMvChart runs ComputeTSquared on it and writes the counts, limit, vectors and error id
 * back. The summary, the report and Save Results then build on what the record holds, so they show
 * the state of the last computation. The exclusion list is shared state: ApplyMvChartExclusions
 * edits it and computes again. An error id other than 0 ends the summary early, replaces the
 * report and makes saving do nothing.
 */
#include "modules/quality/mvchart_analysis.h"

#include <algorithm>
#include <cstdio>

#include "kit/saved_columns.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/framework/module_save_results_dialog.h"
#include "modules/quality/chart_record.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/missing_value.h"
#include "records/mvchart_layout.h"
#include "resources/SOVRIN/sovrin_ids.h"

namespace quental {
namespace {

namespace ids = resource_ids::sovrin;

namespace mv = records::mvchart;
namespace mf = modframework;
using records::isMissing;
using records::kMissing;

constexpr const char* kEnd = "\r\n";
constexpr int kAnalysisNone = -32768;
// Checked against the report's length before a row is added, so a report may end slightly past
// this size but not in the middle of a row.
constexpr std::size_t kLongestReport = 60000;
constexpr int kColumnWidth = 20;
constexpr int kObservationWidth = 16;
// The rule spans the fixed part of a report line: 16 for the observation number, 1 for the mark, 1
// space and 20 for T-squared, 38 in all. A change to either width above has to be carried over
// here.
constexpr std::size_t kRuleWidth = 38;

std::string text(int id)
{
    return mf::LoadResString(id);
}

// A sentence with its "%d" filled.
std::string withCount(int id, int count)
{
    // The resource text serves as the format itself, so it must take exactly one int. The result
    // is cut at 255 characters.
    const std::string form = text(id);
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, form.c_str(), count);
    return buffer;
}

// Gives an empty vector when the entry holds no numbers, which lets MvInputOf pad it to full
// length like a short column.
std::vector<double> numbersOf(const records::VariableEntry& entry)
{
    const std::vector<double>* values = entry.numbers();
    return values ? *values : std::vector<double>{};
}

// The number of rows all per-row vectors are brought to. The count kept at set-up wins; without
// one the longest loaded variable decides, so columns of 10 and 12 values give 12 rows.
std::size_t rowsOf(const records::CProcDoc& record)
{
    if (record.rowsAtSetup > 0)
        return static_cast<std::size_t>(record.rowsAtSetup);
    std::size_t rows = 0;
    for (int k = 0; k < MvVariableCount(record); ++k)
        if (const std::vector<double>* values = record.variableTable[static_cast<std::size_t>(k)].numbers())
            rows = std::max(rows, values->size());
    return rows;
}

// The element type decides how the entry is read back: doubles through MvVector, 32-bit integers
// through MvFlags. The vector replaces the old one, so references taken from those two before a
// new computation must not be used after it.
template <class T> void storeVector(records::CProcDoc& record, int entry, std::vector<T> values)
{
    record.columnTable[static_cast<std::size_t>(entry)].data = std::move(values);
}

} // namespace

int MvVariableCount(const records::CProcDoc& record)
{
    // Keeps the count within the table's limit whatever the record holds, since every loop over
    // the variables in this code indexes variableTable up to it.
    return std::clamp(record.variableCount, 0, mv::kMostVariables);
}

const std::vector<double>& MvVector(const records::CProcDoc& record, int entry)
{
    // A reference is returned, so the empty case needs a vector that outlives the call.
    static const std::vector<double> none;
    const std::vector<double>* values = record.columnTable[static_cast<std::size_t>(entry)].numbers();
    return values ? *values : none;
}

const std::vector<std::int32_t>& MvFlags(const records::CProcDoc& record, int entry)
{
    static const std::vector<std::int32_t> none;
    const std::vector<std::int32_t>* flags = record.columnTable[static_cast<std::size_t>(entry)].flags();
    return flags ? *flags : none;
}

bool MvExcluded(const records::CProcDoc& record, std::size_t row)
{
    // A row past the end of the list, or a record without a list, counts as not excluded.
    const std::vector<std::int32_t>* flags = record.exclusionEntry.flags();
    return flags && row < flags->size() && (*flags)[row] != 0;
}

// Brings every part to the same number of rows, as ComputeTSquared takes its row count from the
// first column. The standard values are engaged only when their option words are set, and
// ComputeMvChart sets those words from the fields; called before it, this would see the words of
// the previous run.
TSquaredInput MvInputOf(const records::CProcDoc& record)
{
    TSquaredInput input;
    const std::size_t rows = rowsOf(record);
    for (int k = 0; k < MvVariableCount(record); ++k) {
        std::vector<double> column = numbersOf(record.variableTable[static_cast<std::size_t>(k)]);
        // A short column is filled with missing values, which makes those rows incomplete instead
        // of shifting or dropping them.
        column.resize(rows, kMissing);
        input.columns.push_back(std::move(column));
    }
    if (const std::vector<std::int32_t>* flags = record.exclusionEntry.flags())
        input.excluded = *flags;
    input.excluded.resize(rows, 0);
    if (record.optionBlock1[mv::kWordStandardMeansGiven] != 0)
        input.standardMeans = numbersOf(record.columnTable[mv::kEntryStandardMeans]);
    if (record.optionBlock1[mv::kWordStandardCovGiven] != 0)
        input.standardCovariances = numbersOf(record.columnTable[mv::kEntryStandardCovariances]);
    input.alphaPercent = record.optionValue(mv::kValueAlphaPercent);
    return input;
}

void ComputeMvChart(records::CProcDoc& record, bool resetExclusions)
{
    // Flags are matched to rows by position, so a list of another length says nothing about the
    // present rows and is replaced by zeros, just as on a reset.
    const std::size_t rows = rowsOf(record);
    const std::vector<std::int32_t>* flags = record.exclusionEntry.flags();
    if (resetExclusions || !flags || flags->size() != rows) {
        record.exclusionEntry.data = std::vector<std::int32_t>(rows, 0);
        record.exclusionEntry.count = static_cast<std::int32_t>(rows);
    }
    // The standard fields count as given when they hold text.
    record.optionBlock1[mv::kWordStandardMeansGiven] =
        mf::IsBlankString(record.columnTable[mv::kEntryStandardMeans].expression) ? 0 : 1;
    record.optionBlock1[mv::kWordStandardCovGiven] =
        mf::IsBlankString(record.columnTable[mv::kEntryStandardCovariances].expression) ? 0 : 1;

    // Must come after the two option words are set, because MvInputOf reads them to decide whether
    // the standards take part.
    const TSquaredResult r = ComputeTSquared(MvInputOf(record));
    record.errorMessageId = r.error;
    // A singular covariance matrix is said at once, as well as in the panes.
    if (r.error == ids::kLinearlyDependent)
        mf::ShowWarningById(ids::kLinearlyDependent);
    // The results are stored after an error as well and hold what was reached by then. With too
    // few rows, for example, the complete flags are set, T-squared is missing in every row and the
    // means are empty.
    record.optionBlock1[mv::kWordIncludedCount] = r.included;
    record.optionBlock1[mv::kWordVariableCount] = r.variables;
    record.optionBlock1[mv::kWordExcludedCount] = r.excludedComplete;
    record.optionBlock1[mv::kWordBeyondCount] = r.beyond;
    record.setOptionValue(mv::kValueUcl, r.ucl);
    storeVector(record, mv::kVecComplete, r.complete);
    storeVector(record, mv::kVecMeans, r.means);
    storeVector(record, mv::kVecCovariance, r.covariance);
    storeVector(record, mv::kVecInverse, r.inverse);
    storeVector(record, mv::kVecWork, r.work);
    storeVector(record, mv::kVecTSquared, r.tSquared);
    storeVector(record, mv::kVecBeyond, r.beyondFlags);
}

void ApplyMvChartExclusions(records::CProcDoc& record, MvExclusion method)
{
    // The edit is made on a copy of the input and only its flags are written back. The row numbers
    // come from the exclude and include words, which the caller must have set first.
    TSquaredInput input = MvInputOf(record);
    ApplyMvExclusions(input, method, record.optionBlock1[mv::kWordExcludeRow],
                      record.optionBlock1[mv::kWordIncludeRow]);
    record.exclusionEntry.data = input.excluded;
    record.exclusionEntry.count = static_cast<std::int32_t>(input.excluded.size());
    // False keeps the list just stored; true would clear it again before computing.
    ComputeMvChart(record, false);
}

std::string MvSummaryText(records::CProcDoc& record)
{
    std::string out = text(mv::kProcCode + mv::kSummaryItem) + kEnd + kEnd;
    out += text(ids::kLabelDataVariables) + kEnd;
    for (int k = 0; k < MvVariableCount(record); ++k)
        out += "     " + record.variableTable[static_cast<std::size_t>(k)].expression + kEnd;
    if (!mf::IsBlankString(record.selectionEntry.expression))
        out += text(ids::kLabelSelectionVariable) + record.selectionEntry.expression + kEnd;
    out += kEnd;
    // After an error the counts and the limit mean nothing, so the text stops at the message,
    // below the variables it concerns.
    if (record.errorMessageId != 0)
        return out + ErrorText(record.errorMessageId) + kEnd;
    const double alpha = record.optionValue(mv::kValueAlphaPercent);
    out += withCount(ids::kCompleteCasesCount, record.optionBlock1[mv::kWordIncludedCount]) + kEnd;
    out += withCount(ids::kCasesExcluded, record.optionBlock1[mv::kWordExcludedCount]) + kEnd + kEnd;
    // Alpha is kept in percent and shown as a fraction: 5 is printed as 0.05.
    out += text(ids::kMvUcl) + mf::FormatNumber(record.optionValue(mv::kValueUcl), 16) + text(ids::kForAlpha) +
           mf::FormatNumber(alpha / 100.0, 16) + kEnd + kEnd;
    out += withCount(ids::kMvBeyondLimitsCount, record.optionBlock1[mv::kWordBeyondCount]) + kEnd + kEnd;
    return out;
}

// One line for each complete row, numbered by its place in the data, so the numbers jump where
// incomplete rows are left out. They are the same numbers the exclusion functions take.
std::string MvReportText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return text(ids::kNoOutputDataError) + kEnd;
    const int p = MvVariableCount(record);
    const bool showData = record.optionBlock1[mv::kWordReportShowsData] != 0;
    const double ucl = record.optionValue(mv::kValueUcl);
    std::string out = text(ids::kMultivariateReport) + kEnd + kEnd;
    out += text(ids::kMvAlpha) + mf::FormatNumber(record.optionValue(mv::kValueAlphaPercent) / 100.0, 16) + kEnd + kEnd;
    out += text(ids::kMvReportLegend) + mf::FormatNumber(ucl, 16) + kEnd + kEnd;
    out += text(ids::kMvReportColumns);
    if (showData)
        for (int k = 0; k < p; ++k) {
            std::string name = record.variableTable[static_cast<std::size_t>(k)].expression;
            // Shorter names are padded to the 20 characters of the values below them; a longer one
            // is kept whole.
            if (name.size() < static_cast<std::size_t>(kColumnWidth))
                name.resize(static_cast<std::size_t>(kColumnWidth), ' ');
            out += name;
        }
    out += kEnd;
    // With three variables shown the rule is 38 + 3 * 20 = 98 characters long.
    const std::string rule(kRuleWidth + (showData ? static_cast<std::size_t>(kColumnWidth * p) : 0), '-');
    out += rule + kEnd;
    const std::vector<std::int32_t>& complete = MvFlags(record, mv::kVecComplete);
    const std::vector<std::int32_t>& beyond = MvFlags(record, mv::kVecBeyond);
    const std::vector<double>& t2 = MvVector(record, mv::kVecTSquared);
    // Both lengths bound the loop, so a record that has not been computed gives a report with
    // headings and no rows.
    for (std::size_t row = 0; row < complete.size() && row < t2.size(); ++row) {
        if (complete[row] == 0)
            continue;
        if (out.size() > kLongestReport) {
            out += std::string("...") + kEnd;
            break;
        }
        char number[32];
        std::snprintf(number, sizeof number, "%-*d", kObservationWidth, static_cast<int>(row + 1));
        out += number;
        // X for an excluded row comes before the star for one beyond the limit; excluded rows keep
        // their T-squared in the report.
        out += MvExcluded(record, row) ? 'X' : row < beyond.size() && beyond[row] != 0 ? '*' : ' ';
        out += ' ';
        out += mf::FormatNumberLeft(t2[row], kColumnWidth);
        if (showData)
            for (int k = 0; k < p; ++k) {
                const std::vector<double>* values = record.variableTable[static_cast<std::size_t>(k)].numbers();
                out += mf::FormatNumberLeft(values && row < values->size() ? (*values)[row] : kMissing, kColumnWidth);
            }
        out += kEnd;
    }
    out += rule + kEnd;
    return out;
}

// The common length of the saved columns. T-squared always counts, chosen or not: with 20 rows and
// 5 variables the covariances need 25 cells, so saving them makes every column 25 long, and
// without them it is 20.
std::size_t MvSavedLength(const records::CProcDoc& record, bool means, bool covariances)
{
    std::size_t length = MvVector(record, mv::kVecTSquared).size();
    const auto p = static_cast<std::size_t>(MvVariableCount(record));
    if (means)
        length = std::max(length, p);
    if (covariances)
        length = std::max(length, p * p);
    return length;
}

std::vector<std::string> MvSavedCells(const records::CProcDoc& record, MvSaved what, std::size_t length)
{
    const int entry = what == MvSaved::TSquared ? mv::kVecTSquared
                      : what == MvSaved::Means  ? mv::kVecMeans
                                                : mv::kVecCovariance;
    const std::vector<double>& values = MvVector(record, entry);
    const orvan::NumericProfile& profile = mf::moduleContext().numericProfile();
    std::vector<std::string> cells;
    cells.reserve(length);
    // Cells past the vector's end are written as the missing value in the sheet's own numeric
    // form, so all columns saved together have equal length.
    for (std::size_t i = 0; i < length; ++i)
        cells.push_back(orvan::SavedValueText(i < values.size() ? values[i] : kMissing, profile));
    return cells;
}

void SaveMvResults(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return;
    // The order matters: the places in this list are the indexes of the dialog's labels, targets,
    // choices and columns, and below, 1 stands for the means and 2 for the covariances.
    constexpr std::pair<int, MvSaved> kItems[] = {{mv::kSaveTSquared, MvSaved::TSquared},
                                                  {mv::kSaveMeans, MvSaved::Means},
                                                  {mv::kSaveCovariances, MvSaved::Covariances}};
    orvan::SheetAccess& sheet = mf::moduleContext().sheet();
    sheet.load();
    mf::CSaveResultsDialog dialog;
    dialog.count = static_cast<int>(std::size(kItems));
    dialog.procedure = record.procCode;
    dialog.helpContext = mv::kSaveHelp;
    for (std::size_t k = 0; k < std::size(kItems); ++k) {
        dialog.labels[k] = text(kItems[k].first);
        // The text of each default target is expected at the resource id right after its label's.
        dialog.targets[k] = text(kItems[k].first + 1);
    }
    if (dialog.doModal() != platform::kIdOk)
        return;
    const std::size_t length = MvSavedLength(record, dialog.selected[1] != 0, dialog.selected[2] != 0);
    const platform::WaitCursor wait;
    // All chosen columns are written between one beginWriting and endWriting, and the sheet is
    // marked as changed once they are in.
    sheet.beginWriting();
    for (std::size_t k = 0; k < std::size(kItems); ++k)
        if (dialog.selected[k])
            sheet.writeColumn(dialog.columns[k], MvSavedCells(record, kItems[k].second, length));
    sheet.endWriting();
    sheet.setChangedFlag(1);
}

} // namespace quental
