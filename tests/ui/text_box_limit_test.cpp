// The typed length limit of a text box holds for every edit of the user: keys,
// pastes by keys and by the context menu, drops and an input method's text.
// Code writes pass whole.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QWidget>

#include "ui/controls.h"

using Ui::TextBox;

namespace {

enum class How { CtrlV, ShiftInsert, ContextMenu, Drop, InputMethod };

const char* name(How how) {
  switch (how) {
    case How::CtrlV: return "Ctrl+V";
    case How::ShiftInsert: return "Shift+Insert";
    case How::ContextMenu: return "context menu";
    case How::Drop: return "drop";
    case How::InputMethod: return "input method";
  }
  return "";
}

// Puts `text` into the box at its caret (or over its selection) as the user does.
void userInserts(TextBox& box, How how, const QString& text) {
  switch (how) {
    case How::CtrlV:
      QGuiApplication::clipboard()->setText(text);
      QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
      break;
    case How::ShiftInsert:
      QGuiApplication::clipboard()->setText(text);
      QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
      break;
    case How::ContextMenu: {
      QGuiApplication::clipboard()->setText(text);
      QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), box.mapToGlobal(QPoint(2, 2)));
      QApplication::sendEvent(&box, &menuEvent);
      auto* menu = box.findChild<QMenu*>();
      ASSERT_NE(menu, nullptr);
      QAction* paste = nullptr;
      for (QAction* a : menu->actions())
        if (a->text().startsWith(QLineEdit::tr("&Paste"))) paste = a;
      ASSERT_NE(paste, nullptr);
      ASSERT_TRUE(paste->isEnabled());
      paste->trigger();
      delete menu;
      break;
    }
    case How::Drop: {
      // Dropped at the start or the end of the text, where the caret stands.
      ASSERT_TRUE(box.cursorPosition() == 0 || box.cursorPosition() == box.Text().size());
      QMimeData data;
      data.setText(text);
      const QPointF at(box.cursorPosition() == 0 ? 1.0 : box.width() - 2.0, box.height() / 2.0);
      QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      // Straight to the box, as the window hands on the platform's drop (the
      // application passes on no drop without a drag under way).
      static_cast<QObject&>(box).event(&drop);
      break;
    }
    case How::InputMethod: {
      QInputMethodEvent commit;
      commit.setCommitString(text);
      QApplication::sendEvent(&box, &commit);
      break;
    }
  }
}

struct Insertion {
  How how;
  int limit;
  const char* before;
  int selStart, selLength;  // a selection, or the caret at selStart when the length is 0
  const char* inserted;
  const char* after;
  int changes;  // Change raised this often
};

}  // namespace

TEST(TextBoxLimit, APasteOrDropPutsInTheLeadingCharactersThatFit) {
  const Insertion cases[] = {
      {How::CtrlV, 5, "", 0, 0, "987654321", "98765", 1},
      {How::CtrlV, 4, "", 0, 0, "9987654321", "9987", 1},
      {How::CtrlV, 5, "1.5", 3, 0, "0000", "1.500", 1},
      {How::CtrlV, 5, "123", 1, 0, "9876", "19823", 1},       // in the middle: the tail stays
      {How::CtrlV, 5, "12345", 1, 3, "abcdef", "1abc5", 1},   // over a selection
      {How::CtrlV, 5, "12345", 0, 5, "987654321", "98765", 1},
      {How::CtrlV, 5, "12345", 1, 1, "2xyz", "12345", 0},      // only the replaced "2" fits
      {How::CtrlV, 5, "12345", 5, 0, "6", "12345", 0},        // full: nothing goes in
      {How::CtrlV, 5, "12", 2, 0, "345", "12345", 1},         // fits whole
      {How::ShiftInsert, 5, "", 0, 0, "987654321", "98765", 1},
      {How::ShiftInsert, 4, "20", 0, 0, "1234", "1220", 1},
      {How::ContextMenu, 5, "", 0, 0, "987654321", "98765", 1},
      {How::ContextMenu, 4, "205", 1, 1, "99999", "2995", 1},
      {How::Drop, 5, "", 0, 0, "987654321", "98765", 1},
      {How::Drop, 5, "12", 0, 0, "987654321", "98712", 1},
      {How::Drop, 5, "12345", 5, 0, "6", "12345", 0},
      {How::InputMethod, 5, "1", 1, 0, "23456789", "12345", 1},
      {How::InputMethod, 5, "123", 0, 3, "45678901", "45678", 1},
  };
  for (const Insertion& c : cases) {
    SCOPED_TRACE(testing::Message() << name(c.how) << " \"" << c.inserted << "\" into \"" << c.before << "\"");
    QWidget root;
    TextBox box(&root, "Box", QString::fromLatin1(c.before));
    box.SetTypedLimit(c.limit);
    root.show();
    if (c.selLength > 0) {
      box.setSelection(c.selStart, c.selLength);
    } else {
      box.setCursorPosition(c.selStart);
    }
    QStringList seen;
    QObject::connect(&box, &TextBox::Change, [&] { seen << box.Text(); });
    userInserts(box, c.how, QString::fromLatin1(c.inserted));
    EXPECT_EQ(box.Text(), c.after);
    EXPECT_EQ(seen.size(), c.changes) << seen.join(QLatin1Char('|')).toStdString();
    if (!seen.isEmpty()) {
      EXPECT_EQ(seen.front(), c.after);  // the cut text is the only one handlers see
    }
  }
}

