#include "ui/dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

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

// A filter text without a "(pattern)" part would show no files: give it one.
QString qtFilter(const QString& filter, const QString& defaultExt) {
  if (filter.contains(QLatin1Char('('))) return filter;
  const QString ext = defaultExt.isEmpty() ? QStringLiteral("*") : defaultExt;
  return filter + QStringLiteral(" (*.") + ext + QLatin1Char(')');
}

QString realFileDialog(const FileDialogRequest& r) {
  const QString filter = qtFilter(r.filter, r.defaultExt);
  QString start = r.fileName;
  if (start.contains(QLatin1Char('*'))) start.clear();  // a wildcard is not a name to offer
  QString chosen = r.save ? QFileDialog::getSaveFileName(nullptr, r.title, start, filter)
                          : QFileDialog::getOpenFileName(nullptr, r.title, start, filter);
  if (!chosen.isEmpty() && r.save && !r.defaultExt.isEmpty() && QFileInfo(chosen).suffix().isEmpty()) {
    chosen += QLatin1Char('.') + r.defaultExt;
  }
  return chosen;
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
