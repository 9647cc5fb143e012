#pragma once
// Files opened through their relation managers for as long as a report or a window runs, and
// closed again on every way out, in the opposite order.
// Thread-safety: used on the thread that runs the report or window.

#include <initializer_list>
#include <vector>

#include "globaldata/file_object.h"

namespace cmn {

class RelatedFilesOpen {
 public:
  explicit RelatedFilesOpen(std::initializer_list<glo::FileObject*> files) : files_(files) {
    for (glo::FileObject* f : files_) f->Relate.Open();
  }
  ~RelatedFilesOpen() {
    for (auto f = files_.rbegin(); f != files_.rend(); ++f) (*f)->Relate.Close();
  }
  RelatedFilesOpen(const RelatedFilesOpen&) = delete;
  RelatedFilesOpen& operator=(const RelatedFilesOpen&) = delete;

 private:
  std::vector<glo::FileObject*> files_;
};

}  // namespace cmn
