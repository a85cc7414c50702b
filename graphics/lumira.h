#pragma once

// The exports of the graphics engine: the graph store, filing graphs, the settings blocks and
// graphics profiles, and start-up. The engine runs on the caller's user-interface thread and
// works on one current graph: every operation on a graph number first finds that graph, which
// makes it current. Numbers below 10000 are the callers' (filed with FillGraph); the engine
// numbers the graphs it makes from 10000 on.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "graphics/graph.h"
#include "records/export.h"
#include "records/graph_record.h"
#include "records/graph_settings.h"
#include "records/logical_font.h"

namespace platform {
class Canvas;
class CanvasWidget;
class ImageOutput;
class Window;
}

namespace records {
class CProcDoc;
class HostApplication;
}  // namespace records

namespace lumira {

// ---- Start-up -------------------------------------------------------------------------------

// Library start-up: the resource module WEXLAR and the application name (its string 57344),
// the "Intl" values, and the store's initial state (no overlays, next engine number 10000).
// False when the resource module cannot be loaded; the engine works without its messages.
ORVAN_EXPORT bool startGraphicsEngine();
// Library exit: lets go of the resource module.
ORVAN_EXPORT void endGraphicsEngine();

// Connects the data sheet's row lighting (its LightRow); null disconnects it.
using RowLightHook = void (*)(int row);
ORVAN_EXPORT void setRowLightHook(RowLightHook hook);

// ---- Graph store ----------------------------------------------------------------------------

// A new engine-numbered graph whose record the caller lays out (Graph::record.layOut) and fills
// through GetGraphPointer. The record size is the caller's count of the record's bytes; the
// record is sized from its section counts instead. The new number, or 0 when all 100 engine
// slots are in use.
ORVAN_EXPORT int MakeNewGraph(int recordSize, int pointCount, int rowWidth);
// Works on the current graph; 1, or 0 when there is none. The argument is not used.
ORVAN_EXPORT int LockGraph(int unused);
ORVAN_EXPORT int UnlockGraph(int unused);
// Frees the graph; 1, or 0 for a number not in the store or when the graph carried the element
// mark (which is removed). Number 0 frees nothing and gives 1. Numbers from 99999 on also kill
// the copies overlaid on them.
ORVAN_EXPORT int KillGraph(int number);
// The same, the graph's record going to `room` (emptied when there is no such graph) instead of
// being freed: its blocks keep their room for the caller's next graph.
ORVAN_EXPORT int KillGraphKeepingRoom(int number, records::GraphRecord& room);
// A copy numbered by the engine; a graph filed by an analysis gets 25 spare entries in each
// counted section (50 matrix rows) for texts and shapes the user adds. 0 on failure.
ORVAN_EXPORT int CopyGraph(int number);
// Copies the overlay graph into the base graph's data space for drawing over it. 1; 0 when
// either graph is not in the store or the copy fails; 100 when the overlay table is full.
ORVAN_EXPORT int OverlayGraph(int base, int overlay);
// The graph, made current; null for 0 or a number not in the store.
ORVAN_EXPORT Graph* GetGraphPointer(int number);
// A graph's background colour; number 0 or an unknown number: the first settings block's.
ORVAN_EXPORT records::ColorRef GetBackgroundColor(int number);
ORVAN_EXPORT records::ColorRef SetBackgroundColor(int number, records::ColorRef color);

// ---- Filing graphs --------------------------------------------------------------------------

// Files a graph under the caller's number (1 to 9999): copies the header and every section,
// takes the look of a new graph from the second settings block (a refilled graph keeps its
// own), applies the scale block (28 doubles) and settings words (26), and brings the point
// matrix and point arrays into plot units. The text lines go to both the displayed lines and
// the templates. The z array is read only for row width 4. 1, or 0 when the number is outside
// the callers' range, the arguments are inconsistent or all 35 caller slots are in use.
ORVAN_EXPORT int FillGraph(platform::Window* pane, int graphNumber, const records::GraphHeader* header,
                           const records::PointSeries* pointSeries, int pointSeriesCount, const double* matrix,
                           int matrixRows, int rowWidth, const records::SeriesEntry* barSeries, int barSeriesCount,
                           const records::RectangleEntry* rectangles, int rectangleCount,
                           const records::SeriesEntry* facetSeries, int facetSeriesCount,
                           const records::FacetEntry* facets, int facetCount, const records::TextElement* textElements,
                           int textElementCount, const records::TextPlacement* placements,
                           const records::TextLine* textLines, int textLineCount,
                           const records::TextLine* substitutions, const std::int32_t* substitutionLengths,
                           const double* scaleBlock, const std::int32_t* settingsWords, const double* x,
                           const double* y, const double* z, const std::int32_t* labels, int pointCount, int spare,
                           int ownerIndex, records::CProcDoc* owner);

// Files a graph whose sections the caller has laid out, as FillGraph does, taking the sections
// over instead of copying them: for graphs of many points. The sections must agree with each
// other (row width 3 or 4 and whole matrix rows, as many placements and templates as display
// lines, point arrays of one length, z only in three dimensions). 1, or 0 as FillGraph.
ORVAN_EXPORT int FileGraph(int graphNumber, records::GraphRecord content, const double* scaleBlock,
                           const std::int32_t* settingsWords, int ownerIndex, records::CProcDoc* owner);

// A graph of the text (one line per newline-terminated line) in that font; its number or 0.
ORVAN_EXPORT int MakeTextGraph(platform::Window* window, const std::string& text, const records::LogicalFont& font);

// ---- Settings and profiles ------------------------------------------------------------------

// Selector 0 fills the first settings block (the defaults), any other the second (the look of
// the next graph filed).
ORVAN_EXPORT void SetGlobals(const records::SettingsWords& words, const records::SettingsDoubles& doubles,
                             int selector);
// The first settings block.
ORVAN_EXPORT void GetGlobals(records::SettingsWords& words, records::SettingsDoubles& doubles);
// Profile type 1 to 10 with an application: reads "GraphicsA".."GraphicsJ" over both blocks.
// Otherwise both blocks get the built-in defaults.
ORVAN_EXPORT void SetFirstDefaults(records::HostApplication* application, int profileType);
// Writes the graph's settings (-1: the first block's) as the profile of that type ("Graphics"
// for a type outside 1 to 10) and reads it back into both blocks. 1, or 0 for an unknown graph.
ORVAN_EXPORT int SaveDefaults(records::HostApplication* application, int graphNumber, int profileType);
// Wide lines, always black and white, print background, back grid in 3-D, spin text, spin
// speed, hold aspect.
ORVAN_EXPORT void SetGraphicsGlobals(const std::array<std::int32_t, 7>& switches);
ORVAN_EXPORT void FillColors(const std::array<records::ColorRef, 16>& colors);
// The projection coefficients of the view angles (horizontal, vertical, in degrees).
ORVAN_EXPORT void viewpoint(std::array<double, 7>& coefficients, const std::array<std::int32_t, 2>& angles);

// ---- Drawing --------------------------------------------------------------------------------
// A window is the CanvasWidget that shows the graph (its size is the graph's); the canvas is
// what is drawn on: the window's own, or an off-screen one. Without a window the canvas's size
// stands for the window's.

// Draws the graph into the window. Off-screen: draws on the second canvas and measures text with
// the first. While the graph turns (spin), texts only with the spin-text switch. A negative
// number shows string 3454 of WEXLAR instead of a graph, as does a graph's own message text
// (element kind 20); 0, an unknown graph, or a print in progress draw nothing.
ORVAN_EXPORT void Redraw(int graphNumber, platform::CanvasWidget* window, platform::Canvas& canvas, double sizeFactor,
                         int offscreen, platform::Canvas* second, int spin);
// Draws the overlay graph's data into the base graph's plot units: no background, axes or texts.
ORVAN_EXPORT void Overdraw(int overlayNumber, int baseNumber, platform::CanvasWidget* window,
                           platform::Canvas& canvas, double sizeFactor, int offscreen, platform::Canvas* second);
// Fills the window with the first settings block's background colour, unless always black and
// white is on.
ORVAN_EXPORT void PaintBack(platform::CanvasWidget* window, platform::Canvas& canvas);
ORVAN_EXPORT void RedrawGallery(int, int, int, int, int, int, int);

// ---- Output ---------------------------------------------------------------------------------
// The measuring flags are those of Redraw; they change nothing outside printing. Every
// operation but Clipit, Metait and the prints leaves the current graph as it was.

// A new bitmap of the graph at its window size, owned by the caller. 1, or 0 (and no bitmap)
// without a window, for an unknown graph, or when no bitmap of that size can be made.
ORVAN_EXPORT int GetBitmapData(int graphNumber, platform::CanvasWidget* window,
                               std::unique_ptr<platform::ImageOutput>& bitmap, int measuring, int ignored);
// The window's picture (not a new drawing) as a bitmap on the clipboard, then message 1107.
ORVAN_EXPORT void Clipit(int graphNumber, platform::CanvasWidget* window);
// The graph at the window's size as a placeable metafile (1000 units to the inch) under the
// file name (Windows-1252), then message 3455 with the name. An unknown graph writes nothing.
// The file is written whole or not at all; a failure throws platform::FileError.
ORVAN_EXPORT void Metait(int graphNumber, platform::CanvasWidget* window, std::string fileName, int measuring,
                         int ignored);
// Plays the graph into the canvas at that size in metafile mode, with the text layout of the
// last drawing. 1, or 0 for an unknown graph.
ORVAN_EXPORT int MetaitToDC(int graphNumber, platform::Canvas& canvas, int width, int height, int measuring,
                            int ignored);
// The output mode of a print on the page of that device: the printer's orientation, 1 portrait
// or 2 landscape, which sizes markers and places axis texts.
inline int printOutputMode(const platform::DeviceCaps& page) { return page.landscape ? 2 : 1; }
// Prints the graph into the rectangle of the page given in percent (left, top, right, bottom).
// The measuring canvas measures text when its flag is set; the scales are in percent; output
// mode 1 or 2 is the printer's orientation (printOutputMode). Nonzero, or 0 for an unknown graph.
ORVAN_EXPORT int PrintGraph(platform::Canvas& printer, platform::Canvas* measuring, int measuringFlag, int ignored,
                            int graphNumber, int left, int top, int right, int bottom, int hScale, int vScale,
                            int ignored2, int outputMode, int blackAndWhite);
// Prints one graph of a Pinboard cell; the first graph of the cell sets the scales over which
// the later ones are drawn. Without a measuring canvas the print is recorded as a metafile at
// the window's size.
ORVAN_EXPORT int PrintGallery(platform::Canvas& canvas, platform::CanvasWidget* window, int graphNumber, int left,
                              int top, int rightMargin, int bottomMargin, int hScale, int ignored1, int outputMode,
                              int ignored2, int ignored3, int firstGraph, int vScale, int blackAndWhite, int, int,
                              int, int, int measuringFlag, platform::Canvas* measuringCanvas);
ORVAN_EXPORT void MetaGallery(int, int, int, int, int, int, int);

}  // namespace lumira
