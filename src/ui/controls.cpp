#include "ui/controls.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <limits>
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
// program's own writes (SetText) counts as the user's, whichever way it comes
// (keys, a paste by keys, menu or middle click, a drop, an input method), and
// is held to the box's limit.
class TypedLimitValidator final : public QValidator {
 public:
  explicit TypedLimitValidator(TextBox* box) : QValidator(box), box_(box) {}
  State validate(QString& input, int& pos) const override { return box_->limitUserEdit(input, pos); }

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

QValidator::State TextBox::limitUserEdit(QString& text, int& caret) const {
  const qsizetype limit = typedLimit_;
  if (codeWrites_ > 0 || limit <= 0) return QValidator::Acceptable;
  // Within the limit, or no longer than a longer text code wrote.
  if (text.size() <= limit || text.size() <= before_.size()) return QValidator::Acceptable;
  // One insertion ending at the caret: before = head + replaced + tail,
  // text = head + inserted + tail. Where the replaced and the inserted text
  // begin alike the head is ambiguous, but the cut text is the same.
  const qsizetype tail = text.size() - caret;
  if (caret < 0 || tail < 0 || tail > before_.size()) return QValidator::Invalid;
  if (QStringView(text).right(tail) != QStringView(before_).right(tail)) return QValidator::Invalid;
  qsizetype head = std::min<qsizetype>(caret, before_.size() - tail);
  while (head > 0 && QStringView(text).left(head) != QStringView(before_).left(head)) --head;
  // The inserted text keeps its leading characters that fit; when none does,
  // the edit is refused and the box keeps its text.
  const qsizetype keep = limit - tail;
  if (keep <= head) return QValidator::Invalid;
  text = text.left(keep) + text.mid(caret);
  caret = static_cast<int>(keep);
  return QValidator::Acceptable;
}

void TextBox::keyPressEvent(QKeyEvent* event) {
  // Undo and redo bring back texts the box has held, whole.
  if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
    const QScopedValueRollback<int> codeWrite(codeWrites_, codeWrites_ + 1);
    QLineEdit::keyPressEvent(event);
    return;
  }
  const QString typed = event->text();
  if (typed.size() != 1 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const QChar original = typed.at(0);
  int16_t code = static_cast<int16_t>(original.unicode());
  if (OnKeyPress) OnKeyPress(code);
  if (code == 0) {
    event->accept();
    return;
  }
  const QChar ch(static_cast<char16_t>(static_cast<uint16_t>(code)));
  if (!ch.isPrint()) {  // control keys (backspace, enter) keep their function
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (typedLimit_ > 0 && text().size() - selectedText().size() >= typedLimit_) {
    event->accept();
    return;
  }
  if (ch == original) {
    QLineEdit::keyPressEvent(event);
  } else {
    insert(QString(ch));
    event->accept();
  }
}

// ---------------------------------------------------------------------------
MultiLineBox::MultiLineBox(QWidget* parent, const QString& name) : QPlainTextEdit(parent) {
  setObjectName(name);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // A view that moves may show lines still waiting: they go in first.
  for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
    connect(bar, &QScrollBar::valueChanged, this, [this] { applyDeferred(); });
}

namespace {

// The number of characters a plain text takes in a document: every CR LF pair
// becomes one paragraph separator, every other character one character.
qint64 documentLength(const QString& text) {
  qint64 length = text.size();
  const QChar* p = text.constData();
  for (qsizetype i = 0; i + 1 < text.size(); ++i)
    if (p[i] == QLatin1Char('\r') && p[i + 1] == QLatin1Char('\n')) --length;
  return length;
}

}  // namespace

void MultiLineBox::SetText(const QString& text) {
  if (!isVisible()) {
    // setPlainText leaves the caret at the start and raises textChanged once.
    pending_ = true;
    pendingText_ = text;
    pendingMake_ = nullptr;
    pendingCaret_ = 0;
    emit textChanged();
    return;
  }
  pending_ = false;
  pendingText_.clear();
  pendingMake_ = nullptr;
  replaceText(text);
}

namespace {

// Lines of a text as the document splits it into blocks: at LF, where a CR LF
// pair counts as one line end. Texts with other block separators (a lone CR,
// U+2029) are not split here.
bool splitLines(const QString& text, std::vector<QStringView>& lines, std::size_t expected = 0) {
  lines.clear();
  lines.reserve(expected);
  const QChar* p = text.constData();
  const qsizetype n = text.size();
  qsizetype start = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = p[i].unicode();
    if (c > u'\r' && c < 0x2029) continue;  // neither a line end nor a block separator
    if (c == u'\n') {
      lines.emplace_back(p + start, i + 1 - start);
      start = i + 1;
    } else if ((c == u'\r' && (i + 1 >= n || p[i + 1] != QLatin1Char('\n'))) || c == 0x2029 || c == 0xFDD0 ||
               c == 0xFDD1) {
      return false;
    }
  }
  lines.emplace_back(p + start, n - start);  // the last block, empty after a final line end
  return true;
}

}  // namespace

void MultiLineBox::replaceText(const QString& text) {
  // A rewrite still waiting is superseded: the document still holds what
  // written_ says, and the new text is compared with that.
  if (!applying_) {
    deferred_ = false;
    deferredText_.clear();
  }
  QTextDocument* doc = QPlainTextEdit::document();
  std::vector<QStringView> after;
  const bool split = splitLines(text, after, writtenLines_.size() + 16);
  // Own copies: a handler of textChanged may write the box anew meanwhile.
  const QString keep = written_;
  const std::vector<QStringView> before = writtenLines_;
  const bool lines = writtenRevision_ == doc->revision() && writtenSplit_ && split;
  // Lines kept at the start and at the end; the last line is always kept or
  // the whole text is written anew.
  std::size_t head = 0, tail = 0;
  if (lines) {
    const std::size_t common = std::min(before.size(), after.size());
    while (head + 1 < common && before[head] == after[head]) ++head;
    while (tail < common - std::min(head, common) && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
      ++tail;
  }
  // The view's width follows the widest line laid out so far, which a
  // rewrite from scratch forgets. Lines are rewritten in place only while the
  // widest is the first line: it stays, and both ways lay it out at the top.
  QAbstractTextDocumentLayout* layout = doc->documentLayout();
  const bool firstIsWidest =
      layout && layout->documentSize().width() <= layout->blockBoundingRect(doc->firstBlock()).width();
  if (!lines || tail == 0 || head == 0 || !firstIsWidest) {
    setPlainText(text);
  } else {
    // What setPlainText leaves: no undo history, not modified, the view at the
    // top left and the caret at the start; textChanged raised once.
    int raised = 0;
    const QMetaObject::Connection counting =
        connect(this, &QPlainTextEdit::textChanged, this, [&raised] { ++raised; }, Qt::DirectConnection);
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    // Lines that stand in the same place in both texts are rewritten one by
    // one inside their blocks, which keeps the blocks themselves; only where
    // the line counts differ are whole lines put in or taken out.
    const std::size_t oldEnd = before.size() - tail;
    const std::size_t newEnd = after.size() - tail;
    const std::size_t paired = head + std::min(oldEnd - head, newEnd - head);
    // With as many lines as before, the view at the top left before and
    // after, and every changed line below the last one the view shows, the
    // box looks exactly as it did: its picture is not painted anew. (A change
    // of more than one line leaves the layout of the changed lines until they
    // are shown, so nothing but the repaint request is held back.)
    std::size_t firstChanged = paired, lastChanged = paired;
    for (std::size_t i = head; i < paired; ++i)
      if (before[i] != after[i]) {
        if (firstChanged == paired) firstChanged = i;
        lastChanged = i;
      }
    const bool unseen = oldEnd == newEnd && firstChanged < lastChanged && lastChanged < paired &&
                        horizontalScrollBar()->value() == 0 && verticalScrollBar()->value() == 0 &&
                        firstChanged > static_cast<std::size_t>(lastShownLine());
    if (unseen && !applying_ && !QAccessible::isActive()) {
      // Nothing the box shows changes: the document takes the changed lines
      // only when the view moves, the box is used or its text is read, and a
      // rewrite before then replaces them (a drag of a slider rewrites the
      // same lines on every step). A screen reader reads the document
      // directly, so with one listening the lines go in at once.
      doc->setUndoRedoEnabled(undo);
      disconnect(counting);
      deferred_ = true;
      deferredText_ = text;
      setTextCursor(QTextCursor(doc));
      emit textChanged();
      return;
    }
    QTextCursor edit(doc);
    edit.beginEditBlock();
    {
      const QSignalBlocker noRepaint(unseen ? layout : nullptr);
      QTextBlock block = doc->findBlockByNumber(static_cast<int>(head));
      for (std::size_t i = head; i < paired && block.isValid(); ++i, block = block.next()) {
        if (before[i] == after[i]) continue;
        // The line without its line end (LF or CR LF), which the block does
        // not hold either.
        QStringView line = after[i];
        if (line.endsWith(u'\n')) line.chop(1);
        if (line.endsWith(u'\r')) line.chop(1);
        edit.setPosition(block.position());
        edit.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        edit.insertText(line.toString());
      }
      if (paired < oldEnd || paired < newEnd) {
        const int from = doc->findBlockByNumber(static_cast<int>(paired)).position();
        const int to = doc->findBlockByNumber(static_cast<int>(oldEnd)).position();
        const qsizetype textFrom = after[paired].data() - text.constData();
        const qsizetype textTo = after[newEnd].data() - text.constData();
        edit.setPosition(from);
        edit.setPosition(to, QTextCursor::KeepAnchor);
        edit.insertText(text.mid(textFrom, textTo - textFrom));
      }
      edit.endEditBlock();
    }
    doc->setUndoRedoEnabled(undo);
    doc->setModified(false);
    if (!applying_) {
      horizontalScrollBar()->setValue(0);
      verticalScrollBar()->setValue(0);
      setTextCursor(QTextCursor(doc));
    }
    disconnect(counting);
    if (raised == 0 && !applying_) emit textChanged();
  }
  applyTabStops();
  written_ = text;
  writtenRevision_ = doc->revision();
  // The lines of the text just written point into its shared characters,
  // which written_ keeps.
  if (split && written_.constData() == text.constData()) {
    writtenLines_ = std::move(after);
    writtenSplit_ = true;
  } else {
    writtenSplit_ = splitLines(written_, writtenLines_);
  }
}

int MultiLineBox::lastShownLine() const {
  // Blocks from the first one shown down to the bottom of the view, with one
  // more for a line the view cuts.
  const QPointF offset = contentOffset();
  const int bottom = viewport()->height();
  int last = -1;
  for (QTextBlock b = firstVisibleBlock(); b.isValid(); b = b.next()) {
    last = b.blockNumber();
    if (blockBoundingGeometry(b).translated(offset).top() > bottom) break;
  }
  return last < 0 ? std::numeric_limits<int>::max() : last + 1;
}

void MultiLineBox::SetTextLater(std::function<QString()> make) {
  if (isVisible()) {
    SetText(make());
    return;
  }
  SetText(QString());  // waits, with the caret at the start
  pendingMake_ = std::move(make);
}

void MultiLineBox::makePending() const {
  if (!pending_ || !pendingMake_) return;
  auto* self = const_cast<MultiLineBox*>(this);
  self->pendingText_ = pendingMake_();
  self->pendingMake_ = nullptr;
}

void MultiLineBox::takePending() const {
  if (!pending_) return;
  makePending();
  auto* self = const_cast<MultiLineBox*>(this);
  self->pending_ = false;
  const QString text = std::move(self->pendingText_);
  self->pendingText_.clear();
  // textChanged was raised when the text was written.
  const QSignalBlocker quiet(self);
  self->replaceText(text);
  if (pendingCaret_ != 0) self->SetCaret(pendingCaret_);
}

void MultiLineBox::applyDeferred() const {
  if (!deferred_) return;
  auto* self = const_cast<MultiLineBox*>(this);
  self->deferred_ = false;
  const QString text = std::move(self->deferredText_);
  self->deferredText_.clear();
  // textChanged was raised when the text was written; the view and the
  // caret stay where they are now.
  const QSignalBlocker quiet(self);
  self->applying_ = true;
  self->replaceText(text);
  self->applying_ = false;
}

namespace {

// Events after which the box may show, select or hand on other lines.
bool movesOrUsesTheBox(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::InputMethodQuery:
    case QEvent::FocusIn:
    case QEvent::ContextMenu:
    case QEvent::Resize:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::Wheel:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool MultiLineBox::event(QEvent* e) {
  if (movesOrUsesTheBox(e->type())) applyDeferred();
  return QPlainTextEdit::event(e);
}

bool MultiLineBox::viewportEvent(QEvent* e) {
  if (movesOrUsesTheBox(e->type())) applyDeferred();
  return QPlainTextEdit::viewportEvent(e);
}

void MultiLineBox::showEvent(QShowEvent* event) {
  takePending();
  QPlainTextEdit::showEvent(event);
}

QTextDocument* MultiLineBox::document() const {
  takePending();
  applyDeferred();
  return QPlainTextEdit::document();
}

QString MultiLineBox::toPlainText() const {
  takePending();
  applyDeferred();
  return QPlainTextEdit::toPlainText();
}

QTextCursor MultiLineBox::textCursor() const {
  takePending();
  applyDeferred();
  return QPlainTextEdit::textCursor();
}

qint64 MultiLineBox::TextLength() const {
  applyDeferred();
  if (pending_) {
    makePending();
    return documentLength(pendingText_);
  }
  return QPlainTextEdit::document()->characterCount() - 1;
}

void MultiLineBox::SetTabStops(const std::vector<int>& dialogUnits) {
  applyDeferred();
  tabStopsDu_ = dialogUnits;
  applyTabStops();
}

void MultiLineBox::applyTabStops() {
  if (tabStopsDu_.empty()) return;
  // A dialog unit is a quarter of the dialog base width: the average width of
  // the letters A-Z and a-z of the box's font, rounded as Windows rounds it.
  // The font's nominal average width runs narrower than real text, and columns
  // laid out on it are too narrow for their headings.
  const int letters = QFontMetrics(font()).horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  const qreal avg = static_cast<qreal>((letters / 26 + 1) / 2);
  tabStopsPx_.clear();
  QList<QTextOption::Tab> tabs;
  for (int du : tabStopsDu_) {
    const qreal px = du * avg / 4.0;
    tabStopsPx_.push_back(px);
    tabs.append(QTextOption::Tab(px, QTextOption::LeftTab));
  }
  QTextDocument* doc = QPlainTextEdit::document();
  QTextOption opt = doc->defaultTextOption();
  // The same stops again would only lay every line out anew.
  if (opt.tabs() == tabs) return;
  opt.setTabs(tabs);
  doc->setDefaultTextOption(opt);
}

qint64 MultiLineBox::SelEnd() const {
  if (pending_) return pendingCaret_;
  return QPlainTextEdit::textCursor().selectionEnd();
}

qint64 MultiLineBox::SelStart() const {
  if (pending_) return pendingCaret_;
  return QPlainTextEdit::textCursor().selectionStart();
}

void MultiLineBox::SetCaret(qint64 position) {
  // The start is the start whatever lines still wait below the view.
  if (position > 0) applyDeferred();
  if (pending_) {
    // A caret at the start needs no length of the text.
    pendingCaret_ = position <= 0 ? 0 : std::clamp<qint64>(position, 0, std::max<qint64>(0, TextLength()));
    return;
  }
  QTextCursor c = QPlainTextEdit::textCursor();
  const qint64 last = QPlainTextEdit::document()->characterCount() - 1;
  c.setPosition(static_cast<int>(std::clamp<qint64>(position, 0, std::max<qint64>(0, last))));
  setTextCursor(c);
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
namespace {

bool isUserInput(const QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Timer:  // auto-repeat of a held page click or arrow
      return true;
    default:
      return false;
  }
}

}  // namespace

SliderValue::SliderValue(QAbstractSlider* slider, std::function<void()> scroll, std::function<void()> change)
    : slider_(slider) {
  // Qt raises valueChanged for the user's moves and for code writes alike;
  // keys, page clicks and the wheel set the value inside the user's event.
  QObject::connect(slider, &QAbstractSlider::valueChanged, slider,
                   [this, scroll = std::move(scroll), change = std::move(change)](int) {
                     if (userInput_ > 0 && codeWrites_ == 0) scroll();
                     change();
                   },
                   Qt::DirectConnection);
}

void SliderValue::SetMin(int v) { setRangeQuietly(v, std::max(v, slider_->maximum())); }
void SliderValue::SetMax(int v) { setRangeQuietly(std::min(v, slider_->minimum()), v); }

void SliderValue::SetValue(int v) {
  ++codeWrites_;
  slider_->setValue(v);
  --codeWrites_;
}

void SliderValue::setRangeQuietly(int min, int max) {
  const QSignalBlocker block(slider_);
  slider_->setRange(min, max);
}

SliderValue::Delivery::Delivery(SliderValue& value, const QEvent* event) : value_(value), user_(isUserInput(event)) {
  if (user_) ++value_.userInput_;
}

SliderValue::Delivery::~Delivery() {
  if (user_) --value_.userInput_;
}

Slider::Slider(QWidget* parent, const QString& name)
    : QSlider(Qt::Horizontal, parent), value_(this, [this] { emit Scroll(); }, [this] { emit Change(); }) {
  setObjectName(name);
  setTickPosition(QSlider::NoTicks);
}

bool Slider::event(QEvent* e) {
  const SliderValue::Delivery delivery(value_, e);
  return QSlider::event(e);
}

ScrollBar::ScrollBar(QWidget* parent, const QString& name, Qt::Orientation orientation)
    : QScrollBar(orientation, parent), value_(this, [this] { emit Scroll(); }, [this] { emit Change(); }) {
  setObjectName(name);
}

bool ScrollBar::event(QEvent* e) {
  const SliderValue::Delivery delivery(value_, e);
  return QScrollBar::event(e);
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
