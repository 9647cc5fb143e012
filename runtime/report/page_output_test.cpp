/*
 * Checks page output end to end with the real text measurer. A statement layout is run through
 * Report into page files, which are then written as one PDF and inspected with the command-line
 * PDF tools, and rendered to PNG. Further tests cover picture loading and fitting, font widths and
 * face mapping, and documents that are complete or absent under their name. The file-writing tests
 * cover a failing page, a full disk, the rename-then-folder-flush order, file modes, and what a
 * killed run leaves behind. The picture-reading test refuses oversized headers, a fifo and a
 * folder.
 */
#include "runtime/report/page_output.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "runtime/core/checked_path.h"
#include "runtime/core/file_commit.h"
#include "runtime/report/band_layout.h"
#include "runtime/report/cairo_fonts.h"
#include "runtime/report/cairo_owners.h"
#include "runtime/report/image_cache.h"
#include "runtime/report/printer_service.h"
#include "runtime/report/report.h"
#include "runtime/report/run_folder.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace rt::report {
namespace {

namespace fs = std::filesystem;

// The picture at `path` kept as a report keeps it: read once under the link rule (a pipe never
// waited on, a file over 64 MB refused); "" when it cannot be read.
std::string keptFile(const std::string& path) {
  // A failed read yields an empty id rather than a kept picture, so the control draws nothing.
  std::optional<std::string> bytes = readCheckedFile(path, 64 * 1024 * 1024);
  return bytes ? keepImage(std::move(*bytes)) : std::string();
}

// Runs a shell command and returns all it printed; a command that cannot be started gives an empty
// result. The deleter is pclose, so the command is waited for when `p` goes.
std::string run(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> p(popen(command.c_str(), "r"), pclose);
  if (!p) return out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p.get())) > 0) out.append(buf.data(), n);
  return out;
}

// Real metrics for the whole fixture; the fixed ones come back afterwards.
class PageOutput : public ::testing::Test {
 protected:
  void SetUp() override { setTextMeasurer(std::make_shared<CairoTextMeasurer>()); }
  void TearDown() override { setTextMeasurer(nullptr); }

  // A 60 x 30 pixel logo in each picture format, red on the left half.
  std::string writeImage(const std::string& ext) {
    // Three bytes per pixel, rows of 60 * 3 bytes, all white at first. Zeroing green and blue in
    // columns 0..29 leaves the left half red; for example, pixel (10, 2) starts at byte (2 * 60 +
    // 10) * 3 = 390.
    std::vector<unsigned char> px(60 * 30 * 3, 255);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x) px[(y * 60 + x) * 3 + 1] = px[(y * 60 + x) * 3 + 2] = 0;
    std::string path = (dir.path() / ("logo." + ext)).string();
    // Exactly one writer matches a known extension; any other extension writes no file but still
    // returns the path.
    if (ext == "png") stbi_write_png(path.c_str(), 60, 30, 3, px.data(), 60 * 3);
    if (ext == "jpg") stbi_write_jpg(path.c_str(), 60, 30, 3, px.data(), 90);
    if (ext == "bmp") stbi_write_bmp(path.c_str(), 60, 30, 3, px.data());
    return path;
  }

  RunFolder dir;
};

// Builds a control from the fields every test sets; everything else keeps its default.
Control ctl(ControlKind kind, std::string name, Rect at, std::string text = "") {
  Control c;
  c.kind = kind;
  c.name = std::move(name);
  c.at = at;
  c.text = std::move(text);
  return c;
}

