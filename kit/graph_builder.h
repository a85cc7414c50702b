#pragma once

// The graph of an analysis' graph pane, built element by element on the pane's graph record and
// handed to the graphics engine of the context. A pane builder, in this order:
//
//   PaneGraphBuilder& g = context.graphBuilder();
//   g.StartGraph(paneRecord, casebook, keepScaling, dataRows);
//   g.scaleAxisToData(1, xs, 'N');  g.scaleAxisToData(2, ys, 'N');   // or SetAxisScale/Ticks
//   g.setTickCounts();
//   g.SetGraphTitleLine(name, 1);  g.graphTitle = "...";  g.xAxisTitle = "{1}";
//   g.AddGraphTitles();  g.AddGraphAxis(1, 1, 1);  g.AddGraphAxis(2, 1, 1);
//   g.addPoints(xs, ys, rows, 0, 1);  g.addLine(...);  g.AddGraphText(...);
//   g.FinishGraph(paneWindow, slot);
//
// or, on a data error, StartGraph, addMessage(text), FinishGraph. One graph is built at a time,
// on the user-interface thread. Texts the user can edit (titles, axis titles, legend, free
// texts) are kept from the pane's previous graph, and the pane's settings travel between its
// graph record and the engine.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/export.h"
#include "records/graph_record.h"
#include "records/pane_graph_record.h"

namespace platform {
class Window;
}

namespace records {
class COrvanDoc;
}

namespace orvan {

class AnalysisContext;

// The element kind of a graph text: its look comes from the pane's text settings of that kind
// (entry kind - 1); free texts (0) and keyed texts (negative, -1 - key) carry their own.
enum GraphTextKind : int {
    kFreeText = 0,
    kTitleText = 1,
    kSubtitleText = 2,
    kXAxisTitleText = 3,
    kYAxisTitleText = 4,
    kZAxisTitleText = 5,
    kXTickLabelText = 6,
    kYTickLabelText = 7,
    kZTickLabelText = 8,
    kXLabelScaleText = 9,
    kYLabelScaleText = 10,
    kZLabelScaleText = 11,
    kLegendText = 12,
    kSpareKeptText = 13, // no texts of its own; kept like the legend
    kSecondYTickLabelText = 14,
    kSecondYLabelScaleText = 15,
    kGlyphRightText = 16,
    kGlyphLeftText = 17,
    kCellLabelText = 18,
    kAddedTextKind = 19, // no texts of its own; its settings style the added text
    kMessageText = 20,   // drawn in place of the graph
};

// Point marks of drawn constructions (error bars, frames, dividers) and legend symbols: the
// engine's locating and brushing pass them by.
inline constexpr std::int32_t kConstructionRow = -1;
inline constexpr std::int32_t kLegendSymbolRow = -2;

// One series of a graph as a pane builder gathers it: its points and the data row (or mark) of
// each, for addPoints.
struct PointSeries {
    std::vector<double> x, y;
    std::vector<std::int32_t> rows;
    void add(double px, double py, std::int32_t row)
    {
        x.push_back(px);
        y.push_back(py);
        rows.push_back(row);
    }
};

// A text position while the graph is built: x, y, z as unsigned fixed point (v x 100000 +
// 500000, good from -5 up to within 0.00001) and the text's length.
struct FixedPointRecord {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t z = 0;
    std::int32_t length = 0;
};

ORVAN_EXPORT std::uint32_t toFixedPoint(double v);
ORVAN_EXPORT double fromFixedPoint(std::uint32_t n);

class ORVAN_EXPORT PaneGraphBuilder {
public:
    // Messages and the graphics engine come from the context.
    explicit PaneGraphBuilder(AnalysisContext& context) : context_(&context) {}

    // ---- What pane builders fill between StartGraph and FinishGraph (emptied by the reset) --

    std::string graphTitle;
    std::string subtitle;
    std::string xAxisTitle;
    std::string yAxisTitle;
    std::string zAxisTitle;
    std::string legendTitle;

