/*
 * Runs the dialogs that define, choose and extend a designed experiment. A dialog's public members
 * hold its data; doDataExchange moves them to and from the controls and checks them only while
 * saving. Dialogs built on DesignDialog close through leave(), which saves with checkingAll_ set
 * so that whole-set checks, such as repeated names, run only then. Where letter buttons pick one
 * of several entries, the shown entry must be saved before `current` moves, because the exchange
 * writes to the entry `current` names. The option dialogs also recompute runs, error degrees of
 * freedom and axial distances from the raw field text while the user types.
 */
#include "modules/design/design_dialogs.h"

#include "modules/design/design_builder.h"
#include "modules/design/experiment_fields.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "platform/dialog.h"
#include "platform/dialog_look.h"
#include "platform/message_box.h"
#include "resources/FENWIX/fenwix_ids.h"

namespace ids = resource_ids::fenwix;

namespace dumarel {
namespace {

namespace dl = records::design;
using platform::DataExchange;
using platform::Notification;

constexpr std::size_t kNameLength = 32;
constexpr std::size_t kUnitsLength = 10;
constexpr std::size_t kLevelTextLength = 12;
constexpr int kCommentLength = 53;
// Added to a low limit before it is compared with the high one, taken as the smallest mixture
// total, and used as the relative tolerance of the simplex test.
constexpr double kLimitTolerance = 1e-10;

// Index 0 gives "A", 3 gives "D"; the result is a letter only for indexes below 26.
std::string letterOf(int index)
{
    return std::string(1, static_cast<char>('A' + index));
}

// The position in kLetterButtons doubles as the entry index in the dialogs; -1 lets their
// onControl ignore commands from other controls.
int letterIndex(int id)
{
    const auto at = std::find(kLetterButtons.begin(), kLetterButtons.end(), id);
    return at == kLetterButtons.end() ? -1 : static_cast<int>(at - kLetterButtons.begin());
}

// Cuts or fills with blanks to exactly `length` characters, so that names compared or checked at a
// fixed width need no separate handling of short text.
std::string padded(std::string_view text, std::size_t length)
{
    std::string out(text.substr(0, std::min(text.size(), length)));
    out.resize(length, ' ');
    return out;
}

// Shows the letter buttons of the first `count` entries, the current one checked.
void showLetters(platform::Dialog& dialog, int count, int current)
{
    // Buttons from `count` on are disabled, and the check mark is set or cleared on all that
    // exist, so the same call also restores the marks after a refused switch.
    for (std::size_t i = 0; i < kLetterButtons.size(); ++i)
        if (platform::DialogItem* button = dialog.getDlgItem(kLetterButtons[i])) {
            button->enable(static_cast<int>(i) < count);
            button->setCheck(static_cast<int>(i) == current ? 1 : 0);
        }
}

// A control the template lacks is passed over, which lets one routine serve several dialog
// templates.
void enableControl(platform::Dialog& dialog, int id, bool enabled)
{
    if (platform::DialogItem* item = dialog.getDlgItem(id))
        item->enable(enabled);
}

void setControlText(platform::Dialog& dialog, int id, std::string_view text)
{
    if (platform::DialogItem* item = dialog.getDlgItem(id))
        modframework::SetWindowTextIfChanged(*item, text);
}

// A text field of at most `limit` characters; blank refused with `blankMessage` when given.
void exchangeText(DataExchange& dx, int control, std::string& value, std::size_t limit, int blankMessage = 0)
{
    dx.text(control, value);
    if (!dx.saving())
        return;
    // The value has already been taken from the control; the length and blank checks apply to
    // saving alone, so stored text is shown without being judged.
    modframework::ValidateMaxChars(dx, value, static_cast<int>(limit));
    if (blankMessage && modframework::IsBlankString(value))
        dx.fail(blankMessage);
}

// A number typed into a text field, within the bounds.
double numberOf(DataExchange& dx, const std::string& text, double minimum, double maximum)
{
    // Returns the parsed value so that a caller can use a low level as the bound of the high one.
    double value = 0.0;
    if (!modframework::ParseDoubleText(text, value))
        dx.fail(ids::kPromptNumber);
    modframework::ValidateDoubleRange(dx, value, minimum, maximum);
    return value;
}

// %g keeps six significant digits, so 1.6817928 is shown as 1.68179.
std::string shownNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace

// Judges the name at its padded width: the first character must be a letter, # or _, and later
// ones may also be digits, blanks or one of $ % . ? @. An empty name turns into blanks and fails
// on its first character. "#1 a" passes and "1a" does not; text past `length` is cut off and not
// judged.
bool IsValidVariableName(std::string_view text, std::size_t length)
{
    const std::string name = padded(text, length);
    // The cast matters because std::isalpha is undefined for negative values, which a plain char
    // above 127 can have.
    const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    if (name.empty() || !(letter(name[0]) || name[0] == '#' || name[0] == '_'))
        return false;
    // Blank has to be among the accepted characters, since padding fills a short name with them.
    for (std::size_t i = 1; i < name.size(); ++i) {
        const char c = name[i];
        if (!(letter(c) || std::isdigit(static_cast<unsigned char>(c)) || std::string_view(" #$%.?@_").find(c) !=
                                                                            std::string_view::npos))
            return false;
    }
    return true;
}

// Case and trailing blanks do not count, so "Temp" equals "TEMP  ". Padding gives both strings the
// same length, and characters past `length` are not compared.
bool SameName(std::string_view a, std::string_view b, std::size_t length)
{
    const std::string x = padded(a, length);
    const std::string y = padded(b, length);
    return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
        return std::toupper(static_cast<unsigned char>(p)) == std::toupper(static_cast<unsigned char>(q));
    });
}

// `backButton` is the control id onCommand takes as Back; the Create Design Options dialog passes
// 0 because it names no such button.
DesignDialog::DesignDialog(int templateId, int helpContext, int backButton)
    : HelpedDialog(templateId, helpContext), backButton_(backButton)
{
}

// OK takes the same path as Back, so both save and check in full before the dialog ends.
void DesignDialog::onOK()
{
    leave(dl::kResultOk);
}

