// The design catalogues as built: their layout read byte by byte, every list record against
// its description and against the design the generators make of that description, the
// augmentation targets of every catalogue id, and the reader's behaviour on damaged files.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "datasheet/block_file.h"
#include "modules/design/augmentation_tables.h"
#include "modules/design/catalogue_records.h"
#include "modules/design/design_catalogue.h"
#include "modules/design/design_generators.h"
#include "modules/design/surface_designs.h"
#include "modules/design/two_level_designs.h"
#include "platform/resource_module.h"
#include "records/column_record.h"
#include "tests/design/design_checks.h"
#include "tests/support/test_support.h"

namespace dumarel::test {
namespace {

const std::filesystem::path kCatalogueFolder = ORVAN_DESIGN_CATALOGUE_DIR;

std::vector<std::byte> fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(chars.size());
    std::memcpy(bytes.data(), chars.data(), chars.size());
    return bytes;
}

std::int32_t word(const std::vector<std::byte>& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;)
        value = value << 8 | static_cast<std::uint32_t>(bytes.at(at + i));
    return static_cast<std::int32_t>(value);
}

// An object as the catalogue reader finds it: the depth word at 56, the object's offset in the
// flat table (80 + 8n) or on its page (88 + 4j), then at offset + 10 the kind, the number of
// dimensions, the element count and the dimensions, and the characters right after them.
struct RawObject {
    int kind = -1;
    int dimensions = 0;
    std::vector<std::int32_t> extents;
    std::string text;
};

RawObject rawObject(const std::vector<std::byte>& bytes, int n)
{
    const int depth = word(bytes, 56);
    std::size_t offset = 0;
    if (depth == 0) {
        offset = static_cast<std::size_t>(word(bytes, 80 + 8 * static_cast<std::size_t>(n)));
    } else {
        const auto page = static_cast<std::size_t>(word(bytes, 88 + 4 * static_cast<std::size_t>((n - 1) / 128)));
        offset = static_cast<std::size_t>(word(bytes, page + 8 * static_cast<std::size_t>((n - 1) % 128)));
    }
    RawObject object;
    object.kind = static_cast<int>(bytes.at(offset + 10));
    object.dimensions = static_cast<int>(bytes.at(offset + 11));
    const std::int32_t count = word(bytes, offset + 12);
    for (int d = 0; d < object.dimensions; ++d)
        object.extents.push_back(word(bytes, offset + 16 + 4 * static_cast<std::size_t>(d)));
    const std::size_t start = offset + 16 + 4 * static_cast<std::size_t>(object.dimensions);
    for (std::int32_t i = 0; i < count; ++i)
        object.text += static_cast<char>(bytes.at(start + static_cast<std::size_t>(i)));
    return object;
}

struct ListedDesign {
    int factors;
    CatalogRecord record;
    std::string text; // the description
    DescriptionParts description;
};

// Every design of a file's lists, read by the layout above.
std::vector<ListedDesign> listedDesigns(int designClass, int lists)
{
    const std::vector<std::byte> bytes =
        fileBytes(kCatalogueFolder / kCatalogFiles[static_cast<std::size_t>(designClass)]);
    EXPECT_FALSE(bytes.empty());
    std::vector<ListedDesign> designs;
    const std::size_t length = recordLayout(designClass).length;
    for (int k = 1; k <= lists; ++k) {
        const RawObject list = rawObject(bytes, k);
        EXPECT_EQ(list.kind, records::kStoredCharacters);
        EXPECT_EQ(list.dimensions, 2);
        EXPECT_EQ(list.extents.at(1), static_cast<std::int32_t>(length));
        EXPECT_LE(list.extents.at(0), 31);
        for (std::size_t r = 0; r * length < list.text.size(); ++r) {
            const std::optional<CatalogRecord> record =
                ParseCatalogRecord(designClass, list.text.substr(r * length, length));
            EXPECT_TRUE(record) << "list " << k << " record " << r;
            if (!record)
                continue;
            ListedDesign design{k, *record, {}, {}};
            if (designClass != kMixtureClass) {
                const RawObject description = rawObject(bytes, record->id);
                EXPECT_EQ(description.kind, records::kStoredCharacters);
                EXPECT_EQ(description.dimensions, 1);
                EXPECT_LE(description.text.size(), kDescriptionLength);
                design.text = description.text;
                design.description = ParseDescriptionText(description.text);
            }
            designs.push_back(design);
        }
    }
    return designs;
}

const std::vector<ListedDesign>& screeningDesigns()
{
    static const std::vector<ListedDesign> designs = listedDesigns(kScreeningClass, 16);
    return designs;
}

const std::vector<ListedDesign>& surfaceDesigns()
{
    static const std::vector<ListedDesign> designs = listedDesigns(kSurfaceClass, 8);
    return designs;
}

