#pragma once

// The Casebook document: the hub of the user's work. There is one at a time; the program's
// Casebook pointer names it from the first update of its view until it closes, and it closes
// only when a command that ends or replaces the Casebook allows it.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/document_view.h"
#include "records/casebook_record.h"
#include "records/export.h"

namespace orvan {

struct CasebookContents;

class ORVAN_EXPORT COrvanDoc : public platform::Document, public records::COrvanDoc {
public:
    COrvanDoc();
    ~COrvanDoc() override;

    void SetModifiedFlag(bool modified = true) override { setModifiedFlag(modified); }
    bool IsModified() const override { return isModified(); }

    // A new Casebook: refused while the program has a Casebook.
    bool onNewDocument() override;
    bool onOpenDocument(const std::string& path) override;
    bool onSaveDocument(const std::string& path) override;
    // Closes only the program's Casebook, and only while closing is allowed.
    void onCloseDocument() override;

    // 1 when the path may name a Casebook file: extension ".VXP" or ".TMP" (else message
    // 1013) and not the name of a new Casebook (else message 1014).
    virtual int CheckCasebookPath(const std::string& path);
    // The Casebook file's reader and writer. The check reads the whole file: 1 when it is a
    // Casebook this program can read, else 0 after message 1015, also for a file that is not
    // there or cannot be read. The header reader takes the
    // data-file and Pinboard paths, the analysis count, the launching commands and the text;
    // the section reader fills the record of the slot from saved analysis `index`. The writer
    // replaces the file only once the new one is whole; 0 when it could not.
    virtual int CheckCasebookVersion(const std::string& path);
    virtual int ReadCasebookHeader(const std::string& path);
    virtual int ReadAnalysisSection(const CasebookContents& file, int slot, int index);
    virtual int WriteCasebook(const std::string& path);

    // The window title: the Casebook's display name, a blank and the word for a Casebook.
    void setCasebookTitle();

    // Send, offered once the Casebook has a file: its name is not that of a new Casebook.
    bool onCmdMsg(int id, platform::CommandUi* ui) override;
    void OnUpdateFileSendMail(platform::CommandUi& ui);

    // The pane that shows an item of an analysis, by the kind letter of a link ('T' text pane,
    // 'H' graph pane), the analysis' creation time and the item number.
    struct LinkedPane {
        int slot;
        bool graph;
        int row; // in the window's column of text or graph panes
    };
    std::optional<LinkedPane> FindLinkedPane(char kind, std::uint32_t creationTime, int item) const;
    // The pane a link names ("%c-%lu-%lu": kind letter, creation time, item); none for a name
    // of another form or a pane that is not open.
    std::optional<LinkedPane> OnGetLinkedItem(const std::string& itemName) const;
};

// The title of the data file's window, taken from the file name as the data sheet gives it for
// titles (the full path is at hand for callers that would show more); returns the destination.
ORVAN_EXPORT std::string& CopyFileName(const std::string& fullPath, std::string& destination,
                                       const std::string& fileName);

} // namespace orvan
