/*
 * Shows message boxes, splits and repairs file names, looks for files, takes class-id links apart
 * and raises windows. The path functions cut at the last separator of either kind, and the search
 * for a unique name repeats a directory check until a name is free. The window search stores its
 * prefix in one static string that the enumeration callback reads back, so two searches must not
 * run at the same time. In the callbacks false means that a window was raised and the enumeration
 * may stop.
 */
#include "addinhelpers.h"

#include "utilities/resourcetexts.h"

#include "com/error.h"
#include "com/module.h"
#include "ui/msgboxstyle.h"
#include "ui/services.h"
#include "ui/windowfunctions.h"
#include "win/path.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace modelling::helpers {

QString libraryFolder(const void* addressInLibrary) {
    return QFileInfo(com::module::libraryPath(addressInLibrary)).absolutePath();
}

namespace {

constexpr int32_t kErrorHeadText = 296;
constexpr char kVeltraTitle[] = "SEFTON VELTRA";
constexpr char kClsidMarker[] = "clsid:";
constexpr QChar kLinkSeparator = u'|';
const QString kInvalidFileNameCharacters = QStringLiteral("|\\/:*?<>\"");

// lastIndexOf gives -1 for a missing separator, so the larger value is the last one of either
// kind, or -1 for none. In "C:\a/b.txt" the separators are at 2 and 4; 4 wins, which gives the
// folder "C:\a/" and the name "b.txt".
qsizetype lastSeparator(const QString& path) {
    return std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
}

}  // namespace

int ShowMessage(const QString& prompt, int buttons, const QString& title, const QString& helpFile, int32_t helpContext) {
    try {
        return ui::Services::current().messageBoxes().show(
            ui::MessageBoxRequest{prompt, buttons | ui::msgbox::SetForeground, title, helpFile, helpContext, 0});
    } catch (...) {
        // Nothing thrown by the box leaves this function. 0 equals none of the kAnswer constants,
        // so a question that could not be shown never counts as Yes.
        return 0;
    }
}

void ReportError(const dialogs::ResourceTexts& texts, const QString& procedureName, int32_t errorNumber) {
    ShowMessage(texts.text(kErrorHeadText) + procedureName + QStringLiteral("\r\n ") + QString::number(errorNumber) +
                    QStringLiteral(": ") + com::standardErrorText(errorNumber),
                kOkOnly, QString());
}

QString GetDirectoryPart(const QString& path) {
    const qsizetype separator = lastSeparator(path);
    return separator < 0 ? QString() : path.left(separator + 1);
}

QString fileNameOf(const QString& path) { return path.mid(lastSeparator(path) + 1); }

QString RemoveAll(const QString& text, const QString& find) {
    // An empty search text is found at every position, so the loop below would never end.
    if (find.isEmpty())
        return text;
    QString working = text;
    // The search starts again from the front after each removal, which catches text that closes
    // up: taking "ab" out of "aabb" leaves "ab" and then nothing.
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
    // A path that ends in a separator names no file.
    if (pattern.isEmpty())
        return false;
    // Wildcards count in the file name only; the folder is taken literally.
    const bool wildcard = pattern.contains(u'*') || pattern.contains(u'?');
    if (!wildcard)
        return info.dir().entryList(QDir::Files).contains(pattern);
    // Only "*" and "?" are wildcards: every other character, brackets among them, stands for itself.
    QString expression;
    // Builds a regular expression one character at a time: "a?.tx*" becomes "a.\.tx.*", with the
    // dot of the name escaped.
    for (const QChar c : pattern)
        expression += c == u'*' ? QStringLiteral(".*") : c == u'?' ? QStringLiteral(".") : QRegularExpression::escape(QString(c));
    // Anchored so that the whole name has to fit: "a?.txt" finds "ab.txt" but not "xab.txt".
    const QRegularExpression match(QRegularExpression::anchoredPattern(expression), QRegularExpression::CaseInsensitiveOption);
    const QStringList names = info.dir().entryList(QDir::Files);
    return std::any_of(names.cbegin(), names.cend(), [&match](const QString& name) { return match.match(name).hasMatch(); });
}

