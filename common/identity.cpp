#include "identity.h"

#include "entry.h"

namespace common {

IdentityProperties::IdentityProperties(const ClassIdentity& identity, QString folder)
    : m_identity(identity), m_folder(std::move(folder)) {}

QString IdentityProperties::className() const {
    QString name = QString::fromLatin1(m_identity.storedName);
    if (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name;
}

QString IdentityProperties::classDescription() const { return className(); }

QString IdentityProperties::classFilename() const {
    return entry::getClassFilename(QString::fromLatin1(m_identity.library));
}

QString IdentityProperties::classPath() const {
    return m_folder.endsWith(QLatin1Char('/')) ? m_folder : m_folder + QLatin1Char('/');
}

QString IdentityProperties::classVersion() const { return QStringLiteral(VL_COMPONENT_VERSION); }

}  // namespace common
