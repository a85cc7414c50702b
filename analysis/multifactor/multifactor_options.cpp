/*
 * Shows the options dialogs of the Multifactor ANOVA panes and carries accepted choices back into
 * the analysis record. MultiFactorOpts picks a run function by item number; that function fills a
 * dialog from the record, shows it, and copies the answers back only on OK. The entry then refits
 * the model if the model options were accepted, rebuilds the item at hand and marks the items that
 * depend on the change. Terms left out travel by another path: the model dialog copies the model's
 * flags to a pending entry, the exclusion dialog edits that entry, and cancelling the model dialog
 * restores it. Several panes share one confidence level, so changing it in one makes others out of
 * date.
 */
#include "analysis/multifactor/multifactor_options.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/pane_dispatch.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/program_messages.h"
#include "kit/string_helpers.h"
#include "analysis/multifactor/multifactor_analysis.h"
#include "analysis/multifactor/multifactor_fit.h"
#include "analysis/multifactor/multifactor_record.h"
#include "analysis/multifactor/multifactor_strings.h"
#include "platform/cursor.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/casebook_record.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace strings = multifactor_strings;
using namespace records::multifactor;

// Control numbers are local to a dialog template, so the same number stands for different fields
// in different dialogs.
constexpr int kLevelField = 141;
constexpr int kOrderField = 141;
constexpr int kAssignments = 141;
constexpr int kFirstRadio = 176;
constexpr int kAxisRadio = 235;
constexpr int kExcludeButton = 119;
constexpr int kIncludeList = 242;
constexpr int kExcludeList = 304;
constexpr int kTermList = 242;
constexpr int kErrorList = 304;
constexpr int kInvalidCombination = 1115;
constexpr int kNoOptions = 1100;

// Item numbers count from 1; the record's dirty flags count from 0, and markDirty converts.
constexpr int kSummaryItem = 1;
constexpr int kAnovaItem = 2;
constexpr int kMeansItem = 3;
constexpr int kRangeItem = 4;
constexpr int kScatterItem = 8;
constexpr int kMeansPlotItem = 9;
constexpr int kInteractionItem = 10;
constexpr int kResidualItem = 11;

// Returns a copy, so edits to the pending terms cannot reach the flags of the fitted model.
// Without stored flags the result is empty.
std::vector<std::int32_t> termFlags(const AnalysisRecord& r)
{
    const std::vector<std::int32_t>* flags = r.variableTable[kEntryTermInModel].flags();
    return flags ? *flags : std::vector<std::int32_t>{};
}

void setPending(AnalysisRecord& r, std::vector<std::int32_t> flags)
{
    records::VariableEntry& pending = r.variableTable[kEntryPendingTerms];
    // The count is read before the move, since a moved-from vector no longer has a dependable
    // size. The exclusion dialog checks both count and size, so they must agree.
    pending.count = static_cast<std::int32_t>(flags.size());
    pending.data = std::move(flags);
}

// Blanks must go before terms are compared: holds() looks up each character, and a padding blank
// would be taken for a factor letter.
std::string lettersOf(const std::string& code)
{
    return TrimBlanks(code);
}

// Every factor of `part` is a factor of `whole`.
bool holds(const std::string& whole, const std::string& part)
{
    return std::all_of(part.begin(), part.end(), [&](char c) { return whole.find(c) != std::string::npos; });
}

// Factor f is described by row f of the column table, so positions in this list are factor
// indexes.
std::vector<std::string> factorNames(const AnalysisRecord& r)
{
    std::vector<std::string> names;
    for (int f = 0; f < r.optionBlock1[kWordFactors]; ++f)
        names.push_back(r.columnTable[static_cast<std::size_t>(f)].expression);
    return names;
}

// "A:name*B:name" for a two-factor term.
std::string pairLabel(const AnalysisRecord& r, const std::string& code)
{
    // The letter gives the column: 'A' is row 0 and 'C' is row 2. The code must have at least two
    // letters, both belonging to existing factors.
    const auto name = [&](char letter) {
        return std::string(1, letter) + ":" + r.columnTable[static_cast<std::size_t>(letter - 'A')].expression;
    };
    return name(code[0]) + "*" + name(code[1]);
}

} // namespace

// ---- model ------------------------------------------------------------------------------------

