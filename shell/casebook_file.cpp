// The Casebook file's reader and writer, kept apart from the document so that the file format
// stands in one place. No file layout is read or written here: every file is refused as not a
// Casebook (message 1015), and a save fails (the caller shows 1018).

#include "resources/WEXLAR/wexlar_ids.h"
#include "shell/application_services.h"
#include "shell/casebook_document.h"

namespace orvan {

namespace ids = resource_ids::wexlar;

int COrvanDoc::CheckCasebookVersion(const std::string& /*path*/)
{
    ShowWarningById(ids::kNotACasebook);
    return 0;
}

int COrvanDoc::ReadCasebookHeader(const std::string& /*path*/)
{
    return 0;
}

int COrvanDoc::WriteCasebook(const std::string& /*path*/)
{
    return 0;
}

}  // namespace orvan