// Closes the dialog only when everything saves; a refusal keeps it open, returns false and leaves
// `result` as it was. Back and Skip come through here too, so an invalid field holds the user in
// the dialog whichever button is pressed.
bool DesignDialog::leave(int resultWord)
{
    // The flag is raised for this one save and lowered before afterRefusal, which may itself call
    // updateData; a letter switch saves with it down and so checks only the entry shown.
    checkingAll_ = true;
    const bool saved = updateData(true);
    checkingAll_ = false;
    if (!saved) {
        afterRefusal();
        return false;
    }
    result = resultWord;
    modframework::moduleContext().setHelpContext(0);
    endDialog(resultWord);
    return true;
}

// Back is handled here for the derived dialogs; other commands go on to their onControl.
void DesignDialog::onCommand(int id, Notification code)
{
    if (id == backButton_ && code == Notification::Clicked) {
        leave(dl::kResultBack);
        return;
    }
    onControl(id, code);
}

// --- Create Design Options ---------------------------------------------------------------

CCreateDesignOptionsDlg::CCreateDesignOptionsDlg()
    : DesignDialog(dl::kCreateOptionsDialog, ids::kCreateDesignOptionsHelp, 0)
{
}

void CCreateDesignOptionsDlg::doDataExchange(DataExchange& dx)
{
    // The class is exchanged first because the upper limit of the factor count further down
    // depends on it.
    dx.radio(dl::kRadio176, designClass);
    exchangeText(dx, dl::kEdit143, comment, kCommentLength);
    modframework::ExchangeIntField(dx, dl::kEdit141, responses);
    if (dx.saving())
        modframework::ValidateIntRange(dx, responses, 1, kMostResponses);
    // With `editable` off, `factors` keeps the value it came with and is neither read nor checked.
    if (editable) {
        modframework::ExchangeIntField(dx, dl::kEdit142, factors);
        if (dx.saving()) {
            // The ceiling follows the class just read from the radio buttons: 8 for response
            // surfaces, otherwise the component or factor maximum. A count that suits a screening
            // design can therefore be refused after a change of class.
            const int most = designClass == records::kResponseSurfaceDesign ? 8
                             : designClass == records::kMixtureDesign       ? kMostComponents
                                                                            : kMostFactors;
            modframework::ValidateIntRange(dx, factors, 2, most);
        }
    }
}

// Takes the class as an argument because a click changes the label before `designClass` has been
// saved.
void CCreateDesignOptionsDlg::showFactorLabel(int chosenClass)
{
    setControlText(*this, dl::kStatic307,
                   modframework::LoadResString(chosenClass == records::kMixtureDesign ? ids::kComponentCountLabel
                                                                                        : ids::kFactorCountLabel));
}

bool CCreateDesignOptionsDlg::onInitDialog()
{
    const bool shown = DesignDialog::onInitDialog();
    // An existing design fixes its class and number of factors when `editable` is off; the comment
    // and the number of responses stay open.
    if (!editable)
        for (const int id : {dl::kStatic306, dl::kRadio176, dl::kRadio177, dl::kRadio178, dl::kStatic307, dl::kEdit142})
            enableControl(*this, id, false);
    // Restriction 1 leaves mixture as the only selectable class, and 2 rules mixture out. These
    // calls only disable, so they cannot reopen what the step above closed.
    if (restriction == 1) {
        enableControl(*this, dl::kRadio176, false);
        enableControl(*this, dl::kRadio177, false);
    } else if (restriction == 2) {
        enableControl(*this, dl::kRadio178, false);
    }
    showFactorLabel(designClass);
    return shown;
}

void CCreateDesignOptionsDlg::onControl(int id, Notification code)
{
    if (code != Notification::Clicked)
        return;
    // The label differs only between mixture and the rest, so the screening class stands for both
    // other buttons here.
    if (id == dl::kRadio176 || id == dl::kRadio177 || id == dl::kRadio178)
        showFactorLabel(id == dl::kRadio178 ? records::kMixtureDesign : records::kScreeningDesign);
    // Skipping the definitions still saves and checks this dialog; only the result word tells the
    // caller which way it ended.
    if (id == dl::kSkipDefineButton)
        leave(dl::kResultSkipDefine);
}

// --- Factor Definition Options -----------------------------------------------------------

CFactorDefinitionDlg::CFactorDefinitionDlg()
    : DesignDialog(dl::kFactorDialog, ids::kFactorDefinitionHelp, dl::kBackButton)
{
}

// Exchanges the one factor that `current` names. Its fields are checked on each save, while the
// names of all factors are checked only when the dialog is being left.
void CFactorDefinitionDlg::doDataExchange(DataExchange& dx)
{
    FactorDefinition& f = factor[static_cast<std::size_t>(current)];
    if (!dx.saving())
        showLetters(*this, factors, current);
    // When categorical factors are not allowed the check box is not read, and `continuous` keeps
    // the 1 that onInitDialog gave it.
    if (categoricalAllowed && editable)
        dx.check(dl::kCheck107, f.continuous);
    exchangeText(dx, dl::kEdit141, f.name, kNameLength, ids::kNameFieldBlank);
    if (editable) {
        exchangeText(dx, dl::kEdit142, f.low, kLevelTextLength, ids::kLowFieldBlank);
        exchangeText(dx, dl::kEdit143, f.high, kLevelTextLength, ids::kHighFieldBlank);
        // Only a continuous factor needs numeric levels; a categorical one keeps any text that is
        // not blank and fits 12 characters. The parsed low level plus the tolerance becomes the
        // lower bound of the high level, so levels 10 and 5 are refused.
        if (dx.saving() && f.continuous) {
            const double low = numberOf(dx, f.low, -9999999.99, 9999999.99);
            numberOf(dx, f.high, low + kLimitTolerance, 9999999.99);
        }
    }
    exchangeText(dx, dl::kEdit144, f.units, kUnitsLength);
    // Loading stops here, and so does the save made by a letter switch: other entries may still be
    // incomplete at that point.
    if (!dx.saving() || !checkingAll())
        return;
    for (int i = 0; i < factors; ++i) {
        const std::string& name = factor[static_cast<std::size_t>(i)].name;
        if (!IsValidVariableName(name, kNameLength))
            dx.fail(ids::kFactorNameInvalid, {letterOf(i)});
        // Comparing with earlier entries only reports the later of two equal names: if A and C
        // match, the message names C.
        for (int j = 0; j < i; ++j)
            if (SameName(name, factor[static_cast<std::size_t>(j)].name, kNameLength))
                dx.fail(ids::kFactorNameRepeated, {letterOf(i)});
    }
}

