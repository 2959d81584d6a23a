/*
 * Builds small sets of XML files that a model reader has to refuse, together with the exact text
 * of each refusal. hostileModels gives the cases with placeholders still in them;
 * writeHostileModel fills these in and writes the files, while refusal fills them in for the
 * expected message. Both take the model file's name from modelFileName, so a test must pass the
 * same folder and suffix to the two calls, or the path in the message will not match the file on
 * disk.
 */
#include "morvane/testing/hostilemodels.h"

#include "testing/textfile.h"

#include <QDir>

namespace morvane::testing {

namespace {

constexpr char kModelBase[] = "Hostile";

// A model file: "%1" is its root element, "%2" the elements below its model element.
QByteArray modelFile(const char* elements) {
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<%1 version=\"1\" id=\"{H-MODEL}\">\n"
                             "  <element id=\"{H-ROOT}\" metaclass=\"Model\" name=\"Hostile\">\n") +
           QByteArray(elements) +
           QByteArrayLiteral("  </element>\n"
                             "</%1>\n");
}

// A unit file whose root package has the id and holds the elements.
QByteArray unitFile(const char* id, const char* elements) {
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<morvane-unit version=\"1\" model=\"{H-MODEL}\">\n"
                             "  <element id=\"") +
           QByteArray(id) + QByteArrayLiteral("\" metaclass=\"Package\" name=\"Unit\">\n") + QByteArray(elements) +
           QByteArrayLiteral("  </element>\n"
                             "</morvane-unit>\n");
}

// Stands for the model file's name, which is known only once a suffix is given. As a file name it
// is compared whole; inside contents and reasons it is replaced as text, so the literals that
// spell it out must stay equal to it.
const QString kModel = QStringLiteral("%MODEL%");

}  // namespace

std::vector<HostileModel> hostileModels() {
    const char* const unitA = "    <unit file=\"A.mdu\" id=\"{H-A}\" metaclass=\"Package\"/>\n";
    return {
        {"a unit holding itself",
         {{kModel, modelFile(unitA)}, {QStringLiteral("A.mdu"), unitFile("{H-A}", unitA)}},
         QStringLiteral("A.mdu"),
         QStringLiteral("line 4: the unit \"A.mdu\" is stored inside itself (a cycle of units).")},
        {"a cycle of two units",
         {{kModel, modelFile(unitA)},
          {QStringLiteral("A.mdu"), unitFile("{H-A}", "    <unit file=\"B.mdu\" id=\"{H-B}\" metaclass=\"Package\"/>\n")},
          {QStringLiteral("B.mdu"), unitFile("{H-B}", unitA)}},
         QStringLiteral("B.mdu"),
         QStringLiteral("line 4: the unit \"A.mdu\" is stored inside itself (a cycle of units).")},
        {"the model named as its own unit",
         {{kModel, modelFile("    <unit file=\"%MODEL%\" id=\"{H-A}\" metaclass=\"Package\"/>\n")}},
         kModel,
         QStringLiteral("line 4: the unit \"%MODEL%\" is stored inside itself (a cycle of units).")},
        {"a unit file named twice",
         {{kModel, modelFile("    <unit file=\"A.mdu\" id=\"{H-A}\" metaclass=\"Package\"/>\n"
                             "    <unit file=\"A.mdu\" id=\"{H-B}\" metaclass=\"Package\"/>\n")},
          {QStringLiteral("A.mdu"), unitFile("{H-A}", "")}},
         kModel,
         QStringLiteral("line 5: the unit file \"A.mdu\" is named twice.")},
        {"two elements of one id",
         {{kModel, modelFile("    <element id=\"{H-P}\" metaclass=\"Package\" name=\"One\"/>\n"
                             "    <element id=\"{H-P}\" metaclass=\"Package\" name=\"Two\"/>\n")}},
         kModel,
         QStringLiteral("line 5: two elements carry the id {H-P}.")},
        {"an element carrying its owner's id",
         {{kModel, modelFile("    <element id=\"{H-P}\" metaclass=\"Package\" name=\"One\">\n"
                             "      <element id=\"{H-P}\" metaclass=\"UseCase\" name=\"Two\"/>\n"
                             "    </element>\n")}},
         kModel,
         QStringLiteral("line 5: the element {H-P} carries the id of an element that owns it.")},
        {"a unit's element carrying an id of the model",
         {{kModel, modelFile("    <element id=\"{H-P}\" metaclass=\"Package\" name=\"One\"/>\n"
                             "    <unit file=\"A.mdu\" id=\"{H-A}\" metaclass=\"Package\"/>\n")},
          {QStringLiteral("A.mdu"), unitFile("{H-A}", "    <element id=\"{H-P}\" metaclass=\"UseCase\" name=\"Two\"/>\n")}},
         QStringLiteral("A.mdu"),
         QStringLiteral("line 4: two elements carry the id {H-P}.")},
        {"a unit carrying its owner's id",
         {{kModel, modelFile("    <unit file=\"A.mdu\" id=\"{H-ROOT}\" metaclass=\"Package\"/>\n")},
          {QStringLiteral("A.mdu"), unitFile("{H-ROOT}", "")}},
         kModel,
         QStringLiteral("line 4: the element {H-ROOT} carries the id of an element that owns it.")},
    };
}

namespace {

QString modelFileName(const QString& suffix) { return QLatin1String(kModelBase) + QLatin1Char('.') + suffix; }

}  // namespace

QString refusal(const HostileModel& model, const QString& folder, const QString& suffix) {
    const QString modelName = modelFileName(suffix);
    const QString file = model.refusedFile == kModel ? modelName : model.refusedFile;
    // Both values go in through one arg call, so a "%1" or "%2" within the folder's path is not
    // taken for a placeholder.
    return QStringLiteral("The model file \"%1\" cannot be used: %2")
        .arg(QDir(folder).filePath(file), QString(model.reason).replace(kModel, modelName));
}

QString writeHostileModel(const HostileModel& model, const QString& folder, const QString& suffix) {
    const QString modelName = modelFileName(suffix);
    // Any suffix but exactly "mdx" gets the foreign root element.
    const QByteArray root = suffix == QLatin1String("mdx") ? QByteArrayLiteral("morvane-model") : QByteArrayLiteral("foreign-model");
    QDir().mkpath(folder);
    for (const auto& [name, bytes] : model.files) {
        QByteArray content = bytes;
        content.replace("%MODEL%", modelName.toUtf8());
        if (name == kModel) {
            // Changes the opening and the closing tag alike, which keeps the XML well formed.
            content.replace("%1", root);
        }
        // File names are the same from case to case (Hostile.mdx, A.mdu), so cases that must exist
        // side by side need folders of their own.
        testing_env::writeFile(QDir(folder).filePath(name == kModel ? modelName : name), content);
    }
    return QDir(folder).filePath(modelName);
}

}  // namespace morvane::testing
