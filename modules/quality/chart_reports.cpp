// The control charts' report panes: the subgroup reports (item 2), the runs tests and the
// capability indices.

#include <cmath>
#include <cstdio>
#include <string>

#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "modules/quality/chart_record.h"
#include "resources/SOVRIN/sovrin_ids.h"

namespace quental {
namespace {

namespace ids = resource_ids::sovrin;

namespace mf = modframework;

constexpr char kReportsEnd[] = "\r\n";
// The size is tested before a row is added, so a finished report can be somewhat longer than this.
constexpr std::size_t kLongestReport = 60000;

std::string reportsText(int id)
{
    return mf::LoadResString(id);
}

std::string reportsNumber(double value)
{
    return records::isMissing(value) ? std::string() : mf::FormatNumber(value, 16);
}

// The string with each "%d" replaced by the next count.
std::string filled(int id, std::initializer_list<long long> counts)
{
    // Each count replaces the first "%d" still left, so "%d of %d" with 4 and 5 becomes "4 of 5".
    // Counts beyond the last "%d" are dropped.
    std::string s = reportsText(id);
    for (long long count : counts)
        if (const std::size_t at = s.find("%d"); at != std::string::npos)
            s.replace(at, 2, std::to_string(count));
    return s;
}

// Absent flags and positions past their end count as not set, so callers need no length check.
bool flagged(const std::vector<std::int32_t>* flags, std::size_t i)
{
    return flags && i < flags->size() && (*flags)[i] != 0;
}

double valueAt(const std::vector<double>& values, std::size_t i)
{
    return i < values.size() ? values[i] : records::kMissing;
}

// The count is stored as a double and rounded to the nearest whole number. Zero or a negative
// count gives no subgroups.
std::size_t subgroupsOf(records::CProcDoc& record)
{
    const double count = record.results<cc::Results>().subgroupCount;
    return count > 0 ? static_cast<std::size_t>(std::llround(count)) : 0;
}

// Kinds whose reports list observations rather than subgroups (no size column).
bool listsObservations(int kind)
{
    return cc::countsObservations(kind);
}

// The choice numbers depend on the kind. For attribute kinds 2 means the excluded subgroups; for
// the others 2 and 3 mean points beyond the first and the second chart's limits, and 4 the
// excluded ones. The switch in SubgroupReportsText must follow the same scheme, or the title will
// not fit the rows. A number not listed selects all.
int reportSubtitle(int kind, int choice)
{
    if (cc::isAttributeKind(kind)) {
        const bool c = kind == cc::kC;
        switch (choice) {
        case 1:
            return c ? ids::kObservationsBeyondLimitsReport : ids::kSubgroupsBeyondLimitsReport;
        case 2:
            return c ? ids::kExcludedObservationsReport : ids::kExcludedSubgroupsReport;
        default:
            return c ? ids::kAllObservationsReport : ids::kAllSubgroupsReport;
        }
    }
    const bool observations = cc::isIndividualsKind(kind);
    switch (choice) {
    case 1:
        return observations ? ids::kObservationsBeyondLimitsReport : ids::kSubgroupsBeyondLimitsReport;
    case 2:
        // The moving kinds reach their title by offset: the kind after kMaIndividuals uses the id
        // after kMaObservationsBeyondLimitsReport. The string ids must therefore stay in the order
        // of the kinds.
        if (observations)
            return kind == cc::kIndividuals ? ids::kXObservationsBeyondLimitsReport
                                            : ids::kMaObservationsBeyondLimitsReport + (kind - cc::kMaIndividuals);
        return kind <= cc::kXbarS2 ? ids::kXBarSubgroupsBeyondLimitsReport
                                   : ids::kMaSubgroupsBeyondLimitsReport + (kind - cc::kMovingAverage);
    case 3:
        if (observations)
            return ids::kMr2ObservationsBeyondLimitsReport;
        return kind == cc::kXbarS    ? ids::kSSubgroupsBeyondLimitsReport
               : kind == cc::kXbarS2 ? ids::kSSquaredSubgroupsBeyondLimitsReport
                                     : ids::kRSubgroupsBeyondLimitsReport;
    case 4:
        return observations ? ids::kExcludedObservationsReport : ids::kExcludedSubgroupsReport;
    default:
        return observations ? ids::kAllObservationsReport : ids::kAllSubgroupsReport;
    }
}

int reportHeader(int kind)
{
    // Indexed directly by kind, so the table needs one entry for each kind, in the kinds' order.
    // The caller's kind comes clamped from ChartKindOf.
    constexpr int kHeaders[] = {ids::kXBarRangeColumns, ids::kXBarSColumns,     ids::kXBarSSquaredColumns,
                                ids::kXMr2Columns,      ids::kPColumns,         ids::kNpColumns,
                                ids::kUColumns,         ids::kCColumns,         ids::kMaMr2Columns,
                                ids::kEwmaMr2Columns,   ids::kCusumMr2Columns,  ids::kMaRangeColumns,
                                ids::kEwmaRangeColumns, ids::kCusumRangeColumns};
    return kHeaders[kind];
}

} // namespace

std::string SubgroupReportsText(records::CProcDoc& record)
{
    // After an error the vectors may still belong to an earlier chart, so only the message is
    // shown.
    if (record.errorMessageId != 0)
        return reportsText(ids::kNoOutputDataError) + kReportsEnd;
    const int kind = ChartKindOf(record);
    const int choice = record.optionBlock1[cc::kWordReportChoice];
    const bool observations = listsObservations(kind);
    const bool second = !cc::isAttributeKind(kind);
    std::string out = reportsText(observations ? ids::kReports : ids::kSubgroupReports) + kReportsEnd;
    out += reportsText(reportSubtitle(kind, choice)) + kReportsEnd + kReportsEnd;
    out += reportsText(ids::kReportLegend) + kReportsEnd + kReportsEnd;
    out += reportsText(reportHeader(kind)) + kReportsEnd;
    const std::string rule(66, '-');
    out += rule + kReportsEnd;

    const std::vector<double>& sizes = VectorOf(record, cc::kVecSizes);
    const std::vector<double>& stat1 = VectorOf(record, cc::kVecStat1);
    const std::vector<double>& stat2 = VectorOf(record, cc::kVecStat2);
    const std::vector<std::int32_t>* beyond1 = record.columnTable[cc::kVecBeyond1].flags();
    const std::vector<std::int32_t>* beyond2 = record.columnTable[cc::kVecBeyond2].flags();
    const std::vector<std::int32_t>* excluded = record.exclusionEntry.flags();
    bool started = false;
    for (std::size_t i = 0; i < subgroupsOf(record); ++i) {
        // Leading subgroups without a first statistic are left out. If the first two are missing,
        // the list starts at the third; a gap after that point no longer hides its row.
        started = started || !records::isMissing(valueAt(stat1, i));
        if (!started)
            continue;
        const bool out1 = flagged(beyond1, i);
        const bool out2 = flagged(beyond2, i);
        const bool isExcluded = flagged(excluded, i);
        bool listed = true;
        switch (choice) {
        case 1:
            listed = out1 || out2;
            break;
        case 2:
            // An attribute chart has no second statistic here, so its choice 2 already selects the
            // excluded subgroups.
            listed = cc::isAttributeKind(kind) ? isExcluded : out1;
            break;
        case 3:
            listed = out2;
            break;
        case 4:
            listed = isExcluded;
            break;
        default:
            break;
        }
        if (!listed)
            continue;
        // Tested after the filter, so the dots appear only when at least one more selected row is
        // being left out.
        if (out.size() > kLongestReport) {
            out += std::string("...") + kReportsEnd;
            break;
        }
        std::string row = LabelOf(record, i);
        row.resize(cc::kLabelWidth, ' ');
        if (!observations) {
            const double size = valueAt(sizes, i);
            // A subgroup without a size gets a row with its label alone, without marks or
            // statistics.
            if (records::isMissing(size)) {
                out += row + kReportsEnd;
                continue;
            }
            char field[32];
            // Left-aligned in ten characters to keep the next column in place. The buffer has room
            // for the longest value of this integer type.
            std::snprintf(field, sizeof field, "%-10lld", std::llround(size));
            row += field;
        }
        // Exclusion takes precedence over the limit mark: an excluded subgroup beyond the limits
        // shows X and no asterisk.
        row += isExcluded ? 'X' : out1 ? '*' : ' ';
        row += ' ';
        row += reportsNumber(valueAt(stat1, i));
        if (second) {
            // Fills the first statistic up to 16 characters, so a number of 5 characters is
            // followed by 11 blanks. The min keeps the unsigned subtraction from wrapping when the
            // number is longer than that.
            row.resize(row.size() + 16 - std::min<std::size_t>(reportsNumber(valueAt(stat1, i)).size(), 16), ' ');
            row += isExcluded ? 'X' : out2 ? '*' : ' ';
            row += ' ';
            row += reportsNumber(valueAt(stat2, i));
        }
        out += row + kReportsEnd;
    }
    out += rule + kReportsEnd;
    return out;
}

// Besides building the text, this leaves counters in paneResults. A record with an error id
// returns before they are touched, so they keep their earlier values.
std::string RunsTestsText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return reportsText(ids::kNoOutputDataError) + kReportsEnd;
    const int kind = ChartKindOf(record);
    const ChartSettings s = SettingsOf(record);
    const bool observations = kind == cc::kIndividuals || kind == cc::kC;
    std::string out = reportsText(ids::kRunsTests) + kReportsEnd + kReportsEnd + reportsText(ids::kRules) +
                      kReportsEnd + reportsText(ids::kRulesRule) + kReportsEnd;
    // The wording for observations must be the string id right after the one for subgroups. The
    // sigma distance is appended after the counts because it is not a "%d" field.
    const auto sigmaLine = [&](int id, std::initializer_list<long long> counts, double sigma) {
        out += filled(observations ? id + 1 : id, counts) + reportsNumber(sigma) + reportsText(ids::kSigmaEnd) +
               kReportsEnd;
    };
    if (s.runsOn[0])
        out += filled(ids::kRuleA, {s.runsParams[0]}) + kReportsEnd;
    if (s.runsOn[1])
        out += filled(ids::kRuleB, {s.runsParams[1]}) + kReportsEnd;
    // Rules C and D each use two parameters, the others one, so the parameter index runs ahead of
    // the rule index. With parameters 8, 8, 5, 4, 3, 2, 15, 8, rule C gets 5 and 4, rule D 3 and
    // 2, and rule E 15.
    if (s.runsOn[2])
        sigmaLine(ids::kRuleC, {s.runsParams[2], s.runsParams[3]}, s.runsSigmas[0]);
    if (s.runsOn[3])
        sigmaLine(ids::kRuleD, {s.runsParams[4], s.runsParams[5]}, s.runsSigmas[1]);
    if (s.runsOn[4])
        sigmaLine(ids::kRuleE, {s.runsParams[6]}, s.runsSigmas[2]);
    if (s.runsOn[5])
        sigmaLine(ids::kRuleF, {s.runsParams[7]}, s.runsSigmas[3]);
    out += kReportsEnd + reportsText(ids::kViolations) + kReportsEnd + reportsText(ids::kViolationsRule) + kReportsEnd;
    // The X-bar kinds share one heading. From kIndividuals on, the heading is found by offset, so
    // those string ids must follow the order of the kinds.
    out += reportsText(kind <= cc::kXbarS2 ? ids::kXBarViolationsColumns
                                           : ids::kIndividualsViolationsColumns + (kind - cc::kIndividuals));
    // Only kinds up to kIndividuals have a second chart to name; the rows below print their second
    // group of letters under the same condition.
    if (kind <= cc::kIndividuals)
        out += reportsText(kind == cc::kXbarR    ? ids::kRangeChart
                           : kind == cc::kXbarS  ? ids::kSChart
                           : kind == cc::kXbarS2 ? ids::kSSquaredChart
                                                 : ids::kMr2Chart);
    out += kReportsEnd;

