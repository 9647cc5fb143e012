/*
 * Parses a list control format string into column and group records in one left-to-right pass of
 * Parser. Its pos_ is the only moving state and is the offset every ListFormatError reports. parse
 * reads columns and group brackets in turn, then numbers each column's first queue field. Parser
 * keeps a reference to the text, so it must not outlive that string; parseListFormat uses it only
 * as a temporary.
 */
#include "runtime/ui/list_format.h"

#include <cctype>

namespace rt::ui {

ListFormatError::ListFormatError(const std::string& what, std::size_t offset)
    : std::runtime_error(what + " at offset " + std::to_string(offset)), offset_(offset) {}

namespace {

class Parser {
 public:
  explicit Parser(const std::string& text) : s_(text) {}

  ListFormat parse() {
    ListFormat out;
    // Index of the group opened by '[' and not yet closed, or -1. Columns read meanwhile carry it
    // as their group.
    int openGroup = -1;
    while (!atEnd()) {
      char c = s_[pos_];
      if (c == '[') {
        if (openGroup >= 0) fail("nested group");
        ++pos_;
        openGroup = static_cast<int>(out.groups.size());
        out.groups.push_back(ListGroup{});
        out.groups.back().firstColumn = static_cast<int>(out.columns.size());
        continue;
      }
      if (c == ']') {
        if (openGroup < 0) fail("']' without '['");
        ++pos_;
        ListGroup& g = out.groups[openGroup];
        g.lastColumn = static_cast<int>(out.columns.size()) - 1;
        // A group must hold at least one column, so "[]" fails here.
        if (g.lastColumn < g.firstColumn) fail("empty group");
        parseGroupTail(g);
        openGroup = -1;
        continue;
      }
      ListColumn col = parseColumn();
      col.group = openGroup;
      out.columns.push_back(std::move(col));
    }
    if (openGroup >= 0) fail("group not closed");
    if (out.columns.empty()) fail("no column");
    // Fields are numbered in column order from 1, e.g. two '*' columns start at 1 and 6, and two
    // '*P' columns at 1 and 7.
    int field = 1;
    for (ListColumn& col : out.columns) {
      col.queueField = field;
      field += queueFieldsOf(col);
    }
    return out;
  }

 private:
  bool atEnd() const { return pos_ >= s_.size(); }
  char peek() const { return atEnd() ? '\0' : s_[pos_]; }
  [[noreturn]] void fail(const std::string& what) const { throw ListFormatError(what, pos_); }

  int number() {
    std::size_t start = pos_;
    while (!atEnd() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    if (start == pos_) fail("number expected");
    // At most six digits keep std::stoi within int, so "99999999999" fails here instead of
    // overflowing.
    if (pos_ - start > 6) fail("number too large");
    return std::stoi(s_.substr(start, pos_ - start));
  }

  static bool justifyOf(char c, Justify& out) {
    switch (c) {
      case 'L':
        out = Justify::Left;
        return true;
      case 'R':
        out = Justify::Right;
        return true;
      case 'C':
        out = Justify::Centre;
        return true;
      case 'D':
        out = Justify::Decimal;
        return true;
      default:
        return false;
    }
  }

  // "(n)" after a justification letter.
  int optionalIndent() {
    if (peek() != '(') return 0;
    ++pos_;
    bool negative = false;
    if (peek() == '-') {
      negative = true;
      ++pos_;
    }
    int n = number();
    if (peek() != ')') fail("')' expected");
    ++pos_;
    return negative ? -n : n;
  }

  // Takes the text up to the next `close`, with no escaping, so that character cannot occur
  // inside. Leaves pos_ just past it.
  std::string delimited(char close) {
    std::size_t end = s_.find(close, pos_);
    if (end == std::string::npos) fail(std::string("unterminated text, '") + close + "' expected");
    std::string text = s_.substr(pos_, end - pos_);
    pos_ = end + 1;
    return text;
  }

  // Header between tildes with its optional justification and indent.
  void header(std::string& text, Justify& just, int& indent, Justify columnJustify) {
    ++pos_;  // '~'
    text = delimited('~');
    // With no justification letter after the closing tilde, the header keeps the given default and
    // indent 0.
    just = columnJustify;
    indent = 0;
    Justify j;
    if (justifyOf(peek(), j)) {
      ++pos_;
      just = j;
      indent = optionalIndent();
    }
  }

  long colourValue(const std::string& text) {
    std::string t;
    for (char c : text)
      if (!std::isspace(static_cast<unsigned char>(c))) t += c;
    if (t.empty()) fail("empty colour");
    // A trailing H means hex (09F5000H is 0x9F5000); otherwise the value is decimal, and std::stol
    // accepts a sign as in -1. std::stol's errors derive from std::logic_error and become
    // ListFormatError. A ListFormatError thrown by fail inside is a runtime_error and passes
    // through.
    try {
      std::size_t used = 0;
      long v;
      if (t.back() == 'H' || t.back() == 'h') {
        v = std::stol(t.substr(0, t.size() - 1), &used, 16);
        if (used != t.size() - 1) fail("bad colour '" + text + "'");
      } else {
        v = std::stol(t, &used, 10);
        if (used != t.size()) fail("bad colour '" + text + "'");
      }
      return v;
    } catch (const std::logic_error&) {
      fail("bad colour '" + text + "'");
    }
  }

  ListColours colours() {
    pos_ += 2;  // "E("
    std::string inside = delimited(')');
    // Starting with one part means "E()" gives one blank slot. Blank slots stay empty, so
    // "E(,,,09F5000H)" sets only selectedBg.
    std::vector<std::string> parts(1);
    for (char c : inside) {
      if (c == ',')
        parts.emplace_back();
      else
        parts.back() += c;
    }
    if (parts.size() > 4) fail("more than four colours");
    std::optional<long>* slots[4];
    ListColours out;
    slots[0] = &out.normalFg;
    slots[1] = &out.normalBg;
    slots[2] = &out.selectedFg;
    slots[3] = &out.selectedBg;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      bool blank = parts[i].find_first_not_of(" \t") == std::string::npos;
      if (!blank) *slots[i] = colourValue(parts[i]);
    }
    return out;
  }

