#pragma once
// Message boxes as modal windows of this runtime: the box is a Window (title, icon, the text as
// a prompt with "|" turned into line breaks, one button per answer) that runs its own accept
// loop on the calling thread, on top of that thread's windows, and takes its input like any
// window: from the script in headless runs, from the front end when one is installed.
// Pressing a button answers its value (a Button value, or the caption's position for boxes with
// captions); the close box or Esc answers Cancel when the box has it, else the default answer.
// Thread-safety: show() may be called from any thread; each box belongs to its calling thread.

#include "runtime/core/message_box.h"
#include "runtime/ui/ui_export.h"
#include "runtime/ui/window_def.h"

namespace rt::ui {

inline constexpr int kMessageBoxTextFeq = 2;
inline constexpr int kMessageBoxFirstButtonFeq = 10;

// The window structure of a box; each button's answer is set as its Answer property on open.
WindowDef messageBoxWindowDef(const rt::MessageRequest& request);

class RT_UI_API WindowMessageBoxes : public rt::MessageBoxService {
 public:
  int show(const rt::MessageRequest& request) override;
};

}  // namespace rt::ui
