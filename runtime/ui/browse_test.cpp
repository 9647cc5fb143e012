/*
 * Tests BrowseClass against an in-memory file of 25 rows whose names run opposite to their
 * locations. The list has a name order, with a step object and a locator, and a location order,
 * with a locator only; the host's tab picks between them. Each test drives the list through its
 * public calls (paging, locators, tabs, form requests, popup, toolbar). It then checks the queue's
 * rows and the selected row, or what the recording host was asked to do.
 */
#include "runtime/ui/browse.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "runtime/core/picture.h"
#include "runtime/ui/browse_test_support.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/toolbar.h"

namespace rt::ui {
namespace {

using testing::MemorySource;
using testing::RecordingHost;

// Builds the location text for row n with two digits, so 7 gives "L07" and text order matches
// number order.
std::string loc(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "L%02d", n);
  return b;
}

// A browse that shades every second row after each page load, as the suite's lists do.
class ShadedBrowse : public BrowseClass {
 public:
  void Fetch() override {
    BrowseClass::Fetch();
    // Rows are shaded by their index in the freshly read page, odd rows shaded and even rows -1,
    // so the pattern is redone on every page read.
    for (std::size_t i = 0; i < queue().size(); ++i) queue().row(i).shade(i % 2 ? 0xF3F2EB : -1);
  }
};

class BrowseTest : public ::testing::Test {
 protected:
  BrowseTest()
      : queue(parseListFormat("27L(1)|_FM*~Loc~@s4@E(,,,09F5000H)137L(1)|_FM*~Name~C@s30@"
                              "E(,,,09F5000H)"),
              {"INLO:LOCATION", "INLO:NAME"}, {"INLO:CITY"}) {
    source.addKey("INLO:AKNAME", {"INLO:NAME"}, false);
    source.addKey("INLO:PKLOCATION", {"INLO:LOCATION"}, true);
    // Row i holds location L(i) and name "Name L(26-i)", so L01 carries Name L25 and name order
    // runs from L25 back to L01 by location.
    for (int i = 1; i <= 25; ++i)
      positions.push_back(source.add({{"INLO:LOCATION", loc(i)},
                                      {"INLO:NAME", "Name " + loc(26 - i)},
                                      {"INLO:CITY", "City"}}));
    list.Init(6, host, queue, source);
    // Orders count from 1 in the order added: 1 is the name key with its step object and its
    // locator on control 5, and 2 is the location key with its locator on control 3.
    list.AddSortOrder(&nameStep, "INLO:AKNAME");
    list.AddLocator(&nameLocator);
    nameLocator.Init(5, "INLO:NAME", 30, "s30");
    list.AddSortOrder(nullptr, "INLO:PKLOCATION");
    list.AddLocator(&idLocator);
    idLocator.Init(3, "INLO:LOCATION", 4, "s4");
    list.AddField("INLO:LOCATION", 1);
    list.AddField("INLO:NAME", 6);
    list.AddField("INLO:CITY", 11);
    host.tab = 4;  // the id tab
    list.ResetSort(true);
  }
  std::string firstShown() const { return queue.row(0).cells[0].value.toString(); }
  // selectedRow is 1-based, so it is shifted down by one to index the queue.
  std::string selectedId() const {
    return queue.row(static_cast<std::size_t>(list.selectedRow() - 1)).cells[0].value.toString();
  }

