/*
 * Reads the decimal symbol of the C numeric locale, switches the process to "." and later puts the
 * first symbol back. GetDecimalSeparator has to run before SwitchDecimalSeparator, which toggles
 * on DecimalChanged. Both work through platform(), which is the installed platform or else the
 * process one.
 */
#include "app/locale_guard.h"

#include <clocale>
#include <memory>
#include <string>

namespace Locale {

bool DecimalChanged = false;
QString OriginalDecimal;
QString ForcedDecimal;

namespace {

// The process platform remembers the numeric locale it found and its symbol,
// so that putting that symbol back restores the locale as a whole (also when
// its symbol already was ".").
class ProcessNumericLocale : public Platform {
 public:
  QString QueryDecimal() override {
    const char* name = std::setlocale(LC_NUMERIC, nullptr);
    if (!name) return QString();
    const std::lconv* conv = std::localeconv();
    if (!conv || !conv->decimal_point) return QString();
    const QString symbol = QString::fromLocal8Bit(conv->decimal_point);
    // Only the first successful query is kept: a later one, made under "C", would lose the locale
    // to restore. The name is copied because a later setlocale call may overwrite its buffer.
    if (saved_.empty()) {
      saved_ = name;
      savedSymbol_ = symbol;
    }
    return symbol;
  }

  void SetDecimal(const QString& symbol) override {
    // Tested first so that a saved locale whose symbol is "." stays in force instead of giving way
    // to "C". With "," saved, "." selects "C" and "," brings the saved locale back; other symbols
    // change nothing.
    if (!saved_.empty() && symbol == savedSymbol_) {
      std::setlocale(LC_NUMERIC, saved_.c_str());
    } else if (symbol == QLatin1String(".")) {
      std::setlocale(LC_NUMERIC, "C");
    }
  }

 private:
  std::string saved_;
  QString savedSymbol_;
};

Platform* installed = nullptr;

Platform& platform() { return installed ? *installed : ProcessPlatform(); }

}  // namespace

Platform& ProcessPlatform() {
  static ProcessNumericLocale process;
  return process;
}

std::unique_ptr<Platform> NewProcessPlatform() { return std::make_unique<ProcessNumericLocale>(); }

// The pointer is not owned, so p must stay alive for as long as it is installed.
void SetPlatform(Platform* p) { installed = p; }

void GetDecimalSeparator() {
  QString symbol = platform().QueryDecimal();
  const qsizetype nul = symbol.indexOf(QChar(u'\0'));
  if (nul >= 0) symbol.truncate(nul);
  OriginalDecimal = symbol;
}

void SwitchDecimalSeparator() {
  ForcedDecimal = QStringLiteral(".");
  if (DecimalChanged) {
    platform().SetDecimal(OriginalDecimal);
    DecimalChanged = false;
  } else {
    platform().SetDecimal(ForcedDecimal);
    DecimalChanged = true;
  }
}

}  // namespace Locale
