// Runs the program with two analysis windows for a few seconds, so that they can be looked at:
// One-Variable Analysis of a sheet column with three text panes, and a small analysis with two
// text panes and two graph panes.
//   analysis_window_preview [seconds [DATA_FILE COLUMN [LEVEL_CODES]]]
// Given a data file and a column, the upper window is instead One-Variable Analysis of that
// column as a user starts it (the menu command, the column typed into the input dialog), with
// three text panes and three graph panes; given level codes too, One-Way ANOVA of the column
// by them. Settings go to a temporary folder; message boxes are
// answered with their default button.

#include <QApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "analysis/dialogs/input_dialog_fields.h"
#include "analysis/framework/record_slots.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "analysis/oneway/oneway_analysis.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/plain_numbers.h"
#include "platform/settings.h"
#include "shell/casebook_document.h"
#include "shell/data_sheet_window.h"
#include "shell/main_frame.h"
#include "shell/orvan_app.h"
#include "shell/proc_frame.h"
#include "shell/shell_state.h"
#include "tests/analysis/window_fixture.h"

namespace {

// One-Variable Analysis of the column of the data file (One-Way ANOVA of the column by the level
// codes), launched as by the user: the input dialog gets the columns and OK.
orvan::CProcFrame* launchAnalysis(const std::string& dataFile, const std::string& column, const std::string& codes)
{
    orvan::ShellState& state = orvan::shell();
    state.dataSheetView->OpenDataFileByPath(dataFile);
    QApplication::processEvents();
    platform::DialogDriver driver;
    driver.drive = [&column, &codes](platform::DialogSession& session) {
        if (const int control = orvan::inputFieldControl(session.templateId(), 1); control != 0)
            session.setText(control, column);
        if (const int control = orvan::inputFieldControl(session.templateId(), 2); control != 0 && !codes.empty())
            session.setText(control, codes);
        if (!session.press(platform::kIdOk))
            session.press(platform::kIdCancel);
    };
    const platform::ScopedDialogDriver typing(std::move(driver));
    state.mainFrame->routeCommand(codes.empty() ? orvan::kOneVarCommand : orvan::kOneWayCommand);
    QApplication::processEvents();
    return orvan::procFrame(state.casebookDocument->launchSlot);
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 5;
    const bool launched = argc > 3;
    // Found beside the build's programs when the preview is started by hand.
    setenv("ORVAN_RESOURCE_DIR", ORVAN_PREVIEW_RESOURCE_DIR, 0);
    QApplication application(argc, argv);
    platform::useCNumericLocale();
    const QTemporaryDir settings;
    platform::setSettingsDirectory(std::filesystem::path(settings.path().toStdString()) / "Ornilux");
    platform::setMessageBoxHook(
        [](const platform::MessageBoxRequest& request) { return platform::defaultAnswer(request.style); });

    orvan::StartOptions options;
    options.showSplash = false;
    options.singleInstance = false;
    std::unique_ptr<orvan::COrvanApp> program = orvan::startApplication(options);
    if (!program)
        return 1;
    orvan::CMainFrame& main = *orvan::shell().mainFrame;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        main.setGeometry(screen->availableGeometry());
    QApplication::processEvents();

    orvan::test::addSheetColumn("weight", {12.5, 14.0, 9.75, 11.0, 15.25, 13.0, 10.5, 12.0, 16.5, 11.75, 13.5, 12.25});
    orvan::test::installWindowTestAnalysis({1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                           {2.1, 3.4, 5.0, 4.2, 6.3, 8.1, 7.4, 9.0, 9.6, 11.2});
    orvan::CProcFrame* oneVariable =
        launched ? launchAnalysis(argv[2], argv[3], argc > 4 ? argv[4] : "")
                 : orvan::test::openBuiltInWindow(orvan::kOneVarCode, orvan::kOneVarTextItems, orvan::kOneVarGraphItems,
                                                  [](orvan::AnalysisRecord& record) {
                                                      record.variableCount = 1;
                                                      record.variableTable[0].expression = "weight";
                                                      orvan::SetOneVarDefaults(record);
                                                  });
    orvan::CProcFrame* small = orvan::test::openBuiltInWindow(orvan::test::kWindowTestCode, 2, 2);
    if (!oneVariable || !small)
        return 1;

    const QRect client = main.mdiArea()->viewport()->rect();
    oneVariable->setGeometry(0, 0, client.width(), client.height() / 2);
    small->setGeometry(0, client.height() / 2, client.width(), client.height() - client.height() / 2);
    orvan::AnalysisRecord& record = *oneVariable->record();
    record.textPaneItem = {1, 2, 3, 0, 0, 0, 0};
    if (launched)
        record.graphPaneItem = {8, 9, 10, 0, 0, 0, 0};
    record.itemDirty.fill(1);
    oneVariable->ArrangePanes(0);
    oneVariable->ArrangePanes(1);
    orvan::test::showAllItems(*small);

    // The preview keeps nothing, so closing asks for no Casebook name.
    QTimer::singleShot(seconds * 1000, &application, [] {
        orvan::shell().casebookDocument->SetModifiedFlag(false);
        QApplication::quit();
    });
    const int result = QApplication::exec();
    program->ExitInstance();
    return result;
}
