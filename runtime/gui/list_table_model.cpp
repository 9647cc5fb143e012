/*
 * Presents a list control's rows to Qt as a table model and paints its cells. The model keeps no
 * cell text: data() asks the control's list source on each call, while headers, justification,
 * tips and fallback colours come from its ListFormat, and per-cell colours and tips come only from
 * a queue-backed source. refresh() compares a text signature of the queue's columns with the last
 * one seen and adopts the queue's own format when they differ; otherwise it resets on changed
 * counts or repaints every cell. ListCellDelegate reads the model's selected-colour roles and
 * column indents while painting.
 */
#include "runtime/gui/list_table_model.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

#include "runtime/gui/qt_metrics.h"
#include "runtime/ui/tag_marks.h"

namespace rt::gui {

namespace {
// Decimal is right-aligned like Right; Left and any unlisted value end up left-aligned, all
// centred vertically.
Qt::Alignment alignmentOf(rt::ui::Justify j) {
  switch (j) {
    case rt::ui::Justify::Right:
    case rt::ui::Justify::Decimal:
      return Qt::AlignRight | Qt::AlignVCenter;
    case rt::ui::Justify::Centre:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case rt::ui::Justify::Left:
      break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}
}  // namespace

// Stores the starting counts and column signature so the first refresh() compares against the
// state the view was built with.
ListTableModel::ListTableModel(rt::ui::Control& control, rt::ui::ListFormat format, QObject* parent)
    : QAbstractTableModel(parent), control_(control), format_(std::move(format)) {
  rows_ = control_.rowCount();
  columns_ = columnCount();
  queueColumns_ = columnsOf(control_);
}

// Joins each column's queue field, header, width and picture with '~', ending each with '|'; a
// column with field 2, header Name, width 60 and picture @s20@ adds 2~Name~60~@s20@|. Non-queue
// sources give an empty string.
std::string ListTableModel::columnsOf(const rt::ui::Control& control) {
  const auto* s = dynamic_cast<const QueueColourSource*>(control.listSource());
  if (!s) return {};
  std::string columns;
  for (const rt::ui::ListColumn& c : s->queue().format().columns)
    columns += std::to_string(c.queueField) + "~" + c.header + "~" + std::to_string(c.width) + "~" +
               c.picture + "|";
  return columns;
}

int ListTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : control_.rowCount();
}

// Format columns win; without any, the source's own count with at least one; with no source, the
// single column that rowText fills.
int ListTableModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  if (!format_.columns.empty()) return static_cast<int>(format_.columns.size());
  if (auto* s = control_.listSource()) return std::max(1, s->columnCount());
  return 1;
}

// Yields null for non-queue sources or out-of-range positions, which sends colour and tip lookups
// to the column's values.
const rt::ui::ListCell* ListTableModel::cell(int row, int column) const {
  auto* s = dynamic_cast<const QueueColourSource*>(control_.listSource());
  if (!s) return nullptr;
  const auto& q = s->queue();
  if (row < 0 || static_cast<size_t>(row) >= q.size()) return nullptr;
  const auto& cells = q.row(static_cast<size_t>(row)).cells;
  if (column < 0 || static_cast<size_t>(column) >= cells.size()) return nullptr;
  return &cells[static_cast<size_t>(column)];
}

QVariant ListTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row(), col = index.column();
  const rt::ui::ListColumn* column = static_cast<size_t>(col) < format_.columns.size()
                                         ? &format_.columns[static_cast<size_t>(col)]
                                         : nullptr;
  // A tagged list's mark column shows its marks as check boxes, without the mark's text.
  const bool marks = control_.properties().get(rt::ui::kTagMarkColumnProperty).toInt() == col + 1;
  if (marks && role == Qt::CheckStateRole) {
    const std::string mark =
        control_.listSource() ? control_.listSource()->cellText(row + 1, col + 1) : "";
    // Any character other than a space ticks the box; an empty or all-space mark leaves it
    // unchecked.
    return mark.find_first_not_of(' ') == std::string::npos ? Qt::Unchecked : Qt::Checked;
  }
  switch (role) {
    case Qt::DisplayRole: {
      if (marks) return QString();
      // Pictures pad cells to their width; the blanks after the text are not shown.
      std::string text;
      // The source's cellText counts rows and columns from 1; without a source only column 0 has
      // text, from the control's own row text.
      if (auto* s = control_.listSource())
        text = s->cellText(row + 1, col + 1);
      else if (col == 0)
        text = control_.rowText(row + 1);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      return QString::fromStdString(text);
    }
    case Qt::TextAlignmentRole:
      return column ? QVariant(alignmentOf(column->justify)) : QVariant();
    case Qt::ToolTipRole: {
      if (auto* c = cell(row, col); c && !c->tip.empty()) return QString::fromStdString(c->tip);
      if (column && !column->tip.empty()) return QString::fromStdString(column->tip);
      return {};
    }
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
    case SelectedForegroundRole:
    case SelectedBackgroundRole: {
      long colour = rt::ui::kDefaultColour;
      if (auto* c = cell(row, col)) {
        colour = role == Qt::ForegroundRole       ? c->normalFg
                 : role == Qt::BackgroundRole     ? c->normalBg
                 : role == SelectedForegroundRole ? c->selectedFg
                                                  : c->selectedBg;
      }
      // A cell's colour wins unless it is kDefaultColour; then the column's colour for the same
      // role is used if set, and otherwise the default stands.
      if (colour == rt::ui::kDefaultColour && column) {
        const auto& e = column->colours;
        const auto& slot = role == Qt::ForegroundRole       ? e.normalFg
                           : role == Qt::BackgroundRole     ? e.normalBg
                           : role == SelectedForegroundRole ? e.selectedFg
                                                            : e.selectedBg;
        if (slot) colour = *slot;
      }
      QColor q = qtColour(colour);
      // An invalid colour returns no value, so the view falls back to its palette for that role.
      return q.isValid() ? QVariant(q) : QVariant();
    }
    default:
      return {};
  }
}

