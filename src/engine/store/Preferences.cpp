#include "engine/store/Preferences.h"
