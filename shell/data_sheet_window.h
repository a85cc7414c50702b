#pragma once

// The data-sheet window: the program's one window onto the data sheet. Its view shows the
// sheet's grid; the data-file commands the window offers and the data sheet's own commands
// reach the sheet through it.

#include <QWidget>

#include <optional>
#include <string>
#include <string_view>

#include "calllayer/grid_control.h"
#include "platform/command_target.h"
#include "platform/document_view.h"
#include "platform/mdi_frames.h"
#include "records/export.h"
#include "records/host_interfaces.h"

namespace tobrin {
class GridView;
}

namespace orvan {

class ORVAN_EXPORT CVxSSDoc : public platform::Document, public records::DataSheetDocument {
public:
    // Set when the sheet changed since the open analyses were last told.
    int dataChanged = 0;
    // The data-sheet setting the Casebook document mirrors.
    int dataSheetSetting = 0;

    // Send, offered while the sheet has a file name.
    bool onCmdMsg(int id, platform::CommandUi* ui) override;
};

class ORVAN_EXPORT CVxSSView : public QWidget, public platform::View, public records::DataSheetView {
public:
    CVxSSView();
    ~CVxSSView() override;

    QWidget* widget() override { return this; }
    // The sheet's grid, made when the view is created.
    tobrin::GridControl& grid() { return *grid_; }

    void onCreate() override;
    void onDestroy() override;
    bool onCmdMsg(int id, platform::CommandUi* ui) override;

    // Opens the named data file without dialogs (the command line's file) and records it as
    // the Casebook's data file. A file that is not a data file, or cannot be read, is reported
    // and the sheet stays as it was (false).
    virtual bool OpenDataFileByPath(const std::string& path);
    // Saves the sheet under the path as Save Data File As does once the name is chosen, without
    // a dialog: a ".kd" file only when the sheet fits one (message 853 otherwise), then the
    // sheet's own save, whose failure is reported; the path becomes the Casebook's data file.
    // Returns 1 when saved.
    int SaveDataFileByPath(const std::string& path);
    // Save Data File: under the sheet's name, or as Save Data File As for an unnamed sheet.
    // Returns 1 when saved.
    int SaveDataFile();
    // Save Data File As: the name from the save dialog, then as SaveDataFileByPath; for an
    // experiment file the open analyses are told. Returns 1 when saved.
    int SaveDataFileAs();
    // New Data File: after the sheet's question (when asked for), an empty untitled sheet that
    // the Casebook and the open analyses take.
    void NewDataFile(bool ask);
    // Open Data File: the sheet's question, the open dialog (again after a file it refuses),
    // the file into the sheet; 1 when a file was chosen. Open Design asks with its own title,
    // filter, help context and default extension.
    struct OpenDialogTexts {
        int title;
        int filter;
        int helpContext;
        std::string_view defaultExtension;
    };
    int OpenDataFileDialog();
    int OpenDataFileDialog(const OpenDialogTexts& texts);
    // Drops the sheet's pending undo and loads the values of a named data file into it.
    void RefreshBrowse();
    // The data-file items (new, save, save as): their texts by the data file's kind, enabled.
    // False for any other command.
    bool updateDataFileCommand(platform::CommandUi& ui);
    // When the sheet changed since the open analyses were last told: refills the formula
    // columns and has every analysis in use computed again.
    void announceDataChange();
    // Has every analysis in use computed again on the sheet as it is.
    void announceToAnalyses();
    // After a data file is opened: the sheet is restored and takes its values, the open
    // analyses take the new data, and the sheet comes to the front.
    void showOpenedFile();
    // Transform Data as an editor of an expression (the Transform buttons of the input
    // dialogs): 1 with the accepted expression in the text, 0 after Cancel with it unchanged.
    virtual int EditExpression(std::string& expression);
    // The state of an item of the sheet's context menu.
    void contextMenuItemState(platform::CommandUi& ui) const;
    // The sheet's context menu at the screen position; the chosen command goes to the view.
    void OnSheetContextMenu(const QPoint& globalPosition);
    // The expression the Transform command proposes next.
    const std::string& lastExpression() const { return lastExpression_; }

private:
    void focusMoved(QWidget* from, QWidget* to);
    void announceWhenAway();
    bool holds(const QWidget* widget) const;

    // Records the data sheet's file as the Casebook's data file and titles the window with it.
    void recordDataFileNames();
    void OnOpenDataFile();
    // The sheet's question about its changes; Yes saves them. False when the user cancelled or
    // the save did not happen.
    bool changesSavedOrDropped();
    // Combine Data File: the columns of a chosen file join the sheet's.
    void OnCombineDataFile();
    // Database Query: after the sheet's question, the sheet filled from a data source.
    void OnDatabaseQuery();
    // The sheet's editing commands (cut, copy, paste, insert, delete) and Undo: handed to the
    // sheet's browse procedure. False for any other command.
    bool sheetEditCommand(int id);
    bool updateSheetEditCommand(platform::CommandUi& ui);
    void OnUndo();
    void OnModifyColumn();
    void OnTransform();
    void OnTextFont();
    void OnHelp();
    // The column the column dialogs work on: the selected whole column (beyond the sheet's
    // columns made one of them); 0 when the command is not available.
    int commandColumn(int statusKind);
    // After a column dialog: the analyses take the change when the user leaves the sheet.
    void sheetChangedByDialog();
    void markDataChanged();
    // Keys of the sheet while no cell is being edited: Ctrl with an arrow moves to the sheet's
    // edges, Ctrl and Shift with one extends the selection there, Insert and Delete insert and
    // delete; the function keys do nothing in the sheet. True when the key was taken.
    bool OnSheetKey(int key, Qt::KeyboardModifiers modifiers);
    bool eventFilter(QObject* watched, QEvent* event) override;

    tobrin::GridControl* grid_ = nullptr;
    tobrin::GridView* gridView_ = nullptr;
    // The undo kind the Undo item shows.
    int undoKindShown_ = 0;
    std::string lastExpression_;
};

// The save dialog of a data file (an experiment file's own kind for one), starting in the
// folder last used for data files, or else the data file's folder; the chosen folder is
// remembered. nullopt when cancelled.
ORVAN_EXPORT std::optional<std::string> askDataFileSavePath();

class ORVAN_EXPORT CVxSSFrame : public platform::MdiChildFrame {
public:
    // Hidden, whatever was asked: the Casebook view shows the window minimised.
    void activateFrame(platform::ShowState state) override;
    bool onCmdMsg(int id, platform::CommandUi* ui) override;

protected:
    bool onCreateFrame() override;
    // Shown or restored, the window loads a data file that waits for it.
    void onSizeChanged() override;
    void onShowWindow(bool shown) override;

private:
    void loadWhenShown();
};

} // namespace orvan
