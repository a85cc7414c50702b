/*
 * Finds the dialog class for the template number in an AnalysisInput, moves that dialog's fields
 * in and out as text, and composes a window title from them. kInputDialogs pairs each template
 * with a maker function; hasInputDialog and makeInputDialog search it by the same test, so both
 * agree on which templates exist. dialogFields and setDialogFields use vectors and spans whose
 * index 0 is field 1, and inputTitle reads its fields in that same order.
 */
#include "analysis/dialogs/analysis_input_dialog.h"

#include "analysis/dialogs/column_input_dialogs.h"
#include "analysis/dialogs/multi_column_input_dialogs.h"
#include "analysis/dialogs/variable_input_dialogs.h"
#include "analysis/framework/warnings.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

// The makers share one signature so that a table row can hold any of them as a plain function
// pointer; this one ignores both arguments.
template <class Dialog> std::unique_ptr<CArrowFieldDialog> plain(int, int)
{
    return std::make_unique<Dialog>();
}

template <class Dialog> std::unique_ptr<CArrowFieldDialog> withCommand(int, int command)
{
    auto dialog = std::make_unique<Dialog>();
    dialog->m_nLaunchCommand = command;
    return dialog;
}

// The mode is set after construction, before the caller gets the dialog, so it is in place when
// the dialog opens.
template <class Dialog> std::unique_ptr<CArrowFieldDialog> withMode(int mode, int)
{
    auto dialog = std::make_unique<Dialog>();
    dialog->m_nMode = mode;
    return dialog;
}

struct InputDialog {
    int templateId;
    std::unique_ptr<CArrowFieldDialog> (*make)(int mode, int command);
};

// The search stops at the first match, so each template may stand here once. A dialog class that
// needs the mode or the command must be listed with the matching maker, or the value is dropped
// silently.
constexpr InputDialog kInputDialogs[] = {
    {ids::kOneVariableInputDialog, withCommand<COneVariableInputDialog>},
    {ids::kXYInputDialog, withCommand<CXYInputDialog>},
    {ids::kXYZInputDialog, plain<CXYZInputDialog>},
    {ids::kMultiPlotInputDialog, plain<CMultiPlotInputDialog>},
    {ids::kMultiPlotInputDialog2, plain<CMultiPlotInputDialog2>},
    {ids::kMultiRegInputDialog, plain<CMultiRegInputDialog>},
    {ids::kBarchartInputDialog, plain<CBarchartInputDialog>},
    {ids::kPiechartInputDialog, plain<CPiechartInputDialog>},
    {ids::kColumnsInputDialog, withMode<CColumnsInputDialog>},
    {ids::kTabulationInputDialog, plain<CTabulationInputDialog>},
    {ids::kCrosstabInputDialog, plain<CCrosstabInputDialog>},
    {ids::kTwoSampleInputDialog, plain<CTwoSampleInputDialog>},
    {ids::kDataCodesInputDialog, withMode<CDataCodesInputDialog>},
    {ids::kMultifactorInputDialog, plain<CMultifactorInputDialog>},
    {ids::kTwoWayTableInputDialog, withMode<CTwoWayTableInputDialog>},
    {ids::kTableInputDialog, plain<CTableInputDialog>},
    {ids::kPairedInputDialog, plain<CPairedInputDialog>},
};

} // namespace

bool hasInputDialog(const AnalysisInput& input)
{
    for (const InputDialog& dialog : kInputDialogs)
        if (dialog.templateId == input.dialog)
            return true;
    return false;
}

std::unique_ptr<CArrowFieldDialog> makeInputDialog(const AnalysisInput& input, int launchCommand)
{
    for (const InputDialog& dialog : kInputDialogs)
        if (dialog.templateId == input.dialog)
            return dialog.make(input.dialogMode, launchCommand);
    return nullptr;
}

std::vector<std::string> dialogFields(const CArrowFieldDialog& dialog)
{
    std::vector<std::string> fields;
    for (int field = 1; field <= dialog.fieldCount(); ++field)
        fields.push_back(dialog.field(field));
    return fields;
}

void setDialogFields(CArrowFieldDialog& dialog, std::span<const std::string> fields)
{
    // The dialog's own count rules: with four fields and two texts given, fields 3 and 4 are
    // emptied, and texts beyond the fourth would be ignored.
    for (int field = 1; field <= dialog.fieldCount(); ++field)
        dialog.field(field) = static_cast<std::size_t>(field) <= fields.size() ? fields[field - 1] : std::string();
}

bool titleNamesFields(const AnalysisDescriptor& analysis)
{
    return inputOf(analysis).titleFields[0] != 0;
}

std::string inputTitle(const AnalysisDescriptor& analysis, std::span<const std::string> fields)
{
    const AnalysisInput& input = inputOf(analysis);
    std::string title = LoadResString(analysis.procCode);
    // A field number outside the given texts yields an empty string, so a short span leaves a gap
    // in the title rather than reading past its end.
    const auto field = [&](int number) {
        return number >= 1 && static_cast<std::size_t>(number) <= fields.size() ? fields[number - 1] : std::string();
    };
    if (input.titleFields[0] == 0)
        return title;
    // Entry k - 1 joins title field k to the one before it, so two entries serve three title
    // fields at most. With titleFields 2, 1, 0 and titleJoin 0, the title is the name, " - ",
    // field 2, the versus string and field 1.
    const int joins[] = {input.titleJoin != 0 ? input.titleJoin : static_cast<int>(ids::kJoinVersus), ids::kJoinAnd};
    title += " - " + field(input.titleFields[0]);
    for (std::size_t k = 1; k < input.titleFields.size() && input.titleFields[k] != 0; ++k)
        title += LoadResString(joins[k - 1]) + field(input.titleFields[k]);
    return title;
}

} // namespace orvan
