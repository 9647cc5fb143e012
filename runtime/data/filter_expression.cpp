/*
 * Turns a filter text into a tree of FilterNode conditions and values, resolving each name against
 * a FilterScope. For each comparison it fixes whether to compare as text, as numbers, or by the
 * values' own types at run time. FilterExpression::parse then splits the top-level AND chain. Each
 * conjunct that SQL can express with the same meaning goes into one SQL condition whose constants
 * become ? parameters, and the others are kept for C++. Each time the SQL is run, sqlParameters
 * evaluates those constants from the current buffer and bound names, and passesResidual tests the
 * kept conjuncts against the buffer.
 */
#include "runtime/data/filter_expression.h"

#include <cctype>
#include <stdexcept>

#include "runtime/core/strings.h"
#include "runtime/data/data_file.h"
#include "runtime/data/database.h"
#include "runtime/data/filter_node.h"
#include "runtime/data/sql_alias.h"

namespace rt {
namespace {

// Folds only a to z; every other byte is left as it is.
std::string asciiUpper(std::string s) {
  for (char& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
  return s;
}

// Names and keywords match in any case, so "and", "And" and "AND" are all the AND keyword.
bool sameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && asciiUpper(std::string(a)) == asciiUpper(std::string(b));
}

// Returns -1, 0 or 1. Text compares the clipped strings bytewise, Number compares them as
// decimals, and Dynamic leaves the choice to compare() on the values as they come.
int compareValues(CompareAs how, const Value& a, const Value& b) {
  switch (how) {
    case CompareAs::Text: {
      std::string x = clip(a.toString()), y = clip(b.toString());
      int c = x.compare(y);
      return c < 0 ? -1 : c > 0;
    }
    case CompareAs::Number: {
      Decimal x = a.toDecimal(), y = b.toDecimal();
      return x < y ? -1 : (y < x ? 1 : 0);
    }
    default:
      return compare(a, b);
  }
}

// The tokenizer yields only the six operators, so anything not matched above is ">=".
bool holds(const std::string& op, int c) {
  if (op == "=") return c == 0;
  if (op == "<>") return c != 0;
  if (op == "<") return c < 0;
  if (op == "<=") return c <= 0;
  if (op == ">") return c > 0;
  return c >= 0;
}

}  // namespace

// ---- evaluation ----

Value FilterNode::evaluate() const {
  // Leaves give their value at the time of the call: a column reads the file's current buffer and
  // a bound name calls its getter, so the same tree answers anew as the buffer changes. Conditions
  // evaluate to 1 or 0.
  switch (kind) {
    case Kind::Column:
      return file->get(column);
    case Kind::Bound:
      return getter();
    case Kind::Literal:
      return literal;
    case Kind::Upper:
      return Value(asciiUpper(kids[0]->evaluate().toString()));
    case Kind::Sub:
      return Value(sub(kids[0]->evaluate().toString(),
                       static_cast<int>(kids[1]->evaluate().toInt()),
                       static_cast<int>(kids[2]->evaluate().toInt())));
    default:
      return Value(test() ? 1 : 0);
  }
}

bool FilterNode::test() const {
  switch (kind) {
    case Kind::Compare:
      return holds(op, compareValues(compareAs, kids[0]->evaluate(), kids[1]->evaluate()));
    case Kind::And:
      return kids[0]->test() && kids[1]->test();
    case Kind::Or:
      return kids[0]->test() || kids[1]->test();
    case Kind::Not:
      return !kids[0]->test();
    default:
      // A column, literal, bound name or function used on its own as a condition is true when its
      // value is.
      return evaluate().isTrue();
  }
}

// The kind a node has before any record is read, which the parser uses to choose how a comparison
// compares. A bound name's value is known only once it is called, hence Dynamic; conditions count
// as numbers, since they give 1 or 0.
StaticKind FilterNode::staticKind() const {
  switch (kind) {
    case Kind::Column: {
      const Column& c = file->columns()[column];
      return c.isText() ? StaticKind::Text : StaticKind::Number;
    }
    case Kind::Literal:
      return literal.isString() ? StaticKind::Text : StaticKind::Number;
    case Kind::Upper:
    case Kind::Sub:
      return StaticKind::Text;
    case Kind::Bound:
      return StaticKind::Dynamic;
    default:
      return StaticKind::Number;
  }
}

bool FilterNode::isConstant() const {
  // A column with no view file index (resolve sets one only for the scope's files) is constant for
  // a query: its value comes from the buffer and goes to SQL as a parameter. Literals and bound
  // names have no kids, so they are constant, and UPPER or SUB over constants is constant too.
  if (kind == Kind::Column) return viewFile < 0;
  for (const auto& k : kids)
    if (!k->isConstant()) return false;
  return true;
}

// ---- parsing ----

namespace {

struct Token {
  enum Type { End, Name, String, Number, Op, LParen, RParen, Comma } type = End;
  std::string text;
  // Offset of the token in the text; error messages count it from 1.
  size_t at = 0;
};

class Parser {
 public:
  // Reads the first token, since every parse method starts on the current token.
  Parser(std::string_view text, const FilterScope& scope) : text_(text), scope_(scope) { next(); }

