#pragma once
// The language window: the current language and its translator, the list of
// languages (a pick applies that language at once) and "Save && Close", which
// stores the pick in the language list. Modeless, without owner; its close box
// discards it.
#include <QPushButton>
#include <QWidget>

#include <string>
#include <vector>

#include "ui/controls.h"

class LanguageSelection : public QWidget {
  Q_OBJECT
 public:
  LanguageSelection();
  ~LanguageSelection() override;

  // Creation handler: reads the language list, which applies the stored language.
  void Form_Load();
  // Applies the language named by the list's current text.
  void ChangeLanguage();

  Ui::Label* LanguageLabel[3] = {};
  Ui::Label* LanguageNow = nullptr;
  Ui::Label* LanguageAuthor = nullptr;
  Ui::ComboBox* LanguageList = nullptr;
  QPushButton* SaveLanguage = nullptr;

  void LanguageList_Click();
  void SaveLanguage_Click();

 protected:
  // The close box discards the window and shows the main window if it is hidden.
  void closeEvent(QCloseEvent* event) override;
};

namespace LanguageApply {

// Puts the 339 lines of a language file into every text they replace, in line
// order, rebuilding the lists made of such texts with their selections kept,
// then shows the Info page and the gearing again.
void ApplyLines(const std::vector<std::string>& lines);

}  // namespace LanguageApply
