package com.sefton.jeltan;

/** An object inside a Variant: the handle of a COM object. */
public final class ComObject {
    private final long handle;

    public ComObject(long handle) { this.handle = handle; }

    public long handle() { return handle; }

    @Override
    public boolean equals(Object other) {
        return other instanceof ComObject && ((ComObject) other).handle == handle;
    }

    @Override
    public int hashCode() { return Long.hashCode(handle); }
}
