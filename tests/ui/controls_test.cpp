/*
 * Pins down which signals the Ui controls raise, when and in what order, for writes by code and
 * for moves by the user. Each test builds controls on a bare parent widget, connects counters or
 * recorders, then compares the signals and the resulting state. User input is imitated with key,
 * mouse and wheel events or by emitting the Qt signal directly. The later tests also cover colour
 * and twip conversion, table tab stops and frame painting.
 */
#include "ui/controls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include "ui/geometry.h"
#include "ui/table_box.h"

using namespace Ui;

namespace {

// Connected through std::ref, because connect stores a copy of its functor and a plain Counter
// would count in that copy.
struct Counter {
  int n = 0;
  void operator()() { ++n; }
};

// Sends presses straight to the widget with key code 0, so only the event's text carries the
// character. No focus or visible window is needed, and no release follows.
void typeKeys(QWidget* w, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
  }
}

}  // namespace

TEST(TextBox, ChangeOnlyWhenTextDiffersAndNested) {
  QWidget root;
  TextBox box(&root, "Gear1", "3.5");
  int changes = 0;
  QString seenInside;
  QObject::connect(&box, &TextBox::Change, [&] {
    ++changes;
    seenInside = box.Text();
  });
  box.SetText("3.5");
  EXPECT_EQ(changes, 0);
  box.SetText("2.4");
  EXPECT_EQ(changes, 1);  // raised inside the write
  // The handler already reads the new text, so the text is stored before Change is raised.
  EXPECT_EQ(seenInside, "2.4");
  box.SetText("2.4");
  EXPECT_EQ(changes, 1);
}

TEST(TextBox, TypedLimitDoesNotTruncateCodeWrites) {
  QWidget root;
  TextBox box(&root, "GearF");
  box.SetTypedLimit(5);
  box.SetText("16.6666666666667");
  EXPECT_EQ(box.Text(), "16.6666666666667");

  box.SetText("");
  box.setFocus();
  typeKeys(&box, "1234567");
  // Typing stops at the limit: five of the seven characters are kept, while the 16-character code
  // write above passed whole.
  EXPECT_EQ(box.Text(), "12345");
  // Deleting still works on an over-long code-written text.
  box.SetText("16.6666666666667");
  // A code write can leave the cursor at the start, where Backspace would have nothing to delete.
  // The text drops from 16 to 15 characters, still far above the limit of 5.
  box.end(false);
  QKeyEvent bs(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QString(QChar(8)));
  QApplication::sendEvent(&box, &bs);
  EXPECT_EQ(box.Text(), "16.666666666666");
}

TEST(TextBox, ACodeWriteShowsTheStartOfTheTextUnlessTheUserIsTyping) {
  QWidget root;
  TextBox box(&root, "B_Speed5");
  box.SetText("50.2812345678901");
  EXPECT_EQ(box.cursorPosition(), 0);
  root.show();
  box.setFocus();
  QApplication::processEvents();
  // Whether the window is given focus depends on the platform, so the typing case is checked only
  // when it was.
  if (box.hasFocus()) {
    box.SetText("3.5");
    EXPECT_EQ(box.cursorPosition(), 3);  // typing goes on at the end
  }
}

TEST(TextBox, KeyHandlerSeesEachCharacterAndMayReplaceOrDropIt) {
  QWidget root;
  TextBox box(&root, "Gear1");
  std::vector<int16_t> seen;
  // The code is passed by reference: what the handler leaves in it is what gets typed, and 0 types
  // nothing. "3,x5" therefore becomes "3.5", while `seen` holds the codes as they arrived.
  box.OnKeyPress = [&](int16_t& code) {
    seen.push_back(code);
    if (code == 44) code = 46;  // "," becomes "."
    if (code == 'x') code = 0;  // dropped
  };
  typeKeys(&box, "3,x5");
  EXPECT_EQ(box.Text(), "3.5");
  EXPECT_EQ(seen, (std::vector<int16_t>{'3', ',', 'x', '5'}));
}