QVariant ListTableModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || section < 0 || static_cast<size_t>(section) >= format_.columns.size())
    return {};
  const auto& column = format_.columns[static_cast<size_t>(section)];
  if (role == Qt::DisplayRole) return QString::fromStdString(column.header);
  if (role == Qt::TextAlignmentRole) return QVariant(alignmentOf(column.headerJustify));
  return {};
}

void ListTableModel::refresh() {
  const std::string queueColumns = columnsOf(control_);
  // Checked before the counts because a rebuilt queue can keep the same number of rows and
  // columns, as when two columns swap places.
  if (queueColumns != queueColumns_) {
    beginResetModel();
    queueColumns_ = queueColumns;
    // The format is swapped between beginResetModel and endResetModel so views never pair the old
    // format with the new columns.
    format_ = dynamic_cast<const QueueColourSource*>(control_.listSource())->queue().format();
    rows_ = control_.rowCount();
    columns_ = columnCount();
    endResetModel();
    // Emitted after the reset so receivers read the new format; the return skips dataChanged,
    // since the reset already repaints.
    emit columnsChanged();
    return;
  }
  const int rows = control_.rowCount();
  const int columns = columnCount();
  if (rows != rows_ || columns != columns_) {
    beginResetModel();
    rows_ = rows;
    columns_ = columns;
    endResetModel();
    return;
  }
  // Same shape: one dataChanged from the first cell to the last repaints every cell.
  if (rows > 0 && columns > 0) emit dataChanged(index(0, 0), index(rows - 1, columns - 1));
}

void ListCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  QStyleOptionViewItem opt(option);
  initStyleOption(&opt, index);
  const QString text = opt.text;
  opt.text.clear();  // the style paints the cell's background and selection, the text comes next
  const QWidget* widget = opt.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
  if (text.isEmpty()) return;
  int indent = 0;
  Qt::Alignment align = opt.displayAlignment;
  if (auto* m = qobject_cast<const ListTableModel*>(index.model());
      m && static_cast<size_t>(index.column()) < m->format().columns.size())
    indent = units_.x(m->format().columns[static_cast<size_t>(index.column())].indent);
  QRect r = opt.rect;
  // Right-aligned text moves in from the right edge by the indent, centred text gets none, and the
  // rest moves in from the left.
  if (align & Qt::AlignRight)
    r.setRight(r.right() - indent);
  else if (!(align & Qt::AlignHCenter))
    r.setLeft(r.left() + indent);
  const bool selected = opt.state & QStyle::State_Selected;
  painter->save();
  painter->setFont(opt.font);
  painter->setPen(
      opt.palette.color(opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
                        selected ? QPalette::HighlightedText : QPalette::Text));
  painter->setClipRect(opt.rect);
  painter->drawText(r, static_cast<int>(align | Qt::TextSingleLine), text);
  painter->restore();
}

void ListCellDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  // Unselected cells keep the palette the base class set; selected ones take the row's selected
  // colours only when the model gives them.
  if (!(option->state & QStyle::State_Selected)) return;
  QVariant fg = index.data(ListTableModel::SelectedForegroundRole);
  QVariant bg = index.data(ListTableModel::SelectedBackgroundRole);
  if (fg.isValid()) option->palette.setColor(QPalette::HighlightedText, fg.value<QColor>());
  if (bg.isValid()) option->palette.setColor(QPalette::Highlight, bg.value<QColor>());
}

}  // namespace rt::gui
