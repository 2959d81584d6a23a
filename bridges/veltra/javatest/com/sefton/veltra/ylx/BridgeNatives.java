package com.sefton.veltra.ylx;

import com.sefton.jeltan.Jeltan;
import com.sefton.veltra.sample._SampleJNI;

/** The handshakes of the tests' JVM, once, and the sample projects' first objects. */
final class BridgeNatives {
    static final String STAMP = " 3/6/2012 1:41:33 PM";
    private static long sample;

    private BridgeNatives() {}

    /** The sample object (main project open), made on first use. */
    static synchronized long sample() {
        if (sample == 0) {
            Jeltan.loadBridge("VeltraBridge.VeltraBridge", VeltraBridgeObjectProxy.class);
            Jeltan.loadBridge("VeltraBridgeSample.VeltraBridgeSample", STAMP);
            sample = Jeltan.createObject("VeltraBridgeSample.Sample");
        }
        return sample;
    }

    static long relatedProjectContexts() {
        return _SampleJNI.getRelatedProjectContexts(sample());
    }

    /** The project's discussions, among them the tests' own saved one with one response. */
    static long discussions() {
        return _SampleJNI.getDiscussions(sample());
    }

    /** The user links of the tests' discussion, on a fresh discussion object. */
    static long discussionUsers() {
        return _SampleJNI.getDiscussionUsers(sample());
    }

    /** The responses of the tests' discussion. */
    static long responses() {
        return _SampleJNI.getResponses(sample());
    }

    /** A fresh object of a second saved discussion with one response, which checks may change. */
    static long discussion() {
        return _SampleJNI.getDiscussion(sample());
    }

    /** A fresh object of that discussion's first response. */
    static long response() {
        return _SampleJNI.getResponse(sample());
    }

    /** A requirement of the sample with history, the target of the check requirement's trace. */
    static long requirement() {
        return _SampleJNI.getRequirement(sample());
    }

    /**
     * A collection holding only the checks' own saved requirement, with one trace to
     * requirement() (both made again when a check removed them).
     */
    static long checkRequirements() {
        return _SampleJNI.getCheckRequirements(sample());
    }

    /** The traces of the check requirement, and the first of them. */
    static long checkTraces() {
        return _SampleJNI.getCheckTraces(sample());
    }

    static long checkRelationship() {
        return _SampleJNI.getCheckRelationship(sample());
    }

    /** The revisions of requirement(), and the newest. */
    static long revisions() {
        return _SampleJNI.getRevisions(sample());
    }

    static long revision() {
        return _SampleJNI.getRevision(sample());
    }

    /** The sample's type objects: see the sample bridge's README. */
    static long reqTypes() { return _SampleJNI.getReqTypes(sample()); }
    static long reqType() { return _SampleJNI.getReqType(sample()); }
    static long attrs() { return _SampleJNI.getAttrs(sample()); }
    static long attrValues() { return _SampleJNI.getAttrValues(sample()); }
    static long listItems() { return _SampleJNI.getListItems(sample()); }
    static long listItem() { return _SampleJNI.getListItem(sample()); }
    static long listItemValues() { return _SampleJNI.getListItemValues(sample()); }
    static long listItemValue() { return _SampleJNI.getListItemValue(sample()); }
    static long customTypes() { return _SampleJNI.getCustomTypes(sample()); }
    static long customType() { return _SampleJNI.getCustomType(sample()); }
    /** The value of the list attribute the selection listItemValues() is of, and that attribute. */
    static long listAttrValue() { return _ListItemValueJNI.getContext(listItemValue()); }
    static long listAttr() { return _AttrValueJNI.getAttr(listAttrValue()); }
    /** A feature's value of the link attribute, whose plug-in gives no value. */
    static long customAttrValue() { return _SampleJNI.getCustomAttrValue(sample()); }
    static long customAttr() { return _AttrValueJNI.getAttr(customAttrValue()); }

