/*
 * Maps the numeric property codes of window procedures onto property names through a fixed table,
 * and stores property values per control. A code missing from the table still gets a key of its
 * own, "#" plus the number, so its values are stored like any named property. A PropertySet keys
 * each value by name and index, so one name such as ColumnWidth holds a separate value for each
 * list column or style.
 */
#include "runtime/ui/properties.h"

#include <array>

namespace rt::ui {
namespace {

struct CodeName {
  int code;
  std::string_view name;
};

// Listed in rising code order, though propertyName scans the whole table and does not depend on
// that order; each code and each name should appear only once, because the scan returns the first
// match.
constexpr std::array kCodes{
    CodeName{30980, prop::NoTheme},
    CodeName{31238, prop::SingleLine},
    CodeName{31248, prop::Use},
    CodeName{31250, prop::DropFeq},
    CodeName{31257, prop::Disable},
    CodeName{31289, prop::ListCharSet},
    CodeName{31290, prop::CharSet},
    CodeName{31308, prop::Ready},
    CodeName{31318, prop::NextTabStop},
    CodeName{31319, prop::PrevTabStop},
    CodeName{31744, prop::Text},
    CodeName{31745, prop::Type},
    CodeName{31746, prop::Xpos},
    CodeName{31747, prop::Ypos},
    CodeName{31748, prop::Width},
    CodeName{31749, prop::Height},
    CodeName{31752, prop::SelectAll},
    CodeName{31756, prop::DropButton},
    CodeName{31757, prop::DropOnFocus},
    CodeName{31760, prop::FontName},
    CodeName{31761, prop::FontSize},
    CodeName{31762, prop::FontColor},
    CodeName{31763, prop::FontStyle},
    CodeName{31779, prop::MouseDownField},
    CodeName{31782, prop::MouseDownZone},
    CodeName{31834, prop::Cap},
    CodeName{31845, prop::Hide},
    CodeName{31868, prop::Required},
    CodeName{31874, prop::HelpKeyword},
    CodeName{31881, prop::Upper},
    CodeName{31911, prop::Visible},
    CodeName{31994, prop::Background},
    CodeName{31997, prop::LineHeight},
    CodeName{32016, prop::StyleFontName},
    CodeName{32017, prop::StyleFontSize},
    CodeName{32019, prop::StyleFontStyle},
    CodeName{32025, prop::StyleCharSet},
    CodeName{32257, prop::ColumnResizable},
    CodeName{32259, prop::ColumnHeader},
    CodeName{32260, prop::ColumnWidth},
    CodeName{32261, prop::ColumnPicture},
    CodeName{32266, prop::ColumnExists},
    CodeName{32269, prop::ColumnGroup},
    CodeName{32270, prop::ColumnFieldNo},
    CodeName{32273, prop::ColumnLeftOffset},
    CodeName{32275, prop::ColumnRightOffset},
    CodeName{32277, prop::ColumnCenterOffset},
    CodeName{32279, prop::ColumnDecimalOffset},
    CodeName{32281, prop::HeaderLeftOffset},
    CodeName{32283, prop::HeaderRightOffset},
    CodeName{32285, prop::HeaderCenterOffset},
    CodeName{32287, prop::HeaderDecimalOffset},
    CodeName{32288, prop::ColumnIcon},
    CodeName{32289, prop::ColumnColor},
    CodeName{32300, prop::ColumnCellStyle},
    CodeName{32324, prop::GroupWidth},
};

}  // namespace

std::optional<std::string_view> propertyName(int code) {
  for (const auto& c : kCodes)
    if (c.code == code) return c.name;
  return std::nullopt;
}

std::string propertyKey(int code) {
  if (auto n = propertyName(code)) return std::string(*n);
  // A code missing from the table, 12345 say, is stored under "#12345".
  return "#" + std::to_string(code);
}

rt::Value PropertySet::get(std::string_view name, int index) const {
  auto it = values_.find(std::make_pair(std::string(name), index));
  // An absent pair reads as a default rt::Value; use has to tell a stored empty value from one
  // never set.
  return it == values_.end() ? rt::Value() : it->second;
}

bool PropertySet::has(std::string_view name, int index) const {
  return values_.count(std::make_pair(std::string(name), index)) != 0;
}

void PropertySet::set(std::string_view name, const rt::Value& v, int index) {
  // Overwrites any value already stored under the same name and index.
  values_[std::make_pair(std::string(name), index)] = v;
}

void PropertySet::erase(std::string_view name, int index) {
  // Erasing a pair that was never set does nothing.
  values_.erase(std::make_pair(std::string(name), index));
}

}  // namespace rt::ui
