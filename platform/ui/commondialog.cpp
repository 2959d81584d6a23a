/*
 * Passes the properties collected in one request to the file-dialog service and takes the answer
 * back into that same request, so a chosen name is proposed by the next dialog. The owner is
 * looked up anew for each dialog.
 */
#include "ui/commondialog.h"

#include "ui/controlerror.h"
#include "ui/form.h"
#include "ui/services.h"

#include <QFileInfo>

namespace ui {

CommonDialog::CommonDialog(QObject* parent) : CommonDialog(parent, Services::current()) {}

CommonDialog::CommonDialog(QObject* parent, Services& services) : QObject(parent), m_services(services) {}

void CommonDialog::showOpen() {
    m_request.ownerHwnd = ownerHwnd();
    takeChoice(m_services.fileOpen().choose(m_request, m_cancelError));
}

void CommonDialog::showSave() {
    m_request.ownerHwnd = ownerHwnd();
    takeChoice(m_services.fileOpen().chooseSave(m_request, m_cancelError));
}

void CommonDialog::showHelp() {
    m_services.help().winHelp(ownerHwnd(), m_helpFile, m_helpCommand, m_helpContext);
}

void CommonDialog::setAction(int action) {
    switch (action) {
    case ActionOpen:
        showOpen();
        return;
    case ActionSave:
        showSave();
        return;
    case ActionHelp:
        showHelp();
        return;
    default:
        ControlError::raise(ControlError::InvalidPropertyValue);
    }
}

// An empty path is a cancel that raised no error; the earlier name and title stay.
void CommonDialog::takeChoice(const QString& chosen) {
    if (chosen.isEmpty())
        return;
    m_request.fileName = chosen;
    m_fileTitle = QFileInfo(chosen).fileName();
}

// 0, meaning no owner, when the parent is not a form.
qint32 CommonDialog::ownerHwnd() const {
    auto* form = qobject_cast<Form*>(parent());
    return form ? form->hwnd() : 0;
}

}  // namespace ui
