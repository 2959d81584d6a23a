package com.sefton.bridgetest;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertInstanceOf;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.jeltan.ComException;
import com.sefton.jeltan.ComNull;
import com.sefton.jeltan.ComObject;
import com.sefton.jeltan.Jeltan;
import com.sefton.jeltan.VariantArray;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.TimeUnit;
import java.util.function.IntFunction;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.function.Executable;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;

class NativesTest {
    static final int E_HANDLE = 0x80070006;
    static final int DISP_E_TYPEMISMATCH = 0x80020005;
    long probe;

    @BeforeAll
    static void handshake() {
        Jeltan.loadBridge("VlTestBridge.VlTestBridge", " 3/6/2012 1:41:33 PM");
    }

    @BeforeEach
    void createProbe() {
        probe = Jeltan.createObject("VlTestBridge.Probe");
    }

    @AfterEach
    void releaseProbe() {
        Jeltan.release(probe);
    }

    @Test
    void stringsKeepNullEmptyAndEmbeddedNul() {
        assertTrue(_ProbeJNI.IsNullText(probe, null));
        assertFalse(_ProbeJNI.IsNullText(probe, ""));
        assertNull(_ProbeJNI.Echo(probe, null));
        assertEquals("", _ProbeJNI.Echo(probe, ""));
        assertEquals("a\0b\0", _ProbeJNI.Echo(probe, "a\0b\0"));
        _ProbeJNI.setName(probe, "\u00e9t\u00e9");
        assertEquals("\u00e9t\u00e9", _ProbeJNI.getName(probe));
        _ProbeJNI.setName(probe, null);
        assertNull(_ProbeJNI.getName(probe));
        _ProbeJNI.setFlag(probe, true);
        assertTrue(_ProbeJNI.isFlag(probe));
    }

    /**
     * Texts are read into buffers a thread uses again: a text a member keeps
     * (the name), or hands back (Echo), keeps its value while later calls read
     * texts of the same, shorter and longer lengths; an in-out text the member
     * left as it was stays the same Java string.
     */
    @Test
    void textsMembersKeepSurviveLaterCalls() {
        _ProbeJNI.setName(probe, "kept-1");
        String echoed = _ProbeJNI.Echo(probe, "echo-1");
        for (String other : new String[] {"other1", "other", "other-text", "o", "other2", "x".repeat(5000)}) {
            for (int i = 0; i < 8; ++i) {
                assertEquals(other, _ProbeJNI.Echo(probe, other));
                String[] unchanged = {other};
                _ProbeJNI.Append(probe, unchanged, "");
                assertSame(other, unchanged[0]);
                String[] grown = {other};
                _ProbeJNI.Append(probe, grown, "+");
                assertEquals(other + "+", grown[0]);
            }
            assertEquals("kept-1", _ProbeJNI.getName(probe));
            assertEquals("echo-1", echoed);
        }
    }

    @Test
    void inOutValuesAreWrittenBackAfterSuccessOnly() {
        String[] text = {"ab"};
        _ProbeJNI.Append(probe, text, "c");
        assertEquals("abc", text[0]);
        String[] none = {null};
        _ProbeJNI.Append(probe, none, "x");
        assertEquals("x", none[0]);
        _ProbeJNI.Append(probe, null, "x");

        int[] number = {41};
        _ProbeJNI.Increment(probe, number);
        assertEquals(42, number[0]);
        short[] small = {21};
        _ProbeJNI.Twice(probe, small);
        assertEquals(42, small[0]);
        boolean[] truth = {false};
        _ProbeJNI.Toggle(probe, truth);
        assertTrue(truth[0]);

        String[] kept = {"old"};
        assertThrows(ComException.class, () -> _ProbeJNI.FailAfter(probe, kept));
        assertEquals("old", kept[0]);
        assertThrows(ComException.class, () -> _ProbeJNI.Increment(probe, new int[0]));
    }

    /** An in-out array without element 0 raises E_INVALIDARG before the call, whatever its kind; the JVM goes on. */
    @Test
    void inOutArraysWithoutAnElementAreRefused() {
        List<Executable> calls = List.of(
            () -> _ProbeJNI.Append(probe, new String[0], "x"),
            () -> _ProbeJNI.Twice(probe, new short[0]),
            () -> _ProbeJNI.Toggle(probe, new boolean[0]),
            () -> _ProbeJNI.Replace(probe, new long[0], true),
            () -> _ProbeJNI.SwapValue(probe, new Object[0]),
            () -> _ProbeJNI.AppendByte(probe, new Object[0]));
        for (Executable call : calls) {
            ComException e = assertThrows(ComException.class, call);
            assertEquals(0x80070057, e.getHresult());
        }
        assertEquals(42, _ProbeJNI.getKey(probe));
    }

