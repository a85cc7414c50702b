#pragma once

// The engine's process-wide state: the graph store, the two settings blocks, the display
// switches and colour table from the main program, the "Intl" values and the resource module.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/settings_blocks.h"
#include "graphics/graph_store.h"
#include "graphics/lumira.h"
#include "graphics/lumira_tools.h"
#include "graphics/render_state.h"
#include "platform/runtime_random.h"
#include "records/graph_settings.h"

namespace platform {
class ResourceModule;
}

namespace lumira {

// Set from the main program's page set-up. Spin speed and hold aspect are kept, not used.
struct DisplaySwitches {
    std::int32_t wideLines = 0;  // solid pens twice as wide when printing
    std::int32_t alwaysBlackAndWhite = 0;
    std::int32_t printBackground = 0;
    std::int32_t backGrid3D = 0;  // grid lines also on the back walls
    std::int32_t spinText = 0;   // draw texts while the graph turns
    std::int32_t spinSpeed = 0;
    std::int32_t holdAspect = 0;
};

struct Engine {
    Engine();

    GraphStore store;
    records::GraphSettings firstBlock;  // the current defaults, handed out by GetGlobals
    records::GraphSettings secondBlock;  // the look staged for the next graph filed
    DisplaySwitches display;
    std::array<records::ColorRef, 16> colorTable{};
    bool metafileMode = false;  // recording or playing a metafile
    RenderState render;
    std::array<double, 4> depth{};  // depth column of the last projection computed
    IntlValues intl;
    const platform::ResourceModule* resources = nullptr;  // WEXLAR
    std::string applicationName;                         // caption of the engine's message boxes
    platform::RuntimeRandom random;
    RowLightHook lightRow = nullptr;  // the data sheet's row lighting, once connected
    WindowCanvasHook windowCanvas;    // a canvas standing for a window's picture, when set
};

Engine& engine();

// Library start-up and exit.
bool startEngine();
void endEngine();

// Task-modal boxes with a string of the resource module, captioned with the application name.
void showEngineWarning(int stringId);
// The information box may add a text after the string (a file name).
void showEngineInformation(int stringId, std::string_view suffix = {});

// The pointer while an element or a line is dragged; handles 21 to 28 of a selected element
// show the matching resize shape.
void setDragCursor(bool on, int handle);

// Marking a point lights its data row (1-based; 0 removes the mark) in the data sheet.
void lightDataRow(int row);

}  // namespace lumira
