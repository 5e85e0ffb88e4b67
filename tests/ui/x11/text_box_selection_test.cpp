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