  std::unique_ptr<FilterNode> parseAll() {
    auto n = parseOr();
    // The whole text must be one expression: a trailing "B" in "A = 1 B", or the second "=" in "a
    // = b = c", is reported here as unexpected.
    if (tok_.type != Token::End) fail("unexpected '" + tok_.text + "'");
    return n;
  }

 private:
  [[noreturn]] void fail(const std::string& why) const {
    throw std::invalid_argument("filter error at " + std::to_string(tok_.at + 1) + ": " + why);
  }

  // The check reads the token being replaced, so it is computed before tok_ is reset. At the start
  // tok_ is End, so a leading "-5" is a number. After a name, number or ")", a "-" is not taken
  // and fails below as an unexpected character.
  void next() {
    // A minus sign starts a number where an operand is expected (after an operator, '(' or ',').
    bool operandExpected = tok_.type == Token::Op || tok_.type == Token::LParen ||
                           tok_.type == Token::Comma || tok_.type == Token::End || keyword("AND") ||
                           keyword("OR") || keyword("NOT");
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    tok_ = Token{};
    tok_.at = pos_;
    if (pos_ >= text_.size()) return;
    char ch = text_[pos_];
    // A name may hold ":" after its first character, so a prefixed field such as TIT:Name is one
    // token.
    if (std::isalpha(static_cast<unsigned char>(ch)) || ch == '_') {
      size_t start = pos_;
      while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) ||
                                     text_[pos_] == '_' || text_[pos_] == ':'))
        ++pos_;
      tok_.type = Token::Name;
      tok_.text = std::string(text_.substr(start, pos_ - start));
    } else if (std::isdigit(static_cast<unsigned char>(ch)) || ch == '.' ||
               (ch == '-' && operandExpected && pos_ + 1 < text_.size() &&
                (std::isdigit(static_cast<unsigned char>(text_[pos_ + 1])) ||
                 text_[pos_ + 1] == '.'))) {
      // Digits and dots are taken as they come; a malformed run such as 1.2.3 is refused later by
      // Decimal::parse in parseTerm.
      size_t start = pos_++;
      while (pos_ < text_.size() &&
             (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.'))
        ++pos_;
      tok_.type = Token::Number;
      tok_.text = std::string(text_.substr(start, pos_ - start));
    } else if (ch == '\'') {
      // Inside single quotes a doubled quote stands for one, so 'O''Brien' yields O'Brien. Text
      // that ends before the closing quote fails.
      ++pos_;
      std::string s;
      for (;;) {
        if (pos_ >= text_.size()) fail("unterminated string");
        if (text_[pos_] == '\'') {
          if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
            s += '\'';
            pos_ += 2;
            continue;
          }
          ++pos_;
          break;
        }
        s += text_[pos_++];
      }
      tok_.type = Token::String;
      tok_.text = std::move(s);
    } else if (ch == '(' || ch == ')' || ch == ',') {
      tok_.type = ch == '(' ? Token::LParen : ch == ')' ? Token::RParen : Token::Comma;
      tok_.text = std::string(1, ch);
      ++pos_;
    } else {
      // Two-character operators are tried first, so "<=" is not read as "<" followed by "=".
      static const char* ops[] = {"<>", "<=", ">=", "=", "<", ">"};
      for (const char* op : ops) {
        if (text_.substr(pos_).starts_with(op)) {
          tok_.type = Token::Op;
          tok_.text = op;
          pos_ += std::string_view(op).size();
          return;
        }
      }
      fail(std::string("unexpected character '") + ch + "'");
    }
  }

  bool keyword(const char* word) const {
    return tok_.type == Token::Name && sameNoCase(tok_.text, word);
  }

