#pragma once

// The program's two fonts as the profile keeps them ("Font" for the data sheet and text panes,
// "CommentatorFont" for the Commentator) and as the windows show them.

#include <QColor>
#include <QFont>

#include <cstdint>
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

}  // namespace orvan
