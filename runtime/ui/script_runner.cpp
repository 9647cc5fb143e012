/*
 * Plays parsed steps against live windows. Each window that waits for input calls nextAction,
 * which takes the next step under one mutex, checks that the step belongs to this window and turns
 * it into a user action. A context title remembers the window named by the last window step. A
 * step meant for a window open on another thread makes the caller wait on a condition variable, up
 * to a timeout, for that thread to advance the script. Message boxes, the previewer and file
 * dialogs take their answer, preview and files steps through their own entry points. A failure is
 * stored, wakes every waiter and is rethrown to each later caller.
 */
#include "runtime/ui/script_runner.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "runtime/core/strings.h"
#include "runtime/ui/accept_loop.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/message_box_window.h"
#include "runtime/ui/window.h"

namespace rt::ui {
namespace {

// Comparison form for captions: drops every '&' accelerator mark, lower-cases, and trims blanks at
// both ends, so "Ch&ange " matches "change".
std::string folded(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != '&') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto b = out.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return out.substr(b, out.find_last_not_of(' ') - b + 1);
}

// Trims spaces and tabs only; other whitespace stays.
std::string trimmed(std::string_view s) {
  auto b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  return std::string(s.substr(b, s.find_last_not_of(" \t") - b + 1));
}

// A masked entry shows one asterisk per character; its text never reaches any output.
bool masked(const Control& c) {
  return c.def().flags.password;
}
std::string asterisks(std::string_view text) {
  // The count comes from rt::charLength, not from the byte size.
  return std::string(rt::charLength(text), '*');
}

// The step's line as written, with the text it types or expects in a masked entry as asterisks.
std::string maskedSource(const ScriptStep& step) {
  std::string source = step.source;
  if (step.args.size() < 2 || step.args[1].text.empty()) return source;
  const std::string text = step.args[1].text;
  // The last occurrence is replaced, because the text is the final argument and the same letters
  // may also appear earlier in the line.
  const size_t at = source.rfind(text);
  if (at != std::string::npos) source.replace(at, text.size(), asterisks(text));
  return source;
}

std::string label(Window& w, const Control& c) {
  // A control with a use name is labelled by it with one leading '?'; otherwise by its text in
  // quotes, else by '#' and its number, the three kinds of reference resolve accepts.
  if (!c.def().use.empty()) return c.def().use.front() == '?' ? c.def().use : "?" + c.def().use;
  auto text = w.property(c.feq(), prop::Text).toString();
  if (!text.empty()) return "\"" + text + "\"";
  return "#" + std::to_string(c.feq());
}

// True only when a window with this title is open but none of the calling thread's windows has it,
// so another thread holds it and may still advance the script.
bool isOpenElsewhere(const std::string& title) {
  auto all = openWindowTitles();
  if (std::find(all.begin(), all.end(), title) == all.end()) return false;
  for (auto* mine : threadWindows())
    if (mine->title() == title) return false;
  return true;
}

std::optional<int> number(std::string_view s) {
  int v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole string must be a decimal int: "3x", "" and values beyond int give nullopt.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptStep> steps, std::string name)
    : steps_(std::move(steps)), name_(std::move(name)) {}

std::shared_ptr<ScriptRunner> ScriptRunner::fromString(std::string_view text) {
  return std::make_shared<ScriptRunner>(parseScript(text), "<string>");
}

std::shared_ptr<ScriptRunner> ScriptRunner::fromFile(const std::string& path) {
  return std::make_shared<ScriptRunner>(loadScript(path), path);
}

void ScriptRunner::setWaitTimeout(std::chrono::milliseconds t) {
  std::lock_guard lock(mutex_);
  waitTimeout_ = t;
}

bool ScriptRunner::finished() const {
  std::lock_guard lock(mutex_);
  return next_ >= steps_.size();
}

std::optional<std::string> ScriptRunner::failure() const {
  std::lock_guard lock(mutex_);
  return failure_;
}

void ScriptRunner::expectFinished() const {
  std::lock_guard lock(mutex_);
  // A recorded failure comes before unplayed steps, so the error reported is the one that stopped
  // the run.
  if (failure_) throw ScriptError(*failure_);
  if (next_ < steps_.size()) {
    const auto& s = steps_[next_];
    throw ScriptError(name_ + ":" + std::to_string(s.line) + ": `" + s.source +
                      "`: the run ended before this step was played");
  }
}

// Called with mutex_ held. The message is stored before the throw, so threads blocked on turn_
// wake, see failure_ and throw the same text. It always throws, and callers rely on that where
// code after the call would use a missing control or value. Only the step recorded in maskedStep_
// is shown with asterisks.
void ScriptRunner::failLocked(const ScriptStep* step, const std::string& what) {
  std::string msg = name_;
  if (step)
    msg += ":" + std::to_string(step->line) + ": `" +
           (step == maskedStep_ ? maskedSource(*step) : step->source) + "`";
  msg += ": " + what;
  failure_ = msg;
  turn_.notify_all();
  throw ScriptError(msg);
}

std::string ScriptRunner::describe(Window& w) const {
  std::string d = "window \"" + w.title() + "\"";
  if (const Control* f = w.control(w.focus())) d += " (focus on " + label(w, *f) + ")";
  return d;
}

bool ScriptRunner::pending(Window& w) {
  std::lock_guard lock(mutex_);
  return pendingLocked(w);
}

// After a failure this reports true, so the window calls nextAction and receives the error. A
// message box takes only an answer step, and a window step matches by title. Answer, preview and
// files steps belong to no ordinary window. Any other step belongs to the context window, or to
// any window while no context is set.
bool ScriptRunner::pendingLocked(Window& w) const {
  if (failure_) return true;
  if (next_ >= steps_.size()) return false;
  const auto& s = steps_[next_];
  if (w.property(0, prop::MessageBox).isTrue()) return s.verb == "answer";
  if (s.verb == "window") return s.args[0].text == w.title();
  if (s.verb == "answer" || s.verb == "preview" || s.verb == "files") return false;
  return context_.empty() || context_ == w.title();
}

void ScriptRunner::nextAction(Window& w) {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Checked again on each pass, because waiting below releases the lock and another thread may
    // have failed meanwhile.
    if (failure_) throw ScriptError(*failure_);
    // A message box is handled before the end-of-script check, so answerBox can report an
    // unexpected box together with its text.
    if (w.property(0, prop::MessageBox).isTrue()) {
      answerBox(w);
      return;
    }
    if (next_ >= steps_.size())
      failLocked(nullptr, "the script ended while " + describe(w) + " waits for input");
    const ScriptStep& s = steps_[next_];
    const std::string title = w.title();
    bool wait = false;
    if (s.verb == "window") {
      // A matching window step sets the context and the loop goes on, so the same call also plays
      // the step that follows.
      if (s.args[0].text == title) {
        context_ = title;
        ++next_;
        turn_.notify_all();
        // A window with a timer (a progress window) named by the script goes on running by its
        // timer until the script has a step for it: a previewer or a message box may come next.
        if (w.timer() > 0 && !pendingLocked(w)) return;
        continue;
      }
      // A mismatched window may still appear. This window waits if the named one is open on
      // another thread or a started procedure still runs; otherwise the mismatch fails at once.
      if (isOpenElsewhere(s.args[0].text) || runningStartedProcedures() > 0)
        wait = true;
      else
        failLocked(&s,
                   "expected window \"" + s.args[0].text + "\", but " + describe(w) + " is active");
    } else if (s.verb == "answer") {
      if (runningStartedProcedures() > 0)
        wait = true;  // the box may be on a started thread
      else
        failLocked(&s, "expected a message box, but " + describe(w) + " waits for input");
    } else if (s.verb == "preview") {
      failLocked(&s, "expected the report previewer, but " + describe(w) + " waits for input");
    } else if (s.verb == "files") {
      failLocked(&s, "expected a file dialog, but " + describe(w) + " waits for input");
    } else {
      // The first action step without a window step before it takes the asking window as its
      // context.
      if (context_.empty()) context_ = title;
      if (context_ != title) {
        if (isOpenElsewhere(context_))
          wait = true;
        else
          failLocked(&s, "this step is for window \"" + context_ + "\", but " + describe(w) +
                             " is active");
      } else {
        // play returns true when it gave the window a user action, and the caller must return so
        // the window can process it. An expect step returns false, so the loop plays on within
        // this call.
        bool action = play(w, s);
        ++next_;
        turn_.notify_all();
        // After a check (expect) a window with a timer runs on by it, as after its window step.
        if (action || (w.timer() > 0 && !pendingLocked(w))) return;
        continue;
      }
    }
    // A timeout fails only if nothing changed meanwhile: no failure was set and the same step is
    // still next, compared by address, which stays valid because steps_ is never resized. Any
    // other wake-up goes round the loop again.
    if (wait && turn_.wait_for(lock, waitTimeout_) == std::cv_status::timeout && !failure_ &&
        next_ < steps_.size() && &steps_[next_] == &s)
      failLocked(&s, "waited in vain for another window; " + describe(w) + " waits for input");
  }
}

