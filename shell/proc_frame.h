#pragma once

// The analysis window: a child window of the main window whose client area is split into a
// column of text panes and a column of graph panes, each a splitter of rows. It keeps the rule
// that at most five analysis windows are open and not minimised, lets go of the analysis'
// computed data (and of its module) while it is minimised and computes the analysis again when
// it is restored, recomputes after a data change, lays out and enlarges its panes, spins a
// rotatable graph, and closes the analysis: the window first, then its record.

#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analysis/framework/analysis_window.h"
#include "analysis/framework/module_binding.h"
#include "platform/command_target.h"
#include "platform/mdi_frames.h"
#include "records/analysis_record.h"
#include "records/export.h"
#include "records/program_commands.h"

namespace platform {
class Canvas;
class StaticSplitter;
class View;
} // namespace platform

namespace orvan {

class AnalysisRecord;
class CAnalysisBar;
class CProcViewg;
struct PaneChoice;

// The status prompt of the analysis window, and the idle prompt.
inline constexpr int kAnalysisWindowPromptIndex = 14;
inline constexpr int kIdlePromptIndex = -1;
// A pane whose row has this minimum size fills the window.
inline constexpr int kEnlargedMinimum = 11;
// What one line of a pane gives its server text, its Pinboard copy and its print-out.
inline constexpr std::size_t kPaneLineLimit = 160;

// What the frame asks of a text pane, whichever kind of view shows it.
class ORVAN_EXPORT TextPane : public records::PaneView {
public:
    ~TextPane() override;

    virtual platform::View& paneView() = 0;
    virtual QWidget* paneWidget() = 0;
    // The rebuild message: the pane's item is built again when the analysis has a procedure.
    virtual void OnRebuildPane() = 0;
    // Shows nothing (the window is minimised).
    virtual void emptyPane() = 0;
    // Back to the first line and column.
    virtual void scrollToStart() = 0;
    // The lines of the selected range (every line when nothing is selected), each cut to
    // kPaneLineLimit characters; the first line's number, from 1.
    virtual std::vector<std::string> rangeLines(int* firstLine = nullptr) const = 0;
    // The text the pane shows now, lines ended by CR LF.
    virtual std::string paneText() const = 0;
    // Text is selected (a pane that cannot select never has any).
    virtual bool hasTextSelection() const { return false; }
    // The text made line by line that the pane shows, or null.
    virtual std::shared_ptr<const records::PaneLines> paneLines() const { return nullptr; }
};

class ORVAN_EXPORT CProcFrame : public platform::MdiChildFrame, public AnalysisWindow {
public:
    CProcFrame();
    ~CProcFrame() override;

    // ---- AnalysisWindow ----------------------------------------------------------------------
    int slot() const override { return m_nSlot; }
    bool isMinimised() const override;
    const AnalysisModule& module() const override { return m_hModule; }
    int textRowOf(const records::PaneView& view) const override;
    int graphRowOf(const records::PaneView& view) const override;
    records::PaneView* graphPane(int row) override;
    records::PaneView* textPaneView(int row) override { return textPane(row); }
    int enlargedGraphRow() const override { return m_nEnlargedGraphRow; }
    int graphRowHeight(int row) const override;
    int outerRowHeight() const override;
    bool isSpinning() const override { return m_bSpinHorizontal || m_bSpinVertical; }
    void updatePanes() override;
    // The window's pages are drawn by the print job, not by the panes' painting: nothing here.
    void printPanes(GraphDevice& device, int pageCode, int firstPage) override;
    // Lays out the panes of the page code (see pane_printing.h) from page firstPage + 1 on and
    // draws the print job's current page into the output (the measuring canvas when null);
    // returns the last page number used.
    int PrintPanes(platform::Canvas& measuring, platform::Canvas* output, int pageCode, int firstPage);
    void closeAnalysis() override;
    void setPaneFeatureMask(int item, std::uint32_t mask) override;
    std::uint32_t paneFeatureMask(int item) const override;

