#pragma once

#include "com/dispatchable.h"

// Every member of the visual modeller the add-in calls, by dispatch id. Ids repeat across
// interfaces (209 is CurrentModel on the application and Update on a class diagram).
namespace calderaddin::dispid {

// CalderApplication
inline constexpr com::DispId kApplicationCurrentModel = 209;
inline constexpr com::DispId kApplicationPathMap = 224;
inline constexpr com::DispId kApplicationOpenModelFile = 12697;
inline constexpr com::DispId kApplicationWindowVisible = 202;
inline constexpr com::DispId kApplicationLaunchedForRequest = 212;

// The add-in manager, its add-ins (by name) and their context-menu items
inline constexpr com::DispId kApplicationAddinManager = 12544;
inline constexpr com::DispId kAddinManagerAddins = 12529;
inline constexpr com::DispId kAddinsByName = 212;
inline constexpr com::DispId kAddinAddContextMenuItem = 12684;
inline constexpr com::DispId kMenuItemState = 12687;

// CalderPathMap
inline constexpr com::DispId kPathMapGetActualPath = 51;

// CalderElement
inline constexpr com::DispId kElementName = 100;
inline constexpr com::DispId kElementGetUniqueID = 102;
inline constexpr com::DispId kElementGetToolProperty = 119;
inline constexpr com::DispId kElementSetToolProperty = 127;
inline constexpr com::DispId kElementKindName = 12668;
inline constexpr com::DispId kElementModel = 12524;
inline constexpr com::DispId kElementRefreshUnitState = 12701;
inline constexpr com::DispId kElementIsWritable = 12438;
inline constexpr com::DispId kElementIsLocked = 12703;

// CalderModel
inline constexpr com::DispId kModelSelectedUseCases = 438;
inline constexpr com::DispId kModelUseCasesOfModel = 439;
inline constexpr com::DispId kModelAllCategories = 433;
inline constexpr com::DispId kModelUseCaseViewCategory = 422;
inline constexpr com::DispId kModelOtherRootCategory = 417;
inline constexpr com::DispId kModelSelectedElements = 12681;
inline constexpr com::DispId kModelCategoryByUniqueId = 12477;
inline constexpr com::DispId kModelFilePath = 12441;
inline constexpr com::DispId kModelSave = 12442;
inline constexpr com::DispId kModelIsModified = 12654;
inline constexpr com::DispId kModelGetAllUnits = 12707;

// CalderCategory (a package); CalderPackage::CategoryElement gives the category
inline constexpr com::DispId kCategorySubCategories = 414;
inline constexpr com::DispId kCategoryNestedCategories = 420;
inline constexpr com::DispId kCategoryOwnUseCases = 446;
inline constexpr com::DispId kCategoryNewUseCase = 448;
inline constexpr com::DispId kCategoryEnclosingCategory = 415;
inline constexpr com::DispId kCategoryIsRootCategory = 437;
inline constexpr com::DispId kCategoryIsModelRoot = 621;
inline constexpr com::DispId kCategoryIsSeparateUnit = 12433;
inline constexpr com::DispId kCategoryDiagrams = 416;
inline constexpr com::DispId kPackageCategoryElement = 207;

// CalderUseCase
inline constexpr com::DispId kUseCaseOwningCategory = 413;
inline constexpr com::DispId kUseCaseExternalDocuments = 213;
inline constexpr com::DispId kUseCaseAddExternalDocument = 214;
inline constexpr com::DispId kUseCaseDeleteExternalDocument = 215;
inline constexpr com::DispId kUseCasePresent = 12728;

// CalderExternalDocument, CalderUnit
inline constexpr com::DispId kExternalDocumentPath = 1;
inline constexpr com::DispId kExternalDocumentOwnerElement = 12810;
inline constexpr com::DispId kUnitIsLoaded = 12435;

// CalderClassDiagram ("GetQualifiedName" and "GetUniqueID" are called by name)
inline constexpr com::DispId kDiagramShowsElement = 210;
inline constexpr com::DispId kDiagramVisible = 203;
inline constexpr com::DispId kDiagramActivate = 211;
inline constexpr com::DispId kDiagramUpdate = 209;
inline constexpr com::DispId kDiagramSelectElement = 423;

// Collections (Item from 1); use-case collections also FindByUniqueId
inline constexpr com::DispId kCollectionCount = 202;
inline constexpr com::DispId kCollectionItem = 203;
inline constexpr com::DispId kUseCaseCollectionFindByUniqueId = 213;

}  // namespace calderaddin::dispid
