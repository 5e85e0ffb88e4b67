#pragma once
// A program started in its own folder, with helpers to put language files and
// a language list there and to read every text the windows show.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QTabBar>

#include <string>

#include "app/custom_presets.h"
#include "app/forms.h"
#include "app/rvd.h"
#include "lang/calc/language_lines.h"
#include "lang/language_list.h"
#include "lang/language_selection.h"
#include "lang/language_texts.h"
#include "support/gui_test.h"
#include "units/options_panel.h"
#include "units/unit_conv.h"

namespace LanguageTest {

// A language file whose every line is its own marker: "<n>" for line n.
inline QByteArray MarkerFile() {
  QByteArray out;
  for (int n = 0; n < LangLines::kLineCount; ++n) {
    if (n > 0) out += "\r\n";
    out += "<" + QByteArray::number(n) + ">";
  }
  return out;
}

inline QString Marker(int n) { return QStringLiteral("<%1>").arg(n); }

// Every text a user can read in the main, options and language windows, and
// every program-wide text of the language table, by a key naming where it is.
inline QMap<QString, QString> ShownTexts() {
  QMap<QString, QString> texts;
  const auto add = [&texts](const QString& window, QObject* o) {
    const QString key = window + QLatin1Char('/') + o->objectName();
    if (auto* l = qobject_cast<QLabel*>(o)) texts[key] = l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(o)) texts[key] = b->text();
    if (auto* f = qobject_cast<QGroupBox*>(o)) texts[key] = f->title();
    if (auto* m = qobject_cast<QMenu*>(o)) texts[key] = m->title();
    if (auto* a = qobject_cast<QAction*>(o)) {
      texts[key] = a->text();
      texts[key + QStringLiteral("/tip")] = a->toolTip();
    }
    if (auto* c = qobject_cast<QComboBox*>(o)) {
      QStringList items;
      for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
      texts[key] = items.join(QLatin1Char('|')) + QStringLiteral(" @") + QString::number(c->currentIndex());
    }
    if (auto* e = qobject_cast<QLineEdit*>(o)) texts[key] = e->text();
    if (auto* v = qobject_cast<Ui::TableBox*>(o)) {  // its rows, as Qt reads them
      QStringList rows;
      const QAbstractItemModel* m = v->model();
      for (int r = 0; r < m->rowCount(); ++r) rows << m->data(m->index(r, 0)).toString();
      texts[key] = rows.join(QLatin1Char('\n'));
    }
    if (auto* t = qobject_cast<QTabBar*>(o))
      for (int i = 0; i < t->count(); ++i) texts[key + QStringLiteral("/tab%1").arg(i + 1)] = t->tabText(i);
    if (auto* w = qobject_cast<QWidget*>(o)) {
      if (!w->toolTip().isEmpty()) texts[key + QStringLiteral("/tip")] = w->toolTip();
      if (w->isWindow()) texts[key + QStringLiteral("/title")] = w->windowTitle();
    }
  };
  const std::pair<const char*, QWidget*> windows[] = {{"M", Forms::RVD()},
                                                      {"O", Forms::OptionsPanel()},
                                                      {"P", Forms::CustomPresets()},
                                                      {"C", Forms::UnitConv()},
                                                      {"L", Forms::LanguageSelection()}};
  for (const auto& [tag, window] : windows) {
    add(QLatin1String(tag), window);
    for (QObject* o : window->findChildren<QObject*>())
      if (!o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_"))) add(QLatin1String(tag), o);
  }
  for (const LangLines::Line& line : LangLines::Lines())
    for (const LangLines::Target& t : line.targets)
      if (t.kind == LangLines::Kind::Text)
        if (const QString* s = LanguageTexts::TextFor(t.name, t.index))
          texts[QStringLiteral("T/%1/%2").arg(QString::fromStdString(t.name)).arg(t.index)] = *s;
  return texts;
}

struct Fixture : TestSupport::ProgramFixture {
  // Puts a language file into the start-up folder.
  void WriteLanguage(const QString& name, const QByteArray& bytes) {
    WriteStartFile(QStringLiteral("language_") + name + QStringLiteral(".txt"), bytes);
  }
  QByteArray ReadStartFile(const QString& name) const {
    QFile f(StartFolder() + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  void RemoveStartFile(const QString& name) const { QFile::remove(StartFolder() + name); }
  LanguageSelection* Window() { return Forms::LanguageSelection(); }
  // Picks a language in the language window as the user does.
  void Pick(const QString& name) {
    Ui::ComboBox* list = Window()->LanguageList;
    list->SetText(name);
    EXPECT_EQ(list->Text(), name) << "the language list has no such name";
  }
};

}  // namespace LanguageTest
