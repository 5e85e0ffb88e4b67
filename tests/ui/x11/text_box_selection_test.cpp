// What only a window system has: the selection a middle click pastes. These
// tests run on a real X server (xvfb-run), on Qt's xcb platform.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include "ui/controls.h"

using Ui::TextBox;

// A middle click puts the selection in by the box's one length rule: the
// leading characters that fit, nothing into a full box or over a long text
// the program wrote.
TEST(TextBoxSelection, AMiddleClickPastesTheSelectionByTheSameRule) {
  ASSERT_TRUE(QGuiApplication::clipboard()->supportsSelection()) << "this platform has no selection";
  constexpr const char* kLong = "16.6666666666667";
  struct Case {
    const char* before;
    const char* selection;
    const char* after;
  };
  const Case cases[] = {{"12", "345678", "12345"}, {"12", "3", "123"}, {kLong, "7", kLong}, {"12345", "6", "12345"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "\"" << c.selection << "\" after \"" << c.before << "\"");
    QWidget root;
    TextBox box(&root, "GearF");
    box.SetTypedLimit(5);
    box.SetText(QString::fromLatin1(c.before));
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
    QGuiApplication::clipboard()->setText(QString::fromLatin1(c.selection), QClipboard::Selection);
    QTest::mouseClick(&box, Qt::MiddleButton, Qt::NoModifier, QPoint(box.width() - 2, box.height() / 2));
    EXPECT_EQ(box.Text(), c.after);
  }
}

// A middle click's paste is one undo step of its own, cut or whole, as the
// other pastes are: the undo takes back the paste, not the typing before it.
TEST(TextBoxSelection, AMiddleClickPasteIsOneUndoStepOfItsOwn) {
  ASSERT_TRUE(QGuiApplication::clipboard()->supportsSelection()) << "this platform has no selection";
  for (const char* selection : {"987654321", "9"}) {
    SCOPED_TRACE(selection);
    QWidget root;
    TextBox box(&root, "Gear1");
    box.SetTypedLimit(5);
    box.SetText(QStringLiteral("2.4"));
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
    box.end(false);
    QTest::keyClicks(&box, QStringLiteral("1"));
    QGuiApplication::clipboard()->setText(QString::fromLatin1(selection), QClipboard::Selection);
    // At the end of the text, where the caret already stands.
    QTest::mouseClick(&box, Qt::MiddleButton, Qt::NoModifier, QPoint(box.width() - 2, box.height() / 2));
    ASSERT_EQ(box.Text().toStdString(), "2.419");
    QTest::keySequence(&box, QKeySequence::Undo);
    EXPECT_EQ(box.Text().toStdString(), "2.41");
    QTest::keySequence(&box, QKeySequence::Redo);
    EXPECT_EQ(box.Text().toStdString(), "2.419");
  }
}

// Ctrl+Shift+Insert pastes the selection, not the clipboard, by the same rule,
// as one undo step of its own.
TEST(TextBoxSelection, CtrlShiftInsertPastesTheSelection) {
  ASSERT_TRUE(QGuiApplication::clipboard()->supportsSelection()) << "this platform has no selection";
  QWidget root;
  TextBox box(&root, "Gear1");
  box.SetTypedLimit(5);
  box.SetText(QStringLiteral("12"));
  root.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
  box.end(false);
  QGuiApplication::clipboard()->setText(QStringLiteral("345678"), QClipboard::Selection);
  QGuiApplication::clipboard()->setText(QStringLiteral("abc"), QClipboard::Clipboard);
  int changes = 0;
  QObject::connect(&box, &TextBox::Change, [&] { ++changes; });
  QTest::keyClick(&box, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(box.Text(), "12345");
  EXPECT_EQ(changes, 1);
  QTest::keySequence(&box, QKeySequence::Undo);
  EXPECT_EQ(box.Text(), "12");
  EXPECT_EQ(box.cursorPosition(), 2);
  QTest::keyClick(&box, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(box.Text(), "12345");
  EXPECT_EQ(box.cursorPosition(), 5);
}

// Ctrl+Y redoes in the box also where the platform's redo keys are others
// and a window has a shortcut on it.
TEST(TextBoxSelection, CtrlYRedoesBesideAWindowShortcut) {
  QWidget root;
  TextBox box(&root, "Gear1");
  box.SetTypedLimit(5);
  box.SetText(QStringLiteral("2.4"));
  QAction shortcut(&root);
  shortcut.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
  root.addAction(&shortcut);
  int shortcuts = 0;
  QObject::connect(&shortcut, &QAction::triggered, [&] { ++shortcuts; });
  // Another of the window's shortcuts, to show that the window's shortcuts
  // are live while the box has the focus.
  QAction other(&root);
  other.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  root.addAction(&other);
  int others = 0;
  QObject::connect(&other, &QAction::triggered, [&] { ++others; });
  root.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
  QApplication::setActiveWindow(&root);
  box.setFocus();
  QTest::keyClick(&box, Qt::Key_Q, Qt::ControlModifier);
  ASSERT_EQ(others, 1);
  box.end(false);
  QTest::keyClicks(&box, QStringLiteral("1"));
  QTest::keySequence(&box, QKeySequence::Undo);
  ASSERT_EQ(box.Text(), "2.4");
  QTest::keyClick(&box, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(box.Text(), "2.41");
  EXPECT_EQ(shortcuts, 0);
}
