#include "testing/handmadebaseline.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace createprojfrombl::testing {

QString guid(char kind, int n) {
    return QStringLiteral("{%1%2-0000-4000-8000-000000000000}").arg(int(kind), 2, 16, QLatin1Char('0')).arg(n, 6, 10, QLatin1Char('0')).toUpper();
}

void HandMade::write(const QString& folder) const {
    const QDir dir(folder);
    const auto put = [&](const QString& name, const QString& text) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    };
    const QString attribute = QStringLiteral(
        "<Attribute Label=\"%1\" Rank=\"1\" AutoSuspect=\"False\" Required=\"False\" DataType=\"%2\" DefaultValue=\"x\""
        " Flags=\"0\" Description=\"\" FieldProperties=\"%3\" ID=\"%4\">%5</Attribute>");
    put(QStringLiteral("ProjectStructure.XML"),
        QStringLiteral("<PROJECT><Attributes>") + attribute.arg(QStringLiteral("Note"), QStringLiteral("1"), QString(), guid('A', 1), QString()) +
            attribute.arg(QStringLiteral("Link"), QStringLiteral("1"), QStringLiteral("plexorconnector.connector"), guid('A', 2), QString()) +
            attribute.arg(QStringLiteral("Choice"), QStringLiteral("0"), QString(), guid('A', 3),
                          QStringLiteral("<ListItems><ListItem ItemText=\"one\" ItemRank=\"1\" Default=\"True\" ID=\"%1\"/>"
                                         "<ListItem ItemText=\"two\" ItemRank=\"2\" Default=\"True\" ID=\"%2\"/></ListItems>")
                              .arg(guid('B', 1), guid('B', 2))) +
            QStringLiteral("</Attributes><RequirementTypes><RequirementType Name=\"Software\" Description=\"\" RequirementPrefix=\"SR\""
                           " RequirementMustContain=\"\" RequirementColor=\"0\" RequirementStyle=\"0\" InitialReqNumber=\"1\""
                           " LastReqNumber=\"3\" AllowExternalReferences=\"False\" ID=\"%1\"><Attributes><Attribute ID=\"%2\"/>"
                           "<Attribute ID=\"%3\"/><Attribute ID=\"%4\"/></Attributes></RequirementType></RequirementTypes>")
                .arg(guid('C', 1), guid('A', 1), guid('A', 2), guid('A', 3)) +
            QStringLiteral("<DocumentTypes><DocumentType Name=\"Spec\" Description=\"\" FileExtension=\"sdoc\" DefaultRequirementName=\"\""
                           " DefaultRequirementTypeGUID=\"%1\" TemplateName=\"\" TemplateFileName=\"\" TemplateDescription=\"\""
                           " TemplateHelpFile=\"\" ID=\"%2\"/><DocumentType Name=\"Other\" Description=\"\" FileExtension=\"odoc\""
                           " DefaultRequirementName=\"\" DefaultRequirementTypeGUID=\"%3\" TemplateName=\"\" TemplateFileName=\"\""
                           " TemplateDescription=\"\" TemplateHelpFile=\"\" ID=\"%4\"/></DocumentTypes></PROJECT>")
                .arg(guid('C', 1), guid('D', 1), guid('C', 9), guid('D', 2)));
    put(QStringLiteral("ProjectUserGroups.XML"),
        QStringLiteral("<PROJECT><Groups><Group NAME=\"Writers\" DESCRIPTION=\"w\" ProjectAccessRights=\"1\" DocTypeAccessRights=\"1\""
                       " ReqTypeAccessRights=\"1\" AttributeAccessRights=\"1\" ListItemAccessRights=\"1\" ID=\"%1\"/></Groups>"
                       "<Users/></PROJECT>").arg(guid('G', 1)));
    put(QStringLiteral("PackageList.XML"), QStringLiteral("<PROJECT><Pkg GUID=\"%1\" ParentID=\"0\"/><Pkg GUID=\"%2\" ParentID=\"%1\"/>"
                                                         "<Pkg GUID=\"%3\" ParentID=\"0\"/></PROJECT>")
                                               .arg(guid('P', 1), guid('P', 2), guid('P', 3)));
    const QString group = QStringLiteral("<Group><GUID>%1</GUID><Name>%2</Name><PackageAccessRights>15</PackageAccessRights>"
                                         "<RequirementAccessRights>-1</RequirementAccessRights><DocumentAccessRights></DocumentAccessRights>"
                                         "<ViewAccessRights>3</ViewAccessRights></Group>");
    const QString req = QStringLiteral(
        "<Req><GUID>%1</GUID><Tag>%2</Tag><LCTag>0</LCTag><LTNum>%2</LTNum><RPre>%3</RPre><RText>%4</RText><RName>%5</RName>"
        "<Flags>0</Flags><RTID>%6</RTID>%7</Req>");
    const QString firstDetails = QStringLiteral(
        "<RDInfo><BM>b1</BM><BMDoc>%1</BMDoc><DPos>40000</DPos><LDText>7</LDText></RDInfo>"
        "<LVs><LV><UDF>%2</UDF><LGUID>%3</LGUID></LV></LVs><FVs><FV><FGUID>%4</FGUID><FTxt>v|w</FTxt></FV>"
        "<FV><FGUID>%5</FGUID><FTxt>CR-7</FTxt></FV></FVs>").arg(guid('E', 1), guid('A', 3), guid('B', 2), guid('A', 1), guid('A', 2));
    put(guid('P', 1) + QStringLiteral(".XML"),
        QString(QStringLiteral("<PROJECT><Pkg><PkgName>Root|Name</PkgName><PkgDesc>top</PkgDesc><Docs><Doc><GUID>%1</GUID><DocName>Spec one</DocName>"
                       "<DocDescription></DocDescription><DocTypeGUID>%2</DocTypeGUID><ItemLabel>1</ItemLabel><FileName>%3</FileName>"
                       "<FileExtension>sdoc</FileExtension><FileDateTime>2021-02-03 04:05:06</FileDateTime><FileSize>8</FileSize>"
                       "<FileFlags></FileFlags><FileVersion>2</FileVersion>%4</Doc></Docs>")
                .arg(guid('E', 1), docTypeOfDocument, fileName,
                     documentUser.isEmpty() ? QString()
                                            : QStringLiteral("<History><RVer><VNum>1.0001</VNum><VLbl>first</VLbl><VUGUID>%1</VUGUID>"
                                                             "<VDate>2021-02-03 04:05:06</VDate><VResn>made</VResn><RTextFlag>0</RTextFlag>"
                                                             "</RVer></History>").arg(documentUser)) +
            QStringLiteral("<PackageSecurity><Groups>") + group.arg(guid('G', 1), QStringLiteral("Writers")) +
            (extraGroup.isEmpty() ? QString() : group.arg(guid('G', 9), extraGroup)) +
            QStringLiteral("</Groups></PackageSecurity><Pkgs><Pkg><GUID>%1</GUID></Pkg></Pkgs><Requirements>").arg(guid('P', 2)) +
            req.arg(guid('R', 1), QStringLiteral("1"), QStringLiteral("SR1"), QStringLiteral("line1\nline|2"), QStringLiteral("a|b"),
                    guid('C', 1), firstDetails) +
            req.arg(guid('R', 2), QStringLiteral("2"), QStringLiteral("SR1.1"), QStringLiteral("child"), QString(), guid('C', 1), QString()) +
            req.arg(guid('R', 3), QStringLiteral("3"), QStringLiteral("SR9.1"), QStringLiteral("orphan"), QString(), guid('C', 1), QString()) +
            QStringLiteral("</Requirements></Pkg></PROJECT>"))
            .replace(QStringLiteral("<RName></RName>"), QString()));  // the later ones have no name
    put(guid('P', 2) + QStringLiteral(".XML"), QStringLiteral("<PROJECT><Pkg><PkgName>Child</PkgName></Pkg></PROJECT>"));
    QFile doc(dir.filePath(QStringLiteral("specone.doc")));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.write(documentBytes);
}

}  // namespace createprojfrombl::testing
