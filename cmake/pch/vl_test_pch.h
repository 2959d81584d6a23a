// Precompiled for the test programs: the common headers and the test framework.
#pragma once

#include "vl_pch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
