// A multi-line box that is not visible takes a new text only when it is shown
// or read; whatever is read from it, and what it shows once visible, must be
// exactly what a box that took every text at once gives.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

#include <vector>

#include "ui/controls.h"
#include "ui/geometry.h"

using namespace Ui;

namespace {

struct Step {
  QString text;
  qint64 caret;  // -1: no caret write after the text
};

QString table(int rows, const char* end) {
  QString t = QStringLiteral("Time\tSpeed\tEngine RPM") + QLatin1String(end);
  for (int i = 0; i < rows; ++i)
    t += QString::number(i * 0.1) + QStringLiteral("s\t") + QString::number(i * 3) + QStringLiteral(" km/h\t") +
         QString::number(2000 + i * 17) + QStringLiteral(" rpm") + QLatin1String(end);
  return t;
}

TEST(MultiLineBoxWhileHidden, ReadsAndPictureMatchABoxThatTookEveryTextAtOnce) {
  QWidget root;
  root.resize(700, 500);
  MultiLineBox shown(&root, "Shown");
  MultiLineBox hidden(&root, "Hidden");
  for (MultiLineBox* b : {&shown, &hidden}) {
    Place(b, 0, 0, 9375, 3015);
    b->SetTabStops({28, 84, 132});
    b->setFocusPolicy(Qt::NoFocus);  // no caret drawn in either picture
  }
  root.show();
  hidden.hide();
  QApplication::processEvents();
  QSignalSpy shownChanges(&shown, &QPlainTextEdit::textChanged);
  QSignalSpy hiddenChanges(&hidden, &QPlainTextEdit::textChanged);

  const std::vector<Step> steps = {
      {table(40, "\r\n"), -1},   {table(40, "\r\n"), 700}, {table(300, "\r\n"), 4000},
      {table(20, "\r\n"), 99999}, {table(50, "\n"), 300},  {QStringLiteral("a\r\n\r\nb"), 5},
      {QString(), 3},             {table(200, "\r\n"), 2500},
  };
  bool later = false;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.text.left(30).toStdString());
    later = !later;  // every other text is made only when needed
    for (MultiLineBox* b : {&shown, &hidden}) {
      if (later)
        b->SetTextLater([text = s.text] { return text; });
      else
        b->SetText(s.text);
      if (s.caret >= 0) b->SetCaret(s.caret);
    }
    EXPECT_EQ(hidden.SelEnd(), shown.SelEnd());
    EXPECT_EQ(hidden.SelStart(), shown.SelStart());
    EXPECT_EQ(hidden.TextLength(), shown.TextLength());
    EXPECT_EQ(hidden.TextLength(), shown.document()->characterCount() - 1);
    EXPECT_EQ(hiddenChanges.count(), shownChanges.count());
  }
  // Read back while still hidden, then shown: the same text, caret and picture.
  EXPECT_EQ(hidden.Text(), shown.Text());
  EXPECT_EQ(hidden.document()->blockCount(), shown.document()->blockCount());
  EXPECT_EQ(hidden.textCursor().position(), shown.textCursor().position());

  // A text written after one left to be made replaces it.
  for (MultiLineBox* b : {&shown, &hidden}) b->SetTextLater([] { return QStringLiteral("stale"); });
  hidden.SetText(table(400, "\r\n"));
  shown.SetText(table(400, "\r\n"));
  hidden.SetCaret(9000);
  shown.SetCaret(9000);
  shown.hide();
  hidden.show();
  QApplication::processEvents();
  const QImage fromHidden = hidden.grab().toImage();
  hidden.hide();
  shown.show();
  QApplication::processEvents();
  EXPECT_EQ(fromHidden, shown.grab().toImage());
  EXPECT_EQ(hidden.verticalScrollBar()->value(), shown.verticalScrollBar()->value());
  EXPECT_EQ(hidden.SelEnd(), shown.SelEnd());
  EXPECT_EQ(hiddenChanges.count(), shownChanges.count());
}

