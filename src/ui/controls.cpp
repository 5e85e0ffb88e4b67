#include "ui/controls.h"

#include <QImageReader>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

#include <vector>

#include "ui/geometry.h"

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
TextBox::TextBox(QWidget* parent, const QString& name, const QString& text) : QLineEdit(parent) {
  setObjectName(name);
  setText(text);
  connect(this, &QLineEdit::textChanged, this, &TextBox::Change, Qt::DirectConnection);
}

void TextBox::SetText(const QString& text) {
  if (text == this->text()) return;  // raises nothing and leaves the caret where it is
  setText(text);
  if (!hasFocus()) setCursorPosition(0);
}

void TextBox::SetForeColor(uint32_t bgr) {
  foreColor_ = bgr;
  setTextColour(this, QPalette::Text, bgr);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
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
bool UserInputDepth::IsUserInput(const QEvent* event) {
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

namespace {
template <typename Range>
void quietRange(Range* r, int min, int max) {
  const QSignalBlocker block(r);
  r->setRange(min, max);
}
}  // namespace

Slider::Slider(QWidget* parent, const QString& name) : QSlider(Qt::Horizontal, parent) {
  setObjectName(name);
  setTickPosition(QSlider::NoTicks);
  connect(this, &QSlider::valueChanged, this, [this](int) {
        if (user_.Active() && codeWrites_ == 0) emit Scroll();
        emit Change();
      }, Qt::DirectConnection);
}

void Slider::SetValue(int v) {
  ++codeWrites_;
  setValue(v);
  --codeWrites_;
}

void Slider::SetMin(int v) { quietRange(this, v, std::max(v, maximum())); }
void Slider::SetMax(int v) { quietRange(this, std::min(v, minimum()), v); }

bool Slider::event(QEvent* e) {
  UserInputDepth::Scope scope(user_, UserInputDepth::IsUserInput(e));
  return QSlider::event(e);
}

ScrollBar::ScrollBar(QWidget* parent, const QString& name, Qt::Orientation orientation)
    : QScrollBar(orientation, parent) {
  setObjectName(name);
  connect(this, &QScrollBar::valueChanged, this, [this](int) {
        if (user_.Active() && codeWrites_ == 0) emit Scroll();
        emit Change();
      }, Qt::DirectConnection);
}

void ScrollBar::SetValue(int v) {
  ++codeWrites_;
  setValue(v);
  --codeWrites_;
}

void ScrollBar::SetMin(int v) { quietRange(this, v, std::max(v, maximum())); }
void ScrollBar::SetMax(int v) { quietRange(this, std::min(v, minimum()), v); }

bool ScrollBar::event(QEvent* e) {
  UserInputDepth::Scope scope(user_, UserInputDepth::IsUserInput(e));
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
  QImageReader reader(path);
  const QImage image = reader.read();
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