    /** The sample's users and groups: see the sample bridge's README. */
    static long users() { return _SampleJNI.getUsers(sample()); }
    static long user() { return _SampleJNI.getUser(sample()); }
    static long groups() { return _SampleJNI.getGroups(sample()); }
    static long group() { return _SampleJNI.getGroup(sample()); }
    static long permissions() { return _SampleJNI.getPermissions(sample()); }
    static long permission() { return _SampleJNI.getPermission(sample()); }

    static long firstRelatedProjectContext() {
        return _RelatedProjectContextsJNI.getItem(relatedProjectContexts(), 1, 2);
    }

    /** A GUID no open project has. */
    static final String NO_PROJECT = "{00000000-0000-0000-0000-000000000000}";

    /** The sample's own application (the main project open). */
    static long application() {
        return _SampleJNI.getApplication(sample());
    }

    /** A fresh application with the main project open. */
    static long newApplication() {
        return _SampleJNI.getNewApplication(sample());
    }

    /** The server information of the sample's application. */
    static long serverInformation() {
        return _ApplicationJNI.getServerInformation(application());
    }

    /** The requirement bucket of the sample project. */
    static long requirementBucket() {
        return _ProjectJNI.getRequirementsBucket(_SampleJNI.getProject(sample()));
    }

    /** The root package of the main project in a fresh session. */
    static long rootPackage() {
        return _ProjectJNI.GetRootPackage(newProject(), false);
    }

    /** The package interface of the tests' own document (the root's, the document being in no other). */
    static long documentPackage() {
        return _DocumentJNI.getPackage(testDocument());
    }

    /** A new empty package below the root, through the package interface. */
    static long newElementPackage() {
        return _iPackageJNI.CreatePackage(documentPackage(), "Check package", "", 0);
    }

    /** A new empty package below the root, as a package. */
    static long newPackage() {
        return _RootPackageJNI.CreatePackage(rootPackage(), "Check package", "", 0);
    }

    static long projects() {
        return _ApplicationJNI.getProjects(application());
    }

    /** The main project's file and GUID on an engine: 0 SQLite, 1 PostgreSQL. */
    static String mainPath(int engine) {
        return _SampleJNI.getMainPath(sample(), engine);
    }

    static String mainGuid(int engine) {
        return _SampleJNI.getMainGuid(sample(), engine);
    }

    /** The main project in a fresh session of its own. */
    static long newProject() {
        return _ApplicationJNI.getProject(newApplication(), mainGuid(0), 3);
    }

    /** The checks' own saved requirement, on a fresh object in a fresh session. */
    static long checkRequirement() {
        return _ProjectJNI.GetRequirement(newProject(), _SampleJNI.getCheckRequirementKey(sample()), 1, 0, 0);
    }

    private static int bookmarks;

    /** A new saved requirement at a bookmark of the sample's document, in a fresh session. */
    static long docBasedRequirement() {
        long requirement = _ProjectJNI.CreateDocBasedRequirement(newProject(), "Check held", "Text",
            _SampleJNI.getRequirementTypeKey(sample()), _SampleJNI.getDocumentKey(sample()),
            "CheckBookmark" + ++bookmarks, 0, 1, "", "", 0, 0);
        _RequirementJNI.Save(requirement);
        return requirement;
    }

    // Session, catalogue and services: fresh objects of the main project and its application.
    static long context() {
        return _SampleJNI.getContext(sample());
    }

    static long connector() {
        return _SampleJNI.getConnector(sample());
    }

    static long catalog() {
        return _SampleJNI.getCatalog(sample());
    }

    /** The main project's entry (the catalogue's first, recorded when the sample opened it). */
    static long firstCatalogItem() {
        return _CatalogJNI.getItem(catalog(), 1, 2);
    }

    static long errors() {
        return _SampleJNI.getErrors(sample());
    }

