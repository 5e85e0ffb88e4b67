#include "ui/dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

using namespace Ui;

TEST(Dialogs, MessageBoxGoesThroughTheSeamWithTheProgramTitle) {
  QStringList texts, titles;
  SetMessageBoxHandler([&](const QString& text, const QString& title) {
    texts << text;
    titles << title;
  });
  MsgBox("Full PDF manual available in the same folder as this program.");
  SetMessageBoxHandler({});
  EXPECT_EQ(texts, QStringList{"Full PDF manual available in the same folder as this program."});
  EXPECT_EQ(titles, QStringList{"KDR RVD"});
}

TEST(Dialogs, CancelLeavesTheFileNameAsItWas) {
  FileDialogRequest seen;
  SetFileDialogHandler([&](const FileDialogRequest& r) {
    seen = r;
    return QString();
  });
  FileDialogRequest r;
  r.title = "Open Settings";
  r.filter = "Ravendel Settings (*.rvd)";
  r.defaultExt = "rvd";
  r.fileName = "*.rvd";
  EXPECT_EQ(ShowFileDialog(r), "*.rvd");
  EXPECT_EQ(seen.title, "Open Settings");
  SetFileDialogHandler([](const FileDialogRequest&) { return QStringLiteral("/tmp/a.rvd"); });
  EXPECT_EQ(ShowFileDialog(r), "/tmp/a.rvd");
  SetFileDialogHandler({});
}

// The real message box: modal, plain text, OK only, no icon, the program's title.
TEST(Dialogs, RealMessageBoxIsModalPlainOkOnlyWithoutIcon) {
  SetMessageBoxHandler({});
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen = true;
    EXPECT_EQ(box->windowTitle(), "KDR RVD");
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text(), "<b>Error:</b>\r\nGear 3");
    EXPECT_TRUE(box->isModal());
    box->button(QMessageBox::Ok)->click();
  });
  MsgBox("<b>Error:</b>\r\nGear 3");
  EXPECT_TRUE(seen);
}

// The real file dialog: a bare filter text gets the pattern of the default
// extension; a cancel gives back the file name the dialog was opened with.
TEST(Dialogs, RealFileDialogFilterAndCancel) {
  SetFileDialogHandler({});
  QStringList filters;
  QString title;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    filters = dialog->nameFilters();
    title = dialog->windowTitle();
    dialog->reject();
  });
  FileDialogRequest r;
  r.save = true;
  r.title = "Save Settings";
  r.filter = "Ravendel Settings";
  r.defaultExt = "rvd";
  r.fileName = "*.rvd";
  EXPECT_EQ(ShowFileDialog(r), "*.rvd");
  EXPECT_EQ(title, "Save Settings");
  EXPECT_EQ(filters, QStringList{"Ravendel Settings (*.rvd)"});
}

// The patterns the real dialog offers for a filter text: one that lacks the
// dialog's own files (a translated text without its pattern, or with a
// parenthesis of words) still shows them.
TEST(Dialogs, RealFileDialogShowsItsFilesWhateverTheFilterText) {
  SetFileDialogHandler({});
  struct Case {
    QString filter;
    QString shown;
  };
  const QList<Case> cases = {
      {"RVD Settings File (*.rvd)", "RVD Settings File (*.rvd)"},
      {"Fichier de r\u00e9glages RVD", "Fichier de r\u00e9glages RVD (*.rvd)"},
      {"Einstellungen (RVD-Datei)", "Einstellungen (RVD-Datei) (*.rvd)"},
      {"Alle Dateien (*.*)", "Alle Dateien (*.*)"},
      {"Settings (*.RVD)", "Settings (*.RVD)"},
      {"", "*.rvd (*.rvd)"},
  };
  for (const Case& c : cases) {
    QStringList filters;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      filters = dialog->nameFilters();
      dialog->reject();
    });
    FileDialogRequest r;
    r.title = "Open settings file...";
    r.filter = c.filter;
    r.fileName = "*.rvd";
    EXPECT_EQ(ShowFileDialog(r), "*.rvd");
    EXPECT_EQ(filters, QStringList{c.shown}) << c.filter.toStdString();
  }
}

