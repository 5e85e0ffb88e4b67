#pragma once
// The controls the program's windows are made of: thin classes over Qt widgets
// that give them the behaviour the program relies on.
//
// - Code writes raise handlers synchronously and nested, exactly like user input
//   (every signal below is delivered through a direct connection).
// - Positions and sizes are twips relative to the parent (see Place).
// - Every control carries its name as objectName.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QValidator>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

namespace Ui {

// Places a widget at (left, top) with the given size, all in twips; a width or
// height of -1 keeps the widget's own size hint for that dimension.
void Place(QWidget* w, int left, int top, int width = -1, int height = -1);

// A caption shown as plain text. "&&" shows "&"; a single "&" is dropped.
class Label : public QLabel {
  Q_OBJECT
 public:
  Label(QWidget* parent, const QString& name, const QString& caption = QString());
  void SetCaption(const QString& caption);
  const QString& Caption() const { return caption_; }
  void SetForeColor(uint32_t bgr);
  uint32_t ForeColor() const { return foreColor_; }

 private:
  QString caption_;
  uint32_t foreColor_ = 0;
};

class TypedLimitValidator;

// Single-line text box.
// - Change is raised by a text write only when the text differs, and by each
//   edit of the user's that changes the text.
// - OnKeyPress sees each typed character first: it may replace the code or set
//   it to 0 to drop the character. A paste is not a keystroke.
// - The typed length limit is one rule for every edit of the user (typing, a
//   paste by keys, context menu or middle click, a drop, an input method's
//   text): the text after the edit holds at most the limit; of a longer
//   insertion only its leading characters that fit go in, and one of which
//   not even the first character fits is refused whole (the box keeps its
//   text and raises nothing). A cut never splits a character: it keeps both
//   halves of a surrogate pair or neither. An edit that only deletes is always
//   taken, however long the text. An edit the box does not make itself (an
//   assistive tool's, or one through QLineEdit's own interface) is taken when
//   its insertion fits whole and refused otherwise. Text written by the
//   program through SetText passes whole.
// - The box keeps an undo history of its own: a step (text, caret and
//   selection) before each paste, drop, input method commit, cut and deletion
//   of a selection, and before each run of typing, of Backspace or of Delete;
//   a run ends where the caret moves or the kind of edit changes. Undo and
//   redo (Ctrl+Z; Ctrl+Shift+Z or Ctrl+Y; the context menu) put back the text,
//   caret and selection of a step exactly: an undo the box as it was before
//   the step, a redo as the step left it. SetText clears the history; an edit
//   that leaves the text as it was makes no step and raises nothing.
//   QLineEdit's own history never undoes anything.
// - The context menu is the box's own: Undo, Redo, Cut, Copy, Paste, Delete,
//   Select All, enabled as in any text box.
class TextBox : public QLineEdit {
  Q_OBJECT
 public:
  TextBox(QWidget* parent, const QString& name, const QString& text = QString());
  // A code write. A box the user is not typing in shows the start of a long text.
  void SetText(const QString& text);
  QString Text() const { return text(); }
  void SetTypedLimit(int chars);
  int TypedLimit() const { return typedLimit_; }
  void SetForeColor(uint32_t bgr);
  uint32_t ForeColor() const { return foreColor_; }

  // The box's own undo history, as the keys and the context menu use it.
  bool CanUndo() const { return !isReadOnly() && !undo_.empty(); }
  bool CanRedo() const { return !isReadOnly() && !redo_.empty(); }
  void UndoStep();
  void RedoStep();

  std::function<void(int16_t& keyCode)> OnKeyPress;

 signals:
  void Change();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  friend class TypedLimitValidator;
  // The text with its caret and the other end of the selection (the anchor,
  // equal to the caret when nothing is selected): a step of the history.
  struct Step {
    QString text;
    int caret = 0;
    int anchor = 0;
  };
  // A step of the history: the box before the edit (or run of edits), which
  // an undo puts back, and after it, which a redo puts back.
  struct Entry {
    Step before;
    Step after;
  };
  // The kinds of edit that run on into one step while the caret stays put.
  enum class Run { None, Typing, Backspace, Delete };
  // An edit the box makes itself, from `before`. When `judged`, the rule has
  // been asked and the edit is to leave `expected`.
  struct OwnEdit {
    bool active = false;
    Run run = Run::None;
    Step before;
    bool judged = false;
    QString expected;
    quint64 changes = 0;  // changes_ when it began: a later text change makes it stale
  };
  class EditScope;

