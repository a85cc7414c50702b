#pragma once

// The multivariate module's dialogs: the input dialogs of its analyses (one of variables for
// principal components, factor and cluster analysis, one of two sets of variables, one of a
// classification factor and its discriminating variables) and the options of the principal
// components summary.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "modules/framework/bitmap_push_button.h"
#include "modules/framework/column_input_dialog.h"
#include "modules/framework/helped_dialog.h"

namespace polmare {

enum class InputDialogKind { Variables, TwoSets, Classification };

// The input dialogs: a list of the sheet's columns, a field per variable role with an arrow
// that moves the selected names into it, Transform and Delete. Field texts in field order; list
// fields hold one variable per line, each ended by CR LF.
class CMultvInputDlg : public modframework::ColumnInputDialog {
public:
    // The variables dialog's variant tells principal components (0), factor (1) and cluster
    // analysis (2) apart: its caption and help.
    explicit CMultvInputDlg(InputDialogKind kind, int variant = 0);

protected:
    bool onInitDialog() override;

private:
    InputDialogKind kind_;
    int variant_;
};

// What the principal components' and the factor analysis' options share: the matrix
// decomposed, the treatment of missing values and the rule that decides how many components
// (factors) are kept, a minimum eigenvalue or a given number.
class CExtractionOptionsDialog : public modframework::HelpedDialog {
public:
    int standardize = 1;
    int pairwise = 0;
    int standardizeEnabled = 1;
    int missingEnabled = 1;
    int givenNumber = 0;
    double minimumEigenvalue = 1.0;
    int number = 2;
    int maximumNumber = 20;

protected:
    // The rule's first radio button: its group chooses the minimum eigenvalue or the number.
    CExtractionOptionsDialog(int templateId, int helpContext, int ruleButton);
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    // The field of the rule in force is enabled, the other's greyed.
    void applyRule(bool byNumber);
    // After the controls are set up.
    virtual void applyChoices() = 0;

private:
    int ruleButton_;
};

// Options of the principal components summary (template 665).
class CPcompOptionsDialog : public CExtractionOptionsDialog {
public:
    CPcompOptionsDialog();

protected:
    void onCommand(int id, platform::Notification code) override;
    void applyChoices() override { applyRule(givenNumber != 0); }
};

// Options of the factor analysis (template 669): as the principal components' with the
// extraction method and the rotation; its buttons open the rotation's convergence settings
// and the column of initial communalities, which reach the record only with this dialog's OK.
class CFactorOptionsDialog : public CExtractionOptionsDialog {
public:
    CFactorOptionsDialog();

    int rotation = 0;
    int method = 0;
    double tolerance = 0.00001;
    int maxIterations = 100;
    std::string communalityColumn;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    void onCommand(int id, platform::Notification code) override;
    void applyChoices() override;
};

// The rotation's convergence tolerance and its most sweeps (template 676).
class CRotationOptionsDialog : public modframework::HelpedDialog {
public:
    CRotationOptionsDialog();

    double tolerance = 0.00001;
    int maxIterations = 100;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// The column of initial communalities (template 677): one field with the sheet's columns.
class CCommunalityColumnDialog : public modframework::ColumnInputDialog {
public:
    CCommunalityColumnDialog();

    std::string& column = texts[0];
};

// What the scree plot shows (template 668): 0 eigenvalues, 1 percentages of variance.
class CScreePlotOptionsDialog : public modframework::HelpedDialog {
public:
    // The factor analysis' help (1) or the principal components' (0).
    explicit CScreePlotOptionsDialog(int factor);

    int choice = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// The components (factors, functions) on the axes of a plot, counted from 1 and bounded by the
// number extracted: two (template 666) or three (template 667). The kind tells the plot: 0 and
// 1 principal components' component plots and scatterplots, 2 their biplots, 3 and 4 factor
// analysis' factor plots and scatterplots, 5 discriminant analysis' functions plot; it chooses
// the help, the caption and the fields' labels.
class CComponentAxesDialog : public modframework::HelpedDialog {
public:
    CComponentAxesDialog(int kind, int axes);

    std::array<int, 3> axis{1, 2, 3};
    int bound = 20;

