#include "repository/model/fontservice.h"

#include "repository/model/servicecalls.h"

namespace repository {

void FontService::setFormFont(com::Variant& window) {
    const com::Variant& w = window.value();
    QString name = QStringLiteral("Nothing");
    if (w.isObject() && !w.isNothing())
        name = w.toObject()->typeName();
    recordServiceCall(QStringLiteral("Font.SetFormFont(%1)").arg(name));
}

const com::DispatchTable& FontService::dispatchTable() {
    static const auto table = modelTable<FontService>().method("SetFormFont", &FontService::setFormFont);
    return table;
}

}  // namespace repository
