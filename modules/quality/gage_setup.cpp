/*
 * Generates the run sheet of a gage study, lists it as text and writes it to the data sheet.
 * GenerateRecordRunSheet has to come first: it stores just the part numbers, in run order.
 * RunSheetText and SaveRunSheet both rebuild the full runs through runsOf, which derives operator
 * and trial from each part's position. That position is the only link between them, so the storing
 * and reading orders must agree.
 */
#include "modules/quality/gage_setup.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/module_save_results_dialog.h"
#include "modules/quality/gage_analysis.h"
#include "modules/quality/gage_compute.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "platform/dialog.h"
#include "records/gage_layout.h"
#include "resources/SOVRIN/sovrin_ids.h"

namespace quental {
namespace {

namespace ids = resource_ids::sovrin;

namespace gg = records::gage;
namespace mf = modframework;

constexpr char kSetupEnd[] = "\r\n";
// Tested before each row, so the finished text can exceed it by one row, the dots and the closing
// rule.
constexpr std::size_t kLongestListing = 59952;

int word(const records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

// The operator index doubles as the index into variableTable, so operator 0 has entry 0. Names are
// cut to the width here but not padded.
std::string operatorName(const records::CProcDoc& record, int index)
{
    std::string name = mf::TrimBlanks(record.variableTable[static_cast<std::size_t>(index)].expression);
    if (name.size() > static_cast<std::size_t>(gg::kOperatorNameWidth))
        name.resize(static_cast<std::size_t>(gg::kOperatorNameWidth));
    return name;
}

// The runs the record holds: operator by operator, trial by trial, each block in its part order.
std::vector<GageRun> runsOf(const records::CProcDoc& record)
{
    const int O = word(record, gg::kWordSetupOperators);
    const int P = word(record, gg::kWordSetupParts);
    const int T = word(record, gg::kWordSetupTrials);
    std::vector<GageRun> runs;
    const std::vector<double>* parts = record.columnTable[gg::kColumnRunParts].numbers();
    // Without a stored column, or when its length differs from operators times parts times trials,
    // no runs are returned. This keeps the loop below from reading past the end. Widening before
    // multiplying keeps the product out of int range limits.
    if (!parts || parts->size() != static_cast<std::size_t>(O) * static_cast<std::size_t>(P) * static_cast<std::size_t>(T))
        return runs;
    std::size_t at = 0;
    // With 2 operators, 3 parts and 2 trials, the value at position 7 is operator 1, trial 1,
    // second in its block. Operators count from 0, trials from 1.
    for (int j = 0; j < O; ++j)
        for (int t = 1; t <= T; ++t)
            for (int m = 0; m < P; ++m)
                runs.push_back({j, static_cast<int>((*parts)[at++]), t});
    return runs;
}

} // namespace

modframework::RuntimeRandom& GageRunRandom()
{
    // Seeded once, on the first call, and shared from then on. Later sheets continue the same
    // sequence; reseeding on each call would repeat a sheet generated within the same second.
    static modframework::RuntimeRandom random(static_cast<std::uint32_t>(platform::clockSeconds() % 32767));
    return random;
}

void GenerateRecordRunSheet(records::CProcDoc& record)
{
    // Clears an earlier error, which would otherwise stop both the listing and the save.
    record.errorMessageId = 0;
    const int O = std::clamp(word(record, gg::kWordSetupOperators), 2, gg::kMostOperators);
    const int P = std::clamp(word(record, gg::kWordSetupParts), 2, 500);
    const int T = std::clamp(word(record, gg::kWordSetupTrials), 2, 500);
    const std::vector<GageRun> runs = GenerateRunSheet(O, P, T, word(record, gg::kWordRandomizeTrials) != 0, GageRunRandom());
    std::vector<double> parts;
    parts.reserve(runs.size());
    // Operator and trial are dropped here because runsOf recovers them from the position.
    for (const GageRun& run : runs)
        parts.push_back(run.part);
    record.columnTable[gg::kColumnRunParts].data = std::move(parts);
}

std::string RunSheetText(records::CProcDoc& record)
{
    std::string out = std::string("Analysis Summary") + kSetupEnd + kSetupEnd;
    // In error, the heading is followed by the error text alone, with no counts or runs.
    if (record.errorMessageId != 0)
        return out + GageErrorText(record.errorMessageId) + kSetupEnd;
    // Room to spare: the three counts need at most 97 characters, and a run row even fewer.
    char line[160];
    std::snprintf(line, sizeof line, "Number of operators: %d\r\nNumber of parts: %d\r\nNumber of trials: %d\r\n\r\n",
                  word(record, gg::kWordSetupOperators), word(record, gg::kWordSetupParts),
                  word(record, gg::kWordSetupTrials));
    out += line;
    out += word(record, gg::kWordRandomizeTrials) != 0 ? "Runs generated in random order."
                                                       : "Runs generated in non-random order.";
    out += kSetupEnd;
    out += word(record, gg::kWordDefaultOperatorNames) != 0 ? "Default operator names used."
                                                            : "User-supplied operator names used.";
    out += std::string(kSetupEnd) + kSetupEnd;
    out +=
        std::string("Operator             Part      Trial") + kSetupEnd + mf::LoadResString(ids::kRule41) + kSetupEnd;
    for (const GageRun& run : runsOf(record)) {
        if (out.size() > kLongestListing) {
            out += std::string("...") + kSetupEnd;
            break;
        }
        std::string name = operatorName(record, run.operatorIndex);
        // The name is already cut to the width, so this only pads it and keeps the number columns
        // aligned.
        name.resize(static_cast<std::size_t>(gg::kOperatorNameWidth), ' ');
        std::snprintf(line, sizeof line, " %-10d%-10d", run.part, run.trial);
        out += name + line + kSetupEnd;
    }
    return out + mf::LoadResString(ids::kRule41) + kSetupEnd;
}

void SaveRunSheet(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return;
    const std::vector<GageRun> runs = runsOf(record);
    orvan::SheetAccess& sheet = mf::moduleContext().sheet();
    sheet.load();
    mf::CSaveResultsDialog dialog;
    constexpr int kLabels[] = {ids::kSavedOperators, ids::kSavedParts, ids::kSavedTrials, ids::kSavedMeasurements};
    dialog.count = 4;
    dialog.procedure = record.procCode;
    for (std::size_t k = 0; k < 4; ++k) {
        dialog.labels[k] = mf::LoadResString(kLabels[k]);
        // Each default target name is the string right after its label, so the resource numbers
        // must stay in such pairs.
        dialog.targets[k] = mf::LoadResString(kLabels[k] + 1);
    }
    // Cancelling leaves before beginWriting, so no column is touched.
    if (dialog.doModal() != platform::kIdOk)
        return;
    const platform::WaitCursor wait;
    sheet.beginWriting();
    for (std::size_t k = 0; k < 4; ++k) {
        if (!dialog.selected[k])
            continue;
        std::vector<std::string> cells;
        cells.reserve(runs.size());
        for (const GageRun& run : runs) {
            // The cases follow the order of kLabels; reordering one without the other would put
            // data under the wrong label.
            switch (k) {
            case 0:
                cells.push_back(operatorName(record, run.operatorIndex));
                break;
            case 1:
                cells.push_back(std::to_string(run.part));
                break;
            case 2:
                cells.push_back(std::to_string(run.trial));
                break;
            default:
                cells.emplace_back(); // measured later: an empty cell
                break;
            }
        }
        // Only the operator column holds names, so it alone is retyped, before its cells are
        // written and with the width operatorName cuts to.
        if (k == 0)
            sheet.retypeColumn(dialog.columns[k], 'C', gg::kOperatorNameWidth);
        sheet.writeColumn(dialog.columns[k], cells);
    }
    sheet.endWriting();
    sheet.setChangedFlag(1);
}

} // namespace quental
