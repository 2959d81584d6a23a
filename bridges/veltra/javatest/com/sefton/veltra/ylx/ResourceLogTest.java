package com.sefton.veltra.ylx;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.jeltan.ComException;
import org.junit.jupiter.api.Test;

class ResourceLogTest {
    @Test
    void directorySettingsOfTheProject() {
        long ldap = BridgeNatives.ldap();
        assertEquals("Veltra40.LDAP", _LDAPJNI.getClassName(ldap));
        assertNotEquals(0, _LDAPJNI.getApplication(ldap));
        assertNotEquals(0, _LDAPJNI.getProject(ldap));
        assertFalse(_LDAPJNI.IsLDAPConfigured(ldap));  // the sample's link file names no server
        assertEquals(0, _LDAPJNI.getYLAttribute(ldap));
        assertEquals("", _LDAPJNI.getInit(ldap));
        _LDAPJNI.ConfigureProject(ldap, "");
    }

    @Test
    void contentByReferenceStoredBySave() {
        long project = BridgeNatives.newProject();
        long resource = BridgeNatives.savedResource(_ProjectJNI.getApplication(project), project,
                                                    BridgeNatives.checkRequirementKey());
        assertArrayEquals(new byte[] {1, 2, 3}, (byte[]) _ResourceJNI.getContent(resource));
        byte[] bytes = {9, 0, -1, 7};
        Object[] content = {bytes};
        _ResourceJNI.setContent(resource, content);
        assertArrayEquals(bytes, (byte[]) content[0]);  // element 0: the array the member left
        _ResourceJNI.setName(resource, "Renamed");
        _ResourceJNI.setRequirementId(resource, BridgeNatives.checkRequirementKey());
        _ResourceJNI.Save(resource);

        String[] key = {String.valueOf(_ResourceJNI.getId(resource))};
        long stored = _ProjectJNI.GetResource(BridgeNatives.newProject(), key);
        assertArrayEquals(bytes, (byte[]) _ResourceJNI.getContent(stored));
        assertEquals("Renamed", _ResourceJNI.getName(stored));
        assertEquals(BridgeNatives.checkRequirementKey(), _ResourceJNI.getRequirementId(stored));
        assertEquals(_ResourceJNI.getGUID(resource), _ResourceJNI.getGUID(stored));

        _ResourceJNI.Delete(stored);
        assertEquals(0, _ProjectJNI.GetResource(BridgeNatives.newProject(), key));
    }

    @Test
    void contentWithoutAnArrayAndRefusedProjects() {
        long resource = BridgeNatives.checkResource();
        _ResourceJNI.setContent(resource, null);  // a null SAFEARRAY: no bytes
        Object empty = _ResourceJNI.getContent(resource);
        assertTrue(empty == null || ((byte[]) empty).length == 0);

        Object[] content = {new byte[] {8}};
        assertThrows(ComException.class, () -> _ResourceJNI.Initialize(resource, "n", "t", 1, content,
                                                                       BridgeNatives.ldap(), 0));
        assertArrayEquals(new byte[] {8}, (byte[]) content[0]);  // a refused call writes nothing back
        assertThrows(ComException.class, () -> _ResourceJNI.setProject(resource, 0));
        long project = BridgeNatives.newProject();
        _ResourceJNI.setProject(resource, project);
        assertEquals(_ProjectJNI.getGUID(project), _ProjectJNI.getGUID(_ResourceJNI.getProject(resource)));
    }

    @Test
    void transactionValuesByReference() {
        long transaction = BridgeNatives.tLogTransaction();
        short[] key = {12};
        _TLogTransactionJNI.setKey(transaction, key);
        assertEquals((short) 12, _TLogTransactionJNI.getKey(transaction));
        assertArrayEquals(new short[] {12}, key);
        assertEquals(12, _TLogTransactionJNI.getKeyL(transaction));
        _TLogTransactionJNI.setKey(transaction, null);  // a null array passes 0
        assertEquals(0, _TLogTransactionJNI.getKeyL(transaction));

        int[] wide = {70000};
        _TLogTransactionJNI.setKeyL(transaction, wide);
        assertEquals(70000, _TLogTransactionJNI.getKeyL(transaction));
        assertThrows(ComException.class, () -> _TLogTransactionJNI.getKey(transaction));  // needs KeyL

        String[] guid = {"{A0000000-0000-0000-0000-00000000000B}"};
        _TLogTransactionJNI.setObjectGUID(transaction, guid);
        assertEquals(guid[0], _TLogTransactionJNI.getObjectGUID(transaction));
        _TLogTransactionJNI.setIsDocument(transaction, new boolean[] {true});
        assertTrue(_TLogTransactionJNI.IsDocument(transaction));
        _TLogTransactionJNI.setIsDocument(transaction, null);
        assertFalse(_TLogTransactionJNI.IsDocument(transaction));
    }

