#include "app/forms.h"

#include "app/custom_presets.h"
#include "app/rvd.h"
#include "units/options_panel.h"
#include "units/unit_conv.h"

namespace Forms {
namespace {
::RVD* mainWindow = nullptr;
::OptionsPanel* optionsWindow = nullptr;
::UnitConv* converterWindow = nullptr;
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

::UnitConv* UnitConv() {
  if (!converterWindow) {
    converterWindow = new ::UnitConv();
    converterWindow->Form_Load();
  }
  return converterWindow;
}

bool UnitConvExists() { return converterWindow != nullptr; }

void DestroyUnitConv() {
  ::UnitConv* w = converterWindow;
  if (!w) return;
  converterWindow = nullptr;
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
  DestroyUnitConv();
  DestroyCustomPresets();
  DestroyOptionsPanel();
  delete mainWindow;
  mainWindow = nullptr;
}

}  // namespace Forms
