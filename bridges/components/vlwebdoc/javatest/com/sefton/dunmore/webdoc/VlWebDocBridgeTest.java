package com.sefton.dunmore.webdoc;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.bridges.BridgeChecks;
import com.sefton.bridges.BridgeChecks.Family;
import com.sefton.dunmore.webdoc.sample._WebDocSampleJNI;
import com.sefton.jeltan.ComException;
import com.sefton.jeltan.Jeltan;
import java.io.IOException;
import java.lang.reflect.Method;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import org.junit.jupiter.api.AfterAll;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

class VlWebDocBridgeTest {
    static final String STAMP = " 3/6/2012 1:41:39 PM";
    static final int HKEY_CURRENT_USER = 0x80000001;
    static final int KEY_READ = 0x20000;
    static final int FIND_NEW_REQUIREMENTS = 0x80040000 + 20241;
    static final List<String> LIST_GETTERS = List.of("GetModReqTags", "GetNewReqTexts", "GetNewReqTags", "GetNewReqOldBookMarks",
                                                     "GetNewReqNewBookMarks", "GetNewReqsKeys", "GetNameModReqTags",
                                                     "GetNameModReqNames", "GetModReqTexts", "GetDelReqTags");
    static long sample;

    @TempDir
    Path sandbox;

    @BeforeAll
    static void handshake() {
        BridgeChecks.assertHandshake("VlWebDocBridge", STAMP);
        VlWebDocBridgeObjectProxy.initializeProxyInfo();
        Jeltan.loadBridge("VlWebDocBridgeSample.VlWebDocBridgeSample", " sample");
        sample = Jeltan.createObject("VlWebDocBridgeSample.Sample");
    }

    @AfterAll
    static void releaseSample() {
        Jeltan.release(sample);
    }

    static long service() {
        return Jeltan.createObject("VlWebDoc.Application");
    }

    @Test
    void everyNativeIsFoundAndReachesAMemberTheObjectHas() {
        List<String> failures = new ArrayList<>();
        failures.addAll(BridgeChecks.unreachedMembers(new Family(_ApplicationJNI.class, VlWebDocBridgeTest::service),
                                                      BridgeChecks::plainArgument));
        failures.addAll(BridgeChecks.unreachedMembers(new Family(_FileLockJNI.class, () -> Jeltan.createObject("VlWebDoc.FileLock")),
                                                      BridgeChecks::plainArgument));
        assertEquals(List.of(), failures);
        assertEquals(76, BridgeChecks.natives(_ApplicationJNI.class).size());
        assertEquals(1, BridgeChecks.natives(_FileLockJNI.class).size());
    }

    @Test
    void identityAndTheWordObjectHeld() {
        long service = service();
        assertEquals("VlWebDoc.Application", _ApplicationJNI.getClassName(service));
        assertEquals("Dunmore application class", _ApplicationJNI.getClassDescription(service));
        assertEquals(401, _ApplicationJNI.getClassID(service));
        assertEquals(0L, _ApplicationJNI.getM_oWord(service));
        assertTrue(_ApplicationJNI.CreateWord(service));
        long word = _ApplicationJNI.getM_oWord(service);
        assertNotEquals(0L, word);
        // handle 0 sets Nothing
        _ApplicationJNI.setM_oWordByRef(service, 0);
        assertEquals(0L, _ApplicationJNI.getM_oWord(service));
        _ApplicationJNI.setM_oWordByRef(service, word);
        assertEquals(word, _ApplicationJNI.getM_oWord(service));
        Jeltan.release(word);
        Jeltan.release(service);
    }

    @Test
    void listGettersWithoutAReportAnswerTheUnfilledArray() throws Exception {
        long service = service();
        // the helper's answer for the array the member left unfilled: an empty one
        for (String name : LIST_GETTERS) {
            Method getter = _ApplicationJNI.class.getMethod(name, long.class);
            assertArrayEquals(new Object[0], (Object[]) getter.invoke(null, service), name);
            assertNull(_ApplicationJNI.releaseGetBringOnlineReportData(service));
            assertArrayEquals(new Object[0], (Object[]) getter.invoke(null, service), name);
        }
        Jeltan.release(service);
    }

    @Test
    void isNewReqCreatedWithOneArrayNullReachesTheMemberWithNothing() {
        long service = service();
        long document = _WebDocSampleJNI.getDocument(sample);
        long bookmarks = _WebDocSampleJNI.getBookmarks(sample);
        long[] documentArray = {document};
        long[] bookmarksArray = {bookmarks};
        // the sample's file holds only the project's own requirements
        assertFalse(_ApplicationJNI.isNewReqCreated(service, documentArray, bookmarksArray));
        assertArrayEquals(new long[] {document}, documentArray);
        assertArrayEquals(new long[] {bookmarks}, bookmarksArray);
        assertArrayEquals(new Object[0], (Object[]) _ApplicationJNI.GetNewReqTags(service));
        // Nothing in place of either: the component's own failure, the other array as it was
        assertEquals(FIND_NEW_REQUIREMENTS,
                     assertThrows(ComException.class, () -> _ApplicationJNI.isNewReqCreated(service, null, bookmarksArray)).getHresult());
        assertArrayEquals(new long[] {bookmarks}, bookmarksArray);
        assertEquals(FIND_NEW_REQUIREMENTS,
                     assertThrows(ComException.class, () -> _ApplicationJNI.isNewReqCreated(service, documentArray, null)).getHresult());
        assertArrayEquals(new long[] {document}, documentArray);
        for (long handle : new long[] {document, bookmarks, service})
            Jeltan.release(handle);
    }

