#include "testing/benchmarkbaseline.h"

#include <QFile>

#include <cstdlib>

namespace createprojfrombl::benchmarkbaseline {

QString guid(int kind, int n) {
    return QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(uint32_t(kind) << 24 | uint32_t(n), 8, 16, QLatin1Char('0')).toUpper();
}

void writeFile(const QDir& dir, const QString& name, const QString& text) {
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly))
        std::abort();
    f.write(text.toUtf8());
}

// The baseline folder: structure, package list and one file per package; `packages` of them
// hold requirements.
void writeBaseline(const QDir& dir, int requirements, int packages, int tracesPerRequirement) {
    QString structure = QStringLiteral("<PROJECT><Attributes>");
    QString links;
    for (int a = 1; a <= kValues; ++a) {
        structure += QStringLiteral("<Attribute Label=\"Value %1\" Rank=\"%1\" AutoSuspect=\"False\" Required=\"False\" DataType=\"1\""
                                    " DefaultValue=\"\" Flags=\"0\" Description=\"\" FieldProperties=\"\" ID=\"%2\"/>")
                         .arg(a)
                         .arg(guid(0xA, a));
        links += QStringLiteral("<Attribute ID=\"%1\"/>").arg(guid(0xA, a));
    }
    structure += QStringLiteral("</Attributes><RequirementTypes><RequirementType Name=\"Software\" Description=\"\" RequirementPrefix=\"SR\""
                                " RequirementMustContain=\"\" RequirementColor=\"0\" RequirementStyle=\"0\" InitialReqNumber=\"1\""
                                " LastReqNumber=\"%1\" AllowExternalReferences=\"False\" ID=\"%2\"><Attributes>%3</Attributes>"
                                "</RequirementType></RequirementTypes><DocumentTypes/></PROJECT>")
                     .arg(requirements)
                     .arg(guid(0xC, 1), links);
    writeFile(dir, QStringLiteral("ProjectStructure.XML"), structure);
    QString list = QStringLiteral("<PROJECT><Pkg GUID=\"%1\" ParentID=\"0\"/>").arg(guid(0xB, 0));
    QString children;
    for (int p = 1; p < kPackages; ++p) {
        list += QStringLiteral("<Pkg GUID=\"%1\" ParentID=\"%2\"/>").arg(guid(0xB, p), guid(0xB, 0));
        if (p < packages)
            children += QStringLiteral("<Pkg><GUID>%1</GUID></Pkg>").arg(guid(0xB, p));
    }
    writeFile(dir, QStringLiteral("PackageList.XML"), list + QStringLiteral("</PROJECT>"));
    const int perPackage = requirements / kPackages;
    int tag = 0;
    for (int p = 0; p < packages; ++p) {
        QString file = QStringLiteral("<PROJECT><Pkg><PkgName>Package %1</PkgName><PkgDesc>d</PkgDesc>").arg(p);
        if (p == 0)
            file += QStringLiteral("<Pkgs>") + children + QStringLiteral("</Pkgs>");
        file += QStringLiteral("<Requirements>");
        for (int r = 0; r < perPackage; ++r) {
            ++tag;
            file += QStringLiteral("<Req><GUID>%1</GUID><Tag>%2</Tag><LCTag>0</LCTag><LTNum>%2</LTNum><RPre>SR%2</RPre>"
                                   "<RText>The system shall do thing %2.</RText><RName>Requirement %2</RName><Flags>0</Flags>"
                                   "<RTID>%3</RTID><FVs>")
                        .arg(guid(0xE, tag))
                        .arg(tag)
                        .arg(guid(0xC, 1));
            for (int a = 1; a <= kValues; ++a)
                file += QStringLiteral("<FV><FGUID>%1</FGUID><FTxt>value %2 of %3</FTxt></FV>").arg(guid(0xA, a)).arg(a).arg(tag);
            file += QStringLiteral("</FVs><History>");
            for (int v = 1; v <= kRevisions; ++v)
                file += QStringLiteral("<RVer><VNum>1.000%1</VNum><VLbl>L%1</VLbl><VUGUID></VUGUID><VDate>2020-01-0%1 10:00:00</VDate>"
                                       "<VResn>change %1</VResn><RTextFlag>0</RTextFlag></RVer>")
                            .arg(v);
            file += QStringLiteral("</History>");
            if (tracesPerRequirement > 0) {
                file += QStringLiteral("<TTo>");
                const int first = tag - r;  // the package's first tag
                for (int k = 1; k <= tracesPerRequirement; ++k) {
                    const int other = first + (r + k) % perPackage;
                    file += QStringLiteral("<TReq><TRID>%1</TRID><TRVer>1.0000</TRVer><State>%2</State><TRTag>SR%3</TRTag></TReq>")
                                .arg(guid(0xE, other))
                                .arg(k % 2)
                                .arg(other);
                }
                file += QStringLiteral("</TTo>");
            }
            file += QStringLiteral("</Req>");
        }
        writeFile(dir, guid(0xB, p) + QStringLiteral(".XML"), file + QStringLiteral("</Requirements></Pkg></PROJECT>"));
    }
}

// The descriptor files and the project-wide files a creation run reads besides the structure
// and the packages: no users, no rights, no query definitions, no external projects.
void writeRunFiles(const QDir& dir) {
    writeFile(dir, QStringLiteral("BaselineList.xml"),
              QStringLiteral("<BASELINES><PROJECT><BaselineType>Project</BaselineType><Label>B</Label><TimeStamp>t</TimeStamp>"
                             "<BaselineDesc>d</BaselineDesc><GUID>%1</GUID><IncludeTraces>1</IncludeTraces>"
                             "<IncludeHistory>1</IncludeHistory></PROJECT></BASELINES>").arg(guid(0xF, 1)));
    writeFile(dir, QStringLiteral("Project.xml"),
              QStringLiteral("<Project Name=\"Whole\" Description=\"d\" Prefix=\"W\" DocumentWordFormat=\"False\" SecurityEnabled=\"False\""
                             " Flags=\"0\" VersionNumber=\"1.0000\" VersionLabel=\"\" VersionDateTime=\"2020-01-01 10:00:00\""
                             " VersionReason=\"r\"/>"));
    writeFile(dir, QStringLiteral("ProjectHistory.xml"), QStringLiteral("<PROJECT/>"));
    writeFile(dir, QStringLiteral("ExternalProjects.xml"), QStringLiteral("<PROJECT GUID=\"%1\"/>").arg(guid(0xF, 2)));
    writeFile(dir, QStringLiteral("ProjectUserGroups.XML"),
              QStringLiteral("<PROJECT><Groups><Group NAME=\"Writers\" DESCRIPTION=\"w\" ProjectAccessRights=\"1\" DocTypeAccessRights=\"1\""
                             " ReqTypeAccessRights=\"1\" AttributeAccessRights=\"1\" ListItemAccessRights=\"1\" ID=\"%1\"/></Groups>"
                             "<Users/></PROJECT>").arg(guid(0xD, 1)));
    writeFile(dir, QStringLiteral("Permissions.XML"), QStringLiteral("<Project/>"));
    writeFile(dir, QStringLiteral("QueryDefs.XML"), QStringLiteral("<PROJECT><QUERYDEFS/></PROJECT>"));
}

}  // namespace createprojfrombl::benchmarkbaseline