    std::span<const int> fieldControls() const override;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;

private:
    int kind_;
    int axes_;
};

// The canonical pair the canonical variables plot shows (template 672), from 1 to the pairs.
class CCanonPlotOptionsDialog : public modframework::HelpedDialog {
public:
    CCanonPlotOptionsDialog();

    int pair = 1;
    int bound = 20;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// The discriminant analysis' options (template 678): which variables enter and, for a stepwise
// selection, its step log, F-to-enter, F-to-remove and most steps.
class CDiscrimOptionsDialog : public modframework::HelpedDialog {
public:
    CDiscrimOptionsDialog();

    int selection = 0;
    int stepDisplay = 0;
    double fToEnter = 4.0;
    double fToRemove = 4.0;
    int maxSteps = 50;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    void onOK() override;

private:
    void enableSteps(bool enable);
};

// The classification options (template 679): the prior probabilities (equal, by group size or
// from a column picked from the sheet's columns) and the rows the table lists.
class CClassificationOptionsDialog : public modframework::HelpedDialog {
public:
    CClassificationOptionsDialog();

    int priors = 0;
    int listing = 0;
    std::string column;
    int sort = 1;

    std::span<const int> fieldControls() const override;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    void onOK() override;

private:
    void enableColumn(bool enable);
    modframework::CBitmapPushButton arrow_;
};

// The cluster analysis' options (template 659): the method, the metric, observations or
// variables, standardization, the number of clusters and, for k-means, the seeds (template 660
// through its button).
class CClusterOptionsDialog : public modframework::HelpedDialog {
public:
    CClusterOptionsDialog();

    int method = 0;
    int metric = 0;
    int clusterWhat = 0;
    int standardize = 1;
    int metricEnabled = 1;
    int standardizeEnabled = 1;
    int clusterWhatEnabled = 1;
    int clusters = 2;
    int bound = 12;
    std::array<int, 16> seeds{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

    std::span<const int> fieldControls() const override;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;

private:
    void chooseMethod(int chosen);
};

// The k-means seeds (template 660): the first `count` of sixteen rows, each from 1 to the
// bound, no two equal.
class CClusterSeedsDialog : public modframework::HelpedDialog {
public:
    CClusterSeedsDialog();

    int count = 16;
    int bound = 16;
    std::array<int, 16> seeds{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

    std::span<const int> fieldControls() const override;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
};

// One option of a pane: a check box (template 674, the membership table cluster by cluster) or
// a number from 5 (template 664, the icicle plot's columns per block).
class CMembershipOptionsDialog : public modframework::HelpedDialog {
public:
    CMembershipOptionsDialog();
    int byCluster = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

class CIcicleOptionsDialog : public modframework::HelpedDialog {
public:
    CIcicleOptionsDialog();
    int columns = 60;

    std::span<const int> fieldControls() const override;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// The variables on a scatterplot's axes, each picked from a list of every variable offered
// (`texts`, in their order): the cluster analysis' 2D options (template 661, with the box that
// outlines the clusters) and 3D options (template 662), and the discriminant analysis' 2D
// options (template 675). An index is -1 when its list has no selection.
class CScatterVariablesDialog : public modframework::HelpedDialog {
public:
    std::vector<std::string> texts;
    std::array<int, 3> index{0, 1, 2};
    int outline = 1;

protected:
    CScatterVariablesDialog(int templateId, int helpContext, int axes, bool outlineBox, int caption);
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;

private:
    int axes_;
    bool outlineBox_;
    int caption_;
};

// Mode 1 shows the other caption.
class CScatter2DOptionsDialog : public CScatterVariablesDialog {
public:
    explicit CScatter2DOptionsDialog(int mode = 0);
};

// Mode 1 shows the other caption; mode 7 is the discriminant analysis', with its help.
class CScatter3DOptionsDialog : public CScatterVariablesDialog {
public:
    explicit CScatter3DOptionsDialog(int mode = 0);
};

class CDiscrimScatter2DDialog : public CScatterVariablesDialog {
public:
    CDiscrimScatter2DDialog();
};

} // namespace polmare
