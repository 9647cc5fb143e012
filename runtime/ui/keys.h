#pragma once
// Key codes of the window runtime: the low byte is the virtual-key code, 100h adds Shift,
// 200h adds Ctrl, 400h adds Alt. Mouse clicks have codes of their own.
// Thread-safety: constants and pure functions.

#include <optional>
#include <string>
#include <string_view>

#include "runtime/ui/ui_export.h"

namespace rt::ui::key {

inline constexpr int Shift = 0x100;
inline constexpr int Ctrl = 0x200;
inline constexpr int Alt = 0x400;

inline constexpr int MouseLeft = 1;
inline constexpr int MouseRight = 2;
inline constexpr int MouseLeft2 = 5;  // double-click with the left button
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int ShiftKey = 16;
inline constexpr int Esc = 27;
inline constexpr int Space = 32;
inline constexpr int PgUp = 33;
inline constexpr int PgDn = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int F1 = 112;
inline constexpr int PriorRecord = 117;              // form toolbar: move to the previous record
inline constexpr int NextRecord = 118;               // form toolbar: move to the next record
inline constexpr int ShiftTab = Shift + Tab;         // 265
inline constexpr int ShiftEnter = Shift + Enter;     // 269
inline constexpr int ShiftShift = Shift + ShiftKey;  // 272
inline constexpr int History = 734;                  // Ctrl+H (the field history key)

// The sign keys of the standard (US) layout: each types its sign, with Shift the one above it.
inline constexpr int Semicolon = 0xBA;  // ; :
inline constexpr int Equals = 0xBB;     // = +
inline constexpr int Comma = 0xBC;      // , <
inline constexpr int Minus = 0xBD;      // - _
inline constexpr int Period = 0xBE;     // . >
inline constexpr int Slash = 0xBF;      // / ?
inline constexpr int Grave = 0xC0;      // ` ~
inline constexpr int LBracket = 0xDB;   // [ {
inline constexpr int Backslash = 0xDC;  // \ |
inline constexpr int RBracket = 0xDD;   // ] }
inline constexpr int Quote = 0xDE;      // ' "

// "Tab", "ShiftTab", "Enter", "Esc", "Up", "F5", "MouseLeft2", "History", "Ctrl+Enter", a
// single character (the key that types it: "a" and "A" the A key, "-" the minus key, "&"
// Shift+7), or a number; nullopt for an unknown name. Case does not matter.
RT_UI_API std::optional<int> fromName(std::string_view name);
RT_UI_API std::string name(int code);

// The key code that types the printable ASCII character `c`: a letter's key (with Shift for a
// capital), a digit's, Space, or a sign key with Shift where the sign needs it; 0 for others.
RT_UI_API int ofChar(char c);
// The character a key code types (the inverse of ofChar), 0 for a key that types none
// (Ctrl or Alt held, a control key).
RT_UI_API char charOf(int code);

}  // namespace rt::ui::key
