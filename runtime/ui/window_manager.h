#pragma once
// The window manager a window procedure derives from: Init opens the window and sets it up, Ask
// runs the accept loop and routes every event through TakeEvent to the Take... operations, Kill
// tears down. Operation and field names are the class library's own, so procedures read like
// their generated shape. Components (a toolbar, a browse) registered with AddItem see every
// event and every Reset/Update.
//
// Run(): Init; when Init returns Benign, Ask; then Kill; result RESPONSE.
// TakeEvent: components first, then TakeFieldEvent (field events) or TakeWindowEvent.
// TakeFieldEvent: Accepted -> TakeAccepted, NewSelection -> TakeNewSelection,
// Selected -> TakeSelected. TakeWindowEvent: CloseWindow -> TakeCloseEvent (Benign closes the
// window, Notify keeps it open), Completed -> TakeCompleted.
// TakeAccepted: a button registered with AddItem(control, response) sets RESPONSE and closes;
// OKCONTROL posts Completed. TakeCompleted: a required control left blank is selected and the
// window stays open (Notify); otherwise PrimeUpdate'd files are told, history is saved,
// RESPONSE := RequestCompleted and the window closes.
// A Level::Fatal from TakeEvent ends the accept loop. Arithmetic an event's handling cannot do
// (std::overflow_error, std::domain_error: an amount beyond a decimal, a division by zero) ends
// that handling with a message ("Amount Too Large") and the loop goes on: it never ends the
// program.
//
// Thread-safety: one manager per window procedure, used only on that procedure's thread.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/value.h"
#include "runtime/ui/ui_export.h"
#include "runtime/ui/window.h"
#include "runtime/ui/window_def.h"

namespace rt {
class ErrorClass;
class ReadFailed;
}  // namespace rt

namespace rt::ui {

// A read that failed ends the handling that asked for it. Its file manager has told the user
// already; a failure no one has told yet (a view's) is told here ("Record Retrieval Error").
RT_UI_API void tellReadStopped(const rt::ReadFailed& e);

enum class Level : int { Benign = 0, User = 1, Program = 2, Fatal = 3, Cancel = 4, Notify = 5 };

// Requests a caller hands a procedure, and the responses it gives back.
namespace request {
inline constexpr int InsertRecord = 1;
inline constexpr int ChangeRecord = 2;
inline constexpr int DeleteRecord = 3;
inline constexpr int SelectRecord = 4;
inline constexpr int ProcessRecord = 5;
inline constexpr int ViewRecord = 6;
}  // namespace request
namespace response {
inline constexpr int RequestCompleted = 1;
inline constexpr int RequestCancelled = 2;
}  // namespace response

class WindowManager;

// Something that takes part in a window's life: a toolbar, a browse, a form's update logic.
class WindowComponent {
 public:
  virtual ~WindowComponent() = default;
  virtual Level TakeEvent(WindowManager&) { return Level::Benign; }
  virtual void Reset(bool /*force*/) {}
  virtual void Update() {}
  virtual void SetAlerts() {}
  virtual void Kill() {}
};

// A record whose fields the history key brings back (field numbers as AddHistoryField gives
// them); save() copies the current record into the history when the form completes.
class HistoryRecord {
 public:
  virtual ~HistoryRecord() = default;
  virtual rt::Value field(int fieldNumber) const = 0;
  virtual void save() = 0;
};

// A file an update form writes; PrimeUpdate primes it for the request.
class UpdateFile {
 public:
  virtual ~UpdateFile() = default;
  virtual Level prime(int request) = 0;
};

class RT_UI_API WindowManager {
 public:
  WindowManager() = default;
  virtual ~WindowManager() = default;
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  // Fields, named as the class library names them.
  int REQUEST = 0;
  int FIRSTFIELD = 0;
  rt::ErrorClass* ERRORS = nullptr;
  int VCRREQUEST = 0;
  bool FILESOPENED = false;
  int OKCONTROL = 0;
  int HISTORYKEY = 734;
  int INSERTACTION = 0;
  int CHANGEACTION = 0;
  int DELETEACTION = 0;
  int CANCELACTION = 0;
  void* PRIMARY = nullptr;  // the primary file's relation manager (owned by the procedure)
  bool OPENED = false;
  bool BATCHPROCESSING = false;
  int RESPONSE = response::RequestCancelled;

  // The window Init opened; throws std::logic_error before Open.
  Window& window() const;
  bool hasWindow() const { return window_ != nullptr; }

  virtual Level Init();  // the procedure's override calls Open(window) in it
  // Adopts the window; OPENED := true; selects FIRSTFIELD, or the first field after it when it
  // names a button or a control that takes no focus (typing at once goes into a field).
  virtual void Open(Window& w);
  virtual void SetAlerts();                // history key on history fields; components
  virtual void Update();                   // UPDATE every control; components
  virtual void Reset(bool force = false);  // DISPLAY every control; components
  virtual void Ask();                      // the accept loop
  virtual int Run();                       // Init, Ask, Kill; returns RESPONSE
  // What kept the window from opening (a read it opens with failed; told): none when it opened.
  const std::optional<std::string>& openingFailure() const { return openingFailure_; }
  // Calls procedure `number` with `request`; the procedure's override supplies which procedure
  // a number names. The base does nothing and answers RequestCancelled.
  virtual int Run(int number, int request);
  virtual Level TakeEvent();
  virtual Level TakeAccepted();
  virtual Level TakeNewSelection();
  virtual Level TakeSelected();
  virtual Level TakeWindowEvent();
  virtual Level TakeFieldEvent();
  virtual Level TakeCloseEvent();
  virtual Level TakeCompleted();
  virtual Level Kill();
  virtual Level PrimeUpdate();

  void AddItem(WindowComponent& component);
  // A button that closes the window with this response; one that cancels (RequestCancelled) is
  // marked prop::Cancels on the window.
  void AddItem(int control, int response);
  void AddHistoryFile(HistoryRecord& history);
  void AddHistoryField(int control, int fieldNumber);
  void AddUpdateFile(UpdateFile& file);

  // Ends the window after the current event (POST CloseWindow without asking TakeCloseEvent
  // again: the response stands).
  void PostClose();

 private:
  struct ResponseButton {
    int control;
    int response;
  };
  struct HistoryField {
    int control;
    int fieldNumber;
  };
  void markCancel(const ResponseButton& b);

  Window* window_ = nullptr;
  std::optional<std::string> openingFailure_;
  bool killed_ = false;
  bool closing_ = false;
  std::vector<WindowComponent*> components_;
  std::vector<ResponseButton> responseButtons_;
  HistoryRecord* history_ = nullptr;
  std::vector<HistoryField> historyFields_;
  std::vector<UpdateFile*> updateFiles_;
};

}  // namespace rt::ui
