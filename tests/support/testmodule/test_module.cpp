// A customer module for tests: one procedure record, and entries that report what they were
// handed so that tests can see the program's calls arrive.

#include <cstring>
#include <string>
#include <type_traits>

#include "platform/exceptions.h"
#include "records/customer_module.h"
#include "records/entry_points.h"
#include "records/export.h"
#include "records/host_interfaces.h"

namespace testmodule {
namespace {

struct Announced {
    records::HostApplication* application = nullptr;
    std::string* textBuffer = nullptr;
    int appendFlag = 0;
};

Announced& announced()
{
    static Announced state;
    return state;
}

void copyText(char* destination, std::size_t size, const char* text)
{
    std::strncpy(destination, text, size - 1);
    destination[size - 1] = '\0';
}

}  // namespace
}  // namespace testmodule

ORVAN_ENTRY int IsCustomLoaded(records::HostApplication* application, std::string* textBuffer, int appendFlag)
{
    testmodule::announced() = {application, textBuffer, appendFlag};
    if (application)
        application->setHelpContext(0);
    return 1;
}

ORVAN_ENTRY int CustomSetStructures(std::string& menuCaption,
                                    records::CustomProcRecord* procedures[records::kCustomProcedureCount])
{
    menuCaption = "Test Module";
    records::CustomProcRecord& first = *procedures[0];
    std::memset(&first, 0, sizeof first);
    testmodule::copyText(first.name, sizeof first.name, "Test Procedure");
    first.variableStrings = 1;
    first.selectionString = 1;
    first.textItems = 2;
    first.graphItems = 1;
    return 1;
}

ORVAN_ENTRY int CallCustomInterpret(records::CProcDoc* /*record*/, std::string& buffer, int section)
{
    buffer = "Test interpretation of section " + std::to_string(section) + ".";
    return 1;
}

// What the last announce handed over: the append flag, or -1 before any announce.
ORVAN_ENTRY int TestModuleAppendFlag()
{
    return testmodule::announced().textBuffer ? testmodule::announced().appendFlag : -1;
}

static_assert(std::is_same_v<decltype(IsCustomLoaded), records::AnnounceEntry>);
static_assert(std::is_same_v<decltype(CustomSetStructures), records::CustomSetStructuresEntry>);
static_assert(std::is_same_v<decltype(CallCustomInterpret), records::CallInterpretEntry>);

// Throws the program's exception of that kind, so that tests can catch it across the boundary.
ORVAN_ENTRY void TestModuleThrow(int kind)
{
    switch (kind) {
    case 0: throw platform::MemoryError();
    case 1: throw platform::FileError(3, "missing.kd3");
    case 2: throw platform::ResourceError();
    default: throw platform::UserError("bad argument");
    }
}