// The real save dialog asks before it replaces a file, and adds the default
// extension to a name typed without one.
TEST(Dialogs, RealSaveDialogAsksBeforeReplacingAndAddsTheExtension) {
  SetFileDialogHandler({});
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    seen = true;
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog->defaultSuffix(), "rvd");
    dialog->reject();
  });
  FileDialogRequest r;
  r.save = true;
  r.title = "Save settings file as...";
  r.filter = "RVD Settings File (*.rvd)";
  r.defaultExt = "rvd";
  r.fileName = "*.rvd";
  EXPECT_EQ(ShowFileDialog(r), "*.rvd");
  EXPECT_TRUE(seen);
}

// Choosing an existing file in the real save dialog asks first; "No" keeps
// the dialog open, and a cancel then gives back the wildcard.
TEST(Dialogs, RealSaveDialogQuestionBeforeReplacingAnExistingFile) {
  SetFileDialogHandler({});
  QTemporaryDir dir;
  const QString existing = dir.filePath("old.rvd");
  {
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  // The file itself, and its name typed without the extension.
  for (const QString& chosen : {existing, dir.filePath("old")}) {
    bool asked = false;
    bool stillOpen = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      QTimer::singleShot(0, [&, dialog] {
        auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!question) {  // the dialog took the name without asking
          if (QApplication::activeModalWidget()) QApplication::activeModalWidget()->close();
          return;
        }
        asked = true;
        question->button(QMessageBox::No)->click();
        QTimer::singleShot(0, [&, dialog] {
          stillOpen = dialog->isVisible();
          dialog->reject();
        });
      });
      dialog->selectFile(chosen);
      static_cast<QDialog*>(dialog)->accept();  // the dialog's own accept: its checks run
    });
    FileDialogRequest r;
    r.save = true;
    r.title = "Save settings file as...";
    r.filter = "RVD Settings File (*.rvd)";
    r.defaultExt = "rvd";
    r.fileName = "*.rvd";
    EXPECT_EQ(ShowFileDialog(r), "*.rvd") << chosen.toStdString();
    EXPECT_TRUE(asked) << chosen.toStdString();
    EXPECT_TRUE(stillOpen) << chosen.toStdString();
  }
}

// The real dialogs take a chosen name as follows: an open dialog as typed
// (a file without a dot in its name opens), a save dialog with the default
// extension added to a name without one.
TEST(Dialogs, RealOpenDialogTakesTheNameAsTypedAndSaveAddsTheExtension) {
  SetFileDialogHandler({});
  QTemporaryDir dir;
  for (const char* name : {"mysetup", "my.setup", "mysetup.rvd"}) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  struct Case {
    bool save;
    const char* typed;
    const char* chosen;  // "" when the dialog does not take it
  };
  const Case cases[] = {
      {false, "mysetup", "mysetup"},         {false, "my.setup", "my.setup"},
      {false, "mysetup.rvd", "mysetup.rvd"}, {false, "missing", ""},
      {true, "newsetup", "newsetup.rvd"},    {true, "new.setup", "new.setup"},
  };
  for (const Case& c : cases) {
    QString refusal;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      // A name the dialog refuses brings up its message; close it and the dialog.
      QTimer::singleShot(0, [&, dialog] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          refusal = box->text();
          box->close();
          dialog->reject();
        }
      });
      dialog->selectFile(dir.filePath(c.typed));
      static_cast<QDialog*>(dialog)->accept();  // the dialog's own accept: its checks run
    });
    FileDialogRequest r;
    r.save = c.save;
    r.title = c.save ? "Save settings file as..." : "Open settings file...";
    r.filter = "RVD Settings File (*.rvd)";
    r.defaultExt = "rvd";
    r.fileName = "*.rvd";
    const QString expected = *c.chosen ? dir.filePath(c.chosen) : QStringLiteral("*.rvd");
    EXPECT_EQ(ShowFileDialog(r).toStdString(), expected.toStdString()) << c.typed << ": " << refusal.toStdString();
    EXPECT_EQ(refusal.isEmpty(), *c.chosen != '\0') << c.typed << ": " << refusal.toStdString();
  }
}
