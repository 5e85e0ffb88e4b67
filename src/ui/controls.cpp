#include "ui/controls.h"

#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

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
