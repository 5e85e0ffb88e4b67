#pragma once
// Shared helpers for tests that drive widgets under an offscreen QApplication.
#include <QString>
#include <QWidget>

namespace TestSupport {

// Finds a descendant (or top-level) widget by objectName; nullptr when none.
template <typename T = QWidget>
T* findByName(QWidget* root, const QString& name) {
  if (!root) return nullptr;
  if (root->objectName() == name) return qobject_cast<T*>(root);
  return root->findChild<T*>(name);
}

}  // namespace TestSupport
