#include "runtime/gui/control_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <cctype>
#include <exception>
#include <filesystem>

#include "runtime/core/picture.h"
#include "runtime/gui/list_table_model.h"
#include "runtime/gui/list_view.h"
#include "runtime/gui/number_entry.h"
#include "runtime/gui/pictured_entry.h"
#include "runtime/gui/text_box.h"
#include "runtime/gui/text_fit.h"
#include "runtime/gui/wrapped_label.h"

namespace rt::gui {

using rt::ui::ControlType;
namespace prop = rt::ui::prop;

SheetWidget::SheetWidget(QWidget* parent) : QFrame(parent), tabs_(new QTabBar(this)) {
  setFrameShape(QFrame::StyledPanel);
  tabs_->setDrawBase(true);
  tabs_->setExpanding(false);
}

void SheetWidget::resizeEvent(QResizeEvent* e) {
  QFrame::resizeEvent(e);
  tabs_->setGeometry(0, 0, width(), tabs_->sizeHint().height());
}

SpinWidget::SpinWidget(QWidget* parent) : QAbstractSpinBox(parent) {
  setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  setKeyboardTracking(true);
}

void SpinWidget::stepBy(int steps) {
  emit stepped(steps);
}

void SpinWidget::setPicture(const rt::Picture& picture) {
  if (picture.kind() != rt::Picture::Kind::Number) return;
  keys_ = new NumberEntryValidator(picture.number(), this);
  showRefusedKeys(*edit());
}

QValidator::State SpinWidget::validate(QString& input, int& pos) const {
  return keys_ ? keys_->validate(input, pos) : QValidator::Acceptable;
}

std::vector<rt::ui::Control*> tabsOf(rt::ui::Window& w, int sheetFeq) {
  std::vector<rt::ui::Control*> out;
  for (auto* c : w.controls())
    if (c->type() == ControlType::Tab && c->def().parent == sheetFeq) out.push_back(c);
  return out;
}

std::vector<rt::ui::Control*> radiosOf(rt::ui::Window& w, int optionFeq) {
  std::vector<rt::ui::Control*> out;
  for (auto* c : w.controls())
    if (c->type() == ControlType::Radio && c->def().parent == optionFeq) out.push_back(c);
  return out;
}

namespace {

QString text(const rt::ui::Window& w, const rt::ui::Control& c) {
  return QString::fromStdString(w.property(c.feq(), prop::Text).toString());
}

// A drawn stand-in face in one ink; the calendar's header bar in `header`.
QPixmap drawnFace(const std::string& stem, const QColor& ink, const QColor& header);

// The suite's own icon files are not installed here, and no icon file is read from the working
// folder or the data folder: any member of the folder's group could put one there (a FIFO that
// freezes the window, a crafted image for the decoders). A button that shows only its icon gets
// a stand-in instead: arrows for the calendar's month and year steps, a small drawn calendar for
// date buttons, a magnifier for lookups, and "..." for any other. The drawn faces of a disabled
// button take the disabled text colour, as a disabled caption does.
QIcon standInIcon(const std::string& name, QWidget& button) {
  std::string stem = std::filesystem::path(name).stem().string();
  for (auto& ch : stem) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  QStyle* style = button.style();
  if (stem == "MONTHMINUS") return style->standardIcon(QStyle::SP_ArrowLeft);
  if (stem == "MONTHPLUS") return style->standardIcon(QStyle::SP_ArrowRight);
  if (stem == "YEARMINUS") return style->standardIcon(QStyle::SP_MediaSeekBackward);
  if (stem == "YEARPLUS") return style->standardIcon(QStyle::SP_MediaSeekForward);
  const QPalette& palette = button.palette();
  const QColor ink = palette.color(QPalette::Active, QPalette::ButtonText);
  const QColor disabledInk = palette.color(QPalette::Disabled, QPalette::ButtonText);
  QIcon icon(drawnFace(stem, ink, QColor(0x80, 0, 0)));
  icon.addPixmap(drawnFace(stem, disabledInk, disabledInk), QIcon::Disabled);
  return icon;
}

QPixmap drawnFace(const std::string& stem, const QColor& ink, const QColor& header) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  if (stem == "CALENDAR") {
    p.setPen(ink);
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, header);
    for (int y = 8; y <= 12; y += 2)
      for (int x = 3; x <= 12; x += 3) p.fillRect(x, y, 2, 1, ink);
  } else if (stem == "LOOKUP") {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 1.5));
    p.drawEllipse(QRectF(2.5, 2.5, 7, 7));
    p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.5, 9.5), QPointF(13.5, 13.5));
  } else {
    p.setPen(ink);
    p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("..."));
  }
  p.end();
  return pixmap;
}

