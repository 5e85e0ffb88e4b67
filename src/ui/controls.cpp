#include "ui/controls.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "ui/geometry.h"
#include "ui/whole_file.h"

namespace Ui {

void Place(QWidget* w, int left, int top, int width, int height) {
  const QSize hint = w->sizeHint();
  const int wpx = width >= 0 ? Px(width) : hint.width();
  const int hpx = height >= 0 ? Px(height) : hint.height();
  w->setGeometry(Px(left), Px(top), wpx, hpx);
}

namespace {
void setTextColour(QWidget* w, QPalette::ColorRole role, uint32_t bgr) {
  QPalette p = w->palette();
  p.setColor(role, ToQColor(bgr));
  w->setPalette(p);
}
}  // namespace

// ---------------------------------------------------------------------------
Label::Label(QWidget* parent, const QString& name, const QString& caption) : QLabel(parent) {
  setObjectName(name);
  setTextFormat(Qt::PlainText);
  SetCaption(caption);
}

void Label::SetCaption(const QString& caption) {
  caption_ = caption;
  setText(PlainCaption(caption));
}

void Label::SetForeColor(uint32_t bgr) {
  if (bgr == foreColor_ && bgr == 0) return;
  foreColor_ = bgr;
  setTextColour(this, QPalette::WindowText, bgr);
}

// ---------------------------------------------------------------------------
// Qt asks the validator about every change of a line edit's text: the box's
// own edits, which reach it already judged (and cut to the limit), and those
// the box does not see, which it judges here: an assistive tool's, which
// writes the whole new text through QLineEdit::setText, and QLineEdit's own
// insert, del and paste called from outside. A refused edit is turned into the
// text before it, which Qt then puts back; an answer of Invalid would not do,
// as Qt keeps a whole new text even where the validator calls it invalid.
class TypedLimitValidator final : public QValidator {
 public:
  explicit TypedLimitValidator(TextBox* box) : QValidator(box), box_(box) {}
  State validate(QString& input, int& pos) const override { return box_->judge(input, pos); }

 private:
  TextBox* box_;
};

// Marks an edit the box makes itself while Qt carries it out, so that the
// validator and the history know where it started and what it is to leave.
class TextBox::EditScope {
 public:
  EditScope(TextBox* box, Run run, const Step& before, const QString* expected)
      : box_(box), saved_(std::exchange(box->edit_, OwnEdit{})) {
    OwnEdit& e = box->edit_;
    e.active = true;
    e.run = run;
    e.before = before;
    e.judged = expected != nullptr;
    if (expected) e.expected = *expected;
    e.changes = box->changes_;
  }
  ~EditScope() { box_->edit_ = std::move(saved_); }
  EditScope(const EditScope&) = delete;
  EditScope& operator=(const EditScope&) = delete;

