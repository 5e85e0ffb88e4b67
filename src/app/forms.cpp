#include "app/forms.h"

#include "app/rvd.h"
#include "lang/language_selection.h"
#include "units/options_panel.h"

namespace Forms {
namespace {
::RVD* mainWindow = nullptr;
::OptionsPanel* optionsWindow = nullptr;
::LanguageSelection* languageWindow = nullptr;
}  // namespace

::RVD* RVD() {
  if (!mainWindow) {
    mainWindow = new ::RVD();
    mainWindow->Form_Load();
  }
  return mainWindow;
}

bool RVDExists() { return mainWindow != nullptr; }

::OptionsPanel* OptionsPanel() {
  if (!optionsWindow) {
    optionsWindow = new ::OptionsPanel();
    optionsWindow->Form_Load();
  }
  return optionsWindow;
}

bool OptionsPanelExists() { return optionsWindow != nullptr; }

void DestroyOptionsPanel() {
  ::OptionsPanel* w = optionsWindow;
  if (!w) return;
  optionsWindow = nullptr;
  w->hide();
  delete w;
}

::LanguageSelection* LanguageSelection() {
  if (!languageWindow) {
    languageWindow = new ::LanguageSelection();
    languageWindow->Form_Load();  // may use the window again: it is published first
  }
  return languageWindow;
}

bool LanguageSelectionExists() { return languageWindow != nullptr; }

void DestroyLanguageSelection() {
  ::LanguageSelection* w = languageWindow;
  if (!w) return;
  languageWindow = nullptr;
  w->hide();
  delete w;
}

void DiscardLanguageSelection(::LanguageSelection* window) {
  if (languageWindow == window) languageWindow = nullptr;
}

void DestroyAll() {
  DestroyLanguageSelection();
  DestroyOptionsPanel();
  delete mainWindow;
  mainWindow = nullptr;
}

}  // namespace Forms