const ListedDesign* findDesign(const std::vector<ListedDesign>& designs, int id)
{
    for (const ListedDesign& design : designs)
        if (design.record.id == id)
            return &design;
    return nullptr;
}

std::vector<std::string> wordsOf(std::span<const std::string_view> words)
{
    return {words.begin(), words.end()};
}

// The design the generators make of a screening description (no centre points), its blocks
// following one another; the words the generator uses.
struct Built {
    int status = -1;
    Runs runs;
    std::vector<std::string> words;
};

Built buildScreening(int k, const DescriptionParts& d)
{
    const int runs = d.integer(1);
    const int blocks = d.integer(2);
    const int blockSize = blocks > 0 ? runs / blocks : 0;
    const int p = static_cast<int>(d.words.size());
    const std::vector<std::int32_t> plus(16, 1);
    Built built;
    GeneratorCall call;
    if (d.integer(7) == 1) {
        call = [&](double* m, std::uint32_t* n, int s, const double* lo, const double* hi) {
            return runs == 24 || runs == 40 ? CreateFoldedPB(k, m, n, s, 0, lo, hi, 0, 1, 0)
                                            : CreatePB(k, m, n, s, 0, lo, hi, 0, 1, 0);
        };
    } else if (blocks == 1 && p > 0 && k >= 12 && k - p == 5) {
        built.words = wordsOf(FoldOverWords(k));
        call = [&](double* m, std::uint32_t* n, int s, const double* lo, const double* hi) {
            return CreateFoldedFrac(k, p, plus.data(), m, n, s, 0, lo, hi, 0, 1, 0);
        };
    } else if (blocks == 1 && p > 0) {
        built.words = wordsOf(FractionWords(k, p));
        call = [&](double* m, std::uint32_t* n, int s, const double* lo, const double* hi) {
            return CreateFractional(k, p, plus.data(), m, n, s, 0, lo, hi, 0, 1, 0);
        };
    } else if (blocks == 1) {
        call = [&](double* m, std::uint32_t* n, int s, const double* lo, const double* hi) {
            return CreateFull(k, m, n, s, 0, lo, hi, 0, 1, 0);
        };
    } else if (p > 0) {
        built.words = wordsOf(BlockedFractionTable(k, p, blockSize).fraction);
        call = [&](double* m, std::uint32_t* n, int s, const double* lo, const double* hi) {
            return CreateBlockedFrac(k, p, plus.data(), blockSize, m, n, s, 0, lo, hi, 0, 1, 0);
        };
    } else {
        call = [&](double* m, std::uint32_t* n, int s, const double* lo, const double* hi) {
            return CreateBlocked(k, blockSize, m, n, s, 0, lo, hi, 0, 1, 0);
        };
    }
    const Generated generated = generate(k, call);
    built.status = generated.status;
    built.runs = generated.runs;
    if (blockSize > 0)
        blocksOfSize(built.runs, blockSize);
    return built;
}

// The same for a response-surface description with its centre points per block; every run
// gets its block from the layout (cube blocks, then the star block; or equal blocks).
Built buildSurface(int k, const std::string& description)
{
    const DescriptionParts d = ParseDescriptionText(description);
    const DescriptionFields f = DescriptionFieldsOf(kSurfaceClass, description);
    const int c = d.integer(4);
    const int p = f.generatorCount;
    const int blockSize = f.rsBlocks > 0 ? f.baseDesignRuns / f.rsBlocks : 0;
    const std::vector<std::int32_t> plus(2, 1);
    std::vector<std::int32_t> sizes(static_cast<std::size_t>(f.blocksPerReplicate), 0);
    Built built;
    if (p > 0)
        built.words = wordsOf(FractionWords(k, p));
    GeneratorCall call = [&](double* m, std::uint32_t* n, int s, const double* lo, const double* hi) {
        switch (f.designType) {
        case 0:
            return p > 0 ? CreateRSCCFrac(k, p, plus.data(), m, n, s, 0, lo, hi, c, 1, 0)
                         : CreateRSCC(k, m, n, s, 0, lo, hi, c, 1, 0);
        case 1:
            return p > 0 ? CreateRSBlockedCCFrac(k, p, plus.data(), f.blocksPerReplicate, sizes.data(), m, n, s, 0, lo,
                                                 hi, c, 1)
                         : CreateRSBlockedCC(k, f.blocksPerReplicate, sizes.data(), m, n, s, 0, lo, hi, c, 1);
        case 2:
            return f.rsBlocks > 1 ? CreateRSBlockedBox(k, blockSize, m, n, s, 0, lo, hi, c, 1)
                                  : CreateRSBox(k, m, n, s, 0, lo, hi, c, 1);
        case 3:
            return f.rsBlocks > 1 ? CreateRSBlocked(k, blockSize, m, n, s, 0, lo, hi, c, 1)
                                  : CreateRSFull(k, m, n, s, 0, lo, hi, c, 1);
        case 4:
            return CreateRSDraper(k, m, n, s, 0, lo, hi, c, 1, 0);
        default:
            return CreateRSBlockedDraper(k, f.blocksPerReplicate, sizes.data(), m, n, s, 0, lo, hi, c, 1);
        }
    };
    const Generated generated = generate(k, call);
    built.status = generated.status;
    built.runs = generated.runs;
    if (f.designType == 1 || f.designType == 5) {
        for (std::size_t b = 0; b < sizes.size(); ++b)
            built.runs.block.insert(built.runs.block.end(), static_cast<std::size_t>(sizes[b] + c),
                                    static_cast<int>(b));
    } else {
        blocksOfSize(built.runs, (f.rsBlocks > 1 ? blockSize : f.baseDesignRuns) + c);
    }
    return built;
}

