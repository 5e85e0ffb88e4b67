// The table box: its lines as a list model, what Qt reads of it shown or
// hidden, a rewrite that keeps the view where it was, copying rows.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QBackingStore>
#include <QClipboard>
#include <QImage>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/table_box.h"

using namespace Ui;

namespace {

// A table of `rows` rows; rows from `changedFrom` on carry other numbers, as
// after a ratio change.
QString table(int rows, int changedFrom = 1 << 30, int shift = 0, const char* end = "\r\n") {
  QString t = QStringLiteral("Time\tSpeed\tEngine RPM") + QLatin1String(end);
  for (int i = 0; i < rows; ++i)
    t += QString::number(i * 0.1) + QStringLiteral("s\t") + QString::number(i * 3) + QStringLiteral(" km/h\t") +
         QString::number(2000 + i * 17 + (i >= changedFrom ? shift : 0)) + QStringLiteral(" rpm") + QLatin1String(end);
  return t;
}

// The text as a plain text box reads it back: every line end one LF.
QString asRead(QString text) {
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// The rows, as Qt's model interface gives them.
QStringList modelRows(const TableBox& box) {
  QStringList rows;
  const QAbstractItemModel* m = box.model();
  for (int r = 0; r < m->rowCount(); ++r) rows << m->data(m->index(r, 0)).toString();
  return rows;
}

struct TableBoxes : ::testing::Test {
  QWidget root;
  TableBox* box = nullptr;
  TableBox* fresh = nullptr;  // takes only the final text
  void SetUp() override {
    root.resize(700, 500);
    box = new TableBox(&root, "Box");
    fresh = new TableBox(&root, "Fresh");
    for (TableBox* b : {box, fresh}) {
      Place(b, 0, 0, 9375, 3015);
      b->SetTabStops({28, 84, 132});
      b->setFocusPolicy(Qt::NoFocus);  // no focus frame in either picture
    }
    root.show();
    fresh->hide();
    QApplication::processEvents();
  }
  // What `box` shows at a scroll position against a box that took `text` at once.
  void expectSamePicture(const QString& text, int scroll) {
    fresh->SetText(text);
    box->hide();
    fresh->show();
    QApplication::processEvents();
    fresh->verticalScrollBar()->setValue(scroll);
    QApplication::processEvents();
    const QImage expected = fresh->grab().toImage();
    fresh->hide();
    box->show();
    box->verticalScrollBar()->setValue(scroll);
    QApplication::processEvents();
    EXPECT_EQ(box->grab().toImage(), expected) << "scrolled to " << scroll;
  }
};

}  // namespace

// Lines, read-back text and length for texts with every kind of line end.
TEST(TableBoxText, RowsTextAndLengthOfEveryKindOfLineEnd) {
  struct Case {
    QString text;
    QStringList rows;
  };
  const Case cases[] = {
      {QString(), {""}},
      {QStringLiteral("a\tb"), {"a\tb"}},
      {QStringLiteral("a\tb\r\n"), {"a\tb", ""}},
      {QStringLiteral("a\r\n\r\nb"), {"a", "", "b"}},
      {QStringLiteral("a\nb\n"), {"a", "b", ""}},
      {QStringLiteral("a\rb\r\n\n"), {"a", "b", "", ""}},
      {QStringLiteral("\r\n"), {"", ""}},
      {QStringLiteral("\r"), {"", ""}},
  };
  QWidget root;
  TableBox box(&root, "Box");
  EXPECT_EQ(modelRows(box), QStringList{QString()});  // a new box holds an empty text
  EXPECT_EQ(box.TextLength(), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    box.SetText(c.text);
    EXPECT_EQ(modelRows(box), c.rows);
    EXPECT_EQ(box.Text(), asRead(c.text));
    EXPECT_EQ(box.TextLength(), asRead(c.text).size());
  }
}

// Qt's own interfaces read the current table while the box has never been
// shown: the model's rows, and the accessible cells through rewrites that keep
// the number of rows (as a drag of a slider makes them).
TEST(TableBoxText, QtReadsTheCurrentTextWhileHidden) {
  QWidget root;
  TableBox box(&root, "Box");
  Place(&box, 0, 0, 9375, 3015);
  root.show();
  box.hide();
  QApplication::processEvents();
  const auto accessibleCells = [&box] {
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&box);
    QStringList cells;
    for (int i = 0; view && i < view->childCount(); ++i)
      if (QAccessibleInterface* cell = view->child(i)) cells << cell->text(QAccessible::Name);
    return cells.join(QLatin1Char('|')).toStdString();
  };
  for (const QString& text : {table(30), table(12), QString(), table(40, 0, 3, "\n"), table(40, 10, 5), table(40, 39, 2)}) {
    box.SetText(text);
    const QStringList lines = asRead(text).split(QLatin1Char('\n'));
    EXPECT_EQ(modelRows(box), lines);
  }
  for (const QString& text : {table(40, 10, 5), table(40, 20, 6), table(40, 0, 1)}) {
    box.SetText(text);
    EXPECT_EQ(accessibleCells(), asRead(text).split(QLatin1Char('\n')).join(QLatin1Char('|')).toStdString());
  }
  EXPECT_FALSE(box.isVisible());
}

