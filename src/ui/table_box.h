#pragma once
// A read-only box of tab-separated lines (the acceleration table): the lines
// are a list model, a list view shows the rows in sight, and a delegate draws
// each line with its tabs expanded at the box's tab stops. The user can
// select rows and copy them; whatever reads the box through Qt (its model,
// accessibility) reads the current text, shown or hidden.
#include <QAbstractListModel>
#include <QListView>
#include <QString>
#include <QStringView>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTextOption>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Ui {

// The lines of a text, one row per line, each without its line end (CR LF,
// LF or a lone CR), as a text box holds them: a text that ends in a line end
// has an empty last line, and an empty text one empty line.
class TextLines : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Takes a new text. Rows that stand in both texts and differ raise
  // dataChanged (one range, from the first to the last that differs); rows
  // beyond the shorter text are inserted or removed at the end. Views thus
  // keep their current row, selection and scroll position.
  void SetText(const QString& text);
  // Takes a new text of `lines` lines that `make` writes out when something
  // first reads a line (a view painting the rows in sight, accessibility, a
  // copy): every reader below reads the new text. Rows are inserted or
  // removed at the end as for SetText; the rows both texts have raise
  // dataChanged all together.
  void SetText(int lines, std::function<QString()> make);
  // The number of lines of a text, as the model holds them.
  static int CountLines(const QString& text);
  // The lines joined by LF.
  QString Text() const;
  QStringView Line(int row) const;
  // The length of the text in characters, each line end counting as one.
  qint64 Length() const;
  // The character position where a row starts.
  qint64 RowStart(int row) const;
  // The row holding a character position (a line end belongs to its line);
  // -1 when there are no rows.
  int RowAt(qint64 position) const;
  // True while a text given with its number of lines is still to be made.
  bool Pending() const { return static_cast<bool>(make_); }

 signals:
  // Raised when a text left to be made has been written out, before the
  // reader that asked for it reads on.
  void TextMade();

 private:
  struct Split;
  static Split split(const QString& text);
  // Takes a split text, inserting or removing rows at the end.
  void take(const QString& text, Split&& lines, int before);
  // Writes out a text left to be made.
  void make() const;
  // A text still to be made, and its number of lines.
  mutable std::function<QString()> make_;
  int madeLines_ = 0;
  // At first, the one empty line of an empty text.
  QString text_;
  std::vector<qsizetype> starts_{0};  // where each line starts in text_
  std::vector<qsizetype> ends_{0};    // where each line's text ends in text_
  // Character position of each row's start, then the length of the text.
  std::vector<qint64> positions_{0, 0};
};

// Draws a row's line with its tabs at the view's tab stops, in the view's font.
class TabStopDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The box: a read-only list of lines with one vertical scroll bar, rows
// selected with the mouse and the keys (Shift and Ctrl extend), the Copy keys
// (Ctrl+C, Ctrl+Insert) and the context menu copy the selected rows as
// tab-separated lines, each ended by LF.
//
// The caret is a character position in the text (a line end counts as one):
// the view's current row is the row that holds it. Moving the current row
// puts the caret at the start of that row. While a text is still to be made
// the caret waits for it: it is held to the text's end, and its row becomes
// current, when the text is made.
class TableBox : public QListView {
  Q_OBJECT
 public:
  TableBox(QWidget* parent, const QString& name);

  // Replaces the text; the current row, the selection and the scroll position
  // stay, and the caret keeps its place (at most the end of the new text).
  // Raises Change once.
  void SetText(const QString& text);
  // The same with a text of `lines` lines made when it is first read (see
  // TextLines): a table nobody looks at costs no text. A shown box makes it
  // at once, and repaints only the rows that changed.
  void SetText(int lines, std::function<QString()> make);
  QString Text() const { return lines_.Text(); }
  qint64 TextLength() const { return lines_.Length(); }
  const TextLines& Lines() const { return lines_; }

  // Tab stops in dialog units (a quarter of the average character width).
  void SetTabStops(const std::vector<int>& dialogUnits);
  const std::vector<qreal>& TabStopPixels() const { return tabStopsPx_; }
  // The space left of the text in each row, in pixels.
  static constexpr int kTextMargin = 4;
  // Lays out `layout`'s text as one line, as a row shows it: the box's font,
  // its tab stops, no wrapping; the line starts at x = 0.
  void LayOutLine(QTextLayout& layout) const;
  // A line laid out as LayOutLine does it, kept while the line, the font and
  // the tab stops stay the same: rows a recalculation leaves as they were are
  // not laid out again.
  const QTextLayout& LaidOutLine(const QString& line) const;

  // Caret (selection end), in characters. A caret past the start makes a
  // text still to be made.
  qint64 SelEnd() const;
  // Puts the caret, as an empty selection, at a position; a position beyond
  // the end puts it at the end. The row that holds it becomes current. No
  // text still to be made is made for it.
  void SetCaret(qint64 position);
  // Puts the caret back where it stands, as SetCaret(SelEnd()) does, without
  // making a text still to be made.
  void PutCaretBack() { SetCaret(caret_); }

  // The selected rows, in order, each followed by LF (the empty line after
  // a final line end adds nothing).
  QString SelectedText() const;
  // Puts the selected rows on the clipboard.
  void Copy() const;

 signals:
  // Raised by every SetText.
  void Change();

 protected:
  bool event(QEvent* event) override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void changeEvent(QEvent* event) override;
  // Every row has the same size (uniform item sizes): new texts in rows move
  // no row, so the rows are not laid out anew as QListView does at every
  // change; the item view repaints the changed rows in sight.
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles = QList<int>()) override;

 private:
  void applyTabStops();
  // Makes the caret's row current, the caret held to the end of the text.
  void placeCaret();
  // A text left to be made is there: the caret that waited for it takes its place.
  void textMade();
  // The band above the first row, there only while the view is at the top.
  void placeTopBand();
  TextLines lines_;
  TabStopDelegate delegate_;
  std::vector<int> tabStopsDu_;
  std::vector<qreal> tabStopsPx_;
  QTextOption lineOption_;
  mutable std::unordered_map<QString, std::unique_ptr<QTextLayout>> laidOut_;
  qint64 caret_ = 0;
  bool caretWaits_ = false;  // its row becomes current when the text is made
  bool placing_ = false;     // the box itself is moving the current row
  bool showing_ = false;     // the view is laying out the rows of a box coming into sight
};

}  // namespace Ui
