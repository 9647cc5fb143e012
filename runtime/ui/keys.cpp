/*
 * Translates between key codes and their script names, and between key codes and the characters
 * they type. fromName strips "Mod+" prefixes and passes the rest to plainKey, which tries the
 * kNames table, then F1 to F12, then a lone letter or digit, then ofChar. name runs the other way:
 * it prefers a whole-code table entry before building a modifier prefix. ofChar and charOf share
 * the kSigns table, so each printable ASCII character maps to one code and back.
 */
#include "runtime/ui/keys.h"

#include <array>
#include <cctype>
#include <charconv>

namespace rt::ui::key {
namespace {

// One script name and its code. Several names may share a code ("MouseLeft2" and "DoubleClick");
// name() returns the first matching entry, so entry order decides how a code is written.
struct KeyName {
  std::string_view name;
  int code;
};

constexpr std::array kNames{
    KeyName{"MouseLeft", MouseLeft},
    KeyName{"MouseRight", MouseRight},
    KeyName{"MouseLeft2", MouseLeft2},
    KeyName{"DoubleClick", MouseLeft2},
    KeyName{"Backspace", Backspace},
    KeyName{"Tab", Tab},
    KeyName{"ShiftTab", ShiftTab},
    KeyName{"Enter", Enter},
    KeyName{"ShiftEnter", ShiftEnter},
    KeyName{"Esc", Esc},
    KeyName{"Space", Space},
    KeyName{"PgUp", PgUp},
    KeyName{"PgDn", PgDn},
    KeyName{"End", End},
    KeyName{"Home", Home},
    KeyName{"Left", Left},
    KeyName{"Up", Up},
    KeyName{"Right", Right},
    KeyName{"Down", Down},
    KeyName{"Insert", Insert},
    KeyName{"Delete", Delete},
    KeyName{"History", History},
};

// Signs and the key codes that type them.
struct SignKey {
  char sign;
  int code;
};

// A shifted sign is its unshifted key plus Shift. The shifted digit row is Shift plus the digit's
// own code, e.g. '&' is Shift + '7' = 0x137.
constexpr std::array kSigns{
    SignKey{';', Semicolon},   SignKey{':', Shift + Semicolon},
    SignKey{'=', Equals},      SignKey{'+', Shift + Equals},
    SignKey{',', Comma},       SignKey{'<', Shift + Comma},
    SignKey{'-', Minus},       SignKey{'_', Shift + Minus},
    SignKey{'.', Period},      SignKey{'>', Shift + Period},
    SignKey{'/', Slash},       SignKey{'?', Shift + Slash},
    SignKey{'`', Grave},       SignKey{'~', Shift + Grave},
    SignKey{'[', LBracket},    SignKey{'{', Shift + LBracket},
    SignKey{'\\', Backslash},  SignKey{'|', Shift + Backslash},
    SignKey{']', RBracket},    SignKey{'}', Shift + RBracket},
    SignKey{'\'', Quote},      SignKey{'"', Shift + Quote},
    SignKey{')', Shift + '0'}, SignKey{'!', Shift + '1'},
    SignKey{'@', Shift + '2'}, SignKey{'#', Shift + '3'},
    SignKey{'$', Shift + '4'}, SignKey{'%', Shift + '5'},
    SignKey{'^', Shift + '6'}, SignKey{'&', Shift + '7'},
    SignKey{'*', Shift + '8'}, SignKey{'(', Shift + '9'},
};

bool sameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::optional<int> plainKey(std::string_view n) {
  for (const auto& k : kNames)
    if (sameNoCase(k.name, n)) return k.code;
  // "F1" to "F12" in either case map to F1 onward, e.g. "f5" gives F1 + 4. "F0", "F13" or "F2x"
  // fail here and end as nullopt.
  if (n.size() >= 2 && (n[0] == 'F' || n[0] == 'f')) {
    int f = 0;
    auto r = std::from_chars(n.data() + 1, n.data() + n.size(), f);
    if (r.ec == std::errc() && r.ptr == n.data() + n.size() && f >= 1 && f <= 12) return F1 + f - 1;
  }
  // Lone letters are taken before ofChar, so "a" and "A" both name the bare A key, not Shift+A as
  // ofChar('A') would give.
  if (n.size() == 1 && std::isalnum(static_cast<unsigned char>(n[0])))
    return std::toupper(static_cast<unsigned char>(n[0]));
  if (n.size() == 1)
    if (int k = ofChar(n[0])) return k;
  return std::nullopt;
}

}  // namespace

std::optional<int> fromName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  // A lone digit is that digit's key, as typed; a longer number is a key code.
  if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0]))) return name[0];
  if (std::isdigit(static_cast<unsigned char>(name[0]))) {
    int v = 0;
    auto r = std::from_chars(name.data(), name.data() + name.size(), v);
    if (r.ec == std::errc() && r.ptr == name.data() + name.size()) return v;
    return std::nullopt;
  }
  int modifiers = 0;
  // Each "Mod+" prefix ORs in its bit and is removed. The loop stops when no '+' remains or the
  // only '+' is last, so in "Ctrl++" the final '+' is the key, and "Ctrl+" goes whole to plainKey
  // and is rejected.
  for (;;) {
    auto plus = name.find('+');
    if (plus == std::string_view::npos || plus + 1 >= name.size()) break;
    auto mod = name.substr(0, plus);
    if (sameNoCase(mod, "Shift"))
      modifiers |= Shift;
    else if (sameNoCase(mod, "Ctrl"))
      modifiers |= Ctrl;
    else if (sameNoCase(mod, "Alt"))
      modifiers |= Alt;
    else
      return std::nullopt;
    name.remove_prefix(plus + 1);
  }
  auto k = plainKey(name);
  if (!k) return std::nullopt;
  return *k | modifiers;
}