    // Without stored flags the loop is skipped: the headings still appear and the letter count
    // becomes 0.
    const std::vector<std::int32_t>* runs = record.columnTable[cc::kVecRuns1].flags();
    int letters = 0;
    for (std::size_t i = 0; runs && i < runs->size(); ++i) {
        const std::int32_t word = (*runs)[i];
        if (word == 0)
            continue;
        // While no letter has been counted, the subgroup is noted as the first violation, numbered
        // from 1, with its flag word. These two entries are not reset when nothing is violated, so
        // the letter count has to be consulted first.
        if (letters == 0) {
            record.paneResults[cc::kPaneFirstViolation] = static_cast<std::int32_t>(i + 1);
            record.paneResults[cc::kPaneFirstViolationFlags] = word;
        }
        std::string row = "   " + LabelOf(record, i);
        row.resize(3 + cc::kLabelWidth, ' ');
        row += "  ";
        std::string first;
        std::string second;
        // The low kRunsRules bits belong to the first chart and the next kRunsRules bits to the
        // second. A word of 5 has bits 0 and 2 set and gives "AC" for the first chart.
        for (int rule = 0; rule < cc::kRunsRules; ++rule) {
            if (word & (1 << rule))
                first += static_cast<char>('A' + rule);
            if (word & (1 << (rule + cc::kRunsRules)))
                second += static_cast<char>('A' + rule);
        }
        // Counts letters, not subgroups: one subgroup that breaks rules A and C adds 2. Letters of
        // the second chart count only for the kinds that print them.
        letters += static_cast<int>(first.size() + (kind <= cc::kIndividuals ? second.size() : 0));
        // Padding to 16 characters puts the second chart's letters in one column, however many
        // rules the first chart breaks.
        first.resize(16, ' ');
        row += first;
        if (kind <= cc::kIndividuals)
            row += second;
        out += row + kReportsEnd;
    }
    record.paneResults[cc::kPaneRunsLetters] = letters;
    return out;
}