// Called after a switch of factor as well as at the start, since the check box must stay fixed for
// each entry shown.
void CFactorDefinitionDlg::enableFields()
{
    for (const int id : {dl::kStatic306, dl::kEdit142, dl::kEdit143, dl::kCheck107})
        enableControl(*this, id, editable);
    // Has to follow the loop above, which enables the check box whenever the design is editable.
    if (!categoricalAllowed) {
        if (platform::DialogItem* check = getDlgItem(dl::kCheck107))
            check->setCheck(1);
        enableControl(*this, dl::kCheck107, false);
    }
}

bool CFactorDefinitionDlg::onInitDialog()
{
    // Marks all factors continuous up front, so that their levels are held to the numeric checks
    // even though the check box is never read in this case.
    if (!categoricalAllowed)
        for (FactorDefinition& f : factor)
            f.continuous = 1;
    const bool shown = DesignDialog::onInitDialog();
    enableFields();
    return shown;
}

// A letter button switches entries: save the one shown, move `current`, then load the new one. A
// click on the letter already shown does nothing.
void CFactorDefinitionDlg::onControl(int id, Notification code)
{
    const int chosen = letterIndex(id);
    if (code != Notification::Clicked || chosen < 0 || chosen == current)
        return;
    // On refusal `current` has not moved, so the marks are drawn again to show the letter whose
    // fields are still on screen.
    if (!updateData(true)) {
        showLetters(*this, factors, current);
        return;
    }
    // Moves only after the save; set any earlier, the fields of the old entry would be written
    // into the new one.
    current = chosen;
    updateData(false);
    enableFields();
}

// --- Component Definition Options --------------------------------------------------------

ConstraintCheck CheckMixtureConstraints(std::span<double> low, std::span<double> high, double total)
{
    // Works on the first q entries of both spans and changes them in place. Impossible limits are
    // refused first, then unreachable lows are raised and unreachable highs lowered, and the
    // simplex test comes last. A refusal after the lows were raised leaves them raised, so a
    // caller should take the values over only with kConstraintsAdjusted.
    ConstraintCheck check;
    const std::size_t q = std::min(low.size(), high.size());
    // Stops at the first bad pair and reports the component counted from 1. The tolerance is added
    // to the low limit, so a component with limits 0.3 and 0.3 is refused too.
    for (std::size_t j = 0; j < q; ++j)
        if (low[j] + kLimitTolerance > high[j] || high[j] > total) {
            check.message = ids::kComponentHighAboveTotal;
            check.argument = static_cast<double>(j + 1);
            return check;
        }
    const auto sum = [q](std::span<double> v) { return std::accumulate(v.begin(), v.begin() + q, 0.0); };
    // The highs must add up to more than the total and the lows to less. With equality just one
    // blend would fit, and with less or more, none at all.
    if (total >= sum(high)) {
        check.message = ids::kHighsSumNotAboveTotal;
        check.argument = total;
        return check;
    }
    if (total <= sum(low)) {
        check.message = ids::kLowsSumNotBelowTotal;
        check.argument = total;
        return check;
    }
    int adjustments = 0;
    // `u` is how far the highs overshoot the total, hence the most any component can drop below
    // its high while the others sit at theirs. Total 1 with highs 0.5, 0.6 and 0.3 gives u = 0.4,
    // so lows of 0 become 0.1 and 0.2, while the third stays 0 because its range is only 0.3.
    const double u = sum(high) - total;
    for (std::size_t j = 0; j < q; ++j)
        if (high[j] - low[j] > u) {
            low[j] = high[j] - u;
            ++adjustments;
        }
    // Raised lows can use up the total. This check keeps the room `d`, the divisor in the loop
    // below, above zero.
    if (adjustments > 0 && total <= sum(low)) {
        check.message = ids::kLowsSumNotBelowTotal;
        check.argument = total;
        return check;
    }
    // Each step pulls one range down to the room the lows leave; at most q steps can change
    // anything, so the loop is bounded.
    for (std::size_t pass = 0; pass <= q; ++pass) {
        const double d = total - sum(low);
        std::size_t widest = q;
        // Picks the widest range that exceeds the room, with q standing for none found. The margin
        // in the ratio keeps rounding noise from counting as an adjustment.
        for (std::size_t j = 0; j < q; ++j)
            if ((high[j] - low[j]) / d > 1.0000000001 &&
                (widest == q || high[j] - low[j] > high[widest] - low[widest]))
                widest = j;
        if (widest == q)
            break;
        // Leaves the component what remains when the others are at their lows. Total 1, lows 0.2,
        // 0.3, 0.1 and highs 0.9, 0.5, 0.4 leave a room of 0.4; the first range, 0.7, is too wide
        // and its high becomes 1 - 0.4 = 0.6. The next pass finds nothing more to change.
        high[widest] = total - (sum(low) - low[widest]);
        ++adjustments;
    }
    // Adjusted limits return before the simplex test; it runs once a later attempt passes with
    // nothing left to adjust.
    if (adjustments > 0) {
        check.message = ids::kConstraintsAdjusted;
        return check;
    }
    // The region is a simplex when each range equals the room above the lows. Lows 0.2, 0.1, 0.1
    // with total 1 leave 0.6, so highs of 0.8, 0.7, 0.7 qualify, and a high of 0.5 on any one of
    // them would not.
    const double room = total - sum(low);
    for (std::size_t j = 0; j < q; ++j)
        if (std::fabs((high[j] - low[j]) / room - 1.0) > kLimitTolerance)
            check.simplexPossible = false;
    return check;
}

CComponentDefinitionDlg::CComponentDefinitionDlg()
    : DesignDialog(dl::kComponentDialog, ids::kComponentDefinitionHelp, dl::kBackButton)
{
}

