/*
 * Wraps exceptions of several kinds in exception_ptr and compares the id messageIdFor gives for
 * each with a table.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "platform/exceptions.h"

namespace {

TEST(Exceptions, EachKindMapsToItsMessage)
{
    struct Case {
        std::exception_ptr error;
        int messageId;
    };
    // Both out-of-memory types share 1073. Causes 1 and 14 fit 1073 plus the cause, but 15 gives
    // 1089, as do a runtime_error and even a thrown int.
    const Case cases[] = {
        {std::make_exception_ptr(platform::MemoryError()), 1073},
        {std::make_exception_ptr(std::bad_alloc()), 1073},
        {std::make_exception_ptr(platform::FileError(1)), 1074},
        {std::make_exception_ptr(platform::FileError(14)), 1087},
        {std::make_exception_ptr(platform::FileError(15)), 1089},
        {std::make_exception_ptr(platform::ResourceError()), 1088},
        {std::make_exception_ptr(platform::UserError()), 1089},
        {std::make_exception_ptr(std::runtime_error("other")), 1089},
        {std::make_exception_ptr(42), 1089},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::messageIdFor(c.error), c.messageId);
}

}  // namespace
