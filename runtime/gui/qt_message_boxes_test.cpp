// Message boxes as Qt dialogs: the buttons shown for a button set or captions, the line breaks,
// and the value each press answers.
#include "runtime/gui/qt_message_boxes.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "runtime/gui/gui_test_support.h"

namespace rt::gui {
namespace {

using namespace rt::gui::testing;

TEST(QtMessageBoxes, ShowTheButtonsAndAnswerThePressedOne) {
  testApp();
  struct Case {
    rt::MessageRequest box;
    QStringList shown;  // button texts in order
    QString press;      // button text to click; empty: press Esc
    int answer;
  } cases[] = {
      {{"Are you sure?",
        "Question",
        rt::Icon::Question,
        rt::Button::Yes | rt::Button::No,
        {},
        rt::Button::No},
       {"&Yes", "&No"},
       "&Yes",
       rt::Button::Yes},
      {{"Retry?", "", rt::Icon::Hand, rt::Button::Retry | rt::Button::Cancel, {}, 0},
       {"&Retry", "Cancel"},
       "",
       rt::Button::Cancel},
      {{"Report Cancellation Requested!||Preview Report generated so far?",
        "Question",
        rt::Icon::Question,
        0,
        {"&Yes|&No|&Ignore"},
        2},
       {"&Yes", "&No", "&Ignore"},
       "&Ignore",
       3},
      // Esc on a box without Cancel answers its default.
      {{"Nothing to Preview.", "NOTE...", rt::Icon::Exclamation, 0, {"&Ok"}, 1}, {"&Ok"}, "", 1},
  };
  QtMessageBoxes service;
  for (const auto& c : cases) {
    QStringList seen;
    QString text;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      text = box->text();
      QAbstractButton* target = nullptr;
      for (QAbstractButton* b : box->buttons()) {
        seen << b->text();
        if (b->text() == c.press) target = b;
      }
      if (target)
        target->click();
      else
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(service.show(c.box), c.answer) << c.box.text;
    seen.sort();
    QStringList want = c.shown;
    want.sort();
    EXPECT_EQ(seen, want) << c.box.text;
    EXPECT_EQ(text, messageText(c.box.text));
  }
  EXPECT_EQ(messageText("Report Cancellation Requested!||Preview?"),
            "Report Cancellation Requested!\n\nPreview?");
}

}  // namespace
}  // namespace rt::gui