int blockCount(const Runs& runs)
{
    return static_cast<int>(std::set<int>(runs.block.begin(), runs.block.end()).size());
}

int largestBlock(const Runs& runs)
{
    std::map<int, int> sizes;
    for (const int b : runs.block)
        ++sizes[b];
    int largest = 0;
    for (const auto& [block, size] : sizes)
        largest = std::max(largest, size);
    return largest;
}

std::string romanResolution(int resolution)
{
    constexpr const char* kRoman[] = {"Full", "", "", "III", "IV", "V", "VI", "VII", "VIII"};
    return resolution >= 0 && resolution <= 8 ? kRoman[resolution] : "?";
}

std::string trimmed(std::string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

TEST(DesignCatalogue, EveryScreeningRecordIsTheDesignItsDescriptionMakes)
{
    ASSERT_FALSE(screeningDesigns().empty());
    std::set<int> ids;
    for (const ListedDesign& design : screeningDesigns()) {
        const CatalogRecord& r = design.record;
        const DescriptionParts& d = design.description;
        const std::string what = "design " + std::to_string(r.id);
        EXPECT_TRUE(ids.insert(r.id).second) << what;
        EXPECT_GT(r.id, 16) << what;
        EXPECT_EQ(d.integer(0), design.factors) << what;
        EXPECT_EQ(d.integer(1), r.runs) << what;
        EXPECT_EQ(d.integer(3), r.errorDf) << what;
        EXPECT_EQ(r.runs / d.integer(2), r.blockSize) << what;

        const Built built = buildScreening(design.factors, d);
        ASSERT_EQ(built.status, DesignOk) << what;
        EXPECT_EQ(built.runs.count(), r.runs) << what;
        EXPECT_EQ(distinctRuns(built.runs), r.runs) << what;
        EXPECT_EQ(blockCount(built.runs), d.integer(2)) << what;
        EXPECT_EQ(d.words, built.words) << what;
        // The alias code is the resolution of the defining relation (0: none); a Plackett-Burman
        // design has none: its main effects are clear of two-factor interactions (4) or not (3).
        const int aliasCode = d.integer(8);
        if (d.integer(7) == 1) {
            EXPECT_EQ(aliasCode, r.runs == 24 || r.runs == 40 ? 4 : 3) << what;
        } else {
            EXPECT_EQ(resolution(built.runs), aliasCode) << what;
        }
        EXPECT_EQ(trimmed(r.resolution), romanResolution(aliasCode)) << what;
        // The error degrees of freedom left by the blocks and the effects estimated first.
        const auto columns = modelColumns(built.runs, interactionTerms(design.factors, d.integer(7) == 1 ? 1 : 2));
        EXPECT_EQ(r.runs - columnRank(columns), r.errorDf) << what;
    }
}

TEST(DesignCatalogue, EverySurfaceRecordIsTheDesignItsDescriptionMakes)
{
    ASSERT_FALSE(surfaceDesigns().empty());
    std::set<int> ids;
    for (const ListedDesign& design : surfaceDesigns()) {
        const CatalogRecord& r = design.record;
        const DescriptionParts& d = design.description;
        const int k = design.factors;
        const std::string what = "design " + std::to_string(r.id);
        EXPECT_TRUE(ids.insert(r.id).second) << what;
        EXPECT_GT(r.id, 8) << what;
        EXPECT_EQ(d.integer(0), k) << what;
        const Built built = buildSurface(k, design.text);
        ASSERT_EQ(built.status, DesignOk) << what;
        EXPECT_EQ(built.runs.count(), r.runs) << what;
        EXPECT_EQ(largestBlock(built.runs), r.blockSize) << what;
        EXPECT_EQ(d.words, built.words) << what;
        const int blocks = blockCount(built.runs);
        EXPECT_EQ(r.errorDf, r.runs - blocks - (k * k + 3 * k) / 2) << what;
    }
}

TEST(DesignCatalogue, MixtureListsAreTheBuiltInSimplexDesigns)
{
    const platform::ResourceModule& strings = platform::loadResourceModule("FENWIX");
    const std::vector<ListedDesign> designs = listedDesigns(kMixtureClass, 12);
    std::size_t at = 0;
    for (int q = 1; q <= 12; ++q)
        for (const SimplexRecord& simplex : SimplexDesignsFor(q)) {
            ASSERT_LT(at, designs.size());
            const ListedDesign& listed = designs[at++];
            EXPECT_EQ(listed.factors, q);
            EXPECT_EQ(listed.record.id, simplex.id);
            EXPECT_EQ(listed.record.modelRuns, simplex.modelRuns);
            EXPECT_EQ(trimmed(listed.record.name), strings.loadString(simplex.kind == 0 ? 9315 : 9316));
        }
    EXPECT_EQ(at, designs.size());
}

// The runs of the design and of its copy with the factor's levels negated (-1: every factor's,
// the mirror image), once each.
int withMirror(const ListedDesign& d, int factor = -1)
{
    Runs runs = buildScreening(d.factors, d.description).runs;
    const std::size_t cells = runs.x.size();
    for (std::size_t i = 0; i < cells; ++i)
        runs.x.push_back(factor < 0 || static_cast<int>(i) % d.factors == factor ? -runs.x[i] : runs.x[i]);
    return distinctRuns(runs);
}

// Why an action on screening design `id` would not make the design of screening id `target`: the
// first of its checks that fails, or nothing when every one holds.
std::string foldMisfit(int id, int target, bool addsFactor)
{
    const ListedDesign* source = findDesign(screeningDesigns(), id);
    const ListedDesign* made = findDesign(screeningDesigns(), target);
    if (!source || !made)
        return "no such design";
    if (made->factors != source->factors + (addsFactor ? 1 : 0))
        return "factors";
    if (made->record.runs != 2 * source->record.runs)
        return "runs";
    // With a new factor the two halves differ in it; otherwise the mirror image must add the runs.
    if (!addsFactor && withMirror(*source) != made->record.runs)
        return "the mirror image repeats runs";
    return {};
}

std::string collapseMisfit(int id, int target, int multiplier)
{
    const ListedDesign* source = findDesign(screeningDesigns(), id);
    const ListedDesign* made = findDesign(screeningDesigns(), target);
    if (!source || !made)
        return "no such design";
    if (made->factors != source->factors - 1)
        return "factors";
    if (multiplier <= 0 || made->record.runs * multiplier != source->record.runs)
        return "runs";
    // Whichever factor goes, the runs left are the target's runs, `multiplier` times.
    const int k = source->factors;
    const Runs full = buildScreening(k, source->description).runs;
    for (int removed = 0; removed < k; ++removed) {
        Runs collapsed{k - 1, {}, {}};
        for (int r = 0; r < full.count(); ++r)
            for (int j = 0; j < k; ++j)
                if (j != removed)
                    collapsed.x.push_back(full.at(r, j));
        if (distinctRuns(collapsed) != made->record.runs)
            return "distinct runs without factor " + std::to_string(removed + 1);
    }
    return {};
}

TEST(DesignCatalogue, EveryAugmentationMakesTheDesignItsTargetDescribes)
{
    const auto blocksOf = [](const ListedDesign& d) { return d.description.integer(2); };
    int walked = 0;
    for (int id = 16; id <= 89; ++id) {
        const AugmentTargets t = AugmentTargetsOf(id);
        if (!t.fold && !t.collapse && !t.star && !t.clear)
            continue;
        ++walked;
        const std::string what = "design " + std::to_string(id);
        const ListedDesign* source = findDesign(screeningDesigns(), id);
        ASSERT_TRUE(source) << what;
        const int k = source->factors;
        const int runs = source->record.runs;
        const int blocks = blocksOf(*source);
        if (t.fold) {
            EXPECT_EQ(foldMisfit(id, t.fold, FoldAddsFactor(id)), "") << what << " fold";
        }
        if (t.collapse) {
            EXPECT_EQ(collapseMisfit(id, t.collapse, t.multiplier), "") << what << " collapse";
        }
        if (t.clear) {
            const ListedDesign* target = findDesign(screeningDesigns(), t.clear);
            ASSERT_TRUE(target) << what << " clear";
            EXPECT_EQ(target->factors, k) << what << " clear";
            EXPECT_EQ(target->record.runs, 2 * runs) << what << " clear";
            EXPECT_EQ(withMirror(*source), target->record.runs) << what << " clear";
            for (int factor = 0; factor < k; ++factor)
                EXPECT_EQ(withMirror(*source, factor), target->record.runs) << what << " clear factor " << factor;
        }
        if (t.star) {
            const ListedDesign* target = findDesign(surfaceDesigns(), t.star);
            ASSERT_TRUE(target) << what << " star";
            const DescriptionFields f = DescriptionFieldsOf(kSurfaceClass, target->text);
            EXPECT_EQ(target->factors, k) << what << " star";
            // A composite design whose cube is the source and whose star points are one block more.
            EXPECT_TRUE(f.designType == 0 || f.designType == 1) << what << " star";
            EXPECT_EQ(f.baseDesignRuns - 2 * k, runs) << what << " star";
            EXPECT_EQ(f.blocksPerReplicate, blocks + 1) << what << " star";
        }
    }
    EXPECT_EQ(walked, 70);
}

// The tables of the written design (tests/data/design), table by table and id by id.
std::map<std::string, std::map<int, int>> writtenAugmentationTables()
{
    std::ifstream in(orvan::test::testDataDir() / "design" / "written_augmentation_tables.txt");
    std::map<std::string, std::map<int, int>> tables;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string name, pair;
        fields >> name;
        while (fields >> pair)
            tables[name][std::stoi(pair.substr(0, pair.find(':')))] = std::stoi(pair.substr(pair.find(':') + 1));
    }
    return tables;
}

