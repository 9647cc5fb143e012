#pragma once
// The thread-level operations of the accept loop, acting on the calling thread's active window
// (the top of its window stack): EVENT(), FIELD(), KEYCODE(), ACCEPTED(), FOCUS(), CHOICE(),
// CONTENTS(), SELECT(), POST(), PRESSKEY(), DISPLAY(), UPDATE(); and START, which runs a window
// procedure on a thread of its own. Without an active window the queries answer 0 or "" and the
// commands do nothing.
// Thread-safety: each call acts on the calling thread's windows only.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "runtime/ui/input_source.h"
#include "runtime/ui/ui_export.h"

namespace rt::ui {

int EVENT();
int FIELD();
int KEYCODE();
int ACCEPTED();
int FOCUS();
int CHOICE(int feq = 0);  // 0: the focused control
std::string CONTENTS(int feq);
void SELECT(int feq);
void POST(int event, int feq = 0);
void PRESSKEY(int key);
void DISPLAY(int feq = 0);
bool UPDATE(int feq = 0);

// START: runs `procedure` on a new thread with its own window stack and record buffers; its
// windows take input from `input` (the process-wide default when null). A failure the procedure
// let escape is kept as its text (runtime/ui/guarded_work.h): joinStartedProcedures throws the
// first.
// Returns a thread number (1, 2, ...).
RT_UI_API int START(std::function<void()> procedure, std::size_t stackBytes = 0,
                    std::shared_ptr<InputSource> input = nullptr);
// Waits for every START'ed procedure to end; throws std::runtime_error with the first failure.
RT_UI_API void joinStartedProcedures();
// Number of START'ed procedures still running.
RT_UI_API int runningStartedProcedures();

}  // namespace rt::ui
