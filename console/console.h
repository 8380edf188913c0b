// SPDX-License-Identifier: MIT
// Everything a program needs of the console: cout, cin, endl and the
// extended real.
#pragma once

#include <cstdint>

#include "console/extended.h"
#include "console/streams.h"
