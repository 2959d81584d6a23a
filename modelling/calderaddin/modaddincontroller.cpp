#include "modaddincontroller.h"

#include "utilities/dialogutilities.h"
#include "utilities/resourcetexts.h"

#include "com/error.h"
#include "com/module.h"
#include "ui/helpservice.h"
#include "ui/msgboxstyle.h"
#include "ui/services.h"
#include "ui/windowfunctions.h"
#include "win/codepage.h"
#include "win/path.h"

#include <QDir>
#include <QFileInfo>

namespace calderaddin::modAddinController {

namespace {

constexpr int32_t kErrorHeadText = 296;
constexpr char kCalderTitle[] = "SEFTON CALDER";
constexpr char kVeltraTitle[] = "SEFTON VELTRA";
constexpr char kClsidMarker[] = "clsid:";
constexpr QChar kLinkSeparator = u'|';
constexpr int kHighestControlCode = 31;
constexpr int kLowestUpperCode = 128;
constexpr int kHighestUpperCode = 255;
const QString kInvalidFileNameCharacters = QStringLiteral("|\\/:*?<>\"");

constexpr char kVeltraHelpFile[] = "veltra.HLP >(w95sec)";
constexpr char kProductHelpFile[] = "ordal.HLP >(w95sec)";

QString& titlePrefix() {
    static QString prefix;
    return prefix;
}

qsizetype lastSeparator(const QString& path) {
    return std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
}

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

bool raiseIfTitled(qint32 windowHandle, const QString& prefix) {
    namespace w = ui::winapi;
    if (!w::GetWindowTextA(windowHandle).toUpper().startsWith(prefix.toUpper()))
        return true;
    w::ShowWindow(windowHandle, w::SW_SHOW);
    w::SetWindowPos(windowHandle, w::HWND_TOPMOST, 0, 0, 0, 0, w::SWP_NOMOVE | w::SWP_NOSIZE);
    w::SetWindowPos(windowHandle, w::HWND_NOTOPMOST, 0, 0, 0, 0, w::SWP_NOMOVE | w::SWP_NOSIZE);
    return false;
}

}  // namespace

int ShowMessage(const QString& prompt, int buttons, const QString& title, const QString& helpFile, int32_t helpContext) {
    try {
        return ui::Services::current().messageBoxes().show(
            ui::MessageBoxRequest{prompt, buttons | ui::msgbox::SetForeground, title, helpFile, helpContext, 0});
    } catch (...) {
        return 0;
    }
}

void ReportError(const dialogs::ResourceTexts& texts, const QString& procedureName, int32_t errorNumber) {
    ShowMessage(texts.text(kErrorHeadText) + procedureName + QStringLiteral("\r\n ") + QString::number(errorNumber) +
                    QStringLiteral(": ") + com::standardErrorText(errorNumber),
                kOkOnly, QString());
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

QString GetDirectoryPart(const QString& path) {
    const qsizetype separator = lastSeparator(path);
    return separator < 0 ? QString() : path.left(separator + 1);
}

QString GetFileNamePart(const QString& path, bool withoutExtension) {
    QString name = path.mid(lastSeparator(path) + 1);
    if (withoutExtension) {
        const qsizetype dot = name.lastIndexOf(u'.');
        if (dot >= 0)
            name.truncate(dot);
    }
    return name;
}

QString RemoveAll(const QString& text, const QString& find) {
    if (find.isEmpty())
        return text;
    QString working = text;
    for (qsizetype at = working.indexOf(find); at >= 0; at = working.indexOf(find))
        working.remove(at, find.size());
    return working;
}

bool FileExists(const QString& path) {
    if (path.isEmpty())
        return false;
    const QString native = win::Path::normalize(path);
    const QFileInfo info(native);
    const QString pattern = info.fileName();
    if (pattern.isEmpty())
        return false;
    const QDir folder = info.dir();
    const QStringList found = folder.entryList({pattern}, QDir::Files);
    return !found.isEmpty() && (pattern.contains(u'*') || pattern.contains(u'?') || found.contains(pattern));
}

QString MakeUniqueFileName(const QString& path) {
    const QString folder = GetDirectoryPart(path);
    QString candidate = path;
    while (FileExists(candidate)) {
        const QString name = GetFileNamePart(candidate, false);
        const qsizetype dot = name.indexOf(u'.');
        QString base = dot < 0 ? name : name.left(dot);
        const QString extension = dot < 0 ? QString() : name.mid(dot);
        if (base.size() >= 2 && base.at(base.size() - 2) == u'_' && base.back().isDigit()) {
            const int digit = base.back().digitValue();
            base.chop(1);
            base += QString::number(digit + 1);
        } else {
            base += QStringLiteral("_1");
        }
        candidate = folder + base + extension;
    }
    return candidate;
}

QString MakeValidFileName(const QString& path) {
    QString name = GetFileNamePart(path, false);
    for (const QChar character : kInvalidFileNameCharacters)
        name = RemoveAll(name, QString(character));
    return GetDirectoryPart(path).trimmed() + name.trimmed();
}

bool ParseClsidLink(const QString& link, QString& classId, QString& firstPart, QString& secondPart) {
    QString rest = link;
    classId.clear();
    if (link.contains(QLatin1String(kClsidMarker))) {
        rest = link.mid(link.indexOf(u':') + 1);
        const qsizetype colon = rest.indexOf(u':');
        classId = rest.left(colon);
        rest = colon < 0 ? QString() : rest.mid(colon + 1);
    }
    if (rest.startsWith(kLinkSeparator))
        rest.remove(0, 1);
    const qsizetype first = rest.indexOf(kLinkSeparator);
    if (first < 0)
        return false;
    firstPart = rest.left(first);
    rest = rest.mid(first + 1);
    const qsizetype second = rest.indexOf(kLinkSeparator);
    secondPart = second < 0 ? rest : rest.left(second);
    return true;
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

void SetWindowOnTop(qint32 windowHandle) {
    namespace w = ui::winapi;
    if (windowHandle <= 0)
        return;
    w::SetForegroundWindow(windowHandle);
    w::SetWindowPos(windowHandle, w::HWND_TOPMOST, 0, 0, 0, 0, w::SWP_NOMOVE | w::SWP_NOSIZE);
}

void SetWindowNotOnTop(qint32 windowHandle) {
    namespace w = ui::winapi;
    if (windowHandle > 0)
        w::SetWindowPos(windowHandle, w::HWND_NOTOPMOST, 0, 0, 0, 0, w::SWP_NOMOVE | w::SWP_NOSIZE);
}

bool ShowCalderWindowProc(qint32 windowHandle) { return raiseIfTitled(windowHandle, QLatin1String(kCalderTitle)); }
bool ShowVeltraWindowProc(qint32 windowHandle) { return raiseIfTitled(windowHandle, QLatin1String(kVeltraTitle)); }
bool ShowWindowByTitleProc(qint32 windowHandle) { return raiseIfTitled(windowHandle, titlePrefix()); }

int32_t ActivateWindowByTitle(const QString& prefix) {
    titlePrefix() = prefix;
    bool raised = false;
    ui::winapi::EnumWindows([&](qint32 hwnd) {
        raised = !ShowWindowByTitleProc(hwnd);
        return !raised;
    });
    return raised ? 0 : 1;
}

}  // namespace calderaddin::modAddinController