// Name and limits belong to the component shown, while `units` and `total` are shared by all of
// them and saved with whichever is on screen.
void CComponentDefinitionDlg::doDataExchange(DataExchange& dx)
{
    ComponentDefinition& c = component[static_cast<std::size_t>(current)];
    if (!dx.saving()) {
        showLetters(*this, components, current);
        // Each load of the fields clears the flag, so adjusted limits are redisplayed once per
        // adjustment.
        adjusted_ = false;
    }
    exchangeText(dx, dl::kEdit141, c.name, kNameLength, ids::kNameFieldBlank);
    exchangeText(dx, dl::kEdit144, units, kUnitsLength);
    if (editable) {
        modframework::ExchangeDoubleField(dx, dl::kEdit142, c.low);
        // The negated comparison is also true for a value that is not a number, which then goes to
        // the range check as well.
        if (dx.saving() && !(c.low >= 0.0))
            modframework::ValidateDoubleRange(dx, c.low, 0.0, 1e300);
        // Exchanged between the two limits on purpose: the check of the high limit needs the total
        // just typed.
        modframework::ExchangeDoubleField(dx, dl::kEdit145, total);
        if (dx.saving() && !(total >= kLimitTolerance))
            modframework::ValidateDoubleRange(dx, total, kLimitTolerance, 1e300);
        modframework::ExchangeDoubleField(dx, dl::kEdit143, c.high);
        if (dx.saving() && (c.low + kLimitTolerance > c.high || c.high > total))
            dx.fail(ids::kComponentHighsAboveTotal);
    }
    if (!dx.saving() || !checkingAll())
        return;
    for (int i = 0; i < components; ++i) {
        const std::string& name = component[static_cast<std::size_t>(i)].name;
        if (!IsValidVariableName(name, kNameLength))
            dx.fail(ids::kFactorNameInvalid, {letterOf(i)});
        for (int j = 0; j < i; ++j)
            if (SameName(name, component[static_cast<std::size_t>(j)].name, kNameLength))
                dx.fail(ids::kFactorNameRepeated, {letterOf(i)});
    }
    // Copies are handed to the check because it alters its arguments; the components take them
    // over only when it reports an adjustment.
    std::vector<double> low;
    std::vector<double> high;
    for (int i = 0; i < components; ++i) {
        low.push_back(component[static_cast<std::size_t>(i)].low);
        high.push_back(component[static_cast<std::size_t>(i)].high);
    }
    const ConstraintCheck check = CheckMixtureConstraints(low, high, total);
    // The new limits are stored and the flag set before the save is refused. The dialog therefore
    // stays open, and afterRefusal can put the adjusted values into the fields.
    if (check.message == ids::kConstraintsAdjusted) {
        for (int i = 0; i < components; ++i) {
            component[static_cast<std::size_t>(i)].low = low[static_cast<std::size_t>(i)];
            component[static_cast<std::size_t>(i)].high = high[static_cast<std::size_t>(i)];
        }
        adjusted_ = true;
        dx.fail(ids::kConstraintsAdjusted);
    }
    // Here the argument is a component number and is shown as an integer; the remaining messages
    // carry the total and go through shownNumber.
    if (check.message == ids::kComponentHighAboveTotal)
        dx.fail(ids::kComponentHighAboveTotal, {std::to_string(static_cast<int>(check.argument))});
    if (check.message != 0)
        dx.fail(check.message, {shownNumber(check.argument)});
    simplexPossible = check.simplexPossible;
    // Only a warning: the save still succeeds, and the caller learns from `simplexPossible` that
    // simplex designs are out.
    if (!simplexPossible)
        modframework::ShowWarningById(ids::kSimplexNotAvailable);
}

// After any other refusal the fields are left alone, so the user's rejected text stays there to be
// corrected.
void CComponentDefinitionDlg::afterRefusal()
{
    // The adjusted limits are shown for the user to accept or change.
    if (adjusted_)
        updateData(false);
}

bool CComponentDefinitionDlg::onInitDialog()
{
    const bool shown = DesignDialog::onInitDialog();
    // Names and units stay open when `editable` is off; the limits and the total are closed,
    // matching the part of the exchange that is skipped.
    for (const int id : {dl::kEdit142, dl::kEdit143, dl::kEdit145})
        enableControl(*this, id, editable);
    return shown;
}

void CComponentDefinitionDlg::onControl(int id, Notification code)
{
    const int chosen = letterIndex(id);
    if (code != Notification::Clicked || chosen < 0 || chosen == current)
        return;
    // The save covers the shared total too, so a bad total also prevents moving to another
    // component.
    if (!updateData(true)) {
        showLetters(*this, components, current);
        return;
    }
    current = chosen;
    updateData(false);
}

// --- Response Definition Options ---------------------------------------------------------

CResponseDefinitionDlg::CResponseDefinitionDlg()
    : DesignDialog(dl::kResponseDialog, ids::kResponseDefinitionHelp, dl::kBackButton)
{
}

// Responses have only a name and units, kept in parallel arrays indexed by `current`.
void CResponseDefinitionDlg::doDataExchange(DataExchange& dx)
{
    const auto i = static_cast<std::size_t>(current);
    if (!dx.saving())
        showLetters(*this, responses, current);
    exchangeText(dx, dl::kEdit141, name[i], kNameLength, ids::kNameFieldBlank);
    exchangeText(dx, dl::kEdit144, units[i], kUnitsLength);
    if (!dx.saving() || !checkingAll())
        return;
    // Whole names are checked and compared: two names that agree in their first characters
    // only are different columns.
    for (int r = 0; r < responses; ++r) {
        const std::string& response = name[static_cast<std::size_t>(r)];
        if (!IsValidVariableName(response, kNameLength))
            dx.fail(ids::kResponseNameInvalid, {std::to_string(r + 1)});
        for (int s = 0; s < r; ++s)
            if (SameName(response, name[static_cast<std::size_t>(s)], kNameLength))
                dx.fail(ids::kResponseNameRepeated, {std::to_string(r + 1)});
        // Responses and factors must not share a name. The caller supplies `factorNames`; if it is
        // empty this check passes. The response is reported by its number counted from 1, and the
        // class decides whether the message speaks of a component or a factor.
        for (const std::string& factorName : factorNames)
            if (SameName(response, factorName, kNameLength))
                dx.fail(designClass == records::kMixtureDesign ? ids::kResponseNamedAsComponent
                                                               : ids::kResponseNamedAsFactor,
                        {std::to_string(r + 1)});
    }
}

bool CResponseDefinitionDlg::onInitDialog()
{
    return DesignDialog::onInitDialog();
}

void CResponseDefinitionDlg::onControl(int id, Notification code)
{
    const int chosen = letterIndex(id);
    if (code != Notification::Clicked || chosen < 0 || chosen == current)
        return;
    // As in the factor dialog, a refused save leaves `current` unchanged and puts the mark back on
    // its letter.
    if (!updateData(true)) {
        showLetters(*this, responses, current);
        return;
    }
    current = chosen;
    updateData(false);
}

// --- Design Selection --------------------------------------------------------------------

constexpr int kListPointSize = 8;

