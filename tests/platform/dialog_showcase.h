#pragma once

// A dialog template with every kind of control the templates use, and a dialog class over it.
// Shared by the dialog tests and the preview program that shows it on a screen.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dialog.h"

namespace orvan::test {

inline constexpr int kShowcaseDialog = 500;
inline constexpr int kShowcaseHelpContext = 4242;

// Writes a resource module with the showcase template, the messages the data exchange shows
// and the arrow pictures into `root`/DLGTEST and returns that folder.
std::filesystem::path writeShowcaseModule(const std::filesystem::path& root);

class ShowcaseDialog : public platform::Dialog {
public:
    explicit ShowcaseDialog(const platform::ResourceModule& module) : Dialog(module, kShowcaseDialog) {}

    std::string name;
    double level = 2.5;
    int count = 3;
    std::string notes;
    int sort = 1;
    int direction = 0;
    int limits = 1;
    int meanMarker = 0;
    int kind = -1;
    int column = -1;
    int speed = 20;
    std::vector<int> items;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
    void onCommand(int id, platform::Notification code) override;
};

}  // namespace orvan::test
