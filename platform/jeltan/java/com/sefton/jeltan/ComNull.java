package com.sefton.jeltan;

/** The Null value of a Variant (not Empty, which is Java's null). */
public final class ComNull {
    public static final ComNull INSTANCE = new ComNull();

    private ComNull() {}
}