CMultifactorOptionsDialog::CMultifactorOptionsDialog() : CPaneOptionsDialog(ids::kMultifactorOptionsDialog, 5657) {}

// Puts the model's flags in the pending entry each time the dialog opens, so remains of an earlier
// session cannot show up in the exclusion dialog.
bool CMultifactorOptionsDialog::onInitDialog()
{
    const bool result = CPaneOptionsDialog::onInitDialog();
    // The terms the exclusion dialog edits start as the model's.
    if (AnalysisRecord* r = analysisRecord(m_nSlot))
        setPending(*r, termFlags(*r));
    return result;
}

void CMultifactorOptionsDialog::onCancel()
{
    // Terms left out and then cancelled leave the model as it was.
    if (AnalysisRecord* r = analysisRecord(m_nSlot); r && r->variableTable[kEntryPendingTerms].hasData())
        setPending(*r, termFlags(*r));
    CPaneOptionsDialog::onCancel();
}

// Handles only a click on the exclude button.
void CMultifactorOptionsDialog::onCommand(int id, platform::Notification code)
{
    if (id != kExcludeButton || code != platform::Notification::Clicked)
        return;
    // Reads the order field into m_nMaxOrder first, because the exclusion dialog builds its term
    // list from the order now typed, not the one in the record. A rejected entry stops here.
    if (!updateData(true))
        return;
    CExcludeEffectsDialog exclude(m_nFactors, m_nMaxOrder, m_nSlot);
    // The accepted exclusions are already in the pending entry; only the casebook's modified flag
    // is left to set, and it is set before the model dialog itself is accepted.
    if (exclude.doModal() == platform::kIdOk)
        if (AnalysisRecord* r = analysisRecord(m_nSlot))
            r->casebook().SetModifiedFlag(true);
}

void CMultifactorOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.integer(kOrderField, m_nMaxOrder);
    dx.validateRange(m_nMaxOrder, 1, kMaxOrder);
}

CExcludeEffectsDialog::CExcludeEffectsDialog(int factors, int maxOrder, int slot)
    : CPaneOptionsDialog(ids::kExcludeEffectsDialog, 5569), factors_(factors), maxOrder_(maxOrder), slot_(slot)
{
}

// Builds three parallel lists, codes_, labels_ and flags_, in which entry i belongs to term
// factors_ + i. The dialog edits flags_ and leaves the pending entry alone until OK.
bool CExcludeEffectsDialog::onInitDialog()
{
    const bool result = CPaneOptionsDialog::onInitDialog();
    AnalysisRecord* r = analysisRecord(slot_);
    if (!r)
        return result;
    // The main effects are expected first in this list; the loop below starts after them, so they
    // are not offered for exclusion.
    const std::vector<std::string> terms = multifactor::ListFactorTerms(factors_, maxOrder_);
    const int T = static_cast<int>(terms.size());
    std::string block;
    for (const std::string& t : terms)
        block += t;
    r->variableTable[kEntryDialogTerms].data = block;
    r->variableTable[kEntryDialogTerms].count = T;
    // Earlier choices stand while the number of terms is the same.
    const std::vector<std::int32_t>* pending = r->variableTable[kEntryPendingTerms].flags();
    // Flags are tied to terms by position, so they are useless for a list of another length. With
    // 3 factors, going from order 2 to order 3 changes 6 terms to 7, and all terms start as
    // included again.
    if (!pending || static_cast<int>(pending->size()) != T || r->variableTable[kEntryPendingTerms].count != T)
        setPending(*r, std::vector<std::int32_t>(static_cast<std::size_t>(T), 1));
    // Fetched again because setPending may have replaced the vector the earlier pointer referred
    // to.
    pending = r->variableTable[kEntryPendingTerms].flags();
    for (int t = factors_; t < T; ++t) {
        const std::string& code = terms[static_cast<std::size_t>(t)];
        codes_.push_back(lettersOf(code));
        // Factor names fit only while the terms are pairs; for other orders the label is the
        // letters, up to 4 characters.
        labels_.push_back(maxOrder_ == 2 ? pairLabel(*r, code)
                                         : code.substr(0, static_cast<std::size_t>(std::min(maxOrder_, 4))));
        flags_.push_back((*pending)[static_cast<std::size_t>(t)] != 0 ? 1 : 0);
    }
    fillList(kIncludeList, 1);
    fillList(kExcludeList, 0);
    return result;
}

