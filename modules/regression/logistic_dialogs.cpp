/*
 * Checks and exchanges the choices of the logistic regression dialogs, and of the options dialog
 * for best subsets. The logistic options dialog opens the Exclude dialog with the terms of the
 * order currently chosen and, on OK, stores the resulting flags in the record. The Exclude dialog
 * keeps one flag per term and shows the terms as two lists, refusing moves that would leave an
 * interaction in the model without the terms it is built from. Its terms and included vectors must
 * therefore be filled to the same length before it opens.
 */
#include "modules/regression/logistic_dialogs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/variables.h"
#include "modules/regression/logistic_fit.h"
#include "modules/regression/regression_entries.h"
#include "platform/message_box.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {
namespace {

namespace ids = resource_ids::pelnor;

namespace mf = modframework;
namespace lg = records::logistic;
using platform::Notification;

// Options dialog controls.
constexpr int kSelectionControls[] = {ids::kEdit1, ids::kEdit2, ids::kEdit3, ids::kRadio4, ids::kRadio5, ids::kLabel4};
// These follow proportionsB, while the controls for the smallest proportion below follow
// proportionsA.
constexpr int kMethodControls[] = {ids::kLabel7, ids::kRadio6, ids::kRadio7};
constexpr int kProportionControls[] = {ids::kLabel5, ids::kEdit4, ids::kLabel6};

// Within this function ids is the span of control numbers and hides the namespace alias of the
// same name. Controls that the dialog lacks are passed over.
void enableControls(platform::Dialog& dialog, std::span<const int> ids, bool on)
{
    for (int id : ids)
        if (platform::DialogItem* item = dialog.getDlgItem(id))
            item->enable(on);
}

// A negative second index marks a main effect. A^2 gives the same factor twice, and the sort is
// needed because std::includes works on sorted ranges.
std::vector<int> factorsOf(const ExcludeTerm& term)
{
    std::vector<int> factors{term.first};
    if (term.second >= 0)
        factors.push_back(term.second);
    std::sort(factors.begin(), factors.end());
    return factors;
}

// A^2 lies within neither A nor A*B.
bool within(const ExcludeTerm& inner, const ExcludeTerm& outer)
{
    // With A as 0 and B as 1, A is {0}, A*B is {0, 1} and A^2 is {0, 0}. std::includes counts
    // repeats, so A lies within both of the others. Comparing for equality keeps a term from lying
    // within itself.
    const std::vector<int> a = factorsOf(inner);
    const std::vector<int> b = factorsOf(outer);
    return a != b && std::includes(b.begin(), b.end(), a.begin(), a.end());
}

} // namespace

// ---------------------------------------------------------------------------------------------

bool CLogisticRegressionDlg::checkFields()
{
    if (texts[kQuantitative].empty() && texts[kCategorical].empty()) {
        mf::ShowWarningById(ids::kNoFactors);
        return false;
    }
    // The checks stop at the first field that fails, so the later fields are not looked at until
    // it is corrected.
    return mf::CheckVariableField(1, texts[kDependent], 0, 0) && mf::CheckVariableField(2, texts[kSampleSizes], 1, 0) &&
           mf::ValidateVariableList(3, texts[kQuantitative], 1, 0, lg::kMaxFactors) &&
           mf::ValidateVariableList(4, texts[kCategorical], 1, 1, lg::kMaxFactors) &&
           mf::CheckVariableField(5, texts[kSelection], 1, 0);
}

// ---------------------------------------------------------------------------------------------

CLogisticOptionsDlg::CLogisticOptionsDlg() : RegressionDialog(lg::kOptionsDialog, lg::kOptionsHelp) {}

void CLogisticOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(ids::kFitRadio, fit);
    dx.radio(ids::kDisplayRadio, display);
    dx.radio(ids::kMethodRadio, method);
    dx.radio(ids::kOrderRadio, order);
    dx.check(ids::kConstantBox, constant);
    mf::ExchangeIntField(dx, ids::kMaxStepsField, maxSteps);
    mf::ValidateIntRange(dx, maxSteps, 5, 500);
    mf::ExchangeDoubleField(dx, ids::kPToEnterField, pToEnter);
    mf::ValidateDoubleRange(dx, pToEnter, 0.0001, 0.5);
    mf::ExchangeDoubleField(dx, ids::kPToRemoveField, pToRemove);
    mf::ValidateDoubleRange(dx, pToRemove, 0.0001, 0.5);
    // When the field does not apply it is neither exchanged nor checked, so its content cannot
    // keep the dialog from closing and smallestProportion keeps its value.
    if (proportionsA) {
        mf::ExchangeDoubleField(dx, ids::kSmallestProportionField, smallestProportion);
        mf::ValidateDoubleRange(dx, smallestProportion, 1e-10, 0.9999999999);
    }
}

bool CLogisticOptionsDlg::onInitDialog()
{
    // Any positive value becomes 1 and the rest 0, so that the value matches one of two buttons
    // before the base class sets the dialog up.
    display = display <= 0 ? 0 : 1;
    RegressionDialog::onInitDialog();
    enableControls(*this, kMethodControls, proportionsB != 0);
    enableControls(*this, kProportionControls, proportionsA != 0);
    enableSelection(fit != 0);
    return true;
}

void CLogisticOptionsDlg::enableSelection(bool on)
{
    enableControls(*this, kSelectionControls, on);
}

void CLogisticOptionsDlg::onCommand(int id, Notification code)
{
    if (code != Notification::Clicked)
        return;
    // The first button of the fit group stands for no stepwise selection, so the controls for the
    // entry and removal limits are turned off with it.
    if (id == ids::kFitRadio) {
        enableSelection(false);
    } else if (id == ids::kForwardRadio || id == ids::kBackwardRadio) {
        enableSelection(true);
    } else if (id == ids::kExcludeButton) {
        // The controls are read first because the list of terms depends on the order chosen now,
        // which may not be in the members yet. A failed check ends the command here.
        if (!updateData(true))
            return;
        records::CProcDoc* record = mf::recordOf(slot);
        if (!record)
            return;
        CExcludeOptionsDlg exclude;
        // The radio value counts from 0, so 0 means first order and anything else second order.
        const int maximumOrder = order == 0 ? 1 : 2;
        // The terms of the model at the order chosen here, each with its factors' names.
        std::vector<LogisticFactor> factors;
        for (int k = 0; k < factorCount; ++k) {
            LogisticFactor f;
            f.name = mf::TrimBlanks(record->columnTable[static_cast<std::size_t>(k)].expression);
            f.categorical = k >= record->optionBlock1[lg::kOptQuantitativeCount];
            // The real level labels are not read; every factor gets two blank ones, since the list
            // shows only term names and keeps their indexes.
            f.labels = {"", ""};
            factors.push_back(f);
        }
        for (const LogisticTerm& term : LogisticTerms(factors, maximumOrder))
            exclude.terms.push_back({LogisticTermName(term, factors), term.first, term.second});
        // Earlier choices stay while the model has the same terms.
        const records::VariableEntry& flags = record->variableTable[lg::kAExcludeFlags];
        const std::vector<std::int32_t>* kept = flags.flags();
        if (kept && kept->size() == exclude.terms.size())
            exclude.included.assign(kept->begin(), kept->end());
        else
            exclude.included.assign(exclude.terms.size(), 1);
        // The flags go straight into the record, so cancelling the options dialog afterwards does
        // not take them back. The entry's count must be set along with its data.
        if (exclude.doModal() == platform::kIdOk) {
            record->variableTable[lg::kAExcludeFlags].data =
                std::vector<std::int32_t>(exclude.included.begin(), exclude.included.end());
            record->variableTable[lg::kAExcludeFlags].count = static_cast<std::int32_t>(exclude.included.size());
            MarkCasebookModified();
        }
    }
}

