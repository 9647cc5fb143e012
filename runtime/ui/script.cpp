/*
 * Turns script text into steps, one for each line that is neither blank nor a comment, and checks
 * each verb and its argument count against a fixed table before any step is played. Words are
 * split on blanks. A double-quoted word may hold blanks and backslash-escaped characters, and it
 * is marked as quoted so the runner can tell a control's text from its use name. loadScript reads
 * the file through the checked-path reader under a size cap and passes the path to parseScript as
 * the name, so every error reads as name:line: reason.
 */
#include "runtime/ui/script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "runtime/core/checked_path.h"

namespace rt::ui {
namespace {

// Far beyond any script; a larger file is refused.
constexpr size_t kMaxScriptBytes = 16 * 1024 * 1024;

struct VerbShape {
  std::string_view verb;
  int minArgs;
  int maxArgs;
};

// Allowed argument counts for each verb; files is the only verb with a range, taking one to
// twenty-five words.
constexpr std::array kVerbs{
    VerbShape{"window", 1, 1}, VerbShape{"type", 2, 2},    VerbShape{"choose", 2, 2},
    VerbShape{"check", 2, 2},  VerbShape{"press", 1, 1},   VerbShape{"tab", 1, 1},
    VerbShape{"key", 2, 2},    VerbShape{"row", 2, 2},     VerbShape{"dblclick", 2, 2},
    VerbShape{"answer", 2, 2}, VerbShape{"preview", 1, 1}, VerbShape{"close", 0, 0},
    VerbShape{"expect", 2, 2}, VerbShape{"files", 1, 25},
};

std::string fail(std::string_view name, int line, const std::string& what) {
  return std::string(name) + ":" + std::to_string(line) + ": " + what;
}

}  // namespace

std::vector<ScriptStep> parseScript(std::string_view text, std::string_view name) {
  std::vector<ScriptStep> steps;
  int lineNo = 0;
  size_t pos = 0;
  // The loop also runs when pos equals the size, so a last line without a newline is still read;
  // pos is then set one past the end to stop. For "a\nb" the lines are "a" and "b", after which
  // pos is 4.
  while (pos <= text.size()) {
    auto nl = text.find('\n', pos);
    std::string_view line =
        text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    // Drops a carriage return, so CRLF scripts parse the same as LF ones.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ScriptStep step;
    step.line = lineNo;
    step.source = std::string(line);
    std::vector<ScriptArg> words;
    size_t i = 0;
    while (i < line.size()) {
      char c = line[i];
      if (std::isspace(static_cast<unsigned char>(c))) {
        ++i;
        continue;
      }
      // '#' starts a comment only as the first word; later on a line it is ordinary text, so a
      // reference such as #6 is kept.
      if (c == '#' && words.empty()) break;  // comment line
      ScriptArg arg;
      if (c == '"') {
        arg.quoted = true;
        ++i;
        bool closed = false;
        while (i < line.size()) {
          char d = line[i++];
          // A backslash takes the next character literally, so \" puts a quote into the text. A
          // backslash that is last on the line leaves the quote unclosed.
          if (d == '\\' && i < line.size()) {
            arg.text += line[i++];
          } else if (d == '"') {
            closed = true;
            break;
          } else {
            arg.text += d;
          }
        }
        if (!closed) throw ScriptError(fail(name, lineNo, "unterminated quote"));
      } else {
        // An unquoted word runs to the next blank and may itself contain quote marks.
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
          arg.text += line[i++];
      }
      words.push_back(std::move(arg));
    }
    if (words.empty()) continue;
    // A quoted first word is refused, so the verb is always plain text; it is then lower-cased, so
    // verbs match without regard to case.
    if (words.front().quoted) throw ScriptError(fail(name, lineNo, "a step starts with its verb"));
    step.verb = words.front().text;
    std::transform(step.verb.begin(), step.verb.end(), step.verb.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    step.args.assign(words.begin() + 1, words.end());
    auto shape = std::find_if(kVerbs.begin(), kVerbs.end(),
                              [&](const VerbShape& v) { return v.verb == step.verb; });
    if (shape == kVerbs.end())
      throw ScriptError(fail(name, lineNo, "unknown step \"" + step.verb + "\""));
    int n = static_cast<int>(step.args.size());
    // For example, "press" with two arguments fails here, because its shape allows exactly one.
    if (n < shape->minArgs || n > shape->maxArgs)
      throw ScriptError(fail(name, lineNo,
                             "\"" + step.verb + "\" takes " + std::to_string(shape->minArgs) +
                                 " argument(s), found " + std::to_string(n)));
    steps.push_back(std::move(step));
  }
  return steps;
}

std::vector<ScriptStep> loadScript(const std::string& path) {
  // Read as a plain file under the link rule, up to a size no script comes near: a FIFO or a
  // device named as the script is refused rather than waited on or read without end.
  CheckedPath file = CheckedPath::resolve(path, CheckedPath::Last::FollowLink);
  const std::optional<std::string> text = file.readAll(kMaxScriptBytes, false);
  // The message starts with "The script" followed by readFailure's wording for the path.
  if (!text) throw ScriptError("The script " + file.readFailure(path));
  return parseScript(*text, path);
}

}  // namespace rt::ui
