package com.sefton.quelm.basecomp.ylx;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.bridges.BridgeChecks;
import com.sefton.bridges.BridgeChecks.Family;
import com.sefton.jeltan.ComException;
import com.sefton.jeltan.ComObject;
import com.sefton.jeltan.Jeltan;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.attribute.PosixFilePermission;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.function.Supplier;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/** The baseline component from Java, over the sample project. */
class VlBaseCompBridgeTest {
    static final String STAMP = " 3/4/2011 5:53:24 PM";
    static final int OUT_OF_RANGE = 0x800A0009;
    static final int NOT_FOUND = 0x800A0005;
    static final int TYPE_MISMATCH = 0x800A000D;
    static final int VIEW = 1;

    @TempDir
    static Path samples;
    static String sample;
    /** One opener for the run: each open closes the project it held before. */
    static long ylx;

    @BeforeAll
    static void handshakeAndSample() throws Exception {
        BridgeChecks.assertHandshake("VlBaseCompBridge", STAMP);
        VlBaseCompBridgeObjectProxy.initializeProxyInfo();
        Process build = new ProcessBuilder(System.getenv("VL_SAMPLE_PROGRAM"), samples.toString(), "--replace")
                            .redirectErrorStream(true).redirectOutput(ProcessBuilder.Redirect.DISCARD).start();
        assertEquals(0, build.waitFor());
        sample = samples.resolve("Sample.vls").toString();
        ylx = Jeltan.createObject("VlBaseComp.BaseCompYLX");
    }

    static long open() {
        return _BaseCompYLXJNI.openProject(ylx, sample, "admin", null);
    }

    static long firstDocument(long project) {
        return _DocumentsJNI.getAt(_ProjectJNI.getDocuments(project), 1);
    }

    @Test
    void everyNativeIsFoundAndReachesAMemberTheObjectHas() {
        long catalog = _BaseCompYLXJNI.catalog(ylx);
        assertNotEquals(0L, catalog);
        long catalogItem = _CatalogJNI.getCount(catalog) > 0 ? _CatalogJNI.getAt(catalog, 1)
                                                             : Jeltan.createObject("VlBaseComp.CatalogItem");
        Map<String, Supplier<Object[]>> helpTopic = Map.of("openHelp", () -> new Object[] {0, 425});
        List<Family> families = List.of(
            new Family(_DataDescriptorJNI.class, () -> Jeltan.createObject("VlBaseComp.DataDescriptor")),
            new Family(_BaseCompApplicationJNI.class, () -> Jeltan.createObject("VlBaseComp.BaseCompApplication")),
            new Family(_BaseCompYLXJNI.class, () -> ylx, helpTopic),
            new Family(_ProjectJNI.class, VlBaseCompBridgeTest::open),
            new Family(_DocumentsJNI.class, () -> _ProjectJNI.getDocuments(open())),
            new Family(_DocumentJNI.class, () -> firstDocument(open())),
            new Family(_ViewsJNI.class, () -> _ProjectJNI.getViews(open())),
            new Family(_ViewJNI.class, () -> _ViewsJNI.getAt(_ProjectJNI.getViews(open()), 1)),
            new Family(_PackagesJNI.class, () -> _ProjectJNI.getPackages(open())),
            new Family(_PackageJNI.class, () -> _ProjectJNI.getRootPackage(open())),
            new Family(_ExternalProjectsJNI.class, () -> _ProjectJNI.getExternalProjects(open())),
            new Family(_ExternalProjectJNI.class, () -> _ExternalProjectsJNI.getAt(_ProjectJNI.getExternalProjects(open()), 1)),
            new Family(_CatalogJNI.class, () -> catalog),
            new Family(_CatalogItemJNI.class, () -> catalogItem));
        BridgeChecks.assertAllReached(families, BridgeChecks::plainArgument, 92);
    }

