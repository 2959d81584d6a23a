#pragma once

#include "com/dispatch.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace notification {

// A deliverable's texts from "VlResourceServices.Resource", bound to its own
// resource library and resource set. The object is made on first use and
// kept; a failed creation is tried again at the next text. Without the
// service every text is kFailedText; an error of the service gives "".
class ResourceTexts {
public:
    static constexpr const char16_t* kFailedText =
        u"Failed to retrieve resource string.  Please locate and register VlResourceServices.dll";

    ResourceTexts(QString library, QString set) : m_library(std::move(library)), m_set(std::move(set)) {}

    bool available();
    QString text(int32_t id);
    // The values joined by `separator` and split again by the service ("" keeps one value).
    QString text(int32_t id, const QString& values, const QString& separator);
    // Message N with values a, b, each kept whole (commas inside a value included).
    QString text(int32_t id, const QStringList& values);
    // The font the resource library names ("" without the service or a font).
    QString fontName();
    // Message N: the text alone without values, else filled with them.
    QString message(int32_t id, const QStringList& values) { return values.isEmpty() ? text(id) : text(id, values); }

private:
    com::Dispatchable* service();

    QString m_library;
    QString m_set;
    com::Ptr<com::Dispatchable> m_service;
};

}  // namespace notification
