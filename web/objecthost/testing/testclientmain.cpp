// A client of the host in a process of its own, driven by lines on standard
// input: "start <interval>" creates a connector with that keep-alive
// interval, pings it four times per interval and answers the host's process
// id and its own; "ping" stops the pings, pings once and answers "ok" or "error 0x...".

#include "com/activation.h"
#include "com/dispatch.h"
#include "com/error.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <string>

#include <unistd.h>

namespace {

void answer(const QString& text) {
    std::fputs((text + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    com::Ptr<com::Dispatchable> connector;
    com::Ptr<com::Dispatchable> viewData;
    QTimer pings;
    QObject::connect(&pings, &QTimer::timeout, [&] {
        try {
            com::callMethod(*connector, "ping");
        } catch (const com::Error&) {
            pings.stop();
        }
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            QCoreApplication::quit();
            return;
        }
        const QStringList words = QString::fromStdString(line).split(u' ', Qt::SkipEmptyParts);
        try {
            if (words.value(0) == u"start") {
                const int32_t interval = words.value(1).toInt();
                connector = com::createObject(QStringLiteral("VlProxy.Connector"));
                com::callMethod(*connector, "setKeepAliveInterval", interval);
                viewData = com::callMethod(*connector, "createObj", QStringLiteral("VlIPOS.IPOS")).toObject();
                pings.start(interval / 4);
                answer(com::getProperty(*viewData, "ProcessId").toString() + u' ' + QString::number(::getpid()));
            } else if (words.value(0) == u"ping") {
                pings.stop();
                com::callMethod(*connector, "ping");
                answer(QStringLiteral("ok"));
            }
        } catch (const com::Error& e) {
            answer(QStringLiteral("error 0x%1").arg(uint32_t(e.number()), 8, 16, QLatin1Char('0')));
        }
    });
    return QCoreApplication::exec();
}