 private:
  TextBox* box_;
  OwnEdit saved_;
};

namespace {

bool isUndoKey(const QKeyEvent* event) { return event->matches(QKeySequence::Undo); }

bool isRedoKey(const QKeyEvent* event) {
  return event->matches(QKeySequence::Redo) ||
         (event->key() == Qt::Key_Y && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier);
}

// Whether `after` keeps the text `before` held outside [from, to).
bool keepsOutside(const QString& before, const QString& after, qsizetype from, qsizetype to) {
  const qsizetype tail = before.size() - to;
  return after.size() >= from + tail && QStringView(after).left(from) == QStringView(before).left(from) &&
         QStringView(after).right(tail) == QStringView(before).right(tail);
}

// The characters [from, to) of the text `before` that an edit replaced,
// leaving `after` with the caret at `caret`. Qt's edits replace the selection
// or, without one, insert at the caret or delete beside it, and leave the
// caret after what they put in; a whole new text written through setText
// (the caret at its end) is read as the smallest change between the texts.
std::pair<qsizetype, qsizetype> replacedRange(const QString& before, int beforeCaret, int beforeAnchor,
                                              const QString& after, int caret) {
  const qsizetype start = std::min(beforeCaret, beforeAnchor);
  const qsizetype end = std::max(beforeCaret, beforeAnchor);
  const auto leaves = [&](qsizetype from, qsizetype to) {
    const qsizetype inserted = after.size() - (before.size() - (to - from));
    return keepsOutside(before, after, from, to) && caret == from + inserted;
  };
  const qsizetype grown = after.size() - before.size();
  if (start < end) {
    if (leaves(start, end)) return {start, end};
  } else if (grown > 0) {
    if (leaves(start, start)) return {start, start};
  } else if (grown < 0) {
    const qsizetype k = -grown;
    if (start >= k && leaves(start - k, start)) return {start - k, start};
    if (start + k <= before.size() && leaves(start, start + k)) return {start, start + k};
  }
  const qsizetype shorter = std::min(before.size(), after.size());
  qsizetype head = 0;
  while (head < shorter && after.at(head) == before.at(head)) ++head;
  qsizetype tail = 0;
  while (tail < shorter - head && after.at(after.size() - 1 - tail) == before.at(before.size() - 1 - tail)) ++tail;
  return {head, before.size() - tail};
}

}  // namespace

TextBox::TextBox(QWidget* parent, const QString& name, const QString& text) : QLineEdit(parent) {
  setObjectName(name);
  setText(text);
  shown_ = current();
  connect(this, &QLineEdit::textChanged, this, [this] { textWasChanged(); }, Qt::DirectConnection);
  // The caret and the selection as they stand; a move of the caret ends the
  // run of typing or deleting under way (an edit leaves it at runCaret_).
  connect(this, &QLineEdit::cursorPositionChanged, this, [this](int, int now) {
        const Step s = current();
        shown_.caret = s.caret;
        shown_.anchor = s.anchor;
        if (now != runCaret_) run_ = Run::None;
      }, Qt::DirectConnection);
  connect(this, &QLineEdit::selectionChanged, this, [this] {
        const Step s = current();
        shown_.caret = s.caret;
        shown_.anchor = s.anchor;
      }, Qt::DirectConnection);
}

void TextBox::SetText(const QString& text) {
  if (text == this->text()) return;  // raises nothing and leaves the caret where it is
  const QScopedValueRollback<int> codeWrite(codeWrites_, codeWrites_ + 1);
  undo_.clear();
  redo_.clear();
  run_ = Run::None;
  setText(text);
  if (!hasFocus()) setCursorPosition(0);
}

void TextBox::SetTypedLimit(int chars) {
  typedLimit_ = chars;
  if (chars > 0 && !validator()) setValidator(new TypedLimitValidator(this));
}

void TextBox::SetForeColor(uint32_t bgr) {
  foreColor_ = bgr;
  setTextColour(this, QPalette::Text, bgr);
}

TextBox::Step TextBox::current() const {
  const int caret = cursorPosition();
  int anchor = caret;
  if (hasSelectedText()) anchor = selectionStart() == caret ? selectionEnd() : selectionStart();
  return {text(), caret, anchor};
}

qsizetype TextBox::fitting(qsizetype kept, QStringView inserted) const {
  const qsizetype limit = typedLimit_;
  const qsizetype size = inserted.size();
  if (limit <= 0 || size == 0 || kept + size <= limit) return size;
  if (kept >= limit) return -1;
  qsizetype fit = limit - kept;
  if (inserted.at(fit - 1).isHighSurrogate() && inserted.at(fit).isLowSurrogate()) --fit;
  return fit > 0 ? fit : -1;
}

QValidator::State TextBox::judge(QString& text, int& caret) {
  refused_ = false;
  if (codeWrites_ > 0) return QValidator::Acceptable;
  const bool own = edit_.active && edit_.changes == changes_;
  if (own && edit_.judged && text == edit_.expected) return QValidator::Acceptable;
  const Step& before = own ? edit_.before : shown_;
  const auto [from, to] = replacedRange(before.text, before.caret, before.anchor, text, caret);
  const qsizetype kept = before.text.size() - (to - from);
  const QStringView inserted = QStringView(text).mid(from, text.size() - kept);
  if (fitting(kept, inserted) == inserted.size()) return QValidator::Acceptable;
  text = before.text;
  caret = before.caret;
  refused_ = true;
  return QValidator::Acceptable;
}

void TextBox::putIn(const QString& s, Run run, const std::function<void()>& asQtDoes) {
  if (isReadOnly()) return;
  const Step before = current();
  const qsizetype start = std::min(before.caret, before.anchor);
  const qsizetype length = std::abs(before.caret - before.anchor);
  const qsizetype fit = fitting(before.text.size() - length, s);
  if (fit < 0) return;
  const QString piece = s.left(fit);
  QString expected = before.text;
  expected.replace(start, length, piece);
  const EditScope scope(this, run, before, &expected);
  if (fit == s.size() && asQtDoes) {
    asQtDoes();
    return;
  }
  // A cut insertion that would put back just what it replaces changes nothing.
  if (fit < s.size() && QStringView(piece) == QStringView(before.text).mid(start, length)) return;
  if (piece.isEmpty() && length == 0) return;
  insert(piece);
}

void TextBox::editAsQtDoes(Run run, const std::function<void()>& edit) {
  const EditScope scope(this, run, current(), nullptr);
  edit();
}

void TextBox::pasteAsUser(QClipboard::Mode mode, const std::function<void()>& asQtDoes) {
  putIn(QGuiApplication::clipboard()->text(mode), Run::None, asQtDoes);
}

void TextBox::textWasChanged() {
  const bool own = edit_.active && edit_.changes == changes_;
  const Step before = own ? edit_.before : shown_;
  ++changes_;
  shown_ = current();
  if (codeWrites_ > 0) {
    emit Change();
    return;
  }
  if (shown_.text == before.text) {
    // An edit that leaves the text as it was changes nothing; one the limit
    // turned back leaves the caret and the selection as they were, too.
    if (std::exchange(refused_, false) && before.anchor != before.caret)
      setSelection(before.anchor, before.caret - before.anchor);
    return;
  }
  refused_ = false;
  const Run run = own ? edit_.run : Run::None;
  if (run == Run::None || run != run_ || before.anchor != before.caret || undo_.empty()) {
    undo_.push_back({before, shown_});
  } else {
    undo_.back().after = shown_;
  }
  redo_.clear();
  run_ = run;
  runCaret_ = shown_.caret;
  emit Change();
}

void TextBox::UndoStep() {
  if (!CanUndo()) return;
  redo_.push_back(std::move(undo_.back()));
  undo_.pop_back();
  put(redo_.back().before);
}

void TextBox::RedoStep() {
  if (!CanRedo()) return;
  undo_.push_back(std::move(redo_.back()));
  redo_.pop_back();
  put(undo_.back().after);
}

void TextBox::put(Step step) {
  {
    const QScopedValueRollback<int> codeWrite(codeWrites_, codeWrites_ + 1);
    if (text() != step.text) setText(step.text);
    // A handler of the change may have written another text.
    if (text() == step.text) {
      if (step.anchor == step.caret) {
        setCursorPosition(step.caret);
      } else {
        setSelection(step.anchor, step.caret - step.anchor);
      }
    }
  }
  run_ = Run::None;
}

bool TextBox::event(QEvent* event) {
  // Undo and redo keys are the box's, not a window's shortcuts.
  if (event->type() == QEvent::ShortcutOverride && !isReadOnly()) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (isUndoKey(key) || isRedoKey(key)) {
      key->accept();
      return true;
    }
  }
  return QLineEdit::event(event);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
  // Undo and redo go to the box's own history; Qt's is never asked.
  if (isUndoKey(event) || isRedoKey(event)) {
    if (isUndoKey(event)) {
      UndoStep();
    } else {
      RedoStep();
    }
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::Paste)) {
    // Ctrl+Shift+Insert pastes the selection where there is one (X11).
    const bool selection = event->key() == Qt::Key_Insert &&
                           event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                           QGuiApplication::clipboard()->supportsSelection();
    event->accept();
    pasteAsUser(selection ? QClipboard::Selection : QClipboard::Clipboard,
                [this, event] { QLineEdit::keyPressEvent(event); });
    return;
  }
  // Keys Qt handles itself: Backspace and Delete at the caret run on into one
  // step; anything else that edits (a cut, the deletion of a selection or of
  // a word) is a step of its own.
  const auto passOn = [this, event] {
    Run run = Run::None;
    if (!hasSelectedText() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
      if (event->key() == Qt::Key_Backspace) run = Run::Backspace;
      if (event->key() == Qt::Key_Delete && !(event->modifiers() & Qt::ShiftModifier)) run = Run::Delete;
    }
    editAsQtDoes(run, [this, event] { QLineEdit::keyPressEvent(event); });
  };
  const QString typed = event->text();
  if (typed.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    passOn();
    return;
  }
  QString ch = typed;
  if (typed.size() == 1) {
    int16_t code = static_cast<int16_t>(typed.at(0).unicode());
    if (OnKeyPress) OnKeyPress(code);
    if (code == 0) {
      event->accept();
      return;
    }
    ch = QChar(static_cast<char16_t>(static_cast<uint16_t>(code)));
  }
  if (!ch.at(0).isPrint() || isReadOnly()) {  // control keys (backspace, enter) keep their function
    passOn();
    return;
  }
  event->accept();
  putIn(ch, Run::Typing, ch == typed ? std::function<void()>([this, event] { QLineEdit::keyPressEvent(event); })
                                     : std::function<void()>());
}

