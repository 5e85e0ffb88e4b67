#include "app/forms.h"

#include "app/custom_presets.h"
#include "app/rvd.h"
#include "units/options_panel.h"

namespace Forms {
namespace {
::RVD* mainWindow = nullptr;
::OptionsPanel* optionsWindow = nullptr;
::CustomPresets* presetWindow = nullptr;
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

::CustomPresets* CustomPresets() {
  if (!presetWindow) {
    presetWindow = new ::CustomPresets();
    presetWindow->Form_Load();
  }
  return presetWindow;
}

bool CustomPresetsExists() { return presetWindow != nullptr; }

void DestroyCustomPresets() {
  ::CustomPresets* w = presetWindow;
  if (!w) return;
  presetWindow = nullptr;
  w->hide();
  delete w;
}

void DestroyAll() {
  DestroyCustomPresets();
  DestroyOptionsPanel();
  delete mainWindow;
  mainWindow = nullptr;
}

}  // namespace Forms