// A text made on first read: nothing is made until something reads the box,
// and then Qt's model, accessibility and the box's own readers all see it,
// with the rows the text has; a made text and a plain one mix freely.
TEST(TableBoxText, ATextMadeWhenFirstReadIsWhatQtReads) {
  QWidget root;
  TableBox box(&root, "Box");
  Place(&box, 0, 0, 9375, 3015);
  root.show();
  box.hide();
  QApplication::processEvents();
  int made = 0;
  const auto later = [&made](const QString& text) {
    return std::function<QString()>([&made, text] {
      ++made;
      return text;
    });
  };
  QSignalSpy inserted(box.model(), &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(box.model(), &QAbstractItemModel::rowsRemoved);
  for (const QString& text : {table(30), table(12), table(40, 10, 5), QString(), table(40, 39, 2), table(3)}) {
    SCOPED_TRACE(text.left(40).toStdString());
    const int rowsBefore = box.model()->rowCount();
    const QStringList lines = asRead(text).split(QLatin1Char('\n'));
    made = 0;
    box.SetText(TextLines::CountLines(text), later(text));
    box.SetCaret(0);
    EXPECT_EQ(made, 0) << "made before anything read it";
    EXPECT_EQ(box.model()->rowCount(), lines.size());
    EXPECT_EQ(inserted.size() + removed.size(), lines.size() == rowsBefore ? 0 : 1);
    inserted.clear();
    removed.clear();
    EXPECT_EQ(modelRows(box), lines);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(box.Text(), asRead(text));
    EXPECT_EQ(box.TextLength(), asRead(text).size());
    EXPECT_EQ(made, 1) << "made more than once";
  }
  // A made text replaced before anyone read it is never made.
  made = 0;
  box.SetText(TextLines::CountLines(table(20)), later(table(20)));
  box.SetText(table(25));
  EXPECT_EQ(made, 0);
  EXPECT_EQ(modelRows(box), asRead(table(25)).split(QLatin1Char('\n')));
  box.SetText(TextLines::CountLines(table(40, 0, 1)), later(table(40, 0, 1)));
  QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&box);
  ASSERT_NE(view, nullptr);
  ASSERT_GT(view->childCount(), 1);
  EXPECT_EQ(view->child(1)->text(QAccessible::Name), asRead(table(40, 0, 1)).split(QLatin1Char('\n')).at(1));
  // The caret past the start reads the new length.
  box.SetCaret(1 << 20);
  EXPECT_EQ(box.SelEnd(), asRead(table(40, 0, 1)).size());
}