// The module's tables are the written design's but where the catalogue's own designs contradict
// them: each such entry is named here with the check its written target fails (the module's own
// targets pass every check above).
TEST(DesignCatalogue, TheTablesDepartFromTheWrittenOnesOnlyWhereTheCatalogueContradictsThem)
{
    auto written = writtenAugmentationTables();
    ASSERT_EQ(written.size(), 5u);
    struct Departure {
        const char* table;
        int id;
        const char* misfit; // what the written entry would make wrong
    };
    const Departure departures[] = {
        {"fold", 16, "no such design"}, // 16 numbers the 16-factor list, not a design
        // Fractions whose generator words all have an even number of letters are their own mirror.
        {"fold", 26, "the mirror image repeats runs"},
        {"fold", 41, "the mirror image repeats runs"},
        {"fold", 42, "the mirror image repeats runs"},
        {"fold", 54, "the mirror image repeats runs"},
        {"fold", 63, "the mirror image repeats runs"},
        {"fold", 84, "the mirror image repeats runs"},
        {"fold", 51, "factors"},    // 64 + 64 runs of 7 factors: the module's 45, the 2^7 in 2 blocks
        {"fold", 89, "factors"},    // 20 + 20 runs of 13 factors: the module's 88, 40 runs of 13
        {"collapse", 26, "factors"}, // 8 runs of 3 factors: the module's 18, the 2^3
        // 128 distinct runs of 8 factors, not twice 64: the module's 59 once, as for 67.
        {"collapse", 68, "distinct runs without factor 1"},
        {"multiplier", 68, "distinct runs without factor 1"},
        {"collapse", 86, "runs"}, // 40 runs of 11 factors: the catalogue has none
        {"collapse", 87, "runs"}, // 20 runs of 11 factors: the catalogue has none
        {"multiplier", 55, "runs"}, // 0 with a collapse target: -1 replicates
    };
    std::set<std::pair<std::string, int>> expected;
    for (const Departure& d : departures)
        expected.insert({d.table, d.id});
    std::set<std::pair<std::string, int>> found;
    for (int id = 16; id <= 89; ++id) {
        const AugmentTargets t = AugmentTargetsOf(id);
        const std::pair<const char*, int> module[] = {
            {"fold", t.fold}, {"collapse", t.collapse}, {"multiplier", t.multiplier}, {"star", t.star}, {"clear", t.clear}};
        for (const auto& [table, value] : module) {
            // An id the written table does not list has 0 there; so does a multiplier without a collapse.
            const int writtenValue = written[table].contains(id) ? written[table][id] : 0;
            const bool unused = std::string(table) == "multiplier" && t.collapse == 0 && value != writtenValue;
            if (value != writtenValue && !unused)
                found.insert({table, id});
        }
    }
    EXPECT_EQ(found, expected);

    for (const Departure& d : departures) {
        const int id = d.id;
        const std::string table = d.table;
        const int collapse = written["collapse"].contains(id) ? written["collapse"][id] : 0;
        const int multiplier = written["multiplier"].contains(id) ? written["multiplier"][id] : 0;
        const std::string misfit = table == "fold" ? foldMisfit(id, written["fold"][id], FoldAddsFactor(id))
                                                   : collapseMisfit(id, collapse, multiplier);
        EXPECT_EQ(misfit, d.misfit) << table << " " << id;
    }
}

