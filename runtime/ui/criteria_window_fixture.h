/*
 * Builds a criteria window in code and runs it as a window procedure, with a nested dialog it can
 * open. criteriaWindowDef lays out the controls under sheet tabs, an option and a group.
 * runCriteriaWindow binds each use name to a field of CriteriaLocals and runs a window manager
 * whose overrides record every event, stop Print at a missing required control and ask for
 * confirmation before completing. The response and the running thread are written back into the
 * locals, so a test can inspect both once the run returns.
 */
#pragma once
// Test fixture: a small criteria window with every control type, run as a window procedure
// (window structure, bound locals, a window manager), plus a nested dialog it opens.
// Thread-safety: each call runs on the calling thread with its own locals.

#include <string>
#include <thread>
#include <vector>

#include "runtime/core/message_box.h"
#include "runtime/ui/window.h"
#include "runtime/ui/window_manager.h"

namespace rt::ui::testing {

// Values start at 1 and follow declaration order, and parents refer to them, so reordering the
// list changes both field numbers and the control tree.
enum Feq {
  kSheet = 1,
  kGeneralTab,
  kOptionsTab,
  kDatePrompt,
  kDate,
  kAmountPrompt,
  kAmount,
  kForm,
  kIncludeZero,
  kOrder,
  kByCode,
  kByName,
  kCopies,
  kCycle,
  kNote,
  kStatus,
  kBox,
  kLine,
  kImage,
  kProgress,
  kRegion,
  kPanel,
  kGroup,
  kZip,
  kPrint,
  kCancel,
  kNested,
};

// Each field is the variable one control's use name is bound to; order starts as "C", matching the
// By Code radio's value.
struct CriteriaLocals {
  rt::Value statementDate = 0;
  rt::Value minAmount = 0;
  std::string form = "A";
  std::string includeZero = "0";
  std::string order = "C";
  int copies = 1;
  std::string cycle;
  std::string note;
  std::string status = "Ready";
  std::string zip;
  std::string nestedName;
  int response = 0;
  std::vector<int> events;  // every event number the manager saw
  // Recorded on entry to runCriteriaWindow, so a test can check which thread ran the window.
  std::thread::id thread;
};

inline WindowDef criteriaWindowDef() {
  WindowDef d;
  d.title = "Demo Criteria";
  d.w = 300;
  d.h = 200;
  d.icon = "TOLVEN9Q.ICO";
  d.help = "criteria";
  // The returned reference points into d.controls and is good only until the next push_back, so
  // each caller uses it at once.
  auto add = [&](int feq, ControlType t, std::string use, std::string text,
                 int parent = 0) -> ControlDef& {
    ControlDef c;
    c.feq = feq;
    c.type = t;
    c.use = std::move(use);
    c.text = std::move(text);
    c.parent = parent;
    d.controls.push_back(c);
    return d.controls.back();
  };
  add(kSheet, ControlType::Sheet, "", "");
  add(kGeneralTab, ControlType::Tab, "", "General", kSheet);
  add(kOptionsTab, ControlType::Tab, "", "Options", kSheet);
  add(kDatePrompt, ControlType::Prompt, "", "Statement &Date:", kGeneralTab);
  add(kDate, ControlType::Entry, "?LOC:StatementDate", "", kGeneralTab).picture = "@d2";
  // The chained reference was already spent on the picture, so required is set through back().
  d.controls.back().flags.required = true;
  add(kAmountPrompt, ControlType::Prompt, "", "Minimum &Amount:", kGeneralTab);
  add(kAmount, ControlType::Entry, "?LOC:MinAmount", "", kGeneralTab).picture = "@n-14.2";
  add(kForm, ControlType::DropList, "?LOC:Form", "", kGeneralTab).items = {"A", "B", "C", "D"};
  add(kIncludeZero, ControlType::Check, "?LOC:IncludeZero", "&Include zero balances", kOptionsTab);
  add(kOrder, ControlType::Option, "?LOC:Order", "Order", kOptionsTab);
  // Radios carry their values for the parent option: By Code "C", By Name "N".
  add(kByCode, ControlType::Radio, "", "By &Code", kOrder).value = "C";
  add(kByName, ControlType::Radio, "", "By &Name", kOrder).value = "N";
  auto& spin = add(kCopies, ControlType::Spin, "?LOC:Copies", "", kOptionsTab);
  spin.rangeLow = 1;
  spin.rangeHigh = 9;
  add(kCycle, ControlType::List, "?LOC:Cycle", "", kOptionsTab).items = {"Monthly", "Weekly",
                                                                         "Daily"};
  add(kNote, ControlType::Text, "?LOC:Note", "", kOptionsTab);
  add(kStatus, ControlType::String, "?LOC:Status", "");
  add(kBox, ControlType::Box, "", "");
  add(kLine, ControlType::Line, "", "");
  add(kImage, ControlType::Image, "", "").icon = "LOGO.BMP";
  add(kProgress, ControlType::Progress, "", "");
  add(kRegion, ControlType::Region, "", "");
  add(kPanel, ControlType::Panel, "", "");
  // The group sits at the top level (parent 0) and is the parent of the combo.
  add(kGroup, ControlType::Group, "", "Zip", 0);
  add(kZip, ControlType::Combo, "?LOC:Zip", "", kGroup).items = {"10001", "20002"};
  add(kPrint, ControlType::Button, "", "&Print").flags.defaultButton = true;
  add(kCancel, ControlType::Button, "", "&Cancel");
  add(kNested, ControlType::Button, "", "&Open Nested");
  return d;
}

inline int runNestedDialog(std::string& name) {
  WindowDef d;
  d.title = "Nested Dialog";
  ControlDef entry;
  entry.feq = 1;
  entry.use = "Name";
  entry.picture = "@s20";
  ControlDef ok;
  ok.feq = 2;
  ok.type = ControlType::Button;
  ok.text = "&OK";
  d.controls = {entry, ok};
  Window w(d, {{"Name", bindString(name)}});
  struct Manager : WindowManager {
    Window* win;
    Level Init() override {
      WindowManager::Init();
      Open(*win);
      // OK ends the run as completed, and Run's response is returned to the caller.
      AddItem(2, response::RequestCompleted);
      return Level::Benign;
    }
  } m;
  m.win = &w;
  return m.Run();
}

// The criteria procedure: Print asks for confirmation, Cancel and the close box cancel.
inline void runCriteriaWindow(CriteriaLocals& loc) {
  loc.thread = std::this_thread::get_id();
  Window w(criteriaWindowDef(), {{"LOC:StatementDate", bindValue(loc.statementDate)},
                                 {"LOC:MinAmount", bindValue(loc.minAmount)},
                                 {"LOC:Form", bindString(loc.form)},
                                 {"LOC:IncludeZero", bindString(loc.includeZero)},
                                 {"LOC:Order", bindString(loc.order)},
                                 {"LOC:Copies", bindInt(loc.copies)},
                                 {"LOC:Cycle", bindString(loc.cycle)},
                                 {"LOC:Note", bindString(loc.note)},
                                 {"LOC:Status", bindString(loc.status)},
                                 {"LOC:Zip", bindString(loc.zip)}});
  struct Manager : WindowManager {
    Window* win;
    CriteriaLocals* loc;
    Level Init() override {
      WindowManager::Init();
      // The date entry, not the sheet, takes the first focus.
      FIRSTFIELD = kDate;
      Open(*win);
      AddItem(kCancel, response::RequestCancelled);
      SetAlerts();
      return Level::Benign;
    }
    Level TakeEvent() override {
      // Each event is recorded before the base class handles it, so the list keeps arrival order.
      loc->events.push_back(window().event());
      return WindowManager::TakeEvent();
    }
    Level TakeAccepted() override {
      // Base handling runs first, and its level is returned unless Print stops at a missing
      // control.
      Level l = WindowManager::TakeAccepted();
      if (window().accepted() == kPrint) {
        // incomplete() gives the field number of a control still lacking a value (the required
        // date here); it is selected and Notify is returned without asking for confirmation.
        if (int missing = window().incomplete()) {
          window().select(missing);
          return Level::Notify;
        }
        // Only Yes sets a completed response and posts a close; No changes nothing.
        if (rt::message("Print statements dated " + window().contents(kDate) + "?", "Print",
                        rt::Icon::Question, rt::Button::Yes | rt::Button::No) == rt::Button::Yes) {
          RESPONSE = response::RequestCompleted;
          PostClose();
        }
      } else if (window().accepted() == kNested) {
        // The nested dialog runs to its end inside this handler, and then a redraw is posted to
        // this window.
        runNestedDialog(loc->nestedName);
        window().post(event::Redraw);
      }
      return l;
    }
  } m;
  m.win = &w;
  m.loc = &loc;
  // The response is completed after a confirmed Print, or the cancelled response the Cancel item
  // gives.
  loc.response = m.Run();
}

}  // namespace rt::ui::testing
