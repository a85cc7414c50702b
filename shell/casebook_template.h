#pragma once

// The document template of the Casebook: every request to open or create a Casebook winds up
// the current one and replaces it, so that one Casebook is open at a time.

#include <optional>
#include <string>

#include "platform/document_view.h"
#include "records/export.h"

namespace orvan {

class ORVAN_EXPORT CVXMultiDocTemplate : public platform::DocTemplate {
public:
    using platform::DocTemplate::DocTemplate;

    // With no Casebook: a new one, or the file opened. With one: none while it is closing or
    // when the user keeps it; otherwise it is closed, a new one made, and the file (when there
    // is one) loaded into it.
    platform::Document* openDocumentFile(const std::optional<std::string>& path, bool makeVisible) override;
    // A Casebook made while another exists is not listed.
    void addDocument(platform::Document& document) override;
};

}  // namespace orvan
