#include "ui/dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>

namespace Ui {
namespace {

MessageBoxHandler& messageHandler() {
  static MessageBoxHandler handler;
  return handler;
}

FileDialogHandler& fileHandler() {
  static FileDialogHandler handler;
  return handler;
}

void realMessageBox(const QString& text, const QString& title) {
  QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

// The "(patterns)" part that ends a filter text, or "" when it has none. Qt
// reads a filter's patterns from there only; without it Qt takes the words of
// the text as patterns and shows no files.
QString patternPart(const QString& filter) {
  const QString f = filter.trimmed();
  if (!f.endsWith(QLatin1Char(')'))) return {};
  const qsizetype open = f.lastIndexOf(QLatin1Char('('));
  return open < 0 ? QString() : f.mid(open + 1, f.size() - open - 2);
}

// A filter that shows the files the dialog is for: a text whose pattern part
// lacks them (a translated text may have lost it) gets the wildcard the dialog
// was opened with, else the pattern of the default extension.
QString qtFilter(const FileDialogRequest& r) {
  QString wanted;
  if (r.fileName.contains(QLatin1Char('*'))) {
    wanted = r.fileName;
  } else {
    wanted = QStringLiteral("*.") + (r.defaultExt.isEmpty() ? QStringLiteral("*") : r.defaultExt);
  }
  const QStringList patterns = patternPart(r.filter).split(QRegularExpression(QStringLiteral("[ ;]+")),
                                                            Qt::SkipEmptyParts);
  for (const QString& p : patterns)
    if (p.compare(wanted, Qt::CaseInsensitive) == 0 || p == QLatin1String("*") || p == QLatin1String("*.*"))
      return r.filter;
  const QString text = r.filter.trimmed();
  return (text.isEmpty() ? wanted : text) + QStringLiteral(" (") + wanted + QLatin1Char(')');
}

QString realFileDialog(const FileDialogRequest& r) {
  QFileDialog dialog(nullptr, r.title, QString(), qtFilter(r));
  // The same widget dialog on every desktop; a save asks before it replaces
  // an existing file (the default suffix included in the name it checks).
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // The default extension completes a name to save under; a name to open is
  // taken as typed, so a file without a dot in its name opens too.
  if (r.save) dialog.setDefaultSuffix(r.defaultExt);
  if (!r.fileName.isEmpty() && !r.fileName.contains(QLatin1Char('*')))  // a wildcard is not a name to offer
    dialog.selectFile(r.fileName);
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList chosen = dialog.selectedFiles();
  return chosen.isEmpty() ? QString() : chosen.first();
}

}  // namespace

void MsgBox(const QString& text) {
  if (messageHandler()) {
    messageHandler()(text, kMessageTitle);
  } else {
    realMessageBox(text, kMessageTitle);
  }
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  MessageBoxHandler previous = std::move(messageHandler());
  messageHandler() = std::move(handler);
  return previous;
}

QString ShowFileDialog(const FileDialogRequest& request) {
  const QString chosen = fileHandler() ? fileHandler()(request) : realFileDialog(request);
  return chosen.isEmpty() ? request.fileName : chosen;
}

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler) {
  FileDialogHandler previous = std::move(fileHandler());
  fileHandler() = std::move(handler);
  return previous;
}

}  // namespace Ui
