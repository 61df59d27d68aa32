#include "Input.h"

bool backFaceCulling = true;
