/*
 * Keeps one list of window names for the process, created at first use, and takes its mutex for
 * each access. Nothing is filtered, so a window handed over twice is listed twice, and names stay
 * until they are cleared.
 */
#include "repository/forms/formhelper.h"

#include <QMetaObject>
#include <QObject>

#include <mutex>

namespace repository {
namespace {

struct PreparedForms {
    std::mutex mutex;
    QStringList names;
};

PreparedForms& prepared() {
    static PreparedForms forms;
    return forms;
}

}  // namespace

QString FormHelper::PrepareForm(const QObject& window) const {
    const QString name = window.objectName().isEmpty() ? QString::fromLatin1(window.metaObject()->className())
                                                       : window.objectName();
    PreparedForms& forms = prepared();
    const std::lock_guard lock(forms.mutex);
    forms.names.append(name);
    return QString();
}

QStringList FormHelper::preparedForms() {
    PreparedForms& forms = prepared();
    const std::lock_guard lock(forms.mutex);
    // The copy is made before the lock is released, so callers can read it freely.
    return forms.names;
}

void FormHelper::clearPreparedForms() {
    PreparedForms& forms = prepared();
    const std::lock_guard lock(forms.mutex);
    forms.names.clear();
}

}  // namespace repository
