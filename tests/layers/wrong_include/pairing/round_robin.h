// A header of the program included the way a system header is: still held to the layers.
#pragma once

#include <vector>

#include <console/console.h>
