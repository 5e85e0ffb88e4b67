// A text box's own undo history and context menu: a step (text, caret and
// selection) before each paste, drop, input method commit, cut and deletion of
// a selection and before each run of typing or deleting; undo and redo by keys
// and by the menu put a step back exactly. And what the length limit makes of
// an input method's replacement and of edits the box does not make itself.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

#include "ui/controls.h"

using Ui::TextBox;

namespace {

// The two boxes of the fixture: a ratio box (limit 5) holding "2.4" as the
// program writes it, and a name box (limit 32).
class TextBoxUndo : public ::testing::Test {
 protected:
  void SetUp() override {
    ratio.SetTypedLimit(5);
    ratio.SetText(QStringLiteral("2.4"));
    name.SetTypedLimit(32);
    name.move(0, 40);
    root.resize(300, 100);
    root.show();
    QObject::connect(&ratio, &TextBox::Change, [this] { ++changes; });
    QObject::connect(&name, &TextBox::Change, [this] { ++changes; });
  }
  QWidget root;
  TextBox ratio{&root, QStringLiteral("Gear1")};
  TextBox name{&root, QStringLiteral("Name")};
  int changes = 0;
};

QMenu* openMenu(TextBox& box) {
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), box.mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(&box, &menuEvent);
  return box.findChild<QMenu*>();
}

QAction* entry(QMenu* menu, const char* objectName) {
  for (QAction* a : menu->actions())
    if (a->objectName() == QLatin1String(objectName)) return a;
  return nullptr;
}

// Triggers a menu entry (by its object name) as a click on it does.
void choose(TextBox& box, const char* objectName) {
  QMenu* menu = openMenu(box);
  ASSERT_NE(menu, nullptr);
  QAction* a = entry(menu, objectName);
  ASSERT_NE(a, nullptr) << objectName;
  ASSERT_TRUE(a->isEnabled()) << objectName;
  a->trigger();
  delete menu;
}

enum class Do {
  Type, End, Home, Left, Right, Backspace, Delete, SelectAll, CtrlX,
  Undo, Redo, RedoY, MenuUndo, MenuRedo, Paste, MenuPaste, MenuCut, MenuDelete, DropAtEnd, Commit,
};

struct Act {
  Do what;
  const char* arg;  // typed, pasted, dropped or committed (UTF-8)
  const char* text;  // the box's text after it
  int caret;
  const char* selected = "";
};

const char* doName(Do d) {
  switch (d) {
    case Do::Type: return "type";
    case Do::End: return "End";
    case Do::Home: return "Home";
    case Do::Left: return "Left";
    case Do::Right: return "Right";
    case Do::Backspace: return "Backspace";
    case Do::Delete: return "Delete";
    case Do::SelectAll: return "Ctrl+A";
    case Do::CtrlX: return "Ctrl+X";
    case Do::Undo: return "Ctrl+Z";
    case Do::Redo: return "Ctrl+Shift+Z";
    case Do::RedoY: return "Ctrl+Y";
    case Do::MenuUndo: return "menu Undo";
    case Do::MenuRedo: return "menu Redo";
    case Do::Paste: return "Ctrl+V";
    case Do::MenuPaste: return "menu Paste";
    case Do::MenuCut: return "menu Cut";
    case Do::MenuDelete: return "menu Delete";
    case Do::DropAtEnd: return "drop";
    case Do::Commit: return "input method";
  }
  return "";
}