    // The record of the window; null once the window is closing.
    AnalysisRecord* record() const;
    // Takes over the module a launch has loaded and announced for the window.
    void adoptModule(platform::PluginLibrary library) { m_hModule.adopt(std::move(library)); }

    int textRowCount() const;
    int graphRowCount() const;
    TextPane* textPane(int row) const;
    CProcViewg* graphView(int row) const;
    int enlargedTextRow() const { return m_nEnlargedTextRow; }
    platform::StaticSplitter& outerSplitter() const { return *outer_; }
    platform::StaticSplitter& textSplitter() const { return *text_; }
    platform::StaticSplitter& graphSplitter() const { return *graph_; }

    // Lays out the text side (graph flag 0) or the graph side for the panes in use.
    void ArrangePanes(int graphFlag);
    // Back to the normal layout: no pane enlarged, each side laid out, the texts at their start.
    void OnNormalLayout();
    // Creates the toolbar (when the window has none) and loads the window's module; 0 when the
    // toolbar could not be made.
    int LoadToolbarBitmaps();
    void LoadModule();
    // Double click on a text or graph pane: enlarges it to fill the window, or puts it back.
    void toggleTextPane(int row);
    void toggleGraphPane(int row);

    // Recomputes the analysis after a data change (deferred while minimised).
    void OnRecomputeMessage();
    // The user asks to open the minimised window: refused while five windows are open.
    void OnOpenIcon();
    // Asks, then closes the analysis.
    void OnCloseAnalysis();
    // Copies the focused or enlarged pane to the clipboard, with a link once the Casebook has a
    // file.
    void OnCopyPane();
    // Edit > Copy to Pinboard: the active pane's own Copy to Pinboard.
    void OnCopyToPinboard();
    // The view of the pane that shows the record's active item; null when none does.
    platform::View* activePaneView() const;
    // Help: the topic of the open dialog's context, else of the pane that last had the focus.
    void ShowAnalysisHelp();
    // The graph tools on the enlarged graph pane: locate by the label or the row typed in the
    // bar, the rotation group of a three-dimensional graph, and brushing by the bar's bounds
    // (all panes: only the flags are set, nothing is drawn).
    void OnBrush();
    void OnLocateByLabel();
    void OnLocateByRow();
    void OnSmooth();
    void ApplyBrushing(bool allPanes);
    // Identify: the label variable; its value at the row the pointer located goes into the
    // bar's label field.
    void OnIdentify();
    void ShowLocatedLabel();
    // A press in the enlarged graph pane located a data row (counted from 1): the bar shows the
    // row and its label.
    void showPointerLocatedRow(int row);
    // The jitter amounts of the enlarged graph's points.
    void OnJitter();
    // Spinning in one direction on or off; the other direction keeps its state.
    void OnSpinHorizontally();
    void OnSpinVertically();
    // Marks the enlarged pane's item for rebuilding and repaints the pane.
    void redrawEnlargedItem(AnalysisRecord& current);
    // Turns the enlarged three-dimensional graph back to the default view angles.
    void OnResetViewpoint();
    // Writes the enlarged graph as a placeable metafile under a name the user chooses.
    void OnMetafileOutput();
    // Added text: a text and its font for the enlarged graph, announced to the window's module.
    void OnAddedText();
    // Brushes the rows between the bounds: the enlarged pane's points, else only the flags.
    void brushBetween(double low, double high);
    // Runs the analysis' input step again in this window.
    void OnInput();
    // Applies the Tabular (graphs false) or Graphical Options choice to the panes.
    void applyPaneChoice(const PaneChoice& choice, bool graphs);

    // Spinning of the enlarged graph: "Spinspeed" is degrees per step x 1000 + steps per second.
    void StartSpinTimer();
    void StopSpinTimer(int repaint);
    void SpinStep();
    void setSpinning(bool horizontal, bool vertical);
    int spinTimer() const { return m_nSpinTimer; }