// The class is fixed at construction because the help context handed to the base depends on it.
CDesignSelectionDlg::CDesignSelectionDlg(int chosenClass)
    : DesignDialog(dl::kSelectionDialog,
                   chosenClass == records::kResponseSurfaceDesign ? ids::kResponseSurfaceSelectionHelp
                   : chosenClass == records::kMixtureDesign       ? ids::kMixtureSelectionHelp
                                                                  : ids::kDesignSelectionHelp,
                   dl::kBackButton),
      designClass(chosenClass)
{
}

// Refills from one of two prepared lists, so `selection` is an index into the list that
// `displayBlocked` selects and means nothing without that flag. Emptying the control loses its
// selection; callers set it again afterwards.
void CDesignSelectionDlg::fillList()
{
    platform::DialogItem* list = getDlgItem(dl::kDesignList);
    if (!list)
        return;
    list->resetContent();
    for (const std::string& text : displayBlocked ? allTexts : unblockedTexts)
        list->addString(text);
}

void CDesignSelectionDlg::doDataExchange(DataExchange& dx)
{
    dx.check(dl::kCheck107, displayBlocked);
    dx.comboIndex(dl::kDesignList, selection);
    // A list with nothing selected gives a negative index, which is read as the first design.
    if (dx.saving() && selection < 0)
        selection = 0;
}

bool CDesignSelectionDlg::onInitDialog()
{
    if (designClass == records::kResponseSurfaceDesign)
        setCaption(modframework::LoadResString(ids::kSurfaceSelectionTitle));
    else if (designClass == records::kMixtureDesign)
        setCaption(modframework::LoadResString(ids::kMixtureSelectionTitle));
    // A remembered selection may come from a longer list; one outside the list about to be shown
    // falls back to the first line. The test must use the list `displayBlocked` picks, as fillList
    // does.
    const std::size_t shown = (displayBlocked ? allTexts : unblockedTexts).size();
    if (selection < 0 || static_cast<std::size_t>(selection) >= shown)
        selection = 0;
    const bool result = DesignDialog::onInitDialog();
    fillList();
    // Has to come after fillList, since a line can be selected only once it has been added.
    if (platform::DialogItem* list = getDlgItem(dl::kDesignList))
        list->setCurSel(selection);
    const int heading = designClass == records::kResponseSurfaceDesign ? ids::kSurfaceListHeading
                        : designClass == records::kMixtureDesign       ? ids::kMixtureListHeading
                                                                       : ids::kScreeningListHeading;
    setControlText(*this, dl::kStatic306, modframework::LoadResString(heading));
    // The headings and the catalogue's lines are columns of characters: one fixed-pitch font
    // keeps every column under its heading.
    for (const int id : {dl::kStatic306, dl::kDesignList})
        if (platform::DialogItem* item = getDlgItem(id))
            platform::useFixedPitchFont(*item, kListPointSize);
    // Mixture designs offer no choice of blocked designs, so the box is closed.
    if (designClass == records::kMixtureDesign)
        enableControl(*this, dl::kCheck107, false);
    return result;
}

void CDesignSelectionDlg::onControl(int id, Notification code)
{
    if (id != dl::kCheck107 || code != Notification::Clicked)
        return;
    // Stored at once rather than at the next save, because fillList reads the member.
    if (platform::DialogItem* check = getDlgItem(dl::kCheck107))
        displayBlocked = check->check() == 1 ? 1 : 0;
    fillList();
    // The old index would point to a different design in the other list, so the choice starts over
    // at the top.
    selection = 0;
    if (platform::DialogItem* list = getDlgItem(dl::kDesignList))
        list->setCurSel(0);
}

// --- Design options ----------------------------------------------------------------------

int ShownRuns(const DesignOptions& o, int centerPoints, int replicates)
{
    const long long blocks = o.blocks;
    // `replicates` counts extra copies, hence the + 1, and centre points are given per block. With
    // 8 base runs, 3 centre points, 2 blocks and 1 replicate, replicated centre points give (8 +
    // 6) * 2 = 28 runs; otherwise it is 8 * 2 + 6 = 22.
    const long long runs = o.replicateCenterPoints
                               ? (o.baseRuns + centerPoints * blocks) * (replicates + 1LL)
                               : o.baseRuns * (replicates + 1LL) + centerPoints * blocks;
    // The sum is formed in a wider type and limited here, so large typed numbers cannot wrap round
    // in the int returned.
    return static_cast<int>(std::clamp<long long>(runs, INT32_MIN, INT32_MAX));
}

// Derives the figure from the same run count the dialog shows. A negative replicate count,
// possible while the user is still typing, is passed on as 0.
int ShownErrorDf(const DesignOptions& o, int centerPoints, int replicates)
{
    const std::int64_t df = DesignErrorDf(o.designClass, ShownRuns(o, centerPoints, replicates), o.blocks,
                                          std::max(replicates, 0), o.baseErrorDf, o.baseRuns, o.factors);
    return static_cast<int>(std::clamp<std::int64_t>(df, INT32_MIN, INT32_MAX));
}

// Design type 4 takes its counts from a small table by number of factors, with 12 for any k not
// listed. Other types use a formula in which the last half rounds before truncation: 2 factors and
// 4 cube runs give (4 - 2) * 2 + 4.5 = 8.5, so 8; 3 factors and 8 cube runs give 9.81, so 9.
int RotatableOrthogonalCenterPoints(int designType, int k, double cubeRuns)
{
    if (designType == 4) {
        switch (k) {
        case 4:
            return 7;
        case 5:
        case 6:
            return 8;
        case 7:
            return 10;
        default:
            return 12;
        }
    }
    return static_cast<int>((2.0 * std::sqrt(cubeRuns) - k) * 2.0 + 4.5);
}

// Only type 1, the orthogonal distance, depends on the centre points. With k = 2, 4 cube runs and
// 5 centre points the total is 13, the root difference is 1.606, and the distance comes to 1.267.
double AxialDistance(int alphaType, double cubeRuns, int k, int centerPoints)
{
    switch (alphaType) {
    case 1: {
        const double root = std::sqrt(centerPoints + 2.0 * k + cubeRuns) - std::sqrt(cubeRuns);
        return std::pow(root * root * cubeRuns / 4.0, 0.25);
    }
    // Type 3 puts the axial points on the faces of the cube.
    case 3:
        return 1.0;
    // Types 0 and 2 both use the rotatable distance, the fourth root of the cube runs: 8 runs give
    // 1.68179. Type 2 differs only in the number of centre points.
    default:
        return std::pow(cubeRuns, 0.25);
    }
}

