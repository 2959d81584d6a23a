/*
 * Makes FontService creatable from outside, under the shorter name Font.
 */
#include "com/module.h"
#include "repository/model/classids.h"
#include "repository/model/fontservice.h"

using namespace repository;

COM_MODULE(VlGeneralGuiServices, COM_CLASS("VlGeneralGuiServices.Font", FontService, kClsidFont, "Window fonts"));
