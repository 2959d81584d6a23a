#pragma once

// Models for tests, built in memory without a session (so without transactions).

#include "morvane/model.h"

#include <QString>

#include <memory>

namespace morvane::testing {

inline constexpr char kProfileName[] = "Veltra";
inline constexpr char kTagSetName[] = "VeltraUseCase";

// "Sample": the profile "Veltra" with one tag set; package "Requirements" stored as the unit
// "Requirements.mdu" holding the use case "Log on" (documentation with a tab and CR LF, a
// tagged value, an external document) and the actor "User"; subsystem "Billing" holding the
// class "Invoice"; diagram "Overview" showing the use case.
std::unique_ptr<Model> sampleModel();

// A model of `count` use cases spread over `packages` packages, each with a tagged value.
std::unique_ptr<Model> generatedModel(int count, int packages);

Element& child(const Element& owner, const QString& name);

}  // namespace morvane::testing