// Rebuilds one list from the flags, in term order. A line number therefore counts only the terms
// with that flag, which move() relies on to find its term.
void CExcludeEffectsDialog::fillList(int id, int flag)
{
    platform::DialogItem* list = getDlgItem(id);
    if (!list)
        return;
    list->resetContent();
    for (std::size_t i = 0; i < labels_.size(); ++i)
        if (flags_[i] == flag)
            list->addString(labels_[i]);
}

// Moves the selected term of a list to the other one, unless the model would stop being
// hierarchical: compared by the terms' factor letters, never by their labels, which may hold
// factor names.
void CExcludeEffectsDialog::move(int fromList, int flag)
{
    platform::DialogItem* list = getDlgItem(fromList);
    if (!list || list->curSel() < 0)
        return;
    const int line = list->curSel();
    // The line'th term of those with this flag.
    int chosen = -1;
    for (std::size_t i = 0, seen = 0; i < labels_.size(); ++i)
        if (flags_[i] == flag && static_cast<int>(seen++) == line) {
            chosen = static_cast<int>(i);
            break;
        }
    if (chosen < 0)
        return;
    const std::string& letters = codes_[static_cast<std::size_t>(chosen)];
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        // Only terms in the same list can block the move; those in the other list already agree
        // with it.
        if (static_cast<int>(i) == chosen || flags_[i] != flag)
            continue;
        // Leaving out is blocked while an included term contains this one: AB must stay while ABC
        // is in. Putting back is blocked while an excluded term is part of this one: ABC must wait
        // until AB is in.
        const bool blocked = flag == 1 ? holds(codes_[i], letters) : holds(letters, codes_[i]);
        if (blocked) {
            ShowWarningById(kInvalidCombination);
            return;
        }
    }
    // The flag flips only after the whole list has passed, so a refused move changes nothing.
    flags_[static_cast<std::size_t>(chosen)] = flag == 1 ? 0 : 1;
    fillList(kIncludeList, 1);
    fillList(kExcludeList, 0);
}

void CExcludeEffectsDialog::onCommand(int id, platform::Notification code)
{
    if (code != platform::Notification::DoubleClicked)
        return;
    if (id == kIncludeList)
        move(kIncludeList, 1);
    else if (id == kExcludeList)
        move(kExcludeList, 0);
}

// Copies the choices to the pending entry, past the main effects whose flags stay as they are. The
// size test skips entries if the pending list is now shorter than when the dialog opened.
void CExcludeEffectsDialog::onOK()
{
    if (AnalysisRecord* r = analysisRecord(slot_))
        if (std::vector<std::int32_t>* pending = r->variableTable[kEntryPendingTerms].flags())
            for (std::size_t i = 0; i < flags_.size(); ++i)
                if (static_cast<std::size_t>(factors_) + i < pending->size())
                    (*pending)[static_cast<std::size_t>(factors_) + i] = flags_[i];
    CPaneOptionsDialog::onOK();
}

// ---- ANOVA table --------------------------------------------------------------------------------

CFactorListsDialog::CFactorListsDialog() : CPaneOptionsDialog(ids::kFactorListsDialog, 5506) {}

// Describes one term's error: 0 is no test, 1 is the residual, and from 2 on the code is a list
// line plus 2, so 3 names the second label. A term without a stored code reads as the residual,
// and a code past the list leaves the text blank.
std::string CFactorListsDialog::lineOf(std::size_t label) const
{
    AnalysisContext& context = programContext();
    const int e = label < m_errorTerms.size() ? m_errorTerms[label] : 1;
    std::string text;
    if (e == 0)
        text = context.loadString(strings::kNoTest);
    else if (e == 1)
        text = context.loadString(strings::kResidualError);
    else if (static_cast<std::size_t>(e - 2) < m_labels.size())
        text = m_labels[static_cast<std::size_t>(e - 2)];
    return m_labels[label] + "  -  " + text;
}

std::string CFactorListsDialog::assignments() const
{
    std::string text;
    // The edit control shows line breaks only for a carriage return with a line feed.
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        text += (i ? "\r\n" : "") + lineOf(i);
    return text;
}

