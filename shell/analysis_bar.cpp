/*
 * Runs the analysis window's toolbar and holds the arithmetic behind it. A timer asks the window,
 * through the route callback, whether each button's command is available, and a click sends the
 * command along the same route. Slider moves and typed bounds are turned into positions from 0 to
 * 100, stored in the analysis record or the enlarged graph, and then handed to the callbacks the
 * window has set. Both brushing positions share one integer in the record, so the code that
 * changes one must unpack and keep the other. The bar is taken down through dispose, which cuts
 * the callbacks before the delayed deletion.
 */
#include "shell/analysis_bar.h"

#include <QAbstractSlider>
#include <QAbstractButton>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_window.h"
#include "analysis/framework/command_dispatch.h"
#include "analysis/framework/framework_state.h"
#include "kit/number_text.h"
#include "analysis/dialogs/program_dialog_support.h"
#include "platform/mdi_frames.h"
#include "records/casebook_record.h"

namespace orvan {
namespace toolbar {
namespace {

// Shifts an unsigned one, so n may be 0 to 31; bit(22) is 4194304.
constexpr std::uint32_t bit(int n)
{
    return std::uint32_t{1} << n;
}

// Bit positions in a pane's feature word, not masks; they go through bit() before being tested.
constexpr int kFeatureBrushing = 0;
constexpr int kFeatureJitter = 1;
constexpr int kFeatureLocate = 2;
constexpr int kFeatureRotation = 3;
constexpr int kFeatureIdentify = 4;
constexpr int kFeatureExclude = 22;
constexpr int kFeatureSmoothing = 23;

// These steps and the maximum decide where a slider lands. connectSlider and ShowBarGroup repeat
// the same 1, 4 and 0 to 100 as literals, so a change here has to be made there too.
constexpr int kLineStep = 1;
constexpr int kPageStep = 4;
constexpr int kSliderMaximum = 100;

} // namespace

// How often the enabling pass runs while the bar is shown.
constexpr int kEnablingIntervalMs = 250;
// The field's text of a bound: the number formatter's six digits in at most 16 characters.
constexpr int kBoundTextLength = 16;

// Gathers the facts buttonEnabled decides on. Without an enlarged graph the feature word stays 0,
// because the row is used as an index only after its range check; a negative row cast to size_t
// would index far outside the array.
ButtonState buttonState(const AnalysisWindow& window, const AnalysisRecord& record)
{
    ButtonState state;
    const int row = window.enlargedGraphRow();
    state.graphEnlarged = row >= 0 && row < records::kPaneCount;
    if (state.graphEnlarged)
        state.features = window.paneFeatureMask(record.graphPaneItem[static_cast<std::size_t>(row)]);
    state.lengthChanged = record.lengthChangedAtSetup != 0;
    state.labelLoaded = record.labelEntry.hasData();
    state.saveResults = HasSaveResults(record.slot);
    return state;
}

// Decides from the gathered state alone, so it needs no window.
std::optional<bool> buttonEnabled(int command, const ButtonState& s)
{
    // Requires an enlarged graph as well as the bit, so a feature word left in the state cannot
    // enable a tool by itself.
    const auto has = [&](int n) { return s.graphEnlarged && (s.features & bit(n)) != 0; };
    switch (command) {
    case kSaveResults:
        return s.saveResults;
    case kAddedText:
        return s.graphEnlarged;
    case kBrush:
        return has(kFeatureBrushing) && !s.lengthChanged;
    case kJitter:
        return has(kFeatureJitter);
    // Two features share this button: rotation (bit 3) or smoothing (bit 23) is enough to enable
    // it.
    case kSmooth:
        return has(kFeatureRotation) || has(kFeatureSmoothing);
    case kIdentify:
        return has(kFeatureIdentify) && !s.lengthChanged;
    case kExclude:
        return has(kFeatureExclude);
    case kLocateByLabel:
        return has(kFeatureLocate) && !s.lengthChanged && s.labelLoaded;
    case kLocateByRow:
        return has(kFeatureLocate) && !s.lengthChanged;
    case kSpinHorizontally:
    case kSpinVertically:
        return has(kFeatureRotation);
    default:
        return std::nullopt;
    }
}

// Computes the target first and clamps once at the end, so a step past either end stops there:
// PageRight from 98 gives 102, then 100. The thumb argument counts only for ThumbPosition.
std::optional<int> positionAfter(Scroll scroll, int position, int thumb)
{
    int next = position;
    switch (scroll) {
    case Scroll::LineLeft:
        next = position - kLineStep;
        break;
    case Scroll::LineRight:
        next = position + kLineStep;
        break;
    case Scroll::PageLeft:
        next = position - kPageStep;
        break;
    case Scroll::PageRight:
        next = position + kPageStep;
        break;
    case Scroll::ToStart:
        next = 0;
        break;
    case Scroll::ToEnd:
        next = kSliderMaximum;
        break;
    case Scroll::ThumbPosition:
        next = thumb;
        break;
    case Scroll::ThumbTrack:
    case Scroll::EndScroll:
        return std::nullopt;
    }
    return std::clamp(next, 0, kSliderMaximum);
}

// For a range of 10 to 30, position 25 gives 15 and position 0 gives 9. The 1.0 taken off at
// position 0 is absolute, whatever the scale of the variable.
double brushBound(int position, double minimum, double maximum)
{
    const double bound = minimum + position * (maximum - minimum) * 0.01;
    return position == 0 ? bound - 1.0 : bound;
}

int brushPositionOf(double value, double minimum, double maximum)
{
    // All values equal: no range to place the value in.
    if (!(maximum > minimum))
        return 0;
    // The range check above also keeps the clamp's limits in order. The result stays within 0 to
    // 100, which the packed brushing word relies on.
    value = std::clamp(value, minimum, maximum);
    // Adding 0.5 rounds to the nearest position: with a range of 10 to 30, 15.15 lies at 25.75
    // percent and gives 26.
    return static_cast<int>((value - minimum) / (maximum - minimum) * 100.0 + 0.5);
}

// The product is truncated, not rounded: position 33 gives 118.8, cut to 118, hence 62 degrees.
int angleOfPosition(int position)
{
    return 180 - static_cast<int>(position * 3.6);
}

// Truncates on the opposite side from angleOfPosition, so a position from 0 to 100 survives the
// round trip: 33 gives 62 degrees, and 62 gives 242 * 100 / 360 = 67.2, cut to 67, hence 33 again.
int positionOfAngle(int angle)
{
    return 100 - static_cast<int>((angleWithinATurn(angle) + 180) * 100 / 360.0);
}

int angleWithinATurn(std::int64_t degrees)
{
    // Leaves -180 alone. The reduction below would turn it into 180, and the slider would jump
    // from position 100 to position 0.
    if (degrees >= -180 && degrees <= 180)
        return static_cast<int>(degrees);
    // The remainder keeps the sign of the dividend and lies within -359 to 359, so one correction
    // is enough: 270 becomes -90, and -270 becomes 90.
    std::int64_t turned = degrees % 360;
    if (turned > 180)
        turned -= 360;
    else if (turned <= -180)
        turned += 360;
    return static_cast<int>(turned);
}

} // namespace toolbar

namespace tb = toolbar;

// ---- CToolbarButton -------------------------------------------------------------------------

CToolbarButton::CToolbarButton(platform::DialogItem& item, int promptIndex, std::function<void(int)> showPrompt)
    : item_(&item), m_nPromptIndex(promptIndex), showPrompt_(std::move(showPrompt))
{
}

// Remembers the prompt as well as showing it, so that focused() can show it again while the button
// is down.
void CToolbarButton::pressed()
{
    m_nCurrentPrompt = m_nPromptIndex;
    if (showPrompt_)
        showPrompt_(m_nCurrentPrompt);
}

// Hands on kButtonCount, one past the last button index, as the number of the window's own prompt;
// -1 marks that no button is held.
void CToolbarButton::released()
{
    m_nCurrentPrompt = -1;
    if (showPrompt_)
        showPrompt_(tb::kButtonCount);
}

void CToolbarButton::focused()
{
    if (m_nCurrentPrompt >= 0 && showPrompt_)
        showPrompt_(m_nCurrentPrompt);
}

// ---- CAnalysisBar ---------------------------------------------------------------------------

CAnalysisBar::CAnalysisBar(AnalysisWindow& window, Route route, std::function<void(int)> showPrompt)
    : platform::Dialog(programDialogResources(), tb::kBarTemplate), window_(window), route_(std::move(route)),
      showPrompt_(std::move(showPrompt))
{
}

CAnalysisBar::~CAnalysisBar() = default;

// Reports failure both for an exception from building the template and for a build that leaves no
// child window.
bool CAnalysisBar::Create(QWidget& host)
{
    try {
        createChild(host);
    } catch (const std::exception&) {
        return false;
    }
    return childWindow() != nullptr;
}

// Takes ownership and detaches in stages, because the caller may be running inside a click of one
// of this bar's buttons. The object must outlive that call.
void CAnalysisBar::dispose(std::unique_ptr<CAnalysisBar> bar)
{
    if (!bar)
        return;
    if (bar->enabling_)
        bar->enabling_->stop();
    // An empty route makes onCommand and updateButtons do nothing, and the other callbacks are
    // tested before use, so the bar no longer calls the window through them while it waits for
    // deletion.
    bar->route_ = nullptr;
    bar->brushPoints = nullptr;
    bar->viewpointChanged = nullptr;
    bar->stopSpinning = nullptr;
    if (QWidget* window = bar->childWindow()) {
        window->hide();
        // Without a parent the widget is no longer deleted by Qt along with its host, which could
        // otherwise happen before the bar itself goes.
        window->setParent(nullptr);
    }
    QTimer::singleShot(0, [doomed = bar.release()] { delete doomed; });
}

// The loop index serves as picture row, slot in buttons_ and prompt number at once, so the order
// of kButtons matters. A control the template lacks leaves its slot empty, which is why the other
// methods test each slot.
bool CAnalysisBar::onInitDialog()
{
    for (std::size_t k = 0; k < tb::kButtons.size(); ++k) {
        platform::DialogItem* item = getDlgItem(tb::kButtons[k].command);
        if (!item)
            continue;
        const std::string name(tb::kButtons[k].picture);
        // A picture that does not load leaves that state without one.
        item->loadBitmaps(name + "U", name + "D", {}, name + "X", true);
        item->setSystemColourHandler([item] { item->reloadBitmaps(); });
        item->widget()->resize(item->widget()->sizeHint());
        // A click leaves the keyboard focus where it was, for instance in a field being edited.
        item->widget()->setFocusPolicy(Qt::NoFocus);
        // Pointing at a button shows the first line of its command's prompt.
        const std::string prompt = LoadResString(tb::kButtons[k].command);
        // With no line break in the prompt, find returns npos and substr keeps the whole text.
        item->widget()->setToolTip(platform::toQString(prompt.substr(0, prompt.find('\n'))));
        // The slots sit in a fixed array inside the bar, so the reference the two lambdas capture
        // does not move.
        auto& button = buttons_[k].emplace(*item, static_cast<int>(k), showPrompt_);
        if (auto* widget = qobject_cast<QAbstractButton*>(item->widget())) {
            QObject::connect(widget, &QAbstractButton::pressed, widget, [&button] { button.pressed(); });
            QObject::connect(widget, &QAbstractButton::released, widget, [&button] { button.released(); });
        }
    }
    for (int id : {tb::kLowerSlider, tb::kUpperSlider, tb::kFirstAngleSlider, tb::kSecondAngleSlider})
        connectSlider(id);
    // Qt emits editingFinished on Enter as well as on loss of focus, so either one applies the
    // typed bound.
    for (int id : {tb::kLowerField, tb::kUpperField})
        if (platform::DialogItem* item = getDlgItem(id))
            if (auto* edit = qobject_cast<QLineEdit*>(item->widget()))
                QObject::connect(edit, &QLineEdit::editingFinished, edit, [this, id] { OnValueFieldLeft(id); });
    // Hiding two groups leaves the locate controls as the ones shown at the start.
    HideBrushGroup();
    HideRotateGroup();
    // The child window is the timer's Qt parent and deletes it; enabling_ does not own it.
    enabling_ = new QTimer(childWindow() ? childWindow() : nullptr);
    enabling_->setInterval(tb::kEnablingIntervalMs);
    QObject::connect(enabling_, &QTimer::timeout, enabling_, [this] { updateButtons(); });
    enabling_->start();
    return true;
}

// The slider moves by the bar's own steps: the user's action is read before the slider takes
// its own step, and the thumb changes nothing until it is released.
void CAnalysisBar::connectSlider(int id)
{
    platform::DialogItem* item = getDlgItem(id);
    auto* slider = item ? qobject_cast<QAbstractSlider*>(item->widget()) : nullptr;
    if (!slider)
        return;
    // With tracking off, value() keeps the old number during a drag, so the release handler below
    // reads sliderPosition() instead.
    slider->setTracking(false);
    slider->setSingleStep(1);
    slider->setPageStep(4);
    QObject::connect(slider, &QAbstractSlider::actionTriggered, slider, [this, slider, id](int action) {
        tb::Scroll scroll = tb::Scroll::EndScroll;
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            scroll = tb::Scroll::LineLeft;
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            scroll = tb::Scroll::LineRight;
            break;
        case QAbstractSlider::SliderPageStepSub:
            scroll = tb::Scroll::PageLeft;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            scroll = tb::Scroll::PageRight;
            break;
        case QAbstractSlider::SliderToMinimum:
            scroll = tb::Scroll::ToStart;
            break;
        case QAbstractSlider::SliderToMaximum:
            scroll = tb::Scroll::ToEnd;
            break;
        default:
            return; // the thumb is being dragged
        }
        // Qt emits actionTriggered after moving the slider position but before changing the value,
        // so value() is still the starting point. From 40, a page step has already put the
        // position at 44; setting 40 again undoes that, and OnHScroll then makes the move itself.
        const int before = slider->value();
        const QSignalBlocker quiet(slider);
        slider->setValue(before);
        OnHScroll(scroll, before, id);
        // Qt takes over the slider position as the value after this handler; matching the two
        // keeps it from moving the slider a second time.
        slider->setSliderPosition(slider->value());
    });
    QObject::connect(slider, &QAbstractSlider::sliderReleased, slider,
                     [this, slider, id] { OnHScroll(tb::Scroll::ThumbPosition, slider->sliderPosition(), id); });
}