std::string name(int code) {
  // A whole code listed in kNames wins first, so 265 reads "ShiftTab" rather than "Shift+Tab".
  for (const auto& k : kNames)
    if (k.code == code) return std::string(k.name);
  std::string prefix;
  if (code & Ctrl) prefix += "Ctrl+";
  if (code & Alt) prefix += "Alt+";
  if (code & Shift) prefix += "Shift+";
  int base = code & 0xFF;
  if (base >= F1 && base < F1 + 12) return prefix + "F" + std::to_string(base - F1 + 1);
  if ((base >= '0' && base <= '9') || (base >= 'A' && base <= 'Z'))
    return prefix + std::string(1, static_cast<char>(base));
  // A sign key is written as its unshifted sign, e.g. Shift+Minus gives "Shift+-". Space is
  // excluded so that it falls through and is written "Space".
  if (char sign = charOf(base); sign && base != Space) return prefix + std::string(1, sign);
  for (const auto& k : kNames)
    if (k.code == base) return prefix + std::string(k.name);
  // Anything else is the decimal code with its modifier bits, which fromName reads back as a
  // number.
  return std::to_string(code);
}

int ofChar(char c) {
  if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
  if (c >= 'A' && c <= 'Z') return Shift + c;
  if ((c >= '0' && c <= '9') || c == ' ') return c;
  for (const auto& s : kSigns)
    if (s.sign == c) return s.code;
  return 0;
}

char charOf(int code) {
  // Codes outside 0..0x7FF, or holding Ctrl or Alt, type nothing.
  if (code < 0 || code > (Shift | Ctrl | Alt | 0xFF) || (code & (Ctrl | Alt))) return 0;
  const bool shift = (code & Shift) != 0;
  const int base = code & 0xFF;
  if (base >= 'A' && base <= 'Z') return static_cast<char>(shift ? base : base - 'A' + 'a');
  // Digits and Space type only without Shift. A shifted digit falls through to kSigns, whose
  // full-code match yields its sign; Shift+Space matches nothing.
  if (!shift && ((base >= '0' && base <= '9') || base == Space)) return static_cast<char>(base);
  for (const auto& s : kSigns)
    if (s.code == code) return s.sign;
  return 0;
}

}  // namespace rt::ui::key
