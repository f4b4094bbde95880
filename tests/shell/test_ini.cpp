#include "ini.h"
#include <gtest/gtest.h>