// A plain QComboBox selects the first entry added to an empty list; this one must stay at -1 until
// something is chosen.
TEST(ComboBox, AppendingKeepsNoSelectionAndRaisesNothing) {
  QWidget root;
  ComboBox list(&root, "Select_Car");
  Counter clicks;
  QObject::connect(&list, &ComboBox::Click, std::ref(clicks));
  list.AddItem("Mippa Mini");
  list.AddItem("Nerra Sprint");
  EXPECT_EQ(list.Text(), "");
  EXPECT_EQ(list.ListIndex(), -1);
  list.Clear();
  EXPECT_EQ(list.ListCount(), 0);
  EXPECT_EQ(clicks.n, 0);
}

TEST(ComboBox, TextWriteSelectsFirstExactMatchAndAlwaysRaisesClick) {
  QWidget root;
  ComboBox list(&root, "Select_Tyres");
  // The same name stands at 0 and 3 and a lower-case variant at 1, so index 0 shows both that the
  // first match wins and that case counts.
  for (const char* s : {"Road Super", "road super", "Slick R1", "Road Super"}) list.AddItem(s);
  QStringList seen;
  QObject::connect(&list, &ComboBox::Click, [&] { seen << list.Text(); });

  list.SetText("Road Super");
  EXPECT_EQ(list.ListIndex(), 0);
  list.SetText("Road Super");  // already selected: Click all the same
  EXPECT_EQ(seen, (QStringList{"Road Super", "Road Super"}));

  list.SetText("ROAD SUPER");  // no exact match: nothing changes
  EXPECT_EQ(list.ListIndex(), 0);
  EXPECT_EQ(seen.size(), 2);

  list.SetText("");  // clears the selection, raises nothing
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(list.Text(), "");
  EXPECT_EQ(seen.size(), 2);
}

TEST(ComboBox, UserChoiceRaisesClickAlsoForTheSelectedEntry) {
  QWidget root;
  ComboBox list(&root, "Select_Graphs");
  list.AddItem("A");
  list.AddItem("B");
  Counter clicks;
  QObject::connect(&list, &ComboBox::Click, std::ref(clicks));
  list.SetText("A");
  emit list.activated(0);  // what the popup emits for a user's re-choice
  // One Click comes from the SetText above and one from the re-choice, although the entry stays
  // the same.
  EXPECT_EQ(clicks.n, 2);
  list.setFocus();
  QTest::keyClick(&list, Qt::Key_Down);  // arrow key on the closed list
  EXPECT_EQ(list.Text(), "B");
  EXPECT_EQ(clicks.n, 3);
}

TEST(Slider, ValueWriteRaisesChangeOnlyWhenItDiffers) {
  QWidget root;
  Slider s(&root, "Select_Ratio1");
  s.SetMin(500);
  s.SetMax(7500);
  Counter changes, scrolls;
  QObject::connect(&s, &Slider::Change, std::ref(changes));
  QObject::connect(&s, &Slider::Scroll, std::ref(scrolls));
  s.SetValue(3500);
  s.SetValue(3500);
  EXPECT_EQ(changes.n, 1);
  EXPECT_EQ(scrolls.n, 0);  // code writes never scroll
  s.SetValue(99999);        // brought to the nearest end
  EXPECT_EQ(s.Value(), 7500);
  // The first write of 3500 and the clamped write count; the repeated 3500 does not.
  EXPECT_EQ(changes.n, 2);
}

TEST(Slider, RangeWritesRaiseNothingAndClampQuietly) {
  QWidget root;
  Slider s(&root, "Select_PressureF");
  Counter changes;
  QObject::connect(&s, &Slider::Change, std::ref(changes));
  s.SetMin(126);  // 0 -> 126 quietly
  s.SetMax(380);
  EXPECT_EQ(s.Value(), 126);
  EXPECT_EQ(changes.n, 0);
  s.SetValue(300);
  // The write of 300 raised a Change of its own, so the count restarts before the quiet range
  // writes.
  changes.n = 0;
  s.SetMax(200);  // below the value: nearest end, quietly
  EXPECT_EQ(s.Value(), 200);
  // The maximum is 200 here, so a minimum of 250 pulls it up and leaves a range of one value.
  s.SetMin(250);  // min above max: max follows
  EXPECT_EQ(s.Min(), 250);
  EXPECT_EQ(s.Max(), 250);
  EXPECT_EQ(changes.n, 0);
}

