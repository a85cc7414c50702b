#pragma once

// The Pinboard's document and its file commands: New, Open, Save and Save As, the questions
// they ask, and the Pinboard's part when a Casebook is opened or saved. A Pinboard file names
// the Casebook it was saved with; its links to panes hold only together with that Casebook.

#include <optional>
#include <string>

#include "platform/document_view.h"
#include "records/export.h"
#include "shell/pinboard_format.h"

namespace orvan {

class PinboardModel;

class ORVAN_EXPORT CVxgalDoc : public platform::Document {
public:
    bool onNewDocument() override;
    // Reads the file whole before anything of the Pinboard changes; a file refused leaves the
    // Pinboard as it was, after a message that names the fault.
    bool onOpenDocument(const std::string& path) override;
    // Refuses (1148) a name without the Pinboard extension and (1149) the reserved name.
    bool onSaveDocument(const std::string& path) override;

    // The Pinboard's live pages and items as the file stores them, each graph as the engine
    // holds it now (none when it no longer has it).
    static PinboardFileContents WritePinboard(const PinboardModel& model, const std::string& casebookPath);
    // The file's contents, or nothing after the message.
    static std::optional<PinboardFileContents> LoadPinboardFile(const std::string& path);
    // Puts the contents in place of the Pinboard: the graphs go back to the engine (an item
    // whose graph finds no room keeps no graph), links stay only with the Casebook they name.
    int ReadPinboard(PinboardFileContents contents);
};

// The Pinboard frame's file operations; each gives 1 when the caller may go on.
ORVAN_EXPORT int NewPinboard();
ORVAN_EXPORT int OpenPinboard(const std::string& path);
ORVAN_EXPORT int SavePinboard(int askMode);
ORVAN_EXPORT int SavePinboardAs(int mode);
// The commands 32996 to 32999.
ORVAN_EXPORT bool pinboardFileCommand(int id);

// The Casebook's side: after a Casebook opened, the Pinboard file it names (its question
// skipped: the Casebook's were asked); after the Casebook was saved under a path, a Pinboard
// with links and a file of its own is saved again so that it names that path.
ORVAN_EXPORT void OpenCasebookPinboard();
ORVAN_EXPORT void RelinkPinboard();
// Save As to the path without its dialog (the headless driver's); 1 saved.
ORVAN_EXPORT int SavePinboardTo(const std::string& path);

} // namespace orvan
