// Casebooks whose stored graph settings hold extremes, one number of a pane at a time (as a
// damaged or hand-made file has them): each number a graph pane stores (axis kinds, tick counts
// and tables, scales, ranges, styles, sizes, angles, the legend's place, jitter, smoothing, the
// 3-D viewpoint, and the moved and added texts' kinds, sizes, angles, places and lengths) set to 0,
// -1, the largest and the smallest word, or for a double to 0, -1, 1e308 and NaN, in
// every graph pane of the analysis: One-Variable Analysis' seven flat graphs and a response
// surface's 3-D surface and contours. Each Casebook is reopened and its graphs drawn under a cap on
// the address space and the run's time limit: the reader refuses it, or the program draws it
// whole, never crashing, hanging or running out of memory.
//
// The mutated analyses go into one Casebook as many at a time as the program keeps graphs for (35),
// each in its own slot, so that a run draws several of them; where a run fails, each of its analyses is run alone to name the number.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "shell/casebook_format.h"
#include "tests/support/orvan_run.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace fs = std::filesystem;

// None where caps cannot be tested.
constexpr std::size_t kSettingsCap = kAddressSpaceCapsApply ? 1024 : 0;

// One changed number: the n-th a pane stores (words and doubles counted apart), its value.
struct Mutation {
    bool real = false;
    int index = 0;
    double value = 0.0;

    std::string name() const
    {
        return (real ? "double " : "word ") + std::to_string(index) + " = " + std::to_string(value);
    }
};

// Element blocks as a pane keeps them once the user has moved its title and added a text: each
// a header, its line and its place.
void keepMovedTexts(records::PaneGraphRecord& pane)
{
    const auto line = [](std::string_view text) {
        records::TextLine stored;
        stored.fill(' ');
        std::copy(text.begin(), text.end(), stored.begin());
        return stored;
    };
    records::TextElement title;
    title.lineCount = 1;
    title.kind = 1;
    title.size = 12;
    title.color = 0;
    std::copy_n("Arial", 5, title.faceName.begin());
    records::TextElement added = title;
    added.kind = 0;
    added.size = 10;
    added.angle = 90;
    pane.elementHeaders.emplace(std::vector{title, added});
    pane.elementTexts.emplace(std::vector{line("Moved title"), line("An added note")});
    pane.elementCoordinates.emplace(std::vector{records::TextPlacement{0.5, 0.9, 0.0, 11.0, 0, 0, 0, 0},
                                                records::TextPlacement{0.2, 0.4, 0.0, 13.0, 0, 0, 0, 0}});
    pane.elementHeaderCount = 2;
    pane.elementTextCount = 2;
    pane.elementCoordinateCount = 2;
}

// The analysis with the number changed in each of its graph panes.
SavedAnalysis withPaneNumber(const SavedAnalysis& analysis, int version, const Mutation& m)
{
    SavedAnalysis changed = analysis;
    for (records::PaneGraphRecord& pane : changed.panes) {
        int words = 0;
        int reals = 0;
        forEachStoredPaneNumber(
            pane, version,
            [&](std::int32_t& v) {
                if (!m.real && words++ == m.index)
                    v = static_cast<std::int32_t>(m.value);
            },
            [&](double& v) {
                if (m.real && reals++ == m.index)
                    v = m.value;
            });
    }
    return changed;
}