// A caret past the start, put back after every rewrite of a hidden box (as
// every run does), makes no text: the caret waits for the text, and when
// something reads the box it stands where it was put, at most at the end of
// the new text, on its row, with no selection.
TEST(TableBoxText, ACaretPutBackWhileHiddenMakesNoText) {
  QWidget root;
  TableBox box(&root, "Box");
  Place(&box, 0, 0, 9375, 3015);
  root.show();
  box.hide();
  QApplication::processEvents();
  int made = 0;
  const auto later = [&made](const QString& text) {
    return std::function<QString()>([&made, text] {
      ++made;
      return text;
    });
  };
  enum class Put { Caret, Row };
  struct Case {
    Put how;
    qint64 caret;  // or the row moved to
    QString last;  // the last rewrite
  };
  const Case cases[] = {
      {Put::Caret, 2000, table(300, 10, 7)},      // well inside every text
      {Put::Row, 40, table(320, 0, 3)},           // a row picked: the caret at its start
      {Put::Caret, 70000, table(3000, 900, 1)},   // beyond 16 bits
      {Put::Caret, 15000, table(20, 5, 1)},       // beyond the end of the last text
      {Put::Caret, 0, table(50, 0, 2)},           // the start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caret);
    box.SetText(table(3000));
    if (c.how == Put::Row) {
      box.selectionModel()->setCurrentIndex(box.model()->index(static_cast<int>(c.caret), 0),
                                            QItemSelectionModel::ClearAndSelect);
    } else {
      box.SetCaret(c.caret);
      box.selectionModel()->select(box.model()->index(7, 0), QItemSelectionModel::Select);
    }
    const qint64 caret = box.SelEnd();
    ASSERT_EQ(caret, c.how == Put::Row ? box.Lines().RowStart(static_cast<int>(c.caret)) : c.caret);
    made = 0;
    for (const QString& text : {table(3000, 100, 4), table(3100, 200, 1), c.last}) {
      box.SetText(TextLines::CountLines(text), later(text));
      box.PutCaretBack();
    }
    EXPECT_EQ(made, 0) << "made before anything read it";
    EXPECT_TRUE(box.Lines().Pending());
    EXPECT_FALSE(box.selectionModel()->hasSelection());
    const qint64 expected = std::min<qint64>(caret, asRead(c.last).size());
    if (caret == 70000) {
      ASSERT_EQ(expected, 70000);
    }
    EXPECT_EQ(box.SelEnd(), expected);
    EXPECT_EQ(made, caret > 0 ? 1 : 0);
    EXPECT_EQ(box.Text(), asRead(c.last));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(box.currentIndex().row(), expected > 0 ? box.Lines().RowAt(expected) : 0);
    EXPECT_FALSE(box.selectionModel()->hasSelection());
  }
  // A waiting caret read by Qt's model is placed as well, and a text given
  // whole takes it too.
  box.SetText(table(300));
  box.SetCaret(5000);
  const int rowBefore = box.currentIndex().row();
  const QString longerRows = table(250, 0, 100000);
  box.SetText(TextLines::CountLines(longerRows), later(longerRows));
  box.PutCaretBack();
  (void)box.model()->data(box.model()->index(3, 0));
  EXPECT_EQ(box.currentIndex().row(), box.Lines().RowAt(5000));
  EXPECT_NE(box.currentIndex().row(), rowBefore);
  box.SetText(TextLines::CountLines(table(300, 0, 1)), later(table(300, 0, 1)));
  box.PutCaretBack();
  box.SetText(table(40));
  EXPECT_EQ(box.SelEnd(), asRead(table(40)).size());
  EXPECT_EQ(box.currentIndex().row(), box.model()->rowCount() - 1);
}

// A box shown with a caret waiting makes its text once and shows the caret's
// row, current and in view, scrolled as a box whose caret was put in the same
// text while hidden.
TEST_F(TableBoxes, AWaitingCaretIsInViewWhenTheBoxIsShown) {
  QString shortLines;  // the caret's row far below the rows of the text before
  for (int i = 0; i < 4000; ++i) shortLines += QString::number(i % 10) + QStringLiteral("\r\n");
  for (const QString& text : {table(300, 50, 3), shortLines}) {
    SCOPED_TRACE(text.size());
    // What a box does that takes the text at once while hidden.
    fresh->SetText(table(300));
    fresh->SetCaret(5000);
    fresh->show();
    QApplication::processEvents();
    fresh->hide();
    fresh->SetText(text);
    fresh->SetCaret(5000);
    fresh->show();
    QApplication::processEvents();
    const int scroll = fresh->verticalScrollBar()->value();
    fresh->hide();

    box->SetText(table(300));
    box->verticalScrollBar()->setValue(0);
    box->SetCaret(5000);
    QApplication::processEvents();
    box->hide();
    QApplication::processEvents();
    int made = 0;
    box->SetText(TextLines::CountLines(text), [&made, text] {
      ++made;
      return text;
    });
    box->PutCaretBack();
    EXPECT_EQ(made, 0);
    box->show();
    QApplication::processEvents();
    EXPECT_EQ(made, 1);
    const int row = box->Lines().RowAt(5000);
    EXPECT_EQ(box->currentIndex().row(), row);
    EXPECT_TRUE(box->viewport()->rect().contains(box->visualRect(box->model()->index(row, 0)))) << row;
    EXPECT_EQ(box->verticalScrollBar()->value(), scroll);
    EXPECT_EQ(box->SelEnd(), 5000);
  }
}

