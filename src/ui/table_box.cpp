#include "ui/table_box.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTextLayout>

#include <algorithm>

namespace Ui {

// ---------------------------------------------------------------------------
struct TextLines::Split {
  std::vector<qsizetype> starts, ends;
  std::vector<qint64> positions;
};

int TextLines::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return make_ ? madeLines_ : static_cast<int>(starts_.size());
}

QVariant TextLines::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  make();
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  return Line(index.row()).toString();
}

Qt::ItemFlags TextLines::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

QStringView TextLines::Line(int row) const {
  make();
  const auto r = static_cast<std::size_t>(row);
  if (row < 0 || r >= starts_.size()) return {};
  return QStringView(text_).mid(starts_[r], ends_[r] - starts_[r]);
}

qint64 TextLines::Length() const {
  make();
  return positions_.empty() ? 0 : positions_.back();
}

qint64 TextLines::RowStart(int row) const {
  make();
  if (positions_.empty()) return 0;
  return positions_[static_cast<std::size_t>(std::clamp(row, 0, rowCount()))];
}

int TextLines::RowAt(qint64 position) const {
  make();
  if (starts_.empty()) return -1;
  // The last row whose start is at or before the position.
  const auto after = std::upper_bound(positions_.begin(), positions_.end() - 1, position);
  return std::max(0, static_cast<int>(after - positions_.begin()) - 1);
}

QString TextLines::Text() const {
  make();
  QString t;
  t.reserve(static_cast<qsizetype>(Length()));
  for (int row = 0; row < rowCount(); ++row) {
    t += Line(row);
    if (row + 1 < rowCount()) t += QLatin1Char('\n');
  }
  return t;
}

TextLines::Split TextLines::split(const QString& text) {
  Split s;
  const qsizetype n = text.size();
  qsizetype start = 0;
  // Lines end at LF (a CR before it belongs to the line end) or at a CR alone.
  while (start < n) {
    qsizetype lf = text.indexOf(QLatin1Char('\n'), start);
    if (lf < 0) lf = n;
    const qsizetype end = lf < n && lf > start && text.at(lf - 1) == QLatin1Char('\r') ? lf - 1 : lf;
    const qsizetype cr = QStringView(text).sliced(start, end - start).indexOf(QLatin1Char('\r'));
    if (cr >= 0) {
      s.starts.push_back(start);
      s.ends.push_back(start + cr);
      start += cr + 1;
      continue;
    }
    if (lf == n) break;  // the last line
    s.starts.push_back(start);
    s.ends.push_back(end);
    start = lf + 1;
  }
  // The line after the last line end, empty when the text ends in one.
  s.starts.push_back(start);
  s.ends.push_back(n);
  s.positions.reserve(s.starts.size() + 1);
  qint64 position = 0;
  for (std::size_t r = 0; r < s.starts.size(); ++r) {
    s.positions.push_back(position);
    position += s.ends[r] - s.starts[r] + (r + 1 < s.starts.size() ? 1 : 0);
  }
  s.positions.push_back(position);
  return s;
}

int TextLines::CountLines(const QString& text) { return static_cast<int>(split(text).starts.size()); }

void TextLines::make() const {
  if (!make_) return;
  const std::function<QString()> makeText = std::move(make_);
  make_ = nullptr;
  auto* self = const_cast<TextLines*>(this);
  self->text_ = makeText();
  Split lines = split(text_);
  // The maker promised its number of lines, and views already hold that many
  // rows: should the text have another number, the rows stay as promised.
  Q_ASSERT(static_cast<int>(lines.starts.size()) == madeLines_);
  const auto rows = static_cast<std::size_t>(madeLines_);
  const qint64 end = lines.positions.back();
  lines.starts.resize(rows, text_.size());
  lines.ends.resize(rows, text_.size());
  lines.positions.resize(rows + 1, end);
  self->starts_ = std::move(lines.starts);
  self->ends_ = std::move(lines.ends);
  self->positions_ = std::move(lines.positions);
  emit self->TextMade();
}

void TextLines::take(const QString& text, Split&& lines, int before) {
  const int after = static_cast<int>(lines.starts.size());
  const auto apply = [&] {
    text_ = text;
    starts_ = std::move(lines.starts);
    ends_ = std::move(lines.ends);
    positions_ = std::move(lines.positions);
  };
  if (after > before) {
    beginInsertRows(QModelIndex(), before, after - 1);
    apply();
    endInsertRows();
  } else if (after < before) {
    beginRemoveRows(QModelIndex(), after, before - 1);
    apply();
    endRemoveRows();
  } else {
    apply();
  }
}

void TextLines::SetText(const QString& text) {
  const int before = rowCount();
  // A text still to be made is replaced unseen: every row it had counts as changed.
  const bool unseen = static_cast<bool>(make_);
  make_ = nullptr;
  Split lines = split(text);

  // The rows both texts have: the first and the last one that differ.
  const int after = static_cast<int>(lines.starts.size());
  const int common = std::min(before, after);
  const auto newLine = [&](int r) {
    const auto k = static_cast<std::size_t>(r);
    return QStringView(text).mid(lines.starts[k], lines.ends[k] - lines.starts[k]);
  };
  int first = 0, last = common - 1;
  if (!unseen) {
    while (first < common && Line(first) == newLine(first)) ++first;
    while (last > first && Line(last) == newLine(last)) --last;
  }
  take(text, std::move(lines), before);
  if (first < common) emit dataChanged(index(first), index(last), {Qt::DisplayRole});
}

