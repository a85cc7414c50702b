#pragma once

// The options dialog of the mixture model: the order to fit, offered up to the highest order
// the data support, and the exclusion of its non-linear terms.

#include <array>
#include <functional>
#include <string>

#include "modules/framework/value_dialogs.h"

namespace dumarel {

class CEstimateModelOptionsDlg : public modframework::HelpedDialog {
public:
    CEstimateModelOptionsDlg();
    int model = 0;    // 0 linear, 1 quadratic, 2 special cubic, 3 cubic
    int maxModel = 3; // the orders above it are disabled
    // The "Exclude..." button, given the order chosen in the dialog.
    std::function<void(int order)> exclude;

protected:
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    int chosenOrder();
};

// The options of a response plot: surface or contours, the grid, the surface and contour
// styles, the contour levels (From blank: automatic) and the resolution. Three components are
// plotted (a mixture of fewer cannot be shown on the triangle, which the dialog says).
class CMixtureResponsePlotOptionsDlg : public modframework::HelpedDialog {
public:
    CMixtureResponsePlotOptionsDlg();
    int plotType = 0; // 0 surface, 1 contours
    int horizontal = 10;
    int vertical = 10;
    int surfaceStyle = 0; // 0 wire frame, 1 solid
    int contourStyle = 0; // 0 lines, 1 painted regions
    double from = -32768.0, to = -32768.0, by = -32768.0;
    int below = 0;
    int resolution = 21;
    int components = 3; // of the mixture
    // Per component (the first twelve): plotted flag, limits, held amount and name, which the
    // Components... button hands to the Component Options dialog and takes back on its OK.
    std::array<int, 12> plotted{1, 1, 1};
    std::array<double, 12> low{};
    std::array<double, 12> high{};
    std::array<double, 12> hold{};
    std::array<std::string, 12> names;

protected:
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    void doDataExchange(platform::DataExchange& dx) override;
    void onOK() override;

private:
    void enableContours();
    void enableSurface();
};

// The components a response plot shows: three are ticked; the others are held at the amount
// typed beside them.
class CComponentOptionsDlg : public modframework::HelpedDialog {
public:
    static constexpr int kRows = 12;
    CComponentOptionsDlg();
    int components = 3;
    int required = 3;
    std::array<int, kRows> chosen{};
    std::array<double, kRows> low{};
    std::array<double, kRows> high{};
    std::array<double, kRows> hold{};
    std::array<std::string, kRows> names;

protected:
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    void doDataExchange(platform::DataExchange& dx) override;
    void onOK() override;

private:
    void enableHold(int row);
};

// The reference blend of the trace plot: each component's limits shown, its amount typed; the
// blend must come within 1 percent of the mixture total. Twelve rows: a mixture of more
// components shows its first twelve and keeps the others' amounts.
class CTracePlotOptionsDlg : public modframework::HelpedDialog {
public:
    static constexpr int kRows = 12;
    CTracePlotOptionsDlg();
    int components = 0;
    double total = 1.0;
    std::array<std::string, kRows> names;
    std::array<double, kRows> low{};
    std::array<double, kRows> high{};
    std::array<double, kRows> reference{};
    double othersSum = 0.0; // the amounts of the components beyond the twelfth

protected:
    bool onInitDialog() override;
    void onHelp() override;
    void doDataExchange(platform::DataExchange& dx) override;
};

} // namespace dumarel
