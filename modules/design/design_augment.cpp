/*
 * Extends or reshapes the runs of the current experiment: it appends replicates, adds a mirrored
 * or partly reversed second half, drops a factor or adds a block of star points. RunAugmentDesign
 * offers the actions the current design allows and passes the experiment to the function for the
 * chosen one. That function edits a copy of the record, takes over a target catalogue design where
 * the action has one, and builds the new levels and block numbers. The copy reaches the record and
 * the sheet through commit, which first checks that the computed counts match the rows built.
 * Sheet column 1 holds the blocks, followed by the factors and then the responses.
 */
#include "modules/design/design_augment.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <string>

#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/experiment_file.h"
#include "modules/design/augmentation_tables.h"
#include "modules/design/design_builder.h"
#include "modules/design/design_catalogue.h"
#include "modules/design/design_dialogs.h"
#include "modules/design/two_level_designs.h"
#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "platform/message_box.h"
#include "platform/message_format.h"
#include "records/casebook_record.h"
#include "records/design_layout.h"
#include "resources/FENWIX/fenwix_ids.h"

namespace dumarel {
namespace {

namespace dl = records::design;
namespace ids = resource_ids::fenwix;

constexpr int kAugmentColumnWidth = 14;
constexpr int kNameLength = 32;
constexpr int kLevelTextLength = 12;
constexpr int kUnitsLength = 10;

// kCancelled brings the user back to the list of actions, while kFailed ends the whole procedure.
enum class Outcome { kDone, kCancelled, kFailed };

// The clamp keeps a damaged count from indexing past the record's per-factor fields or giving a
// negative size.
int factorsOf(const records::ExperimentRecord& r)
{
    return std::clamp<int>(r.factorCount, 0, records::kMaxDesignFactors);
}

std::vector<bool> categoricalOf(const records::ExperimentRecord& r)
{
    std::vector<bool> flags(static_cast<std::size_t>(factorsOf(r)));
    for (std::size_t f = 0; f < flags.size(); ++f)
        flags[f] = r.textLevels[f] != 0;
    return flags;
}

// Copies the record's runs. The levels lie row by row, one value per factor, and runOrder supplies
// the block number of each run.
DesignRuns runsOf(const records::ExperimentRecord& r)
{
    return {factorsOf(r), r.runMatrix, r.runOrder};
}

// An empty design gives 0, so a block numbered one above the result starts at 1.
std::int32_t largestBlock(const std::vector<std::int32_t>& blocks)
{
    return blocks.empty() ? 0 : *std::max_element(blocks.begin(), blocks.end());
}

// The pointer goes into the levels themselves, so it holds until that vector is resized or
// reassigned.
const double* rowAt(const DesignRuns& runs, int r)
{
    return runs.levels.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(runs.factors);
}

// What an action does to the sheet besides appending its new runs.
struct SheetPlan {
    // Columns count from 1, and 0 means that no column is deleted or inserted.
    int deleteColumn = 0;
    int insertColumn = 0;
    std::string insertName;
    char insertType = 'N';
    // Set when a factor was added, because the rows already in the sheet then need its low level.
    bool newFactorLevels = false;
    bool appendRuns = true;
};

// The last sheet row holding a value in the block, factor or response columns, and the largest
// block number of the rows up to it.
struct SheetEnd {
    int lastRow = 0;
    int largestBlock = 0;
};

// Searches upwards from the bottom row and stops at the first cell with a value, so blank rows
// further up do not matter. An empty sheet gives 0 for both results.
SheetEnd findLastUsedRow(int columns)
{
    SheetEnd end;
    gridell::TieFile(1);
    for (int row = gridell::GetNrows(); row >= 1 && end.lastRow == 0; --row)
        for (int c = 1; c <= columns && end.lastRow == 0; ++c) {
            records::SheetValue value;
            gridell::MySSGetData(c, row, value);
            // GetType counts columns from 0, whereas MySSGetData counts them from 1. A text cell
            // made up of blanks counts as empty.
            const bool characters = gridell::GetType(c - 1) == 'C';
            if (characters ? value.text.find_first_not_of(' ') != std::string::npos : !records::isMissing(value.number))
                end.lastRow = row;
        }
    // Block numbers are read from the sheet and not from the record, since the sheet may hold rows
    // the design does not know about.
    for (int row = 1; row <= end.lastRow; ++row) {
        records::SheetValue value;
        gridell::MySSGetData(1, row, value);
        if (!records::isMissing(value.number))
            end.largestBlock = std::max(end.largestBlock, static_cast<int>(std::lround(value.number)));
    }
    gridell::UntieFile();
    return end;
}

// The new last factor's low level in rows 1 to n of its column.
void writeNewFactorLevels(Experiment x, int n)
{
    const int f = factorsOf(x.r) - 1;
    if (f < 0)
        return;
    const auto i = static_cast<std::size_t>(f);
    const std::string level = x.r.textLevels[i] ? TrimmedRight(FieldText(x.r.lowLevelTexts[i]))
                                                : modframework::FormatNumber(x.r.lowLevel[i], 16);
    gridell::TieFile(0);
    // Factor f, counted from 0, sits in column f + 2 because column 1 holds the blocks.
    for (int row = 1; row <= n; ++row)
        gridell::MySSSetData(f + 2, row, level);
    gridell::UntieFile();
}

// Takes catalogue design `id` of the class: its name and description, the description's design
// words, the list entry's runs and error d.f.; the entry, or nothing when the catalogue cannot
// be read.
std::optional<CatalogEntry> takeCatalogueDesign(Experiment x, int designClass, int id)
{
    DesignCatalog& catalog = designCatalog();
    const int k = factorsOf(x.r);
    ChosenDesign chosen;
    // Reading with id -1 comes first to get the list of designs, in which the wanted id is then
    // looked up.
    if (!catalog.ReadDesignCatalog(designClass, k, -1, chosen))
        return std::nullopt;
    const auto& entries = catalog.entries();
    const auto at = std::find_if(entries.begin(), entries.end(), [id](const CatalogEntry& e) { return e.id == id; });
    if (at == entries.end() || !catalog.ReadDesignCatalog(designClass, k, id, chosen))
        return std::nullopt;
    // GetCatalogDesignType takes the position in the list, not the design id.
    const int index = static_cast<int>(at - entries.begin());
    if (catalog.GetCatalogDesignType(designClass, k, index) < 0)
        return std::nullopt;
    // Copied by value after the last catalogue call, so the result does not depend on the
    // catalogue keeping its list.
    const CatalogEntry entry = catalog.entries()[static_cast<std::size_t>(index)];
    x.r.designClass = designClass;
    x.catalogDesignId() = id;
    x.setDesignName(TrimmedRight(chosen.designName));
    SetPaddedField(x.r.comment, chosen.description, chosen.description.size());
    StampCreationTime(x);
    SetDescriptionFields(x, DescriptionFieldsOf(designClass, chosen.description));
    x.baseRuns() = entry.runs;
    x.baseErrorDf() = entry.errorDf;
    x.generatorSignMask() = 0;
    return entry;
}

// Makes the new record current and the sheet agree with it, once its counts are those of the
// runs it holds; otherwise nothing changes.
Outcome commit(records::ExperimentRecord& record, records::ExperimentRecord& next, const SheetPlan& plan)
{
    Experiment x{next};
    ComputeDesignCounts(x);
    // Both vectors must describe the same runs: 16 runs of 4 factors need 16 block numbers and 64
    // levels.
    const std::size_t rows = next.runOrder.size();
    if (next.runCount < 0 || static_cast<std::size_t>(next.runCount) != rows ||
        next.runMatrix.size() != rows * static_cast<std::size_t>(factorsOf(next))) {
        modframework::ShowWarningById(ids::kCannotKeepRuns);
        return Outcome::kFailed;
    }
    const int oldRuns = std::max(record.runCount, 0);
    const std::int32_t oldLargest = largestBlock(record.runOrder);
    const int responses = std::clamp<int>(record.responseCount, 0, records::kMaxDesignResponses);
    // The added 1 is the block column. The old factor count is used because no column has been
    // inserted or deleted yet.
    const SheetEnd end = findLastUsedRow(factorsOf(record) + responses + 1);
    record = std::move(next);
    Experiment current{record};
    if (plan.deleteColumn > 0)
        gridell::DeleteColumn(plan.deleteColumn);
    if (plan.insertColumn > 0) {
        gridell::InsertColumn(plan.insertColumn, plan.insertName, plan.insertType, kAugmentColumnWidth);
        gridell::SetLength(plan.insertColumn, oldRuns, 0);
    }
    if (plan.newFactorLevels)
        writeNewFactorLevels(current, oldRuns);
    // New runs go below whatever the sheet holds. With 8 old runs and a last used row of 10 the
    // row shift is 2; with an old largest block of 1 and a 3 in the sheet the block shift is 2.
    if (plan.appendRuns)
        WriteDesignColumns(current, oldRuns, end.lastRow - oldRuns, end.largestBlock - oldLargest, kWriteAppend);
    gridell::SetChangeFlag(1);
    if (records::COrvanDoc* casebook = modframework::currentCasebook())
        casebook->SetModifiedFlag(true);
    return Outcome::kDone;
}

// --- The actions -------------------------------------------------------------------------

Outcome replicateDesign(records::ExperimentRecord& record)
{
    CReplicateDesignDlg dialog;
    if (dialog.doModal() != platform::kIdOk)
        return Outcome::kCancelled;
    records::ExperimentRecord next = record;
    Experiment x{next};
    // The length of the first replicate, counted from the first run; that stretch is the source of
    // each copy.
    int perCopy = 0;
    int skipCenters = 0;
    if (next.designClass == records::kMixtureDesign) {
        // An augmented mixture design has one more run per factor, plus one when its design type
        // is 0. With 6 base runs, 3 factors, type 0 and no extra blends, a copy is 6 + 3 + 1 = 10
        // runs.
        perCopy = x.baseRuns() + std::max(x.mixtureExtraBlends(), 0);
        if (x.mixtureAugmented())
            perCopy += factorsOf(next) + (x.designType() == 0 ? 1 : 0);
    } else {
        // For example, 8 base runs in 2 blocks with 3 centre points each give 6 centre runs and 14
        // runs per copy. If replicates go without centre points, those 6 are skipped and a copy
        // adds 8.
        const int centers = x.blocksPerReplicate() * x.centerPointsPerBlock();
        perCopy = x.baseRuns() + centers;
        // Replicates without centre points copy the first replicate's other runs only.
        if (!x.replicateCenterPoints())
            skipCenters = centers;
    }
    // x works on next, so the record's own replicate count stays put until commit.
    x.replicates() += dialog.replicates;
    const DesignRuns runs =
        AppendReplicates(runsOf(record), perCopy, dialog.replicates, skipCenters, categoricalOf(record));
    next.runMatrix = runs.levels;
    next.runOrder = runs.blocks;
    return commit(record, next, {});
}

Outcome foldoverDesign(records::ExperimentRecord& record, const AugmentTargets& targets)
{
    records::ExperimentRecord next = record;
    Experiment x{next};
    const int k = factorsOf(record);
    const bool addsFactor = FoldAddsFactor(x.catalogDesignId());
    SheetPlan plan;
    if (addsFactor) {
        // The new factor takes index k in the per-factor fields, so k must still be below their
        // limit.
        if (k >= records::kMaxDesignFactors)
            return Outcome::kFailed;
        CFoldoverDesignDlg dialog;
        dialog.continuousAllowed = record.designClass == records::kScreeningDesign;
        // The suggested name uses the next letter: with three factors, A to C, the new one gets D.
        dialog.name = platform::formatMessage(modframework::LoadResString(ids::kFactorNameFormat),
                                              {std::string(1, static_cast<char>('A' + k))});
        for (int f = 0; f < k; ++f)
            dialog.factorNames.push_back(TrimmedRight(FieldText(record.factorNames[static_cast<std::size_t>(f)])));
        for (int j = 0; j < std::clamp<int>(record.responseCount, 0, records::kMaxDesignResponses); ++j)
            dialog.responseNames.push_back(TrimmedRight(FieldText(record.responseNames[static_cast<std::size_t>(j)])));
        if (dialog.doModal() != platform::kIdOk)
            return Outcome::kCancelled;
        const auto f = static_cast<std::size_t>(k);
        SetPaddedField(next.factorNames[f], dialog.name, kNameLength);
        SetPaddedField(next.lowLevelTexts[f], dialog.low, kLevelTextLength);
        SetPaddedField(next.highLevelTexts[f], dialog.high, kLevelTextLength);
        SetPaddedField(next.factorUnits[f], dialog.units, kUnitsLength);
        next.textLevels[f] = dialog.continuous ? 0 : 1;
        // A factor with text levels keeps the coded -1 and 1 as its numeric limits.
        double low = -1.0;
        double high = 1.0;
        if (dialog.continuous) {
            modframework::ParseDoubleText(dialog.low, low);
            modframework::ParseDoubleText(dialog.high, high);
        }
        next.lowLevel[f] = low;
        next.highLevel[f] = high;
        // Raised before the catalogue is read, because the target design is looked up under the
        // new factor count.
        next.factorCount = k + 1;
        // With k factors in columns 2 to k + 1, the new one goes in at k + 2, just ahead of the
        // responses.
        plan.insertColumn = k + 2;
        plan.insertName = TrimmedRight(dialog.name);
        plan.insertType = dialog.continuous ? 'N' : 'C';
        plan.newFactorLevels = true;
    }
    // Read before the catalogue design is taken over, which may change the number of blocks.
    const int oldBlocks = x.blocksPerReplicate();
    if (!takeCatalogueDesign(x, records::kScreeningDesign, targets.fold)) {
        modframework::ShowWarningById(ids::kDesignNotBuilt);
        return Outcome::kFailed;
    }
    // Needed here as well as in commit, because next.runCount tells DoubledRuns how many runs to
    // produce.
    ComputeDesignCounts(x);
    // If the target has the same number of blocks per replicate, the second half keeps the block
    // numbers of the first; otherwise its blocks are numbered after the existing ones.
    const bool newBlocks = x.blocksPerReplicate() != oldBlocks;
    DesignRuns doubled;
    if (!DoubledRuns(runsOf(record), addsFactor ? SecondHalf::kNewFactor : SecondHalf::kMirror, 0,
                     newBlocks ? largestBlock(record.runOrder) : 0, next.runCount, categoricalOf(record), doubled)) {
        modframework::ShowWarningById(ids::kCannotKeepRuns);
        return Outcome::kFailed;
    }
    next.runMatrix = std::move(doubled.levels);
    next.runOrder = std::move(doubled.blocks);
    return commit(record, next, plan);
}

// Removes one factor and keeps every run. The remaining runs are then described as a smaller
// catalogue design replicated targets.multiplier times as often.
Outcome collapseDesign(records::ExperimentRecord& record, const AugmentTargets& targets)
{
    const int k = factorsOf(record);
    CFactorChoiceDlg dialog(CFactorChoiceDlg::kCollapse);
    dialog.factors = k;
    for (int f = 0; f < k; ++f)
        dialog.names[static_cast<std::size_t>(f)] = FieldText(record.factorNames[static_cast<std::size_t>(f)]);
    if (dialog.doModal() != platform::kIdOk)
        return Outcome::kCancelled;
    const int removed = std::clamp(dialog.chosen, 0, k - 1);
    records::ExperimentRecord next = record;
    Experiment x{next};
    // Closes the gap in a per-factor field: removing index 1 of 4 moves 2 to 1 and 3 to 2, and
    // clears 3. Each per-factor field must go through this, or names, units and limits would no
    // longer belong to the same factor.
    const auto shiftUp = [&](auto& field) {
        for (int f = removed; f + 1 < k; ++f)
            field[static_cast<std::size_t>(f)] = field[static_cast<std::size_t>(f + 1)];
        field[static_cast<std::size_t>(k - 1)] = {};
    };
    shiftUp(next.factorNames);
    shiftUp(next.factorUnits);
    shiftUp(next.lowLevelTexts);
    shiftUp(next.highLevelTexts);
    shiftUp(next.lowLevel);
    shiftUp(next.highLevel);
    shiftUp(next.textLevels);
    next.factorCount = k - 1;
    // Saved before the catalogue design is taken over; the new replicate count is derived from it.
    const int oldReplicates = std::max(x.replicates(), 0);
    if (!takeCatalogueDesign(x, records::kScreeningDesign, targets.collapse)) {
        modframework::ShowWarningById(ids::kDesignNotBuilt);
        return Outcome::kFailed;
    }
    // replicates counts the copies beyond the first. With a multiplier of 2, an unreplicated
    // design gets 2 * 1 - 1 = 1, and one with 1 extra replicate gets 2 * 2 - 1 = 3.
    x.replicates() = targets.multiplier * (oldReplicates + 1) - 1;
    // Collapsing creates no centre runs, so replicates that arise here must not be counted as
    // having their own.
    if (oldReplicates == 0 && x.replicates() > 0)
        x.replicateCenterPoints() = 0;
    const DesignRuns runs = RemoveFactor(runsOf(record), removed);
    next.runMatrix = runs.levels;
    next.runOrder = runs.blocks;
    SheetPlan plan;
    // The runs stay in their sheet rows, so removing the factor's column is enough and nothing is
    // appended.
    plan.deleteColumn = removed + 2;
    plan.appendRuns = false;
    return commit(record, next, plan);
}

// Adds a second half with either every factor reversed or just the chosen one. Unlike a foldover,
// it shifts the second half's block numbers in every case.
Outcome clearDesign(records::ExperimentRecord& record, const AugmentTargets& targets, bool oneFactor)
{
    const int k = factorsOf(record);
    int factor = 0;
    if (oneFactor) {
        CFactorChoiceDlg dialog(CFactorChoiceDlg::kClearFactor);
        dialog.factors = k;
        for (int f = 0; f < k; ++f)
            dialog.names[static_cast<std::size_t>(f)] = FieldText(record.factorNames[static_cast<std::size_t>(f)]);
        if (dialog.doModal() != platform::kIdOk)
            return Outcome::kCancelled;
        factor = std::clamp(dialog.chosen, 0, k - 1);
    }
    records::ExperimentRecord next = record;
    Experiment x{next};
    if (!takeCatalogueDesign(x, records::kScreeningDesign, targets.clear)) {
        modframework::ShowWarningById(ids::kDesignNotBuilt);
        return Outcome::kFailed;
    }
    ComputeDesignCounts(x);
    DesignRuns doubled;
    if (!DoubledRuns(runsOf(record), oneFactor ? SecondHalf::kOneFactor : SecondHalf::kMirror, factor,
                     largestBlock(record.runOrder), next.runCount, categoricalOf(record), doubled)) {
        modframework::ShowWarningById(ids::kCannotKeepRuns);
        return Outcome::kFailed;
    }
    next.runMatrix = std::move(doubled.levels);
    next.runOrder = std::move(doubled.blocks);
    return commit(record, next, {});
}

Outcome addStarPoints(records::ExperimentRecord& record, const AugmentTargets& targets)
{
    records::ExperimentRecord next = record;
    Experiment x{next};
    const int k = factorsOf(record);
    // These settings are read before takeCatalogueDesign, which overwrites the base run count and
    // the fields taken from the description.
    const int cubeRuns = x.baseRuns();
    const int centers = std::max(x.centerPointsPerBlock(), 0);
    const int placement = CenterPlacementCode(x);
    const int seed = x.randomized() ? x.randomSeed() : 0;
    const std::optional<CatalogEntry> entry = takeCatalogueDesign(x, records::kResponseSurfaceDesign, targets.star);
    if (!entry) {
        modframework::ShowWarningById(ids::kDesignNotBuilt);
        return Outcome::kFailed;
    }
    // The catalogue's runs hold its least centre points in every block.
    const int listedCenters = entry->centerPoints * entry->blocks;
    // The catalogue's own centre points are replaced by the experiment's. An entry of 20 runs in 2
    // blocks with 3 centre points each has 20 - 6 = 14 base runs.
    x.baseRuns() = entry->runs - listedCenters;
    x.centerPointsPerBlock() = centers;
    const double alpha = StarAxialDistance(k, cubeRuns, centers, x.blocksPerReplicate());
    const std::size_t oldRows = record.runOrder.size();
    // Two axial runs per factor and the centre points of one block: 3 factors and 2 centre points
    // make 8 rows.
    const std::size_t starRows = static_cast<std::size_t>(2 * k + centers);
    next.runMatrix.resize((oldRows + starRows) * static_cast<std::size_t>(k));
    // Passed by pointer as the room available; the result is accepted only if it still equals the
    // number of rows reserved.
    std::uint32_t room = static_cast<std::uint32_t>(starRows);
    const std::vector<double> low(static_cast<std::size_t>(k), -1.0);
    const std::vector<double> high(static_cast<std::size_t>(k), 1.0);
    if (CreateStarPoints(k, next.runMatrix.data() + oldRows * static_cast<std::size_t>(k), &room, k, seed, low.data(),
                         high.data(), centers, placement, alpha) != 0 ||
        room != starRows) {
        modframework::ShowWarningById(ids::kDesignNotBuilt);
        return Outcome::kFailed;
    }
    // Existing block numbers stay as they are, and the added rows all get the next free number,
    // which makes the star points one new block.
    next.runOrder.resize(oldRows + starRows, largestBlock(record.runOrder) + 1);
    return commit(record, next, {});
}

bool hasCategoricalFactor(const records::ExperimentRecord& r)
{
    const std::vector<bool> flags = categoricalOf(r);
    return std::find(flags.begin(), flags.end(), true) != flags.end();
}

} // namespace

// Categorical factors have no centre and are passed over, so a run counts as central when its
// continuous levels are all exactly 0. Without a continuous factor the answer is false. Factors
// beyond the end of the flags count as continuous.
bool IsCenterRun(const double* row, int factors, const std::vector<bool>& categorical)
{
    bool continuous = false;
    for (int j = 0; j < factors; ++j) {
        if (static_cast<std::size_t>(j) < categorical.size() && categorical[static_cast<std::size_t>(j)])
            continue;
        continuous = true;
        if (row[j] != 0.0)
            return false;
    }
    return continuous;
}

// Appends n copies of the first perCopy runs, leaving out the first skipCenters centre runs among
// them. perCopy is cut to the runs present. Rows are read from runs and not from out, whose
// storage can move as it grows.
DesignRuns AppendReplicates(const DesignRuns& runs, int perCopy, int n, int skipCenters,
                            const std::vector<bool>& categorical)
{
    DesignRuns out = runs;
    const int copied = std::clamp(perCopy, 0, runs.count());
    std::vector<int> rows;
    int skipped = 0;
    for (int r = 0; r < copied; ++r) {
        if (skipped < skipCenters && IsCenterRun(rowAt(runs, r), runs.factors, categorical)) {
            ++skipped;
            continue;
        }
        rows.push_back(r);
    }
    const std::int32_t largest = largestBlock(runs.blocks);
    // Each copy takes as many new block numbers as the copied runs span, so that copies of a
    // blocked design never share a block.
    std::int32_t span = 0;
    for (const int r : rows)
        span = std::max(span, runs.blocks[static_cast<std::size_t>(r)]);
    // If the copied runs use blocks 1 and 2 and the largest block so far is 4, the first copy gets
    // blocks 5 and 6 and the second 7 and 8.
    for (int i = 0; i < n; ++i)
        for (const int r : rows) {
            out.levels.insert(out.levels.end(), rowAt(runs, r), rowAt(runs, r) + runs.factors);
            out.blocks.push_back(runs.blocks[static_cast<std::size_t>(r)] + largest + i * std::max(span, 1));
        }
    return out;
}

// Run order and block numbers are unchanged; each row just becomes one level shorter.
DesignRuns RemoveFactor(const DesignRuns& runs, int factor)
{
    DesignRuns out{runs.factors - 1, {}, runs.blocks};
    out.levels.reserve(static_cast<std::size_t>(runs.count()) * static_cast<std::size_t>(std::max(out.factors, 0)));
    for (int r = 0; r < runs.count(); ++r)
        for (int j = 0; j < runs.factors; ++j)
            if (j != factor)
                out.levels.push_back(rowAt(runs, r)[j]);
    return out;
}

// Writes the runs twice, the second time altered according to kind, and trims the second half to
// reach size runs in total. factor matters for kOneFactor only. On false, out is left as it was.
bool DoubledRuns(const DesignRuns& runs, SecondHalf kind, int factor, std::int32_t blockShift, int size,
                 const std::vector<bool>& categorical, DesignRuns& out)
{
    const int n = runs.count();
    const int k = runs.factors;
    // With 8 factorial and 3 centre runs, n is 11. A target of 19 leaves a surplus of 3, so the
    // second half loses its centre runs; a target of 22 leaves none. A target below n or above 2n
    // cannot be met.
    const int surplus = 2 * n - size;
    if (surplus < 0 || surplus > n)
        return false;
    // The second half's surplus centre runs go, from its end.
    std::vector<bool> dropped(static_cast<std::size_t>(n), false);
    int left = surplus;
    for (int r = n - 1; r >= 0 && left > 0; --r)
        if (IsCenterRun(rowAt(runs, r), k, categorical)) {
            dropped[static_cast<std::size_t>(r)] = true;
            --left;
        }
    // There are too few centre runs to absorb the surplus, and dropping any other run would break
    // the design.
    if (left > 0)
        return false;
    const bool newFactor = kind == SecondHalf::kNewFactor;
    out = DesignRuns{newFactor ? k + 1 : k, {}, {}};
    out.levels.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(out.factors));
    out.blocks.reserve(static_cast<std::size_t>(size));
    for (int half = 0; half < 2; ++half)
        for (int r = 0; r < n; ++r) {
            if (half == 1 && dropped[static_cast<std::size_t>(r)])
                continue;
            const double* row = rowAt(runs, r);
            for (int j = 0; j < k; ++j) {
                const bool negated =
                    half == 1 && (kind == SecondHalf::kMirror || (kind == SecondHalf::kOneFactor && j == factor));
                // A centre level stays at the centre: never -0.
                out.levels.push_back(negated && row[j] != 0.0 ? -row[j] : row[j]);
            }
            // The new factor splits the halves: low in the original runs, high in the added ones.
            if (newFactor)
                out.levels.push_back(half == 0 ? -1.0 : 1.0);
            out.blocks.push_back(runs.blocks[static_cast<std::size_t>(r)] + (half == 1 ? blockShift : 0));
        }
    return true;
}