// Each column of the format as wide as it says, resizable where it says; width 0 hides it.
void sizeColumns(QTableView* view, const rt::ui::ListFormat& format, const DialogUnits& units) {
  for (size_t i = 0; i < format.columns.size(); ++i) {
    const auto& col = format.columns[i];
    const int section = static_cast<int>(i);
    view->horizontalHeader()->setSectionResizeMode(
        section, col.resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
    if (col.width > 0) view->setColumnWidth(section, units.x(col.width));
    view->setColumnHidden(section, col.width <= 0);  // a column of width 0 is not shown
  }
}

QWidget* createList(rt::ui::Control& c, const DialogUnits& units, QWidget* parent) {
  auto* view = new ListView(parent);
  rt::ui::ListFormat format;
  try {
    if (!c.def().format.empty()) format = rt::ui::parseListFormat(c.def().format);
  } catch (const rt::ui::ListFormatError&) {
    format = {};  // shown as plain rows
  }
  bool headers = false, colourFields = false;
  for (const auto& col : format.columns) {
    headers = headers || !col.header.empty();
    colourFields = colourFields || col.colourFields;
  }
  auto* model = new ListTableModel(c, format, view);
  view->setModel(model);
  view->setItemDelegate(new ListCellDelegate(units, view));
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setShowGrid(false);
  view->setWordWrap(false);
  view->verticalHeader()->hide();
  view->horizontalHeader()->setVisible(headers);
  view->horizontalHeader()->setHighlightSections(false);
  view->horizontalHeader()->setStretchLastSection(true);  // the last column fills the list
  view->horizontalHeader()->setMinimumSectionSize(1);     // widths are the format's, however narrow
  // Without colours of their own, lists with colour fields are shaded every second row.
  view->setAlternatingRowColors(colourFields &&
                                !dynamic_cast<const QueueColourSource*>(c.listSource()));
  sizeColumns(view, format, units);
  // A list whose owner rebuilds its columns (another order, other headers) is sized anew.
  QObject::connect(model, &ListTableModel::columnsChanged, view,
                   [view, model, units] { sizeColumns(view, model->format(), units); });
  // Columns wider than the list are cut at its edge unless the structure asks for a scroll bar.
  view->setHorizontalScrollBarPolicy(c.def().flags.hscroll ? Qt::ScrollBarAsNeeded
                                                           : Qt::ScrollBarAlwaysOff);
  view->verticalHeader()->setDefaultSectionSize(units.y(8) + 4);
  return view;
}

}  // namespace

bool isOneLine(const rt::ui::Control& c) {
  return c.def().h <= 12;
}

