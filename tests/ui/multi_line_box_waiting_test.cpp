// A shown multi-line box whose rewrite changes only lines below its view
// takes those lines when the view moves, the box is used or its text is read:
// whatever is read, and what it shows then, must be exactly what a box that
// took the text at once gives.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWidget>

#include "ui/controls.h"
#include "ui/geometry.h"

using namespace Ui;

namespace {

// Rows from `changedFrom` on carry other numbers, as after a ratio change.
QString table(int rows, int changedFrom, int shift) {
  QString t = QStringLiteral("Time\tSpeed\tEngine RPM\r\n");
  for (int i = 0; i < rows; ++i)
    t += QString::number(i * 0.1) + QStringLiteral("s\t") + QString::number(i * 3) + QStringLiteral(" km/h\t") +
         QString::number(2000 + i * 17 + (i >= changedFrom ? shift : 0)) + QStringLiteral(" rpm\r\n");
  return t;
}

qint64 documentLength(const QString& text) { return text.size() - text.count(QStringLiteral("\r\n")); }

struct Waiting : ::testing::Test {
  QWidget root;
  MultiLineBox* box = nullptr;
  MultiLineBox* fresh = nullptr;  // takes each final text in one write
  void SetUp() override {
    root.resize(700, 500);
    box = new MultiLineBox(&root, "Box");
    fresh = new MultiLineBox(&root, "Fresh");
    for (MultiLineBox* b : {box, fresh}) {
      Place(b, 0, 0, 9375, 3015);
      b->SetTabStops({28, 84, 132});
      b->setFocusPolicy(Qt::NoFocus);  // no caret drawn in either picture
    }
    root.show();
    fresh->hide();
    QApplication::processEvents();
    box->SetText(table(300, 300, 0));
    QApplication::processEvents();
  }
  // The two boxes' views after the same scroll, as pictures.
  void expectSamePicture(const QString& text, int scroll) {
    fresh->show();
    fresh->raise();
    fresh->SetText(text);
    QApplication::processEvents();
    for (MultiLineBox* b : {box, fresh}) b->verticalScrollBar()->setValue(scroll);
    QApplication::processEvents();
    EXPECT_EQ(box->viewport()->grab().toImage(), fresh->viewport()->grab().toImage()) << "scrolled to " << scroll;
    fresh->hide();
  }
};

}  // namespace

TEST_F(Waiting, ReadsGiveTheNewTextAndTheCaretIsAtTheStart) {
  QSignalSpy changes(box, &QPlainTextEdit::textChanged);
  const QString next = table(300, 200, 5);
  box->SetText(next);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(box->SelEnd(), 0);
  EXPECT_EQ(box->TextLength(), documentLength(next));
  EXPECT_EQ(box->Text(), QString(next).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  EXPECT_EQ(changes.count(), 1);  // reading raises nothing
}

TEST_F(Waiting, RewritesInARowLeaveTheLastOne) {
  for (int shift = 1; shift <= 5; ++shift) box->SetText(table(300, 150 + shift, shift));
  const QString last = table(300, 120, 9);
  box->SetText(last);
  EXPECT_EQ(box->Text(), QString(last).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  // And a rewrite of lines in view after waiting ones.
  box->SetText(table(300, 150, 2));
  const QString shown = table(300, 1, 4);
  box->SetText(shown);
  EXPECT_EQ(box->Text(), QString(shown).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

TEST_F(Waiting, ScrollingShowsTheNewLinesAsABoxThatTookThemAtOnce) {
  const QString next = table(300, 100, 7);
  box->SetText(next);
  expectSamePicture(next, 90);
  expectSamePicture(next, box->verticalScrollBar()->maximum());
  expectSamePicture(next, 0);
}

TEST_F(Waiting, KeysMoveTheCaretOverTheNewText) {
  const QString next = table(300, 100, 123456);  // longer lines below the view
  box->SetText(next);
  QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
  QApplication::sendEvent(box, &end);
  EXPECT_EQ(box->SelEnd(), documentLength(next));
  box->SetCaret(documentLength(next) - 3);
  EXPECT_EQ(box->SelEnd(), documentLength(next) - 3);
}