bool CFactorListsDialog::onInitDialog()
{
    AnalysisContext& context = programContext();
    if (platform::DialogItem* terms = getDlgItem(kTermList))
        for (const std::string& label : m_labels)
            terms->addString(label);
    if (platform::DialogItem* errors = getDlgItem(kErrorList)) {
        // These two lines must come before the labels: they make the line number in this list
        // equal the error code, so selections are stored without conversion.
        errors->addString(context.loadString(strings::kNoTest));
        errors->addString(context.loadString(strings::kResidualError));
        for (const std::string& label : m_labels)
            errors->addString(label);
    }
    m_nTermSelection = 0;
    // The dialog opens on the first term, so the error list has to show that term's error.
    m_nErrorSelection = m_errorTerms.empty() ? 1 : m_errorTerms[0];
    if (platform::DialogItem* edit = getDlgItem(kAssignments))
        edit->setText(assignments());
    // Called after the lists are filled and the selections chosen, so the base class starts from
    // complete lists.
    return CPaneOptionsDialog::onInitDialog();
}

// Keeps the two lists in step: choosing a term shows its error, and choosing an error assigns it
// to the current term and rewrites the summary text.
void CFactorListsDialog::onCommand(int id, platform::Notification code)
{
    if (code != platform::Notification::SelChange)
        return;
    platform::DialogItem* terms = getDlgItem(kTermList);
    platform::DialogItem* errors = getDlgItem(kErrorList);
    if (!terms || !errors)
        return;
    const int term = terms->curSel();
    // Covers no selection and a line without an error code, either of which would index outside
    // the vector.
    if (term < 0 || static_cast<std::size_t>(term) >= m_errorTerms.size())
        return;
    if (id == kTermList) {
        errors->setCurSel(m_errorTerms[static_cast<std::size_t>(term)]);
    } else if (id == kErrorList && errors->curSel() >= 0) {
        m_errorTerms[static_cast<std::size_t>(term)] = errors->curSel();
        if (platform::DialogItem* edit = getDlgItem(kAssignments))
            edit->setText(assignments());
    }
}

void CFactorListsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(kFirstRadio, m_nSums);
    dx.listIndex(kTermList, m_nTermSelection);
    dx.listIndex(kErrorList, m_nErrorSelection);
}

// ---- lists of names -----------------------------------------------------------------------------

CNameListOptionsDialog::CNameListOptionsDialog(int templateId, int helpContext)
    : CPaneOptionsDialog(templateId, helpContext)
{
}

// Besides filling the list, remembers the name of the starting choice, which exchangeList falls
// back on when no line is selected.
bool CNameListOptionsDialog::onInitDialog()
{
    if (platform::DialogItem* list = getDlgItem(kTermList))
        for (const std::string& name : m_names)
            list->addString(name);
    chosen_.clear();
    if (m_nSelection >= 0 && static_cast<std::size_t>(m_nSelection) < m_names.size())
        chosen_ = m_names[static_cast<std::size_t>(m_nSelection)];
    return CPaneOptionsDialog::onInitDialog();
}

void CNameListOptionsDialog::exchangeList(platform::DataExchange& dx)
{
    dx.listIndex(kTermList, m_nSelection);
    // On the way to the screen the index is used as it is; the lookup by name applies only when
    // reading back.
    if (!dx.saving())
        return;
    // The first name equal to the selected line's; with none selected the choice made before.
    const std::string name = m_nSelection >= 0 && static_cast<std::size_t>(m_nSelection) < m_names.size()
                                 ? m_names[static_cast<std::size_t>(m_nSelection)]
                                 : chosen_;
    const auto at = std::find(m_names.begin(), m_names.end(), name);
    m_nSelection = at == m_names.end() ? -1 : static_cast<int>(at - m_names.begin());
}

CMultipleRangeTestsOptionsDialog::CMultipleRangeTestsOptionsDialog()
    : CNameListOptionsDialog(ids::kMultifactorRangeOptionsDialog, 5659)
{
}

void CMultipleRangeTestsOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    exchangeList(dx);
    dx.radio(kFirstRadio, m_nMethod);
    dx.number(kLevelField, m_dLevel);
    // The ends are shut out because at 100 percent the t quantile would be taken at probability 1,
    // where it is infinite.
    dx.validateRange(m_dLevel, 0.0001, 99.9999);
}

CFactorChoiceDialog::CFactorChoiceDialog(int mode) : CNameListOptionsDialog(ids::kFactorChoiceDialog, 6113), mode_(mode)
{
}

