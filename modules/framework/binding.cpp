#include "modules/framework/binding.h"

#include <array>

#include "modules/framework/module_context.h"
#include "modules/framework/module_state.h"
#include "records/entry_points.h"
#include "records/host_interfaces.h"

namespace modframework {

namespace {

// The scratch buffer the interpretive builders format in.
std::string& interpretScratch()
{
    static std::string scratch;
    return scratch;
}

} // namespace

int Announce(records::HostApplication* application, std::string* textBuffer, int appendFlag)
{
    ModuleState& state = moduleState();
    state.application = application;
    state.textBuffer = textBuffer;
    state.appendFlag = appendFlag;
    ++state.announcements;
    if (application)
        application->setHelpContext(0);
    return 1;
}

void SetAddedText(const std::string& text, int angle)
{
    ModuleState& state = moduleState();
    state.addedText = text;
    state.addedTextAngle = angle;
}

int CallInterpret(records::CProcDoc* record, std::string& out, int section, InterpretBuilder* builder)
{
    out.clear();
    if (record && builder)
        out = builder(*record, interpretScratch(), section);
    // The caller's buffer holds kTextBufferSize characters with the closing NUL.
    if (out.size() >= records::kTextBufferSize)
        out.resize(records::kTextBufferSize - 1);
    return 1;
}

ModuleStart::ModuleStart(std::string_view resourceModule)
{
    StartModule(resourceModule);
}

} // namespace modframework
