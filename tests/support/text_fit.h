#pragma once
// Measures every text a window shows against the room its control gives it.
//
// The walker goes through a window's child widgets by kind, so any window the
// program builds can be checked the same way:
// - a label: its text within its contents (a label with room for several lines
//   breaks its text at blanks, or where the label wraps it);
// - a check box or option button: its caption within the contents rectangle
//   beside the indicator;
// - a push button: its caption within the button's contents;
// - a drop-down list: every entry within the closed list's edit field, and the
//   open list wide enough for its widest entry;
// - a text box: its text within the box;
// - a frame: its caption within the frame;
// - a tab strip: every tab at its full width within the strip;
// - a multi-line table: every tab-separated cell ends before the next stop,
//   and the widest line fits without the horizontal scroll bar.
// Besides, a text must lie within its parent, and must not run into another
// control or another text of the same parent.
//
// A control covered by an opaque sibling in front of it (a page or frame
// stacked over it) is not on screen and is skipped.
#include <QAbstractItemView>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemModel>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/table_box.h"
#include "units/calc/number_text.h"

namespace TextFit {

// One text that does not fit: the control, the text and what went wrong.
struct Misfit {
  QString control;
  QString text;
  QString problem;
};

inline std::string Describe(const Misfit& m) {
  return (m.control + QStringLiteral(": \"") + m.text + QStringLiteral("\" ") + m.problem).toStdString();
}

// Collects the misfits of a walk, once per control and text, so a scenario
// walked many times reports each misfit once.
class Report {
 public:
  void Add(const QWidget* w, const QString& text, const QString& problem) {
    auto& texts = byControl_[w->objectName()];
    for (const Misfit& m : texts)
      if (m.text == text) return;
    texts.push_back(Misfit{w->objectName(), text, problem});
  }
  std::vector<Misfit> Misfits() const {
    std::vector<Misfit> out;
    for (const auto& [control, texts] : byControl_) out.insert(out.end(), texts.begin(), texts.end());
    return out;
  }
  // One line per control: its first misfit and how many other texts miss.
  QStringList Summary() const {
    QStringList out;
    for (const auto& [control, texts] : byControl_) {
      QString line = QString::fromStdString(Describe(texts.front()));
      if (texts.size() > 1) line += QStringLiteral(" (and %1 more texts)").arg(texts.size() - 1);
      out << line;
    }
    return out;
  }
  bool Empty() const { return byControl_.empty(); }

 private:
  std::map<QString, std::vector<Misfit>> byControl_;
};

namespace Detail {

inline QString Need(int need, int room) { return QStringLiteral("needs %1 px, has %2").arg(need).arg(room); }

// A caption as drawn by a button or frame: "&&" shows "&", "&x" shows x.
inline QString Shown(const QString& caption) {
  QString out;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
    out += caption[i];
  }
  return out;
}

// Is the widget, or one of its ancestors below `window`, covered entirely by
// an opaque sibling in front of it?
inline bool Covered(const QWidget* w, const QWidget* window) {
  for (const QWidget* a = w; a && a != window; a = a->parentWidget()) {
    const QWidget* parent = a->parentWidget();
    if (!parent) break;
    const QObjectList& siblings = parent->children();
    bool after = false;
    for (const QObject* o : siblings) {
      if (o == a) {
        after = true;
        continue;
      }
      const auto* s = qobject_cast<const QWidget*>(o);
      if (!after || !s || s->isWindow() || !s->isVisibleTo(window)) continue;
      if (s->autoFillBackground() && s->geometry().contains(a->geometry())) return true;
    }
  }
  return false;
}

// Lines of a text broken at blanks so that each fits `width`; a word too long
// for a line keeps a line of its own.
inline QStringList BreakAtBlanks(const QFontMetrics& fm, const QString& text, int width) {
  QStringList lines;
  for (const QString& paragraph : QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'))) {
    QString line;
    for (const QString& word : paragraph.split(QLatin1Char(' '))) {
      const QString wider = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
      if (line.isEmpty() || fm.horizontalAdvance(wider) <= width) {
        line = wider;
      } else {
        lines << line;
        line = word;
      }
    }
    lines << line;
  }
  return lines;
}

// A tab's own width: QTabBar keeps its size hint to itself and its subclasses.
struct TabHint : QTabBar {
  static QSize Of(const QTabBar* t, int index) { return (t->*(&TabHint::tabSizeHint))(index); }
};

// Where a text of the given size is drawn in `room` with `alignment`.
inline QRect Placed(const QRect& room, QSize size, Qt::Alignment alignment) {
  size = size.boundedTo(room.size());
  return QStyle::alignedRect(Qt::LeftToRight, alignment, size, room);
}

}  // namespace Detail

