#ifndef FORMULADIALOGSTEST_H
#define FORMULADIALOGSTEST_H

// Installs the formula widget dialogs for the object's lifetime, so a test
// answers the real dialogs through the recording seam.

#include "formuladialogs.h"
#include "installscope.h"
#include "widgetformuladialogs.h"

namespace QuillTest {

using WidgetFormulaDialogsScope = InstallScope<FormulaDialogs, WidgetFormulaDialogs>;

} // namespace QuillTest

#endif // FORMULADIALOGSTEST_H