// Balances one axial block against the blocks - 1 that share the cube runs, each with
// `centerPoints` centre points. For k = 2, 4 cube runs, 3 centre points and 2 blocks it is
// sqrt(3.5 / 1.75) = 1.414. `k` and `cubeRuns` are divisors and must not be zero.
double BlockedAxialDistance(double cubeRuns, int k, int centerPoints, int blocks)
{
    return std::sqrt(k * (1.0 + centerPoints / (2.0 * k)) / (1.0 + centerPoints * (blocks - 1.0) / cubeRuns));
}

CDesignOptionsDlg::CDesignOptionsDlg(Form form, int helpContext)
    : DesignDialog(form == Form::kScreening       ? dl::kScreeningOptionsDialog
                   : form == Form::kComposite     ? dl::kCompositeDialog
                                                  : dl::kBlockedCompositeDialog,
                   helpContext, dl::kOptionsBackButton),
      form_(form)
{
}

// Reads a field for the live figures without raising a message: text that does not parse counts as
// 0. The cast is needed because getDlgItem is not const; nothing is changed through it.
int CDesignOptionsDlg::typedInt(int control) const
{
    auto* self = const_cast<CDesignOptionsDlg*>(this);
    platform::DialogItem* item = self->getDlgItem(control);
    long value = 0;
    if (!item || !modframework::ParseIntText(item->text(), true, value))
        return 0;
    // Limited to a million either way, so a long run of digits still fits the int and keeps the
    // later products moderate.
    return static_cast<int>(std::clamp<long>(value, -1000000, 1000000));
}

void CDesignOptionsDlg::doDataExchange(DataExchange& dx)
{
    DesignOptions& o = options;
    dx.check(dl::kCheck108, o.randomize);
    dx.radio(dl::kRadio176, o.placement);
    // Only the composite form has the axial-distance buttons, so the other forms leave `alphaType`
    // alone.
    if (form_ == Form::kComposite)
        dx.radio(dl::kRadio182, o.alphaType);
    if (o.centerPointsAllowed) {
        modframework::ExchangeIntField(dx, dl::kEdit141, o.centerPoints);
        if (dx.saving()) {
            modframework::ValidateIntRange(dx, o.centerPoints, o.minimumCenterPoints, records::kMostDesignCenterPoints);
            if (o.evenCenterPoints && o.centerPoints % 2 != 0)
                dx.fail(ids::kCenterPointsNotEven);
            // Placement 1 spreads the centre points evenly through the runs, so above three the
            // gaps between them must divide the base runs. With 16 base runs, 5 centre points
            // leave 4 gaps and pass; 4 leave 3 gaps and are refused.
            if (form_ != Form::kBlockedComposite && o.placement == 1 && o.centerPoints > 3 &&
                o.baseRuns % (o.centerPoints - 1) != 0)
                dx.fail(ids::kCenterPointsNotSpaced, {std::to_string(o.centerPoints), std::to_string(o.baseRuns)});
        }
    }
    modframework::ExchangeIntField(dx, dl::kEdit142, o.replicates);
    // Counts additional replicates, so 0 is valid and means the design is run once.
    if (dx.saving())
        modframework::ValidateIntRange(dx, o.replicates, 0, 31);
}

// Opens the centre-point controls as a group, then narrows them; the order matters because the
// group loop would reopen controls closed earlier.
void CDesignOptionsDlg::enablePlacement()
{
    const bool allowed = options.centerPointsAllowed;
    for (const int id :
         {dl::kCenterPointGroup, dl::kEdit141, dl::kStatic373, dl::kRadio177, dl::kRadio178, dl::kRadio181})
        enableControl(*this, id, allowed);
    int randomize = options.randomize;
    // The box on screen wins over the stored option, which may lag behind it. Random placement,
    // the first button, makes sense only in a randomized design.
    if (platform::DialogItem* check = getDlgItem(dl::kCheck108))
        randomize = check->check();
    enableControl(*this, dl::kRadio176, allowed && randomize == 1);
    // Type 2 computes the number of centre points itself, so the field is closed to typing.
    if (form_ == Form::kComposite && options.alphaType == 2)
        enableControl(*this, dl::kEdit141, false);
}

// Works from the text now in the fields, not from the saved options, so the figures follow the
// typing even when the values would not pass a save.
void CDesignOptionsDlg::showCounts()
{
    const int c = typedInt(dl::kEdit141);
    const int r = typedInt(dl::kEdit142);
    const int runs = ShownRuns(options, c, r);
    setControlText(*this, dl::kStatic307, std::to_string(runs));
    setControlText(*this, dl::kStatic372, std::to_string(ShownErrorDf(options, c, r)));
    if (form_ == Form::kComposite)
        setControlText(*this, dl::kStatic443,
                       shownNumber(AxialDistance(options.alphaType, options.cubeRuns, options.factors, c)));
    if (form_ == Form::kBlockedComposite) {
        // The plain rotatable distance is shown beside the one that suits the blocks, for
        // comparison.
        setControlText(*this, dl::kStatic546, shownNumber(std::pow(options.cubeRuns, 0.25)));
        setControlText(*this, dl::kStatic443,
                       shownNumber(BlockedAxialDistance(options.cubeRuns, options.factors, c, options.blocks)));
    }
}

bool CDesignOptionsDlg::onInitDialog()
{
    DesignOptions& o = options;
    // Random placement is closed without randomization, so even spacing replaces it before the
    // base class sets up the dialog.
    if (!o.randomize && o.placement == 0)
        o.placement = 1;
    if (form_ == Form::kScreening && o.kind == 1)
        setCaption(modframework::LoadResString(ids::kThreeLevelOptionsTitle));
    else if (form_ == Form::kScreening && o.kind == 2)
        setCaption(modframework::LoadResString(ids::kBlockedScreeningOptionsTitle));
    const bool shown = DesignDialog::onInitDialog();
    setControlText(*this, dl::kStatic306, o.baseName);
    // The count is entered per block, and ShownRuns multiplies it by the number of blocks.
    if (o.blocks > 1)
        setControlText(*this, dl::kStatic373, modframework::LoadResString(ids::kNumberPerBlockLabel));
    enableControl(*this, dl::kGeneratorsButton, !o.generatorWords.empty());
    // Placement comes first here and in onControl, then the counts, which depend on the field
    // contents.
    enablePlacement();
    showCounts();
    return shown;
}

