#pragma once

// The look of a graph: colours, the twenty-entry style tables of series and text items, grid,
// axes, port, view angles, jitter and the words the callers keep in a graph. Every graph of the
// graphics engine carries one, and the engine keeps two more as settings blocks (the current
// defaults and the look staged for the next graph). The field order is the order in which the
// Pinboard file stores a graph's settings; all fields are plain 32-bit words, doubles and
// characters so that the record can be written field by field.

#include <array>
#include <cstdint>

namespace records {

// A colour value: red in the low byte, then green, then blue.
using ColorRef = std::int32_t;
constexpr ColorRef rgb(int red, int green, int blue)
{
    return red | (green << 8) | (blue << 16);
}

inline constexpr int kStyleCount = 20;
inline constexpr int kFaceNameLength = 16;  // NUL-terminated, so at most 15 characters

// Entry k holds series or text item k + 1.
using StyleTable = std::array<std::int32_t, kStyleCount>;
using FaceName = std::array<char, kFaceNameLength>;

// Axis order of the per-axis words: x, y, z and the second y axis.
enum GraphAxis : int { kAxisX = 0, kAxisY = 1, kAxisZ = 2, kAxisY2 = 3 };

// A data value v becomes (v - offset) / factor in plot units.
struct ScalePair {
    double offset = 0.0;
    double factor = 1.0;
};

// The part of the plot plane (the unit square spans 0 to 1) that the window shows.
struct Port {
    double left = 0.0;
    double width = 0.0;
    double bottom = 0.0;
    double height = 0.0;
};

struct SecondAxisWords {
    std::int32_t flag = 0;     // nonzero: rows firstRow..lastRow are drawn against the second y axis
    std::int32_t firstRow = 0;  // matrix row index, or point index for the point arrays
    std::int32_t lastRow = 0;
    std::int32_t equalScale = 0;
};

struct GraphSettings {
    ColorRef backColor = 0;       // window background
    ColorRef backColor2 = 0;      // plot area, or the walls of the three-dimensional box
    std::int32_t windowWidth = 0;  // device units of the last drawing
    std::int32_t windowHeight = 0;
    // 0 none; 1 and 3 draw the opposite axes; 2 and 3 turn the x tick labels to 90 degrees.
    std::int32_t frameOn = 0;
    // 0 no grid; otherwise pen style (type - 1) / 3 + 1 and direction (type - 1) % 3 + 1
    // (1 horizontal, 2 vertical, 3 both).
    std::int32_t gridType = 0;
    ColorRef gridColor = 0;
    std::array<char, 4> flagChars{};  // kept for the callers
    std::int32_t threeD = 0;         // 1 when the point-row width is 4
    std::int32_t ticGap = 0;         // thousandths of plot units
    std::int32_t ticLength = 0;
    std::int32_t gridWidth = 0;
    std::array<std::int32_t, 4> axisTypes{};  // 1 logarithmic; y: 2 probability scale
    std::array<ColorRef, 3> axisColors{};
    std::array<std::int32_t, 3> axisStyles{};  // tick factor: 0 no ticks, negative the other side
    std::array<std::int32_t, 3> axisMinor{};  // grid lines at the minor positions of log decades
    std::int32_t axisWidth = 0;
    std::array<double, 7> rotation{};            // projection coefficients c0..c6, computed from the view angles
    std::array<std::int32_t, 2> viewAngles{};    // horizontal, vertical, degrees
    std::array<std::int32_t, 2> passInfoWords{};  // smoothing method and its parameter, kept for the callers
    // Draw only every (n + 1)-th line of text kinds 6, 7 and 8; one more word.
    std::array<std::int32_t, 4> thinning{};
    std::array<ScalePair, 4> scales{};
    // Four per axis; the first twelve come with the graph, the last four only from element editing.
    std::array<double, 16> axisScaling{};
    Port port{};
    StyleTable fillTypes{};  // 0 hollow, 1 solid, 2 to 7 hatch styles 0 to 5
    StyleTable fillColors{};
    StyleTable outlineColors{};
    StyleTable outlineWidths{};
    StyleTable lineTypes{};  // 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot, 6 none
    StyleTable lineWidths{};
    StyleTable lineColors{};
    StyleTable pointTypes{};  // marker codes
    StyleTable pointSizes{};  // marker half-size in device units
    StyleTable pointColors{};
    StyleTable textSizes{};  // character height in hundredths of a plot unit
    StyleTable textColors{};
    StyleTable textStyles{};         // bit 0 bold, 1 italic, 2 strike-out, 3 underline
    StyleTable textAngles{};         // degrees
    std::int32_t extraTextAngle = 0;  // text kind 4 in three-dimensional graphs
    StyleTable refPositions{};       // anchor code of each text kind
    std::array<FaceName, kStyleCount> faceNames{};
    std::array<std::int32_t, 4> axisWords{};  // one per axis, kept for the callers
    std::array<double, 8> callerDoubles{};
    std::array<std::int32_t, 3> jitter{};   // horizontal and vertical jitter in percent, one more word
    std::array<double, 4> legendPosition{};  // kept for the callers; the engine draws no legend
    std::int32_t callerWord = 0;
    SecondAxisWords secondAxis{};
    std::int32_t spareWord = 0;
    std::int32_t ownerIndex = -1;  // the owning analysis slot, -1 for none
    std::int32_t layoutNeeded = 0;  // the next drawing lays the texts out again
};

// The settings exchanged with callers: 660 words and 15 doubles, positions counted from 0.
inline constexpr int kSettingsWordCount = 660;
inline constexpr int kSettingsDoubleCount = 15;
using SettingsWords = std::array<std::int32_t, kSettingsWordCount>;
using SettingsDoubles = std::array<double, kSettingsDoubleCount>;

}  // namespace records
