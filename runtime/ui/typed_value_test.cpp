// Text typed into an entry and into the editor of a list edited in place is read by one reader:
// given the same picture, variable and text, both store the same value or both refuse it with
// the same reason; nothing is cut or rounded away.
#include "runtime/ui/typed_value.h"

#include <gtest/gtest.h>

#include "runtime/core/picture.h"
#include "runtime/core/strings.h"
#include "runtime/data/data_file.h"
#include "runtime/ui/control_def_builder.h"
#include "runtime/ui/eip.h"
#include "runtime/ui/window.h"

namespace rt::ui {
namespace {

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : rt::clip(s.substr(first));
}

TEST(TypedValue, AnEntryAndAListCellReadTypedTextAlike) {
  rt::DataFile file(rt::FileSchema{"TYPEDROWS",
                                   "TR",
                                   {{"CODE", rt::FieldType::String, 5},
                                    {"NAME", rt::FieldType::String, 8},
                                    {"AMOUNT", rt::FieldType::Decimal, 13, 2},
                                    {"MONTH", rt::FieldType::UShort},
                                    {"CHECKNO", rt::FieldType::ULong}},
                                   {}},
                    false);
  struct Case {
    const char* picture;
    const char* field;
    const char* typed;
    const char* stored;  // as the picture shows it; null: refused with `why`
    const char* why;
  } cases[] = {
      {"@s5", "TR:CODE", "ABCDEFGH", nullptr,
       "\"ABCDEFGH\" (8 characters) is longer than 5 characters."},
      {"@s10", "TR:CODE", "ABCDEFG", nullptr,
       "\"ABCDEFG\" (7 characters) is longer than 5 characters."},
      {"@s10", "TR:CODE", " ABCDE", nullptr,
       "\" ABCDE\" (6 characters) is longer than 5 characters."},
      {"@s5", "TR:CODE", "ABC", "ABC", ""},
      // Characters, not bytes: "é" is two bytes.
      {"@s8", "TR:NAME", "LAT\xC3\xA9.CSV", "LAT\xC3\xA9.CSV", ""},
      {"@s12", "TR:NAME", "LAT\xC3\xA9.CSV", "LAT\xC3\xA9.CSV", ""},
      {"@s8", "TR:NAME", "LAT\xC3\xA9S.CSV", nullptr,
       "\"LAT\xC3\xA9S.CSV\" (9 characters) is longer than 8 characters."},
      {"@n-14.2", "TR:AMOUNT", "1.239", nullptr,
       "\"1.239\" has more than the 2 decimal places kept."},
      {"@n-14.2", "TR:AMOUNT", "1.230", "1.23", ""},
      {"@n-17.2", "TR:AMOUNT", "123456789012.00", nullptr,
       "\"123456789012.00\" is too large for this entry."},
      {"@n6", "TR:MONTH", "70000", nullptr, "\"70000\" is too large for this entry."},
      // More digits than any amount holds: still a number, too large rather than unreadable.
      {"@n-17.2", "TR:AMOUNT", "12345678901234567890", nullptr,
       "\"12345678901234567890\" is too large for this entry."},
      {"@n-14.2", "TR:AMOUNT", "-1,234,567,890,123,456,789.00", nullptr,
       "\"-1,234,567,890,123,456,789.00\" is too large for this entry."},
      {"@n-14.2", "TR:AMOUNT", "12345678901234567890x", nullptr,
       "\"12345678901234567890x\" is not a number."},
      {"@n6", "TR:MONTH", "18", "18", ""},
      // A number is held to its picture as to its variable: nine digits take no tenth, even
      // where the variable would hold it; a negative is refused for its sign where the variable
      // holds its size.
      {"@n09", "TR:CHECKNO", "999999999", "999999999", ""},
      {"@n09", "TR:CHECKNO", "1234567890", nullptr, "\"1234567890\" is too large for this entry."},
      {"@n_9", "TR:CHECKNO", "4294967295", nullptr, "\"4294967295\" is too large for this entry."},
      {"@n_10", "TR:CHECKNO", "4294967295", "4294967295", ""},
      {"@n_10", "TR:CHECKNO", "4294967296", nullptr, "\"4294967296\" is too large for this entry."},
      {"@n09", "TR:CHECKNO", "-5", nullptr,
       "\"-5\" is negative; this entry takes no negative numbers."},
      {"@n_10", "TR:CHECKNO", "-4294967296", nullptr,
       "\"-4294967296\" is too large for this entry."},
      {"@n6", "TR:MONTH", "-5", nullptr,
       "\"-5\" is negative; this entry takes no negative numbers."},
      {"@n-10.2", "TR:AMOUNT", "-1234.56", "-1,234.56", ""},
      {"@n-10.2", "TR:AMOUNT", "12345678.90", nullptr,
       "\"12345678.90\" is too large for this entry."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + " " + c.field + " \"" + c.typed + "\"");
    file.clear();
    WindowDef def;
    addControl(def, 1, ControlType::Entry, "?VALUE", "", 4, 4, 60, 10).picture = c.picture;
    Window w(def, {{"VALUE", bindColumn(file, c.field)}});
    Control* entry = w.control(1);
    entry->setContents(c.typed);
    entry->setDirty(true);
    const bool stored = w.update(1);
    EXPECT_EQ(stored, c.stored != nullptr);
    if (c.stored) {
      EXPECT_EQ(trimmed(w.contents(1)), c.stored);
    }

    EditColumnClass cell;
    cell.Init(std::string(c.picture).substr(1));
    cell.setVariable(bindColumn(file, c.field));
    const std::optional<rt::Value> read = cell.Read(c.typed);
    EXPECT_EQ(read.has_value(), c.stored != nullptr);
    EXPECT_EQ(cell.refusal(), c.why);
    if (read) {
      EXPECT_EQ(trimmed(rt::format(*read, c.picture)), c.stored);
    }
  }
}

// However much is typed, the refusal quotes a readable part of it and says how long it was.
TEST(TypedValue, ALongTextIsRefusedQuotedShortWithItsLength) {
  std::string why;
  const std::string typed(100000, 'W');
  EXPECT_FALSE(readTypedValue(typed, "@s8", Binding{}, std::nullopt, why));
  EXPECT_EQ(why, "\"" + std::string(60, 'W') +
                     "\u2026\" (100000 characters) is longer than 8 characters.");
}

}  // namespace
}  // namespace rt::ui
