#pragma once

#include <QString>

namespace dovrel::testing {

// Where a test writes a picture: VL_SCREENSHOT_DIR when set (docs/screenshots for review),
// else the test's own folder.
QString screenshotPath(const QString& name);

}  // namespace dovrel::testing
