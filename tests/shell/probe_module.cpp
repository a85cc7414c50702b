// A stand-in for the optional analysis modules in the shell's tests: copied under each
// module's file name, every announce entry answers that its module is installed and keeps the
// Commentator-append flag it was told.

#include <string>
#include <type_traits>

#include "records/entry_points.h"
#include "records/export.h"

namespace {

int toldFlag = -1;

int announce(int appendFlag)
{
    toldFlag = appendFlag;
    return 1;
}

}  // namespace

ORVAN_ENTRY int IsQualityLoaded(records::HostApplication*, std::string*, int flag) { return announce(flag); }
ORVAN_ENTRY int IsTimeLoaded(records::HostApplication*, std::string*, int flag) { return announce(flag); }
ORVAN_ENTRY int IsDoeLoaded(records::HostApplication*, std::string*, int flag) { return announce(flag); }
ORVAN_ENTRY int IsMultvLoaded(records::HostApplication*, std::string*, int flag) { return announce(flag); }
ORVAN_ENTRY int IsModelLoaded(records::HostApplication*, std::string*, int flag) { return announce(flag); }
ORVAN_ENTRY int IsBase2Loaded(records::HostApplication*, std::string*, int flag) { return announce(flag); }
ORVAN_ENTRY int IsBase3Loaded(records::HostApplication*, std::string*, int flag) { return announce(flag); }
ORVAN_ENTRY int ProbeModuleToldFlag() { return toldFlag; }

static_assert(std::is_same_v<decltype(IsQualityLoaded), records::AnnounceEntry>);
