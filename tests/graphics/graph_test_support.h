#pragma once

// Helpers of the graphics tests: a graph to file through FillGraph, a fixture that starts each
// test from the engine's start-up state and kills the graphs the test made, and an application
// object whose profile is the program's settings stand-in.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "graphics/lumira.h"
#include "records/host_interfaces.h"
#include "tests/support/test_support.h"

namespace orvan::test {

// The content of one graph, in the caller's terms: scale pairs (0, 1) unless set.
struct GraphInput {
    records::GraphHeader header{};
    std::vector<records::PointSeries> pointSeries;
    int rowWidth = 3;
    std::vector<double> matrix;
    std::vector<records::SeriesEntry> barSeries;
    std::vector<records::RectangleEntry> rectangles;
    std::vector<records::SeriesEntry> facetSeries;
    std::vector<records::FacetEntry> facets;
    std::vector<records::TextElement> textElements;
    std::vector<records::TextPlacement> placements;
    std::vector<records::TextLine> lines;
    std::array<double, 28> scaleBlock{};
    std::array<std::int32_t, 26> words{};
    std::vector<double> x, y, z;
    std::vector<std::int32_t> labels;
    int ownerIndex = 0;
    records::CProcDoc* owner = nullptr;  // the analysis record the graph is filed under

    GraphInput()
    {
        for (int axis = 0; axis < 4; ++axis)
            setScale(axis, 0.0, 1.0);
    }
    void setScale(int axis, double offset, double factor)
    {
        scaleBlock[static_cast<std::size_t>(8 + 2 * axis)] = offset;
        scaleBlock[static_cast<std::size_t>(9 + 2 * axis)] = factor;
    }
    // One point series over the rows given, the same rows in the point arrays.
    void addRows(const std::vector<std::vector<double>>& rows, int lineStyle = 0);

    int file(int number) const;
};

// A text line as the record keeps it: blank-padded to 80 characters.
records::TextLine textLine(std::string_view text);
std::string lineText(const records::TextLine& line);

class GraphTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Files the input and remembers the number; returns FillGraph's result.
    int file(const GraphInput& input, int number);
    // Remembers a graph to kill at the end; returns the number.
    int keep(int number);
    lumira::Graph& graph(int number);

private:
    std::vector<int> numbers_;
};

// The application object of the tests: its profile functions use platform::profile().
class ProfileApplication : public records::HostApplication {
public:
    void setHelpContext(int context) override { help_ = context; }
    int helpContext() const override { return help_; }
    int getProfileInt(std::string_view section, std::string_view key, int defaultValue) const override;
    std::string getProfileString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const override;
    void writeProfileInt(std::string_view section, std::string_view key, int value) override;
    void writeProfileString(std::string_view section, std::string_view key, std::string_view value) override;

private:
    int help_ = 0;
};

// Settings (profile and "Intl") in a fresh folder for the fixture's lifetime; the engine reads
// its "Intl" values again at both ends.
class FreshSettings {
public:
    FreshSettings();
    ~FreshSettings();
    FreshSettings(const FreshSettings&) = delete;
    FreshSettings& operator=(const FreshSettings&) = delete;

private:
    TempDir dir_;
    std::filesystem::path previous_;
};

// Every field of a graphics profile, written by SaveDefaults and read back by
// SetFirstDefaults, comes back unchanged while "Intl" sDecimal is the given character.
void expectProfileRoundTrip(char decimal);

}  // namespace orvan::test
