/*
 * Publishes the Application class under its program name and class id for clients.
 */
#include "notification/xmlreader/application.h"

#include "com/module.h"

COM_MODULE(VlReqEmailXMLReader, COM_CLASS("VlReqEmailXMLReader.Application", notification::reader::Application,
                                          notification::reader::Application::kClsid, "Notification settings"))
