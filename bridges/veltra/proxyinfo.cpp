#include <jni.h>

extern "C" {

// The proxy class's start-up hook: nothing to set up on this side.
JNIEXPORT void JNICALL Java_com_sefton_veltra_ylx_VeltraBridgeObjectProxy_initializeProxyInfo(JNIEnv*, jclass) {}

}  // extern "C"
