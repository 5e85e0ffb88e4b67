// Applying a language file: where every line lands, what the English file
// changes, the lists rebuilt with their selections kept, and damaged files.
#include <gtest/gtest.h>

#include <QSet>

#include "gearing/gearing_stuff.h"
#include "lang/language_fixture.h"
#include "model/global_stuff.h"
#include "model/tyre_stuff.h"
#include "units/options_stuff.h"

namespace {

using LanguageTest::Fixture;
using LanguageTest::Marker;
using ApplyLanguage = Fixture;

QStringList differences(const QMap<QString, QString>& before, const QMap<QString, QString>& after) {
  QStringList out;
  QSet<QString> keys;
  for (auto it = before.begin(); it != before.end(); ++it) keys.insert(it.key());
  for (auto it = after.begin(); it != after.end(); ++it) keys.insert(it.key());
  QStringList sorted(keys.begin(), keys.end());
  sorted.sort();
  for (const QString& k : sorted)
    if (before.value(k) != after.value(k)) out << k + QStringLiteral(": ") + before.value(k) + QStringLiteral(" -> ") + after.value(k);
  return out;
}

TEST_F(ApplyLanguage, EnglishFileChangesOnlyTheTextsItsLinesDefineDifferently) {
  RemoveStartFile("languages.lst");  // a start that applies no language
  Main();
  const QMap<QString, QString> builtIn = LanguageTest::ShownTexts();
  Window()->LanguageList->AddItem("English");
  Pick("English");
  const QString about = builtIn.value("M/AboutRVD");
  QString aboutWithNote = about;
  aboutWithNote.insert(about.indexOf("\r\n"), "\r\n" + QString::fromStdString(LangLines::Lines()[47].english));
  const QStringList expected = {
      "L/LanguageList:  @-1 -> English @0",  // the pick itself
      // The build note goes under the version line only from a language file.
      "M/AboutRVD: " + about + " -> " + aboutWithNote,
      // Lines whose English default differs from the design text of a target.
      "O/CloseOptions: Close -> &Close",
      "O/OptionsPanel/title: Options -> &Options",
      "O/SpeedTimeGraph_XUnits: time -> Time",
      "O/SpeedTimeGraph_YUnits: speed -> Speed",
      "O/TEPlot_XUnits: time -> Time",
  };
  EXPECT_EQ(differences(builtIn, LanguageTest::ShownTexts()), expected);
  EXPECT_EQ(messages.mid(1), (QStringList{"The language list does not exist - the language cannot be changed.",
                                          "The language list does not exist - the language cannot be changed."}));
}

// Every target of every line of a window this program has, after a file whose
// every line is its own marker.
TEST_F(ApplyLanguage, EveryLineReachesEachOfItsTargets) {
  WriteStartFile("languages.lst", "Language: 1\r\nEnglish\r\nMarker\r\n");
  WriteLanguage("Marker", LanguageTest::MarkerFile());
  RVD* w = Main();
  const QMap<QString, QString> english = LanguageTest::ShownTexts();
  Pick("Marker");
  const QMap<QString, QString> shown = LanguageTest::ShownTexts();
  // The speed unit's handler, run by the rebuilt speed list, writes the unit
  // into this label again.
  const QSet<QString> rewrittenByUnitHandlers = {"SpeedPlot_XUnits"};
  int checked = 0;
  for (const LangLines::Line& line : LangLines::Lines()) {
    const QString marker = Marker(line.number);
    for (const LangLines::Target& t : line.targets) {
      const QString value = QString::fromStdString(t.prefix) + marker + QString::fromStdString(t.suffix);
      const QString where = QStringLiteral("line %1 %2").arg(line.number).arg(QString::fromStdString(t.ObjectName()));
      const QString tag(QChar(static_cast<char>(t.window)));
      switch (t.kind) {
        case LangLines::Kind::Text: {
          const QString* text = LanguageTexts::TextFor(t.name, t.index);
          ASSERT_NE(text, nullptr) << where.toStdString();
          EXPECT_EQ(*text, value) << where.toStdString();
          break;
        }
        case LangLines::Kind::AboutPart:
          EXPECT_TRUE(w->AboutRVD->Caption().contains(marker)) << where.toStdString();
          break;
        case LangLines::Kind::Title:
          if (t.window == LangLines::Window::Presets || t.window == LangLines::Window::Converter) continue;
          EXPECT_EQ(LanguageTexts::WindowFor(t.window)->windowTitle(), value) << where.toStdString();
          break;
        case LangLines::Kind::Caption:
        case LangLines::Kind::ToolTip:
        case LangLines::Kind::Tab: {
          if (t.window == LangLines::Window::Presets || t.window == LangLines::Window::Converter) continue;
          QString key = tag + "/" + QString::fromStdString(t.ObjectName());
          if (t.kind == LangLines::Kind::ToolTip) key += "/tip";
          if (t.kind == LangLines::Kind::Tab) key += QStringLiteral("/tab%1").arg(t.index);
          ASSERT_TRUE(shown.contains(key)) << where.toStdString() << " has no control";
          if (rewrittenByUnitHandlers.contains(QString::fromStdString(t.name))) {
            EXPECT_EQ(shown.value(key), english.value(key)) << where.toStdString();
            continue;
          }
          // Ui::Label shows "&&" as "&"; markers hold neither.
          EXPECT_EQ(shown.value(key), value) << where.toStdString();
          break;
        }
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 350);  // the preset editor and the converter are not in this program
  EXPECT_EQ(w->AboutRVD->Caption(), "<46>\r\n<47>\r\n\r\n<48>\r\n\r\n<49>\r\n\r\n<50>\r\n\r\n<51>");
  // The lists are made of the new texts.
  EXPECT_EQ(w->Select_Tyres->List(7), "<68> R4");
  EXPECT_EQ(w->Select_Tyres2->List(0), "<64>");
  EXPECT_EQ(w->Select_Graphs->List(2), "<72>");
  EXPECT_EQ(Forms::OptionsPanel()->Select_T2WUnits->List(5), "<309>");
  EXPECT_EQ(Forms::OptionsPanel()->Select_SpeedUnits->ListCount(), 5);
  EXPECT_EQ(GearingStuff::RpmSuffix, " <89>");
  // The Info page and the gearing are shown again with the new words.
  EXPECT_TRUE(w->RPM[1]->text().endsWith(" <89>")) << w->RPM[1]->text().toStdString();
  EXPECT_EQ(w->Info_DT->text(), "<39>");  // the start-up car drives the front wheels
  EXPECT_TRUE(w->AccelerationData->toPlainText().contains("<97>"));

  // No English default is left where a line replaces it.
  for (auto it = shown.begin(); it != shown.end(); ++it) {
    if (!it.key().startsWith("L/") && !it.key().startsWith("M/") && !it.key().startsWith("O/")) continue;
    for (const char* english : {"Select your car:", "Tyre Type:", "Gearing", "Customise Ravendel", "Save Options",
                                "Road Super", "Kilometers per Hour", "Language Selection"})
      EXPECT_FALSE(it.value().contains(QLatin1String(english))) << it.key().toStdString();
  }
  EXPECT_EQ(messages, QStringList{"Error: Options.ini does not exist."});
}

}  // namespace
