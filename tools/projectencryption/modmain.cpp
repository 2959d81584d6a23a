/*
 * Supplies what both windows share: resource texts, first layout and message boxes. Captions and
 * check messages come through resources(), which loads the text library on first use; when that
 * fails, the windows still open, with a fixed sentence in place of each text.
 */
#include "modmain.h"

#include "repository/resources/resourceservices.h"
#include "ui/fonts.h"
#include "ui/form.h"
#include "ui/services.h"
#include "ui/textsource.h"
#include "win/process.h"

#include <QGuiApplication>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace projectencryption::modMain {
namespace {

constexpr int kFontPoints = 9;
constexpr int kWarningOk = 48;  // vbExclamation + vbOKOnly
constexpr int kStopOk = 16;     // vbCritical + vbOKOnly

// The static keeps the outcome for the whole process. A failed load is kept as null and not tried
// again, so callers must test the pointer.
const repository::ResourceServices* resources() {
    static const std::unique_ptr<repository::ResourceServices> texts = [] {
        auto loaded = std::make_unique<repository::ResourceServices>();
        if (!loaded->load(repository::ComponentName{u"VlProjectEncryption"_s},
                          repository::LibraryPath{win::applicationFolder() + u"\\VlProjectEncryptionRes.dll"_s}))
            loaded.reset();
        return loaded;
    }();
    return texts.get();
}

// Lets localize fetch captions through GetResourceString, including its fallback sentence.
class Texts final : public ui::TextSource {
public:
    QString text(qint32 id) const override { return GetResourceString(id); }
};

}  // namespace

QString GetResourceString(int id) {
    const auto* texts = resources();
    if (texts == nullptr)
        return u"Failed to retrieve resource string.  Please locate and register VlResourceServices.dll"_s;
    return texts->text(id);
}

void InitForm(ui::Form& form) {
    form.setWindowIcon(QIcon());
    const QString fontName = resources() != nullptr ? resources()->getFontName() : QString();
    for (QObject* control : form.controls()) {
        // Without a resource font only the size changes and each control keeps its own family;
        // with one, this loop changes nothing and setControlsFont does the work.
        if (auto* widget = qobject_cast<QWidget*>(control); widget != nullptr && fontName.isEmpty()) {
            QFont font = widget->font();
            font.setPointSize(kFontPoints);
            widget->setFont(font);
        }
    }
    if (!fontName.isEmpty())
        ui::Fonts::setControlsFont(form, fontName, kFontPoints);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // A form 600 wide on a screen 1920 wide goes to 960 - 300 = 660. Without a primary screen
        // the form is not moved.
        form.move(area.width() / 2 - form.width() / 2, area.height() / 2 - form.height() / 2);
    }
    form.localize(Texts());
}

void CheckFailed(int id, QWidget* focus) {
    ui::Services::current().messageBoxes().show(GetResourceString(id), kWarningOk, QString::fromUtf16(kTitle));
    // The focus is set after the box has been shown, so that the user returns to the field to
    // correct.
    if (focus != nullptr)
        focus->setFocus();
}

void Failure(const QString& description) {
    ui::Services::current().messageBoxes().show(description, kStopOk, QString::fromUtf16(kTitle));
}

}  // namespace projectencryption::modMain
