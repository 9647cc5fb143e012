#include "runtime/ui/eip.h"

#include <gtest/gtest.h>

#include "runtime/core/date_time.h"
#include "runtime/core/decimal.h"
#include "runtime/core/message_box.h"
#include "runtime/ui/browse.h"
#include "runtime/ui/browse_test_support.h"
#include "runtime/ui/control_def_builder.h"
#include "runtime/ui/dated_amounts_test_support.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/window.h"
#include "testing/recording_message_boxes.h"

namespace rt::ui {
namespace {

using testing::MemorySource;
using testing::RecordingHost;

// The state code editor of the state list: marks its control as the list does.
class CodeEditor : public EditColumnClass {
 public:
  void CreateControl() override {
    EditColumnClass::CreateControl();
    SetProperty(31752, 1);
    SetProperty(31881, 1);
  }
};

class EipTest : public ::testing::Test {
 protected:
  EipTest()
      : queue(parseListFormat("47L(2)|_M*~State Code~C(1)@s2@E(,,,09F5000H)64L(2)|_M*~State Name~"
                              "C(1)@s16@E(,,,09F5000H)"),
              {"ST:STATECODE", "ST:STATENAME"}) {
    boxes = std::make_shared<rt::RecordingMessageBoxes>();
    rt::setMessageBoxService(boxes);
    source.addKey("ST:PKSTATECODE", {"ST:STATECODE"}, true);
    for (auto [c, n] : std::vector<std::pair<std::string, std::string>>{
             {"AL", "Alabama"}, {"CA", "California"}, {"NV", "Nevada"}, {"TX", "Texas"}})
      source.add({{"ST:STATECODE", c}, {"ST:STATENAME", n}});
    list.Init(9, host, queue, source);
    list.AddSortOrder(nullptr, "ST:PKSTATECODE");
    list.AddField("ST:STATECODE", 1);
    list.AddField("ST:STATENAME", 6);
    code.Init("s2", true);
    name.Init("s16");
    eip.AddEditControl(&code, 1);
    eip.AddEditControl(&name, 6);
    list.AddEditControl(1);
    list.AddEditControl(6);
    eip.TABACTION = 9;
    eip.ENTERACTION = 1;
    eip.FOCUSLOSSACTION = 1;
    eip.ARROWACTION = 25;
    eip.DELETEACTION = 1;
    list.EIP = &eip;
    list.ResetSort(true);
  }
  ~EipTest() override { rt::setMessageBoxService(nullptr); }
  std::vector<std::string> codes() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < queue.size(); ++i)
      out.push_back(queue.row(i).cells[0].value.toString());
    return out;
  }
  std::string nameOf(const std::string& c) {
    for (std::size_t i = 0; i < queue.size(); ++i)
      if (queue.row(i).cells[0].value.toString() == c)
        return queue.row(i).cells[1].value.toString();
    return "?";
  }

  std::shared_ptr<rt::RecordingMessageBoxes> boxes;
  ListQueue queue;
  MemorySource source;
  RecordingHost host;
  BrowseClass list;
  CodeEditor code;
  EditColumnClass name;
  EipManager eip;
};

TEST_F(EipTest, InsertedRowIsWrittenWhenTabLeavesItsLastColumn) {
  list.SelectRow(2);
  list.TakeKey(key::Insert);
  ASSERT_TRUE(eip.inserting());
  EXPECT_EQ(eip.editRow(), 3);  // below the selected row
  EXPECT_EQ(eip.currentField(), 1);
  EXPECT_EQ(code.property(31881), std::optional<rt::Value>(1));  // CreateControl ran
  EXPECT_FALSE(eip.Type("NYC"));  // three characters in a two-character code: refused
  EXPECT_TRUE(list.TakeKey(key::Tab));
  EXPECT_EQ(eip.currentField(), 1);  // the refused editor stays open
  EXPECT_TRUE(eip.Type("NY"));
  list.TakeKey(key::Tab);
  EXPECT_EQ(eip.currentField(), 6);
  EXPECT_TRUE(eip.Type("New York"));
  list.TakeKey(key::Tab);  // past the last column: written, edit goes on below
  EXPECT_EQ(source.size(), 5u);
  EXPECT_EQ(codes(), (std::vector<std::string>{"AL", "CA", "NV", "NY", "TX"}));
  ASSERT_TRUE(eip.editing());
  EXPECT_FALSE(eip.inserting());
  EXPECT_EQ(queue.row(static_cast<std::size_t>(eip.editRow() - 1)).cells[0].value.toString(), "TX");
  list.TakeKey(key::Esc);
  EXPECT_FALSE(eip.editing());
  EXPECT_GE(eip.columnResets(), 3);
}

