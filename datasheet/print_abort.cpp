/*
 * Keeps one print job's state across repeated calls: a call counter, the cancel flag and the box.
 * Until cancelled, a call pumps events, so a button press can set the flag before that same call
 * answers. The flag stays set until EndPrintAbort, which must therefore run between jobs.
 */
#include "datasheet/print_abort.h"

#include <memory>

#include "datasheet/sheet_messages.h"
#include "platform/modeless_box.h"
#include "platform/resource_module.h"

namespace gridell {
namespace {

constexpr int kCaption = 1306;

struct AbortState {
    std::unique_ptr<platform::ModelessBox> box;
    bool aborted = false;
    int calls = 0;
};

AbortState& state()
{
    static AbortState s;
    return s;
}

} // namespace

bool SSAbortProc(QWidget* owner)
{
    AbortState& s = state();
    // Stops at 2, so a long job cannot overflow the counter.
    if (s.calls < 2)
        ++s.calls;
    if (s.calls == 2 && !s.box && !s.aborted && platform::ModelessBox::canShow()) {
        // Any of the box's buttons ends the printing.
        platform::ModelessBox::Options box;
        box.owner = owner;
        box.disableOwner = true;
        box.onCommand = [](int) { cancelPrintAbort(); };
        s.box = std::make_unique<platform::ModelessBox>(platform::loadResourceModule("ADELMO"), "PrintDlgBox", box);
        s.box->setCaption(sheetString(kCaption));
    }
    if (!s.aborted)
        platform::ModelessBox::pumpEvents();
    return !s.aborted;
}

void EndPrintAbort()
{
    AbortState& s = state();
    s.box.reset();
    s.aborted = false;
    s.calls = 0;
}

QWidget* printAbortBox()
{
    const AbortState& s = state();
    return s.box ? s.box->window() : nullptr;
}

void cancelPrintAbort()
{
    AbortState& s = state();
    s.aborted = true;
    // The box object stays in the state, since its own button handler may be running here;
    // EndPrintAbort destroys it.
    if (s.box)
        s.box->release();
}

} // namespace gridell
