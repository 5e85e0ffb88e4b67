// Applying a language file: where every line lands, what the English file
// changes, the lists rebuilt with their selections kept, and damaged files.
#include <gtest/gtest.h>

#include <QSet>

#include "gearing/gearing_stuff.h"
#include "lang/language_fixture.h"
#include "model/global_stuff.h"
#include "model/tyre_stuff.h"
#include "support/file_traps.h"
#include "ui/whole_file.h"
#include "units/options_stuff.h"

namespace {

using LanguageTest::Fixture;
using LanguageTest::Marker;
using ApplyLanguage = Fixture;

// Lists each text that differs as "key: old -> new". A key missing on one side reads as an empty
// text, so a control that appears or vanishes with an empty text is not reported.
QStringList differences(const QMap<QString, QString>& before, const QMap<QString, QString>& after) {
  QStringList out;
  QSet<QString> keys;
  for (auto it = before.begin(); it != before.end(); ++it) keys.insert(it.key());
  for (auto it = after.begin(); it != after.end(); ++it) keys.insert(it.key());
  // A QSet has no fixed order; sorting the keys lets the result be compared with a list written in
  // key order.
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
  // Without languages.lst there is no entry to choose, so the test adds the one it picks.
  Window()->LanguageList->AddItem("English");
  Pick("English");
  const QString about = builtIn.value("M/AboutRVD");
  QString aboutWithNote = about;
  // The insertion point is the first line break, so the note becomes the second line and the break
  // that was there now follows it.
  aboutWithNote.insert(about.indexOf("\r\n"), "\r\n" + QString::fromStdString(LangLines::Lines()[47].english));
  const QStringList expected = {
      "C/CloseConv: Close -> &Close",
      "L/LanguageList:  @-1 -> English @0",  // the pick itself
      // The build note goes under the version line only from a language file.
      "M/AboutRVD: " + about + " -> " + aboutWithNote,
      // Lines whose English default differs from the design text of a target.
      "O/CloseOptions: Close -> &Close",
      "O/OptionsPanel/title: Options -> &Options",
      "O/SpeedTimeGraph_XUnits: time -> Time",
      "O/SpeedTimeGraph_YUnits: speed -> Speed",
      "O/TEPlot_XUnits: time -> Time",
      "P/CloseCustom: Close -> &Close",
  };
  EXPECT_EQ(differences(builtIn, LanguageTest::ShownTexts()), expected);
  EXPECT_EQ(messages.mid(1), (QStringList{"The language list does not exist - the language cannot be changed.",
                                          "The language list does not exist - the language cannot be changed."}));
}

// Every target of every line of a window this program has, after a file whose
// every line is its own marker.
TEST_F(ApplyLanguage, EveryLineReachesEachOfItsTargets) {
  // The stored choice 1 applies the English file at start-up, so the texts kept for comparison
  // already come from a language file and not from the design.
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
          // These targets are strings kept by the program and not controls, so they are looked up
          // by name and index. A null result means that the table names a text nobody holds.
          const QString* text = LanguageTexts::TextFor(t.name, t.index);
          ASSERT_NE(text, nullptr) << where.toStdString();
          EXPECT_EQ(*text, value) << where.toStdString();
          break;
        }
        case LangLines::Kind::AboutPart:
          // The caption is composed of several lines, so each part can only be searched for here;
          // the exact layout is compared after the loop.
          EXPECT_TRUE(w->AboutRVD->Caption().contains(marker)) << where.toStdString();
          break;
        case LangLines::Kind::Title:
          EXPECT_EQ(LanguageTexts::WindowFor(t.window)->windowTitle(), value) << where.toStdString();
          break;
        case LangLines::Kind::Caption:
        case LangLines::Kind::ToolTip:
        case LangLines::Kind::Tab: {
          // Builds the key under which ShownTexts files the same text: window letter, slash and
          // object name, then "/tip" for a tool tip or "/tab" and the index for a tab.
          QString key = tag + "/" + QString::fromStdString(t.ObjectName());
          if (t.kind == LangLines::Kind::ToolTip) key += "/tip";
          if (t.kind == LangLines::Kind::Tab) key += QStringLiteral("/tab%1").arg(t.index);
          ASSERT_TRUE(shown.contains(key)) << where.toStdString() << " has no control";
          // The label must show the same as under English, since the handler has the last word.
          // The continue belongs to the loop over the targets, so this one is left out of the
          // count.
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
  // Guards against a table that has lost its targets, with which the loop would pass without
  // comparing much.
  EXPECT_GT(checked, 400);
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
  EXPECT_TRUE(w->AccelerationData->Text().contains("<97>"));

  // No English default is left where a line replaces it.
  for (auto it = shown.begin(); it != shown.end(); ++it) {
    for (const char* english : {"Select your car:", "Tyre Type:", "Gearing", "Customise Ravendel", "Save Options",
                                "Road Super", "Kilometers per Hour", "Language Selection", "Tweak Name:",
                                "Add a new custom preset", "Quickly convert units...", "Convert Metric Tyre Sizes",
                                "Front Wheel Drive"})
      EXPECT_FALSE(it.value().contains(QLatin1String(english))) << it.key().toStdString();
  }
  // The one message comes from start-up; applying a complete file must add none.
  EXPECT_EQ(messages, QStringList{"Error: Options.ini does not exist."});
}

}  // namespace

