#pragma once

// The drawing content of a graph: a 100-byte header of axis descriptors, twelve sections of
// elements and texts, and the point arrays. Analyses build the sections and hand them to the
// graphics engine, which keeps its own copy; the renderer and the pointer interaction read and
// edit that copy; the Pinboard file stores it section by section. Every entry type has the
// byte size of its file form, so a section is written as its entries' bytes (little-endian).
//
// Positions are in plot units: the plot area is the unit square (the unit cube in three
// dimensions). The missing value -32768.0 in a coordinate marks a point that is neither
// transformed nor drawn. A negative count in a series entry stands for as many entries that
// are stored but hidden.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace records {

// Axis kind 0 is a grid, 1 the x axis, 2 y, 3 z, 4 the second y axis.
struct AxisDescriptor {
    std::int32_t kind = 0;
    std::int32_t ticksOn = 0;
    std::int32_t majorIntervals = 0;
    std::int32_t minorPerMajor = 0;
    std::int32_t tickThinning = 0;
};

struct GraphHeader {
    std::array<AxisDescriptor, 5> axes{};
};

// Section 0. A bar: the rectangle in plot units. A wedge: start and end fraction, diameter and
// explosion in percent of the plot square, in the same four places.
struct RectangleEntry {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
};

// Sections 1 (bar and wedge series) and 11 (facet series): count entries of the section before
// them, taken in order, drawn with a style.
struct SeriesEntry {
    std::int32_t count = 0;
    std::int32_t style = 0;
};

// Section 3: count matrix rows (or points of the point arrays), taken in order. Styles 1 to 20
// select table entries; 0 or less draws no line or no markers.
struct PointSeries {
    std::int32_t count = 0;
    std::int32_t lineStyle = 0;
    std::int32_t pointStyle = 0;
};

// Section 4. Kind 1 to 20 takes its look from the text tables of the settings; kind 0 or less
// is a free text whose look is in this header.
struct TextElement {
    std::int32_t lineCount = 0;
    std::int32_t kind = 0;
    std::int32_t size = 0;
    std::int32_t color = 0;
    std::int32_t fontStyle = 0;  // bit 0 bold, 1 italic, 2 strike-out, 3 underline
    std::int32_t angle = 0;
    std::int32_t refPosition = 0;
    std::array<char, 16> faceName{};
};

inline constexpr int kTextLineLength = 80;
// Blank-padded, no terminator.
using TextLine = std::array<char, kTextLineLength>;

// Section 6: where one text line goes. The layout step fills the last four.
struct TextPlacement {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double length = 0.0;  // characters
    double xOffset = 0.0;  // device units
    double yOffset = 0.0;
    double width = 0.0;
    double height = 0.0;
};

// Section 10: a facet's four corners, (x, y, z) four times, or (x, y) four times in two
// dimensions; a bubble (x, y, radius) in data units; a drawn shape (x1, y1, x2, y2, four unused,
// three style values, one unused).
struct FacetEntry {
    std::array<double, 12> values{};
};

// Sections 7 and 8: the strings that the placeholders {1}..{$} of the line templates stand for.
inline constexpr int kSubstitutionCount = 64;

// The counts that size a record, in the order the Pinboard file stores them.
struct SectionCounts {
    std::int32_t rectangles = 0;       // section 0
    std::int32_t barSeries = 0;        // section 1
    std::int32_t matrixRows = 0;       // section 2
    std::int32_t rowWidth = 3;         // 3 (x, y, row mark) or 4 (x, y, z, row mark)
    std::int32_t pointSeries = 0;      // section 3
    std::int32_t points = 0;           // point arrays
    std::int32_t facets = 0;           // section 10
    std::int32_t facetSeries = 0;      // section 11
    std::int32_t textElements = 0;     // section 4
    std::int32_t textLineCapacity = 0;  // sections 5, 6 and 9
    std::int32_t textLineCount = 0;    // lines filled
};

// The size of the record block as the Pinboard and the engine's callers count it.
constexpr std::int64_t recordByteSize(const SectionCounts& c)
{
    return 100 + 32LL * c.rectangles + 8LL * c.barSeries + 8LL * c.matrixRows * c.rowWidth + 12LL * c.pointSeries +
           44LL * c.textElements + 224LL * c.textLineCapacity + 5120 + 256 + 96LL * c.facets + 8LL * c.facetSeries;
}

