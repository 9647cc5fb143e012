#pragma once
// Where flowing bands land in the page's body area, and when the page must break. Pure logic,
// kept apart from drawing so that page breaking can be tested on its own.

namespace rt::report {

// Thread-safety: a plain value; use one per report run.
class PageFlow {
 public:
  PageFlow(int bodyTop, int bodyHeight)
      : top_(bodyTop), bottom_(bodyTop + bodyHeight), cursor_(bodyTop) {}

  // True when a band of this height fits below what the page already holds. A band always fits
  // on an empty body, even one taller than the body, so an oversized band cannot loop forever.
  bool fits(int bandHeight) const { return !hasContent() || cursor_ + bandHeight <= bottom_; }
  // Places a band at the cursor and returns its top; the caller breaks the page first when the
  // band does not fit.
  int take(int bandHeight) {
    int y = cursor_;
    cursor_ += bandHeight;
    placed_ = true;
    return y;
  }
  void newPage() {
    cursor_ = top_;
    placed_ = false;
  }
  bool hasContent() const { return placed_; }
  int cursor() const { return cursor_; }

 private:
  int top_, bottom_, cursor_;
  bool placed_ = false;
};

}  // namespace rt::report
