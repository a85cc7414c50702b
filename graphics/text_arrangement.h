#pragma once

// Where the texts of a graph are drawn on the screen. Their places are set in plot units, their
// sizes follow the window, and at some window shapes one would lie over another: a title over
// its subtitle, an axis title over the tick labels, legend entries over each other, a long axis
// title past the window. The arrangement moves such texts apart, and makes them smaller where
// there is no room, before they are drawn; the graph's stored places stay as they are.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "records/export.h"

namespace lumira {

// Texts keep this far from the window's edges, and texts moved apart this far from each other.
inline constexpr int kTextMargin = 2;
inline constexpr int kTextGap = 2;

// The element kinds of the texts the arrangement tells apart.
enum TextKind : int {
    kTitle = 1,
    kSubtitle = 2,
    kXTitle = 3,
    kYTitle = 4,
    kZTitle = 5,
    kXLabel = 6,
    kYLabel = 7,
    kZLabel = 8,
    kXScale = 9,
    kYScale = 10,
    kZScale = 11,
    kLegend = 12,
    kSecondYLabel = 14,
    kSecondYScale = 15,
    kFirstItemLabel = 16,
    kLastItemLabel = 18,
};

// Keyed texts (point labels) and the labels a pane sets beside its items.
inline bool isItemLabel(int kind)
{
    return kind < 0 || (kind >= kFirstItemLabel && kind <= kLastItemLabel);
}

// One text line as it will be drawn.
struct PlacedText {
    int kind = 0;         // the element kind (0 and below: free and keyed texts)
    std::size_t line = 0; // the graph's text line it shows
    std::string text;
    platform::Font font; // its height may be lowered
    int lookHeight = 0;  // the height its element's look gives it
    platform::TextAlign align;
    bool centred = false;   // set vertically about its place (the point is its bottom, half a line down)
    bool rotated = false;   // a quarter turn counterclockwise, hung from its top left: it runs upwards
    platform::Point at;     // where it is drawn
    platform::Point anchor; // where its place (in plot units) lies on the device
    platform::Size extent;  // measured at its font, upright
    bool setOnPlot = false; // placed on the plot area (a title the user moved there): it may stay there
    bool leftOut = false;   // no room for it anywhere: not drawn
};

// The extent of a text at a font.
using TextMeasure = std::function<platform::Size(const std::string& text, const platform::Font& font)>;

struct TextFrame {
    platform::Rect window;
    std::optional<platform::Rect> plot; // the plot area with its gap, in flat graphs
    std::vector<platform::Point> box;   // the outline of the box, in three dimensions
    std::vector<std::array<platform::Point, 2>> edges; // the box's edges drawn, inside its outline too
    std::vector<std::array<platform::Point, 2>> lines; // a flat graph's axes and ticks, and its data's lines
    std::vector<platform::Rect> markers; // the pieces of the data's markers drawn (a stroke of a plus, a circle)
    int readable = 0;                   // text is not made smaller than this unless it must
    std::string legendNote;             // said in the legend's place when it is left out
    bool legendGivenUp = false;         // the legend goes (with its note) for the labels of the data
    bool roundPlot = false;             // a pie's: what the plot gives up one way it gives up both
};

// A text of words, which may be cut short with "..."; numbers, dates and times never are.
ORVAN_EXPORT bool wordyText(const std::string& text);

// A text of words in lines no wider than `room` as widthOf measures them, broken at its blanks (a
// word longer than a line where the line ends); a room of 0 or less keeps it on one line.
std::vector<std::string> wrappedLines(const std::string& text, int room,
                                      const std::function<int(const std::string&)>& widthOf);

// The box a text takes where it is drawn.
ORVAN_EXPORT platform::Rect boxOf(const PlacedText& text);

// The smallest step (from `step` up) with which every step-th box, from the first, stays clear
// of the others (side by side they keep a quarter of a line apart).
int clearStep(const std::vector<platform::Rect>& boxes, int step);
// The same over `count` boxes that boxAt gives when asked, each at most once: only the boxes the
// search compares are asked for, so that thousands of labels of which a few are kept need not
// all be measured. reachOf, when given, gives a rectangle that holds the box, known without
// measuring: two boxes whose rectangles stand clear of each other are not asked for.
int clearStep(std::size_t count, const std::function<platform::Rect(std::size_t)>& boxAt, int step,
              const std::function<platform::Rect(std::size_t)>& reachOf = {});

// One entry of the graph's legend: its texts and its samples (the line, marker or box beside
// them) move as one, and are drawn whole or not at all.
struct LegendPlace {
    std::vector<std::size_t> texts;      // the entry's texts among those arranged
    std::vector<platform::Rect> samples; // the boxes its samples take where they are set
    double y = 0.0;                      // the height it is set at, in plot units
    int dx = 0;                          // how far the arrangement moved it
    int dy = 0;
    bool leftOut = false;
};

// Moves and shrinks the texts so that none lies over another, no text but the data's own lies on
// the plot and every text stays in the window, as far as the window's size allows; what has no
// room is left out, the least needed first (a legend the frame gives up, first of all). The
// legend's entries (top first, their texts among the texts) keep their order and their pitch:
// where the window has no room for the legend, it is left out whole (the frame's legend note then
// says so). A note added is the last text.
//
// What the arrangement found no room for: the pixels by which the texts under a flat graph's plot
// (its x-axis labels and title, the rows of labels a pane sets there), each row at least at the
// readable size, run past the window's foot; by which the titles above it, at least at the
// readable size, run down onto what stands under them (the plot, a label of its data set over
// it); by which the names beside its vertical axes, at the
// readable size with the axis title, run past the window's side; and those by which a legend
// beside the plot with no room there (left out, cut short, or lying on the labels beside the plot)
// would run past the window's right edge, in as many columns as the window's height needs. The
// plot may give them up. In three dimensions: the pixels by which an axis title set out beyond
// the row of its axis' labels runs past the window's foot, top and sides; the box may give them
// up.
struct TextRoom {
    int lackUnderPlot = 0;
    int lackAbovePlot = 0;
    int lackLeftOfPlot = 0;
    int lackRightOfPlot = 0;
    int lackBesidePlot = 0;
    int lackUnderBox = 0;
    int lackAboveBox = 0;
    int lackLeftOfBox = 0;
    int lackRightOfBox = 0;
    // A legend beside a flat plot stands where a label of the data had no room: without the
    // legend the plot may give the labels the room.
    bool legendCrowdsLabels = false;
};
ORVAN_EXPORT TextRoom arrangeTexts(std::vector<PlacedText>& texts, const TextFrame& frame, const TextMeasure& measure,
                      std::vector<LegendPlace>& legend);

} // namespace lumira
