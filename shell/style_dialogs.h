#pragma once

// The dialogs that change how a graph looks: line, point and fill styles, the frame with its
// axes and backgrounds, the grid, a text with its font, a block of texts, and an axis either
// scaled or labelled. Each keeps its values in public members that the caller presets before
// doModal and reads after OK.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/dialogs/dialog_conventions.h"
#include "graphics/lumira_tools.h"
#include "platform/dialog.h"
#include "records/export.h"
#include "records/option_limits.h"

namespace orvan {

using ColorValue = std::int32_t; // red in the low byte, then green, then blue

// The custom colours every colour chooser of the style dialogs offers; they last for the run.
ORVAN_EXPORT std::array<ColorValue, 16>& StyleCustomColors();
// The colour last chosen in a font chooser's colour list.
ORVAN_EXPORT ColorValue& FontChooserColor();

// The font of a text as the text and axis dialogs hold it.
struct FontDescription {
    int height = -13;
    int width = 0;
    int underline = 0;
    int strikeOut = 0;
    int bold = 0;
    int italic = 0;
    std::string face;
    std::string styleName;
    ColorValue colour = 255;
};

// The choosers the dialogs open; tests and the headless driver replace them. A chooser gives
// nothing when cancelled. The colour chooser may change the custom colours.
using ColorChooser =
    std::function<std::optional<ColorValue>(ColorValue initial, std::array<ColorValue, 16>& customColours)>;
using FontChooser = std::function<bool(FontDescription& font)>;
ORVAN_EXPORT ColorChooser setColorChooser(ColorChooser chooser);
ORVAN_EXPORT FontChooser setFontChooser(FontChooser chooser);

// The font chooser alone (the colour from FontChooserColor); false when cancelled.
ORVAN_EXPORT bool runFontChooser(FontDescription& font);

// Faces that cannot be drawn turned: compared without regard to case.
ORVAN_EXPORT bool isRasterFace(std::string_view face);
// The style name of a font: resource strings 3418 (bold italic) to 3421 (regular).
ORVAN_EXPORT int styleNameId(bool bold, bool italic);
// The style word a graph's text keeps for its font: 1 bold, 2 italic, 4 struck out, 8 underlined.
ORVAN_EXPORT int fontStyleWord(const FontDescription& font);
// The font of a graph's text from its face, height, style word and colour, with its style name.
ORVAN_EXPORT FontDescription fontOfStyleWord(const std::string& face, int height, int word, ColorValue colour);

// The number syntax of the axis limits, character by character, with the locale decimal
// character; then the number. False for a refused text.
ORVAN_EXPORT bool ParseAxisNumberText(std::string_view text, char decimal, double& value);

// A row of picture buttons of which one shows the pressed look: the value's.
class ORVAN_EXPORT ChoiceRow {
public:
    void attach(platform::Dialog& dialog, const int* ids, int count);
    // Pictures "<base>U", "D", "F" (and "X" with disabled) for button k.
    void loadFamily(int k, const std::string& base, bool disabled);
    void release(int k, const std::string& base);
    void select(int k, const std::string& base, bool focus);
    int count() const { return count_; }
    int id(int k) const { return ids_[static_cast<std::size_t>(k)]; }
    int indexOf(int id) const;
    // Moves the choice from `current` to the clicked button of the pictures "<stem>1", "<stem>2",
    // ...; false when the click was on no button of the row or on the chosen one.
    bool choose(int id, int& current, const char* stem);

private:
    platform::Dialog* dialog_ = nullptr;
    std::array<int, 15> ids_{};
    int count_ = 0;
};

class ORVAN_EXPORT CLineStyleDialog : public platform::Dialog {
public:
    CLineStyleDialog();
    int m_nWidth = 1;
    int m_nLineType = 0;
    ColorValue m_color = 0;

protected:
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    void onOK() override;

private:
    void enableWidth(bool on);
    ChoiceRow row_;
};

class ORVAN_EXPORT CPointStyleDialog : public platform::Dialog {
public:
    CPointStyleDialog();
    int m_nSize = 1;
    int m_nSymbol = 0;
    ColorValue m_color = 0;
    int m_bFilled = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    void onOK() override;

private:
    ChoiceRow row_;
};

class ORVAN_EXPORT CFillPatternDialog : public platform::Dialog {
public:
    CFillPatternDialog();
    ColorValue m_fillColor = 0;
    ColorValue m_outlineColor = 0;
    int m_nPattern = 0;
    int m_nColorTarget = 0;
    int m_bOutlineLocked = 0;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;

private:
    ChoiceRow row_;
};

class ORVAN_EXPORT CGridStyleDialog : public platform::Dialog {
public:
    CGridStyleDialog();
    ColorValue m_gridColor = 0;
    int m_nFamily = 0; // 0 to 2, 3 no grid
    int m_nRow = 0;

protected:
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;

private:
    void applyFamily(int family);
    std::string base(int row) const;
    ChoiceRow row_;
};

class ORVAN_EXPORT CMarkerStyleDialog : public platform::Dialog {
public:
    CMarkerStyleDialog();
    int m_nGridFamily = 0;
    int m_nGridRow = 0;
    ColorValue m_gridColor = 0;
    std::array<int, 3> m_bAxisEnabled{1, 1, 1};
    int m_nItem = 0;
    std::array<int, 3> m_nMarkStyle{};
    int m_nFrameMode = 0;
    std::array<ColorValue, 5> m_colors{};
    int m_bGridLocked = 0;
    int m_bFrameLocked = 0;
    int m_bMarksLocked = 0;

protected:
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;

private:
    std::string markBase(int style) const;
    void loadMarks();
    void refreshMarks();
    ChoiceRow modes_;
    ChoiceRow marks_;
    int shownMark_ = -1;
};

// A text that runs across or upwards, with its font.
class ORVAN_EXPORT CFontFaceDialog : public platform::Dialog {
public:
    CFontFaceDialog();
    FontDescription m_font;
    std::string m_strText;
    int m_nOrientation = 0; // 0 horizontal, 1 vertical
    int m_bVerticalLocked = 0;

