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
    // The Casebook file's reader and writer.
    virtual int CheckCasebookVersion(const std::string& path);
    virtual int ReadCasebookHeader(const std::string& path);
    virtual int WriteCasebook(const std::string& path);

    // The window title: the Casebook's display name, a blank and the word for a Casebook.
    void setCasebookTitle();

    // The pane that shows an item of an analysis, by the kind letter of a link ('T' text pane,
    // 'H' graph pane), the analysis' creation time and the item number.
    struct LinkedPane {
        int slot;
        bool graph;
        int row;  // in the window's column of text or graph panes
    };
    std::optional<LinkedPane> FindLinkedPane(char kind, std::uint32_t creationTime, int item) const;
    // The pane a link names ("%c-%lu-%lu": kind letter, creation time, item); none for a name
    // of another form or a pane that is not open.
    std::optional<LinkedPane> OnGetLinkedItem(const std::string& itemName) const;
};

}  // namespace orvan