    @Test
    void entryListsByReference() {
        long transaction = BridgeNatives.tLogTransaction();
        long entries = _TLogTransactionJNI.getTLogEntries(transaction);
        assertEquals(1, _TLogEntriesJNI.getCount(entries));
        long entry = _TLogEntriesJNI.getItem(entries, 1);
        assertEquals("VLREQUIREMENTS", _TLogEntryJNI.getTableName(entry));
        assertEquals(_TLogEntryJNI.getColumnName(entry), _TLogEntryJNI.getColumnName(_TLogEntriesJNI.getItemL(entries, 1)));
        assertEquals(0, _TLogEntriesJNI.getItem(entries, 2));
        assertEquals(0, _TLogEntriesJNI.getItemL(entries, 0));
        String[] value = {"Changed"};
        _TLogEntryJNI.setColumnValue(entry, value);
        assertEquals("Changed", _TLogEntryJNI.getColumnValue(entry));

        long other = BridgeNatives.tLogTransaction();
        long[] list = {entries};
        _TLogTransactionJNI.setTLogEntriesByRef(other, list);
        assertNotEquals(0, list[0]);
        assertEquals(1, _TLogEntriesJNI.getCount(_TLogTransactionJNI.getTLogEntries(other)));
        long maps = BridgeNatives.tLogMaps();
        long[] wrong = {maps};
        assertThrows(ComException.class, () -> _TLogTransactionJNI.setTLogEntriesByRef(other, wrong));
        assertEquals(maps, wrong[0]);
        _TLogTransactionJNI.setTLogEntriesByRef(other, new long[] {0});  // Nothing is kept too
        assertEquals(0, _TLogTransactionJNI.getTLogEntries(other));
    }

    @Test
    void mapsOfTheProject() {
        String guid = "{C0000000-0000-0000-0000-00000000000D}";
        long map = _ProjectJNI.getTLogMap(BridgeNatives.newProject(), new String[] {guid});
        assertEquals(guid, _TLogMapJNI.getObjectGUID(map));
        long maps = _TLogMapJNI.getTLogMaps(map);
        assertEquals(0, _TLogMapsJNI.getCount(maps));
        assertEquals(0, _TLogMapsJNI.getItem(maps, 1));
        _TLogMapJNI.setKey(map, new short[] {-3});
        assertEquals((short) -3, _TLogMapJNI.getKey(map));
        String[] external = {null};
        _TLogMapJNI.setExternalID(map, external);
        assertNull(_TLogMapJNI.getExternalID(map));
        long transactions = _ProjectJNI.getTLogTransactions(BridgeNatives.newProject(), 0);
        assertEquals(0, _TLogTransactionsJNI.getCount(transactions));
    }

    @Test
    void templateOfTheProject() {
        long manager = BridgeNatives.templateManager();
        String project = BridgeNatives.mainPath(0);
        _TemplateManagerJNI.CreateTemplate(manager, "Main road", "From the sample", project, "admin", "Tests", false, false);
        ComException twice = assertThrows(ComException.class, () ->
            _TemplateManagerJNI.CreateTemplate(manager, "Main road", "", project, "", "", false, false));
        assertEquals(58, twice.getHresult() & 0xFFFF);  // the template exists: written by the first call
        _TemplateManagerJNI.CreateTemplate(manager, "Main road", "Again", project, "", "", true, false);
        assertThrows(ComException.class, () ->
            _TemplateManagerJNI.CreateTemplate(manager, "a/b", "", project, "", "", true, false));
    }
}
