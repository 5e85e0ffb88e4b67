#pragma once
// One accessor per window: a window is created at its first use, and its
// creation handler runs inside that first access. The pointer is stored before
// the handler runs, so a nested access returns the same window.
class RVD;
class OptionsPanel;
class UnitConv;
class CustomPresets;
class LanguageSelection;

namespace Forms {

::RVD* RVD();
// True once the main window exists (and until it is destroyed).
bool RVDExists();

// The options window, created hidden at its first use.
::OptionsPanel* OptionsPanel();
bool OptionsPanelExists();
// Closes and destroys the options window; nothing when it does not exist.
void DestroyOptionsPanel();

// The quick unit converter, created hidden at its first use.
::UnitConv* UnitConv();
bool UnitConvExists();
// Closes and destroys the unit converter; nothing when it does not exist.
void DestroyUnitConv();
// The custom preset editor, created hidden at its first use.
::CustomPresets* CustomPresets();
bool CustomPresetsExists();
// Closes and destroys the preset editor; nothing when it does not exist.
void DestroyCustomPresets();
// The language window, created hidden at its first use; its creation reads
// the language list.
::LanguageSelection* LanguageSelection();
bool LanguageSelectionExists();
// Closes and destroys the language window; nothing when it does not exist.
void DestroyLanguageSelection();
// Forgets the language window without destroying it (its close box discards
// it); the next use creates a new one.
void DiscardLanguageSelection(::LanguageSelection* window);

// Destroys every window that exists (the end of the program, or between tests).
void DestroyAll();

}  // namespace Forms
