#pragma once
// Stand-ins for outside components the window procedures call but this system does not
// provide: the HTML help viewer (tagHTMLHelp), the window styling object (ThisMakeover) and the
// queue of open windows (RQW:WindowOpenQue). The first two only record their calls in a
// process-wide log so that tests and the front end can see what a window asked for; the queue
// only counts its entries, which carry nothing.
// Thread-safety: StandInLog and WindowOpenQueue are safe from any thread (one mutex each);
// HtmlHelp and Makeover objects belong to the window procedure's thread.

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/ui/ui_export.h"

namespace rt::ui {

class RT_UI_API StandInLog {
 public:
  static StandInLog& instance();
  void record(std::string call);
  std::vector<std::string> calls() const;
  // Calls that start with `prefix` ("tagHTMLHelp.").
  std::vector<std::string> callsStartingWith(const std::string& prefix) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
};

// The help viewer: Init(file, option), SetTopic(topic), ShowTopic(), Kill().
class RT_UI_API HtmlHelp {
 public:
  void Init(const std::string& helpFile, long option);
  void SetTopic(const std::string& topic);
  void ShowTopic();
  void Kill();

  const std::string& helpFile() const { return file_; }
  const std::string& topic() const { return topic_; }
  int shown() const { return shown_; }
  bool killed() const { return killed_; }

 private:
  std::string file_;
  std::string topic_;
  int shown_ = 0;
  bool killed_ = false;
};

// The styling object; the window passes its kind (1 lists, 2 forms, 4 criteria windows).
class RT_UI_API Makeover {
 public:
  void WindowOpen(int kind);
  // Styles control `control` and returns the new state (the state unchanged: no styling here).
  long Style(int kind, long state, int control);
  void Refresh(int kind);
  void TakeEvent(int kind, long state1, long state2);
};

// Process-wide Makeover used by every window (ThisMakeover).
RT_UI_API Makeover& thisMakeover();

// Entries added when a window opens and removed (entry 1) when one closes.
class RT_UI_API WindowOpenQueue {
 public:
  static WindowOpenQueue& instance();  // RQW:WindowOpenQue
  void Add();
  // Removes entry 1; false when the queue was empty.
  bool DeleteFirst();
  std::size_t Records() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::size_t count_ = 0;
};

}  // namespace rt::ui