void TextLines::SetText(int lines, std::function<QString()> make) {
  const int before = rowCount();
  const int after = std::max(1, lines);
  // The rows stand for the new text before any of it is made.
  const auto resize = [&] {
    make_ = std::move(make);
    madeLines_ = after;
  };
  if (after > before) {
    beginInsertRows(QModelIndex(), before, after - 1);
    resize();
    endInsertRows();
  } else if (after < before) {
    beginRemoveRows(QModelIndex(), after, before - 1);
    resize();
    endRemoveRows();
  } else {
    resize();
  }
  const int common = std::min(before, after);
  if (common > 0) emit dataChanged(index(0), index(common - 1), {Qt::DisplayRole});
}

// ---------------------------------------------------------------------------
void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* box = qobject_cast<const TableBox*>(option.widget);
  if (!box) return QStyledItemDelegate::paint(painter, option, index);
  const bool selected = option.state & QStyle::State_Selected;
  const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                              : QPalette::Inactive;
  painter->save();
  if (selected) painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
  painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
  box->LaidOutLine(box->Lines().Line(index.row()).toString())
      .draw(painter, QPointF(option.rect.left() + TableBox::kTextMargin, option.rect.top()));
  if (option.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(option);
    focus.backgroundColor = option.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
    box->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, box);
  }
  painter->restore();
}

QSize TabStopDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* box = qobject_cast<const TableBox*>(option.widget);
  if (!box) return QStyledItemDelegate::sizeHint(option, index);
  const QTextLine line = box->LaidOutLine(box->Lines().Line(index.row()).toString()).lineAt(0);
  return {TableBox::kTextMargin + qCeil(line.naturalTextWidth()), qCeil(line.height())};
}

// ---------------------------------------------------------------------------
TableBox::TableBox(QWidget* parent, const QString& name) : QListView(parent), delegate_(this) {
  setObjectName(name);
  setModel(&lines_);
  setItemDelegate(&delegate_);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lineOption_.setWrapMode(QTextOption::NoWrap);
  // A blank band above the first row while the view is at the top, as a
  // text box keeps a margin above its first line; the band is the box's own
  // background, the colour of the rows.
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TableBox::placeTopBand);
  connect(&lines_, &TextLines::TextMade, this, &TableBox::textMade);
  placeTopBand();

  // The context menu: copy the selected rows, select every row.
  auto* copy = new QAction(tr("&Copy"), this);
  copy->setObjectName(name + QStringLiteral("_Copy"));
  // Every key of the platform's Copy (Ctrl+C, Ctrl+Insert): the view would
  // otherwise copy the current row alone on the others.
  copy->setShortcuts(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetShortcut);
  connect(copy, &QAction::triggered, this, &TableBox::Copy);
  auto* all = new QAction(tr("Select All"), this);
  all->setObjectName(name + QStringLiteral("_SelectAll"));
  all->setShortcut(QKeySequence::SelectAll);
  all->setShortcutContext(Qt::WidgetShortcut);
  connect(all, &QAction::triggered, this, &QAbstractItemView::selectAll);
  addAction(copy);
  addAction(all);
  setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TableBox::placeTopBand() {
  const int top = verticalScrollBar()->value() == 0 ? kTextMargin : 0;
  if (viewportMargins().top() != top) setViewportMargins(0, top, 0, 0);
}

void TableBox::scrollTo(const QModelIndex& index, ScrollHint hint) {
  // Rows are brought into view as in a view without the band (a view moved
  // off the top has none), which keeps the rows where a text box puts its
  // lines.
  if (viewportMargins().top() != 0 && index.isValid() && !viewport()->rect().contains(visualRect(index))) {
    setViewportMargins(0, 0, 0, 0);
    QListView::scrollTo(index, hint);
    placeTopBand();
    return;
  }
  QListView::scrollTo(index, hint);
}

void TableBox::SetText(const QString& text) {
  // Rows taken away under the current row move it; the caret stays put.
  placing_ = true;
  lines_.SetText(text);
  placing_ = false;
  textMade();
  emit Change();
}

void TableBox::SetText(int lines, std::function<QString()> make) {
  // A shown box paints its rows at once: the text is made now, and only the
  // rows that changed are painted anew.
  if (isVisible()) return SetText(make());
  placing_ = true;
  lines_.SetText(lines, std::move(make));
  placing_ = false;
  emit Change();
}

void TableBox::SetTabStops(const std::vector<int>& dialogUnits) {
  tabStopsDu_ = dialogUnits;
  applyTabStops();
}

