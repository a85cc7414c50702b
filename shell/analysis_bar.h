#pragma once

// The analysis window's toolbar: a bar of controls docked along the top of the window, built
// from its template in the main program's resource module. Fourteen picture buttons send the
// window's commands; three groups of tool controls share the room beside them, one shown at a
// time: locate (a label and a row field, two locate buttons), brushing (two sliders with their
// value fields) and rotation (two viewpoint sliders, two spin buttons). The window decides
// which buttons are enabled; the bar asks it in its enabling pass.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/command_target.h"
#include "platform/dialog.h"
#include "records/export.h"

class QWidget;
class QTimer;

namespace records {
struct PaneGraphRecord;
}

namespace orvan {

class AnalysisRecord;
class AnalysisWindow;

namespace toolbar {

// The commands of the buttons, in bar order.
inline constexpr int kInput = 125;
inline constexpr int kTabularOptions = 123;
inline constexpr int kGraphicalOptions = 124;
inline constexpr int kSaveResults = 126;
inline constexpr int kAddedText = 292;
inline constexpr int kBrush = 290;
inline constexpr int kJitter = 289;
inline constexpr int kSmooth = 287;
inline constexpr int kIdentify = 288;
inline constexpr int kExclude = 436;
inline constexpr int kLocateByLabel = 291;
inline constexpr int kLocateByRow = 294;
inline constexpr int kSpinHorizontally = 806;
inline constexpr int kSpinVertically = 807;

// The other controls of the bar.
inline constexpr int kLabelField = 141;
inline constexpr int kRowField = 142;
inline constexpr int kLowerField = 143;
inline constexpr int kUpperField = 144;
inline constexpr int kLocateLabel = 306;
inline constexpr int kRowLabel = 307;
inline constexpr int kLowerSlider = 757;
inline constexpr int kUpperSlider = 823;
inline constexpr int kFirstAngleSlider = 758;
inline constexpr int kSecondAngleSlider = 805;

inline constexpr int kBarTemplate = 759;
inline constexpr int kButtonCount = 14;

struct ButtonPicture {
    int command;
    std::string_view picture; // the pictures are this name followed by U, D and X
};
inline constexpr std::array<ButtonPicture, kButtonCount> kButtons{{
    {kInput, "INPUT"},
    {kTabularOptions, "STATS"},
    {kGraphicalOptions, "PLOTS"},
    {kSaveResults, "RESULTS"},
    {kAddedText, "ADDTEXT"},
    {kBrush, "BRUSH"},
    {kJitter, "JITTER"},
    {kSmooth, "SMOOTH"},
    {kIdentify, "IDENT"},
    {kExclude, "EXCLUDE"},
    {kLocateByLabel, "LOCATE"},
    {kLocateByRow, "LOCATE"},
    {kSpinHorizontally, "SPINH"},
    {kSpinVertically, "SPINV"},
}};

// The groups of tool controls.
enum Group { kLocateGroup = 0, kBrushGroup = 1, kRotateGroup = 2 };

// What the enabling of the buttons looks at.
struct ButtonState {
    bool graphEnlarged = false; // a graph pane fills the window
    std::uint32_t features = 0; // the feature word of the enlarged pane's item
    bool lengthChanged = false; // the analysis' variables had different lengths
    bool labelLoaded = false;   // the point-label variable has data
    bool saveResults = false;   // Save Results has an entry for the analysis
};

ORVAN_EXPORT ButtonState buttonState(const AnalysisWindow& window, const AnalysisRecord& record);

// Whether the button of that command is enabled; nullopt for a command that is no button of
// the bar or that is always enabled (its command's own handler decides).
ORVAN_EXPORT std::optional<bool> buttonEnabled(int command, const ButtonState& state);

// How a slider was moved.
enum class Scroll {
    LineLeft = 0,
    LineRight,
    PageLeft,
    PageRight,
    ThumbPosition,
    ThumbTrack,
    ToStart,
    ToEnd,
    EndScroll
};

// The position after the move, within 0 to 100; nullopt when the move changes nothing (the
// thumb being dragged, the end of scrolling).
ORVAN_EXPORT std::optional<int> positionAfter(Scroll scroll, int position, int thumb);

// A brushing bound from its slider position: minimum + position% of the range, and at position 0
// 1.0 below the minimum so that the minimum itself is inside.
ORVAN_EXPORT double brushBound(int position, double minimum, double maximum);
// The slider position of a value, which is first held within the variable's range. A variable
// whose values are all equal gives position 0.
ORVAN_EXPORT int brushPositionOf(double value, double minimum, double maximum);
// Viewpoint angles and rotation slider positions: position 0 is 180 degrees, 100 is -180. An
// angle beyond them (a spun or stored one) shows where its view stands within one turn.
ORVAN_EXPORT int angleOfPosition(int position);
ORVAN_EXPORT int positionOfAngle(int angle);
// A viewpoint angle in degrees turned by whole turns into -180 to 180: the same view. One within
// keeps its value.
ORVAN_EXPORT int angleWithinATurn(std::int64_t degrees);

} // namespace toolbar

// A picture button of the bar. Pressing it shows its command's prompt in the status bar;
// releasing it the analysis window's prompt.
class ORVAN_EXPORT CToolbarButton {
public:
    CToolbarButton(platform::DialogItem& item, int promptIndex, std::function<void(int)> showPrompt);

