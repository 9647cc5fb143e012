/*
 * Gives StringField its read of the column with trailing blanks trimmed.
 */
#include "runtime/data/fields.h"

#include "runtime/core/strings.h"

namespace rt {

std::string StringField::clipped() const {
  return clip(file_->text(column_));
}

}  // namespace rt
