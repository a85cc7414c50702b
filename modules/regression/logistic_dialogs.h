// The dialogs of Logistic Regression: its input dialog as its descriptor declares it, the
// options of the Analysis Summary, the Exclude Options that keep the model hierarchical, and
// the subset-size options of the regression model selection.
#pragma once

#include <string>
#include <vector>

#include "kit/analysis_descriptor.h"
#include "modules/regression/glm_dialogs.h"
#include "modules/regression/regression_dialogs.h"
#include "records/logistic_layout.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {

// The dependent variable, the sample sizes, the quantitative and the categorical factors (one
// list after the other in the column table) and the selection.
inline constexpr orvan::AnalysisField kLogisticFields[] = {
    {.table = orvan::InputTable::Variables,
     .entry = records::logistic::kADependent,
     .values = orvan::InputValues::NumbersInPanes,
     .control = resource_ids::pelnor::kEntryField1},
    {.table = orvan::InputTable::Variables,
     .entry = records::logistic::kASampleSizes,
     .values = orvan::InputValues::NumbersInPanes,
     .optional = true,
     .control = resource_ids::pelnor::kEdit1},
    {.table = orvan::InputTable::Columns,
     .list = true,
     .values = orvan::InputValues::Numbers,
     .optional = true,
     .countWord = records::logistic::kOptQuantitativeCount,
     .control = resource_ids::pelnor::kEntryField2},
    {.table = orvan::InputTable::Columns,
     .list = true,
     .values = orvan::InputValues::Text,
     .optional = true,
     .countWord = records::logistic::kOptCategoricalCount,
     .control = resource_ids::pelnor::kEntryField8},
    {.table = orvan::InputTable::Selection, .control = resource_ids::pelnor::kSelectField},
};

inline constexpr orvan::AnalysisInput kLogisticInput{.dialog = records::logistic::kInputDialog,
                                                     .help = records::logistic::kInputHelp,
                                                     .fields = kLogisticFields,
                                                     .variableCount = records::logistic::kTableACount,
                                                     .titleFields = {1, 0, 0}};

// "Logistic Regression" (778).
class CLogisticRegressionDlg : public CGlmInputDlg {
public:
    enum Field { kDependent, kSampleSizes, kQuantitative, kCategorical, kSelection };
    // A double click with no name under the list's caret empties a single field, and gives a
    // list field an empty line.
    CLogisticRegressionDlg()
        : CGlmInputDlg(kLogisticInput, {modframework::ListPick::Selected, modframework::ListPick::CurrentOrBlank})
    {
    }

protected:
    bool checkFields() override;
};

// "Logistic Regression Options" (782).
class CLogisticOptionsDlg : public RegressionDialog {
public:
    CLogisticOptionsDlg();

    int factorCount = 0;
    int slot = 0;
    int method = 0;
    double smallestProportion = 0.5;
    int proportionsA = 1; // the smallest proportion is shown and read
    int proportionsB = 1; // the method can be chosen
    int order = 0;        // 0 first order, 1 second order
    int fit = 0;          // 0 all variables, 1 forward, 2 backward selection
    int display = 0;
    double pToEnter = 0.05;
    double pToRemove = 0.05;
    int maxSteps = 50;
    int constant = 1;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    void onOK() override;

private:
    void enableSelection(bool on);
};

// The terms of a model with their labels, for the Exclude Options.
struct ExcludeTerm {
    std::string label;
    int first = 0;
    int second = -1;
};

// Whether term t may leave the model (toExclude) or come back into it with the other terms as
// `included` has them: a term lies within another when the other holds each of its factors as
// often (A within A*B and A^2), and no term may stay in the model without one within it.
bool ExcludeMoveAllowed(const std::vector<ExcludeTerm>& terms, const std::vector<int>& included, std::size_t t,
                        bool toExclude);

// "Exclude Options" (767): moves terms between the Include and Exclude lists; a main effect
// leaves only after every interaction or square that holds it, and a product enters only after
// its factors.
class CExcludeOptionsDlg : public RegressionDialog {
public:
    CExcludeOptionsDlg();

    std::vector<ExcludeTerm> terms;
    std::vector<int> included; // per term: 1 in the model

    // Moves the term with the label; false (warning 1115) when the hierarchy forbids it.
    bool move(const std::string& label, bool toExclude);

protected:
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;

private:
    void refill();
};

// "Best Adjusted R-Squared Options" (771), or in mode 1 "Best Cp Options".
class CBestSubsetOptionsDlg : public RegressionDialog {
public:
    explicit CBestSubsetOptionsDlg(int mode = 0);

    int mode = 0;
    int maximum = 5;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
};

} // namespace briskel
