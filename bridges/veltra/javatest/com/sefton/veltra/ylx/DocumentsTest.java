package com.sefton.veltra.ylx;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.jeltan.ComException;
import org.junit.jupiter.api.Test;

class DocumentsTest {
    @Test
    void documentsCursorAddNameTestAndDelete() {
        long documents = BridgeNatives.documents();
        int count = _DocumentsJNI.getCount(documents);
        int[] position = {2};
        _DocumentsJNI.setCurrentPosition(documents, position);
        assertArrayEquals(new int[] {2}, position);
        assertEquals(_DocumentJNI.getKey(_DocumentsJNI.getItem(documents, 2, 2)), _DocumentsJNI.getCurrentKey(documents));
        int[] outside = {count + 1};
        assertThrows(ComException.class, () -> _DocumentsJNI.setCurrentPosition(documents, outside));
        assertArrayEquals(new int[] {count + 1}, outside);  // kept after the failure
        assertThrows(ComException.class, () -> _DocumentsJNI.setCurrentPosition(documents, null));  // passes 0
        assertEquals(2, _DocumentsJNI.getCurrentPosition(documents));

        long added = _DocumentsJNI.Add(documents, "Added document", "/documents/added.docx", 1, 3, "About");
        assertEquals(count + 1, _DocumentsJNI.getCount(documents));
        assertTrue(_DocumentsJNI.DocNameExists(documents, "ADDED DOCUMENT"));
        assertFalse(_DocumentsJNI.DocNameExists(documents, null));
        assertThrows(ComException.class, () -> _DocumentsJNI.Add(documents, "Added document", "/documents/again.docx", 1, 3, ""));
        _DocumentsJNI.Delete(documents, _DocumentJNI.getKey(added), 1);
        assertFalse(_DocumentsJNI.DocNameExists(documents, "Added document"));
        assertThrows(ComException.class, () -> _DocumentsJNI.Delete(documents, "Added document", 3));
    }

    @Test
    void documentInOutBooleansFlagsAndSavedLets() {
        long document = BridgeNatives.testDocument();
        boolean[] online = {true};
        _DocumentJNI.setBringingOnline(document, online);
        assertArrayEquals(new boolean[] {true}, online);
        assertTrue(_DocumentJNI.isBringingOnline(document));
        _DocumentJNI.setBringingOnline(document, null);  // a null array passes False
        assertFalse(_DocumentJNI.isBringingOnline(document));
        boolean[] edit = {true};
        _DocumentJNI.SetEditOnline(document, edit);
        assertArrayEquals(new boolean[] {true}, edit);

        _DocumentJNI.setFlags(document, 0x8001);
        assertEquals((short) 0x8001, _DocumentJNI.getFlags(document));  // the top bit makes it negative
        assertTrue(_DocumentJNI.getFlags(document) < 0);
        _DocumentJNI.setName(document, "Renamed document");
        _DocumentJNI.setVersionLabel(document, "Draft");
        assertTrue(_DocumentJNI.IsModified(document));
        _DocumentJNI.Revert(document, true);
        assertFalse(_DocumentJNI.IsModified(document));
        assertEquals("Bridge document", _DocumentJNI.getName(document));

        _DocumentJNI.setName_(document, "Saved document");
        _DocumentJNI.setFlags(document, 0x8001);
        _DocumentJNI.setItemLabel(document, true);
        assertTrue(_DocumentJNI.SetFileInfoWithFlags(document, "1/2/2024 10:00:00", 10, "32", 40, 0x8002));
        _DocumentJNI.Save(document);
        long stored = BridgeNatives.testDocument();
        assertEquals("Saved document", _DocumentJNI.getName(stored));
        assertEquals((short) 0x8002, _DocumentJNI.getFlags(stored));
        assertTrue(_DocumentJNI.isItemLabel(stored));
        assertEquals("32", _DocumentJNI.getFileFlags(stored));
        assertThrows(ComException.class, () -> _DocumentJNI.SetFileInfo(stored, "not a date", 1, "", 0));
        assertEquals("InSync", _DocumentJNI.getDBState(stored));
        assertEquals(2, _DocumentJNI.getElementType(stored));
        assertNotEquals(0, _DocumentJNI.getRequirements(stored, 0));
        assertEquals(0, _DocumentJNI.getRevisions(stored));
    }

    @Test
    void docTypesAddDeleteAndTypeLetsWithoutSave() {
        long types = BridgeNatives.docTypes();
        int count = _DocTypesJNI.getCount(types);
        long added = _DocTypesJNI.Add(types, "Added type", "About", 0, "txt", "Template", "Its description", "t.dot", "t.hlp");
        assertEquals(count + 1, _DocTypesJNI.getCount(types));
        assertEquals("t.hlp", _DocTypeJNI.getTemplateHelpFile(added));
        assertThrows(ComException.class, () -> _DocTypesJNI.Add(types, "added TYPE", "", 0, "", "", "", "", ""));
        _DocTypeJNI.setTemplateName(added, "Other");
        _DocTypeJNI.setDefReqTypeKey(added, 5);
        assertTrue(_DocTypeJNI.IsModified(added));
        assertEquals(5, _DocTypeJNI.getDefReqTypeKey(added));
        _DocTypeJNI.Revert(added);
        assertFalse(_DocTypeJNI.IsModified(added));
        assertEquals("Template", _DocTypeJNI.getTemplateName(added));
        _DocTypesJNI.Delete(types, _DocTypeJNI.getKey(added), 1);
        assertEquals(count, _DocTypesJNI.getCount(types));

        // A type that documents are of stays.
        long used = _DocumentJNI.getDocType(BridgeNatives.testDocument());
        assertThrows(ComException.class, () -> _DocTypesJNI.Delete(types, _DocTypeJNI.getKey(used), 1));
        assertEquals(count, _DocTypesJNI.getCount(types));
    }
}
