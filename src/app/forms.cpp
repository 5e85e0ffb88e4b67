#include "app/forms.h"

#include "app/rvd.h"
#include "units/options_panel.h"

namespace Forms {
namespace {
::RVD* mainWindow = nullptr;
::OptionsPanel* optionsWindow = nullptr;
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

void DestroyAll() {
  DestroyOptionsPanel();
  delete mainWindow;
  mainWindow = nullptr;
}

}  // namespace Forms
