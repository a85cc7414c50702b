#pragma once

// The pane options of Multifactor ANOVA: the model (maximum order, and the interactions left
// out), the ANOVA table (sums of squares, the error term of each test), the range tests, the
// factor of a plot, the means plot and the interaction plot.

#include <string>
#include <vector>

#include "analysis/dialogs/statistics_options_dialogs.h"
#include "records/export.h"

namespace records {
class PaneView;
}

namespace orvan {

class ORVAN_EXPORT CMultifactorOptionsDialog : public CPaneOptionsDialog {
public:
    CMultifactorOptionsDialog();

    int m_nMaxOrder = 0; // 1 to 4
    int m_nFactors = 0;
    int m_nSlot = -1;

protected:
    bool onInitDialog() override;
    void onCancel() override;
    void onCommand(int id, platform::Notification code) override;
    void doDataExchange(platform::DataExchange& dx) override;
};

// Moves single interactions in and out of the model, keeping it hierarchical: a term leaves
// only while no term that holds its factors stays, and comes back only while every term of
// its factors is in.
class ORVAN_EXPORT CExcludeEffectsDialog : public CPaneOptionsDialog {
public:
    CExcludeEffectsDialog(int factors, int maxOrder, int slot);

protected:
    bool onInitDialog() override;
    void onOK() override;
    void onCommand(int id, platform::Notification code) override;

private:
    void fillList(int id, int flag);
    void move(int fromList, int flag);

    int factors_, maxOrder_, slot_;
    std::vector<std::string> codes_;  // each interaction's letters, blanks removed
    std::vector<std::string> labels_; // what the lists show
    std::vector<int> flags_;          // 1 in the model
};

class ORVAN_EXPORT CFactorListsDialog : public CPaneOptionsDialog {
public:
    CFactorListsDialog();

    int m_nSums = -1; // 0 Type I, 1 Type III
    int m_nTermSelection = 0;
    int m_nErrorSelection = 0;
    std::vector<std::string> m_labels;
    // Per label: 0 none, 1 the residual, k >= 2 the label at position k - 2.
    std::vector<int> m_errorTerms;

protected:
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    std::string lineOf(std::size_t label) const;
    std::string assignments() const;
};

// The dialogs that choose a factor or an interaction from a list of names.
class ORVAN_EXPORT CNameListOptionsDialog : public CPaneOptionsDialog {
public:
    int m_nSelection = -1; // position among the names
    std::vector<std::string> m_names;

protected:
    CNameListOptionsDialog(int templateId, int helpContext);
    bool onInitDialog() override;
    void exchangeList(platform::DataExchange& dx);

private:
    std::string chosen_; // the name selected on opening
};

class ORVAN_EXPORT CMultipleRangeTestsOptionsDialog : public CNameListOptionsDialog {
public:
    CMultipleRangeTestsOptionsDialog();
    int m_nMethod = -1;
    double m_dLevel = 0.0001;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

class ORVAN_EXPORT CFactorChoiceDialog : public CNameListOptionsDialog {
public:
    explicit CFactorChoiceDialog(int mode); // 0 the scatterplot, 1 the residuals

protected:
    bool onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    int mode_;
};

class ORVAN_EXPORT CMeansPlotOptionsDialog : public CNameListOptionsDialog {
public:
    CMeansPlotOptionsDialog();
    int m_nInterval = -1;
    double m_dLevel = 0.0001;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

class ORVAN_EXPORT CInteractionPlotOptionsDialog : public CNameListOptionsDialog {
public:
    CInteractionPlotOptionsDialog();
    int m_nInterval = -1;
    int m_nAxisFactor = -1;
    double m_dLevel = 0.0001;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

// Runs the item's options dialog, refits when the model changed and builds the item again: 1,
// or 0 when cancelled or when the item offers nothing.
ORVAN_EXPORT int MultiFactorOpts(records::PaneView* view, int slot, int item);

// Save Results: cell counts, cell means, standard errors, least-squares means and residuals.
ORVAN_EXPORT void MultiFactorVsave(int slot);

} // namespace orvan
