#pragma once

// The program's two fonts as the profile keeps them ("Font" for the data sheet and text panes,
// "CommentatorFont" for the Commentator) and as the windows show them.

#include <QColor>
#include <QFont>

class QWidget;

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "records/export.h"
#include "records/logical_font.h"

namespace orvan {

struct FontSetting {
    records::LogicalFont font;
    std::int32_t colour = 255;  // 0x00BBGGRR
};

// Reads a font section: with a stored height its weight, pitch and family and face (default
// face `defaultFace`); without one an 11-pixel fixed-pitch "Courier New"; and its colour.
ORVAN_EXPORT FontSetting readFontSetting(std::string_view section, std::string_view defaultFace);
// Writes the font and the colour back to the section.
ORVAN_EXPORT void writeFontSetting(std::string_view section, const FontSetting& setting);

// The screen font of a font record, and the colour of a colour value.
ORVAN_EXPORT QFont fontObject(const records::LogicalFont& font);
ORVAN_EXPORT QColor colourOf(std::int32_t colour);

// The font a window shows for the record as the font dialog can name it: the family, style and
// point size the record resolves to on this machine (the stored face may not be installed).
ORVAN_EXPORT QFont shownFont(const records::LogicalFont& font);
// The same for a screen font: what the font dialog lists for it.
ORVAN_EXPORT QFont dialogFontOf(const QFont& object);
// Whether a font dialog's answer is the font it was opened on: family, point size and style.
ORVAN_EXPORT bool sameFontChoice(const QFont& a, const QFont& b);

// The font dialog of the data sheet's and the Commentator's font commands: fixed-pitch screen
// fonts, opened on the font given; the chosen font, or nullopt when cancelled. Tests put a
// chooser of their own in its place.
using FixedPitchFontChooser = std::function<std::optional<QFont>(const QFont& initial, QWidget* owner)>;
ORVAN_EXPORT FixedPitchFontChooser& fixedPitchFontChooser();

// Asks for a new font for a window that shows the record, starting from the font it shows. The
// chosen font as a record (fixed pitch, the record's other fields kept), the record itself when
// OK changed nothing, nullopt when cancelled.
ORVAN_EXPORT std::optional<records::LogicalFont> askWindowFont(const records::LogicalFont& font, QWidget* owner);

}  // namespace orvan