class Walker {
 public:
  explicit Walker(Report& report) : report_(report) {}

  // Checks every control of `window` that is on screen as the window stands;
  // with `part`, only the controls inside that part of the window.
  void Check(QWidget* window, QWidget* part = nullptr) {
    window_ = window;
    texts_.clear();
    for (QWidget* w : (part ? part : window)->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(window) || Detail::Covered(w, window)) continue;
      checkOne(w);
    }
    checkOverlaps();
  }

 private:
  // A text drawn in a parent's coordinates, kept for the overlap check.
  struct Drawn {
    QWidget* control;
    QString text;
    QRect rect;
  };

  void checkOne(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) return checkLabel(l);
    if (auto* c = qobject_cast<QCheckBox*>(w)) return checkIndicatorButton(c, QStyle::SE_CheckBoxContents);
    if (auto* r = qobject_cast<QRadioButton*>(w)) return checkIndicatorButton(r, QStyle::SE_RadioButtonContents);
    if (auto* b = qobject_cast<QPushButton*>(w)) return checkPushButton(b);
    if (auto* c = qobject_cast<QComboBox*>(w)) return checkCombo(c);
    if (auto* e = qobject_cast<QLineEdit*>(w)) return checkLineEdit(e);
    if (auto* g = qobject_cast<QGroupBox*>(w)) return checkGroupBox(g);
    if (auto* t = qobject_cast<QTabBar*>(w)) return checkTabBar(t);
    if (auto* p = qobject_cast<Ui::TableBox*>(w)) return checkTable(p);
  }

  void keep(QWidget* w, const QString& text, const QRect& local) {
    if (!w->parentWidget() || local.isEmpty()) return;
    texts_.push_back({w, text, local.translated(w->pos())});
  }

  void checkLabel(QLabel* l) {
    const QString text = l->text();
    if (text.isEmpty() || !l->pixmap().isNull()) return;
    const QFontMetrics fm(l->font());
    const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    QSize need;
    if (l->wordWrap()) {
      const int height = l->heightForWidth(l->width());
      int widest = 0;
      for (const QString& word : QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).split(QLatin1Char(' ')))
        widest = std::max(widest, fm.horizontalAdvance(word.trimmed()));
      if (widest > room.width()) report_.Add(l, text, QStringLiteral("has a word of ") + Detail::Need(widest, room.width()));
      if (height > l->height()) report_.Add(l, text, QStringLiteral("wraps to ") + Detail::Need(height, l->height()) + QStringLiteral(" in height"));
      need = QSize(std::min(room.width(), fm.boundingRect(room, Qt::TextWordWrap, text).width()), height);
    } else {
      const int lineRoom = std::max(1, room.height() / fm.lineSpacing());
      const QStringList lines = fm.size(0, text).width() <= room.width() || lineRoom < 2
                                    ? QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'))
                                    : Detail::BreakAtBlanks(fm, text, room.width());
      int widest = 0;
      for (const QString& line : lines) widest = std::max(widest, fm.horizontalAdvance(line));
      const int height = static_cast<int>(lines.size() - 1) * fm.lineSpacing() + fm.height();
      if (widest > room.width()) report_.Add(l, text, Detail::Need(widest, room.width()));
      if (height > room.height()) report_.Add(l, text, QStringLiteral("in %1 lines ").arg(lines.size()) + Detail::Need(height, room.height()) + QStringLiteral(" in height"));
      need = QSize(widest, height);
    }
    QRect drawn = Detail::Placed(room, need, l->alignment());
    // Leading blanks (" m/s" after a box) put no ink on screen.
    const qsizetype blanks = text.size() - QString(text).remove(QRegularExpression(QStringLiteral("^ +"))).size();
    if (blanks > 0 && !text.contains(QLatin1Char('\n'))) drawn.setLeft(drawn.left() + fm.horizontalAdvance(text.left(blanks)));
    keep(l, text, drawn);
  }

  void checkIndicatorButton(QAbstractButton* b, QStyle::SubElement contents) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    const QRect room = b->style()->subElementRect(contents, &opt, b);
    const QString shown = Detail::Shown(b->text());
    const QFontMetrics fm(b->font());
    const int need = fm.horizontalAdvance(shown);
    if (need > room.width()) report_.Add(b, shown, Detail::Need(need, room.width()));
    if (fm.height() > room.height()) report_.Add(b, shown, Detail::Need(fm.height(), room.height()) + QStringLiteral(" in height"));
    // The indicator and the caption are both on screen.
    keep(b, shown, QRect(0, 0, room.left(), b->height()) | Detail::Placed(room, QSize(need, fm.height()), Qt::AlignLeft | Qt::AlignVCenter));
  }

  void checkPushButton(QPushButton* b) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, b);
    const QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b).adjusted(margin / 2, 0, -margin / 2, 0);
    const QString shown = Detail::Shown(b->text());
    const int need = QFontMetrics(b->font()).horizontalAdvance(shown);
    if (need > room.width()) report_.Add(b, shown, Detail::Need(need, room.width()));
    keep(b, shown, b->rect());
  }

  void checkCombo(QComboBox* c) {
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    // The closed list draws its text in the edit field, one pixel in from each side.
    const QRect room = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).adjusted(1, 0, -1, 0);
    const QFontMetrics fm(c->font());
    for (int i = 0; i < c->count(); ++i) {
      const int need = fm.horizontalAdvance(c->itemText(i));
      if (need > room.width()) report_.Add(c, c->itemText(i), QStringLiteral("closed ") + Detail::Need(need, room.width()));
    }
    keep(c, c->currentText(), c->rect());
    if (c->count() == 0) return;
    // The open list, at least as wide as Qt makes it for its widest entry,
    // keeps each entry the margins the closed list gives it. A platform
    // without window stacking says so on every popup: those notes are no
    // findings.
    const int margins = c->width() - room.width();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString&) {});
    c->showPopup();
    QAbstractItemView* view = c->view();
    if (view->isVisible()) {
      const int open = view->viewport()->width();
      for (int i = 0; i < c->count(); ++i) {
        const int need = fm.horizontalAdvance(c->itemText(i)) + margins;
        if (need > open) report_.Add(c, c->itemText(i), QStringLiteral("open ") + Detail::Need(need, open));
      }
    }
    c->hidePopup();
    qInstallMessageHandler(previous);
  }

  // A box shows the start of a text longer than the typed limit that code
  // wrote into it; what the user can type must fit.
  void checkLineEdit(QLineEdit* e) {
    const auto* box = qobject_cast<Ui::TextBox*>(e);
    const QString text = box && box->TypedLimit() > 0 ? e->text().left(box->TypedLimit()) : e->text();
    if (text.isEmpty()) return;
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    const QMargins m = e->textMargins();
    // QLineEdit keeps two pixels on either side of its text.
    const QRect room = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(m).adjusted(2, 0, -2, 0);
    const int need = QFontMetrics(e->font()).horizontalAdvance(text);
    if (need > room.width()) report_.Add(e, text, Detail::Need(need, room.width()));
    keep(e, text, e->rect());
  }

  void checkGroupBox(QGroupBox* g) {
    if (g->title().isEmpty()) return;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    const QString shown = Detail::Shown(g->title());
    const int need = QFontMetrics(g->font()).horizontalAdvance(shown);
    const int room = g->width() - label.left() - 2;
    if (need > room || need > label.width()) report_.Add(g, shown, Detail::Need(need, std::min(room, label.width())));
  }

  void checkTabBar(QTabBar* t) {
    for (int i = 0; i < t->count(); ++i) {
      const QRect r = t->tabRect(i);
      const int need = Detail::TabHint::Of(t, i).width();
      const QString shown = Detail::Shown(t->tabText(i));
      if (r.width() < need) report_.Add(t, shown, QStringLiteral("tab ") + Detail::Need(need, r.width()));
      if (r.right() >= t->width()) report_.Add(t, shown, QStringLiteral("tab ends at %1 px, the strip at %2").arg(r.right() + 1).arg(t->width()));
    }
  }

  // A table of tab-separated cells: each cell must end before the stop the
  // next one starts at, and the widest line must fit the visible width. The
  // lines are read from the box's model, and laid out as its rows show them.
  void checkTable(Ui::TableBox* p) {
    const std::vector<qreal>& tabs = p->TabStopPixels();
    const qreal room = p->viewport()->width() - 2 * Ui::TableBox::kTextMargin;
    const QAbstractItemModel* model = p->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      const QString line = model->data(model->index(row, 0)).toString();
      if (line.isEmpty()) continue;
      QTextLayout layout(line);
      p->LayOutLine(layout);
      QTextLine tl = layout.lineAt(0);
      if (!tl.isValid()) continue;
      if (tl.naturalTextWidth() > room)
        report_.Add(p, line, QStringLiteral("line ") + Detail::Need(qCeil(tl.naturalTextWidth()), qFloor(room)));
      // Cell k starts at stop k - 1; it must end before stop k.
      std::size_t cell = 0;
      qsizetype start = 0;
      for (qsizetype i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] != QLatin1Char('\t')) continue;
        // The last cell of a line may run on (a heading over two columns).
        if (i > start && i < line.size() && cell < tabs.size()) {
          const qreal end = tl.cursorToX(static_cast<int>(i));
          if (end > tabs[cell])
            report_.Add(p, line.mid(start, i - start),
                        QStringLiteral("cell %1 ends at %2 px, the next column starts at %3")
                            .arg(cell + 1).arg(qCeil(end)).arg(tabs[cell]));
        }
        ++cell;
        start = i + 1;
      }
    }
  }

  // Texts must stay inside their parent and clear of the other controls and
  // texts beside them.
  void checkOverlaps() {
    for (size_t i = 0; i < texts_.size(); ++i) {
      const Drawn& d = texts_[i];
      QWidget* parent = d.control->parentWidget();
      QRect inside = parent->rect();
      if (qobject_cast<QGroupBox*>(parent)) inside.adjust(1, 0, -1, -1);  // the frame's own line
      if (!inside.contains(d.rect))
        report_.Add(d.control, d.text, QStringLiteral("runs out of %1").arg(parent->objectName()));
      for (size_t j = i + 1; j < texts_.size(); ++j) {
        const Drawn& o = texts_[j];
        if (o.control->parentWidget() != parent || o.control == d.control) continue;
        if (d.rect.intersects(o.rect.adjusted(1, 1, -1, -1)))
          report_.Add(d.control, d.text, QStringLiteral("overlaps %1 (\"%2\")").arg(o.control->objectName(), o.text));
      }
      for (QObject* obj : parent->children()) {
        auto* s = qobject_cast<QWidget*>(obj);
        if (!s || s == d.control || s->isWindow() || !s->isVisibleTo(window_) || Detail::Covered(s, window_)) continue;
        if (qobject_cast<QLabel*>(s) || qobject_cast<QAbstractButton*>(s) || qobject_cast<QComboBox*>(s) ||
            qobject_cast<QLineEdit*>(s) || qobject_cast<QGroupBox*>(s) || qobject_cast<QTabBar*>(s))
          continue;  // texts and their controls: compared above
        if (s->autoFillBackground() && s->geometry().contains(d.rect)) continue;  // a container under it
        // A control's outermost pixel carries no drawing of its own.
        if (s->geometry().adjusted(1, 1, -1, -1).intersects(d.rect))
          report_.Add(d.control, d.text, QStringLiteral("runs into %1").arg(s->objectName()));
      }
    }
  }

  Report& report_;
  QWidget* window_ = nullptr;
  std::vector<Drawn> texts_;
};

}  // namespace TextFit

