/*
 * Runs the shared window procedure on top of the window manager. Init copies the global request,
 * opens the settings' files, builds and places the window, styles it and sets up help, highlighter
 * and navigator in a fixed order, calling derived hooks between steps. The event handlers add
 * styling, the open-window queue entry and the Help button around the base handling. Kill closes
 * files, saves the window's place and gives back the queue entry, and Run passes a request to
 * another procedure through the global request and response.
 */
#include "common/window/window_procedure.h"

#include "globaldata/file_object.h"
#include "globaldata/globals.h"
#include "runtime/data/read_result.h"
#include "runtime/ui/events.h"
#include "runtime/ui/ini_class.h"

namespace cmn {

using rt::ui::Level;

namespace {
constexpr int kSheet = 1;
constexpr int kHelpOption = 123;
}  // namespace

WindowProcedure::WindowProcedure(LibraryFrame& frame, ProcedureSettings settings)
    : frame_(frame),
      settings_(std::move(settings)),
      outcome_(settings_.kind == kCriteriaKind ? WorkOutcome::notRun() : WorkOutcome::done()) {
  if (settings_.highlighter) highlighter_.emplace(frame_.touchKeyboard());
}

WindowProcedure::~WindowProcedure() {
  // A window left by an exception still gives back its open-window entry.
  if (queued_) rt::ui::WindowOpenQueue::instance().DeleteFirst();
}

Level WindowProcedure::Init() {
  if (rt::ErrorClass* e = errors()) e->SetProcedureName(settings_.name);
  // The caller's request is copied before it is zeroed further down, so the window keeps it and a
  // procedure it calls starts from 0.
  REQUEST = glo::GLOBALREQUEST;
  Level level = WindowManager::Init();
  if (level != Level::Benign) return level;
  FIRSTFIELD = settings_.firstField;
  VCRREQUEST = glo::VCRREQUEST;
  ERRORS = errors();
  toolbar_.Init();
  glo::GLOBALREQUEST = 0;
  glo::GLOBALRESPONSE = 0;
  InitResponses();
  InitHistory();
  // OpenFiles may throw; FILESOPENED is set only after it returns, so Kill never closes files that
  // a failed opening already closed.
  OpenFiles();
  FILESOPENED = true;
  level = InitBeforeOpen();
  if (level != Level::Benign) return level;
  // The window is built only after the files are open and InitBeforeOpen answered Benign; win()
  // relies on it from here on.
  window_ = std::make_unique<rt::ui::Window>(windowDef(), bindings());
  Open(*window_);
  win().setProperty(kSheet, rt::ui::prop::NoTheme, 1);
  for (int date : settings_.pickedDates) win().setProperty(date, rt::ui::prop::AcceptedOnTab, 1);
  InitAfterOpen();
  restorePosition();
  rt::ui::Makeover& makeover = rt::ui::thisMakeover();
  makeover.WindowOpen(settings_.kind);
  styleState1_ = makeover.Style(settings_.kind, styleState1_, 1);
  win().setProperty(0, rt::ui::prop::Ready, 1);
  InitAfterPosition();
  SetAlerts();
  makeover.Refresh(settings_.kind);
  InitAfterRefresh();
  help_ = std::make_unique<rt::ui::HtmlHelp>();
  help_->Init(settings_.helpFile, kHelpOption);
  help_->SetTopic(windowDef().help);
  if (settings_.helpButton)
    win().setProperty(settings_.helpButton, rt::ui::prop::HelpKeyword, rt::Value(""));
  if (highlighter_) {
    highlighter_->InitStandard(win());
    highlighter_->SetEnableOSK(false, false);
  }
  if (settings_.navigator) {
    for (int control : settings_.tabExclusions) navigator_.AddExcludedControl(control);
    navigator_.SetAlerts(win(), 0);
  }
  return Level::Benign;
}

// A file that cannot be opened (its table cannot be made while another job holds the data file
// past the wait, a damaged file) was told by its file manager; the window opens no further file
// and is not shown, so one opening tells one failure. What it opened before is closed again.
void WindowProcedure::OpenFiles() {
  for (auto f = settings_.files.begin(); f != settings_.files.end(); ++f) {
    if (const int failed = (*f)->Relate.Open()) {
      // Walks back from the failing file, closing only the earlier ones: with files A, B, C and C
      // failing, B then A are closed and C is left as it is.
      for (auto opened = f; opened != settings_.files.begin();) (*--opened)->Relate.Close();
      throw rt::ReadFailed(failed, (*f)->Access.Error(), (*f)->Access.errors() != nullptr,
                           (*f)->Access.file().name());
    }
  }
}

void WindowProcedure::CloseFiles() {
  for (glo::FileObject* f : settings_.files) f->Relate.Close();
}

void WindowProcedure::restorePosition() {
  rt::ui::IniClass* ini = frame_.LibraryIniManager();
  if (!ini) return;
  if (auto p = ini->FetchPlacement(settings_.name)) {
    win().setProperty(0, rt::ui::prop::Xpos, p->x);
    win().setProperty(0, rt::ui::prop::Ypos, p->y);
    win().setProperty(0, rt::ui::prop::Width, p->width);
    win().setProperty(0, rt::ui::prop::Height, p->height);
  }
}

void WindowProcedure::savePosition() {
  rt::ui::IniClass* ini = frame_.LibraryIniManager();
  if (!ini || !hasWindow()) return;
  // A window that was never placed (no front end showed it, no entry restored it) has no
  // position to keep: saving its structure's 0,0 would open it in the screen's corner next time.
  if (!win().propertySet(0, rt::ui::prop::Xpos) && !win().propertySet(0, rt::ui::prop::Ypos))
    return;
  rt::ui::WindowPlacement p;
  p.x = static_cast<int>(win().property(0, rt::ui::prop::Xpos).toInt());
  p.y = static_cast<int>(win().property(0, rt::ui::prop::Ypos).toInt());
  p.width = static_cast<int>(win().property(0, rt::ui::prop::Width).toInt());
  p.height = static_cast<int>(win().property(0, rt::ui::prop::Height).toInt());
  ini->UpdatePlacement(settings_.name, p);
}

Level WindowProcedure::TakeEvent() {
  if (!hasWindow()) return WindowManager::TakeEvent();
  if (highlighter_) highlighter_->TakeEvent();
  // An event taken by the navigator or by TakeEarlyEvent ends here with Notify, skipping styling
  // and the window manager.
  if (navigator_.TakeEvent()) return Level::Notify;
  if (TakeEarlyEvent()) return Level::Notify;
  rt::ui::thisMakeover().TakeEvent(settings_.kind, styleState1_, styleState2_);
  Level level = WindowManager::TakeEvent();
  if (win().event() == rt::ui::event::Redraw) rt::ui::thisMakeover().Refresh(settings_.kind);
  return level;
}

Level WindowProcedure::TakeWindowEvent() {
  const int e = win().event();
  auto add = [this] {
    rt::ui::WindowOpenQueue::instance().Add();
    queued_ = true;
  };
  const bool counts = settings_.openWindowQueue;
  // With queueBeforePlatform the entry is added before the base sees OpenWindow; queued_ then
  // stops the second add below.
  if (counts && settings_.queueBeforePlatform && e == rt::ui::event::OpenWindow && !queued_) add();
  Level level = WindowManager::TakeWindowEvent();
  if (!counts) return level;
  if (e == rt::ui::event::OpenWindow && !queued_) {
    add();
  } else if (e == rt::ui::event::CloseWindow && queued_) {
    rt::ui::WindowOpenQueue::instance().DeleteFirst();
    queued_ = false;
  }
  return level;
}

Level WindowProcedure::TakeNewSelection() {
  Level level = WindowManager::TakeNewSelection();
  // A new selection on the sheet, that is a tab change, restyles the window.
  if (win().field() == kSheet)
    styleState1_ = rt::ui::thisMakeover().Style(settings_.kind, styleState1_, 1);
  return level;
}

Level WindowProcedure::TakeAccepted() {
  Level level = WindowManager::TakeAccepted();
  // The base handling of the press has already run; Update runs before the topic is shown.
  if (settings_.helpButton && win().accepted() == settings_.helpButton) {
    Update();
    if (help_) help_->ShowTopic();
  }
  return level;
}

Level WindowProcedure::Kill() {
  // When the base refuses the kill, nothing of this procedure is torn down.
  Level level = WindowManager::Kill();
  if (level != Level::Benign) return level;
  if (FILESOPENED) CloseFiles();
  KillParts();
  if (OPENED) savePosition();
  if (rt::ErrorClass* e = errors()) e->SetProcedureName();
  if (help_) {
    help_->Kill();
    help_.reset();
  }
  // queued_ is cleared so the destructor does not remove a second entry.
  if (queued_) {
    rt::ui::WindowOpenQueue::instance().DeleteFirst();
    queued_ = false;
  }
  return Level::Benign;
}

void WindowProcedure::showHelp() {
  if (help_) help_->ShowTopic();
}

WorkOutcome WindowProcedure::outcome() const {
  // An opening failure overrides any outcome that was set and counts as already told.
  if (const auto& failed = openingFailure()) return WorkOutcome::failed(*failed, true);
  return outcome_;
}

int WindowProcedure::Run(int number, int request) {
  WindowManager::Run(number, request);
  // A window opened with the view-record request calls nothing and answers RequestCancelled.
  if (REQUEST == rt::ui::request::ViewRecord) return rt::ui::response::RequestCancelled;
  // The callee reads the request from GLOBALREQUEST, and the answer it leaves in GLOBALRESPONSE is
  // returned.
  glo::GLOBALREQUEST = request;
  CallProcedure(number);
  return glo::GLOBALRESPONSE;
}

}  // namespace cmn
