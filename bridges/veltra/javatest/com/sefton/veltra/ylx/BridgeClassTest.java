package com.sefton.veltra.ylx;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import com.sefton.jeltan.ComException;
import com.sefton.jeltan.Jeltan;
import org.junit.jupiter.api.Test;

class BridgeClassTest {
    static final int E_FAIL = 0x80004005;

    @Test
    void aRefusedStampNamesTheBridgeAndKeepsTheFirstHandshake() {
        long contexts = BridgeNatives.relatedProjectContexts();
        for (String stamp : new String[] {"3/6/2012 1:41:33 PM", " 3/6/2012 1:41:33 pm", " 3/6/2012 1:41:33 PM "}) {
            ComException e = assertThrows(ComException.class, () -> Jeltan.loadBridge("VeltraBridge.VeltraBridge", stamp));
            assertEquals(E_FAIL, e.getHresult());
            assertEquals("VeltraBridge", e.getSource());
            assertEquals("\"VeltraBridge.dll\" and \"VeltraBridge.jar\" versions mismatch: \" 3/6/2012 1:41:33 PM\" and \""
                         + stamp + "\"", e.getDescription());
        }
        assertEquals("Veltra40.RelatedProjectContexts", _RelatedProjectContextsJNI.getClassName(contexts));
    }

    @Test
    void theVersionedProgIdMakesTheSameClass() {
        BridgeNatives.sample();
        Jeltan.loadBridge("VeltraBridge.VeltraBridge.1", BridgeNatives.STAMP);
        assertEquals("Veltra40.RelatedProjectContexts",
                     _RelatedProjectContextsJNI.getClassName(BridgeNatives.relatedProjectContexts()));
    }
}
