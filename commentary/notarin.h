#pragma once

// The interpretive-text library (the Commentator): the plain-language paragraph of each pane.
// The program and the analysis modules call these exports; everything runs on the user-interface
// thread and Interpret is not re-entrant.

#include <functional>
#include <memory>
#include <string>

#include "records/export.h"

namespace platform {
class Canvas;
}
namespace records {
class CProcDoc;
class COrvanDoc;
class HostApplication;
}  // namespace records

namespace notarin {

class CommentatorFrame;
class CommentatorView;
class CommentatorDocument;

// The paragraph of one pane of an analysis.
//  record     the analysis; ignored when section is -1
//  section    the pane's item (1 to 7 text panes, 8 to 14 graph panes), or -1 for the analysis
//             and pane asked about last; any other negative value counts as 0
//  buffer     receives the text in buffer mode; handed to a module's interpreter as its output
//  bufferSize the text written into buffer holds at most bufferSize - 1 characters
//  width      wrap width in characters; 0 the page width; never more than 70
//  toWindow   0 buffer mode (heading and paragraph into buffer); otherwise the paragraph goes to
//             the Commentator window, and width 0 only remembers the analysis and pane
// Always 1.
ORVAN_EXPORT int Interpret(records::CProcDoc* record, int section, std::string& buffer, int bufferSize, int width,
                           int toWindow);

// Shows the Commentator frame normally. The argument is not used. 1.
ORVAN_EXPORT int ShowInterpret(int unused);

// Re-reads the Commentator font from the application's profile ("CommentatorFont"). 1.
ORVAN_EXPORT int ChangeFont(records::HostApplication* application);

// Binds the library to the program, once at start-up: the application (its profile), the
// application object (its help context is set to 0), the Casebook document (page margins) and
// the Commentator window's frame, view and document. Writes the welcome text. 1.
ORVAN_EXPORT int SetAdvApp(records::HostApplication* application, records::HostApplication* applicationObject,
                           records::COrvanDoc* casebook, CommentatorFrame* frame, CommentatorView* view,
                           CommentatorDocument* document);

// The page width in characters as stored (80 until a printer sets it).
ORVAN_EXPORT int GetPageWidth();

// Sets the page width from a printer's canvas and the Casebook's side margins. A null canvas,
// or one whose font reports no character width, changes nothing.
ORVAN_EXPORT void SetPageWidth(platform::Canvas* printer);

// A printer's canvas, or null when there is none.
using PrinterLookup = std::function<std::unique_ptr<platform::Canvas>()>;

// As SetPageWidth with the printer the lookup finds, with the side margins as they are now; but
// finding a printer takes long, so the lookup waits until the page width is first asked for.
ORVAN_EXPORT void SetPageWidthLater(PrinterLookup findPrinter);

// Told by an analysis record that is going away: the Commentator forgets it. Returns record.
ORVAN_EXPORT records::CProcDoc* AdvCloseProc(records::CProcDoc* record);

}  // namespace notarin