  Step current() const;
  // The rule: how many leading characters of the insertion `inserted` go in
  // beside `kept` characters of the text, never half of a surrogate pair; -1
  // when none.
  qsizetype fitting(qsizetype kept, QStringView inserted) const;
  // The validator's verdict on the text `text` (caret at `caret`) an edit
  // leaves: an edit the box did not judge itself is judged here, from what it
  // replaced; a refused one is turned back into the text before it.
  QValidator::State judge(QString& text, int& caret);
  // The user puts `s` over the selection, cut to the limit; `run` is Typing
  // for a typed character, else the edit is a step of its own. Where it fits
  // whole, `asQtDoes` (when given) puts it in as Qt's own handler does.
  void putIn(const QString& s, Run run, const std::function<void()>& asQtDoes = {});
  void pasteAsUser(QClipboard::Mode mode, const std::function<void()>& asQtDoes = {});
  // An edit of the user's that Qt makes itself (`edit`), from the box as it stands.
  void editAsQtDoes(Run run, const std::function<void()>& edit);
  void textWasChanged();
  void put(Step step);  // undo and redo (a copy: a handler of the change may clear the history)

  int typedLimit_ = 0;  // 0 = no limit
  int codeWrites_ = 0;  // > 0 while SetText (or an undo) writes the box
  Step shown_;          // the box as it stands; its text is the one handlers last saw
  quint64 changes_ = 0; // text changes so far
  OwnEdit edit_;
  bool refused_ = false;  // the validator has just turned an edit back
  std::vector<Entry> undo_, redo_;
  Run run_ = Run::None;   // the run the last edit belongs to
  int runCaret_ = 0;      // where the last edit left the caret
  uint32_t foreColor_ = 0;
};

// Drop-down list without typing.
// - Appending keeps "no selection" until something is chosen.
// - SetText selects the first exactly equal entry and raises Click, also when
//   that entry is already selected; "" clears the selection and raises nothing;
//   a text that matches no entry changes nothing.
// - A user's choice raises Click (also re-choosing the selected entry).
class ComboBox : public QComboBox {
  Q_OBJECT
 public:
  ComboBox(QWidget* parent, const QString& name);
  void Clear();
  void AddItem(const QString& text);
  QString Text() const;
  void SetText(const QString& text);
  int ListCount() const { return count(); }
  QString List(int index) const { return itemText(index); }
  int ListIndex() const { return currentIndex(); }
  void SetLocked(bool locked) { locked_ = locked; }
  bool Locked() const { return locked_; }

 signals:
  void Click();

 protected:
  void showPopup() override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  bool locked_ = false;
};

// Check box: Value 1 = ticked, 0 = clear. A write that changes the value raises
// Click, as a user's click does.
class CheckBox : public QCheckBox {
  Q_OBJECT
 public:
  CheckBox(QWidget* parent, const QString& name, const QString& caption = QString());
  int Value() const { return isChecked() ? 1 : 0; }
  void SetValue(int value) { setChecked(value != 0); }

 signals:
  void Click();
};

// Option button: Click is raised when it becomes selected, by the user or by a
// write; re-clicking a selected button raises nothing.
class OptionButton : public QRadioButton {
  Q_OBJECT
 public:
  OptionButton(QWidget* parent, const QString& name, const QString& caption = QString());
  bool Value() const { return isChecked(); }
  void SetValue(bool value) { setChecked(value); }

