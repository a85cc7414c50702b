// Shows one dialog of the analysis windows with the real modal loop for a few seconds, so that
// it can be looked at: dialogs_preview <1..7: the options dialog of that many items | 8: Save
// Results Options | the template id of a variable-input or
// scatterplot-options dialog> [seconds]. Resources come from
// ORVAN_RESOURCE_DIR or the build tree.

#include <QApplication>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "analysis/dialogs/input_dialog_fields.h"
#include "analysis/dialogs/item_options_dialog.h"
#include "analysis/dialogs/column_input_dialogs.h"
#include "analysis/dialogs/multi_column_input_dialogs.h"
#include "analysis/dialogs/variable_input_dialogs.h"
#include "analysis/dialogs/save_results_dialog.h"
#include "analysis/framework/framework_state.h"
#include "analysis/scatterplots/scatterplot_options_dialogs.h"
#include "calllayer/grid_control.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_sheet.h"
#include "platform/plain_numbers.h"

namespace {

// Builds a single dialog from the command line, fills it with sample content and shows it until a
// timer closes it. main first asks whether the number is the template id of an input dialog; if
// so, runInputDialog sets up a small data sheet and fills the fields by their kind. Numbers 1 to 7
// lead to the tabular options dialog, which reads its item names through the shared framework
// state, and any other number leads to the save-results dialog. Every path ends in run, and
// objects lent to shared state are detached again afterwards.
constexpr const char* kTabularNames[] = {"Analysis Summary",     "Summary Statistics",    "Percentiles",
                                         "Frequency Tabulation", "Stem-and-Leaf Display", "Confidence Intervals",
                                         "Hypothesis Tests"};
// Each row holds a label and the target name offered for it. main reads rows 0 to kMaxSavedResults
// - 1, so the table needs at least that many.
constexpr const char* kSavedResults[][2] = {
    {"Predicted values", "PREDICTED"},
    {"Standard errors of forecasts", "SEFORECAST"},
    {"Lower limits for forecasts", "LFORECAST"},
    {"Upper limits for forecasts", "UFORECAST"},
    {"Lower limits for means", "LMEAN"},
    {"Upper limits for means", "UMEAN"},
    {"Residuals", "RESIDUALS"},
    {"Studentized residuals", "SRESIDUALS"},
    {"Leverages", "LEVERAGES"},
    {"DFITS", "DFITS"},
    {"Mahalanobis distances", "MAHALANOBIS"},
    {"Cook's distances", "COOKS"},
};

// Does nothing on an update, so the record can serve as the current one without any views behind
// it.
class PreviewRecord : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

int run(platform::Dialog& dialog, int seconds)
{
    // The timer has to be started before doModal, which blocks; it fires inside the modal loop.
    // The interval is in milliseconds, so 5 seconds become 5000. The dialog ends with result 2.
    QTimer::singleShot(seconds * 1000, [&dialog] { dialog.endDialog(2); });
    return dialog.doModal();
}

// Maps a template id to a new dialog owned by the caller, or null for an id not listed. Each id
// that findInputDialogShape knows needs a case here, because runInputDialog uses the result
// directly.
std::unique_ptr<orvan::CArrowFieldDialog> makeInputDialog(int templateId)
{
    switch (templateId) {
    case 109: {
        auto dialog = std::make_unique<orvan::COneVariableInputDialog>();
        // This dialog and the one for 110 are also given a launch command before they open; the
        // other cases keep the state their constructors leave.
        dialog->m_nLaunchCommand = 32788;
        return dialog;
    }
    case 110: {
        auto dialog = std::make_unique<orvan::CXYInputDialog>();
        dialog->m_nLaunchCommand = 32793;
        return dialog;
    }
    case 260:
        return std::make_unique<orvan::CXYZInputDialog>();
    case 263:
        return std::make_unique<orvan::CMultiPlotInputDialog>();
    case 264:
        return std::make_unique<orvan::CMultiPlotInputDialog2>();
    case 268:
        return std::make_unique<orvan::CTabulationInputDialog>();
    case 269:
        return std::make_unique<orvan::CCrosstabInputDialog>();
    case 270:
        return std::make_unique<orvan::CColumnsInputDialog>();
    case 272:
        return std::make_unique<orvan::CDataCodesInputDialog>();
    case 273:
        return std::make_unique<orvan::CMultifactorInputDialog>();
    case 723:
        return std::make_unique<orvan::CTwoSampleInputDialog>();
    case 808:
        return std::make_unique<orvan::CTwoWayTableInputDialog>();
    case 810:
        return std::make_unique<orvan::CTableInputDialog>();
    case 817:
        return std::make_unique<orvan::CXYZPlotOptionsDialog>();
    case 243:
        return std::make_unique<orvan::CMultiRegInputDialog>();
    case 277:
        return std::make_unique<orvan::CPiechartInputDialog>();
    case 809:
        return std::make_unique<orvan::CBarchartInputDialog>();
    case 271:
        return std::make_unique<orvan::CPairedInputDialog>();
    default:
        return nullptr;
    }
}

// The columns of a small data set in an untitled sheet, and the dialog filled as a user would
// have filled it: a column, an expression, a list of several lines and a selection.
int runInputDialog(int templateId, int seconds)
{
    // The grid is a local that the shared data sheet points to while the dialog is open, so it is
    // detached below before this function returns.
    tobrin::GridControl grid;
    gridell::dataSheet().attachSheetWindow(&grid, nullptr);
    gridell::dataSheet().newUntitledSheet();
    // The make column alone gets type C; the others get N.
    for (const char* name : {"mpg", "cyl", "displacement", "horsepower", "weight", "origin", "make"})
        gridell::AddColumn(name, std::string_view(name) == "make" ? 'C' : 'N', 13, 1);
    auto dialog = makeInputDialog(templateId);
    const auto* shape = orvan::findInputDialogShape(templateId);
    for (int k = 1; k <= dialog->fieldCount(); ++k) {
        // Fields count from 1 and the shape's array from 0, so field 1 is described by fields[0].
        // The shape is not null here, since main calls this function only for ids that have one.
        switch (shape->fields[static_cast<std::size_t>(k - 1)].kind) {
        case orvan::FieldKind::Single:
            // Field 1 shows an expression and any later single field a plain column name, so both
            // forms can be seen.
            dialog->field(k) = k == 1 ? "LOG(mpg)" : "weight";
            break;
        case orvan::FieldKind::Selection:
            dialog->field(k) = "origin = 1";
            break;
        case orvan::FieldKind::MultiLine:
            dialog->field(k) = "mpg\r\nhorsepower\r\ndisplacement\r\n";
            break;
        }
    }
    run(*dialog, seconds);
    gridell::dataSheet().attachSheetWindow(nullptr, nullptr);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Comes after QApplication, which on Unix takes up the locale of the environment and would
    // otherwise override the numeric setting.
    platform::useCNumericLocale();
    // Without arguments the options dialog with one item is shown for 5 seconds. Text that is not
    // a number becomes 0 and ends up at the save-results dialog.
    const int which = argc > 1 ? std::atoi(argv[1]) : 1;
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 5;
    if (orvan::findInputDialogShape(which))
        return runInputDialog(which, seconds);

    if (which >= 1 && which <= 7) {
        // A customer procedure names its items in its procedure record.
        auto& names = orvan::framework().customProcedures[0];
        // Fills one slot for each item. The copy stops one byte short of the slot's size and pads
        // shorter names with zeros.
        for (int k = 0; k < which; ++k)
            std::strncpy(names.textItemNames[k], kTabularNames[k], sizeof names.textItemNames[k] - 1);
        PreviewRecord record;
        record.procCode = records::kFirstCustomCode;
        record.tabularItemCount = which;
        record.textPaneItem = {1, which};
        // The framework keeps a plain pointer to this local record. It is set before the dialog is
        // made and cleared after run, while the record still exists.
        orvan::framework().currentRecord = &record;
        auto dialog = orvan::makeTabGraphOptionsDialog(which);
        dialog->m_nMode = orvan::kTabularMode;
        dialog->m_nProcCode = record.procCode;
        run(*dialog, seconds);
        orvan::framework().currentRecord = nullptr;
        return 0;
    }
    orvan::CSaveResultsDialog dialog;
    dialog.m_nItems = orvan::kMaxSavedResults;
    dialog.m_nProcCode = 1728;
    // Label and target share an index, so entry 6 pairs Residuals with RESIDUALS.
    for (std::size_t i = 0; i < orvan::kMaxSavedResults; ++i) {
        dialog.m_strLabel[i] = kSavedResults[i][0];
        dialog.m_strTarget[i] = kSavedResults[i][1];
    }
    // Ticks the predicted values and the residuals, so that both ticked and unticked rows can be
    // seen.
    dialog.m_bSave[0] = dialog.m_bSave[6] = 1;
    run(dialog, seconds);
    return 0;
}
