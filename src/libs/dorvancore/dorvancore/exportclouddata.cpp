// The exported cloud data items.
#include <string>

#include "dorvancore/dorvan_cloud.h"

std::string uploadType;
std::string size;
