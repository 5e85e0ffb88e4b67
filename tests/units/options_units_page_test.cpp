#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/forms.h"
#include "app/rvd.h"
#include "model/global_stuff.h"
#include "support/gui_test.h"
#include "units/file_io.h"
#include "units/options_panel.h"
#include "units/options_stuff.h"

using Units::DisplayQuantity;

namespace {

struct UnitsPageFixture : TestSupport::ProgramFixture {
  RVD* main = nullptr;
  OptionsPanel* options = nullptr;

  void SetUp() override {
    ProgramFixture::SetUp();
    main = Main();
    options = Forms::OptionsPanel();
  }
  // Every text written into a target-speed box from now on. A write made inside
  // the box's own change handler is seen before the write that raised it.
  std::vector<QString>* recordBox(int k) {
    auto* seen = new std::vector<QString>;
    records_.emplace_back(seen);
    QObject::connect(main->B_Speed[k], &QLineEdit::textChanged, options,
                     [seen](const QString& t) { seen->push_back(t); });
    return seen;
  }

 private:
  std::vector<std::unique_ptr<std::vector<QString>>> records_;
};

int textWidth(const QWidget* w, const QString& text) { return QFontMetrics(w->font()).horizontalAdvance(text); }

}  // namespace

// Every unit name shows whole in its closed list, every unit label beside it,
// and the caption, list and label of a row do not overlap.
TEST_F(UnitsPageFixture, EveryUnitNameAndLabelFitsItsRow) {
  options->show();
  for (int i = 0; i < Units::kQuantityCount; ++i) {
    const DisplayQuantity q = Units::kAllQuantities[static_cast<size_t>(i)];
    Ui::ComboBox* list = options->UnitList(q);
    Ui::Label* unit = options->UnitLabel(q);
    Ui::Label* caption = options->OptionsLabel[i];
    for (int n = 0; n < list->ListCount(); ++n) {
      list->SetText(list->List(n));
      EXPECT_LE(list->sizeHint().width(), list->width()) << list->List(n).toStdString();
      EXPECT_LE(textWidth(unit, unit->text()), unit->width()) << unit->text().toStdString();
    }
    EXPECT_LE(textWidth(caption, caption->text()), caption->width()) << caption->text().toStdString();
    EXPECT_LT(caption->geometry().right(), list->geometry().left()) << i;
    EXPECT_LT(list->geometry().right(), unit->geometry().left()) << i;
    EXPECT_LE(unit->geometry().right(), options->OptionsPage[0]->width()) << i;
  }
}

// The speed suffix fits beside the target-speed boxes and the speed plot's step slider.
TEST_F(UnitsPageFixture, EverySpeedSuffixFitsItsCaptions) {
  for (int u = 0; u < Units::UnitCount(DisplayQuantity::Speed); ++u) {
    options->Select_SpeedUnits->SetText(options->Select_SpeedUnits->List(u));
    const QString suffix = OptionsStuff::Speed.Suffix;
    EXPECT_EQ(options->SpeedPlot_XUnits->text(), suffix);
    EXPECT_LE(textWidth(options->SpeedPlot_XUnits, suffix), options->SpeedPlot_XUnits->width()) << suffix.toStdString();
    for (int k = 1; k <= 6; ++k) {
      EXPECT_EQ(main->Label_SPD[k]->text(), suffix);
      EXPECT_LE(textWidth(main->Label_SPD[k], suffix), main->Label_SPD[k]->width()) << suffix.toStdString();
    }
  }
}

