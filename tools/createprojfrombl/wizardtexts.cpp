/*
 * Fills a form's controls with program texts and the program font, and places the form in the
 * middle of its screen. The texts reach the form through a small adapter that passes each id on to
 * PlainImportContext.
 */
#include "wizardtexts.h"

#include "plainimportcontext.h"

#include "ui/form.h"
#include "ui/textsource.h"

#include <QGuiApplication>
#include <QScreen>

namespace createprojfrombl::wizardtexts {
namespace {

class ProgramTexts final : public ui::TextSource {
public:
    QString text(qint32 id) const override { return PlainImportContext::programText(id); }
};

}  // namespace

QString text(int32_t id, const QStringList& values) { return PlainImportContext::programText(id, values); }

void localize(ui::Form& form) {
    form.localize(ProgramTexts());
    const QString font = PlainImportContext::programFontName();
    // Without a font name the controls keep the fonts they have.
    if (font.isEmpty())
        return;
    for (QObject* control : form.controls())
        if (auto* widget = qobject_cast<QWidget*>(control)) {
            // Only the family changes; size and weight stay those of the widget's own font.
            QFont f = widget->font();
            f.setFamily(font);
            widget->setFont(f);
        }
}

void centre(ui::Form& form) {
    const QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    form.move((area.width() - form.width()) / 2, (area.height() - form.height()) / 2);
}

}  // namespace createprojfrombl::wizardtexts
