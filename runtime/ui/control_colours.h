#pragma once
// Colour values windows give their controls' Background and FontColor properties: a plain RGB
// value (0xBBGGRR), the system's own colour (the high bit set, then the system colour's index),
// or -1 for the control's default.

namespace rt::ui {

inline constexpr long kNoColour = -1;  // the control's default colour
inline constexpr long kWhite = 0xFFFFFF;
inline constexpr long kWindowColour = 0x80000005;      // the system's window background
inline constexpr long kButtonFaceColour = 0x8000000F;  // the system's button face

}  // namespace rt::ui
