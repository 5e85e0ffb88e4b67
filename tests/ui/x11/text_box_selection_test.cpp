// What only a window system has: the selection a middle click pastes. These
// tests run on a real X server (xvfb-run), on Qt's xcb platform.
#include <gtest/gtest.h>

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
