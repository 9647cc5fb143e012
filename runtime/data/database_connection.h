#pragma once
// The calling thread's SQLite connection with its statement cache (internal to the data layer).

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "runtime/data/database.h"

namespace rt {

// Thread-safety: one per thread, never shared.
struct ThreadConnection {
  sqlite3* db = nullptr;
  int generation = 0;
  uint64_t serial = 0;  // identifies the connection: statements cached elsewhere check it
  std::unordered_map<std::string, std::unique_ptr<Statement>> cache;
  std::unordered_set<int> ensured;  // file ids whose table exists
  std::vector<char> strict;         // [file id]: 1 when its table is STRICT (holds only its types)
  int transactionDepth = 0;         // 0: none; 1: LOGOUT/Transaction; more: savepoints
  int64_t writeCount = 0;           // bumped by every write: key scans re-seek after one
  std::unordered_set<Statement*> liveReads;  // statements left positioned between steps
  ~ThreadConnection();
  static ThreadConnection& current();
  static ThreadConnection* existing();  // the open connection, or nullptr; never opens one
  // Whether the file's table is known to be STRICT on the calling thread's connection: its values
  // need no type check when read.
  static bool strictTable(int fileId) {
    const ThreadConnection* c = existing();
    return c && static_cast<size_t>(fileId) < c->strict.size() && c->strict[fileId];
  }
};

}  // namespace rt
