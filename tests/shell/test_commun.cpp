#include "chemins.h"
#include "texte.h"
#include <gtest/gtest.h>

using namespace kvn;
TEST(ValNombre, Basics) { EXPECT_DOUBLE_EQ(val_nombre(QStringLiteral("3,75")), 3.75); }
