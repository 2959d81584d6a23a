package com.sefton.dunmore.webservices;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.bridges.BridgeChecks;
import com.sefton.bridges.BridgeChecks.Family;
import com.sefton.jeltan.ComException;
import com.sefton.jeltan.Jeltan;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

class VlWebServicesBridgeTest {
    static final String STAMP = " 6/1/2011 12:19:28 PM";
    static final int NO_APPLICATION = 0x80040000 + 10013;
    static final int NO_CATALOG = 0x80040000 + 10015;

    @TempDir
    Path sandbox;

    @BeforeAll
    static void handshake() {
        BridgeChecks.assertHandshake("VlWebServicesBridge", STAMP);
        VlWebServicesBridgeObjectProxy.initializeProxyInfo();
    }

    static long session() {
        return Jeltan.createObject("VlWebServices.Application");
    }

    @Test
    void everyNativeIsFoundAndReachesAMemberTheObjectHas() {
        List<String> failures = new ArrayList<>();
        failures.addAll(BridgeChecks.unreachedMembers(new Family(_ApplicationJNI.class, VlWebServicesBridgeTest::session),
                                                      BridgeChecks::plainArgument));
        failures.addAll(BridgeChecks.unreachedMembers(
            new Family(_CatalogJNI.class, () -> Jeltan.createObject("VlWebServices.Catalog")), BridgeChecks::plainArgument));
        assertEquals(List.of(), failures);
        assertEquals(21, BridgeChecks.natives(_ApplicationJNI.class).size());
        assertEquals(6, BridgeChecks.natives(_CatalogJNI.class).size());
    }

    @Test
    void withoutRepositoryApplicationTheCallsFailAndTheArraysStay() {
        long session = session();
        assertEquals(NO_APPLICATION, assertThrows(ComException.class, () -> _ApplicationJNI.getYLX(session)).getHresult());
        String[] guid = {"g"};
        String[] errors = {"e"};
        Object[] results = {"r"};
        long[] queryDef = {0};
        ComException fetch = assertThrows(ComException.class,
            () -> _ApplicationJNI.getQueryFetch(session, 1, 2, guid, "q", errors, results, queryDef, false));
        assertEquals(NO_APPLICATION, fetch.getHresult());
        assertArrayEquals(new String[] {"g"}, guid);
        assertArrayEquals(new String[] {"e"}, errors);
        assertArrayEquals(new Object[] {"r"}, results);
        assertArrayEquals(new long[] {0}, queryDef);
        // ProjectClose answers False with the text in its argument; a null array takes nothing back
        Object[] info = {null};
        assertEquals(false, _ApplicationJNI.ProjectClose(session, info));
        assertTrue(info[0] instanceof String text && !text.isEmpty(), String.valueOf(info[0]));
        assertEquals(false, _ApplicationJNI.ProjectClose(session, null));
        Jeltan.release(session);
    }

    @Test
    void setYlxTakesTheRepositoryApplicationAndGetYlxGivesItBack() {
        long session = session();
        // a null array passes Nothing, which sets nothing
        _ApplicationJNI.setYLX(session, null);
        assertThrows(ComException.class, () -> _ApplicationJNI.getYLX(session));
        long application = Jeltan.createObject("Veltra40.Application");
        long[] ylx = {application};
        _ApplicationJNI.setYLX(session, ylx);
        assertNotEquals(0L, ylx[0]);
        long back = _ApplicationJNI.getYLX(session);
        assertNotEquals(0L, back);
        // anything but a repository application is a type mismatch and the one held stays
        long[] other = {Jeltan.createObject("VlWebServices.Catalog")};
        assertEquals(0x800A000D, assertThrows(ComException.class, () -> _ApplicationJNI.setYLX(session, other)).getHresult());
        assertNotEquals(0L, _ApplicationJNI.getYLX(session));
        for (long handle : new long[] {application, back, other[0], session})
            Jeltan.release(handle);
    }

    @Test
    void identityAndCatalog() {
        long session = session();
        assertEquals("VlWebServices.Application", _ApplicationJNI.getClassName(session));
        assertEquals("VlWebServices.DLL", _ApplicationJNI.getClassFilename(session));
        assertEquals(451, _ApplicationJNI.getClassID(session));
        assertTrue(_ApplicationJNI.getClassUnixTimestamp(session) > 3.9e9);
        String missing = sandbox.resolve("CATALOG.TXT").toString();
        assertEquals(NO_CATALOG, assertThrows(ComException.class, () -> _ApplicationJNI.getCatalog(session, missing)).getHresult());
        assertEquals(NO_CATALOG,
                     assertThrows(ComException.class, () -> _ApplicationJNI.getCatalogAsCollection(session, missing)).getHresult());

        long entry = Jeltan.createObject("VlWebServices.Catalog");
        // an empty text reads back as the NULL BSTR it is: null
        assertNull(_CatalogJNI.getProjectName(entry));
        _CatalogJNI.setProjectName(entry, "x");
        _CatalogJNI.setProjectPath(entry, " y ");
        _CatalogJNI.setProjErrorMsg(entry, null);
        assertEquals("x", _CatalogJNI.getProjectName(entry));
        assertEquals(" y ", _CatalogJNI.getProjectPath(entry));
        assertNull(_CatalogJNI.getProjErrorMsg(entry));
        Jeltan.release(entry);
        Jeltan.release(session);
    }

    @Test
    void zeroStaleAndMistypedHandlesRaiseAndTheJvmGoesOn() {
        long released = session();
        Jeltan.release(released);
        long entry = Jeltan.createObject("VlWebServices.Catalog");
        BridgeChecks.assertHandleFaults(_ApplicationJNI::getClassID, released, entry);
        long session = session();
        BridgeChecks.assertHandleFaults(_CatalogJNI::getProjectName, released, session);
        assertEquals(451, _ApplicationJNI.getClassID(session));
        Jeltan.release(entry);
        Jeltan.release(session);
    }
}
