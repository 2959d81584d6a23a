/*
 * Keeps one resource-text object and one font object for the whole component and lends them to its
 * windows. Each sits in a function-local static that is filled on first use, so later lookups
 * reuse what the first caller set up.
 */
#include "componentresources.h"

#include "windowobject.h"

#include "com/activation.h"
#include "com/module.h"
#include "ui/form.h"
#include "ui/localizer.h"

#include <QFileInfo>

namespace vldiscussiongui {

namespace {

dialogs::ResourceTexts& resourceObject() {
    static dialogs::ResourceTexts texts;
    return texts;
}

dialogs::LateBound& fontService() {
    static dialogs::LateBound font;
    return font;
}

}  // namespace

QString ComponentResources::libraryPath() {
    // An address inside this component identifies the module whose path is wanted.
    const QString component = com::module::libraryPath(reinterpret_cast<const void*>(&ComponentResources::libraryPath));
    QString folder = QFileInfo(component).absolutePath();
    // QFileInfo gives forward slashes; the path is handed on with backslashes.
    folder.replace(u'/', u'\\');
    return folder + u'\\' + QString::fromUtf16(kLibraryName);
}

const dialogs::ResourceTexts& ComponentResources::texts() {
    dialogs::ResourceTexts& texts = resourceObject();
    if (!texts.isBound())
        texts.bind(QString::fromUtf16(kComponentName), libraryPath());
    return texts;
}

QString ComponentResources::text(int32_t id) {
    return texts().text(id);
}

dialogs::LateBound ComponentResources::fontObject() {
    dialogs::LateBound& font = fontService();
    if (!font)
        font = dialogs::LateBound(com::createObject(u"VlGeneralGuiServices.Font"));
    return font;
}

void ComponentResources::localizeForm(ui::Form& window) {
    ui::LocalizeOptions options;
    options.perItemRules = false;
    options.toolTips = false;
    options.textBoxText = true;
    options.ignoreFailures = false;
    window.localize(texts(), options);
}

void ComponentResources::applyFormFont(ui::Form& window) {
    // The variant is a named local because the call below takes it by reference and needs it alive
    // until it returns.
    com::Variant form(com::Ptr<com::Dispatchable>(WindowObject::of(window)));
    fontObject().call("SetFormFont", com::Variant::byRef(form));
}

}  // namespace vldiscussiongui
