#include "modelling/shared/addinproject.h"
#include "modelling/shared/documentfile.h"
#include "modelling/shared/pathmaker.h"
#include "modelling/shared/pathmap.h"

#include <QDir>

#include <gtest/gtest.h>

namespace modelling {
namespace {

struct SplitCase {
    const char* list;
    QStringList fragments;
};

TEST(ModellingSharedPathMap, SplitsListIntoFragments) {
    const SplitCase cases[] = {
        {R"(C:\a\;D:\b)", {R"(C:\a)", R"(D:\b)"}},
        {R"(C:\a;D)", {R"(C:\a)"}},
        {"", {}},
        {R"(C:\a\\)", {R"(C:\a\)"}},                 // one trailing backslash only
        {R"(;C:\a;;D:\b;)", {R"(C:\a)", R"(D:\b)"}},  // empty fragments skipped
        {R"( C:\A b )", {R"( C:\A b )"}},            // blanks and case kept
    };
    for (const SplitCase& c : cases) {
        PathMap map;
        map.SetPathMap(QStringLiteral("$PROJ"), QString::fromUtf8(c.list));
        EXPECT_EQ(map.GetPathFragments(), c.fragments) << c.list;
        EXPECT_EQ(map.GetName(), QStringLiteral("$PROJ"));
    }
}

TEST(ModellingSharedPathMaker, VariableNameUpToFirstSeparator) {
    const std::pair<const char*, const char*> cases[] = {
        {R"($PROJ\sub\x.vls)", "$PROJ"},
        {"$PROJ/sub/x.vls", "$PROJ"},
        {"$PROJ", "$PROJ"},
        {R"(C:\x)", R"(C:\x)"},
        {"", ""},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(PathMaker::getVarName(QString::fromUtf8(path)), QString::fromUtf8(name)) << path;
}

TEST(ModellingSharedPathMaker, ExpandsOneCandidatePerFragmentInOrder) {
    PathMap map;
    map.SetDelimitedPath(QStringLiteral(R"(C:\p;\\srv\share\p)"));
    EXPECT_EQ(PathMaker::Expand(QStringLiteral(R"($PROJ\x\y.vls)"), map),
              (QStringList{QStringLiteral(R"(C:\p\x\y.vls)"), QStringLiteral(R"(\\srv\share\p\x\y.vls)")}));
    EXPECT_EQ(PathMaker::Expand(QStringLiteral("$OTHER/x.vls"), map),
              (QStringList{QStringLiteral(R"(C:\p\x.vls)"), QStringLiteral(R"(\\srv\share\p\x.vls)")}));
    EXPECT_EQ(PathMaker::Expand(QStringLiteral("$PROJ\\"), map),
              (QStringList{QStringLiteral("C:\\p\\"), QStringLiteral("\\\\srv\\share\\p\\")}));
    EXPECT_TRUE(PathMaker::Expand(QStringLiteral(R"(C:\x\y.vls)"), map).isEmpty());
    EXPECT_TRUE(PathMaker::Expand(QStringLiteral("$PROJ"), map).isEmpty());
    EXPECT_TRUE(PathMaker::Expand(QStringLiteral(R"($PROJ\x)"), PathMap()).isEmpty());
}

TEST(ModellingSharedAddInProject, ModelSetIgnoresCaseAndBlanks) {
    AddInProject project;
    EXPECT_TRUE(project.VeltraProject().isNothing());
    EXPECT_TRUE(project.UserID().isEmpty());
    project.AddModelGuid(QStringLiteral("{ab-1}"));
    project.AddModelGuid(QStringLiteral("{AB-1}"));
    project.AddModelGuid(QStringLiteral("  "));
    EXPECT_EQ(project.ModelGuidCount(), 1);
    EXPECT_TRUE(project.ModelGuidExists(QStringLiteral("{Ab-1}")));
    EXPECT_FALSE(project.ModelGuidExists(QString()));
    project.RemoveModelGuid(QStringLiteral("{missing}"));
    project.RemoveModelGuid(QStringLiteral("{AB-1}"));
    EXPECT_EQ(project.ModelGuidCount(), 0);
    project.AddModelGuidCollection({QStringLiteral("{a}"), QStringLiteral("{b}")});
    EXPECT_EQ(project.GetModelGuidCollection().size(), 2);
    EXPECT_TRUE(project.ModelGuidExists(QStringLiteral("{B}")));
}

TEST(ModellingSharedDocumentFile, TheNameBecomesOneFileOfTheFolderOrNone) {
    const QString folder = QDir::cleanPath(QDir::tempPath() + QStringLiteral("/project"));
    const QString inFolder = folder + u'/';
    struct Case {
        QString name;
        QString extension;
        QString path;  // "" for none
    };
    const Case cases[] = {
        {QStringLiteral("Log on"), QStringLiteral("vld"), inFolder + QStringLiteral("Log on.vld")},
        {QStringLiteral("Anmeldung für Käufer €"), QStringLiteral("vld"), inFolder + QStringLiteral("Anmeldung für Käufer €.vld")},
        {QStringLiteral("..\\..\\x"), QStringLiteral("vld"), inFolder + QStringLiteral("x.vld")},
        {QStringLiteral("../../x"), QStringLiteral("vld"), inFolder + QStringLiteral("x.vld")},
        {QStringLiteral("a/b"), QStringLiteral("vld"), inFolder + QStringLiteral("ab.vld")},
        {QStringLiteral("in") + QChar(u'\0') + QStringLiteral("side"), QString(), inFolder + QStringLiteral("inside")},
        {QStringLiteral(" .hidden. "), QStringLiteral("vld"), inFolder + QStringLiteral("hidden.vld")},
        {QStringLiteral(".."), QStringLiteral("vld"), QString()},
        {QStringLiteral("."), QStringLiteral("vld"), QString()},
        {QStringLiteral("/"), QStringLiteral("vld"), QString()},
        {QStringLiteral("x"), QStringLiteral("/../../etc/y"), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(documentFilePath(folder, c.name, c.extension), c.path) << c.name.toStdString();
    // The folder in its stored form, with a trailing separator.
    EXPECT_EQ(documentFilePath(inFolder, QStringLiteral("n"), QString()), inFolder + u'n');
}

}  // namespace
}  // namespace modelling
