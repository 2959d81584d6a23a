package com.sefton.bridgetest;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import com.sefton.jeltan.ComException;
import com.sefton.jeltan.Jeltan;
import java.util.Arrays;
import org.junit.jupiter.api.MethodOrderer;
import org.junit.jupiter.api.Order;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.TestMethodOrder;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.ValueSource;

// Runs in a JVM of its own: the first test needs a bridge that no handshake has reached yet.
@TestMethodOrder(MethodOrderer.OrderAnnotation.class)
class HandshakeTest {
    static final String PROG_ID = "VlTestBridge.VlTestBridge";
    static final String STAMP = " 3/6/2012 1:41:33 PM";
    static final int E_FAIL = 0x80004005;

    static String bridgeLibrary() {
        return Arrays.stream(System.getProperty("vl.junit.libraries").split(":"))
            .filter(path -> path.endsWith("/VlTestBridge.so")).findFirst().orElseThrow();
    }

    @Test
    @Order(1)
    void nativesBeforeTheHandshakeRaise() {
        System.load(bridgeLibrary());
        long probe = Jeltan.createObject("VlTestBridge.Probe");
        ComException e = assertThrows(ComException.class, () -> _ProbeJNI.getKey(probe));
        assertEquals(0x8000FFFF, e.getHresult());
        assertEquals("_ProbeJNI.getKey", e.getSource());
        Jeltan.release(probe);
    }

    @ParameterizedTest
    @Order(2)
    @CsvSource({"1, 10", "2, 0", "1, -1", "0, 11"})
    void anIncompatibleVersionIsRefused(int major, int minor) {
        Jeltan.setVersion(major, minor);
        ComException e = assertThrows(ComException.class, () -> Jeltan.loadBridge(PROG_ID, STAMP));
        assertEquals(E_FAIL, e.getHresult());
        assertEquals("VlTestBridge", e.getSource());
        assertEquals(String.format("Incompatible \"Jeltan.dll\" version: expecting 1.11 but got %d.%d", major, minor),
                     e.getDescription());
        assertEquals(0, Jeltan.initializedCount());
    }

    @ParameterizedTest
    @Order(3)
    @ValueSource(strings = {"3/6/2012 1:41:33 PM", " 3/6/2012 1:41:33 pm", " 3/6/2012 1:41:33 PM ", ""})
    void aDifferentStampIsRefusedNamingTheBridgeStampFirst(String jarStamp) {
        Jeltan.setVersion(1, 11);
        ComException e = assertThrows(ComException.class, () -> Jeltan.loadBridge(PROG_ID, jarStamp));
        assertEquals(E_FAIL, e.getHresult());
        assertEquals("\"VlTestBridge.dll\" and \"VlTestBridge.jar\" versions mismatch: \"" + STAMP + "\" and \""
                         + jarStamp + "\"", e.getDescription());
    }

    @Test
    @Order(4)
    void aMissingStampIsRefused() {
        ComException e = assertThrows(ComException.class, () -> Jeltan.loadBridge(PROG_ID, (String) null));
        assertEquals(E_FAIL, e.getHresult());
    }

    @Test
    @Order(5)
    void aLaterVersionIsAcceptedAndALaterRefusalKeepsTheHelper() {
        Jeltan.setVersion(1, 11);
        Jeltan.loadBridge(PROG_ID, STAMP);
        assertEquals(1, Jeltan.initializedCount());
        Jeltan.setVersion(1, 12);
        Jeltan.loadBridge("VlTestBridge.VlTestBridge.1", STAMP);
        assertEquals(2, Jeltan.initializedCount());

        Jeltan.setVersion(1, 10);
        assertThrows(ComException.class, () -> Jeltan.loadBridge(PROG_ID, STAMP));
        assertEquals(2, Jeltan.initializedCount());
        long probe = Jeltan.createObject("VlTestBridge.Probe");
        assertEquals(42, _ProbeJNI.getKey(probe));
        Jeltan.release(probe);
    }
}
