// The first sample-size procedure's dialogs: the parameter and its figures (template 700) and
// the options (701): the alternative, what is determined and its settings.
#pragma once

#include <span>

#include "modules/basic2/samsize.h"
#include "modules/framework/value_dialogs.h"

namespace duvale {

class CSampleSizeParameterDlg : public modframework::HelpedDialog {
public:
    CSampleSizeParameterDlg();
    SampleSizeSettings settings;
    std::span<const int> fieldControls() const override;

protected:
    bool onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;
    void onCommand(int id, platform::Notification code) override;

private:
    void showParameter(int parameter);
};

class CSampleSizeOptionsDlg : public modframework::HelpedDialog {
public:
    // The help of the first procedure's options, or the second's.
    explicit CSampleSizeOptionsDlg(int helpContext = records::samsize::kOptionsHelp);
    SampleSizeSettings settings;
    double differenceLow = 0;
    double differenceHigh = 1.0;
    bool percentAllowed = true;
    std::span<const int> fieldControls() const override;

protected:
    bool onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;
    void onCommand(int id, platform::Notification code) override;

private:
    void showMode(int mode);
};

// The second procedure's comparison and its figures (template 713).
class CSampleComparisonDlg : public modframework::HelpedDialog {
public:
    CSampleComparisonDlg();
    TwoSampleSizeSettings settings;
    double entered = 10.0; // the first field, kept as typed
    std::span<const int> fieldControls() const override;

protected:
    bool onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;
    void onCommand(int id, platform::Notification code) override;

private:
    // Enables the comparison's fields; one the user chose also starts its null value afresh.
    void showComparison(int comparison, bool chosen);
};

} // namespace duvale