  ListQueue queue;
  MemorySource source;
  RecordingHost host;
  ShadedBrowse list;
  StepStringClass nameStep;
  IncrementalLocatorClass nameLocator, idLocator;
  std::vector<std::string> positions;
};

// A list whose file holds no row for it counts none, so that a front end shows no scroll thumb
// while the first row is being added; once the file has rows, the place is the file's.
TEST(BrowsePlaceTest, AListWithoutRowsCountsNone) {
  ListQueue queue(parseListFormat("27L(1)|M~Loc~@s4@"), {"INLO:LOCATION"});
  MemorySource source;
  source.addKey("INLO:PKLOCATION", {"INLO:LOCATION"}, true);
  RecordingHost host;
  BrowseClass list;
  list.Init(6, host, queue, source);
  list.AddSortOrder(nullptr, "INLO:PKLOCATION");
  list.AddField("INLO:LOCATION", 1);
  list.ResetSort(true);
  ASSERT_TRUE(list.pagePlace().has_value());
  EXPECT_EQ(list.pagePlace()->before, 0);
  EXPECT_EQ(list.pagePlace()->total, 0);
  // The row goes straight into the source, so only the forced ResetSort that follows brings the
  // count up to 1.
  source.add({{"INLO:LOCATION", "L01"}});
  list.ResetSort(true);
  ASSERT_TRUE(list.pagePlace().has_value());
  EXPECT_EQ(list.pagePlace()->total, 1);
}

TEST_F(BrowseTest, PagesThroughTheFileAndKeepsPagesFull) {
  struct Step {
    std::function<void(BrowseClass&)> act;
    std::string first, selected;
  };
  // With pages of 10 of the 25 rows, a third PageDown would leave only L21 to L25, so the page is
  // filled from before as L16 to L25 while the selection stays on L21. PageUp from there moves
  // both the first row and the selection back ten.
  const std::vector<Step> steps = {
      {[](BrowseClass&) {}, "L01", "L01"},
      {[](BrowseClass& b) { b.PageDown(); }, "L11", "L11"},
      {[](BrowseClass& b) { b.PageDown(); }, "L16", "L21"},  // short last page filled from before
      {[](BrowseClass& b) { b.PageDown(); }, "L16", "L25"},  // at the end: the last row
      {[](BrowseClass& b) { b.ScrollDown(); }, "L16", "L25"},
      {[](BrowseClass& b) { b.PageUp(); }, "L06", "L15"},
      {[](BrowseClass& b) { b.ScrollTop(); }, "L01", "L01"},
      {[](BrowseClass& b) { b.ScrollUp(); }, "L01", "L01"},
      {[](BrowseClass& b) {
         // Selecting L10, the page's last row, then scrolling down moves the page by one row, so
         // L02 comes first and L11 is selected.
         b.SelectRow(10);
         b.ScrollDown();
       },
       "L02", "L11"},
      {[](BrowseClass& b) {
         // Row 1 is now L02, and scrolling up from it brings L01 back to the top.
         b.SelectRow(1);
         b.ScrollUp();
       },
       "L01", "L01"},
      {[](BrowseClass& b) { b.ScrollBottom(); }, "L16", "L25"},
  };
  list.SetItems(10);
  list.ScrollTop();
  int i = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(i++);
    s.act(list);
    ASSERT_EQ(queue.size(), 10u);
    EXPECT_EQ(firstShown(), s.first);
    EXPECT_EQ(selectedId(), s.selected);
  }
  // City is shown in no column but still travels with each row as a hidden value, and each row
  // keeps its file position.
  EXPECT_EQ(queue.row(0).hidden[0].toString(), "City");
  EXPECT_FALSE(queue.row(0).viewPosition.empty());
  EXPECT_GT(list.waitCursorsShown(), 0);
}

TEST_F(BrowseTest, ShadesEverySecondRowOfEachPage) {
  list.PageDown();
  for (std::size_t r = 0; r < queue.size(); ++r)
    for (const ListCell& c : queue.row(r).cells) {
      // After paging down, row 0 of the new page is unshaded and row 1 is shaded again; selected
      // colours stay -1.
      EXPECT_EQ(c.normalBg, r % 2 ? 0xF3F2EB : -1) << r;
      EXPECT_EQ(c.selectedBg, -1);
    }
}

TEST_F(BrowseTest, SortFollowsTheTabAndLocatorsPositionInIt) {
  // The fixture's tab 4 has made the location order, order 2, active.
  EXPECT_EQ(list.sortOrder(), 2);
  host.tab = 2;
  // ResetSort returns true only when the tab asks for another order, so the repeat call returns
  // false.
  EXPECT_TRUE(list.ResetSort(false));
  EXPECT_EQ(list.sortOrder(), 1);
  EXPECT_FALSE(list.ResetSort(false));
  list.ScrollTop();
  // Name order starts at Name L01, the row for L25.
  EXPECT_EQ(queue.row(0).cells[1].value.toString(), "Name L01");

  // Typing "Name L1" in name order lands on the first name at or after it.
  for (char c : std::string("name l1")) list.TakeKey(c, c);
  EXPECT_EQ(nameLocator.text(), "name l1");
  // Names compare bytewise: lower case sorts after every upper-case name, so nothing is at or
  // after it: the list shows the end.
  EXPECT_EQ(queue.row(static_cast<std::size_t>(list.selectedRow() - 1)).cells[1].value.toString(),
            "Name L25");
  nameLocator.Reset();
  // In "Name L1", '0' sorts before '1', so Name L01 to L09 fall before it and Name L10 is the
  // first at or after it.
  for (char c : std::string("Name L1")) list.TakeKey(c, c);
  EXPECT_EQ(queue.row(static_cast<std::size_t>(list.selectedRow() - 1)).cells[1].value.toString(),
            "Name L10");
  // Backspace drops the last character, leaving "Name L", and '2' makes "Name L2", which lands on
  // Name L20.
  list.TakeKey(key::Backspace, 0);
  list.TakeKey('2', '2');
  EXPECT_EQ(queue.row(static_cast<std::size_t>(list.selectedRow() - 1)).cells[1].value.toString(),
            "Name L20");

  host.tab = 4;
  list.ResetSort(false);
  EXPECT_EQ(nameLocator.text(), "Name L2");  // the other order's locator keeps its own text
  list.TakeLocatorAccepted("L07");
  EXPECT_EQ(selectedId(), "L07");
  list.ScrollToThumb(50);  // this order has no step object: the thumb does not move the list
  EXPECT_EQ(selectedId(), "L07");
  host.tab = 2;
  list.ResetSort(false);
  // Name order has a step object, so a thumb at 100 moves to the last name.
  list.ScrollToThumb(100);
  EXPECT_EQ(queue.row(static_cast<std::size_t>(list.selectedRow() - 1)).cells[1].value.toString(),
            "Name L25");
}