  std::unique_ptr<FilterNode> binary(FilterNode::Kind kind, std::unique_ptr<FilterNode> a,
                                     std::unique_ptr<FilterNode> b) {
    auto n = std::make_unique<FilterNode>();
    n->kind = kind;
    n->kids.push_back(std::move(a));
    n->kids.push_back(std::move(b));
    return n;
  }

  // Precedence from loosest to tightest is OR, AND, NOT, then a single comparison. OR and AND
  // group to the left, so "a OR b OR c" becomes ((a OR b) OR c).
  std::unique_ptr<FilterNode> parseOr() {
    auto left = parseAnd();
    while (keyword("OR")) {
      next();
      left = binary(FilterNode::Kind::Or, std::move(left), parseAnd());
    }
    return left;
  }

  std::unique_ptr<FilterNode> parseAnd() {
    auto left = parseNot();
    while (keyword("AND")) {
      next();
      left = binary(FilterNode::Kind::And, std::move(left), parseNot());
    }
    return left;
  }

  // NOT may repeat: "NOT NOT x" nests two Not nodes.
  std::unique_ptr<FilterNode> parseNot() {
    if (keyword("NOT")) {
      next();
      auto n = std::make_unique<FilterNode>();
      n->kind = FilterNode::Kind::Not;
      n->kids.push_back(parseNot());
      return n;
    }
    return parseCompare();
  }

  std::unique_ptr<FilterNode> parseCompare() {
    auto left = parseTerm();
    // A term with no operator after it is returned as it is and tested on its own value.
    if (tok_.type != Token::Op) return left;
    std::string op = tok_.text;
    next();
    auto right = parseTerm();
    auto n = binary(FilterNode::Kind::Compare, std::move(left), std::move(right));
    n->op = op;
    // Text against text or a bound name compares as text, and a number against a number or a bound
    // name compares as numbers. Text against number, or bound against bound, is left Dynamic for
    // compare() at run time. With Cust a text column, Cust = 'A' is Text, while Cust = 5 is
    // Dynamic.
    StaticKind a = n->kids[0]->staticKind(), b = n->kids[1]->staticKind();
    if (a == StaticKind::Text && b != StaticKind::Number)
      n->compareAs = CompareAs::Text;
    else if (b == StaticKind::Text && a != StaticKind::Number)
      n->compareAs = CompareAs::Text;
    else if (a == StaticKind::Number && b != StaticKind::Text)
      n->compareAs = CompareAs::Number;
    else if (b == StaticKind::Number && a != StaticKind::Text)
      n->compareAs = CompareAs::Number;
    else
      n->compareAs = CompareAs::Dynamic;
    return n;
  }

  std::unique_ptr<FilterNode> parseTerm() {
    auto n = std::make_unique<FilterNode>();
    // Parentheses only group: the inner node is returned with no node of their own, so the AND
    // split in parse sees through them.
    if (tok_.type == Token::LParen) {
      next();
      auto inner = parseOr();
      if (tok_.type != Token::RParen) fail("')' expected");
      next();
      return inner;
    }
    if (tok_.type == Token::String) {
      n->literal = Value(tok_.text);
      next();
      return n;
    }
    if (tok_.type == Token::Number) {
      auto d = Decimal::parse(tok_.text);
      if (!d) fail("bad number '" + tok_.text + "'");
      n->literal = Value(*d);
      next();
      return n;
    }
    if (tok_.type != Token::Name) fail("a name or value expected");
    std::string name = tok_.text;
    next();
    // A name directly followed by "(" is a function call.
    if (tok_.type == Token::LParen) return parseCall(name);
    resolve(name, *n);
    return n;
  }

  std::unique_ptr<FilterNode> parseCall(const std::string& name) {
    auto n = std::make_unique<FilterNode>();
    size_t args;
    // Function names match in any case. UPPER takes one argument and SUB three, each a full
    // expression.
    if (sameNoCase(name, "UPPER")) {
      n->kind = FilterNode::Kind::Upper;
      args = 1;
    } else if (sameNoCase(name, "SUB")) {
      n->kind = FilterNode::Kind::Sub;
      args = 3;
    } else {
      fail("unknown function " + name);
    }
    next();  // (
    for (size_t i = 0; i < args; ++i) {
      if (i) {
        if (tok_.type != Token::Comma) fail("',' expected");
        next();
      }
      n->kids.push_back(parseOr());
    }
    if (tok_.type != Token::RParen) fail("')' expected");
    next();
    return n;
  }

