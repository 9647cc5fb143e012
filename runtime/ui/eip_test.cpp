#include "runtime/ui/eip.h"

#include <gtest/gtest.h>

#include "runtime/core/message_box.h"
#include "runtime/ui/browse.h"
#include "runtime/ui/browse_test_support.h"
#include "runtime/ui/keys.h"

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
    for (std::size_t i = 0; i < queue.size(); ++i) out.push_back(queue.row(i).cells[0].value.toString());
    return out;
  }
  std::string nameOf(const std::string& c) {
    for (std::size_t i = 0; i < queue.size(); ++i)
      if (queue.row(i).cells[0].value.toString() == c) return queue.row(i).cells[1].value.toString();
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
  EXPECT_FALSE(eip.Type("NYC"));     // three characters in a two-character code: refused
  EXPECT_TRUE(list.TakeKey(key::Tab));
  EXPECT_EQ(eip.currentField(), 1);  // the refused editor stays open
  EXPECT_TRUE(eip.Type("NY"));
  list.TakeKey(key::Tab);
  EXPECT_EQ(eip.currentField(), 6);
  EXPECT_TRUE(eip.Type("New York"));
  list.TakeKey(key::Tab);            // past the last column: written, edit goes on below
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
  ASSERT_TRUE(eip.editing());           // nothing lost: the row is still in edit
  eip.TakeFocusLoss();                  // leaving the list does not drop it either
  ASSERT_TRUE(eip.editing());
  list.TakeKey(key::ShiftTab);
  eip.Type("CO");
  list.TakeKey(key::Enter);
  EXPECT_FALSE(eip.editing());
  EXPECT_EQ(nameOf("CO"), "Copy");

  list.TakeKey(key::Insert);
  eip.Type("CA");
  list.TakeKey(key::Esc);               // abandoned: the blank row goes away
  EXPECT_EQ(codes(), (std::vector<std::string>{"AL", "CA", "CO", "NV", "TX"}));
  EXPECT_EQ(source.size(), 5u);
}

TEST_F(EipTest, ArrowsWriteTheRowAndGoOnInTheSameColumn) {
  list.SelectRow(1);
  list.TakeKey(key::Enter);             // Enter on the list edits the row
  ASSERT_TRUE(eip.editing());
  list.TakeKey(key::Tab);
  eip.Type("Alabama State");
  list.TakeKey(key::Down);
  EXPECT_EQ(nameOf("AL"), "Alabama State");
  ASSERT_TRUE(eip.editing());
  EXPECT_EQ(eip.editRow(), 2);
  EXPECT_EQ(eip.currentField(), 6);     // column kept
  eip.Type("Calif");
  eip.TakeFocusLoss();                  // focus loss writes the row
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
  EXPECT_EQ(queue.row(static_cast<std::size_t>(list.selectedRow() - 1)).cells[0].value.toString(), "CA");

  eip.DELETEACTION = 4;                 // Remain: the row that took its place is selected
  list.SelectRow(2);
  boxes->answer(rt::Button::Yes);
  list.TakeKey(key::Delete);
  EXPECT_EQ(queue.row(static_cast<std::size_t>(list.selectedRow() - 1)).cells[0].value.toString(), "TX");

  source.refuseDelete = true;
  boxes->answer(rt::Button::Yes);
  list.TakeKey(key::Delete);
  EXPECT_EQ(source.errors, std::vector<int>{48});
  EXPECT_EQ(codes(), (std::vector<std::string>{"AL", "TX"}));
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