QWidget* createControlWidget(rt::ui::Window& w, rt::ui::Control& c, const DialogUnits& units,
                             QWidget* parent) {
  const auto& d = c.def();
  switch (c.type()) {
    case ControlType::Tab:
      return nullptr;
    case ControlType::String:
    case ControlType::Prompt: {
      // A value of several lines wraps wherever it must, and the window makes room for all of it.
      auto* l = c.type() == ControlType::String && !isOneLine(c) ? new WrappedLabel(parent)
                                                                 : new QLabel(parent);
      l->setTextFormat(Qt::PlainText);
      // A one-line label sits level with the entry beside it; taller ones start at the top.
      l->setAlignment((d.flags.centre ? Qt::AlignHCenter : Qt::AlignLeft) |
                      (d.h > 0 && d.h <= 12 ? Qt::AlignVCenter : Qt::AlignTop));
      l->setWordWrap(!isOneLine(c));  // a caption of several lines wraps within them
      return l;
    }
    case ControlType::Image: {
      auto* l = new QLabel(parent);  // no image file is read (see standInIcon)
      l->setScaledContents(d.w > 0 && d.h > 0);
      return l;
    }
    case ControlType::Region: {
      auto* r = new QWidget(parent);
      r->setAttribute(Qt::WA_TransparentForMouseEvents, false);
      return r;
    }
    case ControlType::Line: {
      auto* f = new QFrame(parent);
      f->setFrameShape(d.w >= d.h ? QFrame::HLine : QFrame::VLine);
      f->setFrameShadow(QFrame::Sunken);
      f->setAttribute(Qt::WA_TransparentForMouseEvents);  // drawn over others, clicks pass on
      return f;
    }
    case ControlType::Box:
    case ControlType::Panel: {
      auto* f = new QFrame(parent);
      f->setFrameShape(c.type() == ControlType::Box ? QFrame::Box : QFrame::StyledPanel);
      f->setFrameShadow(c.type() == ControlType::Box ? QFrame::Plain : QFrame::Sunken);
      f->setAttribute(Qt::WA_TransparentForMouseEvents);
      return f;
    }
    case ControlType::Entry: {
      auto* e = new QLineEdit(parent);
      if (d.flags.password) e->setEchoMode(QLineEdit::Password);
      if (!d.picture.empty()) {
        try {
          makePicturedEntry(*e, rt::Picture::parse(d.picture));
        } catch (const std::exception&) {
          // a picture the runtime cannot read limits nothing
        }
      }
      return e;
    }
    case ControlType::Spin: {
      auto* spin = new SpinWidget(parent);
      if (!d.picture.empty()) {
        try {
          spin->setPicture(rt::Picture::parse(d.picture));
        } catch (const std::exception&) {
          // a picture the runtime cannot read limits nothing
        }
      }
      return spin;
    }
    case ControlType::Text: {
      auto* t = new QPlainTextEdit(parent);
      t->setTabChangesFocus(true);
      limitTextBox(*t, textBoxLimit(c));
      return t;
    }
    case ControlType::Button: {
      auto* b = new QPushButton(parent);
      b->setDefault(d.flags.defaultButton);
      b->setAutoDefault(false);
      if (!d.icon.empty() && d.text.empty()) b->setIcon(standInIcon(d.icon, *b));
      return b;
    }
    case ControlType::Check:
      return new QCheckBox(parent);
    case ControlType::Group:
    case ControlType::Option:
      return new QGroupBox(parent);
    case ControlType::Radio: {
      auto* r = new QRadioButton(parent);
      r->setAutoExclusive(false);  // the option's value decides which one is on
      return r;
    }
    case ControlType::List:
      return createList(c, units, parent);
    case ControlType::Combo:
    case ControlType::DropList: {
      auto* cb = new QComboBox(parent);
      cb->setEditable(c.type() == ControlType::Combo);
      cb->setInsertPolicy(QComboBox::NoInsert);
      return cb;
    }
    case ControlType::Progress: {
      auto* p = new QProgressBar(parent);
      p->setTextVisible(false);
      return p;
    }
    case ControlType::Sheet:
      return new SheetWidget(parent);
  }
  (void)w;
  return new QWidget(parent);
}

QSize defaultControlSize(const rt::ui::Control& c, QWidget* widget, const DialogUnits& units) {
  QSize hint = widget->sizeHint();
  switch (c.type()) {
    case ControlType::Entry:
    case ControlType::Spin:
    case ControlType::Combo:
    case ControlType::DropList:
      return {units.x(40), std::max(units.y(10), hint.height())};
    case ControlType::Button:
      return {std::max(units.x(40), hint.width()), std::max(units.y(14), hint.height())};
    default:
      return hint.isValid() ? hint : QSize(units.x(40), units.y(10));
  }
}

