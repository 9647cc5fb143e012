#pragma once
// Building blocks of the libraries' stored window structures: a control from one line of its
// structure, a record field or a module's amount bound to a control, and the suite's window icon
// and wallpaper.
// Thread-safety: pure functions.

#include <optional>
#include <string>

#include "common/common_export.h"
#include "runtime/data/data_file.h"
#include "runtime/ui/binding.h"
#include "runtime/ui/control_def_builder.h"
#include "runtime/ui/window_def.h"

namespace cmn {

struct Ctl {
  int feq;
  rt::ui::ControlType type;
  std::string text = "";
  std::string use = "";
  int parent = 0;
  std::string picture = "";
  std::string tip = "";
  int x = 0, y = 0, w = 0, h = 0;
};

inline rt::ui::ControlDef control(const Ctl& c) {
  rt::ui::ControlDef d;
  d.feq = c.feq;
  d.type = c.type;
  d.text = c.text;
  d.use = c.use;
  d.parent = c.parent;
  d.picture = c.picture;
  d.tip = c.tip;
  d.msg = c.tip;
  d.x = c.x;
  d.y = c.y;
  d.w = c.w;
  d.h = c.h;
  return d;
}

// Adds controls to a window structure, each with its picture, on the sheet tab `tab` unless
// another parent is named (0: the window itself).
class CMN_API TabControls {
 public:
  TabControls(rt::ui::WindowDef& d, int tab) : d_(d), tab_(tab) {}
  rt::ui::ControlDef& operator()(int feq, rt::ui::ControlType type, std::string use,
                                 std::string text, int x, int y, int w, int h,
                                 std::string picture = "",
                                 std::optional<int> parent = std::nullopt) {
    rt::ui::ControlDef& c =
        rt::ui::addControl(d_, feq, type, std::move(use), std::move(text), x, y, w, h);
    c.picture = std::move(picture);
    c.parent = parent.value_or(tab_);
    return c;
  }

 private:
  rt::ui::WindowDef& d_;
  int tab_;
};
// A record field bound to a control: reads and writes the calling thread's record buffer, and
// refuses what the field cannot hold (rt::ui::holdColumn).
inline rt::ui::Binding fieldBinding(rt::DataFile& f, std::string field) {
  return rt::ui::bindColumn(f, std::move(field));
}

// An amount among a module's variables: a DECIMAL(13, 2), as the data files' money fields.
inline rt::ui::Binding bindAmount(rt::Decimal& amount) {
  return rt::ui::bindDecimal(amount, 13, 2);
}

inline constexpr const char* kIcon = "TOLVEN9Q.ICO";
inline constexpr const char* kWallpaper = "QEVWINDOWBACKGROUND.gif";

}  // namespace cmn
