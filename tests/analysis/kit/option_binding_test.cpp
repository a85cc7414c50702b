// A binding table carries an options dialog's members to the record's words and values and
// back: words, counts kept in words, and values shown scaled (alpha as percent).

#include <gtest/gtest.h>

#include <cstdint>

#include "kit/option_binding.h"
#include "records/analysis_record.h"

namespace orvan::test {
namespace {

struct FakeDialog {
    int flag = 0;
    unsigned classes = 0;
    double alpha = 0.0;
};
using Row = OptionBinding<FakeDialog>;
constexpr Row kBindings[] = {
    Row::Word{&FakeDialog::flag, 3},
    Row::Count{&FakeDialog::classes, 19},
    Row::Value{&FakeDialog::alpha, 14, 100.0},
};

struct PlainRecord final : records::CProcDoc {
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

TEST(OptionBinding, DialogMembersRoundTripThroughTheRecord)
{
    PlainRecord record;
    record.optionBlock1[3] = 1;
    record.optionBlock1[19] = 12;
    record.setOptionValue(14, 0.05);
    FakeDialog dialog;
    fillFromRecord<FakeDialog>(dialog, record, kBindings);
    EXPECT_EQ(dialog.flag, 1);
    EXPECT_EQ(dialog.classes, 12u);
    EXPECT_DOUBLE_EQ(dialog.alpha, 5.0);

    dialog.flag = 0;
    dialog.classes = 40;
    dialog.alpha = 1.0;
    storeToRecord<FakeDialog>(dialog, record, kBindings);
    EXPECT_EQ(record.optionBlock1[3], 0);
    EXPECT_EQ(record.optionBlock1[19], 40);
    EXPECT_DOUBLE_EQ(record.optionValue(14), 0.01);
    // Words no row names are left alone.
    EXPECT_EQ(record.optionBlock1[4], 0);
}

} // namespace
} // namespace orvan::test