Control& ScriptRunner::resolve(Window& w, const ScriptStep& step, const ScriptArg& ref) {
  Control* c = nullptr;
  if (ref.quoted) {
    c = w.controlByText(ref.text);
  } else if (!ref.text.empty() && ref.text.front() == '#') {
    // A '#' followed by something other than a number finds nothing and fails below as a missing
    // control.
    if (auto n = number(std::string_view(ref.text).substr(1))) c = w.control(*n);
  } else {
    c = w.controlByUse(ref.text);
  }
  if (!c)
    failLocked(&step, "window \"" + w.title() + "\" has no control " +
                          (ref.quoted ? "\"" + ref.text + "\"" : ref.text));
  return *c;
}

bool ScriptRunner::play(Window& w, const ScriptStep& s) {
  // Fails when the control is hidden or disabled, both judged by the window at play time.
  auto usable = [&](Control& c) {
    if (!w.isVisible(c.feq()))
      failLocked(&s, "control " + label(w, c) + " is hidden in " + describe(w));
    if (!w.isEnabled(c.feq()))
      failLocked(&s, "control " + label(w, c) + " is disabled in " + describe(w));
  };
  if (s.verb == "expect") {
    Control& c = resolve(w, s, s.args[0]);
    if (masked(c)) maskedStep_ = &s;
    // A masked entry is checked as it shows: asterisks, one per character.
    std::string shown =
        masked(c) ? asterisks(trimmed(w.contents(c.feq()))) : trimmed(w.contents(c.feq()));
    if (shown != trimmed(s.args[1].text))
      failLocked(&s, "control " + label(w, c) + " shows \"" + shown + "\" in " + describe(w));
    return false;
  }
  if (s.verb == "close") {
    w.userClose();
    return true;
  }
  if (s.verb == "tab") {
    for (Control* t : w.controls()) {
      if (t->type() != ControlType::Tab ||
          folded(w.property(t->feq(), prop::Text).toString()) != folded(s.args[0].text))
        continue;
      // The sheet is the tab's parent. If it is missing, the search stops and fails as "no tab".
      Control* sheet = w.control(t->def().parent);
      if (!sheet) break;
      usable(*sheet);
      if (t->hidden() || t->disabled())
        failLocked(&s, "tab \"" + s.args[0].text + "\" is hidden or disabled");
      // n counts the sheet's tabs in control order up to this one, giving the 1-based page: for
      // the third tab of its sheet, n is 3.
      int n = 0;
      for (Control* x : w.controls())
        if (x->type() == ControlType::Tab && x->def().parent == sheet->feq()) {
          ++n;
          if (x == t) break;
        }
      w.userChoose(sheet->feq(), n);
      return true;
    }
    failLocked(&s, describe(w) + " has no tab \"" + s.args[0].text + "\"");
  }
  Control& c = resolve(w, s, s.args[0]);
  if (masked(c)) maskedStep_ = &s;
  usable(c);
  const int feq = c.feq();
  // A control holding refused text keeps the focus: typing or choosing elsewhere would be lost.
  // A button may be pressed: the text is judged again and the refusal told again, which the
  // script answers (or the button cancels the window and gives the text up).
  if (Control* f = w.control(w.focus());
      f && f != &c && f->dirty() && s.verb != "key" && s.verb != "press")
    failLocked(&s, "the text \"" + (masked(*f) ? asterisks(f->contents()) : f->contents()) +
                       "\" in " + label(w, *f) + " was refused and keeps the focus in " +
                       describe(w));
  if (s.verb == "type") {
    auto t = c.type();
    // Only entries, spin boxes, text boxes and combos take typing, and then only when they are not
    // read-only.
    if ((t != ControlType::Entry && t != ControlType::Spin && t != ControlType::Text &&
         t != ControlType::Combo) ||
        c.readOnly())
      failLocked(&s, "control " + label(w, c) + " does not take typing");
    w.userType(feq, s.args[1].text);
    return true;
  }
  if (s.verb == "press") {
    w.userPress(feq);
    return true;
  }
  if (s.verb == "check") {
    if (c.type() != ControlType::Check)
      failLocked(&s, "control " + label(w, c) + " is not a check box");
    // Folded, so "ON" or " Off " are accepted.
    std::string v = folded(s.args[1].text);
    if (v != "on" && v != "off") failLocked(&s, "check takes on or off");
    w.userCheck(feq, v == "on");
    return true;
  }
  if (s.verb == "key") {
    auto k = key::fromName(s.args[1].text);
    if (!k) failLocked(&s, "unknown key \"" + s.args[1].text + "\"");
    // Selects the named control first, so the key goes to it rather than to whatever had the
    // focus.
    if (w.focus() != feq) w.select(feq);
    w.userKey(*k);
    return true;
  }
  if (s.verb == "row" || s.verb == "dblclick") {
    auto n = number(s.args[1].text);
    if (c.type() != ControlType::List) failLocked(&s, "control " + label(w, c) + " is not a list");
    // Rows are 1-based: in a list of 5 rows, 0 or 6 fails and the message gives the count.
    if (!n || *n < 1 || *n > c.rowCount())
      failLocked(&s, "list " + label(w, c) + " has " + std::to_string(c.rowCount()) + " row(s)");
    if (s.verb == "row")
      w.userChoose(feq, *n);
    else
      w.userDoubleClick(feq, *n);
    return true;
  }
  if (s.verb == "choose") {
    const std::string want = folded(s.args[1].text);
    std::string available;
    if (c.type() == ControlType::Option || c.type() == ControlType::Radio) {
      // For an option group or one of its radios, the radios sharing that parent are searched by
      // folded caption, and the chosen radio must itself be usable.
      int option = c.type() == ControlType::Option ? feq : c.def().parent;
      for (Control* r : w.controls())
        if (r->type() == ControlType::Radio && r->def().parent == option) {
          std::string text = w.property(r->feq(), prop::Text).toString();
          if (folded(text) == want) {
            usable(*r);
            w.userChoose(r->feq(), 0);
            return true;
          }
          available += " \"" + text + "\"";
        }
    } else if (c.type() == ControlType::List) {
      for (int row = 1; row <= c.rowCount(); ++row) {
        std::string text = c.rowText(row);
        std::string first = text.substr(0, text.find('|'));
        // A row matches on its whole text or on its first column, the part before '|'. Only the
        // first ten rows are listed in a failure.
        if (folded(text) == want || folded(first) == want) {
          w.userChoose(feq, row);
          return true;
        }
        if (row <= 10) available += " \"" + text + "\"";
      }
    } else if (c.type() == ControlType::DropList || c.type() == ControlType::Combo) {
      for (size_t i = 0; i < c.items().size(); ++i) {
        if (folded(c.items()[i]) == want) {
          // Items are passed 1-based, so item 0 of items() is choice 1.
          w.userChoose(feq, static_cast<int>(i) + 1);
          return true;
        }
        available += " \"" + c.items()[i] + "\"";
      }
    } else {
      failLocked(&s, "control " + label(w, c) + " has nothing to choose");
    }
    failLocked(&s, "control " + label(w, c) + " has no item \"" + s.args[1].text + "\"; it offers" +
                       available);
  }
  failLocked(&s, "step cannot be played on a window");
}

