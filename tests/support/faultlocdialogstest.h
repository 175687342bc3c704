#ifndef FAULTLOCDIALOGSTEST_H
#define FAULTLOCDIALOGSTEST_H

// Installs the fault-location widget dialogs for the object's lifetime, so
// a test answers the real dialogs through the recording seam.

#include "faultlocationdialogs.h"
#include "widgetfaultlocationdialogs.h"

namespace QuillTest {

class WidgetFaultLocationDialogsScope
{
public:
    WidgetFaultLocationDialogsScope() { FaultLocationDialogs::install(&m_dialogs); }
    ~WidgetFaultLocationDialogsScope() { FaultLocationDialogs::install(nullptr); }
    WidgetFaultLocationDialogsScope(const WidgetFaultLocationDialogsScope&) = delete;
    WidgetFaultLocationDialogsScope& operator=(const WidgetFaultLocationDialogsScope&) = delete;

private:
    WidgetFaultLocationDialogs m_dialogs;
};

} // namespace QuillTest

#endif // FAULTLOCDIALOGSTEST_H
