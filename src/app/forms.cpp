#include "app/forms.h"

#include "app/custom_presets.h"
#include "app/rvd.h"
#include "lang/language_selection.h"
#include "units/options_panel.h"
#include "units/unit_conv.h"

namespace Forms {
namespace {

::RVD* mainWindow = nullptr;
::OptionsPanel* optionsWindow = nullptr;
::UnitConv* converterWindow = nullptr;
::CustomPresets* presetWindow = nullptr;
::LanguageSelection* languageWindow = nullptr;

// The window in `slot`, created at the first use. The pointer is published
// before the load handler runs, so a nested use inside that handler gets the
// same window.
template <typename Window>
Window* open(Window*& slot) {
  if (!slot) {
    slot = new Window();
    slot->Form_Load();
  }
  return slot;
}

// Hides and destroys the window in `slot`; the slot is empty first, so a
// handler run by the hiding sees no window.
template <typename Window>
void destroy(Window*& slot) {
  Window* w = slot;
  if (!w) return;
  slot = nullptr;
  w->hide();
  delete w;
}

}  // namespace

::RVD* RVD() { return open(mainWindow); }
bool RVDExists() { return mainWindow != nullptr; }

::OptionsPanel* OptionsPanel() { return open(optionsWindow); }
bool OptionsPanelExists() { return optionsWindow != nullptr; }
void DestroyOptionsPanel() { destroy(optionsWindow); }

::UnitConv* UnitConv() { return open(converterWindow); }
bool UnitConvExists() { return converterWindow != nullptr; }
void DestroyUnitConv() { destroy(converterWindow); }

::CustomPresets* CustomPresets() { return open(presetWindow); }
bool CustomPresetsExists() { return presetWindow != nullptr; }
void DestroyCustomPresets() { destroy(presetWindow); }

::LanguageSelection* LanguageSelection() { return open(languageWindow); }
bool LanguageSelectionExists() { return languageWindow != nullptr; }
void DestroyLanguageSelection() { destroy(languageWindow); }

void DiscardLanguageSelection(::LanguageSelection* window) {
  if (languageWindow == window) languageWindow = nullptr;
}

void DestroyAll() {
  DestroyLanguageSelection();
  DestroyUnitConv();
  DestroyCustomPresets();
  DestroyOptionsPanel();
  delete mainWindow;
  mainWindow = nullptr;
}

}  // namespace Forms
