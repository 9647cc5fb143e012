/*
 * Holds one optional rt::IniFile, opened by Init at the path rt::Paths resolves and dropped by
 * Kill; while it is unset, every method answers its default, nullopt or false. A placement is read
 * as four integer keys from the procedure's section and written as one batch of changes. The
 * Window overloads move these values between the file and the window's Xpos, Ypos, Width and
 * Height properties on field 0. The plain Fetch and Update read or write single keys.
 */
#include "runtime/ui/ini_class.h"

#include <limits>

#include "runtime/core/paths.h"

namespace rt::ui {

namespace {
// Passed as getInt's default so a missing key can be told apart; a stored value equal to it is
// also taken as missing.
constexpr long kMissing = -2147483647L;
}

void IniClass::Init(std::string_view file, long option1, long option2) {
  (void)option1;
  (void)option2;
  // A second Init replaces the file opened by the first.
  ini_.emplace(rt::Paths::resolve(file));
}

void IniClass::Kill() {
  ini_.reset();
}

std::filesystem::path IniClass::path() const {
  return ini_ ? ini_->path() : std::filesystem::path{};
}

std::optional<WindowPlacement> IniClass::FetchPlacement(std::string_view procedure) const {
  if (!ini_ || procedure.empty()) return std::nullopt;
  WindowPlacement p;
  // A value outside an int is as good as missing: it would wrap into another position.
  const long lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  // The contents are read once, so all four keys come from the same reading of the file.
  const rt::IniContents ini = ini_->read();
  long x = ini.getInt(procedure, "XPos", kMissing, lo, hi);
  long y = ini.getInt(procedure, "YPos", kMissing, lo, hi);
  long w = ini.getInt(procedure, "Width", kMissing, lo, hi);
  long h = ini.getInt(procedure, "Height", kMissing, lo, hi);
  // A half-written or hand-edited entry is ignored rather than shrinking the window to nothing.
  if (x == kMissing || y == kMissing || w == kMissing || h == kMissing || w <= 0 || h <= 0)
    return std::nullopt;
  p.x = static_cast<int>(x);
  p.y = static_cast<int>(y);
  p.width = static_cast<int>(w);
  p.height = static_cast<int>(h);
  return p;
}

bool IniClass::UpdatePlacement(std::string_view procedure, const WindowPlacement& p) {
  if (!ini_ || procedure.empty()) return false;
  // All four keys go in one put; the result is whatever put reports.
  return ini_->put(rt::IniChanges()
                       .set(procedure, "XPos", std::to_string(p.x))
                       .set(procedure, "YPos", std::to_string(p.y))
                       .set(procedure, "Width", std::to_string(p.width))
                       .set(procedure, "Height", std::to_string(p.height)));
}

void IniClass::Fetch(std::string_view procedure, Window& window) const {
  // Without a complete saved placement, the window's properties are left unchanged.
  if (auto p = FetchPlacement(procedure)) {
    window.setProperty(0, prop::Xpos, p->x);
    window.setProperty(0, prop::Ypos, p->y);
    window.setProperty(0, prop::Width, p->width);
    window.setProperty(0, prop::Height, p->height);
  }
}

void IniClass::Update(std::string_view procedure, const Window& window) {
  // A window with either Xpos or Ypos set is saved; one with neither is skipped, since 0,0 would
  // be restored as the corner.
  if (!window.propertySet(0, prop::Xpos) && !window.propertySet(0, prop::Ypos))
    return;  // never placed
  WindowPlacement p;
  p.x = static_cast<int>(window.property(0, prop::Xpos).toInt());
  p.y = static_cast<int>(window.property(0, prop::Ypos).toInt());
  p.width = static_cast<int>(window.property(0, prop::Width).toInt());
  p.height = static_cast<int>(window.property(0, prop::Height).toInt());
  // A zero or negative size is not written, matching the rule FetchPlacement reads by.
  if (p.width > 0 && p.height > 0) UpdatePlacement(procedure, p);
}

std::string IniClass::Fetch(std::string_view section, std::string_view key,
                            std::string_view dflt) const {
  if (!ini_) return std::string(dflt);
  // The file is read on each call, so values another instance wrote since are seen.
  return ini_->read().get(section, key, dflt);
}

bool IniClass::Update(std::string_view section, std::string_view key, std::string_view value) {
  return ini_ && ini_->put(section, key, value);
}

}  // namespace rt::ui