TEST(DesignCatalogue, BlockConfoundingFromTheBlockWordsIsWhatTheRunSheetConfounds)
{
    // The list of the alias structure: the lowest order the design's own block words confound,
    // checked against the run sheet the catalogue builds. Seven agree with the listing of the
    // documentation; for 30, 31 and 49 the listing contradicts the run sheet (30 repeats the
    // 2^6 design's list, 31 names a sixth factor, 49 names AB, which no product of its block
    // words gives).
    struct Case {
        int id;
        const char* confounded;
    };
    const Case cases[] = {
        {19, "ABC"},
        {20, "AB,AC,BC"},
        {24, "BC"},
        {25, "AB,AC,AD,BC,BD,CD"},
        {30, "AC,BD"},
        {31, "AB,AC,AD,AE,BC,BD,BE,CD,CE,DE"},
        {38, "AD,BC,BE,CE"},
        {39, "AB,AC,AD,AE,AF,BC,BD,BE,BF,CD,CE,CF,DE,DF,EF"},
        {49, "AC,AE,BD,BF,CE,DF"},
        {50, "AB,AC,AD,AE,AF,AG,BC,BD,BE,BF,BG,CD,CE,CF,CG,DE,DF,DG,EF,EG,FG"},
    };
    int listed = 0;
    for (int id = 16; id <= 89; ++id)
        listed += ListsBlockConfounding(id) ? 1 : 0;
    EXPECT_EQ(listed, static_cast<int>(std::size(cases)));
    for (const Case& c : cases) {
        EXPECT_TRUE(ListsBlockConfounding(c.id)) << c.id;
        const ListedDesign* design = findDesign(screeningDesigns(), c.id);
        ASSERT_TRUE(design) << c.id;
        const DescriptionParts& d = design->description;
        const int blockSize = d.integer(1) / d.integer(2);
        EXPECT_EQ(BlockConfoundedInteractions(BlockWords(design->factors, blockSize)), c.confounded) << c.id;
        const Built built = buildScreening(design->factors, design->description);
        std::string found;
        for (int length = 1; length <= design->factors && found.empty(); ++length)
            for (const std::string& term : confoundedWithBlocks(built.runs, length))
                found += (found.empty() ? "" : ",") + term;
        EXPECT_EQ(found, c.confounded) << c.id;
    }
    EXPECT_EQ(BlockConfoundedInteractions({}), "");
}