TEST(Slider, UserMovesRaiseScrollThenChange) {
  QWidget root;
  Slider s(&root, "Select_AeroSpeed");
  s.SetMax(200);
  s.SetSmallChange(1);
  s.SetLargeChange(10);
  s.SetValue(40);
  std::vector<std::string> order;
  QObject::connect(&s, &Slider::Scroll, [&] { order.push_back("Scroll"); });
  QObject::connect(&s, &Slider::Change, [&] { order.push_back("Change"); });
  s.setFocus();
  // An arrow key moves by the small change, 40 to 41, and Page Up below by the large one, 41 to
  // 51. Scroll comes before Change both times.
  QTest::keyClick(&s, Qt::Key_Right);
  EXPECT_EQ(s.Value(), 41);
  EXPECT_EQ(order, (std::vector<std::string>{"Scroll", "Change"}));
  order.clear();
  QTest::keyClick(&s, Qt::Key_PageUp);
  EXPECT_EQ(s.Value(), 51);
  EXPECT_EQ(order, (std::vector<std::string>{"Scroll", "Change"}));
}

TEST(Slider, HandlerWritingAnotherSliderDoesNotMakeItScroll) {
  QWidget root;
  Slider a(&root, "A"), b(&root, "B");
  a.SetMax(200);
  b.SetMax(200);
  Counter bScrolls, bChanges;
  // This write to b happens while the user's move of a is still being handled. Whatever marks a
  // move as the user's must therefore belong to one slider, or b would raise Scroll too.
  QObject::connect(&a, &Slider::Scroll, [&] { b.SetValue(a.Value()); });
  QObject::connect(&b, &Slider::Scroll, std::ref(bScrolls));
  QObject::connect(&b, &Slider::Change, std::ref(bChanges));
  a.setFocus();
  QTest::keyClick(&a, Qt::Key_Right);
  EXPECT_EQ(b.Value(), 1);
  EXPECT_EQ(bScrolls.n, 0);
  EXPECT_EQ(bChanges.n, 1);
}

// The range is set while the value is still below 10, which must stay silent. Afterwards one code
// write adds a Change, and one key press adds a Scroll and a Change.
TEST(ScrollBar, SameValueSemanticsAsTheSlider) {
  QWidget root;
  ScrollBar bar(&root, "ZoomCPS", Qt::Horizontal);
  Counter changes, scrolls;
  QObject::connect(&bar, &ScrollBar::Change, std::ref(changes));
  QObject::connect(&bar, &ScrollBar::Scroll, std::ref(scrolls));
  bar.SetMin(10);
  bar.SetMax(100);
  EXPECT_EQ(changes.n, 0);
  bar.SetValue(50);
  bar.SetValue(50);
  EXPECT_EQ(changes.n, 1);
  EXPECT_EQ(scrolls.n, 0);
  bar.setFocus();
  QTest::keyClick(&bar, Qt::Key_Right);
  EXPECT_EQ(scrolls.n, 1);
  EXPECT_EQ(changes.n, 2);
}

TEST(CheckBox, WriteThatChangesTheValueRaisesClick) {
  QWidget root;
  CheckBox box(&root, "BlowTyres", "Blow Tyres");
  std::vector<int> seen;
  QObject::connect(&box, &CheckBox::Click, [&] { seen.push_back(box.Value()); });
  box.SetValue(0);
  box.SetValue(1);
  box.SetValue(1);
  box.click();  // the user
  // The box starts at 0, so writing 0 is silent, the first 1 raises Click, the second does not,
  // and the user's click brings it back to 0.
  EXPECT_EQ(seen, (std::vector<int>{1, 0}));
}

TEST(OptionButton, ActsOnBecomingSelectedOnly) {
  QWidget root;
  OptionButton front(&root, "FrontTyreAnal", "Analyse Front Tyre");
  OptionButton rear(&root, "RearTyreAnal", "Analyse Rear Tyre");
  Counter fc, rc;
  QObject::connect(&front, &OptionButton::Click, std::ref(fc));
  QObject::connect(&rear, &OptionButton::Click, std::ref(rc));
  front.SetValue(true);
  EXPECT_EQ(fc.n, 1);
  rear.click();
  EXPECT_TRUE(rear.Value());
  // Selecting one button clears its sibling under the same parent. The cleared button raises no
  // Click, so `fc` stays at 1.
  EXPECT_FALSE(front.Value());
  rear.click();  // re-click of the selected button
  EXPECT_EQ(rc.n, 1);
  EXPECT_EQ(fc.n, 1);
}

