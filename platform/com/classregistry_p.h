#pragma once

#include "com/classfactory.h"
#include "com/guid.h"

#include <QString>
#include <QStringView>

#include <cstdint>

namespace com::detail {

// Class objects registered by this process (registerClassObject).
Ptr<ClassFactory> findClassObject(const Guid& clsid);
Ptr<ClassFactory> findClassObject(QStringView progId);

// Loads a component library once and keeps it loaded; asks it for the class
// factory. Failures come back as the reason text (empty on success).
Ptr<ClassFactory> classObjectFromLibrary(const QString& path, const Guid& clsid, QString* reason);

}  // namespace com::detail
