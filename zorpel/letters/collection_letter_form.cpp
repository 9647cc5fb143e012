/*
 * Edits the single stored collection-letter text in a form window built from a static window
 * definition and the generic form settings. LinkAR19CollectLetter opens the file and reads its
 * first record in file order, which chooses insert when the file is empty and change otherwise. It
 * then runs UpdateAR19CollectLetter, which runs LetterForm and leaves the form's response in
 * GLOBALRESPONSE. LetterForm adds a Preview button to the generic form: it copies the window into
 * the record buffer and prints one sample letter to the previewer, never writing the row. A failed
 * read returns a failed outcome before any form opens.
 */
#include "zorpel/letters/collection_letter_form.h"

#include "common/window/form_procedure.h"
#include "globaldata/ar_records.h"
#include "globaldata/globals.h"
#include "runtime/core/message_box.h"
#include "runtime/ui/binding.h"
#include "runtime/ui/control_def_builder.h"
#include "zorpel/letters/collection_letter_module.h"
#include "zorpel/letters/collection_letter_print.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

namespace {

using rt::ui::ControlType;

// Control numbers start at 1 in the order the controls are added; kText is the first field, and
// kOk, kCancel and kHelp are wired into the settings below.
enum : int {
  kPrompt = 1,
  kText,
  kGroup,
  kLine1,
  kLine2,
  kLine3,
  kLine4,
  kNote,
  kPreview,
  kOk,
  kCancel,
  kHelp
};

const rt::ui::WindowDef& letterFormWindow() {
  // Built once on first use; every later call returns the same definition.
  static const rt::ui::WindowDef def = [] {
    rt::ui::WindowDef d;
    d.title = "Modify Collection Letter";
    d.w = 423;
    d.h = 352;
    d.icon = "TOLVEN9Q.ICO";
    d.help = "ModifyCollectionLetter.htm";
    auto add = [&d](int feq, ControlType type, std::string use, std::string text, int x, int y,
                    int w, int h, int parent = 0) -> rt::ui::ControlDef& {
      rt::ui::ControlDef& c =
          rt::ui::addControl(d, feq, type, std::move(use), std::move(text), x, y, w, h);
      c.parent = parent;
      return c;
    };
    add(kPrompt, ControlType::Prompt, "", "Letter Body", 8, 8, 100, 10);
    add(kText, ControlType::Text, "?ARLTR:Text", "", 8, 20, 237, 268).tip =
        "Collection Letter Text";
    add(kGroup, ControlType::Group, "", "Substitution Fields", 252, 20, 164, 120);
    add(kLine1, ControlType::String, "", "%1% - Total Amount Due", 258, 34, 150, 10, kGroup);
    add(kLine2, ControlType::String, "", "%2% - Total Amount Overdue", 258, 48, 150, 10, kGroup);
    add(kLine3, ControlType::String, "", "%3% - Number of Days Overdue", 258, 62, 150, 10, kGroup);
    add(kLine4, ControlType::String, "", " (From Selection Screen)", 258, 74, 150, 10, kGroup);
    add(kNote, ControlType::String, "",
        "NOTE: These Fields Are Filled In As The Letters Are Printed.", 258, 96, 150, 30, kGroup);
    add(kPreview, ControlType::Button, "", "P&review", 8, 320, 50, 16).msg =
        "Preview a sample letter";
    add(kOk, ControlType::Button, "", "&OK", 250, 320, 50, 16).msg = "Save the letter";
    add(kCancel, ControlType::Button, "", "&Cancel", 306, 320, 50, 16).msg = "Close without saving";
    add(kHelp, ControlType::Button, "", "&Help", 362, 320, 50, 16).tip = "See this window help";
    return d;
  }();
  return def;
}

cmn::ProcedureSettings formProcedureSettings() {
  cmn::ProcedureSettings s;
  s.name = "UpdateAR19CollectLetter";
  s.kind = cmn::kFormKind;
  s.firstField = kText;
  s.highlighter = false;
  s.helpButton = kHelp;
  s.files = {&glo::AR01COMPANY, &glo::AR19COLLECTLETTER};
  return s;
}

cmn::FormSettings letterFormSettings() {
  cmn::FormSettings f;
  f.file = &glo::AR19COLLECTLETTER;
  f.okButton = kOk;
  f.cancelButton = kCancel;
  f.history = {{kText, 2}};
  f.viewMessage = "View Record";
  f.insertMessage = "A/R Enter Collection Letter";
  f.changeMessage = "A/R Update Collection Letter";
  f.actionAsTitle = true;
  return f;
}

// A record count of 0 means no letter has been saved yet, which is when InitAfterRefresh shows the
// hint.
bool letterFileEmpty() {
  auto& f = glo::AR19COLLECTLETTER;
  return f.Access.Records() == 0;
}

class LetterForm : public cmn::FormProcedure {
 public:
  LetterForm() : FormProcedure(zorpelFrame(), formProcedureSettings(), letterFormSettings()) {}