// Rewrites of every kind leave the box reading and looking as a box that took
// only the last text: changed rows inside, a longer and a shorter table, other
// line ends, nothing at all.
TEST_F(TableBoxes, RewritesLookAndReadAsTheLastTextAtOnce) {
  const std::vector<QString> texts = {table(300),       table(300, 200, 5), table(300, 2, 7),   table(320, 250, 1),
                                      table(20, 5, 3),  table(50, 0, 0, "\n"), QString(),        table(200, 150, 2)};
  for (const QString& text : texts) box->SetText(text);
  for (const QString& text : {texts.back(), table(200, 0, 4)}) {
    box->SetText(text);
    EXPECT_EQ(modelRows(*box), asRead(text).split(QLatin1Char('\n')));
    EXPECT_EQ(box->Text(), asRead(text));
    for (int scroll : {0, 90, box->verticalScrollBar()->maximum()}) expectSamePicture(text, scroll);
  }
}

// A rewrite tells views exactly which rows changed.
TEST_F(TableBoxes, ARewriteNamesTheRowsThatChanged) {
  box->SetText(table(300));
  QSignalSpy changed(box->model(), &QAbstractItemModel::dataChanged);
  QSignalSpy inserted(box->model(), &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(box->model(), &QAbstractItemModel::rowsRemoved);
  QSignalSpy reset(box->model(), &QAbstractItemModel::modelReset);
  box->SetText(table(300, 120, 4));  // rows 121 on (the heading is row 0)
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed[0][0].toModelIndex().row(), 121);
  EXPECT_EQ(changed[0][1].toModelIndex().row(), 300);
  box->SetText(table(300, 120, 4));  // the same text
  EXPECT_EQ(changed.count(), 1);
  // Ten rows more: the empty line after the last line end (row 301) takes
  // a row's text, and rows 302 to 311 come in after it.
  box->SetText(table(310, 120, 4));
  ASSERT_EQ(inserted.count(), 1);
  EXPECT_EQ(inserted[0][1].toInt(), 302);
  EXPECT_EQ(inserted[0][2].toInt(), 311);
  ASSERT_EQ(changed.count(), 2);
  EXPECT_EQ(changed[1][0].toModelIndex().row(), 301);
  EXPECT_EQ(changed[1][1].toModelIndex().row(), 301);
  box->SetText(table(100, 50, 1));
  ASSERT_EQ(removed.count(), 1);
  EXPECT_EQ(removed[0][1].toInt(), 102);
  EXPECT_EQ(removed[0][2].toInt(), 311);
  ASSERT_EQ(changed.count(), 3);
  EXPECT_EQ(changed[2][0].toModelIndex().row(), 51);
  EXPECT_EQ(changed[2][1].toModelIndex().row(), 101);
  EXPECT_EQ(reset.count(), 0);
}

