package com.sefton.dunmore.ipos;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.bridges.BridgeChecks;
import com.sefton.bridges.BridgeChecks.Family;
import com.sefton.jeltan.ComException;
import com.sefton.jeltan.Jeltan;
import java.lang.reflect.Method;
import java.util.ArrayList;
import java.util.List;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;

class VlIPOSBridgeTest {
    static final String STAMP = " 3/6/2012 1:41:39 PM";

    @BeforeAll
    static void handshake() {
        BridgeChecks.assertHandshake("VlIPOSBridge", STAMP);
        VlIPOSBridgeObjectProxy.initializeProxyInfo();
    }

    static long ipos() {
        return Jeltan.createObject("VlIPOS.IPOS");
    }

    @Test
    void everyNativeIsFoundAndReachesAMemberTheObjectHas() {
        List<String> failures = new ArrayList<>();
        failures.addAll(BridgeChecks.unreachedMembers(new Family(_IPOSJNI.class, VlIPOSBridgeTest::ipos),
                                                      BridgeChecks::plainArgument));
        failures.addAll(BridgeChecks.unreachedMembers(new Family(_IClassInfoJNI.class, VlIPOSBridgeTest::ipos),
                                                      BridgeChecks::plainArgument));
        assertEquals(List.of(), failures);
        assertEquals(46, BridgeChecks.natives(_IPOSJNI.class).size());
        assertEquals(10, BridgeChecks.natives(_IClassInfoJNI.class).size());
        // the date members have no native
        for (Class<?> natives : List.of(_IPOSJNI.class, _IClassInfoJNI.class))
            for (Method method : BridgeChecks.natives(natives))
                assertFalse(method.getName().endsWith("getTime"), method.getName());
    }

    @Test
    void theClassInformationIsTheSameThroughBothInterfaces() {
        long ipos = ipos();
        assertEquals("VlIPOS.IPOS", _IPOSJNI.IClassInfo_getName(ipos));
        assertEquals(_IPOSJNI.IClassInfo_getName(ipos), _IClassInfoJNI.getName(ipos));
        assertEquals(_IPOSJNI.IClassInfo_getPath(ipos), _IClassInfoJNI.getPath(ipos));
        assertEquals(_IPOSJNI.IClassInfo_getTimeZoneBias(ipos), _IClassInfoJNI.getTimeZoneBias(ipos));
        int bias = _IClassInfoJNI.getTimeZoneBias(ipos);
        for (boolean gmt : new boolean[] {false, true}) {
            double local = _IClassInfoJNI.getLongTime(ipos, false);
            double value = _IPOSJNI.IClassInfo_getLongTime(ipos, gmt);
            assertEquals(local + (gmt ? 60.0 * bias : 0.0), value, 2.0, "gmt " + gmt);
        }
        Jeltan.release(ipos);
    }

    @Test
    void theInOutArraysReadTheValueBack() {
        long ipos = ipos();
        int[] threshold = {250};
        _IPOSJNI.setTraceTreeThreshold(ipos, threshold);
        assertArrayEquals(new int[] {250}, threshold);
        _IPOSJNI.setTraceTreeThreshold(ipos, null);
        boolean[] export = {true};
        _IPOSJNI.setIsExportToCSVIPOS(ipos, export);
        assertArrayEquals(new boolean[] {true}, export);
        _IPOSJNI.setIsExportToCSVIPOS(ipos, null);
        _IPOSJNI.setViewKey(ipos, 17);
        assertEquals(17, _IPOSJNI.getViewKey(ipos));
        Jeltan.release(ipos);
    }

    @Test
    void createObjMakesListedObjectsOnly() {
        long ipos = ipos();
        long made = _IPOSJNI.createObj(ipos, "VlIPOS.IPOS", null, null);
        assertNotEquals(0L, made);
        _IPOSJNI.setViewKey(made, 3);
        assertEquals(3, _IPOSJNI.getViewKey(made));
        Jeltan.release(made);
        ComException e = assertThrows(ComException.class, () -> _IPOSJNI.createObj(ipos, "VlIPOS.IClassInfo", null, null));
        assertTrue(e.getHresult() < 0);
        Jeltan.release(ipos);
    }

    @Test
    void theEnumerationNamesAreTheComponentsTexts() {
        long ipos = ipos();
        assertFalse(_IPOSJNI.getNameOf_ViewTypeEnum(ipos, 1).isEmpty());
        assertFalse(_IPOSJNI.getNameOf_FlagEnum(ipos, 0).isEmpty());
        Jeltan.release(ipos);
    }

    @Test
    void zeroStaleAndMistypedHandlesRaiseAndTheJvmGoesOn() {
        long released = ipos();
        Jeltan.release(released);
        long bare = Jeltan.createObject("VlIPOS.IClassInfo");
        BridgeChecks.assertHandleFaults(_IPOSJNI::getViewKey, released, bare);
        // the bare class answers _IClassInfo and fails each member with E_NOTIMPL
        assertEquals(0x80004001, assertThrows(ComException.class, () -> _IClassInfoJNI.getName(bare)).getHresult());
        long ipos = ipos();
        assertEquals("VlIPOS.IPOS", _IClassInfoJNI.getName(ipos));
        Jeltan.release(bare);
        Jeltan.release(ipos);
    }
}
