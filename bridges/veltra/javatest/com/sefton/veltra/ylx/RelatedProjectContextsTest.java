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
import com.sefton.jeltan.Jeltan;
import java.util.List;
import org.junit.jupiter.api.Test;

class RelatedProjectContextsTest {
    static final int E_HANDLE = 0x80070006;

    @Test
    void identityAndInitializeProxyInfo() {
        long contexts = BridgeNatives.relatedProjectContexts();
        int handles = Jeltan.handleCount();
        VeltraBridgeObjectProxy.initializeProxyInfo();
        assertEquals(handles, Jeltan.handleCount());
        assertEquals("Veltra40.RelatedProjectContexts", _RelatedProjectContextsJNI.getClassName(contexts));
        long context = _RelatedProjectContextsJNI.getItem(contexts, 1, 2);
        assertEquals("Veltra40.RelatedProjectContext", _RelatedProjectContextJNI.getClassName(context));
        assertEquals(23, _RelatedProjectContextJNI.getClassID(context));
        assertEquals(_RelatedProjectContextJNI.getKey2(context), Integer.parseInt(_RelatedProjectContextJNI.getKey(context)));
        assertEquals(_RelatedProjectContextJNI.getExternalKey2(context),
                     Integer.parseInt(_RelatedProjectContextJNI.getExternalKey(context)));
        assertEquals(_RelatedProjectContextJNI.getFileDirectory(context) + _RelatedProjectContextJNI.getFilename(context) + ".vls",
                     _RelatedProjectContextJNI.getFullPath(context));
    }

    @Test
    void inOutSettersWriteBackAndRevertDropsEveryChange() {
        long context = BridgeNatives.firstRelatedProjectContext();
        String prefix = _RelatedProjectContextJNI.getPrefix(context);
        String name = _RelatedProjectContextJNI.getName(context);
        assertFalse(_RelatedProjectContextJNI.IsModified(context));

        String[] newPrefix = {"NP"};
        _RelatedProjectContextJNI.setPrefix(context, newPrefix);
        assertArrayEquals(new String[] {"NP"}, newPrefix);
        String[] newName = {"New name"};
        _RelatedProjectContextJNI.setName(context, newName);
        assertArrayEquals(new String[] {"New name"}, newName);
        _RelatedProjectContextJNI.setFilename(context, "other");
        _RelatedProjectContextJNI.setFileDirectory(context, "/projects");
        _RelatedProjectContextJNI.setConnectAtOpen(context, true);
        assertEquals("NP", _RelatedProjectContextJNI.getPrefix(context));
        assertEquals("New name", _RelatedProjectContextJNI.getName(context));
        assertEquals("/projects/other.vls", _RelatedProjectContextJNI.getFullPath(context));
        assertTrue(_RelatedProjectContextJNI.isAutoConnect(context));
        assertTrue(_RelatedProjectContextJNI.IsModified(context));

        _RelatedProjectContextJNI.Revert(context);
        assertEquals(prefix, _RelatedProjectContextJNI.getPrefix(context));
        assertEquals(name, _RelatedProjectContextJNI.getName(context));
        assertFalse(_RelatedProjectContextJNI.IsModified(context));

        _RelatedProjectContextJNI.Delete(context);
        assertTrue(_RelatedProjectContextJNI.IsModified(context));
    }

    @Test
    void deleteTakesAHandleAndAnswersTheObjectAddAnswersAHandle() {
        long contexts = BridgeNatives.relatedProjectContexts();
        int count = _RelatedProjectContextsJNI.getCount(contexts);
        long first = _RelatedProjectContextsJNI.getItem(contexts, 1, 2);

        assertEquals(new ComObject(first), _RelatedProjectContextsJNI.Delete(contexts, first));
        assertEquals(count - 1, _RelatedProjectContextsJNI.getCount(contexts));
        assertNull(_RelatedProjectContextsJNI.Delete(contexts, first));  // no longer in the list

        long added = _RelatedProjectContextsJNI.Add(contexts, "/projects/Partner.vls", true);
        assertNotEquals(0, added);
        assertEquals("Partner", _RelatedProjectContextJNI.getFilename(added));
        assertTrue(_RelatedProjectContextJNI.isAutoConnect(added));
        assertEquals(count, _RelatedProjectContextsJNI.getCount(contexts));

        _RelatedProjectContextsJNI.Revert(contexts);
        assertEquals(count, _RelatedProjectContextsJNI.getCount(contexts));
        assertEquals(_RelatedProjectContextJNI.getGUID(first),
                     _RelatedProjectContextJNI.getGUID(_RelatedProjectContextsJNI.getItem(contexts, 1, 2)));
    }

    @Test
    void theEnumeratorWalksTheContexts() {
        long contexts = BridgeNatives.relatedProjectContexts();
        List<Object> entries = Jeltan.remaining(_RelatedProjectContextsJNI.NewEnum(contexts));
        assertEquals(_RelatedProjectContextsJNI.getCount(contexts), entries.size());
        assertFalse(entries.isEmpty());
        long first = ((ComObject) entries.get(0)).handle();
        assertEquals(_RelatedProjectContextJNI.getGUID(_RelatedProjectContextsJNI.getItem(contexts, 1, 2)),
                     _RelatedProjectContextJNI.getGUID(first));
    }

    @Test
    void openProjectOpensTheRelatedProjectAndCloseProjectClosesIt() {
        long context = BridgeNatives.firstRelatedProjectContext();
        _RelatedProjectContextJNI.CloseProject(context);  // the natives check may have opened it
        assertFalse(_RelatedProjectContextJNI.IsOpen(context));
        assertEquals(0, _RelatedProjectContextJNI.getThisProject(context));
        long project = _RelatedProjectContextJNI.OpenProject(context, "admin", "");
        assertNotEquals(0, project);
        assertTrue(_RelatedProjectContextJNI.IsOpen(context));
        assertEquals(project, _RelatedProjectContextJNI.getThisProject(context));
        assertFalse(_RelatedProjectContextJNI.IsOwnerProject(context));
        assertEquals(_RelatedProjectContextJNI.getParentProject(context), _RelatedProjectContextsJNI.getProject(
            BridgeNatives.relatedProjectContexts()));
        _RelatedProjectContextJNI.CloseProject(context);
        assertFalse(_RelatedProjectContextJNI.IsOpen(context));
    }

    @Test
    void aHandleOfTheOtherInterfaceRaisesAndTheJvmGoesOn() {
        long contexts = BridgeNatives.relatedProjectContexts();
        ComException e = assertThrows(ComException.class, () -> _RelatedProjectContextJNI.getName(contexts));
        assertEquals(E_HANDLE, e.getHresult());
        assertEquals("_RelatedProjectContextJNI.getName", e.getSource());
        assertThrows(ComException.class, () -> _RelatedProjectContextsJNI.getCount(BridgeNatives.firstRelatedProjectContext()));
        assertTrue(_RelatedProjectContextsJNI.getCount(contexts) > 0);
    }
}
