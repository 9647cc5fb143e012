#pragma once
// Table aliases of view queries: the view's files are t0, t1, ... in the order they joined.

#include <string>

namespace rt {

inline std::string tableAlias(int file) {
  std::string alias("t");
  alias += std::to_string(file);
  return alias;
}

}  // namespace rt
