package com.sefton.veltra.ylx;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.jeltan.ComException;
import com.sefton.jeltan.ComObject;
import com.sefton.jeltan.VariantArray;
import java.util.List;
import com.sefton.veltra.sample._SampleJNI;
import org.junit.jupiter.api.AfterAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.function.Executable;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

class ApplicationTest {
    /** The sample project opened through OpenProject on each engine, listed, locked and closed. */
    @ParameterizedTest(name = "engine {0}")
    @ValueSource(ints = {0, 1})
    void openProjectListLockAndClose(int engine) {
        long application = BridgeNatives.newApplication();  // the SQLite project open
        long projects = _ApplicationJNI.getProjects(application);
        String path = BridgeNatives.mainPath(engine);

        long project = _ApplicationJNI.OpenProject(application, path, 1, "admin", "", 0, 2);
        assertNotEquals(0, project);
        ComObject opened = new ComObject(project);
        int count = _ProjectsJNI.getCount(projects);
        assertEquals(2, count);  // a project file opened again is a session of its own
        assertNotEquals(0, _ProjectsJNI.getItem(projects, (short) count, 2));
        assertNotEquals(0, _ApplicationJNI.GetCurrentProjectUsers(application, new String[] {path}));
        assertNotEquals(0, _ApplicationJNI.OpenProjectProperties(application, path, 1));

        assertFalse(_ApplicationJNI.IsProjectLocked(application, opened, 5));
        String lock = _ApplicationJNI.LockProject(application, opened, 5);
        assertTrue(_ApplicationJNI.IsValidLock(application, lock, opened, 5));
        assertFalse(_ApplicationJNI.IsValidLock(application, "other", opened, 5));
        assertEquals(1, _ApplicationJNI.getProjectLockCount(application, opened, 5));
        assertTrue(_ApplicationJNI.isAreProjectsLocked(application));
        _ApplicationJNI.UnlockProject(application, lock, opened, 5);
        assertFalse(_ApplicationJNI.IsProjectLocked(application, opened, 5));
        assertFalse(_ApplicationJNI.isAreProjectsLocked(application));

        _ApplicationJNI.CloseProject(application, opened, 5);
        assertEquals(count - 1, _ProjectsJNI.getCount(projects));
    }

    /** The requirements walked, one changed, saved and read back through a second open. */
    @ParameterizedTest(name = "engine {0}")
    @ValueSource(ints = {0, 1})
    void walkChangeSaveAndReadBack(int engine) {
        long application = BridgeNatives.newApplication();
        String path = BridgeNatives.mainPath(engine);
        int first = _SampleJNI.getRequirementKey(BridgeNatives.sample());
        int other = _SampleJNI.getOtherRequirementKey(BridgeNatives.sample());
        long project = _ApplicationJNI.OpenProject(application, path, 1, "admin", "", 0, 2);

        long requirements = _ProjectJNI.GetRequirements(project, first + "," + other, 11, 0, 0, 0, 0);
        assertEquals(2, _RequirementsJNI.getCount(requirements));
        long requirement = _RequirementsJNI.getItem(requirements, first, 1);
        assertFalse(_RequirementJNI.getName(requirement).isEmpty());
        assertTrue(_RelationshipsJNI.getCount(_RequirementJNI.getTracesTo(requirement)) >= 0);
        long root = _ProjectJNI.GetRootPackage(project, false);
        VariantArray elements = (VariantArray) _RootPackageJNI.FindPackageElements(root, 1 | 2 | 8, "*", 0, 0, false);
        assertEquals(6, elements.counts[0]);
        assertTrue(RootPackageTest.keysOfKind(elements, "8").contains(first));

        String text = "Changed through the bridge on engine " + engine;
        long changed = _RequirementsJNI.getItem(requirements, other, 1);
        _RequirementJNI.setText(changed, text);
        _RequirementJNI.Save(changed);
        long resource = BridgeNatives.savedResource(application, project, other);
        assertArrayEquals(new byte[] {1, 2, 3}, (byte[]) _ResourceJNI.getContent(resource));
        byte[] bytes = {(byte) engine, -128, 0, 127};
        _ResourceJNI.setContent(resource, new Object[] {bytes});
        _ResourceJNI.Save(resource);
        String[] resourceKey = {String.valueOf(_ResourceJNI.getId(resource))};
        _ApplicationJNI.CloseProject(application, new ComObject(project), 5);

        long again = _ApplicationJNI.OpenProject(application, path, 1, "admin", "", 0, 2);
        assertEquals(text, _RequirementJNI.getText(_ProjectJNI.GetRequirement(again, other, 1, 0, 0)));
        long stored = _ProjectJNI.GetResource(again, resourceKey);
        assertArrayEquals(bytes, (byte[]) _ResourceJNI.getContent(stored));
        _ResourceJNI.Delete(stored);
        _ApplicationJNI.CloseProject(application, new ComObject(again), 5);
    }

    @AfterAll
    static void dropThePostgresSample() {
        _SampleJNI.ReleasePostgres(BridgeNatives.sample());
    }