    static long email() {
        return _SampleJNI.getEMail(sample());
    }

    /** The project's current users: one property, the login name with the user's key. */
    static long properties() {
        return _SampleJNI.getProperties(sample());
    }

    static long firstProperty() {
        return _PropertiesJNI.getItem(properties(), 1);
    }

    static long gui() {
        return _SampleJNI.getGUI(sample());
    }

    /** The model items of the first document, one of item key "1" among them. */
    static long calderItems() {
        return _SampleJNI.getCalderItems(sample());
    }

    static long firstCalderItem() {
        return _CalderItemsJNI.getItem(calderItems(), "1", 1);
    }

    /** The project's views and queries, a view and a query (in no view) of the tests' own among them. */
    static long views() {
        return _SampleJNI.getViews(sample());
    }

    static long queries() {
        return _SampleJNI.getQueries(sample());
    }

    static int testViewKey() {
        return _SampleJNI.getTestViewKey(sample());
    }

    static int testQueryKey() {
        return _SampleJNI.getTestQueryKey(sample());
    }

    static long testView() {
        return _ViewsJNI.getItem(views(), testViewKey(), 1);
    }

    static long testQuery() {
        return _QueriesJNI.getItem(queries(), testQueryKey(), 1);
    }

    /** The documents and types, a document and a type (no documents of it) of the tests' own among them. */
    static long documents() {
        return _SampleJNI.getDocuments(sample());
    }

    static long docTypes() {
        return _SampleJNI.getDocTypes(sample());
    }

    static int testDocumentKey() {
        return _SampleJNI.getTestDocumentKey(sample());
    }

    static int testDocTypeKey() {
        return _SampleJNI.getTestDocTypeKey(sample());
    }

    static long testDocument() {
        return _DocumentsJNI.getItem(documents(), testDocumentKey(), 1);
    }

    static long testDocType() {
        return _DocTypesJNI.getItem(docTypes(), testDocTypeKey(), 1);
    }

    /** A new, empty collection. */
    static long veltraCollection() {
        return _SampleJNI.getVeltraCollection(sample());
    }

    /** The main project's directory settings, in a fresh session. */
    static long ldap() {
        return _ProjectJNI.getLDAP(newProject());
    }

    /** A new resource of bytes {1, 2, 3} on a requirement of the project, stored. */
    static long savedResource(long application, long project, int requirement) {
        long resource = _ApplicationJNI.CreateResource(application);
        _ResourceJNI.Initialize(resource, "Checked", "Picture", requirement, new Object[] {new byte[] {1, 2, 3}},
                                project, 0);
        _ResourceJNI.Save(resource);
        return resource;
    }

    /** A stored resource of the checks' own requirement, in a fresh session. */
    static long checkResource() {
        long project = newProject();
        return savedResource(_ProjectJNI.getApplication(project), project, checkRequirementKey());
    }

    static int checkRequirementKey() {
        return _SampleJNI.getCheckRequirementKey(sample());
    }

    /** A fresh transaction list of one transaction with one entry. */
    static long tLogTransactions() {
        return _SampleJNI.getTLogTransactions(sample());
    }

    static long tLogTransaction() {
        return _TLogTransactionsJNI.getItem(tLogTransactions(), 1);
    }

    static long tLogEntries() {
        return _TLogTransactionJNI.getTLogEntries(tLogTransaction());
    }

    static long tLogEntry() {
        return _TLogEntriesJNI.getItem(tLogEntries(), 1);
    }

    /** The project's map of an object GUID. */
    static long tLogMap() {
        return _ProjectJNI.getTLogMap(newProject(), new String[] {NO_PROJECT});
    }

    static long tLogMaps() {
        return _TLogMapJNI.getTLogMaps(tLogMap());
    }

    /** A template manager writing into a folder of the sample's own. */
    static long templateManager() {
        return _SampleJNI.getTemplateManager(sample());
    }
}