// ---- The reader ----

std::string resourceString(int id)
{
    return platform::loadResourceModule("FENWIX").loadString(id);
}

DesignCatalog catalogueIn(const std::filesystem::path& folder)
{
    return DesignCatalog(folder, resourceString);
}

TEST(DesignCatalogue, ReadsListsDescriptionsAndDesignTypes)
{
    DesignCatalog catalog = catalogueIn(kCatalogueFolder);
    ChosenDesign chosen;
    ASSERT_EQ(catalog.ReadDesignCatalog(kScreeningClass, 3, -1, chosen), 1);
    ASSERT_EQ(catalog.entries().size(), 5u);
    const CatalogEntry& user = catalog.entries().back();
    EXPECT_EQ(user.id, 0);
    EXPECT_EQ(user.kind, -1);
    EXPECT_EQ(user.text, "User-specified design");
    EXPECT_EQ(catalog.entries()[1].id, 19);
    EXPECT_TRUE(catalog.entries()[1].blocked);
    EXPECT_EQ(catalog.entries()[1].blockSize, 4);

    ASSERT_EQ(catalog.ReadDesignCatalog(kScreeningClass, 3, 19, chosen), 1);
    EXPECT_EQ(chosen.designName, catalog.entries()[1].text.substr(0, 40));
    EXPECT_EQ(chosen.description, "/3 8 2 0 0 0 0 0 0//");
    EXPECT_EQ(DescriptionFieldsOf(kScreeningClass, chosen.description).blocksPerReplicate, 2);
    // The user-specified design takes its name and an empty description.
    ASSERT_EQ(catalog.ReadDesignCatalog(kScreeningClass, 3, 0, chosen), 1);
    EXPECT_EQ(chosen.designName, "User-specified design" + std::string(19, ' '));
    EXPECT_TRUE(chosen.description.empty());
    ASSERT_EQ(catalog.ReadDesignCatalog(kScreeningClass, 3, 200, chosen), 0); // no such design
    EXPECT_EQ(chosen.designName, std::string(40, ' '));

    ASSERT_EQ(catalog.ReadDesignCatalog(kScreeningClass, 7, -1, chosen), 1);
    std::size_t sixteenRuns = 0;
    while (catalog.entries()[sixteenRuns].id != 54)
        ++sixteenRuns;
    EXPECT_EQ(catalog.LoadDesignGenerators(kScreeningClass, 7, static_cast<int>(sixteenRuns)), 3);
    EXPECT_EQ(catalog.generatorWords(), (std::vector<std::string>{"EABC", "FBCD", "GACD"}));
    EXPECT_EQ(catalog.GetCatalogDesignType(kScreeningClass, 7, static_cast<int>(sixteenRuns)), 0);

    // A blocked central composite design counts its star block; its centre points come first.
    ASSERT_EQ(catalog.ReadDesignCatalog(kSurfaceClass, 3, -1, chosen), 1);
    for (std::size_t e = 0; e < catalog.entries().size(); ++e)
        if (catalog.entries()[e].id == 16) {
            EXPECT_EQ(catalog.GetCatalogDesignType(kSurfaceClass, 3, static_cast<int>(e)), 1);
            EXPECT_EQ(catalog.entries()[e].blocks, 3);
            EXPECT_EQ(catalog.entries()[e].centerPoints, 1);
        }
    EXPECT_EQ(catalog.GetCatalogDesignType(kSurfaceClass, 3, static_cast<int>(catalog.entries().size()) - 1), -1);
}

