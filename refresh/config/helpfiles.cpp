#include "refresh/config/helpfiles.h"

#include "refresh/config/configtexts.h"

#include "notification/shared/generalservices.h"

#include "ui/form.h"
#include "ui/helpservice.h"
#include "ui/services.h"
#include "win/process.h"

#include <QDir>

namespace refresh::config {

namespace {

const QString kHelpFolder = QStringLiteral("../help");

void showTopic(ui::Form& form, const QString& helpFile, int topic) {
    ui::Services::current().help().winHelp(form.hwnd(), helpFile, ui::HelpService::HelpContext, topic);
}

}  // namespace

void showWindowHelp(ui::Form& window) {
    window.setNotTopMost();
    const QString progId = QStringLiteral("VlGeneralServices.General");
    const QString folder = notification::correctPath(QDir(win::applicationFolder()).filePath(kHelpFolder),
                                                     {text(kMsgNoComponent, {progId})});
    showTopic(window, folder + QStringLiteral("DVI.hlp >(w95sec)"), kWindowHelpTopic);
}

void showLogonHelp(ui::Form& dialog) {
    showTopic(dialog, QDir(win::applicationFolder()).filePath(kHelpFolder) + QStringLiteral("/veltra.hlp"), kLogonHelpTopic);
}

}  // namespace refresh::config
