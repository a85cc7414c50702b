// Shows one dialog of the analysis windows with the real modal loop for a few seconds, so that
// it can be looked at: dialogs_preview <1..7: the options dialog of that many items | 8: Save
// Results Options> [seconds]. Resources come from ORVAN_RESOURCE_DIR or the build tree.

#include <QApplication>
#include <QTimer>

#include <cstdlib>
#include <cstring>

#include "analysis/dialogs/item_options_dialog.h"
#include "analysis/dialogs/save_results_dialog.h"
#include "analysis/framework/framework_state.h"
#include "platform/plain_numbers.h"

namespace {

// Entry k is the name of item k + 1, and the seven entries set the upper bound of 7 on the first
// argument.
constexpr const char* kTabularNames[] = {"Analysis Summary",      "Summary Statistics",   "Percentiles",
                                         "Frequency Tabulation",  "Stem-and-Leaf Display", "Confidence Intervals",
                                         "Hypothesis Tests"};
// Each row is a label and its target name. The loop in main reads kMaxSavedResults rows, so the
// table must have at least that many.
constexpr const char* kSavedResults[][2] = {
    {"Predicted values", "PREDICTED"},         {"Standard errors of forecasts", "SEFORECAST"},
    {"Lower limits for forecasts", "LFORECAST"}, {"Upper limits for forecasts", "UFORECAST"},
    {"Lower limits for means", "LMEAN"},       {"Upper limits for means", "UMEAN"},
    {"Residuals", "RESIDUALS"},               {"Studentized residuals", "SRESIDUALS"},
    {"Leverages", "LEVERAGES"},               {"DFITS", "DFITS"},
    {"Mahalanobis distances", "MAHALANOBIS"},  {"Cook's distances", "COOKS"},
};

// The update does nothing because the preview opens no panes that could be refreshed.
class PreviewRecord : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

int run(platform::Dialog& dialog, int seconds)
{
    // The timer is armed before doModal because that call blocks until the dialog ends; the
    // timeout then fires inside the modal loop.
    QTimer::singleShot(seconds * 1000, [&dialog] { dialog.endDialog(2); });
    return dialog.doModal();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // On Unix the QApplication constructor adopts the user's locale, so the numeric locale has to
    // be set after it or it would be overridden.
    platform::useCNumericLocale();
    // Text that is not a number becomes 0 and, like any value outside 1 to 7, leads to the Save
    // Results dialog.
    const int which = argc > 1 ? std::atoi(argv[1]) : 1;
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 5;

    if (which >= 1 && which <= 7) {
        // A customer procedure names its items in its procedure record.
        auto& names = orvan::framework().customProcedures[0];
        for (int k = 0; k < which; ++k)
            std::strncpy(names.textItemNames[k], kTabularNames[k], sizeof names.textItemNames[k] - 1);
        PreviewRecord record;
        record.procCode = records::kFirstCustomCode;
        record.tabularItemCount = which;
        // The first and last items are the ones on show: 5 gives items 1 and 5, while 1 names item
        // 1 twice.
        record.textPaneItem = {1, which};
        orvan::framework().currentRecord = &record;
        auto dialog = orvan::makeTabGraphOptionsDialog(which);
        dialog->m_nMode = orvan::kTabularMode;
        dialog->m_nProcCode = record.procCode;
        run(*dialog, seconds);
        // The record is a local variable, so the shared pointer is cleared before it goes out of
        // scope.
        orvan::framework().currentRecord = nullptr;
        return 0;
    }
    orvan::CSaveResultsDialog dialog;
    dialog.m_nItems = orvan::kMaxSavedResults;
    dialog.m_nProcCode = 1728;
    for (std::size_t i = 0; i < orvan::kMaxSavedResults; ++i) {
        dialog.m_strLabel[i] = kSavedResults[i][0];
        dialog.m_strTarget[i] = kSavedResults[i][1];
    }
    // Rows 0 and 6, Predicted values and Residuals, start out marked for saving.
    dialog.m_bSave[0] = dialog.m_bSave[6] = 1;
    run(dialog, seconds);
    return 0;
}
