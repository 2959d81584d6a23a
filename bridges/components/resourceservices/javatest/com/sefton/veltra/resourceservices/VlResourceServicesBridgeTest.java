package com.sefton.veltra.resourceservices;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.bridges.BridgeChecks;
import com.sefton.bridges.BridgeChecks.Family;
import com.sefton.jeltan.ComException;
import com.sefton.jeltan.Jeltan;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

class VlResourceServicesBridgeTest {
    static final int E_FAIL = 0x80004005;

    @TempDir
    static Path folder;
    static String library;

    @BeforeAll
    static void handshakeAndTable() throws Exception {
        BridgeChecks.assertHandshake("VlResourceServicesBridge", " 2/21/2013 1:35:08 PM");
        VlResourceServicesBridgeObjectProxy.initializeProxyInfo();
        Files.writeString(folder.resolve("BridgeCheckRes.restext"), String.join("\n",
            "@language English", "@font DejaVu Sans", "@viewfont DejaVu Serif; bold=1; italic=0; size=11",
            "100\tHello %1 and %2", "101\tPlain", ""));
        library = folder.resolve("BridgeCheckRes.dll").toString();
    }

    static long loaded() {
        long resource = Jeltan.createObject("VlResourceServices.Resource");
        _ResourceJNI.LoadResources(resource, "BridgeCheck", library);
        return resource;
    }

    @Test
    void everyNativeIsFoundAndReachesAMemberTheObjectHas() {
        List<String> failures = BridgeChecks.unreachedMembers(new Family(_ResourceJNI.class,
            VlResourceServicesBridgeTest::loaded), BridgeChecks::plainArgument);
        assertEquals(List.of(), failures);
        assertEquals(30, BridgeChecks.natives(_ResourceJNI.class).size());
    }

    @Test
    void theTextsFillTheirPlaceholdersFromEachForm() {
        long resource = loaded();
        assertTrue(_ResourceJNI.IsInitialized(resource));
        assertEquals("BridgeCheck", _ResourceJNI.getApplicationName(resource));
        assertEquals("Hello %1 and %2", _ResourceJNI.getResourceString(resource, 100, null));  // a null text passes
        assertEquals("Hello x and y", _ResourceJNI.getResourceStringS(resource, 100, "x;y", ";", ""));
        assertEquals("Hello v and 2", _ResourceJNI.getResourceStringV(resource, 100, new Object[] {"v", 2}, ""));
        assertEquals(100, _ResourceJNI.getMessageMin(resource));
        assertEquals("101", _ResourceJNI.getMessageMax(resource));
        assertTrue(_ResourceJNI.IsValidIndex(resource, 101));
        assertFalse(_ResourceJNI.IsValidIndex(resource, 102));
        assertEquals(0x80070057, assertThrows(ComException.class,
            () -> _ResourceJNI.getResourceString(resource, 102, "")).getHresult());
    }

    @Test
    void resourceStringPTakesItsValuesAsAnArrayAndWritesThemBack() {
        long resource = loaded();
        Object[] values = {new Object[] {"a", 2}};
        assertEquals("Hello a and 2", _ResourceJNI.getResourceStringP(resource, 100, "", values));
        assertArrayEquals(new Object[] {"a", 2}, (Object[]) values[0]);
        // a null array: no values, nothing written
        assertEquals("Hello  and ", _ResourceJNI.getResourceStringP(resource, 100, "", null));
        // a failed call leaves the array as it was
        Object[] kept = {new Object[] {"k"}};
        _ResourceJNI.Clear(resource);
        assertEquals(E_FAIL, assertThrows(ComException.class,
            () -> _ResourceJNI.getResourceStringP(resource, 100, "", kept)).getHresult());
        assertArrayEquals(new Object[] {"k"}, (Object[]) kept[0]);
    }

    @Test
    void theMetadataLookupsWriteFoundBackAndKeepTheValues() {
        long resource = loaded();
        boolean[] found = {true};
        Object[] values = {new Object[] {"key", 1}};
        assertNull(_ResourceJNI.getMetaDataValueP(resource, found, values));
        assertFalse(found[0]);
        assertArrayEquals(new Object[] {"key", 1}, (Object[]) values[0]);
        assertNull(_ResourceJNI.getMetaDataValueP(resource, null, null));
        found[0] = true;
        _ResourceJNI.getMetaDataValueV(resource, "key", found);
        assertFalse(found[0]);
        _ResourceJNI.getMetaDataValueV(resource, "key", null);
        found[0] = true;
        assertNull(_ResourceJNI.getMetaDataValueS(resource, "section", "key", found));
        assertFalse(found[0]);
    }

    @Test
    void getViewFontNameWritesItsThreeArraysInOrderAndNoneAfterAFailure() {
        long resource = loaded();
        boolean[] bold = {false};
        boolean[] italic = {true};
        short[] size = {0};
        assertEquals("DejaVu Serif", _ResourceJNI.GetViewFontName(resource, bold, italic, size));
        assertTrue(bold[0]);
        assertFalse(italic[0]);
        assertEquals(11, size[0]);
        assertEquals("DejaVu Serif", _ResourceJNI.GetViewFontName(resource, null, null, null));
        long unloaded = Jeltan.createObject("VlResourceServices.Resource");
        boolean[] keptBold = {false};
        boolean[] keptItalic = {true};
        short[] keptSize = {3};
        assertEquals(E_FAIL, assertThrows(ComException.class,
            () -> _ResourceJNI.GetViewFontName(unloaded, keptBold, keptItalic, keptSize)).getHresult());
        assertFalse(keptBold[0]);
        assertTrue(keptItalic[0]);
        assertEquals(3, keptSize[0]);
        assertEquals("DejaVu Sans", _ResourceJNI.GetFontName(resource));
    }

    @Test
    void zeroReleasedAndMistypedHandlesRaiseAndTheJvmGoesOn() {
        long released = loaded();
        Jeltan.release(released);
        long other = Jeltan.createObject("Scripting.Dictionary");
        BridgeChecks.assertHandleFaults(handle -> _ResourceJNI.getClassName(handle), released, other);
        assertEquals("VlResourceServices.Resource", _ResourceJNI.getClassName(loaded()));
    }
}