    // The text's angle in degrees as the graph stores it, and the orientation a stored one shows.
    int angle() const { return m_nOrientation == 1 ? records::kTextAngleLimits.high : records::kTextAngleLimits.low; }
    void showAngle(int angle) { m_nOrientation = angle != 0 ? 1 : 0; }

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
};

// Up to 21 lines of text with one font.
class ORVAN_EXPORT CTextEntriesDialog : public platform::Dialog {
public:
    static constexpr int kLines = 21;
    CTextEntriesDialog();
    FontDescription m_font;
    std::array<std::string, kLines> m_lines;

protected:
    bool onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;
    void onCommand(int id, platform::Notification code) override;
};

// The scale of an axis: From, To, By, logarithmic, held, and the font of its labels.
class ORVAN_EXPORT CAxisScalingDialog : public platform::Dialog {
public:
    static constexpr int kMaxTicks = 41;
    CAxisScalingDialog();
    int m_bHold = 0;
    int m_bNoLabelFactor = 1;
    int m_bLogarithmic = 0;
    int m_bLogNotAllowed = 1;
    std::string m_strFrom;
    std::string m_strTo;
    double m_from = 0.0;
    double m_to = 0.0;
    int m_bDateAxis = 0;
    double m_by = 0.0;
    FontDescription m_font;
    int m_bWasLogarithmic = 0;
    char m_typeLetter = 'N';
    int m_bXLabelOption = 1;
    int m_bVerticalLabels = 0;
    int m_nLabelWord = 0;
    double m_openFrom = 0.0;
    double m_openTo = 0.0;
    double m_openBy = 0.0;
    double m_openLabelFactor = 0.0;

    virtual bool ParseAxisNumber(const std::string& text, int which);
    virtual bool ParseAxisLimit(const std::string& text, int which);
    virtual bool ParseAxisDate(const std::string& text, int which);

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    void onOK() override;

private:
    void store(int which, double value) { (which == 0 ? m_from : m_to) = value; }
    void refuse(int messageId);
};

// The labels of an axis of categories, one a line, and their font.
class ORVAN_EXPORT CGraphTextDialog : public platform::Dialog {
public:
    CGraphTextDialog();
    std::string m_strLabels;
    int m_nLabelWord = 0;
    int m_bVerticalLabels = 0;
    int m_bXLabelOption = 1;
    FontDescription m_font;

    // The typed labels as the axis' `count` labels: one a line (carriage returns dropped),
    // missing ones empty, further lines ignored, each cut to what a text line of a graph holds;
    // `cut` tells whether one was.
    std::vector<std::string> labels(int count, bool& cut) const;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
    void onCommand(int id, platform::Notification code) override;
};

// Tells the user that axis labels were too long for the graph and were cut.
ORVAN_EXPORT void ReportLabelsCut();

// The point, line and fill dialogs on a marked element's attributes (word 1 the colour, 2 the
// type, 3 the size, width or outline colour, 5 the style slot): the attributes as chosen, or
// nothing when the user cancelled.
ORVAN_EXPORT std::optional<lumira::ElementAttributes> ChoosePointStyle(const lumira::ElementAttributes& element);
ORVAN_EXPORT std::optional<lumira::ElementAttributes> ChooseLineStyle(const lumira::ElementAttributes& element);
// outlineLocked: the outline follows the fill and cannot be chosen apart.
ORVAN_EXPORT std::optional<lumira::ElementAttributes> ChooseFillStyle(const lumira::ElementAttributes& element,
                                                                      bool outlineLocked);

} // namespace orvan
