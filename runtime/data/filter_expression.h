#pragma once
// The filter language of views: PREFIX:Field names, bound names, 'string' and number literals,
// = <> < <= > >=, AND, OR, NOT, parentheses, UPPER(x) and SUB(x, start, length).
// Strings compare bytewise ignoring trailing blanks (case matters unless UPPER is used);
// a field compared with a bound name or literal takes that side to the field's kind.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/value.h"
#include "runtime/data/data_export.h"

namespace rt {

class DataFile;

// What the parser resolves names against. Thread-safety: owned by one view, one thread.
struct FilterScope {
  std::vector<DataFile*> files;  // files of the view: their columns are SQL columns t0, t1...
  std::vector<bool> outer;       // per file: joined as outer (NULL columns read as blank/0)
  // Bound names: a getter evaluated when the view is positioned and on each row in C++.
  std::vector<std::pair<std::string, std::function<Value()>>> names;
  std::vector<DataFile*> boundFiles;  // whole records bound by BIND(file)
};

struct FilterNode;

// A parsed filter: evaluates on the record buffers, and renders as much as SQL can hold.
class RT_DATA_API FilterExpression {
 public:
  FilterExpression();
  ~FilterExpression();
  FilterExpression(FilterExpression&&) noexcept;
  FilterExpression& operator=(FilterExpression&&) noexcept;

  // Throws std::invalid_argument with the position and reason for a bad expression.
  static FilterExpression parse(std::string_view text, const FilterScope& scope);

  bool empty() const { return root_ == nullptr; }
  // True when the whole expression is in the SQL and no row needs checking in C++.
  bool fullyPushed() const { return residual_.empty(); }
  // SQL condition of the pushed conjuncts ("" when none) and the values for its ? parameters,
  // computed now from the bound names.
  const std::string& sql() const { return sql_; }
  std::vector<Value> sqlParameters() const;
  // Evaluates the conjuncts that are not in the SQL, on the current thread's buffers.
  bool passesResidual() const;
  // Evaluates the whole expression on the current thread's buffers.
  bool passes() const;

 private:
  std::unique_ptr<FilterNode> root_;
  std::vector<const FilterNode*> residual_;
  struct ParamInfo {
    int as;      // CompareAs of the comparison
    int places;  // scale of the column compared with
    bool real;
  };
  static double pow10(int places);
  std::vector<const FilterNode*> params_;  // nodes whose value goes to each SQL parameter
  std::vector<ParamInfo> paramInfo_;
  std::string sql_;
  friend struct FilterCompiler;
};

}  // namespace rt