// A rewrite of a shown box repaints the rows it changed that are in sight and
// nothing else, and the box on the screen then shows what a box painted
// afresh shows.
TEST_F(TableBoxes, AShownRewriteRepaintsTheChangedRowsInSight) {
  struct Paints : QObject {
    QRegion region;
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) {
        ++count;
        region += static_cast<QPaintEvent*>(e)->region();
      }
      return false;
    }
  } paints;
  box->viewport()->installEventFilter(&paints);
  // What the window's backing store holds of the box: what the screen shows.
  const auto onScreen = [this] {
    QBackingStore* store = root.backingStore();
    EXPECT_EQ(store->paintDevice()->devType(), QInternal::Image);
    const auto* image = static_cast<const QImage*>(store->paintDevice());
    return image->copy(QRect(box->mapTo(&root, QPoint(0, 0)), box->size())).convertToFormat(QImage::Format_RGB32);
  };
  const auto rowRect = [this](int row) { return box->visualRect(box->model()->index(row, 0)); };
  struct Case {
    int scroll;      // the top row in sight
    int changedFrom; // first changed row of the table (the heading is row 0)
    bool inSight;    // changed rows are in sight
  };
  const Case cases[] = {{0, 120, false}, {0, 6, true}, {120, 260, false}, {120, 125, true}, {120, 60, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scrolled to " << c.scroll << ", changed from " << c.changedFrom);
    box->SetText(table(300));
    box->verticalScrollBar()->setValue(c.scroll);
    QApplication::processEvents();
    const int top = box->indexAt(QPoint(0, 0)).row();
    ASSERT_GE(top, c.scroll);
    paints.region = QRegion();
    paints.count = 0;
    box->SetText(table(300, c.changedFrom, 7));
    QApplication::processEvents();
    if (!c.inSight) {
      EXPECT_EQ(paints.count, 0);
    } else {
      const int first = std::max(top, c.changedFrom + 1);
      EXPECT_TRUE(paints.region.contains(rowRect(first)));
      EXPECT_TRUE(paints.region.contains(rowRect(first + 3)));
      if (first > top) {
        EXPECT_FALSE(paints.region.intersects(rowRect(first - 1)));
      }
    }
    EXPECT_EQ(onScreen(), box->grab().toImage().convertToFormat(QImage::Format_RGB32));
  }
}

// The scroll position, the current row and a selection survive a rewrite.
TEST_F(TableBoxes, ViewCurrentRowAndSelectionStayThroughARewrite) {
  box->SetText(table(300));
  QApplication::processEvents();
  box->verticalScrollBar()->setValue(120);
  box->selectionModel()->setCurrentIndex(box->model()->index(125, 0), QItemSelectionModel::ClearAndSelect);
  box->selectionModel()->select(box->model()->index(126, 0), QItemSelectionModel::Select);
  const qint64 caret = box->SelEnd();
  for (const QString& text : {table(300, 100, 9), table(300, 130, 2), table(340, 0, 1)}) {
    box->SetText(text);
    QApplication::processEvents();
    EXPECT_EQ(box->verticalScrollBar()->value(), 120);
    EXPECT_EQ(box->currentIndex().row(), 125);
    EXPECT_EQ(box->SelectedText(), modelRows(*box).mid(125, 2).join(QLatin1Char('\n')) + QLatin1Char('\n'));
    EXPECT_EQ(box->SelEnd(), caret);
  }
}

// The caret is a character position; the row holding it is the current row
// (the end of a text ending in a line end is on the empty line after it), and
// the user's moves put it at the start of the row they reach.
TEST_F(TableBoxes, CaretAndCurrentRow) {
  const QString text = table(300);
  box->SetText(text);
  const QStringList lines = asRead(text).split(QLatin1Char('\n'));
  const qint64 third = lines[0].size() + 1 + lines[1].size() + 1;  // where row 2 starts
  struct Case {
    qint64 put, read;
    int row;
  };
  const Case cases[] = {{0, 0, 0}, {third - 1, third - 1, 1}, {third, third, 2}, {third + 3, third + 3, 2},
                        {70000, box->TextLength(), 301}, {-5, 0, 0}};
  for (const Case& c : cases) {
    box->SetCaret(c.put);
    EXPECT_EQ(box->SelEnd(), c.read) << c.put;
    EXPECT_EQ(box->currentIndex().row(), c.row) << c.put;
    EXPECT_FALSE(box->selectionModel()->hasSelection()) << c.put;
  }
  box->SetCaret(third + 3);
  box->setFocusPolicy(Qt::StrongFocus);
  box->setFocus();
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(box, &down);
  EXPECT_EQ(box->currentIndex().row(), 3);
  EXPECT_EQ(box->SelEnd(), third + lines[2].size() + 1);
  QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
  QApplication::sendEvent(box, &end);
  EXPECT_EQ(box->SelEnd(), box->TextLength());
  // A caret in a table shortened to less than it keeps the end.
  box->SetCaret(70000);
  box->SetText(table(10));
  EXPECT_EQ(box->SelEnd(), box->TextLength());
}

