#pragma once

// The graphics options and graphics profiles of the program, with the commands that run them:
// the analysis windows and the Casebook window share these routines. Graphics options are six
// preferences kept in the "Page Setup" settings and in the Casebook document; a graphics
// profile is a named set of graph settings: "System" (the built-in settings) or one of ten user
// profiles kept in the sections "GraphicsA" to "GraphicsJ".

#include <functional>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "records/export.h"

namespace records {
class COrvanDoc;
class HostApplication;
} // namespace records

namespace orvan {

class ORVAN_EXPORT CGraphicsOptionsDialog : public platform::Dialog {
public:
    CGraphicsOptionsDialog();

    int m_bAlwaysBW = 1;
    int m_bBackgrid3D = 1;
    int m_bSpinText = 1;
    int m_nLegendDecimals = 2;
    int m_nSpinRate = 20; // steps per second
    int m_nSpinStep = 3;  // degrees per step

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
};

class ORVAN_EXPORT CGraphicsProfileDialog : public platform::Dialog {
public:
    enum Action { kLoad = 0, kLoadAndDefault = 1, kSaveGraph = 2, kRename = 3 };

    CGraphicsProfileDialog();

    std::string m_strName; // the new name of the rename action
    int m_nAction = kLoad;
    int m_nProfile = 0;               // 0 "System", 1 to 10 the user profiles
    std::vector<std::string> m_names; // the list's entries, filled by the caller

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
    void onCommand(int id, platform::Notification code) override;

private:
    void enableUserActions(bool user);
};

// The eleven names in profile order: "System", then each user profile's "Username" ("User #1"
// to "User #10" when it has none).
ORVAN_EXPORT std::vector<std::string> graphicsProfileNames();

// The Graphics Options command: the dialog preset from the Casebook's settings; on OK the
// settings stored back, written to "Page Setup" and handed to the graphics engine.
ORVAN_EXPORT void RunGraphicsOptions(records::COrvanDoc& casebook);

// What the caller of the Graphics Profiles command offers.
struct ProfileCaller {
    records::HostApplication* application = nullptr;
    // The engine's marked point is removed before any action.
    std::function<void()> clearMark;
    // The graph whose settings the save action stores: its number, 0 when there is none (the
    // main window has no graph).
    std::function<int()> graphToSave;
};

// The Graphics Profiles command: the chooser with the Casebook's default profile selected, and
// the chosen action. "System" can only be loaded: a save or rename chosen with it changes
// nothing and says so (message 1146).
ORVAN_EXPORT void RunGraphicsProfiles(records::COrvanDoc& casebook, const ProfileCaller& caller);

} // namespace orvan
