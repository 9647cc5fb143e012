#pragma once
// The texts a statement prints besides amounts: item type letters, the squeezed message
// block, and the run texts (billing cycle, customer type and order) of the report header.
// Thread-safety: pure functions and value types, safe from any thread.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zorpel {

// Printed letter of an item type digit: 1 I, 2 P, 3 C, 4 P, 5 D, 6 C, 8 F, 9 A.
// nullopt for any other digit (the line prints with a blank letter after a notice).
std::optional<char> typeLetterFor(char typeDigit);
// The notice shown for an unknown digit: "Unknown Type: " + the digit.
std::string unknownTypeText(char typeDigit);

// Six lines of 50 characters; blank lines squeezed out so the non-blank ones stand first.
using TextBlock = std::array<std::string, 6>;
void squeezeBlankLines(TextBlock& lines);
// The message block: the customer's two statement notes and the run's message, each kept to
// 50 characters, squeezed.
TextBlock messageBlock(std::string_view note1, std::string_view note2, std::string_view message);

// "All" when the range start is blank, else "start-end" with each part trimmed.
std::string rangeText(std::string_view start, std::string_view end);

// Statement order codes C, S, N, Z.
struct OrderText {
  std::string text;
  bool known = true;  // false: the code was not C, S, N or Z and customer code order is used
};
// `sortNameText` differs by report: "Sort Name Order" on statements, "Customer Sort Order" on
// the preliminary report.
OrderText reportOrderText(char orderCode, std::string_view sortNameText = "Sort Name Order");
// "Unknown Report Order(" + code + "). Using Customer Code"
std::string unknownOrderText(char orderCode);

// The run's header texts, formed once per run.
struct RunTexts {
  std::string cycleText;     // STRING(5)
  std::string custTypeText;  // STRING(9)
  std::string reportOrderText;
  bool orderKnown = true;
};

}  // namespace zorpel