    @Test
    void lastDirectoryIsATextNeverNull() {
        // the stored folder, or the empty text when none is stored
        assertNotNull(_BaseCompYLXJNI.lastDirectory(ylx));
    }

    @Test
    void viewsEnumerateThroughGetNewEnumAndTheOtherCollectionsThroughNewEnum() {
        Map<Class<?>, Boolean> enumeratorIsProperty = Map.of(_DocumentsJNI.class, false, _ViewsJNI.class, true,
            _PackagesJNI.class, false, _ExternalProjectsJNI.class, false, _CatalogJNI.class, false);
        enumeratorIsProperty.forEach((natives, property) -> {
            List<String> names = BridgeChecks.natives(natives).stream().map(m -> m.getName()).toList();
            assertEquals(List.of("getAt", property ? "getNewEnum" : "newEnum", "getCount", "getWithUniqueID").stream().sorted().toList(),
                         names, natives.getSimpleName());
        });

        long project = open();
        long views = _ProjectJNI.getViews(project);
        List<String> byPosition = new ArrayList<>();
        for (int i = 1; i <= _ViewsJNI.getCount(views); ++i)
            byPosition.add(_ViewJNI.getName(_ViewsJNI.getAt(views, i)));
        assertFalse(byPosition.isEmpty());
        List<String> walked = Jeltan.remaining(_ViewsJNI.getNewEnum(views)).stream()
                                  .map(view -> _ViewJNI.getName(((ComObject) view).handle())).toList();
        assertEquals(byPosition, walked);

        long packages = _ProjectJNI.getPackages(project);
        List<Object> walkedPackages = Jeltan.remaining(_PackagesJNI.newEnum(packages));
        assertEquals(_PackagesJNI.getCount(packages), walkedPackages.size());
        assertEquals(_PackageJNI.getKey(_ProjectJNI.getRootPackage(project)),
                     _PackageJNI.getKey(((ComObject) walkedPackages.get(0)).handle()));
    }

    @Test
    void theProjectsCollectionsByPositionAndByKeyWithTheFailuresOfMissingOnes() {
        long project = open();
        long documents = _ProjectJNI.getDocuments(project);
        int count = _DocumentsJNI.getCount(documents);
        assertTrue(count > 0);
        long firstDocument = _DocumentsJNI.getAt(documents, 1);
        long byKey = _DocumentsJNI.getWithUniqueID(documents, String.valueOf(_DocumentJNI.getKey(firstDocument)));
        assertEquals(_DocumentJNI.getGUID(firstDocument), _DocumentJNI.getGUID(byKey));
        // cached collections and their items keep their handles
        assertEquals(documents, _ProjectJNI.getDocuments(project));
        assertEquals(firstDocument, byKey);
        for (int outside : new int[] {0, count + 1}) {
            ComException e = assertThrows(ComException.class, () -> _DocumentsJNI.getAt(documents, outside));
            assertEquals(OUT_OF_RANGE, e.getHresult(), "index " + outside);
        }
        assertEquals(NOT_FOUND, assertThrows(ComException.class,
            () -> _DocumentsJNI.getWithUniqueID(documents, "999999")).getHresult());
        assertEquals(NOT_FOUND, assertThrows(ComException.class,
            () -> _DocumentsJNI.getWithUniqueID(documents, null)).getHresult());

        long root = _ProjectJNI.getRootPackage(project);
        assertTrue(_PackageJNI.isHasChildPackages(root));
        long children = _PackageJNI.getChildPackages(root);
        List<String> childNames = new ArrayList<>();
        for (int i = 1; i <= _PackagesJNI.getCount(children); ++i)
            childNames.add(_PackageJNI.getName(_PackagesJNI.getAt(children, i)));
        assertTrue(childNames.contains("Features"), childNames.toString());

        String own = _ProjectJNI.getGUID(project);
        long external = _ProjectJNI.getExternalProjects(project);
        assertTrue(_ExternalProjectsJNI.getCount(external) > 0);
        for (int i = 1; i <= _ExternalProjectsJNI.getCount(external); ++i) {
            long related = _ExternalProjectsJNI.getAt(external, i);
            assertNotEquals(own, _ExternalProjectJNI.getGUID(related));
            assertTrue(_ExternalProjectJNI.getFilePath(related).startsWith(_ExternalProjectJNI.getPath(related)));
        }
        String path = _ProjectJNI.getVLSFilePath(project);
        assertEquals(Path.of(sample), Path.of(path));
        assertEquals(path.substring(0, path.lastIndexOf('/') + 1), _ProjectJNI.getVLSPath(project));
        assertNull(_ProjectJNI.closeProject(project));
    }

