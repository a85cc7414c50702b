#pragma once

// The input dialog an analysis declares, and what its fields give: the dialog of the input's
// template in the input's mode, its fields and input form as text, and the window title the
// launch composes from them.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "kit/analysis_descriptor.h"
#include "kit/analysis_input.h"
#include "records/export.h"

namespace orvan {

class CArrowFieldDialog;

// Whether the program has the input's dialog.
ORVAN_EXPORT bool hasInputDialog(const AnalysisInput& input);

// The input's dialog with empty fields, for the launching command (the one-variable and X-Y
// dialogs take their caption and help from its analysis); null for a template that is no
// input dialog of the program.
ORVAN_EXPORT std::unique_ptr<CArrowFieldDialog> makeInputDialog(const AnalysisInput& input, int launchCommand);

// The dialog's fields, field 1 first, and filling it with them.
ORVAN_EXPORT std::vector<std::string> dialogFields(const CArrowFieldDialog& dialog);
ORVAN_EXPORT void setDialogFields(CArrowFieldDialog& dialog, std::span<const std::string> fields);

// The window title of the fields: the analysis' name, then " - " and the fields the input
// names, joined by its joining string and " and "; the name alone when it names none.
ORVAN_EXPORT std::string inputTitle(const AnalysisDescriptor& analysis, std::span<const std::string> fields);
// Whether the input names any field in the title.
ORVAN_EXPORT bool titleNamesFields(const AnalysisDescriptor& analysis);

} // namespace orvan
