#pragma once

// Filing a caller's graph (its sections copied, its points brought into plot units) and
// building a graph that holds only text.

#include <array>
#include <cstdint>
#include <string_view>

#include "graphics/graph_store.h"
#include "platform/runtime_random.h"
#include "records/graph_record.h"
#include "records/graph_settings.h"
#include "records/logical_font.h"

namespace lumira {

// What a caller hands over with every graph: 8 doubles it keeps, the four scale pairs, and 12
// doubles of axis scaling; and 26 words (axis types, axis words, jitter, second axis, flags...).
inline constexpr int kScaleBlockSize = 28;
inline constexpr int kGraphWordCount = 26;
using ScaleBlock = std::array<double, kScaleBlockSize>;
using GraphWords = std::array<std::int32_t, kGraphWordCount>;

void applyGraphWords(records::GraphSettings& settings, const ScaleBlock& scales, const GraphWords& words);

// Takes the logarithm on logarithmic axes, applies the scale pairs and adds the jitter, series
// by series, to the point matrix and the point arrays. Missing coordinates stay as they are.
void scaleIntoPlotUnits(records::GraphRecord& record, const records::GraphSettings& settings,
                        platform::RuntimeRandom& random);

// Files the content under the caller's number: a graph of that number is refilled in place and
// keeps its settings; a new one takes the staged settings. 1, or 0 when the caller slots are full.
int fileGraph(GraphStore& store, const records::GraphSettings& staged, int number, records::GraphRecord content,
              const ScaleBlock& scales, const GraphWords& words, int ownerIndex, records::CProcDoc* owner,
              platform::RuntimeRandom& random);

// A graph of one free text element, one line per newline-terminated line of the text, stacked
// from the top of the port; the screen height (pixels) sets the line spacing. The new graph's
// number, or 0 when the engine slots are full.
int makeTextGraph(GraphStore& store, const records::GraphSettings& defaults, std::string_view text,
                  const records::LogicalFont& font, int screenHeight);

}  // namespace lumira