// Reached from nextAction with mutex_ held. The step's first argument only has to appear somewhere
// in the box text, both folded, and the button is found by its folded caption. next_ advances and
// waiters wake before the press.
void ScriptRunner::answerBox(Window& box) {
  const std::string text = box.contents(kMessageBoxTextFeq);
  std::string shown =
      "message box \"" + text + "\"" + (box.title().empty() ? "" : " (" + box.title() + ")");
  if (next_ >= steps_.size()) failLocked(nullptr, "unexpected " + shown + " after the last step");
  const ScriptStep& s = steps_[next_];
  if (s.verb != "answer") failLocked(&s, "unexpected " + shown);
  if (folded(text).find(folded(s.args[0].text)) == std::string::npos)
    failLocked(&s, "the " + shown + " does not contain \"" + s.args[0].text + "\"");
  const std::string want = folded(s.args[1].text);
  for (Control* b : box.controls())
    if (b->type() == ControlType::Button &&
        folded(box.property(b->feq(), prop::Text).toString()) == want) {
      ++next_;
      turn_.notify_all();
      box.userPress(b->feq());
      return;
    }
  failLocked(&s, "the " + shown + " has no button \"" + s.args[1].text + "\"");
}

// Called by the previewer hook with no lock held. It consumes one preview step and returns its
// folded word, which the hook maps to print or pdf.
std::string ScriptRunner::takePreviewStep(std::string_view report) {
  std::lock_guard lock(mutex_);
  if (failure_) throw ScriptError(*failure_);
  std::string shown = report.empty() ? std::string("the report previewer")
                                     : "the previewer of \"" + std::string(report) + "\"";
  if (next_ >= steps_.size()) failLocked(nullptr, "unexpected " + shown + " after the last step");
  const ScriptStep& s = steps_[next_];
  if (s.verb != "preview") failLocked(&s, "unexpected " + shown);
  std::string what = folded(s.args[0].text);
  if (what != "print" && what != "close" && what != "pdf")
    failLocked(&s, "preview takes print, close or pdf");
  ++next_;
  turn_.notify_all();
  return what;
}

std::optional<std::vector<std::string>> ScriptRunner::takeFilesStep(std::string_view dialog) {
  std::lock_guard lock(mutex_);
  if (failure_) throw ScriptError(*failure_);
  std::string shown = dialog.empty() ? std::string("the file dialog")
                                     : "the file dialog \"" + std::string(dialog) + "\"";
  if (next_ >= steps_.size()) failLocked(nullptr, "unexpected " + shown + " after the last step");
  const ScriptStep& s = steps_[next_];
  if (s.verb != "files") failLocked(&s, "unexpected " + shown);
  ++next_;
  turn_.notify_all();
  // Only a single unquoted cancel cancels the dialog; a quoted "cancel" is taken as a file name.
  if (s.args.size() == 1 && !s.args[0].quoted && folded(s.args[0].text) == "cancel")
    return std::nullopt;
  std::vector<std::string> files;
  for (const auto& a : s.args) files.push_back(a.text);
  return files;
}

}  // namespace rt::ui