void act(TextBox& box, const Act& a) {
  const QString arg = QString::fromUtf8(a.arg ? a.arg : "");
  switch (a.what) {
    case Do::Type: QTest::keyClicks(&box, arg); break;
    case Do::End: QTest::keyClick(&box, Qt::Key_End); break;
    case Do::Home: QTest::keyClick(&box, Qt::Key_Home); break;
    case Do::Left: QTest::keyClick(&box, Qt::Key_Left); break;
    case Do::Right: QTest::keyClick(&box, Qt::Key_Right); break;
    case Do::Backspace: QTest::keyClick(&box, Qt::Key_Backspace); break;
    case Do::Delete: QTest::keyClick(&box, Qt::Key_Delete); break;
    case Do::SelectAll: QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier); break;
    case Do::CtrlX: QTest::keyClick(&box, Qt::Key_X, Qt::ControlModifier); break;
    case Do::Undo: QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier); break;
    case Do::Redo: QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); break;
    case Do::RedoY: QTest::keyClick(&box, Qt::Key_Y, Qt::ControlModifier); break;
    case Do::MenuUndo: choose(box, "edit-undo"); break;
    case Do::MenuRedo: choose(box, "edit-redo"); break;
    case Do::Paste:
      QGuiApplication::clipboard()->setText(arg);
      QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
      break;
    case Do::MenuPaste:
      QGuiApplication::clipboard()->setText(arg);
      choose(box, "edit-paste");
      break;
    case Do::MenuCut: choose(box, "edit-cut"); break;
    case Do::MenuDelete: choose(box, "edit-delete"); break;
    case Do::DropAtEnd: {
      QMimeData data;
      data.setText(arg);
      QDropEvent drop(QPointF(box.width() - 2.0, box.height() / 2.0), Qt::CopyAction, &data, Qt::LeftButton,
                      Qt::NoModifier);
      static_cast<QObject&>(box).event(&drop);
      break;
    }
    case Do::Commit: {
      QInputMethodEvent commit;
      commit.setCommitString(arg);
      QApplication::sendEvent(&box, &commit);
      break;
    }
  }
}

struct Sequence {
  const char* what;
  bool nameBox;       // the name box (limit 32), else the ratio box
  const char* start;  // written by the program; the caret then goes to `caret`
  int caret;
  std::vector<Act> acts;
};

