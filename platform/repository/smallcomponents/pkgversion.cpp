/*
 * Remembers the product id a caller names, then answers with the build's version if that id is
 * this build's product. Until forProduct has run, getVersion returns an empty string.
 */
#include "repository/smallcomponents/pkgversion.h"

namespace repository {

void PkgVersion::forProduct(const QString& productId) {
    m_product = productId.trimmed();
}

QString PkgVersion::getVersion() const {
    return m_product.compare(QLatin1String(kProduct), Qt::CaseInsensitive) == 0 ? QStringLiteral(VL_BUILD_VERSION) : QString();
}

const com::DispatchTable& PkgVersion::dispatchTable() {
    static const auto table = serviceTable<PkgVersion>()
        .method("ForProduct", &PkgVersion::forProduct)
        .method("GetVersion", &PkgVersion::getVersion);
    return table;
}

}  // namespace repository
