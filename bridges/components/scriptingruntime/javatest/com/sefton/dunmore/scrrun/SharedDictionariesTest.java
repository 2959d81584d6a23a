package com.sefton.dunmore.scrrun;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.jeltan.ComException;
import com.sefton.jeltan.ComObject;
import com.sefton.jeltan.Jeltan;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CyclicBarrier;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicLongArray;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;

/**
 * Sixteen Java threads in the same dictionaries at once: writers set, read
 * and remove items of four dictionaries that live throughout, and replace
 * items holding objects; replacers put new dictionaries into four shared
 * slots and release the handles they replace while writers still use them.
 * Every dictionary ends as if the calls into it had come one at a time.
 */
class SharedDictionariesTest {
    static final int WRITERS = 12;
    static final int REPLACERS = 4;
    static final int ROUNDS = 1500;
    static final int OWN_KEYS = 8;
    static final int SHARED_KEYS = 4;
    static final int E_HANDLE = 0x80070006;
    /** A released handle inside a ComObject argument. */
    static final int DISP_E_TYPEMISMATCH = 0x80020005;

    @BeforeAll
    static void handshake() {
        Jeltan.loadBridge("ScriptingRuntimeBridge.ScriptingRuntimeBridge", ScriptingRuntimeBridgeObjectProxy.class);
    }

    static String ownKey(int writer, int key) {
        return "w" + writer + "-" + key;
    }

    /** A call with a handle another thread may have released: only the refusal of that handle may come. */
    static void onReplaceable(int refusal, Runnable call) {
        try {
            call.run();
        } catch (ComException e) {
            assertEquals(refusal, e.getHresult(), e.getMessage());
        }
    }

    @Test
    void sixteenThreadsInTheSameDictionariesGetEachCallWhole() throws Exception {
        long[] lasting = new long[4];
        for (int i = 0; i < lasting.length; ++i)
            lasting[i] = Jeltan.createObject("Scripting.Dictionary");
        AtomicLongArray replaceable = new AtomicLongArray(4);
        for (int i = 0; i < replaceable.length(); ++i)
            replaceable.set(i, Jeltan.createObject("Scripting.Dictionary"));

        CyclicBarrier start = new CyclicBarrier(WRITERS + REPLACERS);
        ExecutorService threads = Executors.newFixedThreadPool(WRITERS + REPLACERS);
        List<Future<?>> done = new ArrayList<>();
        for (int t = 0; t < WRITERS; ++t) {
            int writer = t;
            done.add(threads.submit(() -> {
                start.await();
                for (int round = 0; round < ROUNDS; ++round) {
                    long dictionary = lasting[(writer + round) % lasting.length];
                    String own = ownKey(writer, round % OWN_KEYS);
                    // a missing key is added by a read, then set in place
                    IDictionaryJNI.getItem(dictionary, own);
                    IDictionaryJNI.setItem(dictionary, own, round);
                    assertEquals(round, IDictionaryJNI.getItem(dictionary, own));
                    assertTrue(IDictionaryJNI.Exists(dictionary, own));
                    IDictionaryJNI.setItem(dictionary, "shared" + round % SHARED_KEYS, writer);
                    ((Object[]) IDictionaryJNI.Items(dictionary)).clone();
                    IDictionaryJNI.Remove(dictionary, own);
                    IDictionaryJNI.setItem(dictionary, own, round);
                    long slot = replaceable.get(round % replaceable.length());
                    onReplaceable(E_HANDLE, () -> IDictionaryJNI.setItem(slot, own, writer));
                    onReplaceable(E_HANDLE, () -> IDictionaryJNI.getCount(slot));
                    onReplaceable(DISP_E_TYPEMISMATCH,
                                  () -> IDictionaryJNI.setItemByRef(dictionary, "held", new ComObject(slot)));
                }
                return null;
            }));
        }
        for (int t = 0; t < REPLACERS; ++t) {
            int replacer = t;
            done.add(threads.submit(() -> {
                start.await();
                for (int round = 0; round < ROUNDS; ++round) {
                    long fresh = Jeltan.createObject("Scripting.Dictionary");
                    IDictionaryJNI.setItem(fresh, "made by", replacer);
                    IDictionaryJNI.setItemByRef(lasting[round % lasting.length], "held", new ComObject(fresh));
                    // once shared, another replacer may release it
                    Jeltan.release(replaceable.getAndSet((replacer + round) % replaceable.length(), fresh));
                }
                return null;
            }));
        }
        threads.shutdown();
        assertTrue(threads.awaitTermination(120, TimeUnit.SECONDS), "the threads did not end");
        for (Future<?> thread : done)
            thread.get();

        // Each writer's keys hold the last value it wrote into that dictionary; nothing lost or doubled.
        for (int d = 0; d < lasting.length; ++d) {
            int keys = 0;
            for (int writer = 0; writer < WRITERS; ++writer)
                for (int key = 0; key < OWN_KEYS; ++key) {
                    int last = -1;
                    for (int round = 0; round < ROUNDS; ++round)
                        if ((writer + round) % lasting.length == d && round % OWN_KEYS == key)
                            last = round;
                    if (last < 0)
                        continue;
                    ++keys;
                    assertEquals(last, IDictionaryJNI.getItem(lasting[d], ownKey(writer, key)), ownKey(writer, key));
                }
            keys += SHARED_KEYS + 1;  // the shared keys and "held"
            assertEquals(keys, IDictionaryJNI.getCount(lasting[d]));
            assertEquals(keys, ((Object[]) IDictionaryJNI.Keys(lasting[d])).length);
            Jeltan.release(lasting[d]);
        }
        for (int i = 0; i < replaceable.length(); ++i)
            Jeltan.release(replaceable.get(i));
    }
}
