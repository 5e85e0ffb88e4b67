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
#include <iostream>
#include <iterator>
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
// Qt asks the validator about every edit of a line edit. Every edit but the
// program's own writes (SetText) and undo counts as the user's. The user's
// insertions reach it already cut to the limit (see insertCut), so it only
// ever takes an edit or refuses it: Qt then undoes the refused edit itself and
// keeps its undo history, which it would clear if the validator changed the
// text. What it refuses comes through Qt's own interface (QLineEdit::insert).
class TypedLimitValidator final : public QValidator {
 public:
  explicit TypedLimitValidator(TextBox* box) : QValidator(box), box_(box) {}
  State validate(QString& input, int&) const override { return box_->judge(input); }

 private:
  const TextBox* box_;
};

TextBox::TextBox(QWidget* parent, const QString& name, const QString& text) : QLineEdit(parent) {
  setObjectName(name);
  setText(text);
  before_ = this->text();
  // Connected first: the text an edit starts from is known before any handler runs.
  connect(this, &QLineEdit::textChanged, this, [this](const QString& now) { before_ = now; }, Qt::DirectConnection);
  connect(this, &QLineEdit::textChanged, this, &TextBox::Change, Qt::DirectConnection);
}

void TextBox::SetText(const QString& text) {
  if (text == this->text()) return;  // raises nothing and leaves the caret where it is
  const QScopedValueRollback<int> codeWrite(codeWrites_, codeWrites_ + 1);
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

qsizetype TextBox::fitting(qsizetype kept, QStringView inserted) const {
  const qsizetype limit = typedLimit_;
  const qsizetype size = inserted.size();
  if (limit <= 0 || size == 0 || kept + size <= limit) return size;
  if (kept >= limit) return -1;
  qsizetype fit = limit - kept;
  if (inserted.at(fit - 1).isHighSurrogate() && inserted.at(fit).isLowSurrogate()) --fit;
  return fit > 0 ? fit : -1;
}

QValidator::State TextBox::judge(const QString& text) const {
  // Qt drops the steps there are to redo as soon as an edit is made, before it
  // asks the validator: while there is a step to redo, the text is one that
  // Qt's undo or redo brought back. (Its redo of the last step brings back an
  // edit the rule took from the same text.) So undo and redo keep working
  // where they are Qt's own, through a menu entry not found.
  if (codeWrites_ > 0 || isRedoAvailable()) return QValidator::Acceptable;
  // The edit from before_ to `text`: what the two share at the start and at
  // the end was kept, the rest of `text` was inserted.
  const qsizetype shorter = std::min(text.size(), before_.size());
  qsizetype head = 0;
  while (head < shorter && text.at(head) == before_.at(head)) ++head;
  qsizetype tail = 0;
  while (tail < shorter - head && text.at(text.size() - 1 - tail) == before_.at(before_.size() - 1 - tail)) ++tail;
  const qsizetype inserted = text.size() - head - tail;
  return fitting(head + tail, QStringView(text).mid(head, inserted)) == inserted ? QValidator::Acceptable
                                                                                 : QValidator::Invalid;
}

bool TextBox::insertCut(const QString& s, bool paste) {
  if (isReadOnly()) return false;
  const QString selected = selectedText();
  const qsizetype fit = fitting(text().size() - selected.size(), s);
  if (fit == s.size()) return false;
  // Through Qt's insert, so that its undo history holds the cut insertion. A
  // cut insertion that would put back just what it replaces changes nothing.
  if (fit > 0 && QStringView(s).left(fit) != selected) {
    if (paste) endUndoStep();
    insert(s.left(fit));
    if (paste) endUndoStep();
  }
  return true;
}

void TextBox::endUndoStep() {
  // Qt's undo history ends a step where the caret moves, and where a selection
  // is taken out (as the insertion then does itself). In an empty box the
  // caret cannot move; an undo there brings back the empty text either way.
  if (hasSelectedText()) return;
  const int at = cursorPosition();
  const int away = at > 0 ? at - 1 : at + 1;
  if (away > text().size()) return;
  setCursorPosition(away);
  setCursorPosition(at);
}

void TextBox::pasteAsUser(QClipboard::Mode mode) {
  if (!insertCut(QGuiApplication::clipboard()->text(mode), true)) paste();
}

void TextBox::restore(bool redo) {
  const QScopedValueRollback<int> codeWrite(codeWrites_, codeWrites_ + 1);
  if (redo) {
    this->redo();
  } else {
    undo();
  }
}

void TextBox::keyPressEvent(QKeyEvent* event) {
  // Undo and redo bring back texts the box has held, whole.
  if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
    const QScopedValueRollback<int> codeWrite(codeWrites_, codeWrites_ + 1);
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (event->matches(QKeySequence::Paste)) {
    // Ctrl+Shift+Insert pastes the selection where there is one (X11).
    const bool selection = event->key() == Qt::Key_Insert &&
                           event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                           QGuiApplication::clipboard()->supportsSelection();
    if (insertCut(QGuiApplication::clipboard()->text(selection ? QClipboard::Selection : QClipboard::Clipboard),
                  true)) {
      event->accept();
    } else {
      QLineEdit::keyPressEvent(event);
    }
    return;
  }
  const QString typed = event->text();
  if (typed.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    QLineEdit::keyPressEvent(event);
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
  if (!ch.at(0).isPrint()) {  // control keys (backspace, enter) keep their function
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (insertCut(ch, false)) {
    event->accept();
  } else if (ch == typed) {
    QLineEdit::keyPressEvent(event);
  } else {
    insert(ch);
    event->accept();
  }
}

namespace {
bool menuEntryLookupFails = false;  // see TextBox::FailMenuEntryLookup
// The context menu's Paste, Undo and Redo the program said it did not find.
bool saidNotFound[3] = {};
}  // namespace

void TextBox::FailMenuEntryLookup(bool fail) {
  menuEntryLookupFails = fail;
  std::fill(std::begin(saidNotFound), std::end(saidNotFound), false);
}

void TextBox::contextMenuEvent(QContextMenuEvent* event) {
  // Qt's own menu, with its Paste, Undo and Redo going the box's ways. They
  // are known by the slots Qt connects them to: by name on Qt 6.4, by member
  // pointer on later versions.
  QMenu* menu = createStandardContextMenu();
  struct Entry {
    const char* name;
    const char* slot;
    void (QLineEdit::*member)();
    std::function<void()> run;
  };
  const Entry entries[] = {
      {"Paste", SLOT(paste()), &QLineEdit::paste, [this] { pasteAsUser(QClipboard::Clipboard); }},
      {"Undo", SLOT(undo()), &QLineEdit::undo, [this] { restore(false); }},
      {"Redo", SLOT(redo()), &QLineEdit::redo, [this] { restore(true); }},
  };
  static_assert(std::size(entries) == std::size(saidNotFound));
  bool found[std::size(entries)] = {};
  if (!menuEntryLookupFails) {
    for (QAction* action : menu->actions()) {
      for (size_t i = 0; i < std::size(entries); ++i) {
        const Entry& e = entries[i];
        if (found[i] || (!disconnect(action, SIGNAL(triggered()), this, e.slot) &&
                         !disconnect(action, &QAction::triggered, this, e.member)))
          continue;
        connect(action, &QAction::triggered, this, e.run);
        found[i] = true;
        break;
      }
    }
  }
  // A read-only box's menu has none of the three.
  for (size_t i = 0; i < std::size(entries) && !isReadOnly(); ++i) {
    if (found[i] || std::exchange(saidNotFound[i], true)) continue;
    std::cerr << "KDR Ravendel: the text boxes' context menu entry " << entries[i].name
              << " was not found; it stays as Qt made it, and the boxes still hold their length limits.\n";
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void TextBox::mouseReleaseEvent(QMouseEvent* event) {
  // A middle click pastes the selection at the caret the press put down.
  if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() && !isReadOnly()) {
    deselect();
    if (insertCut(QGuiApplication::clipboard()->text(QClipboard::Selection), true)) {
      event->accept();
      return;
    }
  }
  QLineEdit::mouseReleaseEvent(event);
}

void TextBox::dropEvent(QDropEvent* event) {
  // Qt drops the text at the place under the mouse, beside all of the text.
  const QString s = event->mimeData() ? event->mimeData()->text() : QString();
  const qsizetype fit = isReadOnly() ? s.size() : fitting(text().size(), s);
  if (fit == s.size()) {
    QLineEdit::dropEvent(event);
    return;
  }
  if (fit < 0) {
    event->ignore();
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
  if (commit.isEmpty() || isReadOnly()) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  // Qt takes out the selection, then the replaced characters beside the caret,
  // and puts the committed text in their place.
  const qsizetype rest = text().size() - selectedText().size();
  const qsizetype caret = hasSelectedText() ? selectionStart() : cursorPosition();
  const qsizetype from = std::clamp<qsizetype>(caret + event->replacementStart(), 0, rest);
  const qsizetype replaced = std::clamp<qsizetype>(event->replacementLength(), 0, rest - from);
  const qsizetype fit = fitting(rest - replaced, commit);
  if (fit == commit.size()) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  QInputMethodEvent cut(event->preeditString(), event->attributes());
  if (fit > 0) cut.setCommitString(commit.left(fit), event->replacementStart(), event->replacementLength());
  QLineEdit::inputMethodEvent(&cut);
  event->setAccepted(cut.isAccepted());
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
