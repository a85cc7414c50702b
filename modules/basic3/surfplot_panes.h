#pragma once

// Response Surfaces on the analysis record: the function text kept in table A, its check, the
// Analysis Summary, the surface and contour panes and the Commentator's paragraphs.

#include <string>

namespace records {
class CProcDoc;
class PaneView;
} // namespace records

namespace tervale {

// The function text: table A entries 0 to 10 joined.
std::string SurfaceFunctionOf(const records::CProcDoc& record);
// Stores the text in those entries, 64 characters each, the last one taking the rest.
void StoreSurfaceFunction(records::CProcDoc& record, const std::string& text);
// The text as a graph title line: cut with "..." where it is longer than a line holds.
std::string SurfaceTitleLine(const std::string& text);

// Checks the record's function against the sheet's columns and its ranges: the error word.
void CheckSurfplotFunction(records::CProcDoc& record);

std::string SurfplotSummaryText(records::CProcDoc& record);
// Item 8: wire frame, solid or contoured surface; item 9: contour lines or painted contours.
int SurfplotSurfacePane(records::PaneView* view, int slot, int item);
int SurfplotContourPane(records::PaneView* view, int slot, int item);

std::string SurfplotInterpret(const records::CProcDoc& record, int section);

} // namespace tervale