TEST_F(EipTest, DuplicateKeyKeepsTheRowInEditUntilCorrectedOrAbandoned) {
  list.TakeKey(key::Insert);
  eip.Type("CA");
  list.TakeKey(key::Tab);
  eip.Type("Copy");
  list.TakeKey(key::Enter);
  EXPECT_EQ(source.errors, std::vector<int>{40});
  ASSERT_TRUE(eip.editing());  // nothing lost: the row is still in edit
  eip.TakeFocusLoss();         // leaving the list does not drop it either
  ASSERT_TRUE(eip.editing());
  list.TakeKey(key::ShiftTab);
  eip.Type("CO");
  list.TakeKey(key::Enter);
  EXPECT_FALSE(eip.editing());
  EXPECT_EQ(nameOf("CO"), "Copy");

  list.TakeKey(key::Insert);
  eip.Type("CA");
  list.TakeKey(key::Esc);  // abandoned: the blank row goes away
  EXPECT_EQ(codes(), (std::vector<std::string>{"AL", "CA", "CO", "NV", "TX"}));
  EXPECT_EQ(source.size(), 5u);
}

// A new row the user typed nothing into is not a row: Enter reads its open column, whose editor
// refuses the blank it requires (told once, the row stays in edit), and leaving it however it is
// left takes it away; nothing is written either way.
TEST_F(EipTest, AnUntouchedNewRowIsNeverWritten) {
  const std::vector<std::string> before = codes();
  for (int key : {key::Enter, key::Tab, key::Down}) {
    SCOPED_TRACE(key);
    boxes = std::make_shared<rt::RecordingMessageBoxes>();
    rt::setMessageBoxService(boxes);
    list.SelectRow(2);
    list.TakeKey(key::Insert);
    ASSERT_TRUE(eip.inserting());
    list.TakeKey(key);
    EXPECT_TRUE(eip.inserting());  // refused: still in edit on the new row
    ASSERT_EQ(boxes->requests().size(), 1u);
    EXPECT_EQ(boxes->requests()[0].text, "A value is required here.");
    eip.TakeFocusLoss();  // a click below the rows, another control, the close box
    EXPECT_FALSE(eip.editing());
    EXPECT_EQ(boxes->requests().size(), 1u);
    EXPECT_EQ(source.size(), 4u);
    EXPECT_EQ(codes(), before);
  }
  list.TakeKey(key::Insert);  // left at once
  eip.TakeFocusLoss();
  EXPECT_FALSE(eip.editing());
  EXPECT_EQ(codes(), before);
}

TEST_F(EipTest, ArrowsWriteTheRowAndGoOnInTheSameColumn) {
  list.SelectRow(1);
  list.TakeKey(key::Enter);  // Enter on the list edits the row
  ASSERT_TRUE(eip.editing());
  list.TakeKey(key::Tab);
  eip.Type("Alabama State");
  list.TakeKey(key::Down);
  EXPECT_EQ(nameOf("AL"), "Alabama State");
  ASSERT_TRUE(eip.editing());
  EXPECT_EQ(eip.editRow(), 2);
  EXPECT_EQ(eip.currentField(), 6);  // column kept
  eip.Type("Calif");
  eip.TakeFocusLoss();  // focus loss writes the row
  EXPECT_FALSE(eip.editing());
  EXPECT_EQ(nameOf("CA"), "Calif");
}