void CLogisticOptionsDlg::onOK()
{
    if (!updateData(true))
        return;
    // With 0.05 to enter and 0.01 to remove, a term entering at 0.03 would at once qualify for
    // removal, and the selection could go round in circles. Equal limits are accepted.
    if (pToRemove < pToEnter) {
        mf::ShowWarningById(ids::kPToEnterAbovePToRemove);
        return;
    }
    accept();
}

// ---------------------------------------------------------------------------------------------

CExcludeOptionsDlg::CExcludeOptionsDlg() : RegressionDialog(lg::kExcludeDialog, lg::kExcludeHelp) {}

// Keeps the model hierarchical. A term may leave only if no included term contains it, and may
// come back only if all the listed terms within it are included. With A, B and A*B in the model, A
// cannot go until A*B has gone, and A*B cannot return before both A and B.
bool ExcludeMoveAllowed(const std::vector<ExcludeTerm>& terms, const std::vector<int>& included, std::size_t t,
                        bool toExclude)
{
    for (std::size_t u = 0; u < terms.size(); ++u) {
        if (u == t)
            continue;
        if (toExclude ? included[u] && within(terms[t], terms[u]) : !included[u] && within(terms[u], terms[t]))
            return false;
    }
    return true;
}

// Looks for the label only among the terms on the side the move starts from. False means that the
// move was refused, with a warning, or that no such term was found; the flags are then unchanged.
bool CExcludeOptionsDlg::move(const std::string& label, bool toExclude)
{
    const int from = toExclude ? 1 : 0;
    for (std::size_t t = 0; t < terms.size(); ++t) {
        if (included[t] != from || terms[t].label != label)
            continue;
        if (!ExcludeMoveAllowed(terms, included, t, toExclude)) {
            mf::ShowWarningById(ids::kInvalidInteractions);
            return false;
        }
        included[t] = toExclude ? 0 : 1;
        return true;
    }
    return false;
}

bool CExcludeOptionsDlg::onInitDialog()
{
    RegressionDialog::onInitDialog();
    refill();
    return true;
}

// Both lists are rebuilt from the flags, so the terms keep their order in the model however they
// were moved about.
void CExcludeOptionsDlg::refill()
{
    platform::DialogItem* include = getDlgItem(ids::kIncludeList);
    platform::DialogItem* exclude = getDlgItem(ids::kExcludeList);
    if (!include || !exclude)
        return;
    include->resetContent();
    exclude->resetContent();
    for (std::size_t t = 0; t < terms.size(); ++t)
        (included[t] ? include : exclude)->addString(terms[t].label);
}

void CExcludeOptionsDlg::onCommand(int id, Notification code)
{
    if (code != Notification::DoubleClicked || (id != ids::kIncludeList && id != ids::kExcludeList))
        return;
    platform::DialogItem* list = getDlgItem(id);
    if (!list || list->curSel() < 0)
        return;
    // A double click in the include list moves the term out, one in the exclude list brings it
    // back. The lists are refilled only after a move that succeeded.
    if (move(list->itemText(list->curSel()), id == ids::kIncludeList))
        refill();
}

// ---------------------------------------------------------------------------------------------

CBestSubsetOptionsDlg::CBestSubsetOptionsDlg(int mode)
    : RegressionDialog(ids::kBestSubsetOptionsTemplate,
                       mode == 1 ? ids::kBestSubsetMode1Help : ids::kBestSubsetOptionsHelp),
      mode(mode)
{
}

void CBestSubsetOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeIntField(dx, ids::kMaximumField, maximum);
    mf::ValidateIntRange(dx, maximum, 1, 10000);
}

bool CBestSubsetOptionsDlg::onInitDialog()
{
    // Mode 1 changes the caption here, as it chose another help topic in the constructor; the
    // field and its range are the same in all modes.
    if (mode == 1)
        setCaption(mf::LoadResString(ids::kBestCpOptions));
    return RegressionDialog::onInitDialog();
}

} // namespace briskel