  ListColumn parseColumn() {
    ListColumn col;
    col.width = number();
    if (!justifyOf(peek(), col.justify)) fail("justification L, R, C or D expected");
    ++pos_;
    col.indent = optionalIndent();
    // Flags until the header, picture or the next column.
    for (bool more = true; more && !atEnd();) {
      switch (peek()) {
        case '|':
          col.rightBorder = true;
          ++pos_;
          break;
        case '_':
          col.underline = true;
          ++pos_;
          break;
        case 'F':
          col.fixed = true;
          ++pos_;
          break;
        case 'M':
          col.resizable = true;
          ++pos_;
          break;
        case '*':
          col.colourFields = true;
          ++pos_;
          break;
        case 'P':
          col.tipField = true;
          ++pos_;
          break;
        default:
          more = false;
      }
    }
    if (peek() == '~')
      header(col.header, col.headerJustify, col.headerIndent, col.justify);
    else
      col.headerJustify = col.justify;
    if (peek() != '@') fail("picture '@...@' expected");
    ++pos_;
    col.picture = delimited('@');
    if (col.picture.empty()) fail("empty picture");
    // Tip, colours and line break may follow the picture in any order. A Q or E without its quote
    // or parenthesis stops the loop and then fails below.
    for (bool more = true; more && !atEnd();) {
      char c = peek();
      if (c == 'Q' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '\'') {
        pos_ += 2;
        col.tip = delimited('\'');
      } else if (c == 'E' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '(') {
        col.colours = colours();
      } else if (c == '/') {
        col.lineBreak = true;
        ++pos_;
      } else {
        more = false;
      }
    }
    // A column must be followed by the end, the next width or a bracket, so trailing junk fails at
    // its own offset.
    if (!atEnd() && !std::isdigit(static_cast<unsigned char>(peek())) && peek() != '[' &&
        peek() != ']')
      fail(std::string("unexpected '") + peek() + "'");
    return col;
  }

  void parseGroupTail(ListGroup& g) {
    for (bool more = true; more && !atEnd();) {
      switch (peek()) {
        case '|':
          g.rightBorder = true;
          ++pos_;
          break;
        case '_':
          g.underline = true;
          ++pos_;
          break;
        case 'F':
          g.fixed = true;
          ++pos_;
          break;
        case 'M':
          g.resizable = true;
          ++pos_;
          break;
        default:
          more = false;
      }
    }
    // Groups take only the four layout flags, and their header defaults to centred.
    if (peek() == '~') header(g.header, g.headerJustify, g.headerIndent, Justify::Centre);
  }

  const std::string& s_;
  std::size_t pos_ = 0;
};

}  // namespace

int queueFieldsOf(const ListColumn& column) {
  return 1 + (column.colourFields ? 4 : 0) + (column.tipField ? 1 : 0);
}

int ListFormat::queueFieldCount() const {
  int n = 0;
  for (const ListColumn& c : columns) n += queueFieldsOf(c);
  return n;
}

ListFormat parseListFormat(const std::string& format) {
  return Parser(format).parse();
}

}  // namespace rt::ui