TEST_F(EipTest, DeleteAsksFirstAndReportsARefusal) {
  list.SelectRow(3);
  boxes->answer(rt::Button::No);
  list.TakeKey(key::Delete);
  EXPECT_EQ(source.size(), 4u);
  boxes->answer(rt::Button::Yes);
  list.TakeKey(key::Delete);
  EXPECT_EQ(codes(), (std::vector<std::string>{"AL", "CA", "TX"}));
  EXPECT_EQ(queue.row(static_cast<std::size_t>(list.selectedRow() - 1)).cells[0].value.toString(),
            "CA");

  eip.DELETEACTION = 4;  // Remain: the row that took its place is selected
  list.SelectRow(2);
  boxes->answer(rt::Button::Yes);
  list.TakeKey(key::Delete);
  EXPECT_EQ(queue.row(static_cast<std::size_t>(list.selectedRow() - 1)).cells[0].value.toString(),
            "TX");

  source.refuseDelete = true;
  boxes->answer(rt::Button::Yes);
  list.TakeKey(key::Delete);
  EXPECT_EQ(source.errors, std::vector<int>{48});
  EXPECT_EQ(codes(), (std::vector<std::string>{"AL", "TX"}));
}

// A front end draws the editor from the list control: each edit state shows there, and the
// list has the focus while an edit is open (not the Insert button that started it).
TEST_F(EipTest, TheOpenEditorIsShownOnTheFocusedListControl) {
  WindowDef def;
  def.title = "States";
  addControl(def, 9, ControlType::List, "", "", 4, 4, 120, 60);
  addControl(def, 6, ControlType::Button, "", "&Insert", 4, 70, 40, 14);
  Window w(def);
  w.select(6);
  auto shown = [&] {
    return w.property(9, prop::EditRow).toString() + "/" +
           w.property(9, prop::EditColumn).toString() + "/" +
           w.property(9, prop::EditText).toString() + "/" +
           w.property(9, prop::EditReplace).toString();
  };
  struct Step {
    int key;
    char typed;
    std::string shown;
  } steps[] = {
      {key::Insert, 0, "3/1//1"},  // a blank row below the selected one, code column
      {'N', 'n', "3/1/n/0"},          {'Y', 'y', "3/1/ny/0"},
      {key::Tab, 0, "3/2//0"},  // the name column of display column 2 (queue field 6)
      {'O', 'o', "3/2/o/0"},          {key::Backspace, 0, "3/2//0"},
      {key::Esc, 0, "0/0//0"},         // abandoned: no editor
      {key::Enter, 0, "1/1/AL/1"},     // change of the selected row shows its text
      {key::Tab, 0, "1/2/Alabama/0"},  // its editor adds to the text
      {key::Enter, 0, "0/0//0"},
  };
  list.SelectRow(2);
  for (const Step& s : steps) {
    if (s.key == key::Enter && !eip.editing()) list.SelectRow(1);
    list.TakeKey(s.key, s.typed);
    EXPECT_EQ(shown(), s.shown) << "after key " << s.key;
    if (eip.editing()) {
      EXPECT_EQ(w.focus(), 9) << "after key " << s.key;
    }
  }
}

// Dated amounts with a post month, as a reconciliation's adjustments are kept: each editor opens
// showing its value as its column does, selected so the first key typed replaces it; a value an
// editor refuses is told with its reason; a month typed with a leading zero is that month; Alt+Down
// opens the date's picker, whose choice replaces the text.
class DatedAmounts : public ::testing::Test, public testing::DatedAmounts {
 protected:
  DatedAmounts() {
    rt::setMessageBoxService(boxes);
    list.Init(9, host, queue, source);
    setUp();
    list.ResetSort(true);
    list.SelectRow(1);
  }
  ~DatedAmounts() override { rt::setMessageBoxService(nullptr); }
  void type(const std::string& keys) {
    for (char c : keys) list.TakeKey(key::ofChar(c), c);
  }
  std::vector<std::string> told() const {
    std::vector<std::string> out;
    for (const rt::MessageRequest& r : boxes->requests()) out.push_back(r.title + ": " + r.text);
    return out;
  }

