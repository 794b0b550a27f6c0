/*
 * Defines the shared globals with their values at process start.
 */
#include "app/GameState.h"

#include "platform/JavaNames.h"

std::int32_t WhichLevel = 3;
std::int32_t Ads_Value = 0;
bool isRectAdopen = false;
bool isIphone5 = false;
const char* AppActivityClassName = kAppActivityClass;