bool CFactorChoiceDialog::onInitDialog()
{
    // The same template serves two panes; only the caption tells the user which one the factor is
    // for.
    setCaption(
        programContext().loadString(mode_ == 0 ? strings::kScatterFactorCaption : strings::kResidualFactorCaption));
    return CNameListOptionsDialog::onInitDialog();
}

void CFactorChoiceDialog::doDataExchange(platform::DataExchange& dx)
{
    exchangeList(dx);
}

CMeansPlotOptionsDialog::CMeansPlotOptionsDialog() : CNameListOptionsDialog(ids::kMultifactorMeansPlotDialog, 5648) {}

void CMeansPlotOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    exchangeList(dx);
    dx.radio(kFirstRadio, m_nInterval);
    dx.number(kLevelField, m_dLevel);
    dx.validateRange(m_dLevel, 0.0001, 99.9999);
}

CInteractionPlotOptionsDialog::CInteractionPlotOptionsDialog()
    : CNameListOptionsDialog(ids::kInteractionPlotOptionsDialog, 5612)
{
}

// The list holds pairs of factors here, and the second radio group chooses which factor of the
// pair goes on the axis.
void CInteractionPlotOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    exchangeList(dx);
    dx.radio(kFirstRadio, m_nInterval);
    dx.radio(kAxisRadio, m_nAxisFactor);
    dx.number(kLevelField, m_dLevel);
    dx.validateRange(m_dLevel, 0.0001, 99.9999);
}

// ---- the options entry -------------------------------------------------------------------------