// A shown box rewrites only the lines that changed; what it shows and what is
// read from it must be what setPlainText of the whole text gives.
TEST(MultiLineBoxShown, RewritingChangedLinesMatchesAWholeNewText) {
  QWidget root;
  root.resize(700, 500);
  MultiLineBox box(&root, "Box");
  MultiLineBox whole(&root, "Whole");
  for (MultiLineBox* b : {&box, &whole}) {
    Place(b, 0, 0, 9375, 3015);
    b->SetTabStops({28, 84, 132});
    b->setFocusPolicy(Qt::NoFocus);
  }
  root.show();
  QApplication::processEvents();
  QSignalSpy boxChanges(&box, &QPlainTextEdit::textChanged);
  QSignalSpy wholeChanges(&whole, &QPlainTextEdit::textChanged);

  // Tables whose rows from `from` on differ; `wide` makes one late row wider
  // than the heading.
  const auto text = [](int rows, int from, int shift, int wideRow = -1) {
    QString t = QStringLiteral("Time\tSpeed\tEngine RPM\r\n");
    for (int i = 0; i < rows; ++i) {
      t += QString::number(i) + QStringLiteral("s\t") + QString::number(i >= from ? i * 3 + shift : i * 3) +
           QStringLiteral(" km/h\t") + QString::number(2000 + i * 17) + QStringLiteral(" rpm");
      if (i == wideRow) t += QString(120, QLatin1Char('w'));
      t += QStringLiteral("\r\n");
    }
    return t;
  };
  struct Step {
    QString text;
    qint64 caret;   // -1: none
    int scrollTo;   // the user's scrolling before the write, -1: none
    bool type;      // the user types into the box before the write
  };
  const Step steps[] = {
      {text(300, 0, 0), -1, -1, false},     {text(300, 20, 1), 0, -1, false},
      {text(300, 20, 2), 2500, -1, false},  {text(300, 20, 2), 2500, -1, false},  // the same text again
      {text(300, 5, 3), -1, 150, false},    {text(250, 40, 4), 9000, 60, false},
      {text(300, 40, 5, 280), -1, 270, false}, {text(300, 40, 6, 280), 100, -1, false},
      {text(300, 41, 7), -1, 290, false},   {text(300, 2, 8), 30, -1, true},
      {text(300, 3, 9), -1, -1, false},
  };
  for (const Step& s : steps) {
    if (s.scrollTo >= 0)
      for (MultiLineBox* b : {&box, &whole}) {
        b->verticalScrollBar()->setValue(s.scrollTo);
        b->horizontalScrollBar()->setValue(b->horizontalScrollBar()->maximum());
        QApplication::processEvents();
      }
    if (s.type)
      for (MultiLineBox* b : {&box, &whole}) {
        QTextCursor c = b->textCursor();
        c.setPosition(10);
        c.insertText(QStringLiteral("typed"));
      }
    box.SetText(s.text);
    whole.setPlainText(s.text);
    if (s.caret >= 0) {
      box.SetCaret(s.caret);
      whole.SetCaret(s.caret);
    }
    QApplication::processEvents();
    SCOPED_TRACE(&s - steps);
    EXPECT_EQ(box.Text(), whole.Text());
    EXPECT_EQ(box.SelEnd(), whole.SelEnd());
    EXPECT_EQ(box.verticalScrollBar()->value(), whole.verticalScrollBar()->value());
    EXPECT_EQ(box.horizontalScrollBar()->value(), whole.horizontalScrollBar()->value());
    EXPECT_EQ(box.horizontalScrollBar()->maximum(), whole.horizontalScrollBar()->maximum());
    EXPECT_EQ(box.document()->isUndoAvailable(), whole.document()->isUndoAvailable());
    EXPECT_EQ(box.document()->isModified(), whole.document()->isModified());
    EXPECT_EQ(boxChanges.count(), wholeChanges.count());
    EXPECT_EQ(box.grab().toImage(), whole.grab().toImage());
  }
}

}  // namespace

namespace {

// What the window shows of `w`: its part of the window's backing store, as
// last painted (not a fresh rendering like grab()).
QImage shownPart(QWidget* root, QWidget* w) {
  const QImage window = QGuiApplication::primaryScreen()->grabWindow(root->winId()).toImage();
  const QPoint at = w->mapTo(root, QPoint(0, 0));
  return window.copy(QRect(at, w->size())).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// A rewrite whose changed lines all lie below the shown ones is not painted
// anew; what the window shows must still be exactly what the box shows after
// a fresh paint, and what a box given the whole text shows, for changes below
// the view, in it, across its edge, with more or fewer lines, after scrolling.
TEST(MultiLineBoxShown, WhatTheWindowShowsFollowsEveryRewrite) {
  QWidget root;
  root.resize(1300, 400);
  MultiLineBox box(&root, "Box");
  MultiLineBox whole(&root, "Whole");
  Place(&box, 0, 0, 9375, 3015);
  Place(&whole, 9750, 0, 9375, 3015);
  for (MultiLineBox* b : {&box, &whole}) {
    b->SetTabStops({28, 84, 132});
    b->setFocusPolicy(Qt::NoFocus);
  }
  root.show();
  QApplication::processEvents();
  const auto text = [](int rows, int from, int to, int shift) {
    QString t = QStringLiteral("Time\tSpeed\tEngine RPM\r\n");
    for (int i = 0; i < rows; ++i)
      t += QString::number(i) + QStringLiteral("s\t") + QString::number(i >= from && i < to ? i * 3 + shift : i * 3) +
           QStringLiteral(" km/h\t") + QString::number(2000 + i * 17) + QStringLiteral(" rpm\r\n");
    return t;
  };
  int shown = 0;  // lines the view shows
  struct Step {
    int rows, from, to, shift;
    int scrollTo;  // -1: none
  };
  const Step steps[] = {
      {300, 0, 0, 0, -1},     {300, 40, 300, 1, -1},  {300, 40, 300, 2, -1},  {300, 41, 42, 3, -1},
      {300, 41, 43, 4, -1},   {300, 5, 300, 5, -1},   {300, 10, 30, 6, -1},   {300, 11, 300, 7, -1},
      {300, 12, 13, 8, -1},   {300, 12, 15, 9, -1},   {280, 40, 300, 10, -1}, {300, 40, 300, 11, -1},
      {300, 60, 300, 12, 50}, {300, 60, 300, 13, -1}, {300, 14, 16, 14, -1},  {300, 0, 300, 15, -1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(&s - steps);
    if (s.scrollTo >= 0)
      for (MultiLineBox* b : {&box, &whole}) {
        b->verticalScrollBar()->setValue(s.scrollTo);
        QApplication::processEvents();
      }
    const QString t = text(s.rows, s.from, s.to, s.shift);
    box.SetText(t);
    whole.setPlainText(t);
    QApplication::processEvents();
    const QImage seen = shownPart(&root, &box);
    EXPECT_EQ(seen, shownPart(&root, &whole));
    EXPECT_EQ(seen, box.grab().toImage().convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(box.Text(), whole.Text());
    if (shown == 0) {
      shown = box.cursorForPosition(QPoint(0, box.viewport()->height() - 1)).blockNumber();
      ASSERT_GT(shown, 5);
      ASSERT_LT(shown, 30);  // the steps above change lines on both sides of the view's edge
    }
  }
}