    @Test
    void theRequestKeepsEveryValueAndItsProjectHandle() {
        long data = Jeltan.createObject("VlBaseComp.DataDescriptor");
        _DataDescriptorJNI.setHistory(data, true);
        _DataDescriptorJNI.setCPT(data, true);
        assertTrue(_DataDescriptorJNI.isHistory(data));
        assertTrue(_DataDescriptorJNI.isCPT(data));
        assertFalse(_DataDescriptorJNI.isDiscussion(data));
        _DataDescriptorJNI.setLabel(data, " label ");
        _DataDescriptorJNI.setUserPassword(data, " pass word ");
        _DataDescriptorJNI.setBaselineDesc(data, null);
        assertEquals(" label ", _DataDescriptorJNI.getLabel(data));
        assertEquals(" pass word ", _DataDescriptorJNI.getUserPassword(data));
        assertNull(_DataDescriptorJNI.getBaselineDesc(data));
        _DataDescriptorJNI.setElementKey(data, -7);
        _DataDescriptorJNI.setElementType(data, 3);
        assertEquals(-7, _DataDescriptorJNI.getElementKey(data));
        assertEquals(3, _DataDescriptorJNI.getElementType(data));

        assertEquals(0L, _DataDescriptorJNI.getBaseCompProject(data));
        long project = open();
        _DataDescriptorJNI.setBaseCompProjectByRef(data, project);
        assertEquals(project, _DataDescriptorJNI.getBaseCompProject(data));
        // only a project of this component; the one held stays
        long document = firstDocument(project);
        assertEquals(TYPE_MISMATCH, assertThrows(ComException.class,
            () -> _DataDescriptorJNI.setBaseCompProjectByRef(data, document)).getHresult());
        assertEquals(project, _DataDescriptorJNI.getBaseCompProject(data));
        _DataDescriptorJNI.setBaseCompProjectByRef(data, 0);
        assertEquals(0L, _DataDescriptorJNI.getBaseCompProject(data));

        // any object serves as the repository's project
        long other = Jeltan.createObject("VlBaseComp.DataDescriptor");
        _DataDescriptorJNI.setVeltraProjectByRef(data, other);
        assertEquals(other, _DataDescriptorJNI.getVeltraProject(data));
        Jeltan.release(other);
        Jeltan.release(data);
    }

