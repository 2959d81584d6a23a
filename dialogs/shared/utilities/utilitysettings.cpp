/*
 * Builds the presets in which the three dialog components differ. Each function starts from the
 * member defaults of the struct and assigns its own values, so a field it does not mention keeps
 * its default. Only the package preset sets resource ids; in the other two they stay 0, which for
 * the font settings means a silent failure.
 */
#include "utilities/utilitysettings.h"

namespace dialogs {

UtilitySettings UtilitySettings::requirement() {
    UtilitySettings s;
    s.componentName = QStringLiteral("VlRequirementGUI");
    s.localization = Localization::Full;
    s.errorBox = ErrorBox::Requirement;
    s.ninePointFonts = true;
    return s;
}

UtilitySettings UtilitySettings::document() {
    UtilitySettings s;
    s.componentName = QStringLiteral("VlDocumentGUI");
    s.localization = Localization::JoinedTexts;
    s.errorBox = ErrorBox::Document;
    s.zOrder = ZOrder::BehindOnly;
    return s;
}

UtilitySettings UtilitySettings::package() {
    UtilitySettings s;
    s.componentName = QStringLiteral("VlPackagesGUI");
    s.localization = Localization::PlainOnly;
    s.errorBox = ErrorBox::Package;
    s.zOrder = ZOrder::TopMostWithoutOwner;
    s.ninePointFonts = true;
    s.viewFontControl = QStringLiteral("tvPack");
    s.fontFailureResourceId = 16802;
    s.helpFailureResourceId = 16800;
    s.helpDirFailureResourceId = 16801;
    s.errorTitleResourceId = 16041;
    return s;
}

}  // namespace dialogs
