// The typed length limit of a text box is one rule for every edit of the user:
// keys, pastes by keys and by the context menu, drops and an input method's
// text; both ways of undoing bring back the same texts. Code writes pass whole.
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

#include <algorithm>
#include <cstring>
#include <vector>

#include "ui/controls.h"

using Ui::TextBox;

namespace {

enum class How { Typing, CtrlV, ShiftInsert, ContextMenu, Drop, InputMethod };

const char* name(How how) {
  switch (how) {
    case How::Typing: return "typing";
    case How::CtrlV: return "Ctrl+V";
    case How::ShiftInsert: return "Shift+Insert";
    case How::ContextMenu: return "context menu";
    case How::Drop: return "drop";
    case How::InputMethod: return "input method";
  }
  return "";
}

// Puts `text` into the box at its caret (or over its selection) as the user does.
// The box's own context menu, as a right click opens it.
QMenu* openContextMenu(TextBox& box) {
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), box.mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(&box, &menuEvent);
  return box.findChild<QMenu*>();
}

// Triggers the entry of the box's context menu whose text starts with `entry`.
void chooseFromMenu(TextBox& box, const char* entry) {
  QMenu* menu = openContextMenu(box);
  ASSERT_NE(menu, nullptr);
  QAction* chosen = nullptr;
  for (QAction* a : menu->actions())
    if (a->text().startsWith(QLineEdit::tr(entry))) chosen = a;
  ASSERT_NE(chosen, nullptr) << entry;
  ASSERT_TRUE(chosen->isEnabled()) << entry;
  chosen->trigger();
  delete menu;
}

