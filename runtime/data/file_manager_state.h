#pragma once
// Per-thread state of a file manager (internal to the data layer).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "runtime/data/data_export.h"
#include "runtime/data/database.h"
#include "runtime/data/file_manager.h"
#include "runtime/data/key_order.h"

namespace rt {

// One per (file manager, thread). Thread-safety: used only by its thread.
struct RT_DATA_API FileManager::ThreadState {
  int useCount = 0;
  int error = 0;
  std::string errorText;
  std::string errorFile;  // the file the last error happened in, when another than this one

  // Key scan. `order` is -1 for the file order (record position) or a key index.
  enum class Start { None, FromValues, Ends };
  int order = -1;
  Start start = Start::None;
  std::vector<TermValue> from;  // SET values of the key parts
  bool haveRow = false;         // `last` holds the terms (key parts and position) of the last row
  std::vector<TermValue> last;
  Statement* live = nullptr;  // statement being stepped, or nullptr
  bool liveForward = true;
  int64_t liveWriteMark = 0;
  std::map<std::string, Statement> statements;  // scan statements of this thread, by SQL
  uint64_t scanSerial = 0;                      // the connection they were prepared on
  // Fetch statements of the connection's cache, by key and parts, while it is connection `serial`.
  uint64_t serial = 0;
  std::vector<Statement*> fetches;
};

}  // namespace rt
