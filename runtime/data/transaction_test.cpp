/*
 * Exercises Transaction and the relation rules on three small files: TSTPARENT, TSTCHILD keyed by
 * its parent, and TSTGRAND keyed by its child. The DataFile and FileManager objects are globals
 * shared by every test, so record counts add up within a test. The relation case recreates the
 * tables for each rule. Relations and the message-box service are set on global singletons, so
 * every test that sets them clears them again before it ends.
 */
#include "runtime/data/transaction.h"

#include <gtest/gtest.h>

#include <thread>

#include "runtime/core/error_manager.h"
#include "runtime/core/message_box.h"
#include "runtime/data/dictionary.h"
#include "runtime/data/file_manager.h"
#include "runtime/data/relation_manager.h"
#include "testing/data_folder_test.h"
#include "testing/recording_message_boxes.h"

namespace rt {
namespace {

// Every test file has the same three fields and one key named KeyCode. Only its parts differ, so
// children sort by Parent first.
FileSchema schema(const char* name, const char* prefix, const char* keyParts) {
  FileSchema s;
  s.name = name;
  s.prefix = prefix;
  s.fields = {{"Code", FieldType::String, 6},
              {"Parent", FieldType::String, 6},
              {"Amount", FieldType::Decimal, 9, 2}};
  s.keys = {makeKey("KeyCode", keyParts)};
  return s;
}

// Parent <- child <- grandchild, with the rules under test set per case.
DataFile TSTPARENT(schema("TSTPARENT", "TPA", "+Code"));
DataFile TSTCHILD(schema("TSTCHILD", "TCH", "+Parent,+Code"));
DataFile TSTGRAND(schema("TSTGRAND", "TGR", "+Parent,+Code"));
FileManager ParentAccess(TSTPARENT);
FileManager ChildAccess(TSTCHILD);
FileManager GrandAccess(TSTGRAND);
RelationManager ParentRelate(ParentAccess);

class TransactionTest : public qev_testing::DataFolderTest {
 protected:
  // Clears the buffer so no field of the previous record carries over, then inserts. A failed
  // insert ends this helper through ASSERT_EQ.
  void add(DataFile& f, FileManager& m, const char* code, const char* parent = "") {
    f.clear();
    f.set("Code", code);
    f.set("Parent", parent);
    f.set("Amount", Decimal::fromUnits(150, 2));
    ASSERT_EQ(m.TryInsert(), 0) << m.Error();
  }
};

// KEEP is written outside any transaction. GONE1 is undone at scope end, GONE2 while the exception
// unwinds, and GONE3 as an inner savepoint undone alone. GONE4 is undone by an explicit rollback.
// Only KEEP and KEPT2 remain.
TEST_F(TransactionTest, RollsBackAtEndOfScopeAndOnException) {
  add(TSTPARENT, ParentAccess, "KEEP");
  {
    Transaction tx;
    add(TSTPARENT, ParentAccess, "GONE1");
  }
  try {
    Transaction tx;
    add(TSTPARENT, ParentAccess, "GONE2");
    throw std::runtime_error("failed half way");
  } catch (const std::runtime_error&) {
  }
  {
    Transaction tx;
    add(TSTPARENT, ParentAccess, "KEPT2");
    {
      Transaction inner;  // a savepoint: undone alone
      add(TSTPARENT, ParentAccess, "GONE3");
    }
    tx.commit();
    // The first commit cleared active_, so a second one throws instead of releasing again.
    EXPECT_THROW(tx.commit(), std::logic_error);
  }
  {
    Transaction tx(1);
    add(TSTPARENT, ParentAccess, "GONE4");
    tx.rollback();
    // Rolling back a top-level transaction sets the thread's depth back to 0.
    EXPECT_FALSE(InTransaction());
  }
  EXPECT_EQ(ParentAccess.Records(), 2);
}

// A write inside an open transaction: a refused write undoes only itself,
// and a savepoint whose enclosing transaction was rolled back first ends quietly.
TEST_F(TransactionTest, WritesInsideATransactionAreUndoneAlone) {
  add(TSTPARENT, ParentAccess, "FIRST");
  // RAISE(ABORT) undoes only the refused statement, so the enclosing transaction stays open.
  Database::exec(
      "CREATE TRIGGER refuse BEFORE INSERT ON TSTPARENT WHEN NEW.Code = 'BAD' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  {
    Transaction tx;
    add(TSTPARENT, ParentAccess, "KEEP");
    TSTPARENT.set("Code", "BAD");
    EXPECT_NE(ParentAccess.TryInsert(), 0);
    EXPECT_TRUE(InTransaction());
    add(TSTPARENT, ParentAccess, "KEEP2");
    tx.commit();
  }
  EXPECT_FALSE(InTransaction());
  // FIRST, KEEP and KEEP2 are kept; BAD was never written.
  EXPECT_EQ(ParentAccess.Records(), 3);

  {
    Transaction outer(1);
    // inner is a savepoint with id 1. outer.rollback sets the depth to 0, so inner's destructor
    // finds depth <= id and returns without issuing ROLLBACK TO.
    Transaction inner;
    add(TSTPARENT, ParentAccess, "GONE");
    outer.rollback();
  }
  EXPECT_FALSE(InTransaction());
  {
    // The thread's depth was left right: a new transaction begins, and one inside it is a
    // savepoint again.
    Transaction again(1);
    EXPECT_TRUE(InTransaction());
    {
      Transaction inner;
      add(TSTPARENT, ParentAccess, "GONE2");
    }
    EXPECT_TRUE(InTransaction());
    again.commit();
  }
  EXPECT_FALSE(InTransaction());
  // GONE and GONE2 were both undone, so the count is still 3.
  EXPECT_EQ(ParentAccess.Records(), 3);
}

TEST_F(TransactionTest, FailedBeginIsReported) {
  // Another thread's begin, with no time to wait.
  auto beginElsewhere = [](int& code, std::string& text) {
    std::thread t([&] {
      try {
        // A timeout of 0 sets no busy wait, so BEGIN IMMEDIATE fails at once while another thread
        // holds the write lock.
        Transaction tx(0);
        tx.commit();
      } catch (const SqlError& e) {
        code = e.code();
        text = e.what();
      }
      Database::closeThreadConnection();
    });
    t.join();
  };
  int guardCode = 0;
  std::string guardText;
  {
    Transaction held(1);  // this thread holds the write lock
    beginElsewhere(guardCode, guardText);
    {
      // The depth is already 1, so this takes a savepoint and its zero timeout is never used.
      Transaction nested(0);  // on the holding thread: a savepoint, no second begin to wait for
      EXPECT_TRUE(InTransaction());
      nested.commit();
    }
    held.commit();
  }
  // SQLITE_BUSY is code 5, the number the message ends with.
  EXPECT_EQ(guardCode, SQLITE_BUSY);
  // What the user reads: another job holds the data file, try again.
  EXPECT_EQ(guardText,
            "the data file qevdata.sqlite is held by another job (database is locked); try again "
            "when that job has finished (SQLite code 5)");
  // The commit let the lock go: the other thread begins at once.
  int afterCode = 0;
  std::string afterText;
  beginElsewhere(afterCode, afterText);
  // The commit ended the holding transaction, so the other thread's begin succeeds without
  // waiting.
  EXPECT_EQ(afterCode, 0) << afterText;
  EXPECT_FALSE(InTransaction());
}

TEST_F(TransactionTest, RelationRulesOnDeleteAndUpdate) {
  // For Cascade, renaming P1 to P9 moves C1 and C2 to P9, and deleting P2 deletes C3, leaving 2
  // children. For Clear, the links are blanked and all 3 children stay. For Restrict, both writes
  // are refused.
  struct Case {
    RelationRule childRule;
    bool deleteOk;
    int childrenAfterDelete;
    const char* childParentAfterUpdate;  // the child's link after renaming the parent
  } cases[] = {
      {RelationRule::Restrict, false, 3, "P1"},
      {RelationRule::Cascade, true, 2, "P9"},
      {RelationRule::Clear, true, 3, ""},
      {RelationRule::None, true, 3, "P1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.childRule));
    // Every case starts from empty tables, because the previous case renamed and deleted records.
    ParentAccess.Recreate();
    ChildAccess.Recreate();
    GrandAccess.Recreate();
    RelationDef toChild{"TSTPARENT",          "KeyCode",   "TSTCHILD", "KeyCode",
                        {{"Code", "Parent"}}, c.childRule, c.childRule};
    RelationDef toGrand{"TSTCHILD",           "KeyCode",
                        "TSTGRAND",           "KeyCode",
                        {{"Code", "Parent"}}, RelationRule::Cascade,
                        RelationRule::Cascade};
    Dictionary::global().addRelation(toChild);
    Dictionary::global().addRelation(toGrand);
    add(TSTPARENT, ParentAccess, "P1");
    add(TSTPARENT, ParentAccess, "P2");
    add(TSTCHILD, ChildAccess, "C1", "P1");
    add(TSTCHILD, ChildAccess, "C2", "P1");
    add(TSTCHILD, ChildAccess, "C3", "P2");
    add(TSTGRAND, GrandAccess, "G1", "C1");

    TSTPARENT.set("Code", "P1");
    ASSERT_TRUE(ParentAccess.TryFetch("KeyCode").found());
    TSTPARENT.set("Code", "P9");
    int updated = ParentRelate.Update(true);
    EXPECT_EQ(updated == 0, c.childRule != RelationRule::Restrict) << ParentAccess.Error();
    // The child's Parent is the value under test, so the loop scans every child for C1 rather than
    // fetching it by key. A String(6) reads back blank padded, as "C1    ".
    TSTCHILD.set("Parent", "");
    TSTCHILD.set("Code", "C1");
    ChildAccess.SetFirst("KeyCode");
    std::string link = "?";
    while (ChildAccess.TryNext().found())
      if (TSTCHILD.get("Code").toString() == "C1    ") link = TSTCHILD.get("Parent").toString();
    while (!link.empty() && link.back() == ' ') link.pop_back();
    EXPECT_EQ(link, c.childParentAfterUpdate);

    TSTPARENT.set("Code", "P2");
    ASSERT_TRUE(ParentAccess.TryFetch("KeyCode").found());
    EXPECT_EQ(ParentRelate.Delete(true) == 0, c.deleteOk);
    EXPECT_EQ(ParentAccess.ErrorCode(), c.deleteOk ? 0 : data_error::kRestricted);
    // One parent remains when P2 is deleted; when Restrict refuses the delete, both remain.
    EXPECT_EQ(ParentAccess.Records(), c.deleteOk ? 1 : 2);
    EXPECT_EQ(ChildAccess.Records(), c.childrenAfterDelete);
    if (c.childRule == RelationRule::Cascade) {  // the grandchild followed its parent's rename
      // The cascade changes C1's Parent, not its Code, so G1 must still be found under C1.
      TSTGRAND.set("Parent", "C1");
      TSTGRAND.set("Code", "G1");
      EXPECT_TRUE(GrandAccess.TryFetch("KeyCode").found());
    }
    Dictionary::global().clearRelations();
  }
}

TEST_F(TransactionTest, ARelatedFileThatCannotBeOpenedIsNamedNotThePrimary) {
  RelationDef toChild{"TSTPARENT",
                      "KeyCode",
                      "TSTCHILD",
                      "KeyCode",
                      {{"Code", "Parent"}},
                      RelationRule::Restrict,
                      RelationRule::Restrict};
  Dictionary::global().addRelation(toChild);
  // Another program put a view where the child file's table belongs.
  Database::exec("CREATE VIEW TSTCHILD AS SELECT 1 AS qev_pos");
  auto boxes = std::make_shared<RecordingMessageBoxes>();
  setMessageBoxService(boxes);
  ErrorClass errors;
  ParentAccess.SetErrors(&errors);
  // The failure carries the related file's name in the error field, not the primary file's.
  EXPECT_EQ(ParentRelate.Open(), data_error::kDriver);
  EXPECT_EQ(errors.GetField(), "TSTCHILD");
  EXPECT_NE(ParentAccess.Error().find(
                "file TSTCHILD does not match its dictionary: it is a view, not a table"),
            std::string::npos)
      << ParentAccess.Error();
  // The failure is shown to the user exactly once.
  ASSERT_EQ(boxes->requests().size(), 1u);
  // The global error class, message-box service and relations are restored, so later tests do not
  // inherit them.
  ParentAccess.SetErrors(nullptr);
  setMessageBoxService(nullptr);
  ParentRelate.Close();
  Dictionary::global().clearRelations();
}

}  // namespace
}  // namespace rt
