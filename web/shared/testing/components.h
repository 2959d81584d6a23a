#pragma once

// Registers the component libraries a web server's test creates by identifier, with the real regsvr into
// the test process's own registry. The test target defines VL_REGSVR_PATH and VL_COMPONENTS, the
// libraries' paths separated by "|".

#include "com/activation.h"
#include "testing/regsvr.h"

#include <QString>
#include <QStringList>

namespace web::testing {

// The libraries of VL_COMPONENTS that failed to register (empty when all did).
inline QStringList registerComponents() {
    static const QStringList failed = [] {
        QStringList failures;
        for (const QString& library : QString::fromLocal8Bit(VL_COMPONENTS).split(QLatin1Char('|'), Qt::SkipEmptyParts))
            if (testing_env::regsvr({library}) != 0)
                failures << library;
        return failures;
    }();
    return failed;
}

}  // namespace web::testing
