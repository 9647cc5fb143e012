#pragma once
// The rows of a list control as a Qt table model: cells from the control's list source (or its
// items), headers, justification and tips from the list format, and the colours of each cell
// when the rows carry colour fields (a queue shown through QueueColourSource).
// Thread-safety: GUI thread only; reads the window model, which lives on that thread too.

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <memory>
#include <string>

#include "runtime/gui/qt_metrics.h"
#include "runtime/ui/control.h"
#include "runtime/ui/list_format.h"
#include "runtime/ui/list_queue.h"

namespace rt::gui {

// Any list shown from a queue carries its rows' colours and tips; the model paints them.
using QueueColourSource = rt::ui::QueueListSource;

class ListTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // Custom role: the cell's selected foreground and background (QColor; invalid = default).
  static constexpr int SelectedForegroundRole = Qt::UserRole + 1;
  static constexpr int SelectedBackgroundRole = Qt::UserRole + 2;

  ListTableModel(rt::ui::Control& control, rt::ui::ListFormat format, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;

  // Re-reads the rows: a reset when their number changed, else a repaint of every cell. A queue
  // whose columns its owner rebuilt since the last look (another order, other headers) is shown
  // in its new columns from then on, and columnsChanged() tells the view.
  void refresh();
  const rt::ui::ListFormat& format() const { return format_; }

 signals:
  void columnsChanged();

 private:
  const rt::ui::ListCell* cell(int row, int column) const;
  // The queue's columns as they were when last seen; empty when the rows come from no queue.
  static std::string columnsOf(const rt::ui::Control& control);
  rt::ui::Control& control_;
  rt::ui::ListFormat format_;
  std::string queueColumns_;
  int rows_ = 0;
  int columns_ = 0;
};

// Paints selected cells in their own selected colours when the rows give them, and each
// cell's text at its column's indent (dialog units) from the cell's edge, without the style's
// own text margins: a column as wide as the format makes it holds what the format meant it to.
class ListCellDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  ListCellDelegate(const DialogUnits& units, QObject* parent)
      : QStyledItemDelegate(parent), units_(units) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  DialogUnits units_;
};

}  // namespace rt::gui
