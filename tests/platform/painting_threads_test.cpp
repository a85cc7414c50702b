// The toolkit's painting under a cap on the address space. The toolkit shares a large translucent
// fill out among the threads of its pool and waits for them; once the program has started its
// painting threads, such a fill is painted though no thread could be made any more, and a start
// with no room for one thread ends with the program's message and status. Each case runs in a
// process of its own, where the cap is set.

#include <gtest/gtest.h>

#include <unistd.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <cstdlib>

#include "platform/memory_exhaustion.h"
#include "platform/painting_threads.h"
#include "tests/support/test_support.h"

namespace platform {
namespace {

class PaintingThreads : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!orvan::test::kAddressSpaceCapsApply)
            GTEST_SKIP() << "the sanitizer build needs more address space than any cap";
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(PaintingThreads, AFillSharedOutIsPaintedWhenNoThreadFitsAnyMore)
{
    EXPECT_EXIT(
        {
            QImage image(1600, 1200, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            orvan::test::capAddressSpace(std::size_t{256} << 20);
            startPaintingThreads();
            // No room left for a thread's stack.
            orvan::test::capAddressSpace(std::size_t{4} << 20);
            // A painting that waits for ever ends by the alarm's signal.
            ::alarm(30);
            QPainter painter(&image);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 0, 0, 128));
            painter.drawRect(image.rect());
            painter.end();
            std::exit(image.pixel(800, 600) != qRgb(255, 255, 255) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(PaintingThreads, AStartWithNoRoomForAThreadEndsForLackOfMemory)
{
    EXPECT_EXIT(
        {
            endOnMemoryExhaustion("no room to paint", 7);
            orvan::test::capAddressSpace(std::size_t{1} << 20);
            startPaintingThreads();
            std::exit(0);
        },
        testing::ExitedWithCode(7), "no room to paint");
}

} // namespace
} // namespace platform
