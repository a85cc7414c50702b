#include "platform/painting_threads.h"

#include <QSemaphore>
#include <QThreadPool>

#include <memory>
#include <system_error>
#include <thread>

#include "platform/memory_exhaustion.h"
#include "platform/memory_watch.h"

namespace platform {
namespace {

// How long the pool's thread has to take its first task once a thread of its size was made.
constexpr int kFirstTaskMilliseconds = 10000;

// Whether a thread with the default stack, as the pool's are, can be made now. The pool does not
// say when its own thread could not be made: its task is simply never run.
bool threadFits()
{
    try {
        std::thread([] {}).join();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

} // namespace

void startPaintingThreads()
{
    if (!addressSpaceCap())
        return;
    QThreadPool* pool = QThreadPool::globalInstance();
    if (!pool)
        return;
    // One thread kept for good: the fills the pool shares out then run one after another on it,
    // as they would on the painting thread itself, and the capped address space is left to the
    // data rather than to a stack per processor.
    pool->setExpiryTimeout(-1);
    pool->setMaxThreadCount(1);
    if (!threadFits())
        endForLackOfMemory();
    // Shared with the task, which may still be returning from it when this function has.
    const auto started = std::make_shared<QSemaphore>();
    pool->start([started] { started->release(); });
    if (!started->tryAcquire(1, kFirstTaskMilliseconds))
        endForLackOfMemory();
}

} // namespace platform