// The caret after a redo stands at the end of what the redo brought back, so
// the next key goes in there (not past the end of the text).
const Sequence kSequences[] = {
    {"typing, a caret move between, by keys", false, "2.4", 3,
     {{Do::Type, "1", "2.41", 4}, {Do::Left, nullptr, "2.41", 3}, {Do::Right, nullptr, "2.41", 4},
      {Do::Type, "9", "2.419", 5}, {Do::Undo, nullptr, "2.41", 4}, {Do::Undo, nullptr, "2.4", 3},
      {Do::Redo, nullptr, "2.41", 4}, {Do::Type, "7", "2.417", 5}, {Do::Undo, nullptr, "2.41", 4},
      {Do::Undo, nullptr, "2.4", 3}, {Do::Undo, nullptr, "2.4", 3}}},
    {"typing, a caret move between, by the menu", false, "2.4", 3,
     {{Do::Type, "1", "2.41", 4}, {Do::Left, nullptr, "2.41", 3}, {Do::Right, nullptr, "2.41", 4},
      {Do::Type, "9", "2.419", 5}, {Do::MenuUndo, nullptr, "2.41", 4}, {Do::MenuUndo, nullptr, "2.4", 3},
      {Do::MenuRedo, nullptr, "2.41", 4}, {Do::Type, "7", "2.417", 5}}},
    {"Ctrl+Y redoes", false, "2.4", 3,
     {{Do::Type, "1", "2.41", 4}, {Do::Undo, nullptr, "2.4", 3}, {Do::RedoY, nullptr, "2.41", 4},
      {Do::Type, "7", "2.417", 5}}},
    {"a cut paste in place of the typing", false, "2.4", 3,
     {{Do::Type, "1", "2.41", 4}, {Do::Left, nullptr, "2.41", 3}, {Do::Right, nullptr, "2.41", 4},
      {Do::Paste, "987654321", "2.419", 5}, {Do::Undo, nullptr, "2.41", 4}, {Do::Undo, nullptr, "2.4", 3},
      {Do::Redo, nullptr, "2.41", 4}, {Do::Type, "7", "2.417", 5}}},
    {"a cut paste by the menu, undone and redone by the menu", false, "2.4", 3,
     {{Do::Type, "1", "2.41", 4}, {Do::MenuPaste, "987654321", "2.419", 5}, {Do::MenuUndo, nullptr, "2.41", 4},
      {Do::MenuUndo, nullptr, "2.4", 3}, {Do::MenuRedo, nullptr, "2.41", 4}, {Do::MenuRedo, nullptr, "2.419", 5},
      {Do::Redo, nullptr, "2.419", 5}}},
    {"in the middle of a name", true, "12", 1,
     {{Do::Type, "a", "1a2", 2}, {Do::Paste, "XY", "1aXY2", 4}, {Do::Undo, nullptr, "1a2", 2},
      {Do::Undo, nullptr, "12", 1}, {Do::Redo, nullptr, "1a2", 2}, {Do::Type, "b", "1ab2", 3},
      {Do::Undo, nullptr, "1a2", 2}, {Do::Redo, nullptr, "1ab2", 3}}},
    {"whole pastes between typing", true, "", 0,
     {{Do::Type, "ab", "ab", 2}, {Do::Paste, "cd", "abcd", 4}, {Do::Type, "ef", "abcdef", 6},
      {Do::MenuPaste, "g", "abcdefg", 7}, {Do::Undo, nullptr, "abcdef", 6}, {Do::Undo, nullptr, "abcd", 4},
      {Do::Undo, nullptr, "ab", 2}, {Do::Undo, nullptr, "", 0}, {Do::Redo, nullptr, "ab", 2},
      {Do::Redo, nullptr, "abcd", 4}}},
    {"a cut drop", false, "2.4", 3,
     {{Do::Type, "1", "2.41", 4}, {Do::DropAtEnd, "987654321", "2.419", 5}, {Do::Undo, nullptr, "2.41", 4},
      {Do::Undo, nullptr, "2.4", 3}, {Do::Redo, nullptr, "2.41", 4}, {Do::Redo, nullptr, "2.419", 5}}},
    {"a whole drop", true, "ab", 2,
     {{Do::Type, "c", "abc", 3}, {Do::DropAtEnd, "de", "abcde", 5}, {Do::Type, "f", "abcdef", 6},
      {Do::Undo, nullptr, "abcde", 5}, {Do::Undo, nullptr, "abc", 3}, {Do::Undo, nullptr, "ab", 2}}},
    {"input method commits, cut and whole", false, "2.4", 3,
     {{Do::Type, "1", "2.41", 4}, {Do::Commit, "98", "2.419", 5}, {Do::Undo, nullptr, "2.41", 4},
      {Do::Commit, "7", "2.417", 5}, {Do::Undo, nullptr, "2.41", 4}, {Do::Undo, nullptr, "2.4", 3},
      {Do::Redo, nullptr, "2.41", 4}, {Do::Redo, nullptr, "2.417", 5}}},
    {"runs of Backspace and of Delete", true, "abcdef", 6,
     {{Do::Backspace, nullptr, "abcde", 5}, {Do::Backspace, nullptr, "abcd", 4}, {Do::Home, nullptr, "abcd", 0},
      {Do::Delete, nullptr, "bcd", 0}, {Do::Delete, nullptr, "cd", 0}, {Do::Type, "x", "xcd", 1},
      {Do::Backspace, nullptr, "cd", 0}, {Do::Undo, nullptr, "xcd", 1}, {Do::Undo, nullptr, "cd", 0},
      {Do::Undo, nullptr, "abcd", 0}, {Do::Undo, nullptr, "abcdef", 6}, {Do::Redo, nullptr, "abcd", 4}}},
    {"a selection comes back selected", false, "2.4", 3,
     {{Do::SelectAll, nullptr, "2.4", 3, "2.4"}, {Do::Type, "7", "7", 1}, {Do::Type, "5", "75", 2},
      {Do::Undo, nullptr, "2.4", 3, "2.4"}, {Do::Redo, nullptr, "75", 2}, {Do::MenuUndo, nullptr, "2.4", 3, "2.4"}}},
    {"a cut and a deletion by the menu", true, "abcd", 4,
     {{Do::SelectAll, nullptr, "abcd", 4, "abcd"}, {Do::MenuCut, nullptr, "", 0}, {Do::Type, "xyz", "xyz", 3},
      {Do::SelectAll, nullptr, "xyz", 3, "xyz"}, {Do::MenuDelete, nullptr, "", 0}, {Do::Undo, nullptr, "xyz", 3, "xyz"},
      {Do::Undo, nullptr, "", 0}, {Do::Undo, nullptr, "abcd", 4, "abcd"}}},
    // The box the user emptied: the paste after the emptying undoes alone.
    {"emptied by Backspace, a cut paste", false, "2.4", 3,
     {{Do::SelectAll, nullptr, "2.4", 3, "2.4"}, {Do::Backspace, nullptr, "", 0},
      {Do::Paste, "987654321", "98765", 5}, {Do::Undo, nullptr, "", 0}, {Do::Undo, nullptr, "2.4", 3, "2.4"},
      {Do::Redo, nullptr, "", 0}, {Do::Redo, nullptr, "98765", 5}}},
    {"emptied by Delete, a cut paste", false, "2.4", 3,
     {{Do::SelectAll, nullptr, "2.4", 3, "2.4"}, {Do::Delete, nullptr, "", 0},
      {Do::Paste, "987654321", "98765", 5}, {Do::Undo, nullptr, "", 0}, {Do::Undo, nullptr, "2.4", 3, "2.4"}}},
    {"emptied by Ctrl+X, a cut paste", false, "2.4", 3,
     {{Do::SelectAll, nullptr, "2.4", 3, "2.4"}, {Do::CtrlX, nullptr, "", 0},
      {Do::Paste, "987654321", "98765", 5}, {Do::Undo, nullptr, "", 0}, {Do::Undo, nullptr, "2.4", 3, "2.4"}}},
    {"emptied by Backspace, a whole paste", false, "2.4", 3,
     {{Do::SelectAll, nullptr, "2.4", 3, "2.4"}, {Do::Backspace, nullptr, "", 0}, {Do::Paste, "98", "98", 2},
      {Do::Undo, nullptr, "", 0}, {Do::Undo, nullptr, "2.4", 3, "2.4"}}},
    {"emptied by Ctrl+X, a whole paste by the menu", false, "2.4", 3,
     {{Do::SelectAll, nullptr, "2.4", 3, "2.4"}, {Do::CtrlX, nullptr, "", 0}, {Do::MenuPaste, "98", "98", 2},
      {Do::MenuUndo, nullptr, "", 0}, {Do::MenuUndo, nullptr, "2.4", 3, "2.4"}}},
};

}  // namespace