// Looks the id up among the filled button slots, so notifications from the fields and sliders end
// here. A null ui tells the route to carry the command out.
void CAnalysisBar::onCommand(int id, platform::Notification code)
{
    const auto button =
        std::find_if(buttons_.begin(), buttons_.end(), [id](const auto& b) { return b && b->item().id() == id; });
    if (button == buttons_.end())
        return;
    if (code == platform::Notification::SetFocus) {
        (*button)->focused();
        return;
    }
    if (code == platform::Notification::Clicked && route_)
        route_(id, nullptr);
}

void CAnalysisBar::updateButtons()
{
    // Covers timer ticks while the dialog is not open, and the time after dispose has emptied the
    // route.
    if (!isOpen() || !route_)
        return;
    for (const auto& button : buttons_) {
        if (!button)
            continue;
        platform::CommandUi ui(button->item().id());
        const bool known = route_(ui.id(), &ui);
        // A command the route does not know is disabled, whatever ui reports.
        button->item().enable(known && ui.enabled());
    }
}

void CAnalysisBar::showControls(std::initializer_list<int> ids, bool shown)
{
    for (int id : ids)
        if (platform::DialogItem* item = getDlgItem(id))
            item->show(shown);
}

void CAnalysisBar::HideLocateGroup()
{
    showControls(
        {tb::kLabelField, tb::kRowField, tb::kLocateLabel, tb::kRowLabel, tb::kLocateByLabel, tb::kLocateByRow}, false);
}

