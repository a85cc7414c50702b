#pragma once

// The Casebook view: the edit view of the Casebook's free text, and the target of most of the
// main menu: the analysis launchers, the Casebook file commands, the Commentator commands,
// and commands it sends on to the data-sheet and Pinboard windows. Its first update (once per
// Casebook) reads the page set-up; the first one of a run also opens the data-sheet,
// Commentator and Pinboard windows and hands the graphics settings to the graphics engine.

#include <string>

#include "platform/command_target.h"
#include "platform/edit_view.h"
#include "records/analysis_record.h"
#include "records/export.h"

namespace orvan {

class COrvanDoc;

class ORVAN_EXPORT COrvanView : public platform::EditView {
public:
    COrvanView();
    ~COrvanView() override;

    // The view's commands. The analysis launchers add theirs before the program starts.
    static platform::CommandMap<COrvanView>& commands();

    COrvanDoc* GetDocument() const;
    bool loading() const { return loading_; }

    void onCreate() override;
    void onInitialUpdate() override;
    void onDestroy() override;
    bool onCmdMsg(int id, platform::CommandUi* ui) override;

    // Opens a Casebook file into the Casebook as it stands (the start-up's ".VXP" file, and the
    // Casebook template's open): its text, its data file and its analyses; on failure nothing
    // changes.
    void OpenCasebook(const std::string& path);
    // Opens a Casebook file in place of the current Casebook: asks for one when the path is
    // empty; a path that names no Casebook is refused before anything is closed.
    void OpenCasebookFile(const std::string& path);
    // Reopens the analyses saved in a Casebook file, minimised and not yet computed: the
    // Casebook's own from slot 0 on (append 0), or another file's after those open (append 1).
    virtual void RestoreAnalyses(const std::string& path, int append);
    // Whether the Casebook may be closed, after offering to save what has changed; nonzero
    // lets the caller go on, and the Casebook is then cleared. closing: the program ends, or
    // the caller asks the user (0: a No stops).
    int QueryCloseCasebook(int closing);
    // 1 go on, 0 stop. Mode 0 saves without asking; modes 1 and 2 ask when something changed,
    // and in mode 2 a No stops.
    int SaveCasebookIfNeeded(int mode);
    // Saves under a name the user chooses; 1 when saved. `sheetAsked`: the user has answered
    // the sheet's question already; `pinboardAsked`: the Pinboard's question was asked about a
    // Pinboard without a file of its own.
    int SaveCasebookAs(bool sheetAsked = false, bool pinboardAsked = false);
    // Replaces the Casebook by a new one (a path of at most one character) or by the file.
    int ReplaceCasebook(const std::string& path);
    // Empties the Casebook: no analyses, a new data sheet and Pinboard, the new Casebook's
    // names and text.
    void ClearCasebook();
    // The Casebook's file is the path: its names, the recent files, the caption and title.
    void recordCasebookFile(const std::string& path);

    // The services the analyses reach through the view (variable_services.h), for the view's
    // Casebook. A slot given as -1 - s to LoadVariable reads for slot s without the selection;
    // a negative slot to FetchVariableData only checks the expression.
    virtual int LoadVariable(int slot, records::VariableEntry* entry);
    virtual int ReloadAuxVariables(int slot);
    virtual int FindFreeSlot();
    virtual int FetchVariableData(const std::string& expression, records::VariableData* data, int slot, char& type,
                                  int& width, int& count);
    // The customer module's procedure n (1 to 16), the handler of commands 32910 to 32925.
    void LaunchCustomProcedure(int n);

    // The design commands: create a design (32901), read the design of an experiment file
    // (32902) and augment the design (32903), each then opening the design-attributes window.
    void OnCreateDesign();
    void OnReadDesign();
    void OnAugmentDesign();
    // The design-attributes window of the data sheet's design, replacing the open one (show 0:
    // minimised); the other analyses compute again.
    void LaunchDesignAttributes(int show);
    // Lets the user choose a data file and loads it into the sheet: 1 when a file was opened.
    virtual int OpenDataFile();

    void OnExitProgram();
    void OnShowCommentator();
    void OnToggleCommentator();
    void OnUpdateToggleCommentator(platform::CommandUi& ui);

protected:
    void onContextMenu(const QPoint& globalPosition) override;

private:
    void readPageSetup();
    void appendCustomerPopup();
    void OnEditUndo();
    void OnUpdateEditUndo(platform::CommandUi& ui);
    void OnHelp();
    void OnCopyToPinboard();
    void OnPageSetup();
    void OnGraphicsOptions();
    void OnGraphicsProfile();
    void OnNewCasebook();
    void OnNewCasebookFromTemplate();
    void OnOpenCasebook();
    void OnSaveCasebook();
    void OnSaveCasebookAs();
    void OnMergeCasebook();
    void OnRecentCasebook(int id);
    void OnUpdateRecentCasebook(platform::CommandUi& ui);

    bool loading_ = false;
    // While a Save As runs, the Pinboard's link question does not start another Casebook save:
    // the Casebook is saved right after it.
    bool savingAs_ = false;
    COrvanDoc* casebook_ = nullptr; // the document the view was made for
};

} // namespace orvan
