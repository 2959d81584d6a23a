/*
 * Holds the identifiers that select a class to create, as compile-time constants: first the
 * component's own type library and classes, then outside classes. ClassObjects::create takes such
 * a constant and keeps the class factory it finds, and getHelpViewer hands its constant straight
 * to com::createObject. They are separate from the interface identifiers in interfaces.h, which
 * answer queryInterface on an object that already exists.
 */
#pragma once

#include "com/guid.h"

namespace basecomp {

// The type library of VlBaseComp.
inline constexpr com::Guid kLibidBaseComp = com::Guid::literal("{C9E3989A-D839-4D6D-ACDA-04D241132BB2}");

// Class identifiers; the programmatic identifier of each is "VlBaseComp." and the class name.
inline constexpr com::Guid kClsidDataDescriptor = com::Guid::literal("{E3F96096-1923-44E3-A1B9-3D4B7C960BBA}");
// Clients and registrations store these values, so a changed identifier makes an existing client
// fail to find the class.
inline constexpr com::Guid kClsidBaseCompApplication = com::Guid::literal("{C3715B6A-A67E-4FC0-88CB-AE7F602064A2}");
inline constexpr com::Guid kClsidBaseCompYLX = com::Guid::literal("{F2E22DEA-AE47-4B45-B366-2FBBE5091CE7}");
inline constexpr com::Guid kClsidProject = com::Guid::literal("{77D2DB4F-5C97-45AB-B88A-407CDB0AC1A2}");
// Collection and item constants differ by a single letter here and share the type com::Guid, so
// the compiler accepts one in place of the other.
inline constexpr com::Guid kClsidDocuments = com::Guid::literal("{C72D8748-AFFD-4055-AC6D-9F63ABC63FDC}");
inline constexpr com::Guid kClsidDocument = com::Guid::literal("{119265A8-81B5-45E6-A143-7219C543619A}");
inline constexpr com::Guid kClsidViews = com::Guid::literal("{FE8795E1-B4E0-4D3D-8C48-291BAD2B4C4B}");
inline constexpr com::Guid kClsidView = com::Guid::literal("{2C02A890-7E93-44E4-AF83-5268A1FE57F7}");
inline constexpr com::Guid kClsidPackage = com::Guid::literal("{731B43A4-F58A-4E90-A9DE-F61F559A690B}");
inline constexpr com::Guid kClsidPackages = com::Guid::literal("{6C3E4996-D1C7-41BD-BDEC-90F78851EEB4}");
inline constexpr com::Guid kClsidExternalProject = com::Guid::literal("{05E92CB3-913C-4F79-A6D7-6E7C80F14DC3}");
inline constexpr com::Guid kClsidExternalProjects = com::Guid::literal("{099DA2AC-2E61-4A0C-9E07-7512CFE50930}");
inline constexpr com::Guid kClsidCatalog = com::Guid::literal("{D76B94B5-209B-4CD3-81FE-02396C9B3143}");
inline constexpr com::Guid kClsidCatalogItem = com::Guid::literal("{8D9F66C9-F9CA-4E72-B2E9-464A8744C148}");

// Outside classes the component creates by class identifier.
inline constexpr com::Guid kClsidHelpViewer = com::Guid::literal("{7749D6A7-7F2A-4363-8BFD-789B6A8EDD03}");
inline constexpr com::Guid kClsidFiles = com::Guid::literal("{F0DF05E9-B3F5-4785-BD92-1C4EE6B17139}");
inline constexpr com::Guid kClsidProjectSource = com::Guid::literal("{610229A7-ACF5-4916-A880-FD7ADE01655B}");
// The same caution holds for the plural and singular request classes: a swap compiles and shows
// only at run time, when the created object lacks the expected members.
inline constexpr com::Guid kClsidExportRequests = com::Guid::literal("{C5017368-2546-4903-9386-851A8CFE1895}");
inline constexpr com::Guid kClsidExportRequest = com::Guid::literal("{11B91D37-2855-40BB-8563-8D750B8B2C58}");
inline constexpr com::Guid kClsidElementSource = com::Guid::literal("{5D114C3F-78BA-49FC-BCA6-462966A1052E}");
inline constexpr com::Guid kClsidExportOptions = com::Guid::literal("{2CE3BADE-BD3E-4669-8242-8B54F7F0F125}");

}  // namespace basecomp
