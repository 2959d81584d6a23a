#pragma once

// The add-in menu's commands: the numbers the add-in is called with and their captions.

#include <QString>

#include <array>
#include <cstdint>

namespace morvane::shell {

struct MenuCommand {
    int32_t number;
    const char* caption;
};

inline constexpr std::array<MenuCommand, 17> kMenuCommands{{
    {1, "Go to Veltra"},
    {2, "Associate Model"},
    {3, "Disassociate Model"},
    {4, "Associate Package"},
    {5, "Disassociate Package"},
    {6, "New Document"},
    {7, "Open Requirement"},
    {8, "Open Document"},
    {9, "Associate Requirement"},
    {10, "Associate Document"},
    {11, "Disassociate Requirement"},
    {12, "Disassociate Document"},
    {13, "New Requirement"},
    {14, "Open Requirement of Element"},
    {15, "Disassociate Requirement of Element"},
    {16, "Update Requirement"},
    {17, "Update All Requirements"},
}};

}  // namespace morvane::shell
