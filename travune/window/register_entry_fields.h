#pragma once
// What the check register window's range entries stand for: the select list and file field
// behind each looked-up entry and its button, an entry's value in the choices as the key field
// takes it, and the date behind each date entry and its calendar button.

#include "runtime/core/date_time.h"
#include "runtime/core/value.h"
#include "travune/layouts/register_choices.h"

namespace glo {
class FileObject;
}

namespace travune::regwin {

// A looked-up entry: its button, the select list's Run number, and the file, key and field the
// lookup fetches by and copies from.
struct Lookup {
  int entry, button, run;
  glo::FileObject* file;
  const char* key;
  const char* field;
};

// The lookup of an entry or its button; null for other controls.
const Lookup* findLookup(int control);

// The entry's value as the key field takes it, and back.
rt::Value lookupValue(const RegisterChoices& m, int control);
void setLookupValue(RegisterChoices& m, int control, const rt::Value& v);
bool blankValue(const rt::Value& v, int control);

// The date of a date entry or its calendar button; null for other controls.
rt::Date* dateOf(RegisterChoices& m, int control);
// Whether the control is one of the pay ending date entries or their calendar buttons.
bool payEndControl(int control);

}  // namespace travune::regwin
