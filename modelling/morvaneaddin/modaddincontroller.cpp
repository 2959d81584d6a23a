/*
 * Gathers the add-in's small shared procedures: form texts, file-name parts, help folders and
 * topics, SQL literals, and the building and naming of the upgrade log. Nothing is kept between
 * calls; resource texts, form utilities and the mediator arrive through AddinContext. The
 * procedures that catch com::Error turn it into an unchanged form, an empty string, false or
 * nothing done, and the help procedures also pass it to ReportError. CallHelp joins a help folder
 * and a file name into one topic, and InitializeXMLDoc relies on CreateXMLDocVersionHeader for the
 * node that has to come first.
 */
#include "modaddincontroller.h"

#include "addincontext.h"
#include "morvanemediator.h"

#include "com/activation.h"
#include "com/error.h"
#include "com/module.h"
#include "ui/helpservice.h"
#include "ui/services.h"
#include "vb/conversions.h"
#include "vb/format.h"
#include "xml/document.h"

#include <QFileInfo>

namespace morvaneaddin::modAddinController {

namespace helpers = modelling::helpers;

namespace {

constexpr int kFirstPrintableCode = 32;
constexpr QChar kCarriageReturn = u'\r';
constexpr QChar kLineFeed = u'\n';
constexpr QChar kLinkSeparator = u'|';
constexpr QChar kSubstitute = QChar(26);
// Each backslash makes the next character literal, so no separator of the locale gets into the SQL
// text. "mm" is the month after "yyyy" and the minutes after "hh": 29 February 2004, 13:05 gives
// "2004-02-29 13:05:00".
constexpr char kDatePattern[] = "yyyy\\-mm\\-dd hh\\:mm\\:ss";
constexpr char kTembuFolder[] = "tembu";
constexpr char kUpgradeLogName[] = "CalderPackageUpgradeLog.xml";
constexpr char kProjectExtension[] = ".vls";
constexpr char kLogVersion[] = "1.0";
constexpr char kLogRoot[] = "Log";
constexpr qint32 kLogCommentTexts[] = {1149, 1150, 1151};

QString libraryFolder() {
    // Only the address matters: it lies inside this library, which lets the module look-up find
    // this library's path and not the host program's.
    static const char anchor = 0;
    return QFileInfo(com::module::libraryPath(&anchor)).absolutePath();
}

// The folder before a whole "bin" (else "working") and "help"; nothing when it has neither.
std::optional<QString> helpFolder() {
    const QString folder = libraryFolder();
    // helpFolderOf hands back its argument when it finds no folder to replace, so an equal result
    // means "none".
    const QString help = dialogs::DialogUtilities::helpFolderOf(folder);
    if (help == folder)
        return std::nullopt;
    return help;
}

// `below` is joined even when it is empty, so "/x/help" becomes "/x/help/" for Ordal. The
// library's folder is returned without `below`. A com::Error is reported under `source`, and the
// result is then an empty string.
QString helpDir(AddinContext& context, const char* source, const QString& below) {
    try {
        if (const std::optional<QString> help = helpFolder())
            return *help + u'/' + below;
        return libraryFolder();
    } catch (const com::Error& error) {
        ReportError(context, QLatin1String(source), error.number());
        return QString();
    }
}

// Apostrophes doubled, a pair already doubled kept as it is.
QString doubledQuotes(const QString& text) {
    QString quoted;
    quoted.reserve(text.size() + 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        quoted += text.at(i);
        if (text.at(i) != u'\'')
            continue;
        // Steps over the second apostrophe of a pair, since one is added below anyway. A run thus
        // comes out with an even length: one gives two, two stay two, three give four. An odd run
        // would end the SQL literal early.
        if (i + 1 < text.size() && text.at(i + 1) == u'\'')
            ++i;
        quoted += u'\'';
    }
    return quoted;
}

}  // namespace

void SetFormFont(AddinContext& context, ui::Form& form) {
    try {
        context.utilities.setFormFont(form);
    } catch (const com::Error&) {
        // The form keeps its font.
    }
}

void LocalizeForm(AddinContext& context, ui::Form& form) {
    try {
        context.utilities.localizeForm(form);
    } catch (const com::Error&) {
        // The form keeps its design texts.
    }
}

QString GetFileNamePart(const QString& path, bool withoutExtension) {
    QString name = helpers::fileNameOf(path);
    if (withoutExtension) {
        // The first dot counts, not the last: "b.c.txt" gives "b". A name that begins with a dot
        // gives an empty string.
        const qsizetype dot = name.indexOf(u'.');
        if (dot >= 0)
            name.truncate(dot);
    }
    return name;
}

QString TembuHelpDir(AddinContext& context) {
    return helpDir(context, "modAddinController - TembuHelpDir", QLatin1String(kTembuFolder));
}

QString OrdalHelpDir(AddinContext& context) {
    return helpDir(context, "modAddinController - OrdalHelpDir", QString());
}

void CallHelp(AddinContext& context, qint32 ownerWindow, const QString& folder, const QString& file) {
    if (file.trimmed().isEmpty())
        return;
    try {
        SetWindowNotOnTop(ownerWindow);
        // Either separator at the end is accepted, because the help folders come both with one
        // ("/x/help/") and without ("/x/help/tembu").
        const QString base = folder.endsWith(u'/') || folder.endsWith(u'\\') ? folder : folder + u'/';
        ui::Services::current().help().showTopic(base + file, ownerWindow);
    } catch (const com::Error& error) {
        if (error.number() != 0)
            ReportError(context, QStringLiteral("modAddinController - CallHelp"), error.number());
    }
}

void ReportError(AddinContext& context, const QString& procedureName, int32_t errorNumber) {
    helpers::ReportError(context.texts(), procedureName, errorNumber);
}

int ShowMessage(const QString& prompt, int buttons, const QString& title, const QString&) {
    return helpers::ShowMessage(prompt, buttons, title);
}

bool ShowMorvaneWindowProc(AddinContext& context, qint32) {
    try {
        vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneApplication> application;
        // The mediator may be absent, may answer false or may leave the application empty; in each
        // case no window is raised and the result is still true.
        if (context.g_oMorvaneMediator && context.g_oMorvaneMediator->getMorvaneApplication(application) &&
            application) {
            const qint32 window = application->getShellWindowHandle();
            if (window > 0)
                helpers::raiseWindow(window);
        }
    } catch (const com::Error&) {
        // Nothing raised.
    }
    return true;
}

// Only codes 0 to 31 count, so a tab is found even when CR and LF are allowed, while code 127 is
// not. An empty text has none.
bool HasControlChars(const QString& text, bool allowCrLf) {
    for (const QChar character : text) {
        if (character.unicode() >= kFirstPrintableCode)
            continue;
        if (allowCrLf && (character == kCarriageReturn || character == kLineFeed))
            continue;
        return true;
    }
    return false;
}

// The test comes first so that a text such as "x" gives 0 and is never converted.
int32_t NumericOrZero(const com::Variant& value) { return vb::isNumeric(value) ? value.toLong() : 0; }

QString FormatSqlValue(const com::Variant& value, bool emptyAsNull, int type) {
    // A type other than 0 overrides the value's own, and the value is then converted to it in the
    // chosen branch. Nothing is caught here, so a failed conversion reaches the caller.
    const com::VarType kind = type == 0 ? value.type() : static_cast<com::VarType>(type);
    switch (kind) {
    case com::VarType::Integer:
    case com::VarType::Long:
    case com::VarType::Single:
    case com::VarType::Double:
    case com::VarType::Currency:
        if (emptyAsNull && NumericOrZero(value) == 0)
            return QStringLiteral("NULL");
        return vb::format(value);
    case com::VarType::Date:
        return QStringLiteral("{ ts '") + vb::formatDate(value.toDate(), QLatin1String(kDatePattern)) +
               QStringLiteral("'}");
    case com::VarType::String: {
        QString text = value.toString();
        // Only a text of length 0 becomes NULL; one made of blanks goes on and ends as '' below.
        if (emptyAsNull && text.isEmpty())
            return QStringLiteral("NULL");
        // The separator is replaced before the quoting; neither step touches the other's
        // characters. "O'Brien|X" becomes O''Brien, character 26, X.
        text = doubledQuotes(text.replace(kLinkSeparator, kSubstitute));
        if (text.trimmed().isEmpty())
            return QStringLiteral("''");
        return u'\'' + text + u'\'';
    }
    case com::VarType::Boolean:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    // Types not listed above, Byte among them, end here whatever they hold: a Byte of 3 gives
    // NULL.
    default:
        return QStringLiteral("NULL");
    }
}

bool CreateXMLDocVersionHeader(const com::Ptr<xml::Document>& document, const QString& version) {
    try {
        const com::Ptr<xml::Node> declaration = document->createProcessingInstruction(
            QStringLiteral("xml"),
            QStringLiteral("version=\"") + version + QStringLiteral("\" standalone=\"yes\""));
        if (!declaration)
            return false;
        document->appendChild(declaration);
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

// Expects an empty document, as it appends a declaration and a root and XML allows one of each.
// The nodes must be added in this order, because the declaration has to stand first. On failure
// the nodes already added stay, so a document that got false should not be used.
bool InitializeXMLDoc(AddinContext& context, const com::Ptr<xml::Document>& document) {
    if (!document)
        return false;
    try {
        document->setAsync(true);
        document->setPreserveWhiteSpace(false);
        document->setValidateOnParse(true);
        if (!CreateXMLDocVersionHeader(document, QLatin1String(kLogVersion)))
            return false;
        QString comment;
        // The texts are joined in the order of their ids with nothing between them, so any spacing
        // has to be in the resources.
        for (const qint32 id : kLogCommentTexts)
            comment += context.text(id);
        document->appendChild(document->createComment(comment));
        document->appendChild(document->createElement(QLatin1String(kLogRoot)));
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

QString GetUpgradeLogFileName(const com::LateBound& project) {
    if (!project)
        return QString();
    try {
        // Refreshed before the path is read below. An error here, or in creating the component,
        // gives an empty string.
        project.call("Refresh", false);
        const com::LateBound files(com::createObject(u"VlGeneralServices.Files"));
        const QString path = files.call("TranslatePathToUNC", project.get("VLSFilepath").toString()).toString();
        // The folder keeps its closing separator, so the log's name can be appended directly:
        // "/srv/p/x.vls" gives "/srv/p/CalderPackageUpgradeLog.xml". A path without a folder gives
        // an empty string.
        const QString folder = GetDirectoryPart(path);
        if (!path.contains(QLatin1String(kProjectExtension)) || folder.isEmpty())
            return QString();
        return folder + QLatin1String(kUpgradeLogName);
    } catch (const com::Error&) {
        return QString();
    }
}

}  // namespace morvaneaddin::modAddinController