void TableBox::applyTabStops() {
  // A dialog unit is a quarter of the dialog base width: the average width of
  // the letters A-Z and a-z of the box's font, rounded as Windows rounds it.
  // The font's nominal average width runs narrower than real text, and columns
  // laid out on it are too narrow for their headings.
  const int letters = QFontMetrics(font()).horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  const qreal avg = static_cast<qreal>((letters / 26 + 1) / 2);
  tabStopsPx_.clear();
  QList<QTextOption::Tab> tabs;
  for (int du : tabStopsDu_) {
    const qreal px = du * avg / 4.0;
    tabStopsPx_.push_back(px);
    tabs.append(QTextOption::Tab(px, QTextOption::LeftTab));
  }
  lineOption_.setTabs(tabs);
  laidOut_.clear();
  // Rows are as high as a line of the font, and every row is painted anew.
  scheduleDelayedItemsLayout();
  viewport()->update();
}

void TableBox::LayOutLine(QTextLayout& layout) const {
  layout.setFont(font());
  layout.setTextOption(lineOption_);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) {
    line.setLeadingIncluded(true);
    line.setPosition(QPointF(0, 0));
  }
  layout.endLayout();
}

const QTextLayout& TableBox::LaidOutLine(const QString& line) const {
  // Enough for the rows in view several times over; past it, start afresh.
  constexpr std::size_t kKept = 512;
  auto found = laidOut_.find(line);
  if (found != laidOut_.end()) return *found->second;
  if (laidOut_.size() >= kKept) laidOut_.clear();
  auto layout = std::make_unique<QTextLayout>(line);
  // The layout keeps its glyphs, so that painting the row does not shape its
  // text again.
  layout->setCacheEnabled(true);
  LayOutLine(*layout);
  return *laidOut_.emplace(line, std::move(layout)).first->second;
}

qint64 TableBox::SelEnd() const {
  // Making the text puts the caret in it.
  if (caret_ > 0 && lines_.Pending()) (void)lines_.Length();
  return caret_;
}

void TableBox::SetCaret(qint64 position) {
  caret_ = std::max<qint64>(position, 0);
  // The start of the text is row 0 whatever the text; any other position
  // waits for a text still to be made, and the selection goes at once.
  caretWaits_ = caret_ > 0 && lines_.Pending();
  if (!caretWaits_) return placeCaret();
  if (selectionModel()->hasSelection()) selectionModel()->clearSelection();
}

void TableBox::placeCaret() {
  caret_ = caret_ > 0 ? std::min(caret_, lines_.Length()) : 0;
  const int row = caret_ > 0 ? lines_.RowAt(caret_) : (lines_.rowCount() > 0 ? 0 : -1);
  const QModelIndex at = row < 0 ? QModelIndex() : lines_.index(row);
  QItemSelectionModel* selection = selectionModel();
  if (at == selection->currentIndex() && !selection->hasSelection()) return;
  placing_ = true;
  selection->setCurrentIndex(at, QItemSelectionModel::Clear);
  placing_ = false;
}

void TableBox::textMade() {
  caret_ = std::min(caret_, lines_.Length());
  if (!caretWaits_ || showing_) return;
  caretWaits_ = false;
  placeCaret();
}

bool TableBox::event(QEvent* event) {
  if (event->type() != QEvent::Show || !caretWaits_) return QListView::event(event);
  // A box coming into sight with a caret waiting: the view lays out the rows
  // of the new text first, then the caret's row becomes current and the view
  // brings it into sight.
  showing_ = true;
  const bool handled = QListView::event(event);
  showing_ = false;
  if (caretWaits_) {
    caretWaits_ = false;
    placeCaret();
  }
  return handled;
}

void TableBox::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QListView::currentChanged(current, previous);
  if (placing_) return;
  caretWaits_ = false;
  caret_ = current.isValid() ? lines_.RowStart(current.row()) : 0;
}

void TableBox::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
  // The item view looks up the place of every changed row to repaint it: a
  // shown box names only the changed rows in sight, unless accessibility
  // follows every change.
  if (!isVisible() || QAccessible::isActive() || !topLeft.isValid() || !bottomRight.isValid())
    return QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
  const QModelIndex top = indexAt(QPoint(0, 0));
  if (!top.isValid()) return;  // no row in sight
  const QModelIndex bottom = indexAt(QPoint(0, viewport()->height() - 1));
  const int first = std::max(topLeft.row(), top.row());
  const int last = bottom.isValid() ? std::min(bottomRight.row(), bottom.row()) : bottomRight.row();
  if (first <= last) QAbstractItemView::dataChanged(lines_.index(first), lines_.index(last), roles);
}

void TableBox::changeEvent(QEvent* event) {
  QListView::changeEvent(event);
  if (event->type() == QEvent::FontChange) applyTabStops();
}

QString TableBox::SelectedText() const {
  QModelIndexList rows = selectionModel()->selectedRows();
  std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  QString text;
  for (const QModelIndex& row : rows) {
    // The empty line after a final line end adds nothing.
    const bool emptyLast = row.row() + 1 == lines_.rowCount() && lines_.Line(row.row()).isEmpty();
    if (emptyLast) break;
    text += lines_.Line(row.row());
    text += QLatin1Char('\n');
  }
  return text;
}

void TableBox::Copy() const {
  const QString text = SelectedText();
  if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

}  // namespace Ui
