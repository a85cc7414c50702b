/*
 * Shows boxes while a MessageBoxRecorder is alive, so that the tests can read what was asked and
 * choose the answers. Answers come from the recorder's queue first, then from the box's style,
 * which defaultAnswer is also tested on directly.
 */
#include <gtest/gtest.h>

#include "platform/message_box.h"

namespace {

using namespace platform;

TEST(MessageBox, RecorderSeesEveryBoxAndAnswersInTurn)
{
    MessageBoxRecorder recorder;
    recorder.queueAnswer(kIdNo);
    EXPECT_EQ(showMessageBox("Replace existing columns?", "Orvan", kMbYesNo | kMbIconQuestion, 902), kIdNo);
    // The single queued answer is used up by the box before, so this one and the next get their
    // default button.
    EXPECT_EQ(showMessageBox("Out of memory.", "Orvan", kMbOk, 1073), kIdOk);
    EXPECT_EQ(showMessageBox("Save changes?", "Orvan", kMbYesNoCancel | kMbDefButton3), kIdCancel);
    // A box shown without an id is recorded as 0.
    EXPECT_EQ(recorder.shownIds(), (std::vector<int>{902, 1073, 0}));
    EXPECT_EQ(recorder.shown()[0].text, "Replace existing columns?");
}

TEST(MessageBox, NestedRecordersRestoreTheOuterHook)
{
    MessageBoxRecorder outer;
    {
        // The block ends this recorder's life before the outer one is used again; box 1 must not
        // reach the outer list.
        MessageBoxRecorder inner;
        showMessageBox("inner", "c", kMbOk, 1);
        EXPECT_EQ(inner.shown().size(), 1u);
    }
    showMessageBox("outer", "c", kMbOk, 2);
    EXPECT_EQ(outer.shownIds(), std::vector<int>{2});
}

TEST(MessageBox, DefaultButtonFollowsTheStyle)
{
    struct Case {
        unsigned style;
        int answer;
    };
    const Case cases[] = {{kMbOk, kIdOk},          {kMbOkCancel | kMbDefButton2, kIdCancel},
                          {kMbYesNo, kIdYes},      {kMbYesNo | kMbDefButton2, kIdNo},
                          {kMbRetryCancel, kIdRetry}, {kMbYesNoCancel | kMbDefButton3, kIdCancel}};
    for (const auto& c : cases)
        EXPECT_EQ(defaultAnswer(c.style), c.answer) << c.style;
}

}  // namespace