// After a speed-unit change the boxes end as their sliders' whole numbers.
TEST_F(UnitsPageFixture, ConvertedTargetSpeedsEndAsTheSlidersWholeNumbers) {
  options->Select_SpeedUnits->SetText(QStringLiteral("Kilometers per Hour"));
  main->B_Speed[1]->SetText(QStringLiteral("100"));
  std::vector<QString>* box1 = recordBox(1);
  options->Select_SpeedUnits->SetText(QStringLiteral("Miles per Hour"));
  EXPECT_EQ(*box1, (std::vector<QString>{"62", "62.1"}));  // 62.1 written, 62 from the slider
  EXPECT_EQ(main->B_Speed[1]->Text(), "62");
  EXPECT_EQ(main->Select_Speed[1]->Value(), 62);

  options->Select_SpeedUnits->SetText(QStringLiteral("Meters per Second"));
  main->B_Speed[2]->SetText(QStringLiteral("10"));
  std::vector<QString>* box2 = recordBox(2);
  options->Select_SpeedUnits->SetText(QStringLiteral("Feet per Second"));
  EXPECT_EQ(*box2, (std::vector<QString>{"33", "32.8"}));
  EXPECT_EQ(main->B_Speed[2]->Text(), "33");
  EXPECT_EQ(main->Select_Speed[2]->Value(), 33);
  EXPECT_EQ(main->Label_SPD[2]->text(), " ft/s");

  // A box already on its slider's whole number keeps its one written text.
  options->Select_SpeedUnits->SetText(QStringLiteral("Meters per Second"));
  main->B_Speed[3]->SetText(QStringLiteral("50"));
  std::vector<QString>* box3 = recordBox(3);
  options->Select_SpeedUnits->SetText(QStringLiteral("Kilometers per Hour"));
  EXPECT_EQ(*box3, (std::vector<QString>{"180"}));
  EXPECT_EQ(main->Select_Speed[3]->Value(), 180);
  EXPECT_FALSE(GlobalStuff::SuppressCalc);
}

// A damaged options file with unit indices beyond their lists: every index is
// in range before the first unit handler runs, so no refresh sees a bad one.
TEST_F(UnitsPageFixture, LoadedUnitIndicesAreInRangeBeforeAnyHandlerRuns) {
  OptionsStuff::Speed.Unit = 1;
  OptionsStuff::P2W.Unit = 9;
  OptionsStuff::T2W.Unit = 8;
  std::vector<int> seenAtSpeed;
  QObject::connect(options->Select_SpeedUnits, &Ui::ComboBox::Click, options, [&] {
    seenAtSpeed = {OptionsStuff::P2W.Unit, OptionsStuff::T2W.Unit};
  });
  OptionsStuff::ApplyOptionsToPanel();
  EXPECT_EQ(seenAtSpeed, (std::vector<int>{0, 0}));
  EXPECT_EQ(options->Select_P2WUnits->Text(), "Kilowatts per Tonne");
  EXPECT_EQ(main->Info_P2W->text().endsWith(" kW/t"), true);
  EXPECT_EQ(OptionsStuff::Speed.Unit, 1);
}

// A fixed shift rpm far beyond any engine ("9e99", five characters at most)
// saturates and leaves no unshowable text on the Gearing page in either direction.
TEST_F(UnitsPageFixture, AHugeFixedRpmShowsNoInfNanOrMinusZero) {
  options->RC_Fixed->SetValue(true);
  options->RC_FixedVal->SetText(QString());
  QTest::keyClicks(options->RC_FixedVal, QStringLiteral("9e99"));
  EXPECT_EQ(OptionsStuff::CustomRevs, INT32_MAX);
  const QRegularExpression bad(QStringLiteral("\\b(inf|nan)\\b|(^|[^0-9.])-0($|[^0-9.])"),
                               QRegularExpression::CaseInsensitiveOption);
  for (Ui::OptionButton* direction : {main->Direction2, main->Direction1}) {
    direction->SetValue(true);
    for (const QLabel* label : main->findChildren<QLabel*>()) {
      EXPECT_FALSE(bad.match(label->text()).hasMatch())
          << label->objectName().toStdString() << ": " << label->text().toStdString();
    }
    EXPECT_FALSE(bad.match(main->AccelerationData->Text()).hasMatch());
  }
}
