#pragma once
// The host's command line:
//   qev [--data DIR] [--company CODE] [--user CODE] [--today YYYY-MM-DD] COMMAND ...
//   COMMAND: run LIBRARY PROCEDURE [--script FILE] | list | seed DIR [--customers N] [--seed S]
//            | demo | gui
// Thread-safety: plain value, parsed once on the main thread.
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/date_time.h"

namespace host {

struct HostOptions {
  std::string dataFolder;
  std::string company;
  std::string user;
  std::optional<rt::Date> today;
  std::string command;
  std::vector<std::string> arguments;      // the command's positional arguments
  std::string script;                      // --script FILE
  int customers = 0;                       // --customers N (seed)
  std::optional<unsigned long long> seed;  // --seed S (seed)
};

// Parses argv; throws std::invalid_argument with a message for the user on a bad command line.
HostOptions parseOptions(const std::vector<std::string>& args);

// "2026-12-14" -> day number; nullopt when it is not a real date.
std::optional<rt::Date> parseIsoDate(const std::string& text);

extern const char* const kUsage;

}  // namespace host
