#ifndef COMPUTEDIALOGSTEST_H
#define COMPUTEDIALOGSTEST_H

// The computations' dialog interface in tests:
//  - WidgetDialogsScope installs the widget dialogs for its lifetime, so a
//    test answers the real dialog through the recording seam (the
//    fault-location dialogs have their own, in faultlocdialogstest.h);
//  - RecordingComputeDialogs (recordingcomputedialogs.h) records every
//    request and answers it from a handler the test sets, without any
//    window.

#include "computedialogs.h"
#include "installscope.h"
#include "recordingcomputedialogs.h"
#include "widgetcomputedialogs.h"

namespace QuillTest {

using WidgetDialogsScope = InstallScope<ComputeDialogs, WidgetComputeDialogs>;

} // namespace QuillTest

#endif // COMPUTEDIALOGSTEST_H
