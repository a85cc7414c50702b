#pragma once

// The program started in the test's own process, with settings in a folder of the test's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/mdi_frames.h"
#include "shell/orvan_app.h"
#include "tests/support/test_support.h"

namespace orvan::test {

class ShellTest : public ::testing::Test {
public:
    // The sample data file, its path in Windows-1252.
    static std::filesystem::path sample();

protected:
    ShellTest();
    ~ShellTest() override;

    // Starts the program with the command line (splash and single-instance rule off unless
    // asked); null when it ended at once.
    COrvanApp* start(const std::string& commandLine = {}, bool singleInstance = false);
    // Ends the program as the end of a run does.
    void stop();
    // Runs the event loop's pending work (deferred deletions included).
    static void settle();
    // Carries out a command as the menus do.
    static bool command(int id);
    // Makes the frame the main window's active window.
    static void activate(platform::MdiChildFrame* frame);

    // A module folder holding the probe module under the given module names (e.g. "quental").
    void useModules(const std::vector<std::string>& names);
    // The test module joins that folder under the module name (e.g. "dumarel").
    void useTestModuleAs(const std::string& name);

    std::filesystem::path settingsRoot() const { return settings_.path(); }

private:
    TempDir settings_;
    TempDir modules_;
    std::string previousModuleDir_;
    std::unique_ptr<COrvanApp> app_;
};

}  // namespace orvan::test
