// PrintStatementD over a small company: each output mode, the company write rules and the logo.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "runtime/core/ini_file.h"
#include "testing/colleague_files.h"
#include "testing/temp_folder.h"
#include "zorpel/statements/criteria/criteria_settings.h"
#include "zorpel/statements/forms/form_d_layout.h"
#include "zorpel/statements/forms/form_d_printer.h"
#include "zorpel/statements/forms/statement_reports.h"
#include "zorpel/zorpel_test_support.h"

namespace zorpel {
namespace {

// The message shown once a PDF file is written; every case that writes a PDF expects it as its
// last message.
const std::string kPdfDone = "PDF File Created in QEVR8DAT\\REPORTS\\AR Folder.";

// Runs PrintStatementD over the fixture's company, and lets a test act while the laid-out
// statements are previewed, before the PDF is drawn.
class FormDTest : public testing::StatementReportFixture {
 protected:
  // PrintStatementD takes its choices from the global statement module, so they are assigned there
  // before the call.
  void run(StatementModule m) {
    statementModule().assign(m);
    PrintStatementD();
  }
  // What happens after the statements are laid out, while they are previewed and before the PDF
  // is drawn.
  void onPreview(const rt::report::PreviewRequest& r) override {
    // The base keeps a PNG of the first previewed page; the hook then runs, and nothing else
    // happens while it is empty.
    StatementReportFixture::onPreview(r);
    if (whilePreviewed) whilePreviewed();
  }
  std::function<void()> whilePreviewed;
};

// The expected sizes imply a box 1000 wide and 800 high. For example, 2000 x 400 is halved by the
// width to 1000 x 200, and 500 x 500 is scaled up until the height reaches 800. 1000 x 3000 is
// held by the height at 800, giving a width of 1000 * 800 / 3000 = 266.67, cut to 266. A zero side
// gives 0 x 0.
TEST(FormDLayoutTest, LogoFillsItsBoxKeepingProportions) {
  struct Case {
    int w, h;
    LogoSize fitted;
  } cases[] = {
      {2000, 400, {1000, 200}}, {500, 500, {800, 800}}, {3000, 3000, {800, 800}},
      {1000, 3000, {266, 800}}, {0, 0, {0, 0}},         {100, 0, {0, 0}},
  };
  // The pixel size is streamed so that a failing case names itself.
  for (const Case& c : cases) EXPECT_EQ(fitLogo(c.w, c.h), c.fitted) << c.w << " x " << c.h;
}

// A direct PDF run ('Y' without preview) leaves the last statement date alone, while a preview
// that creates its PDF on exit moves the date like printing does.
TEST_F(FormDTest, EachOutputPrintsTheStatementsAndMovesTheDateAsTheRunSays) {
  struct Case {
    const char* name;
    short preview;
    char pdf;
    rt::report::PreviewAnswer answer;
    size_t printJobs, previewCount;
    bool pdfFile;
    bool dateMoves;
    std::vector<std::string> messages;
  } cases[] = {
      {"print", 0, 'N', {}, 1, 0, false, true, {}},
      {"preview closed", 1, 'N', {}, 0, 1, false, true, {}},
      {"preview printed", 1, 'N', {.print = true}, 1, 1, false, true, {}},
      {"preview creates PDF on exit", 1, 'N', {.createPdf = true}, 0, 1, true, true, {kPdfDone}},
      {"PDF", 0, 'Y', {}, 0, 0, true, false, {kPdfDone}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case calls SetUp and TearDown itself, so it starts from its own data folder and
    // recorders rather than the previous case's.
    SetUp();
    pngName = "form_d.png";
    addSmallCompany();
    StatementModule m = choices();
    m.PreviewFlag = c.preview;
    m.PDFFlag = c.pdf;
    // The answer the scripted previewer gives: printing, creating a PDF, or, when empty, closing
    // the preview.
    previewAnswer = c.answer;
    run(m);

    ASSERT_EQ(printer->jobs.size(), c.printJobs);
    if (!printer->jobs.empty()) {
      // Only C100 and C200 have open items, so one page each.
      EXPECT_EQ(printer->jobs[0].pages.size(), 2u);  // C300 has nothing to state
      EXPECT_EQ(printer->jobs[0].name, "A/R Statements Form D");
    }
    ASSERT_EQ(previews.size(), c.previewCount);
    if (!previews.empty()) {
      EXPECT_EQ(previews[0].settingsFile, "ZORIZIZ.INI");
      EXPECT_EQ(previews[0].textSaveName, "~ZORPEL.TXT");
      EXPECT_TRUE(previews[0].offersPdf);
    }
    const auto files = pdfFiles();
    ASSERT_EQ(files.size(), c.pdfFile ? 1u : 0u);
    if (c.pdfFile) {
      // The file name's first 11 characters are checked, so the rest of the name may vary.
      EXPECT_EQ(files[0].filename().string().substr(0, 11), "PRTSTATEMNT");
      const std::string text = testing::pdfText(files[0]);
      // For example, 1,084.81 is C100's due total: 1,234.56 - 200.00 + 50.25. 980.00 is C200's
      // only invoice.
      for (const char* word : {"STATEMENT",
                               "Acme Supply Co",
                               "100 Main Street",
                               "Springfield, IL 62701",
                               "FAX: (217)555-0199",
                               "Website: www.acme.test",
                               "ACCOUNT NUMBER",
                               "C100",
                               "Baker Hardware",
                               "Pat Buyer",
                               "Peoria, IL 61602",
                               "1,234.56",
                               "-200.00",
                               "Thank you for your business",
                               "1,084.81",
                               "Delta Farms",
                               "980.00",
                               "Over 30 Days",
                               "Over 120 Days",
                               "AMOUNT DUE",
                               "AMOUNT REMITTED",
                               "F - FINANCE CHARGE",
                               "03/01/24"})
        EXPECT_NE(text.find(word), std::string::npos) << word;
      // C300 has no items, so it gets no statement and its name never appears.
      EXPECT_EQ(text.find("Idle Account"), std::string::npos);
    }
    // kOldLastDate is the date the fixture stored, so an unmoved date reads back as that value.
    EXPECT_EQ(storedLastStatementDate(), c.dateMoves ? statementDate : kOldLastDate);
    EXPECT_EQ(messageTexts(), c.messages);
    TearDown();
  }
}

// Even a run that selects no customer writes the date once the company record is read. With no
// company record nothing is written, and a statement date below 4 is never stored.
TEST_F(FormDTest, CompanyDateIsWrittenOnlyFromAReadRecordAndARealDate) {
  struct Case {
    const char* name;
    short preview;
    char pdf;
    bool company;
    bool selectsNone;
    rt::Date date;    // 0: the fixture's statement date
    rt::Date stored;  // -1: no company record
    const char* lastMessage;
    bool noCustomers = false;
  } cases[] = {
      {"print, nothing selected", 0, 'N', true, true, 0, 0, "Nothing to Print."},
      {"PDF, nothing selected", 0, 'Y', true, true, 0, 0, "Nothing to Print."},
      {"preview, nothing selected", 1, 'N', true, true, 0, 0, "Nothing to Preview."},
      {"print, no company record", 0, 'N', false, false, 0, -1, nullptr},
      {"print, statement date below 4", 0, 'N', true, false, 3, kOldLastDate, nullptr},
      {"PDF, empty customer file", 0, 'Y', true, false, 0, 0, "Nothing to Print.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.noCustomers) {
      // A company with no customers at all, for the empty-customer-file case.
      addCompany();
    } else {
      addSmallCompany();
    }
    if (!c.company) {
      // Deletes the only company record so that none can be read; TryDelete returns 0 on success.
      auto& f = glo::AR01COMPANY;
      f.Access.Open();
      f.Access.SetFileOrder();
      ASSERT_TRUE(f.Access.TryNext().found());
      ASSERT_EQ(f.Access.TryDelete(), 0);
      f.Access.Close();
    }
    StatementModule m = choices();
    m.PreviewFlag = c.preview;
    m.PDFFlag = c.pdf;
    // The date is overridden only when the case gives one.
    if (c.date) m.StatementDate = c.date;
    if (c.selectsNone) {
      // A code range that none of C100 to C300 falls in, so no customer is selected.
      m.StartCustCode = "X100";
      m.EndCustCode = "X999";
    }
    run(m);
    // A stored value of -1 is what storedLastStatementDate returns when no company record is
    // found.
    EXPECT_EQ(storedLastStatementDate(), c.stored == 0 ? statementDate : c.stored);
    // No case writes a PDF, including the PDF runs that selected nothing.
    EXPECT_TRUE(pdfFiles().empty());
    if (c.lastMessage) {
      // The last message box shown carries the run's closing message.
      ASSERT_FALSE(boxes->requests().empty());
      EXPECT_EQ(boxes->requests().back().text, c.lastMessage);
    }
    TearDown();
  }
}

TEST_F(FormDTest, MessageLinesStandClearOfTheColumnLines) {
  addSmallCompany();
  std::vector<rt::report::Page> pages;
  // Reads every previewed page file while the preview is up, then answers by closing it.
  rt::report::setPreviewAnswer([&](const rt::report::PreviewRequest& r) {
    for (const std::string& p : r.pages) pages.push_back(rt::report::readPageFile(p));
    return rt::report::PreviewAnswer{};
  });
  StatementModule m = choices();
  m.PreviewFlag = 1;
  run(m);
  ASSERT_EQ(pages.size(), 2u);  // C100 with a statement note, C200 without a message

  using rt::report::BoxItem;
  using rt::report::LineItem;
  using rt::report::TextItem;
  const rt::report::Page& noted = pages[0];
  // Finds the note's text item on C100's page.
  const TextItem* note = nullptr;
  for (const auto& item : noted.items)
    if (const auto* t = std::get_if<TextItem>(&item); t && t->text == "Thank you for your business")
      note = t;
  ASSERT_NE(note, nullptr);
  const rt::Font& font = noted.fonts.at(note->font);
  const auto held = rt::textMeasurer();
  rt::TextMeasurer& measure = *held;
  // The note's area runs from its ascent above the baseline to its descent below it, and from its
  // x across its measured width.
  const double top = note->baseline - measure.ascent(font),
               bottom = note->baseline + measure.descent(font);
  const double right = note->x + measure.width(note->text, font);
  // Every column line running through the note is covered, where the note stands, by a white
  // strip drawn after it.
  int crossings = 0;
  for (size_t i = 0; i < noted.items.size(); ++i) {
    const auto* line = std::get_if<LineItem>(&noted.items[i]);
    // Only vertical lines whose x lies within the note's width are considered.
    if (!line || line->x1 != line->x2 || line->x1 < note->x || line->x1 > right) continue;
    // The line must run through the note's whole height, from at or above its top to at or below
    // its bottom.
    if (std::min(line->y1, line->y2) > top || std::max(line->y1, line->y2) < bottom) continue;
    ++crossings;
    bool covered = false;
    // Only boxes after the line in item order are drawn over it. A box counts when it is white,
    // reaches half a pen width past each side of the line, and covers the note's height.
    for (size_t j = i + 1; j < noted.items.size(); ++j) {
      const auto* b = std::get_if<BoxItem>(&noted.items[j]);
      covered = covered ||
                (b && b->fill == rt::report::kWhite && b->at.x <= line->x1 - line->penWidth / 2 &&
                 b->at.x + b->at.w >= line->x1 + line->penWidth / 2 && b->at.y <= top &&
                 b->at.y + b->at.h >= bottom);
    }
    EXPECT_TRUE(covered) << "column line at " << line->x1;
  }
  // At least one crossing is required, so the check above cannot pass on a page without column
  // lines.
  EXPECT_GE(crossings, 1);
  // Without a message no strip breaks the columns.
  for (const auto& item : pages[1].items) {
    const auto* b = std::get_if<BoxItem>(&item);
    EXPECT_FALSE(b && b->fill == rt::report::kWhite);
  }
}

// A 24-bit BMP of w x h pixels; 96 pixels make an inch.
void writeBmp(const std::filesystem::path& path, int w, int h) {
  // Each pixel row is padded to a multiple of 4 bytes; for example, a width of 1 gives 3 bytes,
  // padded to 4.
  const int row = (w * 3 + 3) / 4 * 4;
  // 54 header bytes (the 14-byte file header and the 40-byte info header) come before the pixel
  // rows.
  const uint32_t size = 54 + row * h;
  std::string b(size, '\0');
  auto put = [&](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  b[0] = 'B';
  b[1] = 'M';
  // Fields in the BMP layout, little-endian: file size, pixel data offset, info header size,
  // width, height (positive, so rows go bottom-up), one plane, 24 bits per pixel and the pixel
  // data size.
  put(2, size, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, w, 4);
  put(22, h, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  put(34, row * h, 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b[54 + y * row + x * 3 + 2] = static_cast<char>(0xC0);  // red
  std::ofstream(path, std::ios::binary) << b;
}

TEST_F(FormDTest, LogoNamedInFormDIniPrintsWhenReadableAndIsLeftOutWithAReasonOtherwise) {
  // 300 characters exceed the usual 255-byte file name limit, so opening the file fails with "File
  // name too long".
  const std::string tooLong(300, 'n');
  struct Case {
    const char* name;
    std::string file;      // written into FORMD.INI
    int pixelsW, pixelsH;  // 0: no such file; -1: an empty file
    int images;
    std::string why;  // after the file's path; empty: no message
  } cases[] = {
      {"wide BMP", "logo.bmp", 192, 48, 1, ""},
      {"missing file", "nologo.png", 0, 0, 0, " cannot be read: No such file or directory"},
      {"empty file", "empty.jpg", -1, -1, 0, " is not a picture this program can draw"},
      {"a name too long to open", tooLong, 0, 0, 0, " cannot be read: File name too long"},
      // A name that would show otherwise than as it is is told quoted and never looked up.
      {"escape and carriage return", "logo\x1B[2J\rok.bmp", 192, 48, 0,
       "the logo name \"logo?[2J?ok.bmp\""},
      {"reversed", "logo\u202Epmb.bmp", 192, 48, 0, "the logo name \"logo?pmb.bmp\""},
      {"bytes that are no text", "logo\xFF.bmp", 192, 48, 0, "the logo name \"logo?.bmp\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    addSmallCompany();
    // A positive size writes a BMP, -1 writes an empty file, and 0 writes nothing.
    if (c.pixelsW > 0) writeBmp(root / c.file, c.pixelsW, c.pixelsH);
    if (c.pixelsW < 0) std::ofstream(root / c.file).flush();
    // Written as another program may write it: a carriage return inside the value stays.
    std::ofstream(root / "FORMD.INI", std::ios::binary)
        << "[FORMD]\r\nIMAGENAME=" << c.file << "\r\n";
    StatementModule m = choices();
    // The name read back must equal the one written, carriage return included.
    m.ImageName = readImageName();
    ASSERT_EQ(m.ImageName, c.file);
    m.PreviewFlag = 1;  // previewed, then written by "Create PDF on Exit"
    previewAnswer.createPdf = true;
    // Each case keeps its own PNG, named by its place in the table, such as form_d_0.png.
    pngName = "form_d_" + std::to_string(&c - cases) + ".png";
    run(m);
    std::string named = (root / c.file).string();
    if (named.size() > 255) named = named.substr(0, 255) + "...";  // a long name is shown cut
    std::vector<std::string> told{kPdfDone};
    // rfind at position 0 tests whether why starts with "the logo name ". Those cases expect the
    // name quoted, with ? in place of what cannot be shown, and no folder path before it.
    if (c.why.rfind("the logo name ", 0) == 0)
      told.insert(told.begin(), "The logo is left out of the statement: " + c.why +
                                    " holds a control character or bytes that are no text.");
    else if (!c.why.empty())
      told.insert(told.begin(), "The logo is left out of the statement: " + named + c.why + ".");
    EXPECT_EQ(messageTexts(), told);
    const auto files = pdfFiles();
    ASSERT_EQ(files.size(), 1u);
    // pdfimages -list prints two heading lines, which tail -n +3 drops, leaving one line per drawn
    // image.
    const std::string images =
        testing::commandOutput("pdfimages -list '" + files[0].string() + "' | tail -n +3");
    const long lines = std::count(images.begin(), images.end(), '\n');
    EXPECT_EQ(lines, c.images * 2);  // the logo on both statements' pages
    EXPECT_NE(testing::pdfText(files[0]).find("Acme Supply Co"), std::string::npos);
    TearDown();
  }
}

// A logo the folder's settings name goes into statements the whole group reads: a picture of the
// user's own that the group could not read, or a colleague's link to one, is left out with a
// message naming it and why, and the statements print without it.
TEST_F(FormDTest, APrivatePictureOrAColleaguesLinkIsLeftOutWithAMessage) {
  // The cases need files made as another OS user, so without that ability the test is skipped.
  if (!qev_testing::canActAsOtherUsers()) GTEST_SKIP() << "acting as another OS user needs root";
  qev_testing::TempFolder home("qevhome");
  ::chmod(home.path().c_str(), 0755);
  const std::filesystem::path picture = home.path() / "portrait.bmp";
  struct Case {
    const char* name;
    std::function<std::string()> plant;  // the image name written into FORMD.INI
    std::function<std::string()> why;
  } cases[] = {
      {"the absolute path of a private picture", [&] { return picture.string(); },
       [&] { return picture.string() + " cannot be read by the data folder's group"; }},
      {"a colleague's link to a private picture",
       [&] {
         qev_testing::shareWithOffice(root);
         EXPECT_TRUE(qev_testing::colleaguesLink(picture, root / "colleague.bmp"));
         return std::string("colleague.bmp");
       },
       [&] {
         return (root / "colleague.bmp").string() + " is a symbolic link made by another user";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    addSmallCompany();
    writeBmp(picture, 192, 48);
    ::chmod(picture.c_str(), 0600);
    const std::string name = c.plant();
    ASSERT_TRUE(rt::IniFile(root / "FORMD.INI").put("FORMD", "IMAGENAME", name));
    StatementModule m = choices();
    m.ImageName = readImageName();
    // A direct PDF run, so the message list holds only the logo notice and the PDF message.
    m.PDFFlag = 'Y';
    pngName = "form_d_private_logo.png";
    run(m);
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{"The logo is left out of the statement: " + c.why() + ".",
                                        kPdfDone}));
    const auto files = pdfFiles();
    ASSERT_EQ(files.size(), 1u);
    // No image may be drawn at all.
    EXPECT_EQ(testing::commandOutput("pdfimages -list '" + files[0].string() + "' | tail -n +3"),
              "");
    EXPECT_NE(testing::pdfText(files[0]).find("Acme Supply Co"), std::string::npos);
    TearDown();
  }
}

// The logo is read once: a colleague who swaps folders after the statements are laid out (while
// they are previewed) cannot make the PDF draw another file than the one checked and measured.
TEST_F(FormDTest, AFolderSwappedBetweenLayoutAndDrawNeverBringsHerPictureIntoThePdf) {
  if (!qev_testing::canActAsOtherUsers()) GTEST_SKIP() << "acting as another OS user needs root";
  qev_testing::TempFolder office("qevoffice");
  // The shared office folder holds both users' folders, so a colleague can rename within it.
  qev_testing::shareWithOffice(office.path());
  const std::filesystem::path pub = office.path() / "pub", hers = office.path() / "hers";
  // Her private picture in her private folder, and his picture the group may read.
  std::filesystem::create_directories(hers);
  writeBmp(hers / "logo.bmp", 100, 100);
  ::chmod((hers / "logo.bmp").c_str(), 0600);
  ::chmod(hers.c_str(), 0700);
  // The colleague owns pub and its group-readable 192 x 48 logo, which is what FORMD.INI names.
  ASSERT_TRUE(qev_testing::asColleague([&] {
    std::filesystem::create_directories(pub);
    writeBmp(pub / "logo.bmp", 192, 48);
    return ::chmod((pub / "logo.bmp").c_str(), 0644) == 0;
  }));
  addSmallCompany();
  ASSERT_TRUE(
      rt::IniFile(root / "FORMD.INI").put("FORMD", "IMAGENAME", (pub / "logo.bmp").string()));
  bool swapped = false;
  // While the preview is up, the colleague renames pub away and renames her private folder to pub,
  // so the same path now names her 100 x 100 picture.
  whilePreviewed = [&] {
    swapped = true;
    EXPECT_TRUE(qev_testing::asColleague([&] {
      return ::rename(pub.c_str(), (office.path() / "old").c_str()) == 0 &&
             ::rename(hers.c_str(), pub.c_str()) == 0;
    }));
  };
  StatementModule m = choices();
  m.ImageName = readImageName();
  m.PreviewFlag = 1;
  previewAnswer.createPdf = true;
  run(m);
  // The hook is cleared so the fixture's later previews run without it.
  whilePreviewed = nullptr;
  // Proves the swap happened between layout and drawing, so the result below means something.
  EXPECT_TRUE(swapped);
  // No logo notice is shown: the logo was accepted when it was first read.
  EXPECT_EQ(messageTexts(), std::vector<std::string>{kPdfDone});
  const auto files = pdfFiles();
  ASSERT_EQ(files.size(), 1u);
  // Both pages carry his 192 x 48 picture, measured and drawn from the bytes read once.
  EXPECT_EQ(testing::commandOutput("pdfimages -list '" + files[0].string() +
                                   "' | tail -n +3 | awk '{print $4 \"x\" $5}'"),
            "192x48\n192x48\n");
}

}  // namespace
}  // namespace zorpel