 signals:
  void Click();
};

// The value semantics that Slider and ScrollBar share, kept for the
// QAbstractSlider each derives from; each class keeps its own signals.
// - A Value write raises Change only when the value differs; the value is
//   brought into [Min, Max] as the platform slider does.
// - The user's moves (keys and their auto-repeat, a click on the groove or an
//   arrow and its repeat while held, the wheel, a drag) raise Scroll and then
//   Change for each step; a Value write made by a handler while the user moves
//   the control raises Change only.
// - Min and Max writes raise nothing; the value takes the nearest end quietly.
class SliderValue {
 public:
  // Every value change of `slider` calls `scroll` (when the user made it) and
  // then `change`.
  SliderValue(QAbstractSlider* slider, std::function<void()> scroll, std::function<void()> change);
  SliderValue(const SliderValue&) = delete;
  SliderValue& operator=(const SliderValue&) = delete;
  void SetMin(int v);
  void SetMax(int v);
  // A code write: raises Change only, also inside a handler of the user's move.
  void SetValue(int v);

 private:
  void setRangeQuietly(int min, int max);
  QAbstractSlider* slider_;
  bool userMove_ = false;  // Qt announced a move of the user's that changes the value
  int codeWrites_ = 0;
};

// Horizontal slider (32-bit values, no tick marks), with the value semantics
// of SliderValue.
class Slider : public QSlider {
  Q_OBJECT
 public:
  Slider(QWidget* parent, const QString& name);
  int Min() const { return minimum(); }
  int Max() const { return maximum(); }
  int Value() const { return value(); }
  void SetMin(int v) { value_.SetMin(v); }
  void SetMax(int v) { value_.SetMax(v); }
  void SetValue(int v) { value_.SetValue(v); }
  void SetSmallChange(int v) { setSingleStep(v); }
  void SetLargeChange(int v) { setPageStep(v); }

 signals:
  void Change();
  void Scroll();

 private:
  SliderValue value_;
};

// Scroll bar, with the same value semantics as the slider.
class ScrollBar : public QScrollBar {
  Q_OBJECT
 public:
  ScrollBar(QWidget* parent, const QString& name, Qt::Orientation orientation);
  int Min() const { return minimum(); }
  int Max() const { return maximum(); }
  int Value() const { return value(); }
  void SetMin(int v) { value_.SetMin(v); }
  void SetMax(int v) { value_.SetMax(v); }
  void SetValue(int v) { value_.SetValue(v); }
  void SetSmallChange(int v) { setSingleStep(v); }
  void SetLargeChange(int v) { setPageStep(v); }

 signals:
  void Change();
  void Scroll();

 private:
  SliderValue value_;
};

// Frame with a caption ("&&" shows "&").
class Frame : public QGroupBox {
  Q_OBJECT
 public:
  Frame(QWidget* parent, const QString& name, const QString& caption = QString());
  void SetCaption(const QString& caption) { setTitle(caption); }
  QString Caption() const { return title(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A page container; one of several stacked in the same place.
class Page : public QWidget {
  Q_OBJECT
 public:
  Page(QWidget* parent, const QString& name);
  void BringToFront() { raise(); }
};

// Tab strip: tabs with captions, tooltips and icons; the selected index counts
// from 1. Selecting a tab, by the user or by a write, raises Click.
class TabStrip : public QTabBar {
  Q_OBJECT
 public:
  TabStrip(QWidget* parent, const QString& name);
  void AddTab(const QString& caption, const QString& toolTip, const QIcon& icon);
  int SelectedIndex() const { return currentIndex() + 1; }
  void SetSelectedIndex(int index) { setCurrentIndex(index - 1); }

 signals:
  void Click();
};

// Image: shows a picture, optionally stretched to its own size.
class ImageBox : public QLabel {
  Q_OBJECT
 public:
  ImageBox(QWidget* parent, const QString& name, bool stretch);
  // Loads a picture file (read as Ui::ReadWholeFile reads a picture); false,
  // and the picture cleared, when it cannot be read or does not decode.
  bool LoadPicture(const QString& path);
  void SetPicture(const QPixmap& pixmap);
  // A picture with variants for several device pixel ratios (Ui::Artwork):
  // shown from the one that suits the window's ratio, chosen anew when the
  // window moves to a screen of another ratio.
  void SetPicture(const QIcon& picture);
  void ClearPicture();
  bool HasPicture() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void showArtwork();
  QIcon artwork_;
  QSize artworkSize_;
  qreal artworkRatio_ = 0;
};

}  // namespace Ui
