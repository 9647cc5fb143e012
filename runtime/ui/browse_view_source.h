#pragma once
// The rows of a list read from a data file through an rt::View in one of the file's keys, with
// the file's record buffer as the place each row lands. Positions are the file's record
// positions; writes go through the file manager (and the relation manager's rules when one is
// given), which report their errors through the file's error manager.
// Thread-safety: owned by one window procedure and used on its thread (record buffers are the
// calling thread's).

#include <memory>
#include <string>
#include <vector>

#include "runtime/data/data_file.h"
#include "runtime/data/file_manager.h"
#include "runtime/data/relation_manager.h"
#include "runtime/data/view.h"
#include "runtime/ui/browse_source.h"
#include "runtime/ui/ui_export.h"

namespace rt::ui {

class RT_UI_API ViewBrowseSource : public BrowseSource {
 public:
  ViewBrowseSource(rt::FileManager& file, rt::RelationManager* relations = nullptr);

  rt::View& view() { return view_; }
  void setFields(const std::vector<std::string>& fields) override;
  bool setOrder(const std::string& key) override;
  std::vector<BrowseRow> read(const BrowseStart& start, bool forward, int count) override;
  bool load(const std::string& position) override;
  std::string bufferPosition() const override;
  int write(const std::string& position,
            const std::vector<std::pair<std::string, rt::Value>>& fields) override;
  int remove(const std::string& position) override;
  Binding fieldVariable(const std::string& field) override;
  // Counts through the order's index (two COUNT queries); nullopt when the view's filter has a
  // part SQL cannot check.
  std::optional<BrowsePlace> placeOf(const std::string& position) override;

 private:
  BrowseRow current() const;
  std::string position() const;
  bool seekRow(const std::string& position);
  rt::Value leading() const;

  // A field the rows carry, resolved when the fields are set: the file whose record buffer holds
  // it (the primary file or one the view joins) and its column. A name no file knows keeps
  // column -1, and reading a row then refuses it by name.
  struct RowField {
    rt::DataFile* file = nullptr;
    int column = -1;
    std::string name;
  };

  rt::FileManager& fm_;
  rt::DataFile& file_;
  rt::RelationManager* rm_;
  rt::View view_;
  std::vector<RowField> fields_;
  int leadingColumn_ = -1;  // the order's leading field, or -1
};

}  // namespace rt::ui