std::string CapabilityText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return reportsText(ids::kNoOutputDataError) + kReportsEnd;
    // Any input form other than 0 ends here with a message, before a stored index is read.
    if (record.optionBlock1[cc::kWordInputForm] != 0)
        return reportsText(ids::kNoIndicesWithStats) + kReportsEnd;
    const ChartSettings s = SettingsOf(record);
    const cc::Results& r = record.results<cc::Results>();
    std::string out = reportsText(ids::kChartCapabilityIndicesFor) +
                      mf::TrimBlanks(record.variableTable[cc::kEntryObservations].expression) + kReportsEnd;
    out += kReportsEnd + reportsText(ids::kLimits) + kReportsEnd;
    out += "     " + reportsText(ids::kUsl) + reportsNumber(s.usl) + kReportsEnd;
    out += "     " + reportsText(ids::kNominal) + reportsNumber(s.nominal) + kReportsEnd;
    out += "     " + reportsText(ids::kLsl) + reportsNumber(s.lsl) + kReportsEnd + kReportsEnd;
    // Position k links four things: this value, the name at kCp + k, the switch at
    // kWordCapabilityOn + k and the order in which StoreChart fills the results. Moving an entry
    // in one of them alone would print a value under the wrong name.
    const double values[] = {r.cp, r.cpk, r.cpkUpper, r.cpkLower, r.cr, r.cpm, r.k};
    // A switched-on index whose value is missing still gets its line, with the name and no number.
    for (int k = 0; k < cc::kCapabilityIndices; ++k)
        if (record.optionBlock1[static_cast<std::size_t>(cc::kWordCapabilityOn + k)])
            out += reportsText(ids::kCp + k) + reportsNumber(values[k]) + kReportsEnd;
    out += kReportsEnd + reportsText(ids::kBasedOnSixSigma) + kReportsEnd;
    return out;
}

} // namespace quental
