/*
 * Scans the application's widgets anew on each call, so no registry of forms has to be kept in
 * step; lookup by name and unloading both start from that list.
 */
#include "ui/forms.h"

#include "ui/form.h"

#include <QApplication>
#include <QPointer>

namespace ui {

QList<Form*> Forms::loaded() {
    QList<Form*> result;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* f = qobject_cast<Form*>(w); f && f->isLoaded())
            result << f;
    return result;
}

Form* Forms::find(const QString& name) {
    // Case is ignored, and of several forms with the same name the first in Qt's widget list is
    // returned, an order callers cannot rely on.
    for (Form* f : loaded())
        if (f->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

int Forms::unloadAll(const Form* keep) {
    int count = 0;
    for (Form* f : loaded()) {
        QPointer<Form> guard(f);
        if (f != keep && guard && guard->unload(Form::UnloadMode::Code))
            ++count;
    }
    return count;
}

}  // namespace ui