TEST_F(BrowseTest, LocatesNumbersAndDatesThroughThePicture) {
  MemorySource checks;
  checks.addKey("PACH:AKCHECKNO", {"PACH:CHECKNO"}, true);
  checks.addKey("PACH:BYDATE", {"PACH:ISSUEDATE"}, false);
  // Each check is issued on day 80000 plus its number, so date order matches number order.
  for (int n : {5, 9, 12, 100, 120})
    checks.add({{"PACH:CHECKNO", n}, {"PACH:ISSUEDATE", 80000 + n}});
  ListQueue q(parseListFormat("51L(2)|_FM*~Check #~C(1)@n09B@E(,,,09F5000H)"), {"PACH:CHECKNO"});
  RecordingHost h;
  BrowseClass b;
  IncrementalLocatorClass number, date;
  b.Init(4, h, q, checks);
  b.AddSortOrder(nullptr, "PACH:BYDATE");
  b.AddLocator(&date);
  date.Init(0, "PACH:ISSUEDATE", 10, "d1");
  b.AddSortOrder(nullptr, "PACH:AKCHECKNO");
  b.AddLocator(&number);
  // The number locator reads typed text through the n09B picture, so digits are found as numbers.
  number.Init(3, "PACH:CHECKNO", 9, "n09B");
  b.AddField("PACH:CHECKNO", 1);
  h.tab = 4;
  b.ResetSort(true);
  struct Case {
    std::string typed;
    int expect;
  };
  // Each case starts from an emptied locator and finds the first check number at or above the
  // typed value: 1 finds 5, 10 finds 12, and 101 finds 120.
  for (const Case& c :
       std::vector<Case>{{"1", 5}, {"10", 12}, {"100", 100}, {"101", 120}, {"9", 9}}) {
    number.Reset();
    for (char ch : c.typed) b.TakeKey(ch, ch);
    EXPECT_EQ(q.row(static_cast<std::size_t>(b.selectedRow() - 1)).cells[0].value.toInt(), c.expect)
        << c.typed;
  }
  h.tab = 2;
  b.ResetSort(false);
  // The locator reads the formatted text back through @d1, and the first issue date at or after
  // day 80010 is 80012, which belongs to check 12.
  b.TakeLocatorAccepted(rt::format(rt::Value(80009 + 1), "@d1"));  // the day after check 9's
  EXPECT_EQ(q.row(static_cast<std::size_t>(b.selectedRow() - 1)).cells[0].value.toInt(), 12);
}

TEST_F(BrowseTest, FormRequestsRunTheUpdateProcedureAndReposition) {
  list.INSERTCONTROL = 7;
  list.CHANGECONTROL = 8;
  list.DELETECONTROL = 9;
  list.ASKPROCEDURE = 1;
  list.SelectRow(3);
  // The called procedure writes or removes through the source for insert, change and delete, and
  // cancels any other request.
  host.onRun = [&](int, int req) {
    if (req == request::InsertRecord) {
      source.write("", {{"INLO:LOCATION", "L99"}, {"INLO:NAME", "New"}});
      return response::RequestCompleted;
    }
    if (req == request::ChangeRecord) {
      EXPECT_EQ(source.buffer["INLO:LOCATION"].toString(), "L03");  // the row was loaded
      // Writing to the loaded row's position keeps the record in place and changes only its name.
      source.write(source.bufferPos, {{"INLO:NAME", "Changed"}});
      return response::RequestCompleted;
    }
    if (req == request::DeleteRecord) {
      source.remove(source.bufferPos);
      return response::RequestCompleted;
    }
    return response::RequestCancelled;
  };
  // The change loads L03 first; afterwards the list keeps the selection on it and shows the new
  // name.
  EXPECT_TRUE(list.TakeAccepted(8));
  EXPECT_EQ(selectedId(), "L03");
  EXPECT_EQ(queue.row(static_cast<std::size_t>(list.selectedRow() - 1)).cells[1].value.toString(),
            "Changed");
  list.TakeAccepted(9);
  EXPECT_EQ(source.size(), 24u);
  EXPECT_EQ(selectedId(), "L04");  // the row that followed takes the selection
  // The list then selects the new row, whose position the insert's write left in the buffer.
  list.TakeKey(key::Insert);
  EXPECT_EQ(selectedId(), "L99");
  // Each run is (procedure 1, request) in call order: change, delete, then insert.
  EXPECT_EQ(host.runs, (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {1, 1}}));

  // Opened for view: nothing runs, nothing changes.
  host.request = request::ViewRecord;
  // The host logs runs even for a view request, so an empty log shows the list never called Run.
  host.runs.clear();
  list.TakeAccepted(7);
  list.TakeDoubleClick();
  EXPECT_TRUE(host.runs.empty());
  EXPECT_FALSE(list.canEdit());
}