void CDesignOptionsDlg::onControl(int id, Notification code)
{
    if ((id == dl::kEdit141 || id == dl::kEdit142) && code == Notification::EditChange) {
        // Setting the field from code can raise the same notification as typing; the flag
        // suppresses that refresh because the handler refreshes once at its end.
        if (!settingMinimum_)
            showCounts();
        return;
    }
    if (code != Notification::Clicked)
        return;
    if (id == dl::kCheck108) {
        if (platform::DialogItem* check = getDlgItem(dl::kCheck108))
            options.randomize = check->check();
        // Turning randomization off while random placement is marked moves the mark to even
        // spacing, since the random button is about to be closed.
        if (!options.randomize)
            if (platform::DialogItem* random = getDlgItem(dl::kRadio176); random && random->check() == 1) {
                random->setCheck(0);
                if (platform::DialogItem* spaced = getDlgItem(dl::kRadio177))
                    spaced->setCheck(1);
            }
        enablePlacement();
        return;
    }
    if (id == dl::kGeneratorsButton) {
        // The generators dialog gets copies of the words and signs, and the signs come back only
        // when it ends with OK.
        CDesignGeneratorsDlg generators(options.generatorWords, options.signFlags);
        if (generators.doModal() == platform::kIdOk)
            options.signFlags = generators.signFlags;
        return;
    }
    if (form_ == Form::kComposite && (id == dl::kRadio182 || id == dl::kRadio234 || id == dl::kRadio235 ||
                                      id == dl::kRadio236)) {
        // Stored immediately, because enablePlacement and showCounts both read the member. The
        // numbers follow the order of the buttons, as the radio exchange in doDataExchange
        // expects.
        options.alphaType = id == dl::kRadio182 ? 0 : id == dl::kRadio234 ? 1 : id == dl::kRadio235 ? 2 : 3;
        if (options.alphaType == 2) {
            // Choosing this type overwrites whatever number of centre points was typed.
            settingMinimum_ = true;
            setControlText(*this, dl::kEdit141,
                           std::to_string(RotatableOrthogonalCenterPoints(options.designType, options.factors,
                                                                          options.cubeRuns)));
            settingMinimum_ = false;
        }
        enablePlacement();
        showCounts();
    }
}

// --- Mixture Design Options --------------------------------------------------------------

CMixtureDesignOptionsDlg::CMixtureDesignOptionsDlg()
    : DesignDialog(dl::kMixtureOptionsDialog, ids::kMixtureDesignOptionsHelp, dl::kOptionsBackButton)
{
}

void CMixtureDesignOptionsDlg::doDataExchange(DataExchange& dx)
{
    MixtureOptions& o = options;
    dx.radio(dl::kRadio176, o.model);
    dx.check(dl::kCheck107, o.augment);
    dx.check(dl::kCheck108, o.randomize);
    // Exchanged as text rather than through ExchangeIntField so that an empty field can be
    // accepted and read as 0.
    std::string text = dx.saving() ? std::string() : std::to_string(o.replicatePoints);
    dx.text(dl::kEdit142, text);
    if (dx.saving()) {
        long value = 0;
        if (modframework::IsBlankString(text))
            value = 0;
        else if (!modframework::ParseIntText(text, true, value))
            dx.fail(ids::kPromptInteger);
        // The check runs on the long value, before it is narrowed to int.
        modframework::ValidateIntRange(dx, value, 0, records::kMostMixtureExtraBlends);
        o.replicatePoints = static_cast<int>(value);
    }
}

// Takes model, augmentation and extra points from the controls as they stand, with the stored
// options as fallback for the first two. A model of 10 runs with 4 augmenting runs and 2 extra
// points shows 16.
void CMixtureDesignOptionsDlg::showRuns()
{
    int model = options.model;
    // The fourth button's id is named separately because it does not continue the sequence of the
    // first three.
    for (int m = 0; m < 4; ++m)
        if (platform::DialogItem* button = getDlgItem(m < 3 ? dl::kRadio176 + m : dl::kRadio181);
            button && button->check() == 1)
            model = m;
    int augment = options.augment;
    if (platform::DialogItem* check = getDlgItem(dl::kCheck107))
        augment = check->check();
    long points = 0;
    if (platform::DialogItem* edit = getDlgItem(dl::kEdit142))
        modframework::ParseIntText(edit->text(), true, points);
    const auto m = static_cast<std::size_t>(std::clamp(model, 0, 3));
    const long runs = options.modelRuns[m] + (augment ? options.augmentRuns[m] : 0) + points;
    setControlText(*this, dl::kStatic307, std::to_string(runs));
}

bool CMixtureDesignOptionsDlg::onInitDialog()
{
    // The cubic model falls back to the one before it, ahead of the base class setup, so a closed
    // button does not stay selected.
    if (!options.cubicAllowed && options.model == 3)
        options.model = 2;
    const bool shown = DesignDialog::onInitDialog();
    // With two components both the special third model and the full cubic are closed.
    enableControl(*this, dl::kRadio181, options.cubicAllowed && options.components > 2);
    if (options.components == 2)
        enableControl(*this, dl::kRadio178, false);
    setControlText(*this, dl::kStatic306, options.baseName);
    showRuns();
    return shown;
}

void CMixtureDesignOptionsDlg::onControl(int id, Notification code)
{
    // Covers the controls that showRuns reads; randomization is absent because it does not alter
    // the count.
    if ((id == dl::kEdit142 && code == Notification::EditChange) ||
        (code == Notification::Clicked && (id == dl::kCheck107 || id == dl::kRadio176 || id == dl::kRadio177 ||
                                           id == dl::kRadio178 || id == dl::kRadio181)))
        showRuns();
}

// --- Design Generators -------------------------------------------------------------------

CDesignGeneratorsDlg::CDesignGeneratorsDlg(std::vector<std::string> words, std::array<int, kMostFactors> signs)
    : HelpedDialog(dl::kGeneratorsDialog, ids::kDesignGeneratorsHelp), signFlags(signs), words_(std::move(words))
{
}

