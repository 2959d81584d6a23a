package com.sefton.bridges;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import com.sefton.jeltan.ComException;
import com.sefton.jeltan.Jeltan;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.Map;
import java.util.function.Function;
import java.util.function.LongSupplier;
import java.util.function.Supplier;

/** What every component bridge's tests check: the handshake, the natives, the handles. */
public final class BridgeChecks {
    public static final int E_FAIL = 0x80004005;
    public static final int E_HANDLE = 0x80070006;
    /** The failures of a member the object lacks or of a call it does not take (438, 450). */
    static final List<Integer> MISSING_MEMBER = List.of(0x800A01B6, 0x80020003, 0x80020006, 0x800A01C2, 0x8002000E);

    private BridgeChecks() {}

    /**
     * The handshake: a stamp differing in a blank or in case is refused naming the
     * bridge's ".dll" and ".jar", then the bridge's own stamp is accepted.
     */
    public static void assertHandshake(String bridge, String stamp) {
        String progId = bridge + "." + bridge;
        for (String other : new String[] {stamp.strip(), stamp.toLowerCase(), stamp + " ", ""}) {
            ComException e = assertThrows(ComException.class, () -> Jeltan.loadBridge(progId, other));
            assertEquals(E_FAIL, e.getHresult());
            assertEquals(bridge, e.getSource());
            assertEquals("\"" + bridge + ".dll\" and \"" + bridge + ".jar\" versions mismatch: \"" + stamp + "\" and \""
                         + other + "\"", e.getDescription());
        }
        Jeltan.loadBridge(progId, stamp);
        Jeltan.loadBridge(progId + ".1", stamp);
    }

    /** One native class and the object its natives are called on, fresh for each native. */
    public record Family(Class<?> natives, LongSupplier self, Map<String, Supplier<Object[]>> own) {
        public Family(Class<?> natives, LongSupplier self) {
            this(natives, self, Map.of());
        }
    }

    /** The natives of a generated class, by name. */
    public static List<Method> natives(Class<?> natives) {
        return Arrays.stream(natives.getDeclaredMethods())
            .filter(m -> Modifier.isNative(m.getModifiers()))
            .sorted(Comparator.comparing(Method::getName))
            .toList();
    }

    /**
     * Calls every native of the family once with plain arguments (own ones where given):
     * "<Class>.<native>: <why>" for each native the JVM did not find or whose member the
     * object lacks or does not take these arguments. Other failures are the component's
     * answer to the arguments: the member was reached.
     */
    public static List<String> unreachedMembers(Family family, Function<Class<?>, Object> argument) {
        List<String> failures = new ArrayList<>();
        for (Method method : natives(family.natives())) {
            Class<?>[] types = method.getParameterTypes();
            Object[] values = new Object[types.length];
            values[0] = family.self().getAsLong();
            Supplier<Object[]> own = family.own().get(method.getName());
            if (own != null)
                System.arraycopy(own.get(), 0, values, 1, types.length - 1);
            else
                for (int i = 1; i < types.length; ++i)
                    values[i] = argument.apply(types[i]);
            String name = family.natives().getSimpleName() + "." + method.getName();
            try {
                method.invoke(null, values);
            } catch (InvocationTargetException e) {
                Throwable cause = e.getCause();
                if (cause instanceof UnsatisfiedLinkError)
                    failures.add(name + ": not found");
                else if (cause instanceof ComException c && MISSING_MEMBER.contains(c.getHresult()))
                    failures.add(name + ": " + c.getDescription());
            } catch (IllegalAccessException e) {
                failures.add(name + ": " + e);
            }
        }
        return failures;
    }

    /** Every native of the families reaches its member (see unreachedMembers), and they are `expected` in all. */
    public static void assertAllReached(List<Family> families, Function<Class<?>, Object> argument, int expected) {
        List<String> failures = new ArrayList<>();
        int count = 0;
        for (Family family : families) {
            count += natives(family.natives()).size();
            failures.addAll(unreachedMembers(family, argument));
        }
        assertEquals(List.of(), failures);
        assertEquals(expected, count);
    }

    /** Plain arguments: the first value of each type that names nothing in particular. */
    public static Object plainArgument(Class<?> type) {
        if (type == long.class)
            return 0L;
        if (type == int.class)
            return 1;
        if (type == short.class)
            return (short) 1;
        if (type == boolean.class)
            return false;
        if (type == double.class)
            return 0.0;
        if (type == String.class)
            return "";
        if (type == String[].class)
            return new String[] {""};
        if (type == int[].class)
            return new int[] {0};
        if (type == boolean[].class)
            return new boolean[] {false};
        if (type == short[].class)
            return new short[] {0};
        if (type == long[].class)
            return new long[] {0};
        if (type == Object[].class)
            return new Object[] {null};
        return 1;
    }

    /** A native called with 0, a released handle and one of another interface raises E_HANDLE. */
    public static void assertHandleFaults(java.util.function.LongConsumer call, long released, long mistyped) {
        for (long handle : new long[] {0, released, mistyped, Long.MIN_VALUE, -1}) {
            ComException e = assertThrows(ComException.class, () -> call.accept(handle));
            assertEquals(E_HANDLE, e.getHresult(), "handle " + handle);
        }
    }
}