    @Test
    void inOutInterfacesKeepTheirReferencesBalanced() {
        long child = _ProbeJNI.getChild(probe);
        assertEquals(child, _ProbeJNI.getChild(probe));  // one handle per object, counted twice
        Jeltan.release(child);
        int before = Jeltan.handleCount();
        long[] same = {child};
        _ProbeJNI.Replace(probe, same, true);
        assertEquals(child, same[0]);
        long[] replaced = {child};
        _ProbeJNI.Replace(probe, replaced, false);
        assertNotEquals(child, replaced[0]);
        assertEquals(before + 1, Jeltan.handleCount());
        Jeltan.release(replaced[0]);
        Jeltan.release(child);
        assertEquals(before - 1, Jeltan.handleCount());
    }

    @Test
    void objectsRoundTripThroughVariants() {
        long child = _ProbeJNI.getChild(probe);
        Object[] values = {null, "", "s", 7, (short) 3, true, 2.5, 1.5f, (byte) 9, ComNull.INSTANCE, new ComObject(child)};
        for (Object value : values) {
            _ProbeJNI.setValue(probe, value);
            assertEquals(value, _ProbeJNI.getValue(probe));
        }
        _ProbeJNI.setValue(probe, new byte[] {1, -2});
        assertArrayEquals(new byte[] {1, -2}, (byte[]) _ProbeJNI.getValue(probe));
        _ProbeJNI.setValue(probe, new String[] {"a", null, ""});
        assertArrayEquals(new String[] {"a", null, ""}, (String[]) _ProbeJNI.getValue(probe));
        _ProbeJNI.setValue(probe, new Object[] {1, "x", new Object[] {true}});
        Object[] nested = (Object[]) _ProbeJNI.getValue(probe);
        assertEquals(List.of(1, "x"), List.of(nested[0], nested[1]));
        assertArrayEquals(new Object[] {true}, (Object[]) nested[2]);
        VariantArray table = new VariantArray(new int[] {1, 0}, new int[] {2, 1}, new Object[] {"a", "b"});
        _ProbeJNI.setValue(probe, table);
        VariantArray back = (VariantArray) _ProbeJNI.getValue(probe);
        assertEquals("b", back.get(2, 0));

        Object[] swapped = {"mine"};
        _ProbeJNI.SwapValue(probe, swapped);
        assertInstanceOf(VariantArray.class, swapped[0]);
        assertEquals("mine", _ProbeJNI.getValue(probe));

        ComException e = assertThrows(ComException.class, () -> _ProbeJNI.setValue(probe, new ArrayList<Object>()));
        assertEquals(DISP_E_TYPEMISMATCH, e.getHresult());
        assertEquals("mine", _ProbeJNI.getValue(probe));
        _ProbeJNI.setValue(probe, null);
        Jeltan.release(child);
    }

    @Test
    void arrayResults() {
        assertArrayEquals(new byte[] {1, 0, -1}, (byte[]) _ProbeJNI.getBytes(probe));
        assertArrayEquals(new String[] {"a", null, ""}, (String[]) _ProbeJNI.getNames(probe));
        VariantArray keys = (VariantArray) _ProbeJNI.getKeys(probe);
        assertArrayEquals(new int[] {1, 0}, keys.lowerBounds);
        assertArrayEquals(new int[] {2, 3}, keys.counts);
        assertEquals(21, keys.get(2, 1));

        Object[] bytes = {new byte[] {1}};
        _ProbeJNI.AppendByte(probe, bytes);
        assertArrayEquals(new byte[] {1, 7}, (byte[]) bytes[0]);
        Object[] empty = {null};
        _ProbeJNI.AppendByte(probe, empty);
        assertArrayEquals(new byte[] {7}, (byte[]) empty[0]);
        Object[] wrong = {"text"};
        ComException e = assertThrows(ComException.class, () -> _ProbeJNI.AppendByte(probe, wrong));
        assertEquals(DISP_E_TYPEMISMATCH, e.getHresult());
        assertEquals("text", wrong[0]);
    }

    @Test
    void enumerators() {
        long enumerator = _ProbeJNI.NewEnum(probe);
        List<Object> values = Jeltan.remaining(enumerator);
        assertEquals(List.of("x", 2), values.subList(0, 2));
        assertInstanceOf(ComObject.class, values.get(2));
        assertEquals(0, Jeltan.remaining(enumerator).size());
        Jeltan.reset(enumerator);
        assertEquals(3, Jeltan.remaining(enumerator).size());
        Jeltan.release(((ComObject) values.get(2)).handle());
        Jeltan.release(((ComObject) values.get(2)).handle());
        Jeltan.release(enumerator);

        ComException e = assertThrows(ComException.class, () -> _ProbeJNI.BadEnum(probe));
        assertEquals(0x80004002, e.getHresult());
    }

    @Test
    void memberFailuresReachJava() {
        ComException e = assertThrows(ComException.class, () -> _ProbeJNI.Fail(probe, 0x80040123, "Src", "Desc"));
        assertEquals(0x80040123, e.getHresult());
        assertEquals("Src", e.getSource());
        assertEquals("Desc", e.getDescription());
        e = assertThrows(ComException.class, () -> _ProbeJNI.Fail(probe, 1000, "Other", "Run time"));
        assertEquals(0x800A03E8, e.getHresult());
        e = assertThrows(ComException.class, () -> _ProbeJNI.Crash(probe));
        assertEquals(0x80020009, e.getHresult());
        assertEquals(42, _ProbeJNI.getKey(probe));
    }