// A statement-like report with every band kind and every control kind.
ReportLayout statementLayout(const std::string& logo) {
  ReportLayout l;
  l.jobName = "Test Statement";
  l.body = {490, 4063, 7500, 1500};
  l.font = Font{"Arial", 10};

  Band form{.name = "form", .kind = BandKind::Form, .at = {479, 500, 7542, 10000}};
  form.controls = {ctl(ControlKind::Box, "frame", {0, 0, 7542, 10000}),
                   ctl(ControlKind::Line, "column", {1000, 3500, 0, 1600})};
  Control due = ctl(ControlKind::Box, "dueBox", {4800, 8720, 2700, 300});
  // All three components are equal, so the fill is a grey.
  due.fillColor = 0x00C0C0C0;
  Control dueText = ctl(ControlKind::String, "dueText", {4900, 8760, 0, 0}, "AMOUNT DUE");
  // In the symbol font the letter "u" stands for the arrow; the statement test expects an
  // ArrowItem for it and no text item "u".
  Control arrow = ctl(ControlKind::String, "arrow", {6300, 8760, 0, 0}, "u");
  arrow.font = Font{"Wingdings 3", 12};
  form.controls.push_back(due);
  form.controls.push_back(dueText);
  form.controls.push_back(arrow);

  Band header{.name = "header", .kind = BandKind::PageHeader, .at = {490, 500, 7500, 3583}};
  Control image = ctl(ControlKind::Image, "logo", {156, 104, 1000, 800});
  image.image = keptFile(logo);
  image.fit = ImageFit::KeepAspect;
  Control title = ctl(ControlKind::String, "title", {5000, 100, 2400, 300}, "STATEMENT");
  title.font = Font{"Arial", 16, true};
  title.justify = Justify::Right;
  Control group = ctl(ControlKind::GroupBox, "remit", {4500, 1500, 2900, 900}, "AMOUNT REMITTED");
  Control page = ctl(ControlKind::PageNumber, "page", {5000, 600, 0, 0});
  Control date = ctl(ControlKind::RunDate, "date", {5600, 600, 0, 0});
  Control time = ctl(ControlKind::RunTime, "time", {6500, 600, 0, 0});
  Control company = ctl(ControlKind::String, "company", {1240, 104, 3000, 200}, "Acme Supply");
  company.font = Font{"Times New Roman", 12, false, true, true};
  header.controls = {image, title, group, page, date, time, company};

  Band footer{.name = "footer", .kind = BandKind::PageFooter, .at = {490, 10300, 7500, 200}};
  Control fixed = ctl(ControlKind::String, "foot", {0, 0, 0, 0}, "Thank you");
  fixed.font = Font{"Courier New", 9};
  footer.controls = {fixed};

  Band groupHead{.name = "custHead", .kind = BandKind::GroupHeader, .at = {0, 0, 7500, 250}};
  groupHead.controls = {ctl(ControlKind::String, "custName", {0, 0, 0, 0})};
  Band groupFoot{.name = "custFoot", .kind = BandKind::GroupFooter, .at = {0, 0, 7500, 52}};

  Band detail{.name = "detail", .kind = BandKind::Detail, .at = {0, 0, 7500, 200}};
  Control ref = ctl(ControlKind::String, "ref", {146, 0, 646, 200});
  Control amount = ctl(ControlKind::String, "amount", {4969, 0, 1200, 200});
  amount.justify = Justify::Decimal;
  amount.decimalOffset = 300;
  detail.controls = {ref, amount};

  Band message{.name = "message", .kind = BandKind::Detail, .at = {0, 0, 7500, 500}};
  Control block = ctl(ControlKind::TextBlock, "note", {100, 0, 3000, 500},
                      "Payment is due within thirty days of the statement date shown above");
  block.font = Font{"Microsoft Sans Serif", 8};
  message.controls = {block};

  Band totals{.name = "totals",
              .kind = BandKind::Detail,
              .at = {0, 0, 7500, 400},
              .fixedAt = Rect{479, 9298, 0, 0}};
  Control total = ctl(ControlKind::String, "total", {6177, 0, 1200, 200});
  total.justify = Justify::Right;
  Control line = ctl(ControlKind::Line, "rule", {5000, 250, 2300, 0});
  line.penColor = 0x000000FF;  // red in 00BBGGRR
  Control terminal = ctl(ControlKind::String, "fixedsys", {100, 0, 0, 0}, "Totals");
  terminal.font = Font{"Fixedsys", 9};
  totals.controls = {total, line, terminal};

  l.bands = {form, header, footer, groupHead, groupFoot, detail, message, totals};
  // Ties the group to its header and footer bands; the statement test registers a break field
  // under the name "customer".
  l.groups = {{"customer", "custHead", "custFoot"}};
  return l;
}

