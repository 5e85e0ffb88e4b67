#include "support/gui_test.h"

#include "app/forms.h"
#include "app/rvd.h"
#include "model/global_stuff.h"
#include "ui/dialogs.h"

namespace TestSupport {

void ProgramFixture::SetUp() {
  Locale::SetPlatform(&locale);
  Locale::DecimalChanged = false;
  Locale::OriginalDecimal.clear();
  Locale::ForcedDecimal.clear();
  Ui::SetMessageBoxHandler([this](const QString& text, const QString&) { messages << text; });
}

void ProgramFixture::TearDown() {
  GlobalStuff::Loading = false;
  GlobalStuff::SuppressCalc = false;
  Forms::DestroyAll();
  Ui::SetMessageBoxHandler({});
  Ui::SetFileDialogHandler({});
  Locale::SetPlatform(nullptr);
}

RVD* ProgramFixture::Main() { return Forms::RVD(); }

}  // namespace TestSupport