TEST(DesignCatalogue, MixtureListsAreBuiltInCode)
{
    DesignCatalog catalog = catalogueIn(kCatalogueFolder);
    ChosenDesign chosen;
    ASSERT_EQ(catalog.ReadDesignCatalog(kMixtureClass, 2, -1, chosen), 1);
    ASSERT_EQ(catalog.entries().size(), 2u);
    EXPECT_EQ(catalog.entries()[0].id, 13);
    EXPECT_EQ(catalog.entries()[0].text, "Simplex-Lattice                    2          3");
    EXPECT_EQ(catalog.entries()[1].id, 0);
    ASSERT_EQ(catalog.ReadDesignCatalog(kMixtureClass, 3, -1, chosen), 1);
    EXPECT_EQ(catalog.entries()[1].text, "Simplex-Centroid                   7          7          7");
    EXPECT_EQ(catalog.GetCatalogDesignType(kMixtureClass, 3, 1), 1);
    ASSERT_EQ(catalog.ReadDesignCatalog(kMixtureClass, 9, -1, chosen), 1);
    EXPECT_EQ(catalog.entries().size(), 2u); // no centroid for nine components
    // Nothing is read for a mixture design's description.
    EXPECT_EQ(catalog.ReadDesignCatalog(kMixtureClass, 9, 26, chosen), 1);
    EXPECT_EQ(catalog.LoadDesignGenerators(kMixtureClass, 9, 0), 0);
}

// The selection dialog shows each class's list under one line of headings in a fixed-pitch font:
// every number of every listed design stands under its own heading (the first screening and
// surface lists' designs of up to nine factors, every mixture list).
TEST(DesignCatalogue, EveryListedNumberStandsUnderItsHeading)
{
    const auto words = [](const std::string& line, std::size_t from) {
        std::vector<std::pair<std::size_t, std::size_t>> spans; // start and end of each word
        for (std::size_t at = line.find_first_not_of(' ', from); at != std::string::npos;
             at = line.find_first_not_of(' ', at)) {
            const std::size_t end = std::min(line.find(' ', at), line.size());
            spans.emplace_back(at, end);
            at = end;
        }
        return spans;
    };
    struct Case {
        int designClass;
        int heading;     // its line of headings
        std::size_t name; // the characters a listed design's name takes
        std::vector<int> lists;
    };
    const Case cases[] = {{kScreeningClass, 9480, 40, {2, 3, 4, 5, 6, 7, 8, 9}},
                          {kSurfaceClass, 9481, 40, {2, 3, 4, 5, 6}},
                          {kMixtureClass, 9482, 25, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}};
    DesignCatalog catalog = catalogueIn(kCatalogueFolder);
    for (const Case& c : cases) {
        const std::string heading = resourceString(c.heading);
        // The headings after "Name", a heading of two words ("Error d.f.") as one.
        std::vector<std::pair<std::size_t, std::size_t>> columns;
        for (const auto& [start, end] : words(heading, c.name - 10))
            if (!columns.empty() && start == columns.back().second + 1)
                columns.back().second = end;
            else
                columns.emplace_back(start, end);
        for (const int list : c.lists) {
            ChosenDesign chosen;
            ASSERT_EQ(catalog.ReadDesignCatalog(c.designClass, list, -1, chosen), 1);
            for (const CatalogEntry& entry : catalog.entries()) {
                if (entry.id == 0)
                    continue;
                const auto values = words(entry.text, c.name);
                ASSERT_LE(values.size(), columns.size()) << entry.text;
                for (std::size_t k = 0; k < values.size(); ++k)
                    for (std::size_t h = 0; h < columns.size(); ++h) {
                        const bool under = values[k].first < columns[h].second && columns[h].first < values[k].second;
                        EXPECT_EQ(under, h == k) << "\n" << heading << "\n" << entry.text;
                    }
            }
        }
    }
}

TEST(DesignCatalogue, DescriptionsSetTheDesignWords)
{
    const DescriptionFields screening = DescriptionFieldsOf(kScreeningClass, "/8 16 1 5 0 0 0 1 0/DABC/");
    EXPECT_EQ(screening.baseDesignRuns, 16);
    EXPECT_EQ(screening.blocksPerReplicate, 1);
    EXPECT_EQ(screening.baseErrorDf, 5);
    EXPECT_EQ(screening.designType, 1);
    EXPECT_EQ(screening.screeningAliasCode, 0);
    EXPECT_EQ(screening.generatorCount, 1);
    // A composite design of type 0 in two blocks is a blocked one, with the star block besides.
    const DescriptionFields surface = DescriptionFieldsOf(kSurfaceClass, "/3 8 2 6 4 0 0 0//");
    EXPECT_EQ(surface.designType, 1);
    EXPECT_EQ(surface.blocksPerReplicate, 3);
    EXPECT_EQ(surface.baseDesignRuns, 22);
    EXPECT_EQ(DescriptionFieldsOf(kSurfaceClass, "").designType, -1);
}

