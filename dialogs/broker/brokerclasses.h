#pragma once

namespace com {
class LocalServer;
}

namespace vlguiservices {

// The classes the dialog broker program serves: GUIService and the bare dialog.
void addBrokerClasses(com::LocalServer& server);

}  // namespace vlguiservices
