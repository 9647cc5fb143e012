/*
 * Maps item type digits to printed letters and builds the notice, range and report-order texts of
 * a statement run. messageBlock depends on squeezeBlankLines to move the blank lines to the
 * bottom.
 */
#include "zorpel/statements/engine/statement_texts.h"

#include "runtime/core/strings.h"

namespace zorpel {

// Two letters each serve two digits: 2 and 4 give P, and 3 and 6 give C. The digits 7 and 0 and
// any non-digit give nullopt.
std::optional<char> typeLetterFor(char typeDigit) {
  switch (typeDigit) {
    case '1':
      return 'I';
    case '2':
      return 'P';
    case '3':
      return 'C';
    case '4':
      return 'P';
    case '5':
      return 'D';
    case '6':
      return 'C';
    case '8':
      return 'F';
    case '9':
      return 'A';
    default:
      return std::nullopt;
  }
}

std::string unknownTypeText(char typeDigit) {
  std::string text = "Unknown Type: ";
  // A nul digit appends nothing, so the text ends right after "Type: ".
  if (typeDigit != '\0') text += typeDigit;
  return text;
}

namespace {
bool isBlank(std::string_view s) {
  return rt::clip(s).empty();
}
}  // namespace

void squeezeBlankLines(TextBlock& lines) {
  // Lines 5 down to 1: a blank line takes the lines below it, moved up by one.
  for (int i = 4; i >= 0; --i) {
    if (!isBlank(lines[i])) continue;
    for (int j = i; j < 5; ++j) lines[j] = lines[j + 1];
    lines[5].clear();
  }
}

TextBlock messageBlock(std::string_view note1, std::string_view note2, std::string_view message) {
  TextBlock block;
  block[0] = rt::clip(rt::sub(note1, 1, 50));
  block[1] = rt::clip(rt::sub(note2, 1, 50));
  // Only the first three lines are filled, so the last three always stay empty.
  block[2] = rt::clip(rt::sub(message, 1, 50));
  squeezeBlankLines(block);
  return block;
}

namespace {
std::string trimmed(std::string_view s) {
  return rt::clip(rt::leftJustify(s));
}
}  // namespace

std::string rangeText(std::string_view start, std::string_view end) {
  if (isBlank(start)) return "All";
  return trimmed(start) + "-" + trimmed(end);
}

OrderText reportOrderText(char orderCode, std::string_view sortNameText) {
  switch (orderCode) {
    case 'C':
      return {"Customer Code Order", true};
    case 'S':
      return {std::string(sortNameText), true};
    case 'N':
      return {"Customer Name Order", true};
    case 'Z':
      return {"Zip Code Order", true};
    default:
      return {"Customer Code Order", false};
  }
}

std::string unknownOrderText(char orderCode) {
  std::string text = "Unknown Report Order(";
  // A nul code leaves the parentheses empty.
  if (orderCode != '\0') text += orderCode;
  return text + "). Using Customer Code";
}

}  // namespace zorpel