struct GraphRecord {
    GraphHeader header{};
    std::vector<RectangleEntry> rectangles;  // section 0
    std::vector<SeriesEntry> barSeries;     // section 1
    std::int32_t rowWidth = 3;
    std::vector<double> matrix;                                         // section 2, rowWidth doubles a row
    std::vector<PointSeries> pointSeries;                               // section 3
    std::vector<TextElement> textElements;                              // section 4
    std::vector<TextLine> displayLines;                                 // section 5, as drawn (placeholders expanded)
    std::vector<TextPlacement> placements;                              // section 6
    std::array<TextLine, kSubstitutionCount> substitutions{};           // section 7
    std::array<std::int32_t, kSubstitutionCount> substitutionLengths{};  // section 8
    std::vector<TextLine> lineTemplates;                                // section 9, may hold placeholders
    std::vector<FacetEntry> facets;                                     // section 10
    std::vector<SeriesEntry> facetSeries;                               // section 11
    // Sections 5, 6 and 9 hold textLineCapacity() lines, of which the first textLineCount are filled.
    std::int32_t textLineCount = 0;
    // The point arrays, in data units until the graph is filed. Label: the data row of each point
    // (-2 hides the point; below -1 turns off jitter for the series that starts there).
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> z;  // only in a three-dimensional graph
    std::vector<std::int32_t> labels;

    bool threeDimensional() const { return rowWidth == 4; }
    std::int32_t matrixRows() const { return static_cast<std::int32_t>(matrix.size() / rowWidth); }
    std::int32_t pointCount() const { return static_cast<std::int32_t>(x.size()); }
    std::int32_t textLineCapacity() const { return static_cast<std::int32_t>(displayLines.size()); }

    SectionCounts counts() const
    {
        return {static_cast<std::int32_t>(rectangles.size()),
                static_cast<std::int32_t>(barSeries.size()),
                matrixRows(),
                rowWidth,
                static_cast<std::int32_t>(pointSeries.size()),
                pointCount(),
                static_cast<std::int32_t>(facets.size()),
                static_cast<std::int32_t>(facetSeries.size()),
                static_cast<std::int32_t>(textElements.size()),
                textLineCapacity(),
                textLineCount};
    }

    // Sizes every section to the counts, keeping what fits and zeroing new entries. False, and
    // nothing changed, for counts a record cannot have.
    bool layOut(const SectionCounts& c)
    {
        if (c.rectangles < 0 || c.barSeries < 0 || c.matrixRows < 0 || c.rowWidth < 1 || c.pointSeries < 0 ||
            c.points < 0 || c.facets < 0 || c.facetSeries < 0 || c.textElements < 0 || c.textLineCapacity < 0 ||
            c.textLineCount < 0 || c.textLineCount > c.textLineCapacity)
            return false;
        if (c.rowWidth != rowWidth)
            matrix.clear();
        rowWidth = c.rowWidth;
        rectangles.resize(static_cast<std::size_t>(c.rectangles));
        barSeries.resize(static_cast<std::size_t>(c.barSeries));
        matrix.resize(static_cast<std::size_t>(c.matrixRows) * static_cast<std::size_t>(c.rowWidth));
        pointSeries.resize(static_cast<std::size_t>(c.pointSeries));
        textElements.resize(static_cast<std::size_t>(c.textElements));
        displayLines.resize(static_cast<std::size_t>(c.textLineCapacity));
        placements.resize(static_cast<std::size_t>(c.textLineCapacity));
        lineTemplates.resize(static_cast<std::size_t>(c.textLineCapacity));
        facets.resize(static_cast<std::size_t>(c.facets));
        facetSeries.resize(static_cast<std::size_t>(c.facetSeries));
        textLineCount = c.textLineCount;
        const auto points = static_cast<std::size_t>(c.points);
        x.resize(points);
        y.resize(points);
        z.resize(threeDimensional() ? points : 0);
        labels.resize(points);
        return true;
    }
};

static_assert(sizeof(GraphHeader) == 100);
static_assert(sizeof(RectangleEntry) == 32);
static_assert(sizeof(SeriesEntry) == 8);
static_assert(sizeof(PointSeries) == 12);
static_assert(sizeof(TextElement) == 44);
static_assert(sizeof(TextPlacement) == 64);
static_assert(sizeof(FacetEntry) == 96);

}  // namespace records