void userInserts(TextBox& box, How how, const QString& text) {
  switch (how) {
    case How::Typing:
      QTest::keyClicks(&box, text);
      break;
    case How::CtrlV:
      QGuiApplication::clipboard()->setText(text);
      QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
      break;
    case How::ShiftInsert:
      QGuiApplication::clipboard()->setText(text);
      QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
      break;
    case How::ContextMenu:
      QGuiApplication::clipboard()->setText(text);
      chooseFromMenu(box, "&Paste");
      break;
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
  // ... nor replace a part of it while the text after stays over the limit...
  box.setSelection(0, 2);
  userInserts(box, How::CtrlV, QStringLiteral("12"));
  EXPECT_EQ(box.Text(), "16.6666666666667");
  // ... but may replace enough of it to bring the text within the limit.
  box.setSelection(3, 13);
  userInserts(box, How::CtrlV, QStringLiteral("25"));
  EXPECT_EQ(box.Text(), "16.25");
  // Undoing the user's edit brings back the text the box held.
  QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box.Text(), "16.6666666666667");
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

namespace {

const char* const kLong = "16.6666666666667";     // as the program writes a ratio
const char* const kLonger = "0.0546620525419712";  // as the program writes a speed

struct Edit {
  const char* before;       // written by the program
  int selStart, selLength;  // a selection, or the caret at selStart when the length is 0
  const char* inserted;
  const char* after;
};

// Every way of the user's to put text in; a drop only where the caret is at
// an end of the text and nothing is selected (it lands beside the text).
std::vector<How> waysFor(const Edit& e) {
  std::vector<How> ways = {How::Typing, How::CtrlV, How::ContextMenu, How::InputMethod};
  const int size = static_cast<int>(std::strlen(e.before));
  if (e.selLength == 0 && (e.selStart == 0 || e.selStart == size)) ways.push_back(How::Drop);
  return ways;
}

// One rule, whichever way the text comes: the text after holds at most the
// limit of 5, and of a longer insertion only the leading characters that fit
// go in; one of which not even the first fits is refused.
const Edit kEdits[] = {
    // Over part or all of a long program-written text.
    {kLong, 0, 16, "2", "2"},
    {kLong, 1, 1, "2", kLong},  // the text after would be 16 characters long
    {kLong, 0, 2, "12", kLong},
    {kLong, 15, 1, "8", kLong},
    {kLong, 3, 13, "25", "16.25"},
    {kLong, 3, 13, "2", "16.2"},
    {kLong, 3, 13, "256", "16.25"},
    {kLong, 4, 12, "789", "16.67"},
    {kLong, 5, 11, "1", kLong},  // replacing 11 of 16 leaves 5: no room
    {kLonger, 0, 18, "1234567", "12345"},
    {kLonger, 0, 18, "12345678901234567890", "12345"},
    {kLonger, 0, 18, "98765", "98765"},
    // At either end of a long program-written text.
    {kLong, 16, 0, "7", kLong},
    {kLong, 0, 0, "1", kLong},
    // Into a full box.
    {"12345", 5, 0, "6", "12345"},
    {"12345", 0, 0, "9", "12345"},
    {"12345", 2, 0, "9", "12345"},
    {"12345", 1, 3, "abcdef", "1abc5"},
    {"12345", 0, 5, "6", "6"},
    // At the end of a shorter text.
    {"12", 2, 0, "345", "12345"},
    {"123", 3, 0, "4567", "12345"},
    {"1.5", 3, 0, "0000", "1.500"},
    {"", 0, 0, "987654321", "98765"},
};

void select(TextBox& box, int start, int length) {
  if (length > 0) {
    box.setSelection(start, length);
  } else {
    box.deselect();
    box.setCursorPosition(start);
  }
}

}  // namespace

TEST(TextBoxLimit, OneRuleForTypingPastingDroppingAndAnInputMethod) {
  for (const Edit& e : kEdits) {
    for (How how : waysFor(e)) {
      SCOPED_TRACE(testing::Message() << name(how) << " \"" << e.inserted << "\" over (" << e.selStart << ", "
                                      << e.selLength << ") of \"" << e.before << "\"");
      QWidget root;
      TextBox box(&root, "Gear1");
      box.SetTypedLimit(5);
      box.SetText(QString::fromLatin1(e.before));
      root.show();
      select(box, e.selStart, e.selLength);
      QStringList seen;
      QObject::connect(&box, &TextBox::Change, [&] { seen << box.Text(); });
      userInserts(box, how, QString::fromLatin1(e.inserted));
      EXPECT_EQ(box.Text(), e.after);
      // A refused edit raises nothing; handlers never see a text over the limit.
      EXPECT_EQ(seen.isEmpty(), box.Text() == e.before) << seen.join(QLatin1Char('|')).toStdString();
      for (const QString& t : seen) EXPECT_LE(t.size(), 5) << t.toStdString();
      if (how != How::Typing) {
        EXPECT_LE(seen.size(), 1);
      }
    }
  }
}

// Deleting is always taken, however long the text the program wrote.
TEST(TextBoxLimit, AnEditThatOnlyDeletesIsTakenOverALongText) {
  enum class Del { Backspace, Delete, CtrlX, MenuCut, MenuDelete };
  struct Case {
    Del how;
    int selStart, selLength;
    const char* after;
  };
  const Case cases[] = {
      {Del::Backspace, 16, 0, "16.666666666666"},  {Del::Delete, 0, 0, "6.6666666666667"},
      {Del::Backspace, 0, 2, ".6666666666667"},    {Del::Delete, 3, 5, "16.66666667"},
      {Del::CtrlX, 3, 2, "16.66666666667"},        {Del::MenuCut, 0, 1, "6.6666666666667"},
      {Del::MenuDelete, 2, 14, "16"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.how) << " (" << c.selStart << ", " << c.selLength << ")");
    QWidget root;
    TextBox box(&root, "GearF");
    box.SetTypedLimit(5);
    box.SetText(QString::fromLatin1(kLong));
    root.show();
    select(box, c.selStart, c.selLength);
    int changes = 0;
    QObject::connect(&box, &TextBox::Change, [&] { ++changes; });
    switch (c.how) {
      case Del::Backspace: QTest::keyClick(&box, Qt::Key_Backspace); break;
      case Del::Delete: QTest::keyClick(&box, Qt::Key_Delete); break;
      case Del::CtrlX: QTest::keySequence(&box, QKeySequence::Cut); break;
      case Del::MenuCut: chooseFromMenu(box, "Cu&t"); break;
      case Del::MenuDelete: chooseFromMenu(box, "Delete"); break;
    }
    EXPECT_EQ(box.Text(), c.after);
    EXPECT_EQ(changes, 1);
  }
}