    @Test
    void aViewBaselineOfTheOpenProjectFromARequestFilledInJava() throws Exception {
        long project = open();
        long view = _ViewsJNI.getAt(_ProjectJNI.getViews(project), 1);
        Path location = Path.of(System.getenv("HOME")).toRealPath().resolve("baselines");
        Files.createDirectories(location);
        long data = Jeltan.createObject("VlBaseComp.DataDescriptor");
        _DataDescriptorJNI.setElementType(data, VIEW);
        _DataDescriptorJNI.setElementKey(data, _ViewJNI.getKey(view));
        _DataDescriptorJNI.setLabel(data, "From Java");
        _DataDescriptorJNI.setLocation(data, location.toString());
        _DataDescriptorJNI.setUserName(data, "admin");
        _DataDescriptorJNI.setBaseCompProjectByRef(data, project);
        long application = Jeltan.createObject("VlBaseComp.BaseCompApplication");
        assertTrue(_BaseCompApplicationJNI.createBaseLine(application, data));

        Path folder = location.resolve("From Java");
        for (String name : new String[] {"BaselineList.XML", "Project.XML", _ViewJNI.getGUID(view) + ".XML"})
            assertTrue(Files.exists(folder.resolve(name)), name);
        try (Stream<Path> files = Files.list(folder)) {
            // read-only: the owner's write bit (root may write anyway)
            for (Path file : files.filter(Files::isRegularFile).toList())
                assertEquals(file.endsWith("BaselineList.XML"),
                             Files.getPosixFilePermissions(file).contains(PosixFilePermission.OWNER_WRITE), file.toString());
        }
        // a label that is not one folder name is refused before anything is written
        _DataDescriptorJNI.setLabel(data, "../outside");
        ComException refused = assertThrows(ComException.class, () -> _BaseCompApplicationJNI.createBaseLine(application, data));
        assertTrue(refused.getSource().startsWith("VlBaseComp.BaseCompApplication"), refused.getSource());
        assertFalse(Files.exists(location.resolveSibling("outside")));
        // the writer takes only this component's request
        assertThrows(ComException.class, () -> _BaseCompApplicationJNI.createBaseLine(application, ylx));
        Jeltan.release(application);
        Jeltan.release(data);
    }

    // The program it starts runs here without a display (see the test's environment): it says so
    // and ends, so nothing waits on a window. The component's own tests check the start itself.
    @Test
    void projectFromBaselineAnswersFalse() throws Exception {
        long application = Jeltan.createObject("VlBaseComp.BaseCompApplication");
        assertFalse(_BaseCompApplicationJNI.createProjectFromBaseLine(application));
        Jeltan.release(application);
    }

    @Test
    void theOpenerChecksItsProjectFiles() {
        // a null name reaches the member as the empty one: no project file
        ComException none = assertThrows(ComException.class, () -> _BaseCompYLXJNI.isProjectSecure(ylx, null));
        assertEquals("VlBaseComp.BaseCompYLX.IsProjectSecure", none.getSource());
        ComException empty = assertThrows(ComException.class, () -> _BaseCompYLXJNI.isProjectSecure(ylx, ""));
        assertEquals(none.getHresult(), empty.getHresult());
        assertEquals(none.getDescription(), empty.getDescription());
        assertFalse(_BaseCompYLXJNI.isProjectSecure(ylx, sample));

        ComException refused = assertThrows(ComException.class,
            () -> _BaseCompYLXJNI.openProject(ylx, samples.resolve("none.vls").toString(), "admin", null));
        assertEquals("VlBaseComp.BaseCompYLX.OpenProject", refused.getSource());
        // no desktop: no project
        assertEquals(0L, _BaseCompYLXJNI.getProject(ylx));
        assertNotEquals(0L, open());
    }

    @Test
    void zeroReleasedAndMistypedHandlesRaiseAndTheJvmGoesOn() {
        long project = open();
        long view = _ViewsJNI.getAt(_ProjectJNI.getViews(project), 1);
        long released = Jeltan.createObject("VlBaseComp.DataDescriptor");
        Jeltan.release(released);
        // a view has a document's members, but not its interface
        BridgeChecks.assertHandleFaults(_DocumentJNI::getName, released, view);
        BridgeChecks.assertHandleFaults(handle -> _DataDescriptorJNI.setBaseCompProjectByRef(handle, project), released, project);
        long data = Jeltan.createObject("VlBaseComp.DataDescriptor");
        assertEquals(BridgeChecks.E_HANDLE, assertThrows(ComException.class,
            () -> _DataDescriptorJNI.setBaseCompProjectByRef(data, released)).getHresult());
        assertEquals(0L, _DataDescriptorJNI.getBaseCompProject(data));
        assertFalse(_ViewJNI.getName(view).isEmpty());
        Jeltan.release(data);
    }
}
