#include "wizardmodule.h"

#include "errorclass.h"
#include "resourcemodule.h"

#include "com/error.h"
#include "com/safearray.h"
#include "ui/form.h"
#include "ui/messageboxservice.h"
#include "ui/services.h"
#include "ui/textsource.h"
#include "win/process.h"

#include <QFont>

#include <algorithm>

namespace setupwizard {
namespace {

class WizardTexts final : public ui::TextSource {
public:
    QString text(qint32 id) const override { return setupwizard::text(id); }
};

}  // namespace

com::Ptr<com::Dispatchable> resource() {
    static common::ResourceModule module(win::applicationFolder(), QStringLiteral("PlexorSetupWizRes.dll"),
                                         QStringLiteral("PlexorSetupWiz"));
    return module.get();
}

QString text(int32_t id) { return common::resourceText(resource(), id); }

QString appendLine(const QString& text, const QString& add, int indent) {
    if (add.trimmed().isEmpty())
        return text;
    const QString separator = text.trimmed().isEmpty() ? QString() : QStringLiteral("\r\n");
    return text + separator + QString(qMax(indent, 0), u'\t') + add;
}

QString stripQuotes(const QString& value) {
    if (value.size() > 2 && ((value.startsWith(u'"') && value.endsWith(u'"')) || (value.startsWith(u'\'') && value.endsWith(u'\''))))
        return value.mid(1, value.size() - 2);
    return value;
}

namespace {

int messageBox(const QString& prompt, int style) {
    ui::Services& services = ui::Services::current();
    const ui::MousePointer pointer = services.cursor().screenPointer();
    services.cursor().setScreenPointer(ui::MousePointer::Default);
    int answer = 0;
    ignoringErrors([&] { answer = services.messageBoxes().show(prompt, style, text(200)); });
    services.cursor().setScreenPointer(pointer);
    return answer;
}

}  // namespace

void showMessage(const QString& prompt) {
    constexpr int kInformation = 64;
    messageBox(prompt, kInformation);
}

int askQuestion(const QString& prompt, int buttons) {
    constexpr int kQuestion = 32;
    return messageBox(prompt, buttons | kQuestion);
}

void showError(const QString& where, const QString& message, const com::Error* error) {
    if (error)
        showMessage(QStringLiteral("**Error in %1(%2) :%3 %4").arg(where).arg(error->number()).arg(error->description(), message));
    else
        showMessage(message + QStringLiteral(" (") + where + u')');
}

void setFormFont(ui::Form& form) {
    QString fontName;
    if (!ignoringErrors([&] { fontName = com::callMethod(*resource(), u"GetFontName").toString(); }) || fontName.isEmpty())
        return;
    for (QObject* control : form.controls())
        if (auto* widget = qobject_cast<QWidget*>(control)) {
            QFont font = widget->font();
            font.setFamily(fontName);
            font.setPointSize(9);
            widget->setFont(font);
        }
}

void localizeForm(ui::Form& form) { form.localize(WizardTexts()); }

bool namedIn(const QString& name, const QString& names) {
    const QStringList parts = names.split(u'|', Qt::SkipEmptyParts);
    return std::any_of(parts.begin(), parts.end(), [&](const QString& part) { return part.compare(name.trimmed(), Qt::CaseInsensitive) == 0; });
}

bool ignoringErrors(const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

QStringList arrayTexts(const com::Variant& value) {
    QStringList texts;
    if (!value.isArray() || !value.toArray().isDimensioned())
        return texts;
    const com::SafeArray& list = value.toArray();
    for (int32_t i = list.lowerBound(); i <= list.upperBound(); ++i)
        texts << list.get(i).toString();
    return texts;
}

bool isNothing(const com::Variant& value) { return !value.isObject() || value.isNothing(); }

com::Ptr<com::Dispatchable> objectOf(const com::Variant& value) { return isNothing(value) ? com::Ptr<com::Dispatchable>() : value.toObject(); }

}  // namespace setupwizard
