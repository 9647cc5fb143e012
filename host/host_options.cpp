/*
 * Turns the host's argument list into HostOptions and throws std::invalid_argument with a message
 * meant for the user when the line is malformed. An option that takes a value consumes the next
 * argument. The first bare word becomes the command and later bare words become its arguments.
 * Dates are read by a strict ISO parser that other host code also calls.
 */
#include "host/host_options.h"

#include <stdexcept>

namespace host {

const char* const kUsage =
    "usage: qev [--data DIR] [--company CODE] [--user CODE] [--today YYYY-MM-DD] COMMAND\n"
    "  run LIBRARY PROCEDURE [--script FILE]  run an exported procedure\n"
    "  list                                   list the libraries' exported procedures\n"
    "  seed DIR [--customers N] [--seed S]    create a demo data folder\n"
    "  demo                                   seed (if needed) and run the demo statement job\n"
    "  gui                                    open the main window (needs a display)\n";

std::optional<rt::Date> parseIsoDate(const std::string& text) {
  int y = 0, m = 0, d = 0;
  char dash1 = 0, dash2 = 0;
  // The widths allow at most four year digits and two each for month and day. "2024-06-28" gives
  // 2024, 6 and 28. "14/12/2026" reads all five fields but fails the dash check on '/'.
  if (std::sscanf(text.c_str(), "%4d%c%2d%c%2d", &y, &dash1, &m, &dash2, &d) != 5 || dash1 != '-' ||
      dash2 != '-')
    return std::nullopt;
  // Years before 1801 are refused, and daysInMonth settles leap years, so 2024-02-29 passes and
  // 2023-02-29 does not.
  if (y < 1801 || y > 9999 || m < 1 || m > 12 || d < 1 || d > rt::daysInMonth(m, y))
    return std::nullopt;
  return rt::makeDate(m, d, y);
}

namespace {

long long toNumber(const std::string& flag, const std::string& text) {
  try {
    size_t used = 0;
    long long n = std::stoll(text, &used);
    // The whole text must be used and the number must not be negative, so "12x" and "-3" reach the
    // throw below, as do stoll's own exceptions.
    if (used == text.size() && n >= 0) return n;
  } catch (const std::exception&) {
  }
  throw std::invalid_argument(flag + " takes a whole number, not \"" + text + "\"");
}

// A code typed with blanks around it is the code itself.
std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

HostOptions parseOptions(const std::vector<std::string>& args) {
  HostOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // value() moves i past the option's value, so the loop never takes that value for a word; at
    // the end of the list it throws.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
      return args[++i];
    };
    if (a == "--data") {
      o.dataFolder = value();
    } else if (a == "--company") {
      o.company = value();
    } else if (a == "--user") {
      o.user = trimmed(value());
    } else if (a == "--today") {
      const std::string& t = value();
      o.today = parseIsoDate(t);
      if (!o.today)
        throw std::invalid_argument("--today takes a date as YYYY-MM-DD, not \"" + t + "\"");
    } else if (a == "--script") {
      o.script = value();
    } else if (a == "--customers") {
      o.customers = static_cast<int>(toNumber(a, value()));
    } else if (a == "--seed") {
      o.seed = static_cast<unsigned long long>(toNumber(a, value()));
    } else if (a.rfind("--", 0) == 0) {
      throw std::invalid_argument("unknown option " + a);
    } else if (o.command.empty()) {
      o.command = a;
    } else {
      o.arguments.push_back(a);
    }
  }
  if (o.command.empty()) throw std::invalid_argument("no command given");
  return o;
}

}  // namespace host
