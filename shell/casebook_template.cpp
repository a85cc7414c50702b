/*
 * Replaces the open Casebook in a fixed order: its view is asked first, the document closes, an
 * empty Casebook is made, and the new view loads the file. Closing has to clear the shell's
 * Casebook pointer, or addDocument would leave the new document unlisted.
 */
#include "shell/casebook_template.h"

#include "shell/casebook_document.h"
#include "shell/casebook_view.h"
#include "shell/shell_state.h"

namespace orvan {

platform::Document* CVXMultiDocTemplate::openDocumentFile(const std::optional<std::string>& path, bool makeVisible)
{
    COrvanDoc* casebook = shell().casebookDocument;
    if (!casebook)
        return platform::DocTemplate::openDocumentFile(path, makeVisible);
    // A request that arrives during closing gets nothing, so the close is not started a second
    // time.
    if (casebook->inClose)
        return nullptr;
    auto* view = dynamic_cast<COrvanView*>(casebook->firstView());
    if (!view || !view->QueryCloseCasebook(makeVisible ? 1 : 0))
        return nullptr;
    casebook->closingAllowed = 1;
    casebook->onCloseDocument();
    platform::Document* made = platform::DocTemplate::openDocumentFile(std::nullopt, true);
    if (made && path)
        if (auto* newView = dynamic_cast<COrvanView*>(made->firstView()))
            newView->OpenCasebook(*path);
    return made;
}

void CVXMultiDocTemplate::addDocument(platform::Document& document)
{
    if (shell().casebookDocument)
        return;
    platform::DocTemplate::addDocument(document);
}

}  // namespace orvan