// The Copy keys, pressed on the focused box, and the context menu's Copy put
// the selected rows on the clipboard as tab-separated lines, each ended by LF;
// Select All takes every row.
TEST_F(TableBoxes, CopyGivesTheSelectedRowsAsTabSeparatedLines) {
  const QString text = table(40);
  box->SetText(text);
  const QStringList lines = asRead(text).split(QLatin1Char('\n'));
  box->setFocusPolicy(Qt::StrongFocus);
  root.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&root));
  box->setFocus();
  ASSERT_TRUE(box->hasFocus());
  const QString expected = lines[3] + "\n" + lines[4] + "\n" + lines[5] + "\n" + lines[8] + "\n";
  EXPECT_TRUE(expected.contains(QLatin1Char('\t')));
  ASSERT_TRUE(QKeySequence::keyBindings(QKeySequence::Copy).contains(QKeySequence(Qt::CTRL | Qt::Key_Insert)));
  for (const Qt::Key key : {Qt::Key_C, Qt::Key_Insert}) {
    SCOPED_TRACE(key == Qt::Key_C ? "Ctrl+C" : "Ctrl+Insert");
    QApplication::clipboard()->clear();
    // Rows 3 to 5 picked with the keys, then row 8 added to them.
    box->SetCaret(lines[0].size() + 1 + lines[1].size() + 1 + lines[2].size() + 1);
    box->selectionModel()->select(box->currentIndex(), QItemSelectionModel::Select);
    for (int i = 0; i < 2; ++i) QTest::keyClick(box, Qt::Key_Down, Qt::ShiftModifier);
    box->selectionModel()->select(box->model()->index(8, 0), QItemSelectionModel::Select);
    QTest::keyClick(box, key, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), expected.toStdString());
  }

  QAction* selectAll = nullptr;
  QAction* copyAction = nullptr;
  for (QAction* a : box->actions()) {
    if (a->shortcut() == QKeySequence(QKeySequence::SelectAll)) selectAll = a;
    if (a->shortcut() == QKeySequence(QKeySequence::Copy)) copyAction = a;
  }
  ASSERT_NE(selectAll, nullptr);
  ASSERT_NE(copyAction, nullptr);
  EXPECT_EQ(box->contextMenuPolicy(), Qt::ActionsContextMenu);
  selectAll->trigger();
  copyAction->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), asRead(text));
}

// Every row lays its fields out on the tab stops, in the box's font.
TEST(TableBoxText, FieldsStartOnTheTabStops) {
  QWidget root;
  TableBox box(&root, "Box");
  box.SetTabStops({28, 84, 132});
  ASSERT_EQ(box.TabStopPixels().size(), 3u);
  for (const QString& line : {QStringLiteral("Time\tSpeed\tEngine RPM\tGear"), QStringLiteral("0.1s\t3 km/h\t2017 rpm\t1"),
                              QStringLiteral("\t\t\t")}) {
    QTextLayout layout(line);
    box.LayOutLine(layout);
    EXPECT_EQ(layout.font(), box.font());
    const QTextLine l = layout.lineAt(0);
    int field = 0;
    for (int i = 0; i < line.size(); ++i)
      if (line[i] == QLatin1Char('\t')) {
        EXPECT_NEAR(l.cursorToX(i + 1), box.TabStopPixels()[field], 0.5) << i;
        ++field;
      }
  }
}

// Rows keep their laid-out lines only while the font and the tab stops stay:
// after a change of either, the box paints as a box that had them from the
// start.
TEST_F(TableBoxes, ANewFontOrNewTabStopsLayTheRowsOutAnew) {
  const QString text = table(40);
  box->SetText(text);
  QApplication::processEvents();
  (void)box->grab();  // every row in view laid out once
  QFont bigger = box->font();
  bigger.setPixelSize(bigger.pixelSize() > 0 ? bigger.pixelSize() + 3 : 16);
  box->setFont(bigger);
  fresh->setFont(bigger);
  expectSamePicture(text, 0);
  box->SetTabStops({40, 120, 180});
  fresh->SetTabStops({40, 120, 180});
  expectSamePicture(text, 0);
}