    @Test
    void aSampleDocumentTakenOfflineCarriesTheKeyOfItsVersion() throws IOException {
        long service = service();
        long document = _WebDocSampleJNI.getDocument(sample);
        String[] stamp = _WebDocSampleJNI.getVersionDateTime(sample).split(" ", 2);
        Path offline = sandbox.resolve("offline");
        String copy = offline.resolve(Path.of(_WebDocSampleJNI.getDocumentPath(sample)).getFileName()).toString();
        assertTrue(_ApplicationJNI.prepareOfflineDoc(service, document, offline.toString(), stamp[0], stamp[1]));
        assertTrue(_ApplicationJNI.verifyOfflineKey(service, document, copy));
        // an Object by value: the path as a String Variant; the macros go through the Word held
        assertEquals(0x80040000 + 20231, assertThrows(ComException.class, () -> _ApplicationJNI.removeOfflineMacros(service, copy)).getHresult());
        assertTrue(_ApplicationJNI.CreateWord(service));
        assertTrue(_ApplicationJNI.removeOfflineMacros(service, copy));
        assertTrue(_ApplicationJNI.prepareOfflineDoc(service, document, offline.toString(), "1/1/2001", stamp[1]));
        assertFalse(_ApplicationJNI.verifyOfflineKey(service, document, copy));
        Jeltan.release(document);
        Jeltan.release(service);
    }

    @Test
    void inOutVariantsAndTexts() throws IOException {
        long service = service();
        // ArraySize: a null array passes Empty and the result still comes back
        assertEquals(0, _ApplicationJNI.ArraySize(service, null));
        Object[] array = {new Object[] {"a", "b", "c"}};
        assertNotEquals(0, _ApplicationJNI.ArraySize(service, array));
        assertArrayEquals(new Object[] {"a", "b", "c"}, (Object[]) array[0]);

        String key = "Software\\Sefton Software\\BridgeTest";
        assertTrue(_ApplicationJNI.SetRegistryValue(service, HKEY_CURRENT_USER, key, "Colour", "blue"));
        Object[] value = {"old"};
        assertTrue(_ApplicationJNI.GetRegistryValue(service, HKEY_CURRENT_USER, key, KEY_READ, "Colour", value));
        assertEquals("blue", value[0]);
        Object[] missing = {"old"};
        assertFalse(_ApplicationJNI.GetRegistryValue(service, HKEY_CURRENT_USER, key + "\\Missing", KEY_READ, "Colour", missing));
        assertEquals("old", missing[0]);

        // a null user array is neither read nor written
        Path file = Files.writeString(sandbox.resolve("held.docx"), "x");
        assertFalse(_ApplicationJNI.isFileOpenedExternal(service, file.toString(), null));
        String[] user = {"nobody"};
        assertFalse(_ApplicationJNI.isFileOpenedExternal(service, file.toString(), user));
        assertEquals("nobody", user[0]);

        String[] fileName = {"held.docx"};
        Path copies = Files.createDirectory(sandbox.resolve("copies"));
        assertTrue(_ApplicationJNI.copyDocFile(service, sandbox.toString(), copies + "/", fileName));
        assertEquals("held.docx", fileName[0]);
        assertTrue(Files.exists(copies.resolve("held.docx")));
        Jeltan.release(service);
    }

    @Test
    void pathsOutsideTheServiceRootsAreRefusedByTheComponent() throws IOException {
        long service = service();
        long lock = Jeltan.createObject("VlWebDoc.FileLock");
        Path link = Files.createSymbolicLink(sandbox.resolve("out"), Path.of("/var/lib"));
        for (String outside : new String[] {"relative", sandbox.resolve("../escape").toString(), "/var/lib/elsewhere", "/etc/hostname",
                                            link.resolve("elsewhere").toString()}) {
            assertThrows(ComException.class, () -> _ApplicationJNI.createTempPath(service, outside), outside);
            assertFalse(Files.exists(Path.of(outside)) && !outside.equals("/etc/hostname"), outside);
            assertThrows(ComException.class, () -> _ApplicationJNI.isFileValid(service, outside), outside);
            assertEquals(0x80040000 + 20277, assertThrows(ComException.class, () -> _FileLockJNI.CreateLock(lock, outside)).getHresult());
        }
        Jeltan.release(lock);
        Jeltan.release(service);
    }

    @Test
    void zeroStaleAndMistypedHandlesRaiseAndTheJvmGoesOn() {
        long released = service();
        Jeltan.release(released);
        long lock = Jeltan.createObject("VlWebDoc.FileLock");
        BridgeChecks.assertHandleFaults(_ApplicationJNI::getClassID, released, lock);
        long service = service();
        BridgeChecks.assertHandleFaults(h -> _FileLockJNI.CreateLock(h, null), released, service);
        assertEquals(401, _ApplicationJNI.getClassID(service));
        Jeltan.release(lock);
        Jeltan.release(service);
    }
}