namespace {

// Only the order is copied back. Terms left out are already in the pending entry, where the
// exclusion dialog put them.
bool runModel(AnalysisRecord& r, int slot)
{
    CMultifactorOptionsDialog d;
    d.m_nMaxOrder = r.optionBlock1[kWordMaxOrder];
    d.m_nFactors = r.optionBlock1[kWordFactors];
    d.m_nSlot = slot;
    if (d.doModal() != platform::kIdOk)
        return false;
    r.optionBlock1[kWordMaxOrder] = d.m_nMaxOrder;
    return true;
}

// The dialog lists the main effects and the interactions in the model and names an error term
// by its place in that list; the record names it by its index among all terms.
bool runAnovaTable(AnalysisRecord& r)
{
    const multifactor::RecordView v(r);
    std::vector<int> listed;
    CFactorListsDialog d;
    d.m_nSums = r.optionBlock1[kWordAdjusted] != 0 ? 1 : 0;
    for (int t = 0; t < v.terms(); ++t) {
        // Main effects are listed even if their flag is off; only interactions depend on being in
        // the model.
        if (t >= v.factors() && !v.included(t))
            continue;
        // Maps a dialog line to its term index and is used in both directions below.
        listed.push_back(t);
        d.m_labels.push_back(t < v.factors() ? std::string(1, static_cast<char>('A' + t)) + ":" + v.factorName(t)
                                             : v.termLabel(t));
    }
    // Turns a record code into a dialog code. With listed terms 0, 1, 2, 4, 5, code 6 means term
    // 4, which is on the fourth line, and becomes 5. Code 5 means term 3, which is not listed, and
    // becomes -1.
    const auto placeOf = [&](int code) {
        if (code < 2)
            return code;
        const auto at = std::find(listed.begin(), listed.end(), code - 2);
        return at == listed.end() ? -1 : 2 + static_cast<int>(at - listed.begin());
    };
    std::vector<int> shown;
    for (const int t : listed)
        shown.push_back(placeOf(v.errorCode(t)));
    // A code that names a term now left out shows as the residual until it is changed.
    for (int& place : shown)
        place = place < 0 ? 1 : place;
    // The dialog edits its own copy; shown keeps the starting state so that untouched terms can be
    // recognised afterwards.
    d.m_errorTerms = shown;
    if (d.doModal() != platform::kIdOk)
        return false;
    r.optionBlock1[kWordAdjusted] = d.m_nSums == 0 ? 0 : 1;
    std::vector<std::int32_t>* codes = r.variableTable[kEntryErrorTerms].flags();
    if (codes) {
        for (std::size_t i = 0; i < listed.size() && i < d.m_errorTerms.size(); ++i) {
            const int place = d.m_errorTerms[i];
            if (place == shown[i])
                continue; // unchanged: a code naming a term left out stays
            const auto term = static_cast<std::size_t>(listed[i]);
            if (term < codes->size())
                (*codes)[term] = place < 2 ? place : 2 + listed[static_cast<std::size_t>(place - 2)];
        }
        // The saved entry is one vector, the model's term flags followed by the error codes, so a
        // reader has to know the number of terms to split it.
        std::vector<std::int32_t> saved = termFlags(r);
        saved.insert(saved.end(), codes->begin(), codes->end());
        r.exclusionEntry.count = static_cast<std::int32_t>(saved.size());
        r.exclusionEntry.data = std::move(saved);
    }
    return true;
}

bool runConfidence(AnalysisRecord& r)
{
    CConfidenceIntervalsOptionsDialog d;
    d.m_dLevel = r.optionValue(kValueConfidence);
    if (d.doModal() != platform::kIdOk)
        return false;
    // This level is also read by the range tests and both interval plots, which is why accepting
    // it marks them out of date.
    r.setOptionValue(kValueConfidence, d.m_dLevel);
    return true;
}

bool runRange(AnalysisRecord& r)
{
    CMultipleRangeTestsOptionsDialog d;
    d.m_names = factorNames(r);
    d.m_nSelection = r.optionBlock1[kWordRangeFactor];
    d.m_nMethod = r.optionBlock1[kWordRangeMethod];
    d.m_dLevel = r.optionValue(kValueConfidence);
    if (d.doModal() != platform::kIdOk)
        return false;
    // No selection comes back as -1 and is stored as the first factor.
    r.optionBlock1[kWordRangeFactor] = std::max(0, d.m_nSelection);
    r.optionBlock1[kWordRangeMethod] = d.m_nMethod;
    r.setOptionValue(kValueConfidence, d.m_dLevel);
    return true;
}

// One routine for the scatterplot and the residual plot: mode selects the caption and word selects
// where in the record the factor is kept.
bool runFactorChoice(AnalysisRecord& r, int mode, int word)
{
    CFactorChoiceDialog d(mode);
    d.m_names = factorNames(r);
    d.m_nSelection = r.optionBlock1[static_cast<std::size_t>(word)];
    if (d.doModal() != platform::kIdOk)
        return false;
    r.optionBlock1[static_cast<std::size_t>(word)] = std::max(0, d.m_nSelection);
    return true;
}

bool runMeansPlot(AnalysisRecord& r)
{
    CMeansPlotOptionsDialog d;
    d.m_names = factorNames(r);
    d.m_nSelection = r.optionBlock1[kWordMeansPlotFactor];
    d.m_nInterval = r.optionBlock1[kWordMeansPlotInterval];
    d.m_dLevel = r.optionValue(kValueConfidence);
    if (d.doModal() != platform::kIdOk)
        return false;
    const int factor = std::max(0, d.m_nSelection);
    // The comparison has to come before the new values are stored, or it would find no difference.
    // Axis scaling is kept when OK is pressed without a change and dropped when the plot will
    // differ.
    if (factor != r.optionBlock1[kWordMeansPlotFactor] || d.m_nInterval != r.optionBlock1[kWordMeansPlotInterval] ||
        d.m_dLevel != r.optionValue(kValueConfidence))
        r.keepScaling = 0;
    r.optionBlock1[kWordMeansPlotFactor] = factor;
    r.optionBlock1[kWordMeansPlotInterval] = d.m_nInterval;
    r.setOptionValue(kValueConfidence, d.m_dLevel);
    return true;
}

bool runInteractionPlot(AnalysisRecord& r)
{
    const multifactor::RecordView v(r);
    CInteractionPlotOptionsDialog d;
    const int F = v.factors();
    // This order defines the pair number stored in the record: with 4 factors AB is 0, AC 1, AD 2
    // and BC 3. Changing the loops would change what saved numbers mean.
    for (int f = 0; f < F; ++f)
        for (int g = f + 1; g < F; ++g) {
            const std::string code{static_cast<char>('A' + f), static_cast<char>('A' + g)};
            d.m_names.push_back(pairLabel(r, code));
        }
    d.m_nSelection = r.optionBlock1[kWordInteraction];
    d.m_nInterval = r.optionBlock1[kWordInteractionInterval];
    d.m_nAxisFactor = r.optionBlock1[kWordInteractionSwap] != 0 ? 1 : 0;
    d.m_dLevel = r.optionValue(kValueConfidence);
    if (d.doModal() != platform::kIdOk)
        return false;
    const int pair = std::max(0, d.m_nSelection);
    // The stored swap word is reduced to 0 or 1 as it was when loaded, so another nonzero value
    // does not count as a change.
    if (pair != r.optionBlock1[kWordInteraction] || d.m_nInterval != r.optionBlock1[kWordInteractionInterval] ||
        d.m_nAxisFactor != (r.optionBlock1[kWordInteractionSwap] != 0 ? 1 : 0) ||
        d.m_dLevel != r.optionValue(kValueConfidence))
        r.keepScaling = 0;
    r.optionBlock1[kWordInteraction] = pair;
    r.optionBlock1[kWordInteractionInterval] = d.m_nInterval;
    r.optionBlock1[kWordInteractionSwap] = d.m_nAxisFactor;
    r.setOptionValue(kValueConfidence, d.m_dLevel);
    return true;
}

void markDirty(AnalysisRecord& r, std::initializer_list<int> items)
{
    for (const int item : items)
        r.itemDirty[static_cast<std::size_t>(item - 1)] = 1;
    // Sent once all flags are set, so views that respond see the complete set of dirty items.
    r.UpdateAllViews(nullptr, 0, nullptr);
}

} // namespace