  std::shared_ptr<rt::RecordingMessageBoxes> boxes = std::make_shared<rt::RecordingMessageBoxes>();
  RecordingHost host;
};

TEST_F(DatedAmounts, EditorsOpenOnTheValueAsShownTypedOverAndSayWhyTheyRefuse) {
  list.TakeKey(key::Enter);  // change the row
  ASSERT_TRUE(eip.editing());
  EXPECT_EQ(eip.editText(), "06/15/24");  // the date, not its day number
  type("6/31/24");
  list.TakeKey(key::Tab);
  EXPECT_EQ(eip.currentField(), 1);  // refused: the editor stays open
  type("\b");
  for (int i = 0; i < 7; ++i) list.TakeKey(key::Backspace);
  type("6/30/24");
  list.TakeKey(key::Tab);
  ASSERT_EQ(eip.currentField(), 2);
  EXPECT_EQ(eip.editText(), "25.00");
  type("25.0030");  // the first key replaced the amount; the places are more than it keeps
  list.TakeKey(key::Tab);
  EXPECT_EQ(eip.currentField(), 2);
  for (int i = 0; i < 7; ++i) list.TakeKey(key::Backspace);
  type("30");
  list.TakeKey(key::Tab);
  ASSERT_EQ(eip.currentField(), 3);
  EXPECT_EQ(eip.editText(), "6");
  type("19");
  list.TakeKey(key::Enter);
  EXPECT_TRUE(eip.editing());
  list.TakeKey(key::Backspace);
  list.TakeKey(key::Backspace);
  type("07");
  list.TakeKey(key::Enter);
  EXPECT_FALSE(eip.editing());
  EXPECT_EQ(saved("AD:DATE").toInt(), rt::makeDate(6, 30, 2024));
  EXPECT_EQ(saved("AD:AMOUNT").toDecimal(), rt::Decimal(30));
  EXPECT_EQ(saved("AD:PM").toInt(), 7);
  EXPECT_EQ(told(), (std::vector<std::string>{
                        "Invalid Entry: \"6/31/24\" is not a date; type it like 12/31/24.",
                        "Invalid Entry: \"25.0030\" has more than the 2 decimal places kept.",
                        "Invalid Entry: \"19\" is not one of the choices: 1, 2, 3, 4, 5, 6, 7, 8, "
                        "9, 10, 11, 12, 13, 14, 15, 16, 17, 18."}));
}

TEST_F(DatedAmounts, AltDownOpensTheDatePickerFromTheRowsDate) {
  list.TakeKey(key::Enter);
  type("1/2/24");  // typed but not yet read: the picker starts from the row's date
  list.TakeKey(key::Alt + key::Down);
  EXPECT_EQ(date.pickedFrom.toInt(), rt::makeDate(6, 15, 2024));
  EXPECT_EQ(eip.editText(), "07/04/24");
  list.TakeKey(key::Enter);
  EXPECT_EQ(saved("AD:DATE").toInt(), rt::makeDate(7, 4, 2024));
  EXPECT_TRUE(told().empty());
}

TEST(EditCombo, AcceptsOnlyItsChoicesUnlessTypingIsAllowed) {
  EditComboClass combo;
  combo.Init("s10");
  combo.SetChoices({"Checking", "Savings"});
  EXPECT_EQ(combo.Accept("savings")->toString(), "Savings");
  EXPECT_FALSE(combo.Accept("Loan"));
  combo.SetChoices({"Checking", "Savings"}, true);
  EXPECT_EQ(combo.Accept("Loan")->toString(), "Loan");
}

}  // namespace
}  // namespace rt::ui
