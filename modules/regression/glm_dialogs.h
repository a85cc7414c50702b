// The dialogs of General Linear Models: the input dialog, the model dialog, the
// analysis options, the options of the coefficients pane and the hypothesis matrix of the
// user's contrasts.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "kit/analysis_descriptor.h"
#include "modules/framework/bitmap_push_button.h"
#include "modules/framework/column_input_dialog.h"
#include "modules/framework/helped_dialog.h"
#include "platform/dialog_grid.h"

namespace briskel {

// The regression dialogs' base: the help context is the program's while one is open.
using GlmDialogBase = modframework::HelpedDialog;

// "General Linear Models" (788): dependent variables, categorical and quantitative factors,
// weights and the selection.
class CGlmInputDlg : public modframework::ColumnInputDialog {
public:
    CGlmInputDlg();
    // A dialog of the same five fields that another analysis declares (its list fields take
    // one name per line), with what its arrows and a double click in the column list enter.
    explicit CGlmInputDlg(const orvan::AnalysisInput& input, modframework::ColumnListUse use = kListUse);

    // An arrow enters the selected names; a double click the name under the list's caret, and
    // nothing when there is none.
    static constexpr modframework::ColumnListUse kListUse{modframework::ListPick::Selected,
                                                          modframework::ListPick::Current};

    enum Field { kDependents, kCategorical, kQuantitative, kWeights, kSelection, kFieldCount };

protected:
    bool checkFields() override;
};

// The model dialog (803): the effects built from the factor letters.
class CGlmModelDlg : public GlmDialogBase {
public:
    CGlmModelDlg();

    static constexpr int kEntryWidth = 20;
    std::vector<std::string> entries; // "A:name", the name cut to the entry width, blank padded to it
    std::vector<int> categorical;     // per factor: 1 categorical, 0 quantitative
    std::string effects;
    std::array<int, 256> codes{};

    // The effects: the one field, numbered after the input dialog's.
    std::span<const int> fieldControls() const override;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    void onOK() override;

private:
    void makeCurrent(int button);
    void insert(const std::string& text);

    std::array<modframework::CBitmapPushButton, 4> buttons_;
    int current_ = 1;
};

// "General Linear Models Options" (795) of the analysis summary.
class CGlmOptionsDlg : public GlmDialogBase {
public:
    CGlmOptionsDlg();

    int type = 0; // 0 Type I, 1 Type III
    int effect = 0;
    int errorTerm = 0;
    int response = 0;
    int constant = 1;
    int multivariate = 0;
    int constantEnabled = 1;
    std::vector<std::string> effectNames;
    std::vector<std::string> responseNames;
    std::vector<int> codes; // error-term code of each effect

    // "None", "Residual" or the name of effect code - 2.
    std::string termName(int code) const;
    std::string selectionsText() const;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
};

// "Model Coefficients Options" (802).
class CModelCoefficientsOptionsDlg : public GlmDialogBase {
public:
    CModelCoefficientsOptionsDlg();

    int intervalType = 0;
    double confidence = 95.0;
    int correlations = 1;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// "Hypothesis Matrix" (800): the coefficients of the user's contrasts in a grid, columns the
// levels of the compared factor. Every cell must hold a number on OK.
class CHypothesisMatrixDlg : public GlmDialogBase {
public:
    CHypothesisMatrixDlg();
    ~CHypothesisMatrixDlg() override;

    int columns = 6;
    int rows = 6;
    double* matrix = nullptr; // rows x columns, row after row, the caller's

    // The grid while the dialog is open.
    platform::DialogGrid* grid() { return grid_.get(); }

protected:
    bool onInitDialog() override;
    void onOK() override;

private:
    std::unique_ptr<platform::DialogGrid> grid_;
};

// "Multiple Comparisons Options" (796): the kind of comparison, the factor, the method, the
// control level (1-based) and the confidence level.
class CMultipleComparisonsOptionsDlg : public GlmDialogBase {
public:
    CMultipleComparisonsOptionsDlg();

    int type = 0;
    int factor = 0;
    int method = 0;
    int control = 1;
    int maxControl = 10;
    double confidence = 95.0;
    std::vector<std::string> names;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;

private:
    // The methods and the control level that the kind of comparison allows.
    void applyType(int newType, bool readBack);
};

// "Means Plot Options" (798): the kind of interval, the factor, the confidence level; Hold...
// sets the values at which the other quantitative factors are held.
class CGlmMeansPlotOptionsDlg : public GlmDialogBase {
public:
    CGlmMeansPlotOptionsDlg();

    int type = 0;
    int factor = 0;
    int selected = 0;
    double confidence = 95.0;
    int categorical = 0;
    int quantitative = 0;
    std::vector<std::string> names; // categorical factors, then quantitative ones
    std::vector<double> holdValues; // one per quantitative factor

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;

private:
    void selectionChanged();
    void holdOthers();
};

// "Interaction Plot Options" (311): the interaction, the kind of interval, the factor on the
// horizontal axis and the confidence level.
class CInteractionPlotOptionsDlg : public GlmDialogBase {
public:
    CInteractionPlotOptionsDlg();

    int interaction = -1;
    int intervalType = -1;
    int axis = -1;
    double confidence = 0.0001;
    std::vector<std::string> names; // "first*second" per two-factor interaction

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
};

} // namespace briskel
