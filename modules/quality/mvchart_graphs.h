#pragma once

// The multivariate control chart's graph panes: T-squared of every complete row against the
// upper control limit (item 8), as points or as star glyphs of the row's values, and the key
// glyph that shows which ray is which variable (item 9).

namespace records {
class PaneView;
}

namespace quental {

int BuildTSquaredChartGraph(records::PaneView* view, int slot, int item);
int BuildKeyGlyphGraph(records::PaneView* view, int slot, int item);

} // namespace quental