  rt::ui::Level TakeAccepted() override {
    // Preview is handled here and never reaches the generic form, so the window stays open and
    // nothing is saved; every other button goes to FormProcedure.
    if (win().accepted() == kPreview) {
      previewSample();
      return rt::ui::Level::Benign;
    }
    return FormProcedure::TakeAccepted();
  }

 protected:
  const rt::ui::WindowDef& windowDef() const override { return letterFormWindow(); }
  rt::ui::Bindings bindings() override {
    return {{"ARLTR:Text", rt::ui::bindField(glo::AR19COLLECTLETTER.Text)}};
  }
  void InitAfterOpen() override {
    // A new letter is the one row, identifier 1.
    if (REQUEST == rt::ui::request::InsertRecord) glo::AR19COLLECTLETTER.CollectionAID = 1;
    FormProcedure::InitAfterOpen();
  }
  void InitAfterRefresh() override {
    FormProcedure::InitAfterRefresh();
    // Checked after every refresh, so the hint appears whenever the file holds no row.
    if (letterFileEmpty())
      rt::message("Press HELP to view a sample collection letter", "New Letter",
                  rt::Icon::Information);
  }

 private:
  // One sample letter with made-up customer data and the text as it stands, unsaved.
  void previewSample() {
    // Update copies the typed text into the record buffer first, so the sample shows the current
    // wording even though the row is not written.
    Update();
    CollectModule sample = defaultCollectChoices();
    // The run's default choices are used, changed only by the sample flag and the preview output.
    sample.SampleFlag = 'Y';
    cmn::OutputPlan plan;
    plan.choice = cmn::OutputChoice::Preview;
    runCollectionLetters(sample, std::move(plan));
  }
};

}  // namespace

cmn::WorkOutcome UpdateAR19CollectLetter() {
  LetterForm form;
  // The form's response is left in GLOBALRESPONSE for the caller; the outcome itself comes from
  // the form.
  glo::GLOBALRESPONSE = form.Run();
  return form.outcome();
}

cmn::WorkOutcome LinkAR19CollectLetter() {
  auto& f = glo::AR19COLLECTLETTER;
  if (f.Relate.Open() != 0)  // told by its file manager
    return cmn::WorkOutcome::failed("AR19COLLECTLETTER could not be opened: " + f.Access.Error(),
                                    true);
  f.Access.SetFileOrder();
  // A letter that cannot be read was told by its file: no form opens on a guess.
  const rt::ReadResult read = f.Access.TryNext();
  // The failed outcome is built first and replaced only when the read did not fail; finding no row
  // is not a failure, it selects insert.
  cmn::WorkOutcome outcome = cmn::WorkOutcome::failed(
      rt::ReadFailed(read.code(), read.text(), true, read.files()).what(), true);
  if (!read.failed()) {
    glo::GLOBALREQUEST =
        read.found() ? rt::ui::request::ChangeRecord : rt::ui::request::InsertRecord;
    outcome = UpdateAR19CollectLetter();
  }
  // Reached on both the failure path and the form path, so the file opened above is always closed.
  f.Relate.Close();
  return outcome;
}

}  // namespace zorpel

// Registers both procedures: Link as the window entry, and Update as the form entry run for a
// request that is already set.
QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, LINKAR19COLLECTLETTER, "LinkAR19CollectLetter",
                     zorpel::LinkAR19CollectLetter, "Collection letters", QEV_WINDOW,
                     "Modify Collection Letter");
QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, UPDATEAR19COLLECTLETTER, "UpdateAR19CollectLetter",
                     zorpel::UpdateAR19CollectLetter, "Collection letters", QEV_FORM,
                     "Modify Collection Letter (form for the request given)",
                     "Modify Collection Letter, for the one letter text");
