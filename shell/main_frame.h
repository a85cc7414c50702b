#pragma once

// The main window: the frame of the Casebook, data-sheet, Commentator, Pinboard and analysis
// windows, with the menu of the active window, the toolbar and the status bar. It sets its
// caption, shows the analysis toolbar's prompts, keeps its size in the profile, warns when
// memory runs low, opens a Casebook dropped on it, and ends the program through the Casebook
// when it is closed.

#include <memory>
#include <string>
#include <vector>

#include "platform/mdi_frames.h"
#include "platform/memory_watch.h"
#include "records/export.h"

namespace orvan {

class ORVAN_EXPORT CMainFrame : public platform::MdiMainFrame {
public:
    CMainFrame();
    ~CMainFrame() override;

    // The rest of the frame's creation: caption, toolbar, status bar and the start-up picture.
    // False when a part cannot be made.
    bool OnCreate();

    // The caption: the program's name, " - " and the text.
    void SetCaption(const std::string& text);
    // The status prompt of the analysis toolbar's button at that position (0 to 13), of the
    // analysis window (14), or the idle prompt (any other index).
    virtual void ShowToolbarPrompt(int index);
    // Files dropped on the window: exactly one is opened as a Casebook; more only beep.
    void OnDropFiles(const std::vector<std::string>& paths);
    // Files dropped are taken once the start-up is done.
    void acceptDroppedFiles() { setAcceptDrops(true); }

    // Memory has run low: the warning to save the work.
    void OnCompacting();
    // Looks at the memory left every interval and warns once each time it runs low.
    void watchMemory(platform::LowMemoryWatch::Probe probe = platform::currentMemoryRoom,
                     int intervalMilliseconds = kMemoryWatchInterval);
    // One look of the watch, as its timer takes it.
    void checkMemory();

    static constexpr int kMemoryWatchInterval = 10000;

    bool onCmdMsg(int id, platform::CommandUi* ui) override;

protected:
    std::vector<platform::MenuItem> menuBarFor(int menuId) const override;
    std::vector<platform::Accelerator> acceleratorsFor(int menuId) const override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    std::unique_ptr<platform::LowMemoryWatch> memoryWatch_;
};

}  // namespace orvan