namespace {

void setItems(QComboBox* cb, const std::vector<std::string>& items) {
  QStringList want;
  for (const auto& i : items) want << QString::fromStdString(i);
  QStringList have;
  for (int i = 0; i < cb->count(); ++i) have << cb->itemText(i);
  if (have != want) {
    cb->clear();
    cb->addItems(want);
  }
}

void applyStyle(rt::ui::Window& w, const rt::ui::Control& c, QWidget* widget) {
  const int feq = c.feq();
  QString tip = QString::fromStdString(w.property(feq, prop::Tip).toString());
  if (tip.isEmpty()) tip = QString::fromStdString(c.def().tip);
  widget->setToolTip(tip);

  rt::Value face = w.property(feq, prop::FontName);
  rt::Value size = w.property(feq, prop::FontSize);
  rt::Value style = w.property(feq, prop::FontStyle);
  if (!face.isNull() || !size.isNull() || !style.isNull()) {
    const auto& wf = w.def().font;
    widget->setFont(qtFont(face.isNull() ? wf.face : face.toString(),
                           size.isNull() ? wf.size : static_cast<int>(size.toInt()),
                           style.isNull() ? wf.style : static_cast<int>(style.toInt())));
  }
  QPalette pal = widget->palette();
  bool custom = false;
  if (rt::Value fc = w.property(feq, prop::FontColor); !fc.isNull()) {
    if (QColor q = qtColour(static_cast<long>(fc.toInt())); q.isValid()) {
      pal.setColor(QPalette::WindowText, q);
      pal.setColor(QPalette::Text, q);
      pal.setColor(QPalette::ButtonText, q);
      custom = true;
    }
  }
  if (rt::Value bg = w.property(feq, prop::Background); !bg.isNull()) {
    if (QColor q = qtColour(static_cast<long>(bg.toInt())); q.isValid()) {
      pal.setColor(QPalette::Window, q);
      pal.setColor(QPalette::Base, q);
      pal.setColor(QPalette::Button, q);
      custom = true;
    }
  }
  if (custom || widget->property("qevStyled").toBool()) {
    if (!custom) pal = widget->parentWidget() ? widget->parentWidget()->palette() : QPalette();
    widget->setPalette(pal);
    widget->setAutoFillBackground(custom);
    widget->setProperty("qevStyled", custom);
  }
}

QString withoutTrailingBlanks(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && text[end - 1] == QLatin1Char(' ')) --end;
  return text.left(end);
}

}  // namespace