void writeMutatedCasebook(const CasebookContents& contents, const fs::path& file)
{
    const std::vector<std::byte> bytes = writeCasebookBytes(contents);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A capped reopening with every graph drawn small; empty when whole (the graphs of each of the
// analyses drawn), else what went wrong.
std::string settingsReopenFault(const fs::path& casebook, const fs::path& folder, std::size_t graphs)
{
    const fs::path drawn = folder / "graphs";
    fs::remove_all(drawn);
    const Finished run = runOrvan({"--casebook", casebook.string(), "--graphs", drawn.string(), "--graph-size",
                                   "240x180", "--commentator", "off"},
                                  {.modules = ORVAN_REGRESSION_MODULE_DIR, .folder = folder,
                                   .addressSpaceMegabytes = kSettingsCap});
    if (run.status != 0)
        return "status " + std::to_string(run.status) + ": " + run.err.substr(0, 400);
    if (run.out.find("Out of memory.") != std::string::npos)
        return "a pane ran out of memory";
    std::size_t pictures = 0;
    if (fs::exists(drawn))
        for (const auto& entry : fs::directory_iterator(drawn)) {
            if (entry.path().extension() != ".svg")
                continue;
            ++pictures;
            if (readFile(entry.path()).find("Out of memory.") != std::string::npos)
                return entry.path().filename().string() + " ran out of memory";
        }
    if (pictures != graphs)
        return std::to_string(pictures) + " graphs drawn of " + std::to_string(graphs);
    return {};
}

// The analyses whose panes are changed: the launch that saves each, its graphs, and the shards its
// mutations are dealt into, so that each shard ends well within the test timeout in the sanitizer
// build (seven graphs draw longer than two).
struct SettingsSource {
    const char* name;
    std::vector<std::string> launch;
    std::size_t graphs;
    int shards;
};

const std::vector<SettingsSource>& settingsSources()
{
    static const std::string mtcars = (fs::path(ORVAN_SOURCE_DIR) / "samples" / "mtcars.kd3").string();
    static const std::vector<SettingsSource> sources = {
        {"one-variable analysis", {"--data", mtcars, "--command", "32788", "--field", "1=mpg"}, 7, 160},
        {"response surface",
         {"--data", mtcars, "--command", "32976", "--input", "142=1", "--input", "144=1", "--input", "261=x*y"},
         2,
         96},
    };
    return sources;
}

// The program keeps graphs for 35 panes at a time.
constexpr std::size_t kKeptGraphs = 35;

class StoredGraphSettingsRun : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(StoredGraphSettingsRun, EachPaneNumberAtAnExtremeIsRefusedOrDrawn)
{
    const auto [sourceIndex, shard] = GetParam();
    const SettingsSource& source = settingsSources()[static_cast<std::size_t>(sourceIndex)];
    SCOPED_TRACE(source.name);
    const TempDir folder;
    const fs::path saved = folder.path() / "saved.vxp";
    std::vector<std::string> launch = source.launch;
    launch.insert(launch.end(), {"--save-casebook", saved.string()});
    const Finished made = runOrvan(launch, {.modules = ORVAN_REGRESSION_MODULE_DIR, .folder = folder.path()});
    ASSERT_EQ(made.status, 0) << made.err;
    const std::string bytes = readFile(saved);
    const auto contents = readCasebookBytes(std::as_bytes(std::span(bytes.data(), bytes.size())));
    ASSERT_TRUE(contents && contents->analyses.size() == 1);
    SavedAnalysis analysis = contents->analyses[0];
    const auto graphs = static_cast<std::size_t>(analysis.graphicalItemCount);
    ASSERT_EQ(graphs, source.graphs);
    for (std::size_t g = 0; g < graphs; ++g)
        keepMovedTexts(analysis.panes[g]);
    const int version = contents->version;

    int words = 0;
    int reals = 0;
    records::PaneGraphRecord counted = analysis.panes[0];
    forEachStoredPaneNumber(counted, version, [&](std::int32_t&) { ++words; }, [&](double&) { ++reals; });
    ASSERT_GT(words, 300);
    ASSERT_GT(reals, 150);

    std::vector<Mutation> all;
    for (int i = 0; i < words; ++i)
        for (const double value : {0.0, -1.0, 2147483647.0, -2147483648.0})
            all.push_back({false, i, value});
    for (int i = 0; i < reals; ++i)
        for (const double value : {0.0, -1.0, 1e308, std::numeric_limits<double>::quiet_NaN()})
            all.push_back({true, i, value});

    // This shard's mutations that the reader takes (one that it refuses opens nothing).
    std::vector<Mutation> taken;
    int refused = 0;
    CasebookContents base = *contents;
    base.analyses = {analysis};
    const auto shards = static_cast<std::size_t>(source.shards);
    for (std::size_t k = static_cast<std::size_t>(shard); k < all.size(); k += shards) {
        CasebookContents alone = base;
        alone.analyses = {withPaneNumber(analysis, version, all[k])};
        const std::vector<std::byte> written = writeCasebookBytes(alone);
        if (readCasebookBytes(written))
            taken.push_back(all[k]);
        else
            ++refused;
    }
    // Only numbers that are no numbers where an axis setting stands may be refused.
    EXPECT_LT(refused, 40);

    const fs::path casebook = folder.path() / "changed.vxp";
    // Unchanged, the analysis draws whole, its kept texts in every graph.
    writeMutatedCasebook(base, casebook);
    ASSERT_EQ(settingsReopenFault(casebook, folder.path(), graphs), "");
    for (const auto& entry : fs::directory_iterator(folder.path() / "graphs"))
        if (entry.path().extension() == ".svg") {
            const std::string svg = readFile(entry.path());
            EXPECT_NE(svg.find("Moved title"), std::string::npos) << entry.path();
            EXPECT_NE(svg.find("An added note"), std::string::npos) << entry.path();
        }

    const std::size_t batch = kKeptGraphs / graphs;
    for (std::size_t first = 0; first < taken.size(); first += batch) {
        const std::size_t last = std::min(taken.size(), first + batch);
        CasebookContents changed = base;
        changed.analyses.clear();
        for (std::size_t k = first; k < last; ++k)
            changed.analyses.push_back(withPaneNumber(analysis, version, taken[k]));
        writeMutatedCasebook(changed, casebook);
        if (settingsReopenFault(casebook, folder.path(), graphs * (last - first)).empty())
            continue;
        // Name the numbers: each of the batch's analyses alone.
        for (std::size_t k = first; k < last; ++k) {
            changed.analyses = {withPaneNumber(analysis, version, taken[k])};
            writeMutatedCasebook(changed, casebook);
            const std::string fault = settingsReopenFault(casebook, folder.path(), graphs);
            EXPECT_TRUE(fault.empty()) << taken[k].name() << ": " << fault;
        }
    }
}

std::vector<std::tuple<int, int>> settingsShards()
{
    std::vector<std::tuple<int, int>> shards;
    for (std::size_t s = 0; s < settingsSources().size(); ++s)
        for (int shard = 0; shard < settingsSources()[s].shards; ++shard)
            shards.emplace_back(static_cast<int>(s), shard);
    return shards;
}

INSTANTIATE_TEST_SUITE_P(Shards, StoredGraphSettingsRun, ::testing::ValuesIn(settingsShards()));

} // namespace
} // namespace orvan::test
