/*
 * Writes fresh random samples from the active parameter sets of a Probability Distributions record
 * into sheet columns chosen in a dialog. The record's settings decide which sets are listed; once
 * the dialog is accepted, the shared generator is reseeded, the chosen sets are drawn one after
 * another, and each goes to its column as formatted text. Nothing is drawn or written before that,
 * though the sheet is loaded earlier.
 */
#include "modules/basic2/probdist.h"

#include <string>
#include <vector>

#include "kit/analysis_context.h"
#include "modules/basic2/random_draws.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/framework/runtime_random.h"
#include "modules/framework/module_save_results_dialog.h"
#include "platform/cursor.h"
#include "platform/message_box.h"

namespace duvale {

namespace mf = modframework;

// Packs the indexes of the active sets at the front of sets and leaves the rest alone: with sets 0
// and 3 active, sets begins 0, 3 and the count is 2.
int SavedSamplesOffered(const records::CProcDoc& record, std::array<int, kSetCount>& sets)
{
    const ProbdistSettings settings = SettingsOf(record);
    int count = 0;
    for (int i = 0; i < kSetCount; ++i)
        if (settings.active[static_cast<std::size_t>(i)])
            sets[static_cast<std::size_t>(count++)] = i;
    return count;
}

std::vector<double> DrawSample(RandomNumbers& random, const ProbdistSettings& settings, int set, int size)
{
    const auto i = static_cast<std::size_t>(set);
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(std::max(size, 0)));
    for (int row = 0; row < size; ++row)
        values.push_back(DrawDistribution(random, settings.distribution, settings.parameters[0][i],
                                          settings.parameters[1][i], settings.parameters[2][i]));
    return values;
}

void SaveProbdistResults(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return;
    std::array<int, kSetCount> sets{};
    const int offered = SavedSamplesOffered(record, sets);
    if (offered == 0)
        return;
    orvan::SheetAccess& sheet = mf::moduleContext().sheet();
    // The sheet's cells must be loaded before values go into them.
    sheet.load();
    mf::CSaveResultsDialog dialog;
    dialog.count = offered;
    dialog.procedure = record.procCode;
    dialog.helpContext = kSaveResultsHelp;
    for (int k = 0; k < offered; ++k) {
        const int set = sets[static_cast<std::size_t>(k)];
        // The strings lie in label and target pairs, so set 2 takes the offsets 4 and 5.
        dialog.labels[static_cast<std::size_t>(k)] = mf::LoadResString(kFirstSampleLabel + 2 * set);
        dialog.targets[static_cast<std::size_t>(k)] = mf::LoadResString(kFirstSampleLabel + 1 + 2 * set);
    }
    if (dialog.doModal() != platform::kIdOk)
        return;
    // Every Save starts a new sequence from the clock.
    RandomNumbers& random = ModuleRandomNumbers();
    // The run-time generator must be seeded first, because seedFromRuntime takes its seed word
    // from it.
    mf::SeedRuntimeRandom();
    random.seedFromRuntime();
    const ProbdistSettings settings = SettingsOf(record);
    const platform::WaitCursor wait;
    sheet.beginWriting();
    for (int k = 0; k < offered; ++k) {
        // A skipped set draws nothing, so the next chosen column continues the sequence where the
        // last one stopped.
        if (!dialog.selected[static_cast<std::size_t>(k)])
            continue;
        std::vector<std::string> cells;
        for (const double value : DrawSample(random, settings, sets[static_cast<std::size_t>(k)], settings.sampleSize))
            cells.push_back(mf::FormatSavedValue(value));
        sheet.writeColumn(dialog.columns[static_cast<std::size_t>(k)], cells);
    }
    sheet.endWriting();
    sheet.setChangedFlag(1);
}

} // namespace duvale
