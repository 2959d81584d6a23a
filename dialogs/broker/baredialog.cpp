#include "baredialog.h"

#include "utilities/componentversion.h"

namespace vlguiservices {

QString BareDialog::classVersion() const {
    return dialogs::componentVersion();
}

const com::DispatchTable& BareDialog::dispatchTable() {
    static const auto table = [] {
        auto builder = com::DispatchTable::of<BareDialog>(QStringLiteral("IDialog"));
        addDialogMembers(builder);
        return builder;
    }();
    return table;
}

}  // namespace vlguiservices
