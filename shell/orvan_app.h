#pragma once

// The application object: the program's start-up and end, its commands (new Casebook, About,
// help), the current help-context number that dialogs set, and the profile that every part of
// the program and the modules read and write through it.

#include <memory>
#include <string>
#include <vector>

#include "platform/command_target.h"
#include "platform/resource_module.h"
#include "records/export.h"
#include "records/host_interfaces.h"

namespace platform {
class DocTemplate;
}

namespace orvan {

class CMainFrame;
class SingleInstance;

struct StartOptions {
    // What follows the program's name on the command line, as one file name (UTF-8).
    std::string commandLine;
    bool showSplash = true;
    // Hand the command line to a program already running, and take those of later starts.
    bool singleInstance = true;
    // A run that no one sees: the main window is not put on the screen and keeps its own menu
    // bar, so nothing is painted and no window's menu is built.
    bool unseen = false;
    // Warn when memory runs low (a run that no one sees never warns).
    bool watchMemory = true;
};

// Help topics: the application's and the Commentator's own, and that of the Casebook and
// data-sheet windows.
inline constexpr int kApplicationHelpTopic = 13116;
inline constexpr int kWindowHelpTopic = 1;

// The topic of a help context: 0 (no dialog open) gives the window's own topic, 1 to 15 the
// topics of the common dialogs, any other value is the topic itself.
ORVAN_EXPORT int helpTopicForContext(int context, int windowTopic);

class ORVAN_EXPORT COrvanApp : public records::HostApplication, public platform::CommandTarget {
public:
    COrvanApp();
    ~COrvanApp() override;
    COrvanApp(const COrvanApp&) = delete;
    COrvanApp& operator=(const COrvanApp&) = delete;

    int m_nHelpContext = 0;
    void setHelpContext(int context) override { m_nHelpContext = context; }
    int helpContext() const override { return m_nHelpContext; }
    int getProfileInt(std::string_view section, std::string_view key, int defaultValue) const override;
    std::string getProfileString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const override;
    void writeProfileInt(std::string_view section, std::string_view key, int value) override;
    void writeProfileString(std::string_view section, std::string_view key, std::string_view value) override;

    // The program's resource module is its source of strings, menus and dialogs.
    bool InitApplication();
    // The start-up. False when the program is to end at once: another instance took the
    // command line (passedOn() then tells so), or the main window or a standing window could
    // not be made.
    bool InitInstance(const StartOptions& options);
    bool passedOn() const { return passedOn_; }
    // Closes every window and document and stores the recent-file list. Once.
    int ExitInstance();
    // Whether the program may end: the Casebook is asked once more.
    int SaveAllModified();
    void CloseAllDocuments();

    bool onCmdMsg(int id, platform::CommandUi* ui) override;

    // Help at the topic the current help context selects.
    virtual void ShowContextHelp();
    void ShowHelpTopic(int topic);
    // Creates a Casebook through the Casebook template.
    void OnFileNew();
    // Opens the file that a command line names by its extension. At start-up into the first,
    // empty Casebook; later (handed over by a second start) as the open commands do, asking
    // before unsaved work is replaced.
    void OpenCommandLineFile(const std::string& commandLine, bool atStartUp);
    void AddToRecentFileList(const std::string& path);

    const platform::ResourceModule& resources() const { return *resources_; }
    CMainFrame* mainFrame() const { return mainFrame_.get(); }

private:
    void readFonts();
    void registerTemplates();
    void takeHandedOverCommandLine(const std::string& commandLine);
    void openHandedOverFile();

    const platform::ResourceModule* resources_ = nullptr;
    std::vector<std::unique_ptr<platform::DocTemplate>> templates_;
    std::unique_ptr<CMainFrame> mainFrame_;
    std::unique_ptr<SingleInstance> instance_;
    std::string handedOver_;
    bool passedOn_ = false;
    bool started_ = false;
    bool exited_ = false;
};

// Builds the program's windows in the running QApplication; the caller runs the event loop.
// Null when the program is to end at once (see InitInstance); `handedOver` then tells whether
// that is because a running program took the command line rather than a failed start.
ORVAN_EXPORT std::unique_ptr<COrvanApp> startApplication(const StartOptions& options, bool* handedOver = nullptr);

}  // namespace orvan
