/*
 * Tests the report engine on a small layout whose body holds exactly four detail rows. The tests
 * read the page files back and compare their texts in display-list order, text positions, and the
 * order of group headers and footers. They also cover changes made between prints, the lifetime of
 * page files, control handles, justification, text-block wrapping and the run date and time
 * pictures.
 */
#include "runtime/report/report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "runtime/core/date_time.h"
#include "runtime/report/band_layout.h"
#include "runtime/report/layout_controls.h"
#include "runtime/report/preview_service.h"
#include "testing/other_machine.h"

namespace rt::report {
namespace {

// Page texts in display-list order, for checking what landed where.
std::vector<std::string> texts(const Page& page) {
  // Only text items are kept; lines, boxes and images are skipped.
  std::vector<std::string> out;
  for (const PageItem& item : page.items) {
    if (auto* t = std::get_if<TextItem>(&item)) out.push_back(t->text);
  }
  return out;
}

// The first text item with exactly this text, or nullptr.
const TextItem* findText(const Page& page, std::string_view text) {
  for (const PageItem& item : page.items) {
    if (auto* t = std::get_if<TextItem>(&item); t && t->text == text) return t;
  }
  return nullptr;
}

// Body of 1000 thousandths; detail bands 250 high, so four fit on a page.
ReportLayout smallLayout() {
  ReportLayout l;
  l.page = {0, 0, 8500, 11000};
  // Body from y 2000 and 1000 high: four 250-high rows fill it exactly, and a fifth starts a new
  // page.
  l.body = {500, 2000, 7500, 1000};
  // The group header and footer are 0 high, so they take no room from the flow; "totals" is pinned
  // at y 9000.
  l.bands = {
      pageHeaderBand("header", {500, 500, 7500, 300},
                     {field("title", {1000, 0, 0, 200}).showing("TITLE"),
                      pageNumber({0, 0, 500, 200}).named("page")}),
      pageFooterBand("footer", {500, 10000, 7500, 300},
                     {field("foot", {0, 0, 0, 200}).showing("FOOT")}),
      detailBand("detail", 7500, 250, {field("value", {100, 0, 0, 200})}),
      groupHeaderBand("ghead", 7500, 0, {field("gh", {0, 0, 0, 0}).showing("GH")}),
      groupFooterBand("gfoot", 7500, 0, {field("gf", {0, 0, 0, 0}).showing("GF")}),
      pinnedBand("totals", {500, 9000, 7500, 400},
                 {field("total", {0, 0, 0, 200}).showing("TOTAL")}),
  };
  // One break group, "customer"; tests that don't test groups clear it.
  l.groups = {{"customer", "ghead", "gfoot"}};
  return l;
}

// Each row's text is "row1", "row2" and so on, written into the detail control before it prints.
void printRows(Report& r, int n) {
  for (int i = 1; i <= n; ++i) {
    r.control("value").text = "row" + std::to_string(i);
    r.print("detail");
  }
}

TEST(Report, BreaksPagesWithHeaderAndFooterOnEveryPage) {
  struct Case {
    const char* name;
    int rows;
    std::vector<std::vector<std::string>> pages;
  } cases[] = {
      {"empty", 0, {}},
      {"exactly full", 4, {{"TITLE", "1", "row1", "row2", "row3", "row4", "FOOT"}}},
      {"one row too many",
       5,
       {{"TITLE", "1", "row1", "row2", "row3", "row4", "FOOT"}, {"TITLE", "2", "row5", "FOOT"}}},
  };
  for (const Case& c : cases) {
    ReportLayout layout = smallLayout();
    // Without the group, no "GH"/"GF" texts appear among the page texts.
    layout.groups.clear();
    Report r(layout);
    printRows(r, c.rows);
    r.finish();
    ASSERT_EQ(r.pageQueue().size(), c.pages.size()) << c.name;
    for (size_t p = 0; p < c.pages.size(); ++p) {
      Page page = readPageFile(r.pageQueue()[p]);
      // Each page starts with the header's title and page number and ends with the footer, laid
      // when the page ends.
      EXPECT_EQ(texts(page), c.pages[p]) << c.name << " page " << p + 1;
      EXPECT_EQ(page.width, 8500);
      EXPECT_EQ(page.height, 11000);
    }
  }
}

TEST(Report, DetailRowsFlowDownTheBodyAndFixedBandsDoNotMoveIt) {
  ReportLayout layout = smallLayout();
  layout.groups.clear();
  Report r(layout);
  printRows(r, 1);
  r.print("totals");  // pinned at y 9000; the next row still follows row 1
  printRows(r, 1);
  r.finish();
  Page page = readPageFile(r.pageQueue().at(0));
  FixedTextMeasurer m;
  // A text's baseline lies one ascent below the top of its band.
  int ascent = static_cast<int>(std::lround(m.ascent(Font{})));
  // The pinned band stands at its own y, not in the flow.
  EXPECT_EQ(findText(page, "TOTAL")->baseline, 9000 + ascent);
  EXPECT_EQ(findText(page, "TOTAL")->x, 500);
  std::vector<int> rowBaselines;
  for (const PageItem& item : page.items) {
    if (auto* t = std::get_if<TextItem>(&item); t && t->text == "row1")
      rowBaselines.push_back(t->baseline);
  }
  ASSERT_EQ(rowBaselines.size(), 2u);
  EXPECT_EQ(rowBaselines[0], 2000 + ascent);
  // The second row follows the first by one band height, 250, as if "totals" had not printed.
  EXPECT_EQ(rowBaselines[1], 2250 + ascent);
  EXPECT_EQ(findText(page, "row1")->x, 600);  // body x + control x
}

// Rows for customers A, A and B: the header before the first row, no break between equal values,
// footer then header at the change, and the last footer from finish, before the page footer.
TEST(Report, GroupHeadersAndFootersFollowTheBreakField) {
  Report r(smallLayout());
  std::string customer;
  r.setBreakField("customer", [&] { return customer; });
  for (const char* c : {"A", "A", "B"}) {
    customer = c;
    r.control("value").text = std::string("row") + c;
    r.print("detail");
  }
  r.finish();
  ASSERT_EQ(r.pageQueue().size(), 1u);
  EXPECT_EQ(texts(readPageFile(r.pageQueue()[0])),
            (std::vector<std::string>{"TITLE", "1", "GH", "rowA", "rowA", "GF", "GH", "rowB", "GF",
                                      "FOOT"}));
}

TEST(Report, RunTimeChangesApplyToLaterPrintsOnly) {
  ReportLayout layout = smallLayout();
  layout.groups.clear();
  Report r(layout);
  // A row with empty text draws nothing but still takes its 250 of room.
  r.print("detail");  // empty text: nothing drawn
  r.control("value").text = "shown";
  r.print("detail");
  r.control("value").hidden = true;
  // A hidden control leaves its band's room taken.
  r.print("detail");
  r.band("detail").hidden = true;
  r.control("value").hidden = false;
  // A hidden band takes no room: "moved" ends up two rows below "shown", one row for the hidden
  // control and none for the hidden band.
  r.print("detail");  // a hidden band prints nothing and takes no room
  r.band("detail").hidden = false;
  r.control("value").at.x = 2000;
  r.control("value").text = "moved";
  r.print("detail");
  r.endPage();
  r.endPage();  // a second end without a page adds nothing
  EXPECT_EQ(r.pageQueue().size(), 1u);
  Page page = readPageFile(r.pageQueue()[0]);
  EXPECT_EQ(texts(page), (std::vector<std::string>{"TITLE", "1", "shown", "moved", "FOOT"}));
  // 2500 is the body's 500 plus the control's new x of 2000.
  EXPECT_EQ(findText(page, "moved")->x, 2500);
  EXPECT_EQ(findText(page, "moved")->baseline, findText(page, "shown")->baseline + 2 * 250);
  EXPECT_THROW(r.control("nope"), std::out_of_range);
}

TEST(Report, PageFilesLiveInTheRunFolderAndGoWithTheRun) {
  PageList files;
  {
    ReportLayout layout = smallLayout();
    layout.groups.clear();
    Report r(layout);
    // Nine rows at four per page make three pages.
    printRows(r, 9);
    r.finish();
    files = r.pageQueue();
    ASSERT_EQ(files.size(), 3u);
    for (const auto& f : files) {
      PageSize size = readPageSize(f);
      EXPECT_EQ(size.width, 8500);
      EXPECT_EQ(size.height, 11000);
    }
  }
  // Once the Report is gone its page files are gone.
  for (const auto& f : files) EXPECT_FALSE(std::filesystem::exists(f)) << f;
  // The run's folder goes with them.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(files[0]).parent_path()));
}

// The pages stay readable while the previewer shows them, whatever another report run sharing the
// temporary folder tidies meanwhile: here a run of a second machine (another pid namespace).
TEST(Report, PagesShownInThePreviewerStayWhileAnotherMachineRunsAReport) {
  ReportLayout layout = smallLayout();
  layout.groups.clear();
  Report r(layout);
  // Five rows make two pages, the two the previewer is expected to read.
  printRows(r, 5);
  r.finish();
  // Stays Failed unless the answer function ran the other machine's report.
  qev_testing::OtherMachineRun other = qev_testing::OtherMachineRun::Failed;
  int readable = 0;
  setPreviewAnswer([&](const PreviewRequest& shown) {
    other = qev_testing::runOnOtherMachine([&] {
      // The second run builds its own Report from the same layout while this run's pages are still
      // in the preview.
      Report theirs(layout);  // makes its page folder, tidying the temporary folder first
      printRows(theirs, 1);
      theirs.finish();
      return theirs.pageQueue().size() == 1;
    });
    // A page counts only when its size reads back as the layout's width; a read that throws leaves
    // it uncounted.
    for (const std::string& page : shown.pages) try {
        readable += readPageSize(page).width == 8500;
      } catch (const std::exception&) {
        // counted as unreadable
      }
    // An empty answer closes the preview.
    return PreviewAnswer{};
  });
  PreviewRequest request;
  request.pages = r.pageQueue();
  preview(request);
  // The answer function captures this test's locals, so it is removed before they go.
  setPreviewAnswer(nullptr);
  if (other == qev_testing::OtherMachineRun::Unavailable)
    GTEST_SKIP() << "no pid namespace for a second machine (needs root)";
  EXPECT_EQ(other, qev_testing::OtherMachineRun::Done);
  EXPECT_EQ(readable, 2);
}

TEST(Report, ControlHandlesReachTheNamedControlWithoutASearch) {
  ReportLayout layout = smallLayout();
  // bands[5] is "totals"; its new "value" becomes its second control, after "total".
  layout.bands[5].controls.push_back(field("value", {0, 200, 0, 200}));  // a second "value"
  // The plain handle finds the "value" of the detail band, which comes before "totals" in band
  // order.
  const ControlHandle first = layout.handle("value");
  const ControlHandle inTotals = layout.handle("totals", "value");
  Report r(std::move(layout));
  // The plain handle is the control the name finds (the first in band order); the band's handle
  // is that band's own, and both stay valid once the layout moved into the report.
  EXPECT_EQ(&r.control(first), &r.control("value"));
  EXPECT_EQ(&r.control(inTotals), &r.band("totals").controls[1]);
  // Setting the text through the handle changes the control the detail band prints.
  r.control(first).text = "through the handle";
  r.print("detail");
  r.finish();
  EXPECT_NE(findText(readPageFile(r.pageQueue()[0]), "through the handle"), nullptr);

  const ReportLayout& built = r.layout();
  struct Case {
    std::function<ControlHandle()> resolve;
    const char* message;
  } cases[] = {
      {[&] { return built.handle("LOC:TYPO"); }, "no control LOC:TYPO"},
      {[&] { return built.handle("detail", "total"); }, "no control total in band detail"},
      {[&] { return built.handle("nosuch", "value"); }, "no band nosuch"},
  };
  for (const Case& c : cases) {
    try {
      c.resolve();
      ADD_FAILURE() << c.message;
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // A default handle is (-1, -1); band 0 is the page header, which has only two controls.
  EXPECT_THROW(r.control(ControlHandle{}), std::out_of_range);
  EXPECT_THROW(r.control(ControlHandle{0, 99}), std::out_of_range);
}

TEST(Report, JustificationPlacesTextInsideTheControl) {
  // Fixed metrics: a 12-point character is 100 wide; control from x 1000, 1000 wide.
  struct Case {
    Justify justify;
    const char* text;
    int decimalOffset;
    int x;
  } cases[] = {
      {Justify::Left, "12.50", 0, 1000},
      {Justify::Right, "12.50", 0, 1500},
      {Justify::Center, "12.50", 0, 1250},
      {Justify::Decimal, "12.50", 300, 1500},    // point at 1700, "12" before it
      {Justify::Decimal, "1,234.5", 300, 1200},  // "1,234" before the point
      {Justify::Decimal, "7", 300, 1600},        // no point: ends at the point's place
  };
  for (const Case& c : cases) {
    // The font is set on the band, so the control takes Arial 12 from it.
    Band b{.name = "b", .at = {0, 0, 8000, 300}, .font = Font{"Arial", 12}};
    Control ctl = field("v", {1000, 0, 1000, 200}, c.justify).showing(c.text);
    ctl.decimalOffset = c.decimalOffset;
    b.controls = {ctl};
    Page page;
    // A default context is enough, since these controls show fixed text.
    LayoutContext ctx;
    layBand(b, 0, 0, ctx, page);
    ASSERT_EQ(page.items.size(), 1u);
    EXPECT_EQ(std::get<TextItem>(page.items[0]).x, c.x)
        << c.text << " " << static_cast<int>(c.justify);
  }
}

TEST(Report, TextBlockWrapsAndStopsAtItsHeight) {
  Band b{.name = "b", .at = {0, 0, 8000, 3000}, .font = Font{"Arial", 12}};
  // A width of 1000 holds 10 characters: "the quick" (9) fits, "brown fox" (9) and "jumps over"
  // (10) follow, and adding another word would pass the width.
  Control block = textBlock("block", {0, 0, 1000, 0}).showing("the quick brown fox jumps over");
  FixedTextMeasurer m;
  double lineHeight = m.height(Font{"Arial", 12});
  struct Case {
    int height;
    std::vector<std::string> lines;
  } cases[] = {
      {0, {"the quick", "brown fox", "jumps over"}},  // no height: every line
      {static_cast<int>(lineHeight * 2), {"the quick", "brown fox"}},
      {static_cast<int>(lineHeight) - 1, {}},
  };
  for (const Case& c : cases) {
    block.at.h = c.height;
    b.controls = {block};
    Page page;
    layBand(b, 0, 0, LayoutContext{}, page);
    EXPECT_EQ(texts(page), c.lines) << c.height;
  }
}

TEST(Report, RunDateAndTimeUseTheirPictures) {
  ReportLayout layout = smallLayout();
  layout.groups.clear();
  Band& head = layout.bands[0];
  head.controls.push_back(runDate({0, 300, 0, 0}).named("date"));
  head.controls.push_back(runTime({0, 500, 0, 0}).named("time"));
  head.controls.push_back(runDate({0, 700, 0, 0}).named("longDate").withPicture("@d2"));
  Report r(layout);
  // The header's page-number control is followed by date and time controls below it.
  r.setRunDateTime(makeDate(3, 5, 2024), makeTime(17, 18, 0));
  printRows(r, 1);
  r.finish();
  Page page = readPageFile(r.pageQueue()[0]);
  // The date shows as "03/05/24" with the default "@d1" and as "03/05/2024" with "@d2".
  EXPECT_NE(findText(page, "03/05/24"), nullptr);
  EXPECT_NE(findText(page, "03/05/2024"), nullptr);
  std::vector<std::string> t = texts(page);
  EXPECT_TRUE(std::any_of(t.begin(), t.end(), [](const std::string& s) {
    // The time 17:18 is expected to show as "5:18" under "@t3", so the test checks for that text
    // anywhere on the page.
    return s.find("5:18") != std::string::npos;
  }));
}

}  // namespace
}  // namespace rt::report
