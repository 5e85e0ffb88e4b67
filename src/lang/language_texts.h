#pragma once
// Where the lines of a language land: the windows by their tag, the controls
// in them by objectName, and the program-wide texts by name.
#include <QString>
#include <QWidget>

#include <string>

#include "lang/calc/language_lines.h"

namespace LanguageTexts {

// The window of a tag, created at its first use; nullptr for a window this
// program does not have (its targets are then skipped) and for Text.
QWidget* WindowFor(LangLines::Window window);

// The program-wide text of that name (entry `index` of a text table, or the
// text itself for -1); nullptr when there is none.
QString* TextFor(const std::string& name, int index);

// Writes one target: a missing window, control, tab or text is skipped.
void SetTarget(const LangLines::Target& target, const QString& line);

}  // namespace LanguageTexts
