/*
 * Supplies the rest of the program with resource texts, registry paths and error messages. Text
 * lookups go through one lazily loaded resource library, and they throw com::Error when it could
 * not be loaded. The two reporting functions therefore carry built-in English texts to fall back
 * on, so an error can be shown even without the library. Error sources are chains joined by "->",
 * with the outermost procedure first.
 */
#include "modmain.h"

#include "opendatabase.h"

#include "com/error.h"
#include "repository/resources/resourceservices.h"
#include "ui/form.h"
#include "ui/services.h"
#include "ui/textsource.h"
#include "win/process.h"
#include "win/registry.h"

#include <QGuiApplication>
#include <QScreen>

#include <memory>

using namespace Qt::StringLiterals;

namespace reqnameconv::modMain {
namespace {

constexpr int kInformationOk = 64;
constexpr int kCriticalOk = 16;
constexpr int32_t kErrorHead = 23506;
constexpr int32_t kStartupHead = 10008;
constexpr int32_t kTitle = 200;
// Both constants are negative as signed 32-bit numbers, which is why ShownErrorNumber tests
// against -1 as its upper end.
constexpr int32_t kObjectErrorFirst = int32_t(0x80040001);
constexpr int32_t kObjectErrorBase = int32_t(0x80040000);
const QString kApplicationKey = u"Software\\Sefton Software\\Veltra\\4.0\\Application"_s;
const QString kPreferencesKey = u"Software\\Sefton Software\\Veltra\\4.0\\Preferences"_s;
const QString kBinSuffix = u"\\BIN"_s;

const repository::ResourceServices* resources() {
    // The static is initialised once, on the first call. A failed load is kept as null too, so
    // later calls do not try again.
    static const std::unique_ptr<repository::ResourceServices> texts = [] {
        auto loaded = std::make_unique<repository::ResourceServices>();
        if (!loaded->load(repository::ComponentName{u"VlReqNameConvWiz.exe"_s},
                          repository::LibraryPath{win::applicationFolder() + u"\\VlReqNameConvRes.dll"_s}))
            loaded.reset();
        return loaded;
    }();
    return texts.get();
}

class JoinedTexts final : public ui::TextSource {
public:
    QString text(qint32 id) const override { return GetJoinedResourceText(id); }
};

QString errorText(const com::Error& error, const QString& source) {
    return source + u"\r\n"_s + QString::number(ShownErrorNumber(error.number())) + u": "_s + error.description();
}

}  // namespace

bool ResourcesLoaded() { return resources() != nullptr; }

QString ResourceText(int32_t id, const QStringList& values) {
    const auto* texts = resources();
    if (texts == nullptr)
        throw com::Error(int32_t(0x80004005), u"VlResourceServices.Resource"_s, u"The resource library is not loaded."_s);
    return texts->text(id, values);
}

QString GetJoinedResourceText(int32_t id) {
    const auto* texts = resources();
    if (texts == nullptr)
        throw com::Error(int32_t(0x80004005), u"VlResourceServices.Resource"_s, u"The resource library is not loaded."_s);
    return texts->joinedText(id);
}

void LocalizeForm(ui::Form& form) {
    // The text source is a temporary that lives only until this statement ends, so it serves this
    // one call.
    form.localize(JoinedTexts());
}

void CenterForm(ui::Form& form) {
    const QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    // Without any screen the form stays where it is.
    if (screen == nullptr)
        return;
    const QRect area = screen->geometry();
    form.move(area.width() / 2 - form.width() / 2, area.height() / 2 - form.height() / 2);
}

QString GetVeltraInstallDirectory() {
    const auto path = win::readString(win::HKEY_CURRENT_USER, kApplicationKey, u"Path"_s);
    if (!path || !path->contains(kBinSuffix))
        return {};
    return path->chopped(kBinSuffix.size());
}

QString GetLocalWorkPath() {
    const QString work = win::readString(win::HKEY_CURRENT_USER, kPreferencesKey, u"LocalWorkPath"_s).value_or(QString());
    return work.isEmpty() ? GetVeltraInstallDirectory() : work;
}

QString StripTableMarker(const QString& tableName) {
    return tableName.contains(kTableMarker) ? tableName.mid(kTableMarker.size()) : tableName;
}

int32_t ShownErrorNumber(int32_t number) {
    // For example, 0x80040005 is shown as 5, while 429 is positive and stays 429. 0x80004005 lies
    // below the range and is shown unchanged, as -2147467259. The subtraction cannot overflow,
    // since the largest result comes from -1 and still fits.
    return number >= kObjectErrorFirst && number <= -1 ? number - kObjectErrorBase : number;
}

QString ChainSource(const QString& label, const QString& previous) {
    // The new label goes in front: label "A" with previous "B->C" gives "A->B->C". An empty
    // previous source adds no arrow, so splitting the chain never yields an empty last link from
    // it.
    return previous.isEmpty() ? label : label + u"->"_s + previous;
}

void ReportError(const com::Error& error, const QString& label, const QString& title) {
    QString head;
    // ResourceText throws when the library is not loaded. Catching that here keeps the second
    // failure from hiding the error being reported.
    try {
        head = ResourceText(kErrorHead);
    } catch (const com::Error&) {
        head = u"An error occurred:"_s;
    }
    // The source is where the error arose (the innermost link of the chain), not the wizard's own
    // procedures it passed through.
    const QString source = ChainSource(label, error.source()).split(u"->"_s).constLast();
    const QString text = head + u"\r\n\r\n"_s + source + u"\r\n\r\n"_s
                         + QString::number(ShownErrorNumber(error.number())) + u"\r\n\r\n"_s + error.description();
    ui::Services::current().messageBoxes().show(text, kInformationOk, title);
}

void ReportStartupFailure(const com::Error& error) {
    // Asked first because a failed load is itself one of the errors that main reports through this
    // function; ResourceText would then throw. Unlike ReportError, the message shows the whole
    // source chain.
    const bool loaded = ResourcesLoaded();
    const QString head = loaded ? ResourceText(kStartupHead) : QString::fromUtf16(kFallbackHead);
    const QString title = loaded ? ResourceText(kTitle) : QString::fromUtf16(kFallbackTitle);
    ui::Services::current().messageBoxes().show(
        head + u"\r\n\r\n"_s + errorText(error, ChainSource(u"VlReqNameConvWiz.modMain:Main"_s, error.source())), kCriticalOk,
        title);
}

}  // namespace reqnameconv::modMain
