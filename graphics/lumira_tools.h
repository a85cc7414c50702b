#pragma once

// The graphics engine's exports for working on a drawn graph with the mouse and the toolbar:
// the element mark and its drags, locating and brushing the rows behind the points, and the
// pairs a graph keeps for its callers (view angles, jitter, smoothing).

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "records/export.h"

namespace platform {
class CanvasWidget;
}

namespace lumira {

// What the incremental repaints (highlight passes) draw on instead of the window's picture; an
// empty hook, or one that gives null, draws on the picture.
using WindowCanvasHook = std::function<platform::Canvas*(platform::CanvasWidget*)>;
ORVAN_EXPORT void setWindowCanvasHook(WindowCanvasHook hook);

// ---- Pointer tracking, locating and brushing --------------------------------------------------
// Coordinates are client pixels of the window that shows the graph. One element of one graph is
// marked at a time, and one drag is in progress at a time.

// A press: selects the element under the pointer. The data row of a picked point (from 0), the
// value word of a picked marker, or -1 (nothing picked, another element, or no such graph). A
// text or the plot frame takes the mouse for a drag.
ORVAN_EXPORT int MouseDown(int graphNumber, platform::CanvasWidget* window, int x, int y);
// The pointer moved: the drag's outline follows it. Nothing while no drag holds the mouse.
ORVAN_EXPORT void MouseMove(int graphNumber, platform::CanvasWidget* window, int x, int y);
// The end of a drag: -2 nothing changed; -1 the plot was moved or resized (out receives the new
// port: left, width, bottom, height); for a moved text its element index (out[0], out[1]: the
// move in plot units).
ORVAN_EXPORT int MouseUp(int graphNumber, platform::CanvasWidget* window, int x, int y, std::array<double, 4>& out);
ORVAN_EXPORT int IsCaptured();
ORVAN_EXPORT void ResetHCursor();
ORVAN_EXPORT void ClearMark();
// Drawing a user shape over a copied graph (shape 0 a line, 1 a rectangle, 2 an ellipse, 3 and 4
// filled ones) from the press to the release. The graph holds up to 25 shapes; a release at the
// press point adds none. 1, or 0 for an unknown graph (StartLine) or when no drawing is under way.
ORVAN_EXPORT int StartLine(int graphNumber, platform::CanvasWidget* window, int x, int y, int shape);
ORVAN_EXPORT int MoveLine(int graphNumber, platform::CanvasWidget* window, int x, int y, int shape);
ORVAN_EXPORT int EndLine(int graphNumber, platform::CanvasWidget* window, int x, int y, int shape);
// The outline of the shape being drawn in the window: its code and the two points spanning it.
struct ShapeOutline {
    int shape = 0;
    platform::Point from{};
    platform::Point to{};
};
ORVAN_EXPORT std::optional<ShapeOutline> ShapeOutlineOf(const platform::CanvasWidget* window);

// Gives the graph the port that the last release set on the graph the user moved.
ORVAN_EXPORT void ScaleChange(int graphNumber);
// The rectangles the window paints over its picture: the mark's handles and the drag outline.
ORVAN_EXPORT std::vector<platform::Rect> MarkOverlay(const platform::CanvasWidget* window, bool& outlineLast);

// Highlighting rows of the analysis that owns the graph (rows from 0; the row count is the
// analysis' at set-up). The variants ending in 2 set the flags without drawing.
ORVAN_EXPORT void LocateRow(platform::CanvasWidget* window, int row, int rowCount, int graphNumber);
ORVAN_EXPORT void LocateRow2(int slot, int row, int rowCount);
// Rows whose label equals the text: character labels without surrounding blanks and without
// regard to the case of A to Z, numeric labels read with the international decimal character.
ORVAN_EXPORT void LocateLabel(platform::CanvasWidget* window, int slot, std::string text, int rowCount,
                              int graphNumber);
ORVAN_EXPORT void LocateLabel2(int slot, std::string text, int rowCount);
// Rows whose brushing value lies from low to high; high below low selects the two tails. Only
// the points that enter or leave the range are repainted. 0 for an unknown graph.
ORVAN_EXPORT int BrushPoints(platform::CanvasWidget* window, int slot, double low, double high, int rowCount,
                             int graphNumber);
ORVAN_EXPORT void BrushPoints2(int slot, double low, double high, int rowCount);
// Repaints the slot's highlighted points plain and frees its flags.
ORVAN_EXPORT void ReleaseHighlight(platform::CanvasWidget* window, int slot);
// Hands a graph a pair: which 0 the view angles (the rotation follows), 1 the jitter amounts,
// 2 the smoothing method and span. 1, or 0 for an unknown graph.
ORVAN_EXPORT int PassInfo(int graphNumber, int which, const std::array<std::int32_t, 2>& pair);

// ---- Editing a marked element ------------------------------------------------------------------
// The attributes of the marked element: word 0 its kind (-1 nothing to edit, 1 the plot frame,
// 2 bars or wedges, 3 points, 4 a series line, 5 a text, 6 tick labels, 7 facets), the rest by
// kind. The text buffer holds a face name in its first 16 bytes and from byte 16 NUL-ended
// texts; the axis doubles are the axis' four scaling values; the mark copy is the mark's seven
// words (kind, element, graph, handle, first text line, detail, line).
using ElementAttributes = std::array<std::int32_t, 16>;
inline constexpr std::size_t kElementTextBufferSize = 2048;
inline constexpr std::size_t kElementTextStart = 16;
using ElementTextBuffer = std::array<char, kElementTextBufferSize>;
using AxisDoubles = std::array<double, 4>;
// The NUL-ended texts of the buffer from byte 16 on, and the buffer rewritten with texts (what
// does not fit is dropped: false then).
ORVAN_EXPORT std::vector<std::string> ElementTexts(const ElementTextBuffer& buffer);
ORVAN_EXPORT bool WriteElementTexts(ElementTextBuffer& buffer, const std::vector<std::string>& texts);
using MarkCopy = std::array<std::int32_t, 7>;

// Reads the marked element of the graph; kind -1 when nothing is marked on it (a mark on another
// graph is dropped first) or the graph is unknown.
ORVAN_EXPORT void RightClick(int graphNumber, ElementAttributes& attributes, ElementTextBuffer& text, AxisDoubles& axis,
                             MarkCopy& mark);
// Writes the attributes back into the element named by the mark copy, and into the style tables
// it draws with. 1, or 0 for an unknown graph.
ORVAN_EXPORT int RightChange(int graphNumber, const ElementAttributes& attributes, const ElementTextBuffer& text,
                             const AxisDoubles& axis, const MarkCopy& mark);
// Puts a free text at (x, y) in plot units into the first unused spare text element of a copied
// graph; nothing when the graph has none left. The window is repainted.
ORVAN_EXPORT void AddNewText(int graphNumber, std::string text, int colour, int size, int fontWord, int angle,
                             const std::array<char, 16>& face, double x, double y, platform::CanvasWidget* window);

} // namespace lumira
