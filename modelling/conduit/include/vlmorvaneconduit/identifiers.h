/*
 * Fixes the names and numbers by which the conduit and its callers know each other: programmatic
 * identifiers, class and interface identifiers, and enumerations. Nothing here runs. The
 * enumerations have 32-bit values, and some cross to the controller as bare numbers, so a changed
 * value still compiles but means something else to a caller built with the old one. New
 * enumerators therefore belong after the existing ones, with the old numbers left as they are.
 */
#pragma once

// The type library of VlMorvaneConduit: class and interface identifiers, the one programmatic
// identifier, and the enumerations.

#include "com/guid.h"

#include <cstdint>

namespace vlmorvaneconduit {

// The shell creates the conduit by this string, so it must match the name under which the class is
// registered.
inline constexpr char kProgIdConduitShell[] = "VlMorvaneConduit.ConduitShell";
// The add-in controller the conduit creates and finds in the running-object table.
inline constexpr char kProgIdAddinController[] = "VlMorvaneAddin.AddinController";

// From here on each class has two identifiers, kClsid for the class and kIid for its interface,
// and they are never equal. A new class needs two fresh values; a copied one would make two types
// answer to the same identifier.
inline constexpr com::Guid kClsidConduitShell = com::Guid::literal("{C8147E02-8A91-43B2-AD48-5D04DAFD38CD}");
inline constexpr com::Guid kIidConduitShell = com::Guid::literal("{5D82A316-3178-4A1A-AA58-DB195FDF07C3}");
inline constexpr com::Guid kClsidConduitListener = com::Guid::literal("{AE639BB4-3385-44D9-A139-FE19AB73B115}");
inline constexpr com::Guid kIidConduitListener = com::Guid::literal("{37E88E6F-E48A-419C-A4B5-D98753DF1D3A}");
inline constexpr com::Guid kClsidMorvaneApplication = com::Guid::literal("{03003321-8B7B-4DD2-BA2A-6C47AD1B40F0}");
inline constexpr com::Guid kIidMorvaneApplication = com::Guid::literal("{BF8E0D23-BB39-42AF-A619-AEC4975453E8}");
inline constexpr com::Guid kClsidMorvaneModel = com::Guid::literal("{BFEB0749-B240-4F57-801C-6B217B022C4D}");
inline constexpr com::Guid kIidMorvaneModel = com::Guid::literal("{3E8F13C6-5533-44BA-9609-96B2C8FA1ADB}");
inline constexpr com::Guid kClsidMorvaneItem = com::Guid::literal("{3B6EAEEF-ED98-436D-85F8-1F547D8848A5}");
inline constexpr com::Guid kIidMorvaneItem = com::Guid::literal("{126FDE44-E45A-47EC-B7B4-4DE99C3AD94D}");
inline constexpr com::Guid kClsidMorvanePkg = com::Guid::literal("{7EE03DA3-B4CA-487B-A846-33DC0A699169}");
inline constexpr com::Guid kIidMorvanePkg = com::Guid::literal("{0A5648EF-C034-42BF-BFB3-287CD248BC22}");
inline constexpr com::Guid kClsidMorvaneUseCase = com::Guid::literal("{1ABACC39-8D6E-483D-AC55-F46638D30A46}");
inline constexpr com::Guid kIidMorvaneUseCase = com::Guid::literal("{457A7C72-E67A-4B4E-BA25-78AC67CE3A66}");
inline constexpr com::Guid kClsidMorvaneItemCollection = com::Guid::literal("{828A8872-868F-48B3-9AAF-CB7ACFDB2672}");
inline constexpr com::Guid kIidMorvaneItemCollection = com::Guid::literal("{138CCB3F-DE76-4146-BBF7-96AAACA5A1DC}");
inline constexpr com::Guid kClsidMorvanePackageCollection = com::Guid::literal("{B1C242CB-E13B-4205-BF3A-6F0BA4659951}");
inline constexpr com::Guid kIidMorvanePackageCollection = com::Guid::literal("{0A79A40D-DF54-46D5-A59E-FECC7A58754E}");
inline constexpr com::Guid kClsidMorvaneUseCaseCollection = com::Guid::literal("{F1FC55E5-AEED-44F2-B015-FE2A542A1BF4}");
inline constexpr com::Guid kIidMorvaneUseCaseCollection = com::Guid::literal("{E86AFA4E-AD76-4360-9CC8-46B6B4CD6D11}");
inline constexpr com::Guid kClsidMorvaneDiagramCollection = com::Guid::literal("{01DD742E-8F5C-4A03-8F13-BB2B4C7DCEEA}");
inline constexpr com::Guid kIidMorvaneDiagramCollection = com::Guid::literal("{2FCDA02E-C3E8-428A-A0AE-1E535D585930}");
inline constexpr com::Guid kClsidMorvaneExternalDocumentCol = com::Guid::literal("{89CD0025-0708-4945-A49A-0C943A17EF63}");
inline constexpr com::Guid kIidMorvaneExternalDocumentCol = com::Guid::literal("{C92FA6EE-3738-43E4-924A-A0F18D68604A}");
inline constexpr com::Guid kClsidMorvaneControllableUnitCol = com::Guid::literal("{55B1FACC-3053-4537-A34B-910690D4E370}");
inline constexpr com::Guid kIidMorvaneControllableUnitCol = com::Guid::literal("{7A31F660-2CCA-4F38-AAAD-C7FB6B92A251}");
inline constexpr com::Guid kClsidMorvaneDiagram = com::Guid::literal("{1B5CCB12-C4BC-4E69-AE6C-88B8B86B2900}");
inline constexpr com::Guid kIidMorvaneDiagram = com::Guid::literal("{B05E010D-97FD-4AF0-B089-88F5F6E391AF}");
inline constexpr com::Guid kClsidMorvaneControllableUnit = com::Guid::literal("{36337301-CA39-4A44-9AC9-FDAD7F885F89}");
inline constexpr com::Guid kIidMorvaneControllableUnit = com::Guid::literal("{EF19FBEF-B8EA-4119-8FC0-18652A221240}");
inline constexpr com::Guid kClsidMorvaneExternalDocument = com::Guid::literal("{D6DE7B56-D061-4216-A102-2C8D29D22FAF}");
inline constexpr com::Guid kIidMorvaneExternalDocument = com::Guid::literal("{52DEBD31-DEBB-4112-9ED1-91056B2F9BEA}");
inline constexpr com::Guid kClsidMorvanePathMap = com::Guid::literal("{5034FE01-FB11-4DC2-BDF1-A1C7F558F04D}");
inline constexpr com::Guid kIidMorvanePathMap = com::Guid::literal("{1D9F4764-A1A2-4CE2-A4F5-E8498041E625}");

// Enumerations (32-bit).

enum PropertyName : int32_t {
    // The enumeration is unscoped, so its names stand directly in the namespace and turn into
    // int32_t without a cast. Another unscoped enumeration here cannot reuse any of them.
    VeltraProjectPath = 1,
    VELTRAPROJECTGUID = 2,
    PROJECTNAME = 3,
    VELTRADOCTYPE = 4,
    DOCUMENTYPE = 5,
    VELTRADOCUMENTNAME = 6,
    VELTRADOCUMENTGUID = 7,
    DOCUMENT_ = 8,
    VELTRAREQTYPE = 9,
    REQUIREMENTTYPE = 10,
    VELTRAREQUIREMENTID = 11,
    REQUIREMENT = 12,
    FOREIGNPATH_ = 13,
};

// Scoped, because ControllableUnitKind repeats many of these names with other numbers: UML_CLASS
// is 3 here and 2 there. A value must be translated by name and never cast from one enumeration to
// the other.
enum class ItemKind : int32_t {
    UML_ACTOR = 1,
    UML_ATTRIBUTE = 2,
    UML_CLASS = 3,
    UML_COMPONENT = 4,
    UML_DATATYPE = 5,
    UML_DIAGRAM = 6,
    UML_INTERFACE = 7,
    UML_MODEL = 8,
    UML_NODE = 9,
    UML_OPERATION = 10,
    UML_PACKAGE = 11,
    UML_SIGNAL = 12,
    UML_SUBSYSTEM = 13,
    UML_USECASE = 14,
    UML_ARTIFACT = 15,
    UML_ENUMERATION = 16,
    // Lies outside the run from 1 to 16, so new kinds cannot collide with it. The search for a
    // parent item climbs on past owners of this kind.
    UNKNOWN = -99,
};

// Has no attribute, data type, model or operation, and the numbering closes those gaps. The two
// enumerations therefore drift apart from the second entry on: UML_PACKAGE is 11 as an item and 7
// as a unit.
enum class ControllableUnitKind : int32_t {
    UML_ACTOR = 1,
    UML_CLASS = 2,
    UML_COMPONENT = 3,
    UML_DIAGRAM = 4,
    UML_INTERFACE = 5,
    UML_NODE = 6,
    UML_PACKAGE = 7,
    UML_SIGNAL = 8,
    UML_SUBSYSTEM = 9,
    UML_USECASE = 10,
    UML_ARTIFACT = 11,
    UML_ENUMERATION = 12,
    UNKNOWN = -99,
};

// OnCommandExecute takes the command as a plain int32_t and hands it to the controller without a
// range check, so UC_OPEN_REQ arrives there as 7. Both sides must agree on these numbers.
enum MenuItem : int32_t {
    GOTO_VELTRA = 1,
    MODEL_ASSOCIATE = 2,
    MODEL_DISASSOCIATE = 3,
    PACKAGE_ASSOCIATE = 4,
    PACKAGE_DISASSOCIATE = 5,
    UC_NEW_DOC = 6,
    UC_OPEN_REQ = 7,
    UC_OPEN_DOC = 8,
    UC_ASSOCIATE_REQ = 9,
    UC_ASSOCIATE_DOC = 10,
    UC_DISASSOCIATE_REQ = 11,
    UC_DISASSOCIATE_DOC = 12,
    NONUC_NEW_REQ = 13,
    NONUC_OPEN_REQ = 14,
    NONUC_DISASSOCIATE_REQ = 15,
    NONUC_UPDATE_REQ = 16,
    UPDATE_ALL_NONUC = 17,
};

// A change n from 1 to 3 has its undo at 2n + 2 and its redo at 2n + 3. For ITEM_DESCRIPTION, 2,
// that gives 6 and 7. A fourth kind of change cannot follow this pattern, since 4 is taken.
enum ModfiedItemReason : int32_t {
    ITEM_NAME = 1,
    ITEM_DESCRIPTION = 2,
    ITEM_PROPERTIES = 3,
    ITEM_UNDONAME = 4,
    ITEM_REDONAME = 5,
    ITEM_UNDODESCRIPTION = 6,
    ITEM_REDODESCRIPTION = 7,
    ITEM_UNDOPROPERTIES = 8,
    ITEM_REDOPROPERTIES = 9,
};

// The numbers overlap with ModfiedItemReason: 2 is a deletion here and a description there. Only
// the member called, OnModifiedExternalDoc or OnModifiedModelElement, tells which list applies.
// Removing a document link reports 2, and undoing that reports 1.
enum ModfiedExternalDocReason : int32_t {
    EXTDOC_UNDELETE = 1,
    EXTDOC_DELETE = 2,
    EXTDOC_OPEN = 3,
    EXTDOC_DELETEUNDOREDO = 4,
    EXTDOC_PASTE = 5,
    EXTDOC_UNDOPASTE = 6,
};

// The number every error of the conduit's classes carries.
inline constexpr int32_t kConduitError = static_cast<int32_t>(0x80040000u);

}  // namespace vlmorvaneconduit