void TextBox::contextMenuEvent(QContextMenuEvent* event) {
  // The entries of a text box's menu, in the usual order, with their keys.
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const bool editable = !isReadOnly();
  const bool selected = hasSelectedText();
  const bool shown = echoMode() == QLineEdit::Normal;
  const auto add = [this, menu](const QString& caption, QKeySequence::StandardKey key, const char* name, bool enabled,
                                std::function<void()> run) {
    QString text = caption;
    const QKeySequence keys(key);
    if (!keys.isEmpty() && !QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus))
      text += QLatin1Char('\t') + keys.toString(QKeySequence::NativeText);
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    action->setEnabled(enabled);
    connect(action, &QAction::triggered, this, std::move(run));
  };
  add(QLineEdit::tr("&Undo"), QKeySequence::Undo, "edit-undo", CanUndo(), [this] { UndoStep(); });
  add(QLineEdit::tr("&Redo"), QKeySequence::Redo, "edit-redo", CanRedo(), [this] { RedoStep(); });
  menu->addSeparator();
  add(QLineEdit::tr("Cu&t"), QKeySequence::Cut, "edit-cut", editable && selected && shown, [this] {
    if (!isReadOnly()) editAsQtDoes(Run::None, [this] { cut(); });
  });
  add(QLineEdit::tr("&Copy"), QKeySequence::Copy, "edit-copy", selected && shown, [this] { copy(); });
  add(QLineEdit::tr("&Paste"), QKeySequence::Paste, "edit-paste",
      editable && !QGuiApplication::clipboard()->text().isEmpty(),
      [this] { pasteAsUser(QClipboard::Clipboard); });
  add(QLineEdit::tr("Delete"), QKeySequence::Delete, "edit-delete", editable && selected, [this] {
    if (!isReadOnly() && hasSelectedText()) editAsQtDoes(Run::None, [this] { del(); });
  });
  menu->addSeparator();
  add(QLineEdit::tr("Select All"), QKeySequence::SelectAll, "select-all",
      !text().isEmpty() && selectedText().size() != text().size(), [this] { selectAll(); });
  menu->popup(event->globalPos());
  event->accept();
}