void CAnalysisBar::HideBrushGroup()
{
    showControls({tb::kLowerSlider, tb::kUpperSlider, tb::kLowerField, tb::kUpperField}, false);
}

void CAnalysisBar::HideRotateGroup()
{
    showControls({tb::kFirstAngleSlider, tb::kSecondAngleSlider, tb::kSpinHorizontally, tb::kSpinVertically}, false);
    // Runs on each call, even if the group was already hidden, so switching to the locate or
    // brushing group also stops a spinning graph.
    if (stopSpinning)
        stopSpinning();
}

// Restores the sliders from stored state when a group appears, so the last brushing or viewpoint
// shows again. A number that is no group changes nothing.
void CAnalysisBar::ShowBarGroup(int group)
{
    AnalysisRecord* record = analysisRecord(window_.slot());
    switch (group) {
    case tb::kLocateGroup:
        showControls(
            {tb::kLabelField, tb::kRowField, tb::kLocateLabel, tb::kRowLabel, tb::kLocateByLabel, tb::kLocateByRow},
            true);
        HideBrushGroup();
        HideRotateGroup();
        break;
    case tb::kBrushGroup: {
        HideLocateGroup();
        HideRotateGroup();
        // The word holds lower + 1000 * upper: 75025 means lower 25 and upper 75. Without a record
        // both sliders start at 0.
        const int word = record ? record->brushPosition : 0;
        for (const auto& [id, position] :
             {std::pair{tb::kLowerSlider, word % 1000}, std::pair{tb::kUpperSlider, word / 1000}})
            if (platform::DialogItem* slider = getDlgItem(id)) {
                slider->show(true);
                slider->enable(true);
                slider->setRange(0, 100);
                slider->setPos(position);
            }
        if (record)
            m_nSlot = record->slot;
        showControls({tb::kLowerField, tb::kUpperField}, true);
        break;
    }
    case tb::kRotateGroup: {
        HideLocateGroup();
        HideBrushGroup();
        // Without an enlarged graph both angles count as 0, which puts the sliders in the middle,
        // at position 50.
        const records::PaneGraphRecord* graph = enlargedGraph();
        for (const auto& [id, angle] : {std::pair{tb::kFirstAngleSlider, graph ? graph->Hviewpt : 0},
                                        std::pair{tb::kSecondAngleSlider, graph ? graph->Vviewpt : 0}})
            if (platform::DialogItem* slider = getDlgItem(id)) {
                slider->show(true);
                slider->enable(true);
                slider->setRange(0, 100);
                slider->setPos(tb::positionOfAngle(angle));
            }
        if (record)
            m_nSlot = record->slot;
        showControls({tb::kSpinHorizontally, tb::kSpinVertically}, true);
        break;
    }
    default:
        break;
    }
}

