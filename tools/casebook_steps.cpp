#include <ostream>
#include <string>
#include <vector>

#include "analysis/framework/analysis_window.h"
#include "platform/mdi_frames.h"
#include "shell/casebook_commands.h"
#include "shell/casebook_document.h"
#include "shell/shell_state.h"
#include "tools/run_steps.h"

namespace orvan::run {

int reopenCasebook(const std::string& path, const RunOptions& options, const CommentatorSends& commentator,
                   std::ostream& out, std::ostream& err)
{
    // The Casebook this run started with holds nothing of the user's (at most the data file
    // given with --data): it is given up without the question whether to save it.
    if (COrvanDoc* current = shell().casebookDocument)
        current->SetModifiedFlag(false);
    const std::vector<int> reopened = openCasebookFrom(path);
    settle();
    const COrvanDoc* casebook = shell().casebookDocument;
    if (!casebook || casebook->casebookPath != path)
        return kRunFileOrUsageError; // the refusal's message is on the error stream
    for (int slot : reopened) {
        if (!showRestoredAnalysis(slot)) {
            err << "orvan-run: analysis " << slot << " of the Casebook did not reopen\n";
            return kRunFileOrUsageError;
        }
        settle();
        if (const int status = writeAnalysis(slot, true, options, commentator, out, err); status != kRunDone)
            return status;
        if (auto* frame = dynamic_cast<platform::MdiChildFrame*>(analysisWindow(slot)))
            frame->showWindow(platform::ShowState::ShowMinNoActive);
        settle();
    }
    return kRunDone;
}

} // namespace orvan::run
