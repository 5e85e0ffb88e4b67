#include "ui/dialogs.h"

#include <gtest/gtest.h>

#include <QStringList>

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