// Without a limit every edit goes in whole; the cut is the limit's alone.
TEST(TextBoxLimit, ABoxWithoutALimitTakesEveryInsertionWhole) {
  for (How how : {How::CtrlV, How::ShiftInsert, How::ContextMenu, How::Drop, How::InputMethod}) {
    SCOPED_TRACE(name(how));
    QWidget root;
    TextBox box(&root, "Box", QStringLiteral("1"));
    root.show();
    box.setCursorPosition(1);
    userInserts(box, how, QStringLiteral("23456789"));
    EXPECT_EQ(box.Text(), "123456789");
  }
}

TEST(TextBoxLimit, CodeWritesPassWholeAndTheUserCanStillShortenThem) {
  QWidget root;
  TextBox box(&root, "GearF");
  box.SetTypedLimit(5);
  root.show();
  box.SetText("16.6666666666667");
  EXPECT_EQ(box.Text(), "16.6666666666667");
  // Only the program's own writes pass whole: an insertion through Qt's
  // interface (an automation tool, the menu's Paste) is an edit like the user's.
  box.end(false);
  box.insert("26");
  EXPECT_EQ(box.Text(), "16.6666666666667");

  // The user cannot make a long code-written text longer...
  box.SetText("16.6666666666667");
  box.end(false);
  userInserts(box, How::CtrlV, QStringLiteral("7"));
  EXPECT_EQ(box.Text(), "16.6666666666667");
  box.setCursorPosition(0);
  userInserts(box, How::Drop, QStringLiteral("0"));
  EXPECT_EQ(box.Text(), "16.6666666666667");
  box.setSelection(0, 2);
  userInserts(box, How::CtrlV, QStringLiteral("1234"));
  EXPECT_EQ(box.Text(), "16.6666666666667");
  // ... but may replace a part of it by as much, or by less.
  box.setSelection(0, 2);
  userInserts(box, How::CtrlV, QStringLiteral("12"));
  EXPECT_EQ(box.Text(), "12.6666666666667");
  box.setSelection(3, 13);
  userInserts(box, How::CtrlV, QStringLiteral("25"));
  EXPECT_EQ(box.Text(), "12.25");
  // Undoing the user's edit brings back the text the box held.
  QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box.Text(), "12.6666666666667");
}

// A handler of the user's paste that writes the box itself writes as code.
TEST(TextBoxLimit, AHandlerOfAPasteWritesTheBoxWhole) {
  QWidget root;
  TextBox box(&root, "Gear1");
  box.SetTypedLimit(5);
  root.show();
  QObject::connect(&box, &TextBox::Change, [&] {
    if (box.Text() == "2.666") box.SetText("2.66666666666667");
  });
  userInserts(box, How::CtrlV, QStringLiteral("2.66666666666667"));
  EXPECT_EQ(box.Text(), "2.66666666666667");
}

// Typing keeps its own rules beside the limit: the key handler replaces first.
TEST(TextBoxLimit, TypingStaysLimitedAndTheKeyHandlerStillReplaces) {
  QWidget root;
  TextBox box(&root, "Gear1");
  box.SetTypedLimit(5);
  box.OnKeyPress = [](int16_t& code) {
    if (code == ',') code = '.';
  };
  root.show();
  QTest::keyClicks(&box, QStringLiteral("3,14159"));
  EXPECT_EQ(box.Text(), "3.141");
  box.setSelection(1, 4);
  QTest::keyClicks(&box, QStringLiteral(",5"));
  EXPECT_EQ(box.Text(), "3.5");
  // The box's text stays acceptable to Qt: Enter is still reported.
  int entered = 0;
  QObject::connect(&box, &QLineEdit::returnPressed, [&] { ++entered; });
  QTest::keyClicks(&box, QStringLiteral("000"));
  QTest::keyClick(&box, Qt::Key_Return);
  EXPECT_EQ(box.Text(), "3.500");
  EXPECT_EQ(entered, 1);
  box.SetText("3.14159265358979");
  QTest::keyClick(&box, Qt::Key_Return);
  EXPECT_EQ(entered, 2);
}
