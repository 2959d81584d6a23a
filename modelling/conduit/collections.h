/*
 * Binds the shared WrapperCollection template to six pairs of conduit wrapper and model-service
 * type. Iteration and indexing come from that base, while a class here adds its dispatch table
 * and, for packages, a lookup by name. Callers bound late reach the members through that table.
 */
#pragma once

// The six wrapper collections the conduit hands out.

#include "morvanecontrollableunit.h"
#include "morvanediagram.h"
#include "morvaneexternaldocument.h"
#include "morvaneitem.h"
#include "morvanepkg.h"
#include "morvaneusecase.h"
#include "wrappercollection.h"

namespace vlmorvaneconduit {

// Wraps the general TessikElement, so its members need not share one metaclass, unlike the
// collections below, which name a narrower type.
class MorvaneItemCollection final
    : public WrapperCollection<MorvaneItemCollection, IMorvaneItemCollection, MorvaneItem, tessik::TessikElement, true> {
public:
    // Defined by a VL_COLLECTION_TABLE line in collections.cpp; a new collection class needs its
    // own line there, or linking fails.
    static const com::DispatchTable& dispatchTable();
};

class MorvanePackageCollection final
    : public WrapperCollection<MorvanePackageCollection, IMorvanePackageCollection, MorvanePkg, tessik::TessikPackage, true> {
public:
    // The first package whose name is exactly name; Nothing for an empty collection, else the
    // last package when none matches.
    Ptr<IMorvanePkg> GetFirst(const QString& name) override;
    static const com::DispatchTable& dispatchTable();
};

class MorvaneUseCaseCollection final
    : public WrapperCollection<MorvaneUseCaseCollection, IMorvaneUseCaseCollection, MorvaneUseCase, tessik::TessikUseCase, true> {
public:
    static const com::DispatchTable& dispatchTable();
};

class MorvaneDiagramCollection final
    : public WrapperCollection<MorvaneDiagramCollection, IMorvaneDiagramCollection, MorvaneDiagram, tessik::TessikDiagram, true> {
public:
    static const com::DispatchTable& dispatchTable();
};

// Passes false as the last template argument, as the controllable units do; the four collections
// above pass true.
class MorvaneExternalDocumentCol final
    : public WrapperCollection<MorvaneExternalDocumentCol, IMorvaneExternalDocumentCol, MorvaneExternalDocument,
                               tessik::TessikDocumentLink, false> {
public:
    static const com::DispatchTable& dispatchTable();
};

class MorvaneControllableUnitCol final
    : public WrapperCollection<MorvaneControllableUnitCol, IMorvaneControllableUnitCol, MorvaneControllableUnit,
                               tessik::TessikControllableUnit, false> {
public:
    static const com::DispatchTable& dispatchTable();
};

}  // namespace vlmorvaneconduit
