/*
 * Turns an experiment record into coded runs with block numbers, writes them to the data sheet as
 * actual levels, and loads a stored design back into the record. ComputeDesignCounts comes first,
 * because the run count it sets sizes the matrix that buildRuns fills one replicate at a time.
 * BuildDesign and ReadDesign both call it themselves. The functions share state through the record
 * behind the Experiment they are handed. WriteDesignColumns only reads the matrix and block
 * numbers, so a design has to be built or read before its runs can appear in the sheet.
 */
#include "modules/design/design_builder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <new>
#include <vector>

#include "datasheet/block_file.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "modules/design/catalogue_records.h"
#include "modules/design/design_generators.h"
#include "modules/design/mixture_designs.h"
#include "modules/design/run_order.h"
#include "modules/design/surface_designs.h"
#include "modules/design/two_level_designs.h"
#include "modules/framework/number_format.h"
#include "platform/clock.h"
#include "records/column_record.h"

namespace dumarel {
namespace {

// Design types of the catalogue descriptions.
constexpr int kNoDesign = -1;
// The same number stands for different designs in different classes: 1 is Plackett-Burman for
// screening, the blocked composite for response surfaces and the centroid for mixtures. Test the
// design class before comparing a type with these.
constexpr int kPlackettBurman = 1;
constexpr int kCentralComposite = 0;
constexpr int kBlockedComposite = 1;
constexpr int kBoxBehnken = 2;
constexpr int kThreeLevel = 3;
constexpr int kDraperLin = 4;
constexpr int kBlockedDraperLin = 5;
constexpr int kSimplexCentroid = 1;

constexpr int kColumnWidth = 14;
constexpr int kLevelTextWidth = 12;

int factorsOf(Experiment& x)
{
    // The clamp keeps the loops over factors inside the record's per-factor arrays even when the
    // stored count is out of range.
    return std::clamp<int>(x.r.factorCount, 0, records::kMaxDesignFactors);
}

// The blends the augmentation adds: the axial blends, and for a lattice its centroid.
int augmentedBlends(Experiment& x)
{
    if (!x.mixtureAugmented())
        return 0;
    const int q = factorsOf(x);
    // Three components gain 3 blends in a centroid and 4 in a lattice. Both the run count and the
    // row layout of buildRuns use this number, so it must agree with what the generators add when
    // asked to augment.
    return x.designType() == kSimplexCentroid ? q : q + 1;
}

// The arguments that stay the same for each replicate. buildRuns fills them once; the row pointer,
// the capacity and the centre points are passed separately because they change between replicates.
struct GeneratorCall {
    int k = 0;
    int p = 0;
    std::array<std::int32_t, kMostDesignFactors> signs{};
    std::array<double, kMostDesignFactors> low{};
    std::array<double, kMostDesignFactors> high{};
    int seed = 0;
    int placement = 0;
    // One-based number of the first factor with text levels, or 0 when no factor has them.
    int alternating = 0;
};

// One replicate of a screening or response-surface design at the matrix's row; the blocked
// composite designs report their block sizes. A DesignStatus code.
int generateReplicate(Experiment& x, const GeneratorCall& g, double* rows, std::uint32_t capacity, int centerPoints,
                      std::vector<std::int32_t>& blockSizes)
{
    const int k = g.k;
    const int p = g.p;
    const std::int32_t* signs = g.signs.data();
    const double* low = g.low.data();
    const double* high = g.high.data();
    // The generators take the row count by pointer, so they get a local copy and the caller's
    // capacity stays as it was.
    std::uint32_t room = capacity;
    std::uint32_t* count = &room;
    const int type = x.designType();
    const int bpr = x.blocksPerReplicate();
    if (x.r.designClass == records::kScreeningDesign) {
        // Runs of one block without centre points: 16 base runs in 2 blocks give 8. The test
        // guards the division when the record has no blocks.
        const int blockSize = bpr > 0 ? x.baseDesignRuns() / bpr : 0;
        if (bpr <= 1) {
            // Base designs of 24 and 40 runs go to the folded generator, so this test has to stand
            // before the general Plackett-Burman one.
            if (type == kPlackettBurman && (x.baseRuns() == 24 || x.baseRuns() == 40))
                return CreateFoldedPB(k, rows, count, k, g.seed, low, high, centerPoints, g.placement, g.alternating);
            if (type == kPlackettBurman)
                return CreatePB(k, rows, count, k, g.seed, low, high, centerPoints, g.placement, g.alternating);
            // A special case of the fraction below it, so it must be tested first. Twelve factors
            // with 7 generators match, since 12 - 7 = 5; twelve with 6 fall through to
            // CreateFractional.
            if (p > 0 && k >= 12 && k - p == 5)
                return CreateFoldedFrac(k, p, signs, rows, count, k, g.seed, low, high, centerPoints, g.placement,
                                        g.alternating);
            if (p > 0)
                return CreateFractional(k, p, signs, rows, count, k, g.seed, low, high, centerPoints, g.placement,
                                        g.alternating);
            return CreateFull(k, rows, count, k, g.seed, low, high, centerPoints, g.placement, g.alternating);
        }
        if (p > 0)
            return CreateBlockedFrac(k, p, signs, blockSize, rows, count, k, g.seed, low, high, centerPoints,
                                     g.placement, g.alternating);
        return CreateBlocked(k, blockSize, rows, count, k, g.seed, low, high, centerPoints, g.placement, g.alternating);
    }
    const int rsBlocks = std::max(x.rsBlocks(), 1);
    const int blockSize = x.baseRuns() / rsBlocks;
    // The types with a star block count as blocked even when the record gives a single cube block,
    // because the star points form a block of their own.
    const bool blocked = rsBlocks > 1 || type == kBlockedComposite || type == kBlockedDraperLin;
    if (!blocked) {
        switch (type) {
        case kCentralComposite:
            if (p > 0)
                return CreateRSCCFrac(k, p, signs, rows, count, k, g.seed, low, high, centerPoints, g.placement,
                                      x.alphaType());
            return CreateRSCC(k, rows, count, k, g.seed, low, high, centerPoints, g.placement, x.alphaType());
        case kBoxBehnken:
            return CreateRSBox(k, rows, count, k, g.seed, low, high, centerPoints, g.placement);
        case kThreeLevel:
            return CreateRSFull(k, rows, count, k, g.seed, low, high, centerPoints, g.placement);
        case kDraperLin:
            return CreateRSDraper(k, rows, count, k, g.seed, low, high, centerPoints, g.placement, x.alphaType());
        default:
            return DesignUnsupported;
        }
    }
    blockSizes.assign(static_cast<std::size_t>(std::max(bpr, 1)), 0);
    switch (type) {
    case kThreeLevel:
        return CreateRSBlocked(k, blockSize, rows, count, k, g.seed, low, high, centerPoints, g.placement);
    case kBoxBehnken:
        return CreateRSBlockedBox(k, blockSize, rows, count, k, g.seed, low, high, centerPoints, g.placement);
    case kBlockedComposite:
        if (p > 0)
            return CreateRSBlockedCCFrac(k, p, signs, bpr, blockSizes.data(), rows, count, k, g.seed, low, high,
                                         centerPoints, g.placement);
        return CreateRSBlockedCC(k, bpr, blockSizes.data(), rows, count, k, g.seed, low, high, centerPoints,
                                 g.placement);
    case kBlockedDraperLin:
        return CreateRSBlockedDraper(k, bpr, blockSizes.data(), rows, count, k, g.seed, low, high, centerPoints,
                                     g.placement);
    // An unblocked composite type with more than one block ends here. DescriptionFieldsOf changes
    // type 0 with several blocks to type 1, which has a case above.
    default:
        return DesignUnsupported;
    }
}

int generateMixture(int q, int degree, bool centroid, double* rows, std::uint32_t capacity, int seed, int augment)
{
    std::uint32_t room = capacity;
    return centroid ? CreateSimCentroid(q, degree, rows, &room, q, seed, augment)
                    : CreateSimLattice(q, degree, rows, &room, q, seed, augment);
}

// Fills the matrix and block numbers for the run count already in the record. A refusal by a
// generator can leave rows half filled, and running out of memory throws; BuildDesign deals with
// both by emptying the record's runs.
BuildResult buildRuns(Experiment& x)
{
    const int k = factorsOf(x);
    const auto runs = static_cast<std::size_t>(std::max(x.r.runCount, 0));
    auto& matrix = x.r.runMatrix;
    auto& blocks = x.r.runOrder;
    matrix.assign(runs * static_cast<std::size_t>(k), 0.0);
    blocks.assign(runs, 0);
    // For id 0 ComputeDesignCounts has set the run count to 0, so both arrays are empty here and
    // that counts as success.
    if (x.catalogDesignId() == 0)
        return BuildResult::kBuilt;

    GeneratorCall g;
    g.k = k;
    // Clamped to the size of the signs array, which the next loop writes.
    g.p = std::clamp(x.generatorCount(), 0, kMostDesignFactors);
    // Bit j of the mask turns generator j negative: mask 5 with three generators gives -1, 1, -1.
    for (int j = 0; j < g.p; ++j)
        g.signs[static_cast<std::size_t>(j)] = (static_cast<std::uint32_t>(x.generatorSignMask()) >> j) & 1U ? -1 : 1;
    g.low.fill(-1.0);
    g.high.fill(1.0);
    // Stops at the first text factor and stores its number plus one, so a text factor at index 2
    // gives 3 and 0 is left to mean none.
    for (int f = 0; f < k && !g.alternating; ++f)
        if (x.r.textLevels[static_cast<std::size_t>(f)])
            g.alternating = f + 1;
    // The replicates share one seed; 0 is passed when the design is not randomized.
    g.seed = x.randomized() ? x.randomSeed() : 0;
    g.placement = CenterPlacementCode(x);

    // Counts the repeats beyond the first set of runs, which is why the loops below run from 0 up
    // to and including it.
    const int replicates = std::max(x.replicates(), 0);
    if (x.r.designClass == records::kMixtureDesign) {
        const int base = x.baseRuns();
        // A mixture replicate is laid out as base blends, augmentation blends, then extra blends.
        // This total must match the one in ComputeDesignCounts.
        const int design = base + augmentedBlends(x);
        const int extra = std::max(x.mixtureExtraBlends(), 0);
        const bool centroid = x.designType() == kSimplexCentroid;
        const int degree = x.mixtureModel() + 1;
        std::vector<double> scratch(static_cast<std::size_t>(std::max(base, 0) * k));
        for (int r = 0; r <= replicates; ++r) {
            // With 10 base blends, 4 augmentation blends and 2 extra ones a replicate takes 16
            // rows, so the second starts at row 16.
            const std::size_t first = static_cast<std::size_t>(r) * static_cast<std::size_t>(design + extra);
            double* rows = matrix.data() + first * static_cast<std::size_t>(k);
            if (generateMixture(k, degree, centroid, rows, static_cast<std::uint32_t>(runs - first), g.seed,
                                x.mixtureAugmented()) != DesignOk)
                return BuildResult::kGeneratorFailed;
            if (extra > 0) {
                // Extra blends are copied from a second, plain copy of the base design, made with
                // seed 0 and no augmentation, so randomizing the main rows does not change which
                // blends are repeated. The test on base also protects the remainder taken below.
                if (base <= 0 || generateMixture(k, degree, centroid, scratch.data(), static_cast<std::uint32_t>(base),
                                                 0, 0) != DesignOk)
                    return BuildResult::kGeneratorFailed;
                // The remainder starts the base design over when there are more extra blends than
                // base blends: 5 extras from 3 blends copy rows 0, 1, 2, 0, 1.
                for (int e = 0; e < extra; ++e)
                    std::copy_n(scratch.data() + static_cast<std::size_t>((e % base) * k), k,
                                rows + static_cast<std::size_t>((design + e) * k));
            }
            // A mixture replicate is a single block, extra blends included.
            std::fill_n(blocks.begin() + static_cast<std::ptrdiff_t>(first), design + extra, r + 1);
        }
        return BuildResult::kBuilt;
    }

    // At least one block, since bpr divides the run count below.
    const int bpr = std::max(x.blocksPerReplicate(), 1);
    const int perBlock = std::max(x.centerPointsPerBlock(), 0);
    const int baseRuns = x.baseRuns();
    // Block size without centre points; they are added when the blocks are numbered, because their
    // count can differ between replicates.
    const int blockSize =
        x.r.designClass == records::kScreeningDesign ? x.baseDesignRuns() / bpr : baseRuns / std::max(x.rsBlocks(), 1);
    std::size_t row = 0;
    int blockNumber = 0;
    for (int r = 0; r <= replicates; ++r) {
        // Later replicates get centre points only when the record asks for it. ComputeDesignCounts
        // applies the same rule: 8 base runs in 2 blocks with 3 centre points each make 14 rows,
        // and a replicate without centre points adds 8, giving 22.
        const int centerPoints = r > 0 && !x.replicateCenterPoints() ? 0 : perBlock;
        const std::size_t made = static_cast<std::size_t>(bpr * centerPoints + baseRuns);
        // Checked before the generator writes, so a record whose counts disagree fails instead of
        // running past the end of the matrix.
        if (row + made > runs)
            return BuildResult::kGeneratorFailed;
        std::vector<std::int32_t> blockSizes;
        if (generateReplicate(x, g, matrix.data() + row * static_cast<std::size_t>(k),
                              static_cast<std::uint32_t>(runs - row), centerPoints, blockSizes) != DesignOk)
            return BuildResult::kGeneratorFailed;
        // Each block's runs, then its centre points (or mixed with them), in block order.
        std::size_t at = row;
        // Gives the next `size` rows a new block number. The number runs on across replicates, so
        // two replicates of 2 blocks are numbered 1 to 4. The end is cut off at the replicate's
        // last row, which keeps a size reported by a generator from spilling into the next
        // replicate or past the array.
        const auto number = [&](int size) {
            ++blockNumber;
            const std::size_t end = std::min(at + static_cast<std::size_t>(std::max(size, 0)), row + made);
            std::fill(blocks.begin() + static_cast<std::ptrdiff_t>(at),
                      blocks.begin() + static_cast<std::ptrdiff_t>(end), blockNumber);
            at = end;
        };
        if (!blockSizes.empty()) {
            for (const std::int32_t size : blockSizes)
                number(size + centerPoints);
        } else {
            for (int j = 0; j < bpr; ++j)
                number(blockSize + centerPoints);
        }
        // Rows no block claimed stay in the replicate's last block.
        if (at < row + made)
            std::fill(blocks.begin() + static_cast<std::ptrdiff_t>(at),
                      blocks.begin() + static_cast<std::ptrdiff_t>(row + made), blockNumber);
        // Advances by the rows planned for this replicate, not by what the generator reports, so
        // the next one starts where the run count expects it.
        row += made;
    }
    return BuildResult::kBuilt;
}

// Cell texts keep every digit of the level: the mixture fit and the analyses read the sheet.
std::string levelText(double value)
{
    return modframework::FormatSavedValue(value);
}

} // namespace

int CenterPlacementCode(Experiment x)
{
    switch (x.centerPlacement()) {
    case 0:
        // Placement 0 follows the run order: centre points are mixed in at random only when the
        // runs themselves are randomized, and otherwise go last.
        return x.randomized() ? kCentersRandom : kCentersLast;
    case 1:
        return kCentersSpaced;
    case 2:
        return kCentersFirst;
    default:
        return kCentersLast;
    }
}

void SetDescriptionFields(Experiment x, const DescriptionFields& fields)
{
    // Centre points per block and the base error degrees of freedom are not copied from the
    // fields. ComputeDesignCounts reads both from the record, so they must be set separately
    // before it is called.
    x.designType() = fields.designType;
    x.baseDesignRuns() = fields.baseDesignRuns;
    x.blocksPerReplicate() = fields.blocksPerReplicate;
    x.screeningAliasCode() = fields.screeningAliasCode;
    x.rsRunsPerBlock() = fields.rsRunsPerBlock;
    x.rsBlocks() = fields.rsBlocks;
    x.rsExtraRuns() = fields.rsExtraRuns;
    x.setGeneratorCount(fields.generatorCount);
}

void StampCreationTime(Experiment x)
{
    const std::time_t now = platform::clockSeconds();
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[48];
    // The record's date is month, day and two-digit year parted by backslashes, followed by two
    // blanks: ten characters, the width passed below. The time is built the same way to seven.
    std::snprintf(stamp, sizeof stamp, "%02d\\%02d\\%02d  ", local.tm_mon + 1, local.tm_mday, local.tm_year % 100);
    SetPaddedField(x.r.saveDate, stamp, 10);
    std::snprintf(stamp, sizeof stamp, "%02d:%02d  ", local.tm_hour, local.tm_min);
    SetPaddedField(x.r.saveTime, stamp, 7);
}

void ComputeDesignCounts(Experiment x)
{
    if (x.catalogDesignId() == 0) {
        x.r.runCount = 0;
        x.blockCount() = 0;
        x.designErrorDf() = 0;
        return;
    }
    // Held in 64 bits so that the products below are not cut off before they are clamped to what
    // the record can store.
    const std::int64_t replicates = std::max(x.replicates(), 0);
    const int k = factorsOf(x);
    if (x.r.designClass == records::kMixtureDesign) {
        x.baseDesignRuns() = x.baseRuns();
        // With 2 extra, 10 base and 4 augmentation blends this is 16; one replicate doubles it to
        // 32 runs in 2 blocks.
        const std::int64_t runs = std::int64_t{std::max(x.mixtureExtraBlends(), 0)} + x.baseRuns() + augmentedBlends(x);
        x.r.runCount = static_cast<std::int32_t>(std::clamp<std::int64_t>(runs * (replicates + 1), 0, INT32_MAX));
        x.blockCount() = static_cast<std::int32_t>(replicates + 1);
        x.designErrorDf() = 0;
        return;
    }
    const std::int64_t bpr = x.blocksPerReplicate();
    // Runs of the first set. With 8 base runs, 2 blocks and 3 centre points in each this is 14;
    // one replicate then makes 28 when centre points are replicated and 22 when they are not.
    std::int64_t runs = bpr * x.centerPointsPerBlock() + x.baseRuns();
    if (x.replicateCenterPoints())
        runs *= replicates + 1;
    else
        runs += replicates * x.baseRuns();
    // Clamped before the error degrees of freedom are worked out, so these belong to the run count
    // that is stored.
    runs = std::clamp<std::int64_t>(runs, 0, INT32_MAX);
    x.r.runCount = static_cast<std::int32_t>(runs);
    x.blockCount() = static_cast<std::int32_t>((replicates + 1) * bpr);
    const std::int64_t df = DesignErrorDf(x.r.designClass, runs, bpr, replicates, x.baseErrorDf(), x.baseRuns(), k);
    x.designErrorDf() = static_cast<std::int32_t>(std::clamp<std::int64_t>(df, INT32_MIN, INT32_MAX));
}

std::int64_t DesignErrorDf(int designClass, std::int64_t runs, std::int64_t blocksPerReplicate, std::int64_t replicates,
                           std::int64_t baseErrorDf, std::int64_t baseRuns, int factors)
{
    // A screening design keeps its base degrees of freedom and gains the added runs less the added
    // blocks: 8 runs in 2 blocks, replicated once, give 16 + 2 + 0 - 4 - 8 = 6 when the base has
    // none. A response surface gives up one for each block and each model term; three factors have
    // 3 linear, 3 squared and 3 interaction terms, so 20 runs in one block leave 10. The result
    // can be negative when there are too few runs.
    const std::int64_t blocks = (replicates + 1) * blocksPerReplicate;
    const std::int64_t k = factors;
    return designClass == records::kScreeningDesign ? runs + blocksPerReplicate + baseErrorDf - blocks - baseRuns
                                                    : runs - blocks - (k * k + 3 * k) / 2;
}

BuildResult BuildDesign(Experiment x)
{
    ComputeDesignCounts(x);
    // Having no design type is a success with no runs; WriteDesignColumns checks the type as well
    // and then writes only names and blank responses.
    if (x.designType() == kNoDesign) {
        x.r.runMatrix.clear();
        x.r.runOrder.clear();
        return BuildResult::kBuilt;
    }
    BuildResult result = BuildResult::kNoMemory;
    // Growing the arrays can throw. Turning that into a result sends it through the same clearing
    // as a generator failure.
    try {
        result = buildRuns(x);
    } catch (const std::bad_alloc&) {
        result = BuildResult::kNoMemory;
    }
    if (result != BuildResult::kBuilt) {
        // Centre rows are no design: the record holds no runs rather than a false one.
        x.r.runMatrix.clear();
        x.r.runOrder.clear();
        x.r.runCount = 0;
    }
    return result;
}

std::string DesignCellText(Experiment x, int factor, double coded)
{
    const auto f = static_cast<std::size_t>(factor);
    const double low = x.r.lowLevel[f];
    const double high = x.r.highLevel[f];
    // Mixture levels are coded from 0 to 1, other designs from -1 to 1, hence the two formulas.
    // Limits of 0.2 and 0.8 turn a coded 0.5 into 0.5.
    if (x.r.designClass == records::kMixtureDesign)
        return levelText(low + (high - low) * coded);
    // Text levels exist only at exactly -1 and 1; any other coded value, such as a centre run's 0,
    // shows as blanks.
    if (x.r.textLevels[f]) {
        if (coded == -1.0)
            return TrimmedRight(FieldText(x.r.lowLevelTexts[f]));
        if (coded == 1.0)
            return TrimmedRight(FieldText(x.r.highLevelTexts[f]));
        return "  ";
    }
    // Half the range times the code, plus the middle. For levels 10 and 30 a code of 0 gives 20,
    // and a star point at 1.5 gives 35, outside the two levels.
    return levelText((high - low) * coded / 2.0 + (high + low) / 2.0);
}

void WriteDesignColumns(Experiment x, int firstRun, int rowOffset, int blockOffset, int mode)
{
    // The sheet is laid out as the block column, then k factor columns from column 2, then the
    // responses from column k + 2. With 3 factors the first response is column 5.
    const int k = factorsOf(x);
    const int responses = std::clamp<int>(x.r.responseCount, 0, records::kMaxDesignResponses);
    const int runs = std::max(x.r.runCount, 0);
    gridell::TieFile(0);
    // A new design first blanks the whole sheet, since the old data may have more columns or rows
    // than the design will overwrite.
    if (mode == kWriteNew) {
        const int columns = gridell::GetNcols();
        const int rows = gridell::GetNrows();
        for (int c = 1; c <= columns; ++c) {
            gridell::SetColumn(c, "Col_" + std::to_string(c), 'N', kColumnWidth);
            gridell::SetType(c, 'N', kColumnWidth, 1);
            for (int row = 1; row <= rows; ++row)
                gridell::MySSSetData(c, row, "");
        }
    }
    // Reuses a column that exists and otherwise adds one. AddColumn is given no position, so
    // columns must be defined in rising order for a new one to get the number the caller expects.
    const auto defineColumn = [](int column, const std::string& name, char type) {
        if (column > gridell::GetNcols())
            gridell::AddColumn(name, type, kColumnWidth, 1);
        else
            gridell::SetColumn(column, name, type, kColumnWidth);
        gridell::SetType(column, type, kColumnWidth, 1);
    };
    const int length = rowOffset + runs;
    defineColumn(1, TrimmedRight(FieldText(x.r.secondName)), 'I');
    gridell::SetLength(1, length, 0);
    for (int f = 0; f < k; ++f) {
        const char type = x.r.textLevels[static_cast<std::size_t>(f)] ? 'C' : 'N';
        defineColumn(f + 2, TrimmedRight(FieldText(x.r.factorNames[static_cast<std::size_t>(f)])), type);
        gridell::SetLength(f + 2, length, 0);
    }
    for (int j = 0; j < responses; ++j) {
        defineColumn(k + j + 2, TrimmedRight(FieldText(x.r.responseNames[static_cast<std::size_t>(j)])), 'N');
        gridell::SetLength(k + j + 2, length, 0);
    }
    // The sizes are checked against the run count so that the indexing below stays inside both
    // arrays when the record holds no matrix or a shorter one.
    const bool hasRuns = x.designType() != kNoDesign &&
                         x.r.runMatrix.size() >= static_cast<std::size_t>(runs) * static_cast<std::size_t>(k) &&
                         x.r.runOrder.size() >= static_cast<std::size_t>(runs);
    if (mode != kWriteNamesOnly && hasRuns) {
        for (int r = std::max(firstRun, 0); r < runs; ++r) {
            // Sheet rows count from 1: with a row offset of 8, run 0 goes to row 9.
            const int row = r + rowOffset + 1;
            gridell::MySSSetData(1, row, std::to_string(blockOffset + x.r.runOrder[static_cast<std::size_t>(r)]));
            for (int f = 0; f < k; ++f)
                gridell::MySSSetData(f + 2, row,
                                     DesignCellText(x, f, x.r.runMatrix[static_cast<std::size_t>(r * k + f)]));
        }
    }
    // Responses are blanked for the written runs even when no matrix is held. Writing names only
    // skips this, so measured responses survive a renaming.
    if (mode != kWriteNamesOnly)
        for (int r = std::max(firstRun, 0); r < runs; ++r)
            for (int j = 0; j < responses; ++j)
                gridell::MySSSetData(k + j + 2, r + rowOffset + 1, " ");
    gridell::UntieFile();
    gridell::SetChangeFlag(1);
}

bool ReadDesign(Experiment x, const std::string& dataFilePath)
{
    // A mixture's data file keeps no design type; its catalogue id names the simplex design, whose
    // kind the run count depends on.
    if (x.r.designClass == records::kMixtureDesign)
        if (const std::optional<int> type = SimplexDesignType(factorsOf(x), x.catalogDesignId()))
            x.designType() = *type;
    ComputeDesignCounts(x);
    // Emptied ahead of the checks, so an early return cannot leave the runs of a previous design
    // behind.
    x.r.runMatrix.clear();
    x.r.runOrder.clear();
    if (x.r.designClass == records::kMixtureDesign) {
        x.blocksPerReplicate() = 1;
        for (int f = 0; f < factorsOf(x); ++f) {
            const auto i = static_cast<std::size_t>(f);
            // The text forms of a component's limits are remade from the numeric ones, so the two
            // agree after reading.
            SetPaddedField(x.r.lowLevelTexts[i], modframework::FormatNumber(x.r.lowLevel[i], 16), kLevelTextWidth);
            SetPaddedField(x.r.highLevelTexts[i], modframework::FormatNumber(x.r.highLevel[i], 16), kLevelTextWidth);
        }
    }
    if (x.designType() == kNoDesign)
        return true;
    const int k = factorsOf(x);
    // Without a catalogue id ComputeDesignCounts has just set the run count to 0, so the expected
    // size comes from the base and user run counts instead.
    const std::int64_t runs = x.catalogDesignId() != 0 ? x.r.runCount : std::int64_t{x.baseRuns()} + x.userRuns();
    if (runs < 0)
        return false;
    const std::unique_ptr<gridell::ByteSource> bytes = gridell::openFileBytes(dataFilePath);
    if (!bytes)
        return false;
    gridell::BlockFileReader file(*bytes);
    if (!file.readHeader())
        return false;
    // Either object may be stored as integers or doubles; readNumberAt is told the kind.
    const auto numeric = [](const std::optional<gridell::BlockObject>& object) {
        return object && (object->kind == records::kStoredIntegers || object->kind == records::kStoredDoubles);
    };
    const auto order = file.object(7);
    const auto matrix = file.object(8);
    // The file's counts must be the design's: a longer object is never read past the runs.
    if (!numeric(order) || order->dimensions.size() != 1 || order->elementCount != runs)
        return false;
    if (!numeric(matrix) || matrix->dimensions.size() != 2 || matrix->elementCount != runs * k)
        return false;
    std::vector<std::int32_t> blocks;
    std::vector<double> values;
    blocks.reserve(static_cast<std::size_t>(runs));
    values.reserve(static_cast<std::size_t>(runs * k));
    for (std::int64_t i = 0; i < runs; ++i) {
        const auto value = gridell::readNumberAt(*bytes, order->kind, order->dataOffset, i);
        // Written as a negated range test so that a NaN, which fails both comparisons, is refused
        // before the cast.
        if (!value || !(*value >= INT32_MIN && *value <= INT32_MAX))
            return false;
        blocks.push_back(static_cast<std::int32_t>(*value + 0.5));
    }
    for (std::int64_t i = 0; i < runs * k; ++i) {
        const auto value = gridell::readNumberAt(*bytes, matrix->kind, matrix->dataOffset, i);
        if (!value)
            return false;
        values.push_back(*value);
    }
    // Handed over only after each value has been read, so a file that breaks off midway leaves the
    // record without runs.
    x.r.runOrder = std::move(blocks);
    x.r.runMatrix = std::move(values);
    return true;
}

} // namespace dumarel