// A catalogue file of the given objects: character lists and descriptions, or other kinds.
void writeCatalogue(const std::filesystem::path& file, const std::vector<gridell::ObjectShape>& shapes,
                    const std::map<int, std::string>& texts)
{
    gridell::BlockImage image(shapes);
    for (const auto& [n, text] : texts)
        gridell::putText(image.values(n), 0, text, text.size());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.bytes().data()), static_cast<std::streamsize>(image.bytes().size()));
}

TEST(DesignCatalogue, AFileThatCannotBeReadLeavesTheListAndDescriptionsAsTheyWere)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orvan-design-catalogue-test";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "qorpdsgn.cat";
    const std::string good = *FormatCatalogRecord(kScreeningClass, {5, "Good", "Full", 4, 0, 4, {}});
    const std::string badNumber = good.substr(0, 43) + "  x" + good.substr(46);
    const std::string longDescription = "/2 4 1 0 0 0 0 0 0//" + std::string(200, ' ');
    const auto list = [](std::int32_t records, std::int32_t length) {
        return gridell::ObjectShape{records::kStoredCharacters, {records, length}};
    };
    const auto text = [](std::int32_t length) { return gridell::ObjectShape{records::kStoredCharacters, {length}}; };
    const std::int32_t n = static_cast<std::int32_t>(good.size());
    struct Case {
        const char* what;
        std::vector<gridell::ObjectShape> shapes;
        std::map<int, std::string> texts;
        int list;
    };
    const Case cases[] = {
        {"a list of doubles",
         {text(0), gridell::ObjectShape{records::kStoredDoubles, {1}}, text(0), text(0), text(20)},
         {{5, "/2 4 1 0 0 0 0 0 0//"}},
         2},
        {"records of the wrong length",
         {text(0), list(1, n - 1), text(0), text(0), text(20)},
         {{2, good.substr(0, good.size() - 1)}, {5, "/2 4 1 0 0 0 0 0 0//"}},
         2},
        {"a run count that is no number",
         {text(0), list(1, n), text(0), text(0), text(20)},
         {{2, badNumber}, {5, "/2 4 1 0 0 0 0 0 0//"}},
         2},
        {"a design without description", {text(0), list(1, n)}, {{2, good}}, 2},
        {"a list the file does not hold",
         {text(0), list(1, n), text(0), text(0), text(20)},
         {{2, good}, {5, "/2 4 1 0 0 0 0 0 0//"}},
         9},
    };
    DesignCatalog catalog = catalogueIn(kCatalogueFolder);
    ChosenDesign chosen;
    ASSERT_EQ(catalog.ReadDesignCatalog(kScreeningClass, 3, -1, chosen), 1);
    const std::vector<CatalogEntry> before = catalog.entries();
    for (const Case& c : cases) {
        writeCatalogue(file, c.shapes, c.texts);
        catalog.setFolder(folder);
        EXPECT_EQ(catalog.ReadDesignCatalog(kScreeningClass, c.list, -1, chosen), 0) << c.what;
        EXPECT_EQ(catalog.entries().size(), before.size()) << c.what;
        EXPECT_EQ(catalog.entries().front().id, before.front().id) << c.what;
    }
    // A missing file, a description the file does not hold, a damaged file.
    std::filesystem::remove(file);
    EXPECT_EQ(catalog.ReadDesignCatalog(kScreeningClass, 3, -1, chosen), 0);
    chosen.description = "kept";
    EXPECT_EQ(catalog.ReadDesignCatalog(kScreeningClass, 3, 5, chosen), 0);
    EXPECT_EQ(chosen.description, "kept");
    std::ofstream(file) << "not a block file";
    EXPECT_EQ(catalog.ReadDesignCatalog(kScreeningClass, 3, 5, chosen), 0);
    EXPECT_EQ(catalog.entries().size(), before.size());

    // A description longer than 149 characters is cut to 149.
    writeCatalogue(file,
                   {text(0), list(1, n), text(0), text(0), text(static_cast<std::int32_t>(longDescription.size()))},
                   {{2, good}, {5, longDescription}});
    ASSERT_EQ(catalog.ReadDesignCatalog(kScreeningClass, 2, -1, chosen), 1);
    ASSERT_EQ(catalog.ReadDesignCatalog(kScreeningClass, 2, 5, chosen), 1);
    EXPECT_EQ(chosen.description.size(), kDescriptionLength);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace dumarel::test