// ---------------------------------------------------------------------------
// The quick unit converter's widest results.
//
// A converter box takes a few characters, and the number read from it is its
// leading number: digits, a sign, a point and an exponent. A "+", a blank or
// an "E" yields no value that "0123456789-.e" cannot give in as few
// characters, and any other character ends the number, so the strings of that
// alphabet up to a box's limit give every value the box can hold.
namespace TextFit::Converter {

inline std::vector<std::string> EveryInput(int maxLength) {
  static const std::string alphabet = "0123456789-.e";
  std::vector<std::string> inputs{std::string()};
  size_t shorter = 0;
  for (int length = 1; length <= maxLength; ++length) {
    const size_t end = inputs.size();
    for (size_t i = shorter; i < end; ++i)
      for (char c : alphabet) inputs.push_back(inputs[i] + c);
    shorter = end;
  }
  return inputs;
}

// One input for each value a box of `limit` characters can hold: the first
// of EveryInput that gives it.
inline std::vector<std::string> EveryValue(int limit) {
  std::vector<std::string> inputs = EveryInput(limit);
  std::map<double, bool> seen;
  std::vector<std::string> firsts;
  for (std::string& input : inputs)
    if (seen.emplace(NumText::LeadingNumber(input), true).second) firsts.push_back(std::move(input));
  return firsts;
}

struct Widest {
  std::string input;
  std::string text;
  int width = -1;
};

// The input whose text `convert` makes widest in `fm`. A text is measured only
// when its characters could cover the widest so far: `widestChar` is the
// advance of the widest character a text may hold.
template <typename Convert>
Widest WidestText(const std::vector<std::string>& inputs, Convert convert, const QFontMetrics& fm, int widestChar) {
  Widest best;
  for (const std::string& input : inputs) {
    std::string text = convert(input);
    if (static_cast<int>(text.size()) * widestChar <= best.width) continue;
    const int width = fm.horizontalAdvance(QString::fromStdString(text));
    if (width > best.width) best = Widest{input, std::move(text), width};
  }
  return best;
}

// The advance of the widest character of `characters`.
inline int WidestChar(const QFontMetrics& fm, const QString& characters) {
  int widest = 0;
  for (QChar c : characters) widest = std::max(widest, fm.horizontalAdvance(c));
  return widest;
}

}  // namespace TextFit::Converter
