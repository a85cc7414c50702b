/*
 * Tells the user about a caught exception by rethrowing it to find its type, and counts the
 * failures that leave a pane unbuilt.
 */
#include "analysis/framework/warnings.h"

#include "analysis/framework/framework_state.h"
#include "platform/exceptions.h"

namespace orvan {

void ShowExceptionMessage(std::exception_ptr error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const platform::FileError& e) {
        if (e.cause() < 1 || e.cause() > 14)
            return;
    } catch (...) {
    }
    ShowWarningById(platform::messageIdFor(error));
}

void ReportActionError(std::exception_ptr error)
{
    try {
        // A null error skips the rethrow and is not counted; a file error of cause 20 is counted
        // though no message shows.
        if (error)
            std::rethrow_exception(error);
    } catch (const platform::UserError&) {
    } catch (...) {
        ++framework().panesNotBuilt;
    }
    ShowExceptionMessage(error);
}

}  // namespace orvan