void TextBox::mouseReleaseEvent(QMouseEvent* event) {
  // A middle click pastes the selection at the caret the press put down (Qt
  // does it in its release handler).
  if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() && !isReadOnly()) {
    deselect();
    bool qtPasted = false;
    pasteAsUser(QClipboard::Selection, [this, event, &qtPasted] {
      qtPasted = true;
      QLineEdit::mouseReleaseEvent(event);
    });
    if (!qtPasted) event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void TextBox::dropEvent(QDropEvent* event) {
  const QString s = event->mimeData() ? event->mimeData()->text() : QString();
  if (isReadOnly() || s.isNull()) {
    QLineEdit::dropEvent(event);
    return;
  }
  // Qt drops the text at the place under the mouse, beside all of the text.
  const Step before = current();
  const qsizetype fit = fitting(before.text.size(), s);
  if (fit < 0) {
    event->ignore();
    return;
  }
  QString expected = before.text;
  expected.insert(std::clamp<qsizetype>(cursorPositionAt(event->position().toPoint()), 0, expected.size()),
                  s.left(fit));
  const EditScope scope(this, Run::None, before, &expected);
  if (fit == s.size()) {
    QLineEdit::dropEvent(event);
    return;
  }
  QMimeData cut;
  cut.setText(s.left(fit));
  QDropEvent cutDrop(event->position(), event->possibleActions(), &cut, event->buttons(), event->modifiers(),
                     event->type());
  cutDrop.setDropAction(event->dropAction());
  QLineEdit::dropEvent(&cutDrop);
  event->setDropAction(cutDrop.dropAction());
  event->setAccepted(cutDrop.isAccepted());
}

void TextBox::inputMethodEvent(QInputMethodEvent* event) {
  const QString commit = event->commitString();
  if (isReadOnly() || (commit.isEmpty() && event->replacementLength() <= 0)) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  // Qt takes out the selection, then the replaced characters beside the caret,
  // and puts the committed text in their place. The event Qt gets names the
  // replaced characters within the text and commits what fits.
  const Step before = current();
  const qsizetype start = std::min(before.caret, before.anchor);
  const qsizetype rest = before.text.size() - std::abs(before.caret - before.anchor);
  const qsizetype from = std::clamp<qsizetype>(start + event->replacementStart(), 0, rest);
  const qsizetype replaced = std::clamp<qsizetype>(event->replacementLength(), 0, rest - from);
  const qsizetype fit = fitting(rest - replaced, commit);
  QString expected = before.text;
  expected.remove(start, before.text.size() - rest);
  QInputMethodEvent normal(event->preeditString(), event->attributes());
  if (fit >= 0) {
    expected.replace(from, replaced, commit.left(fit));
    normal.setCommitString(commit.left(fit), static_cast<int>(from - start), static_cast<int>(replaced));
  }
  const EditScope scope(this, Run::None, before, &expected);
  QLineEdit::inputMethodEvent(&normal);
  event->setAccepted(normal.isAccepted());
}

// ---------------------------------------------------------------------------
ComboBox::ComboBox(QWidget* parent, const QString& name) : QComboBox(parent) {
  setObjectName(name);
  setEditable(false);
  setMaxVisibleItems(20);
  // Only user choices come from activated; code writes raise Click themselves.
  connect(this, &QComboBox::activated, this, [this](int) { emit Click(); }, Qt::DirectConnection);
}

void ComboBox::Clear() {
  const QSignalBlocker block(this);
  clear();
}

void ComboBox::AddItem(const QString& text) {
  const QSignalBlocker block(this);
  const int before = currentIndex();
  addItem(text);
  if (before < 0) setCurrentIndex(-1);
}

QString ComboBox::Text() const { return currentIndex() < 0 ? QString() : itemText(currentIndex()); }

void ComboBox::SetText(const QString& text) {
  if (text.isEmpty()) {
    const QSignalBlocker block(this);
    setCurrentIndex(-1);
    return;
  }
  int found = -1;
  for (int i = 0; i < count(); ++i) {
    if (itemText(i) == text) {  // exact and case-sensitive
      found = i;
      break;
    }
  }
  if (found < 0) return;
  {
    const QSignalBlocker block(this);
    setCurrentIndex(found);
  }
  emit Click();
}

void ComboBox::showPopup() {
  if (!locked_) QComboBox::showPopup();
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
  if (locked_) {
    event->ignore();
    return;
  }
  QComboBox::keyPressEvent(event);
}

void ComboBox::wheelEvent(QWheelEvent* event) {
  if (locked_) {
    event->ignore();
    return;
  }
  QComboBox::wheelEvent(event);
}

// ---------------------------------------------------------------------------
CheckBox::CheckBox(QWidget* parent, const QString& name, const QString& caption) : QCheckBox(caption, parent) {
  setObjectName(name);
  connect(this, &QCheckBox::toggled, this, [this](bool) { emit Click(); }, Qt::DirectConnection);
}

OptionButton::OptionButton(QWidget* parent, const QString& name, const QString& caption)
    : QRadioButton(caption, parent) {
  setObjectName(name);
  connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on) emit Click();
      }, Qt::DirectConnection);
}

