// vlipos_road_reader <project file> <view name> <ladder length>
// Adds a ladder of traces to a saved trace-tree view's keys (RoadClient::addLadder), then reads the view through a host of its own (the C++ side of the web client's
// road) and prints, a line each: "guid", "type", "properties", "query" (Base64 of its UTF-8),
// "parts", "elements" and "requirements" with their values.
#include "roadclient.h"

#include "com/error.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

void print(const char* name, const QString& value) {
    std::printf("%s %s\n", name, value.toUtf8().constData());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: vlipos_road_reader <project file> <view name> <ladder length>\n");
        return 2;
    }
    bool ok = false;
    const int ladder = args[3].toInt(&ok);
    if (!ok || ladder < 0) {
        std::fprintf(stderr, "vlipos_road_reader: the ladder length is a whole number of 0 or more\n");
        return 2;
    }
    try {
        vlroad::RoadClient client;
        client.openProject(args[1]);
        const vlroad::SavedView view = client.savedView(args[2]);
        const com::Variant keys = client.viewKeys(view);
        client.addLadder(keys, ladder);
        const QStringList parts = client.traceTreeParts(keys, view);
        const vlroad::TreeCounts counts = vlroad::countTree(parts);
        print("guid", client.projectGuid());
        print("type", QString::number(view.type));
        print("properties", view.properties);
        print("query", QString::fromLatin1(view.query.toUtf8().toBase64()));
        print("parts", QString::number(parts.size()));
        print("elements", QString::number(counts.elements));
        print("requirements", QString::number(counts.requirements));
        com::callMethod(client.connector(), "setKeepAliveInterval", int32_t(1));
        return 0;
    } catch (const com::Error& e) {
        std::fprintf(stderr, "vlipos_road_reader: %s (0x%08x)\n", qPrintable(e.description()), unsigned(e.number()));
        return 1;
    }
}
