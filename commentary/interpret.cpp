// Interpret: the entry through which every pane asks for its paragraph.

#include <algorithm>

#include "commentary/commentator_host.h"
#include "commentary/library_state.h"
#include "commentary/notarin.h"
#include "commentary/paragraph.h"
#include "commentary/routing.h"
#include "commentary/word_wrap.h"
#include "platform/plugin_library.h"
#include "records/analysis_record.h"
#include "records/entry_points.h"
#include "resources/HOLTRIM/holtrim_ids.h"

namespace notarin {
namespace {

namespace ids = resource_ids::holtrim;

// The module's paragraph: the module is loaded for this call alone (a window that holds it
// keeps it loaded) and writes into the caller's buffer, which holds at most
// kTextBufferSize - 1 characters and ends at its first NUL. A module that cannot be loaded,
// or that has no interpreter, gives nothing.
std::string moduleParagraph(const ModuleRoute& route, records::CProcDoc* record, std::string& buffer, int section)
{
    const auto module = platform::PluginLibrary::openModule(route.file);
    auto* interpret = module.entry<records::CallInterpretEntry>(route.entry);
    if (!interpret)
        return {};
    buffer.clear();
    interpret(record, buffer, section);
    std::string text = buffer.substr(0, buffer.find('\0'));
    text.resize(std::min(text.size(), records::kTextBufferSize - 1));
    return text;
}

}  // namespace

int Interpret(records::CProcDoc* record, int section, std::string& buffer, int bufferSize, int width, int toWindow)
{
    LibraryState& state = libraryState();
    if (section == -1) {
        if (!state.currentAnalysis)
            return 1;
        section = state.currentSection;
    } else {
        state.currentAnalysis = record;
    }
    section = std::max(section, 0);
    state.currentSection = section;
    if (toWindow && width == 0)
        return 1;

    records::CProcDoc* analysis = state.currentAnalysis;
    if (!analysis)
        return 1;
    std::string text;
    if (!toWindow)
        text = "\r\n\r\n" + LoadResString(ids::kHeading) + "\r\n" + LoadResString(ids::kHeadingRule) + "\r\n";
    if (analysis->errorMessageId != 0) {
        text = LoadResString(ids::kDataErrorNoInterpretation);
    } else if (const auto route = builtInRoute(analysis->procCode, section)) {
        text += buildParagraph(*analysis, *route);
    } else if (const auto module = moduleRoute(analysis->procCode)) {
        text += moduleParagraph(*module, analysis, buffer, section);
    } else {
        text = LoadResString(ids::kNoInterpretation);
    }
    text = WrapText(text, width);

    if (!toWindow) {
        text.resize(std::min(text.size(), static_cast<std::size_t>(std::max(bufferSize - 1, 0))));
        buffer = std::move(text);
    } else if (text != state.windowText) {
        if (state.view)
            state.view->setWindowText(text);
        state.windowText = std::move(text);
    }
    return 1;
}

}  // namespace notarin
