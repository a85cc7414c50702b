#pragma once

// The dialogs of the analysis of an experiment: the input dialog (the response and the
// selection), the options of the effects fit and of its analysis of variance, and the options
// of the Pareto chart, the effects probability plot and the diagnostic plots.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>
#include <span>
#include <string>

#include "modules/framework/column_input_dialog.h"
#include "modules/framework/value_dialogs.h"
#include "resources/FENWIX/fenwix_ids.h"

namespace records {
class CProcDoc;
struct ExperimentRecord;
}

namespace dumarel {

class CAnalyzeDesignDlg : public modframework::ColumnInputDialog {
public:
    CAnalyzeDesignDlg();
};

// A term as the Exclude list shows it: its first `width` characters, padded with blanks.
std::string ExcludeTermLabel(const std::string& term, std::size_t width);

// The effects of the model by order and their inclusion: double-clicking a term in one list
// moves it to the other. OK hands the flags back; Cancel leaves them as they were.
class CExcludeEffectsDlg : public modframework::HelpedDialog {
public:
    CExcludeEffectsDlg();
    std::vector<std::string> labels; // one per term
    std::vector<std::int32_t> flags; // 1: in the model

protected:
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;

private:
    void fillLists();
};

class CEstimateEffectsOptionsDlg : public modframework::HelpedDialog {
public:
    static constexpr int kFields[3] = {resource_ids::fenwix::kEdit1, resource_ids::fenwix::kEdit2,
                                       resource_ids::fenwix::kEdit3};
    CEstimateEffectsOptionsDlg();
    // The "Exclude..." button: given the order in the dialog, shows the exclusions; false when
    // the order cannot be read.
    std::function<void(int order)> exclude;
    int maxOrder = 2;
    int upperBound = 3;
    int showIntervals = 0; // radios 176 standard errors, 177 intervals
    double confidence = 95.0;
    int errorSource = 0; // radios 178 experimental data, 181 external sigma
    double sigma = 1.0;
    int sheetFactors = 0; // radios 182 from the original design, 234 from the data
    int ignoreBlocks = 0;
    std::span<const int> fieldControls() const override { return kFields; }

protected:
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    void enableFields();
};

class CAnovaOptionsDlg : public modframework::HelpedDialog {
public:
    CAnovaOptionsDlg();
    int pureError = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

class CPredictionsOptionsDlg : public modframework::HelpedDialog {
public:
    static constexpr int kFields[1] = {resource_ids::fenwix::kEdit1};
    CPredictionsOptionsDlg();
    int addedOnly = 0;
    std::array<int, 7> include{};
    double confidence = 95.0;
    std::span<const int> fieldControls() const override { return kFields; }

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// The ANOVA and predictions options of an analysis of an experiment or a mixture: the dialog
// starts from the record's option words and writes them back on OK; false when cancelled.
bool RunAnovaOptions(records::CProcDoc& record);
bool RunPredictionsOptions(records::CProcDoc& record);

class CSteepestAscentOptionsDlg : public modframework::HelpedDialog {
public:
    static constexpr int kFields[3] = {resource_ids::fenwix::kEdit1, resource_ids::fenwix::kEdit2,
                                       resource_ids::fenwix::kEdit3};
    static constexpr int kMostFactors = 16;
    CSteepestAscentOptionsDlg();
    int factors = 0;
    std::array<std::string, kMostFactors> names;
    int factor = 0;
    double stepBy = 1.0;
    int steps = 5;
    int resolution = 20;
    std::span<const int> fieldControls() const override { return kFields; }

protected:
    bool onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;
};

class CParetoChartOptionsDlg : public modframework::HelpedDialog {
public:
    static constexpr int kFields[1] = {resource_ids::fenwix::kEdit1};
    CParetoChartOptionsDlg();
    int standardize = 1;
    double alphaPercent = 5.0;
    std::span<const int> fieldControls() const override { return kFields; }

protected:
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    void enableAlpha();
};

class CEffectsProbPlotOptionsDlg : public modframework::HelpedDialog {
public:
    CEffectsProbPlotOptionsDlg();
    int halfNormal = 0;
    int vertical = 0;
    int fittedLine = 1;
    int labels = 1;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

class CDiagnosticPlotOptionsDlg : public modframework::HelpedDialog {
public:
    static constexpr int kFields[1] = {resource_ids::fenwix::kEdit1};
    static constexpr int kMostEntries = 16;
    CDiagnosticPlotOptionsDlg();
    int kind = 0;
    int vertical = 0;
    int fittedLine = 1;
    double alphaPercent = 5.0;
    int powerCurveAllowed = 1;
    int index = 0;
    int entryCount = 0;
    std::array<std::string, kMostEntries> entries;
    std::span<const int> fieldControls() const override { return kFields; }

protected:
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    void doDataExchange(platform::DataExchange& dx) override;
    void onOK() override;

private:
    void enableForKind();
};

// The factors the main effects plot (mode 0) or the interaction plot (mode 1) shows: one check
// box per listed factor, and in mode 1 whether each pair is drawn the other way round.
class CMainEffectsPlotOptionsDlg : public modframework::HelpedDialog {
public:
    static constexpr int kMostFactors = 16;
    explicit CMainEffectsPlotOptionsDlg(int mode);
    int mode = 0;
    int count = 0;
    std::array<std::string, kMostFactors> names;
    std::array<int, kMostFactors> ticks{};
    int reverse = 0;

protected:
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    void doDataExchange(platform::DataExchange& dx) override;
};

// The factors that the main effects plot (mode 0) or the interaction plot (mode 1) can show,
// listed in the dialog in factor order, each ticked by its bit of the plot's mask: those whose
// main effect is in the model, or that are in an included interaction of two factors. Returns
// the factors listed; none, and there is no dialog to show.
std::vector<int> ListPlotFactors(CMainEffectsPlotOptionsDlg& dialog, const records::CProcDoc& record,
                                 const records::ExperimentRecord* experiment, int mask);

// The plot's mask after the dialog: the ticks of the listed factors, the old bits of the others
// (so that a factor dropped from the model comes back as it was).
int ChosenPlotFactors(const CMainEffectsPlotOptionsDlg& dialog, const std::vector<int>& listed, int mask);

// One factor of the response plots as the two dialogs below edit it.
struct ResponsePlotFactor {
    double low = 0.0;
    double high = 1.0;
    double hold = 0.0;
    int chosen = 0;
    int present = 1;
    std::string name;
};

// The plotted factors' ranges and the held factors' values; OK needs exactly the required
// number of factors ticked (the smaller of it and the factor count).
class CResponsePlotFactorsDlg : public modframework::HelpedDialog {
public:
    static constexpr int kMostFactors = 16;
    static constexpr int kFields[3] = {resource_ids::fenwix::kEdit1, resource_ids::fenwix::kEdit2,
                                       resource_ids::fenwix::kEdit3};
    CResponsePlotFactorsDlg();
    int count = 0;
    int required = 2;
    std::array<ResponsePlotFactor, kMostFactors> factors;
    std::span<const int> fieldControls() const override { return kFields; }

protected:
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    void doDataExchange(platform::DataExchange& dx) override;
    void onOK() override;

private:
    void enableFactor(int k);
};

// The type of a response plot (surface, contour, square, cube) and its mesh, surface style,
// contours and factors (through the factors dialog).
class CResponsePlotOptionsDlg : public modframework::HelpedDialog {
public:
    static constexpr int kFields[6] = {resource_ids::fenwix::kEdit1, resource_ids::fenwix::kEdit2,
                                       resource_ids::fenwix::kEdit3, resource_ids::fenwix::kEdit4,
                                       resource_ids::fenwix::kEdit5, resource_ids::fenwix::kEdit6};
    CResponsePlotOptionsDlg();
    int plotType = 0;
    int hDivisions = 10;
    int vDivisions = 10;
    int surfaceStyle = 0;
    int contoursBelow = 0;
    int showPoints = 0;
    double from = 0.0; // -32768: automatic levels, shown blank
    double to = 10.0;
    double by = 1.0;
    int painted = 0;
    int resolution = 100;
    int count = 0;
    std::array<ResponsePlotFactor, CResponsePlotFactorsDlg::kMostFactors> factors;
    std::span<const int> fieldControls() const override { return kFields; }
    // The number of factors the type plots.
    int requiredFactors() const { return plotType == 3 ? 3 : 2; }

protected:
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    void doDataExchange(platform::DataExchange& dx) override;

    void onOK() override;

private:
    void enableForType();
    int checkedType();
};

} // namespace dumarel
