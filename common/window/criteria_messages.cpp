/*
 * Builds an error block whose ids run on from firstId: the five shared criteria-check texts first,
 * then the caller's own texts.
 */
#include "common/window/criteria_messages.h"

namespace cmn {

rt::ErrorBlock criteriaMessages(const std::string& title, int firstId,
                                std::initializer_list<const char*> own) {
  rt::ErrorBlock b;
  int id = firstId;
  auto add = [&](const char* text) {
    rt::ErrorEntry e;
    // With firstId 100, the standard texts take ids 100 to 104 and the first own text takes 105.
    e.id = id++;
    e.title = title;
    e.text = text;
    b.entries.push_back(e);
  };
  for (const char* text :
       {"%Field is invalid. Please Re-enter.", "%Field is Required. Please Enter.",
        "INTERNAL ERROR: %Message (%Field)", "Please Enter Complete Range for %Field.",
        "Ending %Field Is less Than Starting %Field. Please Re-enter."})
    add(text);
  for (const char* text : own) add(text);
  return b;
}

}  // namespace cmn