  void resolve(const std::string& name, FilterNode& n) {
    // A prefixed name is looked for first among the scope's files, by prefix or by the file's name
    // when it has no prefix; a matching prefix with an unknown field fails at once. Next come the
    // bound names, matched on the whole name in any case, and then, for a prefixed name, the bound
    // files. Only the scope's files set a view file index and the outer flag.
    auto colon = name.find(':');
    if (colon != std::string::npos) {
      std::string_view prefix = std::string_view(name).substr(0, colon);
      std::string_view field = std::string_view(name).substr(colon + 1);
      for (size_t f = 0; f < scope_.files.size(); ++f) {
        DataFile* df = scope_.files[f];
        if (sameNoCase(df->prefix().empty() ? df->name() : df->prefix(), prefix)) {
          int c = df->column(field);
          if (c < 0) fail("unknown field " + name);
          n.kind = FilterNode::Kind::Column;
          n.file = df;
          n.column = c;
          n.viewFile = static_cast<int>(f);
          // A file past the end of scope_.outer counts as not outer.
          n.outer = f < scope_.outer.size() && scope_.outer[f];
          return;
        }
      }
    }
    for (const auto& [bound, getter] : scope_.names) {
      if (sameNoCase(bound, name)) {
        n.kind = FilterNode::Kind::Bound;
        n.getter = getter;
        return;
      }
    }
    if (colon != std::string::npos) {
      std::string_view prefix = std::string_view(name).substr(0, colon);
      for (DataFile* df : scope_.boundFiles) {
        if (sameNoCase(df->prefix().empty() ? df->name() : df->prefix(), prefix)) {
          int c = df->column(std::string_view(name).substr(colon + 1));
          if (c < 0) fail("unknown field " + name);
          n.kind = FilterNode::Kind::Column;
          n.file = df;
          n.column = c;
          return;
        }
      }
    }
    fail("unknown name " + name);
  }

  std::string_view text_;
  const FilterScope& scope_;
  size_t pos_ = 0;
  Token tok_;
};

}  // namespace

// ---- SQL ----

struct FilterCompiler {
  FilterExpression& out;

  // An outer-joined column is wrapped in COALESCE so that a missing joined row reads as '' or 0
  // rather than NULL, under which no SQL comparison holds.
  static std::string columnSql(const FilterNode& n) {
    const Column& c = n.file->columns()[n.column];
    std::string e = tableAlias(n.viewFile) + "." + Database::quote(c.name);
    if (n.outer) e = "COALESCE(" + e + (c.isText() ? ", '')" : ", 0)");
    return e;
  }

  // Can the node be written in SQL with the same meaning?
  static bool pushable(const FilterNode& n) {
    using K = FilterNode::Kind;
    // Only conditions qualify. A bare column, literal, bound name or function used as a condition
    // stays in C++, as does any Dynamic comparison.
    switch (n.kind) {
      case K::And:
      case K::Or:
      case K::Not:
        for (const auto& k : n.kids)
          if (!pushable(*k)) return false;
        return true;
      case K::Compare: {
        if (n.compareAs == CompareAs::Dynamic) return false;
        const FilterNode& a = *n.kids[0];
        const FilterNode& b = *n.kids[1];
        if (a.isConstant() && b.isConstant()) return true;  // one parameter each
        if (!operand(a, n.compareAs) || !operand(b, n.compareAs)) return false;
        // Both sides are columns here, since operand allows only columns or constants in number
        // comparisons. Stored values are compared as they are, in units of each column's places
        // (sqlParameters scales constants the same way), so this needs equal places and no real
        // column.
        if (n.compareAs == CompareAs::Number && !a.isConstant() && !b.isConstant()) {
          const Column& x = a.file->columns()[a.column];
          const Column& y = b.file->columns()[b.column];
          return x.places == y.places && !x.isReal() && !y.isReal();
        }
        return true;
      }
      default:
        return false;
    }
  }

  // A side can be written in SQL when it is a constant (a parameter) or a column of the
  // comparison's kind. In text comparisons only, it may also be UPPER or SUB over such a side,
  // with SUB's start and length constant.
  static bool operand(const FilterNode& n, CompareAs as) {
    using K = FilterNode::Kind;
    if (n.isConstant()) return true;
    if (n.kind == K::Column) {
      bool text = n.file->columns()[n.column].isText();
      return as == CompareAs::Text ? text : !text;
    }
    if (as != CompareAs::Text) return false;
    if (n.kind == K::Upper) return operand(*n.kids[0], as);
    if (n.kind == K::Sub)
      return operand(*n.kids[0], as) && n.kids[1]->isConstant() && n.kids[2]->isConstant();
    return false;
  }

