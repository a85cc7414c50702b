// The hypothesis tests' dialogs: the one- and two-sample input dialogs (templates 684 and 687),
// their options (685 and 688), the power curve's value (686) and the unequal-deviations curve's
// two deviations (699).
#pragma once

#include <span>

#include "modules/basic2/hyptest.h"
#include "modules/framework/value_dialogs.h"

namespace duvale {

// The test kind and the figures of one sample (template 684) or two (687). Every range is
// checked on OK, also in fields the chosen kind leaves disabled.
class CHyptestInputDialog : public modframework::HelpedDialog {
public:
    explicit CHyptestInputDialog(bool twoSamples);
    HypothesisInput input;
    std::span<const int> fieldControls() const override;

protected:
    bool onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;
    void onCommand(int id, platform::Notification code) override;

private:
    // Enables the kind's fields; a kind the user chose also starts its null value afresh.
    void showKind(int kind, bool chosen);
    bool two_;
};

// The alternative and the significance level in percent; the two-sample form also the pooled
// deviations, offered for the means test only.
class CHyptestOptionsDialog : public modframework::HelpedDialog {
public:
    explicit CHyptestOptionsDialog(bool twoSamples);
    int alternative = 0;
    double alphaPercent = 5.0;
    int equalVariances = 1;
    bool equalVariancesEnabled = true;
    std::span<const int> fieldControls() const override;

protected:
    bool onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    bool two_;
};

// The power curve's deviation (mode 0), pooled proportion (1) or pooled rate (2).
class CPowerCurveOptionsDlg : public modframework::HelpedDialog {
public:
    CPowerCurveOptionsDlg(int mode, bool twoSamples);
    double value = 0.0001;
    std::span<const int> fieldControls() const override;

protected:
    bool onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    int mode_;
};

// The two deviations of the unequal-deviations means test's power curve. It has no help topic:
// the program's help context is left as the options command found it, open or closed.
class CHyptest2PlotSigmasDialog : public modframework::HelpedDialog {
public:
    CHyptest2PlotSigmasDialog();
    double sigma1 = 0.0001;
    double sigma2 = 0.0001;
    std::span<const int> fieldControls() const override;

protected:
    bool onInitDialog() override;
    void onOK() override;
    void onCancel() override;
    void doDataExchange(platform::DataExchange& dx) override;
    void onHelp() override;
};

} // namespace duvale
