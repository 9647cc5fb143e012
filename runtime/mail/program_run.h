#pragma once
// Runs an outside program by an argument list, never through a shell: what the list holds reaches
// the program as its arguments and nothing in it is interpreted. Optional bytes go to the
// program's standard input; its standard error is kept for the caller's message.
//
// Thread-safety: each call is independent.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/mail/mail_export.h"

namespace rt::mail {

struct ProgramResult {
  bool started = false;     // false: the program could not be started (not found, not executable)
  int exitStatus = -1;      // the exit status; 128 + the signal when a signal ended it
  std::string errorOutput;  // what it wrote to standard error (the first 4 KB)
  std::string startError;   // why it could not be started
};

// argv[0] is the program: a path, or a name looked up on PATH.
ProgramResult runProgram(const std::vector<std::string>& argv, std::string_view input = {});

// Splits a configured command line into its arguments: blanks separate them, double quotes
// group blanks into one argument, a backslash before a quote or backslash takes it as it is.
RT_MAIL_API std::vector<std::string> splitCommandLine(std::string_view line);

}  // namespace rt::mail