TEST(Label, ShowsPlainTextWithAmpersandsAsCaptions) {
  QWidget root;
  Label label(&root, "InfoLabel", "Engine && Drivetrain");
  EXPECT_EQ(label.text(), "Engine & Drivetrain");
  EXPECT_EQ(label.Caption(), "Engine && Drivetrain");
  // A single "&" is dropped from the shown text and "&&" shows one, while Caption returns the
  // string as written. Plain text format keeps the tags visible as characters.
  label.SetCaption("<b>bold</b> &File");
  EXPECT_EQ(label.text(), "<b>bold</b> File");
  EXPECT_EQ(label.textFormat(), Qt::PlainText);
}

TEST(Colours, AreBlueGreenRed) {
  EXPECT_EQ(ToQColor(255), QColor(255, 0, 0));
  EXPECT_EQ(ToQColor(16711680), QColor(0, 0, 255));
  // The lowest byte is red, the next green, the third blue: 40960 is 0xA000, so green is 0xA0, or
  // 160. kButtonText is looked up in the palette instead.
  EXPECT_EQ(ToQColor(40960), QColor(0, 160, 0));
  EXPECT_EQ(ToQColor(0x00102030), QColor(0x30, 0x20, 0x10));
  EXPECT_EQ(ToQColor(kButtonText), QApplication::palette().color(QPalette::ButtonText));
}

// Fifteen twips make a pixel, rounded to the nearest: 9900 / 15 is 660, 7 / 15 gives 0 and 8 / 15
// gives 1. Place converts position and size alike, so 7575 becomes 505.
TEST(Geometry, TwipsToPixels) {
  EXPECT_EQ(Px(9900), 660);
  EXPECT_EQ(Px(9375), 625);
  EXPECT_EQ(Px(7), 0);
  EXPECT_EQ(Px(8), 1);
  QWidget root;
  Label l(&root, "x");
  Place(&l, 120, 840, 7575, 3855);
  EXPECT_EQ(l.geometry(), QRect(8, 56, 505, 257));
}

TEST(TableBox, TabStopsAndCaretBeyondSixteenBits) {
  QWidget root;
  TableBox box(&root, "AccelerationData");
  box.SetTabStops({28, 84});
  // Dialog units: a quarter of the dialog base width, the average width of the
  // 52 letters rounded as Windows rounds it.
  const int letters = QFontMetrics(box.font()).horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // The integer divisions are deliberate steps of the rounding. With 303 pixels for the letters,
  // 303 / 26 is 11 and (11 + 1) / 2 is 6, so the stop at 28 units lies at 28 * 6 / 4 = 42 pixels.
  const qreal avg = (letters / 26 + 1) / 2;
  ASSERT_EQ(box.TabStopPixels().size(), 2u);
  EXPECT_DOUBLE_EQ(box.TabStopPixels()[0], 28 * avg / 4);
  // Both the length and the caret position exceed 65535, so a 16-bit position would wrap.
  QString longText(70000, QLatin1Char('a'));
  box.SetText(longText);
  box.SetCaret(69000);
  EXPECT_EQ(box.SelEnd(), 69000);
}

TEST(TabStrip, SelectedIndexCountsFromOneAndRaisesClick) {
  QWidget root;
  TabStrip tabs(&root, "Select_Page");
  for (const char* c : {"Info", "Gearing", "Tyres", "Aerodynamics"}) tabs.AddTab(c, QString(), QIcon());
  Counter clicks;
  QObject::connect(&tabs, &TabStrip::Click, std::ref(clicks));
  // Adding tabs already selects the first one, before any SetSelectedIndex.
  EXPECT_EQ(tabs.SelectedIndex(), 1);
  tabs.SetSelectedIndex(3);
  EXPECT_EQ(tabs.SelectedIndex(), 3);
  EXPECT_EQ(clicks.n, 1);
}