    std::vector<records::PointSeries> series;
    // Points either as a block (valuesPerPoint doubles each: x, y[, z], row) or as arrays.
    std::vector<double> pointBlock;
    int valuesPerPoint = 3;
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> z;
    std::vector<std::int32_t> rows;
    std::vector<records::SeriesEntry> regionGroups; // bars and pie sectors: count, style
    std::vector<records::RectangleEntry> regions;
    std::vector<records::SeriesEntry> shapeGroups; // box-plot parts: count, style
    std::vector<records::FacetEntry> shapes;

    // The text of the pane's add-text command and its angle (0 or 90): the next FinishGraph
    // adds it, and from then on it is a kept text of the pane.
    std::string pendingText;
    int pendingAngle = 0;

    // ---- The graph's life ------------------------------------------------------------------

    // Starts a graph on the pane's record: the previous graph is killed, a new number comes from
    // the Casebook's counter, settings go to the engine and the kept texts of the previous
    // graph come back. The new graph number, or 0 (message 1001) when memory fails.
    int StartGraph(records::PaneGraphRecord& record, records::COrvanDoc& casebook, int keepScaling, int dataRows);

    void ResetGraphRecord(int keepScaling);
    int ReloadKeptGraphTexts();

    // An empty text adds nothing; neither does a kept kind whose text came back from the
    // previous graph (the user may have edited it).
    void AddGraphText(std::string_view text, int kind, double x, double y, double z);
    // A free text with its own look; angle -999 takes the pending added text's angle.
    void AddStyledGraphText(std::string_view text, double x, double y, double z, int size, int colour, int fontStyle,
                            int angle, int refPosition);
    // Keyed texts: one text per data item (a slice label), kept under kind -1 - key so that a
    // rebuild finds the item's text again. A new key adds the text with its look (an empty
    // text adds nothing); a key present takes the new text when textFlag is set (an empty text
    // then changes nothing at all) and the new position and reference position when
    // positionFlag is set.
    void StoreGraphItemText(std::string_view text, int key, double x, double y, double z, int size, int colour,
                            int fontStyle, int angle, int refPosition, int positionFlag, int textFlag);
    // Takes the texts of a kind that came back from the previous graph out again, for a graph
    // that no longer has them (a legend switched off).
    void DropReloadedTexts(int kind);
    // Moves every keyed text out of sight (to -5 on every axis) until it is stored again.
    void ResetGraphItemPositions();
    void AddGraphTitles();
    // Line 1 to 64 of the title lines that "{1}".."{$}" in the texts stand for; at most 80
    // characters are kept, other line numbers are ignored.
    void SetGraphTitleLine(std::string_view text, int line);

    // Adds the pending added text, hands the graph to the engine under its number and ends it.
    void FinishGraph(platform::Window* pane, int slot);
    void TransferGraphElements(platform::Window* pane, int slot);
    // New element, coordinate and text blocks in the record, sized from its counts or from the
    // graph being built. 1, or 0 (message 1001, no blocks) when memory fails.
    int AllocGraphBlocks(int fromRecordCounts);
    void PushGraphSettings();
    void PullGraphSettings();

    // ---- Axes (axis 1 X, 2 Y, 3 Z, 4 the second Y axis) -------------------------------------

    // Scales an axis to a data range (-32768.0: missing) unless it is scaled or fixed already.
    void SetAxisScale(int axis, double min, double max, char typeLetter);
    // An axis from explicit values; axis 0 only checks them. 1, or 0 after message 1023 (a
    // logarithmic axis that does not lie above zero).
    int SetAxisTicks(int axis, double from, double to, double step, int niceLabels, int logarithmic);
    void SetAxisTickCounts(int axis, int majorIntervals, int minorDivisions, int placement);
    void SetGridLineCounts();
    // Tick labels, the label-scale text and the title of an axis. Labels: 1 the tick values,
    // 9999 the same without sign, 0 none, -k none but room left for k characters of the pane's.
    void AddGraphAxis(int axisKind, int withTitle, int labels);

