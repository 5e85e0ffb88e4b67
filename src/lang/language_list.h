#pragma once
// The language list "languages.lst" in the start-up folder: the stored choice
// on line 0, then one language name per line.
#include <cstdint>

namespace File_IO {

// The choice read from the list by its latest successful reading; 0: none.
extern int16_t LanguageIndex;

// Fills the language window's list from the list file and selects the stored
// language, which applies it. Safe to enter again while it runs (the language
// window's creation runs it).
void LoadLanguageList();

// Stores the line number of the selected name on line 0 of the list file; the
// other lines are kept as they are. The old file is replaced only once the new
// one is complete.
void SaveLanguageChoice();

}  // namespace File_IO
