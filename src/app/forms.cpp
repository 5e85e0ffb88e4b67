#include "app/forms.h"

#include "app/rvd.h"

namespace Forms {
namespace {
::RVD* mainWindow = nullptr;
}

::RVD* RVD() {
  if (!mainWindow) {
    mainWindow = new ::RVD();
    mainWindow->Form_Load();
  }
  return mainWindow;
}

bool RVDExists() { return mainWindow != nullptr; }

void DestroyAll() {
  delete mainWindow;
  mainWindow = nullptr;
}

}  // namespace Forms