double StarAxialDistance(int factors, double cubeRuns, int centerPoints, int blocks)
{
    // Cube blocks hold c(b - 1) centre points in all, the star block 2k axial runs and c.
    return BlockedAxialDistance(cubeRuns, factors, centerPoints, blocks);
}

// Returns 1 when the experiment was changed, and 0 when the user cancelled, an action failed or
// there is no experiment.
int RunAugmentDesign()
{
    records::ExperimentRecord* experiment = gridell::GetExperiment();
    if (!experiment)
        return 0;
    Experiment x{*experiment};
    const bool catalogueScreening = experiment->designClass == records::kScreeningDesign && x.catalogDesignId() != 0;
    // Targets are looked up for a screening design with a catalogue id. A target of 0 switches its
    // action off in the dialog.
    const AugmentTargets targets = catalogueScreening ? AugmentTargetsOf(x.catalogDesignId()) : AugmentTargets{};
    CAugmentDesignDlg dialog;
    // The order must follow the action codes, since the flags are indexed by dialog.action. Both
    // clearing actions share one target, and star points also need every factor to be continuous.
    dialog.enabled = {true,
                      targets.fold != 0,
                      targets.collapse != 0 && targets.multiplier > 0,
                      targets.clear != 0,
                      targets.clear != 0,
                      targets.star != 0 && !hasCategoricalFactor(*experiment)};
    for (;;) {
        if (dialog.doModal() != platform::kIdOk)
            return 0;
        if (!dialog.enabled[static_cast<std::size_t>(std::clamp(dialog.action, 0, 5))])
            continue;
        records::COrvanDoc* casebook = modframework::currentCasebook();
        // The record can carry a run count without its runs; they are then read from the
        // casebook's data file before an action works on them.
        if (experiment->runMatrix.empty() && experiment->runCount > 0 &&
            (!casebook || !ReadDesign(x, casebook->dataFilePath))) {
            modframework::ShowWarningById(ids::kExperimentFileInvalid);
            return 0;
        }
        Outcome outcome = Outcome::kFailed;
        try {
            switch (dialog.action) {
            case dl::kReplicateAction:
                outcome = replicateDesign(*experiment);
                break;
            case dl::kFoldoverAction:
                outcome = foldoverDesign(*experiment, targets);
                break;
            case dl::kCollapseAction:
                outcome = collapseDesign(*experiment, targets);
                break;
            case dl::kClearMainEffectsAction:
            case dl::kClearFactorAction:
                outcome = clearDesign(*experiment, targets, dialog.action == dl::kClearFactorAction);
                break;
            case dl::kAddStarPointsAction:
                outcome = addStarPoints(*experiment, targets);
                break;
            default:
                break;
            }
        } catch (const std::bad_alloc&) {
            // Running out of memory while an action builds its copy discards that copy and leaves
            // the record as it was.
            modframework::ShowWarningById(ids::kInsufficientMemory);
            outcome = Outcome::kFailed;
        }
        if (outcome == Outcome::kDone)
            return 1;
        if (outcome == Outcome::kFailed)
            return 0;
    }
}

} // namespace dumarel
