/*
 * Answers the dialogs, message boxes and file dialogs of a run that has no user. While a
 * DialogStep lives it is the dialog driver: drive fills in each dialog's controls, presses OK and
 * cancels what was refused, and outcome afterwards turns the recorded flags into an exit status.
 * Setting a value can open another dialog, so drive may be entered again before the outer call has
 * finished, and the members carry the state between these levels. The hooks and the driver are put
 * back by destructors, so overlapping objects of one kind must end in reverse order of their
 * creation.
 */
#include "tools/dialog_steps.h"

#include <algorithm>
#include <exception>
#include <ostream>
#include <span>
#include <string_view>

#include "platform/text_encoding.h"
#include "tools/headless_run.h"
#include "tools/run_options.h"

namespace orvan::run {

// The hook holds this object and the stream by address, so the log must not move and err must
// outlive it. Each message is recorded before it is answered.
MessageLog::MessageLog(std::ostream& err)
    : previous_(platform::setMessageBoxHook([this, &err](const platform::MessageBoxRequest& request) {
          shown_.push_back({request.messageId, request.text});
          err << "message " << request.messageId << ": " << platform::cp1252ToUtf8(request.text) << '\n';
          const unsigned buttons = request.style & platform::kMbButtonMask;
          const bool question = buttons == platform::kMbYesNo || buttons == platform::kMbYesNoCancel;
          // The chosen answer is used only if the box offers it. With Cancel chosen, a
          // Yes/No/Cancel box gets Cancel, while a Yes/No box falls back to its default, as does
          // any box that is not a question.
          const bool offered = answer_ == platform::kIdYes || answer_ == platform::kIdNo ||
                               (answer_ == platform::kIdCancel && buttons == platform::kMbYesNoCancel);
          return question && offered ? answer_ : platform::defaultAnswer(request.style);
      }))
{
}

MessageLog::~MessageLog()
{
    platform::setMessageBoxHook(std::move(previous_));
}

FileDialogRefusal::FileDialogRefusal(std::ostream& err)
    : previous_(platform::setFileDialogHook([this, &err](const platform::FileDialogRequest& request) {
          // A prepared file name serves one open dialog. A save dialog is cancelled and leaves the
          // name waiting for the next open dialog.
          if (!request.save && nextOpen_) {
              std::optional<std::string> chosen = std::move(nextOpen_);
              // Moving from an optional leaves it engaged, so without the reset the next open
              // dialog would be given a moved-from string.
              nextOpen_.reset();
              return chosen;
          }
          err << "orvan-run: file dialog \"" << platform::cp1252ToUtf8(request.title) << "\" cancelled\n";
          return std::optional<std::string>();
      }))
{
}

FileDialogRefusal::~FileDialogRefusal()
{
    platform::setFileDialogHook(std::move(previous_));
}

// Returns the settings as copies in the order they were stored; none for this template gives an
// empty list.
std::vector<Setting> TemplateSettings::of(int templateId) const
{
    std::vector<Setting> found;
    for (const auto& [id, setting] : settings_)
        if (id == templateId)
            found.push_back(setting);
    return found;
}

// Gives the first template id that has settings but was never recorded as opened by drive, or 0
// when there is none.
int TemplateSettings::unopened() const
{
    for (const auto& [id, setting] : settings_)
        if (!opened_.contains(id))
            return id;
    return 0;
}

namespace {

// Indexes from 0 joined by commas; -1 is the list's last entry.
std::optional<std::vector<int>> indexList(std::string_view text, int count)
{
    auto indexes = numberList(text, -1);
    // For an empty list -1 turns into 0 - 1 = -1 and stays negative, which setControl reports as
    // "no item at all".
    if (indexes)
        for (int& index : *indexes)
            index = index == -1 ? count - 1 : index;
    return indexes;
}

// The edit field of the check box's row: the k-th check box of the dialog pairs with its k-th
// edit field; 0 when there is none.
int pairedEditField(const platform::Dialog& dialog, int checkBox)
{
    std::vector<int> boxes;
    std::vector<int> edits;
    for (const platform::DialogControl& control : dialog.dialogTemplate().controls) {
        if (control.kind == platform::ControlKind::CheckBox)
            boxes.push_back(control.id);
        else if (control.kind == platform::ControlKind::Edit)
            edits.push_back(control.id);
    }
    // Pairing goes by position in the template, not by id or place on screen. With check boxes 10
    // and 11 and the single edit field 20, box 10 gets 20, and box 11 has k = 1, beyond the list,
    // and gets 0.
    const auto box = std::find(boxes.begin(), boxes.end(), checkBox);
    const auto k = static_cast<std::size_t>(box - boxes.begin());
    return box != boxes.end() && k < edits.size() ? edits[k] : 0;
}

// The control as a user can reach it: shown and enabled.
platform::DialogItem* usableControl(platform::Dialog& dialog, int id)
{
    platform::DialogItem* item = dialog.getDlgItem(id);
    // A missing, a hidden and a disabled control all give null, so callers treat them alike.
    return item && item->isVisible() && item->isEnabled() ? item : nullptr;
}

} // namespace

void listFields(platform::DialogSession& session, int item, std::ostream& out)
{
    out << "=== fields " << item << ' ' << session.templateId() << ':';
    // Only edit fields usable at this moment are listed, in template order. Item 0 and template
    // 500 with fields 116 and 122 give "=== fields 0 500: 116 122".
    for (const platform::DialogControl& control : session.dialog().dialogTemplate().controls)
        if (control.kind == platform::ControlKind::Edit && usableControl(session.dialog(), control.id))
            out << ' ' << control.id;
    out << '\n';
}

namespace {

// Sets the control as a user would; the reason when the value does not suit the control.
std::optional<std::string> setControl(platform::DialogSession& session, platform::DialogItem& item,
                                      const std::string& value)
{
    using platform::ControlKind;
    const int id = item.id();
    const std::string which = "control " + std::to_string(id);
    switch (item.kind()) {
    case ControlKind::Edit:
        session.setText(id, value);
        return std::nullopt;
    case ControlKind::CheckBox: {
        const auto state = wholeNumber(value);
        if (!state || (*state != 0 && *state != 1))
            return which + " is a check box: 0 or 1, not " + value;
        // A box already in the wanted state is left alone.
        if (session.check(id) != *state)
            session.setCheck(id, *state);
        return std::nullopt;
    }
    case ControlKind::RadioButton:
        // A radio button cannot be switched off by itself, only by choosing another one, so 0 is
        // refused.
        if (value != "1")
            return which + " is a radio button: 1, not " + value;
        session.chooseRadio(id);
        return std::nullopt;
    case ControlKind::PushButton:
    case ControlKind::DefaultButton:
    case ControlKind::BitmapButton:
        if (value != "1")
            return which + " is a push button: 1, not " + value;
        // The press may open a further dialog, which is driven to its end before this returns, and
        // it may close the present one. The caller therefore has to look at the session again.
        session.press(id);
        return std::nullopt;
    case ControlKind::ListBox:
    case ControlKind::ComboBox: {
        const auto indexes = indexList(value, item.count());
        if (!indexes)
            return which + " takes item indexes from 0 or -1 for the last, not " + value;
        // All indexes are checked before anything is selected, so a bad list leaves the control
        // unchanged.
        for (const int index : *indexes)
            if (index < 0 || index >= item.count())
                return which + " has no item " + (index < 0 ? std::string("at all") : std::to_string(index));
        // A list box with either bit of 0x808 in its style is given the whole list of indexes;
        // other list boxes and every combo box need exactly one.
        const bool several = item.kind() == ControlKind::ListBox && (item.control().style & 0x808) != 0;
        if (several) {
            session.selectItems(id, *indexes);
        } else if (indexes->size() != 1) {
            return which + " takes one item index, not " + value;
        } else if (item.kind() == ControlKind::ListBox) {
            session.selectItem(id, indexes->front());
        } else {
            item.setCurSel(indexes->front());
        }
        // The dialog is told after the selection is in place, so its handler sees the new state
        // and can enable controls that later values need.
        session.dialog().notify(id, platform::Notification::SelChange);
        return std::nullopt;
    }
    case ControlKind::Slider:
    case ControlKind::ScrollBar: {
        const auto position = wholeNumber(value);
        if (!position)
            return which + " is a slider: a position, not " + value;
        session.setSliderPos(id, *position);
        session.dialog().notify(id, platform::Notification::Scroll);
        return std::nullopt;
    }
    default:
        return which + " takes no value";
    }
}

} // namespace

// The driver keeps a reference to failed, which must live as long as the driver is installed.
platform::DialogDriver guardedDriver(std::function<void(platform::DialogSession&)> drive,
                                     std::optional<std::string>& failed)
{
    platform::DialogDriver driver;
    driver.drive = [drive = std::move(drive), &failed](platform::DialogSession& session) {
        try {
            drive(session);
        } catch (const std::exception& failure) {
            // The first failure is kept, so a later one that follows from it does not hide the
            // cause.
            if (!failed)
                failed = failure.what();
            // After an exception nobody drives the dialog any more, so it is closed here if it is
            // still open.
            if (session.isOpen())
                session.dialog().endDialog(platform::kIdCancel);
        }
    };
    return driver;
}

// applied_ takes its size from the member settings_, because the parameter has already been moved
// from. This needs settings_ to be declared before applied_.
DialogStep::DialogStep(StepDialogs kind, std::vector<Setting> settings, const RunDialogs& run,
                       std::map<int, std::string> fields)
    : kind_(kind), settings_(std::move(settings)), applied_(settings_.size(), false), fields_(std::move(fields)),
      run_(run)
{
    previous_ = platform::setDialogDriver(
        guardedDriver([this](platform::DialogSession& session) { drive(session); }, failed_));
}

DialogStep::~DialogStep()
{
    platform::setDialogDriver(std::move(previous_));
}

// Both flags can be set: the failure text is then printed, but the status is that of a refusal.
// Fields without a place are reported only if a dialog opened, while an unapplied setting is
// reported in either case, and only the first one found is named.
int DialogStep::outcome(const std::string& where, std::ostream& err) const
{
    if (failed_)
        err << "orvan-run: " << where << ": " << *failed_ << '\n';
    if (refused_)
        return kRunInputRefused;
    if (failed_)
        return kRunFileOrUsageError;
    for (const auto& [field, text] : fields_)
        if (opened_ > 0 && !placed_.contains(field)) {
            err << "orvan-run: " << where << ": no dialog has field " << field << '\n';
            return kRunFileOrUsageError;
        }
    for (std::size_t k = 0; k < settings_.size(); ++k)
        if (!applied_[k]) {
            err << "orvan-run: " << where << ": no dialog has control " << settings_[k].control << '\n';
            return kRunFileOrUsageError;
        }
    return kRunDone;
}

void DialogStep::stop(platform::DialogSession& session, std::string why)
{
    // The reason is recorded before Cancel is pressed, so a dialog that opens from then on is
    // cancelled at once by drive.
    failed_ = std::move(why);
    session.press(platform::kIdCancel);
}

void DialogStep::drive(platform::DialogSession& session)
{
    if (refused_ || failed_) {
        session.press(platform::kIdCancel);
        return;
    }
    // setting_ is above zero only while set is running further up the call stack, so this dialog
    // was opened by a value.
    const bool pressedOpen = setting_ > 0;
    // A dialog that a value opens again after a message (the dialog behind it refused what this
    // one gave) would be given the same values for ever: the refusal ends the step.
    if (pressedOpen && run_.messages.count() != messagesAtSetting_) {
        refused_ = true;
        session.press(platform::kIdCancel);
        return;
    }
    run_.templates.opened(session.templateId());
    platform::Dialog& dialog = session.dialog();
    std::vector<Planned> planned;
    // opened_ is counted up only for dialogs not opened by a value, since && skips the increment
    // for the others.
    const bool first = !pressedOpen && opened_++ == 0;
    if (!pressedOpen && kind_ == StepDialogs::Launch && run_.fieldList)
        listFields(session, 0, *run_.fieldList);
    if (!pressedOpen && kind_ == StepDialogs::Launch)
        typeFields(session);
    // An Every step gives all its settings to each dialog, a First step to the first one only, and
    // a Launch step gives each dialog what has not been applied yet. A dialog opened by a value
    // gets none of them, only the settings for its template.
    for (std::size_t k = 0; k < settings_.size() && !pressedOpen; ++k)
        if (kind_ == StepDialogs::Every || (kind_ == StepDialogs::First ? first : !applied_[k]))
            planned.push_back({&settings_[k], k});
    // planned points into this vector, so it has to live until the loop below is done.
    const std::vector<Setting> given = run_.templates.of(session.templateId());
    // npos marks a setting that is not the step's own and so has no entry in applied_.
    for (const Setting& setting : given)
        planned.push_back({&setting, std::string::npos});
    // Lower order goes first, across both sources. The sort is stable, so at equal order the
    // step's own settings come before those of the template, each in the order given.
    std::stable_sort(planned.begin(), planned.end(),
                     [](const Planned& a, const Planned& b) { return a.setting->order < b.setting->order; });

    // Whether a control is usable is asked as its turn comes: a value before it may enable it.
    for (const Planned& step : planned) {
        const Setting& setting = *step.setting;
        platform::DialogItem* item = usableControl(dialog, setting.control);
        const std::string missing = " has no control " + std::to_string(setting.control);
        // Template settings name their dialog, so a missing control there is an error at once.
        if (!item && step.stepIndex == std::string::npos)
            return stop(session, "dialog " + std::to_string(session.templateId()) + missing);
        if (!item && kind_ == StepDialogs::First)
            return stop(session, "the input dialog" + missing);
        // Another dialog of the step may have it.
        if (!item)
            continue;
        if (auto why = set(session, *item, setting.value))
            return stop(session, *why);
        // A dialog that the value opened refused its own values or could not take them.
        if (refused_ || failed_) {
            if (session.isOpen())
                session.press(platform::kIdCancel);
            return;
        }
        if (!session.isOpen())
            return;
        if (setting.pairedText) {
            // The field is looked up after the box has been set, because ticking it may be what
            // enables the field. With no pair the id is 0, and the step stops if that gives no
            // usable control.
            const int field = pairedEditField(dialog, setting.control);
            if (!usableControl(dialog, field))
                return stop(session, "check box " + std::to_string(setting.control) + " has no target field");
            session.setText(field, *setting.pairedText);
        }
        if (step.stepIndex != std::string::npos)
            applied_[step.stepIndex] = true;
    }
    // A step's own first dialog, or any of an Every step, that stays open after OK refused it.
    accept(session, !pressedOpen && (kind_ == StepDialogs::Every || first));
}

std::optional<std::string> DialogStep::set(platform::DialogSession& session, platform::DialogItem& item,
                                           const std::string& value)
{
    // A dialog that opens meanwhile was opened by the value (a push button pressed).
    struct Counted {
        // The destructor lowers the count even if setControl throws; otherwise later dialogs would
        // pass for ones opened by a value.
        int& count;
        explicit Counted(int& values) : count(++values) {}
        ~Counted() { --count; }
    } counted(setting_);
    const std::size_t outer = messagesAtSetting_;
    // The count is the mark that drive compares with. If 3 messages have been shown when a button
    // is pressed, and its dialog opens a second time after a fourth, drive sees 4 against 3 and
    // takes it as a refusal. The outer mark is put back afterwards because these calls nest.
    messagesAtSetting_ = run_.messages.count();
    auto result = setControl(session, item, value);
    messagesAtSetting_ = outer;
    return result;
}

// The fields of the dialog are those after the fields of the launch's dialogs before it.
void DialogStep::typeFields(platform::DialogSession& session)
{
    const std::span<const int> controls = session.dialog().fieldControls();
    for (std::size_t k = 0; k < controls.size(); ++k) {
        // Numbers run on across the dialogs: after a first dialog with 2 fields, the first field
        // of the second is 2 + 0 + 1 = 3.
        const int number = fieldsBefore_ + static_cast<int>(k) + 1;
        if (const auto field = fields_.find(number); field != fields_.end()) {
            session.setText(controls[k], field->second);
            placed_.insert(number);
        }
    }
    // All fields of the dialog count, including those given no text, or the later numbers would
    // shift.
    fieldsBefore_ += static_cast<int>(controls.size());
}

// OK; a dialog that stays open refused when it showed a message (always where stayingRefuses)
// and is cancelled.
void DialogStep::accept(platform::DialogSession& session, bool stayingRefuses)
{
    // Counted just before OK, so messages that came up while the values were set do not count as a
    // refusal by OK.
    const std::size_t before = run_.messages.count();
    if (session.press(platform::kIdOk))
        return;
    const bool message = run_.messages.count() != before;
    if (message || stayingRefuses)
        refused_ = true;
    // A dialog that stays open without a message has given no reason, so one is supplied for
    // outcome to print. Where stayingRefuses is set as well, the status remains that of a refusal.
    if (!message)
        failed_ = "the dialog stayed open after OK";
    session.press(platform::kIdCancel);
}

} // namespace orvan::run