TEST_F(TextBoxUndo, UndoAndRedoPutBackTheTextAndTheCaretOfEachStep) {
  for (const Sequence& s : kSequences) {
    SCOPED_TRACE(s.what);
    TextBox& box = s.nameBox ? name : ratio;
    box.SetText(QString::fromUtf8(s.start));
    box.setFocus();
    box.setCursorPosition(s.caret);
    // The clipboard's text can be taken by a cut of the sequence.
    for (const Act& a : s.acts) {
      SCOPED_TRACE(testing::Message() << doName(a.what) << (a.arg ? " " : "") << (a.arg ? a.arg : "") << " -> \""
                                      << a.text << "\"");
      const QString before = box.Text();
      changes = 0;
      act(box, a);
      EXPECT_EQ(box.Text().toStdString(), a.text);
      EXPECT_EQ(box.cursorPosition(), a.caret);
      EXPECT_EQ(box.selectedText().toStdString(), a.selected);
      // One Change for each edit that changes the text (typing: one a key).
      const int keys = a.what == Do::Type ? static_cast<int>(QString::fromUtf8(a.arg).size()) : 1;
      EXPECT_EQ(changes, box.Text() == before ? 0 : keys);
    }
  }
}

// The caret past the end after a redo made the next key add a space in
// QLineEdit's own history; the box's history never leaves it there.
TEST_F(TextBoxUndo, AfterUndoUndoRedoTheNextKeyGoesInAtTheCaret) {
  ratio.setFocus();
  ratio.end(false);
  QTest::keyClicks(&ratio, QStringLiteral("1"));
  QTest::keyClick(&ratio, Qt::Key_Left);
  QTest::keyClick(&ratio, Qt::Key_Right);
  QTest::keyClicks(&ratio, QStringLiteral("9"));
  QTest::keySequence(&ratio, QKeySequence::Undo);
  QTest::keySequence(&ratio, QKeySequence::Undo);
  QTest::keySequence(&ratio, QKeySequence::Redo);
  ASSERT_EQ(ratio.Text(), "2.41");
  EXPECT_LE(ratio.cursorPosition(), ratio.Text().size());
  changes = 0;
  QTest::keyClicks(&ratio, QStringLiteral("7"));
  EXPECT_EQ(ratio.Text(), "2.417");
  EXPECT_EQ(changes, 1);
}