namespace {

// The preset editor's drivetrain lists are rebuilt from the new names and,
// as the editor's own checks expect, left without a selection.
TEST_F(ApplyLanguage, PresetDrivetrainListsTakeTheNewNamesAndLoseTheirSelection) {
  WriteStartFile("languages.lst", "Language: 1\r\nEnglish\r\nMarker\r\n");
  WriteLanguage("Marker", LanguageTest::MarkerFile());
  Main();
  CustomPresets* p = Forms::CustomPresets();
  Pick("English");
  p->NewDrivetrain->SetText("Rear Wheel Drive");
  p->EditDrivetrain->SetText("All Wheel Drive");
  // Makes sure that there is a selection to lose; otherwise the check for -1 below would prove
  // nothing.
  ASSERT_EQ(p->NewDrivetrain->ListIndex(), 1);
  Pick("Marker");
  for (Ui::ComboBox* list : {p->NewDrivetrain, p->EditDrivetrain}) {
    EXPECT_EQ(list->ListCount(), 3);
    EXPECT_EQ(list->List(0), "<39>");
    EXPECT_EQ(list->List(2), "<41>");
    EXPECT_EQ(list->ListIndex(), -1) << list->objectName().toStdString();
  }
}

// Rebuilding a list selects an entry again, and that could run handlers which convert values or
// change the direction. The test sets choices away from the start, changes the language four times
// and expects each position, unit and typed speed to be as it was.
TEST_F(ApplyLanguage, ListsKeepTheirPositionsAndEveryUnitItsIndexWithoutDrift) {
  WriteStartFile("languages.lst", "Language: 1\r\nEnglish\r\nMarker\r\n");
  WriteLanguage("Marker", LanguageTest::MarkerFile());
  RVD* w = Main();
  OptionsPanel* options = Forms::OptionsPanel();
  w->Direction2->SetValue(true);
  options->Select_SpeedUnits->SetText("Kilometers per Hour");
  options->Select_PressureUnits->SetText("Atmospheres");
  options->Select_P2WUnits->SetText("Pound per Horsepower");
  // The speeds are compared as text, so even a conversion to another unit and back that changed
  // only the last digit would show. Going round twice lets small errors add up.
  const char* speeds[6] = {"100", "150", "190", "220", "250", "270"};
  for (int k = 1; k <= 6; ++k) w->B_Speed[k]->SetText(QLatin1String(speeds[k - 1]));
  w->Select_Tyres->SetText("Hybrid");
  w->Select_Graphs->SetText("Acceleration Data Table");
  const float grip = TyreStuff::TyreGrip;
  int16_t units[Units::kQuantityCount];
  for (Units::DisplayQuantity q : Units::kAllQuantities) units[static_cast<int>(q)] = OptionsStuff::Block(q).Unit;

  for (const char* language : {"Marker", "English", "Marker", "English"}) {
    Pick(language);
    SCOPED_TRACE(language);
    // Positions are compared and not words, because the words differ from one language to the
    // next.
    EXPECT_EQ(w->Select_Tyres->ListIndex(), 2);
    EXPECT_EQ(w->Select_Tyres2->ListIndex(), 2);
    EXPECT_FLOAT_EQ(TyreStuff::TyreGrip, grip);
    EXPECT_EQ(w->Select_Graphs->ListIndex(), 2);
    // Entry 2 of the graphs list is the data table, so its being visible shows that the page still
    // matches the selection.
    EXPECT_TRUE(w->AccelerationData->isVisibleTo(w));
    for (Units::DisplayQuantity q : Units::kAllQuantities) {
      EXPECT_EQ(OptionsStuff::Block(q).Unit, units[static_cast<int>(q)]);
      EXPECT_EQ(options->UnitList(q)->ListIndex(), units[static_cast<int>(q)]);
    }
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(w->B_Speed[k]->Text(), QLatin1String(speeds[k - 1])) << k;
    EXPECT_FALSE(GearingStuff::RatiosToSpeeds);
  }
  // The last language applied is English, so the kept position 2 must read as the word chosen at
  // the beginning.
  EXPECT_EQ(w->Select_Tyres->Text(), "Hybrid");
  EXPECT_EQ(messages, QStringList{"Error: Options.ini does not exist."});
}

TEST_F(ApplyLanguage, AUnitIndexOutsideItsListLeavesTheListUnselectedAndRunsNoHandler) {
  WriteStartFile("languages.lst", "Language: 1\r\nEnglish\r\nMarker\r\n");
  WriteLanguage("Marker", LanguageTest::MarkerFile());
  Main();
  OptionsPanel* options = Forms::OptionsPanel();
  // Valid indices are 0 and 1 here. The caption set below is the tell-tale: the handler of this
  // list would overwrite it, so it stays only if no handler ran.
  OptionsStuff::Stiffness.Unit = 5;  // the stiffness list has two units
  options->Label_StiffnessUnits->SetCaption("untouched");
  Pick("Marker");
  EXPECT_EQ(options->Select_StiffnessUnits->ListCount(), 2);
  EXPECT_EQ(options->Select_StiffnessUnits->ListIndex(), -1);
  EXPECT_EQ(options->Label_StiffnessUnits->Caption(), "untouched");
  // The stored index must not be corrected by the rebuild either, only the list is left without a
  // selection.
  EXPECT_EQ(OptionsStuff::Stiffness.Unit, 5);
  EXPECT_EQ(options->Select_ForceUnits->ListIndex(), OptionsStuff::Force.Unit);  // the others are rebuilt as usual
}

// Separators stand between the lines only, so lines(339) has the accepted shape and each case
// below departs from it in one respect.
QByteArray lines(int count, const QByteArray& sep = "\r\n") {
  QByteArray out;
  for (int i = 0; i < count; ++i) out += (i ? sep : QByteArray()) + "x" + QByteArray::number(i);
  return out;
}

TEST_F(ApplyLanguage, DamagedOrUnsafeFilesChangeNothing) {
  const QString wrongCount = "Language file does not have the correct number of lines. Loading failed.";
  const QString notFound = "The language file cannot be found: ";
  struct Case {
    const char* name;
    QByteArray bytes;  // written as the language file of that name, unless empty and `write` false
    bool write;
    bool countMessage;
  };
  // A file without a single byte is reported as not found, not as having the wrong number of
  // lines, although it exists. That is why its last flag is false, like that of the file never
  // written.
  const Case cases[] = {
      {"Short", lines(338), true, true},
      {"Long", lines(340), true, true},
      {"FinalLineEnd", lines(339) + "\r\n", true, true},
      {"LineFeeds", lines(339, "\n"), true, true},
      {"Empty", QByteArray(), true, false},
      {"Absent", QByteArray(), false, false},
  };
  QByteArray list = "Language: 1\r\nEnglish";
  for (const Case& c : cases) list += QByteArray("\r\n") + c.name;
  list += "\r\nsub/English\r\nsub\\English\r\n";
  WriteStartFile("languages.lst", list);
  for (const Case& c : cases)
    if (c.write) WriteLanguage(QLatin1String(c.name), c.bytes);
  // Files a name with a folder separator would reach.
  ASSERT_TRUE(QDir(StartFolder()).mkdir("language_sub"));
  // "language_" + "sub/English" + ".txt" is exactly this path, and the content is a complete
  // marker file. If the name were let through, the texts on show would change and the comparison
  // below would fail. Where a backslash is no separator, the second file simply lies in the start
  // folder under that odd name.
  WriteStartFile("language_sub/English.txt", LanguageTest::MarkerFile());
  WriteStartFile("language_sub\\English.txt", LanguageTest::MarkerFile());

  RVD* w = Main();
  const QMap<QString, QString> before = LanguageTest::ShownTexts();
  for (const Case& c : cases) {
    messages.clear();
    Pick(QLatin1String(c.name));
    const QString path = StartFolder() + "language_" + c.name + ".txt";
    EXPECT_EQ(messages, QStringList{c.countMessage ? wrongCount : notFound + path}) << c.name;
  }
  for (const char* name : {"sub/English", "sub\\English"}) {
    messages.clear();
    Pick(QLatin1String(name));
    EXPECT_EQ(messages, QStringList{notFound + StartFolder() + "language_" + name + ".txt"}) << name;
  }
  QMap<QString, QString> after = LanguageTest::ShownTexts();
  // take() removes the entry as it returns it, so the rest can be compared with the texts from
  // before. The list keeps the last name picked, number 8 counted from 0, even though that name
  // was refused; only the language in use stays English.
  EXPECT_EQ(after.take("L/LanguageList"), "English|Short|Long|FinalLineEnd|LineFeeds|Empty|Absent|sub/English|sub\\English @8");
  QMap<QString, QString> unchanged = before;
  unchanged.remove("L/LanguageList");
  EXPECT_EQ(after, unchanged);
  EXPECT_EQ(w->Label_Car->text(), "Select your car:");
  EXPECT_EQ(Window()->LanguageNow->text(), "English");
}

TEST_F(ApplyLanguage, AFileThatCannotBeReadCountsAsMissing) {
  // The superuser reads files whatever their permission bits say, so the test has to run as an
  // ordinary user to mean anything.
  if (TestSupport::RunsAsSuperuser()) return TestSupport::RunThisTestAsOrdinaryUser();
  WriteStartFile("languages.lst", "Language: 1\r\nEnglish\r\nLocked\r\n");
  WriteLanguage("Locked", LanguageTest::MarkerFile());
  const QString path = StartFolder() + "language_Locked.txt";
  QFile::setPermissions(path, QFileDevice::Permissions());
  QFile probe(path);
  // Some systems let the file be opened even now; the case cannot be set up there, so the test is
  // skipped instead of failing.
  if (probe.open(QIODevice::ReadOnly)) GTEST_SKIP() << "this user reads files without read permission";
  Main();
  messages.clear();
  Pick("Locked");
  EXPECT_EQ(messages, QStringList{"The language file cannot be found: " + path});
  EXPECT_EQ(Window()->LanguageNow->text(), "English");
}

// A FIFO, a device, a folder or a file far too long in a language file's
// place counts as missing, at once.
TEST_F(ApplyLanguage, OnlyARegularFileOfLanguageSizeIsReadAndNothingWaits) {
  // The names carry the numbers of the trap kinds, from which the loop below builds both the entry
  // to pick and the file name.
  WriteStartFile("languages.lst", "Language: 1\r\nEnglish\r\nTrap0\r\nTrap1\r\nTrap2\r\nTrap3\r\n");
  Main();
  const QMap<QString, QString> before = LanguageTest::ShownTexts();
  for (const TestSupport::Trap trap : TestSupport::kTraps) {
    const QString name = QStringLiteral("Trap%1").arg(static_cast<int>(trap));
    const QString path = StartFolder() + "language_" + name + ".txt";
    // The read limit for language files is handed over so that the file that is far too long can
    // be made to exceed it, whatever the limit is.
    ASSERT_TRUE(TestSupport::MakeTrap(trap, path, Ui::ReadLimit(Ui::FileKind::LanguageFile)))
        << TestSupport::Describe(trap);
    messages.clear();
    {
      // Opening a FIFO that has no writer can block for ever, which would hang the whole test run.
      // The inner block ends the watch right after the pick, so the comparisons are not timed.
      const TestSupport::Watchdog watchdog(std::string("Applying ") + TestSupport::Describe(trap) +
                                           " as a language file");
      Pick(name);
    }
    EXPECT_EQ(messages, QStringList{"The language file cannot be found: " + path}) << TestSupport::Describe(trap);
    QMap<QString, QString> after = LanguageTest::ShownTexts();
    after.remove("L/LanguageList");
    QMap<QString, QString> unchanged = before;
    unchanged.remove("L/LanguageList");
    EXPECT_EQ(after, unchanged) << TestSupport::Describe(trap);
    // The pick has moved the selection in the list, but the language in use must stay the one
    // applied last.
    EXPECT_EQ(Window()->LanguageNow->text(), "English");
  }
}

TEST_F(ApplyLanguage, EmptyLinesGiveEmptyTextsAndBlanksStay) {
  QList<QByteArray> lines = LanguageTest::MarkerFile().split('\n');
  for (QByteArray& l : lines) l.chop(1);  // drop the CR
  lines[0] = "";
  lines[61] = "";
  lines[68] = "";
  lines[89] = "  rpm ";
  lines[189] = "";
  QByteArray file = lines.join("\r\n");
  // The stored choice 2 makes start-up itself apply the file; no pick is needed.
  WriteStartFile("languages.lst", "Language: 2\r\nEnglish\r\nBlank\r\n");
  WriteLanguage("Blank", file);
  RVD* w = Main();
  EXPECT_EQ(Window()->LanguageNow->text(), "");
  EXPECT_EQ(w->Direction1->text(), "");
  EXPECT_EQ(TyreStuff::TyreTypeNames[4], " R1");
  EXPECT_EQ(w->Select_Tyres->List(7), " R4");
  EXPECT_EQ(GearingStuff::RpmSuffix, "   rpm ");
  EXPECT_EQ(w->Select_Tyres->Text(), "<64>");  // the first type, as before
  EXPECT_EQ(messages, QStringList{"Error: Options.ini does not exist."});
}

TEST_F(ApplyLanguage, TextsThatLookLikeMarkupShowAsTyped) {
  QByteArray file = LanguageTest::MarkerFile();
  file.replace("<25>", "<b>Car</b>");
  file.replace("<44>", "<b>Power</b> & torque");
  WriteStartFile("languages.lst", "Language: 2\r\nEnglish\r\nMarkup\r\n");
  WriteLanguage("Markup", file);
  RVD* w = Main();
  EXPECT_EQ(w->Label_Car->text(), "<b>Car</b>");
  EXPECT_EQ(w->Label_Car->textFormat(), Qt::PlainText);
  // A tool tip has no plain-text setting like the label's, and Qt would show text that looks like
  // markup as rich text. The characters <, > and & must therefore arrive escaped.
  const QString tip = w->TorquePowerPlot->toolTip();
  EXPECT_TRUE(tip.contains("&lt;b&gt;Power&lt;/b&gt; &amp; torque")) << tip.toStdString();
}

TEST_F(ApplyLanguage, Windows1252FileShowsItsLetters) {
  QByteArray file = LanguageTest::MarkerFile();
  file.replace("<0>", "Espa\xF1ol");
  file.replace("<25>", "Choisissez votre voiture \x80:");
  // The list is in Windows-1252 as well. Its entry must decode to the same name that the file
  // below is stored under, or the file would not be found at start-up.
  WriteStartFile("languages.lst", "Language: 2\r\nEnglish\r\nEspa\xF1ol\r\n");
  WriteLanguage(QString::fromUtf8("Espa\xC3\xB1ol"), file);
  RVD* w = Main();
  EXPECT_EQ(Window()->LanguageList->Text(), QString::fromUtf8("Espa\xC3\xB1ol"));
  EXPECT_EQ(Window()->LanguageNow->text(), QString::fromUtf8("Espa\xC3\xB1ol"));
  // Byte 80 is the euro sign in Windows-1252, which UTF-8 writes as the three bytes E2 82 AC.
  EXPECT_EQ(w->Label_Car->text(), QString::fromUtf8("Choisissez votre voiture \xE2\x82\xAC:"));
}

}  // namespace