bool CDesignGeneratorsDlg::onInitDialog()
{
    const bool shown = HelpedDialog::onInitDialog();
    for (int row = 0; row < kMostGeneratorRows; ++row) {
        // The size test must come first, as there may be fewer words than rows. An unused row is
        // shown blank with its sign list closed.
        const bool used = static_cast<std::size_t>(row) < words_.size() && !words_[static_cast<std::size_t>(row)].empty();
        const std::string word = used ? words_[static_cast<std::size_t>(row)] : std::string();
        // The first character is the generated factor and the rest its generator: "EABC" appears
        // as "E =" and "ABC".
        setControlText(*this, dl::kFirstGeneratorLetter + row, used ? word.substr(0, 1) + " =" : std::string());
        setControlText(*this, dl::kFirstGeneratorRest + row, used ? word.substr(1) : std::string());
        if (platform::DialogItem* sign = getDlgItem(dl::kFirstGeneratorSign + row)) {
            sign->resetContent();
            sign->addString("+");
            sign->addString("-");
            // Index 1 is the minus sign, matching the order of the two strings added and the test
            // in onOK.
            sign->setCurSel(signFlags[static_cast<std::size_t>(row)] ? 1 : 0);
            sign->enable(used);
        }
    }
    return shown;
}

// Signs are read here only, so closing the dialog any other way leaves `signFlags` as passed in.
// Rows without a word keep their flag.
void CDesignGeneratorsDlg::onOK()
{
    for (int row = 0; row < kMostGeneratorRows && static_cast<std::size_t>(row) < words_.size(); ++row)
        if (platform::DialogItem* sign = getDlgItem(dl::kFirstGeneratorSign + row))
            signFlags[static_cast<std::size_t>(row)] = sign->curSel() == 1 ? 1 : 0;
    HelpedDialog::onOK();
}

// --- Augment Design ----------------------------------------------------------------------

namespace {
// The order ties three things together: the position is the index into `enabled` and the button's
// place in the group whose choice goes to `action`.
constexpr std::array<int, 6> kActionButtons{dl::kRadio176, dl::kRadio177, dl::kRadio178,
                                            dl::kRadio181, dl::kRadio182, dl::kRadio234};
constexpr double kLargestLevel = 9999999.99;
} // namespace

CAugmentDesignDlg::CAugmentDesignDlg() : HelpedDialog(dl::kAugmentDialog, ids::kAugmentDesignHelp) {}

void CAugmentDesignDlg::doDataExchange(DataExchange& dx)
{
    dx.radio(dl::kRadio176, action);
}

bool CAugmentDesignDlg::onInitDialog()
{
    const bool shown = HelpedDialog::onInitDialog();
    // The caller decides beforehand which actions suit the design; this only reflects its flags.
    for (std::size_t i = 0; i < kActionButtons.size(); ++i)
        enableControl(*this, kActionButtons[i], enabled[i]);
    return shown;
}

CReplicateDesignDlg::CReplicateDesignDlg() : HelpedDialog(dl::kReplicateDialog, ids::kReplicateDesignHelp) {}

void CReplicateDesignDlg::doDataExchange(DataExchange& dx)
{
    modframework::ExchangeIntField(dx, dl::kEdit141, replicates);
    // At least one replicate is required, since here the number is what gets added to an existing
    // design.
    if (dx.saving())
        modframework::ValidateIntRange(dx, replicates, 1, 100);
}

CFactorChoiceDlg::CFactorChoiceDlg(int mode)
    : HelpedDialog(dl::kFactorChoiceDialog, mode == kClearFactor ? ids::kClearFactorHelp : ids::kFactorChoiceHelp),
      mode_(mode)
{
}

void CFactorChoiceDlg::doDataExchange(DataExchange& dx)
{
    dx.radio(dl::kRadio176, chosen);
    // No selection or a button beyond the factors is read as the first factor, so the caller gets
    // a valid index as long as there is at least one.
    if (dx.saving() && (chosen < 0 || chosen >= factors))
        chosen = 0;
}

bool CFactorChoiceDlg::onInitDialog()
{
    if (mode_ == kClearFactor)
        setCaption(modframework::LoadResString(ids::kClearAFactor));
    const bool shown = HelpedDialog::onInitDialog();
    if (mode_ == kClearFactor)
        setControlText(*this, dl::kStatic306, modframework::LoadResString(ids::kFactorToClear));
    // The letter buttons serve as the choices, captioned with the factor names without their
    // trailing blanks; surplus buttons are blanked and disabled.
    for (std::size_t i = 0; i < kLetterButtons.size(); ++i) {
        const bool used = static_cast<int>(i) < factors;
        setControlText(*this, kLetterButtons[i], used ? TrimmedRight(names[i]) : std::string());
        enableControl(*this, kLetterButtons[i], used);
    }
    return shown;
}

CFoldoverDesignDlg::CFoldoverDesignDlg() : HelpedDialog(dl::kFoldoverDialog, ids::kFoldoverDesignHelp) {}

void CFoldoverDesignDlg::doDataExchange(DataExchange& dx)
{
    exchangeText(dx, dl::kEdit141, name, kNameLength, ids::kNameFieldBlank);
    exchangeText(dx, dl::kEdit142, low, kLevelTextLength, ids::kLowFieldBlank);
    exchangeText(dx, dl::kEdit143, high, kLevelTextLength, ids::kHighFieldBlank);
    exchangeText(dx, dl::kEdit144, units, kUnitsLength);
    dx.check(dl::kCheck107, continuous);
    if (!dx.saving())
        return;
    // The new factor becomes a sheet column: its name must be one and must not repeat another.
    const std::string letter = letterOf(static_cast<int>(factorNames.size()));
    // The letter is that of the next factor: with five existing names, messages speak of F.
    if (!IsValidVariableName(name, kNameLength))
        dx.fail(ids::kFactorNameInvalid, {letter});
    for (const std::string& other : factorNames)
        if (SameName(name, other, kNameLength))
            dx.fail(ids::kFactorNameRepeated, {letter});
    // The clash is reported by the number of the existing response, counted from 1, not by the new
    // factor's letter.
    for (std::size_t r = 0; r < responseNames.size(); ++r)
        if (SameName(name, responseNames[r], kNameLength))
            dx.fail(ids::kResponseNamedAsFactor, {std::to_string(r + 1)});
    // The levels follow the rule of the factor dialog: numeric and low before high when
    // continuous, any nonblank text otherwise.
    if (continuous) {
        const double lowValue = numberOf(dx, low, -kLargestLevel, kLargestLevel);
        numberOf(dx, high, lowValue + kLimitTolerance, kLargestLevel);
    }
}

bool CFoldoverDesignDlg::onInitDialog()
{
    const bool shown = HelpedDialog::onInitDialog();
    // Closing the box leaves `continuous` at the value the caller set, so that value decides how
    // the levels are checked.
    if (!continuousAllowed)
        enableControl(*this, dl::kCheck107, false);
    return shown;
}

} // namespace dumarel
