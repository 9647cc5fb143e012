// Demo seeding of receivables: the company's statement settings, customer types, customers of
// both billing methods and open items of every type the statements print (paid invoices of both
// methods among them, for the closed-invoice transfer), and the collection letter text.
#include <cctype>
#include <string>

#include "globaldata/ar_records.h"
#include "globaldata/demo/demo_seed_parts.h"

namespace glo::demo {

namespace {

// Customer type codes. Each customer draws one with between(0, 3) over these four.
const char* const kTypes[][2] = {
    {"RET", "Retail"}, {"WHL", "Wholesale"}, {"GOV", "Government"}, {"SVC", "Service Contract"}};

const char* const kFirstWords[] = {"Alder",    "Bayside",  "Cedar",     "Delta",     "Evergreen",
                                   "Falcon",   "Granite",  "Harbor",    "Ironwood",  "Juniper",
                                   "Keystone", "Lakeside", "Meridian",  "Northgate", "Orchard",
                                   "Pioneer",  "Quarry",   "Riverbend", "Summit",    "Timberline"};
const char* const kSecondWords[] = {"Hardware",  "Builders", "Marine", "Farms",   "Dental",
                                    "Logistics", "Electric", "Cafe",   "Machine", "Outfitters",
                                    "Plumbing",  "Printing", "Motors", "Nursery", "Supply"};
const char* const kSuffixes[] = {"Inc.", "LLC", "Co.", "Corp.", "Group"};
const char* const kStreets[] = {"Main St", "Oak Ave",     "Industrial Pkwy", "Market St",
                                "Pine Rd", "Harbor Blvd", "Commerce Dr",     "Front St"};
const char* const kCities[][3] = {{"Portland", "OR", "972"}, {"Seattle", "WA", "981"},
                                  {"Boise", "ID", "837"},    {"Spokane", "WA", "992"},
                                  {"Eugene", "OR", "974"},   {"Sacramento", "CA", "958"}};
const char* const kContacts[] = {"Dana Whitfield", "Luis Ortega", "Priya Natarajan", "Tom Becker",
                                 "Grace Liu",      "Sam O'Neil",  "Maria Rossi",     "Ken Adams"};

// One open item's type and the range of its amount in cents (negative for credits).
struct ItemKind {
  char type;
  int64_t low;
  int64_t high;
  const char* reference;
};

// 1 invoice, 2 payment, 3 credit memo, 4 prepayment, 5 debit memo, 6 credit, 8 finance
// charge, 9 adjustment.
const ItemKind kPayment{'2', -250'000, -2'000, "Payment - thank you"};
const ItemKind kOthers[] = {
    {'3', -40'000, -1'000, "Credit memo - return"},
    {'4', -30'000, -5'000, "Prepayment"},
    {'5', 1'000, 25'000, "Debit memo"},
    {'6', -15'000, -500, "Credit allowance"},
    {'8', 150, 4'500, "Finance charge"},
    {'9', -2'000, 2'000, "Adjustment"},
};

// Keeps only letters and digits, lowercased, for the e-mail name: "Bayside" + "Hardware" gives
// "baysidehardware".
std::string lowerWord(const std::string& s) {
  std::string out;
  for (char c : s)
    if (std::isalnum(static_cast<unsigned char>(c))) out += static_cast<char>(std::tolower(c));
  return out;
}

}  // namespace

// Writes the company settings, the letter and the customer types. Then, for each customer, it
// writes the open items before the customer row, because total due and aging are summed as items
// are added.
void seedReceivables(SeedRun& run) {
  const rt::Date today = run.today();
  const rt::Date lastStatement = rt::makeDate(rt::monthOf(today), 0, rt::yearOf(today));

  run.start(AR01COMPANY);
  AR01COMPANY.CompAID = 1;
  AR01COMPANY.CompanyName = "Harbor Point Supply Co.";
  AR01COMPANY.Address1 = "1200 Harbor Point Road";
  AR01COMPANY.Address2 = "Suite 300";
  AR01COMPANY.City = "Portland";
  AR01COMPANY.State = "OR";
  AR01COMPANY.Zip = "97203";
  AR01COMPANY.PhoneNumber = "5035550142";
  AR01COMPANY.FaxNumber = "5035550143";
  AR01COMPANY.Website = "www.harborpoint.example";
  AR01COMPANY.PrintCompanyFlag = "Y";
  AR01COMPANY.PrintContactFlag = "Y";
  AR01COMPANY.StatementForm = "D";
  AR01COMPANY.LastStatementDate = lastStatement;
  // Aging limits of 30, 60 and 90 days, the same limits addItem uses for its buckets.
  AR01COMPANY.AgingPeriod1 = 30;
  AR01COMPANY.AgingPeriod2 = 60;
  AR01COMPANY.AgingPeriod3 = 90;
  AR01COMPANY.PDFSetting = "N";
  AR01COMPANY.StatementMessage = "Thank you! Payment is due within 30 days.";
  AR01COMPANY.ARAccount = "1200-00";
  run.insert(AR01COMPANY);

  // The one collection letter text, with the amounts and days the print fills in.
  run.start(AR19COLLECTLETTER);
  AR19COLLECTLETTER.CollectionAID = 1;
  AR19COLLECTLETTER.Text =
      "Our records show a balance of $%1% on your account, of which $%2% is more than %3% days "
      "past due. "
      "If you have already sent your payment, thank you and please disregard this letter. "
      "Otherwise we ask "
      "that you remit the past-due amount within ten days, or call our accounts receivable office "
      "to "
      "arrange a payment schedule.";
  run.insert(AR19COLLECTLETTER);

  for (const auto& t : kTypes) {
    run.start(AR15CUSTOMERTYPE);
    AR15CUSTOMERTYPE.CustomerType = t[0];
    AR15CUSTOMERTYPE.Description = t[1];
    run.insert(AR15CUSTOMERTYPE);
  }

  // These counters run across all customers, so item ids, distribution ids and invoice numbers
  // stay unique. The first invoice is 10001.
  int64_t itemId = 0, accountRowId = 0, invoiceNo = 10000;
  for (int c = 1; c <= run.size().customers; ++c) {
    const std::string code = numbered("C", c, 6);
    const std::string first = run.pick(kFirstWords), second = run.pick(kSecondWords);
    const std::string name = first + " " + second + " " + run.pick(kSuffixes);
    const auto& city = kCities[run.between(0, 5)];
    // Decides BillMethod "B" or "O". It is drawn before the items, so every item draw follows it.
    const bool balanceForward = run.chance(25);

    // Items first, so the customer's total due is their sum.
    rt::Decimal due, over1, over2, over3;  // over 30, 60 and 90 days, as the company ages
    const int invoices = run.between(0, 5);
    // Inserts one open item and adds it to due and to at most one aging bucket. For types that
    // carry revenue, it also writes a distribution row.
    auto addItem = [&](const std::string& invoice, char type, rt::Date date,
                       const rt::Decimal& amount, const char* reference) {
      run.start(AR07OPENITEM);
      AR07OPENITEM.OpenItemAID = static_cast<int32_t>(++itemId);
      AR07OPENITEM.CustCode = code;
      AR07OPENITEM.Invoice = invoice;
      AR07OPENITEM.Type = std::string(1, type);
      AR07OPENITEM.TransDate = date;
      // Only invoices get source IN; every other type is recorded as CR.
      AR07OPENITEM.SourceCode = type == '1' ? "IN" : "CR";
      AR07OPENITEM.Reference = reference;
      AR07OPENITEM.Amount = amount;
      AR07OPENITEM.TermsCode = "30";
      AR07OPENITEM.ARAccount = "1200-00";
      AR07OPENITEM.BatchID = numbered("B", rt::monthOf(date), 2);
      AR07OPENITEM.PostMonth = rt::monthOf(date);
      AR07OPENITEM.DueDate = date + 30;
      run.insert(AR07OPENITEM);
      due += amount;
      // The buckets are exclusive, so an item 45 days old goes only into over1, and items 30 days
      // old or less, including future-dated ones, count only in due. Example: a 100000-cent
      // invoice 100 days old adds to over3. Its full payment 80 days old subtracts from over2, so
      // due is 0 while the two buckets hold +100000 and -100000.
      const int age = today - date;
      if (age > 90) {
        over3 += amount;
      } else if (age > 60) {
        over2 += amount;
      } else if (age > 30) {
        over1 += amount;
      }
      // Payments, prepayments and adjustments get no distribution row. The row carries the negated
      // amount, posted to 4900-00 for finance charges and 4000-00 otherwise.
      if (type == '1' || type == '3' || type == '5' || type == '6' || type == '8') {
        run.start(AR07OPENITEMACCOUNT);
        AR07OPENITEMACCOUNT.OpenItemAccountAID = static_cast<int32_t>(++accountRowId);
        AR07OPENITEMACCOUNT.OpenItemAID = static_cast<int32_t>(itemId);
        AR07OPENITEMACCOUNT.AccountNo = type == '8' ? "4900-00" : "4000-00";
        AR07OPENITEMACCOUNT.Amount = -amount;
        run.insert(AR07OPENITEMACCOUNT);
      }
    };
    for (int i = 0; i < invoices; ++i) {
      const std::string invoice = numbered("", ++invoiceNo, 8);
      // Spread over five months, a few dated after today to exercise the statement-date filter.
      const rt::Date date = today - run.between(-3, 150);
      // Amounts run from 2500 to 600000 cents, since the remainder runs from 0 to 597500.
      const int64_t amountCents = 2'500 + static_cast<int64_t>(run.next() % 597'501);
      addItem(invoice, '1', date, money(amountCents), "Invoice");
      if (run.chance(45)) {  // paid in part or in full
        // The payment is either the full amount, netting the invoice to zero, or a partial one
        // from 1000 up to amountCents. For a 2500-cent invoice the remainder is taken modulo 1501,
        // giving 1000 to 2500, so a payment never exceeds its invoice.
        const int64_t paid =
            run.chance(50) ? amountCents
                           : 1'000 + static_cast<int64_t>(run.next() %
                                                          static_cast<uint64_t>(amountCents - 999));
        // The payment takes its type and reference from kPayment and its amount from paid. It is
        // dated 5 to 40 days after the invoice.
        addItem(invoice, kPayment.type, date + run.between(5, 40), money(-paid),
                kPayment.reference);
      }
      if (run.chance(25)) {
        // The extra item shares the invoice number and is dated 1 to 60 days after the invoice.
        const ItemKind& kind = run.pick(kOthers);
        addItem(invoice, kind.type, date + run.between(1, 60), run.cents(kind.low, kind.high),
                kind.reference);
      }
    }
    // Only customers with no invoices can get an unapplied payment, filed under the invoice name
    // ONACCT.
    if (invoices == 0 && run.chance(30)) {  // an unapplied payment on account
      addItem("ONACCT", kPayment.type, today - run.between(1, 60), run.cents(-80'000, -1'000),
              "Payment on account");
    }

    // The customer row comes after all of its items, and its draws follow the item draws in the
    // stream.
    run.start(AR02CUSTOMER);
    AR02CUSTOMER.CustAID = c;
    AR02CUSTOMER.CustCode = code;
    AR02CUSTOMER.CustName = name;
    // The sort name puts the second word first, for example "Hardware Bayside".
    AR02CUSTOMER.SortName = second + " " + first;
    AR02CUSTOMER.BillAddress1 = std::to_string(run.between(10, 9999)) + " " + run.pick(kStreets);
    if (run.chance(20)) AR02CUSTOMER.BillAddress2 = "Unit " + std::to_string(run.between(1, 40));
    AR02CUSTOMER.BillCity = city[0];
    AR02CUSTOMER.BillState = city[1];
    // The zip is the city's prefix followed by a number drawn from 1 to 99.
    AR02CUSTOMER.BillZip = std::string(city[2]) + numbered("", run.between(1, 99), 2);
    AR02CUSTOMER.Contact = run.pick(kContacts);
    AR02CUSTOMER.PhoneNumber = "503555" + numbered("", run.between(0, 9999), 4);
    AR02CUSTOMER.BillingCycle = numbered("", run.between(1, 4), 2);
    AR02CUSTOMER.BillMethod = balanceForward ? "B" : "O";
    AR02CUSTOMER.CustomerType = kTypes[run.between(0, 3)][0];
    // These totals match AR07OPENITEM only because every item for this code went through addItem.
    AR02CUSTOMER.TotalDue = due;
    AR02CUSTOMER.OverPeriod1Amount = over1;
    AR02CUSTOMER.OverPeriod2Amount = over2;
    AR02CUSTOMER.OverPeriod3Amount = over3;
    if (run.chance(70))
      AR02CUSTOMER.EmailAddress =
          "billing." + lowerWord(first + second) + std::to_string(c) + "@example.com";
    AR02CUSTOMER.AvgDaysToRemit = run.between(12, 55);
    AR02CUSTOMER.RemitCount = run.between(0, 60);
    if (run.chance(10))
      AR02CUSTOMER.StatementNote1 = "Please reference your account number with payment.";
    run.insert(AR02CUSTOMER);
  }
}

}  // namespace glo::demo
