package com.sefton.dunmore.dvint;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.bridges.BridgeChecks;
import com.sefton.bridges.BridgeChecks.Family;
import com.sefton.jeltan.ComException;
import com.sefton.jeltan.Jeltan;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;

/** The link over the real integration engine; no change-request database answers here. */
class VlWebDVIntBridgeTest {
    static final String STAMP = " 6/1/2011 12:19:30 PM";

    @BeforeAll
    static void handshake() {
        BridgeChecks.assertHandshake("VlWebDVIntBridge", STAMP);
        VlWebDVIntBridgeObjectProxy.initializeProxyInfo();
    }

    static long link() {
        return Jeltan.createObject("VlWebDVInt.IntegrationEXEWrapper");
    }

    @Test
    void everyNativeIsFoundAndReachesAMemberTheObjectHas() {
        assertEquals(List.of(), BridgeChecks.unreachedMembers(new Family(_IntegrationEXEWrapperJNI.class, VlWebDVIntBridgeTest::link),
                                                              BridgeChecks::plainArgument));
        assertEquals(4, BridgeChecks.natives(_IntegrationEXEWrapperJNI.class).size());
    }

    @Test
    void failingCallsLeaveTheirArraysAlone() {
        long link = link();
        String[] returnValue = {"old"};
        String[] error = {"kept"};
        // no attribute value: the engine refuses, the native returns false and writes nothing back
        ComException create = assertThrows(ComException.class,
                                           () -> _IntegrationEXEWrapperJNI.CreateDVReqFromVeltra(link, 0, returnValue, error, true));
        assertNotEquals(BridgeChecks.E_HANDLE, create.getHresult());
        assertArrayEquals(new String[] {"old"}, returnValue);
        assertArrayEquals(new String[] {"kept"}, error);
        ComException refresh =
            assertThrows(ComException.class, () -> _IntegrationEXEWrapperJNI.RefreshDVReqFromVeltra(link, 0, error, false));
        assertNotEquals(BridgeChecks.E_HANDLE, refresh.getHresult());
        assertArrayEquals(new String[] {"kept"}, error);
        Jeltan.release(link);
    }

    @Test
    void answeredFailuresComeBackThroughTheirArrays() {
        long link = link();
        // null arrays: the member gets null texts and a null project, nothing is written back
        assertFalse(_IntegrationEXEWrapperJNI.DVLogon(link, null, null, null, null, null));
        assertFalse(_IntegrationEXEWrapperJNI.GetDVInfo(link, null, null, null, null));
        String[] schema = {"S"}, database = {"D"}, user = {"ann"}, password = {"s3cret-pw"}, error = {null};
        assertFalse(_IntegrationEXEWrapperJNI.DVLogon(link, schema, database, user, password, error));
        assertNotNull(error[0]);
        assertArrayEquals(new String[] {"ann"}, user);
        String[] infoError = {null};
        assertFalse(_IntegrationEXEWrapperJNI.GetDVInfo(link, new long[] {0}, new String[] {null}, new String[] {null}, infoError));
        assertNotNull(infoError[0]);
        Jeltan.release(link);
    }

    @Test
    void thePasswordIsInNoFileTheLinkWrote() throws IOException {
        long link = link();
        _IntegrationEXEWrapperJNI.DVLogon(link, new String[] {"S"}, new String[] {"D"}, new String[] {"ann"},
                                          new String[] {"pw-never-traced"}, new String[] {null});
        assertThrows(ComException.class, () -> _IntegrationEXEWrapperJNI.CreateDVReqFromVeltra(link, 0, null, null, true));
        Jeltan.release(link);
        Path trace = Path.of(System.getenv("HOME"), ".local", "state", "Sefton", "VlWebDVInt.txt");
        assertTrue(Files.readString(trace, StandardCharsets.ISO_8859_1).contains("Got DVTool instance"));
        try (Stream<Path> files = Files.walk(Path.of(System.getenv("HOME")))) {
            for (Path file : files.filter(Files::isRegularFile).toList())
                assertFalse(new String(Files.readAllBytes(file), StandardCharsets.ISO_8859_1).contains("pw-never-traced"), file.toString());
        }
    }

    @Test
    void zeroStaleAndMistypedHandlesRaiseAndTheJvmGoesOn() {
        long released = link();
        Jeltan.release(released);
        long other = Jeltan.createObject("PlexorIntegration.Connector");
        BridgeChecks.assertHandleFaults(h -> _IntegrationEXEWrapperJNI.DVLogon(h, null, null, null, null, null), released, other);
        long link = link();
        assertFalse(_IntegrationEXEWrapperJNI.DVLogon(link, null, null, null, null, null));
        Jeltan.release(other);
        Jeltan.release(link);
    }
}