// Goes from the enlarged row to the pane's item number, and from there to the graph's record,
// checking each before indexing. Graph items start at kFirstGraphItem, hence the subtraction. The
// result may be null and stays owned by the analysis record.
records::PaneGraphRecord* CAnalysisBar::enlargedGraph() const
{
    AnalysisRecord* record = analysisRecord(window_.slot());
    const int row = window_.enlargedGraphRow();
    if (!record || row < 0 || row >= records::kPaneCount)
        return nullptr;
    const int item = record->graphPaneItem[static_cast<std::size_t>(row)];
    if (item < records::kFirstGraphItem || item > records::kItemCount)
        return nullptr;
    return record->paneGraphRecords[static_cast<std::size_t>(item - records::kFirstGraphItem)].get();
}

void CAnalysisBar::brushWith(int lower, int upper)
{
    AnalysisRecord* record = analysisRecord(window_.slot());
    if (!record)
        return;
    // Packing works because positions never exceed 100. The word is stored even when no
    // brushPoints callback is set, so the sliders can be restored later.
    record->brushPosition = lower + 1000 * upper;
    const double minimum = record->brushEntry.minimum;
    const double maximum = record->brushEntry.maximum;
    if (brushPoints)
        brushPoints(tb::brushBound(lower, minimum, maximum), tb::brushBound(upper, minimum, maximum));
}

