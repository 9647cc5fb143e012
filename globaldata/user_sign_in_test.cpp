// Signing in sets the payroll restriction from the user's row.
#include "globaldata/user_sign_in.h"

#include <gtest/gtest.h>

#include "globaldata/globals.h"
#include "globaldata/system_records.h"
#include "runtime/core/strings.h"
#include "testing/data_folder_test.h"

namespace glo {
namespace {

class SignIn : public qev_testing::DataFolderTest {};

TEST_F(SignIn, ThePayrollRestrictionComesFromTheUsersRow) {
  // Seeds four users whose flags are upper-case, "N", blank and lower-case.
  for (auto [code, flag] :
       {std::pair{"CLERK", "Y"}, {"OWNER", "N"}, {"TEMP", ""}, {"LOWER", "y"}}) {
    QEVUSERS.clear();
    QEVUSERS.USERCODE = code;
    QEVUSERS.LIMITCRPAYACCT = flag;
    ASSERT_EQ(QEVUSERS.Access.TryInsert(), 0);
  }
  // A lower-case "y" comes back as "Y", "N" and blank mean no restriction, and an empty code signs
  // out with both globals blank.
  const std::pair<const char*, const char*> cases[] = {
      {"CLERK", "Y"}, {"OWNER", ""}, {"TEMP", ""}, {"LOWER", "Y"}, {"", ""}};
  for (const auto& [user, limited] : cases) {
    // Presetting the flag checks that signing in clears what an earlier user left.
    GLO_LIMITCRPAYACCT = "Y";  // left over from an earlier user
    signInUser(user);
    EXPECT_EQ(GLO_SECUSERPASSWORD.clipped(), user);
    EXPECT_EQ(GLO_LIMITCRPAYACCT.clipped(), limited) << user;
  }
}

TEST_F(SignIn, AnUnknownUserIsRefusedAndNobodyIsSignedIn) {
  QEVUSERS.clear();
  QEVUSERS.USERCODE = "MJONES";
  QEVUSERS.LIMITCRPAYACCT = "Y";
  ASSERT_EQ(QEVUSERS.Access.TryInsert(), 0);
  // Neither a leading space nor a longer code matches MJONES, and the error names the code as
  // clipped.
  for (const char* user : {"NOBODY", " MJONES", "MJONES2"}) {
    GLO_SECUSERPASSWORD = "EARLIER";
    GLO_LIMITCRPAYACCT = "Y";
    try {
      signInUser(user);
      ADD_FAILURE() << user << " was signed in";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "no user " + rt::clip(user) + " in QEVUSERS");
    }
    // Values preset from an earlier user must be blank after the throw.
    EXPECT_EQ(GLO_SECUSERPASSWORD.clipped(), "") << user;
    EXPECT_EQ(GLO_LIMITCRPAYACCT.clipped(), "") << user;
  }
}

}  // namespace
}  // namespace glo
