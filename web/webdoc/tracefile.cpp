/*
 * Passes each text on with the path that the settings give at that moment.
 */
#include "tracefile.h"

#include "webdocsettings.h"

#include "shared/tracelog.h"

namespace vlwebdoc {

void TraceFile::write(const QString& text) {
    web::appendTraceLine(WebDocSettings::traceFile(), text);
}

}  // namespace vlwebdoc
