#pragma once
// The script language that drives windows as a user would (docs/SCRIPTS.md describes it):
// one step per line, a verb and its arguments, '#' starting a comment line. This file parses
// a script into steps; script_runner.h plays them.
// Thread-safety: plain values and pure functions.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ui/ui_export.h"

namespace rt::ui {

// A script that cannot be read, or that does not match the screen. what() names the line.
class RT_UI_API ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScriptArg {
  std::string text;
  bool quoted = false;
};

struct ScriptStep {
  int line = 0;      // 1-based line in the script
  std::string verb;  // lower case: window, type, choose, check, press, tab, key, row,
                     // dblclick, answer, preview, close, expect, files
  std::vector<ScriptArg> args;
  std::string source;  // the line as written, for messages
};

// Parses a whole script; throws ScriptError for an unknown verb, a wrong number of arguments or
// an unterminated quote. `name` (a file name or "<string>") prefixes error messages.
RT_UI_API std::vector<ScriptStep> parseScript(std::string_view text,
                                              std::string_view name = "<string>");
// Reads and parses a script file: a plain file only (under the link rule, rt::CheckedPath; a FIFO
// is never waited on), up to 16 MB; throws ScriptError naming the file and why when it cannot be
// read.
RT_UI_API std::vector<ScriptStep> loadScript(const std::string& path);

}  // namespace rt::ui
