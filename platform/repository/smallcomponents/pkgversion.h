#pragma once

#include "repository/generalservices/serviceobject.h"

namespace repository {

// KordanPkgInfoCom.PkgVersion: the version of an installed product, for the product this build
// makes ("com.kordan.sefton.veltra": the build's version); "" for any other product.
class PkgVersion final : public ServiceObject<PkgVersion> {
public:
    static constexpr const char16_t* kProgId = u"KordanPkgInfoCom.PkgVersion";

    static constexpr const char* kProduct = "com.kordan.sefton.veltra";

    void forProduct(const QString& productId);
    QString getVersion() const;

    static const com::DispatchTable& dispatchTable();

private:
    QString m_product;
};

}  // namespace repository