    @Test
    void badHandlesRaiseNamingClassAndNative() {
        long released = Jeltan.createObject("VlTestBridge.Probe");
        Jeltan.release(released);
        long other = _ProbeJNI.getChild(probe);
        for (long handle : new long[] {0, 987654321L, released, other}) {
            ComException e = assertThrows(ComException.class, () -> _ProbeJNI.getName(handle));
            assertEquals(E_HANDLE, e.getHresult());
            assertEquals("_ProbeJNI.getName", e.getSource());
            assertFalse(e.getMessage().contains(Long.toString(handle)) && handle != 0);
        }
        assertThrows(ComException.class, () -> Jeltan.release(released));
        long[] stale = {released};
        assertThrows(ComException.class, () -> _ProbeJNI.Replace(probe, stale, false));
        assertEquals(released, stale[0]);
        Jeltan.release(other);
        assertEquals(42, _ProbeJNI.getKey(probe));
    }

    @Test
    void creationFailuresReachJava() {
        ComException e = assertThrows(ComException.class, () -> Jeltan.createObject("VlTestBridge.Missing"));
        assertEquals(0x800A01AD, e.getHresult());
        assertThrows(ComException.class, () -> Jeltan.loadBridge("VlTestBridge.Probe", " 3/6/2012 1:41:33 PM"));
    }

    @Test
    void aNativeServesClassesWhoseMembersHaveOtherIds() {
        long reordered = Jeltan.createObject("VlTestBridge.ReorderedProbe");
        long remote = Jeltan.createObject("VlTestBridge.RemoteProbe");
        _ProbeJNI.setName(probe, "probe");
        _ProbeJNI.setName(remote, "remote");
        for (int i = 0; i < 3; ++i) {
            assertEquals(42, _ProbeJNI.getKey(probe));
            assertEquals(7, _ProbeJNI.getKey(reordered));
            assertEquals(42, _ProbeJNI.getKey(remote));
            assertEquals("probe", _ProbeJNI.getName(probe));
            assertEquals("reordered", _ProbeJNI.getName(reordered));
            assertEquals("remote", _ProbeJNI.getName(remote));
        }
        // A member the class lacks raises the unknown-member error every time.
        for (int i = 0; i < 2; ++i)
            assertEquals(0x800A01B6, assertThrows(ComException.class, () -> _ProbeJNI.isFlag(reordered)).getHresult());
        Jeltan.release(remote);
        Jeltan.release(reordered);
    }

    // Runs body(thread) on eight threads at once; true when every one gave
    // true. The threads have ended when it returns.
    static boolean onEightThreads(IntFunction<Boolean> body) throws Exception {
        ExecutorService pool = Executors.newFixedThreadPool(8);
        try {
            List<Future<Boolean>> results = new ArrayList<>();
            for (int t = 0; t < 8; ++t) {
                final int thread = t;
                results.add(pool.submit(() -> body.apply(thread)));
            }
            boolean ok = true;
            for (Future<Boolean> result : results)
                ok &= result.get();
            return ok;
        } finally {
            pool.shutdown();
            assertTrue(pool.awaitTermination(60, TimeUnit.SECONDS));
        }
    }

    @Test
    void nativesRunFromEightThreadsAtOnce() throws Exception {
        assertTrue(onEightThreads(t -> {
            final String name = "thread " + t;
            long own = Jeltan.createObject("VlTestBridge.Probe");
            boolean ok = true;
            for (int i = 0; i < 2000; ++i) {
                _ProbeJNI.setName(own, name);
                long child = _ProbeJNI.getChild(probe);
                ok &= name.equals(_ProbeJNI.getName(own)) && _ProbeJNI.getKey(probe) == 42;
                Jeltan.release(child);
            }
            Jeltan.release(own);
            return ok;
        }));
    }

    @Test
    void objectsOfAnotherProcessServeEightThreadsAtOnce() throws Exception {
        long remote = Jeltan.createObject("VlTestBridge.RemoteProbe");
        assertTrue(onEightThreads(t -> {
            final String name = "thread " + t;
            long own = Jeltan.createObject("VlTestBridge.RemoteProbe");
            boolean ok = true;
            for (int i = 0; i < 200; ++i) {
                _ProbeJNI.setName(own, name);
                String[] text = {name};
                _ProbeJNI.Append(remote, text, "!");
                long child = _ProbeJNI.getChild(remote);
                ok &= name.equals(_ProbeJNI.getName(own)) && _ProbeJNI.getKey(remote) == 42
                      && text[0].equals(name + "!") && child != 0;
                // The child answers its own interface only, asked of its process.
                ComException e = assertThrows(ComException.class, () -> _ProbeJNI.getKey(child));
                ok &= e.getHresult() == E_HANDLE;
                Jeltan.release(child);
            }
            Jeltan.release(own);
            return ok;
        }));
        // The threads that used it have ended; it still answers.
        assertEquals(42, _ProbeJNI.getKey(remote));
        Jeltan.release(remote);
    }
}