// Ctrl+Z and the context menu's Undo bring back the same text, the one before
// the edit, also after a cut insertion and over a long program-written text;
// the redos alike bring back the edit's text.
TEST(TextBoxLimit, BothUndosBringBackTheTextBeforeTheEdit) {
  for (const Edit& e : kEdits) {
    if (std::strcmp(e.before, e.after) == 0) continue;
    for (How how : {How::Typing, How::CtrlV, How::ContextMenu}) {
      SCOPED_TRACE(testing::Message() << name(how) << " \"" << e.inserted << "\" over (" << e.selStart << ", "
                                      << e.selLength << ") of \"" << e.before << "\"");
      QWidget root;
      TextBox box(&root, "B_Speed1");
      box.SetTypedLimit(5);
      box.SetText(QString::fromLatin1(e.before));
      root.show();
      select(box, e.selStart, e.selLength);
      // The whole of a typed insertion undoes in one step only while it is one
      // run of typing; a paste is one step.
      userInserts(box, how, QString::fromLatin1(e.inserted));
      ASSERT_EQ(box.Text(), e.after);
      QTest::keySequence(&box, QKeySequence::Undo);
      EXPECT_EQ(box.Text(), e.before);
      chooseFromMenu(box, "&Redo");
      EXPECT_EQ(box.Text(), e.after);
      chooseFromMenu(box, "&Undo");
      EXPECT_EQ(box.Text(), e.before);
      QTest::keySequence(&box, QKeySequence::Redo);
      EXPECT_EQ(box.Text(), e.after);
      chooseFromMenu(box, "&Undo");
      EXPECT_EQ(box.Text(), e.before);
      // The box still holds every later edit to the limit.
      box.end(false);
      box.insert(QStringLiteral("0000000"));
      userInserts(box, How::CtrlV, QStringLiteral("0000000"));
      EXPECT_EQ(box.Text().size(), std::max<qsizetype>(5, std::strlen(e.before))) << box.Text().toStdString();
    }
  }
}

// A paste is one undo step of its own, whether it went in whole or cut to the
// limit: both undos take back the paste alone, not the typing before it, the
// redos bring it back alone, and typing after it opens a step of its own.
TEST(TextBoxLimit, APasteCutOrWholeIsOneUndoStepOfItsOwn) {
  struct Case {
    How how;
    const char* before;  // written by the program, the caret at its end (UTF-8)
    const char* typed;
    const char* pasted;
    const char* after;
    const char* typedAfter;  // typed after the paste, into the room left
  };
  const Case cases[] = {
      {How::CtrlV, "2.4", "1", "987654321", "2.419", ""},  // cut
      {How::CtrlV, "2.4", "1", "9", "2.419", ""},          // whole
      {How::ShiftInsert, "2.4", "1", "987654321", "2.419", ""},
      {How::ContextMenu, "2.4", "1", "987654321", "2.419", ""},
      {How::ContextMenu, "2.4", "1", "9", "2.419", ""},
      {How::CtrlV, "", "12", "3456789", "12345", ""},
      {How::CtrlV, "2", "1", "9", "219", "5"},
      // A cut before a character of two halves leaves room to type in.
      {How::CtrlV, "", "12", "34\xF0\x9F\x98\x80", "1234", "5"},
      {How::ContextMenu, "", "12", "34\xF0\x9F\x98\x80", "1234", "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << name(c.how) << " \"" << c.pasted << "\" after typing \"" << c.typed
                                    << "\" after \"" << c.before << "\"");
    QWidget root;
    TextBox box(&root, "Gear1");
    box.SetTypedLimit(5);
    box.SetText(QString::fromUtf8(c.before));
    root.show();
    box.end(false);
    const std::string before = c.before;
    const std::string typed = before + c.typed;
    const std::string after = c.after;
    QTest::keyClicks(&box, QString::fromUtf8(c.typed));
    userInserts(box, c.how, QString::fromUtf8(c.pasted));
    ASSERT_EQ(box.Text().toStdString(), after);
    if (*c.typedAfter) {
      QTest::keyClicks(&box, QString::fromUtf8(c.typedAfter));
      ASSERT_EQ(box.Text().toStdString(), after + c.typedAfter);
      QTest::keySequence(&box, QKeySequence::Undo);
      EXPECT_EQ(box.Text().toStdString(), after);
    }
    QTest::keySequence(&box, QKeySequence::Undo);
    EXPECT_EQ(box.Text().toStdString(), typed);
    chooseFromMenu(box, "&Redo");
    EXPECT_EQ(box.Text().toStdString(), after);
    chooseFromMenu(box, "&Undo");
    EXPECT_EQ(box.Text().toStdString(), typed);
    chooseFromMenu(box, "&Undo");
    EXPECT_EQ(box.Text().toStdString(), before);
    QTest::keySequence(&box, QKeySequence::Redo);
    EXPECT_EQ(box.Text().toStdString(), typed);
    chooseFromMenu(box, "&Redo");
    EXPECT_EQ(box.Text().toStdString(), after);
  }
}

