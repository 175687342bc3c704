#ifndef FORMULADIALOGSTEST_H
#define FORMULADIALOGSTEST_H

// Installs the formula widget dialogs for the object's lifetime, so a test
// answers the real dialogs through the recording seam.

#include "formuladialogs.h"
#include "widgetformuladialogs.h"

namespace QuillTest {

class WidgetFormulaDialogsScope
{
public:
    WidgetFormulaDialogsScope() { FormulaDialogs::install(&m_dialogs); }
    ~WidgetFormulaDialogsScope() { FormulaDialogs::install(nullptr); }
    WidgetFormulaDialogsScope(const WidgetFormulaDialogsScope&) = delete;
    WidgetFormulaDialogsScope& operator=(const WidgetFormulaDialogsScope&) = delete;

private:
    WidgetFormulaDialogs m_dialogs;
};

} // namespace QuillTest

#endif // FORMULADIALOGSTEST_H
