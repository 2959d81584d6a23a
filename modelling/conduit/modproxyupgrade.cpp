// ModProxy: the upgrade of the profile "Veltra" of the current model, and the rewrite of the
// project ids that settles each element's tag-set reference.
#include "modproxy.h"

#include "collections.h"
#include "modcommon.h"

namespace vlmorvaneconduit {

using namespace tessik;

bool ModProxy::UpgradeProfileForDesignElements() { return false; }

bool ModProxy::UpgradeTagDefForNonDesignElements() { return false; }

void ModProxy::RewriteProjectGuids(const Ptr<IMorvaneModel>& model, const QString& tagSet) {
    const auto rewrite = [](auto& element) {
        element.CreateProperty(VELTRAPROJECTGUID, element.GetPropertyValue(VELTRAPROJECTGUID));
    };
    if (tagSet == QLatin1String(kPackageTagSet)) {
        const Ptr<IMorvanePackageCollection> packages = model->GetAllPackages();
        const int32_t count = packages->count();
        for (int32_t i = 1; i <= count; ++i) {
            rewrite(*packages->GetAt(static_cast<int16_t>(i)));
        }
        return;
    }
    const bool useCases = tagSet == QLatin1String(kUseCaseTagSet);
    const Ptr<IMorvaneItemCollection> items = useCases ? model->GetAllUseCases() : model->GetAllItems();
    const int32_t count = items->count();
    for (int32_t i = 1; i <= count; ++i) {
        const Ptr<IMorvaneItem> item = items->GetAt(static_cast<int16_t>(i));
        const ItemKind kind = item->IdentifyClass();
        if (useCases || (kind != ItemKind::UML_PACKAGE && kind != ItemKind::UML_MODEL && kind != ItemKind::UML_USECASE)) {
            rewrite(*item);
        }
    }
}

}  // namespace vlmorvaneconduit