void showControlState(rt::ui::Window& w, rt::ui::Control& c, QWidget* widget,
                      const DialogUnits& units, bool keepTyped) {
  (void)units;
  const int feq = c.feq();
  widget->setVisible(w.isVisible(feq));
  widget->setEnabled(w.isEnabled(feq));
  applyStyle(w, c, widget);
  const QString contents = QString::fromStdString(w.contents(feq));
  switch (c.type()) {
    case ControlType::Prompt: {
      // With a control to go to, the '&' letter is the prompt's access key (Alt+letter).
      auto* l = static_cast<QLabel*>(widget);
      const std::string caption = w.property(feq, prop::Text).toString();
      l->setText(l->buddy() ? mnemonicCaption(caption) : plainCaption(caption));
      break;
    }
    case ControlType::String: {
      const QString shown = c.binding().bound() || !c.contents().empty() ? contents : text(w, c);
      // A wrapped value's picture padding would only add blank lines.
      auto* l = static_cast<QLabel*>(widget);
      l->setText(qobject_cast<WrappedLabel*>(l) ? withoutTrailingBlanks(shown) : shown);
      break;
    }
    case ControlType::Entry:
    case ControlType::Spin: {
      auto* spin = qobject_cast<SpinWidget*>(widget);
      auto* e = spin ? spin->edit() : static_cast<QLineEdit*>(widget);
      if (spin) spin->setReadOnly(c.readOnly());
      e->setReadOnly(c.readOnly());
      // A string picture pads the value to its width; shown padded, the blanks would fill the
      // entry (it takes no more than the width) and leave no room to type after a click. A
      // number picture pads on the left: the entry aligns its number to the right instead, so
      // that a click beside the number puts the caret at its end, not among blanks.
      QString shown = spin ? contents : withoutTrailingBlanks(contents);
      if (!spin && e->alignment() & Qt::AlignRight) shown = shown.trimmed();
      if (!keepTyped) showEntryValue(*e, shown);
      break;
    }
    case ControlType::Text: {
      auto* t = static_cast<QPlainTextEdit*>(widget);
      t->setReadOnly(c.readOnly());
      // As in an entry, a string picture's padding is not shown: it would fill the box.
      const QString shown = withoutTrailingBlanks(contents);
      if (!keepTyped && t->toPlainText() != shown) t->setPlainText(shown);
      break;
    }
    case ControlType::Button:
      static_cast<QPushButton*>(widget)->setText(text(w, c));
      break;
    case ControlType::Check: {
      auto* cb = static_cast<QCheckBox*>(widget);
      cb->setText(text(w, c));
      cb->setChecked(c.checked());
      break;
    }
    case ControlType::Group:
    case ControlType::Option:
      static_cast<QGroupBox*>(widget)->setTitle(
          plainCaption(w.property(feq, prop::Text).toString()));
      break;
    case ControlType::Radio: {
      auto* r = static_cast<QRadioButton*>(widget);
      r->setText(text(w, c));
      bool on = false;
      if (rt::ui::Control* o = w.control(c.def().parent)) {
        auto radios = radiosOf(w, o->feq());
        for (size_t i = 0; i < radios.size(); ++i)
          if (radios[i] == &c) on = o->choice() == static_cast<int>(i) + 1;
        if (o->choice() == 0) on = !c.def().value.empty() && o->contents() == c.def().value;
      }
      r->setChecked(on);
      break;
    }
    case ControlType::List: {
      auto* v = static_cast<QTableView*>(widget);
      auto* m = static_cast<ListTableModel*>(v->model());
      m->refresh();
      for (int i = 1; i <= m->columnCount(); ++i) {
        rt::Value width = w.property(feq, prop::ColumnWidth, i);
        if (width.isNull()) continue;
        v->setColumnHidden(i - 1, width.toInt() <= 0);
        if (width.toInt() > 0) v->setColumnWidth(i - 1, units.x(static_cast<int>(width.toInt())));
      }
      // Headings and cells show whole: a column whose width neither the procedure nor the user
      // set grows to them.
      std::vector<bool> keep;
      for (int i = 1; i <= m->columnCount(); ++i)
        keep.push_back(!w.property(feq, prop::ColumnWidth, i).isNull());
      auto* lv = qobject_cast<ListView*>(v);
      fitColumns(*v, keep, lv ? lv->userSized() : std::vector<bool>{});
      rt::Value lineHeight = w.property(feq, prop::LineHeight);
      if (!lineHeight.isNull() && lineHeight.toInt() > 0)
        v->verticalHeader()->setDefaultSectionSize(units.y(static_cast<int>(lineHeight.toInt())));
      const int row = c.choice() - 1;
      if (row >= 0 && row < m->rowCount()) {
        if (v->currentIndex().row() != row) {
          v->setCurrentIndex(m->index(row, 0));
          v->scrollTo(m->index(row, 0));
        }
      } else if (v->currentIndex().isValid()) {
        v->clearSelection();
        v->setCurrentIndex({});
      }
      break;
    }
    case ControlType::Combo:
    case ControlType::DropList: {
      auto* cb = static_cast<QComboBox*>(widget);
      setItems(cb, c.items());
      int index = c.choice() - 1;
      if (index < 0) index = cb->findText(contents);
      if (cb->currentIndex() != index) cb->setCurrentIndex(index);
      if (cb->isEditable() && !keepTyped && cb->currentText() != contents)
        cb->setEditText(contents);
      break;
    }
    case ControlType::Progress: {
      auto* p = static_cast<QProgressBar*>(widget);
      int low = c.def().rangeLow, high = c.def().rangeHigh;
      if (low == 0 && high == 0) high = 100;
      p->setRange(low, high);
      p->setValue(std::clamp(static_cast<int>(w.value(feq).toInt()), low, high));
      break;
    }
    case ControlType::Sheet: {
      auto* tabs = static_cast<SheetWidget*>(widget)->tabBar();
      tabs->setVisible(!c.def().flags.wizard);
      auto pages = tabsOf(w, feq);
      while (tabs->count() < static_cast<int>(pages.size())) tabs->addTab(QString());
      for (size_t i = 0; i < pages.size(); ++i) {
        const int t = static_cast<int>(i);
        tabs->setTabText(t, text(w, *pages[i]));
        tabs->setTabVisible(t, !pages[i]->hidden());
        tabs->setTabEnabled(t, !pages[i]->disabled());
      }
      const int chosen = std::max(1, c.choice()) - 1;
      if (chosen < tabs->count() && tabs->currentIndex() != chosen) tabs->setCurrentIndex(chosen);
      break;
    }
    case ControlType::Image:
    case ControlType::Region:
    case ControlType::Line:
    case ControlType::Box:
    case ControlType::Panel:
    case ControlType::Tab:
      break;
  }
}

}  // namespace rt::gui
