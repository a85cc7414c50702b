#pragma once

// The drawn texts of an engine graph, measured: the graph is drawn at a pane size onto a
// recording canvas, each text's box found from its reference point, alignment, angle and the
// canvas's fixed-pitch measure, and told apart by the element kind it was drawn for.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace orvan::test {

inline constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);

struct DrawnText {
    std::string text;
    int kind = 0;               // the graph's element kind (0 and below: free and keyed texts)
    std::size_t line = kNoLine; // the graph's text line it shows
    platform::Rect box;
    platform::Point at;  // the point it is drawn at, which its alignment hangs it from
    bool turned = false; // drawn upwards
    platform::Font font; // drawn with
};

// While one lives, graphs are drawn and measured with lines a fifth taller than their fonts'
// height, as a machine's fonts stand, in place of the canvas's model, whose lines are exactly as
// tall: what the arrangement fits by a font's height alone shows there.
class TallLines {
public:
    TallLines();
    ~TallLines();
    TallLines(const TallLines&) = delete;
    TallLines& operator=(const TallLines&) = delete;
};

// While one lives, graphs are drawn at the scale a window hands a pane that shares its height
// with others (the pane's height over the window's column), which sizes its markers, in place of
// that of a pane of its own (1).
class PaneScale {
public:
    explicit PaneScale(double scale);
    ~PaneScale();
    PaneScale(const PaneScale&) = delete;
    PaneScale& operator=(const PaneScale&) = delete;

private:
    double outer_;
};

// The texts drawn for the graph at that size, in drawing order.
std::vector<DrawnText> drawnTexts(int graphNumber, platform::Size size);

// Where on the pane drawn at that size the graph's text line is set (of a flat graph: the point its
// placement names, before its offset), or none.
std::optional<platform::Point> placeOnPane(int graphNumber, platform::Size size, std::size_t line);

// The boxes of the markers drawn for the graph at that size (squares, circles and polygons as
// small as a marker), the legend's among them.
std::vector<platform::Rect> drawnMarkers(int graphNumber, platform::Size size);

// What is wrong with the texts of the graph drawn at that size, one line each: two texts whose
// boxes overlap, a text outside the pane, a text on the plot area that is not the data's own (a
// title, an axis title, a tick label, a label scale, a legend set beside the plot), a label of the
// data run into a tick label beside it, labels a pane sets in two rows drawn in one, a
// three-dimensional axis title in the row of its axis' labels, a line drawn through a text (but
// the grid, the strokes of markers and the legend's samples; a name left where it was set aside), a
// label of the data over another point's marker, a name of a point farther than a line from its
// point (or than it was set), nearer another point's marker than its own, or in a row or column of
// tick labels or a title's row; and of its legend: a sample not on the line of its
// entry's text, entries out of the order they are set in, an entry drawn without its text or its sample, or left out
// while others are drawn.
std::vector<std::string> layoutFaults(int graphNumber, platform::Size size);

// What a pane says where it had to leave the legend out.
inline constexpr const char* kLegendLeftOut = "Legend: no room";

// What is wrong with the graph's legend (and the labels of its data) drawn at that size, beyond
// where its entries stand: a key drawn too small for its filling or its shape to show or set where no entry
// stands, a sample drawn against its text, a text on a sample, names that differ drawn alike, a
// label set beside the plot drawn on it, labels off the plot less than a quarter line apart on their
// line or one a line or less above or below the legend's texts; a legend of keyed entries left out where the pane must
// keep it (keepLegend), or elsewhere without a line saying so.
std::vector<std::string> legendFaults(int graphNumber, platform::Size size, bool keepLegend);

// An entry of the graph's legend as drawn: its text, and its samples drawn as markers and as lines.
struct DrawnLegendEntry {
    std::string text;
    int markers = 0;
    int lines = 0;
};

// The entries of the graph's legend drawn at that size, top first.
std::vector<DrawnLegendEntry> drawnLegendEntries(int graphNumber, platform::Size size);

// Whether the graph drawn at that size leaves out its legend of keyed entries.
bool legendLeftOut(int graphNumber, platform::Size size);

// The text lines of the graph (not blank) that are not drawn at that size, thinned or left out.
std::vector<std::string> linesNotDrawn(int graphNumber, platform::Size size);

// Those of them that are tick labels.
std::vector<std::string> tickLabelsNotDrawn(int graphNumber, platform::Size size);

// The text lines of the graph that its last drawing left out for want of room (with labelsOnly,
// only the labels of the data: a point's name, the names at a biplot's arrow tips, a slice's share).
std::vector<std::string> linesLeftOut(int graphNumber, bool labelsOnly);

// The names beside the graph's vertical axis (the effects of a Pareto chart, a word or more each,
// not numbers) that are not drawn at that size.
std::vector<std::string> namesLeftOut(int graphNumber, platform::Size size);

// Those names that are drawn cut short ("Lincoln Contin...").
std::vector<std::string> namesCut(int graphNumber, platform::Size size);

} // namespace orvan::test
