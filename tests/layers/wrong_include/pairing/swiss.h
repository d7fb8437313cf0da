// An engine that reaches up for the console toolkit.
#pragma once

#include "console/console.h"