    int promptIndex() const { return m_nPromptIndex; }
    int currentPrompt() const { return m_nCurrentPrompt; }
    platform::DialogItem& item() const { return *item_; }

    void pressed();
    void released();
    void focused();

private:
    platform::DialogItem* item_;
    int m_nPromptIndex;
    int m_nCurrentPrompt = -1;
    std::function<void(int)> showPrompt_;
};

class ORVAN_EXPORT CAnalysisBar : public platform::Dialog {
public:
    // Offers a command to the window: carries it out (ui null) or asks its state.
    using Route = std::function<bool(int id, platform::CommandUi* ui)>;

    CAnalysisBar(AnalysisWindow& window, Route route, std::function<void(int)> showPrompt);
    ~CAnalysisBar() override;

    // Builds the bar inside the host, its buttons with their pictures, the locate group shown.
    // False when the bar could not be made.
    bool Create(QWidget& host);
    // Takes the bar off its window at once and deletes it once the event loop is back: the
    // command of one of its own buttons may be what lets the window's toolbar go.
    static void dispose(std::unique_ptr<CAnalysisBar> bar);

    // Shows one group (toolbar::Group) and hides the others.
    void ShowBarGroup(int group);
    void HideLocateGroup();
    void HideBrushGroup();
    void HideRotateGroup();

    // The enabling pass: each button asks the window whether its command is available. Runs by
    // itself while the bar is shown.
    void updateButtons();

    // A slider moved (the bar's horizontal scroll message).
    void OnHScroll(toolbar::Scroll scroll, int thumb, int sliderId);
    // Field 143 or 144 lost the focus: its value sets the slider and the brushing.
    void OnValueFieldLeft(int fieldId);

    const std::array<std::optional<CToolbarButton>, toolbar::kButtonCount>& buttons() const { return buttons_; }

    int m_nSlot = -1;
    double m_dLowerValue = 0.0;
    double m_dUpperValue = 0.0;

    // The graphics engine's side of the tools: brushing the points between two bounds, and a
    // graph's new viewpoint. Unset, nothing is handed on.
    std::function<void(double lower, double upper)> brushPoints;
    std::function<void(records::PaneGraphRecord& graph)> viewpointChanged;
    // The window stops spinning its graph (when the rotation group is hidden).
    std::function<void()> stopSpinning;

protected:
    bool onInitDialog() override;
    void onOK() override {}
    void onCancel() override {}
    void onCommand(int id, platform::Notification code) override;

private:
    void showControls(std::initializer_list<int> ids, bool shown);
    void brushWith(int lower, int upper);
    records::PaneGraphRecord* enlargedGraph() const;
    void connectSlider(int id);

    AnalysisWindow& window_;
    Route route_;
    std::function<void(int)> showPrompt_;
    std::array<std::optional<CToolbarButton>, toolbar::kButtonCount> buttons_;
    QTimer* enabling_ = nullptr;
};

} // namespace orvan
