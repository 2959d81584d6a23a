package com.sefton.bridges.frametest;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import com.sefton.bridges.BridgeChecks;
import com.sefton.jeltan.ComException;
import com.sefton.jeltan.Jeltan;
import java.lang.reflect.Method;
import java.util.List;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;

class FrameTest {
    static final String BRIDGE = "VlComponentTestBridge";
    static final String STAMP = " 1/2/2003 4:05:06 AM";

    @BeforeAll
    static void handshake() {
        BridgeChecks.assertHandshake(BRIDGE, STAMP);
    }

    @Test
    void theJarCarriesTheLibrarysStamp() {
        assertEquals(STAMP, Jeltan.buildStamp(VlComponentTestBridgeObjectProxy.class));
        Jeltan.loadBridge(BRIDGE + "." + BRIDGE, VlComponentTestBridgeObjectProxy.class);
    }

    @Test
    void theProxyClassAndTheNativesAreFoundUnderTheirPlainNames() throws Exception {
        VlComponentTestBridgeObjectProxy.initializeProxyInfo();
        List<String> names = BridgeChecks.natives(_CheckedDictionaryJNI.class).stream().map(Method::getName).toList();
        // the date member has no native; an underscore in a name is escaped in the export
        assertEquals(List.of("Add", "NoSuchMember", "getCount", "getItem_1Key"), names);
    }

    @Test
    void theNativesCheckReportsOnlyTheMemberTheObjectLacks() {
        long dictionary = Jeltan.createObject("Scripting.Dictionary");
        List<String> failures = BridgeChecks.unreachedMembers(
            new BridgeChecks.Family(_CheckedDictionaryJNI.class, () -> dictionary), BridgeChecks::plainArgument);
        assertEquals(1, failures.size(), failures.toString());
        assertEquals(true, failures.get(0).startsWith("_CheckedDictionaryJNI.NoSuchMember: "), failures.get(0));
        ComException e = assertThrows(ComException.class, () -> _CheckedDictionaryJNI.NoSuchMember(dictionary));
        assertEquals(0x800A01B6, e.getHresult());
        assertEquals(1, _CheckedDictionaryJNI.getCount(dictionary));
    }

    @Test
    void zeroReleasedAndMistypedHandlesRaiseAndTheJvmGoesOn() {
        long released = Jeltan.createObject("Scripting.Dictionary");
        Jeltan.release(released);
        long fileSystem = Jeltan.createObject("Scripting.FileSystemObject");
        BridgeChecks.assertHandleFaults(handle -> _CheckedDictionaryJNI.getCount(handle), released, fileSystem);
        long dictionary = Jeltan.createObject("Scripting.Dictionary");
        _CheckedDictionaryJNI.Add(dictionary, "k", 5);
        assertEquals(1, _CheckedDictionaryJNI.getCount(dictionary));
    }
}