void printStatement(Report& r, std::string& customer, const std::string& name, int lines) {
  // Set before anything prints, so the break field already reads the new name when the first band
  // of this customer is printed.
  customer = name;
  r.control("custName").text = name;
  for (int i = 1; i <= lines; ++i) {
    r.control("ref").text = "INV" + std::to_string(1000 + i);
    r.control("amount").text = std::to_string(i * 10) + ".25";
    r.print("detail");
  }
  r.print("message");
  r.control("total").text = "1,234.56";
  r.print("totals");
  // Each customer ends its page. With one page for the first customer and two for the second, the
  // run gives three page files.
  r.endPage();
}

TEST_F(PageOutput, StatementReportGivesSelectableTextAtTheFirstPageSize) {
  Report r(statementLayout(writeImage("png")));
  std::string customer;
  r.setBreakField("customer", [&] { return customer; });
  printStatement(r, customer, "Baker Brothers", 3);
  printStatement(r, customer, "Zenith Corp", 8);  // more lines than the body holds: two pages
  r.finish();
  ASSERT_EQ(r.pageQueue().size(), 3u);

  // The symbol-font arrow is drawn as a shape, not as the letter "u" in a fallback font.
  Page first = readPageFile(r.pageQueue()[0]);
  int arrows = 0;
  for (const PageItem& item : first.items) {
    // A true from holds_alternative adds 1, so this counts the arrow items.
    arrows += std::holds_alternative<ArrowItem>(item);
    if (auto* t = std::get_if<TextItem>(&item)) {
      EXPECT_NE(t->text, "u");
    }
  }
  EXPECT_EQ(arrows, 1);

  fs::path pdf = dir.path() / "out.pdf";
  writePdf(r.pageQueue(), pdf.string());
  std::string info = run("pdfinfo " + pdf.string());
  // 8500 x 72 / 1000 = 612 and 11000 x 72 / 1000 = 792, the first page's size in points.
  EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
  EXPECT_NE(info.find("612 x 792 pts"), std::string::npos) << info;

  // The words come back in reading order on their pages.
  std::string text = run("pdftotext -layout " + pdf.string() + " -");
  size_t at = 0;
  // Each search starts at the previous match, so the words must come in this order. "INV1001" and
  // "Thank you" appear twice because the second customer restarts the numbering and every page
  // repeats the footer.
  for (const char* word :
       {"Acme Supply", "STATEMENT", "AMOUNT REMITTED", "Baker Brothers", "INV1001", "10.25",
        "INV1003", "30.25", "Payment is due", "AMOUNT DUE", "1,234.56", "Thank you", "Zenith Corp",
        "INV1001", "Thank you", "INV1008", "80.25"}) {
    size_t found = text.find(word, at);
    ASSERT_NE(found, std::string::npos) << word << "\n" << text;
    at = found;
  }
  // Fonts are embedded subsets, not references to fonts the reader may lack.
  std::string fonts = run("pdffonts " + pdf.string());
  EXPECT_NE(fonts.find("LiberationSans"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("LiberationSerif"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("LiberationMono"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("DejaVuSansMono"), std::string::npos) << fonts;
  EXPECT_EQ(fonts.find(" no  "), std::string::npos) << fonts;  // every font embedded

  fs::path png = dir.path() / "page1.png";
  renderPng(readPageFile(r.pageQueue()[0]), 96, png.string());
  const CairoSurface s(cairo_image_surface_create_from_png(png.c_str()));
  // 8500 x 96 / 1000 = 816 and 11000 x 96 / 1000 = 1056; both are whole, so ceil changes nothing.
  EXPECT_EQ(cairo_image_surface_get_width(s.get()), 816);
  EXPECT_EQ(cairo_image_surface_get_height(s.get()), 1056);
  // QEV_KEEP_REPORT_OUTPUT=<folder> keeps the PDF and the PNG for a look by eye.
  if (const char* keep = std::getenv("QEV_KEEP_REPORT_OUTPUT")) {
    fs::copy_file(png, fs::path(keep) / "statement.png", fs::copy_options::overwrite_existing);
    fs::copy_file(pdf, fs::path(keep) / "statement.pdf", fs::copy_options::overwrite_existing);
  }
}

TEST_F(PageOutput, EveryPageTakesTheFirstPageSize) {
  std::vector<std::string> files;
  // Portrait, landscape and a taller page; every page must still come out at the first page's 612
  // x 792 points.
  for (auto [w, h] : {std::pair{8500, 11000}, std::pair{11000, 8500}, std::pair{8510, 14000}}) {
    Page p;
    p.width = w, p.height = h;
    p.items.emplace_back(
        TextItem{100, 300, p.fontIndex(Font{}), kBlack, "size " + std::to_string(w)});
    // The names p0, p1 and p2 come from the count before this file is added.
    files.push_back((dir.path() / ("p" + std::to_string(files.size()))).string());
    writePageFile(p, files.back());
  }
  fs::path pdf = dir.path() / "sizes.pdf";
  writePdf(files, pdf.string());
  std::string info = run("pdfinfo -f 1 -l 3 " + pdf.string());
  for (int page = 1; page <= 3; ++page) {
    EXPECT_NE(info.find("Page    " + std::to_string(page) + " size:  612 x 792 pts"),
              std::string::npos)
        << info;
  }
  // 8510 x 72 / 1000 = 612.72 truncates to 612; the page text still comes through.
  EXPECT_NE(run("pdftotext " + pdf.string() + " -").find("size 8510"), std::string::npos);

  // Asked never to write over a file, the writer leaves the existing one as it was.
  auto before = fs::file_size(pdf);
  // PdfWriteError is a std::runtime_error. Refuse must throw before the earlier document is
  // touched, so its size stays the same.
  EXPECT_THROW(writePdf({files[0]}, pdf.string(), PdfWriter::Existing::Refuse), std::runtime_error);
  EXPECT_EQ(fs::file_size(pdf), before);
}

TEST_F(PageOutput, PicturesOfEachFormatLoadAndBadOnesDrawNothing) {
  fs::path empty = dir.path() / "empty.png";
  // Creates a zero-byte file.
  std::ofstream(empty).close();
  fs::path garbage = dir.path() / "garbage.jpg";
  std::ofstream(garbage) << "not a picture";
  struct Case {
    std::string path;
    bool loads;
  } cases[] = {
      {writeImage("png"), true},
      {writeImage("jpg"), true},
      {writeImage("bmp"), true},
      {empty.string(), false},
      {garbage.string(), false},
      {(dir.path() / "missing.bmp").string(), false},
      {"", false},
  };
  ImageCache cache;
  for (const Case& c : cases) {
    const std::string kept = keptFile(c.path);
    ImageSize size = imageNaturalSize(kept);
    // 60 px x 1000 / 96 = 625 and 30 px x 1000 / 96 = 312.5, which comes out as 312.
    EXPECT_EQ(size.width, c.loads ? 625 : 0) << c.path;  // 60 px at 96 per inch
    EXPECT_EQ(size.height, c.loads ? 312 : 0) << c.path;
    EXPECT_EQ(cache.surface(kept) != nullptr, c.loads) << c.path;

    // Drawn through a page, a good picture paints its red half and a bad one paints nothing.
    Page page;
    page.width = 1000, page.height = 1000;
    // The picture fills the top half of a 1000 x 1000 page, so at 100 dpi the picture covers 100 x
    // 50 pixels of the PNG.
    page.items.emplace_back(ImageItem{{0, 0, 1000, 500}, kept});
    fs::path png = dir.path() / "img.png";
    renderPng(page, 100, png.string());
    const CairoSurface s(cairo_image_surface_create_from_png(png.c_str()));
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s.get()));
    // The stride is in bytes, so stride / 4 gives the pixels per row. Pixel (10, 10) lies in the
    // picture's red left half. The mask drops the top byte, which RGB24 leaves unused.
    uint32_t topLeft = px[cairo_image_surface_get_stride(s.get()) / 4 * 10 + 10] & 0xFFFFFF;
    EXPECT_EQ(topLeft == 0xFFFFFF, !c.loads) << c.path << std::hex << " " << topLeft;
  }
}

TEST_F(PageOutput, KeepAspectFitsThePictureIntoItsBox) {
  // 2000 x 400 shown at 1000 x 200; 500 x 500 at 800 x 800 (enlarged).
  struct Case {
    int px, py;
    int w, h;
  } cases[] = {{192, 38, 1000, 197}, {48, 48, 800, 800}};
  for (const Case& c : cases) {
    std::vector<unsigned char> pixels(c.px * c.py * 3, 0);
    std::string path = (dir.path() / "fit.png").string();
    stbi_write_png(path.c_str(), c.px, c.py, 3, pixels.data(), c.px * 3);
    Band b{.name = "b", .at = {0, 0, 8000, 1000}};
    Control image = ctl(ControlKind::Image, "logo", {156, 104, 1000, 800});
    image.image = keptFile(path);
    image.fit = ImageFit::KeepAspect;
    b.controls = {image};
    Page page;
    // Lays the band at the origin with a default context, so the only item is the picture, at its
    // control's position.
    layBand(b, 0, 0, LayoutContext{}, page);
    ASSERT_EQ(page.items.size(), 1u);
    const ImageItem& item = std::get<ImageItem>(page.items[0]);
    EXPECT_EQ(item.at, (Rect{156, 104, c.w, c.h})) << c.px;
  }
}

TEST_F(PageOutput, TextWidthsAreTheRealFontsAndFacesAreMapped) {
  CairoTextMeasurer m;
  // Liberation fonts are metric-compatible: "Arial" 10 pt "0" is 556/1000 em.
  EXPECT_NEAR(m.width("0000000000", Font{"Arial", 10}), 10 * 0.556 * 10000.0 / 72, 1.0);
  // Every glyph of the monospaced face is 0.6 em, so four of them at 10 pt are about 333.
  EXPECT_NEAR(m.width("iiii", Font{"Courier New", 10}), 4 * 0.6 * 10000.0 / 72, 1.0);
  EXPECT_GT(m.width("ttt", Font{"Arial", 10, true}), m.width("ttt", Font{"Arial", 10}));
  EXPECT_EQ(mapFontFace("MS Sans Serif"), "Liberation Sans");
  EXPECT_EQ(mapFontFace("fixedsys"), "DejaVu Sans Mono");
  EXPECT_EQ(mapFontFace("Times New Roman"), "Liberation Serif");
}

// Sorted, so the comparisons do not depend on the order in which the folder lists its entries.
std::vector<std::string> entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Files larger than `bytes` cannot be written by this process while it lives: a disk that fills.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the
    // process. The limit covers every file the process writes while it lasts, and the destructor
    // restores both the limit and the handler.
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);  // a failed write, not a killed process
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(PageOutput, ADocumentIsCompleteOrAbsentUnderItsName) {
  // Three pages of text; the middle one carries what cairo cannot draw.
  auto pages = [&](const std::string& middle) {
    std::vector<std::string> files;
    for (const std::string& text : {std::string("first page"), middle, std::string("last page")}) {
      Page p;
      for (int line = 0; line < 40; ++line)
        p.items.emplace_back(TextItem{500, 500 + line * 250, p.fontIndex(Font{}), kBlack,
                                      text + " " + std::to_string(line)});
      files.push_back((dir.path() / ("page" + std::to_string(files.size()))).string());
      writePageFile(p, files.back());
    }
    return files;
  };
  const fs::path out = dir.path() / "out";
  fs::create_directory(out);
  const fs::path pdf = out / "REPORT.PDF";

  // Text that is not UTF-8 stops cairo for good: the run fails at that page instead of ending the
  // document there and calling it written.
  try {
    // The reason must name page 2, which shows that the drawing was checked after each page, not
    // only at finish(). An empty folder afterwards means the temporary document went too.
    writePdf(pages("A\xE9 Ltd"), pdf.string());
    ADD_FAILURE() << "a page that cannot be drawn was written";
  } catch (const PdfWriteError& e) {
    EXPECT_NE(e.reason().find("page 2"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(entries(out).empty());

  // A full disk while the document is finished: nothing under the name, an earlier file kept.
  { std::ofstream(pdf) << "earlier"; }
  {
    // 4096 bytes is less than a three-page document. Both the direct write and the spooled print
    // job must fail, with the spool error starting with the PdfWriteError text for its file.
    const FileSizeLimit full(4096);
    EXPECT_THROW(writePdf(pages("middle page"), pdf.string()), PdfWriteError);
    PrintJob job{"Statements", pages("middle page")};
    const PrintResult spooled = spoolJob(job, out / "PRINTSPOOL");
    EXPECT_FALSE(spooled.ok);
    EXPECT_EQ(spooled.error.find("cannot write " +
                                 (out / "PRINTSPOOL" / "Statements.pdf").string() + ": "),
              0u)
        << spooled.error;
  }
  // Only the earlier file and the spool folder remain; neither folder holds a temporary document.
  EXPECT_EQ(entries(out), (std::vector<std::string>{"PRINTSPOOL", "REPORT.PDF"}));
  EXPECT_TRUE(entries(out / "PRINTSPOOL").empty());
  std::ifstream kept(pdf);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "earlier");

  // With room the same document replaces it whole.
  writePdf(pages("middle page"), pdf.string());
  // The replacing document is whole: its last line on its last page is there.
  EXPECT_NE(run("pdftotext " + pdf.string() + " -").find("last page 39"), std::string::npos);
  EXPECT_EQ(entries(out), (std::vector<std::string>{"PRINTSPOOL", "REPORT.PDF"}));
}

// The observer is a plain function, so the steps go into a global list that the test clears before
// use.
std::vector<std::string> fileSteps;
void recordStep(FileStep step, const fs::path& path) {
  if (step == FileStep::Renamed) fileSteps.push_back("renamed " + path.string());
  if (step == FileStep::FolderSynced) fileSteps.push_back("synced " + path.string());
}

TEST_F(PageOutput, TheFolderIsFlushedAfterTheDocumentTakesItsName) {
  const fs::path out = dir.path() / "out";
  fs::create_directory(out);
  fileSteps.clear();
  setFileStepObserver(recordStep);
  // An empty page list still gives a document. Each write must rename first and then flush the
  // folder, and Refuse on a free name behaves the same way.
  writePdf({}, (out / "A.PDF").string());
  writePdf({}, (out / "B.PDF").string(), PdfWriter::Existing::Refuse);
  setFileStepObserver(nullptr);
  EXPECT_EQ(fileSteps, (std::vector<std::string>{
                           "renamed " + (out / "A.PDF").string(), "synced " + out.string(),
                           "renamed " + (out / "B.PDF").string(), "synced " + out.string()}));
}

// A document replacing a file gets a new file's mode (never the mode another user gave the file),
// and a read-only file is not replaced.
TEST_F(PageOutput, AReplacedDocumentGetsANewFilesModeAndAReadOnlyOneIsRefused) {
  const fs::path pdf = dir.path() / "REPORT.PDF";
  std::ofstream(pdf) << "earlier";
  // Set on purpose so the check can tell that the replacement did not keep the mode of the file it
  // replaced.
  fs::permissions(pdf, fs::perms(0666));
  writePdf({}, pdf.string());
  EXPECT_EQ(fs::status(pdf).permissions(), fs::perms(0644));

  fs::permissions(pdf, fs::perms(0444));  // read-only for every user, root included
  const auto size = fs::file_size(pdf);
  // The refusal leaves the read-only file's size and mode as they were.
  EXPECT_THROW(writePdf({}, pdf.string()), PdfWriteError);
  EXPECT_EQ(fs::file_size(pdf), size);
  EXPECT_EQ(fs::status(pdf).permissions(), fs::perms(0444));
}

TEST_F(PageOutput, WhatAKilledRunLeavesIsRemovedByTheNextOne) {
  const fs::path temp = dir.path() / "tmp";
  const fs::path out = dir.path() / "out";
  fs::create_directory(temp);
  fs::create_directory(out);
  Page page;
  page.items.emplace_back(TextItem{500, 500, page.fontIndex(Font{}), kBlack, "page"});
  // Saved so the test can put TMPDIR back at the end; the child's RunFolder lands in `temp`, as
  // the checks after the kill show.
  const std::string saved = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
  setenv("TMPDIR", temp.c_str(), 1);

  // SIGKILL runs no destructors, so neither the RunFolder nor the PdfWriter cleans up: their
  // leftovers belong to a process that has really ended.
  const pid_t child = fork();
  if (child == 0) {
    // A run killed in the middle: its page folder holds a page, its document two pages.
    RunFolder folder;
    writePageFile(page, (folder.path() / "1").string());
    PdfWriter pdf((out / "REPORT.PDF").string());
    pdf.addPage(page);
    pdf.addPage(page);
    raise(SIGKILL);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::string mark = "." + std::to_string(child) + ".";  // the owner: machine.pid.start
  ASSERT_EQ(entries(temp).size(), 1u);
  EXPECT_NE(entries(temp)[0].find(mark), std::string::npos);
  ASSERT_EQ(entries(out).size(), 1u);  // no file under the final name, only the dead run's own
  EXPECT_NE(entries(out)[0].find(mark), std::string::npos);

  {
    // Creating a run folder removes the dead run's folder, leaving only its own, which goes at the
    // end of this scope.
    RunFolder next;
    EXPECT_EQ(entries(temp), std::vector<std::string>{next.path().filename().string()});
  }
  // Creating the writer removes the dead run's reservation and temporary document from `out`, so
  // only the new document is left.
  writePdf({}, (out / "NEXT.PDF").string());
  EXPECT_EQ(entries(out), std::vector<std::string>{"NEXT.PDF"});
  if (saved.empty())
    unsetenv("TMPDIR");
  else
    setenv("TMPDIR", saved.c_str(), 1);
}

TEST_F(PageOutput, OnlyRegularFilesOfASaneSizeAreReadAsPictures) {
  // `le` appends the low `bytes` bytes of v, least significant first; `be` appends four bytes,
  // most significant first.
  auto le = [](std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto be = [](std::string& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  // A BMP header claiming 2,147,484 x 1 pixels (its size in thousandths of an inch overflows an
  // int).
  std::string bmp = "BM";
  le(bmp, 54 + 4, 4), le(bmp, 0, 4), le(bmp, 54, 4), le(bmp, 40, 4), le(bmp, 2147484, 4),
      le(bmp, 1, 4);
  le(bmp, 1, 2), le(bmp, 24, 2);
  for (int i = 0; i < 6; ++i) le(bmp, 0, 4);
  bmp += std::string(4, '\0');
  // A PNG header claiming 30,000 x 30,000 pixels (3.6 GB decoded).
  std::string png = "\x89PNG\r\n\x1A\n";
  be(png, 13), png += "IHDR", be(png, 30000), be(png, 30000),
      png += std::string("\x08\x06\0\0\0", 5), be(png, 0);
  const fs::path big = dir.path() / "big.bmp", huge = dir.path() / "huge.png",
                 fifo = dir.path() / "fifo.png";
  std::ofstream(big, std::ios::binary) << bmp;
  std::ofstream(huge, std::ios::binary) << png;
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600),
            0);  // opened for reading, it would wait for a writer for ever

  // A folder is among the cases too. Each must give a zero natural size and no surface, and the
  // fifo must be refused without hanging.
  for (const fs::path& p : {big, huge, fifo, dir.path()}) {
    const std::string kept = keptFile(p.string());
    const ImageSize size = imageNaturalSize(kept);
    EXPECT_EQ(size.width, 0) << p;
    EXPECT_EQ(size.height, 0) << p;
    ImageCache cache;
    EXPECT_EQ(cache.surface(kept), nullptr) << p;
  }
  // A control case: a real picture still loads, so the refusals above are not refusing everything.
  EXPECT_GT(imageNaturalSize(keptFile(writeImage("bmp"))).width, 0);  // a real one loads
}

}  // namespace
}  // namespace rt::report
