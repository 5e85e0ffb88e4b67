// A multi-line box that is not visible takes a new text only when it is shown
// or read; whatever is read from it, and what it shows once visible, must be
// exactly what a box that took every text at once gives.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextDocument>
#include <QWidget>

#include <vector>

#include "ui/controls.h"
#include "ui/geometry.h"

using namespace Ui;

namespace {

struct Step {
  QString text;
  qint64 caret;  // -1: no caret write after the text
};

QString table(int rows, const char* end) {
  QString t = QStringLiteral("Time\tSpeed\tEngine RPM") + QLatin1String(end);
  for (int i = 0; i < rows; ++i)
    t += QString::number(i * 0.1) + QStringLiteral("s\t") + QString::number(i * 3) + QStringLiteral(" km/h\t") +
         QString::number(2000 + i * 17) + QStringLiteral(" rpm") + QLatin1String(end);
  return t;
}

TEST(MultiLineBoxWhileHidden, ReadsAndPictureMatchABoxThatTookEveryTextAtOnce) {
  QWidget root;
  root.resize(700, 500);
  MultiLineBox shown(&root, "Shown");
  MultiLineBox hidden(&root, "Hidden");
  for (MultiLineBox* b : {&shown, &hidden}) {
    Place(b, 0, 0, 9375, 3015);
    b->SetTabStops({28, 84, 132});
    b->setFocusPolicy(Qt::NoFocus);  // no caret drawn in either picture
  }
  root.show();
  hidden.hide();
  QApplication::processEvents();
  QSignalSpy shownChanges(&shown, &QPlainTextEdit::textChanged);
  QSignalSpy hiddenChanges(&hidden, &QPlainTextEdit::textChanged);

  const std::vector<Step> steps = {
      {table(40, "\r\n"), -1},   {table(40, "\r\n"), 700}, {table(300, "\r\n"), 4000},
      {table(20, "\r\n"), 99999}, {table(50, "\n"), 300},  {QStringLiteral("a\r\n\r\nb"), 5},
      {QString(), 3},             {table(200, "\r\n"), 2500},
  };
  bool later = false;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.text.left(30).toStdString());
    later = !later;  // every other text is made only when needed
    for (MultiLineBox* b : {&shown, &hidden}) {
      if (later)
        b->SetTextLater([text = s.text] { return text; });
      else
        b->SetText(s.text);
      if (s.caret >= 0) b->SetCaret(s.caret);
    }
    EXPECT_EQ(hidden.SelEnd(), shown.SelEnd());
    EXPECT_EQ(hidden.SelStart(), shown.SelStart());
    EXPECT_EQ(hidden.TextLength(), shown.TextLength());
    EXPECT_EQ(hidden.TextLength(), shown.document()->characterCount() - 1);
    EXPECT_EQ(hiddenChanges.count(), shownChanges.count());
  }
  // Read back while still hidden, then shown: the same text, caret and picture.
  EXPECT_EQ(hidden.Text(), shown.Text());
  EXPECT_EQ(hidden.document()->blockCount(), shown.document()->blockCount());
  EXPECT_EQ(hidden.textCursor().position(), shown.textCursor().position());

  // A text written after one left to be made replaces it.
  for (MultiLineBox* b : {&shown, &hidden}) b->SetTextLater([] { return QStringLiteral("stale"); });
  hidden.SetText(table(400, "\r\n"));
  shown.SetText(table(400, "\r\n"));
  hidden.SetCaret(9000);
  shown.SetCaret(9000);
  shown.hide();
  hidden.show();
  QApplication::processEvents();
  const QImage fromHidden = hidden.grab().toImage();
  hidden.hide();
  shown.show();
  QApplication::processEvents();
  EXPECT_EQ(fromHidden, shown.grab().toImage());
  EXPECT_EQ(hidden.verticalScrollBar()->value(), shown.verticalScrollBar()->value());
  EXPECT_EQ(hidden.SelEnd(), shown.SelEnd());
  EXPECT_EQ(hiddenChanges.count(), shownChanges.count());
}

}  // namespace