    @Test
    void inOutArgumentsWriteBackAfterSuccessOnly() {
        long application = BridgeNatives.newApplication();
        String[] first = {"4.0.10"};
        String[] second = {"4.0.9"};
        assertEquals(1, _ApplicationJNI.CompareVersionNumber(application, first, second));
        assertArrayEquals(new String[] {"4.0.10"}, first);
        assertEquals(0, _ApplicationJNI.CompareVersionNumber(application, null, new String[] {null}));

        String[] uid = {"operator"};
        _ApplicationJNI.setUID(application, uid);
        assertEquals("operator", _ApplicationJNI.getUID(application));
        _ApplicationJNI.setUID(application, null);
        assertNull(_ApplicationJNI.getUID(application));

        long gui = BridgeNatives.newApplication();
        long[] object = {gui};
        _ApplicationJNI.setVeltraGUIApplication(application, object);
        assertNotEquals(0, object[0]);
        assertNotEquals(0, _ApplicationJNI.getVeltraGUIApplication(application));
        _ApplicationJNI.setVeltraGUIApplication(application, new long[] {0});
        assertEquals(0, _ApplicationJNI.getVeltraGUIApplication(application));
        _ApplicationJNI.setVeltraGUIApplication(application, null);

        boolean[] connect = {true};
        _ApplicationJNI.setExtProjAutoConnect(application, connect);
        assertTrue(connect[0]);
        assertTrue(_ApplicationJNI.isExtProjAutoConnect_(application));
        _ApplicationJNI.setExtProjAutoConnect(application, null);
        assertFalse(_ApplicationJNI.isExtProjAutoConnect_(application));
        _ApplicationJNI.setLogonCanceled_(application, new boolean[] {true});
        assertEquals(Boolean.TRUE, _ApplicationJNI.LogonCanceled(application));

        Object[] key = {null};
        assertEquals(Boolean.TRUE, _ApplicationJNI.GetFIPSKey(application, key));
        assertNull(key[0]);
        assertEquals(Boolean.TRUE, _ApplicationJNI.SetFIPSKey(application, new Object[] {"key material"}));
        assertEquals(Boolean.TRUE, _ApplicationJNI.GetFIPSKey(application, null));
        _ApplicationJNI.GetFIPSKey(application, key);
        assertEquals("key material", key[0]);

        _ApplicationJNI.SetVlLogonOpt(application, 6);
        assertEquals(Boolean.TRUE, _ApplicationJNI.VlOptFlg(application, 4));
        assertEquals(Boolean.FALSE, _ApplicationJNI.VlOptFlg(application, 1));

        String[] failed = {"kept"};
        _ApplicationJNI.ForceToDie(application);
        assertFalse(_ApplicationJNI.IsServerOpen(application));
        assertThrows(ComException.class, () -> _ApplicationJNI.GetCurrentProjectUsers(application, failed));
        assertArrayEquals(new String[] {"kept"}, failed);
        assertThrows(ComException.class,
                     () -> _ApplicationJNI.OpenProject(application, BridgeNatives.mainPath(0), 1, "admin", "", 0, 2));
    }

    @Test
    void versionAndIdentity() {
        long application = BridgeNatives.newApplication();
        assertEquals("Veltra40.Application", _ApplicationJNI.getClassName(application));
        assertEquals(1, _ApplicationJNI.getClassID(application));
        assertEquals(_ApplicationJNI.getVersion(application), _ApplicationJNI.getVersionMajor(application) + "."
            + _ApplicationJNI.getVersionMinor(application) + "." + _ApplicationJNI.getVersionRev(application));
        assertEquals("Veltra40.Projects", _ProjectsJNI.getClassName(_ApplicationJNI.getProjects(application)));
        long projects = _ApplicationJNI.getProjects(application);
        assertEquals(1, _ProjectsJNI.getCount(projects));
        assertEquals(0, _ProjectsJNI.getItem(projects, (short) 2, 2));
        assertEquals(1, com.sefton.jeltan.Jeltan.remaining(_ProjectsJNI.NewEnum(projects)).size());
        assertFalse(_ProjectsJNI.IsModified(projects));
    }

    /** Secrets pass through the natives and reach no exception text, refused or not. */
    @Test
    void noSecretInAnExceptionText() {
        String password = "Pw-7f3c1d";
        String user = "Secret-User-52";
        long application = BridgeNatives.newApplication();
        String path = BridgeNatives.mainPath(0);
        List<Executable> refused = List.of(
            () -> _ApplicationJNI.OpenProject(application, path, 1, user, password, 0, 2),
            () -> _ApplicationJNI.OpenProject(application, path + ".missing", 1, "admin", password, 0, 2),
            () -> _ApplicationJNI.TqLogin(application, "", path, "Sample", user, password, false, true, ""),
            () -> _ApplicationJNI.Decrypt(application, password, 1, 1),
            () -> _ApplicationJNI.getProject(application, password, 9));
        for (Executable call : refused) {
            try {
                call.execute();
            } catch (ComException e) {
                String text = e.getMessage() + " " + e.getDescription() + " " + e.getSource();
                assertFalse(text.contains(password), text);
                assertFalse(text.contains(user), text);
            } catch (Throwable e) {
                throw new AssertionError(e);
            }
        }
        _ApplicationJNI.setPWD(application, new String[] {password});
        _ApplicationJNI.setALoginU_(application, new String[] {user});
        _ApplicationJNI.setALoginP_(application, new String[] {password});
        _ApplicationJNI.setALoginI(application, true);
        assertEquals(password, _ApplicationJNI.getALoginP_(application));
        assertTrue(_ApplicationJNI.getALoginI(application));
    }
}
