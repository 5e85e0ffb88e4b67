#include "app/locale_guard.h"

#include <clocale>
#include <string>

namespace Locale {

bool DecimalChanged = false;
QString OriginalDecimal;
QString ForcedDecimal;

namespace {

// The process platform remembers the numeric locale it found, so that putting
// the original symbol back restores that locale as a whole.
class ProcessNumericLocale : public Platform {
 public:
  QString QueryDecimal() override {
    const char* name = std::setlocale(LC_NUMERIC, nullptr);
    if (!name) return QString();
    if (saved_.empty()) saved_ = name;
    const std::lconv* conv = std::localeconv();
    if (!conv || !conv->decimal_point) return QString();
    return QString::fromLocal8Bit(conv->decimal_point);
  }

  void SetDecimal(const QString& symbol) override {
    if (symbol == QLatin1String(".")) {
      std::setlocale(LC_NUMERIC, "C");
    } else if (!saved_.empty()) {
      std::setlocale(LC_NUMERIC, saved_.c_str());
    }
  }

 private:
  std::string saved_;
};

Platform* installed = nullptr;

Platform& platform() { return installed ? *installed : ProcessPlatform(); }

}  // namespace

Platform& ProcessPlatform() {
  static ProcessNumericLocale process;
  return process;
}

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
