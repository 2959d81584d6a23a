#include "modaddincontroller.h"

#include "modelling/shared/addinhelpers.h"

#include "utilities/dialogutilities.h"
#include "utilities/resourcetexts.h"

#include "com/error.h"
#include "com/module.h"
#include "ui/helpservice.h"
#include "ui/services.h"
#include "ui/windowfunctions.h"
#include "win/codepage.h"

#include <QFileInfo>

namespace calderaddin::modAddinController {

namespace helpers = modelling::helpers;

namespace {

constexpr char kCalderTitle[] = "SEFTON CALDER";
constexpr int kHighestControlCode = 31;
constexpr int kLowestUpperCode = 128;
constexpr int kHighestUpperCode = 255;

constexpr char kVeltraHelpFile[] = "veltra.HLP >(w95sec)";
constexpr char kProductHelpFile[] = "ordal.HLP >(w95sec)";

// The code of one character in the configured code page; nothing for a character of two bytes.
std::optional<int> ansiCode(QStringView character) {
    const QByteArray bytes = win::toAnsi(character.toString());
    if (bytes.size() != 1)
        return std::nullopt;
    return static_cast<unsigned char>(bytes.at(0));
}

// Characters, a surrogate pair as one.
template <class F>
void forEachCharacter(const QString& text, F&& visit) {
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        if (!visit(QStringView(text).mid(i, length)))
            return;
        i += length;
    }
}

}  // namespace

int ShowMessage(const QString& prompt, int buttons, const QString& title, const QString& helpFile, int32_t helpContext) {
    return helpers::ShowMessage(prompt, buttons, title, helpFile, helpContext);
}

void ReportError(const dialogs::ResourceTexts& texts, const QString& procedureName, int32_t errorNumber) {
    helpers::ReportError(texts, procedureName, errorNumber);
}

QString HelpDir(const dialogs::ResourceTexts& texts) {
    try {
        static const char anchor = 0;
        return dialogs::DialogUtilities::helpFolderOf(QFileInfo(com::module::libraryPath(&anchor)).absolutePath());
    } catch (const com::Error& error) {
        ReportError(texts, QStringLiteral("modDiscuss - HelpDir"), error.number());
        return QString();
    }
}

void CallHelp(const dialogs::ResourceTexts& texts, qint32 ownerWindow, int32_t helpContextId, bool useVeltraHelp) {
    if (helpContextId <= 0)
        return;
    try {
        SetWindowNotOnTop(ownerWindow);
        const QString file = QLatin1String(useVeltraHelp ? kVeltraHelpFile : kProductHelpFile);
        ui::Services::current().help().winHelp(ownerWindow, HelpDir(texts) + u'/' + file, ui::HelpService::HelpContext,
                                               helpContextId);
    } catch (const com::Error& error) {
        ReportError(texts, QStringLiteral("modAddinController - CallHelp"), error.number());
    }
}

QString GetDirectoryPart(const QString& path) { return helpers::GetDirectoryPart(path); }

QString GetFileNamePart(const QString& path, bool withoutExtension) {
    QString name = helpers::fileNameOf(path);
    if (withoutExtension) {
        const qsizetype dot = name.lastIndexOf(u'.');
        if (dot >= 0)
            name.truncate(dot);
    }
    return name;
}

QString RemoveAll(const QString& text, const QString& find) { return helpers::RemoveAll(text, find); }

bool FileExists(const QString& path) { return helpers::FileExists(path); }

QString MakeUniqueFileName(const QString& path) { return helpers::MakeUniqueFileName(path); }

QString MakeValidFileName(const QString& path) { return helpers::MakeValidFileName(path); }

bool ParseClsidLink(const QString& link, QString& classId, QString& firstPart, QString& secondPart) {
    return helpers::ParseClsidLink(link, classId, firstPart, secondPart);
}

bool HasControlChars(const QString& text) {
    bool found = false;
    forEachCharacter(text, [&](QStringView character) {
        const std::optional<int> code = ansiCode(character);
        found = code && *code <= kHighestControlCode;
        return !found;
    });
    return found;
}

QString RemoveNonPrintableChars(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    forEachCharacter(text, [&](QStringView character) {
        const std::optional<int> code = ansiCode(character);
        const bool printable =
            !code || (*code > kHighestControlCode && (*code < kLowestUpperCode || *code > kHighestUpperCode));
        if (printable)
            kept += character;
        return true;
    });
    return kept;
}

void SetWindowOnTop(qint32 windowHandle) { helpers::SetWindowOnTop(windowHandle); }

void SetWindowNotOnTop(qint32 windowHandle) { helpers::SetWindowNotOnTop(windowHandle); }

bool ShowCalderWindowProc(qint32 windowHandle) {
    return helpers::raiseIfTitled(windowHandle, QLatin1String(kCalderTitle));
}
bool ShowVeltraWindowProc(qint32 windowHandle) { return helpers::ShowVeltraWindowProc(windowHandle); }
bool ShowWindowByTitleProc(qint32 windowHandle) { return helpers::ShowWindowByTitleProc(windowHandle); }

int32_t ActivateWindowByTitle(const QString& prefix) { return helpers::ActivateWindowByTitle(prefix); }

}  // namespace calderaddin::modAddinController