// A program write clears the history; so does a handler's write inside an edit.
TEST_F(TextBoxUndo, AProgramWriteClearsTheHistory) {
  ratio.setFocus();
  ratio.end(false);
  QTest::keyClicks(&ratio, QStringLiteral("1"));
  EXPECT_TRUE(ratio.CanUndo());
  ratio.SetText(QStringLiteral("16.6666666666667"));
  EXPECT_FALSE(ratio.CanUndo());
  EXPECT_FALSE(ratio.CanRedo());
  QTest::keySequence(&ratio, QKeySequence::Undo);
  EXPECT_EQ(ratio.Text(), "16.6666666666667");
  // An undo of the user's after the write brings back the written text whole.
  ratio.setSelection(3, 13);
  QTest::keyClicks(&ratio, QStringLiteral("25"));
  ASSERT_EQ(ratio.Text(), "16.25");
  QTest::keySequence(&ratio, QKeySequence::Undo);
  EXPECT_EQ(ratio.Text(), "16.6666666666667");
  EXPECT_EQ(ratio.selectedText(), "6666666666667");
  QTest::keySequence(&ratio, QKeySequence::Redo);
  EXPECT_EQ(ratio.Text(), "16.25");
}

// QLineEdit's own history takes no part: neither its undo key handling nor a
// window's shortcut on the same keys gets the keys.
TEST_F(TextBoxUndo, TheUndoKeysAreTheBoxesEvenBesideAWindowShortcut) {
  int shortcuts = 0;
  QAction undoAction(&root);
  undoAction.setShortcuts({QKeySequence::Undo, QKeySequence(Qt::CTRL | Qt::Key_Y)});
  undoAction.setShortcutContext(Qt::WindowShortcut);
  root.addAction(&undoAction);
  QObject::connect(&undoAction, &QAction::triggered, [&] { ++shortcuts; });
  QApplication::setActiveWindow(&root);
  ratio.setFocus();
  ratio.end(false);
  QTest::keyClicks(&ratio, QStringLiteral("1"));
  QTest::keySequence(&ratio, QKeySequence::Undo);
  EXPECT_EQ(ratio.Text(), "2.4");
  QTest::keyClick(&ratio, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(ratio.Text(), "2.41");
  EXPECT_EQ(shortcuts, 0);
  // With nothing to undo in the box's history, Qt's own still holds the typing
  // (QLineEdit keeps one): the keys bring nothing back from it.
  QTest::keySequence(&ratio, QKeySequence::Undo);
  QTest::keySequence(&ratio, QKeySequence::Undo);
  EXPECT_EQ(ratio.Text(), "2.4");
  EXPECT_FALSE(ratio.CanUndo());
}

// The menu is the box's own, in the usual order with the usual keys, each
// entry enabled as in any text box.
TEST_F(TextBoxUndo, TheContextMenuHoldsTheUsualEntries) {
  const auto shortcut = [](QKeySequence::StandardKey key) {
    return QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
  };
  name.SetText(QStringLiteral("abc"));
  QGuiApplication::clipboard()->setText(QStringLiteral("x"));
  QMenu* menu = openMenu(name);
  ASSERT_NE(menu, nullptr);
  QStringList texts;
  for (QAction* a : menu->actions()) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
  EXPECT_EQ(texts, (QStringList{QLineEdit::tr("&Undo") + shortcut(QKeySequence::Undo),
                                QLineEdit::tr("&Redo") + shortcut(QKeySequence::Redo), QStringLiteral("-"),
                                QLineEdit::tr("Cu&t") + shortcut(QKeySequence::Cut),
                                QLineEdit::tr("&Copy") + shortcut(QKeySequence::Copy),
                                QLineEdit::tr("&Paste") + shortcut(QKeySequence::Paste),
                                QLineEdit::tr("Delete") + shortcut(QKeySequence::Delete), QStringLiteral("-"),
                                QLineEdit::tr("Select All") + shortcut(QKeySequence::SelectAll)}))
      << texts.join(QLatin1Char('|')).toStdString();
  delete menu;

  struct State {
    const char* what;
    std::function<void()> setUp;
    bool undo, redo, cut, copy, paste, del, all;
  };
  const State states[] = {
      {"nothing selected, nothing done", [] {}, false, false, false, false, true, false, true},
      {"a selection", [&] { name.setSelection(0, 2); }, false, false, true, true, true, true, true},
      {"all selected", [&] { name.selectAll(); }, false, false, true, true, true, true, false},
      {"an empty clipboard", [&] { QGuiApplication::clipboard()->clear(); }, false, false, false, false, false,
       false, true},
      {"after typing", [&] { name.end(false); QTest::keyClicks(&name, QStringLiteral("d")); }, true, false, false,
       false, true, false, true},
      {"after typing and an undo", [&] {
         name.end(false);
         QTest::keyClicks(&name, QStringLiteral("d"));
         name.UndoStep();
       }, false, true, false, false, true, false, true},
      {"a password box with a selection", [&] {
         name.setEchoMode(QLineEdit::Password);
         name.selectAll();
       }, false, false, false, false, true, true, false},
      {"read-only, with a selection and a step", [&] {
         name.end(false);
         QTest::keyClicks(&name, QStringLiteral("d"));
         name.setReadOnly(true);
         name.setSelection(0, 1);
       }, false, false, false, true, false, false, true},
  };
  for (const State& s : states) {
    SCOPED_TRACE(s.what);
    name.SetText(QString());  // a write of another text: the history goes
    name.SetText(QStringLiteral("abc"));
    name.setReadOnly(false);
    name.setEchoMode(QLineEdit::Normal);
    name.setFocus();
    name.end(false);
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    s.setUp();
    QMenu* m = openMenu(name);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(entry(m, "edit-undo")->isEnabled(), s.undo);
    EXPECT_EQ(entry(m, "edit-redo")->isEnabled(), s.redo);
    EXPECT_EQ(entry(m, "edit-cut")->isEnabled(), s.cut);
    EXPECT_EQ(entry(m, "edit-copy")->isEnabled(), s.copy);
    EXPECT_EQ(entry(m, "edit-paste")->isEnabled(), s.paste);
    EXPECT_EQ(entry(m, "edit-delete")->isEnabled(), s.del);
    EXPECT_EQ(entry(m, "select-all")->isEnabled(), s.all);
    delete m;
  }
  name.setReadOnly(false);
  name.setEchoMode(QLineEdit::Normal);
}

// Each entry calls the box: Copy and Select All do what their names say.
TEST_F(TextBoxUndo, CopyAndSelectAllFromTheMenu) {
  name.SetText(QStringLiteral("Valto Coupe"));
  name.setSelection(6, 5);
  QGuiApplication::clipboard()->clear();
  choose(name, "edit-copy");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Coupe");
  choose(name, "select-all");
  EXPECT_EQ(name.selectedText(), "Valto Coupe");
  changes = 0;
  choose(name, "edit-cut");
  EXPECT_EQ(name.Text(), "");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Valto Coupe");
  EXPECT_EQ(changes, 1);
}

namespace {

struct Replacement {
  const char* before;  // written by the program, the caret at its end
  int start, length;   // the replacement range, from the caret
  const char* commit;  // UTF-8
  const char* after;
};

}  // namespace

// An input method's commit replaces the characters it names beside the caret:
// the limit counts what is left of the text, and cuts or refuses as for any
// insertion.
TEST_F(TextBoxUndo, AnInputMethodsReplacementIsJudgedByWhatItReplaces) {
#define FACE "\xF0\x9F\x98\x80"  // U+1F600, two UTF-16 code units
  const Replacement cases[] = {
      {"1.355", -2, 2, "77", "1.377"},
      {"1.355", -2, 2, "8899", "1.388"},
      {"1.355", -1, 1, FACE, "1.355"},    // one place left, a character of two: unchanged
      {"1.355", -2, 2, FACE, "1.3" FACE},
      {"1.355", -2, 2, "7" FACE, "1.37"},
      {"1.355", -5, 5, "12345678", "12345"},
      {"1.355", -9, 2, "77", "77355"},    // a range before the text starts at its start
      {"1.3", 4, 0, "7", "1.37"},         // one past the end adds at the end, no blanks between
      {"1.355", -3, 9, "2", "1.2"},       // one longer than the text replaces to its end
      {"1.355", 0, 0, "7", "1.355"},
  };
#undef FACE
  for (const Replacement& c : cases) {
    SCOPED_TRACE(testing::Message() << "\"" << c.commit << "\" over (" << c.start << ", " << c.length << ") of \""
                                    << c.before << "\"");
    ratio.SetText(QString::fromUtf8(c.before));
    ratio.setFocus();
    ratio.end(false);
    changes = 0;
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8(c.commit), c.start, c.length);
    QApplication::sendEvent(&ratio, &commit);
    EXPECT_EQ(ratio.Text().toStdString(), c.after);
    const bool changed = ratio.Text() != QString::fromUtf8(c.before);
    EXPECT_EQ(changes, changed ? 1 : 0);
    // The commit is one step: the undo brings back the text before it whole.
    EXPECT_EQ(ratio.CanUndo(), changed);
    QTest::keySequence(&ratio, QKeySequence::Undo);
    EXPECT_EQ(ratio.Text().toStdString(), c.before);
    EXPECT_EQ(ratio.cursorPosition(), ratio.Text().size());
  }
}

