package com.sefton.dunmore.webservices;

import com.sefton.dunmore.ipos.VlIPOSBridgeObjectProxy;
import com.sefton.dunmore.ipos._IPOSJNI;
import com.sefton.dunmore.proxy.VlProxyBridgeObjectProxy;
import com.sefton.dunmore.proxy._ConnectorJNI;
import com.sefton.jeltan.Jeltan;

/** The web client's objects in a host of its own: its connector, view-data service and session sharing one application. */
public final class WebClientRoad {
    public final long connector;
    public final long ipos;
    public final long session;
    public final long ylx;
    public long project;

    /** The three bridges' handshakes and proxy information. */
    public static void loadBridges() {
        Jeltan.loadBridge("VlProxyBridge.VlProxyBridge", " 3/6/2012 1:41:38 PM");
        Jeltan.loadBridge("VlIPOSBridge.VlIPOSBridge", " 3/6/2012 1:41:39 PM");
        Jeltan.loadBridge("VlWebServicesBridge.VlWebServicesBridge", " 6/1/2011 12:19:28 PM");
        VlProxyBridgeObjectProxy.initializeProxyInfo();
        VlIPOSBridgeObjectProxy.initializeProxyInfo();
        VlWebServicesBridgeObjectProxy.initializeProxyInfo();
    }

    public WebClientRoad(int keepAliveInterval) {
        connector = Jeltan.createObject("VlProxy.Connector");
        _ConnectorJNI.setKeepAliveInterval(connector, keepAliveInterval);
        ipos = _ConnectorJNI.createObj(connector, "VlIPOS.IPOS", null, "vlIPOS.dll");
        session = _ConnectorJNI.createObj(connector, "VlWebServices.Application", null, null);
        ylx = _IPOSJNI.startYLX(ipos);
        _ApplicationJNI.setYLX(session, new long[] {ylx});
    }

    /** The project with every related project, as the web host opens it. */
    public void open(String projectFile) {
        project = _ApplicationJNI.ProjectOpen(session, projectFile, "webhost", 1, "admin", null, 0, 1, new Object[] {null});
    }

    public void release() {
        for (long handle : new long[] {project, ylx, session, ipos, connector})
            if (handle != 0)
                Jeltan.release(handle);
    }
}