  // The column of `column = value` when the column is a text part of a key that ignores case
  // in its file (an outer-joined column reads through COALESCE and can use no index).
  static const FilterNode* caseInsensitiveKeyEquality(const FilterNode& n) {
    // Only "=" on text between a non-constant column and a constant qualifies, and only when the
    // column is part of a key marked noCase.
    if (n.op != "=" || n.compareAs != CompareAs::Text) return nullptr;
    const FilterNode& a = *n.kids[0];
    const FilterNode& b = *n.kids[1];
    const FilterNode* col = nullptr;
    if (a.kind == FilterNode::Kind::Column && !a.isConstant() && b.isConstant())
      col = &a;
    else if (b.kind == FilterNode::Kind::Column && !b.isConstant() && a.isConstant())
      col = &b;
    if (!col || col->outer || !col->file->columns()[col->column].isText()) return nullptr;
    for (const KeyDef& key : col->file->schema().keys) {
      if (!key.noCase) continue;
      for (const KeyPart& part : key.parts)
        if (col->file->column(part.field) == col->column) return col;
    }
    return nullptr;
  }

  // One ? of the SQL, in order: the constant node to evaluate and how sqlParameters converts its
  // value, as text, as real, or as units at `places`.
  struct Param {
    const FilterNode* node;
    CompareAs as;
    int places;
    bool real;
  };
  std::vector<Param>& params;

  std::string sql(const FilterNode& n) {
    using K = FilterNode::Kind;
    switch (n.kind) {
      // Parameters are numbered in the order they are written: render left before right.
      case K::And:
      case K::Or: {
        // The halves are rendered in separate statements because the operands of + have no set
        // order of evaluation, and parameters must be collected in the order their ? appear.
        std::string left = sql(*n.kids[0]);
        std::string right = sql(*n.kids[1]);
        return "(" + left + (n.kind == K::And ? " AND " : " OR ") + right + ")";
      }
      case K::Not:
        return "(NOT " + sql(*n.kids[0]) + ")";
      case K::Compare: {
        const FilterNode& a = *n.kids[0];
        const FilterNode& b = *n.kids[1];
        // A constant side takes the scale of the column it is compared with.
        const FilterNode* col = !a.isConstant() ? &a : (!b.isConstant() ? &b : nullptr);
        int places = 0;
        bool real = false;
        // When the non-constant side is UPPER or SUB, or both sides are constant, places stays 0
        // and real stays false.
        if (col && col->kind == K::Column) {
          places = col->file->columns()[col->column].places;
          real = col->file->columns()[col->column].isReal();
        }
        std::string left = side(a, n.compareAs, places, real);
        std::string right = side(b, n.compareAs, places, real);
        std::string sql = "(" + left + " " + n.op + " " + right + ")";
        // Text equal bytewise is equal ignoring case too: the same test in the collation of a
        // case-insensitive key lets SQLite look the value up in that key's index instead of
        // reading the whole table. The bytewise test still decides.
        if (const FilterNode* keyed = caseInsensitiveKeyEquality(n)) {
          // The constant side is rendered again, so its node becomes a second parameter. For Name
          // = 'Y' the text is ((col = ?) AND col COLLATE NOCASE = ?), with Y bound twice.
          const FilterNode& value = keyed == &a ? b : a;
          sql = "(" + sql + " AND " + columnSql(*keyed) +
                " COLLATE NOCASE = " + side(value, n.compareAs, places, real) + ")";
        }
        return sql;
      }
      default:
        return "1";
    }
  }

  // Called in text order, so params gains one entry for each ? as it is written.
  std::string side(const FilterNode& n, CompareAs as, int places, bool real) {
    using K = FilterNode::Kind;
    if (n.isConstant()) {
      params.push_back({&n, as, places, real});
      return "?";
    }
    if (n.kind == K::Column) return columnSql(n);
    // SQLite's built-in upper() folds ASCII letters only, as asciiUpper does in C++.
    if (n.kind == K::Upper) return "upper(" + side(*n.kids[0], as, 0, false) + ")";
    // SUB: the constant start and length are parameters too.
    std::string s = "substr(" + side(*n.kids[0], as, 0, false) + ", ";
    // Start and length are bound as numbers at 0 places.
    s += side(*n.kids[1], CompareAs::Number, 0, false) + ", ";
    s += side(*n.kids[2], CompareAs::Number, 0, false) + ")";
    return s;
  }
};