TEST_F(BrowseTest, PriorAndNextMoveTheFormThroughTheList) {
  list.CHANGECONTROL = 8;
  list.ASKPROCEDURE = 1;
  list.SelectRow(2);
  std::vector<std::string> seen;
  // The first two runs ask for the next row, the third for the prior one, and the fourth for none,
  // which ends the loop.
  host.onRun = [&](int, int) {
    seen.push_back(source.buffer["INLO:LOCATION"].toString());
    host.vcr = seen.size() < 3 ? vcr::Next : (seen.size() == 3 ? vcr::Prior : vcr::None);
    return response::RequestCompleted;
  };
  list.AskChange();
  // L02, then Next to L03, Next to L04 and Prior back to L03; the selection follows the last row
  // shown.
  EXPECT_EQ(seen, (std::vector<std::string>{"L02", "L03", "L04", "L03"}));
  EXPECT_EQ(selectedId(), "L03");
}

TEST_F(BrowseTest, SelectButtonShowsOnlyWhenSelectingAndReturnsTheRow) {
  list.SELECTCONTROL = 10;
  list.HIDESELECT = true;
  EXPECT_FALSE(list.selectButtonVisible());
  list.TakeAccepted(10);
  // Without a select request, pressing the select button closes nothing.
  EXPECT_EQ(host.closedWith, 0);
  host.request = request::SelectRecord;
  EXPECT_TRUE(list.selectButtonVisible());
  list.SelectRow(4);
  // While selecting, a double click closes the window as completed, with L04 loaded in the buffer.
  list.TakeDoubleClick();
  EXPECT_EQ(host.closedWith, response::RequestCompleted);
  EXPECT_EQ(source.buffer["INLO:LOCATION"].toString(), "L04");
}

TEST_F(BrowseTest, PopupOffersTheListsActions) {
  list.CHANGECONTROL = 8;
  list.ASKPROCEDURE = 1;
  list.SELECTCONTROL = 10;
  host.request = request::SelectRecord;
  std::vector<std::string> offered;
  // The chooser records the names offered and picks Select.
  list.popup().SetChooser([&](const std::vector<PopupItem>& items) {
    for (const PopupItem& i : items) offered.push_back(i.name);
    return std::string("Select");
  });
  list.TakePopup();
  // Only change and select have controls set here, so insert and delete are not offered.
  EXPECT_EQ(offered, (std::vector<std::string>{"Change", "Select"}));
  EXPECT_EQ(host.closedWith, response::RequestCompleted);
}

TEST_F(BrowseTest, ToolbarDrivesItsTargetList) {
  ToolbarClass tb;
  tb.Init();
  tb.HELPBUTTON = 12;
  // The toolbar's actions go to this list until its target is changed.
  list.AddToolbarTarget(tb);
  tb.TakeAction(toolbar::Action::Bottom);
  EXPECT_EQ(selectedId(), "L25");
  tb.TakeAction(toolbar::Action::Top);
  tb.TakeAction(toolbar::Action::Down);
  EXPECT_EQ(selectedId(), "L02");
  // Help is not a list action: TakeAction hands back the help button's number.
  EXPECT_EQ(tb.TakeAction(toolbar::Action::Help), 12);
  // Target -1 sends actions to the window, so Bottom leaves the selection on L02.
  tb.SetTarget(-1);
  tb.TakeAction(toolbar::Action::Bottom);  // the window, not the list
  EXPECT_EQ(selectedId(), "L02");
}

}  // namespace
}  // namespace rt::ui
