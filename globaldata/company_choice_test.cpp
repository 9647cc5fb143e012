// Choosing a company names it from the company list, as the reports' headings do.
#include "globaldata/company_choice.h"

#include <gtest/gtest.h>

#include "globaldata/globals.h"
#include "globaldata/system_records.h"
#include "testing/data_folder_test.h"

namespace glo {
namespace {

class CompanyChoice : public qev_testing::DataFolderTest {};

TEST_F(CompanyChoice, TheNameComesFromTheCompanysRow) {
  for (auto [code, name] :
       {std::pair{"0001", "Harbor Point Supply Co."}, {"0002", "Second Street Books"}}) {
    MULCO.clear();
    MULCO.COCODE = code;
    MULCO.DESCRIP = name;
    ASSERT_EQ(MULCO.Access.TryInsert(), 0);
  }
  const std::pair<const char*, const char*> cases[] = {
      {"0001", "Harbor Point Supply Co."}, {"0002", "Second Street Books"}, {"0009", ""}, {"", ""}};
  for (const auto& [code, name] : cases) {
    GLO_CONAME = "Left Over Co.";  // from an earlier choice
    chooseCompany(code);
    EXPECT_EQ(GLO_CURRENTCODE.clipped(), code);
    EXPECT_EQ(GLO_CONAME.clipped(), name) << code;
  }
  GLO_CURRENTCODE = "";
  GLO_CONAME = "";
}

}  // namespace
}  // namespace glo
