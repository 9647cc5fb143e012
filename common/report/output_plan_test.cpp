// The plan a window hands to its report: which outputs it makes, and the PDF name it owns.
#include "common/report/output_plan.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "common/module_variables.h"
#include "globaldata/globals.h"
#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"
#include "testing/recording_message_boxes.h"

namespace cmn {
namespace {

class OutputPlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root =
        std::filesystem::temp_directory_path() / ("output_plan_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data");
    rt::Paths::setDataFolder(root / "data");
    rt::setMessageBoxService(boxes);
    glo::GLO_CURRENTCODE = "01";
  }
  void TearDown() override {
    rt::setMessageBoxService(nullptr);
    rt::Paths::reset();
    std::filesystem::remove_all(root);
  }
  size_t filesIn(const std::filesystem::path& dir) const {
    if (!std::filesystem::exists(dir)) return 0;
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
  }

  std::filesystem::path root;
  std::shared_ptr<rt::RecordingMessageBoxes> boxes = std::make_shared<rt::RecordingMessageBoxes>();
};

TEST_F(OutputPlanTest, EachButtonGetsItsOutputsAndAnUnusedNameLeavesNoFile) {
  const std::filesystem::path cr = root / "data" / "REPORTS" / "CR";
  struct Case {
    OutputChoice choice;
    bool reserves, previews;
  };
  for (const Case c :
       {Case{OutputChoice::Print, false, false}, Case{OutputChoice::Preview, true, true},
        Case{OutputChoice::Pdf, true, false}}) {
    SCOPED_TRACE(static_cast<int>(c.choice));
    {
      auto plan = OutputPlan::forChoice(c.choice, "REPORTS\\CR\\CLEARDTRANS");
      ASSERT_TRUE(plan);
      EXPECT_EQ(plan->pdf.has_value(), c.reserves);
      EXPECT_EQ(filesIn(cr) > 0, c.reserves);  // the name is taken on disk while the plan holds it
      plan->csvPath = "C:\\OUT\\REG.CSV";
      auto outputs = MakeReportOutputs(*plan);
      ASSERT_EQ(outputs.size(), 2u);
      EXPECT_EQ(outputs[0]->previews(), c.previews);
      EXPECT_NE(dynamic_cast<CsvCopy*>(outputs[1].get()), nullptr);
      EXPECT_FALSE(plan->pdf);  // the reservation moved into the output
    }
    EXPECT_EQ(filesIn(cr), 0u);  // nothing written: the name was given up
  }
  EXPECT_TRUE(boxes->requests().empty());
}

// An exported procedure's plan from its run flags and the module's PDF name: a preview or PDF
// writes into the name its caller reserved (a Windows name mapped to this machine), else reserves
// one under the stem when it starts; a print takes neither and leaves the reserved name as it is.
TEST_F(OutputPlanTest, AModulesPlanUsesItsPdfNameForAPreviewOrPdfOnly) {
  const std::filesystem::path cr = root / "data" / "REPORTS" / "CR";
  std::filesystem::create_directories(cr);
  const std::filesystem::path reserved = cr / "CLEARDTRANS24030500101.PDF";
  struct Case {
    OutputChoice choice;
    std::string pdfName;
    bool adopts;
    bool stem;
  } cases[] = {
      {OutputChoice::Print, reserved.string(), false, false},
      {OutputChoice::Preview, reserved.string(), true, true},
      {OutputChoice::Pdf, (root / "data").string() + "\\REPORTS\\CR\\CLEARDTRANS24030500101.PDF  ",
       true, true},
      {OutputChoice::Pdf, "", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.choice));
    std::ofstream{reserved};
    {
      OutputPlan plan = OutputPlan::forModule(c.choice, "REPORTS\\CR\\CLEARDTRANS", c.pdfName);
      EXPECT_EQ(plan.choice, c.choice);
      EXPECT_EQ(plan.pdfFolderAndStem.empty(), !c.stem);
      ASSERT_EQ(plan.pdf.has_value(), c.adopts);
      if (c.adopts) {
        EXPECT_EQ(plan.pdf->path(), reserved);
      }
      auto outputs = MakeReportOutputs(plan);
    }
    // A name a run adopted and wrote nothing into is given up; any other stays the caller's.
    EXPECT_EQ(std::filesystem::exists(reserved), !c.adopts);
  }
}

// A file its caller names on this machine is held under that very name: an existing file whose
// name differs only by case (another customer's statement, say) is not taken for it.
TEST_F(OutputPlanTest, APlanForANamedFileHoldsThatNameAsGiven) {
  const std::filesystem::path state = root / "data" / "REPORTS" / "AR" / "STATE";
  std::filesystem::create_directories(state);
  std::ofstream{state / "abc050324.PDF"} << "earlier";
  const std::filesystem::path named = state / "ABC050324.PDF";
  for (OutputChoice choice : {OutputChoice::Print, OutputChoice::Preview, OutputChoice::Pdf}) {
    SCOPED_TRACE(static_cast<int>(choice));
    OutputPlan plan = OutputPlan::forFile(choice, named);
    EXPECT_EQ(plan.choice, choice);
    EXPECT_TRUE(plan.pdfFolderAndStem.empty());
    ASSERT_EQ(plan.pdf.has_value(), choice != OutputChoice::Print);
    if (plan.pdf) {
      EXPECT_EQ(plan.pdf->path(), named);
    }
  }
  EXPECT_TRUE(std::filesystem::exists(state / "abc050324.PDF"));
}

// Buttons and run flags become an output in one place; the flag that wins when both are on is the
// report's own.
TEST(OutputChoiceOfTest, TheFlagThatIsOnWinsAndTheReportsOrderDecidesWhenBothAre) {
  struct Case {
    bool pdf, preview;
    FlagOrder order;
    OutputChoice expected;
  } cases[] = {
      {false, false, FlagOrder::PdfFirst, OutputChoice::Print},
      {false, false, FlagOrder::PreviewFirst, OutputChoice::Print},
      {true, false, FlagOrder::PdfFirst, OutputChoice::Pdf},
      {true, false, FlagOrder::PreviewFirst, OutputChoice::Pdf},
      {false, true, FlagOrder::PdfFirst, OutputChoice::Preview},
      {false, true, FlagOrder::PreviewFirst, OutputChoice::Preview},
      {true, true, FlagOrder::PdfFirst, OutputChoice::Pdf},
      {true, true, FlagOrder::PreviewFirst, OutputChoice::Preview},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OutputChoiceOf(c.pdf, c.preview, c.order), c.expected)
        << c.pdf << c.preview << static_cast<int>(c.order);
}

TEST(ModuleVariablesTest, SnapshotsAreCopiesAndOneWindowHoldsTheRunningFlag) {
  struct Values {
    int order = 1;
  };
  ModuleVariables<Values> module;
  Values taken = module.snapshot();
  module.update([](Values& v) { v.order = 2; });
  EXPECT_EQ(taken.order, 1);
  EXPECT_EQ(module.read([](const Values& v) { return v.order; }), 2);
  {
    RunningClaim<Values> first(module);
    RunningClaim<Values> second(module);
    EXPECT_TRUE(first.held());
    EXPECT_FALSE(second.held());
  }
  EXPECT_FALSE(module.running());  // released by the one that held it, not by the refused one
}

}  // namespace
}  // namespace cmn
