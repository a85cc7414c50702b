#pragma once

// Ids of the resource module HOLTRIM (the interpretive-text library).

#include "platform/resource_module.h"

namespace resource_ids::holtrim {

inline constexpr platform::StringId kSixLineBreaks{6};
inline constexpr platform::StringId kSetFontPrompt{32856};
inline constexpr platform::StringId kApplicationTitle{57344};
// The two sentences of the note on a regression model without a constant.
inline constexpr platform::StringId kNoConstantNote1{861};
inline constexpr platform::StringId kNoConstantNote2{862};

// The Commentator window's welcome text.
inline constexpr platform::StringId kWelcome1{7035};
inline constexpr platform::StringId kWelcome2{7036};
inline constexpr platform::StringId kWelcome3{7037};
inline constexpr platform::StringId kWelcome4{7038};
inline constexpr platform::StringId kWelcome5{7040};

// The heading above the paragraphs in a pane, and the texts that stand in for a paragraph.
inline constexpr platform::StringId kHeading{7332};
inline constexpr platform::StringId kHeadingRule{7333};
inline constexpr platform::StringId kNoInterpretation{7334};
inline constexpr platform::StringId kDataErrorNoInterpretation{7348};

// The sentence templates of the paragraph builders lie in ranges per family of analyses; each
// builder names its sentences by number within them.
struct SentenceRange {
    int first;
    int last;
};
inline constexpr SentenceRange kOneVariableSentences[] = {{7001, 7025}, {7031, 7034}, {7041, 7065}, {7071, 7087},
                                                         {7091, 7094}, {7100, 7142}, {7151, 7168}, {7186, 7190}};

inline constexpr platform::MenuId kCommentatorMenu{6};
inline constexpr platform::MenuId kCommentatorDocumentMenu{12};
inline constexpr platform::AcceleratorId kCommentatorKeys{6};
inline constexpr platform::DialogId kAboutDialog{100};

// Command ids of the menus.
inline constexpr int kCommandChangeTextFont = 32856;

}  // namespace resource_ids::holtrim
