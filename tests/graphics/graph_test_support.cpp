/*
 * Builds graphs for the graphics tests, files them in the engine and cleans up after them. A test
 * fills a GraphInput, GraphTest::file hands its vectors to FillGraph as pointers and counts and
 * notes the number, and TearDown kills what was noted. FreshSettings points the settings at
 * another folder and restarts the engine, because the engine takes its "Intl" values when it
 * starts. expectProfileRoundTrip saves a settings block as a profile, resets the block, loads the
 * profile and compares the two.
 */
#include "tests/graphics/graph_test_support.h"

#include <algorithm>

#include "platform/settings.h"

namespace orvan::test {

namespace {

template <class T> const T* dataOf(const std::vector<T>& v)
{
    // data() of an empty vector need not be null, so an absent part is passed as an explicit null
    // beside its zero count.
    return v.empty() ? nullptr : v.data();
}

int countOf(const auto& v)
{
    return static_cast<int>(v.size());
}

}  // namespace

// A row must hold exactly rowWidth values, so set rowWidth before adding rows: file() gets the row
// count as matrix size / rowWidth, 9 / 3 = 3 for three flat points. z grows only at width 4 and
// otherwise reaches FillGraph as null.
void GraphInput::addRows(const std::vector<std::vector<double>>& rows, int lineStyle)
{
    pointSeries.push_back({static_cast<std::int32_t>(rows.size()), lineStyle, 1});
    for (const auto& row : rows) {
        // A row is x, y[, z], row mark.
        matrix.insert(matrix.end(), row.begin(), row.end());
        x.push_back(row[0]);
        y.push_back(row[1]);
        if (rowWidth == 4)
            z.push_back(row[2]);
        labels.push_back(static_cast<std::int32_t>(row.back()));
    }
}

int GraphInput::file(int number) const
{
    return lumira::FillGraph(
        nullptr, number, &header, dataOf(pointSeries), countOf(pointSeries), dataOf(matrix), countOf(matrix) / rowWidth,
        rowWidth, dataOf(barSeries), countOf(barSeries), dataOf(rectangles), countOf(rectangles), dataOf(facetSeries),
        countOf(facetSeries), dataOf(facets), countOf(facets), dataOf(textElements), countOf(textElements),
        dataOf(placements), dataOf(lines), countOf(lines), nullptr, nullptr, scaleBlock.data(), words.data(), dataOf(x),
        dataOf(y), dataOf(z), dataOf(labels), countOf(x), 0, ownerIndex, owner);
}

records::TextLine textLine(std::string_view text)
{
    records::TextLine line;
    line.fill(' ');
    // Text longer than the line is cut at the line's size; a shorter one keeps the blanks filled
    // in above. No terminator is stored.
    std::copy_n(text.begin(), std::min(text.size(), line.size()), line.begin());
    return line;
}

std::string lineText(const records::TextLine& line)
{
    std::string text(line.begin(), line.end());
    // For a line of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
    // is erased and the result is empty.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

void GraphTest::SetUp()
{
    // Each test starts from the engine's start-up state and the built-in settings.
    lumira::startGraphicsEngine();
    lumira::SetFirstDefaults(nullptr, 0);
}

void GraphTest::TearDown()
{
    // numbers_ is not trimmed when a test kills or refiles a graph itself, so a number may come up
    // twice or be gone from the store already.
    for (const int number : numbers_)
        lumira::KillGraph(number);
}

int GraphTest::file(const GraphInput& input, int number)
{
    const int result = input.file(number);
    if (result)
        numbers_.push_back(number);
    return result;
}

int GraphTest::keep(int number)
{
    // A 0 is passed through unrecorded, so a call such as CopyGraph can be wrapped directly and
    // its result checked afterwards.
    if (number)
        numbers_.push_back(number);
    return number;
}

lumira::Graph& GraphTest::graph(int number)
{
    lumira::Graph* found = lumira::GetGraphPointer(number);
    if (!found)
        throw std::runtime_error("graph " + std::to_string(number) + " is not in the store");
    return *found;
}

int ProfileApplication::getProfileInt(std::string_view section, std::string_view key, int defaultValue) const
{
    return platform::profile().getInt(section, key, defaultValue);
}

std::string ProfileApplication::getProfileString(std::string_view section, std::string_view key,
                                                 std::string_view defaultValue) const
{
    return platform::profile().getString(section, key, defaultValue);
}

void ProfileApplication::writeProfileInt(std::string_view section, std::string_view key, int value)
{
    platform::profile().writeInt(section, key, value);
}

void ProfileApplication::writeProfileString(std::string_view section, std::string_view key, std::string_view value)
{
    platform::profile().writeString(section, key, value);
}

FreshSettings::FreshSettings() : previous_(platform::settingsDirectory())
{
    platform::setSettingsDirectory(dir_.path());
    lumira::startGraphicsEngine();
}

FreshSettings::~FreshSettings()
{
    // The body runs before dir_ is destroyed, so the settings have left the folder by the time it
    // goes.
    platform::setSettingsDirectory(previous_);
    lumira::startGraphicsEngine();
}

void expectProfileRoundTrip(char decimal)
{
    FreshSettings settings;
    platform::winIni().writeString("Intl", "sDecimal", std::string(1, decimal));
    // The constructor of FreshSettings started the engine before sDecimal was written; only
    // another start makes it take the new character.
    lumira::startGraphicsEngine();
    ProfileApplication application;

    // A distinct value in every field a profile holds: words 0 to 638 (face names included),
    // the jitter, view angles, second background colour and extra text angle, and the port and
    // legend position among the doubles; values a six-digit profile number keeps exactly.
    records::SettingsWords words;
    records::SettingsDoubles doubles;
    lumira::SetFirstDefaults(nullptr, 0);
    lumira::GetGlobals(words, doubles);
    // Distinct values reveal swapped fields: word 59 becomes 1000 + 37 * 59 = 3183. The face names
    // then fill 20 blocks of 16 words, 319 to 638, with zeros after each name, and the scalars are
    // negative, such as -650 at position 647.
    for (int i = 0; i < 319; ++i)
        words[static_cast<std::size_t>(i)] = 1000 + 37 * i;
    for (int k = 0; k < 20; ++k) {
        const std::string face = "Face " + std::to_string(k + 1) + " Sans";
        for (int c = 0; c < 16; ++c)
            words[static_cast<std::size_t>(319 + 16 * k + c)] = c < static_cast<int>(face.size()) ? face[c] : 0;
    }
    const std::vector<int> scalarPositions = {640, 641, 646, 647, 648, 653};
    for (const int position : scalarPositions)
        words[static_cast<std::size_t>(position)] = -(position + 3);
    const std::array<double, 4> port = {-0.35, 1.75, 0.000012, 1.5e7};
    const std::array<double, 4> legend = {1.1, 1.0, 0.05, 123456.0};
    std::copy(port.begin(), port.end(), doubles.begin());
    std::copy(legend.begin(), legend.end(), doubles.begin() + 11);

    for (int type = 1; type <= 10; ++type) {
        SCOPED_TRACE("profile type " + std::to_string(type));
        lumira::SetGlobals(words, doubles, 0);
        ASSERT_EQ(lumira::SaveDefaults(&application, -1, type), 1);
        const std::string section = platform::profile_keys::graphicsProfileSection(type - 1);
        // The comma separates the four numbers here, so the stored text must have decimal points
        // even when sDecimal is a comma.
        EXPECT_EQ(platform::profile().getString(section, "Legpos", ""), "1.1,1.0,0.05,123456.0");

        // Back to the built-in values before loading: without this, a field the load skips would
        // still hold what SetGlobals put there and would compare as equal.
        lumira::SetFirstDefaults(nullptr, 0);
        lumira::SetFirstDefaults(&application, type);
        records::SettingsWords read;
        records::SettingsDoubles readDoubles;
        lumira::GetGlobals(read, readDoubles);
        for (int i = 0; i < 639; ++i)
            ASSERT_EQ(read[static_cast<std::size_t>(i)], words[static_cast<std::size_t>(i)]) << "word " << i;
        for (const int position : scalarPositions)
            EXPECT_EQ(read[static_cast<std::size_t>(position)], words[static_cast<std::size_t>(position)])
                << "word " << position;
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_DOUBLE_EQ(readDoubles[k], port[k]);
            EXPECT_DOUBLE_EQ(readDoubles[11 + k], legend[k]);
        }
    }

    // The second block, which new graphs take their look from, read the same profile.
    GraphInput input;
    ASSERT_EQ(input.file(1), 1);
    const auto& filed = lumira::GetGraphPointer(1)->settings;
    EXPECT_EQ(filed.lineColors[0], words[59]);
    EXPECT_EQ(filed.viewAngles[1], words[647]);
    EXPECT_DOUBLE_EQ(filed.port.height, port[3]);
    // Filed without GraphTest::file, so no fixture has noted the number and the graph has to be
    // killed here.
    lumira::KillGraph(1);
}

}  // namespace orvan::test