void CAnalysisBar::OnHScroll(tb::Scroll scroll, int thumb, int sliderId)
{
    platform::DialogItem* slider = getDlgItem(sliderId);
    if (!slider)
        return;
    const std::optional<int> position = tb::positionAfter(scroll, slider->pos(), thumb);
    if (!position)
        return;
    // Placed before the record check, so the slider follows the user even when there is no
    // analysis record to update.
    slider->setPos(*position);
    AnalysisRecord* record = analysisRecord(window_.slot());
    if (!record)
        return;
    if (sliderId == tb::kLowerSlider || sliderId == tb::kUpperSlider) {
        // Both positions are unpacked, one is replaced and the pair is stored again; writing just
        // the moved one would lose the other.
        int lower = record->brushPosition % 1000;
        int upper = record->brushPosition / 1000;
        (sliderId == tb::kLowerSlider ? lower : upper) = *position;
        brushWith(lower, upper);
        const double bound = tb::brushBound(*position, record->brushEntry.minimum, record->brushEntry.maximum);
        if (platform::DialogItem* field = getDlgItem(sliderId == tb::kLowerSlider ? tb::kLowerField : tb::kUpperField))
            field->setText(FormatNumber(bound, tb::kBoundTextLength));
        return;
    }
    if (sliderId != tb::kFirstAngleSlider && sliderId != tb::kSecondAngleSlider)
        return;
    records::PaneGraphRecord* graph = enlargedGraph();
    if (!graph)
        return;
    // Set before the callback, so code that reads the current graph during viewpointChanged finds
    // the one being turned.
    framework().currentGraphRecord = graph;
    (sliderId == tb::kFirstAngleSlider ? graph->Hviewpt : graph->Vviewpt) = tb::angleOfPosition(*position);
    if (viewpointChanged)
        viewpointChanged(*graph);
    if (records::PaneView* pane = window_.graphPane(window_.enlargedGraphRow()))
        pane->invalidatePane();
    // Reached for viewpoint changes only; the brushing branch has returned by now and does not
    // mark the casebook as modified here.
    record->casebook().SetModifiedFlag(true);
}

