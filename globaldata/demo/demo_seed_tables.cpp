// Demo seeding of the suite-wide and inventory tables.
#include "globaldata/ar_records.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/demo/demo_seed_parts.h"
#include "globaldata/in_records.h"
#include "globaldata/system_records.h"

namespace glo::demo {

namespace {

// 51 rows, by code: the 50 states plus DC.
const char* const kStates[][2] = {
    {"AK", "Alaska"},         {"AL", "Alabama"},
    {"AR", "Arkansas"},       {"AZ", "Arizona"},
    {"CA", "California"},     {"CO", "Colorado"},
    {"CT", "Connecticut"},    {"DC", "Dist of Columbia"},
    {"DE", "Delaware"},       {"FL", "Florida"},
    {"GA", "Georgia"},        {"HI", "Hawaii"},
    {"IA", "Iowa"},           {"ID", "Idaho"},
    {"IL", "Illinois"},       {"IN", "Indiana"},
    {"KS", "Kansas"},         {"KY", "Kentucky"},
    {"LA", "Louisiana"},      {"MA", "Massachusetts"},
    {"MD", "Maryland"},       {"ME", "Maine"},
    {"MI", "Michigan"},       {"MN", "Minnesota"},
    {"MO", "Missouri"},       {"MS", "Mississippi"},
    {"MT", "Montana"},        {"NC", "North Carolina"},
    {"ND", "North Dakota"},   {"NE", "Nebraska"},
    {"NH", "New Hampshire"},  {"NJ", "New Jersey"},
    {"NM", "New Mexico"},     {"NV", "Nevada"},
    {"NY", "New York"},       {"OH", "Ohio"},
    {"OK", "Oklahoma"},       {"OR", "Oregon"},
    {"PA", "Pennsylvania"},   {"RI", "Rhode Island"},
    {"SC", "South Carolina"}, {"SD", "South Dakota"},
    {"TN", "Tennessee"},      {"TX", "Texas"},
    {"UT", "Utah"},           {"VA", "Virginia"},
    {"VT", "Vermont"},        {"WA", "Washington"},
    {"WI", "Wisconsin"},      {"WV", "West Virginia"},
    {"WY", "Wyoming"},
};

// Six inventory classes, each a code and a description.
const char* const kClasses[][2] = {
    {"FG", "Finished Goods"}, {"RM", "Raw Materials"}, {"PK", "Packaging"},
    {"SP", "Spare Parts"},    {"SV", "Service Items"}, {"TL", "Tools and Equipment"},
};

// One stock location's id, name and address. Every location gets the same GL accounts below.
struct Location {
  const char* id;
  const char* name;
  const char* address;
  const char* city;
  const char* state;
  const char* zip;
};

const Location kLocations[] = {
    {"MAIN", "Main Warehouse", "1200 Harbor Point Road", "Portland", "OR", "97203"},
    {"EAST", "East Distribution Center", "45 Commerce Way", "Columbus", "OH", "43219"},
    {"SHOP", "Service Shop", "88 Mill Street", "Salem", "OR", "97301"},
    {"CONS", "Consignment Stock", "9 Depot Lane", "Boise", "ID", "83702"},
};

// The third column is the payroll restriction: MJONES may not work on accounts with payroll.
const char* const kUsers[][3] = {
    {"ADMIN", "System Administrator", ""},
    {"JSMITH", "Janet Smith", ""},
    {"MJONES", "Marcus Jones", "Y"},
};

const char* const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};

}  // namespace

// Writes fixed reference rows and calls none of run's drawing methods. Only the WTD row depends on
// run.today().
void seedTables(SeedRun& run) {
  for (const auto& s : kStates) {
    run.start(STATES);
    STATES.STATECODE = s[0];
    STATES.STATENAME = s[1];
    run.insert(STATES);
  }
  for (const auto& c : kClasses) {
    run.start(IN05CLASS);
    IN05CLASS.ITEMCLASS = c[0];
    IN05CLASS.DESCRIPTION = c[1];
    run.insert(IN05CLASS);
  }
  for (const auto& l : kLocations) {
    run.start(IN03LOCATION);
    IN03LOCATION.LOCATION = l.id;
    IN03LOCATION.NAME = l.name;
    IN03LOCATION.ADDRESS1 = l.address;
    IN03LOCATION.CITY = l.city;
    IN03LOCATION.STATE = l.state;
    IN03LOCATION.ZIP = l.zip;
    // Each location posts to the same inventory master, debit, receipts offset and labor accounts.
    IN03LOCATION.INVENTORYMASTERACCT = "1300-00";
    IN03LOCATION.DEBITACCOUNT = "5000-00";
    IN03LOCATION.RECEIPTSOFFSETACCOUNT = "2000-00";
    IN03LOCATION.LABORACCOUNT = "5100-00";
    run.insert(IN03LOCATION);
  }
  for (const auto& u : kUsers) {
    run.start(QEVUSERS);
    QEVUSERS.USERCODE = u[0];
    QEVUSERS.USERNAME = u[1];
    // An empty string for users without the restriction, "Y" for MJONES.
    QEVUSERS.LIMITCRPAYACCT = u[2];
    QEVUSERS.ACTIVEFLAG = "Y";
    run.insert(QEVUSERS);
  }
  // Company 0001 in the company list, named the same as the payroll and receivables company rows.
  run.start(MULCO);
  MULCO.COCODE = "0001";
  MULCO.DESCRIP = "Harbor Point Supply Co.";
  run.insert(MULCO);

  run.start(SMTPSETTINGS);
  SMTPSETTINGS.SMTPNAME = "OFFICE";
  SMTPSETTINGS.SERVER = "localhost";
  // Mail goes to localhost on port 2525, without SSL and without a password.
  SMTPSETTINGS.PORT = 2525;
  SMTPSETTINGS.SSLFLAG = "N";
  SMTPSETTINGS.USERNAME = "statements";
  SMTPSETTINGS.FROMADDRESS = "statements@harborpoint.example";
  SMTPSETTINGS.PASSWORDREQUIRED = "N";
  run.insert(SMTPSETTINGS);

  // Periods 01 to 12, each described by kMonths[m - 1].
  for (int m = 1; m <= 12; ++m) {
    run.start(ZKQUINDLEPERIODS);
    ZKQUINDLEPERIODS.Period = numbered("", m, 2);
    ZKQUINDLEPERIODS.PeriodDescription = kMonths[m - 1];
    run.insert(ZKQUINDLEPERIODS);
  }
  run.start(WTD);
  WTD.App = "AR";
  // The AR last transfer date is December 31 of the year before run.today().
  WTD.LastTransferDate = rt::makeDate(12, 31, rt::yearOf(run.today()) - 1);
  run.insert(WTD);
}

}  // namespace glo::demo