// ---------------------------------------------------------------------------
SliderValue::SliderValue(QAbstractSlider* slider, std::function<void()> scroll, std::function<void()> change)
    : slider_(slider) {
  // Qt raises valueChanged for the user's moves and for code writes alike.
  // Each move of the user's (a key, a page or arrow step and its repeat, the
  // wheel, a drag) comes through triggerAction, which raises actionTriggered
  // with the new position set and then sets the value: valueChanged follows
  // at once when the two differ.
  QObject::connect(slider, &QAbstractSlider::actionTriggered, slider,
                   [this](int) { userMove_ = slider_->sliderPosition() != slider_->value(); },
                   Qt::DirectConnection);
  QObject::connect(slider, &QAbstractSlider::valueChanged, slider,
                   [this, scroll = std::move(scroll), change = std::move(change)](int) {
                     if (std::exchange(userMove_, false) && codeWrites_ == 0) scroll();
                     change();
                   },
                   Qt::DirectConnection);
}

void SliderValue::SetMin(int v) { setRangeQuietly(v, std::max(v, slider_->maximum())); }
void SliderValue::SetMax(int v) { setRangeQuietly(std::min(v, slider_->minimum()), v); }

void SliderValue::SetValue(int v) {
  const QScopedValueRollback<int> codeWrite(codeWrites_, codeWrites_ + 1);
  slider_->setValue(v);
}

