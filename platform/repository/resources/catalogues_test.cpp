// Every text id a deliverable's code names has a text in the catalogue it reads.
#include "repository/resources/resourcecatalog.h"
#include "repository/resources/testing/textidscan.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <map>
#include <set>

namespace repository {
namespace {

using testing::NamedTextId;

// Numbers the scan finds that are not text ids: the way they are named (a constant's name,
// "call <function>", "array <name>", "table", "string"), the values (none: every value named
// that way) and why.
struct NotAText {
    // Compared whole and with case against the way the scan reports, so "call label" does not
    // cover "call stepLabel".
    const char* way;
    // Listing values keeps the check alive for the rest: "call label" with {1, 2, 540, 930} skips
    // 540 but still checks 541. An empty list gives up the check for that way altogether.
    std::vector<int32_t> values;
    const char* reason;
};

// One deliverable and the test made from it: the ids found in folders must have texts in
// catalogues. notTexts takes numbers out of that check, while allowedEmpty changes what counts as
// a text. The strings are literals, so the bare pointers stay valid for the whole run.
struct CatalogueRow {
    // Also the test's name, so it must be unique among the rows and made of letters, digits and
    // underscores, as GoogleTest demands.
    const char* name;
    // The order counts: the first table that has an entry for an id settles it, even with an empty
    // text.
    std::vector<const char*> catalogues;  // the tables the deliverable reads, relative to the source tree
    // Relative to the source tree as well. Code shared by two deliverables, such as
    // modelling/shared, is listed in both rows and checked against the tables of each.
    std::vector<const char*> folders;     // its source folders
    // An id listed here must still have an entry in one of the tables; the entry is merely allowed
    // to be empty.
    std::vector<int32_t> allowedEmpty;    // ids whose text may be empty
    std::vector<NotAText> notTexts;
};

// GoogleTest prints a row with this when its test fails; without it the row would appear as raw
// bytes. It has to stay in the namespace of CatalogueRow to be found.
std::ostream& operator<<(std::ostream& out, const CatalogueRow& row) { return out << row.name; }

// The root comes from the build, so the test reads the catalogues and sources of that tree and
// needs it to be present at run time.
const QString kSourceDir = QStringLiteral(VL_SOURCE_DIR);

// Tells whether an entry covers this number. Both the way and the value must fit, so a number
// excused under one way is still checked when the code names it in another: 540 is skipped in
// "call label" but not in "string". One match is enough, so the order of entries and overlaps
// between them do not matter.
bool excluded(const CatalogueRow& row, const NamedTextId& named) {
    return std::any_of(row.notTexts.begin(), row.notTexts.end(), [&](const NotAText& n) {
        return named.way == QLatin1String(n.way) &&
               (n.values.empty() || std::find(n.values.begin(), n.values.end(), named.id) != n.values.end());
    });
}

class CatalogueTexts : public ::testing::TestWithParam<CatalogueRow> {};

// Works in three steps: load the tables and find the id range they span, scan the source folders
// with that range, look up each number found. Gaps are gathered first and reported together, so
// one run shows all those of a deliverable.
TEST_P(CatalogueTexts, EveryIdTheCodeNamesHasAText) {
    const CatalogueRow& row = GetParam();
    std::vector<ResourceCatalog> catalogues;
    // The bounds start at the far ends so that the first table sets both. The range spans all
    // tables: with 100 to 200 in one and 900 to 950 in another it is 100 to 950, and an id that
    // the scan finds in between is reported as missing.
    int32_t lowest = INT32_MAX;
    int32_t highest = INT32_MIN;
    for (const char* path : row.catalogues) {
        QStringList problems;
        auto catalogue = ResourceCatalog::load(QDir(kSourceDir).filePath(QString::fromLatin1(path)), &problems);
        // Fatal, since the lines below dereference the catalogue. Problems in a table that did
        // load fail the test too, but it goes on to check the ids.
        ASSERT_TRUE(catalogue.has_value()) << path;
        EXPECT_TRUE(problems.isEmpty()) << path << ": " << problems.join(u"; ").toStdString();
        lowest = std::min(lowest, catalogue->minimumId());
        highest = std::max(highest, catalogue->maximumId());
        // The bounds are read before this move; after it the local catalogue is not to be used.
        catalogues.push_back(std::move(*catalogue));
    }
    QStringList folders;
    for (const char* folder : row.folders)
        folders << QString::fromLatin1(folder);

    // Sorted by id, and the set keeps one entry for the same way and file, so a number named ten
    // times alike in one file is reported once.
    std::map<int32_t, std::set<std::string>> missing;
    for (const NamedTextId& named : testing::scanTextIds(kSourceDir, folders, lowest, highest)) {
        if (excluded(row, named))
            continue;
        std::optional<QString> text;
        // Once a table has given a text the rest are not asked. An empty text counts as found, so
        // it hides a filled one in a later table.
        for (const ResourceCatalog& catalogue : catalogues)
            if (!text)
                text = catalogue.text(named.id);
        const bool allowedEmpty =
            std::find(row.allowedEmpty.begin(), row.allowedEmpty.end(), named.id) != row.allowedEmpty.end();
        // For the conduit an empty 912 passes, a 912 in neither table is reported, and an empty
        // 913 is reported with "empty, " in front, which tells the two kinds of gap apart.
        if (!text || (text->isEmpty() && !allowedEmpty))
            missing[named.id].insert((text ? "empty, " : "") + named.way.toStdString() + " in " +
                                     named.file.toStdString());
    }
    std::string report;
    for (const auto& [id, where] : missing) {
        report += "\n  " + std::to_string(id) + ":";
        for (const std::string& w : where)
            report += " " + w + ";";
    }
    EXPECT_TRUE(missing.empty()) << "ids without a text in " << row.name << ":" << report;
}

// The add-ins share their model-side code (modelling/shared) and its numbers.
const std::vector<NotAText> kAddinShared = {
    {"kLowestUpperCode", {}, "a character code"},
    {"kMaxPathLength", {}, "a length"},
    {"kDuplicateKey", {}, "an error number"},
    {"kPageSize", {}, "the page size of requirement queries"},
};

// own is taken by value and extended, so the shared list stays unchanged for the next row that
// uses it.
std::vector<NotAText> with(std::vector<NotAText> own, const std::vector<NotAText>& shared) {
    own.insert(own.end(), shared.begin(), shared.end());
    return own;
}

// Shared by the rows VlCreateProjFromBLRes, VlDataTransportRes and VlReqNameConvRes. No entry
// lists values, so each one takes its name out of the check in all three rows; do not reuse these
// names for constants that hold text ids. The list must stand above kRows, which copies it while
// the file's variables are initialised in order.
const std::vector<NotAText> kMessageBoxAndKeys = {
    {"kCritical", {}, "a message box style"},
    {"kCriticalOk", {}, "a message box style"},
    {"kExclamation", {}, "a message box style"},
    {"kInformation", {}, "a message box style"},
    {"kInformationOk", {}, "a message box style"},
    {"kKeyF1", {}, "a key code"},
    {"kKeyF11", {}, "a key code"},
    {"kBrowseFlags", {}, "file dialog flags"},
    {"kCannotCreateObject", {}, "an error number"},
    {"array kNavLeft", {}, "button positions"},
};

// The fields are name, catalogues, folders, allowedEmpty and notTexts; empty braces mean no
// exceptions. A new deliverable needs a row here and no further code. When the test reports a
// number that is no text id, add it to the row's notTexts: by the constant's name if it has one,
// and with its values if the way is as general as "string", "table" or "call label", so that real
// ids named that way stay checked.
const CatalogueRow kRows[] = {
    {"vlMorvaneAddInRes", {"modelling/morvaneaddin/vlMorvaneAddInRes.restext"}, {"modelling/morvaneaddin", "modelling/shared"}, {},
     with({{"kNameLimit", {}, "a length"},
           {"kRequirementNameLength", {}, "a length"},
           {"kTagForMessages", {}, "a tag format"},
           {"kTagWithoutPrefix", {}, "a tag format"}},
          kAddinShared)},
    {"vlCalderAddInRes", {"modelling/calderaddin/vlCalderAddInRes.restext"}, {"modelling/calderaddin", "modelling/shared"}, {},
     with({{"kMaxNameLength", {}, "a length"}}, kAddinShared)},
    {"VlReqEMailConfigRes", {"notification/config/VlReqEMailConfigRes.restext"}, {"notification/config"}, {}, {}},
    {"VlReqEmailProcessorRes", {"notification/processor/VlReqEmailProcessorRes.restext"}, {"notification/processor"}, {}, {}},
    {"VlReqEmailXMLReaderRes", {"notification/xmlreader/VlReqEmailXMLReaderRes.restext"}, {"notification/xmlreader"}, {}, {}},
    {"PlexorConnectorRes", {"platform/repository/resources/catalogs/PlexorConnectorRes.restext"}, {"changerequest/plexorconnector"}, {}, {}},
    {"PlexorIntegrationRes", {"platform/repository/resources/catalogs/PlexorIntegrationRes.restext"}, {"changerequest/integration"}, {}, {}},
    {"PlexorLinkStorageRes", {"platform/repository/resources/catalogs/PlexorLinkStorageRes.restext"}, {"changerequest/linkstorage"}, {},
     {{"kNumberMissing", {}, "a tracker error number"},
      {"kRecordMissing", {}, "a tracker error number"},
      {"kIgnoredOnCreate", {}, "a tracker error number"},
      {"kDatabaseFailure", {}, "a tracker error number"},
      {"kNotOpenable", {}, "a tracker error number"},
      {"kCommitRefused", {}, "a tracker error number"},
      {"kWithoutObject", {}, "a tracker error number"},
      {"kUnknownType", {}, "a tracker error number"}}},
    {"PlexorSetupRes", {"platform/repository/resources/catalogs/PlexorSetupRes.restext"}, {"changerequest/plexorsetup"}, {}, {}},
    {"PlexorSetupWizRes", {"platform/repository/resources/catalogs/PlexorSetupWizRes.restext"}, {"changerequest/setupwizard"}, {},
     {{"NoModifyAction", {}, "a flag of the integration check"},
      {"OtherProject", {}, "a flag of the integration check"},
      {"NotLinkAttr", {}, "a flag of the integration check"},
      {"array lefts", {}, "button positions"}}},
    {"PlexorUpgradeRes", {"platform/repository/resources/catalogs/PlexorUpgradeRes.restext"}, {"changerequest/plexorupgrade"}, {}, {}},
    // The conduit reads its own texts and the shared UI texts, whose 912 and 914 may be empty.
    {"vlMorvaneConduitRes",
     {"platform/repository/resources/catalogs/vlMorvaneConduitRes.restext", "platform/repository/resources/catalogs/VeltraUI.restext"},
     {"modelling/conduit"}, {912, 914},
     {{"kModelMetaclass", {}, "a metaclass of the modelling environment"},
      {"kPackageMetaclass", {}, "a metaclass of the modelling environment"},
      {"kExternalDocumentMetaclass", {}, "a metaclass of the modelling environment"},
      {"kTaggedValues", {}, "a feature of a model change event"},
      {"kDocumentation", {}, "a feature of a model change event"},
      {"kName", {}, "a feature of a model change event"},
      {"kExternalDocuments", {}, "a feature of a model change event"}}},
    {"Veltra_LDAP_Wrapper", {"platform/repository/resources/catalogs/Veltra_LDAP_Wrapper.restext"}, {"directory/ldapwrapper"}, {}, {}},
    {"VlCreateProjFromBLRes", {"platform/repository/resources/catalogs/VlCreateProjFromBLRes.restext"}, {"tools/createprojfrombl"}, {},
     with({{"kInteger", {}, "a data type"}, {"kLong", {}, "a data type"}, {"kSingle", {}, "a data type"},
           {"kDouble", {}, "a data type"}, {"kCurrency", {}, "a data type"}, {"kDate", {}, "a data type"},
           {"kText", {}, "a data type"}, {"kBoolean", {}, "a data type"},
           {"kAccessDatabase", {}, "a database kind"}, {"kAccessKind", {}, "a database kind"},
           {"kSqlServerKind", {}, "a database kind"}, {"kOpenMode", {}, "an open mode"},
           {"kHierarchyType", {}, "an attribute or list kind"}, {"kRealNumberType", {}, "an attribute or list kind"},
           {"kLongDescriptor", {}, "an attribute or list kind"}, {"kNotMapped", {}, "an attribute or list kind"},
           {"kStoredForm", {}, "a query form"}, {"kValidationForm", {}, "a query form"},
           {"kDefaultStatus", {}, "a default value"}, {"kDefaultPriority", {}, "a default value"},
           {"kLookupByName", {}, "a lookup kind"}, {"kLookupByTag", {}, "a lookup kind"},
           {"kFlagAlwaysSet", {}, "a flag"}, {"kConnectMarked", {}, "a flag"},
           {"kDisplayLength", {}, "a length"}, {"kMaxCharacterCode", {}, "a character code"},
           {"kSingleDigits", {}, "a password encoding number"}, {"kDoubleDigits", {}, "a password encoding number"},
           {"kLeadingFillerSpan", {}, "a password encoding number"}, {"kFillersUpTo", {}, "a password encoding number"},
           {"kInvalidCall", {}, "an error number"}, {"kOverflow", {}, "an error number"},
           {"kSubscriptOutOfRange", {}, "an error number"}, {"kFileError", {}, "an error number"},
           {"kObjectNotSet", {}, "an error number"}, {"kKeyAlreadyExists", {}, "an error number"},
           {"kElementMissing", {}, "an error number"}, {"kPathNotFound", {}, "an error number"},
           {"kTypeMismatch", {}, "an error number"},
           {"kNotNoted", {}, "an error number"},
           {"kBack", {}, "a wizard button"}, {"kNext", {}, "a wizard button"}, {"kCancel", {}, "a wizard button"},
           {"kHelpQuit", {}, "a help command"}, {"kSteps", {}, "a number of steps"}, {"kYes", {}, "a message box answer"},
           {"kLocationCol", {}, "a grid column"},
           {"kRowsPerInsert", {}, "a number of rows"},
           {"call label", {1, 2, 540, 930}, "a label's index and top"},
           {"call setTextMatrix", {}, "grid rows and columns"},
           {"call fact", {315, 630, 840, 1215, 1590, 2280}, "tops and heights of a fact's label and box"},
           {"loop", {1, 2, 3}, "wizard steps"},
           {"string", {1, 20}, "a flag and a statement kind written as text"},
           {"array widths", {}, "column widths"}},
          kMessageBoxAndKeys)},
    {"VlDataTransportRes", {"platform/repository/resources/catalogs/VlDataTransportRes.restext"}, {"tools/datatransport"}, {},
     with({{"kMoveProgressMax", {}, "a progress bar's end"},
           {"kDiskFull", {}, "an error number"},
           {"kStateCannotOpen", {}, "a project state"},
           {"kObjectDoesNotSupport", {}, "an error number"},
           {"kProviderFailure", {}, "an error number"},
           {"kNoCurrentRecord", {}, "an error number"},
           {"kRowsPerBatch", {}, "a batch size"},
           {"kUserInterrupt", {}, "an error number"}},
          kMessageBoxAndKeys)},
    {"VlDiscussionRes", {"platform/repository/resources/catalogs/VlDiscussionRes.restext"}, {"dialogs/discussions"}, {},
     {{"kKeysPerRequirementQuery", {}, "a query size"},
      {"kErrDuplicateKey", {}, "an error number"},
      {"kClassId", {}, "the class id"},
      {"call command", {480, 900}, "a button's left"}}},
    {"VlDocumentRes", {"platform/repository/resources/catalogs/VlDocumentRes.restext"}, {"dialogs/documents"}, {},
     {{"kHelpContext", {}, "a help context"}}},
    {"VlProjectEncryptionRes", {"platform/repository/resources/catalogs/VlProjectEncryptionRes.restext"}, {"tools/projectencryption"}, {}, {}},
    {"VlReqEMailSubscribeRes", {"platform/repository/resources/catalogs/VlReqEMailSubscribeRes.restext"}, {"changerequest/emailsubscribe"}, {}, {}},
    {"VlReqNameConvRes", {"platform/repository/resources/catalogs/VlReqNameConvRes.restext"}, {"tools/reqnameconv"}, {},
     with({{"call stepLabel", {13, 16}, "a label's index"},
           {"call label", {14, 15}, "a label's index"},
           {"string", {128}, "a length shown in a text"},
           {"table", {255}, "a height"},
           {"kFirstHelpContext", {}, "a help context"},
           {"kProgressRefreshMs", {}, "a refresh interval"}},
          kMessageBoxAndKeys)},
    {"VlRequirementRes", {"platform/repository/resources/catalogs/VlRequirementRes.restext"}, {"dialogs/requirements", "dialogs/packages"}, {}, {}},
    {"VlWebComRes", {"platform/repository/resources/catalogs/VlWebComRes.restext"}, {"web/shared", "web/webdoc"}, {}, {}},
    {"vlBaseCompRes", {"platform/repository/resources/catalogs/vlBaseCompRes.restext"}, {"web/basecomp"}, {}, {}},
    {"vlMetricsRes", {"platform/repository/resources/catalogs/vlMetricsRes.restext"}, {"tools/metrics"}, {},
     {{"kMaxNumberLength", {}, "a length"},
      {"kListHeight", {}, "a height"},
      {"kLoadedHeight", {}, "a height"},
      {"kOpenFlags", {}, "file dialog flags"},
      {"kExcelGone", {}, "an error number"},
      {"kSaveRefused", {}, "an error number"},
      {"kMainWindowHelp", {}, "a help context"},
      {"kTimeHelp", {}, "a help context"},
      {"kChooserHelp", {}, "a help context"},
      {"kAttCountHelp", {}, "a help context"},
      {"kChildCountHelp", {}, "a help context"},
      {"kAttChangeHelp", {}, "a help context"},
      {"kTraceHelp", {}, "a help context"},
      {"kParentHelp", {}, "a help context"},
      {"kTextChangeHelp", {}, "a help context"}}},
    {"vliposcomres", {"platform/repository/resources/catalogs/vliposcomres.restext"}, {"web/viewdata"}, {}, {}},
    {"VlReqRefreshConfigRes", {"refresh/config/VlReqRefreshConfigRes.restext"}, {"refresh/config"}, {}, {}},
    // The processor's error class reads the settings library's texts.
    {"VlReqRefreshProcessorRes", {"refresh/processor/VlReqRefreshProcessorRes.restext", "refresh/reader/VlReqRefreshReaderRes.restext"},
     {"refresh/processor"}, {}, {}},
    {"VlReqRefreshReaderRes", {"refresh/reader/VlReqRefreshReaderRes.restext"}, {"refresh/reader"}, {}, {}},
    {"VlMSProjectRes", {"schedule/msprojectwiz/engine/VlMSProjectRes.restext"}, {"schedule/msprojectwiz"}, {},
     {{"kNoSuchTask", {}, "an error number of the scheduling application"},
      {"array tops", {}, "control positions"},
      {"array lefts", {}, "button positions"},
      {"table", {3240}, "a button's left"}}},
};

// Each row becomes a test that ends in its name, such as EveryIdTheCodeNamesHasAText/vlMetricsRes,
// so a single deliverable can be run with a GoogleTest filter.
INSTANTIATE_TEST_SUITE_P(Catalogues, CatalogueTexts, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<CatalogueRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace repository
