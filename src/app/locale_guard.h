#pragma once
// The decimal-symbol guard: while the program runs, numbers in this process are
// read and written with "."; at shutdown the symbol found at start-up is put
// back. Only this process's numeric locale changes, never the user's desktop
// settings, so a killed process leaves nothing behind.
#include <QString>

#include <memory>

namespace Locale {

// What the guard needs of the platform; tests install a fake.
class Platform {
 public:
  virtual ~Platform() = default;
  // The decimal symbol in force; an empty text when it cannot be queried.
  virtual QString QueryDecimal() = 0;
  virtual void SetDecimal(const QString& symbol) = 0;
};

// The process's C numeric locale.
Platform& ProcessPlatform();
// Another process platform that remembers what it finds on its own.
std::unique_ptr<Platform> NewProcessPlatform();
// Installs another platform (nullptr puts the process one back).
void SetPlatform(Platform* platform);

extern bool DecimalChanged;      // True while the symbol is replaced by "."
extern QString OriginalDecimal;  // as read at start-up; "" when nothing could be read
extern QString ForcedDecimal;    // "" until the first switch, "." from then on

// Fills OriginalDecimal.
void GetDecimalSeparator();
// Toggles the decimal symbol between "." and OriginalDecimal.
void SwitchDecimalSeparator();

}  // namespace Locale
