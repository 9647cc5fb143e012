#pragma once
// A select list over one data file in one key: the window a lookup opens to let the user pick a
// row. Opened with the select request (GLOBALREQUEST 4), "&Select" (or a double-click on a row)
// closes it with the completed response and the picked row in the file's record buffer;
// "Cl&ose" closes it with the cancelled response. Opened with any other request, Close answers
// completed. The list starts at the value the caller left in the key's leading field.
// Thread-safety: runs on the calling thread with that thread's record buffers.

#include <string>
#include <vector>

namespace glo {

class FileObject;

struct SelectListColumn {
  std::string field;    // field of the file, e.g. "CustCode"
  std::string header;   // "Customer Code"
  int width = 60;       // dialog units
  std::string picture;  // "@s9"
};

struct SelectListDef {
  std::string procedure;  // the procedure's name, e.g. "BROWSEAR02CUSTOMERS"
  std::string title;      // window title
  FileObject* file = nullptr;
  std::string key;           // key the list runs in, e.g. "UKCustCode"
  std::string leadingField;  // the key's first field, where a caller leaves the start value
  std::vector<SelectListColumn> columns;
};

// Runs the select list; reads GLOBALREQUEST and leaves the response in GLOBALRESPONSE.
void RunSelectList(const SelectListDef& def);

// Field numbers of the select list window.
namespace selectlist {
inline constexpr int kList = 1;
inline constexpr int kSelect = 2;
inline constexpr int kClose = 3;
}  // namespace selectlist

}  // namespace glo