// Returns 1 when options were accepted or the user was told there are none, and 0 when nothing was
// done: no record, a standing error, a missing interaction or a cancelled dialog.
int MultiFactorOpts(records::PaneView* view, int slot, int item)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record)
        return 0;
    AnalysisRecord& r = *record;
    // While an error stands only the model dialog opens, since accepting it clears the error and
    // computes again.
    if (r.errorMessageId != 0 && item != kSummaryItem)
        return 0;
    if ((item >= 5 && item <= 7) || item > kResidualItem || item < kSummaryItem) {
        ShowInfoById(kNoOptions);
        return 1;
    }
    // With main effects alone there is no pair of factors to plot.
    if (item == kInteractionItem && r.optionBlock1[kWordMaxOrder] < 2)
        return 0;
    framework().currentRecord = record;
    bool accepted = false;
    switch (item) {
    case kSummaryItem:
        accepted = runModel(r, slot);
        break;
    case kAnovaItem:
        accepted = runAnovaTable(r);
        break;
    case kMeansItem:
        accepted = runConfidence(r);
        break;
    case kRangeItem:
        accepted = runRange(r);
        break;
    case kScatterItem:
        accepted = runFactorChoice(r, 0, kWordScatterFactor);
        break;
    case kResidualItem:
        accepted = runFactorChoice(r, 1, kWordResidualFactor);
        break;
    case kMeansPlotItem:
        accepted = runMeansPlot(r);
        break;
    case kInteractionItem:
        accepted = runInteractionPlot(r);
        break;
    default:
        break;
    }
    if (!accepted)
        return 0;
    r.casebook().SetModifiedFlag(true);
    if (item == kSummaryItem) {
        // Cleared before the computation; clearing it afterwards would wipe a message set by the
        // new run.
        r.errorMessageId = 0;
        platform::WaitCursor wait;
        MultiFactorCompute(slot);
    }
    // The pane in use is rebuilt at once, and the lists below name only other items, which are
    // marked.
    RebuildItemNow(view, r, item, BuildAnalysisItem);
    switch (item) {
    case kSummaryItem:
        markDirty(r, {2, 3, 4, 8, 9, 10, 11, 12, 13, 14});
        break;
    case kAnovaItem:
        // A new error term changes the standard errors and degrees of freedom behind the means,
        // the range tests and the interval plots.
        markDirty(r, {3, 4, 9, 10});
        break;
    case kMeansItem:
        // Items 3, 4, 9 and 10 share the confidence level, so each of them marks the other three.
        // The factor choices of items 8 and 11 concern their own plot and mark nothing.
        markDirty(r, {4, 9, 10});
        break;
    case kRangeItem:
        markDirty(r, {3, 9, 10});
        break;
    case kMeansPlotItem:
        markDirty(r, {3, 4, 10});
        break;
    case kInteractionItem:
        markDirty(r, {3, 4, 9});
        break;
    default:
        break;
    }
    return 1;
}

} // namespace orvan