QString MakeUniqueFileName(const QString& path) {
    const QString folder = GetDirectoryPart(path);
    QString candidate = path;
    while (FileExists(candidate)) {
        const QString name = fileNameOf(candidate);
        // Cut at the first dot, so "log.v1.txt" becomes "log_1.v1.txt".
        const qsizetype dot = name.indexOf(u'.');
        QString base = dot < 0 ? name : name.left(dot);
        const QString extension = dot < 0 ? QString() : name.mid(dot);
        // A single digit behind an underscore is counted up instead of getting a second suffix:
        // "log_1" becomes "log_2", and "log_9" becomes "log_10". "log_10" no longer has the
        // underscore next to its last digit, so "log_10_1" follows it.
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

// Only the part behind the last separator is cleared, so "C:\out\a*b?.txt" gives "C:\out\ab.txt".
// A slash inside an intended name counts as a separator and stays. Blanks at the ends of both
// parts are trimmed.
QString MakeValidFileName(const QString& path) {
    QString name = fileNameOf(path);
    for (const QChar character : kInvalidFileNameCharacters)
        name = RemoveAll(name, QString(character));
    return GetDirectoryPart(path).trimmed() + name.trimmed();
}

// For "clsid:K:|A|B" the rest after the first colon is "K:|A|B"; K is split off at the next colon,
// the leading "|" is dropped, and "A|B" is cut into A and B. Without the marker classId is empty
// and the whole link is taken as the parts. On False both parts keep their old values, though
// classId has been set. Text behind a further "|" is ignored.
bool ParseClsidLink(const QString& link, QString& classId, QString& firstPart, QString& secondPart) {
    QString rest = link;
    classId.clear();
    if (link.contains(QLatin1String(kClsidMarker))) {
        rest = link.mid(link.indexOf(u':') + 1);
        const qsizetype colon = rest.indexOf(u':');
        // Without a second colon left(-1) returns the whole rest as the class id; nothing remains
        // for the parts and the answer is False.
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

// The window stays top-most until SetWindowNotOnTop is called for it.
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

void raiseWindow(qint32 windowHandle) {
    namespace w = ui::winapi;
    w::ShowWindow(windowHandle, w::SW_SHOW);
    // Two steps: top-most lifts the window above the others, and taking that state away again
    // leaves it above the ordinary windows. The zero position and size are ignored because of
    // SWP_NOMOVE and SWP_NOSIZE.
    w::SetWindowPos(windowHandle, w::HWND_TOPMOST, 0, 0, 0, 0, w::SWP_NOMOVE | w::SWP_NOSIZE);
    w::SetWindowPos(windowHandle, w::HWND_NOTOPMOST, 0, 0, 0, 0, w::SWP_NOMOVE | w::SWP_NOSIZE);
}

bool raiseIfTitled(qint32 windowHandle, const QString& prefix) {
    // An empty prefix fits every title, so the first window asked about would be raised.
    if (!ui::winapi::GetWindowTextA(windowHandle).toUpper().startsWith(prefix.toUpper()))
        return true;
    raiseWindow(windowHandle);
    return false;
}

QString& windowTitle() {
    static QString prefix;
    return prefix;
}

bool ShowWindowByTitleProc(qint32 windowHandle) { return raiseIfTitled(windowHandle, windowTitle()); }
bool ShowVeltraWindowProc(qint32 windowHandle) { return raiseIfTitled(windowHandle, QLatin1String(kVeltraTitle)); }

int32_t ActivateWindowByTitle(const QString& prefix) {
    // Has to be set before the enumeration, because ShowWindowByTitleProc takes no prefix and
    // reads it from here.
    windowTitle() = prefix;
    bool raised = false;
    ui::winapi::EnumWindows([&](qint32 hwnd) {
        // The callback's false means raised, so it is turned round for the result and turned back
        // to stop the enumeration at the first match.
        raised = !ShowWindowByTitleProc(hwnd);
        return !raised;
    });
    return raised ? 0 : 1;
}

}  // namespace modelling::helpers