namespace {

// Whether `s` holds half of a surrogate pair without the other half.
bool holdsHalfACharacter(const QString& s) {
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
      ++i;
    } else if (s.at(i).isSurrogate()) {
      return true;
    }
  }
  return false;
}

}  // namespace

// A character outside the Basic Multilingual Plane takes two places of the
// limit; a cut keeps it whole or leaves it out, never half of it.
TEST(TextBoxLimit, ACutNeverSplitsACharacter) {
#define FACE "\xF0\x9F\x98\x80"  // U+1F600, two UTF-16 code units
#define HAN "\xF0\xA0\x80\x80"   // U+20000, two UTF-16 code units
  const Edit edits[] = {
      {"", 0, 0, "abcd" FACE "e", "abcd"},
      {"", 0, 0, "abc" FACE "d", "abc" FACE},
      {"12", 2, 0, FACE FACE, "12" FACE},
      {"1234", 4, 0, FACE "x", "1234"},  // not even the first character fits
      {"1234", 0, 0, HAN, "1234"},
      {"1", 0, 0, HAN HAN HAN, HAN HAN "1"},
      {"12345", 1, 3, "a" FACE "b", "1a" FACE "5"},
      {"12345", 1, 3, "ab" HAN, "1ab5"},
  };
#undef FACE
#undef HAN
  for (const Edit& e : edits) {
    std::vector<How> ways = waysFor(e);
    ways.erase(std::remove(ways.begin(), ways.end(), How::Typing), ways.end());  // a key gives one whole character
    for (How how : ways) {
      SCOPED_TRACE(testing::Message() << name(how) << " \"" << e.inserted << "\" over (" << e.selStart << ", "
                                      << e.selLength << ") of \"" << e.before << "\"");
      QWidget root;
      TextBox box(&root, "Name");
      box.SetTypedLimit(5);
      box.SetText(QString::fromUtf8(e.before));
      root.show();
      select(box, e.selStart, e.selLength);
      QStringList seen;
      QObject::connect(&box, &TextBox::Change, [&] { seen << box.Text(); });
      userInserts(box, how, QString::fromUtf8(e.inserted));
      EXPECT_EQ(box.Text().toStdString(), e.after);
      EXPECT_FALSE(holdsHalfACharacter(box.Text()));
      EXPECT_EQ(seen.size(), box.Text() == QString::fromUtf8(e.before) ? 0 : 1);
    }
  }
  // A key that gives such a character puts it in whole, or nothing.
  for (const char* before : {"123", "1234"}) {
    SCOPED_TRACE(before);
    QWidget root;
    TextBox box(&root, "Name");
    box.SetTypedLimit(5);
    box.SetText(QString::fromLatin1(before));
    root.show();
    box.end(false);
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, face);
    QApplication::sendEvent(&box, &key);
    EXPECT_EQ(box.Text(), QString::fromLatin1(before) + (std::strlen(before) == 3 ? face : QString()));
  }
}
