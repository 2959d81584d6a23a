/*
 * Holds the class and programmatic identifiers as compile-time constants, inline so that all
 * including files share one definition. The COM_MODULE lists of the component files tie a class
 * identifier from here to a class and its programmatic identifier. Clients may have a class
 * identifier registered or compiled in, so an existing value has to stay as it is and a new class
 * needs a value of its own.
 */
#pragma once

#include "com/guid.h"

namespace repository {

// Class identifiers of the creatable classes of the model and its small services.
inline constexpr com::Guid kClsidApplication = com::Guid::literal("{3C1F6E52-7A0B-4C8E-9D27-51A4E0B6C901}");
inline constexpr com::Guid kClsidAttrValue = com::Guid::literal("{3C1F6E52-7A0B-4C8E-9D27-51A4E0B6C909}");
inline constexpr com::Guid kClsidConnector = com::Guid::literal("{3C1F6E52-7A0B-4C8E-9D27-51A4E0B6C930}");
inline constexpr com::Guid kClsidVeltraCollection = com::Guid::literal("{3C1F6E52-7A0B-4C8E-9D27-51A4E0B6C918}");
inline constexpr com::Guid kClsidGeneralUtilities = com::Guid::literal("{1B316F3B-BEDD-40FD-A0E3-71F11241F620}");
inline constexpr com::Guid kClsidSystemUtilities = com::Guid::literal("{98006B8F-0338-40C8-9B8F-34A8CD1895A7}");
inline constexpr com::Guid kClsidHelpViewer = com::Guid::literal("{7749D6A7-7F2A-4363-8BFD-789B6A8EDD03}");
inline constexpr com::Guid kClsidFont = com::Guid::literal("{5E0A4B71-2C3D-4F6A-8B19-7D2C4E6F1A31}");
inline constexpr com::Guid kClsidEmailManager = com::Guid::literal("{5E0A4B71-2C3D-4F6A-8B19-7D2C4E6F1A32}");
inline constexpr com::Guid kClsidQueryEngine = com::Guid::literal("{5E0A4B71-2C3D-4F6A-8B19-7D2C4E6F1A34}");
// Ends in 33 while the line above ends in 34, so the last entry is not the highest of its series;
// compare a new identifier with the whole group.
inline constexpr com::Guid kClsidDataConverter = com::Guid::literal("{5E0A4B71-2C3D-4F6A-8B19-7D2C4E6F1A33}");

// Programmatic identifiers the model creates or is created by.
inline constexpr const char16_t* kProgIdGuiService = u"VlGUIServices.GUIService";
inline constexpr const char16_t* kProgIdDesktopApplication = u"Veltra40.GUIApp";
inline constexpr const char16_t* kProgIdQueryEngine = u"VlQueryEngine.QueryEngine";
inline constexpr const char16_t* kProgIdRequirementComponent = u"VlRequirementGUI.Application";

}  // namespace repository
