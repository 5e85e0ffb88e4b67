/*
 * Reads and rewrites the stored language choice and fills the language window's list from it.
 * Loading parses the file, refills the combo box and sets its text, through which the language
 * gets applied. Saving rereads the file from disk and hands its bytes on together with the combo
 * box's state, so nothing from an earlier load is needed.
 */
#include "lang/language_list.h"

#include <utility>

#include "app/forms.h"
#include "lang/calc/language_file.h"
#include "lang/language_selection.h"
#include "model/global_stuff.h"
#include "ui/dialogs.h"
#include "ui/whole_file.h"

namespace File_IO {

int16_t LanguageIndex = 0;

namespace {

QString listPath() { return GlobalStuff::StartFolder + QStringLiteral("languages.lst"); }

// The whole list file, when it exists, is not empty and can be read.
bool readList(QByteArray& bytes) {
  if (GlobalStuff::FileExists(listPath()) != 1) return false;
  Ui::FileRead file = Ui::ReadWholeFile(listPath(), Ui::FileKind::LanguageList);
  bytes = std::move(file.bytes);
  return file.ok() && !bytes.isEmpty();
}

// The view does not own the bytes, so the array must outlive it and stay unchanged while it is in
// use.
std::string_view view(const QByteArray& bytes) {
  return std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace

void LoadLanguageList() {
  // Every value is local: the window's creation below runs this loader again
  // to its end before this run goes on.
  QByteArray bytes;
  if (!readList(bytes)) {
    Ui::MsgBox(QStringLiteral("The language list does not exist - the language cannot be changed."));
    Forms::LanguageSelection()->hide();
    return;
  }
  const LangFile::LanguageList list = LangFile::ReadLanguageList(view(bytes));
  LanguageSelection* window = Forms::LanguageSelection();
  Ui::ComboBox* names = window->LanguageList;
  // The run nested in the window's creation may have filled the list already; without this the
  // names would appear twice.
  names->Clear();
  LanguageIndex = list.index;
  for (const std::string& name : list.names) names->AddItem(QString::fromStdString(name));
  const int count = static_cast<int>(list.names.size());
  // Zero means no stored choice, so the first name is shown, if there is one.
  if (list.index == 0) {
    if (count >= 1) names->SetText(QString::fromStdString(list.names[0]));
    return;
  }
  if (list.index < 1 || list.index > count) {
    Ui::MsgBox(QStringLiteral("Invalid language selection."));
    return;
  }
  // Stored choices count from 1 and the vector from 0: choice 2 of 3 takes names[1], while choice
  // 4 of 3 was refused above.
  names->SetText(QString::fromStdString(list.names[static_cast<size_t>(list.index - 1)]));
}

void SaveLanguageChoice() {
  QByteArray bytes;
  if (!readList(bytes)) {
    Ui::MsgBox(QStringLiteral("The language list does not exist - the language cannot be saved."));
    return;
  }
  const Ui::ComboBox* names = Forms::LanguageSelection()->LanguageList;
  const std::string text =
      LangFile::StoreLanguageChoice(view(bytes), names->ListIndex() >= 0, names->Text().toStdString());
  QString reason, warning;
  if (!Ui::WriteWholeFile(listPath(), text, &reason, &warning)) {
    Ui::MsgBox(QStringLiteral("The language list could not be written: ") + reason);
  } else if (!warning.isEmpty()) {
    Ui::MsgBox(QStringLiteral("The language list was saved, but the disk reported an error while making the save "
                              "permanent: ") +
               warning);
  }
}

}  // namespace File_IO