    // ---- Conveniences for pane builders ----------------------------------------------------

    // The range of the values present (missing ones skipped) on the axis.
    void scaleAxisToData(int axis, std::span<const double> values, char typeLetter);
    // Tick marks of the scaled X and Y axes (and Z in the 3-D layout) with their minor
    // divisions, then the grid.
    void setTickCounts();
    // Room for this many more points, for a pane that knows it will add many series.
    void reservePoints(std::size_t more);
    // One series over the point arrays: markers (and a line) through the points, each with
    // its data row (or kConstructionRow, kLegendSymbolRow).
    void addPoints(std::span<const double> xs, std::span<const double> ys, std::span<const std::int32_t> rowMarks,
                   int lineStyle, int markerStyle);
    void addPoints(std::span<const double> xs, std::span<const double> ys, std::span<const double> zs,
                   std::span<const std::int32_t> rowMarks, int lineStyle, int markerStyle);
    // The same for a graph of two dimensions with thousands of small series and nothing on the
    // point arrays yet: written straight into the point block (room for `points` of them made
    // first with reserveBlockPoints), which goes to the engine as it stands, without the arrays
    // and their copy. Otherwise as addPoints.
    void reserveBlockPoints(std::size_t points);
    void addBlockPoints(std::span<const double> xs, std::span<const double> ys, std::span<const std::int32_t> rowMarks,
                        int lineStyle, int markerStyle);
    // The same with the points already as the block holds them, three values each (x, y and the
    // point's row or kConstructionRow), copied there in one piece.
    void addPackedBlockPoints(std::span<const double> packed, int lineStyle, int markerStyle);
    // Room for this many more texts, for a pane that adds thousands (the labels of the leaves).
    void reserveTexts(std::size_t more);
    // A drawn line through the points (not located or brushed).
    void addLine(std::span<const double> xs, std::span<const double> ys, int lineStyle);
    void addRegions(int style, std::span<const records::RectangleEntry> rectangles);
    void addShapes(int style, std::span<const records::FacetEntry> parts);
    // The message that takes the place of the graph.
    void addMessage(std::string_view text) { AddGraphText(text, kMessageText, 0.0, 1.0, 0.0); }
    // The 3-D layout: four values per point, the record's layout flag.
    void setThreeDimensional(bool on);

    // ---- State -----------------------------------------------------------------------------

    // Works on that record outside a build (the axis and block operations); refused while a
    // graph is being built. A build binds its own record from StartGraph to FinishGraph.
    void bind(records::PaneGraphRecord* record)
    {
        if (!building_)
            record_ = record;
    }
    bool building() const { return building_; }
    records::PaneGraphRecord* record() const { return record_; }
    const std::vector<records::TextElement>& elements() const { return elements_; }
    const std::vector<std::string>& texts() const { return texts_; }
    const std::vector<FixedPointRecord>& coordinates() const { return coordinates_; }
    int reloadedCount() const { return reloadedCount_; }

private:
    struct AxisLayout;

    records::TextElement& descriptorOf(int kind);
    void appendText(std::string_view text, double x, double y, double z, std::size_t at);
    bool isReloadedKind(int kind) const;
    void clearPointData();
    void packPointArrays();

    AnalysisContext* context_;
    records::PaneGraphRecord* record_ = nullptr;
    bool building_ = false;
    std::vector<records::TextElement> elements_;
    std::vector<std::string> texts_;
    std::vector<FixedPointRecord> coordinates_;
    int reloadedCount_ = 0;
    bool reloaded_ = false;
    // The record of the graph the one being built replaces, its blocks kept for it.
    records::GraphRecord room_;
};

// The number of tick values in a pane's tick table (0 to 41), whatever the table holds.
ORVAN_EXPORT int StoredTickCount(const records::PaneGraphRecord& r, std::size_t table);

// The axis and its label scale: which record entry (0 to 3) an axis number 1 to 4 uses.
inline std::size_t axisIndex(int axis)
{
    return static_cast<std::size_t>(axis - 1);
}

} // namespace orvan
