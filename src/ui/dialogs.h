#pragma once
// Message boxes and file dialogs, each behind one replaceable seam so that
// tests answer them and nothing ever blocks on a modal window.
#include <QString>

#include <functional>

namespace Ui {

// The program's title on every message box.
inline const QString kMessageTitle = QStringLiteral("KDR RVD");

// A modal message box: plain text (lines joined by CR LF), OK only, no icon.
void MsgBox(const QString& text);

using MessageBoxHandler = std::function<void(const QString& text, const QString& title)>;
// Installs a handler in place of the real message box; an empty handler puts
// the real one back. Returns the handler that was installed before.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

struct FileDialogRequest {
  bool save = false;
  QString title;
  QString filter;      // "Description (*.ext)"; a text without that pattern still shows those files
  QString defaultExt;  // without the dot; added to a name saved without one
  QString fileName;    // shown at the start; returned unchanged on cancel
};

// Shows an open or save dialog; returns the chosen file name, or the request's
// file name unchanged when the user cancels.
QString ShowFileDialog(const FileDialogRequest& request);

// The answer a handler gives: the chosen path, or an empty string for cancel.
using FileDialogHandler = std::function<QString(const FileDialogRequest& request)>;
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);

}  // namespace Ui
