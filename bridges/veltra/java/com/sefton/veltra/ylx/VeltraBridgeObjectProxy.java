package com.sefton.veltra.ylx;

/** The bridge's proxy class; its one native sets nothing up. */
public final class VeltraBridgeObjectProxy {
    private VeltraBridgeObjectProxy() {}

    public static native void initializeProxyInfo();
}