FilterExpression::FilterExpression() = default;
FilterExpression::~FilterExpression() = default;
FilterExpression::FilterExpression(FilterExpression&&) noexcept = default;
FilterExpression& FilterExpression::operator=(FilterExpression&&) noexcept = default;

FilterExpression FilterExpression::parse(std::string_view text, const FilterScope& scope) {
  FilterExpression fx;
  // Empty text, or text of spaces only, parses nothing, leaves the expression with no root, and
  // passes() then answers true.
  bool blank = true;
  for (char ch : text)
    if (ch != ' ') blank = false;
  if (blank) return fx;
  fx.root_ = Parser(text, scope).parseAll();
  // Split the top-level AND chain: the conjuncts SQL can hold go there, the rest stay in C++.
  std::vector<const FilterNode*> conjuncts;
  // The right child is pushed before the left, so conjuncts come out in text order: "A AND B AND
  // C", parsed as ((A AND B) AND C), yields A, B, C.
  std::vector<const FilterNode*> stack{fx.root_.get()};
  while (!stack.empty()) {
    const FilterNode* n = stack.back();
    stack.pop_back();
    if (n->kind == FilterNode::Kind::And) {
      stack.push_back(n->kids[1].get());
      stack.push_back(n->kids[0].get());
    } else {
      conjuncts.push_back(n);
    }
  }
  std::vector<FilterCompiler::Param> params;
  FilterCompiler compiler{fx, params};
  // Each conjunct goes whole to SQL or whole to the residual list. In "Amount > 5 AND Name", the
  // comparison goes to SQL and the bare Name stays residual.
  for (const FilterNode* c : conjuncts) {
    if (FilterCompiler::pushable(*c)) {
      if (!fx.sql_.empty()) fx.sql_ += " AND ";
      fx.sql_ += compiler.sql(*c);
    } else {
      fx.residual_.push_back(c);
    }
  }
  // The parameters follow the order in which their ? were written across all pushed conjuncts.
  fx.params_.clear();
  fx.paramInfo_.clear();
  for (const auto& p : params) {
    fx.params_.push_back(p.node);
    fx.paramInfo_.push_back({static_cast<int>(p.as), p.places, p.real});
  }
  // Residual and parameter entries point into the nodes owned by root_. Moving fx moves only the
  // owning pointer, so they stay valid in the returned value.
  return fx;
}

// Evaluated on each call, so bound names and buffer columns give their values as of the time the
// query runs.
std::vector<Value> FilterExpression::sqlParameters() const {
  std::vector<Value> out;
  out.reserve(params_.size());
  for (size_t i = 0; i < params_.size(); ++i) {
    Value v = params_[i]->evaluate();
    const ParamInfo& info = paramInfo_[i];
    if (info.as == static_cast<int>(CompareAs::Text)) {
      out.emplace_back(clip(v.toString()));
    } else if (info.real) {
      out.emplace_back(v.toReal());
    } else {
      // Scaled like the column: exact units when the value has no more places than it.
      Decimal d = v.toDecimal();
      // Against a 2-place column, 12.3 is bound as 1230 units. 12.345 has more places and is bound
      // as 1234.5, so Amount > 12.345 still leaves out a stored 1234 and takes 1235.
      if (d.scale() <= info.places) {
        out.emplace_back(static_cast<long long>(d.rounded(info.places).units()));
      } else {
        out.emplace_back(d.toDouble() * pow10(info.places));
      }
    }
  }
  return out;
}

// Ten to the power places, by repeated multiplication; 0 places gives 1.
double FilterExpression::pow10(int places) {
  double p = 1;
  for (int i = 0; i < places; ++i) p *= 10;
  return p;
}

// True when every conjunct kept out of the SQL holds for the current buffer; with none kept, it is
// true.
bool FilterExpression::passesResidual() const {
  for (const FilterNode* n : residual_)
    if (!n->test()) return false;
  return true;
}

// Tests the whole tree, the SQL part included; an expression with no root passes everything.
bool FilterExpression::passes() const {
  return !root_ || root_->test();
}

}  // namespace rt
