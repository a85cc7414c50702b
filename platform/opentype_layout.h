#pragma once

// What an OpenType font's layout tables may do to a text: the painter canvas measures a text by
// adding up its characters' advances only where the font's substitution (GSUB) and positioning
// (GPOS) tables can neither replace nor move any of its glyphs.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "records/export.h"

namespace platform {

// Of the glyphs given, those (true) that some lookup of the layout table (positioning: GPOS, else
// GSUB) may act on when a text
// is shaped with the features a shaper applies by default to horizontal text, kerning turned
// off: every lookup of every feature counts but for kerning and the features a text must ask for
// (numerals, small capitals, fractions, stylistic sets, ...); the feature a script's language
// requires counts whatever its tag. A lookup acts on a glyph if a coverage table of its
// subtables holds the glyph: the glyph a substitution or positioning starts from, or a glyph of
// a context it looks for (the mark an attachment moves, not the base it moves the mark to). A table whose lookups may be varied, or that cannot be read, marks every glyph; an
// empty table (the font has none) marks none.
ORVAN_EXPORT std::vector<bool> layoutMayActOn(std::string_view table, bool positioning,
                                             std::span<const std::uint32_t> glyphs);

} // namespace platform