    // A pane got the focus: it takes the window's commands.
    void paneActivated(platform::View& view);
    // The window goes before its record: lets go of its module and its slot.
    void releaseWindow();

    // ---- Toolbar and window commands -------------------------------------------------------
    // The toolbar while the window is shown, else null.
    CAnalysisBar* toolbar() const { return bar_.get(); }
    void ShowBarGroup(int group);
    void OnSaveResults();
    // Hands the row typed into the toolbar's row field to the analysis' exclusion.
    void OnExclude();
    // A copy of the analysis in a free slot, minimised, computed when restored.
    void OnDuplicate();
    void OnRename();
    void OnGraphicsProfiles();

    static platform::CommandMap<CProcFrame>& commands();
    bool onCmdMsg(int id, platform::CommandUi* ui) override;

protected:
    bool onCreateFrame() override;
    void onSizeChanged() override;
    void closeEvent(QCloseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void createPanes();
    void addTextPane(TextPane& pane, int idealSize);
    void addGraphPane(CProcViewg& pane, int idealSize);
    void registerPane(bool graph, int row);
    void releaseComputedData(AnalysisRecord& record);
    void restoreComputedData(AnalysisRecord& record);
    void saveLayout(const AnalysisRecord& record);
    void restoreLayout(const AnalysisRecord& record);
    // The bar's first brushing slider (the lower bound).
    void enableLowerBrushSlider(bool enabled);
    void onActivated();
    void onDeactivated();
    void OnRestoreWindow();
    void OnMinimiseWindow();
    void OnTabularOptions();
    void OnGraphicalOptions();
    void closeNow();

    platform::StaticSplitter* outer_ = nullptr;
    platform::StaticSplitter* text_ = nullptr;
    platform::StaticSplitter* graph_ = nullptr;
    std::vector<TextPane*> textPanes_;
    std::vector<CProcViewg*> graphPanes_;

    int m_nSlot = -1;
    int m_nEnlargedGraphRow = -1;
    int m_nEnlargedTextRow = -1;
    int m_bToolbarCreated = 0;
    std::array<int, 2> savedColumnWidths_{};
    std::array<int, records::kPaneCount> savedTextHeights_{};
    std::array<int, records::kPaneCount> savedGraphHeights_{};
    std::array<std::uint32_t, records::kPaneCount> PaneFeatureMask{};
    bool focusGuard_ = false;
    AnalysisModule m_hModule;
    int m_bSpinHorizontal = 0;
    int m_bSpinVertical = 0;
    int m_nSpinTimer = 0;
    int spinTimerId_ = 0;
    bool released_ = false;
    // The kept-graph build count a restore set is not reset by that restore's own size events.
    bool holdKeptGraphBuilds_ = false;
    // The toolbar and the strip above the panes that holds it.
    QWidget* barHost_ = nullptr;
    std::unique_ptr<CAnalysisBar> bar_;
    void destroyToolbar();
    static void addToolbarCommands(platform::CommandMap<CProcFrame>& map);
};

// The window of the slot, or null.
ORVAN_EXPORT CProcFrame* procFrame(int slot);

// The label variable's value at a data row counted from 1: the row's characters of a character
// variable, a number as the number formatter writes it; empty without data or such a row.
ORVAN_EXPORT std::string labelOfRow(const AnalysisRecord& record, int row);

// A click on a pane: the interpretive-text window shows the item's interpretation.
ORVAN_EXPORT void showPaneInterpretation(AnalysisRecord& record, int item);

// The main window's status prompt: the analysis window's (14) or the idle prompt (-1).
ORVAN_EXPORT void showWindowPrompt(int index);

// Close, Save and Save As chosen in a pane act on the Casebook: they go on to its window
// (unless a graph holds the mouse). True for those commands.
ORVAN_EXPORT bool forwardToCasebook(int id, platform::CommandUi* ui);

} // namespace orvan
