// regsvr <library>       registers the classes of a component library
// regsvr -u <library>    unregisters them
// regsvr -l              lists the registered classes
//
// regsvr -h | --help     prints the usage
//
// Exit codes: 0 done, 1 the library does not load, 2 a mistake in the command line, 3 not a
// component library, 4 the library's registration failed.

#include "com/error.h"
#include "com/hresult.h"
#include "com/module.h"
#include "com/registration.h"
#include "win/commandline.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>
#include <QTextStream>

namespace {

// There is no 2 here: mistakes in the command line go to refuse, whose result main returns.
enum ExitCode { kDone = 0, kCannotLoad = 1, kNotAComponent = 3, kFailed = 4 };

// Created on first use and kept until the program exits, when its destructor writes out what is
// still buffered.
QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}
QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

constexpr char kUsage[] =
    "usage: regsvr <library>      register the classes of a component library\n"
    "       regsvr -u <library>   unregister them\n"
    "       regsvr -l             list the registered classes\n"
    "       regsvr -h, --help     print this\n";

int list() {
    try {
        // registeredClasses finishes reading before the loop starts, so a read failure prints no
        // partial list.
        for (const com::ClassRegistration& r : com::registeredClasses()) {
            // The in-process server is shown when a class has both kinds.
            const QString server = !r.inprocServer.isEmpty() ? r.inprocServer : r.localServer;
            out() << r.progId << '\t' << r.clsid.toString() << '\t' << server << '\n';
        }
    } catch (const com::Error& e) {
        err() << "regsvr: cannot read the registered classes: " << e.description() << '\n';
        return kFailed;
    }
    return kDone;
}

// Checks the file, the load and the entry point in turn, each with its own message, then lets the
// library do the registering itself and reports the result.
int run(const QString& path, bool unregister) {
    const QFileInfo file(path);
    if (!file.exists()) {
        err() << "regsvr: " << path << ": no such file\n";
        return kCannotLoad;
    }
    // With an absolute path the loader opens this very file instead of searching the system's
    // library folders for the name.
    QLibrary library(file.absoluteFilePath());
    if (!library.load()) {
        err() << "regsvr: cannot load " << path << ": " << library.errorString() << '\n';
        return kCannotLoad;
    }
    const char* symbol = unregister ? com::kUnregisterServerSymbol : com::kRegisterServerSymbol;
    // The cast is right only if the library exports both symbols with the RegisterServerEntry
    // signature; resolve gives null for a symbol it does not have.
    auto entry = reinterpret_cast<com::RegisterServerEntry>(library.resolve(symbol));
    if (!entry) {
        err() << "regsvr: " << path << " is not a component library (it has no " << symbol << ")\n";
        return kNotAComponent;
    }
    const com::Hresult hr = entry();
    if (com::failed(hr)) {
        const com::Error e = com::errorFromHresult(hr);
        // The code is padded to eight hexadecimal digits, so E_FAIL shows as 0x80004005.
        err() << "regsvr: " << (unregister ? "unregistering " : "registering ") << path << " failed: "
              << e.description() << QStringLiteral(" (0x%1)").arg(uint32_t(hr), 8, 16, QChar(u'0')) << '\n';
        return kFailed;
    }
    out() << (unregister ? "unregistered " : "registered ") << file.absoluteFilePath() << '\n';
    return kDone;
}

}  // namespace

int main(int argc, char** argv) {
    // Help is answered before the application object is built.
    if (win::commandline::asksForHelp(argc, argv))
        return win::commandline::showUsage(kUsage);
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 1 && args[0] == QLatin1String("-l"))
        return list();
    // A single argument with a leading dash is never taken for a library, so "-u" without a path
    // falls through to the refusal.
    if (args.size() == 1 && !args[0].startsWith(u'-'))
        return run(args[0], false);
    if (args.size() == 2 && args[0] == QLatin1String("-u"))
        return run(args[1], true);
    // With no arguments the message is empty; "-u" alone gives "cannot use -u".
    return win::commandline::refuse("regsvr", args.isEmpty() ? QString() : QStringLiteral("cannot use ") + args.join(u' '), kUsage);
}