// A paste, cut or whole, leaves an input method's composition under way as
// Qt's own paste does: a plain line edit given the same steps (and the text
// the cut lets in) draws its caret in the same place.
TEST_F(TextBoxUndo, APasteLeavesACompositionAsQtsOwnPasteDoes) {
  for (const char* pasted : {"3456789", "34"}) {
    SCOPED_TRACE(pasted);
    QLineEdit plain(&root);
    plain.setGeometry(ratio.geometry());
    plain.show();
    ratio.SetText(QStringLiteral("12"));
    ratio.end(false);
    const auto compose = [](QWidget* w) {
      w->setFocus();
      QInputMethodEvent preedit(QStringLiteral("ab"), {});
      QApplication::sendEvent(w, &preedit);
    };
    plain.setText(QStringLiteral("12"));
    compose(&plain);
    QGuiApplication::clipboard()->setText(QString::fromLatin1(pasted).left(3));
    QTest::keyClick(&plain, Qt::Key_V, Qt::ControlModifier);
    compose(&ratio);
    const QRect composing = ratio.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QGuiApplication::clipboard()->setText(QString::fromLatin1(pasted));
    QTest::keyClick(&ratio, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(ratio.Text(), plain.text());
    EXPECT_EQ(ratio.inputMethodQuery(Qt::ImCursorRectangle).toRect(),
              plain.inputMethodQuery(Qt::ImCursorRectangle).toRect());
    EXPECT_NE(ratio.inputMethodQuery(Qt::ImCursorRectangle).toRect(), composing);
    // The composition ends with its commit where it stood.
    QInputMethodEvent commit;
    commit.setCommitString(QString());
    QApplication::sendEvent(&ratio, &commit);
  }
}

// Edits the box does not make itself come through QLineEdit's interface: an
// insertion over the selection (as an automation tool makes it), or a whole
// new text (as Qt's accessibility makes an assistive tool's insertion,
// deletion or replacement). The validator judges them by what they replaced:
// taken when the insertion fits whole, refused otherwise; a deletion always.
TEST_F(TextBoxUndo, EditsFromOutsideTheBoxAreJudgedByWhatTheyReplaced) {
  const QString kLong = QStringLiteral("16.6666666666667");
  // "66" replaced by "6": the text grows no shorter than the limit, so the
  // insertion has no room, though the texts alone read as a deletion.
  ratio.SetText(kLong);
  ratio.setSelection(3, 2);
  changes = 0;
  ratio.insert(QStringLiteral("6"));
  EXPECT_EQ(ratio.Text(), kLong);
  EXPECT_EQ(ratio.selectedText(), "66");
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(ratio.CanUndo());
  // Over a selection that leaves room, the insertion goes in.
  ratio.setSelection(3, 13);
  ratio.insert(QStringLiteral("25"));
  EXPECT_EQ(ratio.Text(), "16.25");
  EXPECT_EQ(changes, 1);
  // Deleting, by QLineEdit's own slots, is taken.
  ratio.SetText(kLong);
  ratio.setSelection(2, 2);
  ratio.del();
  EXPECT_EQ(ratio.Text(), "16666666666667");
  ratio.end(false);
  ratio.backspace();
  EXPECT_EQ(ratio.Text(), "1666666666666");

  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&ratio);
  ASSERT_NE(accessible, nullptr);
  QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
  ASSERT_NE(editable, nullptr);
  struct Case {
    const char* before;
    int caret;
    int at, replaced;  // replaceText(at, at + replaced, inserted); deleteText with no insertion
    const char* inserted;
    const char* after;
  };
  const Case cases[] = {
      {"", 0, 0, 0, "123456789012", ""},       // twelve characters into a box of five
      {"2.4", 0, 3, 0, "12", "2.412"},
      {"2.4", 3, 3, 0, "123", "2.4"},
      {"2.4", 3, 0, 0, "1", "12.4"},
      {"12", 2, 0, 0, "abcdef", "12"},
      {"16.6666666666667", 16, 16, 0, "7", "16.6666666666667"},
      {"16.6666666666667", 0, 3, 13, "25", "16.25"},
      {"16.6666666666667", 0, 3, 13, "256", "16.6666666666667"},
      {"16.6666666666667", 0, 15, 1, nullptr, "16.666666666666"},
      {"16.6666666666667", 16, 0, 3, nullptr, "6666666666667"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "\"" << (c.inserted ? c.inserted : "") << "\" over (" << c.at << ", "
                                    << c.replaced << ") of \"" << c.before << "\"");
    ratio.SetText(QString::fromLatin1(c.before));
    ratio.setCursorPosition(c.caret);
    changes = 0;
    if (!c.inserted) {
      editable->deleteText(c.at, c.at + c.replaced);
    } else if (c.replaced == 0) {
      editable->insertText(c.at, QString::fromLatin1(c.inserted));
    } else {
      editable->replaceText(c.at, c.at + c.replaced, QString::fromLatin1(c.inserted));
    }
    EXPECT_EQ(ratio.Text().toStdString(), c.after);
    const bool changed = ratio.Text() != QString::fromLatin1(c.before);
    EXPECT_EQ(changes, changed ? 1 : 0);
    if (!changed) {
      EXPECT_EQ(ratio.cursorPosition(), c.caret);
    }
    // A taken edit is a step of its own.
    QTest::keySequence(&ratio, QKeySequence::Undo);
    EXPECT_EQ(ratio.Text().toStdString(), c.before);
  }
}
