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
    std::string s = reportsText(id);
    for (long long count : counts)
        if (const std::size_t at = s.find("%d"); at != std::string::npos)
            s.replace(at, 2, std::to_string(count));
    return s;
}

bool flagged(const std::vector<std::int32_t>* flags, std::size_t i)
{
    return flags && i < flags->size() && (*flags)[i] != 0;
}

double valueAt(const std::vector<double>& values, std::size_t i)
{
    return i < values.size() ? values[i] : records::kMissing;
}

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

int reportSubtitle(int kind, int choice)
{
    if (cc::isAttributeKind(kind)) {
        const bool c = kind == cc::kC;
        switch (choice) {
        case 1:
            return c ? 4555 : 4545;
        case 2:
            return c ? 4561 : 4553;
        default:
            return c ? 4554 : 4544;
        }
    }
    const bool observations = cc::isIndividualsKind(kind);
    switch (choice) {
    case 1:
        return observations ? 4555 : 4545;
    case 2:
        if (observations)
            return kind == cc::kIndividuals ? 4556 : 4557 + (kind - cc::kMaIndividuals);
        return kind <= cc::kXbarS2 ? 4546 : 4547 + (kind - cc::kMovingAverage);
    case 3:
        if (observations)
            return 4560;
        return kind == cc::kXbarS ? 4551 : kind == cc::kXbarS2 ? 4552 : 4550;
    case 4:
        return observations ? 4561 : 4553;
    default:
        return observations ? 4554 : 4544;
    }
}

int reportHeader(int kind)
{
    constexpr int kHeaders[] = {4563, 4564, 4565, 4566, 4567, 4568, 4569,
                                4570, 4571, 4572, 4573, 4574, 4575, 4576};
    return kHeaders[kind];
}

} // namespace

std::string SubgroupReportsText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return reportsText(ids::kNoOutputDataError) + kReportsEnd;
    const int kind = ChartKindOf(record);
    const int choice = record.optionBlock1[cc::kWordReportChoice];
    const bool observations = listsObservations(kind);
    const bool second = !cc::isAttributeKind(kind);
    std::string out = reportsText(observations ? 4543 : 4542) + kReportsEnd;
    out += reportsText(reportSubtitle(kind, choice)) + kReportsEnd + kReportsEnd;
    out += reportsText(4562) + kReportsEnd + kReportsEnd;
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
        if (out.size() > kLongestReport) {
            out += std::string("...") + kReportsEnd;
            break;
        }
        std::string row = LabelOf(record, i);
        row.resize(cc::kLabelWidth, ' ');
        if (!observations) {
            const double size = valueAt(sizes, i);
            if (records::isMissing(size)) {
                out += row + kReportsEnd;
                continue;
            }
            char field[32];
            std::snprintf(field, sizeof field, "%-10lld", std::llround(size));
            row += field;
        }
        row += isExcluded ? 'X' : out1 ? '*' : ' ';
        row += ' ';
        row += reportsNumber(valueAt(stat1, i));
        if (second) {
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

std::string RunsTestsText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return reportsText(ids::kNoOutputDataError) + kReportsEnd;
    const int kind = ChartKindOf(record);
    const ChartSettings s = SettingsOf(record);
    const bool observations = kind == cc::kIndividuals || kind == cc::kC;
    std::string out = reportsText(4515) + kReportsEnd + kReportsEnd + reportsText(4516) + kReportsEnd +
                      reportsText(4517) + kReportsEnd;
    const auto sigmaLine = [&](int id, std::initializer_list<long long> counts, double sigma) {
        out += filled(observations ? id + 1 : id, counts) + reportsNumber(sigma) + reportsText(4528) + kReportsEnd;
    };
    if (s.runsOn[0])
        out += filled(4518, {s.runsParams[0]}) + kReportsEnd;
    if (s.runsOn[1])
        out += filled(4519, {s.runsParams[1]}) + kReportsEnd;
    if (s.runsOn[2])
        sigmaLine(4520, {s.runsParams[2], s.runsParams[3]}, s.runsSigmas[0]);
    if (s.runsOn[3])
        sigmaLine(4522, {s.runsParams[4], s.runsParams[5]}, s.runsSigmas[1]);
    if (s.runsOn[4])
        sigmaLine(4524, {s.runsParams[6]}, s.runsSigmas[2]);
    if (s.runsOn[5])
        sigmaLine(4526, {s.runsParams[7]}, s.runsSigmas[3]);
    out += kReportsEnd + reportsText(4529) + kReportsEnd + reportsText(4530) + kReportsEnd;
    out += reportsText(kind <= cc::kXbarS2 ? 4538 : 4531 + (kind - cc::kIndividuals));
    if (kind <= cc::kIndividuals)
        out += reportsText(kind == cc::kXbarR ? 4437 : kind == cc::kXbarS ? 4439 : kind == cc::kXbarS2 ? 4441 : 4443);
    out += kReportsEnd;

    const std::vector<std::int32_t>* runs = record.columnTable[cc::kVecRuns1].flags();
    int letters = 0;
    for (std::size_t i = 0; runs && i < runs->size(); ++i) {
        const std::int32_t word = (*runs)[i];
        if (word == 0)
            continue;
        if (letters == 0) {
            record.paneResults[cc::kPaneFirstViolation] = static_cast<std::int32_t>(i + 1);
            record.paneResults[cc::kPaneFirstViolationFlags] = word;
        }
        std::string row = "   " + LabelOf(record, i);
        row.resize(3 + cc::kLabelWidth, ' ');
        row += "  ";
        std::string first;
        std::string second;
        for (int rule = 0; rule < cc::kRunsRules; ++rule) {
            if (word & (1 << rule))
                first += static_cast<char>('A' + rule);
            if (word & (1 << (rule + cc::kRunsRules)))
                second += static_cast<char>('A' + rule);
        }
        letters += static_cast<int>(first.size() + (kind <= cc::kIndividuals ? second.size() : 0));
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
    if (record.optionBlock1[cc::kWordInputForm] != 0)
        return reportsText(1188) + kReportsEnd;
    const ChartSettings s = SettingsOf(record);
    const cc::Results& r = record.results<cc::Results>();
    std::string out =
        reportsText(4539) + mf::TrimBlanks(record.variableTable[cc::kEntryObservations].expression) + kReportsEnd;
    out += kReportsEnd + reportsText(4540) + kReportsEnd;
    out += "     " + reportsText(4133) + reportsNumber(s.usl) + kReportsEnd;
    out += "     " + reportsText(4134) + reportsNumber(s.nominal) + kReportsEnd;
    out += "     " + reportsText(4135) + reportsNumber(s.lsl) + kReportsEnd + kReportsEnd;
    const double values[] = {r.cp, r.cpk, r.cpkUpper, r.cpkLower, r.cr, r.cpm, r.k};
    for (int k = 0; k < cc::kCapabilityIndices; ++k)
        if (record.optionBlock1[static_cast<std::size_t>(cc::kWordCapabilityOn + k)])
            out += reportsText(4114 + k) + reportsNumber(values[k]) + kReportsEnd;
    out += kReportsEnd + reportsText(4541) + kReportsEnd;
    return out;
}

} // namespace quental
