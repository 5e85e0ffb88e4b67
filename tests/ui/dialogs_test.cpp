#include "ui/dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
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

// The real save dialog asks before it replaces an existing file.
TEST(Dialogs, RealSaveDialogConfirmsReplacingAFile) {
  SetFileDialogHandler({});
  bool confirms = false, saving = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
    saving = dialog->acceptMode() == QFileDialog::AcceptSave;
    dialog->reject();
  });
  FileDialogRequest r;
  r.save = true;
  r.title = "Save custom preset as...";
  r.filter = "RVD Custom Preset File (*.cup)";
  r.defaultExt = "cup";
  r.fileName = "*.cup";
  EXPECT_EQ(ShowFileDialog(r), "*.cup");
  EXPECT_TRUE(saving);
  EXPECT_TRUE(confirms);
}
