package com.sefton.veltra.ylx;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.jeltan.ComException;
import org.junit.jupiter.api.Test;

class ProjectTest {
    static final String ONE_REQUIREMENT = "Requirement.Criteria(-1 in 1)";

    @Test
    void queryInOutInterfaceWrittenBackOnlyAfterSuccess() {
        long project = BridgeNatives.newProject();
        long[] queryDef = {project};
        assertThrows(ComException.class, () -> _ProjectJNI.QueryFetch(project, 1, 2, "not a query", queryDef));
        assertThrows(ComException.class, () -> _ProjectJNI.QueryValidate(project, 1, 2, "not a query", queryDef));
        assertArrayEquals(new long[] {project}, queryDef);

        _ProjectJNI.QueryFetch(project, 1, 2, ONE_REQUIREMENT, queryDef);
        assertNotEquals(project, queryDef[0]);
        assertEquals(1, _ProjectJNI.QueryValidate(project, 1, 2, ONE_REQUIREMENT, null));
    }

    @Test
    void dovrelToolAndInputOnlyArguments() {
        long project = BridgeNatives.newProject();
        long[] tool = {0};
        _ProjectJNI.setDovrelTool(project, tool);
        assertEquals(0, tool[0]);
        assertEquals(0, _ProjectJNI.getDovrelTool(project));
        long application = _ProjectJNI.getApplication(project);
        _ProjectJNI.setDovrelTool(project, new long[] {application});
        assertNotEquals(0, _ProjectJNI.getDovrelTool(project));

        long root = _ProjectJNI.GetRootPackage(project, false);
        assertNotEquals(0, root);
        assertFalse(_ProjectJNI.ValidPackage_(project, -5));
    }

    @Test
    void metadataWritesBothArraysBeforeItsResultAndNothingAfterAFailure() {
        long project = BridgeNatives.newProject();
        assertEquals(Boolean.TRUE, _ProjectJNI.SetMetadataProperty(project, new String[] {"Owner"}, new String[] {"Ann"},
                                                                   new String[] {"text"}));
        String[] name = {"Owner"};
        String[] value = {"old"};
        assertEquals("Ann", _ProjectJNI.GetMetadataProperty(project, name, value));
        assertArrayEquals(new String[] {"Owner"}, name);
        assertArrayEquals(new String[] {"Ann"}, value);

        String[] empty = {""};
        String[] kept = {"v"};
        assertThrows(ComException.class, () -> _ProjectJNI.SetMetadataProperty(project, empty, kept, new String[] {"t"}));
        assertArrayEquals(new String[] {"v"}, kept);
        assertEquals(Boolean.TRUE, _ProjectJNI.DeleteMetadataProperty(project, name, new String[] {""}));
        assertEquals(Boolean.FALSE, _ProjectJNI.DeleteMetadataProperty(project, name, new String[] {""}));
    }

    @Test
    void textResultsAndByReferenceSettings() {
        long project = BridgeNatives.newProject();
        assertEquals("0", _ProjectJNI.getTLogMapCount(project, new String[] {"m"}, new String[] {"r"}));
        assertEquals("0", _ProjectJNI.getAllPendingTLogCount(project, "r"));
        assertTrue(_ProjectJNI.getIsTrackChangesAllowed(project) instanceof String);

        _ProjectJNI.setHalvorSync_(project, new boolean[] {true});
        assertTrue(_ProjectJNI.isHalvorSync(project));
        _ProjectJNI.setHalvorSync_(project, null);
        assertFalse(_ProjectJNI.isHalvorSync(project));
        _ProjectJNI.setDefaulTextEditor(project, true);
        assertTrue(_ProjectJNI.isDefaultTextEditor(project));
        String[] user = {"sync"};
        _ProjectJNI.setHalvorSyncUser_(project, user);
        assertEquals("sync", _ProjectJNI.getHalvorSyncUser(project));
        _ProjectJNI.setSetExclusiveAccess(project, new boolean[] {false});
        assertFalse(_ProjectJNI.IsOpenedExclusive(project));
    }

    @Test
    void resourcesListWithAndWithoutAnArray() {
        long project = BridgeNatives.newProject();
        assertEquals(0, java.lang.reflect.Array.getLength(_ProjectJNI.getResourcesList(project, null)));
        Object[] key = {null};
        assertEquals(0, java.lang.reflect.Array.getLength(_ProjectJNI.getResourcesList(project, key)));
    }

    @Test
    void failedEncryptionUpdateLeavesBothArrays() {
        long project = BridgeNatives.newProject();
        String[] current = {"label-1"};
        String[] next = {"label-2"};
        _ProjectJNI.CloseProject(project);
        assertThrows(ComException.class, () -> _ProjectJNI.UpdateAES128Encryption(project, current, next));
        assertArrayEquals(new String[] {"label-1"}, current);
        assertArrayEquals(new String[] {"label-2"}, next);
    }
}
