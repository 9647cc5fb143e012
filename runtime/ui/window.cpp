/*
 * Builds a live window from a WindowDef and keeps its controls, their bound variables, its
 * properties and its tab order in step. The constructor checks field numbers and binds each
 * control by its normalised use name. It then registers the window on the thread's stack and in
 * the registry, displays bound values, and queues OpenWindow and the first Selected; the
 * destructor undoes the registration. display() and update() move values between variables and
 * controls, while property() and setProperty() serve the window (feq 0) and its controls, falling
 * back to the structure's values. Visible changes end in notify(), which tells each observer which
 * field changed.
 */
#include "runtime/ui/window.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "runtime/core/picture.h"
#include "runtime/ui/input_source.h"
#include "runtime/ui/refusal.h"
#include "runtime/ui/typed_value.h"
#include "runtime/ui/window_registry.h"

namespace rt::ui {
namespace {

// Per-thread stack of open windows in opening order: the constructor pushes, the destructor erases
// the window wherever it stands, and activeWindow() reads the back.
thread_local std::vector<Window*> tWindows;

// Key for matching use names: leading '?' and blanks and trailing blanks are dropped, then the
// rest is lower-cased, so "?MOD:Date " and "mod:date" both give "mod:date".
std::string normalUse(std::string_view use) {
  while (!use.empty() && (use.front() == '?' || use.front() == ' ')) use.remove_prefix(1);
  while (!use.empty() && use.back() == ' ') use.remove_suffix(1);
  std::string out;
  for (char c : use) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Key for matching captions: every '&' is removed, letters are lower-cased and surrounding blanks
// are trimmed; " &Print " gives "print", and an all-blank text gives an empty key.
std::string normalText(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '&') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto b = out.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return out.substr(b, out.find_last_not_of(' ') - b + 1);
}

// Control kinds whose contents display() fills with the bound value's text, formatted by the
// control's picture when it has one.
bool showsText(ControlType t) {
  return t == ControlType::Entry || t == ControlType::Spin || t == ControlType::Text ||
         t == ControlType::Combo || t == ControlType::String || t == ControlType::Prompt ||
         t == ControlType::Progress;
}

}  // namespace

Window::Window(const WindowDef& def, Bindings bindings)
    : def_(def), thread_(std::this_thread::get_id()) {
  for (const auto& cd : def_.controls) {
    // Field numbers must be positive and unique; a failure throws before the window is pushed or
    // registered, so nothing outside the object needs undoing.
    if (cd.feq <= 0)
      throw std::invalid_argument("window \"" + def_.title + "\": control without a field number");
    if (control(cd.feq))
      throw std::invalid_argument("window \"" + def_.title + "\": field number " +
                                  std::to_string(cd.feq) + " used twice");
    Binding b;
    if (!cd.use.empty()) {
      auto want = normalUse(cd.use);
      // Every binding whose normalised name matches is taken, so when two names differ only in
      // case or a leading '?', the last one visited wins.
      for (auto& [name, binding] : bindings)
        if (normalUse(name) == want) b = binding;
    }
    controls_.push_back(std::make_unique<Control>(cd, std::move(b)));
    auto& c = *controls_.back();
    // A sheet starts on its first tab so isVisible() shows that tab's children.
    if (c.type() == ControlType::Sheet) c.setChoice(1);
  }
  props_.set(prop::Timer, def_.timer);
  tWindows.push_back(this);
  registry::opened(this, def_.title);
  // Every bound control is shown before any event is queued, and OpenWindow is queued before the
  // first Selected.
  display(0);
  queue({event::OpenWindow, 0, 0});
  // nextTabStop(0) begins with the first control in tab order; with no tab stop the focus stays 0
  // and no Selected is queued.
  int first = nextTabStop(0);
  if (first) {
    focus_ = first;
    queue({event::Selected, first, 0});
  }
  if (auto in = currentInput()) in->windowOpened(*this);
}

Window::~Window() {
  // Set first so isClosed() already answers true while the registry, the input source and
  // observers are told.
  closed_ = true;
  std::erase(tWindows, this);
  registry::closed(this);
  if (auto in = currentInput()) {
    try {
      in->windowClosed(*this);
    } catch (...) {
      // A destructor must not throw; the source reports its own failures on its next use.
    }
  }
  // Observers hear field 0 last, after the window is off the stack and out of the registry.
  for (auto* o : observers_) o->windowChanged(*this, 0);
}

std::string Window::title() const {
  // A Text property set since opening (through setTitle) wins over the structure's title.
  auto t = props_.get(prop::Text);
  return t.isNull() ? def_.title : t.toString();
}

void Window::setTitle(std::string title) {
  registry::retitled(this, title);
  props_.set(prop::Text, rt::Value(std::move(title)));
  notify(0);
}

// Linear search in control order; 0 or any unknown number gives nullptr, since the constructor
// admits only positive numbers.
Control* Window::control(int feq) {
  for (auto& c : controls_)
    if (c->feq() == feq) return c.get();
  return nullptr;
}

const Control* Window::control(int feq) const {
  for (auto& c : controls_)
    if (c->feq() == feq) return c.get();
  return nullptr;
}

Control* Window::controlByUse(std::string_view use) {
  auto want = normalUse(use);
  // A blank or '?'-only name matches nothing rather than the first control without a use.
  if (want.empty()) return nullptr;
  for (auto& c : controls_)
    if (!c->def().use.empty() && normalUse(c->def().use) == want) return c.get();
  return nullptr;
}

Control* Window::controlByText(std::string_view text) {
  auto want = normalText(text);
  for (auto& c : controls_) {
    // Compares each control's Text property (a set value, else the structure's caption), so a
    // caption changed at run time is what matches; the first match in control order wins.
    auto t = property(c->feq(), prop::Text);
    if (normalText(t.toString()) == want) return c.get();
  }
  return nullptr;
}

std::vector<Control*> Window::controls() {
  std::vector<Control*> out;
  for (auto& c : controls_) out.push_back(c.get());
  return out;
}

int Window::firstField() const {
  return controls_.empty() ? 0 : controls_.front()->feq();
}
int Window::lastField() const {
  return controls_.empty() ? 0 : controls_.back()->feq();
}

void Window::bind(int feq, Binding b) {
  if (auto* c = control(feq)) {
    c->bind(std::move(b));
    display(feq);
  }
}

void Window::display(int feq) {
  for (auto& up : controls_) {
    Control& c = *up;
    // With feq 0 a bound control still holding its told refused text keeps that text on screen; an
    // explicit display(feq) overwrites it.
    if (feq != 0 && c.feq() != feq) continue;
    if (!c.binding().bound() || (feq == 0 && holdsToldRefusal(c))) continue;
    rt::Value v = c.binding().get();
    switch (c.type()) {
      case ControlType::Check:
        // Any value other than the on value shows as off: a check whose on value is "1", bound to
        // 5, shows its off value.
        c.setContents(rt::compare(v, rt::Value(c.onValue())) == 0 ? c.onValue() : c.offValue());
        break;
      case ControlType::Option: {
        c.setContents(v.toString());
        // This option's radios are numbered 1, 2, ... in control order; the one whose value equals
        // the variable gives the choice, so a match on the third gives 3 and no match gives 0.
        int n = 0, chosen = 0;
        for (auto& r : controls_)
          if (r->type() == ControlType::Radio && r->def().parent == c.feq()) {
            ++n;
            if (rt::compare(v, rt::Value(r->def().value)) == 0) chosen = n;
          }
        c.setChoice(chosen);
        break;
      }
      case ControlType::DropList:
      case ControlType::Combo: {
        c.setContents(c.def().picture.empty() ? v.toString()
                                              : rt::Picture::parse(c.def().picture).format(v));
        // Items are compared 1-based; with duplicate items the last equal one is chosen, and no
        // match gives 0.
        int chosen = 0;
        for (size_t i = 0; i < c.items().size(); ++i)
          if (rt::compare(v, rt::Value(c.items()[i])) == 0) chosen = static_cast<int>(i) + 1;
        c.setChoice(chosen);
        break;
      }
      case ControlType::Sheet:
        c.setChoice(static_cast<int>(v.toInt()));
        break;
      case ControlType::List:
        // A list with a list source keeps its own choice; a list of fixed items is chosen from the
        // variable, and an unmatched value leaves the old choice.
        if (!c.listSource()) {
          for (size_t i = 0; i < c.items().size(); ++i)
            if (rt::compare(v, rt::Value(c.items()[i])) == 0) c.setChoice(static_cast<int>(i) + 1);
        }
        break;
      default:
        if (showsText(c.type()))
          c.setContents(c.def().picture.empty() ? v.toString()
                                                : rt::Picture::parse(c.def().picture).format(v));
        break;
    }
    // Whatever was shown, the control now counts as unedited, so update() skips it until it is
    // typed into again.
    c.setDirty(false);
    notify(c.feq());
  }
}

bool Window::update(int feq) {
  bool ok = true;
  for (auto& up : controls_) {
    Control& c = *up;
    if (feq != 0 && c.feq() != feq) continue;
    // Only edited, bound controls are read; a refused one is skipped with its text kept, the
    // others are still taken, and the result turns false.
    if (!c.dirty() || !c.binding().bound()) continue;
    std::string why;
    std::optional<rt::Value> v = typedValue(c, why);
    if (!v) {
      ok = false;
      continue;
    }
    c.binding().set(*v);
    // Shows the stored value back in its picture's format.
    display(c.feq());
  }
  return ok;
}

std::optional<rt::Value> Window::typedValue(const Control& c, std::string& why) const {
  // The arrows never leave a spin box's range; typed, a number beyond it is refused likewise.
  const ControlDef& d = c.def();
  std::optional<TypedRange> range;
  // A spin box with both range ends 0 is unbounded, and every other kind is read with no range
  // either.
  if (c.type() == ControlType::Spin && (d.rangeLow != 0 || d.rangeHigh != 0))
    range = TypedRange{d.rangeLow, d.rangeHigh};
  return readTypedValue(c.contents(), d.picture, c.binding(), range, why);
}

void Window::change(int feq, const rt::Value& v) {
  auto* c = control(feq);
  if (!c) return;
  // A bound control gets the value through its variable and display(); an unbound one only shows
  // its text.
  if (c->binding().bound()) {
    c->binding().set(v);
    display(feq);
  } else {
    c->setContents(v.toString());
    notify(feq);
  }
}

void Window::acceptChosen(int feq, const rt::Value& v) {
  // Unknown controls are ignored, so no Accepted event is queued for a field that does not exist.
  if (!control(feq)) return;
  change(feq, v);
  queue({event::Accepted, feq, 0});
}

rt::Value Window::value(int feq) const {
  const auto* c = control(feq);
  if (!c) return {};
  if (c->binding().bound()) return c->binding().get();
  return rt::Value(c->contents());
}

std::string Window::contents(int feq) const {
  const auto* c = control(feq);
  if (!c) return {};
  // A list with a chosen row gives that row's text; a drop list and every other control give
  // contents().
  if ((c->type() == ControlType::List || c->type() == ControlType::DropList) && c->choice() > 0)
    return c->type() == ControlType::List ? c->rowText(c->choice()) : c->contents();
  return c->contents();
}

int Window::choice(int feq) const {
  const auto* c = control(feq);
  return c ? c->choice() : 0;
}

int Window::incomplete() const {
  for (auto& c : controls_) {
    // Hidden or disabled controls, including those under a hidden parent or an unchosen tab, never
    // count; the first failing control in control order is reported.
    if (!c->required() || !isVisible(c->feq()) || !isEnabled(c->feq())) continue;
    if (!value(c->feq()).isTrue()) return c->feq();
  }
  return 0;
}

bool Window::isVisible(int feq) const {
  const Control* c = control(feq);
  // The parent walk stops after 64 steps, so a structure whose parents form a loop cannot hang it.
  int guard = 0;
  while (c && guard++ < 64) {
    if (c->hidden()) return false;
    int parent = c->def().parent;
    if (parent == 0) return true;
    const Control* p = control(parent);
    // A parent number that names no control ends the walk as shown.
    if (!p) return true;
    // A tab is shown only when it is its sheet's chosen one: tabs are numbered 1-based in control
    // order among that sheet's tabs, and a choice of 0 counts as the first.
    if (c->type() == ControlType::Tab && p->type() == ControlType::Sheet) {
      int n = 0;
      for (auto& t : controls_)
        if (t->type() == ControlType::Tab && t->def().parent == p->feq()) {
          ++n;
          if (t.get() == c && n != std::max(1, p->choice())) return false;
        }
    }
    c = p;
  }
  return c != nullptr;
}

bool Window::isEnabled(int feq) const {
  const Control* c = control(feq);
  int guard = 0;
  while (c && guard++ < 64) {
    if (c->disabled()) return false;
    if (c->def().parent == 0) return true;
    c = control(c->def().parent);
  }
  // Here feq 0 is the window itself and counts as enabled; an unknown number gives false.
  return c != nullptr || feq == 0;
}

void Window::hide(int feq) {
  setProperty(feq, prop::Hide, 1);
}
void Window::unhide(int feq) {
  setProperty(feq, prop::Hide, 0);
}
void Window::enable(int feq) {
  setProperty(feq, prop::Disable, 0);
}
void Window::disable(int feq) {
  setProperty(feq, prop::Disable, 1);
}

bool Window::propertySet(int feq, std::string_view name, int index) const {
  if (feq == 0) return props_.has(name, index);
  const Control* c = control(feq);
  return c && c->properties().has(name, index);
}

rt::Value Window::property(int feq, std::string_view name, int index) const {
  if (feq == 0) {
    if (name == prop::Text) return rt::Value(title());
    // Tab stops are computed from the current focus on each read, not stored.
    if (name == prop::NextTabStop) return nextTabStop(focus_);
    if (name == prop::PrevTabStop) return previousTabStop(focus_);
    // Position, size and font come from the structure only until set, which is what propertySet()
    // tells apart.
    if (name == prop::Width && !props_.has(name)) return def_.w;
    if (name == prop::Height && !props_.has(name)) return def_.h;
    if (name == prop::Xpos && !props_.has(name)) return def_.x;
    if (name == prop::Ypos && !props_.has(name)) return def_.y;
    if (name == prop::FontName && !props_.has(name)) return rt::Value(def_.font.face);
    if (name == prop::FontSize && !props_.has(name)) return def_.font.size;
    if (name == prop::FontStyle && !props_.has(name)) return def_.font.style;
    if (name == prop::FontColor && !props_.has(name)) return def_.font.colour;
    return props_.get(name, index);
  }
  const Control* c = control(feq);
  if (!c) return {};
  const auto& p = c->properties();
  if (name == prop::Text) {
    if (p.has(prop::Text)) return p.get(prop::Text);
    return rt::Value(c->def().text);
  }
  // State properties are answered from the control's own state, so they reflect setHidden() and
  // the other setters.
  if (name == prop::Type) return static_cast<int>(c->type());
  if (name == prop::Disable) return c->disabled() ? 1 : 0;
  if (name == prop::Hide) return c->hidden() ? 1 : 0;
  if (name == prop::Visible) return isVisible(feq) ? 1 : 0;
  if (name == prop::Required) return c->required() ? 1 : 0;
  if (name == prop::ReadOnly) return c->readOnly() ? 1 : 0;
  if (name == prop::Choice) return c->choice();
  if (name == prop::Use) return rt::Value(c->def().use);
  if (name == prop::Tip && !p.has(name)) return rt::Value(c->def().tip);
  if (name == prop::Msg && !p.has(name)) return rt::Value(c->def().msg);
  if (name == prop::Xpos && !p.has(name)) return c->def().x;
  if (name == prop::Ypos && !p.has(name)) return c->def().y;
  if (name == prop::Width && !p.has(name)) return c->def().w;
  if (name == prop::Height && !p.has(name)) return c->def().h;
  if (name == prop::DropFeq && !p.has(name)) return feq;
  if (name == prop::Upper && !p.has(name)) return c->def().flags.upper ? 1 : 0;
  if (name == prop::Items) {
    std::string joined;
    // Items come back joined with '|', the form setProperty(Items) splits.
    for (const auto& i : c->items()) joined += (joined.empty() ? "" : "|") + i;
    return rt::Value(joined);
  }
  if (!p.has(name, index)) {
    // Unset font properties inherit the window's, and an unset Background reads -1.
    if (name == prop::FontName || name == prop::FontSize || name == prop::FontStyle ||
        name == prop::FontColor)
      return property(0, name);
    if (name == prop::Background) return -1;
  }
  return p.get(name, index);
}

void Window::setProperty(int feq, std::string_view name, const rt::Value& v, int index) {
  if (feq == 0) {
    // The window's Text goes through setTitle() so the registry hears the new title.
    if (name == prop::Text) {
      setTitle(v.toString());
      return;
    }
    props_.set(name, v, index);
    notify(0);
    return;
  }
  Control* c = control(feq);
  if (!c) return;  // a control that does not exist takes no properties
  // Type, Visible and Use come from the structure or are computed, so writes to them are dropped
  // and observers are not told.
  if (name == prop::Type || name == prop::Visible || name == prop::Use) return;  // read only
  if (name == prop::Disable) {
    c->setDisabled(v.isTrue());
  } else if (name == prop::Hide) {
    c->setHidden(v.isTrue());
  } else if (name == prop::Required) {
    c->setRequired(v.isTrue());
  } else if (name == prop::ReadOnly) {
    c->setReadOnly(v.isTrue());
  } else if (name == prop::Choice) {
    c->setChoice(static_cast<int>(v.toInt()));
  } else if (name == prop::Items) {
    // Splits on '|': "a||b" gives "a", "" and "b", a trailing bar gives a last empty item, and an
    // empty string clears the items.
    std::vector<std::string> items;
    std::string s = v.toString();
    size_t start = 0;
    while (!s.empty() && start <= s.size()) {
      auto bar = s.find('|', start);
      items.push_back(s.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
    c->setItems(std::move(items));
  } else {
    c->properties().set(name, v, index);
    // Text also becomes the shown contents for unbound controls other than checks and entries;
    // bound ones keep showing their variable.
    if (name == prop::Text && !c->binding().bound() && c->type() != ControlType::Check &&
        c->type() != ControlType::Entry)
      c->setContents(v.toString());
  }
  // Hiding or disabling the focused control or a parent of it moves the focus to the next tab stop
  // and queues Selected; when no other stop is left the focus stays.
  if ((name == prop::Hide || name == prop::Disable) && focus_ != 0 && !canFocus(focus_)) {
    int next = nextTabStop(focus_);
    if (next && next != focus_) {
      focus_ = next;
      queue({event::Selected, next, 0});
    }
  }
  notify(feq);
}

rt::Value Window::property(int feq, int code, int index) const {
  // Numbered properties are mapped to their names, so both overloads share the by-name code.
  return property(feq, propertyKey(code), index);
}

void Window::setProperty(int feq, int code, const rt::Value& v, int index) {
  setProperty(feq, propertyKey(code), v, index);
}

bool Window::canFocus(int feq) const {
  const Control* c = control(feq);
  return c && isFocusableType(c->type()) && isVisible(feq) && isEnabled(feq);
}

namespace {
bool isTabStop(const Window& w, const Control& c) {
  // Sheets and SKIP controls are passed over by Tab even when they could take the focus.
  return c.type() != ControlType::Sheet && !c.def().flags.skip && w.canFocus(c.feq());
}
}  // namespace

// Tab order is the structure's control order; positions on screen play no part.
std::vector<int> Window::tabOrder() const {
  std::vector<int> order;
  order.reserve(controls_.size());
  for (const auto& c : controls_) order.push_back(c->feq());
  return order;
}

int Window::nextTabStop(int from) const {
  const std::vector<int> order = tabOrder();
  const size_t n = order.size();
  if (n == 0) return 0;
  // From 0 or an unknown number the first candidate is index 0; the search wraps and can return
  // `from` itself when it is the only stop.
  size_t start = n - 1;  // from 0: begin with the first control
  for (size_t i = 0; i < n; ++i)
    if (order[i] == from) start = i;
  for (size_t k = 1; k <= n; ++k) {
    const Control* c = control(order[(start + k) % n]);
    if (c && isTabStop(*this, *c)) return c->feq();
  }
  return 0;
}

int Window::previousTabStop(int from) const {
  const std::vector<int> order = tabOrder();
  const size_t n = order.size();
  if (n == 0) return 0;
  // From 0 or an unknown number the first candidate is the last control; with order 1, 2, 3 and
  // from 1 it tries 3, then 2, then 1.
  size_t start = 0;
  for (size_t i = 0; i < n; ++i)
    if (order[i] == from) start = i;
  for (size_t k = 1; k <= n; ++k) {
    const Control* c = control(order[(start + n - k) % n]);
    if (c && isTabStop(*this, *c)) return c->feq();
  }
  return 0;
}

void Window::alert(int key) {
  // A key is stored once however often it is alerted, so one unalert() clears it.
  if (std::find(windowAlerts_.begin(), windowAlerts_.end(), key) == windowAlerts_.end())
    windowAlerts_.push_back(key);
}

void Window::unalert(int key) {
  std::erase(windowAlerts_, key);
}

bool Window::isAlerted(int feq, int key) const {
  // A window-level key counts for every field, even unknown ones; otherwise the control's own
  // alert decides.
  if (std::find(windowAlerts_.begin(), windowAlerts_.end(), key) != windowAlerts_.end())
    return true;
  const Control* c = control(feq);
  return c && c->isAlerted(key);
}

int Window::timer() const {
  // The timer is a window property seeded from the structure, so the Timer property and timer()
  // read the same value.
  return static_cast<int>(props_.get(prop::Timer).toInt());
}
void Window::setTimer(int hundredths) {
  props_.set(prop::Timer, hundredths);
}

void Window::addObserver(WindowObserver* o) {
  observers_.push_back(o);
}
void Window::removeObserver(WindowObserver* o) {
  std::erase(observers_, o);
}

void Window::notify(int feq) const {
  for (auto* o : observers_) o->windowChanged(*this, feq);
}

Window* activeWindow() {
  // The most recently opened window still open on this thread.
  return tWindows.empty() ? nullptr : tWindows.back();
}
std::vector<Window*> threadWindows() {
  // Returns a copy, so callers may open or close windows while going through it.
  return tWindows;
}

}  // namespace rt::ui
