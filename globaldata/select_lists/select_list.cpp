/*
 * Turns a SelectListDef into a running picker window. RunSelectList builds a list format string
 * from the columns, then a queue, a window and a view-backed browse source, and runs a
 * SelectListManager whose result goes into GLOBALRESPONSE. The manager's Init saves the caller's
 * request and start value before clearing the globals, then opens the file's relations and wires
 * the browse to the key and columns. Kill closes them again.
 */
#include "globaldata/select_lists/select_list.h"

#include "globaldata/file_object.h"
#include "globaldata/globals.h"
#include "runtime/ui/browse.h"
#include "runtime/ui/browse_view_source.h"
#include "runtime/ui/list_format.h"
#include "runtime/ui/list_queue.h"
#include "runtime/ui/window.h"

namespace glo {

namespace {

using rt::ui::ControlDef;
using rt::ui::ControlType;
using rt::ui::Level;

// Each column adds one segment. For example, {"CustCode","Customer Code",50,"@s9"} gives
// 50L(2)|M~Customer Code~@s9@, because the picture's first character is dropped and "@" is added
// on both sides.
std::string listFormat(const SelectListDef& def) {
  std::string format;
  for (const auto& c : def.columns)
    format += std::to_string(c.width) + "L(2)|M~" + c.header + "~@" + c.picture.substr(1) + "@";
  return format;
}

rt::ui::WindowDef selectWindow(const SelectListDef& def, const std::string& format) {
  rt::ui::WindowDef d;
  d.title = def.title;
  d.w = 300;
  d.h = 180;
  d.icon = "TOLVEN9Q.ICO";
  ControlDef list;
  list.feq = selectlist::kList;
  list.type = ControlType::List;
  list.format = format;
  list.x = 4;
  list.y = 4;
  list.w = 292;
  list.h = 150;
  list.flags.vscroll = true;
  list.tip = "Double Click To Select The Highlighted Record";
  ControlDef select;
  select.feq = selectlist::kSelect;
  select.type = ControlType::Button;
  select.text = "&Select";
  select.x = 200;
  select.y = 160;
  select.w = 45;
  select.h = 14;
  // Close copies Select's size and row and sits 50 units to its right, so the two buttons line up
  // under the list.
  ControlDef close = select;
  close.feq = selectlist::kClose;
  close.text = "Cl&ose";
  close.x = 250;
  d.controls = {list, select, close};
  return d;
}

class SelectListManager : public rt::ui::WindowManager {
 public:
  SelectListManager(const SelectListDef& def, rt::ui::Window& w, rt::ui::ListQueue& queue,
                    rt::ui::ViewBrowseSource& source)
      : def_(def), win_(w), queue_(queue), source_(source) {}

  Level Init() override {
    // REQUEST keeps the caller's request because GLOBALREQUEST is cleared below, before Close's
    // response is chosen from it.
    REQUEST = GLOBALREQUEST;
    // The start value is read from the record buffer before the base Init runs, so it is whatever
    // the caller left there; an empty leadingField gives an empty start.
    const rt::Value start =
        def_.leadingField.empty() ? rt::Value("") : def_.file->get(def_.leadingField);
    if (Level l = WindowManager::Init(); l != Level::Benign) return l;
    FIRSTFIELD = selectlist::kList;
    GLOBALREQUEST = 0;
    GLOBALRESPONSE = 0;
    AddItem(selectlist::kClose, REQUEST == rt::ui::request::SelectRecord
                                    ? rt::ui::response::RequestCancelled
                                    : rt::ui::response::RequestCompleted);
    // FILESOPENED records that the relation was opened, so Kill closes it only in that case.
    def_.file->Relate.Open();
    FILESOPENED = true;
    Open(win_);
    list_.Init(selectlist::kList, *this, queue_, source_, &VCRREQUEST);
    list_.SELECTCONTROL = selectlist::kSelect;
    list_.HIDESELECT = true;
    list_.AddSortOrder(nullptr, def_.file->prefix() + ":" + def_.key);
    const auto& columns = queue_.format().columns;
    // Columns are paired by index with the queue's format columns, which listFormat produced from
    // the same def.columns in the same order.
    for (size_t i = 0; i < def_.columns.size(); ++i)
      list_.AddField(def_.file->prefix() + ":" + def_.columns[i].field, columns[i].queueField);
    SetAlerts();
    list_.ResetSort(true);
    // Locate runs only when the start value has a non-space character, so a blank leading field
    // leaves the list where ResetSort put it.
    if (!start.toString().empty() && start.toString().find_first_not_of(' ') != std::string::npos)
      list_.Locate(start);
    return Level::Benign;
  }

  Level Kill() override {
    // The base Kill runs first; if it reports anything but Benign, the browse and the file's
    // relations are left untouched.
    Level l = WindowManager::Kill();
    if (l != Level::Benign) return l;
    list_.Kill();
    if (FILESOPENED) def_.file->Relate.Close();
    return Level::Benign;
  }

 private:
  const SelectListDef& def_;
  rt::ui::Window& win_;
  rt::ui::ListQueue& queue_;
  rt::ui::ViewBrowseSource& source_;
  rt::ui::BrowseClass list_;
};

}  // namespace

void RunSelectList(const SelectListDef& def) {
  const std::string format = listFormat(def);
  std::vector<std::string> names;
  // Queue field names use the same prefix:field form as the AddField calls in Init.
  for (const auto& c : def.columns) names.push_back(def.file->prefix() + ":" + c.field);
  rt::ui::ListQueue queue(rt::ui::parseListFormat(format), names);
  rt::ui::Window w(selectWindow(def, format));
  rt::ui::ViewBrowseSource source(def.file->Access, &def.file->Relate);
  SelectListManager m(def, w, queue, source);
  GLOBALRESPONSE = m.Run();
}

}  // namespace glo
