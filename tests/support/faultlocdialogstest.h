#ifndef FAULTLOCDIALOGSTEST_H
#define FAULTLOCDIALOGSTEST_H

// Installs the fault-location widget dialogs for the object's lifetime, so
// a test answers the real dialogs through the recording seam.

#include "faultlocationdialogs.h"
#include "installscope.h"
#include "widgetfaultlocationdialogs.h"

namespace QuillTest {

using WidgetFaultLocationDialogsScope = InstallScope<FaultLocationDialogs, WidgetFaultLocationDialogs>;

} // namespace QuillTest

#endif // FAULTLOCDIALOGSTEST_H