void SliderValue::setRangeQuietly(int min, int max) {
  const QSignalBlocker block(slider_);
  slider_->setRange(min, max);
}

Slider::Slider(QWidget* parent, const QString& name)
    : QSlider(Qt::Horizontal, parent), value_(this, [this] { emit Scroll(); }, [this] { emit Change(); }) {
  setObjectName(name);
  setTickPosition(QSlider::NoTicks);
}

ScrollBar::ScrollBar(QWidget* parent, const QString& name, Qt::Orientation orientation)
    : QScrollBar(orientation, parent), value_(this, [this] { emit Scroll(); }, [this] { emit Change(); }) {
  setObjectName(name);
}

// ---------------------------------------------------------------------------
Frame::Frame(QWidget* parent, const QString& name, const QString& caption) : QGroupBox(caption, parent) {
  setObjectName(name);
  setAutoFillBackground(true);  // frames in the same place hide one another
}

void Frame::paintEvent(QPaintEvent* event) {
  // The style lays the caption out anew on every paint, even when the paint
  // is only for a label inside the frame; where the paint cannot reach the
  // caption (with a line's height to spare), it is left out.
  QStylePainter painter(this);
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  const int spare = fontMetrics().height();
  const QRect caption =
      style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this).adjusted(-spare, -spare,
                                                                                                     spare, spare);
  if (!event->region().intersects(caption)) option.subControls &= ~QStyle::SC_GroupBoxLabel;
  painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

Page::Page(QWidget* parent, const QString& name) : QWidget(parent) {
  setObjectName(name);
  setAutoFillBackground(true);  // the page in front hides the ones behind it
}

TabStrip::TabStrip(QWidget* parent, const QString& name) : QTabBar(parent) {
  setObjectName(name);
  setExpanding(false);
  setDrawBase(true);
  connect(this, &QTabBar::currentChanged, this, [this](int) { emit Click(); }, Qt::DirectConnection);
}

void TabStrip::AddTab(const QString& caption, const QString& toolTip, const QIcon& icon) {
  const QSignalBlocker block(this);
  const int index = addTab(icon, caption);
  setTabToolTip(index, toolTip);
}

// ---------------------------------------------------------------------------
ImageBox::ImageBox(QWidget* parent, const QString& name, bool stretch) : QLabel(parent) {
  setObjectName(name);
  setScaledContents(stretch);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

bool ImageBox::LoadPicture(const QString& path) {
  artwork_ = QIcon();
  const FileRead file = ReadWholeFile(path, FileKind::Picture);
  const QImage image = file.ok() ? QImage::fromData(file.bytes) : QImage();
  if (image.isNull()) {
    ClearPicture();
    return false;
  }
  setPixmap(QPixmap::fromImage(image));
  return true;
}

void ImageBox::SetPicture(const QPixmap& pixmap) {
  artwork_ = QIcon();
  setPixmap(pixmap);
}

void ImageBox::SetPicture(const QIcon& picture) {
  artwork_ = picture;
  artworkRatio_ = 0;
  // The picture's own size is that of its smallest variant.
  artworkSize_ = QSize();
  for (const QSize& s : artwork_.availableSizes())
    if (!artworkSize_.isValid() || s.width() * s.height() < artworkSize_.width() * artworkSize_.height())
      artworkSize_ = s;
  showArtwork();
}

void ImageBox::showArtwork() {
  const qreal ratio = devicePixelRatioF();
  if (artwork_.isNull() || !artworkSize_.isValid() || ratio == artworkRatio_) return;
  artworkRatio_ = ratio;
  // The variant drawn for the ratio (the 1x picture itself at ratio 1); a
  // stretching box scales it to its own device pixels.
  setPixmap(artwork_.pixmap(artworkSize_, ratio));
}

bool ImageBox::event(QEvent* event) {
  if (event->type() == QEvent::ScreenChangeInternal) showArtwork();
  return QLabel::event(event);
}

void ImageBox::paintEvent(QPaintEvent* event) {
  showArtwork();  // the ratio may have changed without a new screen
  QLabel::paintEvent(event);
}

void ImageBox::ClearPicture() {
  artwork_ = QIcon();
  setPixmap(QPixmap());
}

bool ImageBox::HasPicture() const { return !pixmap().isNull(); }

}  // namespace Ui
