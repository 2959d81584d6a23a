/*
 * Gives the classes their compile-time identities, which a class passes to IdentityProperties as
 * Integration does. Being inline, each constant is one object however many sources include it.
 */
#pragma once

#include "identity.h"

namespace plexorintegration {

// The identity of each public class of the library.
inline constexpr common::ClassIdentity kConnectorIdentity{"PlexorIntegration", "PlexorIntegration.Connector.", 851};
inline constexpr common::ClassIdentity kIntegrationIdentity{"PlexorIntegration", "PlexorIntegration.Integration.", 852};
// Shares 852 with kIntegrationIdentity, so the number alone does not tell the classes apart.
inline constexpr common::ClassIdentity kYLLogonDlgIdentity{"PlexorIntegration", "PlexorIntegration.YLLogonDlg.", 852};
inline constexpr common::ClassIdentity kDovrelToolIdentity{"PlexorIntegration", "PlexorIntegration.DovrelTool.", 853};
inline constexpr common::ClassIdentity kVeltraToolIdentity{"PlexorIntegration", "PlexorIntegration.VeltraTool.", 854};
inline constexpr common::ClassIdentity kSetupIdentity{"PlexorIntegration", "PlexorIntegration.Setup.", 855};

}  // namespace plexorintegration