TEST(Slider, MouseAndWheelMovesAreTheUsersToo) {
  QWidget root;
  Slider s(&root, "Select_PressureF");
  Place(&s, 0, 0, 3735, 375);
  s.SetMin(0);
  s.SetMax(100);
  s.SetSmallChange(1);
  s.SetLargeChange(10);
  s.SetValue(50);
  root.show();
  Counter changes, scrolls;
  QObject::connect(&s, &Slider::Change, std::ref(changes));
  QObject::connect(&s, &Slider::Scroll, std::ref(scrolls));
  // A click on the groove beside the handle pages towards it.
  QTest::mouseClick(&s, Qt::LeftButton, Qt::NoModifier, QPoint(s.width() - 3, s.height() / 2));
  EXPECT_GT(s.Value(), 50);
  EXPECT_EQ(scrolls.n, changes.n);
  EXPECT_GE(scrolls.n, 1);
  const int before = s.Value();
  // An angle delta of -120 is one wheel notch. The check below asks only that the value moves, not
  // in which direction.
  QWheelEvent wheel(QPointF(10, 10), s.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&s, &wheel);
  EXPECT_NE(s.Value(), before);
  EXPECT_EQ(scrolls.n, changes.n);
  s.SetValue(s.Value() + 1);  // a code write afterwards is not the user's
  EXPECT_EQ(scrolls.n + 1, changes.n);
}

// The key takes 4000 to 4001, and the Scroll handler then writes 5000. That gives one Scroll for
// the key and two Changes, one for the move and one for the write. The condition on 4001 keeps the
// handler from acting on any other value.
TEST(Slider, AWriteByAHandlerOfTheUsersMoveIsNoScroll) {
  QWidget root;
  Slider s(&root, "Select_FinalDrive2");
  s.SetMax(7500);
  s.SetValue(4000);
  std::vector<std::string> order;
  QObject::connect(&s, &Slider::Scroll, [&] {
    order.push_back("Scroll");
    if (s.Value() == 4001) s.SetValue(5000);  // the handler moves the slider on
  });
  QObject::connect(&s, &Slider::Change, [&] { order.push_back("Change"); });
  s.setFocus();
  QTest::keyClick(&s, Qt::Key_Right);
  EXPECT_EQ(s.Value(), 5000);
  EXPECT_EQ(order, (std::vector<std::string>{"Scroll", "Change", "Change"}));

  ScrollBar bar(&root, "ZoomSideOn", Qt::Vertical);
  bar.SetMax(100);
  int scrolls = 0, changes = 0;
  QObject::connect(&bar, &ScrollBar::Scroll, [&] {
    ++scrolls;
    if (bar.Value() == 1) bar.SetValue(50);
  });
  QObject::connect(&bar, &ScrollBar::Change, [&] { ++changes; });
  bar.setFocus();
  // Down raises the value of a vertical bar, from 0 to 1, which triggers the handler's write of
  // 50.
  QTest::keyClick(&bar, Qt::Key_Down);
  EXPECT_EQ(bar.Value(), 50);
  EXPECT_EQ(scrolls, 1);
  EXPECT_EQ(changes, 2);
}

// A frame paints as a plain group box does, for the whole frame and for a
// part inside it that leaves out the caption.
TEST(Frame, PaintsAsAGroupBoxWholeAndInPart) {
  QWidget root;
  // Both boxes belong to `root`, which deletes them at the end of the test.
  auto* frame = new Frame(&root, QStringLiteral("Frame"), QStringLiteral("Acceleration"));
  auto* plain = new QGroupBox(QStringLiteral("Acceleration"), &root);
  plain->setAutoFillBackground(true);
  for (QWidget* w : {static_cast<QWidget*>(frame), static_cast<QWidget*>(plain)}) w->setGeometry(0, 0, 160, 120);
  // The whole frame comes first. The two parts start at y 60 and y 40, below the caption, and stay
  // clear of the outer edges.
  const QRegion parts[] = {QRegion(0, 0, 160, 120), QRegion(20, 60, 100, 30), QRegion(5, 40, 150, 75)};
  for (const QRegion& part : parts) {
    QImage a(160, 120, QImage::Format_ARGB32_Premultiplied), b(160, 120, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and a part leaves some of them unpainted, so both
    // images need the same start to be comparable.
    a.fill(Qt::transparent);
    b.fill(Qt::transparent);
    frame->render(&a, QPoint(), part);
    plain->render(&b, QPoint(), part);
    // The top edge is 0, 60 or 40, so the number printed on failure tells which region differed.
    EXPECT_EQ(a, b) << part.boundingRect().y();
  }
}
