#pragma once

#include <QString>

class QWidget;

namespace Module1 {

// Shows a numbered notice in the notice window unless all notices are off or the user asked
// not to see this one again; true when it was shown (after it has closed).
bool ShowOnce(const QString& message, int number, int mode, QWidget* parent);

} // namespace Module1
