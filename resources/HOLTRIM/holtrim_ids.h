#pragma once

// Ids of the resource module HOLTRIM (the interpretive-text library).

#include "platform/resource_module.h"

namespace resource_ids::holtrim {

inline constexpr platform::StringId kSixLineBreaks{6};
inline constexpr platform::StringId kSetFontPrompt{32856};
inline constexpr platform::StringId kApplicationTitle{57344};

inline constexpr platform::MenuId kCommentatorMenu{6};
inline constexpr platform::MenuId kCommentatorDocumentMenu{12};
inline constexpr platform::AcceleratorId kCommentatorKeys{6};
inline constexpr platform::DialogId kAboutDialog{100};

// Command ids of the menus.
inline constexpr int kCommandChangeTextFont = 32856;

}  // namespace resource_ids::holtrim