void CAnalysisBar::OnValueFieldLeft(int fieldId)
{
    if (fieldId != tb::kLowerField && fieldId != tb::kUpperField)
        return;
    AnalysisRecord* record = analysisRecord(window_.slot());
    if (!record || !getDlgItem(fieldId))
        return;
    // Only the field left is read: the other may still be empty.
    double& value = fieldId == tb::kLowerField ? m_dLowerValue : m_dUpperValue;
    platform::DataExchange exchange(*this, true);
    try {
        exchange.number(fieldId, value);
    } catch (const platform::DataExchangeFailed&) {
        // Text that is not a valid number leaves the slider, the stored word and the brushing as
        // they were.
        return;
    }
    // The typed value is reduced to a slider position, and the brushing uses that position's
    // bound: in a range of 10 to 30, typing 15.15 gives position 26 and so a bound of 15.2. The
    // field keeps the typed text.
    const int position = tb::brushPositionOf(value, record->brushEntry.minimum, record->brushEntry.maximum);
    int lower = record->brushPosition % 1000;
    int upper = record->brushPosition / 1000;
    (fieldId == tb::kLowerField ? lower : upper) = position;
    if (platform::DialogItem* slider = getDlgItem(fieldId == tb::kLowerField ? tb::kLowerSlider : tb::kUpperSlider))
        slider->setPos(position);
    brushWith(lower, upper);
}

} // namespace orvan
