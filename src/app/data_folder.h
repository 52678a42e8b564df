#pragma once
// The data folder lives with the platform layer (lower folders need it too); this header is the
// start-up's way in.
#include "platform/data_folder.h"
